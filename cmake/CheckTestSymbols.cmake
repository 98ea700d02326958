# Fails when the code of the tests defines a function that the program's libraries define too.
# A test's helper of the same name and signature as a program function (an inline function of a
# test header, say) takes the program function's place at link time, in the program's own code
# too: the test then runs the program with another rule, depending on what the compiler inlined.
#
# Each object file listed in OBJECT_LIST (one path a line: the objects of the test executables
# and their support libraries) is read with nm; a symbol it defines as code, strong (T) or weak
# (W), is an offence when a program library (PROGRAM_LIBRARIES, separated by "|") defines it as
# strong code (T). What both share legitimately, the inline functions of the program's and Qt's
# headers, is weak (W) in the program's libraries too.
#
#   cmake -DNM=<nm> -DOBJECT_LIST=<file> -DPROGRAM_LIBRARIES=<lib.a>|<lib.a> -P CheckTestSymbols.cmake

cmake_minimum_required(VERSION 3.25)

foreach(variable NM OBJECT_LIST PROGRAM_LIBRARIES)
  if(NOT DEFINED ${variable} OR "${${variable}}" STREQUAL "")
    message(FATAL_ERROR "CheckTestSymbols: ${variable} is not set")
  endif()
endforeach()

string(REPLACE "|" ";" libraries "${PROGRAM_LIBRARIES}")
file(STRINGS "${OBJECT_LIST}" objects)
if(NOT objects)
  message(FATAL_ERROR "CheckTestSymbols: ${OBJECT_LIST} lists no object file")
endif()
foreach(file IN LISTS libraries objects)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "CheckTestSymbols: ${file} does not exist; build first")
  endif()
endforeach()

# nm's portable output, the file first: "<file>: <name> <type> <value> <size>", one defined
# symbol a line (an archive's member is named "<archive>[<member>]").
function(defined_code output type_pattern)
  execute_process(COMMAND "${NM}" --defined-only --portability --print-file-name ${ARGN}
                  OUTPUT_VARIABLE text ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "nm cannot read ${ARGN}: ${errors}")
  endif()
  string(REGEX MATCHALL "[^\n]+: [^\n ]+ ${type_pattern} " code "${text}")
  set(${output} "${code}" PARENT_SCOPE)
endfunction()

# The program's strong code, each symbol as a variable of its own for a quick look-up.
defined_code(program "T" ${libraries})
list(TRANSFORM program REPLACE "^.*: ([^ ]+) T $" "\\1")
foreach(name IN LISTS program)
  set("program ${name}" TRUE)
endforeach()

defined_code(tests "[TW]" ${objects})
list(TRANSFORM tests REPLACE "^.*: ([^ ]+) [TW] $" "\\1" OUTPUT_VARIABLE names)
set(offences "")
foreach(entry name IN ZIP_LISTS tests names)
  if(DEFINED "program ${name}")
    string(REGEX REPLACE ": [^ ]+ [TW] $" "" object "${entry}")
    list(APPEND offences "${name} ${object}")
  endif()
endforeach()

if(offences)
  list(SORT offences)
  set(text "")
  foreach(offence IN LISTS offences)
    string(REGEX MATCH "^[^ ]+" name "${offence}")
    string(REGEX REPLACE "^[^ ]+ " "" object "${offence}")
    execute_process(COMMAND c++filt "${name}" OUTPUT_VARIABLE readable OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR readable STREQUAL "")
      set(readable "${name}")
    endif()
    string(APPEND text "\n  ${readable} (${name}) in ${object}")
  endforeach()
  message(FATAL_ERROR "The code of the tests defines functions of the program's, which then replace the program's "
                      "own at link time:${text}\nGive the tests' helpers names of their own.")
endif()
list(LENGTH objects count)
message("No function of the program is defined by the tests' code: ${count} object files")

# The program's source files, told apart by folder: those under base/ make the base library, those
# of every other folder, at any depth, the windows library; main.cpp, alone at the top, makes the
# executable. A source file the build would leave out fails instead, named with the reason: one
# at the top beside main.cpp, or a C or C++ file named otherwise than .cpp or .h.
#
#   include(ProgramSources.cmake)
#   brevalto_program_sources(<src> <base files variable> <windows files variable>)
#       the two lists, as paths relative to <src>; in a configuration, a file added later makes
#       the build configure again
#   cmake -DSOURCE_DIR=<src> -P ProgramSources.cmake
#       prints the two lists

cmake_minimum_required(VERSION 3.25)

function(brevalto_program_sources source_dir base_var windows_var)
  set(depends "")
  if(NOT CMAKE_SCRIPT_MODE_FILE)
    set(depends CONFIGURE_DEPENDS)
  endif()
  set(patterns "")
  foreach(extension cpp h c cc cxx c++ hh hpp hxx h++)
    list(APPEND patterns "${source_dir}/*.${extension}")
  endforeach()
  file(GLOB_RECURSE files ${depends} RELATIVE "${source_dir}" ${patterns})
  list(SORT files)

  set(base "")
  set(windows "")
  set(offences "")
  foreach(file IN LISTS files)
    if(NOT file MATCHES "\\.(cpp|h)$")
      list(APPEND offences "${file}: the build compiles .cpp files and their .h headers only")
    elseif(file STREQUAL "main.cpp")
      continue()
    elseif(NOT file MATCHES "/")
      list(APPEND offences
           "${file}: only main.cpp lies at the top, a file belongs in base/<area>/ or in a window folder")
    elseif(file MATCHES "^base/")
      list(APPEND base "${file}")
    else()
      list(APPEND windows "${file}")
    endif()
  endforeach()

  if(offences)
    list(JOIN offences "\n  " text)
    message(FATAL_ERROR "Source files the build would leave out:\n  ${text}")
  endif()
  set(${base_var} "${base}" PARENT_SCOPE)
  set(${windows_var} "${windows}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED SOURCE_DIR)
    message(FATAL_ERROR "ProgramSources: SOURCE_DIR is not set")
  endif()
  brevalto_program_sources("${SOURCE_DIR}" base windows)
  list(JOIN base " " base_text)
  list(JOIN windows " " windows_text)
  message("base: ${base_text}\nwindows: ${windows_text}")
endif()

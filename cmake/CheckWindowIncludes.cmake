# Fails when a file of the windows includes a window it may not reach. Each folder of the source
# root but base/ (which CheckBaseIncludes.cmake checks) is a layer of the windows:
#   platform      the plumbing every window uses, below them all: it includes the base and itself.
#   shell         on top: the base, platform and itself. Only its file that registers the windows
#                 (shell/Application.cpp) includes the windows of the other folders.
#   any other     a subsystem's windows (invoices, clients, ...): the base, platform and its own
#                 folder. A window of another folder is reached through a call of the window
#                 registry (platform/RegistroFinestre.h), which the shell fills, never by its header.
# An include, written "..." or <...>, is a file of the program when it resolves from the source root
# (the include folder every target has) or, written "...", from the including file's folder; any
# other include is not checked here.
#
#   cmake -DSOURCE_DIR=<src> -P CheckWindowIncludes.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "CheckWindowIncludes: SOURCE_DIR is not set")
endif()

set(registrar shell/Application.cpp)

file(GLOB folders RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
list(SORT folders)

# The layer of a path relative to the source root: its first folder.
function(layer_of path result)
  string(REGEX MATCH "^[^/]+/" first "${path}")
  string(REGEX REPLACE "/$" "" first "${first}")
  set(${result} "${first}" PARENT_SCOPE)
endfunction()

set(offences "")
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY "${SOURCE_DIR}/${folder}" OR folder STREQUAL "base")
    continue()
  endif()
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  list(SORT files)
  foreach(file IN LISTS files)
    get_filename_component(file_folder "${file}" DIRECTORY)
    file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(included "${CMAKE_MATCH_1}")
        set(written "\"${included}\"")
        set(search "${SOURCE_DIR}" "${SOURCE_DIR}/${file_folder}")
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        set(included "${CMAKE_MATCH_1}")
        set(written "<${included}>")
        set(search "${SOURCE_DIR}")
      else()
        continue()
      endif()
      set(absolute "")
      foreach(tried IN LISTS search)
        if(NOT absolute AND EXISTS "${tried}/${included}" AND NOT IS_DIRECTORY "${tried}/${included}")
          set(absolute "${tried}/${included}")
        endif()
      endforeach()
      if(NOT absolute)
        continue()
      endif()
      get_filename_component(absolute "${absolute}" ABSOLUTE)
      file(RELATIVE_PATH resolved "${SOURCE_DIR}" "${absolute}")
      layer_of("${resolved}" target)
      if(target STREQUAL "base" OR target STREQUAL "platform" OR target STREQUAL folder)
        continue()
      endif()
      if(folder STREQUAL "platform")
        set(reason "the plumbing below the windows includes a window")
      elseif(folder STREQUAL "shell")
        if(file STREQUAL registrar)
          continue()
        endif()
        set(reason "only ${registrar}, which fills the registry, includes other folders' windows")
      elseif(target STREQUAL "shell")
        set(reason "a subsystem's window includes the shell above it")
      else()
        set(reason "another folder's window is reached through the window registry")
      endif()
      list(APPEND offences "${file} includes ${written}: ${reason}")
    endforeach()
  endforeach()
endforeach()

if(offences)
  list(JOIN offences "\n  " text)
  message(FATAL_ERROR "A window may include the base, platform and its own folder only:\n  ${text}\n"
                      "Offer what the other window does as a call of the window registry "
                      "(platform/RegistroFinestre.h), registered in ${registrar}.")
endif()

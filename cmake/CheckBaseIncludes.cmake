# Fails when a file of the base library includes something from outside the base: a header of a
# Qt module other than Core and Sql (Widgets, Gui, PrintSupport, Network...), in either form
# <QLineEdit> or <QtWidgets/QLineEdit>, or a file of the program that is not itself in the base,
# written "..." or <...>.
# Compiling the base against the Core and Sql include folders alone does not catch the
# second form, since Qt Core exports the whole include root.
#
#   cmake -DSOURCE_DIR=<src> -DFILE_LIST=<list> -DQT_HEADERS=<Qt include root> -P CheckBaseIncludes.cmake
#
# FILE_LIST holds the base's files, one path a line, relative to SOURCE_DIR.

cmake_minimum_required(VERSION 3.25)

foreach(variable SOURCE_DIR FILE_LIST QT_HEADERS)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "CheckBaseIncludes: ${variable} is not set")
  endif()
endforeach()

set(allowed_modules QtCore QtSql)
file(STRINGS "${FILE_LIST}" base_files)

set(offences "")
foreach(file IN LISTS base_files)
  get_filename_component(folder "${file}" DIRECTORY)
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      # A file of the program, written from the source root or from the including file's folder.
      set(included "${CMAKE_MATCH_1}")
      set(resolved "")
      if(EXISTS "${SOURCE_DIR}/${included}")
        set(resolved "${included}")
      elseif(folder AND EXISTS "${SOURCE_DIR}/${folder}/${included}")
        set(resolved "${folder}/${included}")
      endif()
      if(NOT resolved IN_LIST base_files)
        list(APPEND offences "${file} includes \"${included}\", which is not in the base")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(included "${CMAKE_MATCH_1}")
      if(EXISTS "${SOURCE_DIR}/${included}" AND NOT IS_DIRECTORY "${SOURCE_DIR}/${included}")
        # A file of the program, written from the source root, the include folder of the build.
        if(NOT included IN_LIST base_files)
          list(APPEND offences "${file} includes <${included}>, which is not in the base")
        endif()
      elseif(included MATCHES "^(Qt[A-Za-z]+)/")
        if(NOT CMAKE_MATCH_1 IN_LIST allowed_modules)
          list(APPEND offences "${file} includes <${included}>")
        endif()
      elseif(included MATCHES "^[Qq]")
        set(found FALSE)
        foreach(module IN LISTS allowed_modules)
          if(EXISTS "${QT_HEADERS}/${module}/${included}")
            set(found TRUE)
          endif()
        endforeach()
        if(NOT found)
          list(APPEND offences "${file} includes <${included}>, which is not a header of Qt Core or Sql")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(offences)
  list(JOIN offences "\n  " text)
  message(FATAL_ERROR "The base library may use only Qt Core and Sql and the base's own files:\n  ${text}\n"
                      "Move the file to the windows library, or the include out of it.")
endif()

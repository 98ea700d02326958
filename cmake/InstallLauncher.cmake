# Installs what starts the program from a Linux desktop: the command BIN_DIR/brevalto, a link to
# the executable PROGRAM in the program folder, and the desktop entry ENTRY made from TEMPLATE,
# whose Exec names PROGRAM. PROGRAM is where the program runs from once installed; ROOT (the
# staging folder of a package, usually empty) goes before every path written. A prefix
# given as a relative path is a folder in the current one, where CMake puts the files: the desktop
# starts the program by its absolute path.
cmake_path(ABSOLUTE_PATH PROGRAM NORMALIZE)
cmake_path(ABSOLUTE_PATH BIN_DIR NORMALIZE OUTPUT_VARIABLE _bin)
cmake_path(RELATIVE_PATH PROGRAM BASE_DIRECTORY "${_bin}" OUTPUT_VARIABLE _target)
file(MAKE_DIRECTORY "${ROOT}${BIN_DIR}")
file(CREATE_LINK "${_target}" "${ROOT}${BIN_DIR}/brevalto" SYMBOLIC)
message(STATUS "Installing: ${ROOT}${BIN_DIR}/brevalto -> ${_target}")

# Exec is a command line. A "%" would start a field code, so it is doubled; a path holding any
# other character than the plain ones is quoted, with \ " ` and $ escaped inside the quotes; then
# the value's own escape rule doubles every backslash once more and writes a tab or a line break
# as \t, \n or \r.
string(REPLACE "%" "%%" EXEC "${PROGRAM}")
if(NOT EXEC MATCHES "^[-A-Za-z0-9_./+,:=@%]+$")
  string(REPLACE "\\" "\\\\" EXEC "${EXEC}")
  string(REPLACE "\"" "\\\"" EXEC "${EXEC}")
  string(REPLACE "`" "\\`" EXEC "${EXEC}")
  string(REPLACE "$" "\\$" EXEC "${EXEC}")
  set(EXEC "\"${EXEC}\"")
  string(REPLACE "\\" "\\\\" EXEC "${EXEC}")
  string(REPLACE "\t" "\\t" EXEC "${EXEC}")
  string(REPLACE "\n" "\\n" EXEC "${EXEC}")
  string(REPLACE "\r" "\\r" EXEC "${EXEC}")
endif()
configure_file("${TEMPLATE}" "${ROOT}${ENTRY}" @ONLY)
message(STATUS "Installing: ${ROOT}${ENTRY}")

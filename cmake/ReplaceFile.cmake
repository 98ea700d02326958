# Replaces TARGET by a copy of SOURCE: the copy is made beside TARGET and renamed over it, so a
# program reading TARGET never sees a partial file.
get_filename_component(_dir "${TARGET}" DIRECTORY)
file(MAKE_DIRECTORY "${_dir}")
file(COPY_FILE "${SOURCE}" "${TARGET}.new")
file(RENAME "${TARGET}.new" "${TARGET}")
message(STATUS "Installing: ${TARGET}")

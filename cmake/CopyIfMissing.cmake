# Copies SOURCE to TARGET only when TARGET does not exist yet: a database already in place may
# hold a user's invoices and must never be replaced by an empty one, and a template in place may
# have been changed by the user.
if(NOT EXISTS "${TARGET}")
  get_filename_component(_dir "${TARGET}" DIRECTORY)
  file(MAKE_DIRECTORY "${_dir}")
  file(COPY_FILE "${SOURCE}" "${TARGET}")
  message(STATUS "Created ${TARGET}")
endif()

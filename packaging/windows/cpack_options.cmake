# Read by cpack for each package it makes: the zip opens to one folder,
# lumeko-<version>-windows-x64; the installer has folders of its own.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()

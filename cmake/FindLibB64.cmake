# Finds libb64 and defines LibB64::LibB64. Its headers are plain C, to be included inside extern "C".
find_path(LibB64_INCLUDE_DIR b64/cdecode.h)
find_library(LibB64_LIBRARY b64)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(LibB64 REQUIRED_VARS LibB64_LIBRARY LibB64_INCLUDE_DIR)

if(LibB64_FOUND AND NOT TARGET LibB64::LibB64)
  add_library(LibB64::LibB64 STATIC IMPORTED)
  set_target_properties(LibB64::LibB64 PROPERTIES
    IMPORTED_LOCATION ${LibB64_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${LibB64_INCLUDE_DIR})
endif()

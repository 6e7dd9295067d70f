# The text fields of the platform's records, listed from the platform headers
# at build time: every record copied out of a callback gets them terminated.
set(_ptf_headers
  "${CMAKE_SOURCE_DIR}/Platform/kpl/include/MiruKplRecords.h"
  "${CMAKE_SOURCE_DIR}/Platform/kpl/include/MiruLev1Api.h"
  "${CMAKE_SOURCE_DIR}/Platform/kpl/include/LZValueAddProApi.h"
  "${CMAKE_SOURCE_DIR}/Platform/kpl/include/VaEMdApi.h")
set(_ptf_out "${CMAKE_CURRENT_BINARY_DIR}/common/PlatformTextFields.h")
file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/common")
add_custom_command(
  OUTPUT "${_ptf_out}"
  COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/tools/gen/platform_text_fields.py" "${_ptf_out}" ${_ptf_headers}
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/gen/platform_text_fields.py" ${_ptf_headers}
  COMMENT "Listing the platform records' text fields"
  VERBATIM)
set_source_files_properties("${_ptf_out}" PROPERTIES SKIP_AUTOMOC ON GENERATED ON)
list(APPEND LANCORE_EXTRA_SOURCES "${_ptf_out}")

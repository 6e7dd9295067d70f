# Message classes of the market-data service, generated at build time by the
# system protoc. They are exported from Lancore (DORVANE_PB_EXPORT) so that
# tests and benchmarks use the one copy registered in the descriptor pool.
set(_dv_proto "${CMAKE_CURRENT_LIST_DIR}/fields.proto")
set(_dv_out "${CMAKE_CURRENT_BINARY_DIR}/marketdata")
file(MAKE_DIRECTORY "${_dv_out}")
add_custom_command(
  OUTPUT "${_dv_out}/fields.pb.cc" "${_dv_out}/fields.pb.h"
  COMMAND protobuf::protoc
          --proto_path=${CMAKE_CURRENT_LIST_DIR}
          --cpp_out=dllexport_decl=DORVANE_PB_EXPORT:${_dv_out}
          ${_dv_proto}
  DEPENDS "${_dv_proto}"
  COMMENT "Generating fields.pb.cc"
  VERBATIM)
set_source_files_properties("${_dv_out}/fields.pb.cc" PROPERTIES
  SKIP_PRECOMPILE_HEADERS ON SKIP_AUTOMOC ON
  COMPILE_OPTIONS "-Wno-unused-parameter;-Wno-extra")
set_source_files_properties("${_dv_out}/fields.pb.h" PROPERTIES SKIP_AUTOMOC ON)

if(NOT TARGET DorvaneProto)
  add_library(DorvaneProto INTERFACE)
  target_compile_definitions(DorvaneProto INTERFACE
    [[DORVANE_PB_EXPORT=__attribute__((visibility("default")))]])
  target_link_libraries(DorvaneProto INTERFACE protobuf::libprotobuf)
endif()

list(APPEND LANCORE_EXTRA_SOURCES "${_dv_out}/fields.pb.cc" "${_dv_out}/fields.pb.h")
list(APPEND LANCORE_EXTRA_LIBS DorvaneProto protobuf::libprotobuf)

# The platform's level-1, enhanced and value-added libraries that the
# market-data wrappers and the value-added client call.
list(APPEND LANCORE_EXTRA_LIBS xmdapi emdapi lzvalueaddproapi)

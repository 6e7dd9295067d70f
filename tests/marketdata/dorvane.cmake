# Market-data service client: codec, decoder, client against a local service.
if(NOT TARGET DorvaneProto)
  return() # the client's folder is not part of this build
endif()
set(_dv ${CMAKE_CURRENT_LIST_DIR})
add_library(dorvane_test_server STATIC ${_dv}/dorvane_test_server.cpp ${_dv}/dorvane_test_server.h)
target_link_libraries(dorvane_test_server PUBLIC Lancore DorvaneProto Qt5::Network)

lan_add_test(test_dorvane_wire SOURCES ${_dv}/dorvane_wire_test.cpp LIBS dorvane_test_server)
lan_add_test(test_dorvane_client SOURCES ${_dv}/dorvane_client_test.cpp LIBS dorvane_test_server)
lan_add_test(test_dorvane_fuzz SOURCES ${_dv}/dorvane_fuzz_test.cpp ${_dv}/dorvane_fuzz_common.h
             LIBS dorvane_test_server)

# libFuzzer target: only when clang compiles. It builds the decoder and the
# message classes itself so that all of them are instrumented.
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(_dv_src ${CMAKE_SOURCE_DIR}/SubModule/Lancore/marketdata)
  set(_dv_gen ${CMAKE_CURRENT_BINARY_DIR}/dorvane_fuzz_gen)
  file(MAKE_DIRECTORY ${_dv_gen}/marketdata)
  add_custom_command(
    OUTPUT ${_dv_gen}/marketdata/fields.pb.cc ${_dv_gen}/marketdata/fields.pb.h
    COMMAND protobuf::protoc --proto_path=${_dv_src}
            --cpp_out=dllexport_decl=DORVANE_PB_EXPORT:${_dv_gen}/marketdata ${_dv_src}/fields.proto
    DEPENDS ${_dv_src}/fields.proto VERBATIM)
  add_executable(dorvane_libfuzzer
    ${_dv}/dorvane_libfuzzer.cpp
    ${_dv_src}/DorvaneDecoder.cpp ${_dv_src}/DorvaneWire.cpp
    ${_dv_gen}/marketdata/fields.pb.cc)
  target_include_directories(dorvane_libfuzzer BEFORE PRIVATE ${_dv_gen} ${CMAKE_SOURCE_DIR}/SubModule/Lancore)
  target_compile_options(dorvane_libfuzzer PRIVATE -fsanitize=fuzzer,address)
  target_link_options(dorvane_libfuzzer PRIVATE -fsanitize=fuzzer,address)
  target_link_libraries(dorvane_libfuzzer PRIVATE DorvaneProto Qt5::Core)
  set_target_properties(dorvane_libfuzzer PROPERTIES AUTOMOC OFF
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endif()

# Market-data service client: codec, decoder, client against a local service.
set(_dv ${CMAKE_CURRENT_LIST_DIR})
add_library(dorvane_test_server STATIC ${_dv}/dorvane_test_server.cpp ${_dv}/dorvane_test_server.h)
target_link_libraries(dorvane_test_server PUBLIC Lancore DorvaneProto Qt5::Network)

lan_add_test(test_dorvane_wire SOURCES ${_dv}/dorvane_wire_test.cpp LIBS dorvane_test_server)
lan_add_test(test_dorvane_client SOURCES ${_dv}/dorvane_client_test.cpp LIBS dorvane_test_server)

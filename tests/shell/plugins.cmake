# Desk loading, terminal identity and disk serial, column registry.

# A small desk, built as a module and copied by the tests into a temporary
# program folder under data/submodule.
add_library(lan_test_desk MODULE ${CMAKE_CURRENT_LIST_DIR}/plugins_test_desk.cpp)
target_link_libraries(lan_test_desk PRIVATE Lancore)
set_target_properties(lan_test_desk PROPERTIES
  OUTPUT_NAME TestDesk
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/desks
  BUILD_RPATH "${LAN_BIN_DIR}")

lan_add_test(plugins_desk_loader_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/plugins_desk_loader_test.cpp
  LIBS Lancore)
add_dependencies(plugins_desk_loader_test lan_test_desk)
target_compile_definitions(plugins_desk_loader_test PRIVATE
  LAN_TEST_DESK_FILE="$<TARGET_FILE:lan_test_desk>")

lan_add_test(plugins_identity_test ZONE_FREE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/plugins_identity_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/plugins_disk_serial_test.cpp
  LIBS Lancore)

if(EXISTS ${CMAKE_SOURCE_DIR}/SubModule/Lancore/table/TableHeader.cpp)
  lan_add_test(plugins_column_registry_test ZONE_FREE
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/plugins_column_registry_test.cpp
    LIBS Lancore)
endif()

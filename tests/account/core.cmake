# The account store core: requests, lifecycle, events, selection, utilities.
lan_add_test(account_core_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_fixture.h
          ${CMAKE_CURRENT_LIST_DIR}/core_store_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/core_requests_test.cpp
  LIBS Lancore)

# The store and the trader wrapper base against the simulated broker.
lan_add_test(account_core_sim_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_sim_test.cpp
  LIBS Lancore traderapi kplsim)

# A stand-in engine library for the binding tests; the tests copy it into
# their program folder.
add_library(lan_test_combo_engine MODULE ${CMAKE_CURRENT_LIST_DIR}/test_combo_engine.cpp)
target_link_libraries(lan_test_combo_engine PRIVATE ComboEngineApiHeaders)
set_target_properties(lan_test_combo_engine PROPERTIES
  OUTPUT_NAME ComboEngine
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/engines)
lan_add_test(account_core_engine_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_engine_test.cpp
  LIBS Lancore)
add_dependencies(account_core_engine_test lan_test_combo_engine)
target_compile_definitions(account_core_engine_test PRIVATE
  LAN_TEST_COMBO_ENGINE_FILE="$<TARGET_FILE:lan_test_combo_engine>")

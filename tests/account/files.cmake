# The account store's files (baskets, strategy tasks), its estimators and the
# binding of the outside engines.
lan_add_test(account_files_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/files_fixture.h
          ${CMAKE_CURRENT_LIST_DIR}/fake_strategy_engines.h
          ${CMAKE_CURRENT_LIST_DIR}/basket_file_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/task_file_test.cpp
  LIBS Lancore)

lan_add_test(account_estimators_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/estimators_test.cpp
  LIBS Lancore)

# A stand-in POV engine library; the test copies it into its program folder.
add_library(lan_test_quota_engine MODULE ${CMAKE_CURRENT_LIST_DIR}/test_quota_engine.cpp)
target_link_libraries(lan_test_quota_engine PRIVATE QuotaEngineApiHeaders PaceEngineApiHeaders)
set_target_properties(lan_test_quota_engine PROPERTIES
  OUTPUT_NAME QuotaEngine
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/engines)
lan_add_test(account_engine_binding_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_binding_test.cpp
  LIBS Lancore)
add_dependencies(account_engine_binding_test lan_test_quota_engine PaceEngine QuotaEngine)
target_compile_definitions(account_engine_binding_test PRIVATE
  LAN_TEST_QUOTA_ENGINE_FILE="$<TARGET_FILE:lan_test_quota_engine>"
  LAN_PACE_ENGINE_FILE="$<TARGET_FILE:PaceEngine>"
  LAN_QUOTA_ENGINE_FILE="$<TARGET_FILE:QuotaEngine>")

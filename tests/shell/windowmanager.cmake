# The application singleton: settings, address list, last login, log
# channels, message boxes, sounds, style, export and window kinds.
lan_add_test(windowmanager_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/windowmanager_fixture.h
          ${CMAKE_CURRENT_LIST_DIR}/windowmanager_settings_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/windowmanager_address_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/windowmanager_log_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/windowmanager_export_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/windowmanager_core_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/windowmanager_notices_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/windowmanager_deskfile_test.cpp
          $<TARGET_OBJECTS:LantermResources>
  LIBS Lancore Qt5::Multimedia)
# The log tests look into the logger registry.
target_link_libraries(windowmanager_test PRIVATE spdlog::spdlog fmt::fmt)
target_compile_definitions(windowmanager_test PRIVATE SPDLOG_FMT_EXTERNAL)

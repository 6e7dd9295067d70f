# Main windows, their menus, layout file and closing, the sub-window and
# floating dialog hosts, notices, marquee and account manager.

# One desk library serving every factory; the tests link it into a temporary
# program folder under each desk's file name.
add_library(lan_shell_test_desk MODULE ${CMAKE_CURRENT_LIST_DIR}/mainwindow_test_desk.cpp)
target_link_libraries(lan_shell_test_desk PRIVATE Lancore)
set_target_properties(lan_shell_test_desk PROPERTIES
  OUTPUT_NAME ShellTestDesk
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/desks
  BUILD_RPATH "${LAN_BIN_DIR}")

lan_add_test(shell_mainwindow_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mainwindow_fixture.h
          ${CMAKE_CURRENT_LIST_DIR}/mainwindow_frame_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/mainwindow_menu_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/mainwindow_layout_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/mainwindow_close_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/mainwindow_notices_test.cpp
          ${CMAKE_SOURCE_DIR}/tests/support/TestUserData.h
          $<TARGET_OBJECTS:LantermResources>
  LIBS Lancore Qt5::Test)
add_dependencies(shell_mainwindow_test lan_shell_test_desk)
target_include_directories(shell_mainwindow_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(shell_mainwindow_test PRIVATE
  LAN_SHELL_TEST_DESK_FILE="$<TARGET_FILE:lan_shell_test_desk>")

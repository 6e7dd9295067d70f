# Every desk panel laid out in its sub-window at its default and minimum
# size, on the simulated broker with the installed desks and engines.
lan_add_test(shell_desk_layout_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/desk_layout_test.cpp
          ${CMAKE_SOURCE_DIR}/tests/support/LayoutCheck.h
          ${CMAKE_SOURCE_DIR}/tests/support/SimAccounts.h
          $<TARGET_OBJECTS:LantermResources>
  LIBS Lancore kplsim)
target_include_directories(shell_desk_layout_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})
add_dependencies(shell_desk_layout_test program)
target_compile_definitions(shell_desk_layout_test PRIVATE LAN_DESK_DIR="${LAN_BIN_DIR}/data/submodule")

# A process that exits while the simulated market ticks, run as a child.
add_executable(kpl_sim_exit_child ${CMAKE_CURRENT_LIST_DIR}/sim_exit_child.cpp)
target_link_libraries(kpl_sim_exit_child PRIVATE traderapi xmdapi kplsim Qt5::Core lan_sanitizer_hooks)
set_target_properties(kpl_sim_exit_child PROPERTIES
  AUTOMOC OFF AUTOUIC OFF RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/helpers)

lan_add_test(kpl_sim_exit_test NO_PCH
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sim_exit_test.cpp
  LIBS Qt5::Core)
set_target_properties(kpl_sim_exit_test PROPERTIES AUTOMOC OFF)
add_dependencies(kpl_sim_exit_test kpl_sim_exit_child)
target_compile_definitions(kpl_sim_exit_test PRIVATE LAN_SIM_EXIT_CHILD="$<TARGET_FILE:kpl_sim_exit_child>")

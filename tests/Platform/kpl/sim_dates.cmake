# The broker's data file checks its dates without the zone: a program of its
# own, as it counts the C library's zone calls of the whole process.
lan_add_test(kpl_sim_dates_test NO_PCH
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/sim_dates_test.cpp
  LIBS kplsim Qt5::Core ${CMAKE_DL_LIBS})
set_target_properties(kpl_sim_dates_test PROPERTIES AUTOMOC OFF)
target_include_directories(kpl_sim_dates_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})

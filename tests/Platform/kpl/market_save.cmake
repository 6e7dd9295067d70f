# The market's day as a session saves it: the numbers of the file and when
# a folder is written.
lan_add_test(kpl_market_save_test NO_PCH
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/market_save_test.cpp
  LIBS kplsim Qt5::Core)
set_target_properties(kpl_market_save_test PROPERTIES AUTOMOC OFF)
target_include_directories(kpl_market_save_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})

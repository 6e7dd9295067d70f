# The option account across trading days: carried shorts' margin and each
# day's contract limits, however the day is reached.
lan_add_test(kpl_trader_option_days_test NO_PCH
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/trader_option_days_test.cpp
  LIBS sptraderapi kplsim Qt5::Core)
set_target_properties(kpl_trader_option_days_test PROPERTIES AUTOMOC OFF)
target_include_directories(kpl_trader_option_days_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})

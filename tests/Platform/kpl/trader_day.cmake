# The counter across a trading day: restarts, restores, shared flow folders,
# cost and sellable volume, the credit record and the fronts' ports.
lan_add_test(kpl_trader_day_test NO_PCH
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/trader_day_test.cpp
  LIBS traderapi credittraderapi kplsim Qt5::Core)
set_target_properties(kpl_trader_day_test PROPERTIES AUTOMOC OFF)
target_include_directories(kpl_trader_day_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})

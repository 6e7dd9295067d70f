# The counter across trading days: later-day starts carry the journalled
# days on, their interest and their history.
lan_add_test(kpl_trader_days_test NO_PCH
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/trader_days_test.cpp
  LIBS traderapi credittraderapi kplsim Qt5::Core)
set_target_properties(kpl_trader_days_test PROPERTIES AUTOMOC OFF)
target_include_directories(kpl_trader_days_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})

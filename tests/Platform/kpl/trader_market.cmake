# The simulated market: sessions, limit-up seals, money moved without an
# order across restarts, margin figures, IPO checks and the history.
lan_add_test(kpl_market_test NO_PCH
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/trader_market_test.cpp
  LIBS traderapi credittraderapi kplsim lanclock Qt5::Core)
set_target_properties(kpl_market_test PROPERTIES AUTOMOC OFF)
target_include_directories(kpl_market_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})

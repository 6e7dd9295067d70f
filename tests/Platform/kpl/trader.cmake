# Contract tests of the trader libraries over the simulated broker.
lan_add_test(kpl_trader_test NO_PCH
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/trader_stock_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/trader_credit_option_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/trader_data_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/sim_text_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/trader_journal_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/trader_counter_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/trader_business_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/trader_primary_test.cpp
  LIBS traderapi credittraderapi sptraderapi kplsim Qt5::Core)
set_target_properties(kpl_trader_test PROPERTIES AUTOMOC OFF)
target_include_directories(kpl_trader_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})

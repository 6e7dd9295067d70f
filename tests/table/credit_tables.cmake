# Column sets of the margin variant's quick buy/sell panel.
lan_add_test(test_table_credit_ci
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/credit_ci_tables_test.cpp
  LIBS Lancore)

# Column sets of the margin variant's quick buy/sell panel.
lan_add_test(test_table_credit_ci
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/credit_ci_tables_test.cpp
  LIBS Lancore)

# Bond, rights issue, credit query and credit transfer column sets.
lan_add_test(test_table_bond_credit
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/bond_credit_tables_test.cpp
  LIBS Lancore)

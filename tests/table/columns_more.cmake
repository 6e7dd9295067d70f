# The option position, primary-market and strategy column sets.
lan_add_test(test_table_columns_more
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/columns_option_position_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/columns_primary_market_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/columns_strategy_test.cpp
  LIBS Lancore)

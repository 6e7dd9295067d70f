# The order, trade and position column sets of the three account kinds.
lan_add_test(test_table_columns
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/columns_support.h
    ${CMAKE_CURRENT_LIST_DIR}/columns_order_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/columns_trade_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/columns_position_test.cpp
  LIBS Lancore)

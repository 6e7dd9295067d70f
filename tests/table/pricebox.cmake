# The order tickets' price entry.
lan_add_test(test_table_pricebox
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/views_pricebox_test.cpp
  LIBS Lancore)

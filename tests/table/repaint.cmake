# Change notices repaint only the part of the view they cover.
lan_add_test(test_table_repaint
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/views_repaint_test.cpp
  LIBS Lancore)

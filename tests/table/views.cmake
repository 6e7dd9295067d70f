# Views, delegates, header check box, tip, completer, column chooser, operation log.
lan_add_test(test_table_views
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/views_support.h
    ${CMAKE_CURRENT_LIST_DIR}/views_header_tip_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views_delegate_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views_tableview_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views_completer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views_columnwid_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views_operationlog_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views_listdelegate_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views_fontscale_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views_columnfit_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/views_timeedit_test.cpp
  LIBS Lancore)

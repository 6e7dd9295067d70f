# Column sets, table models, proxies and strategy records.
lan_add_test(test_table_models
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/models_support.h
    ${CMAKE_CURRENT_LIST_DIR}/models_tableheader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/models_standard_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/models_proxy_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/models_typed_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/models_strategy_records_test.cpp
  LIBS Lancore)

# The account store's own parts and the account registry.
lan_add_test(account_userdata_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/userdata_store_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/userdata_manager_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/userdata_test_store.h
  LIBS Lancore)

# The account store core: requests, lifecycle, events, selection, utilities.
lan_add_test(account_core_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_fixture.h
          ${CMAKE_CURRENT_LIST_DIR}/core_store_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/core_requests_test.cpp
  LIBS Lancore)

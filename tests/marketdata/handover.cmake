# Batched hand-over of quotes from the market-data libraries' threads.
if(NOT TARGET DorvaneProto)
  return()
endif()
lan_add_test(test_quote_handover SOURCES ${CMAKE_CURRENT_LIST_DIR}/quote_handover_test.cpp LIBS Lancore)

# Market-data wrappers, quote merger, Hong Kong completion, value-added
# client and the store's hookups of them.
if(NOT TARGET DorvaneProto)
  return()
endif()
set(_md ${CMAKE_CURRENT_LIST_DIR})
lan_add_test(test_md_merger SOURCES ${_md}/md_merger_test.cpp ${_md}/md_support.h LIBS Lancore)
lan_add_test(test_md_wrappers SOURCES ${_md}/md_wrappers_test.cpp ${_md}/md_support.h LIBS Lancore kplmdva kplsim)
lan_add_test(test_md_lzva SOURCES ${_md}/md_lzva_test.cpp ${_md}/md_support.h LIBS Lancore)
lan_add_test(test_md_store SOURCES ${_md}/md_store_test.cpp ${_md}/md_support.h LIBS dorvane_test_server)

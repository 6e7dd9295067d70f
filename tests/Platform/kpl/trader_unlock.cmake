# Contract of the lock screen's second trader session (a second login of an
# account that is logged in already, with the flow path ".\NULL").
lan_add_test(kpl_unlock_test NO_PCH
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/trader_unlock_test.cpp
  LIBS traderapi credittraderapi sptraderapi kplsim Qt5::Core)
set_target_properties(kpl_unlock_test PROPERTIES AUTOMOC OFF)
target_include_directories(kpl_unlock_test PRIVATE ${CMAKE_CURRENT_LIST_DIR})

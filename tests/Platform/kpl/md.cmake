# Level-1 and enhanced market-data library contracts.
lan_add_test(md_contract_test NO_PCH
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/md_contract_test.cpp ${CMAKE_CURRENT_LIST_DIR}/mdva_test_support.h
  LIBS xmdapi kplmdva kplsim Qt5::Core)
set_target_properties(md_contract_test PROPERTIES AUTOMOC OFF)
# Recorded events are brace-initialised with their leading fields only.
target_compile_options(md_contract_test PRIVATE -Wno-missing-field-initializers)

lan_add_test(emd_contract_test NO_PCH
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/emd_contract_test.cpp ${CMAKE_CURRENT_LIST_DIR}/mdva_test_support.h
  LIBS emdapi kplmdva kplsim Qt5::Core)
set_target_properties(emd_contract_test PROPERTIES AUTOMOC OFF)
# Recorded events are brace-initialised with their leading fields only.
target_compile_options(emd_contract_test PRIVATE -Wno-missing-field-initializers)

# Places of the operations and callbacks of the three interfaces.
lan_add_test(mdva_places_test NO_PCH NO_QT_MAIN ZONE_FREE
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/mdva_places_test.cpp
  LIBS KplHeaders)
set_target_properties(mdva_places_test PROPERTIES AUTOMOC OFF)

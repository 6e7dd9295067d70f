# Value-added query library contract.
lan_add_test(va_contract_test NO_PCH
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/va_contract_test.cpp ${CMAKE_CURRENT_LIST_DIR}/mdva_test_support.h
  LIBS lzvalueaddproapi kplmdva kplsim Qt5::Core)
set_target_properties(va_contract_test PROPERTIES AUTOMOC OFF)
# Recorded events are brace-initialised with their leading fields only.
target_compile_options(va_contract_test PRIVATE -Wno-missing-field-initializers)

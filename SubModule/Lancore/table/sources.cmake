# The table models look accounts up in the registry when the account folder
# is part of this build.
if("account" IN_LIST LANCORE_FOLDERS)
  set_source_files_properties("${CMAKE_CURRENT_LIST_DIR}/TableModelSupport.cpp"
    PROPERTIES COMPILE_DEFINITIONS LAN_TABLE_HAVE_ACCOUNT=1)
endif()

# The strategy task model holds the shared strategy records.
cmake_language(DEFER CALL target_link_libraries Lancore PUBLIC MyStrategyBaseApi)

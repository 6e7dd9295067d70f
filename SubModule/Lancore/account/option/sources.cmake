# The option store calls the stock-option trader library, which lives in
# data/api/kpl beside the program's own libraries.
list(APPEND LANCORE_EXTRA_LIBS sptraderapi)
cmake_language(DEFER CALL set_property TARGET Lancore APPEND PROPERTY BUILD_RPATH "$ORIGIN/data/api/kpl")
cmake_language(DEFER CALL set_property TARGET Lancore APPEND PROPERTY INSTALL_RPATH "$ORIGIN/data/api/kpl")

# The lock screen's own trader connection calls the trader library of the
# account's kind, which lives in data/api/kpl beside the program's libraries.
list(APPEND LANCORE_EXTRA_LIBS "$<LINK_ONLY:traderapi>" "$<LINK_ONLY:credittraderapi>"
     "$<LINK_ONLY:sptraderapi>")
cmake_language(DEFER CALL set_property TARGET Lancore APPEND PROPERTY BUILD_RPATH "$ORIGIN/data/api/kpl")
cmake_language(DEFER CALL set_property TARGET Lancore APPEND PROPERTY INSTALL_RPATH "$ORIGIN/data/api/kpl")

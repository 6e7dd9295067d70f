# The strategy task model holds the shared strategy records.
cmake_language(DEFER CALL target_link_libraries Lancore PUBLIC MyStrategyBaseApi)

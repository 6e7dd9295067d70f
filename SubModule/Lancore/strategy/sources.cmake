# The shared strategy records live beside the engine API headers; the base
# library and everything that links it see them.
cmake_language(DEFER CALL target_link_libraries Lancore PUBLIC MyStrategyBaseApi)

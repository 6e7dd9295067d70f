# The engine interfaces the account store binds (TWAP, POV, compound
# conditions); their folders are added after the base library.
cmake_language(DEFER CALL target_link_libraries Lancore PUBLIC
  PaceEngineApiHeaders QuotaEngineApiHeaders ComboEngineApiHeaders)

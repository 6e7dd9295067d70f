# The spot-stock store calls the stock trader library, which the program
# preloads from data/api/kpl; only its symbols are taken, not its headers.
list(APPEND LANCORE_EXTRA_LIBS "$<LINK_ONLY:traderapi>")

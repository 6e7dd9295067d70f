# The option store calls the stock-option trader library
# (data/api/kpl/libsptraderapi.so beside the program's libraries).
list(APPEND LANCORE_EXTRA_LIBS sptraderapi)

# The credit store calls the credit trader library directly.
list(APPEND LANCORE_EXTRA_LIBS credittraderapi)

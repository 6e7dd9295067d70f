#pragma once

// The one export macro of the base library.
#if defined(LANCORE_LIBRARY)
#define LANCORE_EXPORT __attribute__((visibility("default")))
#else
#define LANCORE_EXPORT __attribute__((visibility("default")))
#endif

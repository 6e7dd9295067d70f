#pragma once
// The program's clock: one per process, read by the base library, the
// engines and the simulated broker alike, so that replacing it (tests) or
// starting it at another time (the start setting) moves all of them together.
// It lives in a shared library of its own with a C interface: every library
// that links it, however it is loaded, reaches the same state.

#include <stdint.h>

#define LANOS_CLOCK_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

// Nanoseconds since 1970-01-01 00:00 UTC by the program's clock.
LANOS_CLOCK_API int64_t lanos_clock_now_ns(void);

// The machine's clock moved by the start setting, whatever replaces it.
LANOS_CLOCK_API int64_t lanos_clock_machine_ns(void);

// Replaces the clock by `source` (null: the machine's clock again). The
// function must stay callable until it is replaced; it is called on any
// thread, without a lock held.
LANOS_CLOCK_API void lanos_clock_replace(int64_t (*source)(void));

// The start setting: how far the machine's clock is moved, in nanoseconds
// (0, the default, is the real time). It keeps running at real speed.
LANOS_CLOCK_API void lanos_clock_set_shift_ns(int64_t shift_ns);
LANOS_CLOCK_API int64_t lanos_clock_shift_ns(void);

#ifdef __cplusplus
}
#endif

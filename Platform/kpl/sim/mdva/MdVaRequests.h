#pragma once
// What every request of the level-1, enhanced and value-added libraries
// shares: the broker's test hooks (refuse / delay the next request, the
// request log), answer posting, and the time of day.

#include "KplSimExport.h"
#include "LibLoop.h"

#include <string>

namespace kplmdva {

// Takes the broker's one-shot test directive for the request being made on
// this thread: a negative code when it is to be refused, else 0 (a delay it
// carries applies to the request's postAnswer).
KPLSIM_EXPORT int takeForcedRefusal();
// Appends to the broker's request log. Never give it secrets.
KPLSIM_EXPORT void logRequest(const char *library, const char *name, int requestId, int result,
                              const std::string &userId);
// Posts an answer to the library thread, after the broker's "delay the
// next request" when one is pending.
KPLSIM_EXPORT void postAnswer(LibLoop &loop, LibLoop::Task answer);
// Milliseconds since midnight, exchange time (Asia/Shanghai) whatever the
// machine's zone.
KPLSIM_EXPORT int nowMsOfDay();
// "hh:mm:ss" of a time given as milliseconds since midnight.
KPLSIM_EXPORT std::string clockText(int msOfDay);
// "yyyyMMdd" of today in exchange time, or the day MdVaControl::setToday set.
KPLSIM_EXPORT std::string todayText();

} // namespace kplmdva

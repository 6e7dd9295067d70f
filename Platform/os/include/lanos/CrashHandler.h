#pragma once
// Crash reports: on a fatal signal the handler writes a short text report
// into a folder fixed at installation and lets the signal end the process
// as it would have. Everything it does is async-signal-safe.
#include <string>

namespace lanos {

// Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT.
// Reports go to <folder>/yyyyMMdd_hhmmss.txt (local time of the crash, mode
// 0600); the folder is created at the crash when it is missing. The folder
// path must be absolute. Returns false when it is not, or when a handler
// could not be installed.
bool installCrashHandler(const std::string &folder);

// The folder of the running executable (from /proc/self/exe); empty when
// it cannot be read.
std::string executableDirectory();

// Lower-case hexadecimal text without prefix, as the reports write numbers.
std::string hexText(unsigned long long value);

// The name a report is given: yyyyMMdd_hhmmss for the seconds since the
// epoch shifted by utcOffsetSeconds, as the handler computes it.
std::string reportStamp(long long epochSeconds, long utcOffsetSeconds);

} // namespace lanos

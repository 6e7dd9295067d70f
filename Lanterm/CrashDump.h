#pragma once
// Crash reports of the program: the handler is installed first thing in
// main and writes "dmp/yyyyMMdd_hhmmss.txt" under the program folder; the
// next start tells the user about a report not yet shown.
#include <QString>

// Title of the box that tells of a crash.
extern const char kCrashBoxTitle[]; // "程序崩溃"

// Installs the crash handler for the folder "dmp" under the program folder.
// Call before anything else; false when it could not be installed.
bool installCrashDumpFilter();

// The text telling of the newest report in <programDir>/dmp that has not
// been shown yet, and marks it shown; empty when there is none.
QString takeUnreportedCrashMessage(const QString &programDir);

#pragma once
// The terminal's start-up and shut-down, from the crash handler to the last
// account store deleted. `main` only calls runTerminal; tests call it in
// their own process to drive a whole start.
#include "shell/UpdaterTrust.h"

#include <QString>

#include <functional>

class QApplication;

struct TerminalHooks
{
    // Called once the application object exists, before anything is shown;
    // a test installs its dialog driver here.
    std::function<void(QApplication &)> applicationCreated;
};

// The companion program whose presence skips the update check at exit.
extern const char kUpdaterCompanion[]; // "PatchPilot"

// Runs the terminal and returns the process's exit code.
int runTerminal(int &argc, char **argv, const TerminalHooks &hooks = TerminalHooks());

using LOZ_SC_Space::trustedUpdaterPath;

// Writes the risk-warning marker: a stream of version 19 holding the
// acceptance time in milliseconds as decimal text. False when the file could
// not be written.
bool writeRiskWarningMarker(const QString &path, qint64 acceptedMsecs);

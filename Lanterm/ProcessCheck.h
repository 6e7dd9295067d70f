#pragma once
#include <QString>

// True when a program named imageName (letter case ignored) is running.
bool isProcessRunning(const QString &imageName);

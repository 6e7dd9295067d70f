#pragma once
// Small helpers the spot-stock store's files share: the application's
// closing flag, detailed logging and the general log channel.

#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include <QString>

namespace LOZ_SC_Space {
namespace stockstore {

inline WindowManager *wm()
{
    return WindowManager::instance();
}

using LOZ_SC_Space::closing;

// Per-record and per-request lines are written only with "isLogDebugON".
inline bool detailed()
{
    return wm()->getDetailedLog();
}

inline void logLine(const QString &text, spdlog::level::level_enum level = LogLevel::info)
{
    wm()->LogOutput(LogType_General, text, level);
}

} // namespace stockstore
} // namespace LOZ_SC_Space

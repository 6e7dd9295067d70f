#pragma once
// Helpers of the option store's handlers: log lines and position sums
// (not exported).

#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"

#include "MiruSPTraderApi.h"

#include <QDebug>
#include <QString>

namespace LOZ_SC_Space {
namespace kplsp {

inline WindowManager *wm()
{
    return WindowManager::instance();
}

using LOZ_SC_Space::closing;

inline bool debugOn()
{
    return wm()->isLogDebugON.load();
}

inline void log(const QString &text, spdlog::level::level_enum level = LogLevel::info)
{
    wm()->LogOutput(LogType_General, text, level);
}

// A detail line: written only while "isLogDebugON" is set.
inline void debugLine(const QString &text)
{
    if (debugOn())
        log(text);
}

inline int errorID(const MIRUSPAPI::CMIRUMkplSPRspInfoField *info)
{
    return info ? info->ErrorID : 0;
}

inline QString errorMsg(const MIRUSPAPI::CMIRUMkplSPRspInfoField *info)
{
    return info ? Util::char2QStr(info->ErrorMsg) : QString();
}

// An answer status with a non-zero error id: the handler's name and the
// message to the debug output, the prefix, id and message to the log.
inline void reportError(const char *handler, const char *prefix, const MIRUSPAPI::CMIRUMkplSPRspInfoField *info,
                        spdlog::level::level_enum level = LogLevel::info)
{
    if (!info || info->ErrorID == 0)
        return;
    const QString msg = errorMsg(info);
    qDebug().noquote() << QString::fromUtf8(handler) + QStringLiteral(" ERROR msg: ") + msg;
    log(QString::fromUtf8(prefix) + QString::number(info->ErrorID) + QStringLiteral(",错误消息:") + msg, level);
}

// Direction text directly followed by the offset text and the covered text
// in brackets: "买入开仓(非备兑)".
inline QString directionText(char direction, char offsetFlag, char hedgeFlag)
{
    return Util::ParseDirection(ApiType_SOption, direction) + Util::ParseOffsetFlag(offsetFlag) + QLatin1Char('(')
           + Util::ParseHedgeFlag(hedgeFlag) + QLatin1Char(')');
}

inline QString money(double v)
{
    return QString::number(v, 'f', 2);
}

// Whether a position record holds any of the seven position quantities.
inline bool holdsAnything(const MIRUSPAPI::CMIRUMkplSPPositionField &p)
{
    return p.PrePosition != 0 || p.HistoryPos != 0 || p.TodayPos != 0 || p.YdCombPosition != 0
           || p.TdCombPosition != 0 || p.OpenVolume != 0 || p.CloseVolume != 0;
}

// The whole position, combinations included.
inline int currentVolume(const MIRUSPAPI::CMIRUMkplSPPositionField &p)
{
    return p.HistoryPos + p.TodayPos + p.YdCombPosition + p.TdCombPosition;
}

} // namespace kplsp
} // namespace LOZ_SC_Space

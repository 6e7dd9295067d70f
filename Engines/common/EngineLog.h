#pragma once
// A task's log lines and messages through its engine's callback, and the
// status lines every task engine writes alike.

#include "EngineTicks.h"
#include "EngineText.h"

#include <cstdint>
#include <string>

namespace lanengine {

// One log line: to the log file (at most 499 bytes, cut at a character) and,
// with post, a copy led by the time of day for the panel, owned by the
// callback from then on.
template <class Spi>
void writeLog(Spi *spi, const std::string &line, bool post, int64_t now)
{
    if (!spi)
        return;
    spi->RspLogInsert(gbkCut(line, 499).c_str());
    if (post)
        spi->RspPostMessage(1, new std::string(formatTime(now) + line));
}

// A text the user must see, whole as the log line has it (at most 499
// bytes, cut at a character): a box that cut it would hide why.
constexpr size_t kMessageBoxBytes = 499;
template <class Spi>
void messageBox(Spi *spi, const std::string &text)
{
    if (spi)
        spi->RspMessageBox(gbkCut(text, kMessageBoxBytes).c_str());
}

// The message-table key of a status text; finishing (-2) names the end time
// after it. 0 for a status without text.
inline int statusTextKey(int status, bool additional)
{
    switch (status) {
    case 0: return 20;
    case 1: return 21;
    case -1: return 28;
    case -2: return additional ? 38 : 39;
    case -3: return 26;
    case -4: return 24;
    case -5: return 25;
    default: return 0;
    }
}

// prefix + "第" + N + kind + ":" + text: a pause counts pauses, every other
// change counts stops.
inline std::string statusLine(const std::string &prefix, int status, int64_t pauseSeq, int64_t stopSeq,
                              const std::string &text)
{
    const std::string kind = status == -5 ? LAN_GBK("次自动暂停") : status == -4 ? LAN_GBK("次暂停") : LAN_GBK("次停止");
    const int64_t seq = status == -5 || status == -4 ? pauseSeq : stopSeq;
    return prefix + LAN_GBK("第") + std::to_string(seq) + kind + ":" + text;
}

} // namespace lanengine

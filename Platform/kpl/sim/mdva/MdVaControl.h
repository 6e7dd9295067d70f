#pragma once
// Test and program control of the simulated level-1, enhanced and
// value-added libraries (in addition to kplsim::Control of the core).

#include "KplSimExport.h"

#include <string>

namespace kplmdva {

class KPLSIM_EXPORT MdVaControl {
public:
    // Level-1 and enhanced quotes are published at most every ms
    // milliseconds per library object (0: as the broker moves them).
    static void setPublishInterval(int ms);
    static int publishInterval();

    // Delay between connection attempts to a front that is missing or down.
    static void setReconnectInterval(int ms);
    static int reconnectInterval();

    // History data of the value-added library: $LAN_KPL_VA_DATA when set,
    // else "<folder of the value-added library>/sim/vahistory.json".
    // An empty path goes back to that default. Takes effect for the next
    // query; false with a reason when the file cannot be read.
    static bool useHistoryFile(const std::string &path, std::string *error = nullptr);
    static std::string historyFile();

    // The calendar day ("yyyyMMdd") the simulated services take as today,
    // so tests do not depend on the real date; empty: the real day.
    static void setToday(const std::string &yyyymmdd);

    // The next `logins` value-added logins are answered with error 10
    // (service not ready, log in again later), as after a server restart.
    static void setValueAddedBusy(int logins);
    // Consumes one such login; true when the login must be refused.
    static bool takeValueAddedBusy();
};

} // namespace kplmdva

/*
 * Holds process-wide settings in atomics, so threads can read and set them without a lock, and
 * passes history file calls to the one VaHistory instance.
 */
#include "MdVaControl.h"

#include "VaHistory.h"

#include <atomic>

namespace kplmdva {

namespace {
std::atomic<int> gPublishMs{0};
std::atomic<int> gReconnectMs{1000};
std::atomic<int> gVaBusy{0};
} // namespace

void MdVaControl::setPublishInterval(int ms) { gPublishMs = ms < 0 ? 0 : ms; }
int MdVaControl::publishInterval() { return gPublishMs; }
// The floor of 10 ms keeps retries to a missing front from spinning.
void MdVaControl::setReconnectInterval(int ms) { gReconnectMs = ms < 10 ? 10 : ms; }
int MdVaControl::reconnectInterval() { return gReconnectMs; }

bool MdVaControl::useHistoryFile(const std::string &path, std::string *error)
{
    return VaHistory::instance().load(path, error);
}

std::string MdVaControl::historyFile()
{
    return VaHistory::instance().file();
}

} // namespace kplmdva

namespace kplmdva {

void MdVaControl::setValueAddedBusy(int logins) { gVaBusy = logins < 0 ? 0 : logins; }

bool MdVaControl::takeValueAddedBusy()
{
    int n = gVaBusy.load();
    while (n > 0) {
        // A failed exchange reloads n, so two callers cannot both take the last login.
        if (gVaBusy.compare_exchange_weak(n, n - 1))
            return true;
    }
    return false;
}

} // namespace kplmdva

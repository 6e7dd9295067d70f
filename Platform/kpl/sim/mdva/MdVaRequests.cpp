#include "MdVaRequests.h"

#include "KplSimControl.h"
#include "KplSimSession.h"
#include "KplSimTrader.h"
#include "MdVaControl.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace kplmdva {

namespace {
// The test delay of the request being admitted on this thread, applied to
// its answer (admission and answer posting run in the same call).
thread_local int tPendingDelay = 0;
} // namespace

int takeForcedRefusal()
{
    kplsim::Directive d = kplsim::takeDirective();
    tPendingDelay = d.refuse < 0 ? 0 : d.delayMs;
    return d.refuse < 0 ? d.refuse : 0;
}

void logRequest(const char *library, const char *name, int requestId, int result,
                const std::string &userId)
{
    kplsim::RequestRecord r;
    r.library = library;
    r.name = name;
    r.requestId = requestId;
    r.result = result;
    r.userId = userId;
    kplsim::logRequest(r);
}

void postAnswer(LibLoop &loop, LibLoop::Task answer)
{
    int delay = tPendingDelay;
    tPendingDelay = 0;
    loop.postDelayed(delay, std::move(answer));
}

int nowMsOfDay()
{
    return kplsim::nowMs();
}

std::string clockText(int msOfDay)
{
    int s = (msOfDay / 1000) % 86400;
    if (s < 0)
        s = 0;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, (s / 60) % 60, s % 60);
    return buf;
}

namespace {
std::mutex gTodayMutex;
std::string gToday;
} // namespace

void MdVaControl::setToday(const std::string &yyyymmdd)
{
    std::lock_guard<std::mutex> lock(gTodayMutex);
    gToday = yyyymmdd;
}

std::string todayText()
{
    {
        std::lock_guard<std::mutex> lock(gTodayMutex);
        if (!gToday.empty())
            return gToday;
    }
    // The epoch count is Shanghai's wall clock already.
    const std::time_t t = std::time_t(kplsim::shanghaiEpochMs() / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[9];
    std::strftime(buf, sizeof buf, "%Y%m%d", &tm);
    return buf;
}

} // namespace kplmdva

#pragma once
// Test control of the simulated broker. Everything here acts on the one
// broker of the process (Core::instance()) and is thread safe.

#include "KplSimCore.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kplsim {

// One request as a library received it (for read-back by tests).
struct RequestRecord {
    std::string library;          // "stock", "credit", "option", "level1", "enhanced", "va"
    std::string name;             // e.g. "ReqOrderInsert"
    int requestId = 0;
    int result = 0;               // what the call returned
    std::string userId;           // session's logged-in user ("" before login)
    std::string errorText;        // UTF-8 reason of a refusal, else empty
};

class KPLSIM_EXPORT Control {
public:
    // Loads another data file and resets the broker; false with a reason.
    static bool useDataFile(const QString& path, QString* error = nullptr);
    // Loads a data file as the broker does when it starts: a file it
    // refuses leaves it without data, every trader front connects and
    // every login is answered at once with the reason.
    static bool startWithDataFile(const QString& path, QString* error = nullptr);
    // Resets the broker to the current data file (drops orders, trades, sessions' state).
    static void reset();

    // Sets the quote of a security; moves the price inside its limits and
    // matches resting orders at once. The listeners see it.
    static bool setQuote(const std::string& securityId, char exchange, double lastPrice,
                         int64_t askVolume = 100000, int64_t bidVolume = 100000);
    // Several quotes at once, as setQuote each, with the accounts valued
    // once for the set; the number of known securities moved.
    struct QuoteMove {
        std::string securityId;
        char exchange = '1';
        double lastPrice = 0;
        int64_t askVolume = 100000;
        int64_t bidVolume = 100000;
    };
    static int setQuotes(const std::vector<QuoteMove>& moves);
    // Seals a security at its upper limit: bid 1 at the limit holding
    // sealedVolume, the lower bids one tick apart, no asks. Sells at or
    // below the limit fill against the seal and shrink it. Calling it again
    // with a smaller volume shrinks the seal; setQuote below the limit
    // reopens it. Seen by the level-1 and enhanced feeds alike; false for an
    // unknown security or a negative volume.
    static bool setSealedLimitUp(const std::string& securityId, char exchange, int64_t sealedVolume);
    // Sets the high-risk warning level (0 none, 1 to 3) of a security and
    // publishes its quote again; false for an unknown security or level.
    static bool setRiskLevel(const std::string& securityId, char exchange, int level);

    // Other market participants trade volume shares (contracts) at the last
    // price: the day's volume and turnover grow and the quote is published
    // again, so that volume and turnover conditions can be met. False for an
    // unknown security or a volume of 0 or less.
    static bool addMarketVolume(const std::string& securityId, char exchange, int64_t volume);

    // Stops the random walk (0) or sets its interval in ms.
    static void setQuoteInterval(int ms);

    // Replaces the program's clock, which decides the counter's trading
    // phases, when orders match and the times of quotes, orders and trades
    // (and moves the terminal and the engines of the process with them):
    // shanghaiMs gives ms since 1970 of the Shanghai wall clock read as if it
    // were UTC. An empty function restores the real time. The quotes take the
    // new time and its phase at once and orders waiting for the open match.
    // Whichever of this and LanClock::setNowFunction comes last is the clock.
    static void setClock(std::function<int64_t()> shanghaiMs);
    // Stops the program's clock at a Shanghai time of day of the counter's
    // trading day.
    static void setClockAt(int hour, int minute, int second = 0);

    // Drops / restores a front: connected clients of it see a disconnection,
    // and nobody connects until it is restored.
    static bool dropFront(const std::string& address);
    static bool restoreFront(const std::string& address);

    // The next request of any library is answered only after delayMs.
    static void delayNextRequest(int delayMs);
    // The next request of any library returns errorCode (negative) at once.
    static void refuseNextRequest(int errorCode);

    // Ends the trading day: settles positions, clears orders and trades,
    // moves the trading day to the next weekday.
    static std::string advanceTradingDay();

    // What arrived since the last clearRequestLog().
    static std::vector<RequestRecord> requestLog();
    static void clearRequestLog();
};

} // namespace kplsim

#pragma once
// The simulated broker shared by every platform library of one process.
//
// libkplsim.so (in data/api/kpl) holds ONE broker per process: the trader,
// level-1, enhanced and value-added libraries all link it and reach it
// through Core::instance(). It starts when the library is loaded.
//
// Threads and locking
// - All public functions are thread safe (one internal mutex).
// - The core runs one thread of its own, the "market thread": it moves the
//   quotes (seeded random walk inside each security's price limits), matches
//   resting orders against them and calls the quote and account listeners.
//   Listeners must return quickly and must not call back into the core's
//   mutating functions from inside the callback (reading is fine).
// - The market thread runs while a listener of any kind is registered (every
//   library object from Init() to Release() has one) or the test control has
//   set a walk interval; it is joined when the last one goes, and at exit by
//   a handler registered when it starts, before the statics of the process
//   are destroyed. After a pause its first beat gives the quotes the phase
//   of the time at once. Adding or removing a listener may wait for a beat
//   in progress: never call them with a lock held that a listener takes.
//
// Data
// - Loaded from a JSON file: $LAN_KPL_SIM_DATA when set, else
//   "<folder of libkplsim.so>/sim/broker.json", else
//   "<program folder>/data/api/kpl/sim/broker.json". setDataFile() (or the
//   control interface) replaces it and resets the broker.
// - The file's top-level sections are readable with dataSection(), so other
//   libraries can keep reference data of their own in it.

#include "KplSimExport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kplsim {

// Folder of the broker's data files: "sim" beside the platform libraries
// (empty when the libraries' own folder cannot be found).
KPLSIM_EXPORT QString simDataDir();

// Account kinds, as the terminal's ApiType.
enum class AccountKind { Stock = 1, Credit = 2, Option = 3 };

// Static description of a security (from the data file).
struct SecurityRef {
    std::string securityId;
    char exchange = '1';          // '1' SH, '2' SZ, '3' HK, '4' BJ
    std::string name;             // UTF-8
    char productId = '1';
    char securityType = 'a';
    char marketId = '1';
    char orderUnit = '1';
    double priceTick = 0.01;
    int lot = 100;                // buy volume unit
    int maxVolume = 1000000;      // max volume of one limit order
    double preClose = 0;
    double upperLimit = 0;
    double lowerLimit = 0;
    uint64_t status = 0;          // MIRUKPL::kSecStatus... bits
    bool tradable = true;
    // Daily price limits apply (the security record's price-limit flag);
    // Hong Kong connect securities have none.
    bool priceLimited = true;
    int riskLevel = 0;            // high-risk warning level 1..3, 0 none
    // The random walk climbs to the upper limit and seals there (bid at the
    // limit, no asks); the seal shrinks and now and then opens.
    bool sealsLimitUp = false;
    bool isOption = false;
    // Option contracts only.
    std::string underlying;
    char optionType = 0;          // '1' call, '2' put
    double strike = 0;
    int multiplier = 10000;
    std::string expireDate;
};

// One quote snapshot. Prices in yuan, volumes in shares.
struct Quote {
    char securityId[31] = {};
    char exchange = 0;
    double lastPrice = 0;
    double openPrice = 0;
    double highPrice = 0;
    double lowPrice = 0;
    double preClosePrice = 0;
    double upperLimitPrice = 0;
    double lowerLimitPrice = 0;
    double bidPrice[5] = {};
    int64_t bidVolume[5] = {};
    double askPrice[5] = {};
    int64_t askVolume[5] = {};
    int64_t volume = 0;           // accumulated today
    double turnover = 0;          // accumulated today
    double iopv = 0;              // funds only, else 0
    // The exchange's phase (the level-1 codes): '0' before the open, '1'
    // opening call, '2' continuous trading, '3' break, '4' halted, 'b'
    // closing call, '9' closed. Orders match in '2' only.
    char tradingPhase = '2';
    char warningKind = '0';       // high-risk warning level '1'..'3', '0' none
    bool priceLimited = true;     // the limits above are published
    int updateMs = 0;             // ms since midnight, Asia/Shanghai
    uint32_t seq = 0;             // increases with every change of this quote
};

// Funds of an account (what the trading-account record reports).
struct Funds {
    double preDeposit = 0;
    double available = 0;         // usable money
    double frozen = 0;            // frozen for live buy orders
    double frozenFee = 0;
    double deposit = 0;
    double withdraw = 0;
    double commission = 0;
    double marketValue = 0;       // positions at the last price
    double margin = 0;            // held for open short option positions
    // What can be withdrawn (可取): the available money of the moment, so
    // it follows every freeze, fill, cancel and transfer.
    double withdrawable() const { return available > 0 ? available : 0; }
};

struct Position {
    std::string securityId;
    char exchange = '1';
    std::string shareholderId;
    int history = 0;              // held from earlier days
    int historyFrozen = 0;        // frozen by live sell orders
    int todayBought = 0;          // bought today (not sellable until tomorrow)
    int todaySold = 0;
    double cost = 0;              // total cost, diluted by each sale
    double openCost = 0;          // cost of what was bought; sales leave it alone
    double commission = 0;        // fees of today's trades
    // Options: 'L' long (rights), 'S' short (obligation); a short covered
    // by the underlying the account holds (备兑) is a position of its own.
    char side = 'L';
    bool covered = false;
    double margin = 0;            // held for a short while it is open
    // Options close today's opens too (history first, then today's):
    // todaySold counts the closes of the history, todayClosed those of
    // today's opens, closeAmount the money of every close of the day.
    int todayClosed = 0;
    double closeAmount = 0;
};

// What a position holds now.
inline int heldVolume(const Position& p)
{
    return p.history + p.todayBought - p.todayClosed;
}

struct Shareholder {
    char exchange = '1';
    std::string shareholderId;
    char marketId = '1';
    bool isMain = true;
};

// Read-only copy of one account (investor) and its login.
struct AccountView {
    std::string userId;           // login user id
    std::string investorId;
    std::string investorName;     // UTF-8
    std::string fundAccount;
    std::string departmentId;
    AccountKind kind = AccountKind::Stock;
    std::vector<std::string> nodeIds;   // trader node ids the account is on
    std::vector<Shareholder> shareholders;
    Funds funds;
    std::vector<Position> positions;
};

// Change notices from the market thread or the caller's thread.
enum class AccountChange { Funds, Positions, Orders, Trades, CreditInfo };

class QuoteListener {
public:
    virtual ~QuoteListener() = default;
    // Called on the market thread for every quote that moved in a tick
    // (and for setQuote from the caller's thread).
    virtual void onQuote(const Quote& quote) = 0;
};

class AccountListener {
public:
    virtual ~AccountListener() = default;
    virtual void onAccountChanged(const std::string& investorId, AccountChange what) = 0;
};

class FrontListener {
public:
    virtual ~FrontListener() = default;
    // A front was dropped (up false) or restored (up true) by the control.
    virtual void onFrontState(const std::string& address, bool up) = 0;
};

// Kinds of fronts in the registry.
enum class FrontKind { Trader, Level1, Enhanced, ValueAdded };

struct FrontInfo {
    std::string address;          // e.g. "tcp://127.0.0.1:17001"
    FrontKind kind = FrontKind::Trader;
    std::string nodeId;
    bool up = true;
};

// Result of checking a login.
struct LoginCheck {
    int errorId = 0;              // 0 ok
    std::string errorMsg;         // GBK
    std::string investorId;
};

class Session;

class KPLSIM_EXPORT Core {
public:
    static Core& instance();

    // ---- data
    // Replaces the data file and resets the broker (accounts, orders, quotes).
    bool setDataFile(const QString& path, QString* error = nullptr);
    QString dataFile() const;
    // A top-level section of the data file (empty object when missing).
    QJsonObject dataSection(const QString& name) const;
    // Trading day "yyyyMMdd" of the simulated counter.
    std::string tradingDay() const;
    // Raised by every (re)load of the data file: state that other libraries
    // keep beside the broker, such as their login records, belongs to one
    // generation and is forgotten with it, as by a restarted counter.
    uint64_t dataGeneration() const;

    // ---- securities and quotes
    std::vector<SecurityRef> securities() const;
    bool security(const std::string& securityId, char exchange, SecurityRef* out) const;
    // Snapshot of a quote; false for an unknown security.
    bool quote(const std::string& securityId, char exchange, Quote* out) const;
    // Tick interval of the random walk in ms (default 500; 0 stops it). An
    // interval set here keeps the market moving without any client.
    void setQuoteInterval(int ms);
    int quoteInterval() const;
    // Seed of the random walk (reset by setDataFile to the file's seed).
    void setRandomSeed(uint64_t seed);
    void addQuoteListener(QuoteListener* l);
    void removeQuoteListener(QuoteListener* l);

    // ---- accounts
    std::vector<AccountView> accounts() const;
    bool accountByUser(const std::string& userId, AccountView* out) const;
    bool accountByInvestor(const std::string& investorId, AccountView* out) const;
    // Checks user id and password against the salted hash of the data file.
    LoginCheck checkLogin(const std::string& userId, const std::string& password,
                          AccountKind kind) const;
    // What a login is told while the broker has no data, its file refused
    // as it started, whole (the answer holds 80 bytes of it); empty while
    // it has data.
    QString dataRefusal() const;
    void addAccountListener(AccountListener* l);
    void removeAccountListener(AccountListener* l);

    // The days this counter closed for the investor (a roll, or a start on a
    // later day that took them back from their journals), as the sections
    // of the value-added history ("orders", "trades", "deliveries",
    // "capital", "fundDetails", "holds", "profits", "debts"), each row
    // dated with its day. Empty for an unknown investor.
    QJsonObject journalledHistory(const std::string& investorId) const;
    // What a history query takes of those days: the rows of one section of
    // each closed day within [begin, end] (eight digits each; empty: no
    // bound), oldest first, handed to visit(day, rows) a day at a time, of
    // every day that was read (rows or none: they stand in for the
    // generated past's of that day). Only the files of those days are read,
    // and of each only the section.
    void journalledSection(const std::string& investorId, const std::string& section, const std::string& begin,
                           const std::string& end,
                           const std::function<void(const std::string& day, const QJsonArray& rows)>& visit) const;
    // One page of such a query: of the rows of the section of those days,
    // oldest first and counted from 0, those of [first, end), which
    // span(days) gives once it knows the closed days the answer covers
    // (their rows stand in for the generated past's of those days), handed
    // to take in order. With a filter only the rows it takes count, and
    // every day's section is read; without one each day's rows are counted
    // by its file's start alone and only the days of the page are read.
    struct RowSpan {
        size_t first = 0;
        size_t end = SIZE_MAX;
    };
    struct ClosedPage {
        size_t total = 0;   // the rows counted, of every day
        // Days of [begin, end] the answer lacks, oldest first: their file
        // could not be read, by this query or an earlier one (set aside
        // then), and no start closed them again since.
        std::vector<std::string> unreadable;
    };
    ClosedPage journalledPage(const std::string& investorId, const std::string& section, const std::string& begin,
                              const std::string& end, const std::function<bool(const QJsonObject&)>& filter,
                              const std::function<RowSpan(const std::set<std::string>& days)>& span,
                              const std::function<void(const QJsonValue& row)>& take) const;

    // ---- fronts
    std::vector<FrontInfo> fronts() const;
    // True when the address names a simulated front of that kind.
    bool frontExists(const std::string& address, FrontKind kind) const;
    bool frontUp(const std::string& address) const;
    void addFrontListener(FrontListener* l);
    void removeFrontListener(FrontListener* l);

    // Internal to the platform libraries: the trader engine behind the
    // sessions (declared in KplSimTrader.h).
    class Impl;
    Impl& impl() { return *d; }

private:
    Core();
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    std::unique_ptr<Impl> d;
};

} // namespace kplsim

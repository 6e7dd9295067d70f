#pragma once
// Private state of the simulated broker (shared by the core's sources only).

#include "KplSimControl.h"
#include "KplSimCore.h"
#include "KplSimFrontPorts.h"
#include "KplSimTrader.h"

#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <tuple>
#include <unordered_map>

namespace kplsim {

namespace history {
struct Close;
}

struct SecState {
    SecurityRef ref;
    Quote q;
    std::vector<std::pair<struct AccountState*, size_t>> live;   // resting orders
    // The test control set this quote: a market day taken back leaves it.
    bool setByControl = false;
    // The limits' distance from the previous close, as the data file gives
    // it: each day's limits follow from that day's previous close (not an
    // option's: the exchange's rule gives those).
    double upPct = 0.1;
    double downPct = 0.1;
    // The data file's previous close: the first journalled day began there.
    double fileClose = 0;
    // The last valuing of the accounts that found this quote moved.
    uint64_t movedStamp = 0;
};

struct CreditState {
    double cashQuota = 0;         // financing quota
    double stockQuota = 0;        // short-selling quota (value)
    double cashRate = 0.0835;
    double stockRate = 0.1035;
    double financingDebt = 0;
    // Short debts owe shares (credit::shortDebtValue values them at market);
    // their sale amounts follow from the debts. What they owed at the last
    // price move, so that a move of what is owed is told like one of what is held.
    double shortDebtSeen = 0;
    // Money from short sales, held until their debts are settled: in all
    // and by security ("id_ex").
    double shortProceeds = 0;
    std::map<std::string, double> shortProceedsOf;
    std::vector<MIRUKPL::CreditDebtBody> debts;
    std::vector<MIRUKPL::CreditTransferBody> transfers;
    // Yearly rates of debts whose data gives one, by debt number: their
    // interest grows per calendar day at each roll. Debts opened by trades
    // take newDebtRate[type] when the data names one (else 0: none).
    std::map<std::string, double> debtRates;
    double newDebtRate[2] = {0, 0};
    // The client's ordinary (non-credit) account by "id_ex", all of it free
    // to move into the credit account as collateral, with its cost.
    struct Holding {
        int volume = 0;
        double cost = 0;          // of the whole holding
    };
    std::map<std::string, Holding> ordinary;
};

// A fund line no record of the flow made: what an edit of the data file
// changed, booked by the day that takes it (Core::Impl::bookDataEditLocked).
constexpr char kMoveDataEdit = 'E';

struct AccountState {
    AccountView view;
    std::string salt;
    std::string passwordHash;
    std::vector<SimOrder> orders;
    std::unordered_map<std::string, size_t> bySysId;
    std::vector<SimTrade> trades;
    std::deque<FlowEvent> flow;   // no copies of the day as it grows
    std::vector<MIRUKPL::FundTransferDetailBody> transfers;
    // The signed bank and the broker's normal counter, which transfers move
    // money to and from. Without a bank password hash of its own the bank
    // checks the login password.
    std::string bankAccount;
    std::string bankPasswordHash;
    double bankBalance = 1000000.0;
    double normalAvailable = 500000.0;
    std::vector<PrivateSink*> sinks;
    std::set<std::tuple<int, int, int>> orderRefs;   // (front, session, reference) of the day's orders
    CreditState credit;
    double commissionRate = 0.00025;
    double repoLent = 0;          // money lent by reverse repos, back the next day
    // The day's IPO subscriptions: allotted numbers (one per subscription
    // unit) and the numbers among them that won.
    std::vector<MIRUKPL::IPONumberResultBody> ipoNumbers;
    std::vector<MIRUKPL::IPOMatchNumberResultBody> ipoMatches;
    bool restored = false;
    // Earlier days were carried into this one from their journals; the
    // day's own journal may still be taken back.
    bool carried = false;
    // Money movements of the day (balance after each change), for the
    // fund-flow history, and the balance last seen.
    struct FundLine {
        int seq = 0;
        char time[9] = {};
        char securityId[31] = {};
        char exchange = 0;
        char direction = 0;
        char move = 0;        // kMoveFunds, kMoveCollateral, kMoveDataEdit or 0 (orders and trades)
        int volume = 0;       // of a trade
        double change = 0;
        double balance = 0;
        double value = 0;     // of holdings and debts an edit of the data file booked (no money moved)
    };
    std::vector<FundLine> fundLines;
    double fundSeen = 0;
    // The day's value of holdings and debts an edit of the data file
    // brought in or took out, beside the money in and out (Funds).
    double editedIn = 0;
    double editedOut = 0;
    // What the day began with: the previous close's total assets (credit:
    // net assets) to the cent and, per "id_ex", the volume and value held
    // and the price it was valued at.
    double beginAsset = 0;
    struct Begin {
        int volume = 0;
        double value = 0;
        double price = 0;
    };
    std::map<std::string, Begin> begin;
    // The same price of each security an open short debt owed as the day
    // began: its close is kept beside the holdings', as the net assets count it.
    std::map<std::string, double> beginOwed;
    // Every day closed by this counter, as the value-added history's
    // sections ("orders", "trades", ...), each row dated: a day closed while
    // the account had a flow folder is kept there, written once at its roll
    // ("history_<investor>_<day>.json", KplSimDays.h), the others here by
    // day, as the file holds them.
    std::string historyFolder;
    std::map<std::string, QJsonObject> historyDays;
    // Records of the day's flow the folder's journal holds, as a session
    // last told (at its logout, or the records taken back).
    int flowOnFile = 0;
    // Closed days whose journal in the folder may lack records (a write
    // failed, or they came while no session was logged in), by day: their
    // flow stays here until a session has the journal whole
    // (TraderEngine::closedDayJournalled), and their closes go to the folder
    // only then, oldest first, so a kept close always stands on whole
    // journals of its day and the days before.
    std::map<std::string, FlowRecords> closedWaiting;
    // What a quote moves of the account's market value: each position's
    // security (none where it counts nothing) and value at the last price
    // it was valued at, by the position's place, and the places by
    // security (-1: a credit account's debt of it, which moves its
    // figures). A record may change what it holds (Values: valued again
    // whole at the next move), a new or removed position or a day taken
    // back where it is held (Places: found again).
    struct Valuation {
        enum class Need { None, Values, Places };
        Need need = Need::Places;
        std::vector<std::pair<SecState*, double>> held;
        std::vector<std::pair<SecState*, int>> bySec;   // sorted by security
        size_t debtsPlaced = 0;   // debts are only added
        void mark(Need n) { need = std::max(need, n); }
    };
    Valuation valuation;
};

// A price on the tick, halves up as the exchanges round: the quotient is
// nudged past the noise of binary fractions (78.4999999 for 78.5).
inline double roundToTick(double v, double tick)
{
    if (!(tick > 0))
        return v;
    const double q = v / tick;
    return std::round(q + (q < 0 ? -1e-9 : 1e-9)) * tick;
}

// Money in whole fen, halves up as the exchanges settle it: the product is
// nudged past the noise of binary fractions (244.49999999999997 fen for
// 244.5). Prices on their ticks times whole volumes, and fees at their
// rates, are never truly within a millionth of a fen below a half.
inline double fenHalfUp(double yuan)
{
    const double fen = std::floor(std::fabs(yuan) * 100.0 + 0.5 + 1e-6);
    return std::copysign(fen / 100.0, yuan);
}

inline double bookedMoney(double yuan, Booking b)
{
    return b == Booking::WholeFen ? fenHalfUp(yuan) : yuan;
}

// The account's money as the fund flow counts it: what is free, frozen by
// orders, held as margin or lent by reverse repos.
inline double fundBalance(const AccountState& a)
{
    const Funds& f = a.view.funds;
    return f.available + f.frozen + f.frozenFee + f.margin + a.repoLent;
}

struct Fees {
    double commissionRate = 0.00025;
    double commissionMin = 5.0;
    double stampTaxRate = 0.0005;
    double transferRate = 0.00001;
    double optionFeePerContract = 1.7;
};

// The fees of one trade, each to the cent as the counter charges it; a
// trade's commission record (and the money it moves) is their sum.
struct TradeFees {
    double commission = 0;    // 佣金
    double stampTax = 0;      // 印花税
    double transferFee = 0;   // 过户费
    double exchangeFee = 0;   // 交易规费 (the simulated counter charges none)
    double total() const { return std::round((commission + stampTax + transferFee + exchangeFee) * 100.0) / 100.0; }
};

class Core::Impl {
public:
    Impl();
    ~Impl();

    // Replaces the data with the file's; a refused file leaves the data as
    // it was. notice: what a login would be answered, were the broker left
    // without data by it.
    // With given, the data is that object (the file is not read); with only,
    // the one account it holds is built into *only and nothing is replaced.
    bool load(const QString& path, QString* error, std::string* notice = nullptr, QString* noticeText = nullptr,
              const QJsonObject* given = nullptr, std::unique_ptr<AccountState>* only = nullptr);
    // The account's entry of the data file as a start keeps it (m held): its
    // credentials left out.
    QJsonObject keptEntryLocked(const std::string& investorId) const;
    // The account as a kept entry gives it against today's data file (its
    // credentials those of the file now), not begun; null where it does not
    // load (m not held).
    std::unique_ptr<AccountState> accountFromEntry(const std::string& investorId, const QJsonObject& kept);
    // A load as the broker starts: a refused file leaves it without data,
    // and every trader login is answered with the reason (refusedNotice).
    bool start(const QString& path, QString* error);
    // Starts the market thread when someone wants the market to move and
    // stops and joins it when nobody does (m not held).
    void marketWanted();
    // At exit, before the statics of the process go: the market thread and
    // the reaped library threads end, and no market thread starts again.
    void stopForExit();

    // Everything below is guarded by m.
    mutable std::recursive_mutex m;
    QString dataPath;
    QJsonObject root;
    // The login answer (GBK) of a broker that refused its data file as it
    // started; empty while it has data.
    std::string refusedNotice;
    // The same whole, for a caller in the process (Core::dataRefusal).
    QString refusedText;
    std::string tradingDay;
    // Without a day in the data file the day is the program clock's
    // (Shanghai's date, a weekend moved to the Monday): followClockLocked()
    // takes it before anything of the day happened, and rolls the counter
    // over when the clock reaches a later day.
    bool dayFollowsClock = false;
    int64_t clockDaySeen = INT64_MIN;
    std::map<std::string, SecState> secs;                    // key "id_ex"
    std::map<std::string, std::unique_ptr<AccountState>> accounts;  // by investor id
    std::map<std::string, std::string> userToInvestor;
    // An account's state as today's data file gives it, by investor, while
    // a start takes the days before back on the entry they ran on
    // (TraderEngine::takeEntry).
    std::map<std::string, std::unique_ptr<AccountState>> heldBack;
    std::vector<FrontInfo> fronts;
    Fees fees;
    std::mt19937_64 rng{1};
    uint64_t seed = 1;
    int nextOrderSys = 1;
    int nextTrade = 1;
    int nextSession = 1;
    int nextTransfer = 1;
    std::atomic<uint64_t> generation{0};   // raised by every load of a data file

    // Listeners are called with lm held, so removal waits for a running call.
    std::mutex lm;
    std::vector<QuoteListener*> quoteListeners;
    std::vector<AccountListener*> accountListeners;
    std::vector<FrontListener*> frontListeners;

    // Market thread. It runs while a client listens (quotes, accounts,
    // fronts) or the test control asked for the walk, so a process whose
    // clients have all let go has no market thread left when main returns.
    std::thread market;
    std::mutex mm;
    std::condition_variable mcv;
    // Raised by every start and stop (mm): a market thread beats while the
    // number is the one it started with.
    uint64_t marketRun = 0;
    std::atomic<int> intervalMs{500};
    // Start and stop of the market thread; taken before lm and mm.
    std::mutex lifeMutex;
    bool walkAsked = false;       // lifeMutex
    bool exiting = false;         // lifeMutex
    void startMarket();           // lifeMutex held
    void stopMarket();            // lifeMutex held

    // Library threads released from their own callbacks, joined later.
    std::mutex reapMutex;
    std::vector<std::thread> reaped;
    void joinReaped();

    // The fronts' loopback ports (own lock; never taken with m held).
    FrontPorts ports;
    void syncPorts();

    // Test control.
    std::mutex cm;
    int delayNextMs = 0;
    int refuseNext = 0;
    std::vector<RequestRecord> requests;

    // Helpers (m held).
    // Brings the trading day in step with the program clock (see
    // dayFollowsClock). Only where no order, trade or position of the
    // counter is held by reference: it may start a new day.
    void followClockLocked();
    // Starts the trading day `day`: quotes close the old day and every
    // account rolls (rollAccountLocked); the sessions are told.
    void startDayLocked(const std::string& day);
    // The security's day opens at a previous close: limits from it (an
    // option's by the exchange's rule, its underlying opened first), the
    // walk starting there, the book laid around it.
    void openDayAtLocked(SecState& s, double previousClose);
    // The same for the security's reference alone (previous close and
    // limits), the quote left as it is.
    void referenceAtLocked(SecState& s, double previousClose);
    // A close as the next day takes it for its previous close: on the
    // tick, at least one.
    static double openingClose(const SecurityRef& r, double close);
    // The load and trading day whose previous closes were decided: by a
    // live roll (the counter's own close) or by the first session of a
    // later-day start (the last day its folder saved).
    uint64_t openedGeneration = UINT64_MAX;
    std::string openedDay;
    // The market as each of the last few days ended, at its roll
    // (marketday::snapshot), for the sessions to keep beside their journals.
    std::map<std::string, std::string> closedMarkets;
    // The account part of a roll from day `from` to `to`: the day's close
    // goes to its history, open debts with a rate accrue interest for the
    // calendar days between, live orders end, today's holdings become
    // yesterday's, the day's lists empty and the new day begins where the
    // old one closed. With closing prices (security key to price) the day
    // closes and the next begins at those instead of the quotes now: a day
    // taken back at a later start.
    // A day whose close is kept in the flow folder already (closedOnFile)
    // is not closed again; with keptClose, what that close says, where it
    // stands on the whole journal the day was taken back from: what the
    // day closes with here beyond it is an edit of the data file since,
    // which the new day books (bookDataEditLocked). Unvalued, such a day
    // followed by another kept one, the account is not valued at all
    // (neither day's figures are made again, nor an edit booked on a day
    // whose close stands): only what it carries rolls on.
    void rollAccountLocked(AccountState& a, const std::string& from, const std::string& to,
                           const std::map<std::string, double>& closingPrices = {}, bool closedOnFile = false,
                           const history::Close* keptClose = nullptr, bool valued = true);
    // Books on the day begun what an edit of the data file changed of the
    // previous close (closing, money) against what it kept: the money as a
    // movement of the day's fund flow, in and out, the rest (holdings and
    // debts at the previous close's prices) as the day's value in or out;
    // the day begins at the close kept, so the history's days chain.
    void bookDataEditLocked(AccountState& a, double closing, double money, const history::Close& kept);
    // Adds the day's close of the account to its history; returns the
    // close's total assets (credit: net assets) to the cent.
    double closeDayLocked(AccountState& a, const std::string& day, bool closedOnFile = false);
    // Notes what the day begins with (after a load or a roll).
    void beginDayLocked(AccountState& a);
    // The figure whose change, less the day's transfers, is the day's
    // profit: total assets, or net assets for a credit account.
    double dayAssetLocked(AccountState& a);
    // A money movement of the record, when the balance changed.
    void noteFundsLocked(AccountState& a, const FlowEvent& ev);
    SecState* sec(const std::string& id, char ex);
    AccountState* account(const std::string& investorId);
    // One beat of the market thread: every quote takes the phase of the
    // time, and with walk those in continuous trading move. With stampAll
    // every quote takes the clock's time as well (the clock was moved, or
    // the market starts after a pause), so none shows a time of before.
    void tickLocked(std::vector<Quote>& moved, std::vector<std::pair<std::string, AccountChange>>& changes,
                    bool walk, bool stampAll = false);
    void walkLocked(SecState& s);
    void climbToSealLocked(SecState& s);
    // Matches the resting orders of a security against its quote, in
    // continuous trading only; closingCall matches what the closing call
    // collected once, as the call ends.
    void matchLocked(SecState& s, std::vector<std::pair<std::string, AccountChange>>& changes,
                     bool closingCall = false);
    // Adds a record to the account's flow (numbered, dated) and hands it to
    // its sessions.
    void emitLocked(AccountState& a, const FlowEvent& ev);
    // The account's market value at the last prices, every position valued.
    void refreshMarketValueLocked(AccountState& a);
    // The accounts after quotes moved: only the positions of the moved
    // securities are valued again (an account a record changed, whole);
    // a credit account that holds or owes one of them is told.
    void pricesMovedLocked(std::vector<std::pair<std::string, AccountChange>>& changes,
                           const std::vector<SecState*>& moved);
    // The same after any quote may have moved: every account whole.
    void pricesMovedLocked(std::vector<std::pair<std::string, AccountChange>>& changes);
    uint64_t moveStamp = 0;   // of the last valuing after a move (SecState::movedStamp)
    void dispatch(const std::vector<Quote>& moved,
                  const std::vector<std::pair<std::string, AccountChange>>& changes);
    TradeFees tradeFees(const SecurityRef& r, char direction, double amount, int volume,
                        Booking booking = Booking::WholeFen) const;
    double fee(const SecurityRef& r, char direction, double amount, int volume,
               Booking booking = Booking::WholeFen) const
    {
        return tradeFees(r, direction, amount, volume, booking).total();
    }
};

std::string secKey(const std::string& id, char ex);

// The answer of a request refused with its error number and text.
CheckResult refusal(int id, const QString& msg);

// The exchange's trading phase of a security at a time of day (ms since
// midnight, Shanghai), as Quote::tradingPhase gives it.
char tradingPhaseAt(const SecurityRef& r, int msOfDay);

// Replaces the counter's clock: fn gives ms since 1970 of the Shanghai wall
// clock (as if Shanghai were UTC); an empty function restores the system
// clock. For the test control.
void replaceClock(std::function<int64_t()> fn);

} // namespace kplsim

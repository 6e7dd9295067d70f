#pragma once
// Trader engine of the simulated broker: what the trader libraries call.
// Internal to the platform libraries (not for the terminal).

#include "KplSimCore.h"
#include "MiruKplRecords.h"

#include <deque>
#include <map>
#include <set>
#include <mutex>
#include <string>
#include <vector>

namespace kplsim {

namespace history {
struct Close;
struct Opening;
}

// An order as the counter keeps it. The order body is what the stock and
// credit libraries report; option libraries convert it.
struct SimOrder {
    MIRUKPL::OrderBody o{};
    AccountKind kind = AccountKind::Stock;
    char offsetFlag = '0';       // options
    char hedgeFlag = '1';        // options
    double frozenCash = 0;       // still frozen for the rest of the order
    double frozenFee = 0;
    int frozenPos = 0;           // shares / contracts still frozen
    double matchPrice = 0;       // worst price it trades at (market orders: the limit)
};

// How a trade's money was booked: in whole fen as this counter books it,
// or unrounded, as earlier builds booked the trades their journals keep
// (a day taken back from one of them comes out as it was).
enum class Booking : char { WholeFen = 0, Unrounded = 1 };

struct SimTrade {
    MIRUKPL::TradeBody t{};
    char offsetFlag = '0';
    char hedgeFlag = '1';
    // Where the record's padding was: the journal tells it by the amount
    // the trade's record keeps (FlowJournal::plausible), never by this byte.
    Booking booking = Booking::WholeFen;
};

// What a record of money moved without an order moved.
enum : char {
    kMoveFunds = 'F',            // a fund transfer or a cash repayment (funds)
    kMoveCollateral = 'C',       // a collateral or credit transfer (collateral)
};

// A record of an account's private flow, numbered from 1 per trading day:
// an order return, a trade, or money, debt or holdings moved without an
// order, which the flow keeps so that a restarted counter takes back the
// whole day. Every record carries the account kind in order.kind.
struct FlowEvent {
    int seq = 0;
    bool isTrade = false;
    char tradingDay[9] = {};     // the day the record belongs to
    SimOrder order;
    SimTrade trade;
    // Moves only (0 in order returns and trades): what moved, for whom.
    char move = 0;
    char moveInvestorId[16] = {};
    union {
        MIRUKPL::FundTransferDetailBody funds;     // kMoveFunds
        MIRUKPL::CreditTransferBody collateral{};  // kMoveCollateral
    };
};

// A day's records in the order they came (the counter's flow keeps them so).
using FlowRecords = std::deque<FlowEvent>;

// Receives the private flow of one logged-in investor.
class PrivateSink {
public:
    virtual ~PrivateSink() = default;
    // Called with the core's lock held: copy and hand over, never call back.
    virtual void onPrivateEvent(const FlowEvent& ev) = 0;
    // The counter rolled from one trading day to the next (lock held too).
    virtual void onDayRolled(const std::string& from, const std::string& to) { (void)from, (void)to; }
};

// Outcome of a request the counter checks.
struct CheckResult {
    int errorId = 0;             // 0 accepted
    std::string errorMsg;        // GBK
};

// Order request fields (already validated as terminated text).
struct OrderRequest {
    AccountKind kind = AccountKind::Stock;
    std::string investorId;
    std::string shareholderId;
    std::string securityId;
    char exchange = 0;
    char direction = 0;
    char priceType = '2';
    char timeCondition = '3';
    char volumeCondition = '1';
    char offsetFlag = '0';
    char hedgeFlag = '1';
    double limitPrice = 0;
    int volume = 0;
    int frontId = 0;
    int sessionId = 0;
    int orderRef = 0;
    int requestId = 0;
    std::string sinfo;
    int iinfo = 0;
    char creditPositionType = 0;
    std::string debtNo;
    char lotType = 0;
};

struct CancelRequest {
    std::string investorId;
    char exchange = 0;
    int frontId = 0;
    int sessionId = 0;
    int orderRef = 0;
    std::string orderSysId;
};

struct TransferRequest {
    std::string investorId;
    char direction = 0;
    double amount = 0;
    std::string debtNo;       // direct repayment: the debt it is meant for
    std::string externalNode; // node transfers ('c', 'd'): the other node
    std::string bankPassword; // bank to counter ('7'): checked by the bank
};

// The exchange's clock (Asia/Shanghai, UTC+8): the program's clock, which
// every time the simulator reads goes through.
KPLSIM_EXPORT int64_t shanghaiEpochMs(); // ms since 1970-01-01 00:00 Shanghai time
KPLSIM_EXPORT std::string nowTime();     // "hh:mm:ss"
KPLSIM_EXPORT int nowMs();               // ms since midnight

// Error numbers of the counter's checks.
enum : int {
    kErrUnknownSecurity = 11001,
    kErrShareholder = 11002,
    kErrPriceLimit = 11003,
    kErrPriceTick = 11004,
    kErrVolumeUnit = 11005,
    kErrVolumeRange = 11006,
    kErrFunds = 11007,
    kErrPosition = 11008,
    kErrNotTradable = 11009,
    kErrDirection = 11010,
    kErrOrderNotFound = 11011,
    kErrOrderFinished = 11012,
    kErrBadPassword = 11013,
    kErrUnknownUser = 11014,
    kErrWrongKind = 11015,
    kErrWrongNode = 11016,
    kErrTransfer = 11017,
    kErrBadRecord = 11018,
    kErrPriceType = 11019,
    kErrDuplicateRef = 11020,
    kErrFlowBusy = 11021,
    kErrRepeatedSubscription = 11022,
    kErrNotCancellable = 11023,
    kErrJournalFull = 11024,       // the day's journal is near its cap
    kErrJournalUnwritable = 11025, // the day's journal cannot be written
    kErrClockBehind = 11026,       // the trading day is before a day already journalled
    kErrDataRefused = MIRUKPL::kErrDataFileRefused,   // the broker refused its data file: nobody logs in
};

// An order the counter refused is kept with the day, nothing traded and all
// of it cancelled, the reason in its status message. Its codes are the
// kind's own: stock and credit say "未提交" and '6', options "报单已经被拒绝"
// and '6' ("废单"); an option's '0' means submitted. No other order of the
// kind carries the pair.
constexpr char kRefusedStatus = '6';
constexpr char kRefusedSubmitStatus = '0';
constexpr char kOptionRefusedSubmitStatus = '3';
constexpr char refusedSubmitStatus(AccountKind kind)
{
    return kind == AccountKind::Option ? kOptionRefusedSubmitStatus : kRefusedSubmitStatus;
}
KPLSIM_EXPORT bool isRefusedOrder(const MIRUKPL::OrderBody& o, AccountKind kind = AccountKind::Stock);
inline bool isRefusedOrder(const SimOrder& so) { return isRefusedOrder(so.o, so.kind); }

// The order directions and price types the counter takes from an account
// kind (the code tables of the trader libraries).
bool knownDirection(AccountKind kind, char direction);
bool knownPriceType(AccountKind kind, char priceType);

// The records an order can still bring to the day's journal while `rest`
// of it is live (lot: its security's): a trade and a return for each fill,
// a fill short of the rest taking whole lots, then its end (a cancel).
// Business resting until cancelled brings a cancel, an IPO subscription
// nothing (it takes no cancel and ends with the day), business settling at
// once its trade and return as it is accepted.
KPLSIM_EXPORT long long recordsToCome(AccountKind kind, char direction, int rest, int lot);

// Negative request results (nothing is answered).
enum : int {
    kRetNotConnected = -1,
    kRetTooMany = -2,
    kRetRefused = -3,
    kRetBadRecord = -4,
};

class KPLSIM_EXPORT TraderEngine {
public:
    static TraderEngine& instance();

    // Private flow.
    void attach(const std::string& investorId, PrivateSink* sink);
    void detach(PrivateSink* sink);
    // Events with seq > afterSeq, in order (afterSeq -1: none).
    std::vector<FlowEvent> flowAfter(const std::string& investorId, int afterSeq) const;
    int lastSeq(const std::string& investorId) const;
    // Restores a trading day's orders and trades kept in a flow folder when
    // the counter has none for the investor yet (a new process). The records
    // must tell one story: every trade of a known order and security, no
    // trade id twice, no order traded beyond its volume or reporting trades
    // that are missing, no sale of more than was held, no day that costs
    // more than the money on file and no transfer twice or beyond what is
    // on file. The day is taken up to the first record that breaks it; the
    // result says how many were kept (events is cut to them and moved into
    // the counter's flow) and why the rest was not. Live orders that no
    // longer fit the money or holding on file are cancelled, with their
    // returns.
    struct RestoreResult {
        bool ok = true;
        std::string why;
        int kept = 0;
        bool carried = false;   // rolled on to rollTo
    };
    // With a day other than the counter's, the records are taken back as
    // that earlier day's (its dates, its debt numbers) and, with rollTo, the
    // account rolls on to that day under the same lock (see carryDay), so
    // none of its orders meets today's market.
    // The day closes at closingPrices where given (see Core::Impl::rollAccountLocked).
    // An earlier day's records run on the previous closes it began at
    // (previousCloses, by security key) and the limits that follow, as they
    // ran live: the margin of a short it opened is its underlying's close
    // of the day before, not today's. A security not named runs on today's.
    RestoreResult restoreFlow(const std::string& investorId, FlowRecords& events,
                              const std::string& day = std::string(), const std::string& rollTo = std::string(),
                              const std::map<std::string, double>& closingPrices = {}, bool closedOnFile = false,
                              const history::Close* keptClose = nullptr, bool valued = true,
                              const std::map<std::string, double>& previousCloses = {});
    // The data file's previous close of every security, by key: what the
    // first journalled day began at.
    std::map<std::string, double> dataFileCloses() const;
    // Today's previous close of every security, by key.
    std::map<std::string, double> previousCloses() const;
    // True while the account holds nothing of a day yet: neither taken back
    // nor carried from an earlier day, nor rolled, nor any record.
    bool startsAfresh(const std::string& investorId) const;
    // Rolls the account from an earlier day `from` to `to` as a live roll
    // does (Core::Impl::rollAccountLocked); the day `to` may still take back
    // its own journal.
    void carryDay(const std::string& investorId, const std::string& from, const std::string& to,
                  const std::map<std::string, double>& closingPrices = {}, bool closedOnFile = false,
                  const history::Close* keptClose = nullptr, bool valued = true);
    // The closed days of the account are kept in the folder from now on
    // (one file a day, written at its roll); the days it holds already.
    std::set<std::string> keepHistoryIn(const std::string& investorId, const std::string& folder);
    // An account that took back no day begins today at the market's
    // previous closes (the market may have opened at a later day's); false
    // when it had begun already. With opened, what the day first began
    // with: an edit of the data file since is booked against it.
    bool beginUntouchedDay(const std::string& investorId, const history::Opening* opened = nullptr);
    // Books on the account's day, before anything of it is taken back, what
    // an edit of the data file changed of what the day first began with,
    // the account valued at the day's previous closes (by security key;
    // those the market opened at where none are given) as the day was.
    void bookOpeningEdit(const std::string& investorId, const history::Opening& opened,
                         const std::map<std::string, double>& previousCloses);
    // What the account's day began with, while it holds no record.
    bool dayOpening(const std::string& investorId, history::Opening* out) const;
    // The account's entry of the data file as a start keeps it beside the
    // day (its credentials left out).
    QJsonObject dataEntry(const std::string& investorId) const;
    // What a day began with from a kept entry, valued at those prices (by
    // security key; the market's previous closes where none is given):
    // false where the entry no longer loads against the data file.
    bool openingOf(const std::string& investorId, const QJsonObject& entry,
                   const std::map<std::string, double>& prices, history::Opening* out);
    // The account takes a kept entry in place of today's, begun at those
    // prices, while a start takes the days before back as they ran on it;
    // false (nothing changed) where it does not load or the account holds a
    // day already. leaveEntry ends it: the account is as today's data file
    // gives it again, and with keep the days closed meanwhile are kept (in
    // the flow folder, else here) and what each ended with is returned;
    // without, they are let go.
    bool takeEntry(const std::string& investorId, const QJsonObject& entry,
                   const std::map<std::string, double>& prices);
    std::map<std::string, history::Close> leaveEntry(const std::string& investorId, bool keep);
    // A roll keeps the closed day's flow while the folder's journal may
    // lack records of it (a write failed, or they came while no session was
    // logged in): the earliest such day and its number of records; false
    // when none waits.
    bool closedDayWaiting(const std::string& investorId, std::string* day, int* records) const;
    // The records of that closed day after afterSeq (copies).
    std::vector<FlowEvent> closedDayFlow(const std::string& investorId, const std::string& day, int afterSeq) const;
    // The folder's journal holds the earliest waiting closed day whole (and
    // on the disk): the counter lets its records go and keeps its close in
    // the folder (history_<investor>_<day>.json).
    void closedDayJournalled(const std::string& investorId, const std::string& day);
    // A session leaves the day's journal holding the day's first `records`
    // records: a roll before any more come keeps the close at once.
    void noteJournalled(const std::string& investorId, const std::string& day, int records);

    // Orders. On acceptance fills *accepted (the new order) and returns 0;
    // a refusal of an account's order fills it with the refused order.
    CheckResult insertOrder(const OrderRequest& req, SimOrder* accepted);
    CheckResult cancelOrder(const CancelRequest& req);
    CheckResult transferFund(const TransferRequest& req, MIRUKPL::TransferFundBody* out);
    CheckResult maxOrderVolume(const OrderRequest& req, int* maxVolume);
    // The signed bank's balance, after the bank checked its password.
    CheckResult bankBalance(const std::string& investorId, const std::string& bankPassword,
                            MIRUKPL::RspInquiryBankAccountFundBody* out) const;
    // The broker's normal counter: available and withdrawable money.
    bool normalCounterFunds(const std::string& investorId, MIRUKPL::RspInquiryJZFundBody* out) const;

    // Queries (copies).
    std::vector<MIRUKPL::OrderBody> orders(const std::string& investorId) const;
    std::vector<SimOrder> simOrders(const std::string& investorId) const;
    std::vector<SimTrade> trades(const std::string& investorId) const;
    std::vector<MIRUKPL::TradeBody> tradeBodies(const std::string& investorId) const;
    std::vector<MIRUKPL::PositionBody> positions(const std::string& investorId) const;
    std::vector<MIRUKPL::SPPositionBody> optionPositions(const std::string& investorId) const;
    // An option account's underlying holdings: what covered shorts and
    // resting covered sell-opens lock of them, and as stock positions with
    // what is left to cover new sell-opens available.
    std::vector<MIRUKPL::SPLockPositionBody> lockPositions(const std::string& investorId) const;
    std::vector<MIRUKPL::RspInquiryStockPositionBody> coverPositions(const std::string& investorId) const;
    std::vector<MIRUKPL::ShareholderAccountBody> shareholders(const std::string& investorId) const;
    bool tradingAccount(const std::string& investorId, MIRUKPL::TradingAccountBody* out) const;
    // A credit account's record adds the premiums and the short-sale money.
    bool tradingAccount(const std::string& investorId, MIRUKPL::CreditTradingAccountBody* out) const;
    bool optionTradingAccount(const std::string& investorId, MIRUKPL::SPTradingAccountBody* out) const;
    std::vector<MIRUKPL::SecurityBody> securities(char exchange, const std::string& securityId) const;
    std::vector<MIRUKPL::SPSecurityBody> optionContracts(char exchange) const;
    std::vector<MIRUKPL::FundTransferDetailBody> transfers(const std::string& investorId) const;
    // The allotted and winning numbers of the day's IPO subscriptions.
    std::vector<MIRUKPL::IPONumberResultBody> ipoNumbers(const std::string& investorId) const;
    std::vector<MIRUKPL::IPOMatchNumberResultBody> ipoMatches(const std::string& investorId) const;
    std::vector<MIRUKPL::TradingFeeBody> tradingFees() const;
    std::vector<MIRUKPL::InvestorTradingFeeBody> investorFees(const std::string& investorId) const;
    bool investor(const std::string& investorId, MIRUKPL::InvestorBody* out) const;

    // Credit.
    bool creditInfo(const std::string& investorId, MIRUKPL::InvestorCreditInfoBody* out) const;
    bool realTimeCreditInfo(const std::string& investorId,
                            MIRUKPL::InvestorRealTimeCreditInfoBody* out) const;
    bool creditInterestRate(const std::string& investorId,
                            MIRUKPL::InvestorCreditInterestRateBody* out) const;
    std::vector<MIRUKPL::CreditDebtBody> creditDebts(const std::string& investorId) const;
    std::vector<MIRUKPL::CreditFundQuotaBody> creditFundQuotas(const std::string& investorId) const;
    std::vector<MIRUKPL::CreditPositionQuotaBody> creditPositionQuotas(const std::string& investorId) const;
    std::vector<MIRUKPL::BrokerCreditSecurityBody> brokerCreditSecurities() const;

    // Collateral transfers of a credit account ('a' in, 'b' out).
    CheckResult creditTransfer(const std::string& investorId, const std::string& securityId,
                               char exchange, const std::string& shareholderId, char direction,
                               int volume, int frontId, int sessionId, int orderRef,
                               MIRUKPL::CreditTransferBody* out, const std::string& debtNo = std::string());
    std::vector<MIRUKPL::CreditTransferBody> creditTransfers(const std::string& investorId) const;
    // The holdings of a credit client's ordinary account.
    std::vector<MIRUKPL::RspInquiryStockPositionBody> ordinaryPositions(const std::string& investorId) const;

    // Changes a login password after checking the old one.
    CheckResult updatePassword(const std::string& userId, const std::string& oldPassword,
                               const std::string& newPassword);

    // Login bookkeeping: the next session id and the front id of a front.
    int nextSessionId();
    int frontIdOf(const std::string& address) const;

private:
    TraderEngine() = default;
};

} // namespace kplsim

// Contract of the value-added query library as the terminal uses it.

#include "LZValueAddProApi.h"
#include "KplSimTrader.h"
#include "MdVaRequests.h"
#include "VaHistory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include "mdva_test_support.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <set>

using namespace LZVALUEADDPROAPI;
using mdvatest::fromGbk;

namespace {

// One callback, flattened to values that stay readable after the library's record is gone. The
// first three fields must keep their order: the brace forms rely on it, so {"disconnected", 0,
// reason} puts the reason into errorId and {"position"} leaves request id and flags at their
// defaults.
struct Ev {
    std::string kind;
    int requestId = 0;
    int errorId = 0;
    std::string msg;       // UTF-8
    bool hasRecord = false;
    bool pageLast = false;
    bool totalLast = false;
    std::string date;      // the record's date, where it has one
    std::string security;
    std::string node;      // node id as text
};

// Answers of every kind are recorded the same way.
#define VA_PAGED(Method, Rec, Kind, DATE, SEC)                                                          \
    void Method(Rec *p, CLZVDRspInfoField *rsp, int id, bool pageLast, bool totalLast) override     \
    {                                                                                                \
        Ev e = base(Kind, p != nullptr, rsp, id, pageLast, totalLast);                               \
        if (p) {                                                                                     \
            e.date = DATE;                                                                           \
            e.security = SEC;                                                                        \
        }                                                                                            \
        rec.add(e);                                                                                  \
    }
// For callbacks with a single last flag. It fills both pageLast and totalLast, so answer(), which
// waits for pageLast, serves these and the paged callbacks alike. NODE is an expression on p and
// is evaluated only when p is not null.
#define VA_LAST(Method, Rec, Kind, NODE)                                                                \
    void Method(Rec *p, CLZVDRspInfoField *rsp, int id, bool last) override                         \
    {                                                                                                \
        Ev e = base(Kind, p != nullptr, rsp, id, last, last);                                        \
        if (p)                                                                                       \
            e.node = NODE;                                                                           \
        rec.add(e);                                                                                  \
    }
// A subscription's answer carries no record, so hasRecord is false even on success; whether it was
// accepted is told by errorId alone.
#define VA_SUB(Method, Kind)                                                                            \
    void Method(CLZVDRspInfoField *rsp, int id, bool last) override { rec.add(base(Kind, false, rsp, id, last, last)); }

// Turns the library's callbacks into Ev entries of one recorder, in the order they come, and keeps
// some records whole beside it. The tests wait on the recorder from their own thread. The object
// must outlive the library object it is registered with.
class Spi : public CLZValueAddProSpi {
public:
    mdvatest::Recorder<Ev> rec;

    // An absent status record counts as success: error 0 and an empty text. The text is turned
    // from GBK into UTF-8 here, so tests compare it with plain literals. Fields that depend on the
    // record are left to the caller, which knows the record's type.
    static Ev base(const char *kind, bool has, CLZVDRspInfoField *rsp, int id, bool pageLast, bool totalLast)
    {
        Ev e;
        e.kind = kind;
        e.requestId = id;
        e.errorId = rsp ? rsp->ErrorID : 0;
        e.msg = rsp ? fromGbk(rsp->ErrorMsg).toStdString() : "";
        e.hasRecord = has;
        e.pageLast = pageLast;
        e.totalLast = totalLast;
        return e;
    }

    void OnFrontConnected() override { rec.add({"connected"}); }
    // The reason lands in errorId, the third field; the request id stays 0 because the event
    // answers no request.
    void OnFrontDisconnected(int reason) override { rec.add({"disconnected", 0, reason}); }
    VA_LAST(OnRspUserLogin, CLZVDRspUserLoginField, "login", std::string(p->UserID))
    VA_LAST(OnRspUserLogout, CLZVDReqUserLogoutField, "logout", std::string())
    mdvatest::Recorder<CLZVDNexarityLoginRecordField> loginRecords;
    // Written out because the whole record is kept as well as the event. The record is added
    // before the event: a test that has seen the last event through answer() then finds the
    // records of that answer in loginRecords.
    void OnRspQryNexarityLoginRecord(CLZVDNexarityLoginRecordField *p, CLZVDRspInfoField *rsp, int id, bool last) override
    {
        Ev e = base("loginRecord", p != nullptr, rsp, id, last, last);
        if (p) {
            e.node = p->LoginDate;
            loginRecords.add(*p);
        }
        rec.add(e);
    }
    VA_LAST(OnRspQryInvestor, CLZVDInvestorField, "investor", std::to_string(p->NodeID))
    VA_LAST(OnRspCreditQryInvestor, CLZVDCreditInvestorField, "creditInvestor", std::string(p->NodeID))
    VA_LAST(OnRspQryVATradingAccount, CLZVDTradingAccountField, "capitalAccount", std::to_string(p->SvrID))
    VA_LAST(OnRspCreditQryVATradingAccount, CLZVDCreditTradingAccountField, "creditCapitalAccount", std::string(p->SvrID))
    mdvatest::Recorder<CLZVDOrderActionField> cancels;
    // Same order as for the login records, record first and event second. An empty answer adds an
    // event but no record, so cancels stays empty when the account has cancelled nothing.
    void OnRspQryOrderAction(CLZVDOrderActionField *p, CLZVDRspInfoField *rsp, int id, bool last) override
    {
        Ev e = base("cancels", p != nullptr, rsp, id, last, last);
        if (p) {
            e.node = std::to_string(p->NodeID);
            cancels.add(*p);
        }
        rec.add(e);
    }
    VA_LAST(OnRspCreditQryCancelOrder, CLZVDCreditCancelOrderField, "creditCancels", std::string(p->NodeID))
    VA_LAST(OnRspCreditQryHisShareProfit, CLZVDCreditHisShareProfitField, "creditProfit", std::string(p->EndDate))
    VA_LAST(OnRspQryInvestorNodePosStock, CLZVDInvestorNodePosStockField, "nodePos", std::to_string(p->NodeID))
    mdvatest::Recorder<CLZVDHistoryOrderEXField> orders;
    // Keeps the complete order beside the event, for checks on fields an Ev does not hold, such as
    // the cut status text and the clamped volumes.
    void OnRspInquiryHistoryOrderEX(CLZVDHistoryOrderEXField *p, CLZVDRspInfoField *rsp, int id, bool pageLast,
                                    bool totalLast) override
    {
        Ev e = base("orders", p != nullptr, rsp, id, pageLast, totalLast);
        if (p) {
            e.date = p->OrderDate;
            e.security = p->SecurityID;
            orders.add(*p);
        }
        rec.add(e);
    }
    VA_PAGED(OnRspInquiryHistoryTradeEX, CLZVDHistoryTradeEXField, "trades", p->TradeDate, p->SecurityID)
    VA_PAGED(OnRspInquiryHistoryCapital, CLZVDHistoryCapitalField, "capital", p->TradingDay, std::string())
    VA_PAGED(OnRspInquiryHisShareProfit, CLZVDHisShareProfitField, "profit", p->EndDate, p->SecurityID)
    VA_PAGED(OnRspInquiryHistoryDelivery, CLZVDHistoryDeliveryField, "deliveries", p->TradeDate, p->SecurityID)
    VA_PAGED(OnRspInquiryHistoryFundDetail, CLZVDHistoryFundDetailField, "fundDetails", p->TradingDay, p->SecurityID)
    VA_PAGED(OnRspInquiryHistoryHold, CLZVDHistoryHoldField, "holds", p->TradingDay, p->SecurityID)
    VA_PAGED(OnRspCreditInquiryHistoryOrderEX, CLZVDCreditHistoryOrderEXField, "creditOrders", p->OrderDate, p->SecurityID)
    VA_PAGED(OnRspCreditInquiryHistoryTradeEX, CLZVDCreditHistoryTradeEXField, "creditTrades", p->TradeDate, p->SecurityID)
    VA_PAGED(OnRspCreditInquiryHistoryDelivery, CLZVDCreditHistoryDeliveryField, "creditDeliveries", p->TradeDate, p->SecurityID)
    VA_PAGED(OnRspCreditInquiryHistoryFundDetail, CLZVDCreditHistoryFundDetailField, "creditFundDetails", p->TradingDay, p->SecurityID)
    VA_PAGED(OnRspCreditInquiryHistoryHold, CLZVDCreditHistoryHoldField, "creditHolds", p->TradingDay, p->SecurityID)
    VA_PAGED(OnRspCreditInquiryHistoryCapital, CLZVDCreditHistoryCapitalField, "creditCapital", p->TradingDay, std::string())
    VA_PAGED(OnRspQryCreditHistoryDebtInfo, CLZVDCreditHistoryDebtInfoField, "debts", p->TradingDate, p->SecurityID)
    VA_PAGED(OnRspInquiryDividendData, CLZVDDividendDataField, "dividends", p->ExDividendDate, p->SecurityID)
    VA_PAGED(OnRspInquiryEquityStructureData, CLZVDEquityStructureDataField, "equity", p->ChangeDate, p->SecurityID)
    VA_PAGED(OnRspQryHKshareEvent, CLZVDHKshareEventField, "hkEvents", p->EventDate, p->SecurityID)
    VA_PAGED(OnRspInquiryStockDayQuotation, CLZVDStockDayQuotationField, "days", p->TradingDay, p->SecurityID)
    VA_SUB(OnRspSubRtnPosition, "subPosition")
    VA_SUB(OnRspSubRtnTradingAccount, "subCapital")
    VA_SUB(OnRspCreditSubRtnTradingAccount, "subCreditCapital")
    VA_SUB(OnRspSubInvestorRealTimeCreditInfo, "subCreditInfo")
    VA_SUB(OnRspCreditSubRtnPosition, "subCreditPosition")

    // Push records kept whole, for the fields the account stores copy.
    mdvatest::Recorder<CLZVDPositionField> positions;
    mdvatest::Recorder<CLZVDCreditPositionField> creditPositions;
    mdvatest::Recorder<CLZVDCreditInvestorRealTimeCreditInfoField> creditInfos;

    // A push belongs to no request: its event has request id 0 and no last flag, so answer() does
    // not take it for a part of an answer. The whole record goes in first, then the event the
    // tests count.
    void OnRtnPosition(CLZVDPositionField *p) override
    {
        positions.add(*p);
        Ev e{"position"};
        e.security = p->Sec;
        e.node = std::to_string(p->SvrID);
        rec.add(e);
    }
    void OnRtnCreditPosition(CLZVDCreditPositionField *p) override
    {
        creditPositions.add(*p);
        Ev e{"creditPosition"};
        e.security = p->Sec;
        // The credit record's server id is taken as text directly, while OnRtnPosition turns a
        // number into text; node therefore compares the same way for both.
        e.node = p->SvrID;
        rec.add(e);
    }
    mdvatest::Recorder<CLZVDTradingAccountField> capitals;
    void OnRtnTradingAccount(CLZVDTradingAccountField *p) override
    {
        capitals.add(*p);
        Ev e{"capitalPush"};
        e.node = std::to_string(p->SvrID);
        rec.add(e);
    }
    void OnRtnCreditTradingAccount(CLZVDCreditTradingAccountField *p) override
    {
        Ev e{"creditCapitalPush"};
        e.node = p->SvrID;
        rec.add(e);
    }
    void OnRtnCreditInvestorRealTimeCreditInfo(CLZVDCreditInvestorRealTimeCreditInfoField *p) override
    {
        creditInfos.add(*p);
        Ev e{"creditInfoPush"};
        e.node = p->SvrID;
        rec.add(e);
    }
    void OnRtnFundsFlowMarketData(CLZVDFundsFlowMarketDataField *p) override
    {
        Ev e{"fundsFlow"};
        e.security = p->SecurityID;
        rec.add(e);
    }
};

// A request of a twin record type (same fields) with the values of `base`.
template <class T, class B>
T as(const B &base)
{
    // Needs T to derive from B: the cast picks the shared part of t and the assignment fills it. A
    // field T adds of its own stays zero from the braces.
    T t{};
    static_cast<B &>(t) = base;
    return t;
}

// Captures the text by value, so the predicate stays valid after a temporary string made for the
// call is gone.
auto kindIs(const std::string &kind) { return [kind](const Ev &e) { return e.kind == kind; }; }

// Takes what is recorded at this moment and does not wait, so a test first waits for the events it
// needs. The order of arrival is kept, which the test of delayed answers reads.
std::vector<Ev> ofKind(const Spi &spi, const std::string &kind)
{
    std::vector<Ev> out;
    for (const Ev &e : spi.rec.all()) {
        if (e.kind == kind)
            out.push_back(e);
    }
    return out;
}

// Waits for the answer of one request (one page of a paged query): every
// callback up to the one carrying the (page-)last flag.
std::vector<Ev> answer(const Spi &spi, const std::string &kind, int requestId)
{
    // Kind and request id must both match, so answers that run at the same time do not mix. With
    // paged queries this ends at the page, not at the whole list: a caller that wants the list to
    // its end waits for totalLast itself, as the profit test does.
    auto done = [&](const Ev &e) { return e.kind == kind && e.requestId == requestId && e.pageLast; };
    EXPECT_TRUE(spi.rec.waitCount(done, 1)) << kind << " " << requestId;
    std::vector<Ev> out;
    for (const Ev &e : spi.rec.all()) {
        if (e.kind == kind && e.requestId == requestId)
            out.push_back(e);
    }
    return out;
}

class ValueAddedTest : public mdvatest::BrokerTest {
protected:
    void TearDown() override
    {
        // The callback object is a member of this fixture and is destroyed after TearDown, so
        // releasing here stops the library while its receiver still exists. The pointer is null in
        // a test that did not connect.
        if (api)
            api->Release();
    }

    void connect(const char *host = kVaHost, int port = kVaPort)
    {
        // Starts a new library object and waits for the recorder's first "connected". To connect
        // again in one test, release the old object and clear the recorder first; otherwise the
        // earlier event satisfies the wait before the new connection is up.
        api = CLZValueAddProApi::CreateInfoQryApi();
        api->RegisterFront(host, port);
        api->RegisterSpi(&spi);
        api->Init(true);
        ASSERT_TRUE(spi.rec.waitCount(kindIs("connected"), 1));
    }
    // Returns the code of the call itself, which says whether the request was taken; the login's
    // outcome comes later under the id. strcpy does not check lengths, so the texts passed must
    // fit their fields.
    int sendLogin(const char *user, const char *password, char type, int id)
    {
        CLZVDReqUserLoginField req{};
        std::strcpy(req.UserID, user);
        req.AccountType = type;
        std::strcpy(req.Password, password);
        std::strcpy(req.ProductInfo, "RVLOA1.1");
        req.ClientType = '0';
        req.LoginFlag = '1';
        return api->ReqUserLogin(&req, id);
    }
    void login(const char *user = "s001", const char *password = "111111", char type = LZVD_ACCOUNT_STOCK)
    {
        // Uses request id 1, so tests that call this number their own requests otherwise. The
        // recorder must be cleared before a second login in one test, or answer() would return the
        // first login's event together with the new one.
        ASSERT_EQ(sendLogin(user, password, type, 1), 0);
        auto a = answer(spi, "login", 1);
        ASSERT_EQ(a.size(), 1u);
        ASSERT_EQ(a[0].errorId, 0) << a[0].msg;
    }
    // Position and capital pushes of a stock account, both accepted.
    void subscribeStockPushes(int positionId, int capitalId)
    {
        ASSERT_EQ(api->ReqSubRtnPosition(positionId), 0);
        ASSERT_EQ(api->ReqSubRtnTradingAccount(capitalId), 0);
        // Both requests are already under way; their ids and kinds tell the answers apart
        // whichever arrives first.
        ASSERT_EQ(answer(spi, "subPosition", positionId)[0].errorId, 0);
        ASSERT_EQ(answer(spi, "subCapital", capitalId)[0].errorId, 0);
    }
    static CLZVDReqQryHistoryOrderEXField historyRequest(const char *begin, const char *end, const char *security,
                                                         int pageSize, int pageNum)
    {
        // The braces zero the record first, so fields not named here are 0. The tests convert the
        // result with as() for the twin requests for trades, holds and the like, which keeps the
        // filters of the different history kinds identical.
        CLZVDReqQryHistoryOrderEXField r{};
        std::strcpy(r.BeginDate, begin);
        std::strcpy(r.EndDate, end);
        std::strcpy(r.SecurityID, security);
        r.QryFlag = '2';
        r.PageSize = pageSize;
        r.PageNum = pageNum;
        return r;
    }

    // An order of 600100 the counter accepts.
    static kplsim::SimOrder order600100(kplsim::AccountKind kind, const char *investor, const char *shareholder,
                                        char direction, double price, int volume)
    {
        // Goes straight to the trading engine, not through the library under test: the account
        // changes from outside, and what the value-added connection then reports is the thing
        // checked.
        kplsim::OrderRequest o;
        o.kind = kind;
        o.investorId = investor;
        o.shareholderId = shareholder;
        o.securityId = "600100";
        o.exchange = '1';
        o.direction = direction;
        o.limitPrice = price;
        o.volume = volume;
        o.frontId = 1;
        o.sessionId = 1;
        o.orderRef = 1;
        kplsim::SimOrder accepted;
        EXPECT_EQ(kplsim::TraderEngine::instance().insertOrder(o, &accepted).errorId, 0);
        return accepted;
    }
    // A buy of 600100 that trades at once: funds and positions change.
    static void buyThatTrades(kplsim::AccountKind kind, const char *investor, const char *shareholder)
    {
        // The buy is placed at 12.50 and the price then set to 12.40, below the limit, so the
        // order can trade when the quote arrives.
        order600100(kind, investor, shareholder, '0', 12.50, 100);
        kplsim::Control::setQuote("600100", '1', 12.40);
    }

    CLZValueAddProApi *api = nullptr;
    Spi spi;
};

TEST_F(ValueAddedTest, ConnectsOnlyToAValueAddedFront)
{
    connect();
    // The callbacks come on a thread other than the test's own, which is why tests wait on the
    // recorder and do not read results right after a call.
    EXPECT_FALSE(spi.rec.sawMainThread());

    struct Case {
        const char *host;
        int port;
    } never[] = {{"127.0.0.1", 1}, {"127.0.0.1", 17101} /* level-1 */, {"127.0.0.1", 0}, {"", 17301}, {"127.0.0.1", 70000}};
    for (const Case &c : never) {
        Spi other;
        CLZValueAddProApi *a = CLZValueAddProApi::CreateInfoQryApi();
        a->RegisterFront(c.host, c.port);
        a->RegisterSpi(&other);
        // Mirrors what Init can judge by itself: ports 1 and 17101 are well-formed, so Init
        // returns 0 and the connection just does not come, while port 0, port 70000 and the empty
        // host are refused at once with LZVD_ERR_NO_FRONT.
        bool addressable = c.port > 0 && c.port <= 65535 && c.host[0];
        EXPECT_EQ(a->Init(true), addressable ? 0 : LZVD_ERR_NO_FRONT) << c.host << ":" << c.port;
        // Proving that nothing comes costs the full 150 ms for each of the five cases, 750 ms in
        // sum; a longer wait would be paid five times.
        EXPECT_FALSE(other.rec.waitCount(kindIs("connected"), 1, 150)) << c.host << ":" << c.port;
        // Released inside the loop, because the callback object ends with each pass.
        a->Release();
    }
}

TEST_F(ValueAddedTest, LoginAnswersByUserPasswordAndAccountKind)
{
    connect();
    struct Case {
        const char *user;
        const char *password;
        char type;
        int errorId;
        const char *msg;
    } cases[] = {
        {"s001", "000000", LZVD_ACCOUNT_STOCK, LZVD_RSP_BAD_LOGIN, "用户名或密码错误"},
        {"nobody", "111111", LZVD_ACCOUNT_STOCK, LZVD_RSP_BAD_LOGIN, "用户名或密码错误"},
        {"s001", "111111", LZVD_ACCOUNT_CREDIT, LZVD_RSP_WRONG_KIND, "账户类型不符"},
        {"s001", "111111", LZVD_ACCOUNT_STOCK, LZVD_RSP_OK, ""},
    };
    int id = 10;
    // Four attempts on one connection, as requests 11 to 14. The refused ones come first, so the
    // last case also shows that a refusal leaves the connection usable. An unknown user and a
    // wrong password get the same code and text.
    for (const Case &c : cases) {
        ASSERT_EQ(sendLogin(c.user, c.password, c.type, ++id), 0);
        auto a = answer(spi, "login", id);
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].errorId, c.errorId) << c.user << "/" << c.password << "/" << c.type;
        EXPECT_EQ(a[0].msg, c.msg);
        // A login record is present exactly when the login succeeded; refusals come with the error
        // alone.
        EXPECT_EQ(a[0].hasRecord, c.errorId == 0);
    }
}

TEST_F(ValueAddedTest, BusyServiceRefusesLoginWithCodeTenUntilReady)
{
    connect();
    // The broker turns away the next two logins and then serves again: ids 1 and 2 get
    // LZVD_RSP_RETRY_LATER, and id 3 succeeds on the same connection with the same user and
    // password.
    kplmdva::MdVaControl::setValueAddedBusy(2);
    for (int id = 1; id <= 3; ++id) {
        ASSERT_EQ(sendLogin("s001", "111111", LZVD_ACCOUNT_STOCK, id), 0);
        auto a = answer(spi, "login", id);
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].errorId, id <= 2 ? LZVD_RSP_RETRY_LATER : LZVD_RSP_OK) << id;
    }
}

TEST_F(ValueAddedTest, QueriesBeforeLoginEndWithNotLoggedIn)
{
    connect();
    auto req = historyRequest("", "", "", 0, 1);
    // The call itself returns 0: the missing login is told in the answer, not by the return value.
    // The funds-flow subscription differs, as its call already returns LZVD_ERR_NOT_LOGGED_IN.
    ASSERT_EQ(api->ReqInquiryHistoryOrderEX(&req, 5), 0);
    auto a = answer(spi, "orders", 5);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].errorId, LZVD_RSP_NOT_LOGGED_IN);
    EXPECT_EQ(a[0].msg, "用户未登录");
    EXPECT_FALSE(a[0].hasRecord);
    EXPECT_TRUE(a[0].pageLast);
}

TEST_F(ValueAddedTest, HistoryIsAnsweredPageByPageWithPageAndTotalFlags)
{
    connect();
    login();
    // The whole history first, to know how many pages there are.
    auto all = historyRequest("", "", "", LZVD_MAX_PAGE_SIZE, 1);
    ASSERT_EQ(api->ReqInquiryHistoryOrderEX(&all, 100), 0);
    // One page of the largest size must hold the whole history for this count to be right; the
    // flag and sum checks below would show it if it did not.
    const size_t total = answer(spi, "orders", 100).size();
    ASSERT_GT(total, 25u);   // the fixture holds several pages of 10

    const int pageSize = 10;
    // Rounds up: 26 orders at 10 a page give (26 + 9) / 10 = 3 pages, the last with 6 rows. The
    // loop asks for one page more, here page 4, to see what lies past the end.
    const int pages = int((total + pageSize - 1) / pageSize);
    size_t seen = 0;
    for (int page = 1; page <= pages + 1; ++page) {
        auto req = historyRequest("", "", "", pageSize, page);
        ASSERT_EQ(api->ReqInquiryHistoryOrderEX(&req, 100 + page), 0);
        auto a = answer(spi, "orders", 100 + page);
        ASSERT_FALSE(a.empty());
        // Goes up to the callback before the last. Written as i + 1 < size() because size() - 1 is
        // unsigned and would wrap to a huge number on an empty list.
        for (size_t i = 0; i + 1 < a.size(); ++i) {
            EXPECT_FALSE(a[i].pageLast) << "page " << page;
            EXPECT_FALSE(a[i].totalLast);
        }
        EXPECT_TRUE(a.back().pageLast);
        if (page < pages) {
            EXPECT_EQ(a.size(), size_t(pageSize));
            EXPECT_FALSE(a.back().totalLast);
        } else if (page == pages) {
            EXPECT_TRUE(a.back().totalLast);
        } else {
            // Past the end: one empty answer that still ends the query.
            ASSERT_EQ(a.size(), 1u);
            EXPECT_FALSE(a[0].hasRecord);
            EXPECT_TRUE(a[0].totalLast);
        }
        // The empty answer past the end is a callback too, but has no record and adds 0, so the
        // sum counts orders and not callbacks.
        for (const Ev &e : a)
            seen += e.hasRecord ? 1 : 0;
    }
    EXPECT_EQ(seen, total);
}

// The pages of a history that holds days the counter closed run on from
// the generated past into those days: page by page, whatever the page's
// size, the rows of the whole answer in its order, the closed days last.
TEST_F(ValueAddedTest, PagesRunFromThePastIntoTheDaysTheCounterClosed)
{
    connect();
    login();
    std::vector<std::string> closed{kToday};
    // Each pass trades on the open day, closes it and notes the day that opens. After three passes
    // the list holds four days, of which the last is still open; dropping it leaves the three
    // closed ones, each with the one order placed here.
    for (int day = 0; day < 3; ++day) {
        buyThatTrades(kplsim::AccountKind::Stock, "S001", "A000000001");
        closed.push_back(kplsim::Control::advanceTradingDay());
    }
    closed.pop_back();   // today
    // Drops callbacks without a record, so an empty answer gives no rows. Date and security
    // together stand for a row when the paged and the whole answer are compared.
    const auto rowsOf = [](const std::vector<Ev> &answered) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const Ev &e : answered)
            if (e.hasRecord)
                rows.emplace_back(e.date, e.security);
        return rows;
    };
    int id = 400;
    auto whole = historyRequest("20261201", "", "", LZVD_MAX_PAGE_SIZE, 1);
    ASSERT_EQ(api->ReqInquiryHistoryOrderEX(&whole, ++id), 0);
    const auto all = rowsOf(answer(spi, "orders", id));
    ASSERT_GT(all.size(), closed.size() + 3);
    // The closed days must be the last rows: with 20 rows in the whole answer, rows 17, 18 and 19
    // counted from 0 are compared with closed[0] to closed[2].
    for (size_t i = 0; i < closed.size(); ++i)
        EXPECT_EQ(closed[i], all[all.size() - closed.size() + i].first);
    // Different sizes put the page breaks at different rows. Size 1 breaks after each row, so one
    // break falls exactly between the generated past and the first closed day.
    for (int pageSize : {1, 2, 5}) {
        SCOPED_TRACE(pageSize);
        std::vector<std::pair<std::string, std::string>> paged;
        for (int page = 1;; ++page) {
            auto req = historyRequest("20261201", "", "", pageSize, page);
            ASSERT_EQ(api->ReqInquiryHistoryOrderEX(&req, ++id), 0);
            const auto a = answer(spi, "orders", id);
            ASSERT_FALSE(a.empty());
            const auto rows = rowsOf(a);
            paged.insert(paged.end(), rows.begin(), rows.end());
            if (a.back().totalLast)
                break;
            // A page that does not end the query must be full. This also ends the loop if the
            // total flag fails to come: a page past the end has no rows and stops the test here.
            ASSERT_EQ(size_t(pageSize), rows.size()) << "page " << page;
        }
        EXPECT_EQ(all, paged);
    }
}

TEST_F(ValueAddedTest, HistoryFiltersByDatesAndSecurity)
{
    connect();
    login();
    auto req = historyRequest("20261201", "20261210", "600100", 0, 1);
    auto trades = as<CLZVDReqQryHistoryTradeEXField>(req);
    ASSERT_EQ(api->ReqInquiryHistoryTradeEX(&trades, 7), 0);
    auto a = answer(spi, "trades", 7);
    for (const Ev &e : a) {
        if (!e.hasRecord)
            continue;
        // Dates are eight digits with the year first, so comparing them as text orders them like
        // the days.
        EXPECT_GE(e.date, "20261201");
        EXPECT_LE(e.date, "20261210");
        EXPECT_EQ(e.security, "600100");
    }
    CLZVDReqQryHistoryCapitalField cap{};
    std::strcpy(cap.BeginDate, "20261214");
    std::strcpy(cap.EndDate, "20261215");
    cap.PageNum = 1;
    ASSERT_EQ(api->ReqInquiryHistoryCapital(&cap, 8), 0);
    auto c = answer(spi, "capital", 8);
    ASSERT_EQ(c.size(), 2u);   // two trading days, one capital row each
    EXPECT_EQ(c[0].date, "20261214");
    EXPECT_EQ(c[1].date, "20261215");
}

TEST_F(ValueAddedTest, EveryHistoryKindAnswersItsOwnAccountsRecordsInTheRange)
{
    // Each kind is asked by the account kind it serves, for November.
    auto filtered = historyRequest("20261101", "20261130", "", 0, 1);
    CLZVDReqQryHistoryCapitalField plain{};
    std::strcpy(plain.BeginDate, "20261101");
    std::strcpy(plain.EndDate, "20261130");
    plain.PageNum = 1;
    CLZVDReqQryHisShareProfitField profit{};
    // The profit request is given an end date and no range here, and its events carry the record's
    // EndDate. That is why the range check below leaves out the two profit kinds.
    std::strcpy(profit.EndDate, "20261231");
    using Api = CLZValueAddProApi;
    struct Case {
        const char *kind;
        bool credit;
        // Takes the library object as an argument because the test replaces it between the stock
        // and the credit pass. The kind text must match what the Spi callback records, or answer()
        // would wait in vain.
        std::function<int(Api *, int)> ask;
    } cases[] = {
        {"orders", false, [&](Api *a, int id) { return a->ReqInquiryHistoryOrderEX(&filtered, id); }},
        {"trades", false, [&](Api *a, int id) { auto r = as<CLZVDReqQryHistoryTradeEXField>(filtered); return a->ReqInquiryHistoryTradeEX(&r, id); }},
        {"deliveries", false, [&](Api *a, int id) { auto r = as<CLZVDReqQryHistoryDeliveryField>(filtered); return a->ReqInquiryHistoryDelivery(&r, id); }},
        {"holds", false, [&](Api *a, int id) { auto r = as<CLZVDReqQryHistoryHoldField>(filtered); return a->ReqInquiryHistoryHold(&r, id); }},
        {"capital", false, [&](Api *a, int id) { return a->ReqInquiryHistoryCapital(&plain, id); }},
        {"profit", false, [&](Api *a, int id) { return a->ReqInquiryHisShareProfit(&profit, id); }},
        {"creditOrders", true, [&](Api *a, int id) { auto r = as<CLZVDCreditQryHistoryOrderEXField>(filtered); return a->ReqCreditInquiryHistoryOrderEX(&r, id); }},
        {"creditTrades", true, [&](Api *a, int id) { auto r = as<CLZVDCreditQryHistoryTradeEXField>(filtered); return a->ReqCreditInquiryHistoryTradeEX(&r, id); }},
        {"creditDeliveries", true, [&](Api *a, int id) { auto r = as<CLZVDCreditQryHistoryDeliveryField>(filtered); return a->ReqCreditInquiryHistoryDelivery(&r, id); }},
        {"creditHolds", true, [&](Api *a, int id) { auto r = as<CLZVDCreditQryHistoryHoldField>(filtered); return a->ReqCreditInquiryHistoryHold(&r, id); }},
        {"creditCapital", true, [&](Api *a, int id) { auto r = as<CLZVDCreditQryHistoryCapitalField>(plain); return a->ReqCreditInquiryHistoryCapital(&r, id); }},
        {"creditProfit", true, [&](Api *a, int id) { auto r = as<CLZVDCreditQryHisShareProfitField>(profit); return a->ReqCreditInquiryHisShareProfit(&r, id); }},
        {"debts", true, [&](Api *a, int id) { auto r = as<CLZVDCreditQryHistoryDebtInfoField>(filtered); return a->ReqQryCreditHistoryDebtInfo(&r, id); }},
    };
    for (bool credit : {false, true}) {
        if (api)
            api->Release();
        api = nullptr;
        // Cleared before connecting, because both passes use login id 1 and number their queries
        // from 201; events of the stock pass would otherwise count as answers of the credit pass.
        spi.rec.clear();
        connect();
        if (credit)
            login("c001", "222222", LZVD_ACCOUNT_CREDIT);
        else
            login();
        int id = 200;
        for (const Case &c : cases) {
            if (c.credit != credit)
                continue;
            ASSERT_EQ(c.ask(api, ++id), 0) << c.kind;
            auto a = answer(spi, c.kind, id);
            ASSERT_FALSE(a.empty()) << c.kind;
            EXPECT_TRUE(a.front().hasRecord) << c.kind;
            EXPECT_TRUE(a.back().totalLast) << c.kind;
            for (const Ev &e : a) {
                EXPECT_EQ(e.errorId, 0) << c.kind;
                // Matches both "profit" and "creditProfit", whose P differs in case.
                if (std::string(c.kind).find("rofit") == std::string::npos) {
                    EXPECT_GE(e.date, "20261101") << c.kind;
                    EXPECT_LE(e.date, "20261130") << c.kind;
                }
            }
        }
    }
}

TEST_F(ValueAddedTest, EmptyAnswersAreOneCallbackWithoutARecord)
{
    connect();
    login();
    // A stock account has no debts; a range without trading has no orders.
    CLZVDCreditQryHistoryDebtInfoField debt{};
    // Pages count from 1; page 0 is refused as a bad value, as the test of bad requests shows for
    // orders. The page is therefore set even where one empty answer is expected.
    debt.PageNum = 1;
    ASSERT_EQ(api->ReqQryCreditHistoryDebtInfo(&debt, 20), 0);
    auto req = historyRequest("20200101", "20200131", "", 0, 1);
    ASSERT_EQ(api->ReqInquiryHistoryOrderEX(&req, 21), 0);
    CLZVDQryOrderActionField cancels{};
    ASSERT_EQ(api->ReqQryOrderAction(&cancels, 22), 0);
    // The three requests are already sent; looking them up by kind and id makes the order in which
    // their answers arrive irrelevant.
    for (auto [kind, id] : {std::pair<std::string, int>{"debts", 20}, {"orders", 21}, {"cancels", 22}}) {
        auto a = answer(spi, kind, id);
        ASSERT_EQ(a.size(), 1u) << kind;
        EXPECT_FALSE(a[0].hasRecord) << kind;
        EXPECT_EQ(a[0].errorId, 0) << kind;
        // The one callback has to carry both flags, since nothing else will follow to end the
        // query.
        EXPECT_TRUE(a[0].pageLast && a[0].totalLast) << kind;
    }
}

TEST_F(ValueAddedTest, AQueryOfTheOtherAccountKindIsAnsweredWithAnError)
{
    connect();
    login();
    CLZVDCreditQryHistoryCapitalField req{};
    req.PageNum = 1;
    // The request is taken with 0, and the mismatch between a stock login and a credit query is
    // told in the answer.
    ASSERT_EQ(api->ReqCreditInquiryHistoryCapital(&req, 30), 0);
    auto a = answer(spi, "creditCapital", 30);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].errorId, LZVD_RSP_WRONG_KIND);
    EXPECT_FALSE(a[0].hasRecord);
}

TEST_F(ValueAddedTest, BadRequestsAreRefusedWithAChineseTextAndNoAnswer)
{
    connect();
    login();
    // Removes the events of connecting and logging in. The wait for an arbitrary event further
    // down accepts whatever is recorded, so it would otherwise find those.
    spi.rec.clear();
    auto unterminated = historyRequest("", "", "", 0, 1);
    mdvatest::fillUnterminated(unterminated.SecurityID);
    // Each of these requests breaks one rule and keeps the rest good, so the code returned belongs
    // to that rule: page 0 is just below the first page, and the maximum plus 1 is the smallest
    // page size over the limit.
    auto pageZero = historyRequest("", "", "", 0, 0);
    auto pageTooBig = historyRequest("", "", "", LZVD_MAX_PAGE_SIZE + 1, 1);
    auto badDate = historyRequest("2026x201", "", "", 0, 1);
    auto reversed = historyRequest("20261210", "20261201", "", 0, 1);
    CLZVDReqUserLoginField badKind{};
    std::strcpy(badKind.UserID, "s001");
    badKind.AccountType = 'Z';
    CLZVDQryDividendInfoField noSecurity{};
    noSecurity.ExchangeID = '1';
    noSecurity.PageNum = 1;
    char over[40];
    // Forty digits with no terminating zero among them: the library has to notice the length
    // itself and cannot rely on finding an end.
    std::memset(over, '6', sizeof over);
    char *overList[] = {over};

    const char *badField = "请求字段超长或未以空字符结尾";
    const char *badValue = "请求参数取值无效（日期、页码、每页条数、交易所或账户类型）";
    struct Case {
        const char *what;
        std::function<int()> call;
        int code;
        const char *text;
    } cases[] = {
        {"unterminated filter", [&] { return api->ReqInquiryHistoryOrderEX(&unterminated, 40); }, LZVD_ERR_BAD_FIELD, badField},
        {"page 0", [&] { return api->ReqInquiryHistoryOrderEX(&pageZero, 41); }, LZVD_ERR_BAD_VALUE, badValue},
        {"page too big", [&] { return api->ReqInquiryHistoryOrderEX(&pageTooBig, 42); }, LZVD_ERR_BAD_VALUE, badValue},
        {"date form", [&] { return api->ReqInquiryHistoryOrderEX(&badDate, 43); }, LZVD_ERR_BAD_VALUE, badValue},
        {"reversed dates", [&] { return api->ReqInquiryHistoryOrderEX(&reversed, 44); }, LZVD_ERR_BAD_VALUE, badValue},
        {"account kind", [&] { return api->ReqUserLogin(&badKind, 45); }, LZVD_ERR_BAD_VALUE, badValue},
        {"no security", [&] { return api->ReqInquiryDividendData(&noSecurity, 46); }, LZVD_ERR_BAD_VALUE, badValue},
        {"null record", [&] { return api->ReqQryInvestor(nullptr, 47); }, LZVD_ERR_NULL_ARG, "请求记录或证券列表为空"},
        {"over-long flow id", [&] { return api->SubscribeFundsFlowMarketData(overList, 1, '1'); }, LZVD_ERR_BAD_FIELD, badField},
    };
    // The refusal is the return value, and GetErrorText turns that code into its text, delivered
    // in GBK. Code and text are checked together, so a code without its own text would show.
    for (const Case &c : cases) {
        int r = c.call();
        EXPECT_EQ(r, c.code) << c.what;
        EXPECT_EQ(fromGbk(CLZValueAddProApi::GetErrorText(r)).toStdString(), c.text) << c.what;
    }
    // The predicate accepts whatever comes, and the wait lasts its full 200 ms: a refused call
    // must not produce a callback as well, or a caller would handle the failure twice.
    EXPECT_FALSE(spi.rec.waitCount([](const Ev &) { return true; }, 1, 200));
    // Still the same session: a good query is answered.
    auto good = historyRequest("", "", "", 5, 1);
    ASSERT_EQ(api->ReqInquiryHistoryOrderEX(&good, 48), 0);
    EXPECT_EQ(answer(spi, "orders", 48).size(), 5u);
}

TEST_F(ValueAddedTest, ReferenceDataIsAnsweredPerSecurity)
{
    connect();
    login();
    CLZVDQryDividendInfoField div{};
    std::strcpy(div.BeginDate, "19000101");
    std::strcpy(div.EndDate, "20991231");
    div.ExchangeID = '1';
    std::strcpy(div.SecurityID, "600100");
    div.PageNum = 1;
    ASSERT_EQ(api->ReqInquiryDividendData(&div, 50), 0);
    auto d = answer(spi, "dividends", 50);
    EXPECT_TRUE(d.front().hasRecord);
    for (const Ev &e : d)
        EXPECT_EQ(e.security, "600100");

    CLZVDQryEquityStructureInfoField eq{};
    eq.ExchangeID = '2';
    std::strcpy(eq.SecurityID, "000100");
    eq.PageNum = 1;
    // With this set the answer is a single callback, however many changes the security has on
    // file.
    eq.LatestOnly = 1;
    ASSERT_EQ(api->ReqInquiryEquityStructureData(&eq, 51), 0);
    EXPECT_EQ(answer(spi, "equity", 51).size(), 1u);

    CLZVDQryHKshareEventField hk{};
    std::strcpy(hk.SecurityID, "00100");
    hk.PageNum = 1;
    ASSERT_EQ(api->ReqQryHKshareEvent(&hk, 52), 0);
    auto h = answer(spi, "hkEvents", 52);
    EXPECT_TRUE(h.front().hasRecord);

    // The request is reused with the wide date range still in it, so the security alone decides
    // the result. An unknown code is an error; a known one without records gets an empty answer
    // with error 0, as 600100 does for Hong Kong events.
    div.ExchangeID = '1';
    std::strcpy(div.SecurityID, "999999");
    ASSERT_EQ(api->ReqInquiryDividendData(&div, 53), 0);
    auto u = answer(spi, "dividends", 53);
    ASSERT_EQ(u.size(), 1u);
    EXPECT_EQ(u[0].errorId, LZVD_RSP_UNKNOWN_SECURITY);
}

TEST_F(ValueAddedTest, AccountAnswersCarryEveryNodeOfTheAccount)
{
    connect();
    login();   // s001 is on nodes 1 and 2
    CLZVDQryInvestorField inv{};
    ASSERT_EQ(api->ReqQryInvestor(&inv, 60), 0);
    CLZVDQryTradingAccountField acct{};
    ASSERT_EQ(api->ReqQryVATradingAccount(&acct, 61), 0);
    CLZVDQryInvestorNodePosStockField nodes{};
    ASSERT_EQ(api->ReqQryInvestorNodePosStock(&nodes, 62), 0);
    // Three answers of two callbacks each, one per node and in node order. The size is asserted
    // before the two entries are read, and the last flag must wait for the second node.
    for (auto [kind, id] : {std::pair<std::string, int>{"investor", 60}, {"capitalAccount", 61}, {"nodePos", 62}}) {
        auto a = answer(spi, kind, id);
        ASSERT_EQ(a.size(), 2u) << kind;
        EXPECT_EQ(a[0].node, "1") << kind;
        EXPECT_EQ(a[1].node, "2") << kind;
        EXPECT_FALSE(a[0].totalLast);
        EXPECT_TRUE(a[1].totalLast);
    }
}

TEST_F(ValueAddedTest, CancelRecordsTellADoneCancelOfTheOrder)
{
    connect();
    login();
    kplsim::OrderRequest o;
    o.kind = kplsim::AccountKind::Stock;
    o.investorId = "S001";
    o.shareholderId = "A000000001";
    o.securityId = "600100";
    o.exchange = '1';
    o.direction = '0';
    o.limitPrice = 11.50;   // below the market: it rests
    o.volume = 100;
    o.frontId = 1;
    o.sessionId = 1;
    o.orderRef = 7;
    kplsim::SimOrder accepted;
    auto &engine = kplsim::TraderEngine::instance();
    ASSERT_EQ(engine.insertOrder(o, &accepted).errorId, 0);
    // Names the order by front, session and reference, the three values it was placed with. The
    // engine also takes the order's system id instead, as the test of the resting sell does.
    kplsim::CancelRequest c;
    c.investorId = "S001";
    c.exchange = '1';
    c.frontId = 1;
    c.sessionId = 1;
    c.orderRef = 7;
    ASSERT_EQ(engine.cancelOrder(c).errorId, 0);

    CLZVDQryOrderActionField req{};
    ASSERT_EQ(api->ReqQryOrderAction(&req, 160), 0);
    // Called for its wait alone; the whole records are in spi.cancels, filled before the event
    // that ends the answer.
    answer(spi, "cancels", 160);
    auto recs = spi.cancels.all();
    ASSERT_FALSE(recs.empty());
    for (const CLZVDOrderActionField &r : recs) {
        // The system id comes from the order the engine accepted, so an equal id ties the cancel
        // record to this order and not just to the same security.
        EXPECT_STREQ(r.OrderSysID, accepted.o.OrderSysID);
        EXPECT_EQ(r.ActionStatus, '2');   // 成功
        EXPECT_EQ(r.ActionFlag, '0');     // 撤单
        EXPECT_EQ(std::strlen(r.CancelTime), 8u);
        EXPECT_STREQ(r.SecurityID, "600100");
    }
}

TEST_F(ValueAddedTest, LoginRecordsListTheNewestFirstStartingWithThisLogin)
{
    // A login to an earlier run of the broker (as by an earlier test of the
    // same process) is not among the records of the reloaded one.
    connect();
    login();
    api->Release();
    api = nullptr;
    // The first connection is released and its events are cleared before the fixture's SetUp runs
    // again, so the next connect and login wait for new events, not for those of the earlier run.
    spi.rec.clear();
    ASSERT_NO_FATAL_FAILURE(SetUp());
    connect();
    login();
    // Today's logins, then the latest two: this one and the one before it,
    // which the terminal shows as the previous login.
    struct Case {
        int qryType;
        int requestId;
    } cases[] = {{1, 70}, {2, 71}};
    for (const Case &c : cases) {
        // Emptied for each query, so that the number of records can be compared with the number of
        // callbacks. Equal numbers also mean that no callback came without a record.
        spi.loginRecords.clear();
        CLZVDReqQryNexarityLoginRecordField req{};
        req.MarketType = '1';
        req.QryType = c.qryType;
        req.QryFlag = '1';
        ASSERT_EQ(api->ReqQryNexarityLoginRecord(&req, c.requestId), 0);
        auto a = answer(spi, "loginRecord", c.requestId);
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a.back().totalLast);
        auto recs = spi.loginRecords.all();
        ASSERT_EQ(recs.size(), a.size());
        EXPECT_STREQ(recs[0].LoginDate, kToday) << c.qryType;
        EXPECT_NE(recs[0].LoginStatus, 0);
        EXPECT_EQ(recs[0].ErrorID, 0);
        EXPECT_EQ(recs[0].MarketType, '1');
        for (size_t i = 1; i < recs.size(); ++i) {
            // Date and time joined, such as 2026121509:46:18, compare as text in the order of
            // time. Less-or-equal is used since two logins within the same second are equal here.
            std::string before = std::string(recs[i - 1].LoginDate) + recs[i - 1].LoginTime;
            EXPECT_LE(std::string(recs[i].LoginDate) + recs[i].LoginTime, before) << c.qryType;
        }
        if (c.qryType == 2) {
            // Type 2 gives exactly two records: the login just made, then the one before it. The
            // broker was reloaded, so the second comes from the history file and not from the
            // login at the start of the test.
            ASSERT_EQ(recs.size(), 2u);
            // The newest login of the history file.
            EXPECT_STREQ(recs[1].LoginDate, "20261215");
            EXPECT_STREQ(recs[1].LoginTime, "09:46:18");
            EXPECT_STREQ(recs[1].IPAddress, "10.103.86.250");
            EXPECT_EQ(recs[1].AuthMode, '0');
            EXPECT_EQ(recs[1].DeviceClass, '1');
        }
    }
}

TEST_F(ValueAddedTest, PushesFollowTheAccountAfterSubscription)
{
    connect();
    login();
    // The helper's asserts return from the helper alone. This wrapper stops the test as well, so
    // the waits below do not run without subscriptions.
    ASSERT_NO_FATAL_FAILURE(subscribeStockPushes(80, 81));
    EXPECT_EQ(spi.rec.count(kindIs("position")), 0u);   // nothing until the account changes

    buyThatTrades(kplsim::AccountKind::Stock, "S001", "A000000001");

    // The account is on two nodes, so the buy must bring at least two pushes of each sort. More
    // may follow, which is why the count is a lower bound and the nodes are gathered in a set.
    ASSERT_TRUE(spi.rec.waitCount(kindIs("position"), 2));
    ASSERT_TRUE(spi.rec.waitCount(kindIs("capitalPush"), 2));
    std::set<std::string> nodes;
    for (const Ev &e : ofKind(spi, "position")) {
        EXPECT_EQ(e.security, "600100");
        nodes.insert(e.node);
    }
    EXPECT_EQ(nodes, (std::set<std::string>{"1", "2"}));
}

TEST_F(ValueAddedTest, ARestingSellPushesThePositionItFreezesAndItsCancelFreesIt)
{
    connect();
    login();
    ASSERT_NO_FATAL_FAILURE(subscribeStockPushes(82, 83));
    kplsim::Control::setQuote("600100", '1', 12.40);
    // A sell at 12.60 with the price at 12.40 does not trade and rests. It ties up 300 of the 1000
    // shares available, so the next pushes must show 1000 - 300 = 700.
    const kplsim::SimOrder resting = order600100(kplsim::AccountKind::Stock, "S001", "A000000001", '1', 12.60, 300);
    // Looks at the newest push, not at whether the number came at some time: after the cancel the
    // latest state must be 1000 again. The recorder may be empty on the first tries, so that is
    // tested before back().
    const auto lastAvailable = [&](int64_t volume) {
        return lantest::waitFor([&] {
            auto all = spi.positions.all();
            return !all.empty() && all.back().Avl == volume;
        }, 3000);
    };
    EXPECT_TRUE(lastAvailable(700)) << "the freeze is pushed before any trade";

    kplsim::CancelRequest cancel;
    cancel.investorId = "S001";
    cancel.orderSysId = resting.o.OrderSysID;
    ASSERT_EQ(kplsim::TraderEngine::instance().cancelOrder(cancel).errorId, 0);
    EXPECT_TRUE(lastAvailable(1000)) << "and so is its release";
}

TEST_F(ValueAddedTest, CreditAccountGetsCreditPushesAndRefusesStockOnes)
{
    connect();
    login("c001", "222222", LZVD_ACCOUNT_CREDIT);
    // Sending succeeds and the refusal comes in the answer, as with queries of the wrong account
    // kind. The connection stays usable: the two credit subscriptions that follow are accepted.
    ASSERT_EQ(api->ReqSubRtnPosition(90), 0);
    EXPECT_EQ(answer(spi, "subPosition", 90)[0].errorId, LZVD_RSP_WRONG_KIND);
    ASSERT_EQ(api->ReqCreditSubRtnTradingAccount(91), 0);
    ASSERT_EQ(api->ReqSubInvestorRealTimeCreditInfo(92), 0);
    ASSERT_EQ(answer(spi, "subCreditCapital", 91)[0].errorId, 0);
    ASSERT_EQ(answer(spi, "subCreditInfo", 92)[0].errorId, 0);

    buyThatTrades(kplsim::AccountKind::Credit, "C001", "E000000002");
    ASSERT_TRUE(spi.rec.waitCount(kindIs("creditCapitalPush"), 1));
    ASSERT_TRUE(spi.rec.waitCount(kindIs("creditInfoPush"), 1));
    EXPECT_EQ(ofKind(spi, "creditInfoPush").back().node, "3");
    // Checked after the credit pushes have arrived, so the change has reached this connection and
    // still brought no stock position push.
    EXPECT_EQ(spi.rec.count(kindIs("position")), 0u);
}

// The fields the account stores copy from a position push are the broker's.
template <class Rec>
void expectPositionPushOfBroker(const Rec &r, const MIRUKPL::PositionBody &b)
{
    // BizUnitID may be shorter than the broker's AccountID, so the expected text is cut to the
    // field's size less one for the terminating zero: a field of 13 bytes would be compared with
    // the first 12 characters. The next line rules out that both are empty.
    EXPECT_EQ(std::string(r.BizUnitID), std::string(b.AccountID).substr(0, sizeof r.BizUnitID - 1));
    EXPECT_STRNE(r.BizUnitID, "");
    EXPECT_STREQ(r.SecName, b.SecurityName);
    EXPECT_EQ(r.CurPos, b.CurrentPosition);
    EXPECT_EQ(r.Avl, b.AvailablePosition);
    EXPECT_EQ(r.TdySMPos, b.TodaySMPos);
    EXPECT_EQ(r.TdyOpenVol, b.TodayOpenVolume);
    // The order of buyThatTrades is for 100 shares, so this template expects an account that made
    // that one buy today and no other opening trade.
    EXPECT_EQ(r.TdyOpenVol, 100);
    EXPECT_DOUBLE_EQ(r.TdyCms, b.TodayCommission);
    EXPECT_GT(r.TdyCms, 0.0);   // a bought-and-held position is told from an empty one by it
    EXPECT_DOUBLE_EQ(r.PreCostPrice, b.PreCostPrice);
    EXPECT_DOUBLE_EQ(r.ClsPft, b.CloseProfit);
}

// Returns a pointer into the caller's vector, null when the security is not held. The vector must
// stay alive and unchanged while the pointer is used, which is why callers keep the broker's
// positions in a variable of their own.
const MIRUKPL::PositionBody *brokerPosition(const std::vector<MIRUKPL::PositionBody> &all, const char *security)
{
    for (const auto &b : all) {
        if (std::strcmp(b.SecurityID, security) == 0)
            return &b;
    }
    return nullptr;
}

// Every change of the account is pushed: waits until the newest push shows
// the broker's final position of 600100.
template <class Rec>
bool lastPushIsFinal(const mdvatest::Recorder<Rec> &pushes, const char *investor)
{
    // One buy can bring several pushes, so the first need not be the final one. The broker is
    // asked again on each try, because its state may still move. Position and commission must both
    // agree, and a position of 0 is not accepted, so two empty states do not pass as a match.
    // After 3000 ms it gives up.
    return lantest::waitFor([&] {
        auto all = pushes.all();
        auto broker = kplsim::TraderEngine::instance().positions(investor);
        const MIRUKPL::PositionBody *b = brokerPosition(broker, "600100");
        return b && !all.empty() && all.back().CurPos == b->CurrentPosition && all.back().CurPos > 0 &&
               all.back().TdyCms == b->TodayCommission;
    }, 3000);
}

TEST_F(ValueAddedTest, AccountPushesCarryTheFiguresTheStoresCopy)
{
    connect();
    login();
    ASSERT_NO_FATAL_FAILURE(subscribeStockPushes(110, 111));
    buyThatTrades(kplsim::AccountKind::Stock, "S001", "A000000001");
    ASSERT_TRUE(lastPushIsFinal(spi.positions, "S001"));

    auto &engine = kplsim::TraderEngine::instance();
    auto broker = engine.positions("S001");
    const MIRUKPL::PositionBody *b = brokerPosition(broker, "600100");
    ASSERT_NE(b, nullptr);
    expectPositionPushOfBroker(spi.positions.all().back(), *b);

    MIRUKPL::TradingAccountBody t{};
    // t is filled anew on each try, so when the wait succeeds it holds the very state the newest
    // push agreed with, and the checks below compare against that.
    ASSERT_TRUE(lantest::waitFor([&] {
        auto all = spi.capitals.all();
        return engine.tradingAccount("S001", &t) && !all.empty() && all.back().Useful == t.UsefulMoney &&
               all.back().FrzCash == t.FrozenCash;
    }, 3000));
    CLZVDTradingAccountField c = spi.capitals.all().back();
    EXPECT_STREQ(c.ActID, t.AccountID);
    EXPECT_DOUBLE_EQ(c.FchLmt, t.FetchLimit);
    EXPECT_DOUBLE_EQ(c.FrzCms, t.FrozenCommission);
    EXPECT_DOUBLE_EQ(c.Cms, t.Commission);
    EXPECT_GT(c.Cms, 0.0);
    EXPECT_DOUBLE_EQ(c.PreDpst, t.PreDeposit);
    EXPECT_DOUBLE_EQ(c.UnDlvMny, t.UnDeliveredMoney);
    EXPECT_DOUBLE_EQ(c.PreUnDlvMny, t.PreUnDeliveredMoney);
}

TEST_F(ValueAddedTest, CreditPushesCarryTheCreditFiguresTheStoresCopy)
{
    connect();
    login("c001", "222222", LZVD_ACCOUNT_CREDIT);
    ASSERT_EQ(api->ReqCreditSubRtnPosition(120), 0);
    ASSERT_EQ(api->ReqSubInvestorRealTimeCreditInfo(121), 0);
    ASSERT_EQ(answer(spi, "subCreditPosition", 120)[0].errorId, 0);
    ASSERT_EQ(answer(spi, "subCreditInfo", 121)[0].errorId, 0);
    buyThatTrades(kplsim::AccountKind::Credit, "C001", "E000000002");
    ASSERT_TRUE(lastPushIsFinal(spi.creditPositions, "C001"));
    auto &engine = kplsim::TraderEngine::instance();
    // Compares the newest push with a fresh reading of the broker until total asset and ratio are
    // identical. The comparison is exact, so a push that carried rounded figures would not pass.
    ASSERT_TRUE(lantest::waitFor([&] {
        MIRUKPL::InvestorRealTimeCreditInfoBody now{};
        auto all = spi.creditInfos.all();
        return engine.realTimeCreditInfo("C001", &now) && !all.empty() && all.back().TotlAst == now.TotalAsset &&
               all.back().CltlRto == now.MaintenanceRatio;
    }, 3000));

    auto broker = engine.positions("C001");
    const MIRUKPL::PositionBody *b = brokerPosition(broker, "600100");
    ASSERT_NE(b, nullptr);
    CLZVDCreditPositionField r = spi.creditPositions.all().back();
    expectPositionPushOfBroker(r, *b);
    EXPECT_EQ(r.CBPos, b->CreditBuyPos);
    EXPECT_DOUBLE_EQ(r.CBAmt, b->CreditBuyAmount);
    EXPECT_DOUBLE_EQ(r.CBInstFee, b->CreditBuyInterestFee);
    EXPECT_EQ(r.CSPos, b->CreditSellPos);
    EXPECT_DOUBLE_EQ(r.CSAmt, b->CreditSellAmount);
    EXPECT_EQ(r.CltlInPos, b->CollateralInPos);

    MIRUKPL::InvestorRealTimeCreditInfoBody c{};
    ASSERT_TRUE(engine.realTimeCreditInfo("C001", &c));
    CLZVDCreditInvestorRealTimeCreditInfoField info = spi.creditInfos.all().back();
    // The terminal copies the amounts in order into the trader library's
    // record: both run from the ratio to the last circulating margin.
    const double *pushed = &info.CltlRto;
    const double *stored = &c.MaintenanceRatio;
    // Distance from the first to the last amount in bytes, divided by the size of a double, plus 1
    // because both ends count: a last field 24 bytes after the first gives 24 / 8 + 1 = 4 amounts.
    const size_t amounts = (offsetof(CLZVDCreditInvestorRealTimeCreditInfoField, CSFrzCcltMgn) -
                            offsetof(CLZVDCreditInvestorRealTimeCreditInfoField, CltlRto)) / sizeof(double) + 1;
    ASSERT_EQ(amounts, (offsetof(MIRUKPL::InvestorRealTimeCreditInfoBody, CreditSellFrozenCirculateMargin) -
                        offsetof(MIRUKPL::InvestorRealTimeCreditInfoBody, MaintenanceRatio)) / sizeof(double) + 1);
    for (size_t i = 0; i < amounts; ++i)
        EXPECT_DOUBLE_EQ(pushed[i], stored[i]) << "amount " << i;
    EXPECT_GT(info.TotlAst, 0.0);
    EXPECT_EQ(std::strlen(info.UpdTime), 8u);
}

// Holdings are worth what the last price says: a move of the price alone,
// with no order or trade, still reaches the credit pushes.
TEST_F(ValueAddedTest, CreditInfoFollowsAPriceMoveOfAHolding)
{
    connect();
    login("c001", "222222", LZVD_ACCOUNT_CREDIT);
    ASSERT_EQ(api->ReqSubInvestorRealTimeCreditInfo(121), 0);
    ASSERT_EQ(answer(spi, "subCreditInfo", 121)[0].errorId, 0);
    buyThatTrades(kplsim::AccountKind::Credit, "C001", "E000000002");
    auto &engine = kplsim::TraderEngine::instance();
    // True when the newest push shows the broker's total asset of this moment, and then hands that
    // total out. On false the caller's variable is left as it was.
    auto pushedNow = [&](double *asset) {
        MIRUKPL::InvestorRealTimeCreditInfoBody now{};
        auto all = spi.creditInfos.all();
        if (!engine.realTimeCreditInfo("C001", &now) || all.empty() || all.back().TotlAst != now.TotalAsset)
            return false;
        *asset = now.TotalAsset;
        return true;
    };
    double before = 0;
    ASSERT_TRUE(lantest::waitFor([&] { return pushedNow(&before); }, 3000));

    for (double price : {13.00, 12.10}) {
        // Counted before the price moves. Without it a push from before the move could satisfy the
        // wait, as long as the broker had not yet valued the holding anew.
        const size_t seen = spi.creditInfos.all().size();
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', price));
        double after = 0;
        ASSERT_TRUE(lantest::waitFor([&] { return spi.creditInfos.all().size() > seen && pushedNow(&after); }, 3000))
            << price;
        // The prices go from 12.40 up to 13.00 and then down to 12.10, so both directions must
        // change the total. It is compared with the one before, which the next line moves on.
        EXPECT_NE(after, before) << price;
        before = after;
    }
}

// Serves a changed copy of the fixture's history data for the rest of a test.
class ChangedHistory {
public:
    // Loads the fixture, lets the caller edit the root object in place, writes the result to a
    // folder of its own and makes the broker read that file; the fixture is left alone. Keep the
    // object in a named variable to the end of the test: its folder, and the file that queries
    // read from, go with it.
    explicit ChangedHistory(const std::function<void(QJsonObject &root)> &change)
    {
        QFile in(lantest::fixturePath("Platform/kpl", "mdva_history.json"));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(in.readAll()).object();
        change(root);
        QFile out(dir_.filePath("history.json"));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(root).toJson());
        // Closed before the file is taken, so that buffered bytes are written out when it is read.
        out.close();
        std::string why;
        EXPECT_TRUE(kplmdva::MdVaControl::useHistoryFile(out.fileName().toStdString(), &why)) << why;
    }

private:
    QTemporaryDir dir_;
};

TEST_F(ValueAddedTest, HongKongEventsAreFoundForSharesListedUnderAConnectExchange)
{
    // 00700 is traded through the Shanghai connect only; 00100 is listed in Hong Kong.
    ChangedHistory history([](QJsonObject &root) {
        // toObject() and toArray() return copies. A change at the bottom therefore has to be
        // stored back level by level, from the event up to root, or it would be lost.
        QJsonObject securities = root.value("securities").toObject();
        QJsonObject hk = securities.value("00100_3").toObject();
        QJsonArray events = hk.value("hkEvents").toArray();
        for (int i = 0; i < events.size(); ++i) {
            QJsonObject e = events[i].toObject();
            e["SecurityID"] = "00700";
            events[i] = e;
        }
        // Keys are the security code, an underscore and the exchange, so this lists 00700 under
        // exchange 1. The events are those of 00100 with the code replaced.
        securities["00700_1"] = QJsonObject{{"hkEvents", events}};
        root["securities"] = securities;
    });
    connect();
    login();
    struct Case {
        const char *security;
        int requestId;
        int errorId;
        bool records;
    } cases[] = {{"00700", 140, 0, true}, {"00100", 141, 0, true}, {"600100", 142, 0, false},
                 {"09999", 143, LZVD_RSP_UNKNOWN_SECURITY, false}};
    // The four cases separate three outcomes: records for the two Hong Kong shares, an empty
    // answer without an error for 600100, which is known but has no such events, and an error for
    // 09999, which is unknown.
    for (const Case &c : cases) {
        CLZVDQryHKshareEventField req{};
        std::strcpy(req.SecurityID, c.security);
        req.PageNum = 1;
        ASSERT_EQ(api->ReqQryHKshareEvent(&req, c.requestId), 0) << c.security;
        auto a = answer(spi, "hkEvents", c.requestId);
        EXPECT_EQ(a.front().errorId, c.errorId) << c.security;
        EXPECT_EQ(a.front().hasRecord, c.records) << c.security;
        if (c.records) {
            EXPECT_EQ(a.front().security, c.security);
        }
        EXPECT_TRUE(a.back().totalLast) << c.security;
    }
}

TEST_F(ValueAddedTest, OverLongHistoryValuesAreCutWithoutSplittingACharacter)
{
    // In GBK "A" takes one byte and 撤 two, so the text is 1 + 50 * 2 = 101 bytes, more than the
    // 80-byte field holds.
    const QString message = "A" + QString(50, QChar(0x64A4));   // "A" and fifty 撤
    ChangedHistory history([&](QJsonObject &root) {
        QJsonObject accounts = root.value("accounts").toObject();
        QJsonObject account = accounts.value("S001").toObject();
        QJsonArray orders = account.value("orders").toArray();
        QJsonObject first = orders.first().toObject();
        first["StatusMsg"] = message;
        // Far outside the range of a 32-bit integer, one on each side. The answer must carry the
        // nearest limit, 2147483647 and -2147483648, where a plain conversion from double would
        // have no defined result.
        first["VolumeTraded"] = 1e12;
        first["VolumeTotalOriginal"] = -1e12;
        orders[0] = first;
        account["orders"] = orders;
        accounts["S001"] = account;
        root["accounts"] = accounts;
    });
    connect();
    login();
    // A page of one row brings the first order of the list, the one changed above, so exactly one
    // whole record is expected in spi.orders.
    auto req = historyRequest("", "", "", 1, 1);
    ASSERT_EQ(api->ReqInquiryHistoryOrderEX(&req, 150), 0);
    answer(spi, "orders", 150);
    ASSERT_EQ(spi.orders.all().size(), 1u);
    CLZVDHistoryOrderEXField r = spi.orders.all().front();
    // 80 bytes hold "A" and 39 two-byte characters; half of the 40th is not kept.
    EXPECT_EQ(fromGbk(r.StatusMsg), message.left(40));
    EXPECT_EQ(r.VolumeTraded, INT32_MAX);
    EXPECT_EQ(r.VolumeTotalOriginal, INT32_MIN);
}

TEST_F(ValueAddedTest, ProfitAnswersWithoutPagesCarryTheWholeListAndEndOnce)
{
    // More profit records than one default page holds.
    const int count = LZVD_DEFAULT_PAGE_SIZE + 5;
    ChangedHistory history([count](QJsonObject &root) {
        QJsonObject accounts = root.value("accounts").toObject();
        // Both accounts get the long list, since the stock and the credit query are tested against
        // the same file.
        for (const char *investor : {"S001", "C001"}) {
            QJsonObject account = accounts.value(investor).toObject();
            QJsonObject sample = account.value("profits").toArray().first().toObject();
            QJsonArray profits;
            for (int i = 0; i < count; ++i) {
                // Pads i to five digits behind a 6, so entry 12 becomes 600012 and the records can
                // be told apart by their code.
                sample["SecurityID"] = QString("6%1").arg(i, 5, 10, QChar('0'));
                profits.append(sample);
            }
            account["profits"] = profits;
            accounts[investor] = account;
        }
        root["accounts"] = accounts;
    });

    struct Case {
        const char *user, *password;
        char type;
        const char *kind;
        std::function<int(CLZValueAddProApi *, int)> send;
    } cases[] = {
        {"s001", "111111", LZVD_ACCOUNT_STOCK, "profit",
         [](CLZValueAddProApi *a, int id) { CLZVDReqQryHisShareProfitField r{}; return a->ReqInquiryHisShareProfit(&r, id); }},
        {"c001", "222222", LZVD_ACCOUNT_CREDIT, "creditProfit",
         [](CLZValueAddProApi *a, int id) { CLZVDCreditQryHisShareProfitField r{}; return a->ReqCreditInquiryHisShareProfit(&r, id); }},
    };
    for (const Case &c : cases) {
        if (api)
            api->Release();
        api = nullptr;
        spi.rec.clear();
        connect();
        login(c.user, c.password, c.type);
        ASSERT_EQ(c.send(api, 130), 0) << c.kind;
        // Waits for the total flag and not with answer(), which ends at the first page flag. If
        // the list were cut into pages, the checks below would then see the flags in the middle
        // instead of a short first page.
        auto done = [&](const Ev &e) { return e.kind == c.kind && e.totalLast; };
        ASSERT_TRUE(spi.rec.waitCount(done, 1)) << c.kind;
        auto a = ofKind(spi, c.kind);
        ASSERT_EQ(a.size(), size_t(count)) << c.kind;
        for (size_t i = 0; i < a.size(); ++i) {
            // The flags are expected on the last record and nowhere before it: for a list of 20
            // records, on index 19 alone.
            bool last = i + 1 == a.size();
            EXPECT_TRUE(a[i].hasRecord);
            EXPECT_EQ(a[i].pageLast, last) << c.kind << " " << i;
            EXPECT_EQ(a[i].totalLast, last) << c.kind << " " << i;
        }
    }
}

TEST_F(ValueAddedTest, FundsFlowIsPushedForSubscribedSecurities)
{
    connect();
    // The library takes an array of writable char pointers, so the code sits in an array of its
    // own rather than in a literal.
    char id[] = "600100";
    char *list[] = {id};
    // Refused by the return value, unlike the order history query, which is taken before a login
    // and answered with an error.
    EXPECT_EQ(api->SubscribeFundsFlowMarketData(list, 1, '1'), LZVD_ERR_NOT_LOGGED_IN);
    login();
    ASSERT_EQ(api->SubscribeFundsFlowMarketData(list, 1, '1'), 0);
    kplsim::Control::setQuote("600100", '1', 12.60);
    // A move of a security that was not subscribed. It is made before the wait, so a wrong push
    // has a chance to be recorded before the events are checked.
    kplsim::Control::setQuote("000100", '2', 21.70);
    ASSERT_TRUE(spi.rec.waitCount(kindIs("fundsFlow"), 1));
    for (const Ev &e : ofKind(spi, "fundsFlow"))
        EXPECT_EQ(e.security, "600100");
}

TEST_F(ValueAddedTest, DisconnectEndsTheSessionAndReconnectNeedsALogin)
{
    connect();
    login();
    ASSERT_TRUE(kplsim::Control::dropFront(kVaFront));
    ASSERT_TRUE(spi.rec.waitCount(kindIs("disconnected"), 1));
    CLZVDQryInvestorField inv{};
    // While the front is down the call itself fails, so there is no answer to wait for. After the
    // reconnect the same request is taken again, and now the answer says that nobody is logged in:
    // the login does not carry over.
    EXPECT_EQ(api->ReqQryInvestor(&inv, 100), LZVD_ERR_NOT_CONNECTED);
    ASSERT_TRUE(kplsim::Control::restoreFront(kVaFront));
    // The recorder still holds the first connection, so the reconnect is the second.
    ASSERT_TRUE(spi.rec.waitCount(kindIs("connected"), 2));
    ASSERT_EQ(api->ReqQryInvestor(&inv, 101), 0);
    EXPECT_EQ(answer(spi, "investor", 101)[0].errorId, LZVD_RSP_NOT_LOGGED_IN);
}

TEST_F(ValueAddedTest, TheBrokersTestDirectivesApplyToTheNextRequest)
{
    connect();
    login();
    CLZVDQryInvestorField inv{};
    kplsim::Control::refuseNextRequest(-42);
    // The refusal set above is the call's own return value. That no answer follows is checked
    // further down, after request 111 has been answered, so an answer to 110 has had time to
    // arrive.
    EXPECT_EQ(api->ReqQryInvestor(&inv, 110), -42);
    EXPECT_EQ(fromGbk(CLZValueAddProApi::GetErrorText(-42)).toStdString(), "请求被拒绝");
    // Only the next one: the same request goes through again.
    ASSERT_EQ(api->ReqQryInvestor(&inv, 111), 0);
    answer(spi, "investor", 111);
    EXPECT_EQ(spi.rec.count([](const Ev &e) { return e.requestId == 110; }), 0u);

    // A delayed answer comes after that of a request made later.
    kplsim::Control::delayNextRequest(400);
    // Request 112 is held back for 400 ms while 113, sent right after it, is not. Waiting for 112
    // below is therefore meant to cover both answers.
    ASSERT_EQ(api->ReqQryInvestor(&inv, 112), 0);
    ASSERT_EQ(api->ReqQryInvestor(&inv, 113), 0);
    answer(spi, "investor", 112);
    std::vector<int> order;
    for (const Ev &e : ofKind(spi, "investor")) {
        // Notes an id when it differs from the one before. The account has two nodes and so two
        // callbacks per request: 113, 113, 112, 112 becomes 113, 112. Answers that were mixed
        // would show as a longer list.
        if (e.requestId >= 112 && (order.empty() || order.back() != e.requestId))
            order.push_back(e.requestId);
    }
    EXPECT_EQ(order, (std::vector<int>{113, 112}));
}

TEST_F(ValueAddedTest, NoAnswerOfALostConnectionArrivesAfterItsDisconnection)
{
    connect();
    login();
    CLZVDQryInvestorField inv{};
    // The delay keeps the answer outstanding when the front drops. Without it the answer could
    // arrive before the disconnection, and the case would not be met.
    kplsim::Control::delayNextRequest(300);
    ASSERT_EQ(api->ReqQryInvestor(&inv, 120), 0);
    ASSERT_TRUE(kplsim::Control::dropFront(kVaFront));
    ASSERT_TRUE(spi.rec.waitCount(kindIs("disconnected"), 1));
    ASSERT_TRUE(kplsim::Control::restoreFront(kVaFront));
    ASSERT_TRUE(spi.rec.waitCount(kindIs("connected"), 2));
    // The delay of 300 ms began before the front dropped and this wait lasts 500 ms, so an answer
    // that had survived the disconnection would show by its end.
    EXPECT_FALSE(spi.rec.waitCount([](const Ev &e) { return e.requestId == 120; }, 1, 500));
}

TEST_F(ValueAddedTest, ThePasswordNeverReachesTheRequestLog)
{
    connect();
    login("s001", "111111");
    mdvatest::expectLoginLoggedWithoutSecret("va", "111111");
}

// Each query reads its account's or security's part from the history file
// as the file is then: nothing of an earlier state answers, a file that
// became unreadable or damaged is told in the answer, and one put right
// answers again.
TEST_F(ValueAddedTest, HistoryAnswersComeFromTheFileAsItIsAtEachQuery)
{
    QFile in(lantest::fixturePath("Platform/kpl", "mdva_history.json"));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray fixture = in.readAll();
    const QJsonObject root = QJsonDocument::fromJson(fixture).object();
    // Expected row counts are read from the fixture, so they follow when it is regenerated. More
    // than one row is needed, or cutting the stock account to one row would not show.
    const int stockRows = root["accounts"]["S001"]["capital"].toArray().size();
    const int creditRows = root["accounts"]["C001"]["capital"].toArray().size();
    ASSERT_GT(stockRows, 1);
    ASSERT_GT(creditRows, 1);
    // Builds file contents from a copy, leaving root as it is for the next call. A callback that
    // empties the account's object removes the account altogether rather than leaving an empty
    // one.
    auto without = [&](const std::function<void(QJsonObject &s001)> &change) {
        QJsonObject copy = root, accounts = copy["accounts"].toObject(), s001 = accounts["S001"].toObject();
        change(s001);
        if (s001.isEmpty())
            accounts.remove("S001");
        else
            accounts["S001"] = s001;
        copy["accounts"] = accounts;
        return QJsonDocument(copy).toJson();
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("history.json");
    // Written beside and renamed over, as an editor saves.
    auto put = [&](const QByteArray &bytes) {
        QFile f(path + ".new");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        // QFile::rename does not replace an existing file, so the old one is removed first. When
        // there is none, the removal fails without consequence.
        QFile::remove(path);
        ASSERT_TRUE(QFile::rename(f.fileName(), path));
    };
    // Written over in place, its size, file and time kept as they were:
    // nothing but its bytes tells the change.
    auto inPlace = [&](const QByteArray &bytes) {
        const QByteArray name = QFile::encodeName(path);
        struct stat before {};
        ASSERT_EQ(::stat(name.constData(), &before), 0);
        // The contents must have exactly the old size, since a different length would give the
        // change away.
        ASSERT_EQ(qint64(bytes.size()), qint64(before.st_size));
        QFile f(path);
        // ReadWrite keeps the file and its contents; WriteOnly alone would truncate it first.
        // Writing starts at position 0 and covers the whole length.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(bytes), bytes.size());
        f.close();
        // Writing moves the modification time, so the access and modification times read before
        // are put back, to the nanosecond that stat gave.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
    };
    put(fixture);
    std::string why;
    ASSERT_TRUE(kplmdva::MdVaControl::useHistoryFile(path.toStdString(), &why)) << why;

    // The credit account on a second connection of its own.
    Spi creditSpi;
    // Released through the deleter when the test ends, also after a failed assert. It is declared
    // after creditSpi and so goes first, while its receiver still exists.
    std::unique_ptr<CLZValueAddProApi, void (*)(CLZValueAddProApi *)> credit(
        CLZValueAddProApi::CreateInfoQryApi(), [](CLZValueAddProApi *a) { a->Release(); });
    credit->RegisterFront(kVaHost, kVaPort);
    credit->RegisterSpi(&creditSpi);
    credit->Init(true);
    ASSERT_TRUE(creditSpi.rec.waitCount(kindIs("connected"), 1));
    CLZVDReqUserLoginField creditLogin{};
    std::strcpy(creditLogin.UserID, "c001");
    std::strcpy(creditLogin.Password, "222222");
    creditLogin.AccountType = LZVD_ACCOUNT_CREDIT;
    ASSERT_EQ(credit->ReqUserLogin(&creditLogin, 1), 0);
    ASSERT_EQ(answer(creditSpi, "login", 1).at(0).errorId, 0);
    connect();
    login();

    struct Answer {
        int rows = 0;
        int errorId = 0;
        std::string msg;
    };
    // Reduces an answer to its number of records and its error. An empty answer without an error
    // is thus 0 rows and code 0, which keeps it apart from a file that cannot be read.
    auto of = [](const std::vector<Ev> &a) {
        Answer out;
        for (const Ev &e : a) {
            out.rows += e.hasRecord ? 1 : 0;
            if (e.errorId != 0) {
                out.errorId = e.errorId;
                out.msg = e.msg;
            }
        }
        return out;
    };
    // One counter for both connections, raised before each request, so no id is used twice and
    // answers of earlier steps are not taken for new ones.
    int id = 400;
    CLZVDReqQryHistoryCapitalField capital{};
    capital.PageNum = 1;
    // The largest page, so that an account's capital rows come as one page and can be counted from
    // a single answer.
    capital.PageSize = LZVD_MAX_PAGE_SIZE;
    auto stockCapital = [&] {
        EXPECT_EQ(api->ReqInquiryHistoryCapital(&capital, ++id), 0);
        return of(answer(spi, "capital", id));
    };
    auto creditCapital = [&] {
        auto r = as<CLZVDCreditQryHistoryCapitalField>(capital);
        EXPECT_EQ(credit->ReqCreditInquiryHistoryCapital(&r, ++id), 0);
        return of(answer(creditSpi, "creditCapital", id));
    };
    auto loginRecords = [&] {
        CLZVDReqQryNexarityLoginRecordField r{};
        r.MarketType = '1';
        r.QryType = 2;
        EXPECT_EQ(api->ReqQryNexarityLoginRecord(&r, ++id), 0);
        return of(answer(spi, "loginRecord", id));
    };
    auto dividends = [&] {
        CLZVDQryDividendInfoField r{};
        r.ExchangeID = '1';
        std::strcpy(r.SecurityID, "600100");
        r.PageNum = 1;
        EXPECT_EQ(api->ReqInquiryDividendData(&r, ++id), 0);
        return of(answer(spi, "dividends", id));
    };

    const std::string damaged = "历史数据文件格式错误: history.json";
    const std::string unreadable = "无法打开历史数据文件: history.json";
    const QByteArray oneRow = without([](QJsonObject &s) {
        s["capital"] = QJsonArray{s["capital"].toArray().first()};
    });
    const QByteArray noStock = without([](QJsonObject &s) { s = QJsonObject(); });
    // One state of the file and what the queries must then say. The steps build on each other and
    // run in this order: "put back" after the removal shows that an error once told does not
    // stick, and the in-place steps need a file already there with the fixture's size.
    struct Step {
        const char *what;
        std::function<void()> change;
        int stockRows, creditRows, errorId;
        std::string msg;
    } steps[] = {
        {"as taken", [] {}, stockRows, creditRows, 0, ""},
        {"the stock account's capital cut to a row", [&] { put(oneRow); }, 1, creditRows, 0, ""},
        {"the stock account's part gone", [&] { put(noStock); }, 0, creditRows, 0, ""},
        {"cut in half", [&] { put(fixture.left(fixture.size() / 2)); }, 0, 0, LZVD_RSP_NO_DATA, damaged},
        {"a record broken, the size kept",
         [&] { put(QByteArray(fixture).replace("\"CustomerFund\":", "\"CustomerFund\" ")); }, 0, 0,
         LZVD_RSP_NO_DATA, damaged},
        {"removed", [&] { QFile::remove(path); }, 0, 0, LZVD_RSP_NO_DATA, unreadable},
        {"put back", [&] { put(fixture); }, stockRows, creditRows, 0, ""},
        {"every section moved in place",
         [&] {
             // "456192.0}" near the end is "456192}" as well, two spaces first.
             QByteArray moved = fixture;
             // Two spaces in front and two characters less near the end: 2 + n - 2 = n bytes, with
             // the same values. What lies between has moved by two bytes, so places remembered
             // from the earlier reading would point wrong although size and time are unchanged.
             const int at = moved.lastIndexOf(".0}");
             ASSERT_GT(at, 0);
             inPlace("  " + moved.remove(at, 2));
         },
         stockRows, creditRows, 0, ""},
        {"a record broken in place",
         [&] { inPlace(QByteArray(fixture).replace("\"CustomerFund\":", "\"CustomerFund\" ")); }, 0, 0,
         LZVD_RSP_NO_DATA, damaged},
        {"put back again", [&] { put(fixture); }, stockRows, creditRows, 0, ""},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        // The file changes while both connections are open and logged in, so what they answer next
        // comes without a new login or another call to useHistoryFile.
        step.change();
        const Answer s = stockCapital(), c = creditCapital();
        EXPECT_EQ(s.rows, step.stockRows);
        EXPECT_EQ(c.rows, step.creditRows);
        // Login records and dividends are asked too: in the damaged steps a broken capital record
        // is told even by queries that do not concern capital.
        for (const Answer &a : {s, c, loginRecords(), dividends()}) {
            EXPECT_EQ(a.errorId, step.errorId);
            EXPECT_EQ(a.msg, step.msg);
        }
    }

    // A damaged file is refused when it is taken, and the one before goes on.
    const QString other = dir.filePath("other.json");
    QFile bad(other);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The comma before the closing bracket is not valid JSON. It stands on the first line, which
    // is the line the message must name.
    bad.write("{\"accounts\": {\"S001\": {\"capital\": [1,]}}}\n");
    bad.close();
    EXPECT_FALSE(kplmdva::MdVaControl::useHistoryFile(other.toStdString(), &why));
    // rfind with position 0 tests for the beginning, so what follows the line number is free. The
    // full path is given here, while the answers to a client name just history.json.
    EXPECT_EQ(why.rfind("历史数据文件格式错误: " + other.toStdString() + " (第1行", 0), 0u) << why;
    EXPECT_EQ(kplmdva::MdVaControl::historyFile(), path.toStdString());
    EXPECT_EQ(stockCapital().rows, stockRows);
}

} // namespace

namespace {

// The shipped history file must serve every stock and credit account of the
// shipped broker data: a regenerated broker file needs a regenerated history.
TEST(ValueAddedDefaultData, CoversEveryAccountOfTheDefaultBroker)
{
    // An environment variable of this name takes the place of the folder compiled in, so the test
    // can run against files that lie elsewhere.
    const QString bin = qEnvironmentVariable("LAN_BIN_DIR", QStringLiteral(LAN_BIN_DIR));
    QString error;
    ASSERT_TRUE(kplsim::Control::useDataFile(bin + "/data/api/kpl/sim/broker.json", &error)) << error.toStdString();
    std::string why;
    ASSERT_TRUE(kplmdva::MdVaControl::useHistoryFile(std::string(), &why)) << why;
    EXPECT_EQ(kplmdva::MdVaControl::historyFile(), kplmdva::VaHistory::defaultFile());
    int served = 0;
    for (const auto &a : kplsim::Core::instance().accounts()) {
        if (a.kind == kplsim::AccountKind::Option)
            continue;
        for (const char *section : {"orders", "capital"}) {
            kplmdva::VaHistory::Section h;
            // The assert stops at the first account whose section cannot be read, and why says
            // what was wrong; a section that is there but empty is reported and the loops go on.
            ASSERT_TRUE(kplmdva::VaHistory::instance().section(kplmdva::VaHistory::Of::Account, a.investorId, section, &h, &why))
                << why;
            EXPECT_FALSE(h.rows.isEmpty()) << a.investorId << " " << section;
        }
        // Counts the accounts looked at, because a list with none, or with option accounts alone,
        // would pass the loops without a check.
        ++served;
    }
    EXPECT_GT(served, 0);
}

// The store multiplies the float shares by 10000: the data counts in
// ten-thousands of shares, for companies of 1 million to 1 trillion shares.
TEST(ValueAddedDefaultData, EquityStructureCountsInTenThousandsOfShares)
{
    QFile file(QString::fromStdString(kplmdva::VaHistory::defaultFile()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QJsonObject securities = QJsonDocument::fromJson(file.readAll()).object().value("securities").toObject();
    int seen = 0;
    for (auto it = securities.begin(); it != securities.end(); ++it) {
        for (const auto &v : it.value().toObject().value("equity").toArray()) {
            const double total = v.toObject().value("TotalShares").toDouble();
            const double floating = v.toObject().value("FloatShares").toDouble();
            // In units of 10000 shares, 1e2 is 1e2 * 1e4 = 1 million shares and 1e8 is 1 trillion.
            // A file that counted single shares would give a company of 5 billion shares as 5e9,
            // above the upper bound.
            EXPECT_GE(total, 1e2) << it.key().toStdString();
            EXPECT_LE(total, 1e8) << it.key().toStdString();
            EXPECT_GT(floating, 0.0);
            EXPECT_LE(floating, total);
            ++seen;
        }
    }
    EXPECT_GT(seen, 0);
}

} // namespace

TEST_F(ValueAddedTest, ADayTheCounterClosedIsAnsweredWithItsCloseInPlaceOfThePast)
{
    // The past has a row of the counter's day too; the counter's close replaces it.
    ChangedHistory history([](QJsonObject &root) {
        QJsonObject accounts = root.value("accounts").toObject();
        QJsonObject s = accounts.value("S001").toObject();
        QJsonArray capital = s.value("capital").toArray();
        QJsonObject row = capital.last().toObject();
        // A copy of the newest past row, moved to the counter's day and given a fund of 1.0. If
        // past and close were simply joined, the query below would get three rows: one for
        // 20261215 and two for this day.
        row["TradingDay"] = kToday;
        row["CustomerFund"] = 1.0;
        capital.append(row);
        s["capital"] = capital;
        accounts["S001"] = s;
        root["accounts"] = accounts;
    });
    connect();
    login();
    // The buy comes before the day is closed, so the close has a trade, a capital row and a fund
    // flow, the three things asked for below.
    buyThatTrades(kplsim::AccountKind::Stock, "S001", "A000000001");
    ASSERT_EQ(kplsim::Control::advanceTradingDay(), "20261217");

    CLZVDReqQryHistoryCapitalField cap{};
    std::strcpy(cap.BeginDate, "20261215");
    std::strcpy(cap.EndDate, kToday);
    cap.PageNum = 1;
    ASSERT_EQ(api->ReqInquiryHistoryCapital(&cap, 300), 0);
    auto c = answer(spi, "capital", 300);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0].date, "20261215");
    EXPECT_EQ(c[1].date, kToday);

    auto req = historyRequest(kToday, kToday, "", 0, 1);
    auto trades = as<CLZVDReqQryHistoryTradeEXField>(req);
    ASSERT_EQ(api->ReqInquiryHistoryTradeEX(&trades, 301), 0);
    auto t = answer(spi, "trades", 301);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(t[0].hasRecord);
    EXPECT_EQ(t[0].security, "600100");

    // The day's money movement is in its fund flow.
    auto flowReq = as<CLZVDReqQryHistoryFundDetailField>(cap);
    ASSERT_EQ(api->ReqInquiryHistoryFundDetail(&flowReq, 302), 0);
    auto f = answer(spi, "fundDetails", 302);
    ASSERT_FALSE(f.empty());
    // The range starts on 20261215, so rows of the past may come first; the closed day's row has
    // to be the last one.
    EXPECT_TRUE(f.back().hasRecord);
    EXPECT_EQ(f.back().date, kToday);
    EXPECT_EQ(f.back().security, "600100");
}

namespace {

// A digit changed within the holdings of a closed day's file: its size,
// header, index and JSON hold, its holdings' checksum does not.
void damageHoldings(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // Searches for the holdings after the start of the sections, so an equal key further up in the
    // file is passed over.
    int at = bytes.indexOf("\"holds\":[", bytes.indexOf("\"sections\":{"));
    ASSERT_GT(at, 0) << path.toStdString();
    at = bytes.indexOf("\"Position\":", at) + int(std::strlen("\"Position\":"));
    // Swaps one digit for another: 1 becomes 2 and a different digit becomes 1. The length stays
    // the same and the value is sure to change.
    bytes[at] = bytes[at] == '1' ? '2' : '1';
    ASSERT_TRUE(QJsonDocument::fromJson(bytes).isObject());
    // readAll leaves the position at the end; without going back to 0 the write would append a
    // second copy.
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

// S001 holds one security: each day the counter closes is one holding row.
// Its four days kept as files in a folder, 历史持仓 a row a page: the pages
// run through the days in order, and a page reads only the day its row
// comes from. With the second day's holdings damaged, the pages of the
// other days answer as before and leave its file as it is; the page of its
// row meets it, sets it aside and answers with the day named, not with
// the next day's row, and every page of its dates names it from then on.
TEST_F(ValueAddedTest, AHistoryPageReadsOnlyTheDaysItsRowsComeFromAndNamesADamagedOne)
{
    QTemporaryDir folder;
    // Set before a day is closed, so that the close of each of the four days leaves its file in
    // this folder.
    kplsim::TraderEngine::instance().keepHistoryIn("S001", folder.path().toStdString());
    std::vector<std::string> days{kToday};
    // Four closes give five dates with the first; the last is the open day and is dropped, leaving
    // days[0] to days[3], one per file.
    for (int day = 0; day < 4; ++day)
        days.push_back(kplsim::Control::advanceTradingDay());
    days.pop_back();   // today
    for (const std::string &day : days)
        ASSERT_TRUE(QFile::exists(folder.filePath(QString::fromStdString("history_S001_" + day + ".json")))) << day;
    connect();
    login();
    int id = 500;
    const auto page = [&](int pageNum) {
        // With one row a page and one holding a day, page p answers with days[p - 1]: page 2 is
        // days[1], the day damaged later.
        auto req = as<CLZVDReqQryHistoryHoldField>(historyRequest(kToday, days.back().c_str(), "", 1, pageNum));
        EXPECT_EQ(api->ReqInquiryHistoryHold(&req, ++id), 0);
        return answer(spi, "holds", id);
    };
    for (int p = 1; p <= 4; ++p) {
        const std::vector<Ev> a = page(p);
        ASSERT_EQ(a.size(), 1u) << "page " << p;
        EXPECT_EQ(a[0].errorId, 0) << a[0].msg;
        EXPECT_EQ(a[0].date, days[size_t(p - 1)]);
        EXPECT_EQ(a[0].totalLast, p == 4);
    }

    const QString second = folder.filePath(QString::fromStdString("history_S001_" + days[1] + ".json"));
    ASSERT_NO_FATAL_FAILURE(damageHoldings(second));
    QFile f(second);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray damaged = f.readAll();
    f.close();
    // Page 2 is left out: it is the one that must meet the damage. The bytes are compared after
    // each page, because a reader that had noticed the bad checksum would set the file aside, and
    // opening it here would fail.
    for (int p : {1, 3, 4}) {
        const std::vector<Ev> a = page(p);
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].errorId, 0) << a[0].msg;
        EXPECT_EQ(a[0].date, days[size_t(p - 1)]) << "page " << p;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), damaged) << "page " << p << " reads nothing of the second day";
        f.close();
    }
    const std::string told = days[1] + "的历史无法读取,下次启动时重建";
    // The order matters: page 2 comes first and finds the damage, after which pages 1 and 4,
    // answered without an error a moment ago, name the day as well. Asked before page 2 they would
    // still have given their rows.
    for (int p : {2, 1, 4}) {
        const std::vector<Ev> a = page(p);
        ASSERT_EQ(a.size(), 1u) << "page " << p;
        EXPECT_FALSE(a[0].hasRecord);
        EXPECT_EQ(a[0].errorId, LZVD_RSP_NO_DATA);
        EXPECT_EQ(a[0].msg, told);
        EXPECT_TRUE(a[0].totalLast);
    }
    EXPECT_FALSE(QFile::exists(second)) << "set aside";
    // Pages of the other days alone need none of it.
    auto req = as<CLZVDReqQryHistoryHoldField>(historyRequest(days[2].c_str(), days[3].c_str(), "", 1, 1));
    ASSERT_EQ(api->ReqInquiryHistoryHold(&req, ++id), 0);
    const std::vector<Ev> a = answer(spi, "holds", id);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].errorId, 0) << a[0].msg;
    EXPECT_EQ(a[0].date, days[2]);
}

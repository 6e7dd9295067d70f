// Contract of the level-1 market-data library as the terminal uses it.

#include "MiruLev1Api.h"
#include "mdva_test_support.h"

#include <cstring>

using namespace MIRULEV1API;
using mdvatest::fromGbk;

namespace {

// One callback, flattened to plain values so a test can look at it after the callback has
// returned. Spi fills it by position in braces, so the order of the first nine members, up to
// hasRecord, is relied on; a new member belongs at the end.
struct Ev {
    // Tag the tests select by. It is not one per callback: the five subscription answers share
    // "sub".
    std::string kind;
    int requestId = 0;
    // Zero also when the answer came without an info record; for "disconnected" it holds the
    // reason instead.
    int errorId = 0;
    std::string msg;        // UTF-8
    // A "login" event puts the user id here, as it has no security.
    std::string security;
    char exchange = 0;
    // Which price this is depends on the kind: the closing price for "afterhours", the IOPV for
    // "iopv", otherwise the last price. Answers without a quote leave it 0.
    double price = 0;
    bool last = false;
    // Filled for "login" and "mirror" alone; on other kinds false says nothing about the record.
    bool hasRecord = false;
    // From here down the members are filled for "full" events and stay 0 on other kinds.
    double bidPrice1 = 0;
    double bidPrice2 = 0;
    double upperLimit = 0;
    int64_t bidVolume1 = 0;
    int64_t askVolume1 = 0;
};

// Receiver that turns callbacks into Ev entries. The library calls it on its own thread while the
// test thread waits on rec, so a test should wait for an event before it looks at what came with
// it.
class Spi : public CMIRUMkplXMdSpi {
public:
    mdvatest::Recorder<Ev> rec;
    void OnFrontConnected() override { rec.add({"connected"}); }
    void OnFrontDisconnected(int reason) override { rec.add({"disconnected", 0, reason}); }
    void OnRspUserLogin(CMIRUMkplRspUserLoginField *p, CMIRUMkplRspInfoField *rsp, int id, bool last) override
    {
        // The info record may be null, which counts as success with no text. The text arrives in
        // GBK and is converted, so that it compares equal to the UTF-8 literals in the tests.
        Ev e{"login", id, rsp ? rsp->ErrorID : 0, rsp ? fromGbk(rsp->ErrorMsg).toStdString() : ""};
        e.hasRecord = p != nullptr;
        e.security = p ? p->UserID : "";
        e.last = last;
        rec.add(e);
    }
    void OnRspUserLogout(CMIRUMkplUserLogoutField *, CMIRUMkplRspInfoField *rsp, int id, bool last) override
    {
        // The empty strings and zeros only hold the places of msg, security, exchange and price,
        // so that last lands in the eighth member.
        rec.add({"logout", id, rsp ? rsp->ErrorID : 0, "", "", 0, 0, last});
    }
    // Common body of the subscribe and unsubscribe answers. These callbacks carry no request id,
    // so requestId stays 0 and a test tells answers apart by their count or by clearing the
    // recorder first.
    void sub(const char *kind, CMIRUMkplSpecificSecurityField *s, CMIRUMkplRspInfoField *rsp, bool last)
    {
        rec.add({kind, 0, rsp ? rsp->ErrorID : 0, rsp ? fromGbk(rsp->ErrorMsg).toStdString() : "",
                 s ? s->SecurityID : "", s ? s->ExchangeID : char(0), 0, last});
    }
    void OnRspSubMarketData(CMIRUMkplSpecificSecurityField *s, CMIRUMkplRspInfoField *r, bool l) override { sub("sub", s, r, l); }
    void OnRspUnSubMarketData(CMIRUMkplSpecificSecurityField *s, CMIRUMkplRspInfoField *r, bool l) override { sub("unsub", s, r, l); }
    void OnRspSubSimplifyMarketData(CMIRUMkplSpecificSecurityField *s, CMIRUMkplRspInfoField *r, bool l) override { sub("sub", s, r, l); }
    void OnRspSubIOPV(CMIRUMkplSpecificSecurityField *s, CMIRUMkplRspInfoField *r, bool l) override { sub("sub", s, r, l); }
    void OnRspSubSPMarketData(CMIRUMkplSpecificSecurityField *s, CMIRUMkplRspInfoField *r, bool l) override { sub("sub", s, r, l); }
    void OnRspSubPHMarketData(CMIRUMkplSpecificSecurityField *s, CMIRUMkplRspInfoField *r, bool l) override { sub("sub", s, r, l); }
    void OnRspInquiryMarketDataMirror(CMIRUMkplMarketDataField *p, CMIRUMkplRspInfoField *rsp, int id, bool last) override
    {
        rec.add({"mirror", id, rsp ? rsp->ErrorID : 0, "", p ? p->SecurityID : "", p ? p->ExchangeID : char(0),
                 p ? p->LastPrice : 0, last, p != nullptr});
    }
    void OnRtnMarketData(CMIRUMkplMarketDataField *p) override
    {
        // Copied before the event is recorded: a test waits for the event and then reads full,
        // which with the order reversed could still be the previous quote.
        full = *p;
        // The msg member carries the security's name here, not an error text.
        Ev e{"full", 0, 0, fromGbk(p->SecurityName).toStdString(), p->SecurityID, p->ExchangeID, p->LastPrice};
        e.bidPrice1 = p->BidPrice1;
        e.bidPrice2 = p->BidPrice2;
        e.upperLimit = p->UpperLimitPrice;
        e.bidVolume1 = p->BidVolume1;
        e.askVolume1 = p->AskVolume1;
        rec.add(e);
    }
    void OnRtnSimplifyMarketData(CMIRUMkplSimplifyMarketDataField *p) override
    {
        rec.add({"simple", 0, 0, "", p->SecurityID, p->ExchangeID, p->LastPrice});
    }
    void OnRtnIOPV(CMIRUMkplIOPVField *p) override { rec.add({"iopv", 0, 0, "", p->SecurityID, p->ExchangeID, p->IOPV}); }
    void OnRtnSPMarketData(CMIRUMkplMarketDataField *p) override
    {
        rec.add({"option", 0, 0, "", p->SecurityID, p->ExchangeID, p->LastPrice});
    }
    void OnRtnPHMarketData(CMIRUMkplPHMarketDataField *p) override
    {
        rec.add({"afterhours", 0, 0, "", p->SecurityID, p->ExchangeID, p->ClosePrice});
    }
    // There is one record for whatever security was quoted last, so a test with several
    // subscriptions has to know which quote came last before reading it.
    CMIRUMkplMarketDataField full{};   // last full quote (read after waiting)
};

// Copies the matching events in the order recorded, so front() is the earliest and back() the
// latest. The result may be empty; callers wait for the event before they take either end.
std::vector<Ev> ofKind(const Spi &spi, const char *kind)
{
    std::vector<Ev> out;
    for (const Ev &e : spi.rec.all()) {
        if (e.kind == kind)
            out.push_back(e);
    }
    return out;
}

// The predicate keeps the pointer, not the text, so the argument must outlive it; the callers pass
// string literals or table entries. The comparison is by content, as e.kind is a std::string.
auto kindIs(const char *kind) { return [kind](const Ev &e) { return e.kind == kind; }; }

// Fixture with one client and one receiver. The usual order is connect(), login(), then sub();
// start() alone serves tests that expect no connection or use another front.
class Level1Test : public mdvatest::BrokerTest {
protected:
    void TearDown() override
    {
        // Released while spi still exists, as the library calls into it until then. A test that
        // releases the client itself sets api to nullptr, which keeps this from releasing it a
        // second time.
        if (api)
            api->Release();
    }

    // Returns without waiting for the connection. It overwrites api, so an earlier client must be
    // released first.
    void start(const char *front)
    {
        api = CMIRUMkplXMdApi::CreateMkplXMdApi('0', '0');
        // The receiver is registered before Init starts connecting, so the first "connected" has
        // somewhere to go.
        api->RegisterSpi(&spi);
        api->RegisterFront(front);
        api->Init("");
    }
    void connect()
    {
        start(kMdFront);
        ASSERT_TRUE(spi.rec.waitCount(kindIs("connected"), 1));
    }
    // Logs in and requires success. It waits for the first "login" event in the recorder, which an
    // earlier login would already satisfy, so a second login in the same test has to send its own
    // request and wait for a count of 2.
    void login(const char *user = "s001", const char *password = "")
    {
        CMIRUMkplReqUserLoginField req{};
        std::strcpy(req.UserID, user);
        req.LoginMode = '0';
        std::strcpy(req.Password, password);
        // A return of 0 only means that the request was sent; whether the user was accepted comes
        // in the callback checked below.
        ASSERT_EQ(api->ReqUserLogin(&req, 1), 0);
        ASSERT_TRUE(spi.rec.waitCount(kindIs("login"), 1));
        ASSERT_EQ(ofKind(spi, "login").back().errorId, 0) << ofKind(spi, "login").back().msg;
    }
    // Takes the operation as a member pointer, so that every subscribe and unsubscribe call of
    // this signature can go through it with a list of one security.
    int sub(int (CMIRUMkplXMdApi::*fn)(char *[], int, char), const char *id, char exchange)
    {
        // The interface wants writable strings, hence the copy. At most 31 of the 32 zeroed bytes
        // are filled, so the id stays terminated.
        char buf[32] = {};
        std::strncpy(buf, id, 31);
        char *list[] = {buf};
        return (api->*fn)(list, 1, exchange);
    }

    CMIRUMkplXMdApi *api = nullptr;
    Spi spi;
};

TEST_F(Level1Test, ConnectsInTheBackgroundAndCallsBackOnItsOwnThread)
{
    start(kMdFront);
    EXPECT_TRUE(spi.rec.waitCount(kindIs("connected"), 1));
    EXPECT_FALSE(spi.rec.sawMainThread());
}

// Each front is tried with its own client and receiver, so a connection from one could not be
// taken for another's. Success is that nothing arrives, so every round waits out its whole time
// limit.
TEST_F(Level1Test, AFrontThatNamesNoSimulatedFrontNeverConnects)
{
    for (const char *front : {"tcp://127.0.0.1:1", "tcp://127.0.0.1:17301" /* a value-added front */, ""}) {
        Spi other;
        CMIRUMkplXMdApi *a = CMIRUMkplXMdApi::CreateMkplXMdApi('0', '0');
        a->RegisterSpi(&other);
        a->RegisterFront(front);
        a->Init("");
        EXPECT_FALSE(other.rec.waitCount(kindIs("connected"), 1, 300)) << front;
        a->Release();
    }
}

// A password is compared only when one is given: s001 passes with an empty one and fails with
// 999999. An empty user is refused even though its password is empty too.
TEST_F(Level1Test, LoginChecksTheUserAndAnyPasswordGiven)
{
    struct Case {
        const char *user;
        const char *password;
        int errorId;
    } cases[] = {
        {"s001", "", MIRU_LEV1_RSP_OK},          // the terminal sends no password
        {"s001", "111111", MIRU_LEV1_RSP_OK},
        {"s001", "999999", MIRU_LEV1_RSP_BAD_LOGIN},
        {"nobody", "", MIRU_LEV1_RSP_BAD_LOGIN},
        {"", "", MIRU_LEV1_RSP_BAD_LOGIN},
    };
    for (const Case &c : cases) {
        // Every case needs a fresh connection, because a second login on the same one is refused
        // whatever the user and password are.
        Spi s;
        CMIRUMkplXMdApi *a = CMIRUMkplXMdApi::CreateMkplXMdApi('0', '0');
        a->RegisterSpi(&s);
        a->RegisterFront(kMdFront);
        a->Init("");
        ASSERT_TRUE(s.rec.waitCount(kindIs("connected"), 1));
        CMIRUMkplReqUserLoginField req{};
        std::strcpy(req.UserID, c.user);
        std::strcpy(req.Password, c.password);
        // Wrong credentials are still accepted for sending; the refusal comes in the answer, which
        // repeats the request id 42.
        ASSERT_EQ(a->ReqUserLogin(&req, 42), 0);
        ASSERT_TRUE(s.rec.waitCount(kindIs("login"), 1));
        Ev e = ofKind(s, "login").back();
        EXPECT_EQ(e.errorId, c.errorId) << c.user << "/" << c.password;
        EXPECT_EQ(e.requestId, 42);
        EXPECT_TRUE(e.last);
        // The answer carries a login record on success only, and the user id in it is what
        // e.security is compared with below.
        EXPECT_EQ(e.hasRecord, c.errorId == 0);
        if (c.errorId != 0)
            EXPECT_EQ(e.msg, "用户名或密码错误");
        else
            EXPECT_EQ(e.security, c.user);
        a->Release();
    }
}

TEST_F(Level1Test, SecondLoginOnTheSameConnectionIsRefusedInItsAnswer)
{
    connect();
    login();
    CMIRUMkplReqUserLoginField req{};
    std::strcpy(req.UserID, "s001");
    ASSERT_EQ(api->ReqUserLogin(&req, 2), 0);
    // Counts are cumulative: the login made by login() is the first event, the refusal the second.
    ASSERT_TRUE(spi.rec.waitCount(kindIs("login"), 2));
    EXPECT_EQ(ofKind(spi, "login").back().errorId, MIRU_LEV1_RSP_ALREADY_LOGGED_IN);
}

TEST_F(Level1Test, BadRequestsAreRefusedWithAChineseTextAndNoAnswer)
{
    connect();
    login();
    // Drops the "connected" and "login" events; the last check accepts any event at all and would
    // otherwise find these.
    spi.rec.clear();

    CMIRUMkplReqUserLoginField longUser{};
    mdvatest::fillUnterminated(longUser.UserID);
    CMIRUMkplReqUserLoginField longPassword{};
    std::strcpy(longPassword.UserID, "s001");
    mdvatest::fillUnterminated(longPassword.Password);
    CMIRUMkplInquiryMarketDataField longId{};
    longId.ExchangeID = '1';
    mdvatest::fillUnterminated(longId.SecurityID);
    char over[40];
    std::memset(over, '6', sizeof over);   // no NUL within the 31 bytes of an id
    char *overList[] = {over};
    char ok[] = "600100";
    char *okList[] = {ok};

    // The lambdas bring calls of different signatures into one table. Each case spoils one thing
    // and keeps the rest valid, as "zero count" does with a good list, so the code returned
    // belongs to that one mistake.
    struct Case {
        const char *what;
        std::function<int()> call;
        int code;
        const char *text;
    } cases[] = {
        {"unterminated user", [&] { return api->ReqUserLogin(&longUser, 3); }, MIRU_LEV1_ERR_BAD_FIELD, "请求字段超长或未以空字符结尾"},
        {"unterminated password", [&] { return api->ReqUserLogin(&longPassword, 3); }, MIRU_LEV1_ERR_BAD_FIELD, "请求字段超长或未以空字符结尾"},
        {"null login", [&] { return api->ReqUserLogin(nullptr, 3); }, MIRU_LEV1_ERR_NULL_ARG, "请求记录或证券列表为空"},
        {"over-long id", [&] { return api->SubscribeMarketData(overList, 1, '1'); }, MIRU_LEV1_ERR_BAD_FIELD, "请求字段超长或未以空字符结尾"},
        {"unterminated snapshot", [&] { return api->ReqInquiryMarketDataMirror(&longId, 4); }, MIRU_LEV1_ERR_BAD_FIELD, "请求字段超长或未以空字符结尾"},
        {"null list", [&] { return api->SubscribeMarketData(nullptr, 1, '1'); }, MIRU_LEV1_ERR_NULL_ARG, "请求记录或证券列表为空"},
        {"zero count", [&] { return api->SubscribeSimplifyMarketData(okList, 0, '1'); }, MIRU_LEV1_ERR_NULL_ARG, "请求记录或证券列表为空"},
        {"bad exchange", [&] { return api->SubscribeIOPV(okList, 1, 'Z'); }, MIRU_LEV1_ERR_BAD_FIELD, "请求字段超长或未以空字符结尾"},
    };
    for (const Case &c : cases) {
        int r = c.call();
        EXPECT_EQ(r, c.code) << c.what;
        EXPECT_EQ(fromGbk(CMIRUMkplXMdApi::GetErrorText(r)).toStdString(), c.text) << c.what;
    }
    // Nothing was answered and nothing subscribed: a move of the quote stays unseen.
    kplsim::Control::setQuote("600100", '1', 12.50);
    EXPECT_FALSE(spi.rec.waitCount([](const Ev &) { return true; }, 1, 200));
}

TEST_F(Level1Test, RequestsNeedAConnectionAndALogin)
{
    start("tcp://127.0.0.1:1");
    EXPECT_EQ(sub(&CMIRUMkplXMdApi::SubscribeMarketData, "600100", '1'), MIRU_LEV1_ERR_NOT_CONNECTED);
    EXPECT_EQ(api->ReqGetConnectionInfo(1), MIRU_LEV1_ERR_NOT_CONNECTED);
    // This client is released and cleared by hand because connect() below stores a new one in the
    // same pointer.
    api->Release();
    api = nullptr;

    connect();
    // The same call now gets a different code: without a connection that is reported first, and
    // the missing login only shows once connected.
    EXPECT_EQ(sub(&CMIRUMkplXMdApi::SubscribeMarketData, "600100", '1'), MIRU_LEV1_ERR_NOT_LOGGED_IN);
    EXPECT_EQ(fromGbk(CMIRUMkplXMdApi::GetErrorText(MIRU_LEV1_ERR_NOT_LOGGED_IN)).toStdString(), "尚未登录行情服务");
}

TEST_F(Level1Test, EachSubscriptionKindDeliversItsOwnQuotes)
{
    connect();
    login();
    struct Case {
        int (CMIRUMkplXMdApi::*fn)(char *[], int, char);
        const char *id;
        char exchange;
        const char *kind;
        double moveTo;
    } cases[] = {
        {&CMIRUMkplXMdApi::SubscribeMarketData, "600100", '1', "full", 12.60},
        {&CMIRUMkplXMdApi::SubscribeSimplifyMarketData, "000100", '2', "simple", 21.90},
        {&CMIRUMkplXMdApi::SubscribeIOPV, "510300", '1', "iopv", 3.990},
        {&CMIRUMkplXMdApi::SubscribeSPMarketData, "10000001", '1', "option", 0.1600},
        {&CMIRUMkplXMdApi::SubscribePHMarketData, "600100", '1', "afterhours", 12.70},
    };
    for (const Case &c : cases) {
        // All these answers are recorded as "sub", and 600100 appears in both the first and the
        // last case, so events of the previous round must go before the next is judged.
        spi.rec.clear();
        ASSERT_EQ(sub(c.fn, c.id, c.exchange), 0) << c.kind;
        // The answer, then the current quote at once.
        ASSERT_TRUE(spi.rec.waitCount(kindIs("sub"), 1)) << c.kind;
        EXPECT_EQ(ofKind(spi, "sub").front().errorId, 0) << c.kind;
        ASSERT_TRUE(spi.rec.waitCount(kindIs(c.kind), 1)) << c.kind;
        ASSERT_TRUE(kplsim::Control::setQuote(c.id, c.exchange, c.moveTo));
        // The first quote of a kind is the current one, sent on subscribing, so the wait has to be
        // for the new price and not just for the kind.
        auto moved = [&](const Ev &e) { return e.kind == c.kind && std::abs(e.price - c.moveTo) < 1e-9; };
        EXPECT_TRUE(spi.rec.waitCount(moved, 1)) << c.kind;
        for (const Ev &e : spi.rec.all()) {
            if (e.kind == c.kind) {
                EXPECT_EQ(e.security, c.id);
                EXPECT_EQ(e.exchange, c.exchange);
            }
        }
    }
}

TEST_F(Level1Test, FullQuoteCarriesNameLimitsAndDepth)
{
    connect();
    login();
    ASSERT_EQ(sub(&CMIRUMkplXMdApi::SubscribeMarketData, "600100", '1'), 0);
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 12.80));
    ASSERT_TRUE(spi.rec.waitCount([](const Ev &e) { return e.kind == "full" && std::abs(e.price - 12.80) < 1e-9; }, 1));
    EXPECT_EQ(ofKind(spi, "full").back().msg, "岚海科技");
    // A reference to the latest record, not a copy; it is read after the 12.80 quote arrived, and
    // the test moves nothing afterwards.
    const CMIRUMkplMarketDataField &f = spi.full;
    EXPECT_STREQ(f.TradingDay, "20261216");
    EXPECT_DOUBLE_EQ(f.PreClosePrice, 12.35);
    EXPECT_GT(f.UpperLimitPrice, f.LastPrice);
    EXPECT_LT(f.LowerLimitPrice, f.LastPrice);
    EXPECT_GE(f.AskPrice1, f.BidPrice1);
    EXPECT_GT(f.BidVolume1, 0);
    EXPECT_EQ(std::strlen(f.UpdateTime), 8u);
    EXPECT_EQ(f.UpdateTime[2], ':');
}

// Walks a limit-up seal down from 900000 to 300000 and then opens it. While sealed, the last price
// and the best bid sit at the upper limit and nothing is offered.
TEST_F(Level1Test, ASealAtTheUpperLimitShrinksStepByStepThenReopens)
{
    connect();
    login();
    ASSERT_EQ(sub(&CMIRUMkplXMdApi::SubscribeMarketData, "600100", '1'), 0);
    for (int64_t sealed : {900000, 600000, 300000}) {
        ASSERT_TRUE(kplsim::Control::setSealedLimitUp("600100", '1', sealed));
        // The three volumes differ, so the bid volume alone tells which step a quote belongs to.
        auto sealedAt = [sealed](const Ev &e) { return e.kind == "full" && e.bidVolume1 == sealed; };
        ASSERT_TRUE(spi.rec.waitCount(sealedAt, 1));
        Ev f;
        for (const Ev &e : spi.rec.all())
            if (sealedAt(e))
                f = e;
        EXPECT_DOUBLE_EQ(f.price, f.upperLimit);
        EXPECT_DOUBLE_EQ(f.bidPrice1, f.upperLimit);
        EXPECT_LT(f.bidPrice2, f.bidPrice1);
        EXPECT_EQ(f.askVolume1, 0);
    }
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 12.50));
    auto reopened = [](const Ev &e) { return e.kind == "full" && std::abs(e.price - 12.50) < 1e-9; };
    ASSERT_TRUE(spi.rec.waitCount(reopened, 1));
    for (const Ev &e : spi.rec.all())
        if (reopened(e)) {
            // Offers are back once the price has left the limit; during the seal this volume was
            // 0.
            EXPECT_GT(e.askVolume1, 0);
        }
}

TEST_F(Level1Test, FullQuoteCarriesTradingPhaseRiskLevelAndPublishedLimits)
{
    QString error;
    // The data file is loaded before the client starts, since the front, the user and the
    // securities used below go with it. That is also why start() is called directly and not
    // connect().
    ASSERT_TRUE(kplsim::Control::useDataFile(lantest::fixturePath("Platform/kpl", "trader_business_broker.json"),
                                             &error))
        << error.toStdString();
    kplsim::Control::setQuoteInterval(0);
    start("tcp://127.0.0.1:19501");
    ASSERT_TRUE(spi.rec.waitCount(kindIs("connected"), 1));
    login("910001");
    // Moves one security and returns the full record that follows. The count taken beforehand is
    // what makes it wait for a new quote, as the snapshot already satisfies the first wait. It
    // uses EXPECT because ASSERT cannot be used in a function that returns a value.
    auto quoteOf = [&](const char *id, char exchange, double price) {
        const size_t before = ofKind(spi, "full").size();
        EXPECT_TRUE(kplsim::Control::setQuote(id, exchange, price));
        EXPECT_TRUE(spi.rec.waitCount([id](const Ev &e) { return e.kind == "full" && e.security == id; }, 1));
        EXPECT_TRUE(spi.rec.waitCount(kindIs("full"), before + 1));
        EXPECT_STREQ(spi.full.SecurityID, id);
        return spi.full;
    };
    for (const char *id : {"600300", "600999", "00700", "600100"}) {
        ASSERT_EQ(sub(&CMIRUMkplXMdApi::SubscribeMarketData, id, '1'), 0);
        // Each subscription is answered with a snapshot; wait for it so that
        // the quotes below are the last records received.
        ASSERT_TRUE(spi.rec.waitCount([id](const Ev &e) { return e.kind == "full" && e.security == id; }, 1));
    }

    // A security of risk level 2 in continuous trading, with its limits.
    CMIRUMkplMarketDataField f = quoteOf("600300", '1', 6.10);
    EXPECT_EQ(f.WarningKind, '2');
    EXPECT_EQ(f.TradingPhase, '2');
    EXPECT_GT(f.UpperLimitPrice, 6.10);
    // A suspended security is halted.
    EXPECT_EQ(quoteOf("600999", '1', 8.0).TradingPhase, '4');
    // Hong Kong connect has no daily limits to publish.
    f = quoteOf("00700", '1', 301.0);
    EXPECT_EQ(f.UpperLimitPrice, 0.0);
    EXPECT_EQ(f.LowerLimitPrice, 0.0);
    EXPECT_EQ(f.WarningKind, '0');
    // The level set during the day reaches the next quote at once.
    const size_t before = ofKind(spi, "full").size();
    ASSERT_TRUE(kplsim::Control::setRiskLevel("600100", '1', 3));
    // No price was moved here: the change of level by itself has to bring one more quote.
    ASSERT_TRUE(spi.rec.waitCount(kindIs("full"), before + 1));
    EXPECT_EQ(spi.full.WarningKind, '3');
    // One refusal for each reason: level 4 on a known security, then a valid level on an unknown
    // one.
    EXPECT_FALSE(kplsim::Control::setRiskLevel("600100", '1', 4));
    EXPECT_FALSE(kplsim::Control::setRiskLevel("999999", '1', 1));
}

// The grid engine acts only on a quote with a valid opening price, and reads
// the last price, best bid and ask and the limits.
TEST_F(Level1Test, FullQuoteKeepsTheDaysOpeningPrice)
{
    connect();
    login();
    ASSERT_EQ(sub(&CMIRUMkplXMdApi::SubscribeMarketData, "600100", '1'), 0);
    ASSERT_TRUE(spi.rec.waitCount(kindIs("full"), 1));
    CMIRUMkplMarketDataField f = spi.full;
    EXPECT_DOUBLE_EQ(f.OpenPrice, 12.35);   // the day opens at the previous close
    // One move above the opening 12.35 and one below it. The order matters, as 11.90 is the day's
    // last price and is expected again as the next day's opening.
    for (double price : {12.80, 11.90}) {
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', price));
        ASSERT_TRUE(spi.rec.waitCount([price](const Ev &e) { return e.kind == "full" && std::abs(e.price - price) < 1e-9; }, 1));
        f = spi.full;
        EXPECT_DOUBLE_EQ(f.OpenPrice, 12.35) << price;   // moves of the day leave it
        EXPECT_DOUBLE_EQ(f.LastPrice, price);
        EXPECT_GT(f.AskPrice1, 1e-5);
        EXPECT_GT(f.BidPrice1, 1e-5);
        EXPECT_LE(f.BidPrice1, f.AskPrice1);
        EXPECT_LE(f.AskPrice1, f.UpperLimitPrice);
        EXPECT_GE(f.BidPrice1, f.LowerLimitPrice);
    }
    // The next day opens at this day's last price.
    kplsim::Control::advanceTradingDay();
    // Moved to 12.00 so that the new day's quote can be told from the old ones; the opening and
    // the previous close must still read 11.90.
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 12.00));
    ASSERT_TRUE(spi.rec.waitCount([](const Ev &e) { return e.kind == "full" && std::abs(e.price - 12.00) < 1e-9; }, 1));
    EXPECT_DOUBLE_EQ(spi.full.OpenPrice, 11.90);
    EXPECT_DOUBLE_EQ(spi.full.PreClosePrice, 11.90);
}

TEST_F(Level1Test, UnknownSecurityIsAnsweredWithAnErrorAndNeverQuoted)
{
    connect();
    login();
    // The request itself succeeds with 0; that the security is unknown is learnt from the answer.
    ASSERT_EQ(sub(&CMIRUMkplXMdApi::SubscribeMarketData, "999999", '1'), 0);
    ASSERT_TRUE(spi.rec.waitCount(kindIs("sub"), 1));
    Ev e = ofKind(spi, "sub").front();
    EXPECT_EQ(e.errorId, MIRU_LEV1_RSP_UNKNOWN_SECURITY);
    EXPECT_EQ(e.msg, "证券代码不存在");
    // A stock is no option contract.
    ASSERT_EQ(sub(&CMIRUMkplXMdApi::SubscribeSPMarketData, "600100", '1'), 0);
    ASSERT_TRUE(spi.rec.waitCount(kindIs("sub"), 2));
    EXPECT_NE(ofKind(spi, "sub").back().errorId, 0);
    kplsim::Control::setQuote("600100", '1', 12.40);
    EXPECT_FALSE(spi.rec.waitCount(kindIs("option"), 1, 200));
}

TEST_F(Level1Test, UnsubscribedSecurityIsNoLongerQuoted)
{
    connect();
    login();
    ASSERT_EQ(sub(&CMIRUMkplXMdApi::SubscribeMarketData, "600100", '1'), 0);
    ASSERT_TRUE(spi.rec.waitCount(kindIs("full"), 1));
    ASSERT_EQ(sub(&CMIRUMkplXMdApi::UnSubscribeMarketData, "600100", '1'), 0);
    ASSERT_TRUE(spi.rec.waitCount(kindIs("unsub"), 1));
    // Counted after the unsubscribe answer, so quotes sent before it are not held against the
    // check.
    size_t before = spi.rec.count(kindIs("full"));
    kplsim::Control::setQuote("600100", '1', 12.45);
    EXPECT_FALSE(spi.rec.waitCount(kindIs("full"), before + 1, 200));
}

TEST_F(Level1Test, SnapshotQueryAnswersOnceWithTheLastFlag)
{
    connect();
    login();
    CMIRUMkplInquiryMarketDataField q{};
    q.ExchangeID = '2';
    std::strcpy(q.SecurityID, "000100");
    ASSERT_EQ(api->ReqInquiryMarketDataMirror(&q, 77), 0);
    ASSERT_TRUE(spi.rec.waitCount(kindIs("mirror"), 1));
    Ev e = ofKind(spi, "mirror").back();
    EXPECT_EQ(e.requestId, 77);
    EXPECT_TRUE(e.last);
    EXPECT_TRUE(e.hasRecord);
    EXPECT_EQ(e.security, "000100");
}

// Five quick moves must end in the price 12.45 with fewer than five quotes. One to four pass,
// since the moves may fall across the edge of an interval.
TEST_F(Level1Test, QuotesArePublishedAtTheConfiguredRate)
{
    connect();
    login();
    ASSERT_EQ(sub(&CMIRUMkplXMdApi::SubscribeMarketData, "600100", '1'), 0);
    ASSERT_TRUE(spi.rec.waitCount(kindIs("full"), 1));
    kplmdva::MdVaControl::setPublishInterval(300);
    size_t before = spi.rec.count(kindIs("full"));
    const double prices[] = {12.41, 12.42, 12.43, 12.44, 12.45};
    for (double p : prices)
        kplsim::Control::setQuote("600100", '1', p);
    ASSERT_TRUE(spi.rec.waitCount([](const Ev &e) { return e.kind == "full" && std::abs(e.price - 12.45) < 1e-9; }, 1));
    // Moves inside one interval reach the subscriber as one quote, the latest.
    EXPECT_LT(spi.rec.count(kindIs("full")) - before, 5u);
}

TEST_F(Level1Test, DisconnectDropsTheSessionAndReconnectNeedsANewLogin)
{
    connect();
    login();
    ASSERT_EQ(sub(&CMIRUMkplXMdApi::SubscribeMarketData, "600100", '1'), 0);
    ASSERT_TRUE(spi.rec.waitCount(kindIs("full"), 1));

    ASSERT_TRUE(kplsim::Control::dropFront(kMdFront));
    ASSERT_TRUE(spi.rec.waitCount(kindIs("disconnected"), 1));
    EXPECT_NE(ofKind(spi, "disconnected").back().errorId, 0);   // the reason
    // The first connection still counts as one, so waiting for two shows that the client stays
    // disconnected while the front is down.
    EXPECT_FALSE(spi.rec.waitCount(kindIs("connected"), 2, 200));

    ASSERT_TRUE(kplsim::Control::restoreFront(kMdFront));
    // The client comes back by itself; Init is not called again.
    ASSERT_TRUE(spi.rec.waitCount(kindIs("connected"), 2));
    EXPECT_EQ(sub(&CMIRUMkplXMdApi::SubscribeMarketData, "600100", '1'), MIRU_LEV1_ERR_NOT_LOGGED_IN);

    // The old subscription is gone: after a new login nothing comes unasked.
    CMIRUMkplReqUserLoginField req{};
    std::strcpy(req.UserID, "s001");
    ASSERT_EQ(api->ReqUserLogin(&req, 9), 0);
    // Waits for two logins, the one from before the drop included; login() would be content with
    // that old one.
    ASSERT_TRUE(spi.rec.waitCount(kindIs("login"), 2));
    size_t before = spi.rec.count(kindIs("full"));
    kplsim::Control::setQuote("600100", '1', 12.55);
    EXPECT_FALSE(spi.rec.waitCount(kindIs("full"), before + 1, 200));
}

TEST_F(Level1Test, ReleaseStopsEveryCallback)
{
    connect();
    login();
    ASSERT_EQ(sub(&CMIRUMkplXMdApi::SubscribeMarketData, "600100", '1'), 0);
    ASSERT_TRUE(spi.rec.waitCount(kindIs("full"), 1));
    api->Release();
    api = nullptr;
    // Counts events of every kind, so neither the quote move nor the dropped front below may add a
    // single one.
    size_t before = spi.rec.all().size();
    kplsim::Control::setQuote("600100", '1', 12.66);
    kplsim::Control::dropFront(kMdFront);
    EXPECT_FALSE(spi.rec.waitCount([](const Ev &) { return true; }, before + 1, 200));
}

// Releases the client from its own "connected" callback, on the library's thread, where a Release
// that waited for that thread to finish would block for good.
TEST_F(Level1Test, ReleaseFromInsideACallbackDoesNotHang)
{
    struct Releasing : Spi {
        // The callback needs the client it belongs to; this is set before Init, which is when
        // callbacks can begin.
        CMIRUMkplXMdApi *api = nullptr;
        void OnFrontConnected() override
        {
            Spi::OnFrontConnected();
            api->Release();
            // The test may let this object go only once the call is back.
            rec.add({"released"});
        }
    } s;
    s.api = CMIRUMkplXMdApi::CreateMkplXMdApi('0', '0');
    s.api->RegisterSpi(&s);
    s.api->RegisterFront(kMdFront);
    s.api->Init("");
    // "released" is recorded after Release has returned, so seeing it shows the call came back,
    // and it keeps s alive until then.
    EXPECT_TRUE(s.rec.waitCount(kindIs("released"), 1));
    EXPECT_FALSE(s.rec.waitCount(kindIs("connected"), 2, 100));
}

TEST_F(Level1Test, TheRequestLogNeverHoldsThePassword)
{
    connect();
    // A password is given here, unlike in the other tests that use login(), so there is a text to
    // look for in the log.
    login("s001", "111111");
    mdvatest::expectLoginLoggedWithoutSecret("level1", "111111");
}

} // namespace

TEST_F(Level1Test, MarketVolumeGrowsTheDaysVolumeAndTurnover)
{
    connect();
    login();
    ASSERT_EQ(sub(&CMIRUMkplXMdApi::SubscribeMarketData, "600100", '1'), 0);
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 12.80));
    ASSERT_TRUE(spi.rec.waitCount([](const Ev &e) { return e.kind == "full" && std::abs(e.price - 12.80) < 1e-9; }, 1));
    // Copied out now, because the next quote overwrites spi.full.
    const int64_t volume = spi.full.Volume;
    const double turnover = spi.full.Turnover;
    const size_t before = ofKind(spi, "full").size();
    ASSERT_TRUE(kplsim::Control::addMarketVolume("600100", '1', 250000));
    ASSERT_TRUE(spi.rec.waitCount(kindIs("full"), before + 1));
    EXPECT_EQ(spi.full.Volume, volume + 250000);
    // The added volume counts at the last price: 250000 at 12.80 adds 3200000 to the turnover,
    // while the price itself stays put.
    EXPECT_NEAR(spi.full.Turnover, turnover + 250000 * 12.80, 1e-6);
    EXPECT_DOUBLE_EQ(spi.full.LastPrice, 12.80);

    EXPECT_FALSE(kplsim::Control::addMarketVolume("600100", '1', 0));
    EXPECT_FALSE(kplsim::Control::addMarketVolume("999999", '1', 100));
}

// The account store and the trader wrapper base against the simulated
// broker: the base requests, a full login that leaves no password in the
// logs, and a trader object rebuilt while worker threads send orders.

#include "core_fixture.h"

#include "KplSimControl.h"
#include "MiruStockTraderApi.h"
#include "account/FieldText.h"
#include "shell/LogLevel.h"

#include <QDir>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

using namespace LOZ_SC_Space;

namespace {

constexpr const char *kStockFront = "tcp://127.0.0.1:19001";

// The callbacks only store or count. The test body polls these atomics through waitFor, so an
// answer can arrive on another thread without a lock.
class SimSpi : public MIRUSTOCKAPI::CMIRUMkplTraderSpi
{
public:
    std::atomic<int> connected{0};
    std::atomic<int> loginAnswers{0};
    // Starts at -1 because 0 means success: a 0 read here can only have come from an answer.
    std::atomic<int> loginError{-1};
    std::atomic<int> lastAnswerID{0};

    void OnFrontConnected() override { ++connected; }
    void OnRspUserLogin(MIRUSTOCKAPI::CMIRUMkplRspUserLoginField *, MIRUSTOCKAPI::CMIRUMkplRspInfoField *info,
                        int, bool) override
    {
        // The error is stored before the counter moves. logIn() waits for the counter and then
        // reads the error, so the reverse order could let it read the old -1. An answer without an
        // info record counts as success.
        loginError = info ? info->ErrorID : 0;
        ++loginAnswers;
    }
    void OnRspQryETFFile(MIRUSTOCKAPI::CMIRUMkplETFFileField *, MIRUSTOCKAPI::CMIRUMkplRspInfoField *, int id,
                         bool last) override
    {
        // The id is published only with the last packet, so a test that sees its id here knows the
        // whole answer has arrived.
        if (last)
            lastAnswerID = id;
    }
};

// The smallest spot-stock trader wrapper: enough to log in and send orders.
class SimStockTDApi : public UserTDApi
{
public:
    explicit SimStockTDApi(UserData *owner) : UserTDApi(owner) {}
    // The platform object holds a pointer to the spi member. Releasing it in the destructor body
    // ends it while spi still exists, since members are destroyed only after the body.
    ~SimStockTDApi() override { release(); }

    SimSpi spi;
    std::atomic<int> inits{0};

    // Builds a new platform object in place of the old one. From the release until the new pointer
    // is set the wrapper has no object, and requests made in that gap return -999.
    void init(bool resume) override
    {
        release();
        const std::string flow = WindowManager::instance()->getFlowDirectory(
            ApiType_Stock, getOwner()->getLoginUserID() + QLatin1Char('_') + getOwner()->getTDNodeID());
        // The assertion leaves only init(), before any object is created. The wrapper then has no
        // trader, and a caller notices through its wait for the connection.
        ASSERT_FALSE(flow.empty());
        auto *api = MIRUSTOCKAPI::CMIRUMkplTraderApi::CreateMkplTraderApi(flow.c_str(), true, '0', "", false);
        // The spi, the front and the flow modes are set before Init() starts the connection, so
        // the first OnFrontConnected cannot be missed.
        api->RegisterSpi(&spi);
        api->RegisterFront(kStockFront);
        api->SetPrivateFlowMode(resume ? 1 : 2);
        api->SetPublicFlowMode(2);
        api->Init();
        // Published last: a worker thread that finds the pointer set gets an object that is
        // already configured and started.
        setStockTraderApi(api);
        getOwner()->setIsChangeTDAddress(false);
        ++inits;
    }
    QObject *createSpi() override { return nullptr; }
    void release() override
    {
        // The member is emptied before the old object is released, so a later request finds null
        // instead of an object that is gone. A second call finds null and does nothing, which lets
        // both init() and the destructor call this.
        if (MIRUSTOCKAPI::CMIRUMkplTraderApi *old = setStockTraderApi(nullptr))
            old->Release();
    }
    int reqUserLogin(QString userID, QString password, QString terminalInfo) override
    {
        MIRUSTOCKAPI::CMIRUMkplReqUserLoginField req{};
        setFieldText(req.LogInAccount, userID, 20);
        setFieldText(req.Password, password, 40);
        setFieldText(req.UserProductInfo, QStringLiteral("RVLOA1.1"));
        setFieldText(req.TerminalInfo, terminalInfo);
        req.LogInAccountType = '0';
        req.AuthMode = '0';
        const int id = getOwner()->GetNextReqID();
        // The null test and the call share one lock. Without it the pointer could be cleared
        // between the two while init() rebuilds the object.
        std::lock_guard<std::recursive_mutex> lock(traderLock());
        const int r = pStockTraderApi ? pStockTraderApi->ReqUserLogin(&req, id) : -999;
        // Only the user and the return code are logged, never the password. The login test
        // searches for exactly this line.
        WindowManager::instance()->LogDetail(QStringLiteral("请求TD账号登录:%1, ret:%2").arg(userID).arg(r));
        return r;
    }
    // Expects a CMIRUMkplInputOrderField behind the void pointer and writes the new OrderRef into
    // the caller's record. Id and reference are both drawn under the lock, so the numbers reach
    // the platform in rising order even with several sending threads. They are used up even when
    // there is no trader object and the result is -999.
    int reqOrderInsert(void *order, int &requestID) override
    {
        auto *o = static_cast<MIRUSTOCKAPI::CMIRUMkplInputOrderField *>(order);
        std::lock_guard<std::recursive_mutex> lock(traderLock());
        requestID = getOwner()->GetNextReqID();
        o->OrderRef = getOwner()->GetNextOrderRef();
        return pStockTraderApi ? pStockTraderApi->ReqOrderInsert(o, requestID) : -999;
    }
    // The stubs from here on return -999 without taking a request id or writing their reference
    // arguments.
    int reqUserLogout(QString) override { return -999; }
    int reqGetConnectionInfo() override { return -999; }
    int reqQryShareholder(QString, int &) override { return -999; }
    int reqQryTradingAccount(QString, int &) override { return -999; }
    int reqQryImcParams(int &) override { return -999; }
    int reqQryImcExchangeRate(int &) override { return -999; }
    int reqQryInvestorTradingFee(QString, int &) override { return -999; }
    int reqQryTradingFee(int &) override { return -999; }
    int reqQryRationalInfo(int &) override { return -999; }
    int reqQryIPOInfo(int &) override { return -999; }
    int reqQryIPOQuota(int &) override { return -999; }
    int reqQryIPONumber(int &) override { return -999; }
    int reqQryIPOMatch(int &) override { return -999; }
    int reqQryPosition(QString, int &) override { return -999; }
    int reqQryCondOrder(QString, int &) override { return -999; }
    int reqQryOrder(QString, int &) override { return -999; }
    int reqQryTrade(QString, int &) override { return -999; }
    int reqQryHKPriceTickInfo(int &) override { return -999; }
    int reqQrySecurity(char, char, int &) override { return -999; }
    int reqInquiryJZFund(int &) override { return -999; }
    int reqInquiryBankAccountFund(QString) override { return -999; }
    int reqOrderActionByOrderField(void *, int &, bool) override { return -999; }
    int reqOrderActionByOrderSysID(QString, int &) override { return -999; }
    int reqOrderAction(void *, int &) override { return -999; }
    int reqTransferFund(char, double, QString, QString, QString, QString, int &) override { return -999; }
    int reqInquiryMaxOrderVolume(void *, int &) override { return -999; }
    int reqQryPeripheryPositionTransferDetail(int &) override { return -999; }
    int reqQryFundTransferDetail(int &) override { return -999; }
    int reqUserPasswordUpdate(QString, QString, QString, int &) override { return -999; }
    int reqQryBondConversionInfo(int &) override { return -999; }
    int reqQryBondPutbackInfo(int &) override { return -999; }
};

class SimTest : public coretest::CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        QString err;
        // If this fails, store and td stay null and the test body is skipped. TearDown still runs,
        // and deleting a null store does nothing.
        ASSERT_TRUE(kplsim::Control::useDataFile(lantest::fixturePath("Platform/kpl", "trader_broker.json"), &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
        store = new coretest::Store(ApiType_Stock);
        td = new SimStockTDApi(store);
        // From here the store owns the wrapper and deletes it with itself, so TearDown deletes
        // only the store.
        store->setTDApi(td);
        store->setLoginUserID(QStringLiteral("910001"));
        store->setLoginPW(QStringLiteral("pass01"));
        store->setTDNodeID(QStringLiteral("N1"));
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion may have left the closing flag set, so it is
        // cleared before the store is destroyed.
        wm->setReadyToQuit(false);
        delete store;
        CoreTest::TearDown();
    }
    // Meant for one call per test: the counters are not reset, so a second call would pass both
    // waits on the first login's events. A failed assertion here returns to the test body, which
    // goes on.
    void logIn()
    {
        store->initTDApi();
        ASSERT_TRUE(lantest::waitFor([&] { return td->spi.connected > 0; }));
        ASSERT_EQ(store->reqTDUserLogin(store->getLoginUserID(), store->getLoginPW()), 0);
        ASSERT_TRUE(lantest::waitFor([&] { return td->spi.loginAnswers > 0; }));
        ASSERT_EQ(td->spi.loginError, 0);
    }

    coretest::Store *store = nullptr;
    SimStockTDApi *td = nullptr;
};

TEST_F(SimTest, BaseRequestsGoToThePlatformObjectOfTheirKind)
{
    logIn();
    int id = -1;
    ASSERT_EQ(store->reqQryETFFile(id), 0);
    // Copied because the next request overwrites id while the answer to this one is still being
    // compared.
    const int etf = id;
    EXPECT_TRUE(lantest::waitFor([&] { return td->spi.lastAnswerID == etf; }));
    EXPECT_EQ(store->reqQryTenderInfo(id), 0);

    // Another kind's request: -999 with its text, after taking an id.
    const int before = store->GetCurReqID();
    EXPECT_EQ(store->reqQryCreditDebt(id), -999);
    EXPECT_EQ(id, before + 1);
    EXPECT_TRUE(logHas(QStringLiteral("查询负债记录请求发送失败!")));
    EXPECT_EQ(store->reqQryLock(id), -999);
    EXPECT_TRUE(logHas(QStringLiteral("查询锁仓委托请求发送失败!")));

    // Without a default shareholder a credit transfer takes no id and logs
    // nothing; while closing no base request moves a counter.
    const int lines = logLines().size();
    const int reqBefore = store->GetCurReqID();
    const int refBefore = store->GetNextOrderRef();
    EXPECT_EQ(store->reqCreditTransfer(QStringLiteral("600000"), '1', 'a', 100, QString(), id), -999);
    EXPECT_EQ(td->reqInquiryStockPosition(QString(), '1', '1', id), -999);
    wm->setReadyToQuit(true);
    EXPECT_EQ(td->reqQryETFFile(id), -999);
    EXPECT_EQ(td->reqQryCreditDebt(id), -999);
    wm->setReadyToQuit(false);
    EXPECT_EQ(store->GetCurReqID(), reqBefore);
    // Reading the counter takes a number itself, so the next value is refBefore + 1 exactly when
    // no request in between took one.
    EXPECT_EQ(store->GetNextOrderRef(), refBefore + 1);
    EXPECT_EQ(logLines().size(), lines);
}

TEST_F(SimTest, AFullLoginLeavesThePasswordOutOfEveryLogLine)
{
    wm->setDetailedLog(true);
    logIn();
    // A refused login logs its attempt as well.
    store->setLoginPW(QStringLiteral("wrongSecret9"));
    // A return of 0 says only that the request was sent. The verdict comes with the second answer,
    // hence the wait for more than one.
    EXPECT_EQ(store->reqTDUserLogin(store->getLoginUserID(), store->getLoginPW()), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return td->spi.loginAnswers > 1; }));
    const QStringList lines = logLines();
    ASSERT_FALSE(lines.isEmpty());
    // Shows that the login line was really captured. Without this the searches below would also
    // pass on a log that recorded no login.
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("请求TD账号登录:910001")));
    for (const QString &line : lines) {
        EXPECT_FALSE(line.contains(QStringLiteral("pass01"))) << line.toStdString();
        EXPECT_FALSE(line.contains(QStringLiteral("wrongSecret9"))) << line.toStdString();
    }
    for (const QString &name : QDir(tmp.path()).entryList(QDir::Files | QDir::NoDotAndDotDot))
        EXPECT_FALSE(name.contains(QStringLiteral("pass01")));
    wm->setDetailedLog(false);
}

TEST_F(SimTest, TheTraderObjectIsRebuiltWhileWorkerThreadsSendOrders)
{
    logIn();
    store->setDefaultInvestor(QStringLiteral("910001"));
    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 3; ++w) {
        workers.emplace_back([&] {
            while (!stop) {
                // Each round has its own record, because reqOrderInsert writes the order reference
                // into it.
                MIRUSTOCKAPI::CMIRUMkplInputOrderField o{};
                o.ExchangeID = '1';
                std::strcpy(o.InvestorID, "910001");
                std::strcpy(o.SecurityID, "600000");
                o.Direction = '0';
                o.LimitPrice = 10;
                o.VolumeTotalOriginal = 100;
                o.OrderPriceType = '2';
                int id = -1;
                // The result is ignored on purpose: -999 is a normal answer while the object is
                // being replaced. What counts is that the call never meets a released object.
                store->reqOrderInsert(&o, id);
                ++sent;
            }
        });
    }
    for (int i = 0; i < 5; ++i) {
        // The total must pass 50, 100, 150, 200 and 250 in turn, so the rebuilds cannot all be
        // over before the workers have started. Refused orders count too, which keeps the total
        // rising while the new object is not logged in.
        ASSERT_TRUE(lantest::waitFor([&] { return sent > 50 * (i + 1); }));
        store->initTDApi(); // releases the old object under the insert lock
    }
    stop = true;
    for (std::thread &t : workers)
        t.join();
    // One init from logIn() and five from the loop.
    EXPECT_EQ(td->inits, 6);
}

} // namespace

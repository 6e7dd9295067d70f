/*
 * Puts the desk's panel on an account store whose TWAP and POV engines take their time from one
 * clock that a test sets by hand. AlgoFixture's SetUp sets the clock, registers the store maker,
 * creates the account and gives it two securities; openPanel then builds the panel with a ticket
 * and a parameter page as its inputs. What the panel reads while it opens, such as the day's
 * orders, has to be in the store before openPanel. The engines and LanClock read the same
 * testClock, so moving it moves both together. TearDown removes the panel before the store whose
 * engines it uses.
 */
#pragma once
// The algorithmic desk's panels on a test store whose TWAP and POV engines
// are the real ones, run on a clock the test moves; message boxes and file
// dialogs answer through a recording seam.
#include "TestSupport.h"
#include "TestUserData.h"
#include "windowmanager_fixture.h"

#include "PaceEngineApiImpl.h"
#include "QuotaEngineApiImpl.h"

#include "EngineTicks.h"

#include "StrategyMainWidKpl.h"
#include "StrategySimplifiedParamWid.h"
#include "algo_ticket.h"

#include "account/MySecurityInfo.h"
#include "account/UserDataManager.h"
#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"
#include "common/LanClock.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "strategy/TwapPovSpi.h"
#include "table/OperationLogWid.h"
#include "table/myTableModelInstances.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStandardItemModel>

#include <atomic>
#include <cstring>
#include <memory>

namespace algotest {

using namespace LOZ_SC_Space;

// A clock both the engines and the terminal read.
class TestClock
{
public:
    // One tick is 100 ns counted from the epoch, so 10000 ticks make a millisecond.
    int64_t now() const { return ticks.load(); }
    void setToday(int h, int m, int s) { ticks = lanengine::todayAt(lanengine::systemTicks(), h, m, s); }
    // Today (by the real clock) at a Shanghai time of day.
    void setShanghai(QTime t) { ticks = lantest::shanghaiTime(lantest::shanghaiToday(), t).toMSecsSinceEpoch() * 10000; }
    // A negative count moves the clock back, which a test uses as freely as moving it on.
    void advanceSeconds(int64_t s) { ticks += s * lanengine::kTicksPerSecond; }
    QDateTime dateTime() const { return QDateTime::fromMSecsSinceEpoch(now() / 10000); }

private:
    // Atomic, so that a thread reading the time while the test moves it gets a whole value. It
    // stands at the epoch until a test sets it.
    std::atomic<int64_t> ticks{0};
};

inline TestClock &testClock()
{
    // One instance for the whole program, which is why the engines' lambdas need no capture. It
    // keeps its time from test to test until SetUp sets it again.
    static TestClock c;
    return c;
}

// A store of the test double kind with the real engines bound.
class AlgoTestStore : public lantest::TestUserData
{
public:
    explicit AlgoTestStore(ApiType type) : TestUserData(type) {}
    ~AlgoTestStore() override { releaseTwapPovEngines(); }

    void vInitStrategyApis() override
    {
        // A second call finds the spi and leaves the bound engines as they are.
        if (pTwapSpi)
            return;
        pTwapSpi = new TwapSpi(getUserDataID());
        pPovSpi = new PovSpi(getUserDataID());
        auto *twap = new MYPACEENGINEAPI::PaceEngineApiImpl([] { return testClock().now(); });
        auto *pov = new MYQUOTAENGINEAPI::QuotaEngineApiImpl([] { return testClock().now(); });
        // The receiver and the account kind are set before Init, and the api members are filled
        // after it, so code that finds them set finds initialised engines.
        twap->RegisterSpi(pTwapSpi->engineInterface());
        pov->RegisterSpi(pPovSpi->engineInterface());
        twap->SetApiType(getApiType());
        pov->SetApiType(getApiType());
        twap->Init();
        pov->Init();
        pTwapApi = twap;
        pPovApi = pov;
    }
    void vReleaseStrategyApis() override { releaseTwapPovEngines(); }
    void *vGetSecurityMap() override
    {
        // The result has lost its type: a caller must cast it to the map of this account's kind.
        return getApiType() == ApiType_Credit ? static_cast<void *>(&creditSecurities) : static_cast<void *>(&stockSecurities);
    }
    StockSecurityMap stockSecurities;
    CreditSecurityMap creditSecurities;
    // Until this is set, the panel refuses to start tasks or open the parameter setting.
    void finishSecurityQuery() { setIsAllSecInfoQryFinishedOnce(true); }

    // The day's orders as the counter reported them at the login.
    StockOrderMap stockOrders;
    // addDayOrder fills the stock map, so a credit test that wants orders of the day inserts them
    // here itself.
    CreditOrderMap creditOrders;
    void *vGetOrderMap() override
    {
        return getApiType() == ApiType_Credit ? static_cast<void *>(&creditOrders) : static_cast<void *>(&stockOrders);
    }
    // The tag carries the task's number, as in "7", "5P" or "7~1", and ties the order to its task
    // when the panel opens. The turnover assumes a price of 10: 300 traded gives 3000.
    void addDayOrder(const char *tag, const char *security, char exchange, char direction, int volume, int traded,
                     char status, const char *insertTime = "09:45:00")
    {
        auto o = std::make_shared<MIRUSTOCKAPI::CMIRUMkplOrderField>();
        std::memset(o.get(), 0, sizeof *o);
        qstrncpy(o->SInfo, tag, sizeof o->SInfo);
        qstrncpy(o->SecurityID, security, sizeof o->SecurityID);
        qstrncpy(o->InsertTime, insertTime, sizeof o->InsertTime);
        o->ExchangeID = exchange;
        o->Direction = direction;
        o->VolumeTotalOriginal = volume;
        o->VolumeTraded = traded;
        o->Turnover = traded * 10.0;
        o->OrderStatus = status;
        StockOrderField row;
        row.orderRecord = o;
        // Keys count up from "1" with the size of the map, so they stay distinct as long as
        // nothing is removed.
        stockOrders.insert(QString::number(stockOrders.size() + 1), row);
    }

    // The key is the code, an underscore and the exchange character, as in "600000_1"; a key
    // without the second part would fail at at(0).
    void addSecurity(const QString &key, const QString &name, double tick = 0.01)
    {
        MySecurityInfo s;
        s.securityID = key.section(QLatin1Char('_'), 0, 0);
        s.exchangeID = key.section(QLatin1Char('_'), 1, 1).at(0).toLatin1();
        s.name = name;
        s.priceTick = tick;
        s.quantityDivisor = 100;
        // Minimum and maximum in pairs. Index 0 is the smallest limit order and index 2 the
        // smallest market order.
        const int limits[6] = {100, 1000000, 100, 1000000, 100, 1000000};
        std::copy(limits, limits + 6, s.volumeLimit);
        securities.insert(key, s);
        names.insert(key, name);
        MIRUSTOCKAPI::CMIRUMkplSecurityField r;
        std::memset(&r, 0, sizeof r);
        qstrncpy(r.SecurityID, s.securityID.toLatin1().constData(), sizeof r.SecurityID);
        r.ExchangeID = s.exchangeID;
        r.PriceTick = tick;
        r.MinLimitOrderBuyVolume = r.MinLimitOrderSellVolume = 100;
        r.MaxLimitOrderBuyVolume = r.MaxLimitOrderSellVolume = 1000000;
        r.MaxMarketOrderBuyVolume = r.MaxMarketOrderSellVolume = 500000;
        stockSecurities.insert(key, r);
        MIRUCREDITAPI::CMIRUMkplSecurityField c;
        // The credit record is a byte copy of the stock one, so the build has to stop once their
        // sizes differ.
        static_assert(sizeof c == sizeof r, "one record layout");
        std::memcpy(&c, &r, sizeof c);
        creditSecurities.insert(key, c);
    }
};

inline AlgoTestStore *createAlgoStore(ApiType type)
{
    // Both kinds get the test maker before an account is created; the downcast below relies on it.
    for (ApiType t : {ApiType_Stock, ApiType_Credit})
        UserDataManager::registerStoreMaker(t, [t] { return static_cast<UserData *>(new AlgoTestStore(t)); });
    const int id = UserDataManager::instance()->createUserData(type);
    return static_cast<AlgoTestStore *>(UserDataManager::instance()->getUserData(id));
}

class AlgoFixture : public lantest::WindowManagerTest
{
public:
    // Belongs to UserDataManager and is gone after TearDown.
    AlgoTestStore *store = nullptr;
    std::unique_ptr<StrategyMainWid> panel;
    // This and params are made with the panel as parent, so they end with it and are not deleted
    // here.
    StubTicket *ticket = nullptr;
    StrategySimplifiedParamWid *params = nullptr;
    // Parent of the panel, yet destroyed before the panel member because it is declared later.
    // TearDown must have reset the panel by then, or host and the unique_ptr would both delete it.
    QWidget host;

    void SetUp() override
    {
        WindowManagerTest::SetUp();
        // Set before the store exists, so nothing built below reads the clock at the epoch.
        testClock().setToday(10, 0, 0);
        LanClock::setNowFunction([] { return testClock().dateTime(); });
        store = createAlgoStore(kind());
        ASSERT_NE(store, nullptr);
        store->setLoginUserID(QStringLiteral("100001"));
        store->setDefaultInvestor(QStringLiteral("100001"));
        store->setDefaultShareholder('1', QStringLiteral("A100001"));
        store->setDefaultShareholder('2', QStringLiteral("0100001"));
        store->addSecurity(QStringLiteral("600000_1"), QStringLiteral("浦发银行"));
        store->addSecurity(QStringLiteral("000001_2"), QStringLiteral("平安银行"));
        store->finishSecurityQuery();
    }
    void TearDown() override
    {
        panel.reset();
        UserDataManager::deleteInstance();
        // Runs the deletions that deleteLater put off, while the test's surroundings still stand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LanClock::setNowFunction({});
        WindowManagerTest::TearDown();
    }
    virtual ApiType kind() const { return ApiType_Stock; }

    // The panel as the shell opens it, with the stand-in ticket.
    void openPanel()
    {
        if (kind() == ApiType_Credit)
            panel = std::make_unique<StrategyMainWidKplCredit>(store->getUserDataID(), 18, &host);
        else
            panel = std::make_unique<StrategyMainWidKplStock>(store->getUserDataID(), 18, &host);
        ticket = new StubTicket(panel.get());
        params = new StrategySimplifiedParamWid(panel.get());
        // The inputs are handed over before initContent builds the panel's content.
        panel->setQuickCreateInputs(ticket, params);
        panel->initContent();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    MYSTRATEGYBASEAPI::TaskEngine *twap() { return panel->engineOf(1); }
    MYSTRATEGYBASEAPI::TaskEngine *pov() { return panel->engineOf(2); }

    // A TWAP task of one slice, not started.
    int addTwapTask(const char *code, char direction, int64_t volume)
    {
        MYSTRATEGYBASEAPI::TaskSliceField s{};
        // The day comes from the test clock, so the window of 10:00 to 10:30 is open at the 10:00
        // SetUp chose.
        s.StartTime = lanengine::todayAt(testClock().now(), 10, 0, 0);
        s.EndTime = lanengine::todayAt(testClock().now(), 10, 30, 0);
        s.SliceVolume = volume;
        s.OrderInterval = 30;
        s.ExecMode = 1;
        s.PriceType = 1;
        s.CancelSeconds = 30;
        s.Direction = direction;
        const int id = twap()->GetNextStrategyID();
        // This goes to the engine past the panel, so a test that needs the row calls
        // reloadTaskTable afterwards.
        twap()->AddStrategy(id, code, "");
        twap()->SetStrategyDirection(id, direction);
        twap()->SetSlices(id, {s});
        return id;
    }

    // Gives the latest message even if an earlier step caused it; a test that must tell them apart
    // clears seam.infos first.
    QString lastInfo() const { return seam.infos.isEmpty() ? QString() : seam.infos.last().text; }
    // The details of the desk's operation log (提示信息), once what the
    // engines posted has arrived.
    QStringList operationLog()
    {
        // Log lines posted as events reach the log here, before it is refreshed and read.
        QCoreApplication::processEvents();
        auto *log = panel ? panel->findChild<OperationLogWid *>() : nullptr;
        if (!log)
            return {};
        log->updateTableLog();
        QStringList details;
        for (int row = 0; row < log->getModel()->rowCount(); ++row)
            details << log->getModel()->item(row, 3)->text();
        return details;
    }
    void checkRow(int row)
    {
        panel->model()->setData(panel->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }
};

} // namespace algotest

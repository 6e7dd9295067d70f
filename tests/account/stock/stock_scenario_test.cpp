// End to end on the simulated broker: a spot-stock store made by the
// registry logs in, runs its query chain, trades, survives a dropped front
// and a restart, and shows in its tables and messages what a trader would see.

#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "account/stock/KplStockUserTDApi.h"
#include "account/InitProcess.h"
#include "stock_test_support.h"
#include "table/MyStandardTableModel.h"
#include "table/OrderTableHeaders.h"
#include "table/PositionTableHeaders.h"
#include "table/TradeTableHeaders.h"
#include "table/myTableModelInstances.h"
#include "windowmanager_fixture.h"

#include "KplSimControl.h"
#include "KplSimCore.h"
#include "KplSimJournal.h"
#include "SimClock.h"
#include "shell/MsgBoxSeam.h"
#include "shell/WindowManager.h"

#include <QDateTime>
#include <QDir>
#include <QSignalSpy>

#include <cmath>

using namespace LOZ_SC_Space;
using namespace MIRUSTOCKAPI;
using stocktest::put;

namespace {

constexpr const char *kFront = "tcp://127.0.0.1:17001";
constexpr int kLoginTimeoutMs = 60000;

struct Report
{
    bool success;
    QString text;
    int interval;
};

class StockScenarioTest : public ::testing::Test
{
protected:
    stocktest::AppEnv env;
    KplStockUserData *ud = nullptr;
    QList<Report> reports;
    bool firstLoginSent = false;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(startCounter());
        makeStore();
    }

    // The counter started on the default data, its quotes still.
    static void startCounter()
    {
        QString err;
        ASSERT_TRUE(kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"),
                                                 &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
        // Orders trade in continuous trading, whatever the hour the test runs at.
        kplsim::Control::setClockAt(10, 0);
        ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 50.00));
    }

    // A store made the way the login dialog makes one: node lines,
    // credentials, first login on the connection information, the refresh
    // timer on "OK".
    void makeStore(const char *nodeID = "1001", const char *front = kFront, int addressAccount = 2)
    {
        reports.clear();
        firstLoginSent = false;
        const int id = UserDataManager::instance()->createUserData(ApiType_Stock);
        ud = dynamic_cast<KplStockUserData *>(UserDataManager::instance()->getUserData(id));
        ASSERT_NE(ud, nullptr);
        NodeLineInfoField node;
        node.Address = QString::fromLatin1(front);
        node.NodeID = QString::fromLatin1(nodeID);
        // Kind 2: a line without value-added pushes, funds and positions are re-queried.
        node.AddressAccount = addressAccount;
        CurrentLoginInfoField login;
        login.UserID = QStringLiteral("100001");
        login.TDNodeLines = {node};
        ud->UpdateAllNodeInfo(login, node);
        ud->setLoginUserID(QStringLiteral("100001"));
        ud->setLoginPW(QStringLiteral("111111"));
        QObject::connect(ud, &UserData::signal_RspGetConnectionInfoFinished, ud, [this] {
            if (firstLoginSent)
                return;
            firstLoginSent = true;
            ud->reqTDUserLogin(ud->getLoginUserID(), ud->getLoginPW());
        });
        QObject::connect(ud->getInitProcess(), &InitProcess::signal_update_LoginStatus, ud,
                         [this](bool success, QString text, int interval) {
                             reports.append({success, text, interval});
                             if (success && text == QLatin1String("OK"))
                                 ud->startTimerOrderTrade();
                         });
    }
    void logIn()
    {
        ud->startInitProcess();
        ud->initTDApi();
        ASSERT_TRUE(lantest::waitFor([&] { return okCount() == 1 || failed(); }, kLoginTimeoutMs));
        ASSERT_FALSE(failed()) << reports.last().text.toStdString();
    }
    void TearDown() override
    {
        // Stores given up during the test go first, with their library threads,
        // before the application services they call into.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UserDataManager::deleteInstance();
    }

    int okCount() const
    {
        int n = 0;
        for (const Report &r : reports)
            n += r.success && r.text == QLatin1String("OK");
        return n;
    }
    bool failed() const
    {
        for (const Report &r : reports)
            if (!r.success)
                return true;
        return false;
    }

    StockOrderMap &orders() { return *static_cast<StockOrderMap *>(ud->vGetOrderMap()); }

    // The shipped real-trading line: no re-queries after order events, the
    // value-added service pushes funds and positions.
    void logInOnTheValueAddedLine()
    {
        ASSERT_TRUE(UserDataManager::instance()->deleteUserData(ud->getUserDataID()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        makeStore("1001", kFront, 1);
        CurrentLoginInfoField login;
        login.UserID = QStringLiteral("100001");
        login.LZNodeLine.Address = QStringLiteral("127.0.0.1:17601");
        NodeLineInfoField node;
        node.Address = QString::fromLatin1(kFront);
        node.NodeID = QStringLiteral("1001");
        node.AddressAccount = 1;
        login.TDNodeLines = {node};
        ud->UpdateAllNodeInfo(login, node);
        logIn();
        ASSERT_FALSE(ud->CheckIsNeedAutoReqQry());
        ud->initLZVAApi();
        ASSERT_TRUE(lantest::waitFor([&] { return ud->getIsLZVAConnected(); }, kLoginTimeoutMs));
        ASSERT_EQ(ud->ReqVAUserLogin(ud->getLoginUserID(), ud->getLoginPW()), 0);
        ASSERT_TRUE(lantest::waitFor([&] { return ud->getIsLZVALoginNow(); }, kLoginTimeoutMs));
        // The position pushes are asked for with the login answer and take
        // effect on the service's turn: a sale sent before that would never be
        // pushed. The service answers in order, so a query answered later shows
        // the subscription in place.
        int probe = -1;
        ASSERT_TRUE(lantest::waitFor([&] { return !ud->getIsLZVAReqing(); }, kLoginTimeoutMs));   // one at a time
        ASSERT_EQ(ud->ReqQryHistoryCapital(QString(), QStringLiteral("20261201"), QStringLiteral("20261201"), '2', QString(),
                                           1, probe),
                  0);
        ASSERT_TRUE(lantest::waitFor([&] { return !ud->getIsLZVAReqing(); }, kLoginTimeoutMs));
    }

    // A resting sale of 1,000 of the 3,000 shares of 600000 held lowers what
    // the position pane and the order entry offer for sale within a refresh,
    // and its cancel gives it back.
    void restingSaleLowersWhatIsOffered()
    {
        // What the position pane and the order entry's "可卖" read.
        const auto offered = [&] { return ud->vGetAvailablePosition("600000", '1'); };
        ASSERT_TRUE(lantest::waitFor([&] { return offered() == 3000; })) << offered();
        const int saleRef = buy("600000", 9.00, 1000, '1');
        ASSERT_TRUE(lantest::waitFor([&] { return !orderOfRef(saleRef).isEmpty(); }));
        ASSERT_TRUE(lantest::waitFor([&] { return offered() == 2000; })) << offered();
        int requestID = -1;
        ASSERT_EQ(ud->reqOrderActionByOrderField(orders()[orderOfRef(saleRef)].orderRecord.get(), requestID, false),
                  0);
        ASSERT_TRUE(lantest::waitFor([&] { return offered() == 3000; })) << offered();
    }

    // The order the counter gave an exchange id for an order reference of
    // the store's session.
    QString orderOfRef(int orderRef)
    {
        for (auto it = orders().constBegin(); it != orders().constEnd(); ++it)
            if (it->orderRecord && it->orderRecord->OrderRef == orderRef && !it->isLocalReject &&
                it->orderRecord->SessionID == ud->vGetSessionID())
                return it.key();
        return QString();
    }

    int buy(const char *security, double price, int volume, char direction = '0')
    {
        CMIRUMkplInputOrderField o{};
        o.ExchangeID = '1';
        put(o.InvestorID, Util::QStr2str(ud->getDefaultInvestorID()).c_str());
        put(o.ShareholderID, Util::QStr2str(ud->getDefaultShareholderID('1')).c_str());
        put(o.SecurityID, security);
        o.Direction = direction;
        o.LimitPrice = price;
        o.VolumeTotalOriginal = volume;
        o.OrderPriceType = '2';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        int requestID = -1;
        EXPECT_EQ(ud->reqOrderInsert(&o, requestID), 0);
        return o.OrderRef;
    }

    // The keys of the orders the counter refused, in key order.
    QStringList refusedKeys()
    {
        QStringList keys;
        for (auto it = orders().constBegin(); it != orders().constEnd(); ++it)
            if (it->orderRecord && it->isLocalReject)
                keys.append(it.key());
        return keys;
    }

    // The cells of a row as the order table shows them.
    QString orderCell(StockOrderTableHeader &h, const QString &key, int columnId)
    {
        return h.getColumnValueDisplayRole(columnId, std::any(&orders()[key]), ud);
    }
};

} // namespace

TEST_F(StockScenarioTest, LoginTradeReconnectAndTheTables)
{
    // ---- login and the query chain
    // The day's security data can arrive before the login reports OK.
    QSignalSpy securities(ud, &UserData::signal_UpdateAllSecurity);
    logIn();
    QStringList steps;
    for (const Report &r : reports)
        steps.append(r.text);
    EXPECT_EQ(steps, (QStringList{"获取股东号...", "获取资金信息...", "获取佣金信息...", "获取费率信息...",
                                  "获取配股配债信息...", "获取持仓...", "获取新股信息...", "获取债转股回售信息...",
                                  "获取要约收购信息...", "获取未到期逆回购...", "获取条件单信息...",
                                  "获取当日委托记录...", "获取当日成交记录...", "获取深港通信息...", "OK"}));
    EXPECT_EQ(reports.last().interval, 0);
    EXPECT_EQ(ud->getDefaultInvestorID(), QStringLiteral("100001"));
    EXPECT_EQ(ud->getDefaultShareholderID('1'), QStringLiteral("A001000010"));
    EXPECT_FALSE(static_cast<StockPositionMap *>(ud->vGetPositionMap())->isEmpty());
    ASSERT_TRUE(lantest::waitFor([&] { return securities.count() > 0; }, kLoginTimeoutMs));
    EXPECT_EQ(ud->vTranslate2SecurityName(QStringLiteral("600036_1")), QStringLiteral("金联传媒"));

    // ---- a filled order, a resting order that is cancelled, a refused order
    const double moneyBefore = ud->vGetUsefulMoney();
    const int filledRef = buy("600036", 50.00, 100);
    const int restingRef = buy("600036", 48.00, 200);
    buy("600036", 60.00, 100);   // above the day's price limit
    QString filled, resting;
    ASSERT_TRUE(lantest::waitFor([&] {
        filled = orderOfRef(filledRef);
        resting = orderOfRef(restingRef);
        return !filled.isEmpty() && !resting.isEmpty() && orders()[filled].orderRecord->OrderStatus == '4' &&
               !refusedKeys().isEmpty();
    }));
    const QString refusedKey = refusedKeys().value(0);
    int requestID = -1;
    ASSERT_EQ(ud->reqOrderActionByOrderField(orders()[resting].orderRecord.get(), requestID, false), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return orders()[resting].orderRecord->OrderStatus == '5' ||
                                              orders()[resting].orderRecord->OrderStatus == '6'; }));

    // A cancel the counter refuses reaches the user.
    QSignalSpy refused(ud, &UserData::signal_RspOrderAction);
    CMIRUMkplInputOrderActionField unknown{};
    unknown.ExchangeID = '1';
    put(unknown.OrderSysID, "NOSUCHORDER");
    ASSERT_EQ(ud->reqOrderAction(&unknown, requestID), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return refused.count() > 0; }));
    EXPECT_NE(refused.at(0).at(1).toInt(), 0);
    EXPECT_FALSE(refused.at(0).at(2).toString().isEmpty());

    // ---- the tables, once the refresh tick has run
    MyStandardTableModel *orderModel = ud->getTableModelTodayOrder();
    MyStandardTableModel *tradeModel = ud->getTableModelTodayTrade();
    ASSERT_TRUE(lantest::waitFor([&] {
        return orderModel->findRowByKey(filled) >= 0 && orderModel->findRowByKey(resting) >= 0 &&
               tradeModel->rowCount() == 1 && ud->vGetUsefulMoney() < moneyBefore - 5000;
    }));
    StockOrderTableHeader orderHeader;
    EXPECT_EQ(orderCell(orderHeader, filled, 8), Util::ParseOrderStatus(ApiType_Stock, '4'));
    EXPECT_EQ(orderCell(orderHeader, filled, 2), QStringLiteral("金联传媒"));
    EXPECT_EQ(orderCell(orderHeader, filled, 4), QStringLiteral("50.00"));
    EXPECT_EQ(orderCell(orderHeader, filled, 6), QStringLiteral("100"));
    EXPECT_EQ(orderCell(orderHeader, filled, 7), QStringLiteral("5000.00"));
    EXPECT_EQ(orderCell(orderHeader, filled, 11), QStringLiteral("50.000"));
    EXPECT_EQ(orderCell(orderHeader, filled, 9), QStringLiteral("0"));
    EXPECT_TRUE(orderCell(orderHeader, resting, 8).startsWith(
        Util::ParseOrderStatus(ApiType_Stock, orders()[resting].orderRecord->OrderStatus)));
    EXPECT_EQ(orderCell(orderHeader, resting, 6), QStringLiteral("0"));
    EXPECT_EQ(orderCell(orderHeader, resting, 9), QStringLiteral("0"));
    EXPECT_NE(orderCell(orderHeader, resting, 10), QStringLiteral("-"));   // a cancel time
    // The refused order: refused by the counter under the number the
    // counter gave it, with its reason.
    EXPECT_EQ(refusedKeys().size(), 1);
    EXPECT_EQ(refusedKey, Util::char2QStr(orders()[refusedKey].orderRecord->OrderSysID));
    const QString refusedStatus = orderCell(orderHeader, refusedKey, 8);
    EXPECT_TRUE(refusedStatus.startsWith(Util::ParseLocalOrderStatus(3) + QLatin1Char(':')))
        << refusedStatus.toStdString();
    EXPECT_FALSE(orderCell(orderHeader, refusedKey, 0).isEmpty()) << "the refused order has its time";
    EXPECT_EQ(orderCell(orderHeader, refusedKey, 5), QStringLiteral("100"));

    StockTradeDetailTableHeader tradeHeader;
    const std::any tradeRow = tradeModel->getDataSource().at(0);
    EXPECT_EQ(tradeHeader.getColumnValueDisplayRole(1, tradeRow, ud), QStringLiteral("600036"));
    EXPECT_EQ(tradeHeader.getColumnValueDisplayRole(5, tradeRow, ud), QStringLiteral("100"));
    EXPECT_EQ(tradeHeader.getColumnValueDisplayRole(6, tradeRow, ud), QStringLiteral("5000.00"));
    EXPECT_EQ(tradeHeader.getColumnValueDisplayRole(11, tradeRow, ud), filled);

    auto &positions = *static_cast<StockPositionMap *>(ud->vGetPositionMap());
    const QString positionKey = QStringLiteral("600036_1_A001000010");
    ASSERT_TRUE(lantest::waitFor([&] {
        return positions.contains(positionKey) && positions[positionKey].positionRecord &&
               positions[positionKey].positionRecord->CurrentPosition == 100;
    }));
    myPositionModel<StockPositionField *> positionModel(QStringLiteral("THStockPosition"), ud->getUserDataID());
    QVector<StockPositionField *> rows;
    for (StockPositionField &p : positions)
        rows.append(&p);
    positionModel.resetTableModel(rows);
    ud->attachPositionModel(&positionModel);
    StockPositionTableHeader positionHeader;
    const std::any positionRow(&positions[positionKey]);
    EXPECT_EQ(positionHeader.getColumnValueDisplayRole(0, positionRow, ud), QStringLiteral("600036"));
    EXPECT_EQ(positionHeader.getColumnValueDisplayRole(1, positionRow, ud), QStringLiteral("金联传媒"));
    EXPECT_EQ(positionHeader.getColumnValueDisplayRole(5, positionRow, ud), QStringLiteral("100"));
    EXPECT_EQ(positionHeader.getColumnValueDisplayRole(6, positionRow, ud), QStringLiteral("0"));   // T+1
    EXPECT_EQ(positionHeader.getColumnValueDisplayRole(12, positionRow, ud), QStringLiteral("100"));
    EXPECT_EQ(positionHeader.getColumnValueDisplayRole(19, positionRow, ud), QStringLiteral("5000.00"));
    EXPECT_EQ(positionHeader.getHiddenColumnValue(Qt::DisplayRole, positionRow, ud).toString(), positionKey);

    // ---- the front drops and comes back: the store logs in again by itself
    const int ordersBefore = orderModel->rowCount();
    ASSERT_TRUE(kplsim::Control::dropFront(kFront));
    ASSERT_TRUE(lantest::waitFor([&] { return !ud->getIsTDConnected(); }));
    EXPECT_TRUE(ud->getIsNeedInitTD());
    ASSERT_TRUE(kplsim::Control::restoreFront(kFront));
    ASSERT_TRUE(lantest::waitFor([&] { return okCount() == 2 || failed(); }, kLoginTimeoutMs));
    ASSERT_FALSE(failed());
    EXPECT_TRUE(ud->getIsTDLoginNow());
    EXPECT_FALSE(ud->getIsNeedInitTD());
    // Same trading day: the day's orders stay, nothing shows twice.
    lantest::waitFor([] { return false; }, 700);
    EXPECT_EQ(orderModel->rowCount(), ordersBefore);
    EXPECT_EQ(orders()[filled].orderRecord->OrderStatus, '4');
    EXPECT_EQ(tradeModel->rowCount(), 1);
    ud->detachPositionModel(&positionModel);
}

TEST_F(StockScenarioTest, ASecondLoginOfTheDayReadsTheSecurityCachesAndSkipsTheQuery)
{
    // Production lines share one security cache whatever their node.
    ASSERT_TRUE(UserDataManager::instance()->deleteUserData(ud->getUserDataID()));
    makeStore("1001", kFront, 1);
    env.mark();
    QSignalSpy securities(ud, &UserData::signal_UpdateAllSecurity);
    logIn();
    ASSERT_TRUE(lantest::waitFor([&] { return securities.count() > 0; }, kLoginTimeoutMs));
    ud->joinSecurityCacheWriter();
    QStringList lines = env.newLogLines();
    for (const char *line : {"北交所证券查询完毕（14条）", "深交所证券查询完毕（152条）", "上交所证券查询完毕（200条）",
                             "现货MySecInfo.dat文件更新完毕", "现货MySecInfo.txt文件更新完毕"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    const int firstSecurities = static_cast<StockSecurityMap *>(ud->vGetSecurityMap())->size();
    EXPECT_EQ(firstSecurities, 366);

    // The terminal starts again the same day: the binary cache fills the
    // map before the login and the day's query is skipped.
    ASSERT_TRUE(UserDataManager::instance()->deleteUserData(ud->getUserDataID()));
    makeStore("1002", "tcp://127.0.0.1:17002", 1);
    int count = 0;
    ASSERT_TRUE(ud->vReadSecInfoDatFile(count));
    EXPECT_EQ(count, 366);
    EXPECT_EQ(static_cast<StockSecurityMap *>(ud->vGetSecurityMap())->size(), 366);
    env.mark();
    logIn();
    lantest::waitFor([] { return false; }, 500);
    lines = env.newLogLines();
    EXPECT_TRUE(lines.join('\n').contains(QStringLiteral("证券信息缓存文件校验通过，跳过查询请求（"))) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.contains(QStringLiteral("查询全市场证券信息...")));
    EXPECT_TRUE(ud->getIsAllSecInfoQryFinishedOnce());
    EXPECT_EQ(ud->vTranslate2SecurityName(QStringLiteral("600036_1")), QStringLiteral("金联传媒"));
}

TEST_F(StockScenarioTest, ARestartOnTheSameDayTradesWithoutARefusal)
{
    logIn();
    QList<int> earlier;
    for (int i = 0; i < 3; ++i)
        earlier.append(buy("600036", 48.00, 100));
    ASSERT_TRUE(lantest::waitFor([&] {
        for (int ref : earlier)
            if (orderOfRef(ref).isEmpty())
                return false;
        return true;
    }));

    // The terminal and its counter start again the same day.
    ASSERT_TRUE(UserDataManager::instance()->deleteUserData(ud->getUserDataID()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NO_FATAL_FAILURE(startCounter());
    makeStore();
    logIn();
    EXPECT_EQ(orders().size(), 3) << "the day's orders are back";

    // Order references count from 1 again: none is refused, and they trade.
    QSignalSpy answers(ud, &UserData::signal_RspOrderInsert);
    QList<int> refs;
    for (int i = 0; i < 7; ++i)
        refs.append(buy("600036", 50.00, 100));
    EXPECT_EQ(refs.first(), 1);
    ASSERT_TRUE(lantest::waitFor([&] {
        int filled = 0;
        for (int ref : refs) {
            const QString key = orderOfRef(ref);
            filled += !key.isEmpty() && orders()[key].orderRecord->OrderStatus == '4';
        }
        return filled == refs.size();
    }));
    EXPECT_TRUE(refusedKeys().isEmpty()) << "no order was refused";
    for (const QList<QVariant> &a : answers)
        EXPECT_EQ(a.at(2).toInt(), 0) << a.at(3).toString().toStdString();

    ASSERT_NO_FATAL_FAILURE(restingSaleLowersWhatIsOffered());
}

TEST_F(StockScenarioTest, TheDaysRefusedOrdersAndAJournalSetAsideAreShownAfterARestart)
{
    logIn();
    // Three subscriptions the counter refuses (not whole units), one it takes.
    for (int i = 0; i < 3; ++i)
        buy("732000", 26.03, 700, '4');
    const int taken = buy("732000", 26.03, 500, '4');
    ASSERT_TRUE(lantest::waitFor([&] { return refusedKeys().size() == 3 && !orderOfRef(taken).isEmpty(); }));
    const QStringList refusedLive = refusedKeys();
    MyStandardTableModel *orderModel = ud->getTableModelTodayOrder();
    ASSERT_TRUE(lantest::waitFor([&] { return orderModel->rowCount() == 4; }));

    // The terminal and its counter start again the same day; meanwhile a
    // record that does not fit the day landed at the journal's end.
    ASSERT_TRUE(UserDataManager::instance()->deleteUserData(ud->getUserDataID()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NO_FATAL_FAILURE(startCounter());
    const QString flow = env.tmp.path() + QStringLiteral("/data/.flow/stock/100001_1001");
    {
        kplsim::FlowJournal j(flow.toStdString());
        kplsim::FlowRecords records = j.open(kplsim::Core::instance().tradingDay(), "100001");
        ASSERT_EQ(records.size(), 4u);
        kplsim::FlowEvent bad = records.back();   // an order that reports trades it never had
        put(bad.order.o.OrderSysID, "0000000077");
        bad.order.o.VolumeTraded = bad.order.o.VolumeTotalOriginal;
        bad.seq = bad.order.o.SequenceNo = 5;
        ASSERT_TRUE(j.append(bad));
    }
    lantest::RecordingSeam boxes;
    env.wm->setMsgBoxSeam(&boxes);
    makeStore();
    logIn();
    orderModel = ud->getTableModelTodayOrder();
    ASSERT_TRUE(lantest::waitFor([&] { return orderModel->rowCount() == 4 && !boxes.infos.isEmpty(); }));
    env.wm->setMsgBoxSeam(nullptr);

    // 委托明细 holds the refused orders as before, by the same numbers.
    EXPECT_EQ(refusedKeys(), refusedLive);
    StockOrderTableHeader header;
    for (const QString &key : refusedKeys())
        EXPECT_TRUE(orderCell(header, key, 8).startsWith(Util::ParseLocalOrderStatus(3) + QLatin1Char(':')))
            << orderCell(header, key, 8).toStdString();
    EXPECT_FALSE(orders().contains(QStringLiteral("0000000077")));
    // The user is told which file holds what was set aside.
    const QStringList aside = QDir(flow).entryList({QStringLiteral("*.inconsistent-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    ASSERT_EQ(boxes.infos.size(), 1);
    EXPECT_TRUE(boxes.infos[0].text.endsWith(QStringLiteral("流水与账不符,余下另存为") + aside[0]))
        << boxes.infos[0].text.toStdString();
}

TEST_F(StockScenarioTest, OnALineWithValueAddedPushesARestingSaleLowersWhatIsOffered)
{
    ASSERT_NO_FATAL_FAILURE(logInOnTheValueAddedLine());
    ASSERT_NO_FATAL_FAILURE(restingSaleLowersWhatIsOffered());
}

// On the value-added line the funds and position pushes of a fill and the
// trade itself come by different lines, in either order: once all of them
// are in, one refresh cycle shows the sale in the position row and the top
// bar takes the same funds and positions.
TEST_F(StockScenarioTest, OnTheValueAddedLineASaleReachesThePositionRowAndTheTopBarInOneRefresh)
{
    ASSERT_NO_FATAL_FAILURE(logInOnTheValueAddedLine());
    auto &positions = *static_cast<StockPositionMap *>(ud->vGetPositionMap());
    auto &trades = *static_cast<StockTradeMap *>(ud->vGetTradeMap());
    const auto *funds = static_cast<const CMIRUMkplTradingAccountField *>(ud->vGetTradingAccount());
    ASSERT_NE(funds, nullptr);
    const auto held = [&] {
        for (const StockPositionField &p : positions)
            if (p.positionRecord && qstrcmp(p.positionRecord->SecurityID, "600000") == 0)
                return p.positionRecord->CurrentPosition;
        return -1;
    };
    ASSERT_TRUE(lantest::waitFor([&] { return held() == 3000; })) << held();
    ASSERT_TRUE(kplsim::Control::setQuote("600000", '1', 9.00));
    const double usefulBefore = funds->UsefulMoney;

    // A sale at the bid fills at once.
    const int saleRef = buy("600000", 9.00, 1000, '1');
    ASSERT_TRUE(lantest::waitFor([&] {
        const QString sysID = orderOfRef(saleRef);
        bool traded = false;
        for (const StockTradeField &t : trades)
            traded = traded || (t.tradeRecord && !sysID.isEmpty() && sysID == QLatin1String(t.tradeRecord->OrderSysID));
        return traded && held() == 2000 && funds->UsefulMoney > usefulBefore + 8000;
    }, kLoginTimeoutMs)) << held() << " " << funds->UsefulMoney;

    QSignalSpy rowsShown(ud, &UserData::signal_updatePosition);
    ud->vslot_timeoutOrderTrade();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    EXPECT_GE(rowsShown.count(), 1);
    const auto *values = static_cast<const StockAutoCalcResult *>(ud->vGetAutoCalcResult());
    ASSERT_NE(values, nullptr);
    EXPECT_DOUBLE_EQ(values->funds.UsefulMoney, funds->UsefulMoney);
    double rows = 0;
    for (const StockPositionField &p : positions)
        rows += p.marketValue;
    EXPECT_NEAR(values->totalMarketValue, rows, 1e-6);
}

TEST_F(StockScenarioTest, ReconnectsTheUserAsksForLogInAgainAndTradingAndQuotesGoOn)
{
    // The store of the login dialog: level-1 data besides the trader.
    CurrentLoginInfoField login;
    login.MarketTypeUsing = 1;
    login.UserID = QStringLiteral("100001");
    login.MDNodeLine.Address = QStringLiteral("tcp://127.0.0.1:17501");
    login.MDNodeLine.NodeID = QStringLiteral("5001");
    NodeLineInfoField node;
    node.Address = QString::fromLatin1(kFront);
    node.NodeID = QStringLiteral("1001");
    node.AddressAccount = 2;
    login.TDNodeLines = {node};
    ud->UpdateAllNodeInfo(login, node);
    logIn();
    ud->initXMdApi();
    ASSERT_TRUE(lantest::waitFor([&] { return ud->getIsMDConnected(); }, kLoginTimeoutMs));
    ASSERT_EQ(ud->reqMDUserLogin(ud->getLoginUserID(), ud->getLoginPW()), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return ud->getIsMDLoginNow(); }, kLoginTimeoutMs));
    // The last price of the full level-1 quote the store holds, 0 without one.
    const auto lastPrice = [this] {
        const auto &quotes = ud->vGetLev1MarketDataMap();
        const MIRULEV1API::CMIRUMkplMarketDataField *q = quotes.value(QStringLiteral("600036_1"), nullptr);
        return q ? q->LastPrice : 0.0;
    };
    ud->ReqSubLev1(QStringLiteral("600036"), '1');
    ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 50.10));
    ASSERT_TRUE(lantest::waitFor([&] { return qAbs(lastPrice() - 50.10) < 1e-9; }));

    // ---- the trader: logged out and disconnected at once, as the status
    // bar shows; connected, logged in and re-queried again by itself.
    QList<QPair<bool, bool>> tdStates;   // (connected, logged in) at each front report
    QObject::connect(ud, &UserData::signal_TDConnectionState, ud,
                     [&](bool connected, int) { tdStates.append({connected, ud->getIsTDLoginNow()}); });
    ud->reconnectTradingFront();
    EXPECT_FALSE(ud->getIsTDConnected());
    EXPECT_FALSE(ud->getIsTDLoginNow());
    EXPECT_TRUE(ud->getIsNeedInitTD());
    ASSERT_TRUE(lantest::waitFor([&] { return okCount() == 2 || failed(); }, kLoginTimeoutMs));
    ASSERT_FALSE(failed()) << reports.last().text.toStdString();
    EXPECT_TRUE(ud->getIsTDConnected());
    EXPECT_TRUE(ud->getIsTDLoginNow());
    EXPECT_FALSE(ud->getIsNeedInitTD());
    ASSERT_GE(tdStates.size(), 2);
    EXPECT_EQ(tdStates.first(), qMakePair(false, false));
    EXPECT_EQ(tdStates.last().first, true);
    // Orders go through again.
    const int ref = buy("600036", 50.10, 100);
    ASSERT_TRUE(lantest::waitFor([&] {
        const QString key = orderOfRef(ref);
        return !key.isEmpty() && orders()[key].orderRecord->OrderStatus == '4';
    }));

    // ---- the level-1 front: the same, and the subscriptions come back.
    QList<bool> mdStates;
    QObject::connect(ud, &UserData::signal_MDConnectionState, ud, [&](bool connected, int) { mdStates.append(connected); });
    ud->reconnectMarketDataFront();
    EXPECT_FALSE(ud->getIsMDConnected());
    EXPECT_FALSE(ud->getIsMDLoginNow());
    ASSERT_TRUE(lantest::waitFor([&] { return ud->getIsMDConnected() && ud->getIsMDLoginNow(); }, kLoginTimeoutMs));
    EXPECT_EQ(mdStates.first(), false);
    EXPECT_EQ(mdStates.last(), true);
    ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 50.20));
    EXPECT_TRUE(lantest::waitFor([&] { return qAbs(lastPrice() - 50.20) < 1e-9; }));
}

TEST_F(StockScenarioTest, ALiveRollPastMidnightStartsTheDaysFiguresAndListsAfresh)
{
    // Monday 21 December, money in from the bank; then the clock passes
    // midnight into Tuesday while the session runs.
    lantest::HandClock::startAt(QDate(2026, 12, 21), 14, 0);
    logIn();
    ASSERT_EQ(ud->vGetTradingDay(), QStringLiteral("20261221"));
    const auto funds = [&] { return static_cast<CMIRUMkplTradingAccountField *>(ud->vGetTradingAccount()); };
    const auto transfers = [&] { return static_cast<StockFundTransferDetailMap *>(ud->vGetFundTransferDetailMap()); };
    ASSERT_EQ(ud->reqTransferFund('7', 5000.0, QStringLiteral("111111"), QStringLiteral("111111"), QString(),
                                  QString()),
              0);
    ASSERT_TRUE(lantest::waitFor([&] { return transfers()->size() == 1; }));
    ASSERT_EQ(ud->reqQryTradingAccount(), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return funds() && std::fabs(funds()->Deposit - 5000.0) < 1e-6; }));
    const double money = funds()->UsefulMoney;

    QSignalSpy cleared(ud, &UserData::signal_TDdatacleared);
    lantest::HandClock::moveTo(QDate(2026, 12, 22), 0, 5);
    ASSERT_TRUE(lantest::waitFor([&] { return okCount() == 2 || failed(); }, kLoginTimeoutMs));
    ASSERT_FALSE(failed()) << reports.last().text.toStdString();
    EXPECT_EQ(ud->vGetTradingDay(), QStringLiteral("20261222"));
    bool anotherDay = false;
    for (const QList<QVariant> &c : cleared)
        anotherDay = anotherDay || !c.at(0).toBool();
    EXPECT_TRUE(anotherDay) << "the day's lists start afresh";
    EXPECT_TRUE(transfers()->isEmpty()) << "资金划转 holds no row of the day before";
    // The new day's funds: yesterday's transfer is in the balance carried
    // over, no longer a deposit of the day, so 当日盈亏 does not count it.
    ASSERT_TRUE(lantest::waitFor([&] { return funds() && std::fabs(funds()->Deposit) < 1e-6; }));
    EXPECT_NEAR(money, funds()->UsefulMoney, 1e-6);
    EXPECT_NEAR(money, funds()->PreDeposit, 1e-6);
    kplsim::Control::setClockAt(10, 0);
}

// Orders the counter takes just after midnight, before the store notices the
// new day, and orders sent while its new login runs: the login on the later
// day queries the day's orders, so each is in 委托 once, with its freeze,
// though the day before had pushes since its last query.
TEST_F(StockScenarioTest, OrdersTakenBeforeTheStoreNoticesTheNewDayAreListedWithTheirFreeze)
{
    lantest::HandClock::startAt(QDate(2026, 12, 21), 14, 0);
    logIn();
    ASSERT_EQ(ud->vGetTradingDay(), QStringLiteral("20261221"));
    // A buy resting below the market: a push since the day's queries.
    const int restingRef = buy("600036", 48.00, 100);
    ASSERT_TRUE(lantest::waitFor([&] { return !orderOfRef(restingRef).isEmpty(); }));

    // Sent while the chain runs: pushed, and answered by the order query too.
    constexpr int kDuringLogin = 3;
    QObject::connect(ud->getInitProcess(), &InitProcess::signal_update_LoginStatus, ud,
                     [this](bool, QString text, int) {
                         if (text == QStringLiteral("获取资金信息...") && okCount() == 1)
                             for (int i = 0; i < kDuringLogin; ++i)
                                 buy("600036", 49.00, 100);
                     });
    // Midnight passes; the orders reach the counter before the store's next
    // look at the trading day, which can come only once this returns.
    constexpr int kAfterMidnight = 21;
    lantest::HandClock::moveTo(QDate(2026, 12, 22), 0, 5);
    for (int i = 0; i < kAfterMidnight; ++i)
        buy("600036", 49.00, 100);
    ASSERT_TRUE(lantest::waitFor([&] { return okCount() == 2 || failed(); }, kLoginTimeoutMs));
    ASSERT_FALSE(failed()) << reports.last().text.toStdString();
    ASSERT_EQ(ud->vGetTradingDay(), QStringLiteral("20261222"));

    const auto funds = [&] { return static_cast<CMIRUMkplTradingAccountField *>(ud->vGetTradingAccount()); };
    MyStandardTableModel *orderModel = ud->getTableModelTodayOrder();
    const auto frozenOfOrders = [&] {
        double sum = 0;
        for (const StockOrderField &o : orders())
            sum += o.orderRecord ? o.orderRecord->FrozenCash : 0;
        return sum;
    };
    ASSERT_EQ(ud->reqQryTradingAccount(), 0);
    ASSERT_TRUE(lantest::waitFor([&] {
        return orders().size() == kAfterMidnight + kDuringLogin && orderModel->rowCount() == orders().size() &&
               funds() && std::fabs(funds()->FrozenCash - frozenOfOrders()) < 0.005;
    }, kLoginTimeoutMs)) << orders().size() << " orders, " << orderModel->rowCount() << " rows, "
                         << (funds() ? funds()->FrozenCash : -1) << " frozen against " << frozenOfOrders();
    for (auto it = orders().constBegin(); it != orders().constEnd(); ++it) {
        const CMIRUMkplOrderField &o = *it->orderRecord;
        EXPECT_GE(orderModel->findRowByKey(it.key()), 0) << it.key().toStdString();
        EXPECT_FALSE(it->isLocalReject) << it.key().toStdString();
        EXPECT_EQ(o.VolumeTraded, 0) << "no trading before the open";
        // The money a resting buy holds: at least its price times its volume.
        EXPECT_GE(o.FrozenCash, o.LimitPrice * o.VolumeTotalOriginal) << it.key().toStdString();
    }
    kplsim::Control::setClockAt(10, 0);
}

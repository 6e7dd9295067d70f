// End to end on the simulated broker: a spot-stock store logs in with its
// level-1 quotes, the shell's desk loader builds the buy/sell panel from
// data/submodule, 600000 fills the ladder, a limit buy fills and shows in
// the positions, and a resting buy is cancelled from the ladder.
#include "account/InitProcess.h"
#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "account/stock/KplStockUserData.h"
#include "common/TableHeaderIds.h"
#include "shell/SubwinType.h"
#include "stock_test_support.h"
#include "windowmanager_fixture.h"

#include "BuySellWid.h"
#include "table/MySFProxyModel.h"

#include "KplSimControl.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <memory>

using namespace LOZ_SC_Space;

namespace {

constexpr int kLoginTimeoutMs = 60000;

bool holds(const MySFProxyModel *proxy, const QString &key)
{
    if (!proxy)
        return false;
    const int last = proxy->columnCount() - 1;
    for (int r = 0; r < proxy->rowCount(); ++r)
        if (proxy->index(r, last).data().toString() == key)
            return true;
    return false;
}

// The demo stock account logged in with its level-1 quotes.
void logInWithQuotes(KplStockUserData *&ud)
{
    const int id = UserDataManager::instance()->createUserData(ApiType_Stock);
    ud = dynamic_cast<KplStockUserData *>(UserDataManager::instance()->getUserData(id));
    ASSERT_NE(ud, nullptr);
    NodeLineInfoField node;
    node.Address = QStringLiteral("tcp://127.0.0.1:17001");
    node.NodeID = QStringLiteral("1001");
    node.AddressAccount = 2;
    CurrentLoginInfoField login;
    login.MarketTypeUsing = 1;
    login.UserID = QStringLiteral("100001");
    login.MDNodeLine.Address = QStringLiteral("tcp://127.0.0.1:17501");
    login.MDNodeLine.NodeID = QStringLiteral("5001");
    login.TDNodeLines = {node};
    ud->UpdateAllNodeInfo(login, node);
    ud->setLoginUserID(QStringLiteral("100001"));
    ud->setLoginPW(QStringLiteral("111111"));
    bool sent = false, ok = false, failed = false;
    // The handlers go with this function's locals.
    QObject scope;
    QObject::connect(ud, &UserData::signal_RspGetConnectionInfoFinished, &scope, [&] {
        if (!sent) {
            sent = true;
            ud->reqTDUserLogin(ud->getLoginUserID(), ud->getLoginPW());
        }
    });
    QObject::connect(ud->getInitProcess(), &InitProcess::signal_update_LoginStatus, &scope,
                     [&](bool success, QString text, int) {
                         failed |= !success;
                         if (success && text == QLatin1String("OK")) {
                             ok = true;
                             ud->startTimerOrderTrade();
                         }
                     });
    QSignalSpy securities(ud, &UserData::signal_UpdateAllSecurity);
    ud->startInitProcess();
    ud->initTDApi();
    ASSERT_TRUE(lantest::waitFor([&] { return ok || failed; }, kLoginTimeoutMs));
    ASSERT_FALSE(failed);
    ASSERT_TRUE(lantest::waitFor([&] { return securities.count() > 0; }, kLoginTimeoutMs));
    ud->initXMdApi();
    ASSERT_TRUE(lantest::waitFor([&] { return ud->getIsMDConnected(); }, kLoginTimeoutMs));
    ASSERT_EQ(ud->reqMDUserLogin(ud->getLoginUserID(), ud->getLoginPW()), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return ud->getIsMDLoginNow(); }, kLoginTimeoutMs));
}

TEST(DealDeskOnTheSimulatedBroker, TheLadderFillsABuyFillsAndARestingOrderIsCancelledFromTheLadder)
{
    stocktest::AppEnv env;
    lantest::RecordingSeam seam;
    env.wm->setMsgBoxSeam(&seam);
    env.wm->isInsertOrderConfirm = false;
    env.wm->isCancelOrderConfirm = false;
    QString err;
    ASSERT_TRUE(kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
        << err.toStdString();
    kplsim::Control::setQuoteInterval(0);
    // Orders trade in continuous trading, whatever the hour the test runs at.
    kplsim::Control::setClockAt(10, 0);
    ASSERT_TRUE(kplsim::Control::setQuote("600000", '1', 9.00));

    KplStockUserData *ud = nullptr;
    ASSERT_NO_FATAL_FAILURE(logInWithQuotes(ud));
    const int id = ud->getUserDataID();

    // The desk, as the shell loads it for "普通下单".
    QDir().mkpath(env.tmp.path() + QStringLiteral("/data/submodule"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_DESK_DIR "/libDealDesk.so"),
                            env.tmp.path() + QStringLiteral("/data/submodule/libDealDesk.so")));
    QWidget host;
    std::unique_ptr<ISubModuleWid> desk(env.wm->createBuySellWid(id, Subwin_Type::BuySell, &host));
    ASSERT_NE(desk, nullptr);
    desk->initContent();
    auto *panel = dynamic_cast<BuySellWid *>(desk.get());
    ASSERT_NE(panel, nullptr);
    panel->slot_MyCompleterEdit_TextCompleted(QStringLiteral("600000_1"));
    ASSERT_EQ(panel->currentSecurityKey(), QStringLiteral("600000_1"));
    ASSERT_TRUE(kplsim::Control::setQuote("600000", '1', 9.00));
    QTableWidget *bids = panel->form().tableWidget_md_bid;
    ASSERT_TRUE(lantest::waitFor([&] { return bids->item(0, 1)->text() == QStringLiteral("9.00"); }));
    EXPECT_EQ(panel->form().tableWidget_md_lastprice->item(0, 1)->text(), QStringLiteral("9.00"));
    EXPECT_EQ(panel->form().label_md_title_securityname->text(), QStringLiteral("华中科技"));

    // A limit buy at the offer fills and its shares show in 持仓明细.
    panel->form().doubleSpinBox_bs_price->setValue(9.00);
    panel->form().spinBox_bs_volume->setValue(100);
    panel->form().pushButton_bs_orderinsert->click();
    ASSERT_TRUE(lantest::waitFor([&] {
        return !seam.infos.isEmpty() && seam.infos.last().text.startsWith(QStringLiteral("报单已发送，委托号："));
    }));
    ASSERT_EQ(panel->shownTableID(), TableHeaderId_StockCIPosition);
    ASSERT_TRUE(lantest::waitFor([&] { return holds(panel->tableProxy(), QStringLiteral("600000_1")); },
                                 kLoginTimeoutMs));

    // A buy below the market rests; a double click on the ladder's row of
    // every own buy order cancels it.
    QTest::qWait(1100);   // the order button's lock
    panel->form().doubleSpinBox_bs_price->setValue(8.60);
    panel->form().spinBox_bs_volume->setValue(100);
    panel->form().pushButton_bs_orderinsert->click();
    ASSERT_TRUE(lantest::waitFor([&] { return !panel->ownOrders().value(11).isEmpty(); }, kLoginTimeoutMs));
    const QString sysID = QString::fromLatin1(panel->ownOrders().value(11).first().OrderSysID);
    emit bids->doubleClicked(bids->model()->index(5, 2));
    auto &orders = *static_cast<StockOrderMap *>(ud->vGetOrderMap());
    ASSERT_TRUE(lantest::waitFor([&] {
        const auto it = orders.constFind(sysID);
        return it != orders.constEnd() && it->orderRecord && it->orderRecord->OrderStatus == '6';
    }, kLoginTimeoutMs));
    ASSERT_TRUE(lantest::waitFor([&] { return panel->ownOrders().value(11).isEmpty(); }, kLoginTimeoutMs));
    desk.reset();
    UserDataManager::deleteInstance();
}

// The quote header's time is the program clock's: also after the clock
// moved before the market started (as the start setting moves it) and
// after it moved within the closed phase.
TEST(DealDeskOnTheSimulatedBroker, TheQuoteHeaderShowsTheProgramClocksTime)
{
    stocktest::AppEnv env;
    QString err;
    ASSERT_TRUE(kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
        << err.toStdString();
    kplsim::Control::setQuoteInterval(0);
    kplsim::Control::setClockAt(16, 0);
    // Moved again without the counter being told, before any client comes.
    const QDateTime later = LanClock::todayAt(QTime(17, 30));
    LanClock::setNowFunction([later] { return later; });

    KplStockUserData *ud = nullptr;
    ASSERT_NO_FATAL_FAILURE(logInWithQuotes(ud));
    QDir().mkpath(env.tmp.path() + QStringLiteral("/data/submodule"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_DESK_DIR "/libDealDesk.so"),
                            env.tmp.path() + QStringLiteral("/data/submodule/libDealDesk.so")));
    QWidget host;
    std::unique_ptr<ISubModuleWid> desk(env.wm->createBuySellWid(ud->getUserDataID(), Subwin_Type::BuySell, &host));
    ASSERT_NE(desk, nullptr);
    desk->initContent();
    auto *panel = dynamic_cast<BuySellWid *>(desk.get());
    ASSERT_NE(panel, nullptr);
    panel->slot_MyCompleterEdit_TextCompleted(QStringLiteral("600000_1"));
    QLabel *header = panel->form().label_md_title_updatetime;
    EXPECT_TRUE(lantest::waitFor([&] { return header->text() == QStringLiteral("闭市 17:30:00"); }))
        << header->text().toStdString();

    // Moved within the closed phase: the quotes take the new time.
    kplsim::Control::setClockAt(18, 0);
    EXPECT_TRUE(lantest::waitFor([&] { return header->text() == QStringLiteral("闭市 18:00:00"); }))
        << header->text().toStdString();

    desk.reset();
    UserDataManager::deleteInstance();
    kplsim::Control::setClock({});
}

} // namespace

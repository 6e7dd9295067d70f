// End to end on the simulated broker: a spot-stock store logs in, the
// shell's desk loader builds the order entry panel from data/submodule,
// and a buy from the panel reaches the counter and fills.
#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "shell/ISubModuleWidInsert.h"
#include "shell/SubwinType.h"
#include "stock_test_support.h"
#include "SimLogin.h"

#include "InsertWid.h"

#include "KplSimControl.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>

#include <memory>

using namespace LOZ_SC_Space;

namespace {

constexpr int kLoginTimeoutMs = 60000;

TEST(EntryDeskOnTheSimulatedBroker, TheDeskSendsABuyTheCounterFills)
{
    stocktest::AppEnv env;
    QString err;
    ASSERT_TRUE(kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
        << err.toStdString();
    kplsim::Control::setQuoteInterval(0);
    ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 50.00));

    const int id = UserDataManager::instance()->createUserData(ApiType_Stock);
    auto *ud = dynamic_cast<KplStockUserData *>(UserDataManager::instance()->getUserData(id));
    ASSERT_NE(ud, nullptr);
    lantest::SimLogin login;
    login.user = QStringLiteral("100001");
    login.password = QStringLiteral("111111");
    login.trader.Address = QStringLiteral("tcp://127.0.0.1:17001");
    login.trader.NodeID = QStringLiteral("1001");
    login.trader.AddressAccount = 2;
    login.timeoutMs = kLoginTimeoutMs;
    QSignalSpy securities(ud, &UserData::signal_UpdateAllSecurity);
    const QString failure = lantest::logInOnSimulatedBroker(ud, login);
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    ASSERT_TRUE(lantest::waitFor([&] { return securities.count() > 0; }, kLoginTimeoutMs));

    // The desk, as the shell loads it.
    QDir().mkpath(env.tmp.path() + QStringLiteral("/data/submodule"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_DESK_DIR "/libEntryDesk.so"),
                            env.tmp.path() + QStringLiteral("/data/submodule/libEntryDesk.so")));
    QWidget host;
    std::unique_ptr<ISubModuleWid> desk(env.wm->createInsertWid(id, Subwin_Type::FlashInsert, &host));
    ASSERT_NE(desk, nullptr);
    desk->initContent();
    auto *panel = dynamic_cast<InsertWid *>(desk.get());
    ASSERT_NE(panel, nullptr);
    panel->setSecurityKey(QStringLiteral("600036_1"));
    ASSERT_EQ(panel->getSecurityKey(), QStringLiteral("600036_1"));

    env.wm->isInsertOrderConfirm = false;
    panel->form().doubleSpinBox_insertwid_price->setValue(50.00);
    panel->form().spinBox_insertwid_volumeoriginal->setValue(100);
    panel->form().pushButton_insertwid_buy_limitprice->click();
    ASSERT_GE(panel->insertRequestID(), 0);

    auto &orders = *static_cast<StockOrderMap *>(ud->vGetOrderMap());
    ASSERT_TRUE(lantest::waitFor([&] {
        for (const auto &o : orders)
            if (o.orderRecord && !o.isLocalReject && o.orderRecord->OrderStatus == '4' &&
                qstrcmp(o.orderRecord->SecurityID, "600036") == 0 && o.orderRecord->VolumeTotalOriginal == 100)
                return true;
        return false;
    }));
    desk.reset();
    UserDataManager::deleteInstance();
}

} // namespace

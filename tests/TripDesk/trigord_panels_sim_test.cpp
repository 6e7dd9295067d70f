// The trigger-order quote block and parameter dialog on a stock account of
// the simulated broker: the block names the security from the counter's
// master data, and the shell's floating host builds the dialog from the
// desk in the program folder.

#include "../account/stock/stock_test_support.h"

#include "TrigOrd_MarketDataWid.h"

#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/ISubModuleDlg.h"
#include "shell/SubwinType.h"
#include "windowmanager_fixture.h"

#include "KplSimControl.h"
#include "SimLogin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

using namespace LOZ_SC_Space;

namespace {

// Logs a stock account in to the simulated broker, then reads the labels of two panels that are
// given the account by its id. The order of steps matters: the broker data and the quote are set
// before the login, the desk library is copied into the temporary program folder before the host
// builds its dialog, and the panels are built only once the security's master data has arrived.
// The account is deleted last.
constexpr int kTimeoutMs = 60000;

TEST(TrigOrdPanelsSim, TheQuoteBlockNamesTheCountersSecurityAndTheHostBuildsTheDialog)
{
    stocktest::AppEnv env;
    lantest::RecordingSeam seam;
    env.wm->setMsgBoxSeam(&seam);
    QString err;
    ASSERT_TRUE(kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
        << err.toStdString();
    kplsim::Control::setQuoteInterval(0);
    ASSERT_TRUE(kplsim::Control::setQuote("600000", '1', 9.00));
    const QString deskDir = env.tmp.path() + QStringLiteral("/data/submodule");
    ASSERT_TRUE(QDir().mkpath(deskDir));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_DESK_DIR "/libTripDesk.so"), deskDir + QStringLiteral("/libTripDesk.so")));

    const int id = UserDataManager::instance()->createUserData(ApiType_Stock);
    auto *ud = dynamic_cast<KplStockUserData *>(UserDataManager::instance()->getUserData(id));
    ASSERT_NE(ud, nullptr);
    lantest::SimLogin login;
    login.user = QStringLiteral("100001");
    login.password = QStringLiteral("111111");
    login.trader.Address = QStringLiteral("tcp://127.0.0.1:17001");
    login.trader.NodeID = QStringLiteral("1001");
    login.trader.AddressAccount = 2;
    login.timeoutMs = kTimeoutMs;
    // The helper returns an error text, so an empty string means success. Master data may still be
    // on its way then, hence the wait below for the key 600000_1, made of code 600000 and exchange
    // 1.
    ASSERT_EQ(lantest::logInOnSimulatedBroker(ud, login), QString());
    MySecurityInfo info;
    ASSERT_TRUE(lantest::waitFor([&] { return ud->vGetMySecurityInfo(QStringLiteral("600000_1"), info); }, kTimeoutMs));

    {
        TrigOrd_MarketDataWid md(id);
        md.setSecurityKey(QStringLiteral("600000_1"));
        EXPECT_EQ(md.findChild<QLabel *>(QStringLiteral("label_md_title_securityid"))->text(), QStringLiteral("沪600000"));
        const QString name = md.findChild<QLabel *>(QStringLiteral("label_md_title_securityname"))->text();
        // Without this check two empty names would compare equal and the test would pass with no
        // name shown.
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(name, ud->vTranslate2SecurityName(QStringLiteral("600000_1")));
    }

    // Dialog type 41 through the desk's export.
    FramelessFloatDlg host(id, Subwin_Type::TrigOrdParamSetting, Qt::WindowFlags(), nullptr);
    ISubModuleDlg *content = host.getSubWid();
    ASSERT_NE(content, nullptr);
    // The class is matched by its meta-object name, namespace included, so the test needs no cast
    // to the dialog's own type.
    EXPECT_TRUE(content->inherits("LOZ_SC_Space::TrigOrd_ConditionWid"));
    EXPECT_EQ(content->findChild<QLabel *>(QStringLiteral("label_TOparam_taskname"))->text(), QStringLiteral("(通用)"));

    UserDataManager::deleteInstance();
    // The test does not return to an event loop, so pending deleteLater calls are carried out here
    // by delivering their events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// End to end on the simulated broker: a spot-stock store logs in, the
// shell's desk loader builds the order entry panel from data/submodule,
// and a buy from the panel reaches the counter and fills; a code of no
// security typed over the chosen one sends nothing.
#include "account/UserDataManager.h"
#include "account/option/KplSPUserData.h"
#include "account/stock/KplStockUserData.h"
#include "settings/SettingSystemWidKinds.h"
#include "shell/ISubModuleWidInsert.h"
#include "shell/SubwinType.h"
#include "stock_test_support.h"
#include "SimLogin.h"
#include "windowmanager_fixture.h"

#include "InsertWid.h"

#include "table/MyCompleterEdit.h"

#include "KplSimControl.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

using namespace LOZ_SC_Space;

namespace {

// logIn uses this bound twice, as the timeout handed to the login and again for the wait for the
// security list, so the two waits can add up.
constexpr int kLoginTimeoutMs = 60000;

// The simulated counter with 600036 quoted at 50.00.
void startBroker()
{
    // An ASSERT in a helper returns from the helper alone. The tests therefore call startBroker
    // inside ASSERT_NO_FATAL_FAILURE; without that a test would run on with no broker data behind
    // it.
    QString err;
    ASSERT_TRUE(kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
        << err.toStdString();
    kplsim::Control::setQuoteInterval(0);
    // Orders trade in continuous trading, whatever the hour the test runs at.
    kplsim::Control::setClockAt(10, 0);
    ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 50.00));
}

// A spot-stock store logged in on the simulated counter's first front.
KplStockUserData *logIn(const QString &user, const QString &password)
{
    // The manager keeps the store and hands out an id. The pointer returned below is borrowed, and
    // the tests end its life with UserDataManager::deleteInstance.
    const int id = UserDataManager::instance()->createUserData(ApiType_Stock);
    auto *ud = dynamic_cast<KplStockUserData *>(UserDataManager::instance()->getUserData(id));
    if (!ud)
        return nullptr;
    lantest::SimLogin login;
    login.user = user;
    login.password = password;
    login.trader.Address = QStringLiteral("tcp://127.0.0.1:17001");
    login.trader.NodeID = QStringLiteral("1001");
    login.trader.AddressAccount = 2;
    login.timeoutMs = kLoginTimeoutMs;
    // The spy is attached before the login starts, since the signal may come while
    // logInOnSimulatedBroker is still running. A spy made afterwards could miss it and wait in
    // vain.
    QSignalSpy securities(ud, &UserData::signal_UpdateAllSecurity);
    const QString failure = lantest::logInOnSimulatedBroker(ud, login);
    // EXPECT is used because ASSERT needs a function that returns void. The null result is what
    // tells the caller to stop.
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    // The failure is tested first, so a failed login does not also sit through the wait for
    // securities. Logged in means here that the security list has arrived too; without it a panel
    // would have no 600036 to choose.
    if (!failure.isEmpty() || !lantest::waitFor([&] { return securities.count() > 0; }, kLoginTimeoutMs))
        return nullptr;
    return ud;
}

// The desk, as the shell loads it from the program folder, on a store.
std::unique_ptr<ISubModuleWid> openDesk(stocktest::AppEnv &env, int userDataID, QWidget *host)
{
    const QString dir = env.tmp.path() + QStringLiteral("/data/submodule");
    QDir().mkpath(dir);
    const QString target = dir + QStringLiteral("/libEntryDesk.so");
    // QFile::copy does not overwrite and returns false when the target exists, so the check comes
    // first. That matters when one environment opens two desks, as the settings test does: the
    // second call uses the library the first one copied.
    if (!QFile::exists(target) && !QFile::copy(QStringLiteral(LAN_DESK_DIR "/libEntryDesk.so"), target))
        return nullptr;
    // The caller owns the desk. The tests declare host before it, so the desk is destroyed first
    // even when an assertion ends a test early.
    std::unique_ptr<ISubModuleWid> desk(env.wm->createInsertWid(userDataID, Subwin_Type::FlashInsert, host));
    if (desk)
        desk->initContent();
    return desk;
}

// Follows one order the whole way: the security, price and volume go into the panel, the buy
// button sends it, and the store's order map is polled until the counter's answer shows up there.
// The limit of 50.00 equals the quote set by startBroker, so the 100 shares can trade at once.
TEST(EntryDeskOnTheSimulatedBroker, TheDeskSendsABuyTheCounterFills)
{
    stocktest::AppEnv env;
    ASSERT_NO_FATAL_FAILURE(startBroker());

    KplStockUserData *ud = logIn(QStringLiteral("100001"), QStringLiteral("111111"));
    ASSERT_NE(ud, nullptr);
    const int id = ud->getUserDataID();

    QWidget host;
    std::unique_ptr<ISubModuleWid> desk = openDesk(env, id, &host);
    ASSERT_NE(desk, nullptr);
    // panel is a second view of the object desk owns and must not be used after desk.reset().
    auto *panel = dynamic_cast<InsertWid *>(desk.get());
    ASSERT_NE(panel, nullptr);
    panel->setSecurityKey(QStringLiteral("600036_1"));
    ASSERT_EQ(panel->getSecurityKey(), QStringLiteral("600036_1"));

    // With the confirmation on, the click would ask first, and this test installs nothing to
    // answer it.
    env.wm->isInsertOrderConfirm = false;
    panel->form().doubleSpinBox_insertwid_price->setValue(50.00);
    panel->form().spinBox_insertwid_volumeoriginal->setValue(100);
    panel->form().pushButton_insertwid_buy_limitprice->click();
    // A request id of 0 or more says that the panel handed the order over, not that it traded; the
    // fill is looked for separately below. A negative id means nothing was sent, which the
    // unknown-code test relies on.
    ASSERT_GE(panel->insertRequestID(), 0);

    // vGetOrderMap returns an untyped pointer, so the cast is right only for a stock store.
    // Binding a reference instead of copying lets the lambda see orders that arrive while it
    // waits.
    auto &orders = *static_cast<StockOrderMap *>(ud->vGetOrderMap());
    ASSERT_TRUE(lantest::waitFor([&] {
        // The null check on orderRecord has to stand first, because the later conditions read
        // through it. Local rejects are passed over, so an order that never reached the counter
        // cannot satisfy the wait.
        for (const auto &o : orders)
            if (o.orderRecord && !o.isLocalReject && o.orderRecord->OrderStatus == '4' &&
                qstrcmp(o.orderRecord->SecurityID, "600036") == 0 && o.orderRecord->VolumeTotalOriginal == 100)
                return true;
        return false;
    }));
    // The desk was built on a store the manager holds, so it goes before the stores do. The other
    // tests take things down in the same order.
    desk.reset();
    UserDataManager::deleteInstance();
}

// On the option account the panel quotes every listed contract, held or
// not: 10000002 is none of the demo account's, 10000001 it holds. A held
// contract the panel looks away from keeps its quotes for its position.
TEST(EntryDeskOnTheSimulatedBroker, AnOptionAccountsPanelQuotesAContractItHoldsNoneOf)
{
    stocktest::AppEnv env;
    ASSERT_NO_FATAL_FAILURE(startBroker());
    // Quoted before the panel chooses the contract, so the label has a value to wait for: 0.8500
    // must show as a text starting with 0.85.
    ASSERT_TRUE(kplsim::Control::setQuote("10000002", '1', 0.8500));
    const int id = UserDataManager::instance()->createUserData(ApiType_SOption);
    auto *ud = dynamic_cast<KplSPUserData *>(UserDataManager::instance()->getUserData(id));
    ASSERT_NE(ud, nullptr);
    const QString failure = lantest::logInOnSimulatedBroker(ud, lantest::optionDemoLogin(true));
    ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    QWidget host;
    std::unique_ptr<ISubModuleWid> desk = openDesk(env, id, &host);
    ASSERT_NE(desk, nullptr);
    auto *panel = dynamic_cast<InsertWid *>(desk.get());
    ASSERT_NE(panel, nullptr);
    // Looks the record up afresh on each call, so it can be polled. A key with no record gives
    // -1.0, which none of the prices expected here equals, so a missing quote fails the comparison
    // instead of reading through null.
    const auto lastOf = [&](const char *key) {
        const auto *q = ud->vGetLev1MarketDataMap().value(QString::fromLatin1(key), nullptr);
        return q ? q->LastPrice : -1.0;
    };

    panel->setSecurityKey(QStringLiteral("10000002_1"));
    EXPECT_TRUE(lantest::waitFor([&] {
        return panel->form().label_insertwid_md_lastprice->text().startsWith(QStringLiteral("0.85"));
    })) << panel->form().label_insertwid_md_lastprice->text().toStdString();
    EXPECT_NEAR(0.85, lastOf("10000002_1"), 1e-9);

    // Looking at the held contract and away again leaves its quotes on.
    panel->setSecurityKey(QStringLiteral("10000001_1"));
    panel->setSecurityKey(QStringLiteral("10000002_1"));
    // The new price is set after the panel has moved on to 10000002, so it can reach the store
    // only if the quotes of 10000001 outlived the switch. A price set earlier would prove nothing.
    ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', 0.8100));
    EXPECT_TRUE(lantest::waitFor([&] { return std::fabs(lastOf("10000001_1") - 0.81) < 1e-9; }))
        << lastOf("10000001_1");
    desk.reset();
    UserDataManager::deleteInstance();
}

TEST(EntryDeskOnTheSimulatedBroker, ACodeOfNoSecurityTypedOverTheChosenOneSendsNothing)
{
    // Declared before env and so destroyed after it, because the window manager in env is given
    // the address of this object.
    lantest::RecordingSeam seam;
    stocktest::AppEnv env;
    env.wm->setMsgBoxSeam(&seam);
    ASSERT_NO_FATAL_FAILURE(startBroker());
    KplStockUserData *ud = logIn(QStringLiteral("100001"), QStringLiteral("111111"));
    ASSERT_NE(ud, nullptr);

    QWidget host;
    std::unique_ptr<ISubModuleWid> desk = openDesk(env, ud->getUserDataID(), &host);
    ASSERT_NE(desk, nullptr);
    auto *panel = dynamic_cast<InsertWid *>(desk.get());
    ASSERT_NE(panel, nullptr);
    MyCompleterEdit *code = panel->completerEdit();
    ASSERT_NE(code, nullptr);

    // 600036 typed and picked, priced and sized; then 999999 typed over it.
    QTest::keyClicks(code, QStringLiteral("600036"));
    // Return takes the listed match, which turns the typed digits into the full key 600036_1.
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_EQ(panel->getSecurityKey(), QStringLiteral("600036_1"));
    env.wm->isInsertOrderConfirm = false;
    panel->form().doubleSpinBox_insertwid_price->setValue(50.00);
    panel->form().spinBox_insertwid_volumeoriginal->setValue(100);
    QTest::keyClicks(code, QStringLiteral("999999"));
    // These three checks show that the panel has noticed the unknown code before the button is
    // pressed, so a failure further down points at the order path and not at the typing.
    EXPECT_TRUE(code->isCodeUnknown());
    EXPECT_FALSE(code->isListDisplayed());
    EXPECT_EQ(panel->form().label_insertwid_securityname_sc->text(), QStringLiteral("-"));

    const auto &orders = *static_cast<StockOrderMap *>(ud->vGetOrderMap());
    // The account may already have orders from its login, so the test compares counts and does not
    // expect an empty map.
    const int before = orders.size();
    // Price and volume are filled in again so that the code is the one thing wrong with the order.
    // An empty price or a volume of 0 could be refused for its own sake and hide what is tested.
    panel->form().doubleSpinBox_insertwid_price->setValue(50.00);
    panel->form().spinBox_insertwid_volumeoriginal->setValue(100);
    panel->form().pushButton_insertwid_buy_limitprice->click();
    EXPECT_LT(panel->insertRequestID(), 0);
    // Time for anything sent to reach the counter and come back.
    lantest::waitFor([&] { return orders.size() > before; }, 1500);
    // The wait above runs its full 1500 ms when nothing arrives, which is the expected outcome.
    // Its result is therefore ignored and the count decides.
    EXPECT_EQ(orders.size(), before);
    // ASSERT, because the next line reads element 0.
    ASSERT_EQ(seam.infos.size(), 1);
    EXPECT_EQ(seam.infos[0].text, QStringLiteral("当前证券代码无效，请重新输入"));
    desk.reset();
    UserDataManager::deleteInstance();
}

TEST(EntryDeskOnTheSimulatedBroker, TheSettingsDialogMovesTheDefaultPriceOfEveryAccountsPanel)
{
    stocktest::AppEnv env;
    ASSERT_NO_FATAL_FAILURE(startBroker());
    KplStockUserData *first = logIn(QStringLiteral("100001"), QStringLiteral("111111"));
    KplStockUserData *second = logIn(QStringLiteral("100002"), QStringLiteral("222222"));
    ASSERT_TRUE(first && second);

    QWidget host;
    // desks owns the widgets and panels points into them, so panels is stale once desks is cleared
    // at the end.
    std::vector<std::unique_ptr<ISubModuleWid>> desks;
    std::vector<InsertWid *> panels;
    for (KplStockUserData *ud : {first, second}) {
        desks.push_back(openDesk(env, ud->getUserDataID(), &host));
        ASSERT_NE(desks.back(), nullptr);
        panels.push_back(dynamic_cast<InsertWid *>(desks.back().get()));
        ASSERT_NE(panels.back(), nullptr);
        panels.back()->setSecurityKey(QStringLiteral("600036_1"));
    }
    // A level-1 quote of the security reaches both stores, as the feed
    // leaves it, and both panels draw it.
    const double upperLimit = 55.00;
    for (int i = 0; i < 2; ++i) {
        KplStockUserData *ud = i == 0 ? first : second;
        // Each store is handed a heap record of its own, and the test does not touch it after the
        // slot has it.
        auto *q = new MIRULEV1API::CMIRUMkplMarketDataField;
        std::memset(q, 0, sizeof *q);
        qstrncpy(q->SecurityID, "600036", sizeof q->SecurityID);
        q->ExchangeID = '1';
        q->LastPrice = 50.00;
        q->UpperLimitPrice = upperLimit;
        q->LowerLimitPrice = 45.00;
        ud->slot_RtnLev1MarketData(q);   // as the account receives it
        // The panel's slot receives just the key and has to find the figures in the store, so the
        // store must be given the record first.
        panels[i]->slot_RtnLev1MarketData(QStringLiteral("600036_1"));
        // Both boxes start from a known 50.00, so finding 55.00 at the end proves that the dialog
        // moved them.
        panels[i]->form().doubleSpinBox_insertwid_price->setValue(50.00);
    }

    // The first account's dialog: the default price becomes the upper limit.
    std::unique_ptr<SettingSystemWid> dlg(createSettingSystemWid(first->getUserDataID(), nullptr));
    ASSERT_NE(dlg, nullptr);
    dlg->initContent();
    // The pages are not necessarily there when initContent returns. Before its page is loaded the
    // combo box may be empty; findData would then give -1 and the choice would be cleared instead
    // of set.
    ASSERT_TRUE(lantest::waitFor([&] { return dlg->arePagesLoaded(); }));
    QComboBox *gear = dlg->form().comboBox_ss_fisc_DefaultPrice;
    // Picked by the data stored with the item, not by its position, so reordering the list does
    // not change what this test selects.
    gear->setCurrentIndex(gear->findData(1));
    QSignalSpy closed(dlg.get(), &ISubModuleDlg::signal_pushbutton_ok);
    dlg->form().pushButton_ss_confirm->click();
    ASSERT_EQ(closed.count(), 1);

    QSettings ini(env.tmp.path() + QStringLiteral("/data/config/SettingSystem.ini"), QSettings::IniFormat);
    // The saved value and the effect on the open panels are checked separately, because either can
    // work without the other.
    EXPECT_EQ(ini.value(QStringLiteral("SS_FI_SC/DefaultPriceGear_FlashInsert_SC")).toInt(), 1);
    for (InsertWid *p : panels)
        EXPECT_DOUBLE_EQ(p->form().doubleSpinBox_insertwid_price->value(), upperLimit);
    dlg.reset();
    desks.clear();
    UserDataManager::deleteInstance();
}

} // namespace

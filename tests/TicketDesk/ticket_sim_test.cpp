// End to end on the simulated broker: a spot-stock account logs in to the
// trader and level-1 fronts, its main window opens, and a host panel in it
// loads both tickets through the shell, shows the counter's estimates,
// fills volumes from them, opens the basket settings from "管 理" and reads
// the records the order buttons hand over.
#include "SimLogin.h"
#include "mainwindow_fixture.h"

#include "account/BasketField.h"
#include "account/UserDataManager.h"
#include "account/stock/KplStockUserData.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/ISubModuleWidBasketOrderInsert.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "shell/Lanterm.h"
#include "shell/SubwinType.h"
#include "strategy/BasketAddWid.h"
#include "strategy/BasketSettingWid.h"

#include "KplSimControl.h"
#include "table/PriceBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>

#include <memory>

using namespace LOZ_SC_Space;

namespace {

// Drives both order tickets against a simulated counter, from login to the records a host
// receives. SetUp prepares the broker's data, the prices and the library; logIn then creates the
// account and waits for its securities, and only after that can the test open a window and select
// a security. Clicks take effect at once, but estimates come back from the counter, so the test
// waits for their text before it uses them. Records are collected inside the insert signals'
// handlers, which makes their number the proof that an order was passed on or refused.
constexpr int kLoginTimeoutMs = 60000;

class TicketSimTest : public lantest::MainWindowTest
{
protected:
    // Points into the store held by UserDataManager; null until logIn has run, as id is -1 until
    // then.
    KplStockUserData *ud = nullptr;
    int id = -1;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The real store of the kind, not the shell tests' stand-in.
        UserDataManager::registerStoreMaker(ApiType_Stock, [] { return static_cast<UserData *>(new KplStockUserData()); });
        QString err;
        ASSERT_TRUE(kplsim::Control::useDataFile(lantest::fixturePath(QStringLiteral("TicketDesk"),
                                                                      QStringLiteral("ticket_broker.json")),
                                                 &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
        // The estimate on the buy side is computed from this price of 10.00, so the expected
        // volumes below change with it.
        for (const char *sec : {"600000", "600002", "600003"})
            ASSERT_TRUE(kplsim::Control::setQuote(sec, '1', 10.00, 100000, 100000));
        // The copy fails if the folder is missing, and a failure here keeps the test body from
        // running.
        QDir().mkpath(path(QStringLiteral("data/submodule")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_DESK_DIR "/libTicketDesk.so"),
                                path(QStringLiteral("data/submodule/libTicketDesk.so"))));
    }

    // The stock account logs in to its trader and level-1 fronts.
    void logIn()
    {
        // The store maker registered in SetUp is what makes the cast on the next line succeed; a
        // store of another class would give null.
        id = UserDataManager::instance()->createUserData(ApiType_Stock);
        ud = dynamic_cast<KplStockUserData *>(UserDataManager::instance()->getUserData(id));
        ASSERT_NE(ud, nullptr);
        lantest::SimLogin login;
        login.user = QStringLiteral("910001");
        login.password = QStringLiteral("pass01");
        login.trader.Address = QStringLiteral("tcp://127.0.0.1:19001");
        login.trader.NodeID = QStringLiteral("1001");
        login.trader.AddressAccount = 2;
        login.level1Address = QStringLiteral("tcp://127.0.0.1:19501");
        login.timeoutMs = kLoginTimeoutMs;
        // The spy has to exist before the login starts, because the securities may arrive while it
        // is still running and the signal would then be missed.
        QSignalSpy securities(ud, &UserData::signal_UpdateAllSecurity);
        const QString failure = lantest::logInOnSimulatedBroker(ud, login);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        ASSERT_TRUE(lantest::waitFor([&] { return securities.count() > 0; }, kLoginTimeoutMs));
    }

    // Finds a child at any depth by object name. A miss is recorded with EXPECT, since gtest's
    // ASSERT cannot be used in a function that returns a value, so the caller may get null.
    template <class T>
    static T *part(QWidget *ticket, const char *name)
    {
        T *w = ticket->findChild<T *>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(TicketSimTest, AMainWindowPanelUsesBothTicketsOnTheCountersAnswers)
{
    logIn();
    // A fatal assertion inside logIn returns only from logIn, so the pointer is checked again
    // before the test goes on.
    ASSERT_NE(ud, nullptr);
    wm->initMainWindow(ApiType_Stock, id, true);
    // last() must not be called on an empty list.
    ASSERT_FALSE(wm->mainWindows.all().isEmpty());
    Lanterm *window = wm->mainWindows.all().last();
    ASSERT_NE(window->getLayout(), nullptr);
    // The window owns the panel, and the basket settings dialog is later expected to have this
    // same window as its parent.
    auto *panel = new QWidget(window);

    // The single order ticket, as a strategy panel takes it.
    auto *single = qobject_cast<ISubModuleWidSingleOrderInsert *>(
        wm->createSingleOrderInsertWid(id, Subwin_Type::Strategy, panel));
    // qobject_cast passes null through, so this one check covers both a ticket that was not
    // created and one of the wrong interface.
    ASSERT_NE(single, nullptr);
    single->setStrategyTypeText(QStringLiteral("算法"));
    // Gear 6 has to be in this list: the buy order below reports it without any choice being made,
    // and a list without the default gear would leave none selected.
    single->setBuyPriceGearList({6, 7, 0, 15});
    single->setSellPriceGearList({7, 6, 0, 15});
    std::vector<std::unique_ptr<SingleOrderParamField>> orders;
    // The signal carries no record, so the handler fetches one at the moment of the click. Each is
    // a separate object owned by the vector and keeps its values when the ticket changes later.
    QObject::connect(single, &ISubModuleWidSingleOrderInsert::signalSingleOrderInsertBtnClicked, panel,
                     [&] { orders.push_back(single->getSingleOrderParam()); });
    single->initContent();

    auto *estimate = part<QLineEdit>(single, "lineEdit_singleOI_MaxVolume");
    auto *volume = part<PriceBox>(single, "spinBox_singleOI_VolumeOriginal");
    ASSERT_TRUE(estimate && volume);
    auto click = [&](const char *name) { part<QPushButton>(single, name)->click(); };
    auto waitEstimate = [&](const QString &text) {
        return lantest::waitFor([&] { return estimate->text() == text; }, kLoginTimeoutMs);
    };

    // 100000 of funds at 10.00 and its commission: 9900 in whole lots.
    single->setSecurityKeyText(QStringLiteral("600000_1"));
    // 10000 shares would use up all the funds and leave nothing for the commission, so the
    // estimate is one lot of 100 lower.
    ASSERT_TRUE(waitEstimate(QStringLiteral("9900"))) << estimate->text().toStdString();
    EXPECT_EQ(estimate->toolTip(), QStringLiteral("正确"));
    // Half of 9900 is 4950, cut down to whole lots of 100: 4900.
    click("pushButton_singleOI_Proportioanl_12");
    EXPECT_EQ(volume->value(), 4900);
    click("pushButton_singleOI_bottom_Insert");
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0]->SecurityID, QStringLiteral("600000"));
    EXPECT_EQ(orders[0]->ExchangeID, '1');
    EXPECT_EQ(orders[0]->DisplayText, QStringLiteral("600000_浦发银行"));
    // No side was set, so the ticket starts on buy.
    EXPECT_EQ(orders[0]->Direction, '0');
    EXPECT_EQ(orders[0]->PriceGear, 6);
    EXPECT_EQ(orders[0]->Volume, 4900);

    // The sell side: the counter answers with the holding.
    struct Case
    {
        const char *key;
        const char *button;
        // The text the estimate box must show before the button is clicked; without an answer a
        // share would come out as 0.
        QString holding;
        int volume;
    };
    // Shares are divided first and then cut down to the security's unit: 1550 / 3 is 516, which
    // gives 500 in lots of 100, while 600002 keeps 516. The button for the whole amount does not
    // round, so 1550 stays. For 600003, 150 / 2 is 75, less than one lot, hence 0.
    const Case cases[] = {
        {"600000_1", "pushButton_singleOI_Proportioanl_12", QStringLiteral("1550"), 700},
        {"600000_1", "pushButton_singleOI_Proportioanl_13", QStringLiteral("1550"), 500},
        {"600000_1", "pushButton_singleOI_Proportioanl_14", QStringLiteral("1550"), 300},
        {"600000_1", "pushButton_singleOI_Proportioanl_15", QStringLiteral("1550"), 300},
        {"600000_1", "pushButton_singleOI_MaxVolume_All", QStringLiteral("1550"), 1550},
        {"600002_1", "pushButton_singleOI_Proportioanl_13", QStringLiteral("1550"), 516},
        {"600003_1", "pushButton_singleOI_Proportioanl_12", QStringLiteral("150"), 0},
    };
    // The side is chosen once, as selecting another security in the loop keeps it.
    click("pushButton_singleOI_dir_sell");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.button);
        single->setSecurityKeyText(QString::fromLatin1(c.key));
        ASSERT_TRUE(waitEstimate(c.holding)) << estimate->text().toStdString();
        click(c.button);
        EXPECT_EQ(volume->value(), c.volume);
    }
    // The loop ends on 600003, so half of its 150 gives 0 again.
    click("pushButton_singleOI_Proportioanl_12");
    click("pushButton_singleOI_bottom_Insert");
    EXPECT_EQ(orders.size(), 1u);  // volume 0: refused
    EXPECT_EQ(seam.infos.last().text, QStringLiteral("委托数量不能为0，请重新输入"));

    // The basket ticket; "管 理" opens the basket settings in this main window.
    auto *basket = qobject_cast<ISubModuleWidBasketOrderInsert *>(
        wm->createBasketOrderInsertWid(id, Subwin_Type::CompoundCondition, panel));
    ASSERT_NE(basket, nullptr);
    QList<int> lists;
    QObject::connect(basket, &ISubModuleWidBasketOrderInsert::signalBasketListChanged, panel,
                     [&](int basketID) { lists << basketID; });
    std::vector<std::unique_ptr<BasketOrderParamField>> baskets;
    QObject::connect(basket, &ISubModuleWidBasketOrderInsert::signalBasketOrderInsertBtnClicked, panel,
                     [&] { baskets.push_back(basket->getBasketOrderParam()); });
    basket->initContent();
    EXPECT_EQ(lists, QList<int>({-1}));

    bool sawSettings = false;
    // The settings dialog is modal and the click below does not return until it closes. The timer
    // is therefore set beforehand and fires inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        auto *dlg = qobject_cast<FramelessFloatDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->parentWidget(), window);
        auto *settings = dynamic_cast<BasketSettingWid *>(dlg->getSubWid());
        ASSERT_NE(settings, nullptr);
        // Set only after both assertions passed, since a failed one leaves just this lambda.
        sawSettings = true;
        MyEventAddBasket add(QStringLiteral("银行篮子"));
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the basket is added before the dialog closes.
        QCoreApplication::sendEvent(settings, &add);
        // Ends the modal loop and lets the click return.
        dlg->slot_closethisdlg();
    });
    part<QPushButton>(basket, "pushButton_basketOI_BasketSetting")->click();
    EXPECT_TRUE(sawSettings);
    EXPECT_EQ(window->modalDlgCount(), 0);
    // Adding the basket and closing the dialog lead to one report, with the new basket's id 2; the
    // insert below hands over the same id.
    EXPECT_EQ(lists, QList<int>({-1, 2}));
    part<QPushButton>(basket, "pushButton_basketOI_bottom_Insert")->click();
    ASSERT_EQ(baskets.size(), 1u);
    EXPECT_EQ(baskets[0]->basketID, 2);
    EXPECT_EQ(baskets[0]->basketName, QStringLiteral("银行篮子"));
    EXPECT_EQ(baskets[0]->direction, 1);
    EXPECT_EQ(baskets[0]->buyDirection, '0');
    // The distribution was never touched, so mode 3 and parameter 1 are the ticket's initial
    // values.
    EXPECT_EQ(baskets[0]->distributionMode, 3);
    EXPECT_EQ(baskets[0]->distributionParam, 1);
}

} // namespace

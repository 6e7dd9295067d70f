// End to end on the simulated broker with a margin account: the desk builds
// the credit panel, a margin buy fills and opens a debt, a cash repayment
// lowers what is owed, and a batch collateral transfer moves two holdings
// of the ordinary account into the credit account.
#include "SimLogin.h"
#include "account/UserDataManager.h"
#include "account/credit/KplCreditUserData.h"
#include "shell/SubwinType.h"
#include "stock_test_support.h"
#include "windowmanager_fixture.h"

#include "BuySellBatchWid.h"
#include "BuySellWidKplCredit.h"
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/MyTableView.h"

#include "KplSimControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <memory>

using namespace LOZ_SC_Space;

namespace {

// Ceiling in milliseconds for the waits on the simulated broker's answers and the store's updates.
// Those steps poll a condition through lantest::waitFor and stop the test once the time is used
// up. The few waits given another limit, or none, concern the panel itself or the first message
// after a click.
constexpr int kTimeoutMs = 60000;

// Adds up UnpaidAmount over the debts whose DebtType is '0'; debts of another type, null entries
// and interest are left out, and no debts give 0. The tests take it before and after a step and
// compare the two sums, so it must stay free of interest, which interestAndFees counts separately.
double owed(UserData *ud)
{
    double sum = 0;
    for (const auto *d : ud->getCreditDebt())
        if (d && d->DebtType == '0')
            sum += d->UnpaidAmount;
    return sum;
}

// The interest and fees every debt still owes.
double interestAndFees(UserData *ud)
{
    double sum = 0;
    // Unlike owed there is no filter on DebtType here: the interest of a short debt counts as
    // well. The repayment check below needs this wider sum, because a repayment that names no debt
    // clears interest across the list.
    for (const auto *d : ud->getCreditDebt())
        if (d)
            sum += d->UnpaidInterestFee;
    return sum;
}

// Scans the position map for the code and returns CurrentPosition of the first match, or 0 when
// there is none, so a missing record and an empty holding look the same. The exchange is not
// compared. The map is cast to CreditPositionMap, so ud has to be the store of a credit account.
int creditHolding(UserData *ud, const char *id)
{
    for (const CreditPositionField &f : *static_cast<CreditPositionMap *>(ud->vGetPositionMap()))
        if (f.positionRecord && qstrcmp(f.positionRecord->SecurityID, id) == 0)
            return f.positionRecord->CurrentPosition;
    return 0;
}

// The stages share one login and build on each other: the buy sets the debt that the repayment is
// measured against, and each expectation is computed from balances read just before its step.
// Moving or removing a stage means working out again what the later ones start from.
TEST(CreditDealDeskOnTheSimulatedBroker, AMarginBuyFillsACashRepaymentLowersTheDebtAndABatchMovesCollateral)
{
    stocktest::AppEnv env;
    lantest::RecordingSeam seam;
    env.wm->setMsgBoxSeam(&seam);
    // With both confirmations off, a click on the order button goes straight to sending. The test
    // then reads the outcome from the texts the seam collects in seam.infos instead of answering a
    // dialog.
    env.wm->isInsertOrderConfirm = false;
    env.wm->isCancelOrderConfirm = false;
    env.wm->RecoverSecIDAfterSwitch_Classic_Insert_SC = false;
    QString err;
    // The demo account, its debts and its holdings come from this data file. Figures further down,
    // such as the three ordinary holdings and the moves of 3,000 and 1,500 shares, depend on it
    // and have to follow if the file is edited.
    ASSERT_TRUE(kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
        << err.toStdString();
    kplsim::Control::setQuoteInterval(0);
    // Orders trade in continuous trading, whatever the hour the test runs at.
    kplsim::Control::setClockAt(10, 0);
    // The same 49.00 is typed into the price box for the margin buy. Keep the two equal, since the
    // test counts on the order filling at the quoted price.
    ASSERT_TRUE(kplsim::Control::setQuote("600022", '1', 49.00));

    const int id = UserDataManager::instance()->createUserData(ApiType_Credit);
    auto *ud = dynamic_cast<KplCreditUserData *>(UserDataManager::instance()->getUserData(id));
    ASSERT_NE(ud, nullptr);
    lantest::SimLogin how;
    how.user = QStringLiteral("200001");
    how.password = QStringLiteral("333333");
    how.trader.Address = QStringLiteral("tcp://127.0.0.1:17101");
    how.trader.NodeID = QStringLiteral("2001");
    how.trader.AddressAccount = 2;
    how.level1Address = QStringLiteral("tcp://127.0.0.1:17501");
    // The spy has to exist before the login starts: QSignalSpy records just the emissions after
    // its construction, and the securities may be announced while the login is still running.
    QSignalSpy securities(ud, &UserData::signal_UpdateAllSecurity);
    ASSERT_EQ(lantest::logInOnSimulatedBroker(ud, how), QString());
    ASSERT_TRUE(lantest::waitFor([&] { return securities.count() > 0; }, kTimeoutMs));

    // QFile::copy neither creates missing directories nor overwrites an existing file, so the
    // folder is made first and the copy is asserted. The library must be in place before
    // createBuySellWid asks for the panel.
    QDir().mkpath(env.tmp.path() + QStringLiteral("/data/submodule"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_DESK_DIR "/libDealDesk.so"),
                            env.tmp.path() + QStringLiteral("/data/submodule/libDealDesk.so")));
    QWidget host;
    // host is declared before desk and so outlives it. A child widget destroyed first takes itself
    // off its parent; in the opposite order the parent would delete a panel that the unique_ptr
    // still owns.
    std::unique_ptr<ISubModuleWid> desk(env.wm->createBuySellWid(id, Subwin_Type::BuySell, &host));
    ASSERT_NE(desk, nullptr);
    desk->initContent();
    auto *panel = dynamic_cast<BuySellWid *>(desk.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->objectName(), QStringLiteral("BuySellWidKplCredit"));
    Ui_BuySellWid &ui = panel->form();
    // The recursive match is needed because some businesses, such as 现金还款 and 买券还券, are children
    // of a group item and not top-level entries of the tree.
    auto select = [&](const QString &name) {
        const auto found = ui.treeWidget_bs_direction_SHSZ->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        ui.treeWidget_bs_direction_SHSZ->setCurrentItem(found.first());
    };
    // The starting sum may be read only once the debts have arrived. Taken from an empty list it
    // would be 0, and the demo account's old debts coming in could then pass for the debt of the
    // new buy.
    ASSERT_TRUE(lantest::waitFor([&] { return !ud->getCreditDebt().isEmpty(); }, kTimeoutMs));
    const double before = owed(ud);

    // A margin buy at the offer fills and opens a financing debt.
    select(QStringLiteral("融资买入"));
    // The order of these steps matters: page, security, then price and volume. Choosing a security
    // can fill the price box from the quote, which would replace a price typed earlier. The key is
    // the code, an underscore and the exchange, here 600022 on exchange '1'.
    panel->slot_MyCompleterEdit_TextCompleted(QStringLiteral("600022_1"));
    ASSERT_EQ(panel->currentSecurityKey(), QStringLiteral("600022_1"));
    ui.doubleSpinBox_bs_price->setValue(49.00);
    ui.spinBox_bs_volume->setValue(100);
    ui.pushButton_bs_orderinsert->click();
    ASSERT_TRUE(lantest::waitFor([&] { return !seam.infos.isEmpty(); }, 5000));
    ASSERT_TRUE(seam.infos.last().text.startsWith(QStringLiteral("报单已发送，委托号："))) << seam.infos.last().text.toStdString();
    // 100 shares at 49.00 come to 4,900, so a rise above 4,800 shows that the fill reached the
    // debts while leaving 100 of slack. Each round that finds no such rise queries the debts again
    // and waits 200 ms, so the test doesn't depend on an update being pushed.
    ASSERT_TRUE(lantest::waitFor([&] {
        if (owed(ud) > before + 4800)
            return true;
        ud->reqQryCreditDebt();
        QTest::qWait(200);
        return false;
    }, kTimeoutMs));
    const double afterBuy = owed(ud);
    const double fees = interestAndFees(ud);
    // Both bounds prepare the repayment check: above 0 there is interest to clear first, and below
    // 1,000 the repayment covers all of it and still has a remainder to lower the amounts owed.
    ASSERT_GT(fees, 0) << "the demo debts' interest";
    ASSERT_LT(fees, 1000);

    // A cash repayment lowers the debt the page shows.
    select(QStringLiteral("现金还款"));
    // The page shows amounts plus interest and fees, so the figure can't be below the bare amounts
    // in afterBuy.
    const double shown = ui.lineEdit_bs_maxvolume->text().toDouble();
    EXPECT_GE(shown, afterBuy);
    ui.doubleSpinBox_bs_moneyrepay->setValue(1000);
    // The order button rests a second after an order.
    ASSERT_TRUE(lantest::waitFor([&] { return ui.pushButton_bs_orderinsert->isEnabled(); }));
    // The count is taken before the click so that the wait ends on a new message and not on the
    // one the buy left behind. The transfer and the batch below use the same pattern.
    const int answered = seam.infos.size();
    ui.pushButton_bs_orderinsert->click();
    ASSERT_TRUE(lantest::waitFor([&] { return seam.infos.size() > answered; }, kTimeoutMs));
    ASSERT_EQ(seam.infos.last().text, QStringLiteral("现金还款请求已发送成功！"));
    // The page asks for the debts again by itself: the amount to repay and
    // the debt list it shows follow without 刷新.
    ASSERT_EQ(panel->shownTableID(), QStringLiteral("THCreditCICreditBuyDebt"));
    // The whole 1,000 comes off this figure, as it holds interest and amounts together. The split
    // between the two is checked separately below.
    ASSERT_TRUE(lantest::waitFor(
        [&] { return std::abs(ui.lineEdit_bs_maxvolume->text().toDouble() - (shown - 1000)) < 0.01; }, kTimeoutMs));
    // Interest and fees are paid first, the rest of the 1,000 lowers the amounts owed.
    EXPECT_NEAR(interestAndFees(ud), 0, 1e-6);
    // With fees of 30, for example, 30 of the 1,000 would go to interest and the amounts would
    // fall by 970.
    EXPECT_NEAR(owed(ud), afterBuy - (1000 - fees), 0.01);
    double listed = 0;
    QAbstractItemModel *debtTable = ui.tableView_bs_allinone->model();
    // The column is found by its caption, so reordering the columns does no harm while renaming
    // this one leaves the sum at 0. The values are read from Qt::UserRole as numbers, apart from
    // the formatted text of the cell.
    for (int r = 0; r < debtTable->rowCount(); ++r)
        for (int c = 0; c < debtTable->columnCount(); ++c)
            if (debtTable->headerData(c, Qt::Horizontal).toString() == QStringLiteral("未还负债"))
                listed += debtTable->index(r, c).data(Qt::UserRole).toDouble();
    EXPECT_NEAR(listed, afterBuy - (1000 - fees), 0.01);

    // 买券还券: a click on the short debt of the chosen security fills in the
    // debt number and keeps the price and the volume typed.
    select(QStringLiteral("买券还券"));
    panel->slot_MyCompleterEdit_TextCompleted(QStringLiteral("000091_2"));
    ASSERT_EQ(panel->currentSecurityKey(), QStringLiteral("000091_2"));
    ASSERT_TRUE(lantest::waitFor([&] { return ui.doubleSpinBox_bs_price->isEnabled(); }));
    ui.doubleSpinBox_bs_price->setValue(18.20);
    ui.spinBox_bs_volume->setValue(300);
    QTabBar *tabs = panel->tabBar();
    ASSERT_NE(tabs, nullptr);
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabData(i).toString() == QStringLiteral("THCreditCICreditSellDebt")) {
            // Setting the index in code is no mouse click, and QTabBar emits tabBarClicked just
            // for clicks. The slot is therefore called by hand to make the panel switch its table.
            tabs->setCurrentIndex(i);
            panel->slot_tabbar_switch_tabBarClicked(i);
        }
    ASSERT_EQ(panel->shownTableID(), QStringLiteral("THCreditCICreditSellDebt"));
    QAbstractItemModel *shorts = ui.tableView_bs_allinone->model();
    ASSERT_TRUE(lantest::waitFor([&] { return shorts->rowCount() > 0; }, kTimeoutMs));
    const QString debtNo = shorts->index(0, shorts->columnCount() - 1).data().toString();
    // The click lands on column 1 while the debt number was read from the last column, so the
    // panel has to take the number from the row and not from the cell that was hit.
    panel->vTableClicked(shorts->index(0, 1));
    EXPECT_EQ(ui.lineEdit_bs_debtID->text(), debtNo);
    EXPECT_EQ(ui.spinBox_bs_volume->value(), 300);
    EXPECT_DOUBLE_EQ(ui.doubleSpinBox_bs_price->value(), 18.20);

    // The batch moves two of the three ordinary holdings.
    select(QStringLiteral("担保品划转"));
    // isHidden is asked because the host window is not shown in this test: isVisible would be
    // false for any child, whereas isHidden tells whether the button itself was hidden.
    ASSERT_FALSE(ui.pushButton_bs_batch->isHidden());
    ui.pushButton_bs_batch->click();
    // The desk library has its own copy of the class's meta-object: found by name.
    auto *batch = dynamic_cast<BuySellBatchWid *>(panel->findChild<QWidget *>(QStringLiteral("BuySellBatchWidClass")));
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(ui.stackedWidget_bs->currentWidget(), ui.page_bs_additional);
    QMetaObject::invokeMethod(batch, "on_pushButton_bsbatch_refresh_clicked");
    ASSERT_TRUE(lantest::waitFor([&] { return batch->rowRecords().size() == 3; }, kTimeoutMs));
    MyStandardTableModel *model = batch->sourceModel();
    // The loop relies on rowRecords and the source model having the same row order. Clearing the
    // check mark of 000091_2 leaves two of the three rows to send, which is the count the closing
    // message names.
    for (size_t r = 0; r < batch->rowRecords().size(); ++r)
        if (batch->rowRecords()[r]->securityKey == QStringLiteral("000091_2"))
            model->setData(model->index(int(r), 0), Qt::Unchecked, Qt::CheckStateRole);
    // The credit account may already hold 600036, so its baseline is kept and the batch is
    // expected to add exactly 3,000. For 600001 the wait is satisfied with at least 1,500.
    const int held36 = creditHolding(ud, "600036");
    const int infos = seam.infos.size();
    batch->sendButton()->click();
    ASSERT_TRUE(lantest::waitFor([&] { return seam.infos.size() > infos; }, kTimeoutMs));
    EXPECT_EQ(seam.infos.last().text, QStringLiteral("批量请求全部发送成功（共计2笔）"));
    // The message tells that the requests were sent, not that the shares have moved. The holdings
    // are therefore queried again until both transfers show.
    ASSERT_TRUE(lantest::waitFor([&] {
        if (creditHolding(ud, "600036") == held36 + 3000 && creditHolding(ud, "600001") >= 1500)
            return true;
        ud->reqQryPosition();
        QTest::qWait(200);
        return false;
    }, kTimeoutMs));
    for (const auto &row : batch->rowRecords())
        EXPECT_EQ(row->result, row->securityKey == QStringLiteral("000091_2") ? QString() : QStringLiteral("已发送"));

    // Back to the page; the panel goes once control returns to the loop.
    QPointer<QWidget> gone(batch);
    QMetaObject::invokeMethod(batch, "on_pushButton_bsbatch_back_clicked");
    EXPECT_EQ(ui.stackedWidget_bs->currentWidget(), ui.page_bs_content);
    // An object given to deleteLater goes when its DeferredDelete event is handled, so each round
    // delivers those events explicitly. The QPointer turns null as soon as the batch panel is
    // destroyed.
    ASSERT_TRUE(lantest::waitFor([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return gone.isNull();
    }));
    // The panel works on a store that UserDataManager hands out, so it is destroyed before the
    // manager. ~MarginDesk keeps the same order.
    desk.reset();
    UserDataManager::deleteInstance();
}

// The margin desk on the simulated broker with the demo margin account,
// quotes at rest so that every price is the one set here.
struct MarginDesk
{
    // Members are destroyed in reverse order of declaration: env comes first so that it outlives
    // the widgets, and host stands before desk so that the panel goes before its parent.
    stocktest::AppEnv env;
    lantest::RecordingSeam seam;
    // Borrowed from UserDataManager: null until open has found the store, and not to be used after
    // deleteInstance.
    KplCreditUserData *ud = nullptr;
    QWidget host;
    std::unique_ptr<ISubModuleWid> desk;
    // The same object that desk owns, seen as the credit class; it is not deleted through this
    // pointer.
    BuySellWidKplCredit *panel = nullptr;

    // Kept out of the constructor because a googletest ASSERT returns from its function, which a
    // constructor doesn't allow. A failure here ends open alone, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE before they touch ud or panel.
    void open()
    {
        env.wm->setMsgBoxSeam(&seam);
        env.wm->isInsertOrderConfirm = false;
        env.wm->isCancelOrderConfirm = false;
        QString err;
        ASSERT_TRUE(kplsim::Control::useDataFile(
            QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"), &err))
            << err.toStdString();
        kplsim::Control::setQuoteInterval(0);
        kplsim::Control::setClockAt(10, 0);
        const int id = UserDataManager::instance()->createUserData(ApiType_Credit);
        ud = dynamic_cast<KplCreditUserData *>(UserDataManager::instance()->getUserData(id));
        ASSERT_NE(ud, nullptr);
        lantest::SimLogin how;
        how.user = QStringLiteral("200001");
        how.password = QStringLiteral("333333");
        how.trader.Address = QStringLiteral("tcp://127.0.0.1:17101");
        how.trader.NodeID = QStringLiteral("2001");
        how.trader.AddressAccount = 2;
        how.level1Address = QStringLiteral("tcp://127.0.0.1:17501");
        QSignalSpy securities(ud, &UserData::signal_UpdateAllSecurity);
        ASSERT_EQ(lantest::logInOnSimulatedBroker(ud, how), QString());
        ASSERT_TRUE(lantest::waitFor([&] { return securities.count() > 0; }, kTimeoutMs));
        QDir().mkpath(env.tmp.path() + QStringLiteral("/data/submodule"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(LAN_DESK_DIR "/libDealDesk.so"),
                                env.tmp.path() + QStringLiteral("/data/submodule/libDealDesk.so")));
        desk.reset(env.wm->createBuySellWid(id, Subwin_Type::BuySell, &host));
        ASSERT_NE(desk, nullptr);
        desk->initContent();
        panel = dynamic_cast<BuySellWidKplCredit *>(desk.get());
        ASSERT_NE(panel, nullptr);
    }
    // Runs also when an ASSERT leaves the test early or open stopped half way; resetting an empty
    // desk does nothing.
    ~MarginDesk()
    {
        desk.reset();
        UserDataManager::deleteInstance();
    }
    Ui_BuySellWid &ui() { return panel->form(); }
    // The ASSERT returns from this method and not from the test, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void select(const QString &name)
    {
        const auto found = ui().treeWidget_bs_direction_SHSZ->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty());
        ui().treeWidget_bs_direction_SHSZ->setCurrentItem(found.first());
    }
};

TEST(CreditDealDeskOnTheSimulatedBroker, EachTicketsPriceStartsFromTheCurrentQuote)
{
    MarginDesk m;
    ASSERT_NO_FATAL_FAILURE(m.open());
    m.env.wm->RecoverSecIDAfterSwitch_Classic_Insert_SC = true;
    // The book moves between the tickets; each starts from the quote of its moment.
    const struct
    {
        const char *page;
        double last;
    } tickets[] = {{"融资买入", 8.53}, {"融券卖出", 8.47}, {"买券还券", 8.60}, {"融券卖出", 8.50}};
    // 融券卖出 comes twice, at 8.47 and at 8.50, with another page in between. A price remembered from
    // the first visit would therefore fail on the second.
    for (const auto &t : tickets) {
        SCOPED_TRACE(t.page);
        ASSERT_TRUE(kplsim::Control::setQuote("600000", '1', t.last));
        // The store has the moved quote before the ticket opens.
        ASSERT_TRUE(lantest::waitFor([&] {
            const auto *q = m.ud->vGetLev1MarketDataMap().value(QStringLiteral("600000_1"), nullptr);
            // If the store doesn't hold a live quote for the security there is nothing to wait
            // for, and the first half ends the wait. Otherwise the stored last price has to match
            // the one just set, or the ticket could open on the earlier quote.
            return !m.ud->isLev1QuoteLive(QStringLiteral("600000_1")) || (q && std::abs(q->LastPrice - t.last) < 1e-9);
        }, kTimeoutMs));
        ASSERT_NO_FATAL_FAILURE(m.select(QString::fromUtf8(t.page)));
        // With the recovery switched on, a page change may keep the security. The code is entered
        // only where it was not kept, so both ways of arriving at the security lead to the same
        // price check.
        if (m.panel->currentSecurityKey() != QStringLiteral("600000_1"))
            m.panel->slot_MyCompleterEdit_TextCompleted(QStringLiteral("600000_1"));
        ASSERT_EQ(m.panel->currentSecurityKey(), QStringLiteral("600000_1"));
        ASSERT_TRUE(lantest::waitFor([&] { return m.ui().doubleSpinBox_bs_price->value() > 0; }, kTimeoutMs));
        EXPECT_DOUBLE_EQ(m.ui().doubleSpinBox_bs_price->value(), t.last);
    }
}

TEST(CreditDealDeskOnTheSimulatedBroker, ASingleTransferNamesTheCountersNumberAndTheBatchListFollowsIt)
{
    MarginDesk m;
    ASSERT_NO_FATAL_FAILURE(m.open());
    ASSERT_NO_FATAL_FAILURE(m.select(QStringLiteral("担保品划转")));
    m.ui().comboBox_bs_ordertype->setCurrentIndex(0);   // 普通 => 两融
    m.panel->slot_MyCompleterEdit_TextCompleted(QStringLiteral("600001_1"));
    ASSERT_EQ(m.panel->currentSecurityKey(), QStringLiteral("600001_1"));
    // The ordinary account's holdings as the page knows them: all of 600001.
    ASSERT_TRUE(lantest::waitFor([&] {
        const auto *p = m.ud->getCreditStockPosition().value(QStringLiteral("600001_1"), nullptr);
        return p && p->AvailablePosition == 1500;
    }, kTimeoutMs));
    m.ui().spinBox_bs_volume->setValue(1500);
    ASSERT_TRUE(lantest::waitFor([&] { return m.ui().pushButton_bs_orderinsert->isEnabled(); }));
    const int infos = m.seam.infos.size();
    m.ui().pushButton_bs_orderinsert->click();
    ASSERT_TRUE(lantest::waitFor([&] { return m.seam.infos.size() > infos; }, kTimeoutMs));
    const QString said = m.seam.infos.last().text;
    const QString prefix = QStringLiteral("划转请求已发送，委托号：");
    ASSERT_TRUE(said.startsWith(prefix)) << said.toStdString();
    // What follows the prefix is taken as the order number and looked up among the transfer
    // records. Finding a record with the same code and volume under it shows that the message
    // names the number the records are kept by.
    const QString number = said.mid(prefix.size());
    EXPECT_FALSE(number.isEmpty());
    const auto *record = m.ud->getCreditCreditTransferDetail().value(number, nullptr);
    ASSERT_NE(record, nullptr) << "the number is the counter's: " << number.toStdString();
    EXPECT_EQ(record->Volume, 1500);
    EXPECT_STREQ(record->SecurityID, "600001");
    // The page asks for the holding again: nothing of it is left to move.
    ASSERT_TRUE(lantest::waitFor([&] { return m.ui().lineEdit_bs_maxvolume->text() == QStringLiteral("0"); },
                                 kTimeoutMs))
        << m.ui().lineEdit_bs_maxvolume->text().toStdString();

    // The batch list asks for the holdings afresh: 600001 has none left to move.
    ASSERT_NO_FATAL_FAILURE(m.select(QStringLiteral("担保品划转")));
    m.ui().pushButton_bs_batch->click();
    auto *batch = dynamic_cast<BuySellBatchWid *>(m.panel->findChild<QWidget *>(QStringLiteral("BuySellBatchWidClass")));
    ASSERT_NE(batch, nullptr);
    // Builds the list anew at each call, so the wait below sees rows as they arrive. An entry
    // joins key and movable volume, as in "600036_1 3000".
    auto listed = [&] {
        QStringList keys;
        for (const auto &row : batch->rowRecords())
            keys << row->securityKey + QLatin1Char(' ') + QString::number(row->maxVolume);
        return keys;
    };
    // The check for a non-empty list is essential: before the answer arrives an empty list doesn't
    // contain 600001 either, and the wait would end too early.
    ASSERT_TRUE(lantest::waitFor([&] { return !listed().isEmpty() && !listed().join(' ').contains("600001"); },
                                 kTimeoutMs))
        << listed().join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(listed().contains(QStringLiteral("600036_1 3000"))) << listed().join(QStringLiteral(", ")).toStdString();
}

} // namespace

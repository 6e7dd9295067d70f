// The fund transfer panel on the simulated broker: validation, the bank
// balance page, transfers and their answers, and the table of the day's
// transfers for spot-stock and credit accounts.
#include "SimAccounts.h"

#include "TransferFundWidKpl.h"

#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"
#include "common/Util.h"
#include "shell/SubwinType.h"
#include "table/PriceBox.h"

#include "TestSupport.h"
#include "TypedNumbers.h"

#include "KplSimTrader.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>

#include <cstring>
#include <memory>

using namespace LOZ_SC_Space;
using lantest::SimAccounts;

namespace {

// Each test opens the transfer panel on the stock or the credit account of the one simulator,
// fills in its form as a user would and compares labels, table and the simulator's request log.
// Answers arrive through the event loop, so tests wait for a text or a row; what the panel does
// within a click or an emitted signal is checked at once.
class CashDesk : public ::testing::Test
{
protected:
    SimAccounts &sim = SimAccounts::get();
    // One panel at a time. Opening another replaces it, which makes pointers to the old panel's
    // widgets invalid.
    std::unique_ptr<TransferFundWidKpl> panel;
    QWidget host;

    void SetUp() override
    {
        ASSERT_TRUE(sim.ready());
        sim.seam.infos.clear();
        sim.seam.confirms.clear();
        // The answer and the two switches live in objects that all tests share, and several tests
        // change them. Setting them here gives every test the same start: transfers allowed, no
        // confirmation asked, and Yes if one is asked after all.
        sim.seam.confirmAnswer = QMessageBox::Yes;
        sim.wm->isInsertOrderConfirm = false;
        sim.wm->isDisableTrade = false;
        // The host is really shown, because a child widget counts as visible only when its parents
        // are; the checks with isVisible depend on it.
        host.resize(800, 600);
        host.show();
    }
    // The panel must go before the host. The host is its parent and is declared after it, so it is
    // destroyed first; it would delete the panel, and the unique_ptr would then delete it again.
    void TearDown() override { panel.reset(); }

    TransferFundWidKpl *open(UserData *store)
    {
        // The class follows the account of the store. The argument of reset is evaluated first, so
        // a panel that is still open lives until the new one has been built; a test that wants it
        // closed before that resets it itself.
        if (store->getApiType() == ApiType_Credit)
            panel.reset(new TransferFundWidKplCredit(store->getUserDataID(), Subwin_Type::TransferFund, &host));
        else
            panel.reset(new TransferFundWidKplStock(store->getUserDataID(), Subwin_Type::TransferFund, &host));
        panel->initContent();
        panel->resize(745, 480);
        panel->show();
        return panel.get();
    }
    Ui_TransferFundWid &form() { return panel->form(); }
    void choose(int index)
    {
        // Setting the index from code does not raise activated, which a combo box sends only for a
        // choice made by the user. It is emitted by hand so that the panel reacts as it does to a
        // real choice.
        form().comboBox_transfer_direction->setCurrentIndex(index);
        emit form().comboBox_transfer_direction->activated(index);
    }
    QString response() const { return panel->form().label_transfer_response->text(); }
    // The cell must exist: item gives null for an empty place. Tests therefore check the row count
    // before they read a cell.
    QString cell(int row, int col) const { return panel->records()->item(row, col)->text(); }
    // Runs the panel's timer slot at once, by its name, so a test decides when the periodic work
    // happens and does not have to wait for the timer.
    void tick() { QMetaObject::invokeMethod(panel.get(), "vSlot_timer_timeout"); }

    static int requests(const char *name)
    {
        // Counts what has been logged under this name since the log was last cleared. A test that
        // expects none, or an exact number, clears the log first.
        int n = 0;
        for (const kplsim::RequestRecord &r : kplsim::Control::requestLog())
            n += r.name == name;
        return n;
    }

    // A record the store holds as if the counter had reported it.
    template <class Map, class Field>
    Field *addRecord(UserData *store, int serial, char direction, char status, double amount)
    {
        // The record starts out zeroed, so fields not set here are 0 or empty. Adding it does not
        // show it: the test has to emit the store's transfer signal with the serial and then run a
        // tick.
        auto *r = new Field{};
        r->FundSerial = serial;
        r->ApplySerial = serial;
        r->TransferDirection = direction;
        r->TransferStatus = status;
        r->Amount = amount;
        r->BankID = '3';
        // The blanks at both ends are intended. The table has to show the last four digits, 5678,
        // and would show a blank among them if it did not trim the number.
        qstrncpy(r->BankAccountID, " 6222020200005678 ", sizeof r->BankAccountID);
        qstrncpy(r->OperateTime, "10:00:00", sizeof r->OperateTime);
        Map &map = *static_cast<Map *>(store->vGetFundTransferDetailMap());
        // A record already held under this serial is freed before the new one takes its place. For
        // an unknown serial value gives null, and deleting null does nothing. A pointer got
        // earlier for the same serial is invalid afterwards.
        delete map.value(serial);
        map.insert(serial, r);
        // Returned so that a test can fill in further fields, such as the node, before it
        // announces the record.
        return r;
    }
    MIRUSTOCKAPI::CMIRUMkplFundTransferDetailField *stockRecord(int serial, char direction, char status = '1',
                                                                double amount = 100)
    {
        return addRecord<StockFundTransferDetailMap, MIRUSTOCKAPI::CMIRUMkplFundTransferDetailField>(
            sim.stock, serial, direction, status, amount);
    }
};

// The day's transfers, a table of fixed columns: a column the user narrows
// is in the kind's column file once the program ends and comes back so in
// the next start's panel.
TEST_F(CashDesk, ATransferColumnNarrowedIsKeptAcrossARestart)
{
    lantest::ColumnFileKept columnFile(sim.wm, sim.credit);
    QTableView *view = open(sim.credit)->form().tableView_transfer_records;
    QCoreApplication::processEvents();
    const int wide = view->columnWidth(1);
    ASSERT_GT(wide, 60);
    // The drag takes a distance: a column of 120 is moved by 48 - 120 = -72 to end at 48.
    lantest::dragSectionEdge(*view, 1, 48 - wide);
    ASSERT_EQ(view->columnWidth(1), 48);

    // Opened again in the same run, it shows the width, and its copy keeps it.
    panel.reset();
    // The first panel was reset before this, so the width shown was left behind by a closed panel
    // and not read from one still open.
    view = open(sim.credit)->form().tableView_transfer_records;
    QCoreApplication::processEvents();
    EXPECT_EQ(view->columnWidth(1), 48);

    panel.reset();
    const QByteArray saved = columnFile.saveAndRead();
    EXPECT_TRUE(saved.contains(QStringLiteral("\"THTransferRecord\":[").toUtf8())) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("{\"ID\":1, \"Name\":\"签约银行账号\", \"Width\":48}").toUtf8()))
        << saved.toStdString();

    view = open(sim.credit)->form().tableView_transfer_records;
    QCoreApplication::processEvents();
    EXPECT_EQ(view->columnWidth(1), 48);
    // Read before the stock panel is opened, since opening it destroys the credit panel and this
    // view with it. The stock panel's first column serves as the measure for a width nobody has
    // changed.
    const int first = view->columnWidth(0);
    EXPECT_EQ(first, open(sim.stock)->form().tableView_transfer_records->columnWidth(0)) << "the others as built";
}

TEST_F(CashDesk, ValidationStopsAtTheFirstFaultAndSendsNothing)
{
    open(sim.stock);
    // In most rows the fields after the fault are left empty, so the message also tells which
    // check came first. The row with direction 0, amount 10 and fund password 111111 gets past the
    // amount and the first password and stops at the bank password; with direction 4 no password
    // is asked for and the node is checked next.
    struct Case
    {
        int direction;
        const char *amount, *fundPassword, *bankPassword, *node;
        const char *message;
        const char *focus;   // the object name of the field given the focus
    } cases[] = {
        {0, "", "", "", "", "转账金额不能为空！", "lineEdit_transfer_amount"},
        // 0 in any form.
        {2, "0.", "", "", "", "转账金额必须为正数！", "lineEdit_transfer_amount"},
        {3, "0.00", "", "", "", "转账金额必须为正数！", "lineEdit_transfer_amount"},
        {3, "0.000", "", "", "", "转账金额必须为正数！", "lineEdit_transfer_amount"},
        {2, ".0", "", "", "", "转账金额必须为正数！", "lineEdit_transfer_amount"},
        {2, "0.0000", "", "", "", "转账金额必须为正数！", "lineEdit_transfer_amount"},
        {2, "-0", "", "", "", "转账金额必须为正数！", "lineEdit_transfer_amount"},
        // Refused as typed, never altered into another amount.
        {2, "1e308", "", "", "", "转账金额“1e308”无效，请重新输入！", "lineEdit_transfer_amount"},
        {2, "-100", "", "", "", "转账金额“-100”无效，请重新输入！", "lineEdit_transfer_amount"},
        // Below one fen, or a part of one.
        {2, "0.001", "", "", "", "转账金额“0.001”须为0.01的整数倍，请重新输入！", "lineEdit_transfer_amount"},
        {3, "1000.005", "", "", "", "转账金额“1000.005”须为0.01的整数倍，请重新输入！", "lineEdit_transfer_amount"},
        {2, "1,000", "", "", "", "转账金额“1,000”无效，请重新输入！", "lineEdit_transfer_amount"},
        {2, "10000000000", "", "", "", "转账金额须在0至9999999999.99之间，请重新输入！", "lineEdit_transfer_amount"},
        // A zero third decimal is taken: these stop at the password.
        {0, "1000.000", "", "", "", "请输入资金密码！", "lineEdit_transfer_accountPW"},
        {1, "5.010", "", "", "", "请输入资金密码！", "lineEdit_transfer_accountPW"},
        {0, "10", "", "", "", "请输入资金密码！", "lineEdit_transfer_accountPW"},
        {0, "10", "111111", "", "", "请输入银行密码！", "lineEdit_transfer_bankPW"},
        {1, "10", "", "", "", "请输入资金密码！", "lineEdit_transfer_accountPW"},
        {4, "10", "", "", "   ", "请输入外部节点号！", "lineEdit_transfer_nodeID"},
        {5, "10", "", "", "12a", "外部节点号必须为数字！", "lineEdit_transfer_nodeID"},
        {4, "10", "", "", "-3", "外部节点号必须为数字！", "lineEdit_transfer_nodeID"},
    };
    kplsim::Control::clearRequestLog();
    for (const Case &c : cases) {
        choose(c.direction);
        // The text goes into the inner line edit and not through a number, so the panel receives
        // exactly what was typed, including forms such as .0 or 1e308.
        form().lineEdit_transfer_amount->lineEdit()->setText(QString::fromUtf8(c.amount));
        form().lineEdit_transfer_accountPW->setText(QString::fromUtf8(c.fundPassword));
        form().lineEdit_transfer_bankPW->setText(QString::fromUtf8(c.bankPassword));
        form().lineEdit_transfer_nodeID->setText(QString::fromUtf8(c.node));
        form().pushButton_transfer_ok->click();
        EXPECT_EQ(response(), QString::fromUtf8(c.message)) << c.direction << " " << c.amount << " " << c.node;
        // The ASSERT guards the next line, which would read the name of a null widget if no field
        // had the focus.
        ASSERT_TRUE(panel->focusWidget()) << c.message;
        EXPECT_EQ(panel->focusWidget()->objectName(), QString::fromLatin1(c.focus)) << c.message;
        EXPECT_EQ(form().lineEdit_transfer_amount->lineEdit()->text(), QString::fromUtf8(c.amount)) << "kept as typed";
        EXPECT_TRUE(form().pushButton_transfer_ok->isEnabled());
    }
    // The amount's text is selected for a non-positive amount.
    choose(2);
    form().lineEdit_transfer_amount->lineEdit()->setText(QStringLiteral("0."));
    form().pushButton_transfer_ok->click();
    EXPECT_EQ(form().lineEdit_transfer_amount->lineEdit()->selectedText(), QStringLiteral("0."));
    // A request can be logged after the click has returned, so the waiting events are run before
    // the test claims that there was none.
    QCoreApplication::processEvents();
    EXPECT_EQ(requests("ReqTransferFund"), 0);
}

// Every text of the table as a transfer amount, in every locale: an amount
// the box takes is offered for confirmation as it is sent, to the fen, any
// other text is refused as typed; nothing is sent while the confirmation is
// declined.
TEST_F(CashDesk, ATypedAmountIsOfferedAsShownOrRefusedAsTypedInEveryLocale)
{
    // With the confirmation switched on and answered with No, an accepted amount gets as far as
    // the question, where its text can be read, but no money moves. The balance therefore stays
    // the same over all locales.
    sim.wm->isInsertOrderConfirm = true;
    sim.seam.confirmAnswer = QMessageBox::No;
    kplsim::Control::clearRequestLog();
    for (const char *name : lantest::kLocales) {
        SCOPED_TRACE(name);
        // The scope is set before the panel is opened, so the panel is built and used under that
        // locale.
        lantest::LocaleScope scope(name);
        open(sim.stock);
        choose(2);
        // Belongs to the panel of this round. It must be fetched again after each opening.
        PriceBox *box = form().lineEdit_transfer_amount;
        for (const lantest::TypedNumber &c : lantest::kTypedNumbers) {
            SCOPED_TRACE(c.typed);
            const QString typed = QString::fromUtf8(c.typed);
            sim.seam.confirms.clear();
            box->lineEdit()->setText(typed);
            form().pushButton_transfer_ok->click();
            EXPECT_EQ(box->lineEdit()->text(), typed) << "kept as typed";
            // The amount has three decimals, the third a 0: "5.066" and
            // "0.001" are numbers finer than a fen.
            const bool finerThanFen = typed == QLatin1String("5.066") || typed == QLatin1String("0.001");
            // Asked first, because these two texts are valid numbers within the range of the box,
            // and the general rule below would count them as taken. They are refused for their
            // third decimal.
            if (finerThanFen) {
                EXPECT_EQ(response(), QStringLiteral("转账金额“%1”须为0.01的整数倍，请重新输入！").arg(typed));
                EXPECT_TRUE(sim.seam.confirms.isEmpty());
            } else if (!lantest::takes(c, 0, box->maximum())) {
                EXPECT_EQ(response(), lantest::refusalOf(c, QStringLiteral("转账金额"), 0, box->maximum()));
                EXPECT_TRUE(sim.seam.confirms.isEmpty());
            } else if (c.value > 0) {
                ASSERT_EQ(sim.seam.confirms.size(), 1);
                // QString::number writes a plain point in every locale, so the expected text is
                // the same in all of them. The line end is part of the search, so a longer number
                // that merely begins with these digits does not match.
                EXPECT_TRUE(sim.seam.confirms[0].contains(
                    QStringLiteral("转账金额：") + QString::number(c.value, 'f', 2) + QLatin1Char('\n')))
                    << sim.seam.confirms[0].toStdString();
            } else {
                // The box has 0 as its lower limit, so a text that is taken but not above 0 is a
                // zero in some form. It has its own message and does not reach the confirmation.
                EXPECT_EQ(response(), QStringLiteral("转账金额必须为正数！"));
            }
        }
        // The form the amount completes to is taken as it reads; the
        // confirmation names the amount sent, to the fen.
        sim.seam.confirms.clear();
        box->lineEdit()->setText(QStringLiteral("1000.000"));
        form().pushButton_transfer_ok->click();
        ASSERT_EQ(sim.seam.confirms.size(), 1);
        EXPECT_TRUE(sim.seam.confirms[0].contains(QStringLiteral("转账金额：1000.00\n")));
        const struct
        {
            const char *typed, *named;
        } large[] = {{"900000.000", "900000.00"}, {"123456.78", "123456.78"}, {"32169.81", "32169.81"}};
        // Large amounts have to appear with all their digits. Written with six significant digits,
        // 123456.78 would become 123457 in the question.
        for (const auto &a : large) {
            sim.seam.confirms.clear();
            box->lineEdit()->setText(QString::fromLatin1(a.typed));
            form().pushButton_transfer_ok->click();
            ASSERT_EQ(sim.seam.confirms.size(), 1);
            EXPECT_TRUE(sim.seam.confirms[0].contains(QStringLiteral("转账金额：%1\n").arg(QLatin1String(a.named))))
                << sim.seam.confirms[0].toStdString();
        }
        // Closed while this round's locale is still set, so no panel lives on into the next one.
        panel.reset();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(requests("ReqTransferFund"), 0);
}

TEST_F(CashDesk, DirectionsShowTheFieldsTheyNeed)
{
    open(sim.stock);
    // The directions come in pairs: 0 and 1 with the bank, 2 and 3 with the normal counter, 4 and
    // 5 with another node. The even one of a pair brings money in, the odd one takes it out. Each
    // row lists what must be visible for its direction.
    struct Case
    {
        int direction;
        bool fundPassword, bankPassword, node, bankQuery, counterLabels;
        const char *available, *amountCaption;
    } cases[] = {{0, true, true, false, true, false, "玄枢可取 ", "转入金额 "},
                 {1, true, false, false, true, false, "玄枢可取 ", "转出金额 "},
                 {2, false, false, false, false, true, "玄枢可用 ", "转入金额 "},
                 {3, false, false, false, false, true, "玄枢可用 ", "转出金额 "},
                 {4, false, false, true, false, false, "本节点可用 ", "转入金额 "},
                 {5, false, false, true, false, false, "本节点可用 ", "转出金额 "}};
    for (const Case &c : cases) {
        // Filled before the choice so that there is something to lose: the two bank directions
        // must empty the field.
        form().lineEdit_transfer_bankPW->setText(QStringLiteral("9"));
        choose(c.direction);
        EXPECT_EQ(form().lineEdit_transfer_accountPW->isVisible(), c.fundPassword) << c.direction;
        EXPECT_EQ(form().lineEdit_transfer_bankPW->isVisible(), c.bankPassword) << c.direction;
        EXPECT_EQ(form().lineEdit_transfer_nodeID->isVisible(), c.node) << c.direction;
        EXPECT_EQ(form().pushButton_transfer_reqqrybank->isVisible(), c.bankQuery) << c.direction;
        EXPECT_EQ(form().label_transfer_JZavailable->isVisible(), c.counterLabels) << c.direction;
        EXPECT_EQ(form().label_transfer_ZJYE->text(), QString::fromUtf8(c.available));
        EXPECT_EQ(form().label_transfer_ZZJE->text(), QString::fromUtf8(c.amountCaption));
        // Even directions bring money in and are red, odd ones are blue.
        EXPECT_EQ(form().lineEdit_transfer_amount->styleSheet(),
                  c.direction % 2 == 0 ? QStringLiteral("color:red;") : QStringLiteral("color:blue;"));
        if (c.direction <= 1) {
            EXPECT_TRUE(form().lineEdit_transfer_bankPW->text().isEmpty());
        }
    }
}

TEST_F(CashDesk, BankBalanceAsksForThePasswordEveryTime)
{
    open(sim.stock);
    QStackedWidget *pages = form().stackedWidget_transfer_content;
    // The button only turns to the password page; no balance is shown before a password has been
    // given there.
    form().pushButton_transfer_reqqrybank->click();
    ASSERT_EQ(pages->currentIndex(), 1);
    form().pushButton_transfer_check_ok->click();
    EXPECT_EQ(form().label_transfer_check_response->text(), QStringLiteral("密码不能为空！"));

    // A wrong password: the bank's message in both labels, the page stays.
    form().lineEdit_transfer_check_bankPW->setText(QStringLiteral("999"));
    form().pushButton_transfer_check_ok->click();
    // The answer comes later, and the label still holds the complaint about the empty password
    // until then. Waiting for that text to go avoids naming the expected one here, so a wrong
    // message shows up in the next check and not as a timeout.
    ASSERT_TRUE(lantest::waitFor([&] { return !form().label_transfer_check_response->text().contains(QStringLiteral("密码不能为空")); }));
    EXPECT_EQ(form().label_transfer_check_response->text(), QStringLiteral("银行密码错误"));
    EXPECT_EQ(response(), QStringLiteral("银行密码错误"));
    EXPECT_EQ(pages->currentIndex(), 1);

    form().lineEdit_transfer_check_bankPW->setText(QString::fromLatin1(SimAccounts::kStockPassword));
    form().pushButton_transfer_check_ok->click();
    // Going back to page 0 is the sign of success; after the wrong password the panel stayed on
    // page 1.
    ASSERT_TRUE(lantest::waitFor([&] { return pages->currentIndex() == 0; }));
    EXPECT_EQ(response(), QStringLiteral("银行余额查询成功！"));
    EXPECT_EQ(form().label_transfer_check_response->text(), QStringLiteral("银行余额查询成功！"));
    MIRUKPL::RspInquiryBankAccountFundBody bank{};
    // The balance is asked from the simulator directly, so the label is compared with the source
    // and not with a number written into the test.
    ASSERT_EQ(kplsim::TraderEngine::instance().bankBalance(SimAccounts::kStockUser, SimAccounts::kStockPassword, &bank).errorId, 0);
    EXPECT_EQ(form().label_transfer_bank_withdraw->text(), QString::number(bank.Balance, 'f', 2));
    EXPECT_TRUE(form().lineEdit_transfer_check_bankPW->text().isEmpty());

    // Nothing is remembered: the next inquiry asks again.
    form().pushButton_transfer_reqqrybank->click();
    EXPECT_EQ(pages->currentIndex(), 1);
    form().pushButton_transfer_check_cancel->click();
    EXPECT_EQ(pages->currentIndex(), 0);
}

TEST_F(CashDesk, BankToFastCounterTransferRaisesTheBalanceAndTopsTheTable)
{
    open(sim.stock);
    MIRUKPL::TradingAccountBody before{};
    // The account is read before and after, and the test checks the difference. The balance itself
    // depends on what earlier tests have moved.
    ASSERT_TRUE(kplsim::TraderEngine::instance().tradingAccount(SimAccounts::kStockUser, &before));
    sim.wm->isInsertOrderConfirm = true;
    choose(0);
    form().lineEdit_transfer_amount->lineEdit()->setText(QStringLiteral("1000.00"));
    form().lineEdit_transfer_accountPW->setText(QString::fromLatin1(SimAccounts::kStockPassword));
    form().lineEdit_transfer_bankPW->setText(QString::fromLatin1(SimAccounts::kStockPassword));
    form().pushButton_transfer_ok->click();
    // The question is asked and answered within the click, so it can be counted at once. The ok
    // button is then disabled while the answer is out.
    ASSERT_EQ(sim.seam.confirms.size(), 1);
    EXPECT_TRUE(sim.seam.confirms[0].contains(QStringLiteral("[银证转入] 银行->快速柜台")));
    EXPECT_TRUE(sim.seam.confirms[0].contains(QStringLiteral("转账金额：1000.00\n")));
    EXPECT_FALSE(form().pushButton_transfer_ok->isEnabled());
    ASSERT_TRUE(lantest::waitFor([&] { return response() == QStringLiteral("转账成功"); })) << response().toStdString();

    MIRUKPL::TradingAccountBody after{};
    ASSERT_TRUE(kplsim::TraderEngine::instance().tradingAccount(SimAccounts::kStockUser, &after));
    EXPECT_NEAR(after.UsefulMoney, before.UsefulMoney + 1000.0, 1e-6);
    // The table is filled later than the response label, so it gets its own wait. The row count is
    // tested first, because reading a cell of an empty table would follow a null pointer.
    ASSERT_TRUE(lantest::waitFor([&] {
        return panel->records()->rowCount() > 0 && cell(0, 2) == QStringLiteral("银行转入玄枢") &&
               cell(0, 4) == QStringLiteral("转账成功");
    })) << panel->records()->rowCount();
    EXPECT_EQ(cell(0, 3), QStringLiteral("1000.00"));
    EXPECT_EQ(panel->records()->item(0, 0)->foreground().color(), QColor(Qt::red));
    // The account is shown masked. What remains of it here is a star and the last four characters
    // of the user number.
    EXPECT_TRUE(cell(0, 1).endsWith(QStringLiteral(" *") + QString::fromLatin1(SimAccounts::kStockUser).right(4)))
        << cell(0, 1).toStdString();

    // The refreshed fast-counter balance reaches the label.
    form().pushButton_transfer_refresh->setEnabled(true);
    // The button is enabled by hand on the line before, since it is disabled for a while after the
    // panel opens and a click on a disabled button does nothing.
    form().pushButton_transfer_refresh->click();
    // The label rounds down, and an amount such as 1234.57 can be stored a trace below its value;
    // rounded down as it is, it would read 1234.56. The small addition lifts it over the edge
    // without reaching the next fen. The test uses the same formula as it expects from the label.
    const QString expected = Util::GetDoubleFloor(after.FetchLimit + 0.000001, 2);
    EXPECT_TRUE(lantest::waitFor([&] { return form().label_transfer_account_withdraw->text() == expected; }))
        << form().label_transfer_account_withdraw->text().toStdString() << " " << expected.toStdString();
}

// 可取 is what can leave at the moment: a resting buy of 100 600036 at
// 46.00 holds back 4,600.00 and its fee (5.00 commission, 0.05 transfer
// fee), its cancel gives them back, and the dialog opened again shows each.
TEST_F(CashDesk, TheWithdrawableMoneyFollowsAnOrderAndItsCancel)
{
    kplsim::TraderEngine &engine = kplsim::TraderEngine::instance();
    // With the price at 50.00 a buy at 46.00 finds no seller, so it rests and its money stays held
    // back.
    ASSERT_TRUE(kplsim::Control::setQuote("600036", '1', 50.00));
    MIRUKPL::TradingAccountBody before{};
    ASSERT_TRUE(engine.tradingAccount(SimAccounts::kStockUser, &before));
    const auto reopenedShows = [&](double amount) {
        // Closed first, so that the new panel is built from the account as it is now and nothing
        // is carried over from the one before.
        panel.reset();
        open(sim.stock);
        const QString expected = Util::GetDoubleFloor(amount + 0.000001, 2);
        EXPECT_TRUE(lantest::waitFor([&] { return form().label_transfer_account_withdraw->text() == expected; }))
            << form().label_transfer_account_withdraw->text().toStdString() << " " << expected.toStdString();
    };
    kplsim::OrderRequest buy;
    buy.investorId = SimAccounts::kStockUser;
    buy.shareholderId = "A001000010";
    buy.securityId = "600036";
    buy.exchange = '1';
    buy.direction = '0';
    buy.limitPrice = 46.00;
    buy.volume = 100;
    // Receives the order as the engine booked it; its system id is needed for the cancel.
    kplsim::SimOrder resting;
    ASSERT_EQ(engine.insertOrder(buy, &resting).errorId, 0);
    // 100 shares at 46.00 are 4,600.00, and with 5.00 and 0.05 in fees 4,605.05 is held back. From
    // a limit of 10,000.00 the label would go down to 5,394.95.
    reopenedShows(before.FetchLimit - 4605.05);

    kplsim::CancelRequest cancel;
    cancel.investorId = SimAccounts::kStockUser;
    // The id is a fixed-size character array and may fill it without a closing zero, so the length
    // is limited to the size of the array.
    cancel.orderSysId = std::string(resting.o.OrderSysID, strnlen(resting.o.OrderSysID, sizeof resting.o.OrderSysID));
    ASSERT_EQ(engine.cancelOrder(cancel).errorId, 0);
    MIRUKPL::TradingAccountBody after{};
    ASSERT_TRUE(engine.tradingAccount(SimAccounts::kStockUser, &after));
    EXPECT_NEAR(after.FetchLimit, before.FetchLimit, 1e-6) << "the cancel gives the money back to 可取";
    // With nothing held back, what can be withdrawn equals what can be used. An order left resting
    // by someone else would show up here.
    EXPECT_NEAR(after.FetchLimit, after.UsefulMoney, 1e-6);
    reopenedShows(before.FetchLimit);
}

TEST_F(CashDesk, ABankTransferMovesTheBankBalanceShown)
{
    open(sim.stock);
    // The bank balance is asked for first, because the label follows transfers from a known value;
    // the comparison below proves that start.
    form().pushButton_transfer_reqqrybank->click();
    form().lineEdit_transfer_check_bankPW->setText(QString::fromLatin1(SimAccounts::kStockPassword));
    form().pushButton_transfer_check_ok->click();
    QStackedWidget *pages = form().stackedWidget_transfer_content;
    ASSERT_TRUE(lantest::waitFor([&] { return pages->currentIndex() == 0; }));
    const auto bankNow = [] {
        MIRUKPL::RspInquiryBankAccountFundBody bank{};
        // An EXPECT, as an ASSERT returns without a value and cannot be used in a function that
        // returns a string.
        EXPECT_EQ(kplsim::TraderEngine::instance()
                      .bankBalance(SimAccounts::kStockUser, SimAccounts::kStockPassword, &bank)
                      .errorId,
                  0);
        return QString::number(bank.Balance, 'f', 2);
    };
    ASSERT_EQ(form().label_transfer_bank_withdraw->text(), bankNow());

    // In from the bank, then out to it: the balance shown follows each.
    struct Move {
        int direction;
        const char *amount;
    } moves[] = {{0, "1000.00"}, {1, "250.50"}};
    for (const Move &m : moves) {
        choose(m.direction);
        form().lineEdit_transfer_amount->lineEdit()->setText(QString::fromLatin1(m.amount));
        form().lineEdit_transfer_accountPW->setText(QString::fromLatin1(SimAccounts::kStockPassword));
        form().lineEdit_transfer_bankPW->setText(QString::fromLatin1(SimAccounts::kStockPassword));
        // The transfer before may have left the button disabled, and the click would then do
        // nothing.
        form().pushButton_transfer_ok->setEnabled(true);
        // Both transfers end with the same text. Without clearing it, the wait for the second
        // would end at once on the answer to the first and compare the balance too early.
        form().label_transfer_response->clear();
        form().pushButton_transfer_ok->click();
        ASSERT_TRUE(lantest::waitFor([&] { return response() == QStringLiteral("转账成功"); })) << response().toStdString();
        // Read right after the answer, without a further wait: the label must already have moved
        // when success is told.
        EXPECT_EQ(form().label_transfer_bank_withdraw->text(), bankNow()) << m.amount;
    }
}

TEST_F(CashDesk, MonitorOnlyAndADeclinedConfirmationSendNothing)
{
    open(sim.stock);
    choose(2);
    form().lineEdit_transfer_amount->lineEdit()->setText(QStringLiteral("5.00"));
    kplsim::Control::clearRequestLog();
    // The monitoring switch is tried first. The click ends in an information box, and no
    // confirmation is asked, which the count of one further down confirms.
    sim.wm->isDisableTrade = true;
    form().pushButton_transfer_ok->click();
    ASSERT_EQ(sim.seam.infos.size(), 1);
    EXPECT_TRUE(sim.seam.infos[0].text.contains(QStringLiteral("当前为监控版")));
    // The store refuses too, whoever asks.
    EXPECT_EQ(sim.stock->reqTransferFund('2', 5.0, QString(), QString(), QString(), QString()), -997);
    sim.wm->isDisableTrade = false;

    sim.wm->isInsertOrderConfirm = true;
    sim.seam.confirmAnswer = QMessageBox::No;
    // Return in the amount field has to take the same way as the ok button: the confirmation
    // appears, and after No nothing is sent and the button remains usable.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(form().lineEdit_transfer_amount, &enter);
    EXPECT_EQ(sim.seam.confirms.size(), 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(requests("ReqTransferFund"), 0);
    EXPECT_TRUE(form().pushButton_transfer_ok->isEnabled());
}

TEST_F(CashDesk, AnswersShowTheirTextAndCounterAnswersRequeryTheNormalCounterOnItsPagesOnly)
{
    kplsim::Control::clearRequestLog();
    open(sim.stock);
    // The opening asks the normal counter too, 100 ms on: that goes out
    // before the counting below starts.
    ASSERT_TRUE(lantest::waitFor([&] { return requests("ReqInquiryJZFund") >= 1; }));
    // Answers can be emitted by hand, with -1 as the request id, and still reach the panel: the
    // text appears although this panel has sent nothing.
    emit sim.stock->signal_RspTransferFund('2', 1.0, 5, QStringLiteral("x"), -1);
    EXPECT_EQ(response(), QStringLiteral("转账失败，错误代码:5 ,错误信息:x"));
    // A successful answer for direction f must leave the label as it is, so the error text from
    // before still stands.
    emit sim.stock->signal_RspTransferFund('f', 1.0, 0, QString(), -1);
    EXPECT_EQ(response(), QStringLiteral("转账失败，错误代码:5 ,错误信息:x"));

    choose(0);
    kplsim::Control::clearRequestLog();
    // On a bank direction a tick asks the normal counter nothing, whatever answers came before.
    tick();
    QCoreApplication::processEvents();
    EXPECT_EQ(requests("ReqInquiryJZFund"), 0);
    // Choosing the normal-counter direction and two ticks give one request in all, so the second
    // tick does not repeat it.
    choose(3);
    tick();
    tick();
    EXPECT_EQ(requests("ReqInquiryJZFund"), 1);

    // The normal counter's answer fills its labels; an error adds its text.
    ASSERT_TRUE(lantest::waitFor([&] { return form().label_transfer_JZavailable->text() != QStringLiteral("-"); }));
    emit sim.stock->signal_RspInquiryJZFund(7, QStringLiteral("y"), -1);
    EXPECT_EQ(response(), QStringLiteral("查询普通柜台错误代码:7 ,错误信息:y"));
}

TEST_F(CashDesk, TableShowsPanelDirectionsNewestOnTopWithTheirColours)
{
    open(sim.stock);
    // A disabled refresh button shows that the opening's queries have started. The spy is set up
    // only then, so what it catches is the end of the detail query.
    ASSERT_TRUE(lantest::waitFor([&] { return !form().pushButton_transfer_refresh->isEnabled(); }));
    // Wait for the opening's detail query so that it does not rebuild the
    // table in the middle of the checks below.
    QSignalSpy detail(sim.stock, &UserData::signal_RspQryFundTransferDetailFinished);
    ASSERT_TRUE(detail.wait(5000));
    tick();

    // Amounts: rounded down in labels, to nearest in the table.
    auto *ta = static_cast<MIRUSTOCKAPI::CMIRUMkplTradingAccountField *>(sim.stock->vGetTradingAccount());
    // This is the store's own account record and not a copy, so changing it changes what the panel
    // reads. Choosing a direction makes the panel write its labels again: 1234.567 becomes
    // 1234.56. The old value is put back because the store is used by later tests.
    ASSERT_NE(ta, nullptr);
    const double saved = ta->UsefulMoney;
    ta->UsefulMoney = 1234.567;
    choose(2);
    EXPECT_EQ(form().label_transfer_account_withdraw->text(), QStringLiteral("1234.56"));
    ta->UsefulMoney = saved;

    // The serials start far up so that the new records come out on top. Ten numbers are left for
    // each row already there: with three rows the five records get 900031 to 900035.
    const int base = 900000 + panel->records()->rowCount() * 10;
    stockRecord(base + 1, '7', '1', 1234.567);
    stockRecord(base + 2, '4');          // freeze: never shown
    stockRecord(base + 3, 'f');          // direct repayment: never shown
    stockRecord(base + 4, '6', '2');     // failed
    // The node is set before the record is announced, since the row is built from what the record
    // holds at the tick.
    stockRecord(base + 5, 'c')->ExternalNodeID = 1002;
    const int rowsBefore = panel->records()->rowCount();
    for (int s = base + 1; s <= base + 5; ++s)
        emit sim.stock->signal_RtnTransferFund(s, 0);
    EXPECT_EQ(panel->records()->rowCount(), rowsBefore);   // drawn at the tick
    tick();
    // Five records were announced and three rows appear; the ones with directions 4 and f are left
    // out.
    ASSERT_EQ(panel->records()->rowCount(), rowsBefore + 3);
    EXPECT_EQ(cell(0, 0), QString::number(base + 5));
    EXPECT_EQ(cell(1, 0), QString::number(base + 4));
    EXPECT_EQ(cell(2, 0), QString::number(base + 1));
    EXPECT_EQ(cell(2, 3), QStringLiteral("1234.57"));
    // The bank is shown by name, and the account number, trimmed of its blanks, by its last four
    // digits. The amount in this row is rounded to the nearest fen, so 1234.567 reads 1234.57.
    EXPECT_EQ(cell(2, 1), QStringLiteral("中国工商银行 *5678"));
    // A failed transfer is grey whatever its direction, so this colour takes precedence over the
    // red and blue of the others.
    EXPECT_EQ(panel->records()->item(1, 0)->foreground().color(), QColor(100, 100, 100));
    EXPECT_EQ(cell(1, 5), QStringLiteral("转账失败"));   // an empty message shows the status
    EXPECT_EQ(panel->records()->item(0, 3)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(cell(0, 7), QStringLiteral("1002"));
    EXPECT_EQ(cell(2, 7), QStringLiteral("-"));

    // A modified record rebuilds the table by serial, the same rows again.
    emit sim.stock->signal_RtnTransferFund(0, base + 1);
    tick();
    EXPECT_EQ(panel->records()->rowCount(), rowsBefore + 3);
    EXPECT_EQ(cell(0, 0), QString::number(base + 5));

    // Same day: nothing changes; a new trading day empties the table.
    sim.stock->announceTDdatacleared(true);
    // With true the day is the same and the table keeps its rows; with false it is emptied.
    EXPECT_EQ(panel->records()->rowCount(), rowsBefore + 3);
    sim.stock->announceTDdatacleared(false);
    EXPECT_EQ(panel->records()->rowCount(), 0);
    // The list of serials on show has to be emptied together with the rows. A serial left in it
    // would stand for a row that no longer exists.
    EXPECT_TRUE(panel->shownSerials().isEmpty());
}

TEST_F(CashDesk, NodeColumnFollowsTheAccountKind)
{
    // A stock account shows the node's number, a credit account its text, and both only for
    // directions c and d. So number 77 is shown for d but gives a dash for 7, text N8 is shown for
    // c but gives a dash for 6, and a number 0 or an empty text gives a dash as well.
    struct Case
    {
        bool credit;
        char direction;
        int nodeNumber;
        const char *nodeText;
        const char *shown;
    } cases[] = {{false, 'c', 0, "", "-"},     {false, 'd', 77, "", "77"},   {false, '7', 77, "", "-"},
                 {true, 'd', 0, "", "-"},      {true, 'c', 0, "N8", "N8"},  {true, '6', 0, "N8", "-"}};
    // Counted up before each record, so the record of the current case has the highest serial and
    // stands in row 0.
    int serial = 910000;
    for (const Case &c : cases) {
        UserData *store = c.credit ? sim.credit : sim.stock;
        open(store);
        // The two accounts have record types of their own with a common base, and the node fields
        // are set through it. The cast on one branch gives the conditional expression a single
        // type.
        MIRUKPL::FundTransferDetailBody *r =
            c.credit ? static_cast<MIRUKPL::FundTransferDetailBody *>(
                           addRecord<CreditFundTransferDetailMap, MIRUCREDITAPI::CMIRUMkplFundTransferDetailField>(
                               store, ++serial, c.direction, '1', 10))
                     : stockRecord(++serial, c.direction, '1', 10);
        r->ExternalNodeID = c.nodeNumber;
        qstrncpy(r->ExternalNodeText, c.nodeText, sizeof r->ExternalNodeText);
        emit store->signal_RtnTransferFund(serial, 0);
        tick();
        ASSERT_GT(panel->records()->rowCount(), 0);
        EXPECT_EQ(cell(0, 0), QString::number(serial));
        EXPECT_EQ(cell(0, 7), QString::fromUtf8(c.shown)) << c.credit << c.direction;
        // The cell also carries a whole number beside its text: 77 for the text 77, and 0 for a
        // dash or for N8, which are not numbers.
        EXPECT_EQ(panel->records()->item(0, 7)->data(Qt::UserRole).toInt(), QString::fromUtf8(c.shown).toInt());
    }
}

TEST_F(CashDesk, TheDeskBuildsThePanelOfTheAccountKind)
{
    ASSERT_TRUE(sim.installDesk(QStringLiteral("libCashDesk.so")));
    QWidget parent;
    // The panels are declared after their parent and so are deleted before it. Each leaves the
    // parent's list when it goes, and none is deleted twice.
    std::unique_ptr<ISubModuleWid> stock(
        sim.wm->createTransferFundWid(sim.stock->getUserDataID(), Subwin_Type::TransferFund, &parent));
    std::unique_ptr<ISubModuleWid> credit(
        sim.wm->createTransferFundWid(sim.credit->getUserDataID(), Subwin_Type::TransferFund, &parent));
    ASSERT_NE(stock, nullptr);
    ASSERT_NE(credit, nullptr);
    // The class is checked by the name in its meta object, which tells the exact class of each
    // panel; a cast would also accept one derived from it.
    EXPECT_STREQ(stock->metaObject()->className(), "LOZ_SC_Space::TransferFundWidKplStock");
    EXPECT_STREQ(credit->metaObject()->className(), "LOZ_SC_Space::TransferFundWidKplCredit");
    // No store has this id, so the desk must return null and build nothing.
    EXPECT_EQ(sim.wm->createTransferFundWid(987654, Subwin_Type::TransferFund, &parent), nullptr);
}

TEST_F(CashDesk, ScaleFactorFollowsTheSettingAndIgnoresNonPositiveValues)
{
    open(sim.credit);
    // The size at the start is the measure for all later checks, so the test does not depend on
    // the font of the computer.
    const qreal size = form().pushButton_transfer_ok->font().pointSizeF();
    panel->setScaleFactor(0);
    panel->setScaleFactor(-5);
    // The events are run before the font is read, after each change, because a new size may reach
    // the button only with them.
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(form().pushButton_transfer_ok->font().pointSizeF(), size);
    // The factor is a percentage: a font of 10 points becomes 12.5.
    panel->setScaleFactor(125);
    QCoreApplication::processEvents();
    EXPECT_NEAR(form().pushButton_transfer_ok->font().pointSizeF(), size * 1.25, 1e-6);
    // Going back to 100 must restore the size from the start. That shows the factor is applied to
    // the first size and not to the current one, which 100 percent would leave at 1.25 times.
    panel->setScaleFactor(100);
    QCoreApplication::processEvents();
    EXPECT_NEAR(form().pushButton_transfer_ok->font().pointSizeF(), size, 1e-6);
}

} // namespace

// The credit overview panel on the simulated broker's credit account: page
// switching, the summary grid, the record tables with their filters and
// sort memory, refresh and export, and records the store frees under it.
#include "SimAccounts.h"

#include "IntegratedInfoWid.h"

#include "account/credit/CreditRecords.h"
#include "common/Util.h"
#include "shell/SubwinType.h"

#include "KplSimControl.h"
#include "KplSimTrader.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <functional>
#include <memory>

using namespace LOZ_SC_Space;
using lantest::SimAccounts;

namespace {

// Opens the panel on simulated accounts that outlive the single test. Debts added by hand stay in
// the store afterwards, so the tests use number prefixes of their own (D6, D7, D8, D9) and allow
// for further rows in the table.
class OverviewDesk : public ::testing::Test
{
protected:
    SimAccounts &sim = SimAccounts::get();
    std::unique_ptr<IntegratedInfoWid> panel;
    QWidget host;

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running; TearDown still runs and copes
        // with an empty panel.
        ASSERT_TRUE(sim.ready());
        sim.seam.infos.clear();
        sim.wm->isDisableTrade = false;
        // Left set, this flag would make a refresh answer with a notice instead of sending its
        // queries.
        sim.credit->setQryingAllSecurity(false);
    }
    // The panel is a child of host, and host, declared later, is destroyed before the unique_ptr.
    // Without this reset host would delete the panel and the unique_ptr would delete it again.
    void TearDown() override { panel.reset(); }

    // Uses the credit account when no store is given, and passes the account's id, not the store
    // itself. The new panel is built before reset deletes the old one, so both exist for a moment;
    // a test that needs the old one gone first resets panel itself.
    IntegratedInfoWid *open(UserData *store = nullptr)
    {
        panel.reset(new IntegratedInfoWid((store ? store : sim.credit)->getUserDataID(), Subwin_Type::IntegratedInfo,
                                          &host));
        panel->initContent();
        return panel.get();
    }
    QString value(int row, int col) const
    {
        // A cell without an item reads as empty text, which keeps it apart from the dash shown for
        // a value whose record does not exist.
        const QTableWidgetItem *item = panel->summaryGrid()->item(row, col);
        return item ? item->text() : QString();
    }
    // Asked from the view on each call, so a page switch that sets another model needs no care in
    // the tests.
    QAbstractItemModel *rows() const { return panel->tableView()->model(); }
    QStringList column(int col) const
    {
        QStringList out;
        for (int r = 0; r < rows()->rowCount(); ++r)
            out << rows()->index(r, col).data().toString();
        return out;
    }
    // Matches the name alone, whatever the library, over everything logged since the last clear.
    // Tests that expect an exact count clear the log first.
    static int requests(const char *name)
    {
        int n = 0;
        for (const kplsim::RequestRecord &r : kplsim::Control::requestLog())
            n += r.name == name;
        return n;
    }
    // Waits for the answer to the newest margin-security query: one the
    // login sent may still be out, and its answer would come first.
    static bool newestBrokerQueryAnswered(const QSignalSpy &answered)
    {
        // The loop keeps the last match, which takes the log to run from oldest to newest. The id
        // is fixed before the wait starts.
        int newest = -1;
        for (const kplsim::RequestRecord &r : kplsim::Control::requestLog())
            if (r.library == "credit" && r.name == "ReqQryBrokerCreditSecurity")
                newest = r.requestId;
        // The signal's first argument is the request id. The spy also keeps earlier answers, so
        // the match goes by id and not by number of signals: with requests 12 and 15 out, the
        // answer to 12 is passed over and the wait goes on until 15 is answered.
        return lantest::waitFor(
            [&] {
                return std::any_of(answered.begin(), answered.end(),
                                   [&](const QList<QVariant> &args) { return args.at(0).toInt() == newest; });
            },
            10000);
    }

    // Debts the store holds as if the counter had reported them.
    void addDebt(const char *no, const char *security, char type, char quota, char status)
    {
        // The braces zero the fields not set below, amounts included. The store's map holds the
        // raw pointer and the store frees it on a clear, so the record has to come from new and is
        // not deleted by the test.
        auto *d = new MIRUCREDITAPI::CMIRUMkplCreditDebtField{};
        qstrncpy(d->DebtNo, no, sizeof d->DebtNo);
        qstrncpy(d->SecurityID, security, sizeof d->SecurityID);
        // Codes beginning with 6 get exchange '1' and others '2': 600022 gives '1', 000001 and
        // 300001 give '2'.
        d->ExchangeID = security[0] == '6' ? '1' : '2';
        d->DebtType = type;
        d->CreditPositionType = quota;
        d->DebtStatus = status;
        // Only the map changes and no signal is sent, so the tests add their debts before they
        // switch to the debt page.
        CreditDebtMap &map = sim.credit->getCreditDebt();
        // insert would replace the pointer under an existing number and leak its record. For a new
        // number value returns null, and deleting null does nothing.
        delete map.value(QString::fromLatin1(no));
        map.insert(QString::fromLatin1(no), d);
    }
};

TEST_F(OverviewDesk, OpensOnTheSummaryAndServesCreditAccountsOnly)
{
    open();
    EXPECT_EQ(panel->currentPage(), 0);
    EXPECT_EQ(panel->title()->text(), QStringLiteral("信用资产明细"));
    // The host is never shown, so isVisible would be false for every child. isHidden tells whether
    // the child itself is hidden.
    EXPECT_TRUE(panel->debtFilterBar()->isHidden());
    EXPECT_TRUE(panel->brokerFilterBar()->isHidden());
    EXPECT_TRUE(panel->historyButton()->isHidden());
    EXPECT_FALSE(panel->summaryGrid()->isHidden());
    EXPECT_TRUE(panel->tableView()->isHidden());

    ASSERT_TRUE(sim.installDesk(QStringLiteral("libOverviewDesk.so")));
    QWidget parent;
    // Declared after parent and so destroyed before it, which keeps parent from deleting the
    // widget a second time.
    std::unique_ptr<ISubModuleWid> desk(
        sim.wm->createIntegratedInfoWid(sim.credit->getUserDataID(), Subwin_Type::IntegratedInfo, &parent));
    ASSERT_NE(desk, nullptr);
    EXPECT_STREQ(desk->metaObject()->className(), "LOZ_SC_Space::IntegratedInfoWid");
    // Both refusals come back as null: an account that exists but is a stock account, and an id
    // that belongs to no account.
    EXPECT_EQ(sim.wm->createIntegratedInfoWid(sim.stock->getUserDataID(), Subwin_Type::IntegratedInfo, &parent),
              nullptr);
    EXPECT_EQ(sim.wm->createIntegratedInfoWid(987654, Subwin_Type::IntegratedInfo, &parent), nullptr);
}

TEST_F(OverviewDesk, SummaryShowsEachValueOnceItsRecordExists)
{
    // A credit account that has not logged in holds no record yet.
    const int idle = UserDataManager::instance()->createUserData(ApiType_Credit);
    open(UserDataManager::instance()->getUserData(idle));
    // Each row holds up to three label and value pairs side by side: labels in columns 0, 3 and 6,
    // values in columns 1, 4 and 7.
    ASSERT_EQ(panel->summaryGrid()->rowCount(), 14);
    ASSERT_EQ(panel->summaryGrid()->columnCount(), 8);
    EXPECT_EQ(value(0, 0), QStringLiteral("维持担保比例"));
    EXPECT_EQ(value(0, 3), QStringLiteral("融资额度上限"));
    EXPECT_EQ(value(9, 6), QStringLiteral("融券盈亏折算后"));
    for (int r = 0; r < 14; ++r)
        EXPECT_EQ(value(r, 1), QStringLiteral("-")) << r;
    // The panel was opened on the idle account's store, so it has to go before that account is
    // deleted.
    panel.reset();
    UserDataManager::instance()->deleteUserData(idle);

    open();
    auto *rt = sim.credit->getCreditRealTimeInvestorCreditInfo();
    auto *ci = sim.credit->getCreditInvestorCreditInfo();
    ASSERT_NE(rt, nullptr);
    ASSERT_NE(ci, nullptr);
    // The test writes into the store's own record, which later tests share, so a copy is kept to
    // put back.
    const auto saved = *rt;
    // The ratio is shown times 100: 1.5 gives 150.00%. A ratio of 0 gives 0.00% and not a dash,
    // because the record exists. Amounts are rounded to two decimals, 3.456 to 3.46.
    struct Case
    {
        double ratio, net;
        const char *ratioText, *netText;
    } cases[] = {{1.5, -12.5, "150.00%", "-12.50"}, {0, 3.456, "0.00%", "3.46"}};
    for (const Case &c : cases) {
        rt->MaintenanceRatio = c.ratio;
        rt->NetAsset = c.net;
        // Sent by hand, without a query to the counter. The cells are checked with no event loop
        // in between, so the panel has to write them while the signal is being emitted.
        emit sim.credit->signal_updateInvestorRealTimeCreditInfo();
        EXPECT_EQ(value(0, 1), QString::fromLatin1(c.ratioText));
        EXPECT_EQ(value(13, 1), QString::fromLatin1(c.netText));
    }
    *rt = saved;
    EXPECT_EQ(value(0, 4), QString::number(ci->CashQuota, 'f', 2));
    // The plan type depends on a second record, the investor; without it the cell keeps its dash.
    EXPECT_EQ(value(3, 1), sim.credit->getCreditInvestor() ? Util::ParseCreditPlanType(ci->PlanType)
                                                           : QStringLiteral("-"));

    // Another page: answers change nothing there; back on the summary the
    // values are written again.
    panel->showPage(3);
    rt->NetAsset = 77;
    emit sim.credit->signal_updateInvestorRealTimeCreditInfo();
    EXPECT_TRUE(panel->summaryGrid()->isHidden());
    panel->showPage(0);
    EXPECT_EQ(value(13, 1), QStringLiteral("77.00"));
    *rt = saved;
}

TEST_F(OverviewDesk, ExportWritesTheShownRowsThroughTheShellsExport)
{
    open();
    QVector<QStringList> summary = panel->exportRows();
    // The summary exports its 14 grid rows without a heading line. A table page puts its headings
    // first.
    ASSERT_EQ(summary.size(), 14);
    for (const QStringList &line : summary)
        EXPECT_EQ(line.size(), 8);
    EXPECT_TRUE(summary[0][2].isEmpty());
    EXPECT_TRUE(summary[13][3].isEmpty());

    addDebt("D900001", "600022", '0', '0', '0');
    addDebt("D900002", "000001", '1', '1', '1');
    addDebt("D900003", "600036", '0', '1', '1');
    panel->showPage(1);
    panel->debtSecurityEdit()->setText(QStringLiteral("60"));
    const QVector<QStringList> debts = panel->exportRows();
    // Headings plus at least D900001 and D900003, whose codes begin with 60; D900002 with 000001
    // is filtered out.
    ASSERT_GE(debts.size(), 3);
    // Hidden sections count in the header too. The export leaves out the hidden last column, so
    // with 17 sections the heading line has 16 fields.
    EXPECT_EQ(debts[0].size(), panel->tableView()->horizontalHeader()->count() - 1);
    EXPECT_FALSE(debts[0].contains(QStringLiteral("LastHiddenColumn")));
    for (int r = 1; r < debts.size(); ++r)
        EXPECT_TRUE(debts[r].join(QLatin1Char(',')).contains(QStringLiteral("60"))) << r;

    // The shell's export writes the file.
    sim.seam.saveFileAnswer = sim.tmp.path() + QStringLiteral("/debts.csv");
    // The file name set above answers the shell's question for one, so the click runs through to
    // the written file.
    panel->exportButton()->click();
    QFile f(sim.seam.saveFileAnswer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // trimmed drops the closing line break, which would otherwise add an empty entry and make the
    // file seem one line longer.
    const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    EXPECT_EQ(lines.size(), debts.size());
}

TEST_F(OverviewDesk, RefreshSendsThePagesQueriesAndWaitsForTheFullSecurityQuery)
{
    open();
    sim.credit->setQryingAllSecurity(true);
    panel->refreshButton()->click();
    // SetUp emptied the notices, so the single entry belongs to this click.
    ASSERT_EQ(sim.seam.infos.size(), 1);
    EXPECT_EQ(sim.seam.infos[0].text, QStringLiteral("数据查询中，请稍后再试"));
    // A refused refresh does not lock the button, so it can be tried again at once.
    EXPECT_TRUE(panel->refreshButton()->isEnabled());
    sim.credit->setQryingAllSecurity(false);

    kplsim::Control::clearRequestLog();
    panel->refreshButton()->click();
    EXPECT_FALSE(panel->refreshButton()->isEnabled());
    panel->refreshButton()->click();   // locked: nothing more
    // Gives work posted to the event loop a turn before the requests are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(requests("ReqQryInvestorCreditInfo"), 1);
    EXPECT_EQ(requests("ReqInquiryInvestorRealTimeCreditInfo"), 1);

    // The debt page asks for debts only when the store marks them stale.
    kplsim::Control::clearRequestLog();
    panel->showPage(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(requests("ReqQryCreditDebt"), sim.credit->getIsNeedQryCreditDebt() ? 1 : 0);
}

TEST_F(OverviewDesk, DebtFiltersKeepMatchingRowsAndResetOnAPageSwitch)
{
    // The four debts cover both values of type, quota and status, so a single filter leaves two of
    // them and the combined case just one.
    addDebt("D800001", "600022", '0', '0', '0');
    addDebt("D800002", "000001", '1', '1', '1');
    addDebt("D800003", "600036", '0', '1', '1');
    addDebt("D800004", "300001", '1', '0', '0');
    open();
    panel->showPage(1);
    // The store may hold other debts as well, so the count is remembered rather than fixed at
    // four.
    const int all = rows()->rowCount();
    ASSERT_GE(all, 4);
    EXPECT_EQ(rows()->columnCount(), 17);
    EXPECT_TRUE(panel->tableView()->isColumnHidden(16));
    EXPECT_FALSE(panel->debtFilterBar()->isHidden());
    EXPECT_FALSE(panel->historyButton()->isHidden());

    // Index 0 of a box lets everything pass. Type index 1 keeps code '0', and index 2 keeps code
    // '1' in all three boxes. In the last case D800001 passes the code and the type but falls to
    // its quota '0', while D800003 meets all four conditions.
    struct Case
    {
        const char *security;
        int type, quota, status;
        QStringList expected;
    } cases[] = {
        {"60", 0, 0, 0, {"D800001", "D800003"}},
        {"", 1, 0, 0, {"D800001", "D800003"}},
        {"", 2, 0, 0, {"D800002", "D800004"}},
        {"", 0, 0, 2, {"D800002", "D800003"}},
        {"60", 1, 2, 2, {"D800003"}},
    };
    const int debtNo = 16;   // the hidden key column
    for (const Case &c : cases) {
        panel->debtSecurityEdit()->setText(QString::fromLatin1(c.security));
        panel->debtTypeBox()->setCurrentIndex(c.type);
        panel->debtQuotaBox()->setCurrentIndex(c.quota);
        panel->debtStatusBox()->setCurrentIndex(c.status);
        QStringList shown;
        // The hidden column can still be read through the model. Only the D8 numbers are compared,
        // since the filters also let matching debts from elsewhere through, and they are sorted
        // because order is not the subject here.
        for (const QString &no : column(debtNo))
            if (no.startsWith(QStringLiteral("D8")))
                shown << no;
        shown.sort();
        EXPECT_EQ(shown, c.expected) << c.security << c.type << c.quota << c.status;
    }
    panel->showPage(2);
    EXPECT_FALSE(panel->brokerFilterBar()->isHidden());
    panel->showPage(1);
    EXPECT_TRUE(panel->debtSecurityEdit()->text().isEmpty());
    for (QComboBox *box : {panel->debtTypeBox(), panel->debtQuotaBox(), panel->debtStatusBox()})
        EXPECT_EQ(box->currentText(), QStringLiteral("全部"));
    // The full count shows that the rows themselves are unfiltered again, not only that the edit
    // and the boxes were emptied.
    EXPECT_EQ(rows()->rowCount(), all);
    // Without a header click the debts are in debt-number order.
    QStringList keys = column(debtNo);
    QStringList sorted = keys;
    sorted.sort();
    EXPECT_EQ(keys, sorted);
}

TEST_F(OverviewDesk, MarginBuyShowsItsDebtAfterTheFill)
{
    open();
    // The quote equals the order's limit price, so the buy can fill at 49.26.
    ASSERT_TRUE(kplsim::Control::setQuote("600022", '1', 49.26));
    MIRUCREDITAPI::CMIRUMkplInputOrderField o{};
    o.ExchangeID = '1';
    qstrncpy(o.InvestorID, SimAccounts::kCreditUser, sizeof o.InvestorID);
    qstrncpy(o.ShareholderID, sim.credit->getDefaultShareholderID('1').toLatin1().constData(), sizeof o.ShareholderID);
    qstrncpy(o.SecurityID, "600022", sizeof o.SecurityID);
    // 'i' makes this a margin buy; the short sale in the next test sends 'j'.
    o.Direction = 'i';
    o.LimitPrice = 49.26;
    o.VolumeTotalOriginal = 100;
    o.OrderPriceType = '2';
    o.TimeCondition = '3';
    o.VolumeCondition = '1';
    // The account has debts already, so the wait below looks for growth over this count.
    const size_t before = kplsim::TraderEngine::instance().creditDebts(SimAccounts::kCreditUser).size();
    int requestID = -1;
    // Zero only means that the request went out. The debt comes into being with the fill, hence
    // the wait that follows.
    ASSERT_EQ(sim.credit->reqOrderInsert(&o, requestID), 0);
    ASSERT_TRUE(lantest::waitFor(
        [&] { return kplsim::TraderEngine::instance().creditDebts(SimAccounts::kCreditUser).size() > before; }));
    const auto debts = kplsim::TraderEngine::instance().creditDebts(SimAccounts::kCreditUser);
    // Takes the engine to append a new debt at the end of its list.
    const QString debtNo = QString::fromLatin1(debts.back().DebtNo);

    // The fill marks the store's debts stale: opening the debt page asks
    // for them once, and the new debt shows up.
    ASSERT_TRUE(lantest::waitFor([&] { return sim.credit->getIsNeedQryCreditDebt(); }));
    kplsim::Control::clearRequestLog();
    panel->showPage(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(requests("ReqQryCreditDebt"), 1);
    ASSERT_TRUE(lantest::waitFor([&] { return column(16).contains(debtNo); })) << debtNo.toStdString();
    panel->showPage(0);
    panel->showPage(1);
    // Still the one request since the clear: with the answer in, coming back to the page finds the
    // debts no longer stale.
    EXPECT_EQ(requests("ReqQryCreditDebt"), 1);

    // The refreshed real-time figures show the financing debt.
    panel->showPage(0);
    sim.credit->reqInquiryInvestorRealTimeCreditInfo();
    // Both a dash, for no record, and 0.00, for no financing debt, mean that the new figures have
    // not arrived.
    ASSERT_TRUE(lantest::waitFor([&] { return value(1, 4) != QStringLiteral("0.00") && value(1, 4) != QStringLiteral("-"); }))
        << value(1, 4).toStdString();
}

TEST_F(OverviewDesk, ShortDebtsShowAtTheLatestPriceAndADirectReturnKeepsTheNetAssets)
{
    open();
    panel->showPage(0);
    kplsim::TraderEngine &engine = kplsim::TraderEngine::instance();
    // Sell 000343 short at 56.00 beside the account's 4,700 of it, then
    // both shorts of the account move.
    ASSERT_TRUE(kplsim::Control::setQuote("000343", '2', 56.00));
    MIRUCREDITAPI::CMIRUMkplInputOrderField o{};
    o.ExchangeID = '2';
    qstrncpy(o.InvestorID, SimAccounts::kCreditUser, sizeof o.InvestorID);
    qstrncpy(o.ShareholderID, sim.credit->getDefaultShareholderID('2').toLatin1().constData(), sizeof o.ShareholderID);
    qstrncpy(o.SecurityID, "000343", sizeof o.SecurityID);
    o.Direction = 'j';
    o.LimitPrice = 56.00;
    o.VolumeTotalOriginal = 800;
    o.OrderPriceType = '2';
    o.TimeCondition = '3';
    o.VolumeCondition = '1';
    // Adds up the shares still owed on the open short debts of one security, borrowed less
    // returned. The 800 sold below count 800 at first and 500 once 300 are returned.
    auto owedOf = [&](const char *id) {
        int owed = 0;
        for (const auto &d : engine.creditDebts(SimAccounts::kCreditUser))
            if (d.DebtType == '1' && d.DebtStatus == '0' && qstrcmp(d.SecurityID, id) == 0)
                owed += d.DebtVolume - d.RepaidVolume;
        return owed;
    };
    // Later checks are relative to this count, so shares already owed do not disturb them.
    const int before = owedOf("000343");
    int requestID = -1;
    ASSERT_EQ(sim.credit->reqOrderInsert(&o, requestID), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return owedOf("000343") == before + 800; }));
    const double p000343 = 57.30, p000091 = 53.60;
    // The prices move only after the fill, so the order still met 56.00. The 800 shares must now
    // count as 45,840.00 at 57.30 and not as the 44,800.00 they were sold for.
    ASSERT_TRUE(kplsim::Control::setQuote("000343", '2', p000343));
    ASSERT_TRUE(kplsim::Control::setQuote("000091", '2', p000091));

    // By hand from the counter's debts: shares owed x the latest price, with
    // the unpaid financing and the interest and fees.
    auto handDebts = [&](double *shortValue) {
        double financing = 0, costs = 0;
        for (const auto &d : engine.creditDebts(SimAccounts::kCreditUser)) {
            // Debts that are no longer open add nothing, not even their interest and fees.
            if (d.DebtStatus != '0')
                continue;
            costs += d.Interest + d.Fee;
            if (d.DebtType == '0')
                financing += d.DebtAmount - d.RepaidAmount;
        }
        *shortValue = owedOf("000343") * p000343 + owedOf("000091") * p000091;
        return financing + *shortValue + costs;
    };
    // The same two decimals as the grid, so amounts can be compared as text.
    auto money = [](double v) { return QString::number(v, 'f', 2); };
    // 维持担保比例 (0), 总资产 (10), 总负债 (11), 净资产 (13), 融券负债市值 (25).
    auto shownAfterAsking = [&](const QString &shortValue) {
        // Asks the counter anew and polls the short value until it has the expected text. That
        // cell tells the new answer from the old figures, so the other cells are read only after
        // this returns true.
        sim.credit->reqInquiryInvestorRealTimeCreditInfo();
        return lantest::waitFor([&] { return value(3, 7) == shortValue; });
    };
    double shortValue = 0;
    const double debts = handDebts(&shortValue);
    // Without shares owed in 000091 its new price would have no effect on the sums and the second
    // short would go untested.
    ASSERT_GT(owedOf("000091"), 0) << "the demo short";
    ASSERT_TRUE(shownAfterAsking(money(shortValue))) << value(3, 7).toStdString() << " " << shortValue;
    EXPECT_EQ(value(11, 1), money(debts)) << "总负债";
    // Net assets and ratio are worked out from the total assets as shown. Assets of 300,000
    // against debts of 200,000 would give 100,000.00 and 150.00%.
    const double assets = value(10, 1).toDouble();
    EXPECT_EQ(value(13, 1), money(assets - debts)) << "净资产";
    EXPECT_EQ(value(0, 1), money(assets / debts * 100) + QStringLiteral("%")) << "维持担保比例";
    const QString netAssets = value(13, 1);

    // Shares returned directly (现券还券) leave the net assets as they are.
    int transferID = -1;
    // Returns 300 of the 800 shares just sold short, which leaves 500 above the count at the
    // start.
    ASSERT_EQ(sim.credit->reqCreditTransfer(QStringLiteral("000343"), '2', 'm', 300, QString(), transferID), 0);
    ASSERT_TRUE(lantest::waitFor([&] { return owedOf("000343") == before + 500; }));
    const double debtsAfter = handDebts(&shortValue);
    ASSERT_TRUE(shownAfterAsking(money(shortValue))) << value(3, 7).toStdString() << " " << shortValue;
    EXPECT_EQ(value(11, 1), money(debtsAfter));
    // The 300 shares at 57.30 take 17,190.00 off the debts. The tolerance only covers
    // floating-point sums.
    EXPECT_NEAR(debts - debtsAfter, 300 * p000343, 1e-6);
    // Total assets must have fallen by the same 17,190.00, as the returned shares have left the
    // account.
    EXPECT_EQ(value(13, 1), netAssets) << "净资产";
}

// 信用资产明细's 融资利息 and 融券费用 follow a cash repayment without 刷新, in
// a panel open meanwhile and in one opened after it. A repayment pays the
// interest and fees of the open debts first, the oldest debt's first: of
// the demo financing debt's 118.60 and short debt's 51.20,
//   100.00 leaves 18.60 and 51.20;  69.80 more leaves 0.00 and 0.00.
TEST_F(OverviewDesk, TheInterestShownFollowsACashRepayment)
{
    MIRUKPL::InvestorCreditInfoBody counter{};
    ASSERT_TRUE(kplsim::TraderEngine::instance().creditInfo(SimAccounts::kCreditUser, &counter));
    // The steps below hold only for these starting figures, so the test stops here, before any
    // money moves, if they differ.
    ASSERT_NEAR(118.60, counter.CreditBuyInterestFee, 1e-9);
    ASSERT_NEAR(51.20, counter.CreditSellInterestFee, 1e-9);
    // The steps build on each other and cannot be reordered: the first leaves 18.60 + 51.20 =
    // 69.80, exactly what the second repays.
    const struct {
        const char *what;
        bool openBefore;
        double repaid;
        const char *financing, *shorts;   // 融资利息, 融券费用 shown after it
    } steps[] = {{"open meanwhile", true, 100.00, "18.60", "51.20"},
                 {"opened after it", false, 69.80, "0.00", "0.00"}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        // Closes the panel of the step before, so that the second repayment happens with none
        // open.
        panel.reset();
        if (s.openBefore) {
            open();
            // The old figure has to be on screen first; otherwise 18.60 would not prove that an
            // open panel followed the repayment.
            ASSERT_EQ(value(5, 4), QStringLiteral("118.60"));
        }
        // Set up before the request, so the notice of the transfer cannot be missed.
        QSignalSpy returns(sim.credit, &UserData::signal_RtnTransferFund);
        ASSERT_EQ(0, sim.credit->reqTransferFund('f', s.repaid, QString(), QString(), QString(), QString()));
        ASSERT_TRUE(lantest::waitFor([&] { return !returns.isEmpty(); }));
        // This panel never saw the transfer's signal and has to come by the new figures on its
        // own.
        if (!s.openBefore)
            open();
        EXPECT_TRUE(lantest::waitFor([&] { return value(5, 4) == QLatin1String(s.financing); }))
            << "融资利息 " << value(5, 4).toStdString();
        // Checked without a wait of its own, so both cells have to be up to date together.
        EXPECT_EQ(value(7, 7), QLatin1String(s.shorts)) << "融券费用";
    }
}

TEST_F(OverviewDesk, SortMemoryAndScaleFactor)
{
    addDebt("D600001", "600036", '0', '0', '0');
    addDebt("D600002", "000001", '0', '0', '0');
    open();
    panel->showPage(1);
    const int securityColumn = 1;   // 证券代码
    panel->tableView()->horizontalHeader()->sectionClicked(securityColumn);
    panel->tableView()->sortByColumn(securityColumn, Qt::DescendingOrder);
    panel->tableView()->horizontalHeader()->setSortIndicator(securityColumn, Qt::DescendingOrder);
    emit panel->tableView()->horizontalHeader()->sectionClicked(securityColumn);
    // Reports a finished debt query by hand. The table has to be in descending order after it,
    // without another click on the header.
    emit sim.credit->signal_RspQryCreditDebtFinished(-1);
    const QStringList codes = column(securityColumn);
    QStringList sorted = codes;
    // The whole column is compared, debts from elsewhere included. Rows with equal codes may stand
    // in any order, as only the codes are looked at.
    std::sort(sorted.begin(), sorted.end(), std::greater<QString>());
    EXPECT_EQ(codes, sorted);

    const qreal size = panel->refreshButton()->font().pointSizeF();
    // A factor of zero must leave the font size alone and not shrink it to nothing.
    panel->setScaleFactor(0);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(panel->refreshButton()->font().pointSizeF(), size);
    // The factor is a percentage: at 125 a font of 12 points becomes 15.
    panel->setScaleFactor(125);
    QCoreApplication::processEvents();
    EXPECT_NEAR(panel->refreshButton()->font().pointSizeF(), size * 1.25, 1e-6);
}

// Last: the store's same-day clear leaves it without today's data.
TEST_F(OverviewDesk, FreedRecordsNeverReachTheTable)
{
    open();
    // Margin securities: the rows go before the query frees the records,
    // and come back with its answer.
    panel->showPage(2);
    // One spy serves both refreshes. It still holds the first answer during the second wait, which
    // is why that wait looks for the newest request id.
    QSignalSpy answered(sim.credit, &UserData::signal_RspQryBrokerCreditSecurityFinished);
    panel->refreshButton()->click();
    ASSERT_TRUE(newestBrokerQueryAnswered(answered));
    const int securities = rows()->rowCount();
    ASSERT_GT(securities, 0);
    // grab renders the view although it is not on screen, so the painted cells fetch their data. A
    // row still tied to a freed record would be read at this point.
    panel->tableView()->grab();
    // The button is locked for a while; the second refresh comes from the slot.
    panel->on_pushButton_ii_toolbar_refresh_clicked();
    // The event loop has not run since the slot returned, so the slot itself must have emptied the
    // table before any answer came in.
    EXPECT_EQ(rows()->rowCount(), 0);
    ASSERT_TRUE(newestBrokerQueryAnswered(answered));
    EXPECT_EQ(rows()->rowCount(), securities);
    panel->tableView()->grab();   // paints every row

    // Debts: a same-day clear frees them; the page shows what the store
    // holds afterwards and paints without touching the freed records.
    addDebt("D700001", "600022", '0', '0', '0');
    panel->showPage(1);
    ASSERT_GT(rows()->rowCount(), 0);
    sim.credit->clearTDdata(true);
    // Compared with the store's own count rather than with zero, and with no event loop in
    // between: the rows must already match when the clear returns.
    EXPECT_EQ(rows()->rowCount(), sim.credit->getCreditDebt().size());
    panel->tableView()->grab();
    // Asks the counter for its debts again after the clear; the test ends only once an answer has
    // been reported.
    sim.credit->reqQryCreditDebt();
    QSignalSpy debts(sim.credit, &UserData::signal_RspQryCreditDebtFinished);
    ASSERT_TRUE(debts.wait(10000));
}

} // namespace

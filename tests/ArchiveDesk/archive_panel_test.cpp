// The history panels on the simulated broker's value-added service: the
// desk's factory, paging and load-all over a long result, the readiness
// box, the failed state, the CSV export and two panels of one kind.
#include "common/LanClock.h"
#include "SimAccounts.h"
#include "TestSupport.h"

#include "HistoryKinds.h"

#include "table/MyStandardTableModel.h"

#include "MdVaControl.h"

#include <QDate>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTextCodec>
#include <QTimer>

#include <algorithm>
#include <memory>

using namespace LOZ_SC_Space;
using lantest::SimAccounts;

namespace {

// One request as a panel sent it: the arguments of the hook, the id the store gave it and the code
// the call returned. A test reads these to prove what was asked, or that nothing was asked at all,
// without looking into the store.
struct Sent
{
    QString begin, end, security;
    char code;
    int page;
    int requestId;
    int result;
};

// A kind that remembers what it asked the store.
template <class Kind>
class Recording : public Kind
{
public:
    // The panel gets no parent, so whoever creates it must delete it. open() puts it in a
    // unique_ptr for that reason.
    Recording(int udID, Subwin_Type type) : Kind(udID, type, nullptr) {}
    QVector<Sent> sent;
    // Gives -1 while nothing has been sent. A test uses it to emit an answer that the panel takes
    // for the answer to its own latest request.
    int lastRequestId() const { return sent.isEmpty() ? -1 : sent.last().requestId; }

protected:
    // The kind's own request runs first, because requestID is filled through the reference and
    // would be stale if the entry were appended before the call. Refused calls are recorded too,
    // with their code: the credit-debt kind on a stock account leaves an entry with -999. A click
    // the panel turns down earlier never gets here and leaves the list empty.
    int vReqQryHistory(QString investor, QString begin, QString end, char code, QString security, int page,
                       int &requestID) override
    {
        const int rc = Kind::vReqQryHistory(investor, begin, end, code, security, page, requestID);
        sent.append({begin, end, security, code, page, requestID, rc});
        return rc;
    }
};

// Splits one CSV line as a spreadsheet reads it (quoted cells kept whole).
QStringList csvCells(const QString &line)
{
    // Walks the line once with a single flag for being inside quotes. The text "10,01",5 gives the
    // two cells 10,01 and 5, since a comma ends a cell only outside quotes. The quotes themselves
    // are dropped from the cell.
    QStringList cells;
    QString cur;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        if (quoted) {
            // A doubled quote inside a quoted cell stands for one quote character, so "a""b" reads
            // as a"b. This test must come before the one for a closing quote, and the extra step
            // over the second quote keeps it from closing the cell.
            if (ch == '"' && i + 1 < line.size() && line.at(i + 1) == '"') {
                cur += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                cur += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            cells << cur;
            cur.clear();
        } else {
            cur += ch;
        }
    }
    // The last cell has no comma after it, so it is added here. A line therefore has one cell more
    // than it has separating commas: a line that ends in a comma yields an empty last cell, and an
    // empty line yields one empty cell.
    cells << cur;
    return cells;
}

// Every test here works on the one simulator that SimAccounts::get() hands out, so the fixture's
// task is to start and leave it quiet: no request still out, no message boxes from before. The
// tests then seed a history file, open panels on the stock account's store and watch the panel's
// label to learn how far a query has come.
class HistoryDesk : public ::testing::Test
{
protected:
    SimAccounts &sim = SimAccounts::get();
    QString historyFile;

    void SetUp() override
    {
        // A failed ASSERT in SetUp keeps the test body from running, so no test goes on without a
        // value-added login. The recorded boxes are cleared after the wait, because a box raised
        // by the login's queries would otherwise be counted as the test's own.
        ASSERT_TRUE(sim.ready());
        ASSERT_TRUE(sim.logInValueAdded(sim.stock));
        // The login's own queries end first.
        waitIdle();
        sim.seam.infos.clear();
        sim.seam.confirms.clear();
    }
    void TearDown() override
    {
        // The store must be idle before the history file is changed, or a request still out could
        // be answered from a different file than the one it was made for.
        waitIdle();
        kplmdva::MdVaControl::useHistoryFile(std::string());
    }

    void waitIdle()
    {
        // The result of the wait is not looked at: if the store stays busy past the limit, the
        // test goes on and its own checks tell. The extra round of events lets slots that are
        // already queued run before the caller reads the panel. The condition watches the stock
        // account's store alone.
        lantest::waitFor([this] { return !sim.stock->getIsLZVAReqing(); }, 20000);
        QCoreApplication::processEvents();
    }

    // A history file with `count` orders of the stock account on 2026-06-10;
    // the first carries a customer id with a comma and a formula-like
    // shareholder id.
    void seedOrders(int count)
    {
        QJsonArray orders;
        // Volumes and amounts grow with i, so each order differs from the others, and both volumes
        // are equal. The account's list sits under accounts, then the user number, then orders;
        // the last test builds the same shape by hand.
        for (int i = 0; i < count; ++i) {
            QJsonObject o;
            o["CustomerID"] = i == 0 ? QStringLiteral("10,01") : QStringLiteral("100001");
            o["SecurityID"] = QStringLiteral("600000");
            o["ExchangeID"] = QStringLiteral("1");
            o["Direction"] = QStringLiteral("0");
            o["PriceType"] = QStringLiteral("2");
            o["TimeCondition"] = QStringLiteral("3");
            o["VolumeCondition"] = QStringLiteral("1");
            o["OrderStatus"] = QStringLiteral("4");
            o["LimitPrice"] = 9.5;
            o["VolumeTotalOriginal"] = 100 + i;
            o["VolumeTraded"] = 100 + i;
            o["OrderDate"] = QStringLiteral("20260610");
            // The seconds wrap at 60 to stay a valid time: order 61 gets 09:30:01.250, the same as
            // order 1. Times therefore repeat in a long list, while the system id below stays
            // unique, S000061 for that order.
            o["OrderTime"] = QStringLiteral("09:30:%1.250").arg(i % 60, 2, 10, QLatin1Char('0'));
            o["OrderSysID"] = QStringLiteral("S%1").arg(i, 6, 10, QLatin1Char('0'));
            o["ShareholderID"] = i == 0 ? QStringLiteral("=1+2") : QStringLiteral("A000000001");
            o["TradeAmount"] = 950.0 + i;
            orders.append(o);
        }
        QJsonObject account;
        account["orders"] = orders;
        QJsonObject accounts;
        accounts["100001"] = account;
        QJsonObject root;
        root["accounts"] = accounts;
        // The count is part of the name, so lists of different length go to different files in the
        // test's temporary folder.
        historyFile = sim.tmp.path() + QStringLiteral("/vahistory-%1.json").arg(count);
        QFile f(historyFile);
        // An ASSERT in a helper returns from the helper only. The test is marked as failed, but
        // its body continues after the call.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(root).toJson());
        // Closed before the path is handed over, so that the whole text is on disk when the
        // service reads it.
        f.close();
        std::string error;
        ASSERT_TRUE(kplmdva::MdVaControl::useHistoryFile(historyFile.toStdString(), &error)) << error;
    }

    template <class Kind>
    std::unique_ptr<Recording<Kind>> open(UserData *store, Subwin_Type type)
    {
        // The dates are set after initContent, so they replace whatever it puts there. The range
        // from 1 to 30 June 2026 encloses the seeded day, 2026-06-10, and gives the begin and end
        // strings 20260601 and 20260630 that the paging test expects.
        auto panel = std::make_unique<Recording<Kind>>(store->getUserDataID(), type);
        panel->initContent();
        panel->beginDateEdit()->setDate(QDate(2026, 6, 1));
        panel->endDateEdit()->setDate(QDate(2026, 6, 30));
        return panel;
    }

    // Compares the whole text. The panel tells each stage of a query in this label, so waiting for
    // an exact text, with its row count, is how the tests wait for a stage.
    static bool tipsAre(HistoryRecordWid *p, const QString &text) { return p->tipsLabel()->text() == text; }
};

} // namespace

TEST_F(HistoryDesk, FactoryMakesTheKindOfACodeAndNothingForOthers)
{
    ASSERT_TRUE(sim.installDesk(QStringLiteral("libArchiveDesk.so")));
    QWidget parent;
    const int id = sim.stock->getUserDataID();
    // 24 is not the code of a history kind although 22 and 23 are, so the factory must answer null
    // here and not build a neighbour.
    EXPECT_EQ(sim.wm->createHistoryRecordWid(id, Subwin_Type(24), &parent), nullptr);
    const struct
    {
        int code;
        const char *name;
        bool securityFilter;
    } kinds[] = {{22, "历史委托", true},    {23, "历史成交", true},    {51, "历史两融负债", true},
                 {52, "历史交割单", true},  {53, "历史资金", false},   {54, "历史资金流水", false},
                 {55, "历史持仓", true},    {56, "历史盈亏", true}};
    for (const auto &k : kinds) {
        // The pointer owns the panel even though it also has a parent. It is deleted at the end of
        // each round, and a deleted child leaves its parent's list, so parent does not delete it a
        // second time.
        std::unique_ptr<ISubModuleWid> w(sim.wm->createHistoryRecordWid(id, Subwin_Type(k.code), &parent));
        auto *panel = dynamic_cast<HistoryRecordWid *>(w.get());
        ASSERT_NE(panel, nullptr) << k.code;
        EXPECT_EQ(panel->kindName(), QString::fromUtf8(k.name));
        // isHidden is asked and not isVisible, because parent is never shown: isVisible would be
        // false for every kind, with or without the filter.
        EXPECT_EQ(panel->securityFilter()->isHidden(), !k.securityFilter) << k.code;
        w->initContent();
        EXPECT_EQ(panel->tipsLabel()->text(), QStringLiteral("点击查询获取") + QString::fromUtf8(k.name));
        // Nothing has been queried yet, so there is nothing more to load and the button stays away
        // until a result has further rows.
        EXPECT_TRUE(panel->loadAllButton()->isHidden());
    }

    // The capital kind asks for every security, whatever the hidden field holds.
    seedOrders(1);
    // A Recording panel is built directly here, since the ones from the factory do not tell what
    // they send. The text put into the security field must not reach the request.
    auto capital = open<HistoryCapitalWid>(sim.stock, Subwin_Type::HistoryCapital);
    capital->securityEdit()->setText(QStringLiteral("600000"));
    capital->requestButton()->click();
    ASSERT_EQ(capital->sent.size(), 1);
    EXPECT_EQ(capital->sent[0].result, 0);
    EXPECT_TRUE(capital->sent[0].security.isEmpty());
    EXPECT_EQ(capital->tableHeader()->getName(), QStringLiteral("THStockHistoryCapital"));
    // The debt panel below uses the same store, and a click while that store is busy is refused
    // with a box before anything is sent. Waiting makes sure that the -999 comes from the kind of
    // account.
    waitIdle();

    // The credit-debt kind is not asked on a stock account.
    auto debt = open<HistoryCreditDebtWid>(sim.stock, Subwin_Type::HistoryCreditDebt);
    debt->requestButton()->click();
    ASSERT_EQ(debt->sent.size(), 1);
    // The kind's own request refuses with -999 and the panel puts that code into its label within
    // the click, so no waiting is needed.
    EXPECT_EQ(debt->sent[0].result, -999);
    EXPECT_EQ(debt->tipsLabel()->text(), QStringLiteral("查询失败，本地错误号:-999"));
    EXPECT_EQ(debt->tableHeader()->getName(), QStringLiteral("THCreditHistoryDebt"));
}

// A column the user narrows in a history table, a column set the panel
// owns, stays so when the panel opens again, is in the kind's column file
// once the program ends and comes back so in the next start's panel.
TEST_F(HistoryDesk, AColumnNarrowedIsKeptAcrossARestart)
{
    lantest::ColumnFileKept columnFile(sim.wm, sim.stock);
    // A panel is sized and shown, and one round of events is run, before its column widths are
    // read, so the table has been laid out by then.
    const auto show = [](HistoryRecordWid *panel) {
        panel->resize(1000, 500);
        panel->show();
        QCoreApplication::processEvents();
        return panel->tableView();
    };
    auto panel = open<HistoryOrderWid>(sim.stock, Subwin_Type::HistoryOrder);
    QTableView *view = show(panel.get());
    const int wide = view->columnWidth(1);
    // The column must start wider than 60, or dragging it to 55 would not narrow it in any clear
    // way and the later checks could pass by chance.
    ASSERT_GT(wide, 60);
    // The drag is given as a distance, so the target is turned into a difference: a column of 100
    // is moved by 55 - 100 = -45.
    lantest::dragSectionEdge(*view, 1, 55 - wide);
    ASSERT_EQ(view->columnWidth(1), 55);

    // Opened again in the same run, it shows the width, and its copy keeps it.
    panel.reset();
    // The old panel is reset on the line before on purpose. The right side of an assignment runs
    // first, so without the reset the new panel would be built while the old one was still open,
    // and would not prove that a closed panel left its width behind.
    panel = open<HistoryOrderWid>(sim.stock, Subwin_Type::HistoryOrder);
    EXPECT_EQ(show(panel.get())->columnWidth(1), 55);

    panel.reset();
    // The panel is closed before the file is written and read back, so what is checked in the text
    // is the state a closed panel leaves.
    const QByteArray saved = columnFile.saveAndRead();
    EXPECT_TRUE(saved.contains("\"THStockHistoryOrder\":[")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\"Width\":55}")) << saved.toStdString();

    panel = open<HistoryOrderWid>(sim.stock, Subwin_Type::HistoryOrder);
    view = show(panel.get());
    EXPECT_EQ(view->columnWidth(1), 55);
    EXPECT_GT(view->columnWidth(2), 55) << "the others as built";
    panel.reset();
}

TEST_F(HistoryDesk, PagesInAHundredRowsAtATimeAndLoadsAll)
{
    // 450 orders make three answers of the service, with 200, 200 and 50 rows. The table shows
    // them in smaller steps: after the first answer 200 are loaded while the label speaks of 100
    // shown.
    seedOrders(450);
    auto panel = open<HistoryOrderWid>(sim.stock, Subwin_Type::HistoryOrder);
    panel->requestButton()->click();
    // The label and the disabled button are checked right after the click, before any event runs,
    // so they show the state while the answer is still out.
    EXPECT_EQ(panel->tipsLabel()->text(), QStringLiteral("正在加载数据..."));
    EXPECT_FALSE(panel->requestButton()->isEnabled());
    ASSERT_TRUE(lantest::waitFor(
        [&] { return tipsAre(panel.get(), QStringLiteral("下滑滚动条以显示更多记录(已加载100条)")); }, 20000))
        << panel->tipsLabel()->text().toStdString();
    ASSERT_EQ(panel->sent.size(), 1);
    EXPECT_EQ(panel->sent[0].page, 1);
    EXPECT_EQ(panel->sent[0].code, '2');
    EXPECT_EQ(panel->sent[0].begin, QStringLiteral("20260601"));
    EXPECT_EQ(panel->sent[0].end, QStringLiteral("20260630"));
    EXPECT_EQ(panel->loadedCount(), 200);
    EXPECT_FALSE(panel->loadAllButton()->isHidden());
    // Sorting stays off while rows are missing, as an order over a part of the result would
    // mislead, and comes on once the last page is in.
    EXPECT_FALSE(panel->tableView()->isSortingEnabled());

    // The label can show its text before the store reports itself free, so the test waits again. A
    // request made while the store is busy would be turned down.
    waitIdle();
    panel->loadAllButton()->click();
    ASSERT_TRUE(lantest::waitFor(
        [&] { return tipsAre(panel.get(), QStringLiteral("所有数据已加载完毕(共450条)")); }, 30000))
        << panel->tipsLabel()->text().toStdString();
    EXPECT_TRUE(panel->tableView()->isSortingEnabled());
    EXPECT_TRUE(panel->loadAllButton()->isHidden());
    // One entry for the first query and one each for pages 2 and 3. A single click asks for page
    // after page until the service marks the last one.
    ASSERT_EQ(panel->sent.size(), 3);
    EXPECT_EQ(panel->sent[1].page, 2);
    EXPECT_EQ(panel->sent[2].page, 3);
    EXPECT_EQ(panel->tableView()->model()->rowCount(), 450);
    EXPECT_TRUE(sim.seam.infos.isEmpty());
    ASSERT_TRUE(lantest::waitFor([&] { return panel->requestButton()->isEnabled(); }, 5000));
}

namespace {

// The orders panel on a store that answers each page at once with the next
// 200 of `total` orders, as the service's answers fill its list: what the
// panel itself costs, whatever the service does.
class AnsweredAtOnce : public HistoryOrderWid
{
public:
    // failingPage: the page answered by the service's error 15 naming a day
    // it cannot read, and no record (0: none).
    AnsweredAtOnce(int udID, int total, int failingPage = 0)
        : HistoryOrderWid(udID, Subwin_Type::HistoryOrder), mTotal(total), mFailingPage(failingPage)
    {
    }
    // Counts the pages asked for, the failing one included, so a test can also prove that nothing
    // was asked after a failure.
    int asked = 0;
    // Used for the answer and for the expected box text, so the two cannot drift apart.
    static QString failure() { return QStringLiteral("20270113的历史无法读取,下次启动时重建"); }

protected:
    int vReqQryHistory(QString, QString, QString, char, QString, int page, int &requestID) override
    {
        ++asked;
        // The rows go straight into the store's list, where the panel looks for them. The cast has
        // to name the list's exact type, because nothing checks it. The records are handed over to
        // that list and no pointer to them is kept here.
        auto *list = static_cast<QVector<LZVALUEADDPROAPI::CLZVDHistoryOrderEXField *> *>(
            mUserData->getHistoryOrderInfo());
        const bool fails = page == mFailingPage;
        // Page p covers the rows from (p - 1) * 200 up to p * 200, cut at the total. With 450
        // orders page 3 would run from 400 to 450, and a page beyond the end adds nothing. A
        // failing page adds no row either.
        const int end = std::min(mTotal, page * PageRows);
        for (int i = (page - 1) * PageRows; i < end && !fails; ++i)
            list->append(new LZVALUEADDPROAPI::CLZVDHistoryOrderEXField{});
        // Each page gets its own id, and it is set before the return, since the panel compares it
        // with the id that comes with the answer.
        requestID = 90000 + page;
        UserData *store = mUserData;
        const bool last = end >= mTotal;
        const int id = requestID;
        // The answer is sent from the event loop and not from within this call, so the panel has
        // its return code and request id by the time it arrives. The lambda uses copies and the
        // store, never the panel, so a panel closed in the meantime does it no harm. The failure
        // carries the last-page mark as well.
        QTimer::singleShot(0, store, [store, last, id, fails] {
            if (fails)
                emit store->signal_LZVA_RspInquiryHistoryOrderFinished(15, failure(), true, id);
            else
                emit store->signal_LZVA_RspInquiryHistoryOrderFinished(0, QString(), last, id);
        });
        return 0;
    }

private:
    // The page counts in the tests below follow from this number: 20,000 orders are 100 pages and
    // 1,000 are five.
    static constexpr int PageRows = 200;
    int mTotal;
    int mFailingPage;
};

} // namespace

// 全部加载 of 20,000 orders, 100 pages: the table takes what came in one
// step, and while more is to come only once that doubles what it shows, a
// handful of steps in all (each step costs its sorting proxy a pass over
// every row it holds, so a step a page would cost the square of the rows).
TEST_F(HistoryDesk, LoadingAllTakesTheRowsIntoTheTableInAFewSteps)
{
    AnsweredAtOnce panel(sim.stock->getUserDataID(), 20000);
    panel.initContent();
    // Each batch of rows the model takes raises this signal once, so the count of signals is the
    // number of steps. The spy is set up before the first query and so counts the first 100 rows
    // too.
    QSignalSpy steps(panel.model(), &QAbstractItemModel::rowsInserted);
    panel.requestButton()->click();
    ASSERT_TRUE(lantest::waitFor(
        [&] { return tipsAre(&panel, QStringLiteral("下滑滚动条以显示更多记录(已加载100条)")); }, 20000))
        << panel.tipsLabel()->text().toStdString();
    panel.loadAllButton()->click();
    ASSERT_TRUE(lantest::waitFor(
        [&] { return tipsAre(&panel, QStringLiteral("所有数据已加载完毕(共20000条)")); }, 60000))
        << panel.tipsLabel()->text().toStdString();
    EXPECT_EQ(100, panel.asked);
    EXPECT_EQ(20000, panel.loadedCount());
    EXPECT_EQ(20000, panel.tableView()->model()->rowCount());
    EXPECT_TRUE(panel.tableView()->isSortingEnabled());
    // Doubling from the first 100 rows leads through 200, 400 and so on to 12,800 in seven more
    // steps, and one last step brings the rest up to 20,000: nine in all. Taking the rows page by
    // page would need about a hundred.
    EXPECT_LE(steps.count(), 10);
    EXPECT_TRUE(sim.seam.infos.isEmpty());
}

// A page that answers an error (the service cannot read a closed day) ends
// the result there, whether 全部加载 or the scroll asked for it: the error
// is told as the service gave it, the rows that came before it are there to
// see, nothing more is asked, and the panel never says all was loaded.
TEST_F(HistoryDesk, APageThatAnswersAnErrorEndsTheResultAndIsNeverToldAsAllLoaded)
{
    // Both ways to ask for more must end alike. Each round has its own panel, and the boxes are
    // emptied first so that the count of one at the end belongs to this round.
    for (const bool loadingAll : {true, false}) {
        SCOPED_TRACE(loadingAll ? "全部加载" : "scrolled");
        sim.seam.infos.clear();
        // Pages of 200: the fourth of five fails under 全部加载 (the table
        // holding 400 of the 600 that came), the second when the scroll asks.
        AnsweredAtOnce panel(sim.stock->getUserDataID(), 1000, loadingAll ? 4 : 2);
        panel.initContent();
        panel.requestButton()->click();
        ASSERT_TRUE(lantest::waitFor(
            [&] { return tipsAre(&panel, QStringLiteral("下滑滚动条以显示更多记录(已加载100条)")); }, 20000))
            << panel.tipsLabel()->text().toStdString();
        // The rows that came before the failure: pages 1 to 3 give 600 when page 4 fails, and page
        // 1 alone gives 200 when page 2 fails.
        const int came = loadingAll ? 600 : 200;
        if (loadingAll)
            panel.loadAllButton()->click();
        else
            panel.model()->fetchMore(QModelIndex());   // to the table's end: page 2 is asked
        ASSERT_TRUE(lantest::waitFor([&] { return !sim.seam.infos.isEmpty(); }, 20000));
        EXPECT_EQ(sim.seam.infos.last().text,
                  QStringLiteral("历史委托查询失败\n错误号: 15\n错误信息: ") + AnsweredAtOnce::failure());
        EXPECT_EQ(panel.tipsLabel()->text(), QStringLiteral("历史委托查询错误"));
        EXPECT_EQ(came, panel.loadedCount());
        // What came before the error is shown to the last row, and still
        // the result is told failed.
        for (int i = 0; i < 10 && panel.model()->canFetchMore(QModelIndex()); ++i)
            panel.model()->fetchMore(QModelIndex());
        QCoreApplication::processEvents();
        EXPECT_EQ(came, panel.tableView()->model()->rowCount());
        EXPECT_EQ(panel.tipsLabel()->text(), QStringLiteral("历史委托查询错误"));
        EXPECT_TRUE(panel.loadAllButton()->isHidden()) << "nothing more to load";
        // Equal to the number of the failing page, so neither the load-all run nor the scrolling
        // after the error asked for another. The single box shows that the error was not told
        // again either.
        EXPECT_EQ(loadingAll ? 4 : 2, panel.asked);
        EXPECT_EQ(1, sim.seam.infos.size());
    }
}

TEST_F(HistoryDesk, ANotReadyServiceIsToldAndTheButtonComesBack)
{
    // A new store that was never logged in, so its value-added service is not ready. The shared
    // stock account cannot serve here, because SetUp has logged it in.
    const int idle = UserDataManager::instance()->createUserData(ApiType_Stock);
    {
        // The inner block ends the panel before its store is deleted below; the panel works on
        // that store and must not outlive it.
        auto panel = open<HistoryOrderWid>(UserDataManager::instance()->getUserData(idle), Subwin_Type::HistoryOrder);
        panel->requestButton()->click();
        ASSERT_FALSE(sim.seam.infos.isEmpty());
        EXPECT_EQ(sim.seam.infos.last().title, QStringLiteral("查询失败"));
        EXPECT_EQ(sim.seam.infos.last().text, QStringLiteral("增值服务未连接，请稍后重试或重启客户端。"));
        // The refusal comes before the request hook, so nothing is recorded. The button is still
        // disabled right after the click and returns by itself a little later.
        EXPECT_TRUE(panel->sent.isEmpty());
        EXPECT_FALSE(panel->requestButton()->isEnabled());
        EXPECT_TRUE(lantest::waitFor([&] { return panel->requestButton()->isEnabled(); }, 5000));
    }
    UserDataManager::instance()->deleteUserData(idle);
}

TEST_F(HistoryDesk, AServiceErrorEndsTheResultButExportStillAsks)
{
    seedOrders(3);
    auto panel = open<HistoryOrderWid>(sim.stock, Subwin_Type::HistoryOrder);
    panel->requestButton()->click();
    ASSERT_EQ(panel->sent.size(), 1);
    // The service's error page arrives before any record.
    emit sim.stock->signal_LZVA_RspInquiryHistoryOrderFinished(77, QStringLiteral("服务忙"), false,
                                                               panel->lastRequestId());
    ASSERT_FALSE(sim.seam.infos.isEmpty());
    EXPECT_EQ(sim.seam.infos.last().text, QStringLiteral("历史委托查询失败\n错误号: 77\n错误信息: 服务忙"));
    EXPECT_EQ(panel->tipsLabel()->text(), QStringLiteral("历史委托查询错误"));
    // The real answer of that request is no longer taken.
    waitIdle();
    EXPECT_EQ(panel->loadedCount(), 0);

    // With Cancel as the answer the export must stop after the question. The file name is set all
    // the same, so the missing file proves that nothing was written and not merely that no name
    // was given.
    sim.seam.confirmAnswer = QMessageBox::Cancel;
    sim.seam.saveFileAnswer = sim.tmp.path() + QStringLiteral("/failed.csv");
    panel->exportButton()->click();
    ASSERT_EQ(sim.seam.confirms.size(), 1);
    EXPECT_EQ(sim.seam.confirms[0], QStringLiteral("数据尚未全部加载完成，是否仍要导出？"));
    EXPECT_FALSE(QFile::exists(sim.seam.saveFileAnswer));
    // SetUp clears the recorded boxes but not this answer, so it is put back by hand.
    sim.seam.confirmAnswer = QMessageBox::Yes;

    // A new query whose first answer is still out: the old page is not
    // taken into the emptied table.
    ASSERT_TRUE(lantest::waitFor([&] { return panel->requestButton()->isEnabled(); }, 5000));
    // The delay keeps the store busy for longer than the button stays disabled. That opens the gap
    // this part needs: the user can click again while the first answer is still out, and is told
    // to wait.
    kplsim::Control::delayNextRequest(3000);
    panel->requestButton()->click();
    ASSERT_EQ(panel->sent.size(), 2);
    ASSERT_TRUE(lantest::waitFor([&] { return panel->requestButton()->isEnabled(); }, 5000));
    // Checks the premise of the next click. If the answer had already come, the click would send a
    // new query and prove nothing about the old one.
    ASSERT_TRUE(sim.stock->getIsLZVAReqing());
    panel->requestButton()->click();
    EXPECT_EQ(sim.seam.infos.last().text, QStringLiteral("上次查询正在进行中，请稍后重试。"));
    waitIdle();
    EXPECT_EQ(panel->loadedCount(), 0);
    EXPECT_EQ(panel->model()->rowCount(), 0);
}

TEST_F(HistoryDesk, ExportWritesTheShownTableAsGbkCsv)
{
    // Three orders fit into one page, so the result is complete at once and the export has no
    // reason to ask whether to go on; the empty list of questions below relies on that.
    seedOrders(3);
    auto panel = open<HistoryOrderWid>(sim.stock, Subwin_Type::HistoryOrder);
    panel->requestButton()->click();
    ASSERT_TRUE(lantest::waitFor(
        [&] { return tipsAre(panel.get(), QStringLiteral("所有数据已加载完毕(共3条)")); }, 20000));
    // Typed without an extension: saved as CSV all the same.
    sim.seam.saveFileAnswer = sim.tmp.path() + QStringLiteral("/orders");
    panel->exportButton()->click();
    EXPECT_FALSE(QFile::exists(sim.seam.saveFileAnswer));
    sim.seam.saveFileAnswer += QStringLiteral(".csv");
    EXPECT_TRUE(sim.seam.confirms.isEmpty());
    // The proposed name takes its date from LanClock, so the expected one has to as well; the
    // computer's own date might differ.
    EXPECT_TRUE(sim.seam.proposedPath.endsWith(QStringLiteral("/表格导出/历史委托_")
                                               + LanClock::currentDate().toString(QStringLiteral("yyyyMMdd"))
                                               + QStringLiteral(".csv")))
        << sim.seam.proposedPath.toStdString();
    ASSERT_FALSE(sim.seam.infos.isEmpty());
    EXPECT_EQ(sim.seam.infos.last().text, QStringLiteral("历史委托表格导出成功，文件已保存！"));

    QFile f(sim.seam.saveFileAnswer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QTextCodec::codecForName("GBK")->toUnicode(f.readAll());
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 5);   // header, three rows, nothing after the last line end
    EXPECT_TRUE(lines[4].isEmpty());
    EXPECT_EQ(lines[0], QStringLiteral("委托日期,委托时间,证券代码,证券名称,买卖类别,报单状态,报单类型,委托价格,委托数量,"
                                       "成交数量,成交金额,客户号,股东号,交易所,"));
    bool sawComma = false;
    for (int i = 1; i <= 3; ++i) {
        const QStringList cells = csvCells(lines[i]);
        ASSERT_EQ(cells.size(), 15) << i;   // 14 cells and the trailing comma
        EXPECT_TRUE(cells.last().isEmpty());
        // The special row is found by its customer id and not by position, so the test does not
        // depend on the order of the rows. That id also proves the quoting: unquoted, its comma
        // would split the cell and give 16 cells instead of 15.
        if (cells[11] == QStringLiteral("10,01")) {
            sawComma = true;
            // A leading apostrophe makes a spreadsheet take the cell as text, so =1+2 is shown as
            // written and not worked out to 3.
            EXPECT_EQ(cells[12], QStringLiteral("'=1+2"));
        }
        EXPECT_EQ(cells[7], QStringLiteral("9.500"));
    }
    // Without this the test would also pass if no row had matched, and then neither the quoting
    // nor the apostrophe would have been checked.
    EXPECT_TRUE(sawComma);
}

TEST_F(HistoryDesk, ClosingOnePanelLeavesTheOtherOfTheSameKindWhole)
{
    seedOrders(3);
    auto first = open<HistoryOrderWid>(sim.stock, Subwin_Type::HistoryOrder);
    first->requestButton()->click();
    ASSERT_TRUE(lantest::waitFor(
        [&] { return tipsAre(first.get(), QStringLiteral("所有数据已加载完毕(共3条)")); }, 20000));
    // Both panels work on the same store, which takes one query at a time, so it must be free
    // before the second one asks.
    waitIdle();
    {
        auto second = open<HistoryOrderWid>(sim.stock, Subwin_Type::HistoryOrder);
        second->requestButton()->click();
        ASSERT_TRUE(lantest::waitFor(
            [&] { return tipsAre(second.get(), QStringLiteral("所有数据已加载完毕(共3条)")); }, 20000));
        // The first panel ignored the second one's answer.
        EXPECT_EQ(first->loadedCount(), 3);
        // The second panel is closed here and destroyed at the end of the block, so the checks
        // that follow run when it is gone.
        second->close();
    }
    QTableView *view = first->tableView();
    view->resize(800, 300);
    // Grabbing paints the panel into a picture although it was never shown. The table then has to
    // read its cells, which would go wrong if closing the other panel had taken the records with
    // it.
    first->grab();
    ASSERT_EQ(view->model()->rowCount(), 3);
    EXPECT_EQ(view->model()->index(0, 2).data().toString(), QStringLiteral("600000"));
    sim.seam.saveFileAnswer = sim.tmp.path() + QStringLiteral("/first.csv");
    first->exportButton()->click();
    QFile f(sim.seam.saveFileAnswer);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Four line ends: the header and the three orders.
    EXPECT_EQ(f.readAll().count('\n'), 4);
}

// The service writes its texts in GBK: every kind shows them readable, in
// the table and in the export.
TEST_F(HistoryDesk, EveryKindShowsAndExportsItsTextsReadable)
{
    ASSERT_TRUE(sim.logInValueAdded(sim.credit));
    // waitIdle watches the stock account, so the credit account needs a wait of its own.
    lantest::waitFor([this] { return !sim.credit->getIsLZVAReqing(); }, 20000);
    using Texts = QVector<QPair<const char *, QString>>;
    const QString customer = QStringLiteral("客户甲");
    const QString holder = QStringLiteral("股东甲");
    struct Kind
    {
        const char *name;
        // Each kind is a different instance of the open template, so a function object hides the
        // type and hands the panel back as its base class. The lambdas refer to the fixture and to
        // local variables and may be called only inside this test.
        std::function<std::unique_ptr<HistoryRecordWid>()> open;
        const char *account;
        // The key in the history file under which the service looks for this kind's records.
        const char *section;
        QJsonObject record;
        Texts shown;   // column title -> text
    };
    UserData *stock = sim.stock;
    UserData *credit = sim.credit;
    const Kind kinds[] = {
        {"历史委托", [&] { return std::unique_ptr<HistoryRecordWid>(open<HistoryOrderWid>(stock, Subwin_Type::HistoryOrder)); },
         "100001", "orders",
         QJsonObject{{"OrderDate", "20260610"}, {"OrderTime", "09:30:00"}, {"SecurityID", "600000"},
                     {"ExchangeID", "1"}, {"CustomerID", customer}, {"ShareholderID", holder},
                     {"StatusMsg", QStringLiteral("已撤单")}},
         {{"客户号", customer}, {"股东号", holder}}},
        {"历史成交", [&] { return std::unique_ptr<HistoryRecordWid>(open<HistoryTradeWid>(stock, Subwin_Type::HistoryTrade)); },
         "100001", "trades",
         QJsonObject{{"TradeDate", "20260610"}, {"TradeTime", "09:30:00"}, {"SecurityID", "600000"},
                     {"ExchangeID", "1"}, {"CustomerID", customer}, {"ShareholderID", holder},
                     {"TradeID", QStringLiteral("成交一")}},
         {{"客户号", customer}, {"股东号", holder}, {"成交编号", QStringLiteral("成交一")}}},
        {"历史交割单",
         [&] { return std::unique_ptr<HistoryRecordWid>(open<HistoryDeliveryWid>(stock, Subwin_Type::HistoryDelivery)); },
         "100001", "deliveries",
         QJsonObject{{"TradeDate", "20260610"}, {"TradeTime", "09:30:00"}, {"SecurityID", "600000"},
                     {"SecurityName", QStringLiteral("浦发银行")}, {"BSKind", QStringLiteral("证券买入")},
                     {"SerialNum", QStringLiteral("流水一")}, {"CustomerID", customer},
                     {"ShareholderID", holder}, {"Exchange", QStringLiteral("上海")}},
         {{"证券名称", QStringLiteral("浦发银行")}, {"买卖类别", QStringLiteral("证券买入")},
          {"流水号", QStringLiteral("流水一")}, {"客户号", customer}, {"股东号", holder},
          {"交易所", QStringLiteral("上海")}}},
        {"历史资金", [&] { return std::unique_ptr<HistoryRecordWid>(open<HistoryCapitalWid>(stock, Subwin_Type::HistoryCapital)); },
         "100001", "capital", QJsonObject{{"TradingDay", "20260610"}, {"CustomerID", customer}},
         {{"客户号", customer}}},
        {"历史资金流水",
         [&] { return std::unique_ptr<HistoryRecordWid>(open<HistoryFundDetailWid>(stock, Subwin_Type::HistoryFundDetail)); },
         "100001", "fundDetails",
         QJsonObject{{"TradingDay", "20260610"}, {"PostTime", "09:30:53"}, {"SecurityID", "830027"},
                     {"Exchange", "BJ"}, {"BizSubject", QStringLiteral("证券买入")},
                     {"Summary", QStringLiteral("证券买入 安远机械 700股")}, {"SerialNum", "2026061000001"},
                     {"CustomerID", customer}},
         {{"业务科目", QStringLiteral("证券买入")}, {"操作摘要", QStringLiteral("证券买入 安远机械 700股")},
          {"客户号", customer}}},
        {"历史持仓",
         [&] { return std::unique_ptr<HistoryRecordWid>(open<HistoryPositionWid>(stock, Subwin_Type::HistoryPosition)); },
         "100001", "holds",
         QJsonObject{{"TradingDay", "20260610"}, {"SecurityID", "600000"}, {"Exchange", QStringLiteral("上海")},
                     {"CustomerID", customer}, {"ShareholderID", holder}},
         {{"客户号", customer}, {"股东号", holder}, {"交易所", QStringLiteral("上海")}}},
        {"历史盈亏", [&] { return std::unique_ptr<HistoryRecordWid>(open<HistoryProfitWid>(stock, Subwin_Type::HistoryProfit)); },
         "100001", "profits",
         QJsonObject{{"EndDate", "20260610"}, {"SecurityID", "600000"}, {"ExchangeID", "1"},
                     {"CustomerID", customer}},
         {{"客户号", customer}}},
        {"历史两融负债",
         [&] { return std::unique_ptr<HistoryRecordWid>(open<HistoryCreditDebtWid>(credit, Subwin_Type::HistoryCreditDebt)); },
         "200001", "debts",
         QJsonObject{{"TradingDate", "20260610"}, {"OpenDate", "20260609"}, {"SecurityID", "600000"},
                     {"ExchangeID", "1"}, {"DebtKind", 61}, {"CustomerID", customer}, {"ShareholderID", holder}},
         {{"客户号", customer}, {"股东号", holder}}},
    };
    for (const Kind &k : kinds) {
        SCOPED_TRACE(k.name);
        QJsonObject account;
        // The file holds one record in one section and nothing else. A total of exactly one row
        // then shows that the kind read its own section.
        account[QLatin1String(k.section)] = QJsonArray{k.record};
        const QJsonObject root{{"accounts", QJsonObject{{QLatin1String(k.account), account}}}};
        historyFile = sim.tmp.path() + QStringLiteral("/vahistory-texts.json");
        // The same file is overwritten in each round, so it has to be handed to the service again
        // each time for the new text to count.
        QFile f(historyFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(root).toJson());
        f.close();
        std::string error;
        ASSERT_TRUE(kplmdva::MdVaControl::useHistoryFile(historyFile.toStdString(), &error)) << error;

        std::unique_ptr<HistoryRecordWid> panel = k.open();
        ASSERT_EQ(panel->kindName(), QString::fromUtf8(k.name));
        panel->requestButton()->click();
        ASSERT_TRUE(lantest::waitFor(
            [&] { return tipsAre(panel.get(), QStringLiteral("所有数据已加载完毕(共1条)")); }, 20000))
            << panel->tipsLabel()->text().toStdString();
        QAbstractItemModel *m = panel->tableView()->model();
        ASSERT_EQ(m->rowCount(), 1);
        // Titles are collected by column number, so the expected texts can be named by title. The
        // same number then picks the cell in the exported line, which proves that the file keeps
        // the order of the table.
        QStringList titles;
        for (int c = 0; c < m->columnCount(); ++c)
            titles << m->headerData(c, Qt::Horizontal).toString();

        sim.seam.saveFileAnswer = sim.tmp.path() + QStringLiteral("/texts.csv");
        panel->exportButton()->click();
        QFile csv(sim.seam.saveFileAnswer);
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QStringList lines = QTextCodec::codecForName("GBK")->toUnicode(csv.readAll()).split(QLatin1Char('\n'));
        csv.close();
        ASSERT_GE(lines.size(), 2);
        const QStringList exported = csvCells(lines[1]);
        for (const auto &t : k.shown) {
            // A title that is not in the table gives -1, and the ASSERT after it stops the test
            // before that is used as a column.
            const int c = titles.indexOf(QString::fromUtf8(t.first));
            ASSERT_GE(c, 0) << t.first;
            EXPECT_EQ(m->index(0, c).data().toString(), t.second) << t.first;
            ASSERT_LT(c, exported.size());
            EXPECT_EQ(exported[c], t.second) << t.first;
        }
        waitIdle();
        lantest::waitFor([this] { return !sim.credit->getIsLZVAReqing(); }, 20000);
        // Removed after each kind, so that an export that writes nothing cannot pass by reading
        // the file of the kind before it.
        QFile::remove(sim.seam.saveFileAnswer);
    }
}

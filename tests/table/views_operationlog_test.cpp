/*
 * Drives the operation log pane from the account store's log signals through to its table rows.
 * Each test but the last registers a store under its own id, builds a pane on that id, emits log
 * signals on the store and then mostly calls updateTableLog by hand instead of waiting for the
 * timer. Lines wait as pending until that flush, so the tests look at the model before and after
 * it. The store must be registered before the pane is built, because the pane is given just the
 * id.
 */
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "table/OperationLogWid.h"

#include "TestSupport.h"
#include "TestUserData.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

namespace LOZ_SC_Space {

// The account store's own log signals feed the panes.
class LogSourceUserData : public lantest::TestUserData
{
public:
    LogSourceUserData() : TestUserData(ApiType_Stock) {}
    // The trigger manager's thread calls the store's virtual look-ups: it
    // stops before this object is taken apart.
    ~LogSourceUserData() override { shutdownOwnedParts(); }
};

} // namespace LOZ_SC_Space

using namespace LOZ_SC_Space;

namespace {

// Varies only the time and the detail. The second field stays empty and has no column of its own:
// a flushed row shows time, the two fixed texts and the detail in columns 0 to 3.
OperationLogField line(const QString &time, const QString &detail)
{
    return OperationLogField{time, QString(), QStringLiteral("策略"), QStringLiteral("TWAP算法"), detail};
}

// A store registered under its own id for the length of a test.
struct RegisteredStore
{
    // Must stay declared before id: members are initialised in declaration order, and id is read
    // from the store.
    LogSourceUserData store;
    int id = store.getUserDataID();
    RegisteredStore() { UserDataManager::instance()->mpUserData.insert(id, &store); }
    // The map holds a bare pointer. This body runs before the store member is destroyed, so the
    // entry is gone while the store still exists.
    ~RegisteredStore() { UserDataManager::instance()->mpUserData.remove(id); }
};

// Each cell read must hold an item, since QStandardItemModel::item returns null for an unset one.
QStringList column(const QStandardItemModel *m, int c)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->item(r, c)->text();
    return out;
}

} // namespace

TEST(OperationLog, EachWindowKindListensToItsOwnSignal)
{
    struct Case { int kind; const char *signal; };
    // A null signal marks a kind that must hear none of the emitted signals, so its table stays
    // empty.
    const Case cases[] = {{18, "signal_updateLogStrategy"}, {31, "signal_updateLogCompCond"},
                          {33, "signal_updateLogSchedOrd"}, {35, "signal_updateLogGridOrd"},
                          {38, "signal_updateLogIceberg"},  {40, "signal_updateLogTrigOrd"},
                          {27, nullptr}};
    for (const Case &c : cases) {
        RegisteredStore s;
        OperationLogWid pane(s.id, Subwin_Type(c.kind));
        // Every pane gets all seven lines, which shows that it hears its own signal and ignores
        // the others. Apart from the strategy lines, the detail is the signal's own name, so a
        // wrong connection can be read off the failed comparison.
        emit s.store.signal_updateLogStrategy(StrategyType::TWAP, line("09:30:00", "strategy"));
        emit s.store.signal_updateLogStrategy(StrategyType::POV, line("09:30:01", "strategy"));
        emit s.store.signal_updateLogCompCond(line("09:30:00", "signal_updateLogCompCond"));
        emit s.store.signal_updateLogSchedOrd(line("09:30:00", "signal_updateLogSchedOrd"));
        emit s.store.signal_updateLogGridOrd(line("09:30:00", "signal_updateLogGridOrd"));
        emit s.store.signal_updateLogIceberg(line("09:30:00", "signal_updateLogIceberg"));
        emit s.store.signal_updateLogTrigOrd(line("09:30:00", "signal_updateLogTrigOrd"));
        pane.updateTableLog();
        const QStringList details = column(pane.getModel(), 3);
        if (!c.signal)
            EXPECT_TRUE(details.isEmpty()) << c.kind;
        else if (c.kind == 18)
            EXPECT_EQ(details, (QStringList{"strategy", "strategy"})); // TWAP and POV together
        else
            EXPECT_EQ(details, QStringList{QString::fromLatin1(c.signal)}) << c.kind;
    }
}

TEST(OperationLog, LinesOfOneTickArriveAsOneBatch)
{
    RegisteredStore s;
    OperationLogWid pane(s.id, Subwin_Type::CompoundCondition);
    QStandardItemModel *m = pane.getModel();
    // In Fatal mode an inconsistent model change aborts the run, so a flush that misreports its
    // inserted rows cannot pass unnoticed.
    QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(m->columnCount(), 4);
    EXPECT_EQ(m->horizontalHeaderItem(2)->text(), QStringLiteral("     摘 要     "));
    QSignalSpy inserted(m, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(m, &QAbstractItemModel::dataChanged);

    emit s.store.signal_updateLogCompCond(line("10:00:01", "first"));
    // Dropped for its empty time: four lines go in, three rows come out, and the order of the rest
    // is kept.
    emit s.store.signal_updateLogCompCond(line("", "no time"));
    emit s.store.signal_updateLogCompCond(line("10:00:02", "second"));
    emit s.store.signal_updateLogCompCond(line("10:00:03", "third"));
    EXPECT_EQ(m->rowCount(), 0); // nothing shown before the tick
    pane.updateTableLog();
    EXPECT_EQ(column(m, 3), (QStringList{"first", "second", "third"}));
    EXPECT_EQ(column(m, 0), (QStringList{"10:00:01", "10:00:02", "10:00:03"}));
    EXPECT_EQ(column(m, 1).first(), QStringLiteral("策略"));
    EXPECT_EQ(column(m, 2).first(), QStringLiteral("TWAP算法"));
    // One insertion and one change notice for the whole flush, however many lines were waiting.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(pane.pendingCount(), 0);

    // A tick with nothing pending touches nothing.
    pane.updateTableLog();
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(changed.count(), 1);

    // A batch of only time-less lines adds no row.
    emit s.store.signal_updateLogCompCond(line("", "dropped"));
    pane.updateTableLog();
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(inserted.count(), 1);
}

TEST(OperationLog, TheTimerFlushesOncePerSecond)
{
    RegisteredStore s;
    OperationLogWid pane(s.id, Subwin_Type::GridOrder);
    auto *timer = pane.findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isActive());
    emit s.store.signal_updateLogGridOrd(line("11:00:00", "grid"));
    // Nothing flushes by hand here, so the row can come only from the timer; 3000 ms leaves room
    // for a late tick.
    EXPECT_TRUE(lantest::waitFor([&] { return pane.getModel()->rowCount() == 1; }, 3000));
}

TEST(OperationLog, NewTradingDayClearsTableAndPendingLines)
{
    RegisteredStore s;
    OperationLogWid pane(s.id, Subwin_Type::Iceberg);
    emit s.store.signal_updateLogIceberg(line("09:00:00", "shown"));
    pane.updateTableLog();
    emit s.store.signal_updateLogIceberg(line("09:00:01", "pending"));
    // With true both the shown row and the waiting line stay; with false both go.
    s.store.announceTDdatacleared(true);
    EXPECT_EQ(pane.getModel()->rowCount(), 1);
    EXPECT_EQ(pane.pendingCount(), 1);
    s.store.announceTDdatacleared(false);
    EXPECT_EQ(pane.getModel()->rowCount(), 0);
    EXPECT_EQ(pane.pendingCount(), 0);
    // Another flush proves that the waiting line is really gone and not merely uncounted.
    pane.updateTableLog();
    EXPECT_EQ(pane.getModel()->rowCount(), 0);
}

TEST(OperationLog, AutoScrollAndColumnSizingLimit)
{
    RegisteredStore s;
    OperationLogWid pane(s.id, Subwin_Type::TriggerOrder);
    pane.resize(476, 210);
    pane.show();
    // Column widths and the scroll range depend on a real layout, so the window must be on screen
    // before they are read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane));
    auto *view = pane.findChild<QTableView *>(QStringLiteral("tableView_log"));
    auto *autoScroll = pane.findChild<QCheckBox *>(QStringLiteral("checkBox_log_AutoScrollLog"));
    ASSERT_TRUE(view && autoScroll);
    EXPECT_TRUE(autoScroll->isChecked());
    EXPECT_TRUE(pane.findChild<QWidget *>(QStringLiteral("widget_log_stgytype"))->isHidden());

    // Below 50 rows a longer detail widens its column.
    emit s.store.signal_updateLogTrigOrd(line("08:00:00", "x"));
    pane.updateTableLog();
    const int narrow = view->columnWidth(2);
    OperationLogField wide = line("08:00:01", "x");
    // Column 2 shows the summary, so sixty wide letters have to push it out.
    wide.summary = QString(60, QLatin1Char('W'));
    emit s.store.signal_updateLogTrigOrd(wide);
    pane.updateTableLog();
    EXPECT_GT(view->columnWidth(2), narrow);

    // Takes the table from 2 to 62 rows in one flush, past the 50-row limit and the height of the
    // view.
    for (int i = 0; i < 60; ++i)
        emit s.store.signal_updateLogTrigOrd(line("08:01:00", QString::number(i)));
    pane.updateTableLog();
    // A view lays out new rows lazily; events must run before the bar's range and value mean
    // anything.
    QCoreApplication::processEvents();
    QScrollBar *bar = view->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());

    // From 50 rows on the widths stay; unticked, the view keeps its position.
    const int before = view->columnWidth(2);
    OperationLogField wider = line("08:02:00", "x");
    // Twice the earlier length, so the column would grow if sizing still ran.
    wider.summary = QString(120, QLatin1Char('W'));
    autoScroll->setChecked(false);
    // At the top, an unwanted scroll to the end shows as a nonzero value.
    bar->setValue(0);
    emit s.store.signal_updateLogTrigOrd(wider);
    pane.updateTableLog();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->columnWidth(2), before);
    EXPECT_EQ(bar->value(), 0);
}

TEST(OperationLog, UnknownAccountGivesAnEmptyPane)
{
    // No store is registered under this id, so the constructor has to cope with finding none. The
    // line is handed to the slot directly and still becomes a row at the flush.
    OperationLogWid pane(987654, Subwin_Type::Strategy);
    pane.slot_updateLog(line("12:00:00", "direct"));
    pane.updateTableLog();
    EXPECT_EQ(pane.getModel()->rowCount(), 1); // the slots still work; nothing is connected
}

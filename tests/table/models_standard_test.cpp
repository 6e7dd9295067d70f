/*
 * Checks MyStandardTableModel and myHistoryModel through the calls a Qt view makes: reading cells,
 * flags and headers, setting check marks, asking for more rows, and listening to signals. Table
 * and History each bundle a column header, a model and the heap rows it points to, and wire them
 * in order: choose the columns, hand over the header, then the rows. Rows travel as raw OrderRow
 * pointers inside std::any, so the fixture has to keep them alive while the model can still read
 * them.
 */
#include "models_support.h"
#include "table/MyStandardTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace LOZ_SC_Space;
using modeltest::OrderHeader;
using modeltest::OrderRow;

namespace {

constexpr int Roles[] = {Qt::DisplayRole, Qt::UserRole, Qt::UserRole + 1, Qt::UserRole + 2,
                         Qt::TextAlignmentRole, Qt::CheckStateRole};

// A configured order table: optional check-box column, the shown columns,
// then the hidden key column.
struct Table {
    explicit Table(bool checkbox, int rows = 0)
    {
        // The shown columns must be chosen first: configureColumns reads getShowColumns(), which
        // is empty until this has run. With the check box the columns are 0 check box, 1 code, 2
        // volume, 3 status, 4 key; without it the code is column 0.
        header.initUserColumn();
        modeltest::configureColumns(model, header, checkbox);
        add(rows);
    }

    // Numbers new rows on from those already held, so add(5) and then add(3) give K0 to K7 with no
    // key twice. Row 1, for example, is K1 with code 600001, volume 200, price 11 and status '1'.
    void add(int n)
    {
        QList<std::any> list;
        QList<QString> keys;
        for (int i = 0; i < n; ++i) {
            const int k = int(rows.size());
            // One heap object per row keeps its address when the vector grows; rows stored in the
            // vector itself would move and leave the model with dangling pointers.
            rows.push_back(std::make_unique<OrderRow>(
                OrderRow{QStringLiteral("K%1").arg(k), QStringLiteral("60%1").arg(k, 4, 10, QLatin1Char('0')), 100 * (k + 1),
                         10.0 + k, char('0' + k % 8)}));
            list << std::any(rows.back().get());
            keys << rows.back()->key;
        }
        model.setInsertedDataSource(list, keys);
    }

    OrderHeader header;
    MyStandardTableModel model{QStringLiteral("THStockOrder"), 1};
    std::vector<std::unique_ptr<OrderRow>> rows;
};

} // namespace

TEST(MyStandardTableModel, PassesModelTesterThroughInsertsRefreshesAndReset)
{
    Table t(true);
    QAbstractItemModelTester tester(&t.model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    t.add(5);
    t.add(3);
    t.model.setData(t.model.index(2, 0), Qt::Checked, Qt::CheckStateRole);
    t.model.setModifiedDataSource({QStringLiteral("K1"), QStringLiteral("K7")});
    t.model.clearAllCheckState();
    t.model.setLayoutChanged();
    // The empty list is what drops the rows; resetDataSource() on this model clears the keys and
    // leaves the row count alone, as KeyedInserts shows.
    t.model.setDataSource({});
    t.model.resetDataSource();
    EXPECT_EQ(t.model.rowCount(), 0);
}

TEST(MyStandardTableModel, EmptyModelAnswersNothing)
{
    Table t(true);
    ASSERT_EQ(t.model.columnCount(), 5);
    for (int role : Roles)
        for (int c = 0; c < 5; ++c)
            EXPECT_FALSE(t.model.data(t.model.index(0, c), role).isValid()) << role << " " << c;
}

TEST(MyStandardTableModel, CellsComeFromTheHeaderByColumnId)
{
    Table t(true, 2);
    const auto &m = t.model;
    // Column 0 is the check box: no text, its own flag.
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::DisplayRole).isValid());
    EXPECT_EQ(m.data(m.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(m.data(m.index(0, 1), Qt::CheckStateRole).isValid());

    EXPECT_EQ(m.data(m.index(1, 1)).toString(), QStringLiteral("600001"));
    EXPECT_EQ(m.data(m.index(1, 2), Qt::UserRole).toInt(), 200);
    EXPECT_EQ(m.data(m.index(1, 2), Qt::UserRole + 1).toString(), QStringLiteral("200"));
    // Column 3 is the status, as the price is not shown by default. Its value is the character
    // code, 49 for '1', not the digit.
    EXPECT_EQ(m.data(m.index(1, 3), Qt::UserRole).toInt(), int('1'));
    EXPECT_EQ(m.data(m.index(1, 4)).toString(), QStringLiteral("K1"));
    EXPECT_EQ(m.data(m.index(1, 4), Qt::UserRole).toString(), QStringLiteral("K1"));
    EXPECT_EQ(m.data(m.index(1, 1), Qt::TextAlignmentRole).toInt(), 0x81);
    EXPECT_FALSE(m.data(m.index(5, 1)).isValid());
    EXPECT_EQ(m.headerData(0, Qt::Vertical).toString(), QStringLiteral("1"));
    EXPECT_EQ(m.headerData(4, Qt::Horizontal).toString(), QStringLiteral("hiddenColumn"));
}

TEST(MyStandardTableModel, VerticalCaptionsSetTheRowCount)
{
    Table t(false, 2);
    // Three captions for two records: the row count follows the captions, so row 2 exists but has
    // no data, while row 1 still shows its own. The captions appear in the header once the custom
    // flag is set.
    t.model.setVerticalHeaderList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(t.model.rowCount(), 3);
    EXPECT_FALSE(t.model.data(t.model.index(2, 0)).isValid());
    EXPECT_EQ(t.model.data(t.model.index(1, 0)).toString(), QStringLiteral("600001"));
    t.model.setIsCustomVertialHeader(true);
    EXPECT_EQ(t.model.headerData(2, Qt::Vertical).toString(), QStringLiteral("c"));
}

TEST(MyStandardTableModel, CheckMarksAndHeaderCheckState)
{
    Table t(true, 3);
    auto &m = t.model;
    // 1 and 2 count as checked, 0 and 5 as unchecked. The expected states alternate, so a write
    // that was silently ignored would leave the previous mark and fail the comparison.
    const struct {
        QVariant value;
        bool checked;
    } cases[] = {{2, true}, {0, false}, {1, true}, {5, false}};
    for (const auto &c : cases) {
        ASSERT_TRUE(m.setData(m.index(1, 2), c.value, Qt::CheckStateRole));
        // Stored by row whatever the column.
        EXPECT_EQ(m.data(m.index(1, 0), Qt::CheckStateRole).toInt(), c.checked ? 2 : 0) << c.value.toInt();
    }
    // Other roles answer true and store nothing.
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(m.setData(m.index(0, 1), QStringLiteral("x"), Qt::EditRole));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), QStringLiteral("600000"));
    EXPECT_FALSE(m.setData(QModelIndex(), 2, Qt::CheckStateRole));

    EXPECT_TRUE(m.setHeaderData(0, Qt::Horizontal, 2, Qt::CheckStateRole));
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 2);
    m.setData(m.index(0, 0), 2, Qt::CheckStateRole);
    m.setData(m.index(2, 0), 2, Qt::CheckStateRole);

    QSignalSpy header(&m, &QAbstractItemModel::headerDataChanged);
    changed.clear();
    m.clearAllCheckState();
    EXPECT_EQ(m.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 0);
    EXPECT_EQ(header.count(), 1);
    // One signal covers the whole table, from row 0, column 0 to row 2, column 4, instead of one
    // per mark. The count must hold before at(0) is read.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), m.index(0, 0));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), m.index(2, 4));
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(m.data(m.index(r, 0), Qt::CheckStateRole).toInt(), 0);
}

TEST(MyStandardTableModel, EditableColumnsAndNoCheckboxHeaderState)
{
    Table t(false, 1);
    // The numbers are model columns, not column ids: without a check box 0 is the code, 1 the
    // volume and 2 the status.
    t.model.setColsEditable({0, 2});
    EXPECT_TRUE(t.model.flags(t.model.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_FALSE(t.model.flags(t.model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(t.model.flags(t.model.index(0, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(t.model.headerData(0, Qt::Horizontal, Qt::CheckStateRole).isValid());
    EXPECT_FALSE(t.model.setHeaderData(0, Qt::Horizontal, 2, Qt::CheckStateRole));
}

TEST(MyStandardTableModel, KeyedInserts)
{
    Table t(false);
    OrderRow a{QStringLiteral("A"), QString()}, b{QStringLiteral("B"), QString()};
    QSignalSpy inserted(&t.model, &QAbstractItemModel::rowsInserted);
    // Two rows with one key do not match up, so the call inserts nothing. Empty input is ignored
    // too, without a rowsInserted signal for zero rows.
    t.model.setInsertedDataSource({std::any(&a), std::any(&b)}, {QStringLiteral("A")});
    t.model.setInsertedDataSource({}, {});
    t.model.setInsertedDataSource(QList<std::any>{});
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(t.model.rowCount(), 0);

    t.model.setInsertedDataSource({std::any(&a), std::any(&b)}, {QStringLiteral("A"), QStringLiteral("B")});
    t.model.setInsertedDataSource({std::any(&b)}, {QStringLiteral("A")}); // same key again
    t.model.setInsertedDataSource({std::any(&a)});                         // no key
    // Four rows arrived in three calls, and so in three signals: rows 0 to 1, row 2 and row 3.
    // Argument 1 of rowsInserted is the first new row, 2 for the second call.
    ASSERT_EQ(inserted.count(), 3);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 2);
    EXPECT_EQ(t.model.rowCount(), 4);
    // The repeated key points to the newest row that carries it, 2 and no longer 0.
    EXPECT_EQ(t.model.findRowByKey(QStringLiteral("A")), 2);
    EXPECT_EQ(t.model.findRowByKey(QStringLiteral("B")), 1);
    EXPECT_EQ(t.model.findRowByKey(QStringLiteral("C")), -1);

    t.model.resetDataSource(); // clears the keys, keeps the rows
    EXPECT_EQ(t.model.findRowByKey(QStringLiteral("B")), -1);
    EXPECT_EQ(t.model.rowCount(), 4);
}

TEST(MyStandardTableModel, KeyedRefreshEmitsOneSignalPerRunOfRows)
{
    Table t(true, 10);
    QSignalSpy changed(&t.model, &QAbstractItemModel::dataChanged);
    // The known keys are rows 5, 2, 3, 9 and 2 again. The unknown key drops out, the rest become
    // 2, 3, 5, 9 in order and without repeats, and neighbours join, which leaves the runs 2-3, 5-5
    // and 9-9.
    t.model.setModifiedDataSource({QStringLiteral("K5"), QStringLiteral("K2"), QStringLiteral("nope"),
                                   QStringLiteral("K3"), QStringLiteral("K9"), QStringLiteral("K2")});
    ASSERT_EQ(changed.count(), 3);
    const int last = t.model.columnCount() - 1;
    const std::pair<int, int> runs[] = {{2, 3}, {5, 5}, {9, 9}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(changed.at(i).at(0).toModelIndex(), t.model.index(runs[i].first, 0));
        EXPECT_EQ(changed.at(i).at(1).toModelIndex(), t.model.index(runs[i].second, last));
    }
    changed.clear();
    t.model.setModifiedDataSource({QStringLiteral("unknown")});
    EXPECT_EQ(changed.count(), 0);
}

TEST(MyStandardTableModel, LayoutChangedCarriesTheHint)
{
    // QSignalSpy stores arguments as QVariant, so both argument types must be known to the
    // meta-type system before the spies are made.
    qRegisterMetaType<QList<QPersistentModelIndex>>();
    qRegisterMetaType<QAbstractItemModel::LayoutChangeHint>();
    Table t(false, 1);
    QSignalSpy about(&t.model, &QAbstractItemModel::layoutAboutToBeChanged);
    QSignalSpy done(&t.model, &QAbstractItemModel::layoutChanged);
    t.model.setLayoutChanged(QAbstractItemModel::VerticalSortHint);
    ASSERT_EQ(about.count(), 1);
    ASSERT_EQ(done.count(), 1);
    EXPECT_EQ(done.at(0).at(1).value<QAbstractItemModel::LayoutChangeHint>(), QAbstractItemModel::VerticalSortHint);
}

// ---- paged history model ----

namespace {

struct History {
    History()
    {
        header.initUserColumn();
        QList<ColProperty *> cols = header.getShowColumns();
        model.setHeader(&header, cols);
        model.setHorizontalHeaderList({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        model.setAlignment({0x81, 0x82, 0x84});
    }
    // Hands the model just the n rows made in this call. Rows of earlier calls stay in the vector,
    // so pointers the model may still hold remain valid.
    void load(int n)
    {
        QList<std::any> list;
        for (int i = 0; i < n; ++i) {
            rows.push_back(std::make_unique<OrderRow>(OrderRow{QString(), QString::number(i), i}));
            list << std::any(rows.back().get());
        }
        model.setDataSource(list);
    }
    OrderHeader header;
    myHistoryModel model{QStringLiteral("THHistoryOrder"), 1};
    std::vector<std::unique_ptr<OrderRow>> rows;
};

} // namespace

TEST(myHistoryModel, PassesModelTester)
{
    // The tester itself asks for more rows as a view would.
    History h;
    QAbstractItemModelTester tester(&h.model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    h.load(250);
    h.model.loadNextPage();
    h.model.fetchMore(QModelIndex());
    h.model.loadNextPage();
    h.model.loadNextPage();
    EXPECT_EQ(h.model.rowCount(), 250);
    h.model.resetDataSource();
}

TEST(myHistoryModel, PagesOfAHundred)
{
    History h;
    h.load(250);
    EXPECT_EQ(h.model.rowCount(), 0);
    QSignalSpy populated(&h.model, &myHistoryModel::numberPopulated);
    // 250 rows in pages of 100 show 100, 200 and 250, the last page being 50 long; the fourth step
    // finds nothing left. View requests and direct calls alternate and advance the same position.
    const struct {
        bool fromView;
        int shown;
        bool more;
    } steps[] = {{false, 100, true}, {true, 200, true}, {false, 250, false}, {true, 250, false}};
    for (const auto &s : steps) {
        if (s.fromView)
            h.model.fetchMore(QModelIndex());
        else
            h.model.loadNextPage();
        EXPECT_EQ(h.model.rowCount(), s.shown);
        // Indexes end with the rows given to the view, not the loaded ones.
        EXPECT_TRUE(h.model.index(s.shown - 1, 0).isValid());
        EXPECT_FALSE(h.model.index(s.shown, 0).isValid());
        EXPECT_EQ(h.model.canFetchMore(QModelIndex()), s.more);
        // The signal is taken out of the spy after each step, so even the fourth step, which adds
        // no row, has to send its own: whether a view asked, then the rows shown.
        ASSERT_FALSE(populated.isEmpty());
        const QList<QVariant> last = populated.takeLast();
        EXPECT_EQ(last.at(0).toBool(), s.fromView);
        EXPECT_EQ(last.at(1).toInt(), s.shown);
    }
    // Rows that arrive later wait for a page step.
    h.load(260);
    EXPECT_EQ(h.model.rowCount(), 250);
    EXPECT_TRUE(h.model.canFetchMore(QModelIndex()));
    // On this model the reset also brings the shown rows down to 0.
    h.model.resetDataSource();
    EXPECT_EQ(h.model.rowCount(), 0);
}

TEST(myHistoryModel, RowColourFollowsTheFirstColumnsUserValue)
{
    History h;
    h.load(6);
    h.model.loadNextPage();
    // Column 0 shows the code, whose user value is the code text: "0".."5".
    const struct {
        int row;
        QVariant colour;
    } cases[] = {{0, QColor(Qt::black)}, {1, QColor(100, 100, 100)}, {2, QColor(Qt::red)},
                 {3, QColor(Qt::blue)},  {4, QVariant()},             {5, QVariant()}};
    // The colour is asked for in column 1 though column 0 decides it: row 2 is red because its
    // code is "2".
    for (const auto &c : cases)
        EXPECT_EQ(h.model.data(h.model.index(c.row, 1), Qt::ForegroundRole), c.colour) << c.row;
    // Column 0 sorts by its text; other columns by their values; 257 only on column 0.
    EXPECT_EQ(h.model.data(h.model.index(3, 0), Qt::UserRole).type(), QVariant::String);
    EXPECT_EQ(h.model.data(h.model.index(3, 1), Qt::UserRole).type(), QVariant::Int);
    EXPECT_FALSE(h.model.data(h.model.index(3, 1), Qt::UserRole + 1).isValid());
    EXPECT_FALSE(h.model.data(h.model.index(3, 1), Qt::UserRole + 2).isValid());
}

/*
 * Runs the typed table models against small rows: position pointers, trade summaries held by value
 * and strategy tasks. A TypedRowTraits specialisation tells a model how to read a key or its parts
 * from a row, a header such as VolumeHeader supplies the cell values, and configure() or Tasks
 * joins them. The usual path is to set the header, captions and alignment, refresh, load rows with
 * resetTableModel(), and then read cells, sort, update or remove by key. The last column shows the
 * key, for which the headers have no entry.
 */
#include "models_support.h"
#include "table/myTableModelInstances.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>

using namespace LOZ_SC_Space;
using MYSTRATEGYBASEAPI::MyStrategyField;

namespace typedtest {

// The model holds pointers to these, so whoever owns a Position must take it out of the model
// before freeing it.
struct Position {
    QString key;
    int *platform; // null while the row has no platform record
    int volume;
};

struct Summary {
    char SecurityID[31];
    char ExchangeID;
    char InvestorID[16];
    char ShareholderID[11];
    char Direction;
    int volume;
};

Summary summary(const char *code, char exchange, char side, const char *holder, int volume)
{
    // The zeroed struct and qstrncpy, which cuts an overlong text and ends it with a zero, keep
    // the char arrays valid C strings.
    Summary s{};
    qstrncpy(s.SecurityID, code, sizeof s.SecurityID);
    s.ExchangeID = exchange;
    qstrncpy(s.ShareholderID, holder, sizeof s.ShareholderID);
    s.Direction = side;
    s.volume = volume;
    return s;
}

} // namespace typedtest

namespace LOZ_SC_Space {
// Specialised in the namespace of the primary template and ahead of the first model that uses
// Position*, as the language demands.
template <>
struct TypedRowTraits<typedtest::Position *> {
    static QString key(typedtest::Position *const &p) { return p->key; }
    // False makes the model withhold values and key for the row, though the row itself stays in
    // the table.
    static bool hasRecord(typedtest::Position *const &p) { return p->platform != nullptr; }
};
template <>
struct TypedRowTraits<typedtest::Summary> {
    // There is no ready key here: the model builds it from these parts, for example 600000_1_0_A1
    // from code, exchange, side and holder.
    static const char *securityID(const typedtest::Summary &s) { return s.SecurityID; }
    static char exchange(const typedtest::Summary &s) { return s.ExchangeID; }
    static char side(const typedtest::Summary &s) { return s.Direction; }
    static const char *shareholderID(const typedtest::Summary &s) { return s.ShareholderID; }
};
} // namespace LOZ_SC_Space

namespace typedtest {

// One value column (id 7): volume; it records which row type it was given.
template <class Record>
class VolumeHeader : public TableHeader
{
public:
    VolumeHeader() : TableHeader(QStringLiteral("THTyped")) { addColumn(7, QStringLiteral("数量"), 60, Qt::AlignRight, true); }
    QString getColumnValueDisplayRole(int id, std::any row, UserData *) override
    {
        // A row of another type gives null and so an empty cell, which exposes a model that hands
        // over the wrong type.
        const Record *r = rowRecord<Record>(row);
        return r && id == 7 ? QString::number(value(*r)) : QString();
    }
    QVariant getColumnValueUserRole(int id, std::any row, UserData *) override
    {
        const Record *r = rowRecord<Record>(row);
        // A volume of -1 gives an invalid value but still the text -1, so a test can have a row
        // with a record that sorts as empty.
        if (!r || id != 7 || value(*r) < 0)
            return QVariant(); // negative stands for "no value"
        return value(*r);
    }
    QVariant getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *u) override
    {
        // Offset 2 answers a fixed text that differs from the display text, so a test can see
        // whether the model passes this offset on.
        return offset == 2 ? QVariant(QStringLiteral("ref")) : TableHeader::getColumnValueUserRoleOffset(offset, id, row, u);
    }

private:
    static int value(const Position &p) { return p.volume; }
    static int value(const Summary &s) { return s.volume; }
    static int value(const MyStrategyField &f) { return int(f.TotalVolume); }
};

template <class Model, class Record>
void configure(Model &m, VolumeHeader<Record> &h)
{
    // initUserColumn() has to come first or cols would be empty. One column is shown but two
    // captions are set: the second names the key column after it. 0x82 is right-aligned and 0x84
    // centred, both vertically centred.
    h.initUserColumn();
    QList<ColProperty *> cols = h.getShowColumns();
    m.setHheader(&h, cols);
    m.setHheaderName({QStringLiteral("数量"), QStringLiteral("key")});
    m.setAlignment({0x82, 0x84});
    m.refreshModel();
}

} // namespace typedtest

using namespace typedtest;

TEST(myPositionModel, CellsStripesKeysAndRecordlessRows)
{
    int platform = 1;
    Position a{QStringLiteral("600000_1_A1"), &platform, 300}, b{QStringLiteral("000001_2_B1"), nullptr, 100},
        c{QStringLiteral("601318_1_A1"), &platform, 200};
    myPositionModel<Position *> m(QStringLiteral("THStockPosition"), 1);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.columnCount(), 0);
    VolumeHeader<Position> h;
    configure(m, h);
    EXPECT_EQ(m.columnCount(), 2);
    for (int role : {Qt::DisplayRole, Qt::UserRole, Qt::TextAlignmentRole, Qt::BackgroundRole})
        EXPECT_FALSE(m.data(m.index(0, 0), role).isValid()) << role;

    QVector<Position *> rows{&a, &b, &c};
    m.resetTableModel(rows);
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), QStringLiteral("300"));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::UserRole + 1).toString(), QStringLiteral("300"));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::UserRole + 2).toString(), QStringLiteral("ref"));
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), QStringLiteral("600000_1_A1"));
    EXPECT_EQ(m.data(m.index(0, 1), Qt::UserRole).toString(), QStringLiteral("600000_1_A1"));
    EXPECT_FALSE(m.data(m.index(0, 1), Qt::UserRole + 1).isValid());
    EXPECT_FALSE(m.data(m.index(0, 2)).isValid());
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::ForegroundRole).isValid());
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::EditRole).isValid());
    // The row without a platform record: no text, no key, but alignment and stripe.
    EXPECT_FALSE(m.data(m.index(1, 0)).isValid());
    EXPECT_FALSE(m.data(m.index(1, 1)).isValid());
    EXPECT_EQ(m.data(m.index(1, 0), Qt::TextAlignmentRole).toInt(), 0x82);
    // Even rows are white and odd rows cream, so row 1 keeps its stripe even without a record.
    const QColor stripes[] = {QColor(255, 255, 255), QColor(254, 249, 228), QColor(255, 255, 255)};
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(m.data(m.index(r, 1), Qt::BackgroundRole).value<QColor>(), stripes[r]) << r;
    EXPECT_EQ(m.headerData(2, Qt::Vertical), QVariant(3));
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("key"));
    EXPECT_FALSE(m.headerData(2, Qt::Horizontal).isValid());
    EXPECT_FALSE(m.setData(m.index(0, 0), 5, Qt::EditRole));
    EXPECT_FALSE(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m.flags(m.index(0, 0)) & Qt::ItemNeverHasChildren);

    // Rows without a value sort last in either order.
    m.sort(0, Qt::AscendingOrder);
    // b has a volume of 100 but no platform record, so it counts as having no value: ascending is
    // 200, 300, none and descending 300, 200, none. A descending sort is therefore not the
    // ascending one reversed.
    EXPECT_EQ(m.getRowData(), (QVector<Position *>{&c, &a, &b}));
    m.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(m.getRowData(), (QVector<Position *>{&a, &c, &b}));
}

TEST(myPositionModel, KeyLookupAndRemovalBeforeTheOwnerFreesARow)
{
    int platform = 1;
    auto a = std::make_unique<Position>(Position{QStringLiteral("A"), &platform, 1});
    auto b = std::make_unique<Position>(Position{QStringLiteral("B"), &platform, 2});
    myPositionModel<Position *> m(QStringLiteral("THStockPosition"), 1);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    VolumeHeader<Position> h;
    configure(m, h);
    QVector<Position *> rows{a.get(), b.get()};
    m.resetTableModel(rows);
    EXPECT_EQ(m.findRowByKey(QStringLiteral("B")), 1);
    m.sort(0, Qt::DescendingOrder);
    // Descending puts volume 2 on top, and the key lookup must follow the new order: B moves from
    // row 1 to row 0.
    EXPECT_EQ(m.findRowByKey(QStringLiteral("B")), 0);

    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    // Removal by key has to come before b is freed below. The second call finds no such key,
    // answers false and emits nothing, so one signal is counted.
    EXPECT_TRUE(m.removeRowByKey(QStringLiteral("B")));
    EXPECT_FALSE(m.removeRowByKey(QStringLiteral("B")));
    EXPECT_EQ(removed.count(), 1);
    b.reset(); // the store frees it: the model no longer points at it
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), QStringLiteral("A"));
    EXPECT_EQ(m.findRowByKey(QStringLiteral("A")), 0);
}

TEST(myTableModel, SortIsStableWithEmptyValuesLastAndMovesPersistentIndexes)
{
    int platform = 1;
    Position p3{QStringLiteral("3"), &platform, 3}, pn{QStringLiteral("n"), &platform, -1},
        p1{QStringLiteral("1"), &platform, 1}, p3b{QStringLiteral("3b"), &platform, 3};
    myPositionModel<Position *> m(QStringLiteral("THStockPosition"), 1);
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    VolumeHeader<Position> h;
    configure(m, h);
    QVector<Position *> rows{&p3, &pn, &p1, &p3b};
    // p3 and p3b tie at 3 and keep their loading order in both directions; pn, with -1, has no
    // value and ends up last in both.
    const struct {
        Qt::SortOrder order;
        QVector<Position *> expected;
    } cases[] = {{Qt::AscendingOrder, {&p1, &p3, &p3b, &pn}}, {Qt::DescendingOrder, {&p3, &p3b, &p1, &pn}}};
    for (const auto &c : cases) {
        // Loading again restores the unsorted order for the second case. The persistent index is
        // taken afterwards because a model reset invalidates those made before it.
        m.resetTableModel(rows);
        // Row 2 is p1: ascending moves it to row 0, descending leaves it at row 2.
        const QPersistentModelIndex onP1 = m.index(2, 1);
        QSignalSpy about(&m, &QAbstractItemModel::layoutAboutToBeChanged);
        QSignalSpy done(&m, &QAbstractItemModel::layoutChanged);
        m.sort(0, c.order);
        EXPECT_EQ(m.getRowData(), c.expected);
        ASSERT_EQ(about.count(), 1);
        ASSERT_EQ(done.count(), 1);
        // Both notifications carry no parents and no layout hint.
        for (const QList<QVariant> &args : {about.at(0), done.at(0)}) {
            EXPECT_TRUE(args.at(0).value<QList<QPersistentModelIndex>>().isEmpty());
            EXPECT_EQ(args.at(1).value<QAbstractItemModel::LayoutChangeHint>(), QAbstractItemModel::NoLayoutChangeHint);
        }
        // The view's current row follows its record.
        EXPECT_EQ(m.data(onP1).toString(), QStringLiteral("1"));
    }
    // An unknown column keeps the order and still reports the layout change.
    m.resetTableModel(rows);
    QSignalSpy done(&m, &QAbstractItemModel::layoutChanged);
    m.sort(9, Qt::AscendingOrder);
    EXPECT_EQ(m.getRowData(), rows);
    EXPECT_EQ(done.count(), 1);
    // An empty model emits nothing.
    QVector<Position *> none;
    m.resetTableModel(none);
    done.clear();
    m.sort(0);
    EXPECT_EQ(done.count(), 0);
}

TEST(myTableModel, UpdateRowDataRepaintsOneRow)
{
    QVector<Summary> rows{summary("600000", '1', '0', "A1", 5), summary("600001", '1', '0', "A1", 6)};
    myTradeSummaryModel<Summary> m(QStringLiteral("THStockTradeSummary"), 1);
    VolumeHeader<Summary> h;
    configure(m, h);
    m.resetTableModel(rows);
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    Summary s = summary("600009", '1', '0', "A1", 9);
    // -1 lies below and 2 just past the two rows; both must be ignored without a signal.
    for (int bad : {-1, 2})
        m.updateRowData(bad, s);
    EXPECT_EQ(changed.count(), 0);
    // The signal covers both columns of row 1, since the key may change with the record: 600001
    // becomes 600009, and the lookup finds the new key.
    m.updateRowData(1, s);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), m.index(1, 0));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), m.index(1, 1));
    EXPECT_EQ(m.data(m.index(1, 0)).toString(), QStringLiteral("9"));
    EXPECT_EQ(rows.at(1).volume, 6); // the caller's vector keeps its value
    EXPECT_EQ(m.findRowByKey(QStringLiteral("600009_1_0_A1")), 1);
}

TEST(myTradeSummaryModel, KeysByTableNameAndShortCodes)
{
    // The table name decides the shape of the key: the stock table includes the side, the option
    // table leaves it out, as in 600000_1_A1.
    const struct {
        const char *table;
        const char *key;
    } cases[] = {{"THStockTradeSummary", "600000_1_0_A1"}, {"THSOptionTradeSummary", "600000_1_A1"}};
    for (const auto &c : cases) {
        QVector<Summary> rows{summary("600000", '1', '0', "A1", 5), summary("60", '1', '0', "A1", 7)};
        myTradeSummaryModel<Summary> m(QString::fromLatin1(c.table), 1);
        QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
        VolumeHeader<Summary> h;
        configure(m, h);
        // One caption for two rows: the second row then has no caption at all, rather than its
        // number.
        m.setVheaderName({QStringLiteral("r1")});
        m.resetTableModel(rows);
        EXPECT_EQ(m.data(m.index(0, 1)).toString(), QString::fromLatin1(c.key)) << c.table;
        EXPECT_EQ(m.data(m.index(0, 1), Qt::UserRole).toString(), QString::fromLatin1(c.key));
        EXPECT_FALSE(m.data(m.index(0, 1), Qt::UserRole + 1).isValid());
        EXPECT_EQ(m.data(m.index(0, 0), Qt::UserRole + 1).toString(), QStringLiteral("5"));
        // VolumeHeader would answer "ref" for offset 2, so an invalid result shows that this model
        // does not pass that on.
        EXPECT_FALSE(m.data(m.index(0, 0), Qt::UserRole + 2).isValid());
        EXPECT_FALSE(m.data(m.index(0, 0), Qt::BackgroundRole).isValid());
        // A code shorter than three characters has no values at all.
        for (int col : {0, 1})
            for (int role : {Qt::DisplayRole, Qt::UserRole})
                EXPECT_FALSE(m.data(m.index(1, col), role).isValid());
        EXPECT_EQ(m.data(m.index(1, 0), Qt::TextAlignmentRole).toInt(), 0x82);
        EXPECT_EQ(m.headerData(0, Qt::Vertical).toString(), QStringLiteral("r1"));
        EXPECT_FALSE(m.headerData(1, Qt::Vertical).isValid());
        // Volume 7 is the larger one, yet the row with the short code has no value and so goes
        // below 5 even in descending order.
        m.sort(0, Qt::DescendingOrder);
        EXPECT_EQ(QString::fromLatin1(m.getRowData().last().SecurityID), QStringLiteral("60"));
    }
}

namespace {

MyStrategyField task(int id, const char *name, char direction, qint64 volume)
{
    MyStrategyField f{};
    f.StrategyID = id;
    f.StrategyType = 1;
    qstrncpy(f.StrategyName, name, sizeof f.StrategyName);
    f.Direction = direction;
    f.TotalVolume = volume;
    return f;
}

// Columns: 0 name (id 0), 1 direction (id 4), 2 volume (id 7), 3 key.
class TaskHeader : public TableHeader
{
public:
    TaskHeader() : TableHeader(QStringLiteral("THStrategyExec"))
    {
        addColumn(0, QStringLiteral("名称"), 80, Qt::AlignCenter, true);
        addColumn(4, QStringLiteral("买卖方向"), 80, Qt::AlignCenter, true);
        addColumn(7, QStringLiteral("数量"), 80, Qt::AlignCenter, true);
    }
    QString getColumnValueDisplayRole(int id, std::any row, UserData *) override
    {
        const MyStrategyField *f = rowRecord<MyStrategyField>(row);
        if (!f)
            return QString();
        if (id == 0)
            return QString::fromLatin1(f->StrategyName);
        if (id == 4)
            return f->Direction == '0' ? QStringLiteral("买入") : f->Direction == '1' ? QStringLiteral("卖出") : QStringLiteral("--");
        // Any id other than 0 and 4 falls through to the volume; with the columns above that is id
        // 7.
        return QString::number(f->TotalVolume);
    }
    QVariant getColumnValueUserRole(int id, std::any row, UserData *u) override
    {
        const MyStrategyField *f = rowRecord<MyStrategyField>(row);
        // The volume is returned as a number so that sorting compares amounts: as text, 50 would
        // come after 300.
        if (f && id == 7)
            return qlonglong(f->TotalVolume);
        return getColumnValueDisplayRole(id, row, u);
    }
};

struct Tasks {
    Tasks()
    {
        header.initUserColumn();
        QList<ColProperty *> cols = header.getShowColumns();
        model.setHheader(&header, cols);
        model.setHheaderName({QStringLiteral("名称"), QStringLiteral("买卖方向"), QStringLiteral("数量"), QStringLiteral("key")});
        model.setAlignment({0x84, 0x84, 0x84, 0x84});
        model.refreshModel();
        model.resetTableModel(rows);
    }
    // Volumes 300, 100 and 200 give a sort order that differs from the loading order, and 70000 is
    // an id beyond 16 bits. Direction '9' is neither buy nor sell.
    QVector<MyStrategyField> rows{task(11, "t11", '0', 300), task(12, "t12", '1', 100), task(70000, "t70000", '9', 200)};
    TaskHeader header;
    MyStrategyExecModel<MyStrategyField> model{QStringLiteral("THStrategyExec"), 1};

    bool marked(int row) const { return model.data(model.index(row, 0), Qt::CheckStateRole).toInt() == Qt::Checked; }
    QString name(int row) const { return model.data(model.index(row, 0)).toString(); }
};

} // namespace

TEST(MyStrategyExecModel, CellsColoursAndKey)
{
    Tasks t;
    QAbstractItemModelTester tester(&t.model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto &m = t.model;
    EXPECT_EQ(m.data(m.index(2, 3)).toString(), QStringLiteral("70000"));
    EXPECT_EQ(m.data(m.index(2, 3), Qt::UserRole), QVariant(70000));
    // In the direction column the colour follows the direction, '0' and '1' having their own; the
    // unknown '9' stays white. Other columns take the row stripe, cream for row 1.
    const struct {
        int row, col;
        QColor colour;
    } cases[] = {{0, 1, QColor(255, 206, 206)}, {1, 1, QColor(203, 255, 185)}, {2, 1, QColor(255, 255, 255)},
                 {1, 0, QColor(254, 249, 228)}, {1, 3, QColor(254, 249, 228)}, {0, 2, QColor(255, 255, 255)}};
    for (const auto &c : cases)
        EXPECT_EQ(m.data(m.index(c.row, c.col), Qt::BackgroundRole).value<QColor>(), c.colour) << c.row << "," << c.col;
    // The casts give the list a single element type, without which the range loop could not deduce
    // it.
    for (int role : {int(Qt::UserRole) + 1, int(Qt::UserRole) + 2, int(Qt::ForegroundRole)})
        EXPECT_FALSE(m.data(m.index(0, 0), role).isValid()) << role;
    EXPECT_FALSE(m.data(m.index(0, 1), Qt::CheckStateRole).isValid());
    EXPECT_EQ(m.flags(m.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    EXPECT_FALSE(m.flags(m.index(0, 1)) & Qt::ItemIsUserCheckable);
}

TEST(MyStrategyExecModel, CheckMarks)
{
    Tasks t;
    auto &m = t.model;
    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    // Each case starts from the mark the one before it left. Of the values tried, 2 sets the mark
    // and 1, and so true, clears it, unlike in MyStandardTableModel, where 1 checks. The edit role
    // and column 1 are refused without a signal; the display role works like the check role.
    const struct {
        int row, col, role;
        QVariant value;
        bool result;
        int emitted;
        bool marked;
    } cases[] = {
        {0, 0, Qt::CheckStateRole, 2, true, 1, true},
        {0, 0, Qt::EditRole, 0, false, 0, true},
        {0, 1, Qt::CheckStateRole, 0, false, 0, true},
        {0, 0, Qt::CheckStateRole, true, true, 1, false}, // true is 1: clears
        {0, 0, Qt::DisplayRole, 2, true, 1, true},
        {0, 0, Qt::CheckStateRole, 1, true, 1, false},
    };
    for (const auto &c : cases) {
        changed.clear();
        EXPECT_EQ(m.setData(m.index(c.row, c.col), c.value, c.role), c.result);
        EXPECT_EQ(changed.count(), c.emitted);
        EXPECT_EQ(t.marked(0), c.marked);
    }
    // Past the marks: true, no change.
    QVector<MyStrategyField> none;
    // With the rows gone, the cell has no check state to give, not even an unchecked one.
    m.resetTableModel(none);
    changed.clear();
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::CheckStateRole).isValid());
}

TEST(MyStrategyExecModel, MarksStayWithTheirTasksAcrossSortsAndUpdates)
{
    Tasks t;
    QAbstractItemModelTester tester(&t.model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto &m = t.model;
    m.setData(m.index(0, 0), 2, Qt::CheckStateRole); // t11
    m.setData(m.index(2, 0), 2, Qt::CheckStateRole); // t70000
    // This index sits on the volume cell of t12; sorting has to carry it from row 1 to row 0.
    const QPersistentModelIndex current = m.index(1, 2); // t12

    m.sort(2, Qt::AscendingOrder); // by volume: t12 t70000 t11
    ASSERT_EQ((QStringList{t.name(0), t.name(1), t.name(2)}), (QStringList{"t12", "t70000", "t11"}));
    // The marks move with tasks 11 and 70000, from rows 0 and 2 to rows 2 and 1.
    EXPECT_EQ((std::vector<bool>{t.marked(0), t.marked(1), t.marked(2)}), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(current.row(), 0);
    EXPECT_EQ(m.findRowByKey(QStringLiteral("11")), 2);

    // Same id, lower volume: the update replaces the record in row 2 and must leave its mark. With
    // 50 the next sort puts t11 ahead of 100 and 200.
    MyStrategyField changed = task(11, "t11", '0', 50);
    m.updateRowData(2, changed);
    EXPECT_TRUE(t.marked(2));
    m.sort(2, Qt::AscendingOrder); // t11 now first
    EXPECT_EQ(t.name(0), QStringLiteral("t11"));
    EXPECT_TRUE(t.marked(0));
    EXPECT_FALSE(t.marked(1));

    // A refresh with the same tasks clears every mark.
    m.resetTableModel(t.rows);
    for (int r = 0; r < 3; ++r)
        EXPECT_FALSE(t.marked(r));
    // A row past the marks answers true and changes nothing.
    EXPECT_TRUE(m.removeRowByKey(QStringLiteral("12")));
    // The refresh put the tasks back in loading order, so removing 12 from the middle leaves 11
    // and 70000 at rows 0 and 1.
    EXPECT_EQ(m.rowCount(), 2);
    EXPECT_EQ(t.name(1), QStringLiteral("t70000"));
}

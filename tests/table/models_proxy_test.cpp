/*
 * Runs the sort and filter proxies against small in-memory tables and checks which rows stay
 * visible, where they stand and which change signals reach a view. Most tests take a fixture that
 * joins header, source model and proxy; the column rule tests give a proxy a column list with no
 * source model, and the credit, broker and completer tests use a standard item model. In the
 * fixture the source model is given pointers to the test's own rows, so a test edits a row in
 * place and then names its key in setModifiedDataSource to make the change travel. Column
 * positions depend on the list last given to setListColProperty, so a changed column set must be
 * given to the proxy again. Many tests also attach Qt's model tester in fatal mode, which stops
 * the run when the proxy breaks the item model contract.
 */
#include "models_support.h"
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"

#include "common/Util.h"

#include <QAbstractItemModelTester>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>

#include <gtest/gtest.h>

using namespace LOZ_SC_Space;
using modeltest::OrderHeader;
using modeltest::OrderRow;

namespace {

// An order table behind a proxy, wired in the panels' order.
template <class Proxy>
struct Stack {
    // The extra arguments go to the proxy after a null parent, so one fixture serves the base
    // proxy, which takes none, and the proxies that take a table identifier and a number. A table
    // whose name starts with THStrategy also sets the header's second argument to true.
    template <class... Args>
    explicit Stack(std::vector<OrderRow> data, QString table, Args &&...args)
        : header(table, table.startsWith(QLatin1String("THStrategy"))), model(table, 1),
          proxy(nullptr, std::forward<Args>(args)...)
    {
        // This order fixes the positions used below. With the check box at 0, type is 1, strategy
        // ID 2, code 3, volume 4 and status 5.
        header.initUserColumn(QList<ColProperty *>{header.findColumn(header.ids.type),
                                                   header.findColumn(header.ids.strategyID),
                                                   header.findColumn(header.ids.code),
                                                   header.findColumn(header.ids.volume),
                                                   header.findColumn(header.ids.status)},
                              {});
        configure();
        // The rows must reach their final home before their addresses are taken below; pointers
        // into the by-value parameter's elements are not what the model should depend on.
        rows = std::move(data);
        QList<std::any> list;
        QList<QString> keys;
        for (OrderRow &r : rows) {
            list << std::any(&r);
            keys << r.key;
        }
        // The two lists run in parallel: the key at a position belongs to the row pointer at the
        // same position. Later refreshes name rows by these keys.
        model.setInsertedDataSource(list, keys);
        // The check box takes a column of its own at the front, so the shown column at list
        // position n is proxy column n + 1.
        proxy.setIsCheckboxEnabled(true);
        proxy.setListColProperty(header.getShowColumns());
        proxy.setSourceModel(&model);
        // Sorting compares the user values instead of the display text. Volumes compared as text
        // would put "1000" before "200".
        proxy.setSortRole(Qt::UserRole);
        proxy.resetModel();
    }

    // Tests that change the header's shown columns call this again before they reset the model and
    // hand the new list to the proxy.
    void configure() { modeltest::configureColumns(model, header, true); }

    // Reads the codes through the proxy from top to bottom, so the result reflects both the filter
    // and the current sort order.
    QStringList visibleCodes() const
    {
        QStringList out;
        // The 1 skips the check box column. The code column has to be shown: otherwise indexOf
        // gives -1 and the sum points at the check box column.
        const int col = 1 + header.getShowColumns().indexOf(header.findColumn(header.ids.code));
        for (int r = 0; r < proxy.rowCount(); ++r)
            out << proxy.data(proxy.index(r, col)).toString();
        return out;
    }

    // Declaration order matters: the proxy is built after the model it reads and is destroyed
    // before it.
    OrderHeader header;
    MyStandardTableModel model;
    Proxy proxy;
    // The model holds pointers to these elements. Change them in place, but do not add or remove
    // any, since a reallocation would leave the model with dangling pointers.
    std::vector<OrderRow> rows;
};

// The key joins code and status, so order("600000", '0') gets "600000|0". It is built once: a
// later change of status leaves the key as it was, and refreshes go on finding the row by it.
OrderRow order(const char *code, char status, int type = 0, int id = 0, int volume = 100)
{
    return OrderRow{QString::fromLatin1(code) + QLatin1Char('|') + QChar(status), QString::fromLatin1(code), volume, 1.0,
                    status, type, id};
}

// Five rows whose codes, statuses, types and strategy IDs overlap just enough to tell the filters
// apart: three codes start with 60, types 1 and 2 have two rows each, and strategy ID 7 appears
// under both types. All volumes start at 100.
std::vector<OrderRow> orders()
{
    return {order("600000", '0', 1, 7), order("600519", '4', 2, 8), order("000001", '5', 1, 9),
            order("601318", '2', 0, 0), order("300750", '7', 2, 7)};
}

} // namespace

TEST(MySFProxyModel, BaseProxyNumbersRowsAndForwardsHeader)
{
    Stack<MySFProxyModel> s(orders(), QStringLiteral("THStockOrder"));
    QAbstractItemModelTester tester(&s.proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(s.proxy.rowCount(), 5);
    // A position of -1 means that the proxy has no such column, and the filter for it then lets
    // every row through.
    EXPECT_EQ(s.proxy.getColSecurity(), -1);
    s.proxy.setFilterSecurityID(QStringLiteral("60"));
    EXPECT_EQ(s.proxy.rowCount(), 5); // the base has no filter column
    // Vertical headers count from 1, so section 0 shows 1. Other roles, such as the tooltip, give
    // an invalid value.
    EXPECT_EQ(s.proxy.headerData(0, Qt::Vertical), QVariant(1));
    EXPECT_FALSE(s.proxy.headerData(0, Qt::Vertical, Qt::ToolTipRole).isValid());
    // The check box and five shown columns fill sections 0 to 5, so 6 is the first section past
    // the end.
    EXPECT_EQ(s.proxy.headerData(6, Qt::Horizontal).toString(), QStringLiteral("hiddenColumn"));
    // The header check box goes through to the source.
    EXPECT_TRUE(s.proxy.setHeaderData(0, Qt::Horizontal, 2, Qt::CheckStateRole));
    // The value is read from the source as well as the proxy, which shows that the state was
    // stored in the source.
    EXPECT_EQ(s.model.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 2);
    EXPECT_EQ(s.proxy.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 2);
}

TEST(MySFProxyModelTodayOrder, SecurityFilterIsUpperCasedPrefix)
{
    // The codes differ in case and in where the digits stand: 000600 contains 60 but does not
    // start with it, so a match anywhere in the text would fail the first case.
    Stack<MySFProxyModelTodayOrder> s({order("600000", '0'), order("SH6001", '0'), order("sh6002", '0'),
                                       order("000600", '0')},
                                      QStringLiteral("THStockOrder"), QStringLiteral("THStockOrder"), 1);
    QAbstractItemModelTester tester(&s.proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const struct {
        const char *typed;
        QStringList visible;
    } cases[] = {{"60", {"600000"}},
                 {"sh", {"SH6001"}}, // upper-cased filter, case-sensitive compare
                 {"", {"600000", "SH6001", "sh6002", "000600"}},
                 {"7", {}}};
    // One proxy runs through all cases, so each filter has to replace the one before. The empty
    // text after "sh" must bring all four rows back.
    for (const auto &c : cases) {
        s.proxy.setFilterSecurityID(QString::fromLatin1(c.typed));
        EXPECT_EQ(s.visibleCodes(), c.visible) << c.typed;
    }
    // Numbered over the visible rows.
    s.proxy.setFilterSecurityID(QStringLiteral("SH"));
    // The row left is SH6001, the second row of the source. Its number is still 1, because
    // numbering follows the proxy's rows.
    EXPECT_EQ(s.proxy.headerData(0, Qt::Vertical), QVariant(1));
}

TEST(MySFProxyModelTodayOrder, ColumnScanFollowsTheShownColumns)
{
    Stack<MySFProxyModelTodayOrder> s(orders(), QStringLiteral("THStockOrder"), QStringLiteral("THStockOrder"), 1);
    // Shown: [check] type id code volume status -> code 3, status 5.
    EXPECT_EQ(s.proxy.getColSecurity(), 3);
    // Status is the last of the five shown columns, behind the check box at 0.
    EXPECT_EQ(s.proxy.getColOrderStatus(), 5);
    EXPECT_EQ(s.proxy.getColStrategyType(), -1); // not a rule of this table
    // The filter text set here stays in force through both column changes below; only the column
    // it applies to goes away and comes back.
    s.proxy.setFilterSecurityID(QStringLiteral("60"));
    EXPECT_EQ(s.proxy.rowCount(), 3);

    // The user hides the code and status columns: their filters stop.
    s.header.initUserColumn(QList<ColProperty *>{s.header.findColumn(modeltest::ColVolume)}, {});
    // The sequence after a column change is the same both times: configure the model, reset its
    // data, give the proxy the new list, then reset the proxy. A proxy that kept the old list
    // would filter on positions that now hold other columns.
    s.configure();
    s.model.resetDataSource();
    s.proxy.setListColProperty(s.header.getShowColumns());
    s.proxy.resetModel();
    EXPECT_EQ(s.proxy.getColSecurity(), -1);
    EXPECT_EQ(s.proxy.getColOrderStatus(), -1);
    s.proxy.myValidate();
    // All five rows are back although the text "60" was not cleared, since there is no code column
    // to compare it with.
    EXPECT_EQ(s.proxy.rowCount(), 5);

    // Shown again at another position: filtering resumes there.
    s.header.initUserColumn(QList<ColProperty *>{s.header.findColumn(modeltest::ColStatus), s.header.findColumn(modeltest::ColCode)},
                            {});
    s.configure();
    s.model.resetDataSource();
    s.proxy.setListColProperty(s.header.getShowColumns());
    s.proxy.resetModel();
    // Status now comes first, so the check box is 0, status 1 and code 2. The remembered "60"
    // again leaves 600000, 600519 and 601318.
    EXPECT_EQ(s.proxy.getColSecurity(), 2);
    EXPECT_EQ(s.proxy.rowCount(), 3);
}

namespace {

// Columns with ids 0..11 in id order: a column's position is its id + 1.
std::vector<ColProperty> idColumns()
{
    std::vector<ColProperty> cols(12);
    for (int i = 0; i < 12; ++i)
        cols[i].id = i;
    return cols;
}

// The pointers refer to the elements of the vector passed in, so it must outlive their use and
// keep its size. After removing an element the list has to be built again.
QList<ColProperty *> pointers(std::vector<ColProperty> &cols)
{
    QList<ColProperty *> out;
    for (ColProperty &c : cols)
        out << &c;
    return out;
}

} // namespace

// Checks the choice of column ids by table name. No source model is needed, because the positions
// come from the column list alone.
TEST(MySFProxyModelTodayOrder, TableIdentifiersChooseTheColumnRules)
{
    std::vector<ColProperty> cols = idColumns();
    const struct {
        const char *table;
        int security, status, type, id;
    } cases[] = {
        {"THStockOrder", 2, 9, -1, -1},         {"THCreditOrder", 2, 9, -1, -1},
        {"THStrategyStockOrder", 3, 11, 1, 2},  {"THStrategyCreditOrder", 3, 11, 1, 2},
        {"THCompCondStockOrder", 3, 11, -1, 2}, {"THCompCondCreditOrder", 3, 11, -1, 2},
        {"THSchedOrdStockOrder", 3, 11, -1, 2}, {"THSchedOrdCreditOrder", 3, 11, -1, 2},
        {"THGridOrdStockOrder", 3, 11, -1, 2},  {"THGridOrdCreditOrder", 3, 11, -1, 2},
        {"THIcebergOrder", 4, 12, -1, 2},       {"THTrigOrdOrder", 4, 12, -1, 2},
        {"THStockTrade", -1, -1, -1, -1},       {"thstockorder", -1, -1, -1, -1},
    };
    // With the check box on, each expected number is the column id plus 1. THStockOrder expects
    // security at 2 and status at 9, which are ids 1 and 8; the strategy tables expect type at 1,
    // which is id 0. A name in lower case matches no rule and gives -1 throughout.
    for (const auto &c : cases) {
        MySFProxyModelTodayOrder proxy(nullptr, QString::fromLatin1(c.table), 1);
        proxy.setIsCheckboxEnabled(true);
        proxy.setListColProperty(pointers(cols));
        EXPECT_EQ(proxy.getColSecurity(), c.security) << c.table;
        EXPECT_EQ(proxy.getColOrderStatus(), c.status) << c.table;
        EXPECT_EQ(proxy.getColStrategyType(), c.type) << c.table;
        EXPECT_EQ(proxy.getColStrategyID(), c.id) << c.table;
    }
}

// The trade tables number their columns differently from the order tables, so the same kind of
// column sits under another id. An order table's name gives this proxy no columns at all.
TEST(MySFProxyModelTodayTrade, TableIdentifiersChooseTheColumnRules)
{
    std::vector<ColProperty> cols = idColumns();
    const struct {
        const char *table;
        int security, type, id;
    } cases[] = {
        {"THStockTradeDetail", 1, -1, -1},     {"THCreditTradeDetail", 1, -1, -1},
        {"THStrategyStockTrade", 2, 0, 1},     {"THStrategyCreditTrade", 2, 0, 1},
        {"THCompCondStockTrade", 2, -1, 1},    {"THCompCondCreditTrade", 2, -1, 1},
        {"THSchedOrdStockTrade", 2, -1, 1},    {"THSchedOrdCreditTrade", 2, -1, 1},
        {"THGridOrdStockTrade", 2, -1, 1},     {"THGridOrdCreditTrade", 2, -1, 1},
        {"THIcebergTrade", 3, -1, 1},          {"THTrigOrdTrade", 3, -1, 1},
        {"THStockOrder", -1, -1, -1},
    };
    for (const auto &c : cases) {
        MySFProxyModelTodayTrade proxy(nullptr, QString::fromLatin1(c.table), 1);
        // THStrategyStockTrade therefore expects type 0, strategy ID 1 and security 2 exactly as
        // the ids stand. Here 0 is a valid position, which is why absence has to be -1.
        proxy.setListColProperty(pointers(cols)); // no check-box column: position = id
        EXPECT_EQ(proxy.getColSecurity(), c.security) << c.table;
        EXPECT_EQ(proxy.getColStrategyType(), c.type) << c.table;
        EXPECT_EQ(proxy.getColStrategyID(), c.id) << c.table;
    }
}

// Id 1 is the security column of this table and occurs at positions 0 and 2. The result 2 shows
// that the scan lets a later match overwrite an earlier one.
TEST(MySFProxyModelTodayOrder, ALaterColumnWithTheSameIdWins)
{
    ColProperty a, b, c;
    a.id = 1;
    b.id = 4;
    c.id = 1;
    MySFProxyModelTodayOrder proxy(nullptr, QStringLiteral("THStockOrder"), 1);
    proxy.setListColProperty({&a, &b, &c});
    EXPECT_EQ(proxy.getColSecurity(), 2);
}

TEST(MySFProxyModelTodayOrder, OrderStatusFilter)
{
    // Stock statuses of the rows: '0', '4', '5', '2', '7'.
    Stack<MySFProxyModelTodayOrder> s(orders(), QStringLiteral("THStockOrder"), QStringLiteral("THStockOrder"), 1);
    QAbstractItemModelTester tester(&s.proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Types 1, 5 and 0 put no limit on the rows. Running 5 and 0 after the limiting types also
    // checks that the rows hidden by those come back.
    for (int type : {1, 2, 3, 4, 5, 0}) {
        s.proxy.setFilterOrderStatusType(type);
        QStringList expected;
        // The proxy is not sorted here, so the expected codes can be gathered in source order and
        // compared as a list.
        for (const OrderRow &r : s.rows) {
            bool keep = true;
            if (type == 2)
                keep = Util::JudgeRevocableOrder(ApiType_Stock, r.status);
            else if (type == 3)
                keep = Util::JudgeTradedOrder(ApiType_Stock, r.status);
            else if (type == 4)
                keep = Util::JudgeCanceledRejectedOrder(ApiType_Stock, r.status);
            if (keep)
                expected << r.code;
        }
        EXPECT_EQ(s.visibleCodes(), expected) << type;
    }
    // Spot checks that do not lean on the helpers.
    s.proxy.setFilterOrderStatusType(3);
    // Type 3 keeps status '4', type 4 keeps '5' and '7', and type 2 keeps '0' and '2'. These
    // literal lists catch a mistake in the Util helpers, which the loop above would share with the
    // proxy.
    EXPECT_EQ(s.visibleCodes(), QStringList{QStringLiteral("600519")});
    s.proxy.setFilterOrderStatusType(4);
    EXPECT_EQ(s.visibleCodes(), (QStringList{QStringLiteral("000001"), QStringLiteral("300750")}));
    s.proxy.setFilterOrderStatusType(2);
    EXPECT_EQ(s.visibleCodes(), (QStringList{QStringLiteral("600000"), QStringLiteral("601318")}));
}

TEST(MySFProxyModelTodayOrder, StrategyFiltersCombineWithSecurity)
{
    Stack<MySFProxyModelTodayOrder> s(orders(), QStringLiteral("THStrategyStockOrder"),
                                      QStringLiteral("THStrategyStockOrder"), 1);
    const struct {
        int type, id;
        QStringList visible;
    } cases[] = {
        {-1, -1, {"600000", "600519", "000001", "601318", "300750"}},
        {1, -1, {"600000", "000001"}},
        {2, -1, {"600519", "300750"}},
        {-1, 7, {"600000", "300750"}},
        {2, 7, {"300750"}},
        {1, 8, {}},
    };
    // For these two filters -1 means off, leaving 0 free as a real value: row 601318 has type 0
    // and ID 0. Active filters must both match, so type 2 with ID 7 leaves 300750, while type 1
    // with ID 8 leaves nothing because ID 8 belongs to a row of type 2.
    for (const auto &c : cases) {
        s.proxy.setFilterStrategyType(c.type);
        s.proxy.setFilterStrategyID(c.id);
        EXPECT_EQ(s.visibleCodes(), c.visible) << c.type << "/" << c.id;
    }
}

TEST(MySFProxyModelTodayTrade, StrategyAndSecurityFilters)
{
    Stack<MySFProxyModelTodayTrade> s(orders(), QStringLiteral("THStrategyStockTrade"),
                                      QStringLiteral("THStrategyStockTrade"), 1);
    QAbstractItemModelTester tester(&s.proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    s.proxy.setFilterStrategyType(2);
    EXPECT_EQ(s.visibleCodes(), (QStringList{QStringLiteral("600519"), QStringLiteral("300750")}));
    // The type filter is switched off first. Left at 2 it would combine with ID 9, whose row has
    // type 1, and hide everything.
    s.proxy.setFilterStrategyType(-1);
    s.proxy.setFilterStrategyID(9);
    EXPECT_EQ(s.visibleCodes(), QStringList{QStringLiteral("000001")});
}

namespace {

// A plain model whose cells carry a text and a user value.
QStandardItemModel *plainModel(const std::vector<std::vector<std::pair<QString, QVariant>>> &rows, QObject *parent)
{
    // The parent owns the model and the model owns its items, so callers free nothing themselves.
    auto *m = new QStandardItemModel(parent);
    for (const auto &r : rows) {
        QList<QStandardItem *> items;
        for (const auto &cell : r) {
            auto *it = new QStandardItem(cell.first);
            // Text and user value are stored apart, so a test can leave one of them empty and show
            // which of the two a filter reads.
            it->setData(cell.second, Qt::UserRole);
            items << it;
        }
        m->appendRow(items);
    }
    return m;
}

// Identifies the visible rows by the text of their first column, whatever that column holds in the
// model at hand.
QStringList column0(const QAbstractItemModel &m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.data(m.index(r, 0)).toString();
    return out;
}

} // namespace

TEST(MySFProxyModelCreditDebt, ZeroDisablesAFilterOthersMustMatch)
{
    // Columns: 0 row name, 1 security (id 1), 2 credit type (id 3), 3 quota type (id 4), 4 status (id 5).
    QObject owner;
    // The security cells carry text and no user value, the type cells a user value and empty text.
    // The filters can thus match only if security is read as text and the types as user values.
    auto *m = plainModel({{{"a", {}}, {"600000", {}}, {"", 1}, {"", 0}, {"", 1}},
                          {{"b", {}}, {"600001", {}}, {"", 2}, {"", 1}, {"", 1}},
                          {{"c", {}}, {"000001", {}}, {"", 1}, {"", 1}, {"", 2}}},
                         &owner);
    std::vector<ColProperty> cols(5);
    // The first column gets id 9, which none of the tested filters uses, so the filtered columns
    // start at position 1 and id and position differ.
    const int ids[] = {9, 1, 3, 4, 5};
    for (int i = 0; i < 5; ++i)
        cols[i].id = ids[i];
    MySFProxyModelCreditDebt proxy;
    proxy.setListColProperty(pointers(cols));
    proxy.setSourceModel(m);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const struct {
        int credit, quota, status;
        const char *security;
        QStringList visible;
    } cases[] = {
        {0, 0, 0, "", {"a", "b", "c"}}, {1, 0, 0, "", {"a", "c"}}, {1, 1, 0, "", {"c"}},
        {0, 0, 1, "", {"a", "b"}},      {0, 0, 1, "600", {"a", "b"}}, {2, 0, 0, "600000", {}},
        {3, 0, 0, "", {}},
    };
    // All four filters are set again for each case, so nothing carries over. Credit type 1 leaves
    // a and c, and adding quota type 1 leaves c alone; credit type 2 leaves only b, whose code
    // 600001 does not start with 600000, so that case ends empty.
    for (const auto &c : cases) {
        proxy.setFilterCreditType(c.credit);
        proxy.setFilterQuotaType(c.quota);
        proxy.setFilterStatusType(c.status);
        proxy.setFilterSecurityID(QString::fromLatin1(c.security));
        EXPECT_EQ(column0(proxy), c.visible) << c.credit << c.quota << c.status << c.security;
    }
}

TEST(MySFProxyModelBrokerSecurity, FlagFilters)
{
    // Columns: 0 security (id 0), 1 collateral (id 3), 2 margin buy (id 4), 3 short sell (id 5).
    QObject owner;
    auto *m = plainModel({{{"600000", {}}, {"", 1}, {"", 0}, {"", 0}},
                          {{"600001", {}}, {"", 1}, {"", 1}, {"", 0}},
                          {{"000001", {}}, {"", 0}, {"", 1}, {"", 1}}},
                         &owner);
    std::vector<ColProperty> cols(4);
    // Ids 3, 4 and 5 sit at positions 1, 2 and 3. A filter that used the id as a position would
    // read the wrong flag.
    const int ids[] = {0, 3, 4, 5};
    for (int i = 0; i < 4; ++i)
        cols[i].id = ids[i];
    MySFProxyModelBrokerSecurity proxy;
    proxy.setListColProperty(pointers(cols));
    proxy.setSourceModel(m);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const struct {
        int type;
        QStringList visible;
    } cases[] = {{0, {"600000", "600001", "000001"}}, {1, {"600000", "600001"}}, {2, {"600001", "000001"}},
                 {3, {"000001"}},                     {4, {"600000", "600001", "000001"}}};
    // Types 1, 2 and 3 each keep the rows whose matching flag is 1. Type 4 stands for no flag and,
    // like 0, keeps all rows.
    for (const auto &c : cases) {
        proxy.setFilterBrokerType(c.type);
        EXPECT_EQ(column0(proxy), c.visible) << c.type;
    }
    // Without one of the flag columns the type filter is off.
    cols.pop_back();
    // The list is built anew because the removed element was the short sell column. The source
    // model still has that column, so it is the list that decides whether type 3 can filter; all
    // three rows stay.
    proxy.setListColProperty(pointers(cols));
    proxy.setFilterBrokerType(3);
    EXPECT_EQ(proxy.rowCount(), 3);
}

TEST(MySFProxyModelCompleter, MatchesAnywhereInTheSearchText)
{
    QObject owner;
    // Letter codes such as PFYH occur only in the user value, so a match on them shows that the
    // search text is taken from there and not from the displayed text.
    auto *m = plainModel({{{"600000 浦发银行", QStringLiteral("600000|浦发银行|PFYH")}},
                          {{"000001 平安银行", QStringLiteral("000001|平安银行|PAYH")}},
                          {{"601318 中国平安", QStringLiteral("601318|中国平安|ZGPA")}}},
                         &owner);
    MySFProxyModelCompleter proxy;
    proxy.setSourceModel(m);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The spy is created after the source model is set, so a reset from that step is not counted.
    QSignalSpy reset(&proxy, &QAbstractItemModel::modelReset);
    const struct {
        const char *typed;
        int count;
    } cases[] = {{"", 3}, {"yh", 2}, {"PA", 2}, {"0001", 1}, {"平安", 2}, {"|", 3}, {"x", 0}};
    // "yh" in lower case finds the two rows ending in YH, so typed case does not matter. "0001"
    // finds 000001 from its third digit on, and "|" finds all rows because the separators are
    // searched too.
    for (const auto &c : cases) {
        proxy.setFilterSecurityID(QString::fromUtf8(c.typed));
        EXPECT_EQ(proxy.rowCount(), c.count) << c.typed;
    }
    // Each call to set the filter gives exactly one model reset, even the first, whose empty text
    // hides nothing.
    EXPECT_EQ(reset.count(), int(std::size(cases)));
}

TEST(MyListModel, MapInKeyOrder)
{
    MyListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The entries go in with 600000_1 first, but 000001 sorts before it and becomes row 0.
    model.setMap({{QStringLiteral("600000_1"), QStringLiteral("浦发银行")}, {QStringLiteral("000001"), QStringLiteral("平安银行")}});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("平安银行"));
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toString(), QStringLiteral("000001"));
    // The edit role gives the key up to the underscore, so 600000_1 yields 600000, while the user
    // role below keeps the full key. Code that needs to tell such entries apart has to read the
    // user role.
    EXPECT_EQ(model.data(model.index(1, 0), Qt::EditRole).toString(), QStringLiteral("600000"));
    EXPECT_EQ(model.data(model.index(1, 0), Qt::UserRole).toString(), QStringLiteral("600000_1"));
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::UserRole + 2).isValid());
    // Row 2 is past the end, so index() returns an invalid index and data() must answer it with an
    // empty value.
    EXPECT_FALSE(model.data(model.index(2, 0)).isValid());
}

// A refreshed row whose sort value keeps its place is passed on as a data
// change; one that moves is re-sorted; one that stops matching is dropped.
TEST(MySFProxyModel, KeyedRefreshKeepsSortAndFilterCorrect)
{
    Stack<MySFProxyModelTodayOrder> s(orders(), QStringLiteral("THStockOrder"), QStringLiteral("THStockOrder"), 1);
    QAbstractItemModelTester tester(&s.proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int volumeCol = 4; // [check] type id code volume status
    s.proxy.sort(volumeCol, Qt::AscendingOrder);
    // Until here all volumes are equal. Spacing them 100 apart leaves room to change one with or
    // without crossing a neighbour.
    for (int i = 0; i < int(s.rows.size()); ++i)
        s.rows[i].volume = 100 * (i + 1); // 600000 600519 000001 601318 300750
    s.model.setModifiedDataSource({s.rows[0].key, s.rows[1].key, s.rows[2].key, s.rows[3].key, s.rows[4].key});
    ASSERT_EQ(s.visibleCodes(), (QStringList{"600000", "600519", "000001", "601318", "300750"}));

    QSignalSpy layout(&s.proxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(&s.proxy, &QAbstractItemModel::dataChanged);
    s.rows[2].volume = 350; // still between its neighbours
    // Volume 350 still lies between 200 and 400, so no layout change may be sent, just one data
    // change for row 2. Views can then repaint one row instead of rebuilding their layout.
    s.model.setModifiedDataSource({s.rows[2].key});
    EXPECT_EQ(layout.count(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 2);
    EXPECT_EQ(s.proxy.data(s.proxy.index(2, volumeCol)).toString(), QStringLiteral("350"));

    s.rows[0].volume = 1000; // must move to the end
    s.rows[4].volume = 50;   // and this to the front
    // Two rows cross the whole table in one refresh: 50 goes in front of 200, and 1000 goes behind
    // 400. Placing one must not rely on the old place of the other.
    s.model.setModifiedDataSource({s.rows[0].key, s.rows[4].key});
    EXPECT_EQ(s.visibleCodes(), (QStringList{"300750", "600519", "000001", "601318", "600000"}));

    // Away and back again: the row returns to its first place.
    for (int v : {5000, 350, 5000, 350}) {
        s.rows[2].volume = v;
        s.model.setModifiedDataSource({s.rows[2].key});
        EXPECT_EQ(s.visibleCodes().indexOf(QStringLiteral("000001")), v == 350 ? 2 : 4) << v;
    }

    // A row appended while sorted, then refreshed to move.
    OrderRow late = order("688001", '0', 0, 0, 300);
    // The new row has volume 300 and must enter between 200 and 350 although the source appends
    // it. The model gets a pointer to the local row, so the edits below are seen once its key is
    // refreshed.
    s.model.setInsertedDataSource({std::any(&late)}, {late.key});
    EXPECT_EQ(s.visibleCodes(), (QStringList{"300750", "600519", "688001", "000001", "601318", "600000"}));
    late.volume = 3000;
    s.model.setModifiedDataSource({late.key});
    EXPECT_EQ(s.visibleCodes().last(), QStringLiteral("688001"));
    late.volume = 300;
    s.model.setModifiedDataSource({late.key});
    EXPECT_EQ(s.visibleCodes().indexOf(QStringLiteral("688001")), 2);

    s.proxy.sort(volumeCol, Qt::DescendingOrder);
    s.rows[3].volume = 2000;
    // The refresh has to follow the reversed order too: 2000 is now the largest volume and goes
    // first.
    s.model.setModifiedDataSource({s.rows[3].key});
    EXPECT_EQ(s.visibleCodes(), (QStringList{"601318", "600000", "000001", "688001", "600519", "300750"}));

    s.proxy.setFilterOrderStatusType(2); // cancellable: '0' and '2'
    EXPECT_EQ(s.visibleCodes(), (QStringList{"601318", "600000", "688001"}));
    s.rows[0].status = '4'; // filled: leaves the filtered view
    s.rows[2].status = '1'; // becomes cancellable: joins it
    // One refresh removes a row and adds another. The row that joins has volume 350 and must land
    // between 2000 and 300, so filtering and sorting have to work together.
    s.model.setModifiedDataSource({s.rows[0].key, s.rows[2].key});
    EXPECT_EQ(s.visibleCodes(), (QStringList{"601318", "000001", "688001"}));
}


// Panels set the proxy's model again whenever they rebuild their columns:
// the proxy still follows every change of its rows afterwards.
TEST(MySFProxyModel, SettingTheSameModelAgainKeepsFollowingIt)
{
    Stack<MySFProxyModelTodayOrder> s(orders(), QStringLiteral("THStockOrder"), QStringLiteral("THStockOrder"), 1);
    // The fixture has already set this model once, so this call repeats it with the same pointer.
    s.proxy.setSourceModel(&s.model);
    s.proxy.resetModel();
    QSignalSpy changed(&s.proxy, &QAbstractItemModel::dataChanged);
    const int volumeCol = 4;
    s.rows[1].volume = 777;
    s.model.setModifiedDataSource({s.rows[1].key});
    // This signal is sent directly, without a keyed refresh, so both ways a change can arrive are
    // covered. The count of 2 means one notice for each: a connection made twice would raise it
    // and a lost one would lower it.
    emit s.model.dataChanged(s.model.index(2, 0), s.model.index(2, s.model.columnCount() - 1));
    EXPECT_EQ(changed.count(), 2);
    QStringList volumes;
    for (int r = 0; r < s.proxy.rowCount(); ++r)
        volumes << s.proxy.data(s.proxy.index(r, volumeCol)).toString();
    EXPECT_TRUE(volumes.contains(QStringLiteral("777")));

    OrderRow late = order("688001", '0', 0, 0, 300);
    // Insertions use other signals than data changes, so following them is checked separately.
    s.model.setInsertedDataSource({std::any(&late)}, {late.key});
    EXPECT_EQ(s.proxy.rowCount(), int(s.rows.size()) + 1);
}

// Rows refreshed together reach the view as one change when they keep their
// places; a row that moves is re-sorted and the others are still reported.
TEST(MySFProxyModel, ARefreshIsPassedOnOnceForEachRunOfAdjacentRows)
{
    Stack<MySFProxyModelTodayOrder> s(orders(), QStringLiteral("THStockOrder"), QStringLiteral("THStockOrder"), 1);
    QAbstractItemModelTester tester(&s.proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const int volumeCol = 4; // [check] type id code volume status
    const int statusCol = 5;
    for (int i = 0; i < int(s.rows.size()); ++i)
        s.rows[i].volume = 100 * (i + 1);
    s.model.setModifiedDataSource({s.rows[0].key, s.rows[1].key, s.rows[2].key, s.rows[3].key, s.rows[4].key});
    s.proxy.sort(volumeCol, Qt::DescendingOrder); // 300750 601318 000001 600519 600000

    QSignalSpy changed(&s.proxy, &QAbstractItemModel::dataChanged);
    QSignalSpy layout(&s.proxy, &QAbstractItemModel::layoutChanged);
    s.rows[0].status = '1';
    s.rows[2].status = '1';
    s.rows[4].status = '1';
    // The keys are given out of order on purpose. In the proxy these rows stand at 0, 4 and 2, yet
    // the notices are expected from top to bottom.
    s.model.setModifiedDataSource({s.rows[4].key, s.rows[0].key, s.rows[2].key});
    EXPECT_EQ(layout.count(), 0);
    // Scattered rows: one notice each, never a range over unchanged rows
    // (a view would repaint everything between them).
    const int lastCol = s.proxy.columnCount() - 1;
    ASSERT_EQ(changed.count(), 3);
    for (int i = 0; i < 3; ++i) {
        // The changed rows are 0, 2 and 4, hence 2 * i. Each notice starts and ends on the same
        // row and spans all columns.
        EXPECT_EQ(changed.at(i).at(0).toModelIndex(), s.proxy.index(2 * i, 0)) << i;
        EXPECT_EQ(changed.at(i).at(1).toModelIndex(), s.proxy.index(2 * i, lastCol)) << i;
    }
    for (int r : {0, 2, 4})
        EXPECT_EQ(s.proxy.data(s.proxy.index(r, statusCol)).toString(), QStringLiteral("1")) << r;

    // Adjacent rows in the proxy's order travel together, whatever the source order.
    changed.clear();
    s.rows[3].status = '1';
    s.rows[2].status = '3';
    // These keys stand at proxy rows 2, 0 and 1. Sorted they form one run, so a single notice
    // covers rows 0 to 2; the row at 0 counts because its key was named, although its values did
    // not change.
    s.model.setModifiedDataSource({s.rows[2].key, s.rows[4].key, s.rows[3].key});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex(), s.proxy.index(0, 0));
    EXPECT_EQ(changed.at(0).at(1).toModelIndex(), s.proxy.index(2, lastCol));

    // The middle row moves to the end; the rows around it are still reported,
    // at the places they have when the notification is sent.
    QSet<QString> reported;
    const int codeCol = 3;
    QObject::connect(&s.proxy, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex &a, const QModelIndex &b) {
                         // The code is looked up while the signal is being delivered, so a notice
                         // carrying outdated positions would record the wrong rows.
                         for (int r = a.row(); r <= b.row(); ++r)
                             reported.insert(s.proxy.data(s.proxy.index(r, codeCol)).toString());
                     });
    s.rows[0].status = '2';
    s.rows[2].volume = 50;
    s.rows[4].status = '2';
    s.model.setModifiedDataSource({s.rows[0].key, s.rows[2].key, s.rows[4].key});
    // Volume 50 is now the smallest, so 000001 goes last and 600519 and 600000 each move up one
    // place. That is why the status of 600000 is read at row 3 below.
    EXPECT_EQ(s.visibleCodes(), (QStringList{"300750", "601318", "600519", "600000", "000001"}));
    EXPECT_TRUE(reported.contains(QStringLiteral("600000")));
    EXPECT_TRUE(reported.contains(QStringLiteral("300750")));
    EXPECT_EQ(s.proxy.data(s.proxy.index(0, statusCol)).toString(), QStringLiteral("2"));
    EXPECT_EQ(s.proxy.data(s.proxy.index(3, statusCol)).toString(), QStringLiteral("2"));
}

// Either side may go first without the other touching a freed object.
TEST(MySFProxyModel, ProxyAndTableMayBeDestroyedInEitherOrder)
{
    std::vector<OrderRow> rows = orders();
    OrderHeader header;
    header.initUserColumn();
    QList<ColProperty *> cols = header.getShowColumns();
    QList<std::any> list;
    QList<QString> keys;
    for (OrderRow &r : rows) {
        list << std::any(&r);
        keys << r.key;
    }
    // The rows, header and lists are shared by both rounds and outlive them; the model and proxy
    // are made fresh each time, because each round destroys them.
    for (bool proxyFirst : {true, false}) {
        auto *model = new MyStandardTableModel(QStringLiteral("THStockOrder"), 1);
        model->setHeader(&header, cols);
        model->setHorizontalHeaderList(QStringList{"a", "b", "c", "d"});
        model->setInsertedDataSource(list, keys);
        auto *proxy = new MySFProxyModel;
        proxy->setSourceModel(model);
        // Sorting makes the proxy keep an order of its own, so the refreshes run through a sorted
        // proxy before anything is deleted.
        proxy->sort(0);
        QSignalSpy changed(proxy, &QAbstractItemModel::dataChanged);
        model->setModifiedDataSource(keys);
        // Shows that the proxy really was following the model, without which the deletions below
        // would prove nothing.
        EXPECT_GE(changed.count(), 1);
        if (proxyFirst) {
            delete proxy;
            // Refreshing after the proxy is gone makes the model send its notices once more, and
            // these must no longer reach the deleted proxy.
            model->setModifiedDataSource(keys);
            delete model;
        } else {
            // Here the proxy outlives its source for a moment, so its destructor must not use the
            // model.
            delete model;
            delete proxy;
        }
    }
}

// A notice over no rows in the middle of a refresh leaves the rows already
// refreshed to be reported.
TEST(MySFProxyModel, AnEmptyNoticeDuringARefreshLosesNothing)
{
    Stack<MySFProxyModelTodayOrder> s(orders(), QStringLiteral("THStockOrder"), QStringLiteral("THStockOrder"), 1);
    s.proxy.sort(3, Qt::AscendingOrder);
    bool inside = false;
    // The handler sends the same signal it listens to, so the flag stops it from calling itself
    // without end.
    QObject::connect(&s.model, &QAbstractItemModel::dataChanged, [&] {
        if (inside)
            return;
        inside = true;
        // The first row, 3, lies below the last row, 2, so the range covers no rows. It arrives
        // while the keyed refresh is still being delivered.
        emit s.model.dataChanged(s.model.index(3, 0), s.model.index(2, 0));
        inside = false;
    });
    QSignalSpy changed(&s.proxy, &QAbstractItemModel::dataChanged);
    s.rows[1].status = '1';
    s.model.setModifiedDataSource({s.rows[1].key});
    // Exactly one notice is expected: the empty range must neither produce its own nor swallow the
    // one for the refreshed row.
    ASSERT_EQ(changed.count(), 1);
    const QModelIndex shown = changed.at(0).at(0).toModelIndex();
    // The row is identified by its code, because the sort by code puts source row 1 at another
    // place in the proxy.
    EXPECT_EQ(s.proxy.data(s.proxy.index(shown.row(), 3)).toString(), QStringLiteral("600519"));
}

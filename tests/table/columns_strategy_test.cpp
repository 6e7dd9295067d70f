// The strategy order, trade and task column sets.

#include "table/StrategyTableHeader.h"

#include "common/TableHeaderIds.h"
#include "table/OrderTableHeaders.h"
#include "table/TradeTableHeaders.h"

#include "TestUserData.h"
#include "account/StrategyRecords.h"
#include "shell/TableColumnRegistry.h"

#include "ComboEngineApi.h"
#include "MyStrategyBaseApi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using namespace LOZ_SC_Space;
using MYCOMBOENGINEAPI::CompCondOrderField;
using MYCOMBOENGINEAPI::CompCondTradeField;
using MYSTRATEGYBASEAPI::MyStrategyField;

namespace {

// The row is passed as a pointer to the test's own record, so a field changed between two calls
// shows up in the next cell.
template <class Record>
QString text(TableHeader &h, int id, Record &r, UserData *ud)
{
    return h.getColumnValueDisplayRole(id, std::any(&r), ud);
}

template <class Record>
QVariant sort(TableHeader &h, int id, Record &r, UserData *ud)
{
    return h.getColumnValueUserRole(id, std::any(&r), ud);
}

// A sent order with nothing traded and no original request; each test changes only the fields it
// is about. OrderSysID is "-", so the display key below is "-" as well.
StrategyOrderField strategyOrder()
{
    StrategyOrderField o{};
    o.ExchangeID = '1';
    std::strcpy(o.SecurityID, "600000");
    o.Direction = '0';
    o.OrderPriceType = '2';
    o.TimeCondition = '3';
    o.VolumeCondition = '1';
    o.LimitPrice = 10.1;
    o.VolumeTotalOriginal = 1000;
    o.RequestID = 31;
    o.StrategyID = 7;
    o.StrategyType = 1;
    std::strcpy(o.OrderSysID, "-");
    o.LocalOrderID = 5;
    return o;
}

TEST(StrategyColumns, OrderStatusOfTheStrategiesAndOfTheCounter)
{
    lantest::TestUserData account;
    StockStgyOrderTableHeader table;
    StrategyOrderField o = strategyOrder();
    // LocalState picks the source of the text. State 1 hands over to the counter's OrderStatus, 2
    // and 3 have texts of their own, and an unknown state gives "--". A rejected order sorts as
    // '7' although its OrderStatus is 0, which puts it among the counter's own rejects.
    const struct {
        int local;
        char status;
        const char *text;
        int sort;
    } cases[] = {{2, 0, "已发送", 0}, {1, '2', "交易所已接收", '2'}, {3, 0, "废单(柜台拒绝)", '7'}, {9, 0, "--", 0}};
    for (const auto &c : cases) {
        o.LocalState = c.local;
        o.OrderStatus = c.status;
        EXPECT_EQ(text(table, 10, o, &account), QString::fromUtf8(c.text)) << c.local;
        EXPECT_EQ(sort(table, 10, o, &account), QVariant(c.sort)) << c.local;
    }
    EXPECT_EQ(text(table, 14, o, &account), QStringLiteral("31")) << "no original request: its own id";
    // A nonzero IInfo takes precedence over the order's RequestID, so column 14 changes from 31 to
    // 12.
    o.IInfo = 12;
    EXPECT_EQ(text(table, 14, o, &account), QStringLiteral("12"));
    // With no volume traded there is no average price: the cell shows a dash and sorts as 0
    // instead of dividing by zero.
    EXPECT_EQ(text(table, 9, o, &account), QStringLiteral("-"));
    EXPECT_EQ(sort(table, 9, o, &account), QVariant(0));
    o.VolumeTraded = 300;
    // The average is the traded amount over the traded volume, 3030 / 300 = 10.1, shown with three
    // decimals.
    o.TradeAmount = 3030;
    EXPECT_EQ(text(table, 9, o, &account), QStringLiteral("10.100"));
    EXPECT_EQ(text(table, 0, o, &account), QStringLiteral("TWAP"));
    EXPECT_EQ(text(table, 6, o, &account), QStringLiteral("10.100"));
    // The two hidden roles carry different ids: the user role the local order number, the display
    // role the counter's OrderSysID.
    EXPECT_EQ(table.getHiddenColumnValue(Qt::UserRole, std::any(&o), &account), QVariant(5));
    EXPECT_EQ(table.getHiddenColumnValue(Qt::DisplayRole, std::any(&o), &account), QVariant(QStringLiteral("-")));

    // Without the account: the account's columns are empty.
    EXPECT_EQ(text(table, 2, o, nullptr), QString());
    EXPECT_FALSE(sort(table, 10, o, nullptr).isValid());
    // The direction's sort value is the record's own character, so it is there without an account,
    // unlike the status above.
    EXPECT_EQ(sort(table, 4, o, nullptr), QVariant(int('0')));
    EXPECT_EQ(text(table, 6, o, nullptr), QStringLiteral("10.100"));
    // A row of another type is an empty row.
    EXPECT_EQ(table.getColumnValueDisplayRole(1, std::any(QString()), &account), QString());
    // An empty any is handled like a row of the wrong type: the sort value is invalid and nothing
    // is thrown.
    EXPECT_FALSE(table.getColumnValueUserRole(1, std::any(), &account).isValid());

    CreditStgyOrderTableHeader credit;
    EXPECT_EQ(credit.getName(), QStringLiteral("THStrategyCreditOrder"));
    EXPECT_EQ(credit.getColumns().size(), 16);
}

TEST(StrategyColumns, CompoundConditionOrdersAndTrades)
{
    lantest::TestUserData account;
    StockCompCondOrderTableHeader orders;
    CompCondOrderField o{};
    o.ExchangeID = '1';
    std::strcpy(o.SecurityID, "600000");
    o.MainTaskID = 12;
    o.IInfo = 99;
    // LocalSendState 'A' lets the counter's status through. 'B' and 'C' override it, so an order
    // whose OrderStatus is '4' still reads as failed or rejected; '0' means not sent, and an
    // unknown state leaves the cell empty.
    const struct {
        char status;
        char state;
        const char *text;
    } cases[] = {{'4', 'A', "全部成交"}, {'4', 'C', "废单(柜台拒绝)"}, {0, '0', "未发送"}, {0, 'x', ""},
                 {'4', 'B', "本地发送失败"}};
    for (const auto &c : cases) {
        o.OrderStatus = c.status;
        o.LocalSendState = c.state;
        EXPECT_EQ(text(orders, 10, o, &account), QString::fromUtf8(c.text)) << c.state;
        // Unlike the strategy order table, the sort value here is always the raw OrderStatus, even
        // where the text comes from the local state.
        EXPECT_EQ(sort(orders, 10, o, &account), QVariant(int(c.status)));
    }
    EXPECT_EQ(text(orders, 1, o, &account), QStringLiteral("#12"));
    // The task sorts by its number; as text, "#9" would come after "#12".
    EXPECT_EQ(sort(orders, 1, o, &account), QVariant(12));
    // The user role returns IInfo here, while the strategy order table returns LocalOrderID, so
    // code reading this role has to know which table it has.
    EXPECT_EQ(orders.getHiddenColumnValue(Qt::UserRole, std::any(&o), &account), QVariant(99));
    // This column set has no id 0, and findColumn() answers an unknown id with null.
    EXPECT_EQ(orders.findColumn(0), nullptr);
    EXPECT_EQ(text(orders, 1, o, nullptr), QString());

    StockCompCondTradeTableHeader trades;
    CompCondTradeField t{};
    std::strcpy(t.TradeID, "T9");
    std::strcpy(t.OrderSysID, "S9");
    std::strcpy(t.TradeTime, "10:00:01");
    // The display key joins the trade number and the order number, and the user role gives the
    // trade time.
    EXPECT_EQ(trades.getHiddenColumnValue(Qt::DisplayRole, std::any(&t), &account), QVariant(QStringLiteral("T9_S9")));
    EXPECT_EQ(trades.getHiddenColumnValue(Qt::UserRole, std::any(&t), &account),
              QVariant(QStringLiteral("10:00:01")));

    StockStgyTradeTableHeader stgyTrades;
    StrategyTradeField st{};
    std::strcpy(st.TradeTime, "10:00:02");
    // Strategy trades have no display key, so a view cannot find such a row by key; only the time
    // is available.
    EXPECT_FALSE(stgyTrades.getHiddenColumnValue(Qt::DisplayRole, std::any(&st), &account).isValid());
    EXPECT_EQ(stgyTrades.getHiddenColumnValue(Qt::UserRole, std::any(&st), &account),
              QVariant(QStringLiteral("10:00:02")));
    EXPECT_FALSE(sort(stgyTrades, 5, st, nullptr).isValid());
}

// Builds a task that has not begun its first round. ReservedVolume is 42 whatever the arguments,
// so it differs from total minus traded in the cases here and shows which source a column uses.
MyStrategyField task(long long total, long long traded)
{
    MyStrategyField t{};
    t.StrategyID = 3;
    t.StrategyType = 2;
    std::strcpy(t.SecurityCode, "SH600000");
    std::strcpy(t.SecurityKey, "600000_1");
    t.Direction = '1';
    t.TotalVolume = total;
    t.TradedVolume = traded;
    t.ReservedVolume = 42;
    t.CurrentRound = -1;
    return t;
}

TEST(StrategyColumns, TaskProgressStatusAndCycle)
{
    lantest::TestUserData account;
    StrategyTaskTableHeader table;
    // Progress is traded over total: 2500 / 10000 gives 25.0%. The sort value keeps full
    // precision, 100 / 3 behind "33.3%". A total of 0 shows a dash and sorts as 0, which avoids
    // the division.
    const struct {
        long long total, traded;
        const char *text;
        double sort;
    } ratios[] = {{10000, 2500, "25.0%", 25}, {3, 1, "33.3%", 100.0 / 3}, {0, 0, "-", 0}};
    for (const auto &r : ratios) {
        MyStrategyField t = task(r.total, r.traded);
        EXPECT_EQ(text(table, 9, t, &account), QString::fromUtf8(r.text));
        EXPECT_DOUBLE_EQ(sort(table, 9, t, &account).toDouble(), r.sort);
    }
    MyStrategyField t = task(1000, 0);
    // Nothing is traded yet, so column 10 has no value to show and sorts as 0.
    EXPECT_EQ(text(table, 10, t, &account), QStringLiteral("-"));
    EXPECT_EQ(sort(table, 10, t, &account), QVariant(0));
    // Round -1 means that no round has begun: the cell is empty, and the sort value is 0 rather
    // than -1.
    EXPECT_EQ(text(table, 11, t, &account), QString());
    EXPECT_EQ(sort(table, 11, t, &account), QVariant(0));
    // Rounds count from 0 in the record and from 1 on screen.
    t.CurrentRound = 0;
    EXPECT_EQ(text(table, 11, t, &account), QStringLiteral("1"));
    EXPECT_EQ(text(table, 8, t, &account), QStringLiteral("1000"));
    EXPECT_EQ(sort(table, 8, t, &account), QVariant(42LL)) << "the record's own remaining volume";
    EXPECT_EQ(text(table, 1, t, &account), QStringLiteral("POV"));
    EXPECT_EQ(text(table, 2, t, &account), QStringLiteral("SH600000"));

    t.Status = -4;
    // The task's own Language field picks the status text: 0 is Chinese, 1 is English with a
    // leading space, and another value gives no text. The sort value is the raw status in each
    // case.
    const struct {
        int language;
        const char *text;
    } pauses[] = {{0, "暂停"}, {1, " Pause"}, {2, ""}};
    for (const auto &p : pauses) {
        t.Language = p.language;
        EXPECT_EQ(text(table, 5, t, &account), QString::fromUtf8(p.text));
        EXPECT_EQ(sort(table, 5, t, &account), QVariant(-4));
    }
    t.Status = 7;
    EXPECT_EQ(text(table, 5, t, &account), QString());
    EXPECT_FALSE(table.getHiddenColumnValue(Qt::DisplayRole, std::any(&t), &account).isValid());

    table.initUserColumn();
    // The count is of shown columns only, so a new column changes it only when it is visible by
    // default.
    EXPECT_EQ(table.getShowColumns().size(), 13) << "the details column is hidden";
    TableColumnRegistry registry;
    EXPECT_FALSE(registry.initTableHeader(QStringLiteral("THStrategyExecution"), nullptr));
    // A dynamic_cast of null is null again, so this one check covers both a missing table and a
    // table of the wrong class.
    EXPECT_NE(dynamic_cast<StrategyTaskTableHeader *>(registry.tableHeader(QStringLiteral("THStrategyExecution"))),
              nullptr);
}

// The tables a panel builds for itself by id: the strategy and compound-
// condition panes' tables and the option order and trade tables.
TEST(StrategyColumns, PanelTablesAreBuiltByTheirIds)
{
    const struct
    {
        QString id;
        // A factory rather than a finished table: each call returns a new object that the caller
        // has to delete.
        std::function<TableHeader *()> expected;
    } cases[] = {
        {TableHeaderId_StrategyStockOrder, [] { return new StockStgyOrderTableHeader(); }},
        {TableHeaderId_StrategyCreditOrder, [] { return new CreditStgyOrderTableHeader(); }},
        {TableHeaderId_StrategyStockTrade, [] { return new StockStgyTradeTableHeader(); }},
        {TableHeaderId_StrategyCreditTrade, [] { return new CreditStgyTradeTableHeader(); }},
        {TableHeaderId_CompCondStockOrder, [] { return new StockCompCondOrderTableHeader(); }},
        {TableHeaderId_CompCondCreditOrder, [] { return new CreditCompCondOrderTableHeader(); }},
        {TableHeaderId_CompCondStockTrade, [] { return new StockCompCondTradeTableHeader(); }},
        {TableHeaderId_CompCondCreditTrade, [] { return new CreditCompCondTradeTableHeader(); }},
        {TableHeaderId_SOptionOrder, [] { return new SOptionOrderTableHeader(); }},
        {TableHeaderId_SOptionTradeDetail, [] { return new SOptionTradeDetailTableHeader(); }},
        {TableHeaderId_SOptionTradeSummary, [] { return new SOptionTradeSummaryTableHeader(); }},
    };
    // Joins id and title in column order, so a single comparison catches a changed id, title or
    // position. Widths and default visibility are not compared.
    const auto titles = [](TableHeader &h) {
        QStringList out;
        for (const ColProperty *c : h.getColumns())
            out << QString::number(c->id) + QLatin1Char(':') + c->name;
        return out;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        // createTableHeader() hands over ownership, so both tables are held in unique_ptrs and
        // freed at the end of each pass.
        std::unique_ptr<TableHeader> made(TableColumnRegistry::createTableHeader(c.id));
        std::unique_ptr<TableHeader> expected(c.expected());
        // Has to stop the test, because the lines below dereference the pointer.
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->getName(), c.id);
        // Compares the exact class; a dynamic_cast would also accept a class derived from the
        // expected one.
        EXPECT_EQ(typeid(*made), typeid(*expected));
        EXPECT_EQ(titles(*made), titles(*expected));
        // Panel-owned: the shared registry never builds or saves them.
        TableColumnRegistry registry;
        // The false result matches that of tables the registry does build, so the null look-up on
        // the next line is what proves this table was left out.
        EXPECT_FALSE(registry.initTableHeader(c.id, nullptr));
        EXPECT_EQ(registry.tableHeader(c.id), nullptr);
    }
}

} // namespace

// The fifteen history column sets: their columns in shown order, the cell
// texts and sort values the panels show, and the row colours of the order
// and trade tables.
#include "SimAccounts.h"

#include "HistoryTableHeaders.h"

#include "table/MyStandardTableModel.h"

#include "LZValueAddProApi.h"

#include <QColor>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

using namespace LOZ_SC_Space;
using namespace LZVALUEADDPROAPI;
using lantest::SimAccounts;

namespace {

// Clears the whole field before copying, so a shorter text leaves no bytes of an earlier one
// behind it. At most N - 1 characters are copied, which keeps the closing zero.
template <size_t N>
void put(char (&field)[N], const char *text)
{
    std::memset(field, 0, N);
    std::memcpy(field, text, std::min(std::strlen(text), N - 1));
}

// Sets up the user columns before reading them, as the shown list is taken from that set-up.
// Columns that are defined but not shown are therefore missing from the result.
QStringList shownTitles(TableHeader &h)
{
    h.initUserColumn();
    QStringList out;
    for (const ColProperty *c : h.getShowColumns())
        out << c->name;
    return out;
}

class HistoryColumns : public ::testing::Test
{
protected:
    SimAccounts &sim = SimAccounts::get();
    void SetUp() override { ASSERT_TRUE(sim.ready()); }
};

} // namespace

TEST_F(HistoryColumns, EverySetHasItsTableIdAndShowsItsColumnsInDefinitionOrder)
{
    struct Case
    {
        // A maker instead of an object, so each header set is built inside the loop and freed at
        // the end of its own round.
        std::function<TableHeader *()> make;
        const char *id;
        int shown;
        // A prefix of the shown titles, not the full list; the total is checked by the count
        // beside it.
        QStringList startsWith;
    } cases[] = {
        {[] { return new StockHistoryOrderTableHeader; }, "THStockHistoryOrder", 14,
         {"委托日期", "委托时间", "证券代码", "证券名称", "买卖类别", "报单状态", "报单类型"}},
        {[] { return new CreditHistoryOrderTableHeader; }, "THCreditHistoryOrder", 14, {"委托日期"}},
        {[] { return new StockHistoryTradeTableHeader; }, "THStockHistoryTrade", 11,
         {"成交日期", "成交时间", "证券代码", "证券名称", "买卖类别", "成交价格", "成交数量", "成交编号"}},
        {[] { return new CreditHistoryTradeTableHeader; }, "THCreditHistoryTrade", 11, {"成交日期"}},
        {[] { return new StockHistoryDeliveryTableHeader; }, "THStockHistoryDelivery", 21, {"成交日期"}},
        {[] { return new CreditHistoryDeliveryTableHeader; }, "THCreditHistoryDelivery", 21, {"成交日期"}},
        {[] { return new StockHistoryCapitalTableHeader; }, "THStockHistoryCapital", 11,
         {"交易日", "总资产", "客户资金", "总市值", "当日盈亏"}},
        {[] { return new CreditHistoryCapitalTableHeader; }, "THCreditHistoryCapital", 11,
         {"交易日", "总资产", "净资产", "总负债", "总利息", "客户资金"}},
        {[] { return new StockHistoryFundDetailTableHeader; }, "THStockHistoryFundDetail", 11, {"交易日", "入账时间"}},
        {[] { return new CreditHistoryFundDetailTableHeader; }, "THCreditHistoryFundDetail", 11, {"交易日"}},
        {[] { return new StockHistoryPositionTableHeader; }, "THStockHistoryPosition", 11, {"交易日", "证券代码"}},
        {[] { return new CreditHistoryPositionTableHeader; }, "THCreditHistoryPosition", 11, {"交易日"}},
        {[] { return new StockHistoryProfitTableHeader; }, "THStockHistoryProfit", 12, {"证券代码", "证券名称"}},
        {[] { return new CreditHistoryProfitTableHeader; }, "THCreditHistoryProfit", 12, {"证券代码"}},
        {[] { return new CreditHistoryCreditDebtTableHeader; }, "THCreditHistoryDebt", 13,
         {"交易日期", "开仓日期", "证券代码", "证券名称", "委托类型", "负债状态"}},
    };
    for (const Case &c : cases) {
        std::unique_ptr<TableHeader> h(c.make());
        EXPECT_EQ(h->getName(), QString::fromLatin1(c.id));
        const QStringList titles = shownTitles(*h);
        EXPECT_EQ(titles.size(), c.shown) << c.id;
        EXPECT_EQ(titles.mid(0, c.startsWith.size()), c.startsWith) << c.id;
        EXPECT_FALSE(titles.contains(QStringLiteral("状态信息"))) << c.id;
        // Holds for the two sets with Trade in their ID. In another set the title may be shown,
        // and the condition lets it pass.
        EXPECT_FALSE(titles.contains(QStringLiteral("实收佣金")) && QString::fromLatin1(c.id).contains("Trade"))
            << c.id;
    }
}

TEST_F(HistoryColumns, OrderAndTradeCellsWithTheirColourClasses)
{
    CLZVDHistoryOrderEXField o{};
    put(o.OrderDate, "20260601");
    put(o.OrderTime, "09:30:01.250");
    put(o.SecurityID, "600000");
    o.ExchangeID = '1';
    o.Direction = '0';
    o.OrderStatus = '5';
    o.PriceType = '2';
    o.TimeCondition = '3';
    o.VolumeCondition = '1';
    o.LimitPrice = 9.5;
    o.VolumeTotalOriginal = 1000;
    o.TradeAmount = 4750.456;
    put(o.StatusMsg, "\xb3\xb7\xb5\xa5");   // "撤单" in GBK
    CLZVDCreditHistoryOrderEXField co{};
    // Copies the shared base part of the stock record into the credit one; the fields that the
    // credit type adds stay zero.
    static_cast<CLZVDHistoryOrderEXField &>(co) = o;

    StockHistoryOrderTableHeader stock;
    CreditHistoryOrderTableHeader credit;
    UserData *ud = sim.stock;
    // The std::any holds a pointer, not a copy, so later changes to o and co are seen through row
    // and crow. Its type must be the exact record type of the header set, since any_cast does not
    // turn a derived pointer into a base one.
    const std::any row(&o);
    const std::any crow(&co);
    // The first argument is a column ID, not a shown position. 报单类型 stands at position 6 but has
    // ID 7, because ID 6, the status message, is defined and not shown.
    EXPECT_EQ(stock.getColumnValueDisplayRole(1, row, ud), QStringLiteral("09:30:01"));
    EXPECT_EQ(stock.getColumnValueUserRole(1, row, ud), QVariant(QStringLiteral("09:30:01")));
    // The stock set cuts the time to whole seconds for text and sorting alike, while the credit
    // set sorts by the full 09:30:01.250.
    EXPECT_EQ(credit.getColumnValueUserRole(1, crow, ud), QVariant(QStringLiteral("09:30:01.250")));
    EXPECT_EQ(stock.getColumnValueDisplayRole(5, row, ud), QStringLiteral("部成部撤"));
    // Status sorts by its character code, here 53 for '5', and not by the shown text.
    EXPECT_EQ(stock.getColumnValueUserRole(5, row, ud), QVariant(int('5')));
    EXPECT_EQ(stock.getColumnValueDisplayRole(7, row, ud), QStringLiteral("限价"));
    EXPECT_EQ(stock.getColumnValueDisplayRole(8, row, ud), QStringLiteral("9.500"));
    EXPECT_EQ(stock.getColumnValueDisplayRole(11, row, ud), QStringLiteral("4750.46"));
    // The text is rounded to 4750.46 but the sort value keeps 4750.456, so amounts that look equal
    // still sort correctly.
    EXPECT_EQ(stock.getColumnValueUserRole(11, row, ud), QVariant(4750.456));
    EXPECT_EQ(stock.getColumnValueDisplayRole(6, row, ud), QStringLiteral("撤单"));
    EXPECT_EQ(stock.getColumnValueDisplayRole(14, row, ud), QStringLiteral("上交所"));

    // The colour class: grey for status '5'; otherwise blue for the sell
    // side, where '6' (reverse repo) counts for stock accounts only.
    struct Case
    {
        char status, direction;
        int stockClass, creditClass;
    } cases[] = {{'5', '0', 1, 1}, {'3', '1', 3, 3}, {'3', '0', 2, 2}, {'4', '6', 3, 2}, {'7', '1', 1, 1}};
    for (const Case &c : cases) {
        o.OrderStatus = co.OrderStatus = c.status;
        o.Direction = co.Direction = c.direction;
        // The user role of column 0 carries the row's colour class, not a sort value: 1 is grey, 2
        // red and 3 blue. Status is judged before direction, so '7' with a sell still gives 1.
        // Status '4' with direction '6' gives 3 for stock and 2 for credit.
        EXPECT_EQ(stock.getColumnValueUserRole(0, row, ud).toInt(), c.stockClass) << c.status << c.direction;
        EXPECT_EQ(credit.getColumnValueUserRole(0, crow, ud).toInt(), c.creditClass) << c.status << c.direction;
    }

    // In the model: status '5' greys the row, '6' is blue for stock, red for credit.
    auto colour = [](TableHeader &h, std::any r) {
        // The model needs its header, titles and source before loadNextPage(), which brings the
        // row in; without that call there is no row to ask for a colour. Column 3 is an ordinary
        // cell, so the check shows that the class of column 0 reaches the rest of the row.
        h.initUserColumn();
        myHistoryModel m(QStringLiteral("HistoryTable"), SimAccounts::get().stock->getUserDataID());
        QList<ColProperty *> cols = h.getShowColumns();
        m.setHeader(&h, cols);
        m.setHorizontalHeaderList(h.getHeader());
        m.setDataSource({r});
        m.loadNextPage();
        return m.data(m.index(0, 3), Qt::ForegroundRole);
    };
    o.OrderStatus = co.OrderStatus = '5';
    o.Direction = co.Direction = '0';
    EXPECT_EQ(colour(stock, row), QVariant(QColor(100, 100, 100)));
    o.OrderStatus = co.OrderStatus = '4';
    o.Direction = co.Direction = '6';
    EXPECT_EQ(colour(stock, row), QVariant(QColor(Qt::blue)));
    EXPECT_EQ(colour(credit, crow), QVariant(QColor(Qt::red)));

    CLZVDHistoryTradeEXField t{};
    put(t.TradeTime, "10:01:02.5");
    // Direction 'k' counts as a sell side too, so the trade row gets class 3. Unlike the stock
    // order set, the trade set shows the time with its fraction.
    t.Direction = 'k';
    t.Price = 10.25;
    StockHistoryTradeTableHeader trade;
    EXPECT_EQ(trade.getColumnValueDisplayRole(1, std::any(&t), ud), QStringLiteral("10:01:02.5"));
    EXPECT_EQ(trade.getColumnValueUserRole(0, std::any(&t), ud).toInt(), 3);
    EXPECT_EQ(trade.getColumnValueDisplayRole(5, std::any(&t), ud), QStringLiteral("10.250"));
}

TEST_F(HistoryColumns, PositionProfitAndFundCells)
{
    UserData *ud = sim.stock;
    CLZVDHistoryHoldField h{};
    put(h.SecurityID, "000001");
    put(h.Exchange, "sz");
    h.Position = 3;
    h.PositionCost = 10;
    StockHistoryPositionTableHeader pos;
    // The average is the total cost over the position: 10 / 3 gives 3.333.
    EXPECT_EQ(pos.getColumnValueDisplayRole(5, std::any(&h), ud), QStringLiteral("3.333"));
    // The exchange comes as letters here, and sz is turned into '2' for the name lookup. The name
    // column sorts by the security code.
    EXPECT_EQ(pos.getColumnValueDisplayRole(2, std::any(&h), ud), ud->Translate2SecurityName("000001", '2'));
    EXPECT_EQ(pos.getColumnValueUserRole(2, std::any(&h), ud), QVariant(QStringLiteral("000001")));
    h.Position = 0;
    h.PositionCost = 12.5;
    // With no position there is nothing to divide by: the cell shows a dash and the sort value is
    // invalid, whatever cost remains.
    EXPECT_EQ(pos.getColumnValueDisplayRole(5, std::any(&h), ud), QStringLiteral("-"));
    EXPECT_FALSE(pos.getColumnValueUserRole(5, std::any(&h), ud).isValid());
    // An exchange without a mapping leaves the name blank.
    put(h.Exchange, "HK");
    EXPECT_EQ(pos.getColumnValueDisplayRole(2, std::any(&h), ud), QString());

    // A profit row of code 000001 gets no row colour.
    CLZVDHisShareProfitField p{};
    put(p.SecurityID, "000001");
    p.ExchangeID = '4';
    CLZVDCreditHisShareProfitField cp{};
    static_cast<CLZVDHisShareProfitField &>(cp) = p;
    StockHistoryProfitTableHeader profit;
    CreditHistoryProfitTableHeader creditProfit;
    // The same exchange '4' has a name in the stock set and a dash in the credit set, so the two
    // cannot share one translation.
    EXPECT_EQ(profit.getColumnValueDisplayRole(10, std::any(&p), ud), QStringLiteral("北交所"));
    EXPECT_EQ(creditProfit.getColumnValueDisplayRole(10, std::any(&cp), ud), QStringLiteral("-"));
    profit.initUserColumn();
    myHistoryModel m(QStringLiteral("HistoryTable"), ud->getUserDataID());
    QList<ColProperty *> cols = profit.getShowColumns();
    m.setHeader(&profit, cols);
    m.setHorizontalHeaderList(profit.getHeader());
    m.setDataSource({std::any(&p)});
    m.loadNextPage();
    EXPECT_EQ(m.data(m.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("000001"));
    EXPECT_FALSE(m.data(m.index(0, 1), Qt::ForegroundRole).isValid());

    CLZVDCreditHistoryDeliveryField d{};
    d.SerialNum = 123;
    CreditHistoryDeliveryTableHeader delivery;
    EXPECT_EQ(delivery.getColumnValueDisplayRole(17, std::any(&d), ud), QStringLiteral("123"));
    // The serial number sorts as a number; as text, 123 would come before 45.
    EXPECT_EQ(delivery.getColumnValueUserRole(17, std::any(&d), ud), QVariant(123));

    // A row of another record type is a programming error.
    EXPECT_THROW(profit.getColumnValueDisplayRole(0, std::any(&h), ud), std::bad_any_cast);
}

TEST_F(HistoryColumns, CreditDebtVolumesAndAmounts)
{
    UserData *ud = sim.credit;
    CLZVDCreditHistoryDebtInfoField d{};
    put(d.SecurityID, "600000");
    d.ExchangeID = '1';
    d.DebtKind = 61;
    d.FinanceVolume = 1000;
    d.ShortVolume = 7;
    d.RepaidVolume = 400;
    d.DebtAmount = 5000.5;
    d.DebtInterest = 12.25;
    d.RepaidAmount = 1000;
    d.DebtStatus = 1;
    CreditHistoryCreditDebtTableHeader debt;
    const std::any row(&d);
    const struct
    {
        int id;
        const char *text;
    } cells[] = {{4, "融资买入"}, {6, "1000"}, {7, "600"}, {8, "5012.75"}, {9, "4012.75"}, {5, ""}};
    for (const auto &c : cells)
        EXPECT_EQ(debt.getColumnValueDisplayRole(c.id, row, ud), QString::fromUtf8(c.text)) << c.id;
    EXPECT_EQ(debt.getColumnValueUserRole(5, row, ud), QVariant(1));
    d.DebtKind = 62;
    EXPECT_EQ(debt.getColumnValueDisplayRole(4, row, ud), QStringLiteral("卖券还款"));
    // Kind 62 has no volumes to show: both cells are blank although the record still holds
    // numbers, and the invalid sort value keeps the column from ordering by them.
    EXPECT_EQ(debt.getColumnValueDisplayRole(6, row, ud), QString());
    EXPECT_EQ(debt.getColumnValueDisplayRole(7, row, ud), QString());
    EXPECT_FALSE(debt.getColumnValueUserRole(6, row, ud).isValid());
    d.ExchangeID = '4';
    EXPECT_EQ(debt.getColumnValueDisplayRole(13, row, ud), QStringLiteral("-"));
}

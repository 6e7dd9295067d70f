// The trade detail and trade summary tables of the three account kinds.

#include "columns_support.h"
#include "table/TradeTableHeaders.h"

using namespace LOZ_SC_Space;
using namespace columntest;

namespace {

// Builds one trade for any of the three APIs, whose records share these field names. It returns a
// shared_ptr because the stock row keeps one in tradeRecord, while the credit and option rows are
// themselves such a pointer.
template <class Trade>
std::shared_ptr<Trade> trade(const char *id, char exchange, char side, double price, int volume)
{
    auto t = std::make_shared<Trade>();
    put(t->SecurityID, QString::fromLatin1(id));
    t->ExchangeID = exchange;
    t->Direction = side;
    t->Price = price;
    t->Volume = volume;
    put(t->TradeID, QStringLiteral("T1"));
    put(t->OrderSysID, QStringLiteral("S1"));
    put(t->TradeTime, QStringLiteral("10:00:00"));
    put(t->InvestorID, QStringLiteral("100001"));
    put(t->ShareholderID, QStringLiteral("A001"));
    return t;
}

} // namespace

TEST(TradeColumnsTest, StockDetailEveryColumnAndRepoAmounts)
{
    ColumnStore ud(ApiType_Stock);
    ud.names.insert(QStringLiteral("600000_1"), QStringLiteral("浦发银行"));
    // The price column follows this setting; without an entry the store answers 3 and the cell
    // would read 12.340.
    ud.digits.insert(QStringLiteral("600000_1"), 2);
    StockTradeDetailTableHeader h;
    // Ids are not positions: 11 stands between 7 and 8. Columns therefore have to be looked up by
    // id, never by index.
    EXPECT_EQ(columnIds(h), (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 11, 8, 9, 10}));
    StockTradeField r;
    r.tradeRecord = trade<MIRUSTOCKAPI::CMIRUMkplTradeField>("600000", '1', '0', 12.34, 1000);
    // Holds the address of r, so replacing r.tradeRecord further down changes what this same row
    // shows.
    const std::any row(&r);
    // Each entry gives id, cell text, sort value, default visibility and export text. Where the
    // last is left out, the export has to equal the cell; only the code column differs, by adding
    // the exchange suffix.
    checkCells(h, row, &ud,
               {{0, "10:00:00", "10:00:00"},
                {1, "600000", "600000", true, "600000.SH"},
                {2, "浦发银行", "浦发银行"},
                {3, Util::ParseDirection(ApiType_Stock, '0'), code('0')},
                {4, "12.34", 12.34},
                {5, "1000", 1000},
                {6, "12340.00", 12340.0},
                {7, "T1", "T1"},
                {8, "100001", "100001"},
                {9, "A001", "A001"},
                {10, Util::ParseExchangeName(ApiType_Stock, '1'), code('1')},
                {11, "S1", "S1"}});
    // The key joins the trade and order numbers, and the user role returns the trade time.
    EXPECT_EQ(h.getHiddenColumnValue(Qt::DisplayRole, row, &ud), QVariant(QStringLiteral("T1_S1")));
    EXPECT_EQ(h.getHiddenColumnValue(Qt::UserRole, row, &ud), QVariant(QStringLiteral("10:00:00")));
    EXPECT_FALSE(h.getHiddenColumnValue(Qt::UserRole + 1, row, &ud).isValid());

    // A reverse repo counts 100 a unit; a Hong Kong connect code carries its suffix.
    r.tradeRecord = trade<MIRUSTOCKAPI::CMIRUMkplTradeField>("204001", '1', '6', 2.5, 1000);
    // The price of a repo is a rate and stays out of the amount: 1000 x 100 = 100000, where price
    // times volume would give 2500.
    EXPECT_EQ(h.getColumnValueDisplayRole(6, row, &ud), QStringLiteral("100000.00"));
    r.tradeRecord = trade<MIRUSTOCKAPI::CMIRUMkplTradeField>("600000", '1', '0', 12.34, 1000);
    // The key has the form code_exchange. The suffix is worked out on each call, so the same row
    // turns from .SH to .SHHK at once.
    ud.hkConnectKeys.insert(QStringLiteral("600000_1"));
    EXPECT_EQ(h.getColumnValueDisplayRole(1, row, &ud), QStringLiteral("600000.SHHK"));

    // The row pointer is valid here but the trade inside it is null, a second level that the
    // columns have to check before reading a field.
    StockTradeField none;
    EXPECT_EQ(h.getColumnValueDisplayRole(1, std::any(&none), &ud), QString());
    EXPECT_FALSE(h.getColumnValueUserRoleOffset(1, 1, std::any(&none), &ud).isValid());
    EXPECT_FALSE(h.getHiddenColumnValue(Qt::DisplayRole, std::any(&none), &ud).isValid());
}

TEST(TradeColumnsTest, CreditDetailReadsTheTradeMapsEntries)
{
    ColumnStore ud(ApiType_Credit);
    CreditTradeDetailTableHeader h;
    // The row type is the shared_ptr itself, so the any holds a pointer to a shared_ptr and not to
    // the trade record.
    CreditTradeField r = trade<MIRUCREDITAPI::CMIRUMkplTradeField>("000001", '2', '0', 12.34, 1000);
    const std::any row(&r);
    EXPECT_EQ(h.getColumnValueDisplayRole(6, row, &ud), QStringLiteral("12340.00"));
    // Exchange '2' exports with the suffix .SZ, as '1' does with .SH.
    EXPECT_EQ(h.getColumnValueUserRoleOffset(1, 1, row, &ud), QVariant(QStringLiteral("000001.SZ")));
    EXPECT_EQ(h.getHiddenColumnValue(Qt::DisplayRole, row, &ud), QVariant(QStringLiteral("T1_S1")));
}

TEST(TradeColumnsTest, OptionDetailUsesTheContractMultiplier)
{
    ColumnStore ud(ApiType_SOption);
    SOptionTradeDetailTableHeader h;
    EXPECT_EQ(h.getColumns().size(), 14);
    SOptionTradeField r = trade<MIRUSPAPI::CMIRUMkplSPTradeField>("10004001", '1', '0', 0.1234, 3);
    const std::any row(&r);
    // 0.1234 x 3 x 10000 = 3702; the store's default multiplier stands in for a contract it does
    // not know.
    EXPECT_EQ(h.getColumnValueDisplayRole(8, row, &ud), QStringLiteral("3702.00"));   // unknown: 10000
    ud.multipliers.insert(QStringLiteral("10004001_1"), 10000);
    EXPECT_EQ(h.getColumnValueUserRole(8, row, &ud), QVariant(3702.0));
    // The cell shows the bare contract code.
    EXPECT_EQ(h.getColumnValueDisplayRole(1, row, &ud), QStringLiteral("10004001"));
    // The option tables keep the cell text as export text.
    EXPECT_EQ(h.getColumnValueUserRoleOffset(1, 1, row, &ud), QVariant(QStringLiteral("10004001")));
}

// A trade's 成交金额 is the counter's: price x volume (x the contract's
// unit) in whole fen, halves up, as the exchanges settle it, shown and
// sorted so.
TEST(TradeColumnsTest, ADetailsAmountIsInWholeFenAsTheCounterBooksIt)
{
    ColumnStore stockStore(ApiType_Stock);
    StockTradeDetailTableHeader stock;
    ColumnStore optionStore(ApiType_SOption);
    optionStore.multipliers.insert(QStringLiteral("10004001_1"), 10265);   // an adjusted contract
    SOptionTradeDetailTableHeader option;
    // The comments beside the cases give the exact products. The second stock case is the hard
    // one: 1.005 x 151 is 151.755, but the double falls just short of it, so plain rounding to two
    // decimals would give 151.75 instead of 151.76. The first option case is 0.1235 x 2 x 10265 =
    // 2535.455, again a half that has to go up.
    const struct {
        double price;
        int volume;
        const char *text;
        double amount;
    } stocks[] = {{2.751, 151, "415.40", 415.40},   // 415.401
                  {1.005, 151, "151.76", 151.76}},  // 151.755, as a double just below the half
      options[] = {{0.1235, 2, "2535.46", 2535.46}, {0.1234, 3, "3800.10", 3800.10}};   // 2,535.455; 3,800.103
    for (const auto &c : stocks) {
        SCOPED_TRACE(c.text);
        StockTradeField r;
        r.tradeRecord = trade<MIRUSTOCKAPI::CMIRUMkplTradeField>("510050", '1', '1', c.price, c.volume);
        EXPECT_EQ(stock.getColumnValueDisplayRole(6, std::any(&r), &stockStore), QString::fromLatin1(c.text));
        // The sort value is rounded as well; an unrounded 415.401 would fail here even though the
        // cell text matched.
        EXPECT_EQ(stock.getColumnValueUserRole(6, std::any(&r), &stockStore), QVariant(c.amount));
    }
    for (const auto &c : options) {
        SCOPED_TRACE(c.text);
        SOptionTradeField r = trade<MIRUSPAPI::CMIRUMkplSPTradeField>("10004001", '1', '0', c.price, c.volume);
        EXPECT_EQ(option.getColumnValueDisplayRole(8, std::any(&r), &optionStore), QString::fromLatin1(c.text));
        // The multiplier has to be applied before rounding: rounding 0.1235 x 2 to 0.25 first
        // would give 2566.25.
        EXPECT_EQ(option.getColumnValueUserRole(8, std::any(&r), &optionStore), QVariant(c.amount));
    }
}

TEST(TradeColumnsTest, SummaryColumns)
{
    ColumnStore ud(ApiType_Stock);
    ud.names.insert(QStringLiteral("600000_1"), QStringLiteral("浦发银行"));
    ud.digits.insert(QStringLiteral("600000_1"), 2);
    StockTradeSummaryTableHeader h;
    StockTradeSummaryField r;
    put(r.SecurityID, QStringLiteral("600000"));
    r.ExchangeID = '1';
    r.Direction = '1';
    // The average is shown with three decimals although the security is set to two, because it
    // need not fall on a price step. Sorting keeps all four decimals.
    r.AvgPrice = 10.1234;
    r.Volume = 300;
    // The amount column shows this stored total as it is; it agrees with 10.1234 x 300 = 3037.02.
    r.Amount = 3037.02;
    put(r.InvestorID, QStringLiteral("100001"));
    put(r.ShareholderID, QStringLiteral("A001"));
    const std::any row(&r);
    checkCells(h, row, &ud,
               {{0, "600000", "600000", true, "600000.SH"},
                {1, "浦发银行", "浦发银行"},
                {2, Util::ParseDirection(ApiType_Stock, '1'), code('1')},
                {3, "10.123", 10.1234},
                {4, "300", 300},
                {5, "3037.02", 3037.02},
                {6, "100001", "100001"},
                {7, "A001", "A001"},
                {8, Util::ParseExchangeName(ApiType_Stock, '1'), code('1')}});
    // A summary row adds up several trades, so there is no single trade number to serve as its
    // key.
    EXPECT_FALSE(h.getHiddenColumnValue(Qt::DisplayRole, row, &ud).isValid());

    SOptionTradeSummaryTableHeader o;
    ColumnStore option(ApiType_SOption);
    SOptionTradeSummaryField s;
    put(s.SecurityID, QStringLiteral("10004001"));
    s.ExchangeID = '1';
    // The net columns are buy minus sell: 5 - 8 = -3 for volume and 500 - 900 = -400 for amount. A
    // negative value means that more was sold than bought, and it is shown with its sign, not cut
    // off at 0.
    s.BuyVolume = 5;
    s.SellVolume = 8;
    s.BuyAmount = 500;
    s.SellAmount = 900;
    const std::any orow(&s);
    EXPECT_EQ(o.getColumnValueDisplayRole(8, orow, &option), QStringLiteral("-3"));
    EXPECT_EQ(o.getColumnValueUserRole(8, orow, &option), QVariant(-3));
    // The amounts in the summary are money already, so the contract multiplier is not applied
    // again.
    EXPECT_EQ(o.getColumnValueDisplayRole(9, orow, &option), QStringLiteral("-400.00"));
}

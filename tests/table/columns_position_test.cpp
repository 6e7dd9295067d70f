// The position tables of the stock and credit kinds and their variants.

#include "columns_support.h"
#include "shell/WindowManager.h"
#include "table/PositionTableHeaders.h"


using namespace LOZ_SC_Space;
using namespace columntest;

namespace {

// Tests share a logged-in stock account with one security that counts towards market value. The
// WindowManager pointer leads to a singleton that outlives the fixture, so a setting changed
// through it lasts until something resets it.
class PositionColumnsTest : public ::testing::Test
{
protected:
    ColumnStore ud{ApiType_Stock};
    WindowManager *wm = WindowManager::instance();

    // TearDown runs even when an ASSERT has ended a test early. Without it, a test that switches
    // the cost basis would change the averages and profits expected by the tests after it.
    void TearDown() override
    {
        wm->isCalcUsingTPC_SC = true;
        wm->isCalcProfitRateAfterSellOut_SC = false;
    }

    // 1000 shares at a cost of 10000, last 10.5, previous close 10.
    StockPositionField holding()
    {
        StockPositionField r;
        r.positionKey = QStringLiteral("600000_1_A001");
        r.positionRecord = std::make_shared<MIRUSTOCKAPI::CMIRUMkplPositionField>();
        auto &p = *r.positionRecord;
        put(p.SecurityID, QStringLiteral("600000"));
        p.ExchangeID = '1';
        put(p.ShareholderID, QStringLiteral("A001"));
        put(p.InvestorID, QStringLiteral("100001"));
        // The numbers are chosen for easy checking: 10000 / 1000 is an average of 10, 9500 / 1000
        // is 9.5, and 1000 x 10.5 is the market value 10500. Profit is then 500, or 5% of the
        // cost.
        p.CurrentPosition = 1000;
        p.AvailablePosition = 800;
        p.PrePosition = 1000;
        p.TotalPosCost = 10000;
        p.OpenPosCost = 9500;
        r.lastPrice = 10.5;
        r.preClosePrice = 10.0;
        r.marketValue = 10500;
        r.todayBuyVolume = 200;
        r.todayBuyAmount = 2000;
        r.todaySellVolume = 200;
        r.todaySellAmount = 2100;
        return r;
    }

    void SetUp() override
    {
        ud.names.insert(QStringLiteral("600000_1"), QStringLiteral("浦发银行"));
        ud.digits.insert(QStringLiteral("600000_1"), 2);
        // Without this key the value and profit columns show nothing useful, whatever the row
        // holds. The login below is needed in the same way by column 14.
        ud.mvKeys.insert(QStringLiteral("600000_1"));
        put(ud.stockLogin.LogInAccount, QStringLiteral("100001"));
        ud.loggedIn = true;
    }
};

} // namespace

TEST_F(PositionColumnsTest, StockPositionEveryColumn)
{
    StockPositionTableHeader h;
    EXPECT_EQ(columnIds(h), (QList<int>{0, 1, 5, 6, 7, 9, 10, 3, 2, 12, 13, 19, 20, 14, 16, 17, 18, 21, 22, 23}));
    StockPositionField r = holding();
    const std::any row(&r);
    // Profit in column 3 is 10500 - 10000 = 500, and column 10 is 500 / 10000 as a percentage, so
    // its sort value is 5.0 and not 0.05. Column 17 sorts by the character code of '1', which is
    // 49.
    checkCells(h, row, &ud,
               {{0, "600000", "600000", true, "600000.SH"},
                {1, "浦发银行", "浦发银行"},
                {5, "1000", 1000},
                {6, "800", 800},
                {7, "10.0000", 10.0},
                {9, "10.50", 10.5},
                {10, "5.00%", 5.0},
                {3, "500.00", 500.0},
                {2, "10500.00", 10500.0},
                {12, "200", 200},
                {13, "200", 200},
                {19, "2000.00", 2000.0},
                {20, "2100.00", 2100.0},
                {14, "100001", "100001", false},
                {16, "10000.000", 10000.0, false},
                {17, Util::ParseExchangeName(ApiType_Stock, '1'), 49, false},
                {18, "A001", "A001", false},
                {21, "100001", "100001", false},
                {22, "10.00", 10.0, false},
                {23, "600.00", 600.0, false}});   // (2100 - 2000) + 1000 x 10.5 - 1000 x 10
    EXPECT_EQ(h.getColumnValueUserRoleOffset(2, 9, row, &ud), QVariant(10.0));   // the previous close
    // Both roles give the full position key, shareholder included, which tells apart holdings of
    // one security under different shareholders.
    EXPECT_EQ(h.getHiddenColumnValue(Qt::DisplayRole, row, &ud), QVariant(QStringLiteral("600000_1_A001")));
    EXPECT_EQ(h.getHiddenColumnValue(Qt::UserRole, row, &ud), QVariant(QStringLiteral("600000_1_A001")));
    EXPECT_FALSE(h.getHiddenColumnValue(1, row, &ud).isValid());
    // Id 4 is missing from the declared list above, so it behaves like any unknown id.
    EXPECT_EQ(h.getColumnValueDisplayRole(4, row, &ud), QString());
    EXPECT_FALSE(h.getColumnValueUserRole(4, row, &ud).isValid());

    // The cost basis follows the setting at once.
    wm->isCalcUsingTPC_SC = false;
    EXPECT_EQ(h.getColumnValueDisplayRole(7, row, &ud), QStringLiteral("9.5000"));
    EXPECT_EQ(h.getColumnValueDisplayRole(16, row, &ud), QStringLiteral("9500.000"));
    EXPECT_EQ(h.getColumnValueDisplayRole(3, row, &ud), QStringLiteral("1000.00"));
}

TEST_F(PositionColumnsTest, ClosedPositionsAndTheirProfitRatio)
{
    StockPositionTableHeader h;
    StockPositionField r = holding();
    // With nothing left to hold, a negative total cost is the realised profit, here 1000. The
    // divisor is the sell amount less that profit, 11000 - 1000 = 10000, which gives 10%. The
    // row's todayBuyAmount is still 2000 and plays no part.
    r.positionRecord->CurrentPosition = 0;
    r.positionRecord->TotalPosCost = -1000;   // 10000 bought, 11000 sold today
    r.todaySellAmount = 11000;
    const std::any row(&r);
    struct Case
    {
        bool tpc, afterSellOut;
        QString text;
        QVariant sort;
    };
    // The ratio of a closed position is shown only when both settings are on; the second case
    // turns one off and gets a dash.
    for (const Case &c : {Case{true, true, "10.00%", 100.0}, Case{true, false, "-", 100.0},
                          Case{false, true, "-", 0}}) {
        wm->isCalcUsingTPC_SC = c.tpc;
        wm->isCalcProfitRateAfterSellOut_SC = c.afterSellOut;
        // The open cost is cleared for the last case only, so there is no profit left on that
        // basis. The row keeps the zero afterwards, which is why the checks below go back to the
        // total cost.
        if (!c.tpc)
            r.positionRecord->OpenPosCost = 0;
        EXPECT_EQ(h.getColumnValueDisplayRole(10, row, &ud), c.text) << c.tpc << c.afterSellOut;
        EXPECT_EQ(h.getColumnValueUserRole(10, row, &ud), c.sort) << c.tpc << c.afterSellOut;
    }
    wm->isCalcUsingTPC_SC = true;
    // A position of zero has no average cost, so the cell shows a dash and sorts as 0 instead of
    // dividing.
    EXPECT_EQ(h.getColumnValueDisplayRole(7, row, &ud), QStringLiteral("-"));
    EXPECT_EQ(h.getColumnValueUserRole(7, row, &ud), QVariant(0));

    // Sell amount equal to the realised profit: no divisor, so "-" and 0.
    wm->isCalcProfitRateAfterSellOut_SC = true;
    r.todaySellAmount = 1000;
    EXPECT_EQ(h.getColumnValueDisplayRole(10, row, &ud), QStringLiteral("-"));
    EXPECT_EQ(h.getColumnValueUserRole(10, row, &ud), QVariant(0));
}

TEST_F(PositionColumnsTest, PositionsWithoutValueOrPrice)
{
    StockPositionTableHeader h;
    StockPositionField r = holding();
    const std::any row(&r);
    // A security that does not count towards market value (a rights issue).
    ud.mvKeys.clear();
    for (int id : {3, 10, 23})
        EXPECT_EQ(h.getColumnValueDisplayRole(id, row, &ud), QStringLiteral("-")) << id;
    EXPECT_EQ(h.getColumnValueDisplayRole(2, row, &ud), QString());
    for (int id : {2, 3, 10, 23})
        EXPECT_EQ(h.getColumnValueUserRole(id, row, &ud), QVariant(0)) << id;

    // The key goes back first, otherwise the dash in column 3 would prove nothing about the price.
    ud.mvKeys.insert(QStringLiteral("600000_1"));
    // Zero and 99999999.999 both count as no price. The value just below the upper bound,
    // 99999999.998, is an ordinary price and has to be shown.
    for (double last : {0.0, 99999999.999}) {
        r.lastPrice = last;
        EXPECT_EQ(h.getColumnValueDisplayRole(9, row, &ud), QString()) << last;
        EXPECT_EQ(h.getColumnValueDisplayRole(3, row, &ud), QStringLiteral("-")) << last;
    }
    r.lastPrice = 99999999.998;
    EXPECT_FALSE(h.getColumnValueDisplayRole(9, row, &ud).isEmpty());

    // Column 14 depends on the login, not only on the row, so logging out empties it while the
    // record stays in place.
    ud.loggedIn = false;
    EXPECT_EQ(h.getColumnValueDisplayRole(14, row, &ud), QString());
    EXPECT_FALSE(h.getColumnValueUserRole(14, row, &ud).isValid());

    StockPositionField none;
    EXPECT_EQ(h.getColumnValueDisplayRole(0, std::any(&none), &ud), QString());
    EXPECT_FALSE(h.getColumnValueUserRoleOffset(1, 0, std::any(&none), &ud).isValid());
    // Without a record, offset 1 differs by column: column 0 gives an invalid QVariant, column 5 a
    // valid one that holds an empty string.
    EXPECT_EQ(h.getColumnValueUserRoleOffset(1, 5, std::any(&none), &ud), QVariant(QString()));
    EXPECT_FALSE(h.getHiddenColumnValue(Qt::DisplayRole, std::any(&none), &ud).isValid());
}

TEST_F(PositionColumnsTest, CreditPositionAndTheShareOfMarketValue)
{
    ColumnStore credit(ApiType_Credit);
    credit.mvKeys.insert(QStringLiteral("000001_2"));
    CreditPositionTableHeader h;
    EXPECT_EQ(h.getColumns().size(), 29);
    CreditPositionField r;
    r.positionKey = QStringLiteral("000001_2_0101");
    r.positionRecord = std::make_shared<MIRUCREDITAPI::CMIRUMkplPositionField>();
    auto &p = *r.positionRecord;
    put(p.SecurityID, QStringLiteral("000001"));
    p.ExchangeID = '2';
    // With the absolute position the profit is 100 x 10 - 900 = 100; the signed one would give
    // -1900. Column 20 adds the two frozen volumes below, 3 + 4 = 7.
    p.CurrentPosition = -100;   // the credit table's profit takes the absolute position
    p.TotalPosCost = 900;
    p.HistoryPosFrozen = 3;
    p.TodayBSPosFrozen = 4;
    p.CreditBuyAmount = 1234.5;
    r.lastPrice = 10;
    // The market value is set by hand and does not match 100 x 10. The share uses it as it stands:
    // 50000 / 200000 = 25%.
    r.marketValue = 50000;
    const std::any row(&r);
    EXPECT_EQ(h.getColumnValueDisplayRole(8, row, &credit), QStringLiteral("100.00"));
    EXPECT_EQ(h.getColumnValueDisplayRole(20, row, &credit), QStringLiteral("7"));
    EXPECT_EQ(h.getColumnValueDisplayRole(24, row, &credit), QStringLiteral("1234.50"));
    EXPECT_EQ(h.getColumnValueDisplayRole(32, row, &credit), QString());   // no totals yet
    // Totals are needed as the divisor of the share, so column 32 stays empty until the account
    // has them.
    credit.hasTotals = true;
    credit.creditTotals.totalMarketValue = 200000;
    EXPECT_EQ(h.getColumnValueDisplayRole(32, row, &credit), QStringLiteral("25.00%"));
    EXPECT_EQ(h.getColumnValueUserRole(32, row, &credit), QVariant(25.0));
    EXPECT_EQ(h.getColumnValueUserRoleOffset(1, 0, row, &credit), QVariant(QStringLiteral("000001.SZ")));
    EXPECT_EQ(h.getColumnValueUserRoleOffset(2, 7, row, &credit), QVariant(0));
}

TEST_F(PositionColumnsTest, VariantsStartNarrowAndKeyBySecurity)
{
    StockCIwidPositionTableHeader ci;
    StockPurRedWidPositionTableHeader pr;
    CreditCIwidPositionTableHeader cci;
    CreditPurRedWidPositionTableHeader cpr;
    StockPositionField r = holding();
    const std::any row(&r);
    // The element type is spelled out because pointers to four different classes cannot be deduced
    // as one list type.
    for (TableHeader *h : std::initializer_list<TableHeader *>{&ci, &pr, &cci, &cpr}) {
        for (const ColProperty *c : h->getColumns())
            EXPECT_EQ(c->width, 80) << h->getName().toStdString();
    }
    EXPECT_EQ(ci.getName(), QStringLiteral("THStockCIPosition"));
    EXPECT_EQ(cpr.getName(), QStringLiteral("THCreditPRPosition"));
    // Only the starting width is narrowed to 80; defaultWidth keeps its own value.
    EXPECT_EQ(ci.findColumn(2)->defaultWidth, 120);
    // The variants drop the shareholder from the key: "600000_1" where the base table gives
    // "600000_1_A001". Two holdings of one security under different shareholders therefore share a
    // key here.
    EXPECT_EQ(ci.getHiddenColumnValue(Qt::DisplayRole, row, &ud), QVariant(QStringLiteral("600000_1")));
    EXPECT_EQ(pr.getHiddenColumnValue(Qt::UserRole, row, &ud), QVariant(QStringLiteral("600000_1")));
    EXPECT_FALSE(ci.getHiddenColumnValue(1, row, &ud).isValid());
    // The cells themselves are the same as in the base table: the same row again gives 5%.
    EXPECT_EQ(ci.getColumnValueDisplayRole(10, row, &ud), QStringLiteral("5.00%"));
}

// The order tables: one record of each account kind through every column.

#include "columns_support.h"
#include "table/OrderTableHeaders.h"

#include "shell/TableColumnRegistry.h"

using namespace LOZ_SC_Space;
using namespace columntest;

namespace {

// Tests share one stock account that knows a single security, 600000_1. gtest builds a fresh
// fixture for each test, so names, digits and keys added in one test do not reach the next.
class OrderColumnsTest : public ::testing::Test
{
protected:
    ColumnStore stock{ApiType_Stock};

    // The figures agree with each other: 300 traded and 700 cancelled make up the 1000 ordered,
    // and 300 x 10.5 gives the amount 3150. Change one and the expected cells have to follow. Each
    // call makes its own record, so two rows from here can be altered independently.
    StockOrderField cancelledSell()
    {
        StockOrderField r;
        r.orderRecord = std::make_shared<MIRUSTOCKAPI::CMIRUMkplOrderField>();
        auto &o = *r.orderRecord;
        put(o.InsertTime, QStringLiteral("09:30:01"));
        put(o.SecurityID, QStringLiteral("600000"));
        o.ExchangeID = '1';
        o.Direction = '1';
        o.LimitPrice = 10.5;
        o.VolumeTotalOriginal = 1000;
        o.VolumeTraded = 300;
        o.VolumeCanceled = 700;
        put(o.OrderSysID, QStringLiteral("S100"));
        o.OrderStatus = '6';
        put(o.StatusMsg, QStringLiteral("用户撤单"));
        put(o.CancelTime, QStringLiteral("09:45:00"));
        // Price type, time condition and volume condition are read together: column 15 turns '2',
        // '3' and '1' into one text.
        o.OrderPriceType = '2';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        o.OrderType = '0';
        o.OrderSubmitStatus = '0';
        put(o.ShareholderID, QStringLiteral("A001"));
        put(o.InvestorID, QStringLiteral("100001"));
        r.tradeAmount = 3150;
        r.avgTradePrice = 10.5;
        put(r.firstTradeTime, QStringLiteral("09:31:00"));
        put(r.lastTradeTime, QStringLiteral("09:40:00"));
        r.seqNo = 42;
        return r;
    }

    void SetUp() override
    {
        // Keys are SecurityID, an underscore and ExchangeID. The 2 digits set the limit price's
        // decimals, "10.50".
        stock.names.insert(QStringLiteral("600000_1"), QStringLiteral("浦发银行"));
        stock.digits.insert(QStringLiteral("600000_1"), 2);
    }
};

} // namespace

TEST_F(OrderColumnsTest, StockOrderEveryColumn)
{
    StockOrderTableHeader h;
    // This is the declared order, not the id order: 15 and 8 come right after 3. Code that needs a
    // column should go by id, not by position.
    EXPECT_EQ(columnIds(h), (QList<int>{0, 1, 2, 3, 15, 8, 4, 5, 6, 7, 9, 10, 11, 12, 19, 20, 13, 14, 16, 17, 18}));
    StockOrderField r = cancelledSell();
    const std::any row(&r);
    // Expected texts for codes come from the same Util functions, so a change of wording does not
    // break the test. What is checked is that the column passes the right account kind and codes.
    const QString status = Util::ParseOrderStatus(ApiType_Stock, '6');
    // Column 9 is what is still open, 1000 - 300 - 700 = 0. The average price in column 11 has one
    // decimal more than the limit price: "10.500" against "10.50". Coded columns sort by the code,
    // not by the text shown.
    checkCells(h, row, &stock,
               {{0, "09:30:01", "09:30:01"},
                {1, "600000", "600000", true, "600000.SH"},
                {2, "浦发银行", "浦发银行"},
                {3, Util::ParseDirection(ApiType_Stock, '1'), code('1')},
                {4, "10.50", 10.5},
                {5, "1000", 1000},
                {6, "300", 300},
                {7, "3150.00", 3150.0},
                {8, status + ":用户撤单", code('6')},
                {9, "0", 0},
                {10, "09:45:00", "09:45:00"},
                {11, "10.500", 10.5},
                {12, "S100", "S100"},
                {13, "09:31:00", "09:31:00", false},
                {14, "09:40:00", "09:40:00", false},
                {15, Util::ParseExchangeOrderPriceType(ApiType_Stock, '2', '3', '1', false),
                 Util::ParseExchangeOrderPriceType(ApiType_Stock, '2', '3', '1', false)},
                {16, Util::ParseOrderType(ApiType_Stock, '0'), code('0'), false},
                {17, "用户撤单", "用户撤单", false},
                {18, Util::ParseOrderSubmitStatus(ApiType_Stock, '0'), code('0'), false},
                {19, "A001", "A001", false},
                {20, "100001", "100001", false}});
    // The hidden value depends on the role: the display role gives the order number, the user role
    // the sequence number 42, and the next role gives nothing.
    EXPECT_EQ(h.getHiddenColumnValue(Qt::DisplayRole, row, &stock), QVariant(QStringLiteral("S100")));
    EXPECT_EQ(h.getHiddenColumnValue(Qt::UserRole, row, &stock), QVariant(42));
    EXPECT_FALSE(h.getHiddenColumnValue(Qt::UserRole + 1, row, &stock).isValid());
    // An unknown id yields an empty text and an invalid sort value, so callers need no check of
    // their own before asking.
    EXPECT_EQ(h.getColumnValueDisplayRole(99, row, &stock), QString());
    EXPECT_FALSE(h.getColumnValueUserRole(99, row, &stock).isValid());
}

TEST_F(OrderColumnsTest, StockOrderEdgeCases)
{
    StockOrderTableHeader h;
    StockOrderField r = cancelledSell();
    const std::any row(&r);

    // No trades: dashes for amount, price and times; 0.00001 still counts as none.
    for (double avg : {0.0, 0.00001}) {
        // The row is wrapped once by pointer, so each change made here is visible through the same
        // std::any. An exact comparison with zero would let 0.00001 through as a price.
        r.avgTradePrice = avg;
        r.tradeAmount = 0;
        EXPECT_EQ(h.getColumnValueDisplayRole(7, row, &stock), QStringLiteral("-"));
        EXPECT_EQ(h.getColumnValueDisplayRole(11, row, &stock), QStringLiteral("-"));
    }
    // A NUL in the first character makes each time an empty string. The text becomes a dash, but
    // the sort value of column 13 stays an empty string, so "-" never gets into its sorting.
    r.firstTradeTime[0] = r.lastTradeTime[0] = r.orderRecord->CancelTime[0] = '\0';
    EXPECT_EQ(h.getColumnValueDisplayRole(13, row, &stock), QStringLiteral("-"));
    EXPECT_EQ(h.getColumnValueUserRole(13, row, &stock), QVariant(QString()));
    EXPECT_EQ(h.getColumnValueDisplayRole(10, row, &stock), QStringLiteral("-"));

    // The message follows only a cancelled or rejected status.
    r.orderRecord->StatusMsg[0] = '\0';
    // With no message the status stands alone, without a trailing colon.
    EXPECT_EQ(h.getColumnValueDisplayRole(8, row, &stock), Util::ParseOrderStatus(ApiType_Stock, '6'));
    put(r.orderRecord->StatusMsg, QStringLiteral("部分成交了"));
    // The message is still filled in here, so only the status '3' keeps it out of the text.
    r.orderRecord->OrderStatus = '3';
    EXPECT_EQ(h.getColumnValueDisplayRole(8, row, &stock), Util::ParseOrderStatus(ApiType_Stock, '3'));

    // An order the counter refused before the exchange reads as refused with
    // the counter's reason, not as cancelled; its code still sorts as '6'.
    StockOrderField refused = cancelledSell();
    refused.isLocalReject = true;
    put(refused.orderRecord->StatusMsg, QStringLiteral("可用资金不足"));
    const std::any refusedRow(&refused);
    EXPECT_EQ(h.getColumnValueDisplayRole(8, refusedRow, &stock), QStringLiteral("废单(柜台拒绝):可用资金不足"));
    EXPECT_EQ(h.getColumnValueUserRole(8, refusedRow, &stock), code('6'));
    // The credit table has its own header and row type, so the rule is checked again there. Only
    // the fields that column 8 reads are filled.
    CreditOrderTableHeader credit;
    ColumnStore creditStore{ApiType_Credit};
    CreditOrderField creditRefused;
    creditRefused.orderRecord = std::make_shared<MIRUCREDITAPI::CMIRUMkplOrderField>();
    creditRefused.orderRecord->OrderStatus = '6';
    creditRefused.isLocalReject = true;
    put(creditRefused.orderRecord->StatusMsg, QStringLiteral("融资额度不足"));
    EXPECT_EQ(credit.getColumnValueDisplayRole(8, std::any(&creditRefused), &creditStore),
              QStringLiteral("废单(柜台拒绝):融资额度不足"));

    // Hong Kong connect: the lot type precedes the side.
    const QString sell = Util::ParseDirection(ApiType_Stock, '1');
    // For each lot type the side is read twice, first without and then with the security in
    // hkConnectKeys. The keys are cleared at the end of each pass, otherwise the next one would
    // fail its "not Hong Kong connect" check. Lot type '2' adds no prefix.
    for (auto [lot, prefix] : {std::pair<char, QString>{'0', "碎股"}, {'1', "整手"}, {'2', ""}}) {
        r.orderRecord->LotType = lot;
        EXPECT_EQ(h.getColumnValueDisplayRole(3, row, &stock), sell) << "not Hong Kong connect";
        stock.hkConnectKeys.insert(QStringLiteral("600000_1"));
        EXPECT_EQ(h.getColumnValueDisplayRole(3, row, &stock), prefix + sell);
        stock.hkConnectKeys.clear();
    }

    // A tender acceptance shows the tender's name; its sort value stays the security's.
    r.orderRecord->Direction = 'E';
    r.orderRecord->LimitPrice = 123456.0;
    auto *tender = new MIRUSTOCKAPI::CMIRUMkplTenderInfoField{};
    put(tender->TenderName, QStringLiteral("收购人甲"));
    stock.getStockTenderInfo().insert(Util::GetTenderInfoKeyFromOrder("600000", '1', 123456.0), tender);
    EXPECT_EQ(h.getColumnValueDisplayRole(2, row, &stock), QStringLiteral("收购人甲"));
    // With this other price the name is empty; it does not fall back to the security's name.
    r.orderRecord->LimitPrice = 1234567890.0;
    EXPECT_EQ(h.getColumnValueDisplayRole(2, row, &stock), QString());
    EXPECT_EQ(h.getColumnValueUserRole(2, row, &stock), QVariant(QStringLiteral("浦发银行")));

    // A row without its record: nothing.
    StockOrderField empty;
    const std::any none(&empty);
    EXPECT_EQ(h.getColumnValueDisplayRole(1, none, &stock), QString());
    EXPECT_FALSE(h.getColumnValueUserRole(1, none, &stock).isValid());
    EXPECT_FALSE(h.getColumnValueUserRoleOffset(1, 1, none, &stock).isValid());
    EXPECT_FALSE(h.getHiddenColumnValue(Qt::DisplayRole, none, &stock).isValid());
}

TEST_F(OrderColumnsTest, CreditOrderColumns)
{
    ColumnStore credit(ApiType_Credit);
    credit.names.insert(QStringLiteral("000001_2"), QStringLiteral("平安银行"));
    CreditOrderTableHeader h;
    // Ids are local to a table: the order number is column 12 for stock orders but 18 here, so an
    // id cannot be carried over from one table to the other.
    EXPECT_EQ(columnIds(h), (QList<int>{0, 1, 2, 3, 14, 8, 4, 5, 6, 7, 9, 10, 11, 12, 13, 15, 18, 16, 17}));
    // Only some fields are filled; the empty ones are part of the test. Column 12 reads as a dash
    // and column 16 as an empty text, though both sort as an empty string.
    CreditOrderField r;
    r.orderRecord = std::make_shared<MIRUCREDITAPI::CMIRUMkplOrderField>();
    auto &o = *r.orderRecord;
    put(o.SecurityID, QStringLiteral("000001"));
    o.ExchangeID = '2';
    o.Direction = '0';
    o.CreditPositionType = '1';
    o.OrderStatus = '0';
    put(o.OrderSysID, QStringLiteral("C7"));
    // Both values have more decimals than are shown. The text rounds them, 12.34567 to "12.3457"
    // and 1234.567 to "1234.57", while the sort value keeps the full number.
    r.avgTradePrice = 12.34567;
    r.tradeAmount = 1234.567;
    const std::any row(&r);
    checkCells(h, row, &credit,
               {{1, "000001", "000001", true, "000001.SZ"},
                {2, "平安银行", "平安银行"},
                {3, Util::ParseDirection(ApiType_Credit, '0'), code('0')},
                {7, "1234.57", 1234.567},
                {11, "12.3457", 12.34567},
                {12, "-", QString()},
                {15, Util::ParseCreditQuotaType('1'), code('1')},
                {16, "", QString(), false},
                {18, "C7", "C7"}});
    EXPECT_EQ(h.findColumn(18)->defaultWidth, 100);
}

TEST_F(OrderColumnsTest, OptionOrderColumns)
{
    ColumnStore option(ApiType_SOption);
    // The spaces around the name are deliberate: both the text and the sort value have to come
    // back trimmed.
    option.names.insert(QStringLiteral("10004001_1"), QStringLiteral(" 50ETF购4月3000 "));
    option.digits.insert(QStringLiteral("10004001_1"), 4);
    SOptionOrderTableHeader h;
    EXPECT_EQ(h.getColumns().size(), 19);
    // Id 6 is not used in this table, so a loop over ids has to allow for a null column.
    EXPECT_EQ(h.findColumn(6), nullptr);
    SOptionOrderField r;
    r.orderRecord = std::make_shared<MIRUSPAPI::CMIRUMkplSPOrderField>();
    auto &o = *r.orderRecord;
    put(o.SecurityID, QStringLiteral("10004001"));
    o.ExchangeID = '1';
    o.Direction = '0';
    o.OffsetFlag = '0';
    o.HedgeFlag = '1';
    o.LimitPrice = 0.1234;
    // Column 10 is the open volume, 10 - 4 = 6. The average 0.1 shows as "0.1000" with the
    // contract's four digits, without the extra decimal of the stock table.
    o.VolumeTotalOriginal = 10;
    o.VolumeTraded = 4;
    o.OrderStatus = '1';
    r.avgTradePrice = 0.1;
    const std::any row(&r);
    checkCells(h, row, &option,
               {{1, "10004001", "10004001"},
                {2, "50ETF购4月3000", "50ETF购4月3000"},
                {4, Util::ParseOffsetFlag('0'), code('0')},
                {5, Util::ParseHedgeFlag('1'), code('1')},
                {7, "0.1234", 0.1234},
                {10, "6", 6},
                {15, "0.1000", 0.1},
                {16, Util::ParseExchangeName(ApiType_SOption, '1'), code('1'), false},
                {18, "", QString(), false}});
}

TEST_F(OrderColumnsTest, RevocableVariantsNarrowTheirBaseTables)
{
    // The variant keeps the ids of the stock order table but shows fewer of them and starts with
    // other widths.
    StockCIwidTodayRevocableOrderTableHeader h;
    EXPECT_EQ(h.getName(), QStringLiteral("THStockCITodayRevocableOrder"));
    h.initUserColumn();
    QList<int> shown;
    for (const ColProperty *c : h.getShowColumns())
        shown.append(c->id);
    EXPECT_EQ(shown, (QList<int>{0, 1, 2, 3, 15, 8, 4, 5, 6, 12}));
    for (const ColProperty *c : h.getColumns()) {
        // Column 8 starts at 100, column 12 at 120 and the rest at 80. The defaultWidth checked
        // below is a separate value and stays at 150.
        EXPECT_EQ(c->width, c->id == 8 ? 100 : c->id == 12 ? 120 : 80) << c->id;
    }
    EXPECT_EQ(h.findColumn(8)->defaultWidth, 150);
    EXPECT_EQ(h.findColumn(12)->defaultWidth, 150);

    CreditCIwidTodayRevocableOrderTableHeader c;
    c.initUserColumn();
    // The list is reused, so without the clear the stock ids would still stand in front of the
    // credit ones.
    shown.clear();
    for (const ColProperty *col : c.getShowColumns())
        shown.append(col->id);
    EXPECT_EQ(shown, (QList<int>{0, 1, 2, 3, 14, 8, 4, 5, 6, 15, 18}));
    EXPECT_EQ(c.findColumn(18)->width, 120);

    // The registry builds every order table of the stock and credit kinds.
    TableColumnRegistry registry;
    for (const char *id : {"THStockOrder", "THCreditOrder", "THStockCITodayRevocableOrder",
                           "THCreditCITodayRevocableOrder"}) {
        // False is the expected answer even though the header is built. The pointer check after it
        // is an ASSERT because the last line dereferences the result.
        EXPECT_FALSE(registry.initTableHeader(QString::fromLatin1(id), nullptr));
        ASSERT_NE(registry.tableHeader(QString::fromLatin1(id)), nullptr);
        EXPECT_EQ(registry.tableHeader(QString::fromLatin1(id))->getName(), QString::fromLatin1(id));
    }
}

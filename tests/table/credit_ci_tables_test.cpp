// The debt, quota and stock position tables of the margin variant of the
// quick buy/sell panel.

#include "table/CreditCITableHeaders.h"
#include "shell/TableColumnRegistry.h"

#include "TestUserData.h"

#include "MiruCreditTraderApi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace LOZ_SC_Space;
using namespace MIRUCREDITAPI;

namespace {

template <size_t N>
void put(char (&dst)[N], const char *text)
{
    // Clearing the whole array and copying at most N - 1 bytes keeps the last byte zero, so a text
    // that is too long is cut and still terminated. It also removes what is left of a longer
    // earlier value.
    std::memset(dst, 0, N);
    std::memcpy(dst, text, std::min(std::strlen(text), N - 1));
}

class CreditTables : public ::testing::Test
{
protected:
    lantest::TestUserData ud{ApiType_Credit};

    // Only this one security has a name; any other shows a dash in the name column.
    void SetUp() override { ud.names.insert(QStringLiteral("600000_1"), QStringLiteral("浦发银行")); }

    // Writes each column as id, title and a trailing "-" when it is hidden by default, in column
    // order. One list comparison therefore pins all four properties.
    static QStringList titles(TableHeader &h)
    {
        QStringList out;
        for (const ColProperty *c : h.getColumns())
            out.append(QStringLiteral("%1:%2%3").arg(c->id).arg(c->name).arg(c->isDefaultShow ? "" : "-"));
        return out;
    }
};

// One record serves both debt tables: the buy table reads the money fields and the sell table the
// volume fields. UnpaidAmount and UnpaidInterestFee have a fraction of a fen, which makes the
// rounding visible.
CMIRUMkplCreditDebtField debt()
{
    CMIRUMkplCreditDebtField d{};
    put(d.DebtNo, "D202703010001");
    put(d.SecurityID, "600000");
    d.ExchangeID = '1';
    d.DebtType = '0';
    d.DebtStatus = '0';
    d.CreditPositionType = '1';
    put(d.EndDate, "20270901");
    d.DebtAmount = 12000.0;
    d.UnpaidAmount = 10.001;
    d.UnpaidTradeFee = 0.07;
    d.UnpaidInterestFee = 1.234;
    d.DebtVolume = 1000;
    d.UnpaidVolume = 600;
    d.RepayUntradeVolume = 200;
    d.ExtendTimes = 2;
    return d;
}

TEST_F(CreditTables, DebtColumns)
{
    CreditCIwidCreditBuyDebtTableHeader buyDebts;
    CreditCIwidCreditSellDebtTableHeader sellDebts;
    TableHeader &buy = buyDebts;
    TableHeader &sell = sellDebts;
    EXPECT_EQ(QStringLiteral("THCreditCICreditBuyDebt"), buy.getName());
    EXPECT_EQ(QStringLiteral("THCreditCICreditSellDebt"), sell.getName());
    EXPECT_EQ(QStringList({"0:证券代码", "1:证券名称", "2:负债类型", "3:头寸类型", "4:状态", "5:总负债金额",
                           "6:未还负债", "7:未还交易费", "8:未还利息费", "9:到期日", "10:负债编号", "11:账号-",
                           "12:股东号-", "13:交易所-", "14:开仓日期-", "15:开仓时间-", "16:已展期次数-"}),
              titles(buy));
    EXPECT_EQ(QStringList({"0:证券代码", "1:证券名称", "2:负债类型", "3:头寸类型", "4:状态", "5:总负债数量",
                           "6:未还负债", "7:未还费用", "8:还券未成交", "9:到期日", "10:负债编号", "11:账号-",
                           "12:股东号-", "13:交易所-", "14:开仓日期-", "15:开仓时间-", "16:已展期次数-"}),
              titles(sell));
    // The debt number is long and gets a wider column. The name is aligned to the left, the debt
    // type to the right.
    EXPECT_EQ(170, buy.findColumn(10)->width);
    EXPECT_EQ(Qt::AlignLeft | Qt::AlignVCenter, buy.findColumn(1)->alignment);
    EXPECT_EQ(Qt::AlignRight | Qt::AlignVCenter, buy.findColumn(2)->alignment);

    CMIRUMkplCreditDebtField d = debt();
    // The row points at d, so the changes made to d further down are seen without building a new
    // row.
    const std::any row = &d;
    // Unpaid money is rounded up to the next fen, so 10.001 shows as 10.01 and 1.234 as 1.24. A
    // whole 0.07 has to stay 0.07, although 0.07 x 100 is slightly above 7 as a double and a bare
    // ceil would make it 0.08. From column 5 to 8 the tables read different fields under the same
    // ids, and id 17 does not exist.
    struct Case {
        int id;
        const char *buyText;
        const char *sellText;
    } cases[] = {
        {0, "600000", "600000"},   {1, "浦发银行", "浦发银行"}, {2, "融资买入", "融资买入"}, {3, "专项", "专项"},
        {4, "未了结", "未了结"},   {5, "12000.00", "1000"},    {6, "10.01", "600"},        {7, "0.07", "1.24"},
        {8, "1.24", "200"},        {9, "20270901", "20270901"}, {10, "D202703010001", "D202703010001"},
        {13, "上海", "上海"},      {16, "2", "2"},              {17, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(QString::fromUtf8(c.buyText), buy.getColumnValueDisplayRole(c.id, row, &ud)) << c.id;
        EXPECT_EQ(QString::fromUtf8(c.sellText), sell.getColumnValueDisplayRole(c.id, row, &ud)) << c.id;
    }
    // Sorting keeps the raw value; codes sort by their character.
    EXPECT_EQ(QVariant(10.001), buy.getColumnValueUserRole(6, row, &ud));
    EXPECT_EQ(QVariant(600), sell.getColumnValueUserRole(6, row, &ud));
    // The text of this column is a translated name, but the sort value is the code's character
    // number.
    EXPECT_EQ(QVariant(int('1')), buy.getColumnValueUserRole(3, row, &ud));
    EXPECT_EQ(QVariant(int('1')), buy.getColumnValueUserRole(13, row, &ud));
    EXPECT_FALSE(buy.getColumnValueUserRole(17, row, &ud).isValid());

    // Unknown codes and a security the account does not know.
    d.DebtType = 'x';
    // The fallbacks differ by column: an unknown debt type or name gives "-", an unknown exchange
    // gives 未知.
    d.ExchangeID = '9';
    put(d.SecurityID, "600999");
    EXPECT_EQ(QStringLiteral("-"), buy.getColumnValueDisplayRole(2, row, &ud));
    EXPECT_EQ(QStringLiteral("-"), buy.getColumnValueDisplayRole(1, row, &ud));
    EXPECT_EQ(QStringLiteral("未知"), buy.getColumnValueDisplayRole(13, row, &ud));
}

TEST_F(CreditTables, ExportKeyAndNullRows)
{
    CreditCIwidCreditBuyDebtTableHeader buyDebts;
    TableHeader &buy = buyDebts;
    CMIRUMkplCreditDebtField d = debt();
    const std::any row = &d;
    // Export adds the exchange suffix to the code, although the cell shows the bare 600000.
    EXPECT_EQ(QVariant(QStringLiteral("600000.SH")), buy.columnValue(Qt::UserRole + 1, 0, row, &ud));
    // Export takes the rounded cell text, not the raw 10.001 used for sorting, so an exported file
    // agrees with the screen.
    EXPECT_EQ(QVariant(QStringLiteral("10.01")), buy.columnValue(Qt::UserRole + 1, 6, row, &ud));
    // The debt number alone identifies a row, and both hidden roles return it.
    EXPECT_EQ(QVariant(QStringLiteral("D202703010001")), buy.getHiddenColumnValue(Qt::DisplayRole, row, &ud));
    EXPECT_EQ(QVariant(QStringLiteral("D202703010001")), buy.getHiddenColumnValue(Qt::UserRole, row, &ud));
    EXPECT_FALSE(buy.getHiddenColumnValue(Qt::UserRole + 1, row, &ud).isValid());

    // The any holds the right pointer type with a null value, so the type check passes and the
    // columns have to test the pointer themselves.
    const std::any none = static_cast<CMIRUMkplCreditDebtField *>(nullptr);
    EXPECT_EQ(QString(), buy.getColumnValueDisplayRole(0, none, &ud));
    EXPECT_FALSE(buy.getColumnValueUserRole(0, none, &ud).isValid());
    EXPECT_FALSE(buy.getColumnValueUserRoleOffset(1, 0, none, &ud).isValid());
    EXPECT_FALSE(buy.getHiddenColumnValue(Qt::DisplayRole, none, &ud).isValid());
}

TEST_F(CreditTables, QuotaColumnsAndKey)
{
    CreditCIwidCreditSellQuotaTableHeader quotas;
    TableHeader &quota = quotas;
    EXPECT_EQ(QStringLiteral("THCreditCICreditSellQuota"), quota.getName());
    // Id 8 comes fifth, before the hidden columns, so column order does not follow id order.
    EXPECT_EQ(QStringList({"0:证券代码", "1:证券名称", "2:头寸类型", "3:可融数量", "8:到期日", "4:总可融量-",
                           "5:已融出量-", "6:冻结数量-", "7:交易所-"}),
              titles(quota));
    CMIRUMkplCreditPositionQuotaField q{};
    put(q.SecurityID, "600000");
    q.ExchangeID = '1';
    q.CreditPositionType = '0';
    q.TotalQuota = 1000;
    const std::any row = &q;
    struct Case {
        int lent, frozen;
        const char *left;
    } cases[] = {{300, 200, "500"}, {900, 200, "-100"}};
    // What is left is the total minus lent minus frozen: 1000 - 300 - 200 = 500. With 900 lent the
    // result is -100, which is shown and sorted as it is, not raised to 0.
    for (const Case &c : cases) {
        q.UsedQuota = c.lent;
        q.FrozenQuota = c.frozen;
        EXPECT_EQ(QString::fromLatin1(c.left), quota.getColumnValueDisplayRole(3, row, &ud));
        EXPECT_EQ(QVariant(QString::fromLatin1(c.left).toInt()), quota.getColumnValueUserRole(3, row, &ud));
    }
    EXPECT_EQ(QStringLiteral("普通"), quota.getColumnValueDisplayRole(2, row, &ud));
    // The position type is part of the key, because one security can have both an ordinary and a
    // special quota.
    EXPECT_EQ(QVariant(QStringLiteral("600000_1_0")), quota.getHiddenColumnValue(Qt::DisplayRole, row, &ud));
}

TEST_F(CreditTables, StockPositionCostPrice)
{
    CreditCIwidStockPositionTableHeader positions;
    TableHeader &pos = positions;
    EXPECT_EQ(QStringLiteral("THCreditCIStockPosition"), pos.getName());
    EXPECT_EQ(QStringList({"0:证券代码", "1:证券名称", "2:当前持仓", "3:可卖数量", "4:持仓成本价", "5:昨仓不变-"}),
              titles(pos));
    for (const ColProperty *c : pos.getColumns())
        EXPECT_EQ(90, c->width);
    CMIRUMkplRspInquiryStockPositionField p{};
    put(p.SecurityID, "600000");
    p.ExchangeID = '1';
    p.HistoryPos = 400;
    const std::any row = &p;
    // CurrentPosition is still 0, so the cost price is given as 0 instead of dividing by it.
    EXPECT_EQ(QStringLiteral("0"), pos.getColumnValueDisplayRole(4, row, &ud));
    EXPECT_EQ(QVariant(0), pos.getColumnValueUserRole(4, row, &ud));
    p.CurrentPosition = 300;
    // The price is the cost over the current position, 3000.5 / 300 = 10.00166..., shown with four
    // decimals as 10.0017. HistoryPos plays no part in it.
    p.PositionCost = 3000.5;
    EXPECT_EQ(QStringLiteral("10.0017"), pos.getColumnValueDisplayRole(4, row, &ud));
    // Sorting uses the unrounded quotient, so two prices that look the same in the cell can still
    // be ordered.
    EXPECT_DOUBLE_EQ(3000.5 / 300, pos.getColumnValueUserRole(4, row, &ud).toDouble());
    EXPECT_EQ(QStringLiteral("400"), pos.getColumnValueDisplayRole(5, row, &ud));
    EXPECT_EQ(QVariant(QStringLiteral("600000_1")), pos.getHiddenColumnValue(Qt::UserRole, row, &ud));
    EXPECT_EQ(QVariant(QStringLiteral("600000.SH")), pos.columnValue(Qt::UserRole + 1, 0, row, &ud));
}

TEST_F(CreditTables, RegistryBuildsTheTablesByTheirIds)
{
    TableColumnRegistry registry;
    for (const char *id : {"THCreditCICreditBuyDebt", "THCreditCICreditSellDebt", "THCreditCICreditSellQuota",
                           "THCreditCIStockPosition"}) {
        // The result is false although the table is built, so the pointer on the next line is the
        // real check.
        EXPECT_FALSE(registry.initTableHeader(QString::fromLatin1(id), nullptr));
        ASSERT_NE(nullptr, registry.tableHeader(QString::fromLatin1(id))) << id;
    }
}

} // namespace

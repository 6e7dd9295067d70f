// Bond conversion, bond put-back and rights issue tables (stock and credit
// twins), the credit query tables and the credit transfer record tables.

#include "table/BondRightsTableHeaders.h"
#include "table/CreditBSCollateralTransferField.h"
#include "table/CreditQueryTableHeaders.h"
#include "table/CreditTransferTableHeaders.h"
#include "shell/TableColumnRegistry.h"

#include "columns_support.h"

#include "MiruCreditTraderApi.h"
#include "MiruStockTraderApi.h"

using namespace LOZ_SC_Space;
using columntest::Cell;
using columntest::checkCells;
using columntest::code;
using columntest::put;

namespace {

const QVariant kNone;

// Knows two names and holds 300 of every Shanghai security.
class Account : public lantest::TestUserData
{
public:
    // The keys join code and exchange character with an underscore, so a name is known for one
    // exchange only: 110059 has one under "110059_1" and none under "110059_2". Cells that show a
    // dash for the name rely on their key being absent here.
    explicit Account(ApiType type) : TestUserData(type)
    {
        names.insert(QStringLiteral("110059_1"), QStringLiteral("浦发转债"));
        names.insert(QStringLiteral("000001_2"), QStringLiteral("平安银行"));
    }
    // Logs the ids asked for in call order, repeats included, so a test can tell which of a row's
    // codes a table used for its holding column. Compare with contains() or remove duplicates
    // first, because the log grows with each read of that column.
    QList<QString> asked;
    int vGetAvailablePosition(const char *id, char exchange) override
    {
        // Recorded before the exchange is looked at, so a request that ends in 0 is logged too.
        asked.append(QString::fromLatin1(id));
        return exchange == '1' ? 300 : 0;
    }
};

// "id:title:width:L|R" per declared column, in declaration order.
QStringList layout(const TableHeader &h)
{
    // Follows the order of getColumns(), so a comparison with this list fixes the column order as
    // well as the ids. The two can differ: the transfer record tables declare id 7 before id 6.
    // Alignment must match exactly, so a column without vertical centring comes out as "?" even
    // when it is left or right aligned.
    QStringList out;
    for (const ColProperty *c : h.getColumns())
        out.append(QStringLiteral("%1:%2:%3:%4")
                       .arg(c->id)
                       .arg(c->name)
                       .arg(c->width)
                       .arg(c->alignment == (Qt::AlignLeft | Qt::AlignVCenter) ? "L"
                            : c->alignment == (Qt::AlignRight | Qt::AlignVCenter) ? "R" : "?"));
    return out;
}

// Shared check for the two ways a cell can have no value: an id the table does not declare, and a
// row pointer that is null. Callers pass the column count as the undeclared id, which works
// because the ids run from 0 without gaps: eleven columns use 0 to 10, so 11 is free. The null
// must be cast to the row's pointer type, since a bare nullptr would make the std::any hold
// std::nullptr_t instead of that type.
void checkUndeclaredAndNull(TableHeader &h, const std::any &row, const std::any &none, UserData *ud, int undeclared)
{
    // Several tests share this helper, so the trace adds the table id to a failure that would
    // otherwise point only at these lines.
    SCOPED_TRACE(h.getName().toStdString());
    // QString() compares equal to any empty string, so this accepts a null or an empty text. The
    // user role is stricter and must return an invalid QVariant, not an empty string or 0.
    EXPECT_EQ(QString(), h.getColumnValueDisplayRole(undeclared, row, ud));
    EXPECT_FALSE(h.getColumnValueUserRole(undeclared, row, ud).isValid());
    // The row is valid here; only the role is foreign. Hidden values are expected for the display
    // role and the user role, and the next role up must give nothing.
    EXPECT_FALSE(h.getHiddenColumnValue(Qt::UserRole + 1, row, ud).isValid());
    // Column 0 is declared in every table passed in, so an empty result here comes from the null
    // row and not from an unknown id.
    EXPECT_EQ(QString(), h.getColumnValueDisplayRole(0, none, ud));
    EXPECT_FALSE(h.getColumnValueUserRole(0, none, ud).isValid());
    EXPECT_FALSE(h.getHiddenColumnValue(Qt::DisplayRole, none, ud).isValid());
}

// ---------------------------------------------------------------- bond conversion, put-back, rights issue

template <class R>
R conversion()
{
    // The stock and credit structs share these member names, so one template fills either and the
    // twins get identical input. The braces zero whatever is not assigned below.
    R r{};
    // Exchange '1' gives the codes their ".SH" form, ends the hidden key in "_1" and makes the
    // account report a holding of 300.
    r.ExchangeID = '1';
    put(r.SecurityID, QStringLiteral("190059"));
    put(r.SecurityName, QStringLiteral("浦发转股"));
    put(r.BondSecurityID, QStringLiteral("110059"));
    r.ConvertPrice = 100;
    r.VolumeUnit = 10;
    r.MaxVolume = 100000;
    r.MinVolume = 10;
    put(r.BeginDate, QStringLiteral("20270101"));
    put(r.EndDate, QStringLiteral("20271231"));
    return r;
}

// Uses exchange '2', unlike the conversion row, so the same kind of columns are seen with ".SZ"
// codes and a holding of 0. The four dates all differ, so a column that reads a neighbouring date
// field fails the comparison.
template <class R>
R putback()
{
    R r{};
    r.ExchangeID = '2';
    put(r.SecurityID, QStringLiteral("182001"));
    put(r.SecurityName, QStringLiteral("平银回售"));
    put(r.BondSecurityID, QStringLiteral("000001"));
    // Has one decimal more than the column shows: the text is "100.234" while the user role value
    // keeps 100.2345.
    r.PutbackPrice = 100.2345;
    r.VolumeUnit = 10;
    r.MaxVolume = 5000;
    r.MinVolume = 10;
    put(r.BeginDate, QStringLiteral("20270301"));
    put(r.EndDate, QStringLiteral("20270307"));
    put(r.CancelBeginDate, QStringLiteral("20270302"));
    put(r.CancelEndDate, QStringLiteral("20270306"));
    return r;
}

// The placement code and the underlying code differ, which lets the test see which one the holding
// is asked for. The account has no name for 600000, so the "600000 浦发银行" cell has to take its name
// from the row.
template <class R>
R rational()
{
    R r{};
    r.ExchangeID = '1';
    put(r.SecurityID, QStringLiteral("700000"));
    put(r.SecurityName, QStringLiteral("浦发配债"));
    put(r.UnderlyingSecurityID, QStringLiteral("600000"));
    put(r.UnderlyingSecurityName, QStringLiteral("浦发银行"));
    r.Price = 12.345678;
    r.MinVolume = 1;
    r.MaxVolume = 900;
    r.VolumeUnit = 1;
    return r;
}

TEST(BondRightsTables, ConversionTwinsShowTheSameCells)
{
    StockCIwidBondConversionInfoTableHeader stockTable;
    CreditCIwidBondConversionInfoTableHeader creditTable;
    EXPECT_EQ(QStringLiteral("THStockCIBondConversionInfo"), stockTable.getName());
    EXPECT_EQ(QStringLiteral("THCreditCIBondConversionInfo"), creditTable.getName());
    // Both twins are compared with this one list, so a column changed in only one of them fails. A
    // wanted change has to be made in both headers and here.
    const QStringList expected = {"0:转股代码:80:L", "1:转股名称:80:L", "2:债券代码:80:L", "3:债券名称:80:L",
                                  "4:转股价格:80:R", "5:当前持仓:80:R", "6:开始日期:80:R", "7:结束日期:80:R",
                                  "8:单位数量:80:R", "9:转股上限:80:R", "10:转股下限:80:R"};
    EXPECT_EQ(expected, layout(stockTable));
    EXPECT_EQ(expected, layout(creditTable));

    // Each entry gives the column id, the display text and the user role value, which is the value
    // used for sorting. Numbers stay numbers there: the price shows "100.000" but sorts as 100.0.
    // Code columns also list the form with the exchange suffix. The row carries no bond name, so
    // column 3 must find "浦发转债" in the account under "110059_1".
    const std::vector<Cell> cells = {
        {0, "190059", QString("190059"), true, QString("190059.SH")},
        {1, "浦发转股", QString("浦发转股")},
        {2, "110059", QString("110059"), true, QString("110059.SH")},
        {3, "浦发转债", QString("浦发转债")},
        {4, "100.000", 100.0},
        {5, "300", 300},
        {6, "20270101", QString("20270101")},
        {7, "20271231", QString("20271231")},
        {8, "10", 10},
        {9, "100000", 100000},
        {10, "10", 10},
    };
    // One account per twin keeps the logs of requested ids apart, so the checks on stock.asked
    // further down see only what the stock table asked for.
    Account stock(ApiType_Stock), credit(ApiType_Credit);
    auto s = conversion<MIRUSTOCKAPI::CMIRUMkplBondConversionInfoField>();
    auto c = conversion<MIRUCREDITAPI::CMIRUMkplBondConversionInfoField>();
    // Base references give both twins the same static type, which the braced list in the loop
    // below needs: a list of pointers to two different header classes would not compile.
    TableHeader &st = stockTable;
    TableHeader &ct = creditTable;
    checkCells(st, &s, &stock, cells);
    checkCells(ct, &c, &credit, cells);
    // The holding is that of the bond, not of the conversion code.
    EXPECT_TRUE(stock.asked.contains(QStringLiteral("110059")));
    EXPECT_FALSE(stock.asked.contains(QStringLiteral("190059")));
    for (TableHeader *h : {&st, &ct}) {
        // The two row pointers have unrelated types, so each is wrapped in a std::any before the
        // conditional picks one. The wrapped type has to belong to the chosen table, hence the
        // pairing by header address.
        const std::any row = h == &st ? std::any(&s) : std::any(&c);
        UserData *ud = h == &st ? static_cast<UserData *>(&stock) : &credit;
        // The row key joins the conversion code and the exchange, not the bond code: 190059 on
        // exchange '1' gives "190059_1" for both roles.
        EXPECT_EQ(QVariant(QStringLiteral("190059_1")), h->getHiddenColumnValue(Qt::DisplayRole, row, ud));
        EXPECT_EQ(QVariant(QStringLiteral("190059_1")), h->getHiddenColumnValue(Qt::UserRole, row, ud));
        // The second argument is the column id. At offset 2 the price column returns its text
        // "100.000", where the plain user role returns the number 100.0.
        EXPECT_EQ(QVariant(QStringLiteral("100.000")), h->getColumnValueUserRoleOffset(2, 4, row, ud));
    }
    checkUndeclaredAndNull(st, &s, static_cast<MIRUSTOCKAPI::CMIRUMkplBondConversionInfoField *>(nullptr), &stock, 11);
    EXPECT_FALSE(st.getColumnValueUserRoleOffset(1, 2, static_cast<MIRUSTOCKAPI::CMIRUMkplBondConversionInfoField *>(nullptr), &stock).isValid());

    // A bond the account does not know, and one it holds nothing of.
    put(c.BondSecurityID, QStringLiteral("128001"));
    // Tables read the row through its pointer, so the edited struct is seen on the next call. The
    // new exchange changes two cells at once: the name key becomes "128001_2", which the account
    // lacks, and the holding request returns 0. An unknown name shows a dash, but a zero holding
    // shows "0".
    c.ExchangeID = '2';
    EXPECT_EQ(QStringLiteral("-"), ct.getColumnValueDisplayRole(3, &c, &credit));
    EXPECT_EQ(QStringLiteral("0"), ct.getColumnValueDisplayRole(5, &c, &credit));
}

TEST(BondRightsTables, PutbackTwins)
{
    StockCIwidBondPutbackInfoTableHeader stockTable;
    CreditCIwidBondPutbackInfoTableHeader creditTable;
    EXPECT_EQ(QStringLiteral("THStockCIBondPutbackInfo"), stockTable.getName());
    EXPECT_EQ(QStringLiteral("THCreditCIBondPutbackInfo"), creditTable.getName());
    const QStringList expected = {"0:回售代码:80:L",      "1:回售名称:80:L",      "2:债券代码:80:L",
                                  "3:债券名称:80:L",      "4:回售价格:80:R",      "5:当前持仓:80:R",
                                  "6:开始日期:80:R",      "7:结束日期:80:R",      "8:撤销开始日期:80:R",
                                  "9:撤销结束日期:80:R",  "10:单位数量:80:R",     "11:回售上限:80:R",
                                  "12:回售下限:80:R"};
    EXPECT_EQ(expected, layout(stockTable));
    EXPECT_EQ(expected, layout(creditTable));
    // Columns 6 to 9 hold the put-back dates first and the cancel dates after them. The name in
    // column 3 comes from the account entry "000001_2", and the holding is 0 because the row is on
    // exchange '2'.
    const std::vector<Cell> cells = {
        {0, "182001", QString("182001"), true, QString("182001.SZ")},
        {1, "平银回售", QString("平银回售")},
        {2, "000001", QString("000001"), true, QString("000001.SZ")},
        {3, "平安银行", QString("平安银行")},
        {4, "100.234", 100.2345},
        {5, "0", 0},
        {6, "20270301", QString("20270301")},
        {7, "20270307", QString("20270307")},
        {8, "20270302", QString("20270302")},
        {9, "20270306", QString("20270306")},
        {10, "10", 10},
        {11, "5000", 5000},
        {12, "10", 10},
    };
    Account stock(ApiType_Stock), credit(ApiType_Credit);
    auto s = putback<MIRUSTOCKAPI::CMIRUMkplBondPutbackInfoField>();
    auto c = putback<MIRUCREDITAPI::CMIRUMkplBondPutbackInfoField>();
    TableHeader &st = stockTable;
    TableHeader &ct = creditTable;
    checkCells(st, &s, &stock, cells);
    checkCells(ct, &c, &credit, cells);
    EXPECT_EQ(QVariant(QStringLiteral("182001_2")), ct.getHiddenColumnValue(Qt::UserRole, &c, &credit));
    checkUndeclaredAndNull(ct, &c, static_cast<MIRUCREDITAPI::CMIRUMkplBondPutbackInfoField *>(nullptr), &credit, 13);
}

TEST(BondRightsTables, RationalTwins)
{
    StockCIwidRationalInfoTableHeader stockTable;
    CreditCIwidRationalInfoTableHeader creditTable;
    EXPECT_EQ(QStringLiteral("THStockCIRationalInfo"), stockTable.getName());
    EXPECT_EQ(QStringLiteral("THCreditCIRationalInfo"), creditTable.getName());
    const QStringList expected = {"0:配售代码:80:L", "1:配售名称:80:L", "2:配售价格:80:R", "3:当前持仓:80:R",
                                  "4:配售上限:80:R", "5:配售下限:80:R", "6:单位数量:80:R", "7:基础证券:130:R"};
    EXPECT_EQ(expected, layout(stockTable));
    EXPECT_EQ(expected, layout(creditTable));
    const std::vector<Cell> cells = {
        {0, "700000", QString("700000"), true, QString("700000.SH")},
        {1, "浦发配债", QString("浦发配债")},
        {2, "12.3457", 12.345678},
        {3, "300", 300},
        {4, "900", 900},
        {5, "1", 1},
        {6, "1", 1},
        {7, "600000 浦发银行", QString("600000 浦发银行")},
    };
    Account stock(ApiType_Stock), credit(ApiType_Credit);
    auto s = rational<MIRUSTOCKAPI::CMIRUMkplRationalInfoField>();
    auto c = rational<MIRUCREDITAPI::CMIRUMkplRationalInfoField>();
    TableHeader &st = stockTable;
    TableHeader &ct = creditTable;
    checkCells(st, &s, &stock, cells);
    checkCells(ct, &c, &credit, cells);
    // Holding of the placement code, not of the underlying security.
    stock.asked.removeDuplicates();
    EXPECT_EQ(QList<QString>({QStringLiteral("700000")}), stock.asked);
    EXPECT_EQ(QVariant(QStringLiteral("700000_1")), st.getHiddenColumnValue(Qt::DisplayRole, &s, &stock));
    // Six significant digits, no trailing zeros.
    struct Price {
        double value;
        const char *text;
    } prices[] = {{5, "5"}, {12.345678, "12.3457"}, {1234567, "1.23457e+06"}};
    // Only the price changes between rounds. 12.345678 is cut to six digits as 12.3457, and
    // 1234567 has seven digits before the point, so it switches to exponent form as 1.23457e+06.
    for (const Price &p : prices) {
        s.Price = p.value;
        EXPECT_EQ(QString::fromLatin1(p.text), st.getColumnValueDisplayRole(2, &s, &stock));
    }
    checkUndeclaredAndNull(st, &s, static_cast<MIRUSTOCKAPI::CMIRUMkplRationalInfoField *>(nullptr), &stock, 8);
}

// ---------------------------------------------------------------- credit queries

TEST(CreditQueryTables, Debts)
{
    CreditReqwidCreditDebtTableHeader table;
    TableHeader &h = table;
    EXPECT_EQ(QStringLiteral("THCreditReqCreditDebt"), h.getName());
    EXPECT_EQ(QStringList({"0:到期日:80:L", "1:证券代码:80:L", "2:证券名称:80:L", "3:负债类型:80:L",
                           "4:头寸类型:80:L", "5:负债状态:80:L", "6:数量:80:R", "7:金额:100:R",
                           "8:未偿还数量:80:R", "9:未偿还金额:100:R", "10:未偿还交易费:80:R",
                           "11:未偿还息费:80:R", "12:还券未成交数量:80:R", "13:开仓日期:80:L",
                           "14:开仓时间:80:L", "15:负债编号:200:L"}),
              layout(h));
    MIRUCREDITAPI::CMIRUMkplCreditDebtField d{};
    put(d.DebtNo, QStringLiteral("D0001"));
    put(d.SecurityID, QStringLiteral("000001"));
    d.ExchangeID = '2';
    d.DebtType = '1';
    d.CreditPositionType = '0';
    d.DebtStatus = '1';
    put(d.EndDate, QStringLiteral("20270901"));
    put(d.OpenDate, QStringLiteral("20270301"));
    put(d.OpenTime, QStringLiteral("09:31:00"));
    d.DebtVolume = 1000;
    d.DebtAmount = 1234.5;
    d.UnpaidVolume = 400;
    // This amount and the trade fee below sit just above a whole cent, and their cells round up:
    // 100.001 shows as "100.01" and 0.004 as "0.01". The sort values keep the exact input. An
    // amount that already fits two decimals must not move, as 3.2 showing "3.20" confirms.
    d.UnpaidAmount = 100.001;
    d.UnpaidTradeFee = 0.004;
    d.UnpaidInterestFee = 3.2;
    d.RepayUntradeVolume = 200;
    Account ud(ApiType_Credit);
    // For columns that translate a code, such as debt type '1' shown as "融券卖出", the user role
    // value is the raw code and not the translated text.
    checkCells(h, &d, &ud,
               {
                   {0, "20270901", QString("20270901")},
                   {1, "000001", QString("000001"), true, QString("000001.SZ")},
                   {2, "平安银行", QString("平安银行")},
                   {3, "融券卖出", code('1')},
                   {4, "普通", code('0')},
                   {5, "已了结", code('1')},
                   {6, "1000", 1000},
                   {7, "1234.50", 1234.5},
                   {8, "400", 400},
                   {9, "100.01", 100.001},
                   {10, "0.01", 0.004},
                   {11, "3.20", 3.2},
                   {12, "200", 200},
                   {13, "20270301", QString("20270301")},
                   {14, "09:31:00", QString("09:31:00")},
                   {15, "D0001", QString("D0001")},
               });
    EXPECT_EQ(QVariant(QStringLiteral("D0001")), h.getHiddenColumnValue(Qt::DisplayRole, &d, &ud));
    EXPECT_EQ(QVariant(QStringLiteral("D0001")), h.getHiddenColumnValue(Qt::UserRole, &d, &ud));
    // 'x' is a code that none of the three columns translates, so each must fall back to a dash
    // instead of an empty cell or the raw character.
    d.DebtType = d.CreditPositionType = d.DebtStatus = 'x';
    for (int id : {3, 4, 5})
        EXPECT_EQ(QStringLiteral("-"), h.getColumnValueDisplayRole(id, &d, &ud)) << id;
    const auto none = static_cast<MIRUCREDITAPI::CMIRUMkplCreditDebtField *>(nullptr);
    checkUndeclaredAndNull(h, &d, none, &ud, 16);
    EXPECT_FALSE(h.getColumnValueUserRoleOffset(1, 1, none, &ud).isValid());
}

TEST(CreditQueryTables, BrokerSecurities)
{
    CreditReqwidBrokerSecurityTableHeader table;
    TableHeader &h = table;
    EXPECT_EQ(QStringLiteral("THCreditReqBrokerSecurity"), h.getName());
    EXPECT_EQ(QStringList({"0:证券代码:80:L", "1:证券名称:80:L", "2:交易所:50:L", "3:担保品:50:R",
                           "4:融资标的:50:R", "5:融券标的:50:R", "6:折算率:50:R", "7:融资保证金率:80:R",
                           "8:融券保证金率:80:R", "9:白名单:50:R", "10:最大展期数:80:R"}),
              layout(h));
    // The flags for financing and short selling are left at zero by the braces, and their columns
    // must show "否" with the value 0. Only the collateral flag is set, so a column reading the
    // wrong flag is noticed.
    MIRUCREDITAPI::CMIRUMkplBrokerCreditSecurityField s{};
    put(s.SecurityID, QStringLiteral("000001"));
    s.ExchangeID = '2';
    s.IsCollateral = 1;
    s.CollateralRatio = 0.655;
    s.FinancingMarginRatio = 1;
    s.ShortSellingMarginRatio = 0.5;
    s.MaxExtendTimes = 3;
    Account ud(ApiType_Credit);
    checkCells(h, &s, &ud,
               {
                   {0, "000001", QString("000001"), true, QString("000001.SZ")},
                   {1, "平安银行", QString("平安银行")},
                   {2, "深圳", code('2')},
                   {3, "是", 1},
                   {4, "否", 0},
                   {5, "否", 0},
                   {6, "0.66", 0.655},
                   {7, "1.00", 1.0},
                   {8, "0.50", 0.5},
                   {9, "否", 0},
                   {10, "3", 3},
               });
    EXPECT_EQ(QVariant(QStringLiteral("000001_2")), h.getHiddenColumnValue(Qt::UserRole, &s, &ud));
    // Zero and negative counts both read "不支持", and 1 is the first value shown as a number. The
    // user role still returns the raw count, so -1 and 0 remain distinct values behind the same
    // text.
    struct Rollovers {
        int times;
        const char *text;
    } rollovers[] = {{0, "不支持"}, {-1, "不支持"}, {1, "1"}};
    for (const Rollovers &r : rollovers) {
        s.MaxExtendTimes = r.times;
        EXPECT_EQ(QString::fromUtf8(r.text), h.getColumnValueDisplayRole(10, &s, &ud));
        EXPECT_EQ(QVariant(r.times), h.getColumnValueUserRole(10, &s, &ud));
    }
    // An unknown exchange has its own word here, unlike the unknown debt codes, which show a dash.
    s.ExchangeID = '7';
    EXPECT_EQ(QStringLiteral("未知"), h.getColumnValueDisplayRole(2, &s, &ud));
    checkUndeclaredAndNull(h, &s, static_cast<MIRUCREDITAPI::CMIRUMkplBrokerCreditSecurityField *>(nullptr), &ud, 11);
}

TEST(CreditQueryTables, InterestRates)
{
    CreditReqwidInterestRateTableHeader table;
    TableHeader &h = table;
    EXPECT_EQ(QStringLiteral("THCreditReqInterestRate"), h.getName());
    EXPECT_EQ(QStringList({"0:融资利率:80:R", "1:融券费率:80:R", "2:专项融资利率:80:R", "3:专项融券费率:80:R"}),
              layout(h));
    // Rates are stored as fractions and shown as percentages with two decimals: 0.0835 becomes
    // "8.35%", while the sort value stays 0.0835. A rate of zero is a real value and shows
    // "0.00%", not an empty cell.
    MIRUCREDITAPI::CMIRUMkplInvestorCreditInterestRateField r{};
    r.CashInterestRate = 0.0835;
    r.StockInterestRate = 0.106;
    r.SpecialCashInterestRate = 0;
    r.SpecialStockInterestRate = 0.12;
    Account ud(ApiType_Credit);
    // The export of every column is its text, "%" included.
    checkCells(h, &r, &ud,
               {{0, "8.35%", 0.0835}, {1, "10.60%", 0.106}, {2, "0.00%", 0.0}, {3, "12.00%", 0.12}});
    // Rows of this table have no key: both roles give an invalid value even for a filled row,
    // unlike the other tables tested here.
    EXPECT_FALSE(h.getHiddenColumnValue(Qt::DisplayRole, &r, &ud).isValid());
    EXPECT_FALSE(h.getHiddenColumnValue(Qt::UserRole, &r, &ud).isValid());
    checkUndeclaredAndNull(h, &r, static_cast<MIRUCREDITAPI::CMIRUMkplInvestorCreditInterestRateField *>(nullptr),
                           &ud, 4);
}

// ---------------------------------------------------------------- credit transfers

TEST(CreditTransferTables, TransferRecordTablesDifferOnlyInTheirIds)
{
    CreditCIwidCollateralTransferRecordTableHeader collateral;
    CreditCIwidSecurityRepayRecordTableHeader repay;
    CreditCIwidCancelCreditTransferRecordTableHeader cancel;
    CreditCIwidCreditTransferTableHeaderBase base;
    // The shared base has no id of its own, so its name is empty; the three derived headers each
    // supply one.
    EXPECT_EQ(QString(), base.getName());
    EXPECT_EQ(QStringLiteral("THCreditCICollateralTransferRecord"), collateral.getName());
    EXPECT_EQ(QStringLiteral("THCreditCISecurityRepayRecord"), repay.getName());
    EXPECT_EQ(QStringLiteral("THCreditCICancelCreditTransferRecord"), cancel.getName());

    MIRUCREDITAPI::CMIRUMkplCreditTransferField t{};
    t.ExchangeID = '2';
    put(t.OrderSysID, QStringLiteral("K0000123"));
    put(t.InvestorID, QStringLiteral("I1"));
    put(t.AccountID, QStringLiteral("F1001"));
    put(t.ShareholderID, QStringLiteral("0123456789"));
    put(t.SecurityID, QStringLiteral("000001"));
    t.TransferDirection = 'b';
    t.Volume = 500;
    t.VolumeCanceled = 100;
    t.TransferStatus = '3';
    t.SubmitStatus = '1';
    put(t.StatusMsg, QStringLiteral("已受理"));
    put(t.OperateTime, QStringLiteral("10:01:02"));
    put(t.CancelTime, QStringLiteral("10:05:00"));
    put(t.SDebtNo, QStringLiteral("D9"));
    Account ud(ApiType_Credit);
    // Entries follow the declared column order, with id 7 ahead of id 6. The two status fields
    // hold different codes, '3' for the transfer and '1' for the submission, so swapping them
    // fails on both text and value.
    const std::vector<Cell> cells = {
        {0, "10:01:02", QString("10:01:02")},
        {1, "000001", QString("000001"), true, QString("000001.SZ")},
        {2, "平安银行", QString("平安银行")},
        {3, "担保品划出", code('b')},
        {4, "500", 500},
        {5, "100", 100},
        {7, "交易所已接收", code('3')},
        {6, "已提交", code('1')},
        {8, "已受理", QString("已受理")},
        {9, "10:05:00", QString("10:05:00")},
        {10, "K0000123", QString("K0000123")},
        {11, "D9", QString("D9")},
        {12, "F1001", QString("F1001"), false},
        {13, "0123456789", QString("0123456789"), false},
        {14, "深圳", code('2'), false},
    };
    const QStringList expected = {"0:申报时间:80:L",      "1:证券代码:80:L",      "2:证券名称:80:L",
                                  "3:划转方向:80:R",      "4:申请数量:80:R",      "5:撤销数量:80:R",
                                  "7:划转状态:120:R",     "6:操作状态:120:R",     "8:详细信息:140:R",
                                  "9:撤销时间:80:R",      "10:柜台委托号:170:R",  "11:指定负债编号:170:R",
                                  "12:账号:80:R",         "13:股东号:80:R",       "14:交易所:80:R"};
    const auto none = static_cast<MIRUCREDITAPI::CMIRUMkplCreditTransferField *>(nullptr);
    // The element type is spelled out because the three headers are different classes and a plain
    // braced list could not settle on one pointer type. One row and one cell list serve all three.
    for (TableHeader *h : std::initializer_list<TableHeader *>{&collateral, &repay, &cancel}) {
        EXPECT_EQ(expected, layout(*h));
        checkCells(*h, &t, &ud, cells);
        EXPECT_EQ(QVariant(QStringLiteral("K0000123")), h->getHiddenColumnValue(Qt::DisplayRole, &t, &ud));
        // The two hidden values differ in this table: the display role gives the order id, while
        // the user role gives the time of the operation. In the debt table both roles return the
        // same number.
        EXPECT_EQ(QVariant(QStringLiteral("10:01:02")), h->getHiddenColumnValue(Qt::UserRole, &t, &ud));
        checkUndeclaredAndNull(*h, &t, none, &ud, 15);
        EXPECT_FALSE(h->getColumnValueUserRoleOffset(1, 1, none, &ud).isValid());
    }
    struct Fallback {
        int id;
        const char *text;
    } fallbacks[] = {{3, "未知方向"}, {7, "-"}, {6, "未知操作状态"}, {14, "未知"}};
    // Done after the loop, since the cell list above expects the original codes. Each column has
    // its own fallback text, so 'z' gives a word in three of them and a dash in the transfer
    // status.
    t.TransferDirection = t.TransferStatus = t.SubmitStatus = t.ExchangeID = 'z';
    for (const Fallback &f : fallbacks)
        EXPECT_EQ(QString::fromUtf8(f.text), static_cast<TableHeader &>(collateral).getColumnValueDisplayRole(f.id, &t, &ud)) << f.id;
}

TEST(CreditTransferTables, MoneyRepayRecords)
{
    CreditCIwidMoneyRepayRecordTableHeader table;
    TableHeader &h = table;
    EXPECT_EQ(QStringLiteral("THCreditCIMoneyRepayRecord"), h.getName());
    EXPECT_EQ(QStringList({"0:操作时间:80:L", "1:划转方向:80:L", "2:币种:80:R", "3:划转金额:80:R", "4:状态:80:R",
                           "5:详细信息:140:R", "6:划转流水:100:R", "7:指定负债编号:170:R", "8:资金账号:80:R",
                           "9:申请流水号:80:R", "10:外部流水号:80:R"}),
              layout(h));
    MIRUCREDITAPI::CMIRUMkplFundTransferDetailField f{};
    f.FundSerial = 17;
    f.ApplySerial = 5;
    put(f.AccountID, QStringLiteral("F1001"));
    f.CurrencyID = '1';
    f.TransferDirection = 'f';
    f.Amount = 1234.5;
    f.TransferStatus = '1';
    put(f.OperateTime, QStringLiteral("13:30:00"));
    put(f.StatusMsg, QStringLiteral("成功"));
    put(f.ExternalSerial, QStringLiteral("X77"));
    put(f.SDebtNo, QStringLiteral("D3"));
    Account ud(ApiType_Credit);
    // The expected sort value of column 5 is built from the row itself, so StatusMsg has to be
    // filled before this call.
    checkCells(h, &f, &ud,
               {
                   {0, "13:30:00", QString("13:30:00")},
                   {1, "直接还款", code('f')},
                   {2, "人民币", code('1')},
                   {3, "1234.50", 1234.5},
                   {4, "转账成功", code('1')},
                   // the sort value reads the platform's GBK bytes as a C string
                   {5, "成功", QString::fromUtf8(f.StatusMsg)},
                   {6, "17", 17},
                   {7, "D3", QString("D3")},
                   {8, "F1001", QString("F1001"), false},
                   {9, "5", 5, false},
                   {10, "X77", QString("X77"), false},
               });
    // The key is the fund serial in both roles, as the text "17" for display and as the number 17
    // for the user role.
    EXPECT_EQ(QVariant(QStringLiteral("17")), h.getHiddenColumnValue(Qt::DisplayRole, &f, &ud));
    EXPECT_EQ(QVariant(17), h.getHiddenColumnValue(Qt::UserRole, &f, &ud));
    struct Fallback {
        int id;
        const char *text;
    } fallbacks[] = {{1, "未知转账方向"}, {2, "-"}, {4, "未知转账方向"}};
    f.TransferDirection = f.CurrencyID = f.TransferStatus = 'z';
    for (const Fallback &fb : fallbacks)
        EXPECT_EQ(QString::fromUtf8(fb.text), h.getColumnValueDisplayRole(fb.id, &f, &ud)) << fb.id;
    checkUndeclaredAndNull(h, &f, static_cast<MIRUCREDITAPI::CMIRUMkplFundTransferDetailField *>(nullptr), &ud, 11);
}

TEST(CreditTransferTables, BatchCollateralTransferList)
{
    CreditCIwidCollateralTransferTableHeader table;
    TableHeader &h = table;
    EXPECT_EQ(QStringLiteral("THCreditCICollateralTransfer"), h.getName());
    EXPECT_EQ(QStringList({"0:证券代码:80:L", "1:证券名称:80:L", "2:股东号:130:R", "3:划转方向:100:R",
                           "4:最大可划:80:R", "5:划转数量:100:R", "6:划转结果:180:R"}),
              layout(h));
    // This row is a plain C++ type with QString members, so its texts are assigned directly
    // instead of going through put(). Its direction is set in the loop below, before the first
    // cell is read.
    CreditBSCollateralTransferField row;
    row.securityID = QStringLiteral("000001");
    row.securityKey = QStringLiteral("000001_2");
    row.shareholderID = QStringLiteral("A123");
    row.maxVolume = 800;
    row.volume = 600;
    row.result = QStringLiteral("成功");
    Account ud(ApiType_Credit);
    // The direction decides two columns together. 'a' moves from the normal to the credit account
    // and 'b' goes back, and the shareholder number is prefixed with the account the shares leave:
    // 'a' gives "普通 A123" and "普通=>信用". Both columns use the shown text as their user role value
    // too.
    struct Direction {
        char direction;
        const char *shareholder;
        const char *way;
    } directions[] = {{'a', "普通 A123", "普通=>信用"}, {'b', "信用 A123", "信用=>普通"}};
    for (const Direction &d : directions) {
        row.direction = d.direction;
        checkCells(h, &row, &ud,
                   {
                       {0, "000001", QString("000001")},
                       {1, "平安银行", QString("平安银行")},
                       {2, d.shareholder, QString::fromUtf8(d.shareholder)},
                       {3, d.way, QString::fromUtf8(d.way)},
                       {4, "800", 800},
                       {5, "600", 600},
                       {6, "成功", QString("成功")},
                   });
    }
    // A row without a direction leaves both dependent columns blank, with no sort value, instead
    // of showing a fallback word or a bare shareholder number.
    row.direction = 0;
    for (int id : {2, 3}) {
        EXPECT_EQ(QString(), h.getColumnValueDisplayRole(id, &row, &ud));
        EXPECT_FALSE(h.getColumnValueUserRole(id, &row, &ud).isValid());
    }
    // The key is the security id, not the security key.
    EXPECT_EQ(QVariant(QStringLiteral("000001")), h.getHiddenColumnValue(Qt::DisplayRole, &row, &ud));
    EXPECT_EQ(QVariant(QStringLiteral("000001")), h.getHiddenColumnValue(Qt::UserRole, &row, &ud));
    // Only the key changes; securityID is still 000001, for which the account has a name. The dash
    // therefore shows that the name is looked up by securityKey.
    row.securityKey = QStringLiteral("000009_2");
    EXPECT_EQ(QStringLiteral("-"), h.getColumnValueDisplayRole(1, &row, &ud));
    checkUndeclaredAndNull(h, &row, static_cast<CreditBSCollateralTransferField *>(nullptr), &ud, 7);
}

TEST(BondAndCreditTables, RegistryBuildsEveryTableByItsId)
{
    TableColumnRegistry registry;
    // These are the same ids the tests above expect from getName(), except for the shared base,
    // which has none. A table added to this group needs its id here as well, or nothing in this
    // test notices that the registry cannot build it.
    for (const char *id :
         {"THStockCIBondConversionInfo", "THCreditCIBondConversionInfo", "THStockCIBondPutbackInfo",
          "THCreditCIBondPutbackInfo", "THStockCIRationalInfo", "THCreditCIRationalInfo", "THCreditReqCreditDebt",
          "THCreditReqBrokerSecurity", "THCreditReqInterestRate", "THCreditCICollateralTransferRecord",
          "THCreditCISecurityRepayRecord", "THCreditCICancelCreditTransferRecord", "THCreditCIMoneyRepayRecord",
          "THCreditCICollateralTransfer"}) {
        // With a null second argument the call is expected to return false even for a known id, so
        // false does not mean the table is missing. The lookup that follows is what shows that the
        // header exists.
        EXPECT_FALSE(registry.initTableHeader(QString::fromLatin1(id), nullptr)) << id;
        TableHeader *h = registry.tableHeader(QString::fromLatin1(id));
        // Must be an ASSERT because the next line dereferences the pointer. It ends the whole test
        // at the first missing table, so the ids after it are not checked in that run.
        ASSERT_NE(nullptr, h) << id;
        EXPECT_EQ(QString::fromLatin1(id), h->getName());
    }
}

} // namespace

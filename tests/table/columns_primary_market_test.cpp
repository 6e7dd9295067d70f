// The primary-market column sets: IPO information, numbers, ETFs, tenders.

#include "table/PurRedWidTableHeader.h"

#include "TestUserData.h"
#include "shell/TableColumnRegistry.h"

#include "MiruCreditTraderApi.h"
#include "MiruStockTraderApi.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace LOZ_SC_Space;

namespace {

// Answers position look-ups and remembers what was asked.
class StockAccount : public lantest::TestUserData
{
public:
    // The list grows with each look-up and is not emptied by itself, so a test clears it before a
    // call whose arguments it wants to check.
    QList<std::pair<QString, char>> asked;
    // Markets '1' and '2' map to the exchange of the same character; every other market gives 0,
    // which the tests read as "no exchange".
    char vMarketID2ExchangeID(char market) override { return market == '1' ? '1' : market == '2' ? '2' : 0; }
    int vGetAvailablePosition(const char *id, char exchange) override
    {
        asked.append({QString::fromLatin1(id), exchange});
        // Only exchange '2' holds shares, so a cell showing 300 proves the look-up went there,
        // whatever code was asked for.
        return exchange == '2' ? 300 : 0;
    }
};

template <class Header, class Record>
QString text(Header &h, int id, Record &r, UserData *ud)
{
    // The std::any carries a Record pointer, and the column code has to ask for exactly that
    // pointer type; a pointer to another record type gives an empty cell.
    return static_cast<TableHeader &>(h).getColumnValueDisplayRole(id, std::any(&r), ud);
}

template <class Header, class Record>
QVariant sort(Header &h, int id, Record &r, UserData *ud)
{
    return static_cast<TableHeader &>(h).getColumnValueUserRole(id, std::any(&r), ud);
}

template <class Header, class Record>
QVariant key(Header &h, Record &r, int role = Qt::DisplayRole)
{
    // No account is passed, so a key checked through this helper has to come from the record
    // alone.
    return static_cast<TableHeader &>(h).getHiddenColumnValue(role, std::any(&r), nullptr);
}

TEST(PrimaryMarketColumns, IssuePricesAndTheGrowthTier)
{
    StockAccount account;
    StockPurRedWidIPOStockInfoTableHeader table;
    MIRUSTOCKAPI::CMIRUMkplIPOInfoField ipo{};
    std::strcpy(ipo.SecurityID, "787001");
    ipo.ExchangeID = '1';
    // Equal prices collapse to a single number; once Price drops to 9.8 the cell becomes a range
    // running from Price to MaxPrice.
    ipo.Price = ipo.MaxPrice = 10.5;
    EXPECT_EQ(text(table, 3, ipo, &account), QStringLiteral("10.5"));
    ipo.Price = 9.8;
    EXPECT_EQ(text(table, 3, ipo, &account), QStringLiteral("9.8 - 10.5"));
    // Sorting takes the lower end of the range as a number, since the range text would not order
    // by value.
    EXPECT_EQ(sort(table, 3, ipo, &account), QVariant(9.8));
    // The price is shown with six significant digits, so 12.3456789 becomes 12.3457.
    ipo.Price = ipo.MaxPrice = 12.3456789;
    EXPECT_EQ(text(table, 3, ipo, &account), QStringLiteral("12.3457"));

    // The growth tier needs both a fitting type and a status bit: '*' passes with either 0x2000000
    // or 0x4000000 and '^' with the first. '*' without a bit fails, and so does 'A' with both bits
    // set (0x6000000).
    const struct {
        char type;
        int status;
        bool growth;
    } cases[] = {{'*', 0x2000000, true}, {'*', 0x4000000, true}, {'^', 0x2000000, true},
                 {'*', 0, false},        {'A', 0x6000000, false}};
    for (const auto &c : cases) {
        ipo.SecurityType = c.type;
        ipo.SecurityStatus = c.status;
        const QString shown = text(table, 7, ipo, &account);
        EXPECT_EQ(shown == QStringLiteral("上海科创板成长层"), c.growth) << c.type << c.status;
        if (!c.growth) {
            EXPECT_EQ(shown, Util::ParseSecurityType(ApiType_Stock, c.type));
        }
        // The sort value stays the type character even when the tier's name is shown, so growth
        // rows sort together with the other rows of their type.
        EXPECT_EQ(sort(table, 7, ipo, &account), QVariant(int(c.type)));
    }
    EXPECT_EQ(key(table, ipo), QVariant(QStringLiteral("787001_1")));
    // Role 1 is Qt's decoration role, for which the table has no key.
    EXPECT_FALSE(key(table, ipo, 1).isValid());
}

TEST(PrimaryMarketColumns, BasketConstituentsAreLookedUpOnTheirExchange)
{
    StockAccount account;
    StockPurRedWidETFBasketTableHeader table;
    MIRUSTOCKAPI::CMIRUMkplETFBasketField item{};
    // ExchangeID is '1' throughout, yet no case expects a look-up on '1': the exchange asked for
    // follows from the constituent's code and market instead.
    item.ExchangeID = '1';
    item.MarketID = '7';
    // The fake account does not know market '7', so the code decides. Five digits, "00700", go to
    // exchange '2'; four digits or a leading letter leave the exchange at 0. "A0700" also has five
    // characters, so length alone is not enough.
    const struct {
        const char *id;
        char exchange;
    } cases[] = {{"00700", '2'}, {"0700", 0}, {"A0700", 0}};
    for (const auto &c : cases) {
        std::strcpy(item.SecurityID, c.id);
        account.asked.clear();
        const QString shown = text(table, 3, item, &account);
        // One cell may cause one look-up only, and the assertion also guards the asked[0] access
        // below.
        ASSERT_EQ(account.asked.size(), 1);
        EXPECT_EQ(account.asked[0].second, c.exchange) << c.id;
        EXPECT_EQ(shown, c.exchange == '2' ? QStringLiteral("300") : QStringLiteral("0"));
    }
    item.Premium = 0.1;
    // Ratios are stored as fractions and shown as percentages with two decimals, while the sort
    // value remains the plain 0.1.
    EXPECT_EQ(text(table, 5, item, &account), QStringLiteral("10.00%"));
    EXPECT_EQ(sort(table, 5, item, &account), QVariant(0.1));
    item.MarketID = 'z';
    EXPECT_EQ(text(table, 8, item, &account), QStringLiteral("未知"));
    // The code is still "A0700" from the last case, and the key takes the record's own exchange
    // '1', not the one used for the position look-up.
    EXPECT_EQ(key(table, item), QVariant(QStringLiteral("A0700_1")));

    // The list of shown columns is read only after initUserColumn() has set up the user's columns.
    table.initUserColumn();
    EXPECT_FALSE(table.getShowColumns().contains(table.findColumn(9)));
    StockPurRedWidETFFileTableHeader files;
    files.initUserColumn();
    EXPECT_FALSE(files.getShowColumns().contains(files.findColumn(8)));
    MIRUSTOCKAPI::CMIRUMkplETFFileField file{};
    file.MaxCashRatio = 0.5;
    EXPECT_EQ(text(files, 4, file, &account), QStringLiteral("50.00%"));
}

TEST(PrimaryMarketColumns, NumbersTendersAndKeys)
{
    StockAccount account;
    StockPurRedWidIPOMatchTableHeader matches;
    MIRUSTOCKAPI::CMIRUMkplIPOMatchNumberResultField a{}, b{};
    std::strcpy(a.SecurityID, "600000");
    a.ExchangeID = '1';
    // Copied after the security and exchange are set but before the numbers, so the two records
    // differ in MatchNumber alone.
    b = a;
    std::strcpy(a.MatchNumber, "100012345");
    std::strcpy(b.MatchNumber, "100012346");
    EXPECT_EQ(key(matches, a), QVariant(QStringLiteral("600000_1_100012345")));
    // One security can have several winning numbers; without the number in the key their rows
    // would collide.
    EXPECT_NE(key(matches, a), key(matches, b));
    EXPECT_EQ(text(matches, 2, a, &account), QStringLiteral("100012345"));

    StockPurRedWidTenderInfoTableHeader tenders;
    MIRUSTOCKAPI::CMIRUMkplTenderInfoField t{};
    std::strcpy(t.SecurityID, "706001");
    std::strcpy(t.PurchaserID, "P01");
    std::strcpy(t.UnderlyingSecurityID, "600000");
    t.ExchangeID = '1';
    t.Price = 10.5;
    // The account was given no name for 600000, so the cell ends with the space after the code.
    EXPECT_EQ(text(tenders, 3, t, &account), QStringLiteral("600000 "));
    EXPECT_EQ(text(tenders, 4, t, &account), QStringLiteral("10.500"));
    // The purchaser is part of the key, which keeps two offers for the same security on one
    // exchange apart.
    EXPECT_EQ(key(tenders, t), QVariant(QStringLiteral("706001_P01_1")));

    // The two number tables differ only in two titles.
    StockPurRedWidIPONumberTableHeader stockNumbers;
    CreditPurRedWidIPONumberTableHeader creditNumbers;
    EXPECT_EQ(stockNumbers.findColumn(0)->name, QStringLiteral("申购代码"));
    EXPECT_EQ(creditNumbers.findColumn(0)->name, QStringLiteral("证券代码"));
    EXPECT_EQ(creditNumbers.findColumn(2)->name, stockNumbers.findColumn(2)->name);

    // A missing record, a row of another type, an unknown id.
    MIRUSTOCKAPI::CMIRUMkplTenderInfoField *none = nullptr;
    // This any is not empty: it holds the right pointer type with a null value, so the column code
    // has to test the pointer as well as the type.
    EXPECT_EQ(static_cast<TableHeader &>(tenders).getColumnValueDisplayRole(0, std::any(none), &account), QString());
    EXPECT_EQ(static_cast<TableHeader &>(tenders).getColumnValueDisplayRole(0, std::any(&a), &account), QString());
    EXPECT_FALSE(sort(tenders, 42, t, &account).isValid());
}

TEST(PrimaryMarketColumns, EveryTableIsBuiltByTheRegistry)
{
    const QStringList ids = {"THStockPRIPOStockInfo", "THStockPRIPODebtInfo", "THStockPRAddIssueInfo",
                             "THStockPRIPOBJInfo",    "THStockPRIPOMatch",    "THStockPRIPONumber",
                             "THStockPRETFFile",      "THStockPRETFBasket",   "THStockPRTenderInfo",
                             "THCreditPRIPOStockInfo", "THCreditPRIPODebtInfo", "THCreditPRAddIssueInfo",
                             "THCreditPRIPOBJInfo",   "THCreditPRIPOMatch",   "THCreditPRIPONumber"};
    TableColumnRegistry registry;
    for (const QString &id : ids) {
        // False is no sign of failure here, because the table is there on the next line; the
        // look-up is what tells whether it was built.
        EXPECT_FALSE(registry.initTableHeader(id, nullptr)) << id.toStdString();
        TableHeader *h = registry.tableHeader(id);
        ASSERT_NE(h, nullptr) << id.toStdString();
        EXPECT_EQ(h->getName(), id);
    }
    // The IPO tables of a kind share one column set.
    EXPECT_EQ(registry.tableHeader("THCreditPRIPOBJInfo")->getColumns().size(), 8);
    // The record comes from the credit API because the credit table expects that type; the stock
    // record of the same name is a different type to std::any.
    MIRUCREDITAPI::CMIRUMkplIPOInfoField ipo{};
    ipo.IssueMode = '4';
    lantest::TestUserData credit(ApiType_Credit);
    EXPECT_EQ(registry.tableHeader("THCreditPRIPOBJInfo")->getColumnValueDisplayRole(2, std::any(&ipo), &credit),
              QStringLiteral("竞价发行(北交所)"));
}

} // namespace

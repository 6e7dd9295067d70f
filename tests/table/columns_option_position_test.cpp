// The option position column sets: by direction and net.

#include "table/SOptionPositionTableHeader.h"

#include "TestUserData.h"
#include "shell/TableColumnRegistry.h"
#include "shell/WindowManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace LOZ_SC_Space;
using MIRUSPAPI::CMIRUMkplSPPositionField;

namespace {

// An option account's answers: one call contract of multiplier 10000.
class OptionAccount : public lantest::TestUserData
{
public:
    // The base class is told the account kind once; each answer below can then be changed per test
    // through the public fields.
    OptionAccount() : TestUserData(ApiType_SOption) {}
    int digits = 4;
    int multiplier = 10000;
    // vGetTradeSummaryMap passes this map out as void *, so the compiler cannot check its type. If
    // the type changes here, the code that casts it back has to change with it.
    SOptionTradeSummaryMap summaries;
    int vTranslate2Digits(QString) override { return digits; }
    int vGetVolumeMultiple(QString) override { return multiplier; }
    // The key is SecurityID, an underscore and ExchangeID. Another key gets "-" here and 0 below,
    // so a column that builds the key wrongly fails its check.
    QString ParseOptionType(QString key) override { return key == "10000001_1" ? QStringLiteral("认购") : QStringLiteral("-"); }
    int ParseIntOptionType(QString key) override { return key == "10000001_1" ? -1 : 0; }
    void *vGetTradeSummaryMap() override { return &summaries; }
};

// The position is history plus today, so row(1, 1) holds 2 and row(0, 0) holds none. The two costs
// differ, 2000 and 3000, so a check can tell which one a column used. Prices are left at their
// defaults, which the tests rely on as "no price yet".
SOptionPositionField row(int history, int today, char direction = '2')
{
    SOptionPositionField r;
    auto p = std::make_shared<CMIRUMkplSPPositionField>();
    std::strcpy(p->SecurityID, "10000001");
    p->ExchangeID = '1';
    std::strcpy(p->ShareholderID, "A93990100");
    std::strcpy(p->InvestorID, "939901");
    p->PosiDirection = direction;
    p->HedgeFlag = '1';
    p->HistoryPos = history;
    p->TodayPos = today;
    p->OpenCost = 2000;
    p->TotalPosCost = 3000;
    r.positionRecord = p;
    return r;
}

class OptionPositionColumns : public ::testing::Test
{
protected:
    OptionAccount account;
    SOptionBPositionTableHeader byDirection;
    SOptionNPositionTableHeader net;

    // The std::any holds a pointer to the row, so a later change to r shows in the next call. Its
    // type has to be exactly SOptionPositionField *, because std::any does not convert between
    // types.
    QString text(TableHeader &h, int id, SOptionPositionField &r)
    {
        return h.getColumnValueDisplayRole(id, std::any(&r), &account);
    }
    QVariant sort(TableHeader &h, int id, SOptionPositionField &r)
    {
        return h.getColumnValueUserRole(id, std::any(&r), &account);
    }
};

TEST_F(OptionPositionColumns, DeclaredColumns)
{
    ASSERT_EQ(byDirection.getColumns().size(), 43);
    ASSERT_EQ(net.getColumns().size(), 37);
    EXPECT_EQ(byDirection.getName(), QStringLiteral("THSOptionBPosition"));
    EXPECT_EQ(net.getName(), QStringLiteral("THSOptionNPosition"));
    // Ids are not list positions: the set by direction has gaps at 7 and 12, while the net set
    // fills 0 to 36, which is its 37 columns.
    EXPECT_EQ(byDirection.findColumn(7), nullptr);
    EXPECT_EQ(byDirection.findColumn(12), nullptr);
    for (int id = 0; id <= 36; ++id)
        EXPECT_NE(net.findColumn(id), nullptr) << id;

    // The shown list is read after initUserColumn. Its order is the display order, not the id
    // order: 17 stands between 3 and 4.
    byDirection.initUserColumn();
    QList<int> shown;
    for (const ColProperty *c : byDirection.getShowColumns())
        shown.append(c->id);
    EXPECT_EQ(shown, (QList<int>{0, 1, 2, 3, 17, 4, 5, 6, 8, 10, 11, 13}));
    EXPECT_EQ(byDirection.findColumn(1)->width, 160);
    EXPECT_EQ(byDirection.findColumn(0)->alignment, Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(byDirection.findColumn(44)->alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(net.findColumn(36)->name, QStringLiteral("总昨仓(盘中不变)"));

    // The registry builds both from their ids.
    TableColumnRegistry registry;
    // A false return does not mean failure here, since the header can be fetched right afterwards.
    // The dynamic_cast also proves the concrete class, not just that something was built.
    EXPECT_FALSE(registry.initTableHeader(QStringLiteral("THSOptionNPosition"), nullptr));
    EXPECT_NE(dynamic_cast<SOptionNPositionTableHeader *>(registry.tableHeader(QStringLiteral("THSOptionNPosition"))),
              nullptr);
    EXPECT_FALSE(registry.initTableHeader(QStringLiteral("THSOptionBPosition"), nullptr));
    EXPECT_NE(registry.tableHeader(QStringLiteral("THSOptionBPosition")), nullptr);
}

TEST_F(OptionPositionColumns, SignedNetPositionAndMoney)
{
    // The sign belongs to the text only: 5 reads "+5" but sorts as the integer 5, and zero carries
    // no sign.
    const struct {
        int history;
        const char *text;
    } volumes[] = {{5, "+5"}, {-3, "-3"}, {0, "0"}};
    for (const auto &v : volumes) {
        SOptionPositionField r = row(v.history, 0);
        EXPECT_EQ(text(net, 3, r), QString::fromUtf8(v.text));
        EXPECT_EQ(sort(net, 3, r), QVariant(v.history));
    }
    // Negative zero has to lose its sign in the text. The sort check cannot tell it from zero,
    // because -0.0 == 0.0 holds for doubles.
    const struct {
        double value;
        const char *text;
    } money[] = {{12345.6, "+12345.60"}, {-12345.6, "-12345.60"}, {0, "0.00"}, {-0.0, "0.00"}};
    for (const auto &m : money) {
        SOptionPositionField r = row(1, 0);
        r.marketValue = m.value;
        EXPECT_EQ(text(byDirection, 10, r), QString::fromUtf8(m.text));
        EXPECT_EQ(sort(byDirection, 10, r).toDouble(), m.value);
    }
}

TEST_F(OptionPositionColumns, CostAverageAndDayFigures)
{
    SOptionPositionField held = row(1, 1);
    // Co / Q / M with one decimal more than the contract's: 2000 / 2 / 10000.
    EXPECT_EQ(text(byDirection, 6, held), QStringLiteral("0.10000"));
    // Only the direction differs from the row above; '3' turns the same average negative.
    SOptionPositionField shortRow = row(1, 1, '3');
    EXPECT_EQ(text(byDirection, 6, shortRow), QStringLiteral("-0.10000"));
    // With no position the average would divide by zero, so the text is empty and the sort value
    // is 0.
    SOptionPositionField empty = row(0, 0);
    EXPECT_EQ(text(byDirection, 6, empty), QString());
    EXPECT_EQ(sort(byDirection, 6, empty), QVariant(0));
    // A zero multiplier is the other divisor that can vanish. It is restored so that later checks
    // see the usual contract.
    account.multiplier = 0;
    EXPECT_EQ(text(byDirection, 6, held), QString());
    account.multiplier = 10000;

    // No trade summary: zeros with the contract's decimals plus one.
    EXPECT_EQ(text(net, 11, held), QStringLiteral("0.00000"));
    EXPECT_EQ(text(net, 13, held), QStringLiteral("0"));
    // The summary is found under SecurityID_ExchangeID_ShareholderID. It is inserted after the
    // first reads of the same row, so the lookup has to happen on each call. Four digits plus one
    // turn 0.1234 into "0.12340".
    SOptionTradeSummaryField s;
    s.BuyAvgPrice = 0.1234;
    s.BuyVolume = 3;
    account.summaries.insert(QStringLiteral("10000001_1_A93990100"), s);
    EXPECT_EQ(text(net, 11, held), QStringLiteral("0.12340"));
    EXPECT_EQ(sort(net, 13, held), QVariant(3));

    // Cost basis by the setting.
    EXPECT_EQ(text(net, 22, held), QStringLiteral("2000.00"));
    // The setting lives in a singleton shared with other tests and this fixture has no TearDown,
    // so it is put back by hand. An ASSERT between the two assignments could return early and
    // leave it switched on.
    WindowManager::instance()->isCalcUsingTPC_O = true;
    EXPECT_EQ(text(net, 22, held), QStringLiteral("3000.00"));
    WindowManager::instance()->isCalcUsingTPC_O = false;
}

TEST_F(OptionPositionColumns, DirectionCoveredFlagAndStartOfDay)
{
    // The sort value is a rank, not the character code: '2' comes first with -1, '1' and the
    // unknown '9' share 0, and '3' comes last with 1.
    const struct {
        char code;
        const char *text;
        int sort;
    } directions[] = {{'1', "净持仓", 0}, {'2', "权利仓", -1}, {'3', "义务仓", 1}, {'9', "--", 0}};
    for (const auto &d : directions) {
        SOptionPositionField r = row(1, 0, d.code);
        EXPECT_EQ(text(byDirection, 3, r), QString::fromUtf8(d.text));
        EXPECT_EQ(sort(byDirection, 3, r), QVariant(d.sort));
    }
    SOptionPositionField r = row(6, 4);
    r.positionRecord->HedgeFlag = '4';
    EXPECT_EQ(text(byDirection, 17, r), QStringLiteral("备兑"));
    r.positionRecord->HedgeFlag = '0';
    EXPECT_EQ(text(byDirection, 17, r), QStringLiteral("非备兑"));
    // Unlike the direction, this column sorts by the character code itself, 48 for '0'.
    EXPECT_EQ(sort(byDirection, 17, r), QVariant(int('0')));

    // 10 now, 4 opened and 6 closed today: 12 at the start of the day.
    r.positionRecord->OpenVolume = 4;
    r.positionRecord->CloseVolume = 6;
    // The same figure has id 38 in one set and 36 in the other: 10 - 4 + 6 = 12. Only the net
    // table adds the sign.
    EXPECT_EQ(text(byDirection, 38, r), QStringLiteral("12"));
    EXPECT_EQ(text(net, 36, r), QStringLiteral("+12"));
    EXPECT_EQ(text(byDirection, 2, r), QStringLiteral("认购"));
    EXPECT_EQ(sort(byDirection, 2, r), QVariant(-1));
}

TEST_F(OptionPositionColumns, PricesOffsetsAndMissingRecords)
{
    SOptionPositionField r = row(1, 0);
    EXPECT_EQ(text(byDirection, 8, r), QString());
    EXPECT_EQ(sort(byDirection, 8, r), QVariant(0));
    r.floatProfit = 120;
    EXPECT_EQ(text(byDirection, 11, r), QString()) << "no profit without a price";
    r.lastPrice = 0.1234;
    r.preClosePrice = 0.1;
    EXPECT_EQ(text(byDirection, 8, r), QStringLiteral("0.1234"));
    EXPECT_EQ(text(byDirection, 11, r), QStringLiteral("+120.00"));
    // Offset 2 on the last price column yields the previous close, for comparing the two. That
    // column is 8 by direction but 15 in the net set.
    EXPECT_EQ(byDirection.getColumnValueUserRoleOffset(2, 8, std::any(&r), &account).toDouble(), 0.1);
    EXPECT_EQ(net.getColumnValueUserRoleOffset(2, 15, std::any(&r), &account).toDouble(), 0.1);
    EXPECT_EQ(byDirection.getColumnValueUserRoleOffset(1, 0, std::any(&r), &account).toString(),
              QStringLiteral("10000001"));
    EXPECT_FALSE(byDirection.getHiddenColumnValue(Qt::DisplayRole, std::any(&r), &account).isValid());

    // A default row has a null positionRecord, so each getter has to test the pointer before it
    // reads a field.
    SOptionPositionField none;
    EXPECT_EQ(text(byDirection, 0, none), QString());
    EXPECT_FALSE(sort(net, 0, none).isValid());
    EXPECT_FALSE(byDirection.getColumnValueUserRoleOffset(2, 8, std::any(&none), &account).isValid());
    // A row of another type is an empty row, never an exception.
    EXPECT_EQ(byDirection.getColumnValueDisplayRole(0, std::any(42), &account), QString());
    EXPECT_EQ(text(byDirection, 99, r), QString());
    EXPECT_FALSE(sort(byDirection, 99, r).isValid());
}

} // namespace

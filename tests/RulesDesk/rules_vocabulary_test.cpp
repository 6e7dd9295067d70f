// The desk's codes and texts, the task table column sets and the basket
// distribution rules, without an account.
#include "CCConditionVocabulary.h"
#include "CCTableHeaders.h"
#include "CCTableParts.h"
#include "CC_SecurityListWid.h"

#include "TestSupport.h"
#include "common/LanClock.h"
#include "common/Util.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStandardItemModel>

#include <climits>

using namespace LOZ_SC_Space;

namespace {

// Builds the default row for a condition letter with the adjustment code that setting 1 gives it,
// so daily rows built here read 前复权.
CombCondConditionField kind(char k)
{
    CombCondConditionField c = CCDefaultCondition(k);
    c.AdjustType = CCAdjustTypeFor(c, 1);
    return c;
}

TEST(RulesVocabulary, ConditionTextsOfTheCatalogueRows)
{
    struct Case
    {
        CombCondConditionField condition;
        const char *text;
    };
    // The adjustment code is worked out again after the change, because a change of Period can
    // alter it: with 'I' the 'N' row turns from 前复权 to 不复权.
    auto with = [](char k, auto change) {
        CombCondConditionField c = kind(k);
        change(c);
        c.AdjustType = CCAdjustTypeFor(c, 1);
        return c;
    };
    // Each row fixes one rule of the text. The unit follows the value directly, numbers keep six
    // significant digits (12345678 reads 1.23457e+07), and only rows with a period carry the
    // adjustment in brackets.
    const Case cases[] = {
        {kind('A'), "最新价 大于 0元"},
        {with('D', [](auto &c) { c.Value1 = 5; }), "成交量 大于 5万手"},
        {with('C', [](auto &c) { c.Compare = 'B'; c.Value1 = -3; }), "涨跌幅 小于 -3%"},
        {with('H', [](auto &c) { c.Value1 = 1.5; }), "量比 大于 1.5"},
        {kind('M'), "最新价 日线 大于 MA5 0% (前复权)"},
        {kind('N'), "MA5 日线 大于 MA10 0% (前复权)"},
        {with('N', [](auto &c) { c.Period = 'I'; }), "MA5 周线 大于 MA10 0% (不复权)"},
        {kind('O'), "MACD 日线 任意 金叉(12,26,9) (前复权)"},
        {kind('P'), "KDJ 日线 金叉(9,3,3) (前复权)"},
        {kind('W'), "价格反弹 下破 0元 后上穿 0元"},
        {with('X', [](auto &c) { c.Value1 = 2; c.Unit2 = 'G'; c.Value2 = 1; }), "价格回落 上穿 2元 后下破 1%"},
        {with('U', [](auto &c) { c.Value1 = 12345678; }), "价格上穿 上穿 1.23457e+07元"},
        {with('B', [](auto &c) { c.Value1 = 0.5; }), "最新价 大于均价 0.5%"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CCParseCondition(c.condition), QString::fromUtf8(c.text)) << c.text;
    // The editor's list shows the text after one blank.
    EXPECT_EQ(QStringLiteral(" ") + CCParseCondition(kind('O')), QStringLiteral(" MACD 日线 任意 金叉(12,26,9) (前复权)"));
}

TEST(RulesVocabulary, AdjustmentFollowsTheSettingExceptOnWeeklyAndMonthlyBars)
{
    // The default 'M' row is a daily one, so the two copies below differ from it in Period alone.
    CombCondConditionField daily = CCDefaultCondition('M');
    CombCondConditionField weekly = daily;
    weekly.Period = 'I';
    CombCondConditionField monthly = daily;
    monthly.Period = 'J';
    // 7 and -1 are not among the settings with a code of their own; weekly and monthly rows must
    // give '0' for them too.
    for (int setting : {0, 1, 2, 7, -1}) {
        EXPECT_EQ(CCAdjustTypeFor(weekly, setting), '0');
        EXPECT_EQ(CCAdjustTypeFor(monthly, setting), '0');
    }
    EXPECT_EQ(CCAdjustTypeFor(daily, 0), '0');
    EXPECT_EQ(CCAdjustTypeFor(daily, 2), '2');
    EXPECT_EQ(CCAdjustTypeFor(daily, 1), '1');
    // A setting outside 0 to 2 falls back to '1', so a stray stored number still gives a usable
    // code.
    EXPECT_EQ(CCAdjustTypeFor(daily, 5), '1');
    // A weekly row shows 不复权 even when its stored code says otherwise.
    weekly.AdjustType = '2';
    EXPECT_TRUE(CCParseCondition(weekly).endsWith(QStringLiteral("(不复权)")));
}

TEST(RulesVocabulary, UnknownCodesAndUnits)
{
    // Unknown targets, periods and comparisons read as a dash, so the gap stays visible in the
    // text.
    EXPECT_EQ(Util::Str2QStr(CCParseTarget('Z')), QStringLiteral("-"));
    EXPECT_EQ(Util::Str2QStr(CCParsePeriod('Z')), QStringLiteral("-"));
    EXPECT_EQ(Util::Str2QStr(CCParseCompare('0')), QStringLiteral("-"));
    // Index '0' gives an empty text while an unknown letter gives a dash; the two cases must not
    // be merged.
    EXPECT_EQ(Util::Str2QStr(CCParseIndex('0')), QString());
    EXPECT_EQ(Util::Str2QStr(CCParseIndex('Z')), QStringLiteral("-"));
    // Units never show a dash: a code without a text adds nothing after the number, as in the 量比
    // row that ends in 1.5.
    EXPECT_EQ(Util::Str2QStr(CCParseUnit('H')), QString());
    EXPECT_EQ(Util::Str2QStr(CCParseUnit('Z')), QString());
    EXPECT_EQ(Util::Str2QStr(CCParsePriceType(13)), QStringLiteral("昨收盘价"));
    // Price types follow the units here, so a number past the known ones gives an empty text.
    EXPECT_EQ(Util::Str2QStr(CCParsePriceType(16)), QString());
}

// Times of day are the exchange's whatever the machine's zone: on a clock at
// 23:30 Shanghai time (New York's morning), 09:30 is that Shanghai day's.
TEST(RulesVocabulary, TimePointsOfTheDayAreShanghais)
{
    // With the machine on New York time, a time point built from local time would land 13 hours
    // late in January, and the comparison with Shanghai's 09:30 would fail.
    const lantest::ScopedZone newYork("America/New_York");
    LanClock::setNowFunction([] { return lantest::shanghaiTime(QDate(2024, 1, 9), QTime(23, 30)); });
    const int64_t start = CCTimePointOfDay(QTime(9, 30, 0));
    const int64_t end = CCTimePointOfDay(QTime(14, 57, 0));
    // Time points count 10,000,000 to the second, so dividing by that leaves seconds since the
    // epoch.
    EXPECT_EQ(start / 10000000, lantest::shanghaiTime(QDate(2024, 1, 9), QTime(9, 30)).toSecsSinceEpoch());
    // 09:30 to 14:57 is 5 hours 27 minutes, which is 19620 seconds.
    EXPECT_EQ((end - start) / 10000000, 19620);
    // The 750 milliseconds are cut off, not rounded up to 10:15:31.
    EXPECT_EQ(CCFormatTime(CCTimePointOfDay(QTime(10, 15, 30, 750))), "10:15:30");
    EXPECT_EQ(CCFormatTime(0), "08:00:00") << "the epoch in Shanghai";
    // The clock function is static and outlives the test, so it is taken out again; otherwise
    // later tests in this process would still see 23:30.
    LanClock::setNowFunction({});
}

TEST(RulesVocabulary, ConditionDetailListsTheNumbersTheExpressionUses)
{
    CombCondTaskField task;
    // Conditions are numbered from 1 by their place in the list, so 'C' becomes number 3.
    for (char k : {'A', 'B', 'C', 'D'})
        task.ConditionSet.Conditions.push_back(kind(k));
    // The comma reads 且 and the dot reads 或. Number 2 is left out of the expression on purpose, to
    // show that an unused condition is not listed.
    task.ConditionSet.Expression = "(1,3).4";
    // Only the time of day is printed, so it does not matter which day the time points fall on.
    task.ConditionSet.MonitorStartTime = CCTimePointOfDay(QTime(9, 30));
    task.ConditionSet.MonitorEndTime = CCTimePointOfDay(QTime(14, 57));
    EXPECT_EQ(CCTaskConditionDetail(task), QStringLiteral("\n已选条件：\n 1: 最新价 大于 0元\n 3: 涨跌幅 大于 0%\n"
                                                          " 4: 成交量 大于 0万手\n\n条件运算表达式：\n (1且3)或4\n"
                                                          "\n监控时间范围：\n 09:30:00 - 14:57:00"));
    // From ten on no blank follows the colon; repeated numbers count once.
    task.ConditionSet.Conditions.resize(10, kind('A'));
    // The list now holds ten rows, the tenth an 'A' row added by the resize. The blank line
    // expected right after it proves that number 10 is listed once.
    task.ConditionSet.Expression = "10,10";
    EXPECT_TRUE(CCTaskConditionDetail(task).startsWith(QStringLiteral("\n已选条件：\n 10:最新价 大于 0元\n\n")));
    // A number too large for an int is dropped without spoiling the rest of the expression, so
    // only 2 remains.
    EXPECT_EQ(CCExpressionNumbers("99999999999,2"), QSet<int>({2}));
}

TEST(RulesColumnSets, MainTaskTexts)
{
    TableHeaderCCMainTask set;
    set.initUserColumn();
    QList<int> ids;
    for (const ColProperty *c : set.getShowColumns())
        ids << c->id;
    // Column 7 is not among the columns shown by default.
    EXPECT_EQ(ids, QList<int>({1, 2, 3, 4, 5, 6, 8, 9}));

    CombCondTaskField task;
    task.MainTaskID = 7;
    task.TaskName = Util::QStr2str(QStringLiteral("600036_招商"));
    task.TriggerStatus = '2';
    task.TaskStatus = '5';
    task.SubTasks.resize(3);
    task.SubTasks[1].SubTriggerStatus = '2';
    // The row is passed as a pointer inside std::any, so the later changes to the task show up
    // without building the row again. The pointer type must match exactly for the column set to
    // get it out.
    std::any row = &task;
    EXPECT_EQ(set.getColumnValueDisplayRole(1, row, nullptr), QStringLiteral("#7"));
    // The display role carries the text with its #, the user role the plain number.
    EXPECT_EQ(set.getColumnValueUserRole(1, row, nullptr).toInt(), 7);
    EXPECT_EQ(set.getColumnValueDisplayRole(2, row, nullptr), QStringLiteral("600036_招商"));
    EXPECT_EQ(set.getColumnValueDisplayRole(4, row, nullptr), QStringLiteral("全部触发"));
    // The count is taken from the sub tasks: one of the three has SubTriggerStatus '2', hence 1/3.
    EXPECT_EQ(set.getColumnValueDisplayRole(5, row, nullptr), QStringLiteral("部分触发(1/3)"));
    task.SubTasks.clear();
    task.TriggerStatus = '1';
    // Without sub tasks the count still reads 0/0.
    EXPECT_EQ(set.getColumnValueDisplayRole(5, row, nullptr), QStringLiteral("未触发(0/0)"));
    task.TriggerStatus = 'x';
    task.TaskStatus = 'x';
    // An unknown trigger code loses only its word; the count stays.
    EXPECT_EQ(set.getColumnValueDisplayRole(5, row, nullptr), QStringLiteral("(0/0)"));
    EXPECT_EQ(set.getColumnValueDisplayRole(4, row, nullptr), QString());
    EXPECT_EQ(set.getHiddenColumnValue(Qt::DisplayRole, row, nullptr).toInt(), 7);
    // A role the hidden column does not serve gives an invalid QVariant, not a zero that could
    // pass for a task number.
    EXPECT_FALSE(set.getHiddenColumnValue(Qt::EditRole + 100, row, nullptr).isValid());
    // A null task must give an empty text. The cast keeps the pointer type the same as in the rows
    // above.
    EXPECT_EQ(set.getColumnValueDisplayRole(1, std::any(static_cast<CombCondTaskField *>(nullptr)), nullptr), QString());
}

TEST(RulesColumnSets, SubTaskKeyAndStatusTexts)
{
    CombCondSubTaskField sub;
    sub.MainTaskID = 2;
    sub.SubTaskID = 5;
    TableHeaderCCSubTask set;
    std::any row = &sub;
    // Sub task numbers alone do not identify a row, so the key joins the main task's number and
    // the sub task's: 2 and 5 give 2_5.
    EXPECT_EQ(set.getHiddenColumnValue(Qt::DisplayRole, row, nullptr).toString(), QStringLiteral("2_5"));
    EXPECT_EQ(set.getHiddenColumnValue(Qt::UserRole, row, nullptr).toInt(), 2);
    // Without the account the value columns stay empty.
    EXPECT_EQ(set.getColumnValueDisplayRole(7, row, nullptr), QString());
    // The same code has different meanings by level: '4' is 已触发 for a sub task but 暂停 for a main
    // task, so the two functions are not interchangeable.
    EXPECT_EQ(CCSubTaskStatusText('4'), QStringLiteral("已触发"));
    EXPECT_EQ(CCTaskStatusText('4'), QStringLiteral("暂停"));
    EXPECT_EQ(CCSubTriggerStatusText('2'), QStringLiteral("已经触发"));
    EXPECT_EQ(CCSubTaskStatusText('5'), QStringLiteral("已完成"));
}

TEST(RulesTableParts, ButtonRectanglesShareTheCell)
{
    const QRect cell(0, 0, 101, 23);
    // The arguments after the cell are the button's index, the number of buttons and the margin. A
    // margin of 1 on each side leaves 99 by 21 of 101 by 23.
    EXPECT_EQ(CCButtonRect(cell, 0, 1, 1), QRect(1, 1, 99, 21));
    const QRect left = CCButtonRect(cell, 0, 2, 1);
    const QRect right = CCButtonRect(cell, 1, 2, 1);
    EXPECT_EQ(left.left(), 1);
    EXPECT_EQ(right.left(), 51);   // trunc(1 + 50.5)
    // QRect::right() is the last pixel inside, so the left button ends at 49 and pixel 50 stays
    // free between the two.
    EXPECT_EQ(left.right(), 100 - 51);
}

TEST(RulesTableParts, SubTaskProxyFiltersByTaskAndCode)
{
    QStandardItemModel model(0, 4);
    const struct
    {
        int task;
        const char *code;
    } rows[] = {{1, "600036"}, {2, "600001"}, {2, "000001"}, {3, "600008"}};
    for (const auto &r : rows) {
        auto *check = new QStandardItem;
        auto *task = new QStandardItem(QStringLiteral("#%1").arg(r.task));
        // The number goes into the user role beside the text, the same split the main task set
        // makes for its first column.
        task->setData(r.task, Qt::UserRole);
        model.appendRow({check, task, new QStandardItem(QString::fromLatin1(r.code)), new QStandardItem});
    }
    TableHeaderCCSubTask set;
    set.initUserColumn();
    MySFProxyModelCCSubTask proxy(THCompCondSubTask);
    // The model starts with a checkbox column, so the task number is found at 1 and the code at 2.
    proxy.setIsCheckboxEnabled(true);
    proxy.setListColProperty(set.getShowColumns());
    proxy.setSourceModel(&model);
    EXPECT_EQ(proxy.getMainTaskIDColumn(), 1);
    EXPECT_EQ(proxy.getColSecurity(), 2);
    EXPECT_EQ(proxy.rowCount(), 4);
    proxy.setFilterSecurityID(QStringLiteral("60"));
    EXPECT_EQ(proxy.rowCount(), 3);
    proxy.setFilterMainTaskID(2);
    // Both filters must hold: of the two rows of task 2 only 600001 matches 60.
    EXPECT_EQ(proxy.rowCount(), 1);
    proxy.setFilterSecurityID(QString());
    // An empty code lifts that filter alone; both rows of task 2 come back.
    EXPECT_EQ(proxy.rowCount(), 2);
    // -1 stands for no task filter.
    proxy.setFilterMainTaskID(-1);
    EXPECT_EQ(proxy.rowCount(), 4);

    // A proxy of another table locates no columns and filters nothing.
    MySFProxyModelCCSubTask other(THCompCondMainTask);
    other.setIsCheckboxEnabled(true);
    other.setListColProperty(set.getShowColumns());
    other.setSourceModel(&model);
    other.setFilterMainTaskID(2);
    other.setFilterSecurityID(QStringLiteral("60"));
    EXPECT_EQ(other.rowCount(), 4);
}

// ---------------------------------------------------------------- distribution

CCSecurityListRowField row(int weight, int basketAmount, int basketVolume, double price, int unit = 100,
                           int minimum = 100, int maximum = 1000000)
{
    // The order amount and volume are not set here, since they are what the distribution works
    // out.
    CCSecurityListRowField r;
    r.FundWeight = weight;
    r.BasketAmount = basketAmount;
    r.BasketVolume = basketVolume;
    r.RefPrice = price;
    r.VolumeUnit = unit;
    r.MinVolume = minimum;
    r.MaxVolume = maximum;
    return r;
}

TEST(RulesDistribution, ModesAndTheQuantityClamp)
{
    QVector<CCSecurityListRowField> rows{row(1, 0, 0, 0), row(3, 0, 0, 0)};
    // Mode 1 splits one amount by weight: weights 1 and 3 share 10000 as 2500 and 7500.
    CC_SecurityListWid::applyDistribution(rows, 1, 10000);
    EXPECT_DOUBLE_EQ(rows[0].OrderAmount, 2500);
    EXPECT_DOUBLE_EQ(rows[1].OrderAmount, 7500);

    // With all weights zero there is nothing to divide by, and the rows get no amount.
    QVector<CCSecurityListRowField> none{row(0, 0, 0, 0), row(0, 0, 0, 0)};
    CC_SecurityListWid::applyDistribution(none, 1, 10000);
    EXPECT_EQ(none[0].OrderAmount, 0);

    CCSecurityListRowField amount = row(1, 0, 0, 12.34);
    amount.OrderAmount = 10000;
    // 10000 at 12.34 pays for 810 shares, cut to the lot gives 800. In an amount mode the amount
    // stays at 10000 and is not brought down to the 9872 those shares cost.
    CC_SecurityListWid::adjustRowVolume(amount, true);
    EXPECT_EQ(amount.OrderVolume, 800);
    EXPECT_DOUBLE_EQ(amount.OrderAmount, 10000);
    // An amount that pays for whole lots exactly buys them all.
    for (const auto &[paid, volume] : {std::pair<double, int>{847, 100}, {846.99, 0}, {1694, 200}}) {
        // 8.47 has no exact binary form, so a plain division could fall just short of 100 and lose
        // a lot. The case one fen lower makes sure that any tolerance does not buy too much.
        CCSecurityListRowField exact = row(1, 0, 0, 8.47);
        exact.OrderAmount = paid;
        CC_SecurityListWid::adjustRowVolume(exact, true);
        EXPECT_EQ(exact.OrderVolume, volume) << paid;
    }

    QVector<CCSecurityListRowField> ratio{row(1, 0, 1500, 10.0)};
    // Mode 4 takes a percentage of the basket's volume: 50% of 1500 is 750. The cut to whole lots
    // comes only with adjustRowVolume, which also sets the amount to 700 times 10.
    CC_SecurityListWid::applyDistribution(ratio, 4, 50);
    EXPECT_EQ(ratio[0].OrderVolume, 750);
    CC_SecurityListWid::adjustRowVolume(ratio[0], false);
    EXPECT_EQ(ratio[0].OrderVolume, 700);
    EXPECT_DOUBLE_EQ(ratio[0].OrderAmount, 7000);

    // The maximum is not a multiple of the lot, and a volume above it becomes exactly 12345, not
    // 12300.
    CCSecurityListRowField big = row(1, 0, 0, 1.0, 100, 100, 12345);
    big.OrderVolume = 20000;
    CC_SecurityListWid::clampVolume(big);
    EXPECT_EQ(big.OrderVolume, 12345);
    // Less than one lot becomes 0; it is not raised to the minimum of 100.
    big.OrderVolume = 99;
    CC_SecurityListWid::clampVolume(big);
    EXPECT_EQ(big.OrderVolume, 0);

    // Quantity per security without a price: the amount waits for a quote.
    QVector<CCSecurityListRowField> fixed{row(1, 0, 0, 0)};
    CC_SecurityListWid::applyDistribution(fixed, 6, 500);
    // The mode decides which figure leads. Mode 6 is a quantity mode, so the volume of 500 stands
    // and the amount would follow from the price.
    CC_SecurityListWid::adjustRowVolume(fixed[0], CC_SecurityListWid::isAmountMode(6));
    EXPECT_EQ(fixed[0].OrderVolume, 500);
    EXPECT_EQ(fixed[0].OrderAmount, 0);
}

TEST(RulesDistribution, ZeroUnitAndHugeBasketsStaySafe)
{
    CCSecurityListRowField zeroUnit = row(1, 0, 0, 1.0, 0, 1, 1000000);
    // A unit of 0 must not be divided by; the volume passes uncut.
    zeroUnit.OrderVolume = 1234;
    CC_SecurityListWid::clampVolume(zeroUnit);
    EXPECT_EQ(zeroUnit.OrderVolume, 1234);
    // A negative unit counts as no unit too: cutting to fives would have given 1230.
    zeroUnit.VolumeUnit = -5;
    CC_SecurityListWid::clampVolume(zeroUnit);
    EXPECT_EQ(zeroUnit.OrderVolume, 1234);

    QVector<CCSecurityListRowField> rows{row(1, 2000000000, 2000000000, 1.0)};
    // Three baskets of 2000000000 make 6000000000, beyond an int. The result stops at INT_MAX
    // instead of wrapping to another number, and the amount has the same limit although it is a
    // double.
    CC_SecurityListWid::applyDistribution(rows, 2, 3);
    EXPECT_DOUBLE_EQ(rows[0].OrderAmount, double(INT_MAX));
    CC_SecurityListWid::applyDistribution(rows, 3, 3);
    EXPECT_EQ(rows[0].OrderVolume, INT_MAX);
    // The lower end is held the same way when the parameter is negative.
    CC_SecurityListWid::applyDistribution(rows, 3, -3);
    EXPECT_EQ(rows[0].OrderVolume, INT_MIN);
}

} // namespace

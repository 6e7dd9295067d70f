#include "common/GenerateRandom.h"
#include "common/LanClock.h"
#include "common/LanConstants.h"
#include "common/PinYinTranslator.h"
#include "common/StrategyTextTable.h"
#include "common/Util.h"

#include "TestSupport.h"

#include <lanos/ProgramClock.h>

#include <QSet>
#include <QTimeZone>

#include <numeric>

#include <gtest/gtest.h>

using namespace LOZ_SC_Space;

namespace {

// Pins the replaceable clock for one test.
class FixedClock
{
public:
    explicit FixedClock(const QDateTime &at)
    {
        LanClock::setNowFunction([at] { return at; });
    }
    ~FixedClock() { LanClock::setNowFunction({}); }
};

QDateTime shanghai(int h, int m, int s)
{
    return QDateTime(QDate(2026, 3, 2), QTime(h, m, s), QTimeZone("Asia/Shanghai"));
}

} // namespace

// ---- clock and constants ----------------------------------------------------------------

TEST(LanClock, ReplaceableAndShanghaiTime)
{
    {
        FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(0, 35, 0), Qt::UTC));
        EXPECT_EQ(LanClock::shanghaiTimeText(), QStringLiteral("08:35:00"));
        EXPECT_EQ(LanClock::now().toUTC().time(), QTime(0, 35, 0));
    }
    // Restored: the system clock again.
    EXPECT_LE(std::llabs(LanClock::now().toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch()), 5000);
}

// Every date and time of day the clock gives is Shanghai's, in a zone west
// of UTC with daylight saving and in UTC alike; replacing it moves the one
// clock of the process that the engines and the counter read too.
TEST(LanClock, DatesAndTimesOfDayAreShanghaisInEveryZone)
{
    // 2026-03-08 is the day New York moves its clocks; 00:30 in Shanghai
    // is still the day before in both zones.
    const QDateTime at(QDate(2026, 3, 7), QTime(16, 30, 15), Qt::UTC);
    const int64_t ticksOf0930 = QDateTime(QDate(2026, 3, 8), QTime(1, 30), Qt::UTC).toMSecsSinceEpoch() * 10000;
    for (const char *zone : {"America/New_York", "UTC"}) {
        SCOPED_TRACE(zone);
        const lantest::ScopedZone inZone(zone);
        FixedClock clock(at);
        EXPECT_EQ(LanClock::currentDate(), QDate(2026, 3, 8));
        EXPECT_EQ(LanClock::currentTime(), QTime(0, 30, 15));
        EXPECT_EQ(LanClock::now().toString(QStringLiteral("yyyyMMdd hh:mm:ss")), QStringLiteral("20260308 00:30:15"));
        EXPECT_EQ(LanClock::todayAt(QTime(9, 30)).toMSecsSinceEpoch() * 10000, ticksOf0930);
        EXPECT_EQ(LanClock::todayTicks(QTime(9, 30, 0, 999)), ticksOf0930);
        EXPECT_EQ(LanClock::timeOfTicks(ticksOf0930 + 9999999), QTime(9, 30));
        EXPECT_EQ(LanClock::timeText(ticksOf0930 - 1), QStringLiteral("09:29:59"));
        EXPECT_EQ(LanClock::timeText(0), QStringLiteral("08:00:00"));
        EXPECT_EQ(LanClock::nowTicks(), at.toMSecsSinceEpoch() * 10000);
        EXPECT_EQ(lanos_clock_now_ns(), at.toMSecsSinceEpoch() * 1000000) << "the process's one clock";
    }
    EXPECT_LE(std::llabs(lanos_clock_now_ns() / 1000000 - QDateTime::currentMSecsSinceEpoch()), 5000);
}

TEST(Constants, DailyQueryTriggerComparesAsText)
{
    const std::pair<QDateTime, bool> cases[] = {
        {shanghai(8, 34, 59), false}, {shanghai(8, 35, 0), true}, {shanghai(15, 0, 0), true},
        {shanghai(0, 0, 0), false}};
    for (const auto &c : cases) {
        FixedClock clock(c.first);
        EXPECT_EQ(LanClock::shanghaiTimeText() >= QryAllSecTriggerTime, c.second) << c.first.toString().toStdString();
    }
}

TEST(Constants, DeskNamesAndTableIdsAreDistinct)
{
    const QStringList desks = {
        SubModuleFileName_AlgoDesk, SubModuleFileName_EntryDesk, SubModuleFileName_WorkingDesk,
        SubModuleFileName_FillsDesk, SubModuleFileName_AmendDesk, SubModuleFileName_HoldingsDesk,
        SubModuleFileName_DealDesk, SubModuleFileName_CashDesk, SubModuleFileName_PrimaryDesk,
        SubModuleFileName_ArchiveDesk, SubModuleFileName_OverviewDesk, SubModuleFileName_TicketDesk,
        SubModuleFileName_RulesDesk, SubModuleFileName_TimedDesk, SubModuleFileName_LadderDesk,
        SubModuleFileName_ReserveDesk, SubModuleFileName_TripDesk};
    EXPECT_EQ(QSet<QString>(desks.begin(), desks.end()).size(), 17);
    for (const QString &d : desks)
        EXPECT_TRUE(d.endsWith(QLatin1String("Desk"))) << d.toStdString();

    const QStringList ids = {
        TableHeaderId_StockOrder, TableHeaderId_CreditOrder, TableHeaderId_SOptionOrder,
        TableHeaderId_StockPosition, TableHeaderId_CreditPosition, TableHeaderId_SOptionBPosition,
        TableHeaderId_SOptionNPosition, TableHeaderId_StockTradeDetail, TableHeaderId_StockTradeSummary,
        TableHeaderId_CreditTradeDetail, TableHeaderId_CreditTradeSummary, TableHeaderId_SOptionTradeDetail,
        TableHeaderId_SOptionTradeSummary, TableHeaderId_StockCreditOrderAction,
        TableHeaderId_StrategyExecution, TableHeaderId_StrategyStockOrder, TableHeaderId_StrategyCreditOrder,
        TableHeaderId_StrategyStockTrade, TableHeaderId_StrategyCreditTrade, TableHeaderId_CompCondStockOrder,
        TableHeaderId_CompCondCreditOrder, TableHeaderId_CompCondStockTrade, TableHeaderId_CompCondCreditTrade,
        TableHeaderId_SchedOrdStockOrder, TableHeaderId_SchedOrdCreditOrder, TableHeaderId_SchedOrdStockTrade,
        TableHeaderId_SchedOrdCreditTrade, TableHeaderId_GridOrdStockOrder, TableHeaderId_GridOrdCreditOrder,
        TableHeaderId_GridOrdStockTrade, TableHeaderId_GridOrdCreditTrade, TableHeaderId_IcebergOrder,
        TableHeaderId_IcebergTrade, TableHeaderId_TrigOrdOrder, TableHeaderId_TrigOrdTrade,
        TableHeaderId_StockCIPosition, TableHeaderId_StockCITodayRevocableOrder, TableHeaderId_StockCIRationalInfo,
        TableHeaderId_StockCIBondConversionInfo, TableHeaderId_StockCIBondPutbackInfo,
        TableHeaderId_CreditCIPosition, TableHeaderId_CreditCIStockPosition,
        TableHeaderId_CreditCICollateralTransfer, TableHeaderId_CreditCITodayRevocableOrder,
        TableHeaderId_CreditCICreditBuyDebt, TableHeaderId_CreditCICreditSellDebt,
        TableHeaderId_CreditCIMoneyRepayRecord, TableHeaderId_CreditCISecurityRepayRecord,
        TableHeaderId_CreditCICollateralTransferRecord, TableHeaderId_CreditCICancelCreditTransferRecord,
        TableHeaderId_CreditCICreditSellQuota, TableHeaderId_CreditCIRationalInfo,
        TableHeaderId_CreditCIBondConversionInfo, TableHeaderId_CreditCIBondPutbackInfo,
        TableHeaderId_CreditCIClearPosition, TableHeaderId_CreditReqCreditDebt,
        TableHeaderId_CreditReqBrokerSecurity, TableHeaderId_CreditReqInterestRate, TableHeaderId_StockPRPosition,
        TableHeaderId_StockPRIPOStockInfo, TableHeaderId_StockPRIPODebtInfo, TableHeaderId_StockPRAddIssueInfo,
        TableHeaderId_StockPRIPOBJInfo, TableHeaderId_StockPRIPONumber, TableHeaderId_StockPRIPOMatch,
        TableHeaderId_StockPRETFFile, TableHeaderId_StockPRETFBasket, TableHeaderId_StockPRTenderInfo,
        TableHeaderId_CreditPRPosition, TableHeaderId_CreditPRIPOStockInfo, TableHeaderId_CreditPRIPODebtInfo,
        TableHeaderId_CreditPRAddIssueInfo, TableHeaderId_CreditPRIPOBJInfo, TableHeaderId_CreditPRIPONumber,
        TableHeaderId_CreditPRIPOMatch};
    EXPECT_EQ(ids.size(), 75);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 75);
    for (const QString &id : ids)
        EXPECT_TRUE(id.startsWith(QLatin1String("TH"))) << id.toStdString();
    EXPECT_EQ(TableHeaderId_StockOrder, QStringLiteral("THStockOrder"));
}

// ---- random quantity splitter -----------------------------------------------------------

TEST(GenerateRandom, SlicesAddUpWithinBounds)
{
    GenerateRandom gen;
    struct Case { int total, lower, upper; };
    const Case cases[] = {{1000, 100, 200}, {1000, 300, 300}, {900, 300, 300}, {500, 1, 500},
                          {7, 1, 3}, {100000, 1000, 9000}, {1, 1, 1}};
    for (int second = 0; second < 20; ++second) {
        FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 30, second)));
        for (const auto &c : cases) {
            QVector<int> slices;
            gen.CalcRandom(c.total, c.lower, c.upper, slices);
            ASSERT_FALSE(slices.isEmpty());
            EXPECT_EQ(std::accumulate(slices.begin(), slices.end(), 0), c.total);
            for (int i = 0; i < slices.size(); ++i) {
                EXPECT_LE(slices[i], c.upper);
                if (i + 1 < slices.size())
                    EXPECT_GE(slices[i], c.lower) << "only the rest may be below the lower bound";
                else
                    EXPECT_GE(slices[i], 1);
            }
            if (c.total == 1000 && c.lower == 100) {
                EXPECT_GE(slices[0], 150);
                EXPECT_LE(slices[0], 200);
            }
        }
    }
}

TEST(GenerateRandom, EqualBoundsAndAppending)
{
    GenerateRandom gen;
    QVector<int> slices;
    gen.CalcRandom(1000, 300, 300, slices);
    EXPECT_EQ(slices, QVector<int>({300, 300, 300, 100}));
    gen.CalcRandom(900, 300, 300, slices);
    EXPECT_EQ(slices, QVector<int>({300, 300, 300, 100, 300, 300, 300}));
}

TEST(GenerateRandom, SameSecondSameSplit)
{
    GenerateRandom gen;
    FixedClock clock(QDateTime(QDate(2026, 3, 2), QTime(10, 0, 7)));
    QVector<int> a, b;
    gen.CalcRandom(10000, 100, 900, a);
    gen.CalcRandom(10000, 100, 900, b);
    EXPECT_EQ(a, b);
}

TEST(GenerateRandom, TotalEqualsUpper)
{
    GenerateRandom gen;
    QVector<int> slices;
    gen.CalcRandom(200, 100, 200, slices);
    ASSERT_GE(slices.size(), 1);
    ASSERT_LE(slices.size(), 2);
    EXPECT_GE(slices[0], 150);
    EXPECT_EQ(std::accumulate(slices.begin(), slices.end(), 0), 200);
}

TEST(GenerateRandom, ArgumentsOutsideTheContractAppendNothing)
{
    GenerateRandom gen;
    const int bad[][3] = {{100, 0, 50}, {100, 60, 50}, {100, 10, 200}, {0, 1, 1}, {-5, 1, 1}, {100, -3, 10}};
    for (const auto &b : bad) {
        QVector<int> slices{7};
        gen.CalcRandom(b[0], b[1], b[2], slices);
        EXPECT_EQ(slices, QVector<int>{7}) << b[0] << " " << b[1] << " " << b[2];
    }
}

// ---- bilingual strategy texts ---------------------------------------------------------

TEST(StrategyText, LookupByKeyAndLanguage)
{
    struct Case { int key; int lang; const char *utf8; };
    const Case cases[] = {
        {5, 0, "最新价"}, {5, 1, "LastPrice"}, {19, 1, "FAK"}, {22, 1, " Start"}, {25, 1, " Auto Pause"},
        {31, 0, ",行情源配置跟生产环境不一致，请检查！"}, {37, 1, ",do not sent order if the price exceeds the limit."},
        {46, 0, "废单(柜台拒绝)"}, {62, 0, "TWAP"}, {62, 1, "TWAP"}, {63, 0, "POV"}, {67, 0, "冰山算法"},
        {75, 1, "Split_Random"}, {83, 1, "Specify both SingleVolume and OrderInterval"},
        {1, 0, "策略(%s)没有设置时间片，不可启动！"}};
    for (const auto &c : cases)
        EXPECT_EQ(Util::Str2QStr(getStrategyText(c.key, c.lang)), QString::fromUtf8(c.utf8)) << c.key << "/" << c.lang;

    for (int key : {0, 47, 50, 68, 70, 76, 80, 84, -1}) {
        EXPECT_EQ(getStrategyText(key, 0), "") << key;
        EXPECT_EQ(getStrategyText(key, 1), "") << key;
    }
    for (int key : {1, 5, 62, 83}) {
        EXPECT_EQ(getStrategyText(key, 2), "") << key;
        EXPECT_EQ(getStrategyText(key, -1), "") << key;
    }
    EXPECT_EQ(StrategyTextTable.size(), 71u);
}

TEST(StrategyText, ChineseTextsAreGbkAndFormatsAgree)
{
    // GBK bytes of 最新价, not UTF-8.
    EXPECT_EQ(getStrategyText(5, 0), "\xd7\xee\xd0\xc2\xbc\xdb");
    char buf[256];
    std::snprintf(buf, sizeof buf, getStrategyText(4, 0).c_str(), "SH600000", 3);
    EXPECT_EQ(Util::Str2QStr(buf).split(QLatin1Char('\n')).size(), 3);
    // The single volume of key 3 is the same int in both languages.
    std::snprintf(buf, sizeof buf, getStrategyText(3, 1).c_str(), "SH600000", 2, 300);
    EXPECT_STREQ(buf, "SH600000 time slice 2 single volume 300 setting error!");
    std::snprintf(buf, sizeof buf, getStrategyText(3, 0).c_str(), "SH600000", 2, 300);
    EXPECT_EQ(Util::Str2QStr(buf), QStringLiteral("策略(SH600000)时间片2\n每笔量300设置错误"));
    std::snprintf(buf, sizeof buf, getStrategyText(2, 1).c_str(), "SH600000", 2, 5000000000LL);
    EXPECT_STREQ(buf, "SH600000 time slice 2 total volume 5000000000 setting error!");
}

// ---- pinyin initials ----------------------------------------------------------------------

TEST(PinYin, Initials)
{
    const std::pair<const char *, const char *> cases[] = {
        {"平安银行", "PAYX|PAYH|"},
        {"长城汽车", "ZCQC|CCQJ|ZCQJ|CCQC|"},
        {"万科Ａ", "WKA"},
        {"上证50ETF", "SZ50ETF"},
        {"a股*ST", "AGST"},
        {"中国国航", "ZGGH"},
        {"，。！*（）", ""},
        {"", ""},
        {"ａ１", ""},
        {"浦发银行 600000", "PFYX600000|PFYH600000|"},
        {"单", "D|S|C|"},
        {"Ω龥", "Y"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PinYinTranslator::GetPinYinInitials(QString::fromUtf8(c.first)), QString::fromLatin1(c.second))
            << c.first;
}

TEST(PinYin, TableLettersOfSingleCharacters)
{
    // Non-polyphonic characters read straight from the table.
    const std::pair<const char *, char> cases[] = {
        {"一", 'Y'}, {"丁", 'D'}, {"七", 'Q'}, {"中", 'Z'}, {"国", 'G'}, {"平", 'P'}, {"安", 'A'}, {"银", 'Y'}};
    for (const auto &c : cases)
        EXPECT_EQ(PinYinTranslator::GetPinYinInitials(QString::fromUtf8(c.first)), QString(QLatin1Char(c.second)))
            << c.first;
    // The first and last characters of the range.
    QString head;
    for (ushort u = 0x4E00; u < 0x4E00 + 21; ++u)
        head += PinYinTranslator::GetPinYinInitials(QString(QChar(u)));
    EXPECT_EQ(head, QStringLiteral("YDYQSXMWZSSXJBYMGCCZQ"));
    EXPECT_EQ(PinYinTranslator::GetPinYinInitials(QString(QChar(ushort(0x9FA4))) + QChar(ushort(0x9FA5))),
              QStringLiteral("XY"));
    // Outside the range nothing: U+3400 and U+9FA6.
    EXPECT_EQ(PinYinTranslator::GetPinYinInitials(QString(QChar(ushort(0x3400))) + QChar(ushort(0x9FA6))), QString());
}

TEST(PinYin, WholeTableIsUpperCaseWithoutIOrV)
{
    QString all;
    for (int u = 0x4E00; u <= 0x9FA5; ++u)
        all += PinYinTranslator::GetPinYinInitials(QString(QChar(ushort(u)))).left(1);
    EXPECT_EQ(all.size(), 20902);
    for (const QChar ch : qAsConst(all)) {
        ASSERT_TRUE(ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'));
        ASSERT_NE(ch, QLatin1Char('I'));
        ASSERT_NE(ch, QLatin1Char('V'));
    }
}

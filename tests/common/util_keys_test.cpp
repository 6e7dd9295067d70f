#include "TestSupport.h"
#include "common/LanClock.h"
#include "common/Util.h"

#include <QElapsedTimer>
#include <QTimer>

#include <climits>
#include <cstring>

#include <gtest/gtest.h>

using namespace LOZ_SC_Space;

namespace {
// GBK bytes of 平安银行.
const char kGbkPingAn[] = "\xc6\xbd\xb0\xb2\xd2\xf8\xd0\xd0";
} // namespace

TEST(UtilKeys, SecurityKey)
{
    EXPECT_EQ(Util::GetSecurityKey(QStringLiteral("600000"), '1'), QStringLiteral("600000_1"));
    EXPECT_EQ(Util::GetSecurityKey("000001", '2'), QStringLiteral("000001_2"));
    EXPECT_EQ(Util::GetSecurityKey(QString(), '1'), QString());
    EXPECT_EQ(Util::GetSecurityKey("", '1'), QString());
    EXPECT_EQ(Util::GetSecurityKey(QStringLiteral("600000"), '\0'), QString());
    EXPECT_EQ(Util::GetSecurityKey(static_cast<const char *>(nullptr), '1'), QString());
}

TEST(UtilKeys, SplitSecurityKey)
{
    struct Case { const char *key; bool ok; const char *id; char ex; };
    const Case cases[] = {
        {"600000_1", true, "600000", '1'},
        {"12345_2", true, "12345", '2'},
        {"00700_3", true, "00700", '3'},
        {"1234_2", false, nullptr, 0},
        {"600000_", false, nullptr, 0},
        {"600000_12", false, nullptr, 0},
        {"600000", false, nullptr, 0},
        {"600000_1_x", false, nullptr, 0},
        {"_1", false, nullptr, 0},
        {"", false, nullptr, 0},
    };
    for (const auto &c : cases) {
        QString id = QStringLiteral("old");
        char ex = 'z';
        EXPECT_EQ(Util::SplitSecurityKey(QString::fromLatin1(c.key), id, ex), c.ok) << c.key;
        if (c.ok) {
            EXPECT_EQ(id, QString::fromLatin1(c.id)) << c.key;
            EXPECT_EQ(ex, c.ex) << c.key;
        } else {
            EXPECT_EQ(id, QStringLiteral("old")) << c.key;
            EXPECT_EQ(ex, 'z') << c.key;
        }
    }
    // Any key built from an id of five or more characters splits back.
    QString id;
    char ex = 0;
    ASSERT_TRUE(Util::SplitSecurityKey(Util::GetSecurityKey("IF2412", '4'), id, ex));
    EXPECT_EQ(id, QStringLiteral("IF2412"));
    EXPECT_EQ(ex, '4');
}

TEST(UtilKeys, RecordKeys)
{
    struct Case { QString got; const char *want; };
    const Case cases[] = {
        {Util::GetPositionKey("600000", '1', "A1"), "600000_1_A1"},
        {Util::GetPositionKey(QStringLiteral("600000_1"), QStringLiteral("A1")), "600000_1_A1"},
        {Util::GetPositionKey("10004000", '1', "A9", '2', '4'), "10004000_1_A9_2_4"},
        {Util::GetPositionKey(QStringLiteral("10004000_1"), QStringLiteral("A9"), '2', '4'), "10004000_1_A9_2_4"},
        {Util::GetTradeKey("T100", "O200"), "T100_O200"},
        {Util::GetTradeKey("", ""), "_"},
        {Util::GetTradeSummaryKey("600000", '1', "A1"), "600000_1_A1"},
        {Util::GetTradeSummaryKey("600000", '1', '0', "A1"), "600000_1_0_A1"},
        {Util::GetFeeKey("00000000", '2', 'B', '1'), "00000000_2_B_1"},
        {Util::GetPriceTickKey('1', '0', '1'), "1_0_1"},
        {Util::GetTenderInfoKey("706001", "990123", '1'), "706001_990123_1"},
        {Util::GetTenderInfoKeyFromOrder("600000", '1', 990123.9), "600000_990123_1"},
        {Util::GetTenderInfoKeyFromOrder("600000", '1', 0.5), "600000_0_1"},
        {Util::GetTenderInfoKeyFromOrder("600000", '1', -5.7), "600000_-5_1"},
        {Util::GetTenderInfoKeyFromOrder("600000", '1', 999999999.0), "600000_999999999_1"},
        {Util::GetTenderInfoKeyFromOrder("600000", '1', 1e10), ""},
        {Util::GetTenderInfoKeyFromOrder("600000", '1', -123456789.0), ""},
        {Util::GetTenderInfoKeyFromOrder("600000", '1', std::numeric_limits<double>::quiet_NaN()), ""},
        {Util::GetXlsSecurityID(ApiType_Stock, "600000", '1'), "600000.SH"},
        {Util::GetXlsSecurityID(ApiType_Credit, "830799", '4'), "830799.BJ"},
        {Util::GetXlsSecurityID(ApiType_SOption, "830799", '4'), "830799.-"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, QString::fromLatin1(c.want));
    // Identifier parts are read as UTF-8.
    EXPECT_EQ(Util::GetTradeKey("T\xe8\x82\xa1", "9"), QStringLiteral("T股_9"));
    // The NUL code is kept as a character, not dropped.
    const QString withNul = Util::GetPriceTickKey('1', '\0', '0');
    EXPECT_EQ(withNul.size(), 5);
    EXPECT_EQ(withNul.at(2), QChar(0));

    EXPECT_EQ(Util::getFSOKey(-1, 5, 12), "-1_5_12");
    EXPECT_EQ(Util::getFSOKey(INT_MIN, 0, INT_MAX), "-2147483648_0_2147483647");
}

TEST(UtilConversions, KindsAndIntervals)
{
    const int typeUsing[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {7, 1}, {-2, 1}};
    for (const auto &c : typeUsing) {
        EXPECT_EQ(int(Util::ConvertTypeUsing2ApiType(c[0])), c[1]) << c[0];
        EXPECT_EQ(Util::ConvertApiType2TypeUsing(ApiType(c[0])), c[1]) << c[0];
    }
    const int emd[][2] = {{0, 0}, {1, 200}, {2, 500}, {3, 1000}, {4, -1}, {-1, -1}};
    for (const auto &c : emd)
        EXPECT_EQ(Util::ConvertEMDtype2Interval(c[0]), c[1]) << c[0];

    EXPECT_EQ(Util::TransStgyType2LogType(StrategyType::TWAP), LogType_TWAP);
    EXPECT_EQ(Util::TransStgyType2LogType(StrategyType::POV), LogType_POV);
    EXPECT_EQ(Util::TransStgyType2LogType(StrategyType::Grid), LogType_General);
    EXPECT_EQ(Util::TransStgyType2LogType(StrategyType::None), LogType_General);
}

TEST(UtilConversions, UpdateTimeToInt)
{
    using namespace std::string_view_literals;
    EXPECT_EQ(Util::ConvertXMDUpdateTimeToInt("09:30:05"sv, 120), 93005120);
    EXPECT_EQ(Util::ConvertXMDUpdateTimeToInt("09:30:05"sv, 0), 93005000);
    EXPECT_EQ(Util::ConvertXMDUpdateTimeToInt("09:30\0:77"sv, 0), 930000);
    EXPECT_EQ(Util::ConvertXMDUpdateTimeToInt(""sv, 5), 5);
    EXPECT_EQ(Util::ConvertXMDUpdateTimeToInt("15:00:00"sv, 999), 150000999);
}

TEST(UtilConversions, HongKongProductClass)
{
    const std::pair<char, char> cases[] = {{'&', '0'}, {'y', '0'}, {'(', '1'}, {'8', '1'}, {'}', '2'},
                                           {'#', '2'}, {')', '2'}, {'9', '2'}, {'z', '3'}, {'{', '3'},
                                           {'a', '\0'}, {'\0', '\0'}};
    for (const auto &c : cases)
        EXPECT_EQ(Util::TransHKSecType2PTID(c.first), c.second) << c.first;
}

TEST(UtilConversions, ExchangeWords)
{
    const std::pair<char, const char *> words[] = {{'1', "SSE"}, {'2', "SZSE"}, {'3', "HK"}, {'4', "BSE"},
                                                   {'0', "COMM"}, {'9', "COMM"}};
    for (const auto &c : words)
        EXPECT_EQ(Util::ParseExchange(c.first), QString::fromLatin1(c.second));
    const std::pair<const char *, char> back[] = {{" sse  ", '1'}, {"SZSE", '2'}, {"hk", '3'}, {"Bse", '4'},
                                                  {"COMM", '0'}, {"XSHG", '0'}, {"", '0'}};
    for (const auto &c : back)
        EXPECT_EQ(Util::ParseExchange(QString::fromLatin1(c.first)), c.second) << c.first;
}

TEST(UtilConversions, ServerNumbers)
{
    const std::pair<const char *, int> extract[] = {{"SZ", 5}, {"SZ2", 2}, {"node12", 12}, {"0a7", 7},
                                                    {"abc", 0}, {"", 0}, {"00x000", 0}, {"a99999999999b", INT_MAX}};
    for (const auto &c : extract)
        EXPECT_EQ(Util::ExtractIntServerID(c.first), c.second) << c.first;
    EXPECT_EQ(Util::ExtractIntServerID(nullptr), 0);

    const std::pair<const char *, int> parse[] = {{"line3#a", 3}, {"ab12#cd#", 12}, {"#1", 0}, {"x#", 0},
                                                  {"no hash 7", 0}, {"7", 0}, {"", 0}};
    for (const auto &c : parse)
        EXPECT_EQ(Util::ParseServerID(QString::fromLatin1(c.first)), c.second) << c.first;
}

TEST(UtilText, GbkBothWays)
{
    EXPECT_EQ(Util::char2QStr(kGbkPingAn), QStringLiteral("平安银行"));
    EXPECT_EQ(Util::Str2QStr(std::string(kGbkPingAn)), QStringLiteral("平安银行"));
    EXPECT_EQ(Util::QStr2str(QStringLiteral("平安银行")), std::string(kGbkPingAn));
    EXPECT_EQ(Util::char2QStr(nullptr), QString());
    EXPECT_EQ(Util::char2QStr(""), QString());
    // A std::string ends at its first NUL, on both sides.
    EXPECT_EQ(Util::Str2QStr(std::string("ab\0cd", 5)), QStringLiteral("ab"));
    EXPECT_EQ(Util::QStr2str(QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")), "ab");
    // Round trip of mixed text.
    const QString mixed = QStringLiteral("浦发银行 600000 ＡＢ");
    EXPECT_EQ(Util::Str2QStr(Util::QStr2str(mixed)), mixed);
}

TEST(UtilText, TrimCharInPlace)
{
    struct Case { const char *in; const char *out; };
    const Case cases[] = {
        {"  abc  ", "abc"},
        {"", ""},
        {"   ", ""},
        {"\t\r\nx y\n", "x y"},
        {"abc", "abc"},
    };
    for (const auto &c : cases) {
        char buf[32];
        std::memset(buf, 'Q', sizeof buf);
        std::strcpy(buf, c.in);
        Util::TrimChar(buf);
        EXPECT_STREQ(buf, c.out) << '"' << c.in << '"';
    }
    char gbk[32];
    std::snprintf(gbk, sizeof gbk, "  %s ", kGbkPingAn);
    Util::TrimChar(gbk);
    EXPECT_STREQ(gbk, kGbkPingAn);
    Util::TrimChar(nullptr); // no crash
}

TEST(UtilDelay, WaitsTheFullIntervalWhileServingEvents)
{
    bool fired = false;
    QTimer::singleShot(5, [&fired] { fired = true; });
    QElapsedTimer t;
    t.start();
    Util::Delayms(60);
    EXPECT_GE(t.elapsed(), 60);
    EXPECT_TRUE(fired);
    // Just before midnight the wait still lasts its full interval.
    LanClock::setNowFunction([] { return lantest::shanghaiTime(QDate(2026, 3, 2), QTime(23, 59, 59, 990)); });
    t.restart();
    Util::Delayms(60);
    LanClock::setNowFunction({});
    EXPECT_GE(t.elapsed(), 60);
    // Zero and negative waits return without blocking.
    Util::Delayms(0);
    Util::Delayms(-5);
}

#include "common/Util.h"
#include "account/MySecurityInfo.h"

#include "TestSupport.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QTextCodec>

#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

using namespace LOZ_SC_Space;

TEST(UtilPredicates, OrderStates)
{
    // For each kind: the codes that are traded, cancelled/rejected, and no longer revocable.
    struct Case { int kind; const char *traded; const char *cancelled; const char *final; };
    const Case cases[] = {
        {1, "4", "567", "4567"},
        {2, "4", "567", "4567"},
        {3, "3", "456", "3456"},
        {4, "", "", ""},
        {0, "", "", ""},
    };
    const char probe[] = "#0123456789abc";
    for (const auto &c : cases) {
        for (const char *p = probe; *p; ++p) {
            const ApiType k = ApiType(c.kind);
            EXPECT_EQ(Util::JudgeTradedOrder(k, *p), std::strchr(c.traded, *p) != nullptr) << c.kind << *p;
            EXPECT_EQ(Util::JudgeCanceledRejectedOrder(k, *p), std::strchr(c.cancelled, *p) != nullptr)
                << c.kind << *p;
            EXPECT_EQ(Util::JudgeRevocableOrder(k, *p), std::strchr(c.final, *p) == nullptr) << c.kind << *p;
        }
    }
}

TEST(UtilPredicates, CodeSets)
{
    struct Case { bool (*fn)(char); const char *members; const char *name; };
    const Case cases[] = {
        {&Util::JudgeProductidSHBond, "4", "SHBond"},
        {&Util::JudgeProductidSHFund, "3", "SHFund"},
        {&Util::JudgeProductidSZBond, "a", "SZBond"},
        {&Util::JudgeProductidSZFund, "9", "SZFund"},
        {&Util::JudgeProductidProtectMarketType, "13ij", "ProtectMarketType"},
        {&Util::JudgeSecTypeBJstock, "[", "BJstock"},
        {&Util::JudgeSecTypeOeFund, "ruwAWXZ124", "OeFund"},
        {&Util::JudgeSecTypeREITS, "~=", "REITS"},
        {&Util::JudgeSecTypeSHKC, "*^-@%$", "SHKC"},
        {&Util::JudgeSecTypeSHKCstock, "*^-", "SHKCstock"},
        {&Util::JudgeSecTypeSHRepo, "p", "SHRepo"},
        {&Util::JudgeSecTypeSZCY, "IJQRS7lm", "SZCY"},
        {&Util::JudgeSecTypeSZCYstock, "IQlm", "SZCYstock"},
        {&Util::JudgeSecTypeSZHK, "89yz#", "SZHK"},
        {&Util::JudgeSecTypeSZRepo, "U", "SZRepo"},
        {&Util::JudgeMarketidSZHK, "8", "MarketidSZHK"},
    };
    // Every byte value, so that no set leaks members.
    for (const auto &c : cases) {
        for (int b = 0; b < 256; ++b) {
            const char ch = char(b);
            const bool member = b != 0 && std::strchr(c.members, ch) != nullptr;
            EXPECT_EQ(c.fn(ch), member) << c.name << " code " << b;
        }
    }
    EXPECT_TRUE(Util::JudgeMDStatusContinous('2'));
    EXPECT_TRUE(Util::JudgeMDStatusContinous('\0'));
    EXPECT_FALSE(Util::JudgeMDStatusContinous('3'));
}

TEST(UtilPredicates, NumbersAndPrices)
{
    EXPECT_TRUE(Util::JudgeDoubleEquals(1.0, 1.0 + 5e-7));
    EXPECT_FALSE(Util::JudgeDoubleEquals(1.0, 1.0 + 2e-6));

    const std::pair<double, bool> prices[] = {{0, false}, {1e-6, false}, {99999999.999, false},
                                              {0.001, true}, {99999999.99, true}, {-1, false},
                                              {std::numeric_limits<double>::quiet_NaN(), false}};
    for (const auto &c : prices)
        EXPECT_EQ(Util::JudgeEffectivePrice(c.first), c.second) << c.first;

    EXPECT_DOUBLE_EQ(Util::getNewestPrice({0, 1e10, 10.5}), 10.5);
    EXPECT_DOUBLE_EQ(Util::getNewestPrice({0, 0}), 0);
    EXPECT_DOUBLE_EQ(Util::getNewestPrice({}), 0);

    const std::pair<double, int> steps[] = {{0, 0}, {1, 0}, {2.5, 0}, {-0.01, 0}, {0.01, 2}, {0.001, 3},
                                            {0.005, 3}, {0.5, 1}, {0.999999, 0}, {1e-7, 0},
                                            {std::numeric_limits<double>::quiet_NaN(), 0},
                                            {std::numeric_limits<double>::infinity(), 0}};
    for (const auto &c : steps)
        EXPECT_EQ(Util::ParseDecimalDigits(c.first), c.second) << c.first;

    EXPECT_TRUE(Util::JudgeIsStringAllDigits(""));
    EXPECT_TRUE(Util::JudgeIsStringAllDigits("0123456789"));
    EXPECT_FALSE(Util::JudgeIsStringAllDigits("12a"));
    EXPECT_FALSE(Util::JudgeIsStringAllDigits(" 1"));
    EXPECT_FALSE(Util::JudgeIsStringAllDigits(std::string("1\0", 2)));
}

TEST(UtilFormat, RoundCeilFloor)
{
    struct Case { double v; int d; const char *round, *ceil, *floor; };
    const Case cases[] = {
        {1.239, 2, "1.24", "1.24", "1.23"},
        {1.231, 2, "1.23", "1.24", "1.23"},
        // Products that miss an integer only by binary error are that integer.
        {1.1, 2, "1.10", "1.10", "1.10"},
        {0.07, 2, "0.07", "0.07", "0.07"},
        {0.29, 2, "0.29", "0.29", "0.29"},
        {10.001, 2, "10.00", "10.01", "10.00"},
        {2.675, 2, "2.67", "2.68", "2.67"},
        {-1.231, 2, "-1.23", "-1.23", "-1.24"},
        {-0.001, 2, "-0.00", "0.00", "-0.01"},
        {5, 0, "5", "5", "5"},
        {5.5, 0, "6", "6", "5"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Util::GetDoubleRound(c.v, c.d), QString::fromLatin1(c.round)) << c.v;
        EXPECT_EQ(Util::GetDoubleCeil(c.v, c.d), QString::fromLatin1(c.ceil)) << c.v;
        EXPECT_EQ(Util::GetDoubleFloor(c.v, c.d), QString::fromLatin1(c.floor)) << c.v;
    }
    // Decimals are clamped to 0..8 for ceil and floor only.
    EXPECT_EQ(Util::GetDoubleFloor(1.239, 12), QStringLiteral("1.23900000"));
    EXPECT_EQ(Util::GetDoubleCeil(1.2, -3), QStringLiteral("2"));
    EXPECT_EQ(Util::GetDoubleRound(1.5, 10), QStringLiteral("1.5000000000"));
}

TEST(UtilFormat, BigValues)
{
    const std::pair<double, const char *> amounts[] = {
        {0, "-"}, {-5, "-"}, {15000, "1.5万"}, {123456789, "1.2亿"}, {9999, "9999.0"},
        {9999.99999, "1.0万"}, {99999999.99999, "1.0亿"}, {0.04, "0.0"}, {12.345, "12.3"}};
    for (const auto &c : amounts)
        EXPECT_EQ(Util::ParseBigValue2Str(c.first), QString::fromUtf8(c.second)) << c.first;
    const std::pair<long long, const char *> volumes[] = {
        {0, "-"}, {-5, "-"}, {9999, "9999"}, {10000, "1.0万"}, {99999999, "10000.0万"},
        {100000000, "1.0亿"}, {1, "1"}};
    for (const auto &c : volumes)
        EXPECT_EQ(Util::ParseBigValue2Str(c.first), QString::fromUtf8(c.second)) << c.first;
}

TEST(UtilFormat, ChineseNumerals)
{
    const std::pair<int, const char *> cases[] = {
        {0, ""}, {1, "一"}, {10, "一十"}, {15, "一十五"}, {105, "一百零五"}, {1005, "一千零五"},
        {1050, "一千零五十"}, {10001, "一万零一"}, {20300, "二万零三百"}, {100100, "一十万零一百"},
        {100010000, "一亿零一万"}, {123456789, "一亿二千三百四十五万六千七百八十九"},
        {1000000000, "一十亿"}, {2147483647, "二十一亿四千七百四十八万三千六百四十七"},
        {10000, "一万"}, {100000000, "一亿"}};
    for (const auto &c : cases)
        EXPECT_EQ(Util::TranslateNum2Chinese(c.first), QString::fromUtf8(c.second)) << c.first;
}

TEST(UtilFormat, ComparePrices)
{
    struct Case { const char *price, *text; bool same; };
    const Case cases[] = {
        {"10.5000", "10.5", true}, {"10.5000", "10.50", true}, {"10.5000", "10.5000", true},
        {"10.5000", "10.50000", false}, {"10", "10", false}, {"10.5000", "", false},
        {"10.5000", "10.5.0", false}, {"10.5000", "10.6", false}, {"0.0000", ".", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Util::comparePrices(QString::fromLatin1(c.price), QString::fromLatin1(c.text)), c.same)
            << c.price << " / " << c.text;
}

TEST(UtilColours, PriceAndChange)
{
    const QColor red(255, 0, 0), green(0, 150, 0), black(0, 0, 0);
    EXPECT_EQ(Util::getPriceForecolor(10.0, 0), black);
    EXPECT_EQ(Util::getPriceForecolor(0, 10.0), black);
    EXPECT_EQ(Util::getPriceForecolor(10.01, 10.0), red);
    EXPECT_EQ(Util::getPriceForecolor(9.99, 10.0), green);
    EXPECT_EQ(Util::getPriceForecolor(10.0, 10.0 + 5e-7), black);
    EXPECT_EQ(Util::getUpdownForecolor(0.5), red);
    EXPECT_EQ(Util::getUpdownForecolor(-0.5), green);
    EXPECT_EQ(Util::getUpdownForecolor(1e-7), black);
    EXPECT_EQ(Util::getPriceForecolor(10.01, 10.0).alpha(), 255);
}

TEST(UtilStyle, ComboBoxFollowsHoverAndFocusAndKeepsItsFont)
{
    QComboBox box;
    QFont f = box.font();
    f.setPointSize(17);
    box.setFont(f);

    Util::setCustomComboBoxStyleSheet(QEvent::HoverEnter, &box);
    EXPECT_TRUE(box.styleSheet().contains(QLatin1String("#E45929")));
    EXPECT_TRUE(box.styleSheet().contains(QLatin1String(":/image/combobox_arrow_hover.png")));
    EXPECT_TRUE(box.styleSheet().contains(QLatin1Char('\t')));
    EXPECT_EQ(box.font().pointSize(), 17);

    Util::setCustomComboBoxStyleSheet(QEvent::HoverLeave, &box);
    EXPECT_TRUE(box.styleSheet().contains(QLatin1String("#A1ABB8")));
    EXPECT_FALSE(box.styleSheet().contains(QLatin1String("#E45929")));
    EXPECT_EQ(box.font().pointSize(), 17);

    Util::setCustomComboBoxStyleSheet(QEvent::FocusOut, &box);
    const QString out = box.styleSheet();
    EXPECT_TRUE(out.indexOf(QLatin1String("#A1ABB8")) < out.indexOf(QLatin1String("QComboBox:on")));
    EXPECT_TRUE(out.contains(QLatin1String("QComboBox::down-arrow:on")));

    Util::setCustomComboBoxStyleSheet(QEvent::MouseButtonPress, &box);
    EXPECT_EQ(box.styleSheet(), out);
    Util::setCustomComboBoxStyleSheet(QEvent::FocusIn, nullptr); // no crash
}

TEST(UtilFiles, FileCodec)
{
    const std::pair<const char *, int> cases[] = {
        {"ascii.csv", 2}, {"empty.csv", 2}, {"gbk.csv", 1}, {"utf8.csv", 2}, {"utf8_bom.csv", 3},
        {"utf16le.csv", 4}, {"utf16be.csv", 5}, {"utf8_truncated.csv", 1}, {"utf8_overlong.csv", 1},
        {"no-such-file.csv", 2}};
    for (const auto &c : cases)
        EXPECT_EQ(Util::GetFileCodec(lantest::fixturePath(QStringLiteral("common"), QString::fromLatin1(c.first))),
                  c.second)
            << c.first;
}

TEST(UtilFiles, FileCodecOfLargeFilesChecksEveryChunk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray utf8Char = QStringLiteral("浦").toUtf8();
    const QByteArray gbkChar = QByteArray("\xc6\xd6");
    struct Case { const char *name; QByteArray body; int codec; };
    // A character straddling the 1 MiB read boundary, and a GBK character far in.
    const Case cases[] = {
        {"straddle.csv", QByteArray((1 << 20) - 1, 'a') + utf8Char + "b", 2},
        {"late_gbk.csv", QByteArray(3 << 20, 'a') + gbkChar, 1},
        {"cut_at_end.csv", QByteArray(1 << 20, 'a') + utf8Char.left(2), 1},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.body);
        f.close();
        EXPECT_EQ(Util::GetFileCodec(path), c.codec) << c.name;
    }
}

// A file's text is decoded whole in every encoding: a NUL (a crash's zeroed
// block) hides nothing after it.
TEST(UtilFiles, AFilesTextIsDecodedWholeNulsIncluded)
{
    const QString text = QStringLiteral("算法,1\n") + QString(3, QChar(0)) + QStringLiteral("\nTWAP,3\n");
    const QByteArray utf16le(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    struct Case
    {
        const char *what;
        QByteArray bytes;
        int codec;
    };
    const Case cases[] = {
        {"UTF-8", text.toUtf8(), 2},
        {"UTF-8 with its mark", "\xef\xbb\xbf" + text.toUtf8(), 3},
        {"GBK", QTextCodec::codecForName("GBK")->fromUnicode(text), 1},
        {"UTF-16LE with its mark", "\xff\xfe" + utf16le, 4},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Util::GetBytesCodec(c.bytes), c.codec) << c.what;
        EXPECT_EQ(Util::DecodeFileText(c.bytes), text) << c.what;
    }
}

TEST(UtilWindows, SubWindowNames)
{
    const std::pair<int, const char *> cases[] = {
        {0, "闪电下单"}, {4, "持仓表"}, {18, "算法交易"}, {30, "篮子交易"}, {35, "网格单"},
        {36, "未知窗口"}, {37, "未知窗口"}, {38, "冰山委托"}, {39, "未知窗口"}, {40, "条件触发单"},
        {41, "未知窗口"}, {43, "未知窗口"}, {51, "未知窗口"}, {56, "未知窗口"}, {-1, "未知窗口"}};
    for (const auto &c : cases)
        EXPECT_EQ(Util::ParseSubwinType(c.first), QString::fromUtf8(c.second)) << c.first;
}

TEST(UtilFormat, SecurityDivisorAndMultiplier)
{
    // Flags first in the divisor rule: STAR/Beijing 100, then Shanghai repo/bond and HK connect 1.
    struct Case { bool kc, bj, shRepo, shBond, hk, szRepo; int own; int divisor; int multiplier; };
    const Case cases[] = {
        {false, false, false, false, false, false, 100, 100, 1},
        {false, false, false, false, false, false, 10, 10, 1},
        {true, false, false, false, false, false, 1, 100, 1},
        {false, true, false, false, false, false, 1, 100, 1},
        {false, false, true, false, false, false, 100, 1, 10},
        {false, false, false, true, false, false, 100, 1, 10},
        {false, false, false, false, true, false, 100, 1, 1},
        {false, false, false, false, false, true, 10, 10, 1},   // Shenzhen repo keeps its own divisor
        {true, false, true, false, false, false, 1, 100, 10},   // STAR wins the divisor
    };
    for (const Case &c : cases) {
        MySecurityInfo info;
        info.isSHKCStock = c.kc;
        info.isBJStock = c.bj;
        info.isSHRepo = c.shRepo;
        info.isSHBond = c.shBond;
        info.isHKConnect = c.hk;
        info.isSZRepo = c.szRepo;
        info.quantityDivisor = c.own;
        EXPECT_EQ(Util::ParseSecDivisor(info), c.divisor) << c.kc << c.bj << c.shRepo << c.shBond << c.hk;
        EXPECT_EQ(Util::ParseSecMultiplier(info), c.multiplier) << c.shRepo << c.shBond;
    }
}

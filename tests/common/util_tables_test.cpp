#include "common/Util.h"

#include "TestSupport.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

#include <climits>
#include <functional>

#include <gtest/gtest.h>

using namespace LOZ_SC_Space;

namespace {

using CharFn = QString (*)(ApiType, char);
using PlainCharFn = QString (*)(char);
using IntFn = QString (*)(int);

struct Lookup {
    std::function<QString(int kind, const QString &code)> call;
};

char codeOf(const QString &code)
{
    return code == QLatin1String("\\0") ? '\0' : code.at(0).toLatin1();
}

QHash<QString, Lookup> lookups()
{
    QHash<QString, Lookup> m;
    auto kinded = [&m](const char *name, CharFn fn) {
        m.insert(QString::fromLatin1(name), {[fn](int k, const QString &c) { return fn(ApiType(k), codeOf(c)); }});
    };
    auto plain = [&m](const char *name, PlainCharFn fn) {
        m.insert(QString::fromLatin1(name), {[fn](int, const QString &c) { return fn(codeOf(c)); }});
    };
    auto number = [&m](const char *name, IntFn fn) {
        m.insert(QString::fromLatin1(name), {[fn](int, const QString &c) { return fn(c.toInt()); }});
    };
    kinded("ParseExchangeName", &Util::ParseExchangeName);
    kinded("ParseAbbrExchangeName", &Util::ParseAbbrExchangeName);
    kinded("ParseAbbrExchangeEnglishName", &Util::ParseAbbrExchangeEnglishName);
    kinded("ParseAbbrMarketName", &Util::ParseAbbrMarketName);
    kinded("ParseMarketID", &Util::ParseMarketID);
    kinded("ParseMarketStatus", &Util::ParseMarketStatus);
    kinded("ParseSecurityType", &Util::ParseSecurityType);
    kinded("ParseProductID", &Util::ParseProductID);
    kinded("ParseOrderUnit", &Util::ParseOrderUnit);
    kinded("ParseOrderUnitByProductID", &Util::ParseOrderUnitByProductID);
    kinded("ParseLotType", &Util::ParseLotType);
    kinded("ParseCurrencyID", &Util::ParseCurrencyID);
    kinded("ParseIssueMode", &Util::ParseIssueMode);
    kinded("ParseETFCreRedType", &Util::ParseETFCreRedType);
    kinded("ParseETFReplaceStatusType", &Util::ParseETFReplaceStatusType);
    kinded("ParseDirection", &Util::ParseDirection);
    kinded("ParseOrderStatus", &Util::ParseOrderStatus);
    kinded("ParseOrderSubmitStatus", &Util::ParseOrderSubmitStatus);
    kinded("ParseOrderType", &Util::ParseOrderType);
    kinded("ParseBankID", &Util::ParseBankID);
    kinded("ParseTransferDirection", &Util::ParseTransferDirection);
    kinded("ParseTransferStatus", &Util::ParseTransferStatus);
    m.insert(QStringLiteral("ParseXMDSecurityStatus"),
             {[](int flag, const QString &c) { return Util::ParseXMDSecurityStatus(codeOf(c), flag != 0); }});
    plain("ParseActionFlag", &Util::ParseActionFlag);
    plain("ParseOrderActionStatus", &Util::ParseOrderActionStatus);
    plain("ParseOffsetFlag", &Util::ParseOffsetFlag);
    plain("ParseHedgeFlag", &Util::ParseHedgeFlag);
    plain("ParsePosiDirection", &Util::ParsePosiDirection);
    plain("ParseCreditTransferStatus", &Util::ParseCreditTransferStatus);
    plain("ParseCreditDebtStatus", &Util::ParseCreditDebtStatus);
    plain("ParseCreditDebtType", &Util::ParseCreditDebtType);
    plain("ParseCreditQuotaType", &Util::ParseCreditQuotaType);
    plain("ParseCreditPlanType", &Util::ParseCreditPlanType);
    plain("ParseRiskLevelType", &Util::ParseRiskLevelType);
    plain("parseLZStockDirection", &Util::parseLZStockDirection);
    plain("parseLZCreditDirection", &Util::parseLZCreditDirection);
    plain("parseLZStockExchangeID", &Util::parseLZStockExchangeID);
    plain("parseLZCreditExchangeID", &Util::parseLZCreditExchangeID);
    plain("parseLZStockOrderStatus", &Util::parseLZStockOrderStatus);
    plain("parseLZCreditOrderStatus", &Util::parseLZCreditOrderStatus);
    plain("ParseLZVATradeMarket", &Util::ParseLZVATradeMarket);
    plain("ParseLZVAAuthMode", &Util::ParseLZVAAuthMode);
    plain("parseLZVADeviceClass", &Util::parseLZVADeviceClass);
    number("ParseXMDHWLevel", &Util::ParseXMDHWLevel);
    number("ParseLocalOrderStatus", &Util::ParseLocalOrderStatus);
    number("ParseOrderInsertPriceType", &Util::ParseOrderInsertPriceType);
    number("ParseOrderInsertPriceFloatType", &Util::ParseOrderInsertPriceFloatType);
    number("ParseBasketDistributionMode", &Util::ParseBasketDistributionMode);
    number("ParseTwapStrategyPriceType", &Util::ParseTwapStrategyPriceType);
    m.insert(QStringLiteral("ParseApiTypeCN"),
             {[](int, const QString &c) { return Util::ParseApiTypeCN(ApiType(c.toInt())); }});
    m.insert(QStringLiteral("ParseApiTypeEN"),
             {[](int, const QString &c) { return Util::ParseApiTypeEN(ApiType(c.toInt())); }});
    m.insert(QStringLiteral("ParseStrategyType"),
             {[](int, const QString &c) { return Util::ParseStrategyType(StrategyType(c.toInt())); }});
    return m;
}

} // namespace

// Every row of every vocabulary, plus codes and kinds outside the tables.
TEST(UtilCodeTables, EveryCaseOfTheCaseFile)
{
    QFile file(lantest::fixturePath(QStringLiteral("common"), QStringLiteral("code_tables.tsv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&file);
    in.setCodec("UTF-8");
    const auto fns = lookups();
    int cases = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = line.split(QLatin1Char('\t'));
        ASSERT_EQ(f.size(), 4) << line.toStdString();
        ASSERT_TRUE(fns.contains(f[0])) << "no lookup for " << f[0].toStdString();
        const QString got = fns.value(f[0]).call(f[1].toInt(), f[2]);
        EXPECT_EQ(got, f[3]) << f[0].toStdString() << " kind " << f[1].toStdString() << " code '"
                             << f[2].toStdString() << "'";
        ++cases;
    }
    EXPECT_GT(cases, 900);
}

TEST(UtilCodeTables, IntPositionDirectionSignsForSorting)
{
    EXPECT_EQ(Util::ParseIntPosiDirection('2'), -1);
    EXPECT_EQ(Util::ParseIntPosiDirection('3'), 1);
    EXPECT_EQ(Util::ParseIntPosiDirection('1'), 0);
    EXPECT_EQ(Util::ParseIntPosiDirection('\0'), 0);
}

TEST(UtilCodeTables, CodesAboveAsciiFallBack)
{
    // Bytes above 0x7F are negative chars; they must index safely.
    for (int b = 0x80; b <= 0xFF; ++b) {
        const char c = char(b);
        EXPECT_EQ(Util::ParseDirection(ApiType_Stock, c), QStringLiteral("未知方向"));
        EXPECT_EQ(Util::ParseSecurityType(ApiType_Credit, c), QStringLiteral("-"));
    }
}

// A kind outside 1..3, however far out, takes the function's one text for
// every code.
TEST(UtilCodeTables, KindsOutsideTheTablesTakeTheOtherKindText)
{
    struct Case { CharFn fn; const char *name; const char *text; };
    const Case cases[] = {
        {&Util::ParseExchangeName, "ParseExchangeName", "未知"},
        {&Util::ParseAbbrExchangeName, "ParseAbbrExchangeName", "-"},
        {&Util::ParseAbbrExchangeEnglishName, "ParseAbbrExchangeEnglishName", "-"},
        {&Util::ParseMarketID, "ParseMarketID", "未知"},
        {&Util::ParseMarketStatus, "ParseMarketStatus", "未知"},
        {&Util::ParseSecurityType, "ParseSecurityType", "-"},
        {&Util::ParseProductID, "ParseProductID", "-"},
        {&Util::ParseOrderUnit, "ParseOrderUnit", "-"},
        {&Util::ParseOrderUnitByProductID, "ParseOrderUnitByProductID", ""},
        {&Util::ParseLotType, "ParseLotType", "未知港股通订单类型"},
        {&Util::ParseCurrencyID, "ParseCurrencyID", "-"},
        {&Util::ParseIssueMode, "ParseIssueMode", "-"},
        {&Util::ParseETFCreRedType, "ParseETFCreRedType", "-"},
        {&Util::ParseETFReplaceStatusType, "ParseETFReplaceStatusType", "-"},
        {&Util::ParseDirection, "ParseDirection", "未知方向"},
        {&Util::ParseOrderStatus, "ParseOrderStatus", "未知委托状态"},
        {&Util::ParseOrderSubmitStatus, "ParseOrderSubmitStatus", "未知操作状态"},
        {&Util::ParseOrderType, "ParseOrderType", "未知报单类型"},
        {&Util::ParseBankID, "ParseBankID", "*银行"},
        {&Util::ParseTransferDirection, "ParseTransferDirection", "未知转账方向"},
        {&Util::ParseTransferStatus, "ParseTransferStatus", "未知转账方向"},
    };
    const int kinds[] = {0, 4, -1, 1000, INT_MIN, INT_MAX};
    for (const auto &c : cases) {
        const QString want = QString::fromUtf8(c.text);
        for (int kind : kinds) {
            for (int b = 0; b < 256; ++b) {
                if (c.fn(ApiType(kind), char(b)) != want) {
                    ADD_FAILURE() << c.name << " kind " << kind << " code " << b;
                    break;
                }
            }
        }
    }
}

// ---- exchange order types ---------------------------------------------------------

struct PriceTypeCase {
    int kind;
    char p, t, v;
    bool hk;
    const char *text;
};

TEST(UtilOrderPriceType, NamesCodeCombinations)
{
    const PriceTypeCase cases[] = {
        {1, '1', '1', '1', false, "立即成交剩余撤销"},
        {2, '1', '1', '3', false, "全额成交或撤销"},
        {1, '2', '3', '1', false, "限价"},
        {1, '2', '3', '1', true, "[港]增强限价"},
        {2, '2', '6', '1', false, "[港]竞价限价"},
        {1, '3', '3', '1', false, "对手方最优"},
        {1, '4', '0', '0', false, "盘后定价"},
        {2, '4', '3', '1', false, "盘后定价"},
        {1, '5', '1', '1', false, "最优五档成交剩余转撤销"},
        {1, '5', '3', '1', false, "最优五档成交剩余转限价"},
        {2, '6', '3', '1', false, "本方最优"},
        {1, '6', '1', '1', false, "未知交易所报单类型"},
        {1, '1', '3', '1', false, "未知交易所报单类型"},
        {1, 'G', '1', '1', false, "未知交易所报单类型"},
        {3, '1', '3', '1', false, "市价剩余转限价"},
        {3, '1', '1', '3', false, "市价FOK"},
        {3, '1', '1', '1', false, "市价FAK"},
        {3, '2', '3', '1', true, "限价"},
        {3, '2', '1', '3', false, "限价FOK"},
        {3, '3', '3', '1', false, "对手方最优"},
        {3, 'G', '1', '1', false, "最优五档成交剩余撤销"},
        {3, 'a', '3', '1', false, "本方最优"},
        {3, '4', '3', '1', false, "未知交易所报单类型"},
        {3, '2', '6', '1', false, "未知交易所报单类型"},
        {4, '2', '3', '1', false, "未知交易所报单类型"},
        {0, '1', '1', '1', false, "未知交易所报单类型"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Util::ParseExchangeOrderPriceType(ApiType(c.kind), c.p, c.t, c.v, c.hk),
                  QString::fromUtf8(c.text))
            << "kind " << c.kind << " codes " << c.p << c.t << c.v;
    }
}

struct ChoiceCase {
    int kind;
    int choice;
    const char *codes; // price type, time condition, volume condition
    const char *text;
};

TEST(UtilOrderPriceType, ChoicesFillCodesAndNames)
{
    const ChoiceCase cases[] = {
        {1, 0, "231", "限价"},
        {1, 1, "511", "最优五档成交剩余转撤销"},
        {1, 2, "531", "最优五档成交剩余转限价"},
        {1, 3, "631", "本方最优"},
        {1, 4, "331", "对手方最优"},
        {1, 5, "431", "盘后定价"},
        {1, 6, "111", "立即成交剩余撤销"},
        {1, 7, "113", "全额成交或撤销"},
        {1, 8, "261", "[港]竞价限价"},
        {1, 9, "231", "[港]增强限价"},
        {1, 10, "231", "限价"},
        {1, -1, "231", "限价"},
        {2, 7, "113", "全额成交或撤销"},
        {2, 8, "231", "限价"},
        {2, 9, "231", "限价"},
        {3, 0, "231", "限价"},
        {3, 1, "213", "限价FOK"},
        {3, 2, "113", "市价FOK"},
        {3, 3, "111", "市价FAK"},
        {3, 4, "131", "市价剩余转限价"},
        {3, 5, "G11", "最优五档成交剩余撤销"},
        {3, 6, "331", "对手方最优"},
        {3, 7, "a31", "本方最优"},
        {3, 8, "231", "限价"},
    };
    for (const auto &c : cases) {
        char p = 'x', t = 'x', v = 'x';
        Util::SetExchangeOrderPriceType(ApiType(c.kind), c.choice, p, t, v);
        EXPECT_EQ(std::string({p, t, v}), std::string(c.codes)) << "kind " << c.kind << " choice " << c.choice;
        EXPECT_EQ(Util::ParseExchangeOrderPriceType(ApiType(c.kind), c.choice), QString::fromUtf8(c.text))
            << "kind " << c.kind << " choice " << c.choice;
    }
}

TEST(UtilOrderPriceType, OtherKindsLeaveCodesAndAreUnknown)
{
    for (int kind : {0, 4, -1}) {
        char p = 'x', t = 'y', v = 'z';
        Util::SetExchangeOrderPriceType(ApiType(kind), 0, p, t, v);
        EXPECT_EQ(std::string({p, t, v}), "xyz");
        EXPECT_EQ(Util::ParseExchangeOrderPriceType(ApiType(kind), 3), QStringLiteral("未知交易所报单类型"));
    }
}

TEST(UtilOrderPriceType, ValueAddedServiceRule)
{
    struct Case { char p, t, v; const char *text; };
    const Case cases[] = {
        {'1', '1', '1', "立即成交剩余撤销"}, {'1', '1', '3', "全额成交或撤销"},
        {'2', '3', '1', "限价"}, {'3', '3', '1', "对手方最优"}, {'4', '3', '1', "盘后定价"},
        {'5', '3', '1', "最优五档成交剩余转限价"}, {'5', '1', '1', "最优五档成交剩余转撤销"},
        {'6', '3', '1', "本方最优"},
        {'4', '0', '0', "无效类型"}, {'2', '6', '1', "无效类型"}, {'6', '1', '1', "无效类型"},
        {'2', '3', '3', "无效类型"}, {'1', '3', '1', "无效类型"}, {'\0', '\0', '\0', "无效类型"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Util::parseLZStockOrderPriceType(c.p, c.t, c.v), QString::fromUtf8(c.text)) << c.p << c.t << c.v;
        EXPECT_EQ(Util::parseLZCreditOrderPriceType(c.p, c.t, c.v), QString::fromUtf8(c.text)) << c.p << c.t << c.v;
    }
}

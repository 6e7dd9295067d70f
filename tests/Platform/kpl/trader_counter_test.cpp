// Checks of the simulated counter itself: what it refuses, and that money,
// margin and holdings stay right and in range.

#include "KplSimControl.h"
#include "KplSimCore.h"
#include "KplSimTrader.h"
#include "trader_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include <sys/stat.h>

using namespace tradertest;

namespace {

class SimCounter : public ::testing::Test {
protected:
    void SetUp() override { resetBroker(); }

    static kplsim::OrderRequest request(kplsim::AccountKind kind, const char* investor, const char* shareholder,
                                        const char* security, char direction, double price, int volume,
                                        int orderRef, int session = 1)
    {
        kplsim::OrderRequest o;
        o.kind = kind;
        o.investorId = investor;
        o.shareholderId = shareholder;
        o.securityId = security;
        o.exchange = '1';
        o.direction = direction;
        o.limitPrice = price;
        o.volume = volume;
        o.frontId = 1;
        o.sessionId = session;
        o.orderRef = orderRef;
        return o;
    }

    static kplsim::OrderRequest stockBuy(double price, int volume, int orderRef, int session = 1)
    {
        return request(kplsim::AccountKind::Stock, "910001", "A91000100", "600100", '0', price, volume, orderRef,
                       session);
    }

    static kplsim::OrderRequest optionOrder(char direction, char offset, int volume, int orderRef)
    {
        kplsim::OrderRequest o = request(kplsim::AccountKind::Option, "930001", "A93000100", "10000001", direction,
                                         0.1000, volume, orderRef);
        o.offsetFlag = offset;
        return o;
    }

    static int insert(const kplsim::OrderRequest& o)
    {
        kplsim::SimOrder accepted;
        return kplsim::TraderEngine::instance().insertOrder(o, &accepted).errorId;
    }

    static MIRUKPL::SPTradingAccountBody optionFunds()
    {
        MIRUKPL::SPTradingAccountBody b{};
        EXPECT_TRUE(kplsim::TraderEngine::instance().optionTradingAccount("930001", &b));
        return b;
    }

    static MIRUKPL::TradingAccountBody funds(const char* investor)
    {
        MIRUKPL::TradingAccountBody b{};
        EXPECT_TRUE(kplsim::TraderEngine::instance().tradingAccount(investor, &b));
        return b;
    }

    kplsim::TraderEngine& engine = kplsim::TraderEngine::instance();
};

TEST_F(SimCounter, PriceTypesOutsideTheCodeTablesAreRefused)
{
    struct Case {
        kplsim::OrderRequest order;
        char priceType;
        int error;
    } cases[] = {
        {stockBuy(9.50, 100, 1), '2', 0},
        {stockBuy(9.50, 100, 2), '5', 0},
        {stockBuy(9.50, 100, 3), 'Q', kplsim::kErrPriceType},
        {stockBuy(9.50, 100, 4), '\0', kplsim::kErrPriceType},
        {stockBuy(9.50, 100, 5), 'G', kplsim::kErrPriceType},
        {optionOrder('0', '0', 1, 6), 'G', 0},
        {optionOrder('0', '0', 1, 7), '4', kplsim::kErrPriceType},
        {optionOrder('0', '0', 1, 8), 'Q', kplsim::kErrPriceType},
    };
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 0, 0));
    ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', 0.1000, 0, 0));
    for (Case& c : cases) {
        c.order.priceType = c.priceType;
        kplsim::SimOrder accepted;
        const kplsim::CheckResult r = engine.insertOrder(c.order, &accepted);
        EXPECT_EQ(c.error, r.errorId) << int(c.priceType);
        if (c.error) {
            EXPECT_EQ(QStringLiteral("不支持的委托价格类型"), kplsim::fromGbk(r.errorMsg.c_str()));
        }
    }
    // The refused ones stay with the day as refused orders, with the reason.
    int acceptedOrders = 0;
    int refusedOrders = 0;
    for (const auto& o : engine.orders("910001")) {
        if (!kplsim::isRefusedOrder(o)) {
            ++acceptedOrders;
            continue;
        }
        ++refusedOrders;
        EXPECT_EQ(QStringLiteral("不支持的委托价格类型"), kplsim::fromGbk(o.StatusMsg));
        EXPECT_EQ(o.VolumeTotalOriginal, o.VolumeCanceled);
    }
    EXPECT_EQ(2, acceptedOrders);
    EXPECT_EQ(3, refusedOrders);
}

TEST_F(SimCounter, AnOrderReferenceNamesOneOrderOfItsSession)
{
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    EXPECT_EQ(0, insert(stockBuy(10.00, 100, 7)));   // trades at once
    EXPECT_EQ(kplsim::kErrDuplicateRef, insert(stockBuy(9.50, 100, 7)));
    EXPECT_EQ(0, insert(stockBuy(9.50, 100, 7, 2)));   // another session's reference 7
    EXPECT_EQ(0, insert(stockBuy(9.50, 100, 0)));      // no reference at all, twice
    EXPECT_EQ(0, insert(stockBuy(9.50, 100, 0)));

    // A cancel by the reference reaches the session's live order.
    kplsim::CancelRequest cancel;
    cancel.investorId = "910001";
    cancel.frontId = 1;
    cancel.sessionId = 2;
    cancel.orderRef = 7;
    EXPECT_EQ(0, engine.cancelOrder(cancel).errorId);
    cancel.sessionId = 1;
    EXPECT_EQ(kplsim::kErrOrderFinished, engine.cancelOrder(cancel).errorId);
    const auto all = engine.orders("910001");
    EXPECT_EQ(5u, all.size()) << "four accepted and the refused repeat";
    EXPECT_EQ(1, std::count_if(all.begin(), all.end(), [](const auto& o) { return kplsim::isRefusedOrder(o); }));
}

TEST_F(SimCounter, AShortOptionClosesTheSameDayAndHoldsItsMarginWhileOpen)
{
    ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', 0.1000, 50, 50));
    const double start = optionFunds().UsefulMoney;
    const double fee = 2.0 * 2;   // per contract, from the fixture
    const double premium = 0.1000 * 2 * 10000;
    // The exchange's margin of a short call at the price it traded, 510050's
    // previous close 2.75 and the strike 2.70 in the money:
    // [0.10 + max(12% x 2.75 - 0, 7% x 2.75)] x 2 x 10,000.
    const double margin = (0.1000 + 0.33) * 2 * 10000;

    ASSERT_EQ(0, insert(optionOrder('1', '0', 2, 1)));   // sell to open, trades at once
    EXPECT_NEAR(start + premium - fee - margin, optionFunds().UsefulMoney, 1e-6);
    const auto positions = engine.optionPositions("930001");
    ASSERT_EQ(1u, positions.size());
    EXPECT_EQ('3', positions[0].PosiDirection);
    EXPECT_EQ(2, positions[0].AvailablePosition);
    // The position reports the margin the account holds, also after the
    // price moves, so the positions add up to the account's figure.
    ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', 0.1300, 50, 50));
    const auto moved = engine.optionPositions("930001");
    ASSERT_EQ(1u, moved.size());
    EXPECT_NEAR(margin, moved[0].Margin, 1e-6);
    EXPECT_NEAR(margin, optionFunds().CurrMargin, 1e-6);
    ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', 0.1000, 50, 50));

    ASSERT_EQ(0, insert(optionOrder('0', '1', 2, 2)));   // buy to close today's short
    EXPECT_NEAR(start - 2 * fee, optionFunds().UsefulMoney, 1e-6);
    for (const auto& p : engine.optionPositions("930001"))
        EXPECT_EQ(0, p.CurrentPosition);
    EXPECT_EQ(kplsim::kErrPosition, insert(optionOrder('0', '1', 1, 3)));   // nothing left to close
}

TEST_F(SimCounter, MoneyAndHoldingsStayFiniteAndInRange)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Transfer {
        double amount;
        int error;
    } transfers[] = {{1e308, kplsim::kErrTransfer}, {inf, kplsim::kErrTransfer}, {-5, kplsim::kErrTransfer},
                     {9e12, 0}, {9e12, kplsim::kErrTransfer}};
    for (const Transfer& t : transfers) {
        kplsim::TransferRequest req{"910001", 'c', t.amount, std::string(), "1002", std::string()};
        EXPECT_EQ(t.error, engine.transferFund(req, nullptr).errorId) << t.amount;
    }
    EXPECT_DOUBLE_EQ(100000.0 + 9e12, funds("910001").UsefulMoney);

    struct Collateral {
        char direction;
        int volume;
        int error;
    } moves[] = {{'a', INT_MAX, kplsim::kErrVolumeRange},
                 {'a', 900000000, kplsim::kErrPosition},   // more than the ordinary account holds
                 {'a', 300, 0},
                 {'b', 801, kplsim::kErrPosition},
                 {'b', 800, 0}};
    for (const Collateral& m : moves)
        EXPECT_EQ(m.error, engine.creditTransfer("920001", "600100", '1', "A92000100", m.direction, m.volume, 1, 1, 0,
                                                 nullptr).errorId)
            << m.direction << m.volume;
    for (const auto& p : engine.positions("920001")) {
        if (kplsim::text(p.SecurityID) == "600100") {
            EXPECT_EQ(0, p.HistoryPos);
        }
    }
}

// Money moves in whole fen, as the counter keeps it: a part of one is
// refused whatever the direction, nothing moved and no transfer kept, so the
// day's flow chains by the fen; the fen itself and large amounts with fen
// are taken. 910001 starts with 100,000.00.
TEST_F(SimCounter, MoneyMovesOnlyInWholeFen)
{
    const struct Case {
        char direction;   // 'c' in from a node, 'd' out to it, '6' out to the bank
        double amount;
        const char* refusal;   // empty: taken
        double money;          // 可用资金 after it
    } cases[] = {
        {'c', 0.005, "转账金额必须以分计", 100000.00},
        {'c', 0.0025, "转账金额必须以分计", 100000.00},
        {'d', 100.001, "转账金额必须以分计", 100000.00},
        {'6', 0.009, "转账金额必须以分计", 100000.00},
        {'c', 0.07, "", 100000.07},   // 7.000000000000001 fen as a double
        {'c', 123456.78, "", 223456.85},
        {'6', 123456.78, "", 100000.07},
        {'d', 0.01, "", 100000.06},
        // Past some 134 million yuan a double of fen may lie over a millionth of one from it.
        {'c', 300001408.91, "", 300101408.97},
        {'6', 300001408.91, "", 100000.06},
    };
    size_t kept = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.direction) + " " + std::to_string(c.amount));
        const kplsim::TransferRequest req{"910001", c.direction, c.amount, std::string(), "1002", std::string()};
        const kplsim::CheckResult r = engine.transferFund(req, nullptr);
        if (*c.refusal) {
            EXPECT_EQ(kplsim::kErrTransfer, r.errorId);
            EXPECT_EQ(QString::fromUtf8(c.refusal), kplsim::fromGbk(r.errorMsg.c_str()));
        } else {
            EXPECT_EQ(0, r.errorId) << kplsim::fromGbk(r.errorMsg.c_str()).toStdString();
            ++kept;
        }
        EXPECT_NEAR(c.money, funds("910001").UsefulMoney, 1e-6);
        EXPECT_EQ(kept, engine.transfers("910001").size());
    }
}

// A money request is taken as a whole positive number of fen, within a
// millionth of one (the noise of the double it comes in), and what moves is
// that number of fen: a request of none is refused, and one a hair above a
// fen moves the fen. 910001 starts with 100,000.00; 920001 owes its data
// debt of 5,000.00 (no interest).
TEST_F(SimCounter, AMoneyRequestMovesAWholePositiveNumberOfFen)
{
    const struct Case {
        const char* investor;
        char direction;   // 'c' in from a node, 'f' a cash repayment
        double amount;
        const char* refusal;   // empty: taken, a fen moved
    } cases[] = {
        {"910001", 'c', 0.0, "转账金额必须大于0"},
        {"910001", 'c', 1e-9, "转账金额必须大于0"},
        {"910001", 'c', 5e-324, "转账金额必须大于0"},
        {"910001", 'c', 0.01 + 9.9e-9, ""},
        {"910001", 'c', 0.01 + 2e-8, "转账金额必须以分计"},
        {"920001", 'f', 0.0, "还款金额必须大于0"},
        {"920001", 'f', 1e-9, "还款金额必须大于0"},
        {"920001", 'f', 5e-324, "还款金额必须大于0"},
        {"920001", 'f', 0.01 + 9.9e-9, ""},
    };
    const auto owed = [&] { return engine.creditDebts("920001").at(0).UnpaidAmount; };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.direction) + " " + QString::number(c.amount, 'g', 17).toStdString());
        const double money = funds(c.investor).UsefulMoney;
        const double debt = owed();
        const size_t kept = engine.transfers(c.investor).size();
        const kplsim::TransferRequest req{c.investor, c.direction, c.amount, std::string(), "1002", std::string()};
        const kplsim::CheckResult r = engine.transferFund(req, nullptr);
        if (*c.refusal) {
            EXPECT_EQ(kplsim::kErrTransfer, r.errorId);
            EXPECT_EQ(QString::fromUtf8(c.refusal), kplsim::fromGbk(r.errorMsg.c_str()));
            EXPECT_EQ(kept, engine.transfers(c.investor).size());
            EXPECT_EQ(money, funds(c.investor).UsefulMoney);
            EXPECT_EQ(debt, owed());
            continue;
        }
        ASSERT_EQ(0, r.errorId) << kplsim::fromGbk(r.errorMsg.c_str()).toStdString();
        ASSERT_EQ(kept + 1, engine.transfers(c.investor).size());
        EXPECT_EQ(0.01, engine.transfers(c.investor).back().Amount) << "the transfer keeps the fen";
        const bool repays = c.direction == 'f';
        EXPECT_DOUBLE_EQ(repays ? money - 0.01 : money + 0.01, funds(c.investor).UsefulMoney);
        EXPECT_DOUBLE_EQ(repays ? debt - 0.01 : debt, owed());
    }
    EXPECT_DOUBLE_EQ(100000.01, funds("910001").UsefulMoney);
    EXPECT_DOUBLE_EQ(4999.99, owed());
}

TEST(SimBrokerData, AFileThatCannotBeTheBrokersIsRefusedWithTheReason)
{
    resetBroker();
    QFile f(lantest::fixturePath("Platform/kpl", "trader_broker.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject good = QJsonDocument::fromJson(f.readAll()).object();
    const QJsonValue removed(QJsonValue::Undefined);
    const QJsonObject secondDebt{{"id", "600200"}, {"ex", "1"}, {"type", "0"}, {"amount", 2500.0},
                                 {"volume", 500}, {"price", 5.0}};
    QJsonObject earlierDebt = secondDebt;
    earlierDebt.insert("openDate", "20261101");
    const QString debt = QStringLiteral("accounts/2/credit/debts/0/");
    // A hash of the form, for the raw files' accounts.
    const QByteArray kNoHash(64, '0');
    // The fixture: 910001 (stock) holds 1,000 of 600100; 920001 (credit)
    // holds 1,000 of 600200 for its financing debt of 1,000 and has 300 of
    // 600100 in its ordinary account; 10000001 is a call on 510050.
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QJsonValue>> edits;
        QByteArray raw;   // used as the file when not empty
        QString reason;
    } cases[] = {
        // Values out of their range name the range.
        {"negative previous close", {{"securities/0/preClose", -10.0}}, {},
         QStringLiteral("证券600100的preClose必须大于0且不超过100000000")},
        {"zero tick", {{"securities/0/tick", 0.0}}, {}, QStringLiteral("证券600100的tick必须大于0且不超过100000000")},
        {"negative funds", {{"accounts/0/funds/available", -1.0}}, {},
         QStringLiteral("用户910001的funds.available必须在0到10000000000000之间")},
        {"negative position", {{"accounts/0/positions/0/volume", -100}}, {},
         QStringLiteral("用户910001的持仓600100的volume必须在0到2000000000之间")},
        {"a collateral ratio above 1", {{"credit/eligible/0/collateralRatio", 5.0}}, {},
         QStringLiteral("两融标的600100的collateralRatio必须在0到1之间")},
        {"a negative margin ratio", {{"credit/eligible/1/financingRatio", -0.5}}, {},
         QStringLiteral("两融标的600200的financingRatio必须在0到10之间")},
        {"an account of no known kind", {{"accounts/1/kind", 4}}, {}, QStringLiteral("用户910002的kind必须在1到3之间")},
        {"a debt of no known kind", {{debt + "type", "2"}}, {}, QStringLiteral("用户920001的负债D00000001的type只能是0或1")},
        {"an exchange of no known code", {{"securities/0/ex", "SH"}}, {},
         QStringLiteral("证券600100的ex只能是1、2、3或4")},
        {"a front of no known kind", {{"fronts/0/kind", "trade"}}, {},
         QStringLiteral("前置tcp://127.0.0.1:19001的kind只能是td、md、emd或va")},
        {"an upper limit below the previous close", {{"securities/1/upper", 4.5}}, {},
         QStringLiteral("证券600200的upper（4.5）不能小于preClose（5）")},
        // A text where a number goes is never taken for a default.
        {"money as text", {{"accounts/0/funds/available", "三十万"}}, {},
         QStringLiteral("用户910001的funds.available不是数字")},
        {"a debt's amount as text", {{debt + "amount", "5000"}}, {},
         QStringLiteral("用户920001的负债D00000001的amount不是数字")},
        {"a debt's interest as text", {{debt + "interest", "1.5"}}, {},
         QStringLiteral("用户920001的负债D00000001的interest不是数字")},
        {"shares in fractions", {{"accounts/0/positions/0/volume", 100.5}}, {},
         QStringLiteral("用户910001的持仓600100的volume不是整数")},
        // Money is kept in fen: a part of one could never be paid.
        {"a debt's amount in a part of a fen", {{debt + "amount", 1000.005}}, {},
         QStringLiteral("用户920001的负债D00000001的amount不是以分计的金额（最多两位小数）")},
        {"interest in a part of a fen", {{debt + "interest", 12.345}}, {},
         QStringLiteral("用户920001的负债D00000001的interest不是以分计的金额（最多两位小数）")},
        {"money in a part of a fen", {{"accounts/0/funds/available", 0.001}}, {},
         QStringLiteral("用户910001的funds.available不是以分计的金额（最多两位小数）")},
        {"a user id as a number", {{"accounts/1/userId", 910002}}, {}, QStringLiteral("第2个账户的userId不是文本")},
        {"a flag as text", {{"securities/0/sealsLimitUp", "yes"}}, {},
         QStringLiteral("证券600100的sealsLimitUp不是true或false")},
        {"a trading day with dashes", {{"tradingDay", "2027-01-04"}}, {},
         QStringLiteral("tradingDay不是yyyyMMdd格式的日期")},
        {"a password in place of its hash", {{"accounts/0/passwordHash", "111111"}}, {},
         QStringLiteral("用户910001的passwordHash不是64位十六进制的散列值")},
        {"a user id longer than the login takes", {{"accounts/1/userId", "1234567890123456"}}, {},
         QStringLiteral("用户1234567890123456的userId超过15个字符")},
        {"a department of six Chinese characters, twelve bytes in GBK", {{"accounts/0/department", "营业部营业部"}}, {},
         QStringLiteral("用户910001的department超过10个字符")},
        {"holdings that are no list", {{"accounts/0/positions", QJsonObject{}}}, {},
         QStringLiteral("用户910001的positions不是数组")},
        {"a holding that is no object", {{"accounts/0/positions/1", "600200"}}, {},
         QStringLiteral("用户910001的positions的第2项不是对象")},
        {"a reference row's price as text", {{"reference/ipo/0/price", "x"}}, {},
         QStringLiteral("reference.ipo第1项的price不是数字")},
        // Required keys, and keys the format does not know.
        // The misspelt key is both: the file's every mistake is told.
        {"a misspelt required key",
         {{"accounts/0/positions/0/volume", removed}, {"accounts/0/positions/0/volumn", 1000}}, {},
         QStringLiteral("共2处错误：\n用户910001的持仓600100缺少volume\n用户910001的持仓600100有未知的键volumn")},
        {"a misspelt optional key", {{"accounts/0/positions/0/cots", 9.5}}, {},
         QStringLiteral("用户910001的持仓600100有未知的键cots")},
        {"a misspelt key of the account's money", {{"accounts/0/funds/availble", 1.0}}, {},
         QStringLiteral("用户910001有未知的键funds.availble")},
        {"a misspelt top-level key", {{"seeds", 1}}, {}, QStringLiteral("数据文件有未知的键seeds")},
        {"an account without its user id", {{"accounts/1/userId", removed}}, {},
         QStringLiteral("第2个账户缺少userId")},
        {"a holding without its code", {{"accounts/0/positions/0/id", removed}}, {},
         QStringLiteral("用户910001的第1个持仓缺少id")},
        {"a holding of an empty code", {{"accounts/0/positions/0/id", ""}}, {},
         QStringLiteral("用户910001的第1个持仓的id不能为空")},
        {"a debt without its volume", {{debt + "volume", removed}}, {},
         QStringLiteral("用户920001的负债D00000001缺少volume")},
        // Codes the securities list lacks.
        {"a holding of an unknown code", {{"accounts/0/positions/0/id", "600O00"}}, {},
         QStringLiteral("用户910001持有未知证券600O00")},
        {"a holding on the wrong exchange", {{"accounts/0/positions/0/ex", "2"}}, {},
         QStringLiteral("用户910001持有未知证券600100（ex为2）")},
        {"a debt of an unknown code", {{debt + "id", "600300"}}, {},
         QStringLiteral("用户920001的负债D00000001的id是未知证券600300")},
        {"an ordinary holding of an unknown code", {{"accounts/2/credit/ordinaryPositions/0/id", "600300"}}, {},
         QStringLiteral("用户920001的普通账户持有未知证券600300")},
        {"a margin security of an unknown code", {{"credit/eligible/0/id", "600300"}}, {},
         QStringLiteral("两融标的600300是未知证券")},
        {"an option on an unknown underlying", {{"options/0/underlying", "510051"}}, {},
         QStringLiteral("期权合约10000001的underlying（510051）不在证券列表中")},
        // A mistake behind another is told with it: a check reads only the
        // keys it needs of an entry, whatever else is wrong with it.
        {"a security listed twice, the later with a bad tick",
         {{"securities/8", good.value("securities").toArray().at(1)}, {"securities/8/tick", 0.0}}, {},
         QStringLiteral("共2处错误：\n证券600200的tick必须大于0且不超过100000000\n证券600200重复")},
        {"a security listed twice, the first with a bad tick",
         {{"securities/8", good.value("securities").toArray().at(1)}, {"securities/1/tick", 0.0}}, {},
         QStringLiteral("共2处错误：\n证券600200的tick必须大于0且不超过100000000\n证券600200重复")},
        {"an unknown security held by an account with another mistake",
         {{"accounts/0/funds/available", "三十万"}, {"accounts/0/positions/0/id", "600O00"}}, {},
         QStringLiteral("共2处错误：\n用户910001的funds.available不是数字\n用户910001持有未知证券600O00")},
        // A check that cannot read what a misspelt key may hold says more may follow.
        {"a holding's exchange misspelt",
         {{"accounts/0/positions/1", QJsonObject{{"id", "000100"}, {"exx", "2"}, {"volume", 100}}}}, {},
         QStringLiteral("已发现1处错误：\n用户910001的持仓000100有未知的键exx\n修改后可能还有其他错误")},
        // A holding's orders take the main shareholder account of its exchange.
        {"a holding on an exchange without a shareholder account",
         {{"accounts/0/shareholders/1/ex", "4"}, {"accounts/0/positions/1", QJsonObject{{"id", "000100"}, {"ex", "2"}, {"volume", 100}}}},
         {}, QStringLiteral("用户910001持有000100，但没有深圳股东账户")},
        {"a holding whose exchange has no main shareholder account", {{"accounts/0/shareholders/0/main", false}}, {},
         QStringLiteral("用户910001持有600100，但上海股东账户都不是主账户（main为false）")},
        // Entries that tell two stories.
        {"duplicate user id", {{"accounts/1/userId", "910001"}}, {}, QStringLiteral("用户代码910001重复")},
        {"a second holding of one security", {{"accounts/0/positions/1", QJsonObject{{"id", "600100"}, {"volume", 100}}}},
         {}, QStringLiteral("用户910001的持仓600100重复")},
        {"a short stock holding", {{"accounts/0/positions/0/side", "S"}}, {},
         QStringLiteral("用户910001的持仓600100不是期权，side不能是S")},
        {"a margin section on a stock account", {{"accounts/0/credit", QJsonObject{}}}, {},
         QStringLiteral("用户910001是股票账户（kind为1），只有信用账户（kind为2）才能有credit")},
        {"a margin section on an option account", {{"accounts/3/credit", QJsonObject{}}}, {},
         QStringLiteral("用户930001是期权账户（kind为3），只有信用账户（kind为2）才能有credit")},
        {"a second margin row of one security", {{"credit/eligible/2", QJsonObject{{"id", "600100"}}}}, {},
         QStringLiteral("两融标的600100重复")},
        {"two debts of one number",
         {{debt + "debtNo", "F1"}, {"accounts/2/credit/debts/1", secondDebt}, {"accounts/2/credit/debts/1/debtNo", "F1"}},
         {}, QStringLiteral("用户920001的负债编号F1重复")},
        {"ordinary holdings beyond what a holding counts",
         {{"accounts/2/credit/ordinaryPositions/1", QJsonObject{{"id", "600100"}, {"volume", 2000000000}}}}, {},
         QStringLiteral("用户920001的普通账户持有600100共2000000300股，超过2000000000股")},
        // A financing debt bought the shares it owes: the account holds
        // them, for all its debts of the security together.
        {"a financing debt beyond the shares held", {{"accounts/2/positions/1/volume", 700}}, {},
         QStringLiteral("用户920001的融资负债D00000001买入600200共1000股,账户只持有700股")},
        {"a second financing debt of the same shares", {{"accounts/2/credit/debts/1", secondDebt}}, {},
         QStringLiteral("用户920001的2笔融资负债买入600200共1500股,账户只持有1000股")},
        {"an earlier financing debt of the same shares listed later", {{"accounts/2/credit/debts/1", earlierDebt}}, {},
         QStringLiteral("用户920001的2笔融资负债买入600200共1500股,账户只持有1000股")},
        {"financing debts whose shares add up beyond any holding",
         {{"accounts/2/positions/1/volume", 2000000000}, {debt + "volume", 1500000000},
          {"accounts/2/credit/debts/1", secondDebt}, {"accounts/2/credit/debts/1/volume", 1500000000}}, {},
         QStringLiteral("用户920001的2笔融资负债买入600200共3000000000股,账户只持有2000000000股")},
        // Keys of one entry that contradict each other, and a day no exchange trades.
        {"a most per order below the lot", {{"securities/0/max", 50}}, {},
         QStringLiteral("证券600100的max（50）不能小于lot（100）")},
        {"a previous close off the tick", {{"securities/0/tick", 0.03}}, {},
         QStringLiteral("证券600100的preClose（10）不是tick（0.03）的整数倍")},
        {"a tick above the previous close", {{"securities/0/tick", 100.0}}, {},
         QStringLiteral("证券600100的preClose（10）不是tick（100）的整数倍")},
        {"a trading day on a Saturday", {{"tradingDay", "20270109"}}, {},
         QStringLiteral("数据文件的tradingDay（20270109）是星期六，不是交易日")},
        {"a trading day on a Sunday", {{"tradingDay", "20270110"}}, {},
         QStringLiteral("数据文件的tradingDay（20270110）是星期日，不是交易日")},
        // A key given twice in one object, by its place in the text; the
        // parser alone would keep the last.
        {"money given twice", {},
         "{\n \"accounts\": [\n  {\n   \"userId\": \"100001\", \"investorId\": \"100001\", \"passwordHash\": \"" + kNoHash +
             "\",\n   \"funds\": {\"available\": 100000.0, \"available\": 5}\n  }\n ]\n}\n",
         QStringLiteral("用户100001有重复的键funds.available（第5行第37列）")},
        {"a second user id", {},
         "{\n \"accounts\": [\n  {\"userId\": \"100001\", \"userId\": \"100002\", \"investorId\": \"100002\", "
         "\"passwordHash\": \"" + kNoHash + "\"}\n ]\n}\n",
         QStringLiteral("第1个账户有重复的键userId（第3行第24列）")},
        {"two lists of accounts", {}, "{\n \"accounts\": [],\n \"accounts\": []\n}\n",
         QStringLiteral("数据文件有重复的键accounts（第3行第2列）")},
        {"a debt's amount given twice", {},
         "{\"securities\": [{\"id\": \"600200\"}],\n \"accounts\": [\n  {\n   \"userId\": \"920001\", \"investorId\": \"920001\", "
         "\"kind\": 2, \"passwordHash\": \"" + kNoHash + "\",\n   \"credit\": {\n    \"debts\": [\n"
         "     {\"id\": \"600200\", \"amount\": 1000.0, \"amount\": 10.0, \"volume\": 0}\n    ]\n   }\n  }\n ]\n}\n",
         QStringLiteral("用户920001的负债D00000001有重复的键amount（第7行第41列）")},
        {"a key repeated in another spelling", {}, "{\"seed\": 1, \"se\\u0065d\": 2}",
         QStringLiteral("数据文件有重复的键seed（第1行第13列）")},
        // Syntax errors by line and column, as an editor counts them.
        {"top-level array", {}, "[1, 2, 3]", QStringLiteral("顶层必须是JSON对象")},
        {"cut short", {}, "{\"seed\": 1, \"accounts\": [",
         QStringLiteral("JSON格式错误，位于第1行第25列：数组没有结束（缺少]或逗号）")},
        {"a missing comma", {}, "{\n \"seed\": 1\n \"tradingDay\": \"20270104\"\n}\n",
         QStringLiteral("JSON格式错误，位于第3行第2列：对象没有结束（缺少}或逗号）")},
        {"a comma too many", {}, "{\n \"seed\": 1,\n \"fees\": {\"commissionMin\": 5.0,}\n}\n",
         QStringLiteral("JSON格式错误，位于第3行第32列：缺少对象")},
        {"a missing comma after Chinese text", {}, "{\"securities\": [{\"name\": \"测试银行\" \"id\": \"600100\"}]}",
         QStringLiteral("JSON格式错误，位于第1行第33列：对象没有结束（缺少}或逗号）")},
        {"text after the end", {}, "{\"seed\": 1} x", QStringLiteral("JSON格式错误，位于第1行第13列：结尾有多余的内容")},
    };
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/broker.json");
    for (const Case& c : cases) {
        QByteArray bytes = c.raw;
        if (bytes.isEmpty()) {
            QJsonValue o = good;
            for (const auto& e : c.edits)
                o = withAt(o, e.first.split(QLatin1Char('/')), e.second);
            bytes = QJsonDocument(o.toObject()).toJson();
        }
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        QString error;
        EXPECT_FALSE(kplsim::Control::useDataFile(path, &error)) << c.what;
        const QString told = c.reason.contains(QLatin1Char('\n')) ? QStringLiteral("模拟柜台数据文件无效（%1），%2")
                                                                   : QStringLiteral("模拟柜台数据文件无效（%1）：%2");
        EXPECT_EQ(told.arg(path, c.reason).toStdString(), error.toStdString()) << c.what;
        // The broker goes on with the data it had.
        EXPECT_TRUE(kplsim::Core::instance().dataFile().endsWith(QStringLiteral("trader_broker.json"))) << c.what;
        EXPECT_TRUE(kplsim::Core::instance().accountByUser("910002", nullptr)) << c.what;
    }

    // A FIFO is refused at once instead of blocking the reader.
    QFile::remove(path);
    ASSERT_EQ(0, ::mkfifo(path.toLocal8Bit().constData(), 0600));
    QString error;
    EXPECT_FALSE(kplsim::Control::useDataFile(path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("不是普通文件"))) << error.toStdString();
}


// A file that parses is answered with every mistake the checks find, each
// at its place, in one start: the first ten, then how many more; the login
// answer's 80 bytes hold the start of it, the process reads it whole.
TEST(SimBrokerData, EveryMistakeOfAFileIsToldAtOnceEachAtItsPlace)
{
    QFile f(lantest::fixturePath("Platform/kpl", "trader_broker.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonValue data = QJsonDocument::fromJson(f.readAll()).object();
    // 600100 and 600200 have a lot of 100 and closed at 10 and 5.
    data = withAt(data, {"tradingDay"}, "20270109");
    data = withAt(data, {"securities", "0", "max"}, 50);
    data = withAt(data, {"securities", "1", "tick"}, 0.03);
    // The file's own seed is the key given twice.
    const QByteArray text = "{\"seed\": 7," + QJsonDocument(data.toObject()).toJson().mid(1);
    const int second = text.indexOf("\"seed\"", 2);
    const int line = text.left(second).count('\n') + 1;
    const int column = second - text.lastIndexOf('\n', second);
    const QString four = QStringLiteral("共4处错误：\n数据文件有重复的键seed（第%1行第%2列）\n"
                                        "数据文件的tradingDay（20270109）是星期六，不是交易日\n"
                                        "证券600100的max（50）不能小于lot（100）\n"
                                        "证券600200的preClose（5）不是tick（0.03）的整数倍")
                             .arg(line)
                             .arg(column);
    QJsonObject fifteen = data.toObject();
    for (int i = 1; i <= 12; ++i)
        fifteen.insert(QStringLiteral("k%1").arg(i, 2, 10, QLatin1Char('0')), i);
    QString firstTen;
    for (int i = 1; i <= 10; ++i)
        firstTen += QStringLiteral("\n数据文件有未知的键k%1").arg(i, 2, 10, QLatin1Char('0'));
    struct Case {
        const char* what;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"four mistakes", text, four},
        // The unknown keys first, then the Saturday, the max and the tick.
        {"fifteen", QJsonDocument(fifteen).toJson(), QStringLiteral("共15处错误：") + firstTen + QStringLiteral("\n另有5处未列出")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("broker.json");
    for (const Case& c : cases) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        out.close();
        QString error;
        EXPECT_FALSE(kplsim::Control::startWithDataFile(path, &error)) << c.what;
        EXPECT_EQ(QStringLiteral("模拟柜台数据文件无效（%1），%2").arg(path, c.reason).toStdString(), error.toStdString())
            << c.what;
        const QString whole = QStringLiteral("模拟柜台数据文件无效，%1\n请修改后重新启动").arg(c.reason);
        EXPECT_EQ(whole.toStdString(), kplsim::Core::instance().dataRefusal().toStdString()) << c.what;
        const kplsim::LoginCheck login = kplsim::Core::instance().checkLogin("910001", "111111", kplsim::AccountKind::Stock);
        EXPECT_EQ(kplsim::kErrDataRefused, login.errorId) << c.what;
        EXPECT_LE(login.errorMsg.size(), 80u) << c.what;
        const QString notice = kplsim::fromGbk(login.errorMsg.c_str());
        EXPECT_TRUE(notice.startsWith(whole.left(20)) && notice.endsWith(QStringLiteral("…"))) << notice.toStdString();
    }
    resetBroker();
}

// Fifteen slips in one file, fourteen mistakes (a second debt numbered as
// the first is one, of two slips), some behind others: the first start
// counts all fourteen; with the ten it lists mended, the next lists the
// four it said were left, and nothing else; with those mended the file loads.
TEST(SimBrokerData, TheCountOfAFilesMistakesIsWhatIsLeftOnceTheListedAreMended)
{
    QFile f(lantest::fixturePath("Platform/kpl", "trader_broker.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject good = QJsonDocument::fromJson(f.readAll()).object();
    const QString debts = QStringLiteral("accounts/2/credit/debts/");
    const struct Slip {
        QString at;
        QJsonValue value;
        QString mistake;   // what the slip is told as; empty for the first of a pair
    } slips[] = {
        {"securities/0/preClose", -10.0, QStringLiteral("证券600100的preClose必须大于0且不超过100000000")},
        {"securities/8", good.value("securities").toArray().at(1), QStringLiteral("证券600200重复")},
        {"securities/8/tick", 0.0, QStringLiteral("证券600200的tick必须大于0且不超过100000000")},
        {"accounts/0/funds/available", "三十万", QStringLiteral("用户910001的funds.available不是数字")},
        {"accounts/0/positions/1", QJsonObject{{"id", "600O00"}, {"volume", 100}},
         QStringLiteral("用户910001持有未知证券600O00")},
        {"accounts/0/shareholders/0/ex", "2", QStringLiteral("用户910001持有600100，但没有上海股东账户")},
        {"accounts/1/kind", 4, QStringLiteral("用户910002的kind必须在1到3之间")},
        {"accounts/3/funds/avaliable", 1.0, QStringLiteral("用户930001有未知的键funds.avaliable")},
        {"credit/eligible/0/collateralRatio", 5.0, QStringLiteral("两融标的600100的collateralRatio必须在0到1之间")},
        {debts + "0/interest", 12.345, QStringLiteral("用户920001的负债F1的interest不是以分计的金额（最多两位小数）")},
        {"fronts/0/kind", "trade", QStringLiteral("前置tcp://127.0.0.1:19001的kind只能是td、md、emd或va")},
        {"tradingDay", "20270109", QStringLiteral("数据文件的tradingDay（20270109）是星期六，不是交易日")},
        {"securities/3/max", 50, QStringLiteral("证券688100的max（50）不能小于lot（200）")},
        {debts + "0/debtNo", "F1", QString()},
        {debts + "1",
         QJsonObject{{"id", "600100"}, {"type", "1"}, {"amount", 1000.0}, {"volume", 100}, {"debtNo", "F1"}},
         QStringLiteral("用户920001的负债编号F1重复")},
    };
    // The file with the slips not yet mended.
    const auto fileWith = [&](const QStringList& mended) {
        QJsonValue o = good;
        for (const Slip& s : slips)
            if (!mended.contains(s.mistake))
                o = withAt(o, s.at.split(QLatin1Char('/')), s.value);
        return QJsonDocument(o.toObject()).toJson();
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("broker.json");
    const auto start = [&](const QByteArray& bytes, QString* error) {
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        return kplsim::Control::startWithDataFile(path, error);
    };
    // In the order found: the keys through the file, then what entries say together.
    const QStringList listed{
        slips[10].mistake, slips[0].mistake, slips[2].mistake, slips[3].mistake, slips[6].mistake,
        slips[9].mistake,  slips[7].mistake, slips[8].mistake, slips[11].mistake, slips[12].mistake,
    };
    const QStringList left{slips[1].mistake, slips[5].mistake, slips[4].mistake, slips[14].mistake};
    const QString head = QStringLiteral("模拟柜台数据文件无效（%1），").arg(path);

    QString error;
    EXPECT_FALSE(start(fileWith({}), &error));
    EXPECT_EQ((head + QStringLiteral("共14处错误：\n") + listed.join('\n') + QStringLiteral("\n另有4处未列出")).toStdString(),
              error.toStdString());
    EXPECT_FALSE(start(fileWith(listed), &error));
    EXPECT_EQ((head + QStringLiteral("共4处错误：\n") + left.join('\n')).toStdString(), error.toStdString());
    EXPECT_TRUE(start(fileWith(listed + left), &error)) << error.toStdString();
    resetBroker();
}

} // namespace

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

TEST(SimBrokerData, AFileThatCannotBeTheBrokersIsRefusedWithTheReason)
{
    resetBroker();
    QFile f(lantest::fixturePath("Platform/kpl", "trader_broker.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject good = QJsonDocument::fromJson(f.readAll()).object();
    using Change = std::function<void(QJsonObject&)>;
    auto inSecurity = [](const char* key, double value) {
        return Change([=](QJsonObject& o) {
            QJsonArray secs = o.value("securities").toArray();
            QJsonObject s = secs[0].toObject();
            s.insert(key, value);
            secs[0] = s;
            o.insert("securities", secs);
        });
    };
    auto inAccount = [](int index, const std::function<void(QJsonObject&)>& change) {
        return Change([=](QJsonObject& o) {
            QJsonArray accounts = o.value("accounts").toArray();
            QJsonObject a = accounts[index].toObject();
            change(a);
            accounts[index] = a;
            o.insert("accounts", accounts);
        });
    };
    struct Case {
        const char* what;
        Change change;
        QByteArray raw;   // used as the file when not empty
        QString reason;
    } cases[] = {
        {"negative previous close", inSecurity("preClose", -10.0), {}, QStringLiteral("证券600100的昨收价必须大于0")},
        {"zero tick", inSecurity("tick", 0.0), {}, QStringLiteral("证券600100的最小价格变动单位必须大于0")},
        {"duplicate user id", inAccount(1, [](QJsonObject& a) { a.insert("userId", "910001"); }), {},
         QStringLiteral("用户代码910001重复")},
        {"negative funds",
         inAccount(0, [](QJsonObject& a) { a.insert("funds", QJsonObject{{"available", -1.0}}); }), {},
         QStringLiteral("用户910001的可用资金不能为负数或非数值")},
        {"negative position",
         inAccount(0, [](QJsonObject& a) {
             a.insert("positions", QJsonArray{QJsonObject{{"id", "600100"}, {"ex", "1"}, {"volume", -100}, {"cost", 9.5}}});
         }), {}, QStringLiteral("用户910001持仓600100的数量或成本无效")},
        // A financing debt bought the shares it owes: the account holds them
        // (920001 holds 1,000 of 600200 for its debt of 1,000).
        {"a financing debt beyond the shares held",
         inAccount(2, [](QJsonObject& a) {
             a.insert("positions", QJsonArray{QJsonObject{{"id", "600200"}, {"ex", "1"}, {"volume", 700}, {"cost", 5.0}}});
         }), {}, QStringLiteral("用户920001的融资负债D00000001买入600200共1000股,账户只持有700股")},
        {"a second financing debt of the same shares",
         inAccount(2, [](QJsonObject& a) {
             QJsonObject credit = a.value("credit").toObject();
             QJsonArray debts = credit.value("debts").toArray();
             debts.append(QJsonObject{{"id", "600200"}, {"ex", "1"}, {"type", "0"}, {"amount", 2500.0},
                                      {"volume", 500}, {"price", 5.0}});
             credit.insert("debts", debts);
             a.insert("credit", credit);
         }), {}, QStringLiteral("用户920001的融资负债D00000002买入600200共500股,账户只持有1000股")},
        {"an earlier financing debt of the same shares listed later: the shares go to it first",
         inAccount(2, [](QJsonObject& a) {
             QJsonObject credit = a.value("credit").toObject();
             QJsonArray debts = credit.value("debts").toArray();
             debts.append(QJsonObject{{"id", "600200"}, {"ex", "1"}, {"type", "0"}, {"amount", 2500.0},
                                      {"volume", 500}, {"price", 5.0}, {"openDate", "20261101"}});
             credit.insert("debts", debts);
             a.insert("credit", credit);
         }), {}, QStringLiteral("用户920001的融资负债D00000001买入600200共1000股,账户只持有1000股")},
        {"a debt of no known kind",
         inAccount(2, [](QJsonObject& a) {
             QJsonObject credit = a.value("credit").toObject();
             QJsonArray debts = credit.value("debts").toArray();
             QJsonObject d = debts[0].toObject();
             d.insert("type", "2");
             debts[0] = d;
             credit.insert("debts", debts);
             a.insert("credit", credit);
         }), {}, QStringLiteral("用户920001的负债记录无效")},
        {"a collateral ratio above 1",
         [](QJsonObject& o) {
             QJsonObject credit = o.value("credit").toObject();
             QJsonArray eligible = credit.value("eligible").toArray();
             QJsonObject e = eligible[0].toObject();
             e.insert("collateralRatio", 5.0);
             eligible[0] = e;
             credit.insert("eligible", eligible);
             o.insert("credit", credit);
         }, {}, QStringLiteral("两融标的600100的collateralRatio无效")},
        // Its margin follows from the underlying's previous close.
        {"an option on an underlying not listed",
         [](QJsonObject& o) {
             QJsonArray options = o.value("options").toArray();
             QJsonObject c = options[0].toObject();
             c.insert("underlying", "510999");
             options[0] = c;
             o.insert("options", options);
         }, {}, QStringLiteral("期权合约10000001的标的510999不在证券列表中")},
        {"top-level array", {}, "[1, 2, 3]", QStringLiteral("顶层必须是JSON对象")},
        {"cut short", {}, "{\"seed\": 1, \"accounts\": [", QStringLiteral("JSON格式错误")},
    };
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/broker.json");
    for (const Case& c : cases) {
        QByteArray bytes = c.raw;
        if (bytes.isEmpty()) {
            QJsonObject o = good;
            c.change(o);
            bytes = QJsonDocument(o).toJson();
        }
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        out.close();
        QString error;
        EXPECT_FALSE(kplsim::Control::useDataFile(path, &error)) << c.what;
        EXPECT_TRUE(error.contains(c.reason)) << c.what << ": " << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("no error occurred"))) << c.what;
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

} // namespace

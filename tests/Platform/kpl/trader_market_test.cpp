// The simulated market as a user of the demo accounts meets it: the
// exchange's sessions, limit-up seals, money moved without an order that
// survives a restart, margin figures a trader can check by hand, IPO
// checks and a history that tells one story.

#include "KplSimJournal.h"
#include "MiruCreditTraderApi.h"
#include "trader_stock_fixture.h"

#include <lanos/ProgramClock.h>
#include <lanos/ShanghaiTime.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <mutex>
#include <thread>

namespace MIRUCREDITAPI {
#include "trader_recorder.inc"

#include "trader_credit_recorder.inc"
}

using namespace tradertest;

namespace {

constexpr const char* kDay = "20270104";

QJsonObject readJson(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(f.readAll()).object();
}

QJsonObject fixture(const char* name)
{
    return readJson(lantest::fixturePath("Platform/kpl", name));
}

// Loads changed data as a counter started on it would; the walk stays
// stopped unless keepWalk leaves the file's interval.
void useData(const QJsonObject& data, const QTemporaryDir& dir, bool keepWalk = false)
{
    QString error;
    ASSERT_TRUE(loadData(data, dir.path() + QStringLiteral("/changed_broker.json"), &error)) << error.toStdString();
    if (!keepWalk)
        kplsim::Control::setQuoteInterval(0);
}

// Replaces the element of an array whose "id" (or "userId") is the key.
QJsonObject withChanged(QJsonObject data, const QString& section, const QString& key,
                        const std::function<void(QJsonObject&)>& change)
{
    QJsonArray rows = data.value(section).toArray();
    for (int i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows[i].toObject();
        if (row.value("id").toString() == key || row.value("userId").toString() == key) {
            change(row);
            rows[i] = row;
        }
    }
    data.insert(section, rows);
    return data;
}

kplsim::Quote quoteOf(const char* id, char ex = '1')
{
    kplsim::Quote q;
    EXPECT_TRUE(kplsim::Core::instance().quote(id, ex, &q)) << id;
    return q;
}

kplsim::OrderRequest request(kplsim::AccountKind kind, const char* investor, const char* shareholder,
                             const char* security, char exchange, char direction, double price, int volume)
{
    static int ref = 0;
    kplsim::OrderRequest o;
    o.kind = kind;
    o.investorId = investor;
    o.shareholderId = shareholder;
    o.securityId = security;
    o.exchange = exchange;
    o.direction = direction;
    o.limitPrice = price;
    o.volume = volume;
    o.frontId = 1;
    o.sessionId = 1;
    o.orderRef = ++ref;
    return o;
}

kplsim::OrderRequest stock(char direction, double price, int volume, const char* security = "600100")
{
    return request(kplsim::AccountKind::Stock, "910001", "A91000100", security, '1', direction, price, volume);
}

kplsim::OrderRequest margin(char direction, double price, int volume)
{
    return request(kplsim::AccountKind::Credit, "920001", "A92000100", "600100", '1', direction, price, volume);
}

kplsim::CheckResult insert(const kplsim::OrderRequest& o, kplsim::SimOrder* accepted = nullptr)
{
    kplsim::SimOrder ignored;
    return kplsim::TraderEngine::instance().insertOrder(o, accepted ? accepted : &ignored);
}

int tradesOf(const char* investor)
{
    return int(kplsim::TraderEngine::instance().trades(investor).size());
}

// The counter works at a time of the trading day; the system's clock is
// back for whatever runs next.
class Market : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetBroker();
        kplsim::Control::setClockAt(10, 0);
    }
    void TearDown() override { kplsim::Control::setClock({}); }

    kplsim::TraderEngine& engine = kplsim::TraderEngine::instance();
    QTemporaryDir m_data;
};

// ---------------------------------------------------------------- sessions

TEST_F(Market, OrdersMatchInContinuousTradingOnlyAndQuotesSayWhichPhaseItIs)
{
    struct Case {
        int h, m;
        char phase;
        bool trades;
    } cases[] = {
        {8, 50, '0', false},  {9, 20, '1', false}, {9, 27, '3', false},  {10, 0, '2', true},
        {11, 37, '3', false}, {13, 30, '2', true}, {14, 58, 'b', false}, {15, 30, '9', false},
    };
    for (const Case& c : cases) {
        resetBroker();
        kplsim::Control::setClockAt(c.h, c.m);
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
        EXPECT_EQ(c.phase, quoteOf("600100").tradingPhase) << c.h << ":" << c.m;
        ASSERT_EQ(0, insert(stock('0', 10.00, 100)).errorId) << "accepted at any hour, as a counter does";
        EXPECT_EQ(c.trades ? 1 : 0, tradesOf("910001")) << c.h << ":" << c.m;
    }
    // Hong Kong connect keeps the Hong Kong exchange's day: trading at 11:45.
    ASSERT_NO_FATAL_FAILURE(useData(fixture("trader_primary_broker.json"), m_data));
    kplsim::Control::setClockAt(11, 45);
    EXPECT_EQ('2', quoteOf("00700").tradingPhase);
    EXPECT_EQ('3', quoteOf("600100").tradingPhase);
}

TEST_F(Market, WhatArrivesOutsideTheSessionWaitsAndMatchesWhenItOpens)
{
    kplsim::Control::setClockAt(11, 37);
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    kplsim::OrderRequest ioc = stock('0', 10.00, 200);
    ioc.timeCondition = '1';
    ASSERT_EQ(0, insert(stock('0', 10.00, 300)).errorId);
    ASSERT_EQ(0, insert(ioc).errorId);
    EXPECT_EQ(0, tradesOf("910001"));
    MIRUKPL::TradingAccountBody waiting{};
    ASSERT_TRUE(engine.tradingAccount("910001", &waiting));
    EXPECT_GT(waiting.FrozenCash, 4999.0) << "both wait with their money frozen";
    for (const auto& o : engine.orders("910001"))
        EXPECT_EQ('2', o.OrderStatus) << "the immediate-or-cancel order waits too";

    // The afternoon session opens: both trade, with no quote moved by hand.
    kplsim::Control::setClockAt(13, 0, 1);
    EXPECT_EQ('2', quoteOf("600100").tradingPhase);
    EXPECT_EQ(2, tradesOf("910001"));

    // What the closing call collects trades once, as the call ends.
    kplsim::Control::setClockAt(14, 58);
    ASSERT_EQ(0, insert(stock('0', 10.00, 100)).errorId);
    EXPECT_EQ(2, tradesOf("910001"));
    kplsim::Control::setClockAt(15, 0, 0);
    EXPECT_EQ('9', quoteOf("600100").tradingPhase);
    EXPECT_EQ(3, tradesOf("910001"));
    ASSERT_EQ(0, insert(stock('0', 10.00, 100)).errorId);
    EXPECT_EQ(3, tradesOf("910001")) << "closed";
}

int64_t g_lunchNs = 0;
int64_t lunchClock()
{
    return g_lunchNs;
}

// The counter has no clock of its own: what the test control sets is the
// program's clock, and a later replacement of the program's clock moves the
// counter.
TEST_F(Market, TheCounterReadsTheProgramsClockOnly)
{
    const QDate day = QDate::fromString(QString::fromStdString(kplsim::Core::instance().tradingDay()), "yyyyMMdd");
    ASSERT_TRUE(day.isValid());
    const int64_t tenOClock = lanos::shanghai::unixSeconds(day.year(), day.month(), day.day(), 10, 0, 0);
    EXPECT_EQ(tenOClock * 1000000000LL, lanos_clock_now_ns());

    g_lunchNs = (tenOClock + 97 * 60) * 1000000000LL;   // 11:37
    lanos_clock_replace(&lunchClock);
    EXPECT_EQ("11:37:00", kplsim::nowTime());
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
    EXPECT_EQ('3', quoteOf("600100").tradingPhase);
    ASSERT_EQ(0, insert(stock('0', 10.00, 100)).errorId);
    EXPECT_EQ(0, tradesOf("910001")) << "the lunch break";

    kplsim::Control::setClock({});
    const int64_t real = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_LT(std::llabs(lanos_clock_now_ns() - real), 60LL * 1000000000) << "the real time again";
}

TEST_F(Market, TheRandomWalkRestsOutsideTheSession)
{
    kplsim::Control::setClockAt(12, 0);
    const uint32_t before = quoteOf("600100").seq;
    kplsim::Control::setQuoteInterval(5);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(before, quoteOf("600100").seq) << "no quote moves in the lunch break";
    kplsim::Control::setClockAt(10, 0);
    EXPECT_TRUE(lantest::waitFor([&] { return quoteOf("600100").seq > before + 2; }));
    kplsim::Control::setQuoteInterval(0);
}

// ---------------------------------------------------------------- limit-up seals

class QuoteLog : public kplsim::QuoteListener {
public:
    explicit QuoteLog(std::string id) : m_id(std::move(id)) { kplsim::Core::instance().addQuoteListener(this); }
    ~QuoteLog() override { kplsim::Core::instance().removeQuoteListener(this); }
    void onQuote(const kplsim::Quote& q) override
    {
        if (m_id != q.securityId)
            return;
        std::lock_guard<std::mutex> g(m_mutex);
        m_quotes.push_back(q);
    }
    std::vector<kplsim::Quote> quotes() const
    {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_quotes;
    }

private:
    std::string m_id;
    mutable std::mutex m_mutex;
    std::vector<kplsim::Quote> m_quotes;
};

bool sealed(const kplsim::Quote& q)
{
    return std::fabs(q.bidPrice[0] - q.upperLimitPrice) < 1e-9 && q.askVolume[0] == 0 && q.askPrice[0] == 0 &&
           q.bidVolume[0] > 0;
}

TEST_F(Market, ASecurityOnTheRiseSealsAtItsLimitTheSealShrinksAndOpens)
{
    ASSERT_NO_FATAL_FAILURE(useData(withChanged(fixture("trader_broker.json"), "securities", "600200",
                                                [](QJsonObject& s) { s.insert("sealsLimitUp", true); }),
                                    m_data));
    QuoteLog log("600200");
    kplsim::Control::setQuoteInterval(2);
    // Sealed, a smaller seal on a later quote, then open again.
    const auto story = [&] {
        const auto q = log.quotes();
        size_t i = 0;
        while (i < q.size() && !sealed(q[i]))
            ++i;
        bool shrank = false;
        for (++i; i < q.size() && sealed(q[i]); ++i)
            shrank = shrank || q[i].bidVolume[0] < q[i - 1].bidVolume[0];
        return shrank && i < q.size();
    };
    EXPECT_TRUE(lantest::waitFor(story));
    kplsim::Control::setQuoteInterval(0);
    for (const kplsim::Quote& q : log.quotes()) {
        EXPECT_LE(q.lastPrice, q.upperLimitPrice + 1e-9);
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(q.askPrice[i] == 0 || q.askPrice[i] <= q.upperLimitPrice + 1e-9) << "no ask beyond the limit";
        EXPECT_EQ('2', q.tradingPhase);
    }
}

// The market moves for its clients: with none listening it rests, and one
// that comes after a pause finds the quotes in the phase of the time.
TEST_F(Market, TheMarketMovesWhileAClientListensAndCatchesUpWhenOneComes)
{
    QJsonObject data = fixture("trader_broker.json");
    data.insert("quoteIntervalMs", 2);   // the data's walk, not one the test control asks for
    ASSERT_NO_FATAL_FAILURE(useData(data, m_data, true));
    // A clock the test moves without the control's beat.
    static std::atomic<int64_t> now;
    const int64_t day = QDate(1970, 1, 1).daysTo(QDate::fromString(
                            QString::fromStdString(kplsim::Core::instance().tradingDay()), "yyyyMMdd")) * 86400000LL;
    now = day + 10 * 3600000LL;
    kplsim::Control::setClock([] { return now.load(); });

    const uint32_t resting = quoteOf("600100").seq;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(resting, quoteOf("600100").seq) << "nobody listens";
    {
        QuoteLog client("600100");
        EXPECT_TRUE(lantest::waitFor([&] { return quoteOf("600100").seq > resting + 2; })) << "a client listens";
    }
    const uint32_t paused = quoteOf("600100").seq;
    now = day + 12 * 3600000LL;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(paused, quoteOf("600100").seq) << "the last client has gone";

    QuoteLog client("600100");
    EXPECT_TRUE(lantest::waitFor([&] {
        const auto quotes = client.quotes();
        return !quotes.empty() && quotes.back().tradingPhase == '3';
    })) << "the lunch break at once";
    EXPECT_EQ('3', quoteOf("600100").tradingPhase);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(1u, client.quotes().size()) << "no walk in the break";
}

// A quote values again the holdings of its security in every account that
// holds it and leaves the others as they were; a holding a buy opens, and
// a sale a quote fills, count from then on. By hand: 910001 holds 1,000
// of 600100; 920001 holds 500 of 600100 and the 1,000 of 600200 its
// financing debt bought, and is told of each move of either.
TEST_F(Market, AQuoteValuesTheHoldingsOfItsSecurityInEveryAccountThatHoldsIt)
{
    struct Told : kplsim::AccountListener {
        std::mutex m;
        int creditInfo = 0;
        void onAccountChanged(const std::string& investor, kplsim::AccountChange what) override
        {
            std::lock_guard<std::mutex> g(m);
            creditInfo += investor == "920001" && what == kplsim::AccountChange::CreditInfo;
        }
        int count()
        {
            std::lock_guard<std::mutex> g(m);
            return creditInfo;
        }
    } told;
    kplsim::Core::instance().addAccountListener(&told);
    const auto value = [](const char* investor) {
        kplsim::AccountView v;
        EXPECT_TRUE(kplsim::Core::instance().accountByInvestor(investor, &v));
        return v.funds.marketValue;
    };
    const auto quote = [](const char* id, double price) {
        return kplsim::Control::setQuote(id, id[0] == '6' ? '1' : '2', price);
    };
    const struct {
        const char* what;
        std::function<bool()> move;
        double stock;   // 910001's market value
        double credit;  // 920001's
        bool creditTold;
    } steps[] = {
        {"600100 at 10.50", [&] { return quote("600100", 10.50); }, 10500.00, 5250.00 + 5000.00, true},
        {"600200 at 5.20", [&] { return quote("600200", 5.20); }, 10500.00, 5250.00 + 5200.00, true},
        {"both at once",
         [] { return kplsim::Control::setQuotes({{"600100", '1', 10.40}, {"600200", '1', 5.10}}) == 2; }, 10400.00,
         5200.00 + 5100.00, true},
        {"000100, which neither holds, at 20.00", [&] { return quote("000100", 20.00); }, 10400.00, 10300.00, false},
        {"910001 buys 200 of 000100 at 20.00",
         [] {
             return insert(request(kplsim::AccountKind::Stock, "910001", "019100010", "000100", '2', '0', 20.00, 200))
                        .errorId == 0;
         },
         10400.00 + 4000.00, 10300.00, false},
        {"000100 at 20.50", [&] { return quote("000100", 20.50); }, 10400.00 + 4100.00, 10300.00, false},
        {"910001 sells 400 of 600100 at 10.60, resting", [] { return insert(stock('1', 10.60, 400)).errorId == 0; },
         10400.00 + 4100.00, 10300.00, false},
        {"600100 at 10.60 fills it", [&] { return quote("600100", 10.60); }, 600 * 10.60 + 4100.00,
         500 * 10.60 + 5100.00, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        const int toldBefore = told.count();
        ASSERT_TRUE(step.move());
        EXPECT_NEAR(step.stock, value("910001"), 1e-6);
        EXPECT_NEAR(step.credit, value("920001"), 1e-6);
        EXPECT_EQ(step.creditTold, told.count() > toldBefore);
    }
    EXPECT_EQ(2, tradesOf("910001")) << "the buy and the sale";
    kplsim::Core::instance().removeAccountListener(&told);
}

TEST(DefaultData, NamesASecurityThatSealsAtItsLimitAndADemoAccountHoldsIt)
{
    const QJsonObject data = readJson(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"));
    QStringList sealing;
    for (const QJsonValue& v : data.value("securities").toArray())
        if (v.toObject().value("sealsLimitUp").toBool())
            sealing << v.toObject().value("id").toString();
    ASSERT_FALSE(sealing.isEmpty());
    bool held = false;
    for (const QJsonValue& a : data.value("accounts").toArray())
        for (const QJsonValue& p : a.toObject().value("positions").toArray())
            held = held || sealing.contains(p.toObject().value("id").toString());
    EXPECT_TRUE(held) << "a demo account can sell into the seal";
}

// ---------------------------------------------------------------- the generated history

TEST(DefaultHistory, TellsOneStoryWithTheAccountsOnFile)
{
    const QJsonObject broker = readJson(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"));
    const QJsonObject history =
        readJson(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/vahistory.json")).value("accounts").toObject();
    int accounts = 0;
    for (const QJsonValue& av : broker.value("accounts").toArray()) {
        const QJsonObject account = av.toObject();
        if (account.value("kind").toInt() == 3)
            continue;
        ++accounts;
        const QString who = account.value("investorId").toString();
        const QJsonObject h = history.value(who).toObject();
        SCOPED_TRACE(who.toStdString());

        // Every trade moved money: the fund flow has it, and its balance
        // runs on from entry to entry.
        std::map<QString, QJsonObject> flow;   // by day, time and security
        const QJsonArray details = h.value("fundDetails").toArray();
        for (int i = 0; i < details.size(); ++i) {
            const QJsonObject f = details[i].toObject();
            flow[f.value("TradingDay").toString() + f.value("PostTime").toString() + f.value("SecurityID").toString()] = f;
            if (i > 0) {
                const QJsonObject before = details[i - 1].toObject();
                EXPECT_NEAR(before.value("FundBalance").toDouble() + f.value("Deposit").toDouble() -
                                f.value("Withdraw").toDouble(),
                            f.value("FundBalance").toDouble(), 0.011)
                    << f.value("SerialNum").toString().toStdString();
            }
        }
        const QJsonArray deliveries = h.value("deliveries").toArray();
        ASSERT_EQ(h.value("trades").toArray().size(), deliveries.size());
        ASSERT_FALSE(deliveries.isEmpty());
        for (const QJsonValue& dv : deliveries) {
            const QJsonObject d = dv.toObject();
            const QString key = d.value("TradeDate").toString() + d.value("TradeTime").toString() +
                                d.value("SecurityID").toString();
            ASSERT_EQ(1u, flow.count(key)) << key.toStdString();
            const QJsonObject f = flow[key];
            EXPECT_NEAR(d.value("ActualAmount").toDouble(), f.value("Deposit").toDouble() - f.value("Withdraw").toDouble(),
                        0.011)
                << key.toStdString();
            EXPECT_NEAR(d.value("FundBalance").toDouble(), f.value("FundBalance").toDouble(), 0.011) << key.toStdString();
        }

        // The holdings follow the trades day by day and end as the account
        // starts the trading day, with the money on file.
        std::map<QString, std::map<QString, QJsonObject>> holds;   // day, security
        for (const QJsonValue& v : h.value("holds").toArray())
            holds[v.toObject().value("TradingDay").toString()][v.toObject().value("SecurityID").toString()] =
                v.toObject();
        std::map<QString, std::map<QString, int>> bought;   // day, security: net volume
        for (const QJsonValue& v : h.value("trades").toArray()) {
            const QJsonObject t = v.toObject();
            const bool buy = t.value("Direction").toString() == "0" || t.value("Direction").toString() == "i";
            bought[t.value("TradeDate").toString()][t.value("SecurityID").toString()] +=
                (buy ? 1 : -1) * t.value("Volume").toInt();
        }
        const QJsonArray capital = h.value("capital").toArray();
        for (int i = 1; i < capital.size(); ++i) {
            const QString day = capital[i].toObject().value("TradingDay").toString();
            const QString before = capital[i - 1].toObject().value("TradingDay").toString();
            std::set<QString> ids;
            for (const auto& kv : holds[day])
                ids.insert(kv.first);
            for (const auto& kv : holds[before])
                ids.insert(kv.first);
            for (const QString& id : ids) {
                const int now = holds[day].count(id) ? holds[day][id].value("Position").toInt() : 0;
                const int then = holds[before].count(id) ? holds[before][id].value("Position").toInt() : 0;
                EXPECT_EQ(then + bought[day][id], now) << day.toStdString() << " " << id.toStdString();
            }
        }
        const QJsonObject last = capital.last().toObject();
        EXPECT_NEAR(account.value("funds").toObject().value("available").toDouble(),
                    last.value("CustomerFund").toDouble(), 0.011);
        const auto& end = holds[last.value("TradingDay").toString()];
        const QJsonArray positions = account.value("positions").toArray();
        EXPECT_EQ(size_t(positions.size()), end.size());
        for (const QJsonValue& pv : positions) {
            const QJsonObject p = pv.toObject();
            const QString id = p.value("id").toString();
            ASSERT_EQ(1u, end.count(id)) << id.toStdString();
            EXPECT_EQ(p.value("volume").toInt(), end.at(id).value("Position").toInt()) << id.toStdString();
            EXPECT_NEAR(p.value("volume").toInt() * p.value("cost").toDouble(),
                        end.at(id).value("PositionCost").toDouble(), 0.011)
                << id.toStdString();
        }
    }
    EXPECT_EQ(3, accounts);
}

// ---------------------------------------------------------------- margin figures by hand

class Margin : public Market {
protected:
    MIRUKPL::CreditTradingAccountBody funds()
    {
        MIRUKPL::CreditTradingAccountBody b{};
        EXPECT_TRUE(engine.tradingAccount("920001", &b));
        return b;
    }
    MIRUKPL::InvestorRealTimeCreditInfoBody credit()
    {
        MIRUKPL::InvestorRealTimeCreditInfoBody b{};
        EXPECT_TRUE(engine.realTimeCreditInfo("920001", &b));
        return b;
    }
    MIRUKPL::PositionBody held()
    {
        for (const auto& p : engine.positions("920001"))
            if (kplsim::text(p.SecurityID) == "600100")
                return p;
        return MIRUKPL::PositionBody{};
    }
    MIRUKPL::RspInquiryStockPositionBody ordinary()
    {
        for (const auto& p : engine.ordinaryPositions("920001"))
            if (kplsim::text(p.SecurityID) == "600100")
                return p;
        return MIRUKPL::RspInquiryStockPositionBody{};
    }
    int transfer(char direction, int volume, const std::string& debtNo = std::string())
    {
        MIRUKPL::CreditTransferBody out{};
        return engine.creditTransfer("920001", "600100", '1', "A92000100", direction, volume, 1, 1, 0, &out, debtNo)
            .errorId;
    }
    int pay(char direction, double amount)
    {
        return engine.transferFund(kplsim::TransferRequest{"920001", direction, amount, "", "", ""}, nullptr).errorId;
    }
    double lastCommission() { return engine.trades("920001").back().t.Commission; }
    int cancelOf(const kplsim::SimOrder& order)
    {
        kplsim::CancelRequest cancel;
        cancel.investorId = "920001";
        cancel.exchange = '1';
        cancel.orderSysId = kplsim::text(order.o.OrderSysID);
        return engine.cancelOrder(cancel).errorId;
    }
};

TEST_F(Margin, CollateralMovesWithItsCost)
{
    QJsonObject data = fixture("trader_broker.json");
    data = withChanged(data, "accounts", "920001", [](QJsonObject& a) {
        QJsonObject c = a.value("credit").toObject();
        c.insert("ordinaryPositions", QJsonArray{QJsonObject{{"id", "600100"}, {"ex", "1"}, {"volume", 300},
                                                             {"cost", 8.20}}});
        a.insert("credit", c);
    });
    ASSERT_NO_FATAL_FAILURE(useData(data, m_data));
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
    ASSERT_NEAR(4500.0, held().TotalPosCost, 1e-6);   // 500 at 9.00
    ASSERT_NEAR(2460.0, ordinary().PositionCost, 1e-6);

    struct Step {
        char dir;
        int volume;
        int held;
        double cost;
        int ordinary;
        double ordinaryCost;
    } steps[] = {
        {'a', 300, 800, 4500.0 + 2460.0, 0, 0},
        {'b', 400, 400, 6960.0 / 2, 400, 6960.0 / 2},
        {'a', 100, 500, 3480.0 + 870.0, 300, 3480.0 - 870.0},
    };
    for (const Step& s : steps) {
        ASSERT_EQ(0, transfer(s.dir, s.volume)) << s.dir << s.volume;
        const auto p = held();
        EXPECT_EQ(s.held, p.CurrentPosition) << s.dir << s.volume;
        EXPECT_NEAR(s.cost, p.TotalPosCost, 1e-6) << s.dir << s.volume;
        EXPECT_NEAR(10.00 * s.held - s.cost, p.FloatProfit, 1e-6) << "the moved shares bring no profit";
        EXPECT_EQ(s.ordinary, ordinary().CurrentPosition);
        EXPECT_NEAR(s.ordinaryCost, ordinary().PositionCost, 1e-6);
    }
}

TEST_F(Margin, ACashRepaymentPaysTheDebtAndIsNoWithdrawal)
{
    const double money = funds().UsefulMoney;
    const double debt = credit().FinancingDebt;
    ASSERT_NEAR(5000.0, debt, 1e-6);
    ASSERT_EQ(0, pay('f', 1000.0));
    EXPECT_NEAR(money - 1000.0, funds().UsefulMoney, 1e-6);
    EXPECT_NEAR(debt - 1000.0, credit().FinancingDebt, 1e-6);
    EXPECT_DOUBLE_EQ(0.0, funds().Withdraw) << "当日出金总额 counts money that left";
    EXPECT_DOUBLE_EQ(0.0, credit().Withdraw);
    ASSERT_EQ(0, pay('6', 500.0));   // to the bank
    EXPECT_DOUBLE_EQ(500.0, funds().Withdraw);
}

// Money repays debts as counters publish it: the named debt first, its
// interest and fees before its amount, then every other debt's interest and
// fees (a short debt's too, by a cash repayment) before any amount. A debt
// is settled once nothing of it is owed, and a cash repayment beyond what
// is owed is refused with the figure, as is one in a part of a fen or meant
// for a debt settled or not the account's: nothing moves. 920001 owes on 600200 5,000.00 with
// 118.60 interest (financing 1,000 shares) and on 600100 200 shares short
// with 12.40 interest; a sale of 100 of 600200 at 5.00 to repay brings
// 500.00 - 5.00 commission - 0.25 stamp tax = 494.75.
TEST_F(Margin, MoneyRepaysInterestAndFeesFirstAndNoMoreThanIsOwed)
{
    QJsonObject data = fixture("trader_broker.json");
    data = withChanged(data, "accounts", "920001", [](QJsonObject& a) {
        QJsonObject c = a.value("credit").toObject();
        c.insert("debts", QJsonArray{
            QJsonObject{{"id", "600200"}, {"ex", "1"}, {"type", "0"}, {"amount", 5000.0}, {"volume", 1000},
                        {"price", 5.0}, {"openDate", "20261201"}, {"interest", 118.60}, {"debtNo", "F1"}},
            QJsonObject{{"id", "600100"}, {"ex", "1"}, {"type", "1"}, {"amount", 2000.0}, {"volume", 200},
                        {"price", 10.0}, {"openDate", "20261202"}, {"interest", 12.40}, {"debtNo", "S1"}}});
        a.insert("credit", c);
    });
    ASSERT_NO_FATAL_FAILURE(useData(data, m_data));
    ASSERT_TRUE(kplsim::Control::setQuote("600200", '1', 5.00));
    struct PositionNotices : kplsim::AccountListener {
        PositionNotices() { kplsim::Core::instance().addAccountListener(this); }
        ~PositionNotices() override { kplsim::Core::instance().removeAccountListener(this); }
        void onAccountChanged(const std::string& investorId, kplsim::AccountChange what) override
        {
            count += investorId == "920001" && what == kplsim::AccountChange::Positions;
        }
        std::atomic<int> count{0};
    } notices;
    auto repay = [&](double amount, const char* debtNo) {
        return engine.transferFund(kplsim::TransferRequest{"920001", 'f', amount, debtNo, "", ""}, nullptr);
    };
    const struct Step {
        const char* what;
        std::function<kplsim::CheckResult()> act;
        const char* refusal;      // empty: taken
        double money;             // 可用资金
        double amount;            // F1's 未还金额 (融资金额 of the 600200 position)
        double interest;          // F1's 未还息费
        double shortInterest;     // S1's
        int financed;             // 融资仓位 of 600200
        char status;              // F1's
    } steps[] = {
        {"a part of a fen", [&] { return repay(0.005, ""); }, "还款金额必须以分计", 100000.00, 5000.00, 118.60,
         12.40, 1000, '0'},
        {"100.00 named to F1 pays its interest", [&] { return repay(100.00, "F1"); }, "", 99900.00, 5000.00,
         18.60, 12.40, 1000, '0'},
        {"the sale pays F1's interest, then its amount", [&] {
             kplsim::SimOrder o;
             const auto r = insert(request(kplsim::AccountKind::Credit, "920001", "A92000100", "600200", '1', 'k',
                                           5.00, 100), &o);
             EXPECT_EQ(1u, engine.trades("920001").size());
             return r;
         },
         "", 99900.00, 5000.00 - (494.75 - 18.60), 0.00, 12.40, 900, '0'},
        {"a cent beyond the whole owed", [&] { return repay(4523.85 + 12.40 + 0.01, ""); },
         "还款金额超过应还金额4536.25元", 99900.00, 4523.85, 0.00, 12.40, 900, '0'},
        {"5.00 unnamed pays S1's interest before F1's amount", [&] { return repay(5.00, ""); }, "", 99895.00,
         4523.85, 0.00, 7.40, 900, '0'},
        {"F1's whole 需还款额 settles it", [&] { return repay(4523.85, "F1"); }, "", 95371.15, 0.00, 0.00, 7.40,
         0, '1'},
        {"named to F1, settled now", [&] { return repay(1.00, "F1"); }, "指定负债不存在或已了结", 95371.15, 0.00,
         0.00, 7.40, 0, '1'},
        {"named to a debt the account never had", [&] { return repay(1.00, "F9"); }, "指定负债不存在或已了结",
         95371.15, 0.00, 0.00, 7.40, 0, '1'},
        {"the short debt's interest in money", [&] { return repay(7.40, ""); }, "", 95363.75, 0.00, 0.00, 0.00, 0,
         '1'},
        {"nothing owed in money", [&] { return repay(0.01, ""); }, "还款金额超过应还金额0.00元", 95363.75, 0.00,
         0.00, 0.00, 0, '1'},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int before = notices.count;
        const kplsim::CheckResult r = s.act();
        if (*s.refusal) {
            EXPECT_NE(0, r.errorId);
            EXPECT_EQ(QString::fromUtf8(s.refusal), kplsim::fromGbk(r.errorMsg.c_str()));
            EXPECT_EQ(before, notices.count);
        } else {
            EXPECT_EQ(0, r.errorId) << kplsim::fromGbk(r.errorMsg.c_str()).toStdString();
            EXPECT_LT(before, notices.count) << "the position pushes follow";
        }
        EXPECT_NEAR(s.money, funds().UsefulMoney, 1e-6);
        const auto debts = engine.creditDebts("920001");
        ASSERT_EQ(2u, debts.size());
        EXPECT_NEAR(s.amount, debts[0].UnpaidAmount, 1e-6);
        EXPECT_NEAR(s.interest, debts[0].UnpaidInterestFee, 1e-6);
        EXPECT_EQ(s.status, debts[0].DebtStatus);
        EXPECT_EQ(s.financed, debts[0].UnpaidVolume);
        EXPECT_NEAR(s.shortInterest, debts[1].UnpaidInterestFee, 1e-6);
        EXPECT_EQ('0', debts[1].DebtStatus) << "S1 still owes its shares";
        const auto c = credit();
        EXPECT_NEAR(s.amount, c.FinancingDebt, 1e-6);
        EXPECT_NEAR(s.interest + s.shortInterest, c.InterestFee, 1e-6);
        for (const auto& p : engine.positions("920001")) {
            if (kplsim::text(p.SecurityID) != "600200")
                continue;
            EXPECT_EQ(s.financed, p.CreditBuyPos) << "融资仓位";
            EXPECT_NEAR(s.amount, p.CreditBuyAmount, 1e-6) << "融资金额";
            EXPECT_NEAR(s.interest, p.CreditBuyInterestFee, 1e-6);
        }
    }
}

// A short debt whose shares are all back still owes its interest and fees:
// it stays open (未了结) owing them and no shares, until money pays them.
// 920001 owes on 600100 S1, 200 shares with 12.40 interest, and S2, 100
// shares with none; it holds 500 of 600100 and 1,000 of 600200 (collateral
// at 0.7), 100,000.00 of money, 600100 at 10.00 and 600200 at 5.00. S1's
// 200 come back either way:
//   买券还券 at 10.00: 2,000.00 + 5.00 commission from the money, 97,995.00;
//     总资产 97,995 + 500 x 10 + 1,000 x 5 = 107,995.00
//   直接还券 from the holding: money 100,000.00, 300 held;
//     总资产 100,000 + 300 x 10 + 5,000 = 108,000.00
// and then 融券负债市值 is S2's 100 x 10 = 1,000.00, 利息费用 12.40,
// 总负债 1,012.40, 净资产 总资产 - 1,012.40, 可用保证金 the money - S2's
// 1,000.00 sale amount + the collateral (held x price x 0.7) - S2's margin
// 1,000.00 - 12.40. 需还款额 is the 12.40: 12.41 is refused, 12.40 settles
// S1, and then nothing is owed in money.
TEST_F(Margin, AShortDebtWithItsSharesBackOwesItsInterestUntilMoneyPaysIt)
{
    QJsonObject data = fixture("trader_broker.json");
    data = withChanged(data, "accounts", "920001", [](QJsonObject& a) {
        QJsonObject c = a.value("credit").toObject();
        c.insert("debts", QJsonArray{
            QJsonObject{{"id", "600100"}, {"ex", "1"}, {"type", "1"}, {"amount", 2000.0}, {"volume", 200},
                        {"price", 10.0}, {"openDate", "20261202"}, {"interest", 12.40}, {"debtNo", "S1"}},
            QJsonObject{{"id", "600100"}, {"ex", "1"}, {"type", "1"}, {"amount", 1000.0}, {"volume", 100},
                        {"price", 10.0}, {"openDate", "20261203"}, {"debtNo", "S2"}}});
        a.insert("credit", c);
    });
    const struct {
        const char* how;
        bool buyBack;
        double money;
        int held;
    } ways[] = {{"买券还券", true, 97995.00, 500}, {"直接还券", false, 100000.00, 300}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.how);
        ASSERT_NO_FATAL_FAILURE(useData(data, m_data));
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
        ASSERT_TRUE(kplsim::Control::setQuote("600200", '1', 5.00));
        if (w.buyBack) {
            kplsim::OrderRequest o = margin('l', 10.00, 200);
            o.debtNo = "S1";
            ASSERT_EQ(0, insert(o).errorId);
            ASSERT_EQ(1, tradesOf("920001"));
        } else {
            ASSERT_EQ(0, transfer('m', 200, "S1"));
        }
        auto s1 = [&] { return engine.creditDebts("920001").at(0); };
        EXPECT_EQ('0', s1().DebtStatus) << "未了结 while its interest is owed";
        EXPECT_EQ(0, s1().UnpaidVolume);
        EXPECT_NEAR(0.0, s1().UnpaidAmount, 1e-9);
        EXPECT_NEAR(12.40, s1().UnpaidInterestFee, 1e-9);

        const double assets = w.money + w.held * 10.00 + 1000 * 5.00;
        const auto c = credit();
        EXPECT_NEAR(w.money, funds().UsefulMoney, 1e-6);
        EXPECT_NEAR(assets, c.TotalAsset, 1e-6);
        EXPECT_NEAR(1000.00, c.ShortSellingDebt, 1e-6) << "S2's shares only";
        EXPECT_NEAR(12.40, c.InterestFee, 1e-6);
        EXPECT_NEAR(1012.40, c.TotalDebt, 1e-6);
        EXPECT_NEAR(assets - 1012.40, c.NetAsset, 1e-6);
        EXPECT_NEAR(w.money - 1000.00 + (w.held * 10.00 + 5000.00) * 0.7 - 1000.00 - 12.40, c.MarginAvailable,
                    1e-6);
        EXPECT_EQ(100, held().CreditSellPos) << "融券仓位";
        EXPECT_NEAR(12.40, held().CreditSellInterestFee, 1e-6);
        int lent = -1;
        for (const auto& q : engine.creditPositionQuotas("920001"))
            if (q.CreditPositionType == '0' && kplsim::text(q.SecurityID) == "600100")
                lent = q.UsedQuota;
        EXPECT_EQ(100, lent) << "S2's shares are the quota lent";

        // It owes no shares to buy back; money pays its interest.
        kplsim::OrderRequest again = margin('l', 10.00, 100);
        again.debtNo = "S1";
        EXPECT_EQ(QStringLiteral("指定负债无需还券"), kplsim::fromGbk(insert(again).errorMsg.c_str()));
        const struct {
            double amount;
            const char* refusal;
            char status;
            double owed;
        } repays[] = {{12.41, "还款金额超过应还金额12.40元", '0', 12.40},
                      {12.40, "", '1', 0.00},
                      {0.01, "还款金额超过应还金额0.00元", '1', 0.00}};
        for (const auto& r : repays) {
            SCOPED_TRACE(r.amount);
            const kplsim::CheckResult result =
                engine.transferFund(kplsim::TransferRequest{"920001", 'f', r.amount, "", "", ""}, nullptr);
            EXPECT_EQ(QString::fromUtf8(r.refusal), kplsim::fromGbk(result.errorMsg.c_str()));
            EXPECT_EQ(r.status, s1().DebtStatus);
            EXPECT_NEAR(r.owed, s1().UnpaidInterestFee, 1e-9);
            EXPECT_NEAR(r.owed, credit().InterestFee, 1e-6);
            EXPECT_NEAR(assets - 1000.00 - 12.40, credit().NetAsset, 1e-6) << "money and debt fall alike";
        }
        EXPECT_NEAR(w.money - 12.40, funds().UsefulMoney, 1e-6);
        EXPECT_EQ('0', engine.creditDebts("920001").at(1).DebtStatus) << "S2 still owes its shares";
    }
}

TEST_F(Margin, AShortSaleBoughtBackIsPaidFromItsProceedsAndTheRestIsReleased)
{
    // Sold short 1,000 at 10.00; bought back at a price, 400 and then 600.
    struct Case {
        const char* what;
        double buyBack;
    } cases[] = {{"cheaper: proceeds are left over", 9.50}, {"dearer: the client adds the difference", 10.50}};
    for (const Case& c : cases) {
        resetBroker();
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
        const double start = funds().UsefulMoney;
        ASSERT_EQ(0, insert(margin('j', 10.00, 1000)).errorId);
        const double proceeds = 10000.0 - lastCommission();
        EXPECT_NEAR(proceeds, funds().CreditSellAmount, 1e-6) << c.what;
        EXPECT_NEAR(start, funds().UsefulMoney, 1e-6) << c.what;

        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', c.buyBack));
        ASSERT_EQ(0, insert(margin('l', c.buyBack, 400)).errorId);
        const double first = c.buyBack * 400 + lastCommission();
        const double paidFirst = std::min(first, proceeds);
        EXPECT_NEAR(proceeds - paidFirst, funds().CreditSellAmount, 1e-6) << c.what;
        EXPECT_NEAR(start - (first - paidFirst), funds().UsefulMoney, 1e-6) << c.what;
        EXPECT_NEAR(600 * c.buyBack, credit().ShortSellingDebt, 1e-6) << "the shares owed at market: " << c.what;

        ASSERT_EQ(0, insert(margin('l', c.buyBack, 600)).errorId);
        const double second = c.buyBack * 600 + lastCommission();
        // Settled: nothing stays held, and the money tells the difference.
        EXPECT_NEAR(0.0, funds().CreditSellAmount, 1e-6) << c.what;
        EXPECT_NEAR(0.0, credit().CreditSellMoney, 1e-6) << c.what;
        EXPECT_NEAR(0.0, credit().ShortSellingDebt, 1e-6) << c.what;
        EXPECT_NEAR(start + proceeds - first - second, funds().UsefulMoney, 1e-6) << c.what;
        EXPECT_NEAR(0.0, funds().FrozenCash, 1e-6) << c.what;
    }

    // Shares returned from the holding settle the debt as well.
    resetBroker();
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
    const double start = funds().UsefulMoney;
    ASSERT_EQ(0, insert(margin('j', 10.00, 300)).errorId);
    const double proceeds = 3000.0 - lastCommission();
    const double costBefore = held().TotalPosCost;
    ASSERT_EQ(0, transfer('m', 300));
    EXPECT_NEAR(0.0, funds().CreditSellAmount, 1e-6);
    EXPECT_NEAR(start + proceeds, funds().UsefulMoney, 1e-6);
    EXPECT_NEAR(costBefore * 200 / 500, held().TotalPosCost, 1e-6) << "the returned shares take their cost";
}

TEST_F(Margin, AShortDebtOwesItsSharesAtTheLatestPrice)
{
    // Sold short 500 at 10.00 beside the file's financing debt of 5,000 (for
    // the 1,000 of 600200 it holds, at 5.00) and a holding of 500; the price
    // moves, and the debt with it.
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
    const double money = funds().UsefulMoney;
    ASSERT_EQ(0, insert(margin('j', 10.00, 500)).errorId);
    const double proceeds = 5000.0 - lastCommission();
    struct Case {
        double price;
        double shortProfitCounted;   // a loss counts in full, a gain at the collateral ratio 0.7
    } cases[] = {{11.00, -500.0}, {9.00, 500.0 * 0.7}};   // up to the limit, then down
    for (const Case& c : cases) {
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', c.price));
        const double held = 500 * c.price + 1000 * 5.00;
        const double owed = 500 * c.price;
        const double assets = money + proceeds + held;
        const double debts = 5000.0 + owed;
        const auto f = credit();
        EXPECT_NEAR(held, f.SecurityMarketValue, 1e-6) << c.price;
        EXPECT_NEAR(assets, f.TotalAsset, 1e-6) << c.price;
        EXPECT_NEAR(owed, f.ShortSellingDebt, 1e-6) << "融券负债 at " << c.price;
        EXPECT_NEAR(debts, f.TotalDebt, 1e-6) << "总负债 at " << c.price;
        EXPECT_NEAR(assets - debts, f.NetAsset, 1e-6) << "净资产 at " << c.price;
        EXPECT_NEAR(assets / debts, f.MaintenanceRatio, 1e-9) << "维持担保比例 at " << c.price;
        EXPECT_NEAR(proceeds, f.CreditSellMoney, 1e-6) << "the sale's money stays a held amount";
        EXPECT_NEAR(5000.0 - owed, f.CreditSellProfit, 1e-6) << c.price;
        EXPECT_NEAR(c.shortProfitCounted, f.ConvertedCreditSellProfit, 1e-6) << c.price;
        EXPECT_NEAR(owed, f.CreditSellMargin, 1e-6) << c.price;
        // 600200's shares are the file debt's, no collateral; the sale's
        // fee is the cash the sale amount does not find.
        EXPECT_NEAR(500 * c.price * 0.7, f.CollateralValue, 1e-6) << c.price;
        EXPECT_NEAR(money + proceeds - 5000.0 + 500 * c.price * 0.7 + c.shortProfitCounted - 5000.0 - owed,
                    f.MarginAvailable, 1e-6)
            << c.price;
    }

    // Shares returned directly (现券还券) leave the assets and the debts
    // alike: no net worth changes, the last ones release the held money.
    struct Return {
        int volume;
        double owedAfter;
        double heldMoney;
    } returns[] = {{300, 200 * 9.00, proceeds}, {200, 0.0, 0.0}};
    for (const Return& r : returns) {
        const auto before = credit();
        ASSERT_EQ(0, transfer('m', r.volume)) << r.volume;
        const auto after = credit();
        EXPECT_NEAR(before.NetAsset, after.NetAsset, 1e-6) << r.volume;
        EXPECT_NEAR(r.owedAfter, after.ShortSellingDebt, 1e-6) << r.volume;
        EXPECT_NEAR(5000.0 + r.owedAfter, after.TotalDebt, 1e-6) << r.volume;
        EXPECT_NEAR(r.heldMoney, after.CreditSellMoney, 1e-6) << r.volume;
    }
    EXPECT_NEAR(money + proceeds, funds().UsefulMoney, 1e-6);
}

TEST_F(Margin, AFinancedBuyTakesItsMarginFromTheMarginAvailable)
{
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
    const auto before = credit();
    EXPECT_NEAR(5000.0, before.CreditBuyMargin, 1e-6) << "the file's debt at the financing ratio 1.0";
    ASSERT_EQ(0, insert(margin('i', 10.00, 800)).errorId);
    const double financed = 8000.0 + lastCommission();
    const auto after = credit();
    EXPECT_NEAR(5000.0 + financed, after.FinancingDebt, 1e-6);
    EXPECT_NEAR(5000.0 + financed, after.CreditBuyMargin, 1e-6) << "融资占用保证金";
    // The money is lent: the shares are the debt's, no collateral, the debt
    // takes its whole amount as margin, and the fee is the financed
    // shares' loss so far, counted in full.
    EXPECT_NEAR(before.UsefulMoney, after.UsefulMoney, 1e-6);
    EXPECT_NEAR(before.CollateralValue, after.CollateralValue, 1e-6);
    EXPECT_NEAR(8000.0 - financed, after.CreditBuyProfit, 1e-6) << "融资盈亏";
    EXPECT_NEAR(before.MarginAvailable - financed + (8000.0 - financed), after.MarginAvailable, 1e-6)
        << "可用保证金";
    EXPECT_NEAR(before.NetAsset - lastCommission(), after.NetAsset, 1e-6) << "only the fee is lost";
}

TEST_F(Margin, FinancedSharesGainOrLoseAsTheShortsDo)
{
    // The file's debt finances 1,000 of 600200 for 5,000 at its close of
    // 5.00; a margin buy finances 800 of 600100 at 10.00.
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
    ASSERT_TRUE(kplsim::Control::setQuote("600200", '1', 5.00));
    const double money = funds().UsefulMoney;
    ASSERT_EQ(0, insert(margin('i', 10.00, 800)).errorId);
    const double financed = 8000.0 + lastCommission();
    struct Case {
        double price600100;
        double price600200;
        double counted;   // a gain counts at the collateral ratio 0.7, a loss in full, debt by debt
    } cases[] = {
        {10.50, 5.00, (8400.0 - financed) * 0.7},
        {9.50, 5.00, 7600.0 - financed},
        {10.50, 4.50, (8400.0 - financed) * 0.7 - 500.0},   // one gains, the other loses
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', c.price600100));
        ASSERT_TRUE(kplsim::Control::setQuote("600200", '1', c.price600200));
        const double held = 1300 * c.price600100 + 1000 * c.price600200;   // 500 of the file and 800 bought
        const double profit = 800 * c.price600100 - financed + 1000 * c.price600200 - 5000.0;
        const auto f = credit();
        EXPECT_NEAR(profit, f.CreditBuyProfit, 1e-6) << "融资盈亏未折算 at " << c.price600100;
        EXPECT_NEAR(c.counted, f.ConvertedCreditBuyProfit, 1e-6) << "融资盈亏折算后 at " << c.price600100;
        EXPECT_NEAR(0.0, f.CreditSellProfit, 1e-6);
        // Only the file's 500 of 600100 are no debt's.
        EXPECT_NEAR(held, f.SecurityMarketValue, 1e-6);
        EXPECT_NEAR(500 * c.price600100 * 0.7, f.CollateralValue, 1e-6);
        EXPECT_NEAR(money + 500 * c.price600100 * 0.7 + c.counted - (5000.0 + financed) - f.InterestFee,
                    f.MarginAvailable, 1e-6)
            << "可用保证金 at " << c.price600100;
    }

    // Money repaid lowers what is owed, the file's debt first: settled, its
    // 1,000 of 600200 are collateral; the margin buy owes half and still
    // finances all its 800.
    ASSERT_EQ(0, pay('f', 5000.0 + financed / 2));
    const auto f = credit();
    EXPECT_NEAR(financed / 2, f.FinancingDebt, 1e-6);
    EXPECT_NEAR(800 * 10.50 - financed / 2, f.CreditBuyProfit, 1e-6);
    EXPECT_NEAR((800 * 10.50 - financed / 2) * 0.7, f.ConvertedCreditBuyProfit, 1e-6);
    EXPECT_NEAR(500 * 10.50 * 0.7 + 1000 * 4.50 * 0.7, f.CollateralValue, 1e-6);
}

// 可用保证金 as a client works it out from the screens, each share counted
// once:
//   现金 (available money + the short sales' money held) - 融券卖出金额
//   + Σ shares no financing debt owes x price x 折算率
//   + Σ (financed shares held x price - 融资金额): a gain x 折算率, a loss in full
//   + Σ (融券卖出金额 - shares owed x price): likewise
//   - Σ 融资金额 x 融资保证金比例 - Σ shares owed x price x 融券保证金比例 - 利息及费用
// Here every 折算率 is 0.7, both margin ratios 1.0 and no interest is due;
// fees are 0.03% commission (at least 5) and 0.05% stamp tax on sales.
TEST_F(Margin, MarginAvailableCountsEachShareOnce)
{
    // 920001: 100,000 of money, 500 of 600100 and 1,000 of 600200 that the
    // file's debt D00000001 financed for 5,000.
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
    ASSERT_TRUE(kplsim::Control::setQuote("600200", '1', 5.00));
    auto sell600200 = [&](int volume) {
        return insert(request(kplsim::AccountKind::Credit, "920001", "A92000100", "600200", '1', '1', 5.00, volume))
            .errorId;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        double fee;                // of the step's trade, by hand
        double collateral;         // 担保品市值
        double buyProfit;          // 折算后融资盈亏
        double sellProfit;         // 折算后融券盈亏
        double marginAvailable;    // 可用保证金
    } steps[] = {
        {"as the day starts", [] {}, 0,
         500 * 10.00 * 0.7,   // 600200's 1,000 are the debt's
         1000 * 5.00 - 5000.0, 0,
         100000.0 + 500 * 10.00 * 0.7 + 0 - 5000.0},
        {"a financed buy of 1,000 at 10.00",
         [&] { ASSERT_EQ(0, insert(margin('i', 10.00, 1000)).errorId); }, 5.0,
         500 * 10.00 * 0.7,   // the 1,000 bought are financed: no collateral
         (1000 * 10.00 - 10005.0) + 0, 0,
         100000.0 + 500 * 10.00 * 0.7 + (1000 * 10.00 - 10005.0) - (5000.0 + 10005.0)},
        {"600100 rises to 11.00",
         [] { ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 11.00)); }, 0,
         500 * 11.00 * 0.7,
         (1000 * 11.00 - 10005.0) * 0.7, 0,
         100000.0 + 500 * 11.00 * 0.7 + (1000 * 11.00 - 10005.0) * 0.7 - 15005.0},
        {"600100 falls to 9.50",
         [] { ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 9.50)); }, 0,
         500 * 9.50 * 0.7,
         1000 * 9.50 - 10005.0, 0,
         100000.0 + 500 * 9.50 * 0.7 + (1000 * 9.50 - 10005.0) - 15005.0},
        {"a short sale of 1,000 at 9.50",
         [&] { ASSERT_EQ(0, insert(margin('j', 9.50, 1000)).errorId); }, 5.0 + 4.75,
         500 * 9.50 * 0.7,
         1000 * 9.50 - 10005.0, 9500.0 - 1000 * 9.50,
         (100000.0 + (9500.0 - 9.75)) - 9500.0 + 500 * 9.50 * 0.7 + (1000 * 9.50 - 10005.0) + 0 - 15005.0 -
             1000 * 9.50},
        {"2,000 repaid in money, to the file's debt first",
         [&] { ASSERT_EQ(0, pay('f', 2000.0)); }, 0,
         500 * 9.50 * 0.7,   // the 1,000 of 600200 stay financed while 3,000 is owed
         (1000 * 9.50 - 10005.0) + (1000 * 5.00 - 3000.0) * 0.7, 0,
         (98000.0 + 9490.25) - 9500.0 + 500 * 9.50 * 0.7 + (1000 * 9.50 - 10005.0) + (1000 * 5.00 - 3000.0) * 0.7 +
             0 - (3000.0 + 10005.0) - 1000 * 9.50},
        {"600 of 600200 sold at 5.00",
         [&] { ASSERT_EQ(0, sell600200(600)); }, 5.0 + 1.5,
         500 * 9.50 * 0.7,   // the 400 left are financed
         (1000 * 9.50 - 10005.0) + (400 * 5.00 - 3000.0), 0,   // the debt counts the shares still held
         (98000.0 + 2993.5 + 9490.25) - 9500.0 + 500 * 9.50 * 0.7 + (1000 * 9.50 - 10005.0) +
             (400 * 5.00 - 3000.0) - 13005.0 - 1000 * 9.50},
        {"600100 back at 10.00",
         [] { ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00)); }, 0,
         500 * 10.00 * 0.7,
         (1000 * 10.00 - 10005.0) + (400 * 5.00 - 3000.0), 9500.0 - 1000 * 10.00,
         (100993.5 + 9490.25) - 9500.0 + 500 * 10.00 * 0.7 + (1000 * 10.00 - 10005.0) + (400 * 5.00 - 3000.0) +
             (9500.0 - 1000 * 10.00) - 13005.0 - 1000 * 10.00},
    };
    size_t trades = 0;
    for (const Step& s : steps) {
        ASSERT_NO_FATAL_FAILURE(s.act()) << s.what;
        if (s.fee > 0) {
            ASSERT_EQ(++trades, engine.trades("920001").size()) << s.what;
            EXPECT_NEAR(s.fee, lastCommission(), 1e-6) << s.what;
        }
        const auto f = credit();
        EXPECT_NEAR(s.collateral, f.CollateralValue, 1e-6) << "担保品市值 after " << s.what;
        EXPECT_NEAR(s.buyProfit, f.ConvertedCreditBuyProfit, 1e-6) << "折算后融资盈亏 after " << s.what;
        EXPECT_NEAR(s.sellProfit, f.ConvertedCreditSellProfit, 1e-6) << "折算后融券盈亏 after " << s.what;
        EXPECT_NEAR(s.marginAvailable, f.MarginAvailable, 1e-6) << "可用保证金 after " << s.what;
    }
}

// The published rule for financed shares, by hand: a financing debt values
// the shares it bought and still finances against what it still owes. Money
// repaid leaves the shares financed until the debt is settled, when they
// become collateral; shares sold to repay (卖券还款) leave the debt.
//   可用保证金 = 现金 + Σ担保品 x 折算率 + (融资买入证券市值 - 融资买入金额)
//                (a gain x 折算率, a loss in full) - 融资买入金额 x 融资保证金比例
// 920001 starts with 100,000 of money and 500 of 600100 as collateral; 折算率
// 0.7, 融资保证金比例 1.0, commission 0.03% (at least 5), stamp tax 0.05% on
// sales, no interest.
TEST_F(Margin, FinancedSharesAreTheDebtsUntilItIsRepaidInFull)
{
    QJsonObject data = fixture("trader_broker.json");
    data = withChanged(data, "accounts", "920001", [](QJsonObject& a) {
        a.insert("positions", QJsonArray{QJsonObject{{"id", "600100"}, {"ex", "1"}, {"volume", 500}, {"cost", 9.0}}});
        QJsonObject c = a.value("credit").toObject();
        c.insert("debts", QJsonArray{});
        a.insert("credit", c);
    });
    ASSERT_NO_FATAL_FAILURE(useData(data, m_data));
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
    std::vector<std::string> closed;   // the days rolled over, in order
    auto nextDay = [&](double price) {
        closed.push_back(kplsim::Control::advanceTradingDay());
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', price));
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        double fee;              // of the step's trade, by hand
        int held;                // 当前持仓
        int financed;            // 融资仓位 and the debt's 未还数量
        double debt;             // 未还金额
        double collateral;       // 担保品市值
        double buyProfit;        // 折算后融资盈亏
        double marginAvailable;  // 可用保证金
    } steps[] = {
        {"a financed buy of 2,000 at 10.00", [&] { ASSERT_EQ(0, insert(margin('i', 10.00, 2000)).errorId); },
         6.00, 2500, 2000, 20006.00, 500 * 10.00 * 0.7, 2000 * 10.00 - 20006.00,
         100000.00 + 3500.00 + (20000.00 - 20006.00) - 20006.00},
        {"the next day, a fall to 9.00, below cost", [&] { nextDay(9.00); }, 0, 2500, 2000, 20006.00,
         500 * 9.00 * 0.7, 2000 * 9.00 - 20006.00, 100000.00 + 3150.00 + (18000.00 - 20006.00) - 20006.00},
        {"a cash repayment of 10,006.00", [&] { ASSERT_EQ(0, pay('f', 10006.00)); }, 0, 2500, 2000, 10000.00,
         3150.00, (2000 * 9.00 - 10000.00) * 0.7, 89994.00 + 3150.00 + 8000.00 * 0.7 - 10000.00},
        {"500 sold to repay at 9.00: 4,500.00 less 5.00 and 2.25", [&] {
             ASSERT_EQ(0, insert(margin('k', 9.00, 500)).errorId); },
         5.00 + 2.25, 2000, 1500, 10000.00 - 4492.75, 3150.00, (1500 * 9.00 - 5507.25) * 0.7,
         89994.00 + 3150.00 + 7992.75 * 0.7 - 5507.25},
        {"the next day, the rest repaid in money", [&] {
             nextDay(9.00);
             ASSERT_EQ(0, pay('f', 5507.25));
         },
         0, 2000, 0, 0.00, 2000 * 9.00 * 0.7, 0.00, 84486.75 + 12600.00},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        ASSERT_NO_FATAL_FAILURE(s.act());
        if (s.fee > 0) {
            ASSERT_EQ(1u, engine.trades("920001").size()) << "the day's one trade";
            EXPECT_NEAR(s.fee, lastCommission(), 1e-6);
        }
        const auto p = held();
        EXPECT_EQ(s.held, p.CurrentPosition);
        EXPECT_EQ(s.financed, p.CreditBuyPos) << "融资仓位";
        const auto debts = engine.creditDebts("920001");
        ASSERT_EQ(1u, debts.size());
        EXPECT_EQ(2000, debts[0].DebtVolume) << "负债数量";
        EXPECT_EQ(s.financed, debts[0].UnpaidVolume) << "未还数量";
        EXPECT_NEAR(s.debt, debts[0].UnpaidAmount, 1e-6) << "未还金额";
        EXPECT_EQ(s.debt > 0 ? '0' : '1', debts[0].DebtStatus);
        const auto f = credit();
        EXPECT_NEAR(s.debt, f.FinancingDebt, 1e-6);
        EXPECT_NEAR(s.collateral, f.CollateralValue, 1e-6) << "担保品市值";
        EXPECT_NEAR(s.buyProfit, f.ConvertedCreditBuyProfit, 1e-6) << "折算后融资盈亏";
        EXPECT_NEAR(s.marginAvailable, f.MarginAvailable, 1e-6) << "可用保证金";
    }

    // Each later day's 历史两融负债 shows the shares the debt still finances
    // at that day's close: 负债数量 - 已还数量.
    closed.push_back(kplsim::Control::advanceTradingDay());
    ASSERT_EQ(3u, closed.size());
    const QJsonArray rows = kplsim::Core::instance().journalledHistory("920001").value("debts").toArray();
    struct Close {
        int unpaidVolume;
        double unpaidAmount;
        int status;
    } closes[] = {{2000, 20006.00, 0}, {1500, 5507.25, 0}, {0, 0.00, 3}};   // 0 未了结, 3 已了结
    ASSERT_EQ(3, rows.size());
    for (int i = 0; i < 3; ++i) {
        const QJsonObject row = rows[i].toObject();
        SCOPED_TRACE(row.value("TradingDate").toString().toStdString());
        EXPECT_EQ(61, row.value("DebtKind").toInt());
        EXPECT_EQ(2000, row.value("FinanceVolume").toInt());
        EXPECT_EQ(closes[i].unpaidVolume, row.value("FinanceVolume").toInt() - row.value("RepaidVolume").toInt());
        EXPECT_NEAR(closes[i].unpaidAmount,
                    row.value("DebtAmount").toDouble() - row.value("RepaidAmount").toDouble(), 1e-6);
        EXPECT_EQ(closes[i].status, row.value("DebtStatus").toInt());
    }
}

// A financed holding that falls below its debts' shares by a plain sale
// gives the latest debt's shares up; what the debt still owes then counts
// against the shares left, a loss in full.
TEST_F(Margin, APlainSaleBelowTheFinancedSharesLeavesTheLatestDebt)
{
    // 920001: 1,000 of 600200 are the file debt's (5,000 at 5.00). A second
    // financing debt (today, T+1) cannot be sold; roll a day so it can.
    ASSERT_TRUE(kplsim::Control::setQuote("600200", '1', 5.00));
    ASSERT_EQ(0, insert(request(kplsim::AccountKind::Credit, "920001", "A92000100", "600200", '1', 'i', 5.00, 1000))
                     .errorId);
    kplsim::Control::advanceTradingDay();
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
    ASSERT_TRUE(kplsim::Control::setQuote("600200", '1', 5.00));
    ASSERT_EQ(0, insert(request(kplsim::AccountKind::Credit, "920001", "A92000100", "600200", '1', '1', 5.00, 1500))
                     .errorId);
    const auto debts = engine.creditDebts("920001");
    ASSERT_EQ(2u, debts.size());
    EXPECT_EQ(500, debts[0].UnpaidVolume) << "the oldest keeps the shares held";
    EXPECT_EQ(0, debts[1].UnpaidVolume);
    const auto f = credit();
    // 5,000 and 5,005 owed against the 500 left at 5.00, every loss in full.
    EXPECT_NEAR(500 * 5.00 - 5000.00 + (0 - 5005.00), f.ConvertedCreditBuyProfit, 1e-6);
    EXPECT_NEAR(500 * 10.00 * 0.7, f.CollateralValue, 1e-6) << "only 600100 is collateral";
}

// A margin buy or a short sale needs its margin within 可用保证金: what the
// buy would owe (amount and fee) x 融资保证金比例, the value sold short x
// 融券保证金比例, at the order's price (a market order's upper limit). 920001
// here has only 30,000 of money: 可用保证金 30,000.00.
TEST_F(Margin, MarginOrdersNeedTheirMarginWithinTheMarginAvailable)
{
    struct Case {
        const char* what;
        double financingRatio;
        double shortRatio;
        char dir;
        char priceType;
        double price;
        int accepted;     // the largest volume that passes, by hand
        double need;      // the margin one more lot would take
    } cases[] = {
        // 2,900 x 10.00 + 8.70 = 29,008.70; 3,000 x 10.00 + 9.00 = 30,009.00
        {"margin buy", 1.0, 1.0, 'i', '2', 10.00, 2900, 30009.00},
        // (5,900 x 10 + 17.70) x 0.5 = 29,508.85; (60,000 + 18.00) x 0.5
        {"margin buy at half the margin", 0.5, 1.0, 'i', '2', 10.00, 5900, 30009.00},
        // at the upper limit 11.00 whatever price it carries: 2,700 x 11 +
        // 8.91; 2,800 x 11 + 9.24
        {"market margin buy", 1.0, 1.0, 'i', '1', 10.00, 2700, 30809.24},
        // 3,000 x 10.00 = 30,000.00 exactly; 3,100 x 10.00
        {"short sale", 1.0, 1.0, 'j', '2', 10.00, 3000, 31000.00},
        // 2,000 x 10.00 x 1.5 = 30,000.00; 2,100 x 15
        {"short sale at 150% margin", 1.0, 1.5, 'j', '2', 10.00, 2000, 31500.00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QJsonObject data = fixture("trader_broker.json");
        data = withChanged(data, "accounts", "920001", [](QJsonObject& a) {
            a.insert("funds", QJsonObject{{"available", 30000.0}});
            a.insert("positions", QJsonArray{});
            QJsonObject credit = a.value("credit").toObject();
            credit.insert("debts", QJsonArray{});
            credit.insert("cashQuota", 1000000);
            credit.insert("stockQuota", 1000000);
            a.insert("credit", credit);
        });
        QJsonObject list = data.value("credit").toObject();
        QJsonArray eligible = list.value("eligible").toArray();
        QJsonObject row = eligible[0].toObject();
        row.insert("financingRatio", c.financingRatio);
        row.insert("shortRatio", c.shortRatio);
        row.insert("positionQuota", 100000);
        eligible[0] = row;
        list.insert("eligible", eligible);
        data.insert("credit", list);
        ASSERT_NO_FATAL_FAILURE(useData(data, m_data));
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
        ASSERT_NEAR(30000.00, credit().MarginAvailable, 1e-6);

        kplsim::OrderRequest o = margin(c.dir, c.price, c.accepted);
        o.priceType = c.priceType;
        int max = -1;
        ASSERT_EQ(0, engine.maxOrderVolume(o, &max).errorId);
        EXPECT_EQ(c.accepted, max) << "最大可融 follows the same bound";

        o.volume = c.accepted + 100;
        const kplsim::CheckResult refused = insert(o);
        EXPECT_EQ(kplsim::kErrFunds, refused.errorId);
        EXPECT_EQ(QStringLiteral("可用保证金不足：需保证金%1元，可用保证金30000.00元").arg(c.need, 0, 'f', 2),
                  kplsim::fromGbk(refused.errorMsg.c_str()));
        o.volume = c.accepted;
        o.orderRef += 1000;
        EXPECT_EQ(0, insert(o).errorId) << "the largest volume passes";
    }
}

// A live margin order holds its margin until it trades or ends, so two
// orders cannot spend the same 可用保证金.
TEST_F(Margin, ALiveMarginOrderHoldsItsMargin)
{
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
    const double start = credit().MarginAvailable;
    // Rests below the market: 1,000 x 9.50 + 5.00 (the least commission).
    kplsim::SimOrder resting;
    ASSERT_EQ(0, insert(margin('i', 9.50, 1000), &resting).errorId);
    ASSERT_EQ(0, tradesOf("920001"));
    auto f = credit();
    EXPECT_NEAR(9505.00, f.CreditBuyUntradeDebt, 1e-6) << "融资未成交负债";
    EXPECT_NEAR(9505.00, f.CreditBuyFrozenMargin, 1e-6) << "融资未成交冻结保证金";
    EXPECT_NEAR(start - 9505.00, f.MarginAvailable, 1e-6);
    // A short sale resting above the market holds its value's margin.
    ASSERT_EQ(0, insert(margin('j', 10.50, 500)).errorId);
    f = credit();
    EXPECT_NEAR(5250.00, f.CreditSellUntradeDebt, 1e-6) << "融券卖出未成交负债";
    EXPECT_NEAR(5250.00, f.CreditSellFrozenMargin, 1e-6) << "融券冻结保证金";
    EXPECT_NEAR(start - 9505.00 - 5250.00, f.MarginAvailable, 1e-6);

    ASSERT_EQ(0, cancelOf(resting));
    f = credit();
    EXPECT_NEAR(0.0, f.CreditBuyFrozenMargin, 1e-6) << "a cancel gives the margin back";
    EXPECT_NEAR(start - 5250.00, f.MarginAvailable, 1e-6);
}

// Live margin orders also hold the quota they would use once filled: what
// a margin buy owes (amount and commission, at least 5.00) of 融资额度, a
// short sale's amount of 融券额度, so two resting orders cannot go past it.
TEST_F(Margin, ALiveMarginOrderHoldsItsQuota)
{
    QJsonObject data = fixture("trader_broker.json");
    data = withChanged(data, "accounts", "920001", [](QJsonObject& a) {
        a.insert("funds", QJsonObject{{"available", 1000000.0}});
        QJsonObject credit = a.value("credit").toObject();
        credit.insert("debts", QJsonArray{});
        credit.insert("cashQuota", 20000);
        credit.insert("stockQuota", 10000);
        a.insert("credit", credit);
    });
    ASSERT_NO_FATAL_FAILURE(useData(data, m_data));
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
    auto quota = [&] {
        const auto q = engine.creditFundQuotas("920001");
        EXPECT_EQ(1u, q.size());
        return q.empty() ? MIRUKPL::CreditFundQuotaBody{} : q[0];
    };
    auto largest = [&](char dir, double price) {
        int max = -1;
        EXPECT_EQ(0, engine.maxOrderVolume(margin(dir, price, 100), &max).errorId);
        return max;
    };

    // Rests below the market: 1,500 x 9.50 = 14,250.00 + 5.00 owed.
    kplsim::SimOrder resting;
    ASSERT_EQ(0, insert(margin('i', 9.50, 1500), &resting).errorId);
    ASSERT_EQ(0, tradesOf("920001"));
    auto q = quota();
    EXPECT_NEAR(0.00, q.UsedQuota, 1e-6);
    EXPECT_NEAR(14255.00, q.FrozenQuota, 1e-6);
    EXPECT_NEAR(20000.00 - 14255.00, q.AvailableQuota, 1e-6);
    // 5,745.00 left: 600 x 9.50 + 5.00 = 5,705.00 fits, 700 (6,655.00) does not.
    EXPECT_EQ(600, largest('i', 9.50));
    const kplsim::CheckResult refused = insert(margin('i', 9.50, 700));
    EXPECT_EQ(kplsim::kErrFunds, refused.errorId);
    EXPECT_EQ(QStringLiteral("融资额度不足"), kplsim::fromGbk(refused.errorMsg.c_str()));
    ASSERT_EQ(0, insert(margin('i', 9.50, 600)).errorId);
    EXPECT_NEAR(20000.00 - 14255.00 - 5705.00, quota().AvailableQuota, 1e-6);

    // Short sales above the market: 600 x 10.50 = 6,300.00 of 10,000.00;
    // of the 3,700.00 left 300 (3,150.00) fit, 400 (4,200.00) do not.
    ASSERT_EQ(0, insert(margin('j', 10.50, 600)).errorId);
    EXPECT_EQ(300, largest('j', 10.50));
    const kplsim::CheckResult short400 = insert(margin('j', 10.50, 400));
    EXPECT_EQ(kplsim::kErrPosition, short400.errorId);
    EXPECT_EQ(QStringLiteral("融券额度不足"), kplsim::fromGbk(short400.errorMsg.c_str()));
    EXPECT_EQ(0, insert(margin('j', 10.50, 300)).errorId);

    // A cancel gives its quota back.
    ASSERT_EQ(0, cancelOf(resting));
    q = quota();
    EXPECT_NEAR(5705.00, q.FrozenQuota, 1e-6);
    EXPECT_NEAR(20000.00 - 5705.00, q.AvailableQuota, 1e-6);
}

// ---------------------------------------------------------------- option equity

TEST_F(Market, AnOptionAccountsEquityHoldsTheMarginAndGivesTheRiskDegree)
{
    // 930001 starts with 200,000 and 5 short calls (strike 2.70) carried from
    // before, whose margin at the previous settlement 0.10 with 510050's
    // previous close 2.75, [0.10 + max(12% x 2.75 - 0, 7% x 2.75)] x 5 x
    // 10,000 = 21,500, is held beside it; each contract sold more holds 4,300.
    QJsonObject data = fixture("trader_broker.json");
    data = withChanged(data, "accounts", "930001", [](QJsonObject& a) {
        a.insert("positions", QJsonArray{QJsonObject{
                                  {"id", "10000001"}, {"ex", "1"}, {"volume", 5}, {"cost", 0.1}, {"side", "S"}}});
    });
    ASSERT_NO_FATAL_FAILURE(useData(data, m_data));
    ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', 0.1000, 50, 50));
    auto account = [&] {
        MIRUKPL::SPTradingAccountBody b{};
        EXPECT_TRUE(engine.optionTradingAccount("930001", &b));
        return b;
    };
    auto option = [](char direction, char offset, double price, int volume) {
        kplsim::OrderRequest o = request(kplsim::AccountKind::Option, "930001", "A93000100", "10000001", '1',
                                         direction, price, volume);
        o.offsetFlag = offset;
        return o;
    };
    const double fee = 2.0;   // a contract, as the fixture's fees say
    struct Step {
        const char* what;
        char direction, offset;
        double price;
        int volume;
        double margin, premiumsIn, premiumsOut, fees, marketValue;
    } steps[] = {
        {"the day's start", 0, 0, 0.1000, 0, 21500.0, 0, 0, 0, -5 * 1000.0},
        {"sell to open one more", '1', '0', 0.1000, 1, 21500.0 + 4300.0, 1000.0, 0, fee, -6 * 1000.0},
        {"buy two back dearer", '0', '1', 0.1200, 2, 25800.0 * 4 / 6, 1000.0, 2400.0, 3 * fee, -4 * 1200.0},
    };
    for (const Step& s : steps) {
        if (s.volume) {
            ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', s.price, 50, 50));
            ASSERT_EQ(0, insert(option(s.direction, s.offset, s.price, s.volume)).errorId) << s.what;
        }
        const auto a = account();
        EXPECT_NEAR(200000.0 + 21500.0, a.PreDeposit, 1e-6) << "the day's balance holds the margin: " << s.what;
        EXPECT_NEAR(s.margin, a.CurrMargin, 1e-6) << s.what;
        EXPECT_NEAR(s.premiumsIn, a.RoyaltyIn, 1e-6) << s.what;
        EXPECT_NEAR(s.premiumsOut, a.RoyaltyOut, 1e-6) << s.what;
        EXPECT_NEAR(s.fees, a.Commission, 1e-6) << s.what;
        EXPECT_NEAR(s.marketValue, a.MarketValue, 1e-6) << s.what;
        // One equity: the money with the margin held, and the positions at market.
        const double equity = 200000.0 + 21500.0 + s.premiumsIn - s.premiumsOut - s.fees + s.marketValue;
        EXPECT_NEAR(equity, a.TotalAsset, 1e-6) << s.what;
        EXPECT_NEAR(equity, a.UsefulMoney + a.FrozenCash + a.FrozenCommission + a.CurrMargin + a.MarketValue, 1e-6)
            << s.what;
        // The top bar's 总资产 from the record's own fields.
        EXPECT_NEAR(equity,
                    a.PreDeposit + a.MarketValue + a.Deposit - a.Withdraw + a.RoyaltyIn - a.RoyaltyOut +
                        a.CloseProfit - a.Commission,
                    1e-6)
            << s.what;
        EXPECT_NEAR(s.margin / equity, a.RiskDegree, 1e-12) << "风险度: " << s.what;
    }
}

// A short holds the exchange's margin at the contract's previous settlement
// (合约前结算价, its previous close p), whatever it traded at, and so does the
// order's freeze, with S = 510050's previous close 2.75:
//   call  [p + max(12% x S - 认购期权虚值, 7% x S)] x 10,000, 虚值 = max(K - S, 0)
//   put   min{p + max(12% x S - 认沽期权虚值, 7% x K), K} x 10,000, 虚值 = max(S - K, 0)
// A contract at p:
//   call 2.70, p 0.1000  [0.1000 + max(0.33 - 0, 0.1925)] x 10,000         = 4,300.00
//   call 3.30, p 0.0100  [0.0100 + max(0.33 - 0.55, 0.1925)] x 10,000      = 2,025.00
//   put 2.80, p 0.1200   min{0.1200 + max(0.33 - 0, 0.196), 2.80} x 10,000  = 4,500.00
//   put 2.30, p 0.0100   min{0.0100 + max(0.33 - 0.45, 0.161), 2.30} x 10,000 = 1,710.00
//   put 0.30, p 0.2900   min{0.2900 + max(0.33 - 2.45, 0.021), 0.30} x 10,000 = 3,000.00
// the contract record's margin of one contract too. Two of each, sold to
// open below a bid away from p, trade at the bid and hold twice that; at the
// fill price the call 2.70 would hold 8,800.00, the put 2.80 8,600.00.
TEST_F(Market, AShortAndItsOrderHoldTheExchangesMarginAtThePreviousSettlementWhateverItsPrice)
{
    QJsonObject data = fixture("trader_broker.json");
    QJsonArray options = data.value("options").toArray();
    const QJsonObject call = options[0].toObject();
    const auto contract = [&](const char* id, char type, double strike, double pre) {
        QJsonObject c = call;
        c.insert("id", id);
        c.insert("optType", QString(QLatin1Char(type)));
        c.insert("type", type == '1' ? "3" : "4");
        c.insert("strike", strike);
        c.insert("preClose", pre);
        c.insert("upper", pre + 0.3);
        return c;
    };
    options.append(contract("10000011", '1', 3.30, 0.0100));
    options.append(contract("10000021", '2', 2.80, 0.1200));
    options.append(contract("10000031", '2', 2.30, 0.0100));
    options.append(contract("10000041", '2', 0.30, 0.2900));
    data.insert("options", options);
    ASSERT_NO_FATAL_FAILURE(useData(data, m_data));

    const double fee = 2.0;   // a contract, as the fixture's fees say
    const struct {
        const char* id;
        double bid, limit;
        double unit;     // of one at the previous settlement
    } cases[] = {
        {"10000001", 0.1100, 0.1000, 4300.00}, {"10000011", 0.0200, 0.0150, 2025.00},
        {"10000021", 0.1000, 0.0900, 4500.00}, {"10000031", 0.0150, 0.0100, 1710.00},
        {"10000041", 0.2800, 0.2500, 3000.00},
    };
    std::map<std::string, double> units;
    for (const auto& c : engine.optionContracts('1')) {
        units[c.SecurityID] = c.MarginUnit;
        EXPECT_NEAR(c.PreClosePrice, c.PreSettlementPrice, 1e-12) << c.SecurityID;
    }
    const auto account = [&] {
        MIRUKPL::SPTradingAccountBody b{};
        EXPECT_TRUE(engine.optionTradingAccount("930001", &b));
        return b;
    };
    const auto marginOf = [&](const char* id) {
        for (const auto& p : engine.optionPositions("930001"))
            if (std::string(p.SecurityID) == id && p.PosiDirection == '3')
                return p.Margin;
        return -1.0;
    };
    double money = 200000.0;
    double held = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_NEAR(c.unit, units[c.id], 1e-6) << "MarginUnit";
        ASSERT_TRUE(kplsim::Control::setQuote(c.id, '1', c.bid, 50, 50));
        kplsim::OrderRequest o =
            request(kplsim::AccountKind::Option, "930001", "A93000100", c.id, '1', '1', c.limit, 2);
        o.offsetFlag = '0';
        ASSERT_EQ(0, insert(o).errorId);
        EXPECT_NEAR(2 * c.unit, marginOf(c.id), 1e-6);
        money += c.bid * 2 * 10000 - 2 * fee - 2 * c.unit;
        held += 2 * c.unit;
        EXPECT_NEAR(money, account().UsefulMoney, 1e-6);
        EXPECT_NEAR(held, account().CurrMargin, 1e-6);
    }
    // 200,000 + (2,200 + 400 + 2,000 + 300 + 5,600) - 5 x 4.00 - 31,070.00
    EXPECT_NEAR(179410.00, money, 1e-6);

    // One more call 2.70 rests at 0.1300 above the bid: it freezes the
    // margin at p, 4,300.00 (at its limit it would be 4,600.00); it trades
    // at 0.1400 and holds the same 4,300.00 (at that price 4,700.00).
    kplsim::OrderRequest rest = request(kplsim::AccountKind::Option, "930001", "A93000100", "10000001", '1', '1',
                                        0.1300, 1);
    rest.offsetFlag = '0';
    ASSERT_EQ(0, insert(rest).errorId);
    EXPECT_NEAR(4300.00, account().FrozenCash, 1e-6);
    EXPECT_NEAR(money - 4300.00, account().UsefulMoney, 1e-6);
    ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', 0.1400, 50, 50));
    EXPECT_NEAR(8600.00 + 4300.00, marginOf("10000001"), 1e-6);
    EXPECT_NEAR(0.0, account().FrozenCash, 1e-6);
    EXPECT_NEAR(money + 1400.00 - fee - 4300.00, account().UsefulMoney, 1e-6);
    EXPECT_NEAR(held + 4300.00, account().CurrMargin, 1e-6);
}

// A contract trades about what it is worth at its underlying's price of the
// moment and never below its intrinsic value: as 510050 rises from its close
// 2.75 the call 2.70 (0.1000 at the close) rises above 2.90 - 2.70 = 0.20,
// and as it falls to 2.60 the call falls below its close.
TEST_F(Market, AContractsPremiumMovesWithItsUnderlying)
{
    ASSERT_NO_FATAL_FAILURE(useData(fixture("trader_broker.json"), m_data));
    // The quotes of both in the order they came.
    struct Both : kplsim::QuoteListener {
        std::mutex m;
        std::vector<kplsim::Quote> quotes;
        Both() { kplsim::Core::instance().addQuoteListener(this); }
        ~Both() override { kplsim::Core::instance().removeQuoteListener(this); }
        void onQuote(const kplsim::Quote& q) override
        {
            std::lock_guard<std::mutex> g(m);
            if (std::string(q.securityId) == "10000001" || std::string(q.securityId) == "510050")
                quotes.push_back(q);
        }
        double lastCall()
        {
            std::lock_guard<std::mutex> g(m);
            for (auto it = quotes.rbegin(); it != quotes.rend(); ++it)
                if (std::string(it->securityId) == "10000001")
                    return it->lastPrice;
            return -1;
        }
    } log;
    const auto walkUntil = [&](double price, const std::function<bool(double)>& premium) {
        ASSERT_TRUE(kplsim::Control::setQuote("510050", '1', price, 100000, 100000));
        kplsim::Control::setQuoteInterval(2);
        EXPECT_TRUE(lantest::waitFor([&] { return premium(log.lastCall()); })) << price;
        kplsim::Control::setQuoteInterval(0);
    };
    walkUntil(2.90, [](double p) { return p > 0.20; });
    walkUntil(2.60, [](double p) { return p >= 0 && p < 0.10; });
    // Each quote of the call, within its limits, is worth at least its
    // exercise at the underlying's price of the moment.
    std::lock_guard<std::mutex> g(log.m);
    double underlying = 2.75;
    for (const kplsim::Quote& q : log.quotes) {
        if (std::string(q.securityId) == "510050") {
            underlying = q.lastPrice;
            continue;
        }
        EXPECT_LE(q.lastPrice, q.upperLimitPrice + 1e-9);
        EXPECT_GE(q.lastPrice, q.lowerLimitPrice - 1e-9);
        EXPECT_GE(q.lastPrice + 1e-9, underlying - 2.70) << "below its intrinsic value at " << underlying;
    }
}

// The default chain is a market a client recognises: strikes on both sides
// of 510050's close, every premium at or above its intrinsic value there,
// limits that hold the intrinsic value of a 10% move of the underlying. And
// the short put of the simulated broker's README: 10000015 (strike 5.50,
// previous settlement 0.2099) with 510050's close 5.521 is 0.021 out of the
// money; 4 sold with a limit of 0.2000 freeze, and filled at the bid 0.2100
// hold, min{0.2099 + max(12% x 5.521 - 0.021, 7% x 5.50), 5.50} x 4 x 10,000
// = 34,056.80.
TEST_F(Market, TheDefaultOptionChainIsPricedAboutItsUnderlying)
{
    const QJsonObject data = readJson(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"));
    double spot = 0;
    for (const QJsonValue& v : data.value("securities").toArray())
        if (v.toObject().value("id").toString() == QLatin1String("510050"))
            spot = v.toObject().value("preClose").toDouble();
    ASSERT_NEAR(5.521, spot, 1e-9);
    int below = 0, above = 0;
    for (const QJsonValue& v : data.value("options").toArray()) {
        const QJsonObject o = v.toObject();
        SCOPED_TRACE(o.value("id").toString().toStdString());
        ASSERT_EQ(QStringLiteral("510050"), o.value("underlying").toString());
        const double k = o.value("strike").toDouble();
        const bool call = o.value("optType").toString() == QLatin1String("1");
        const auto intrinsic = [&](double s) { return std::max(0.0, call ? s - k : k - s); };
        (k < spot ? below : above) += 1;
        EXPECT_GE(o.value("preClose").toDouble() + 1e-9, intrinsic(spot));
        EXPECT_GE(o.value("upper").toDouble() + 1e-9, intrinsic(spot * (call ? 1.1 : 0.9)));
    }
    EXPECT_GT(below, 0);
    EXPECT_GT(above, 0);

    QString error;
    ASSERT_TRUE(kplsim::Control::useDataFile(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"),
                                             &error))
        << error.toStdString();
    kplsim::Control::setQuoteInterval(0);
    ASSERT_TRUE(kplsim::Control::setQuote("10000015", '1', 0.1900, 50, 50));
    kplsim::OrderRequest o =
        request(kplsim::AccountKind::Option, "300001", "A003000013", "10000015", '1', '1', 0.2000, 4);
    o.offsetFlag = '0';
    ASSERT_EQ(0, insert(o).errorId);
    MIRUKPL::SPTradingAccountBody account{};
    ASSERT_TRUE(engine.optionTradingAccount("300001", &account));
    EXPECT_NEAR(34056.80, account.FrozenCash, 1e-6) << "resting above the bid";
    ASSERT_TRUE(kplsim::Control::setQuote("10000015", '1', 0.2100, 50, 50));
    double margin = -1;
    for (const auto& p : engine.optionPositions("300001"))
        if (std::string(p.SecurityID) == "10000015")
            margin = p.Margin;
    EXPECT_NEAR(34056.80, margin, 1e-6);
}

// A covered short (备兑) sells a call against the underlying the account
// holds: each contract locks its multiplier's shares while the sell-open
// rests and while the short is open, takes no margin, and its close frees
// the shares. A day taken back finds its covered opens' cover on file.
TEST_F(Market, ACoveredShortLocksItsCoverUntilItCloses)
{
    QJsonObject data = fixture("trader_broker.json");
    data = withChanged(data, "accounts", "930001", [](QJsonObject& a) {
        a.insert("positions", QJsonArray{QJsonObject{{"id", "510050"}, {"ex", "1"}, {"volume", 15000}, {"cost", 2.6}}});
    });
    ASSERT_NO_FATAL_FAILURE(useData(data, m_data));
    ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', 0.1000, 50, 50));
    auto option = [](char direction, char offset, char hedge, double price, int volume) {
        kplsim::OrderRequest o = request(kplsim::AccountKind::Option, "930001", "A93000100", "10000001", '1',
                                         direction, price, volume);
        o.offsetFlag = offset;
        o.hedgeFlag = hedge;
        return o;
    };
    auto account = [&] {
        MIRUKPL::SPTradingAccountBody b{};
        EXPECT_TRUE(engine.optionTradingAccount("930001", &b));
        return b;
    };
    kplsim::SimOrder resting;
    struct Step {
        const char* what;
        std::function<int()> act;   // the error
        int error;
        int locked, lockedByOrders, free;   // shares of 510050
        double marketValue;                 // of the option account
    } steps[] = {
        {"two contracts want 20,000", [&] { return insert(option('1', '0', '4', 0.1, 2)).errorId; },
         kplsim::kErrPosition, 0, 0, 15000, 0},
        {"a covered buy-open", [&] { return insert(option('0', '0', '4', 0.1, 1)).errorId; }, kplsim::kErrDirection, 0,
         0, 15000, 0},
        {"one rests above the bid", [&] { return insert(option('1', '0', '4', 0.12, 1), &resting).errorId; }, 0, 10000,
         10000, 5000, 0},
        {"a second finds 5,000", [&] { return insert(option('1', '0', '4', 0.1, 1)).errorId; }, kplsim::kErrPosition,
         10000, 10000, 5000, 0},
        {"the resting one cancelled",
         [&] {
             kplsim::CancelRequest c;
             c.investorId = "930001";
             c.orderSysId = kplsim::text(resting.o.OrderSysID);
             return engine.cancelOrder(c).errorId;
         },
         0, 0, 0, 15000, 0},
        {"one sold to open", [&] { return insert(option('1', '0', '4', 0.1, 1)).errorId; }, 0, 10000, 0, 5000, -1000.0},
        {"an ordinary buy-close finds no ordinary short", [&] { return insert(option('0', '1', '1', 0.1, 1)).errorId; },
         kplsim::kErrPosition, 10000, 0, 5000, -1000.0},
        {"it is bought back", [&] { return insert(option('0', '1', '4', 0.1, 1)).errorId; }, 0, 0, 0, 15000, 0},
    };
    for (const Step& st : steps) {
        EXPECT_EQ(st.error, st.act()) << st.what;
        const auto locks = engine.lockPositions("930001");
        ASSERT_EQ(1u, locks.size()) << st.what;
        EXPECT_STREQ("510050", locks[0].SecurityID);
        EXPECT_EQ(st.locked, locks[0].Volume) << st.what;
        EXPECT_EQ(st.lockedByOrders, locks[0].FrozenVolume) << st.what;
        const auto held = engine.coverPositions("930001");
        ASSERT_EQ(1u, held.size()) << st.what;
        EXPECT_EQ(15000, held[0].CurrentPosition) << st.what;
        EXPECT_EQ(st.free, held[0].AvailablePosition) << st.what;
        // The cover is no margin and no part of the option account's value.
        const auto a = account();
        EXPECT_NEAR(0.0, a.CurrMargin, 1e-6) << st.what;
        EXPECT_NEAR(0.0, a.FrozenCash, 1e-6) << st.what;
        EXPECT_NEAR(st.marketValue, a.MarketValue, 1e-6) << st.what;
    }
    // The covered short was a row of its own while it was open.
    const auto positions = engine.optionPositions("930001");
    ASSERT_EQ(1u, positions.size());
    EXPECT_EQ('3', positions[0].PosiDirection);
    EXPECT_EQ('4', positions[0].HedgeFlag);
    EXPECT_EQ(0, positions[0].CurrentPosition);
    EXPECT_EQ(1, positions[0].OpenVolume);
    EXPECT_EQ(1, positions[0].CloseVolume);

    // The day again, on a file whose account no longer holds the cover: the
    // covered open's trade is where the day stops.
    const std::vector<kplsim::FlowEvent> day = engine.flowAfter("930001", 0);
    size_t open = 0;
    while (open < day.size() && !(day[open].isTrade && day[open].trade.t.Direction == '1'))
        ++open;
    ASSERT_LT(open, day.size());
    data = withChanged(data, "accounts", "930001", [](QJsonObject& a) { a.insert("positions", QJsonArray{}); });
    ASSERT_NO_FATAL_FAILURE(useData(data, m_data));
    kplsim::FlowRecords records(day.begin(), day.end());
    const auto restored = engine.restoreFlow("930001", records);
    EXPECT_FALSE(restored.ok);
    EXPECT_EQ(int(open), restored.kept);
    EXPECT_NE(std::string::npos, restored.why.find("covered short without its cover")) << restored.why;
    EXPECT_TRUE(engine.optionPositions("930001").empty());
}

// ---------------------------------------------------------------- IPO subscriptions

TEST_F(Market, SubscriptionsTakeWholeUnitsWithinTheBoundsOncePerIssue)
{
    ASSERT_NO_FATAL_FAILURE(useData(fixture("trader_primary_broker.json"), m_data));
    struct Case {
        const char* security;
        char exchange;
        const char* shareholder;
        int volume;
        int error;
        const char* text;
    } cases[] = {
        {"732100", '1', "A91000100", 700, kplsim::kErrVolumeUnit, "申购数量须为申购单位（500）的整数倍"},
        {"732100", '1', "A91000100", 10500, kplsim::kErrVolumeRange, "申购数量超过申购上限（10000）"},
        {"732100", '1', "A91000100", 1000, 0, ""},
        {"732100", '1', "A91000100", 500, kplsim::kErrRepeatedSubscription, "该新股今日已申购，不能重复申购"},
        {"370100", '2', "019100010", 15, kplsim::kErrVolumeUnit, "申购数量须为申购单位（10）的整数倍"},
        {"370100", '2', "019100010", 20, 0, ""},
    };
    for (const Case& c : cases) {
        const kplsim::CheckResult r =
            insert(request(kplsim::AccountKind::Stock, "910001", c.shareholder, c.security, c.exchange, '4', 12.5,
                           c.volume));
        EXPECT_EQ(c.error, r.errorId) << c.security << " " << c.volume;
        EXPECT_EQ(QString::fromUtf8(c.text), kplsim::fromGbk(r.errorMsg.c_str())) << c.security << " " << c.volume;
    }
    const auto numbers = engine.ipoNumbers("910001");
    ASSERT_EQ(2u, numbers.size());
    EXPECT_EQ(2, numbers[0].Volume);
    EXPECT_EQ(2, numbers[1].Volume);
}

TEST_F(Market, ASubscriptionCannotBeCancelledAndKeepsItsNumbersAndMoney)
{
    ASSERT_NO_FATAL_FAILURE(useData(fixture("trader_primary_broker.json"), m_data));
    auto money = [&] {
        MIRUKPL::TradingAccountBody b{};
        EXPECT_TRUE(engine.tradingAccount("910001", &b));
        return b;
    };
    kplsim::SimOrder accepted;
    ASSERT_EQ(0, insert(request(kplsim::AccountKind::Stock, "910001", "A91000100", "732100", '1', '4', 12.5, 1000),
                        &accepted)
                     .errorId);
    const auto numbers = engine.ipoNumbers("910001");
    ASSERT_EQ(1u, numbers.size());
    const auto before = money();

    // By exchange order id and by the order's reference alike.
    kplsim::CancelRequest bySysId;
    bySysId.investorId = "910001";
    bySysId.orderSysId = kplsim::text(accepted.o.OrderSysID);
    kplsim::CancelRequest byRef;
    byRef.investorId = "910001";
    byRef.frontId = accepted.o.FrontID;
    byRef.sessionId = accepted.o.SessionID;
    byRef.orderRef = accepted.o.OrderRef;
    for (const kplsim::CancelRequest& c : {bySysId, byRef}) {
        const kplsim::CheckResult r = engine.cancelOrder(c);
        EXPECT_EQ(kplsim::kErrNotCancellable, r.errorId);
        EXPECT_EQ(QStringLiteral("撤单失败：新股申购委托不能撤单"), kplsim::fromGbk(r.errorMsg.c_str()));
    }
    int resting = 0;
    for (const auto& o : engine.orders("910001"))
        if (std::strcmp(o.OrderSysID, accepted.o.OrderSysID) == 0) {
            EXPECT_EQ('2', o.OrderStatus) << "the subscription rests at the exchange";
            EXPECT_EQ(0, o.VolumeCanceled);
            ++resting;
        }
    EXPECT_EQ(1, resting);
    const auto after = engine.ipoNumbers("910001");
    ASSERT_EQ(1u, after.size());
    EXPECT_STREQ(numbers[0].BeginNumber, after[0].BeginNumber);
    EXPECT_EQ(numbers[0].Volume, after[0].Volume);
    EXPECT_DOUBLE_EQ(before.UsefulMoney, money().UsefulMoney);
    EXPECT_DOUBLE_EQ(before.FrozenCash, money().FrozenCash);
}

// ---------------------------------------------------------------- restarts

// A session of a trader library over a flow folder: the counter's day is
// journalled there and a new counter takes it back at the login.
template <class Api, class Spi, class Login>
struct Session {
    Log log;
    Spi spi{log};
    Api* api = nullptr;
    int req = 100;

    Session(const QString& flow, const char* front, const char* user, const char* password,
            int flowMode = MIRUKPL::kFlowResume)
    {
        api = Api::CreateMkplTraderApi(flow.toLocal8Bit().constData(), true, '0', "");
        api->RegisterSpi(&spi);
        api->RegisterFront(front);
        api->SetPrivateFlowMode(flowMode);
        api->Init();
        EXPECT_TRUE(log.waitCount("OnFrontConnected", 1));
        Login l{};
        fill(l.LogInAccount, user);
        fill(l.Password, password);
        EXPECT_EQ(0, api->ReqUserLogin(&l, 1));
        EXPECT_TRUE(log.waitAnswer(1));
        EXPECT_EQ(0, log.forRequest(1).back().errorId) << log.forRequest(1).back().errorMsg.toStdString();
    }
    ~Session()
    {
        if (api)
            api->Release();
    }

    // The answer's error of a request sent by send(api, id).
    template <class Send>
    int answer(Send send)
    {
        const int id = ++req;
        EXPECT_EQ(0, send(api, id));
        EXPECT_TRUE(lantest::waitFor([&] { return !log.forRequest(id).empty(); }));
        const auto answers = log.forRequest(id);
        return answers.empty() ? -1 : answers[0].errorId;
    }
    template <class Input>
    int order(Input o)
    {
        return answer([&](Api* a, int id) { return a->ReqOrderInsert(&o, id); });
    }
    template <class Input>
    int transfer(Input t)
    {
        return answer([&](Api* a, int id) { return a->ReqTransferFund(&t, id); });
    }
    // The records of a query's answer.
    template <class Rec, class Qry>
    std::vector<Rec> query(int (Api::*fn)(Qry*, int), const char* name)
    {
        return queryRecords<Rec>(log, api, fn, ++req, name);
    }
};

using StockSession = Session<MIRUSTOCKAPI::CMIRUMkplTraderApi, MIRUSTOCKAPI::Recorder,
                             MIRUSTOCKAPI::CMIRUMkplReqUserLoginField>;
using CreditSession = Session<MIRUCREDITAPI::CMIRUMkplTraderApi, MIRUCREDITAPI::CreditRecorder,
                              MIRUCREDITAPI::CMIRUMkplReqUserLoginField>;

template <class Input>
Input orderInput(const char* security, char exchange, const char* shareholder, char direction, double price,
                 int volume)
{
    static int ref = 0;
    return limitOrder<Input>(security, exchange, shareholder, direction, price, volume, ++ref);
}

template <class Input>
Input transferInput(char direction, double amount, const char* password)
{
    Input t{};
    t.TransferDirection = direction;
    t.Amount = amount;
    fill(t.AccountPassword, password);
    fill(t.BankPassword, password);
    return t;
}

// What a client sees of an account, as numbers to compare.
std::map<std::string, double> figures(const char* investor)
{
    kplsim::TraderEngine& e = kplsim::TraderEngine::instance();
    std::map<std::string, double> f;
    MIRUKPL::CreditTradingAccountBody a{};
    EXPECT_TRUE(e.tradingAccount(investor, &a));
    f["money"] = a.UsefulMoney;
    f["frozen"] = a.FrozenCash;
    f["deposit"] = a.Deposit;
    f["withdraw"] = a.Withdraw;
    f["shortProceeds"] = a.CreditSellAmount;
    for (const auto& p : e.positions(investor)) {
        f["held " + kplsim::text(p.SecurityID)] = p.CurrentPosition;
        f["cost " + kplsim::text(p.SecurityID)] = p.TotalPosCost;
    }
    for (const auto& p : e.ordinaryPositions(investor)) {
        f["ordinary " + kplsim::text(p.SecurityID)] = p.CurrentPosition;
        f["ordinary cost " + kplsim::text(p.SecurityID)] = p.PositionCost;
    }
    for (const auto& d : e.creditDebts(investor))
        f["debt " + kplsim::text(d.DebtNo)] = d.UnpaidAmount;
    MIRUKPL::InvestorRealTimeCreditInfoBody c{};
    if (e.realTimeCreditInfo(investor, &c)) {
        f["financing"] = c.FinancingDebt;
        f["short"] = c.ShortSellingDebt;
    }
    MIRUKPL::RspInquiryBankAccountFundBody bank{};
    if (!e.bankBalance(investor, "pass01", &bank).errorId)
        f["bank"] = bank.Balance;
    f["transfers"] = double(e.transfers(investor).size());
    f["credit transfers"] = double(e.creditTransfers(investor).size());
    f["ipo numbers"] = double(e.ipoNumbers(investor).size());
    f["ipo wins"] = double(e.ipoMatches(investor).size());
    return f;
}

void expectSame(const std::map<std::string, double>& live, const std::map<std::string, double>& back)
{
    EXPECT_EQ(live.size(), back.size());
    for (const auto& kv : live) {
        const auto it = back.find(kv.first);
        ASSERT_NE(back.end(), it) << kv.first;
        EXPECT_NEAR(kv.second, it->second, 1e-6) << kv.first;
    }
}

class Restart : public Market {
protected:
    QTemporaryDir m_flow;
};

TEST_F(Restart, TransfersAndPrimaryBusinessComeBackWithTheDay)
{
    const QJsonObject data = fixture("trader_primary_broker.json");
    ASSERT_NO_FATAL_FAILURE(useData(data, m_data));
    using namespace MIRUSTOCKAPI;
    std::map<std::string, double> live;
    {
        StockSession s(m_flow.path(), kStockFront, "910001", "pass01");
        EXPECT_EQ(0, s.transfer(transferInput<CMIRUMkplInputTransferFundField>('7', 10000.0, "pass01")));
        EXPECT_EQ(0, s.transfer(transferInput<CMIRUMkplInputTransferFundField>('6', 2500.0, "pass01")));
        EXPECT_EQ(0, s.order(orderInput<CMIRUMkplInputOrderField>("732100", '1', "A91000100", '4', 12.5, 5000)));
        EXPECT_EQ(0, s.order(orderInput<CMIRUMkplInputOrderField>("510050", '1', "A91000100", '2', 0, 3000)));
        EXPECT_EQ(0, s.order(orderInput<CMIRUMkplInputOrderField>("519800", '1', "A91000100", '8', 0, 500)));
        live = figures("910001");
    }
    ASSERT_NEAR(100000.0 + 10000 - 2500 - 6000 - 500, live["money"], 1e-6);
    ASSERT_EQ(2.0, live["transfers"]);

    ASSERT_NO_FATAL_FAILURE(useData(data, m_data));   // a counter started afresh
    StockSession again(m_flow.path(), kStockFront, "910001", "pass01");
    expectSame(live, figures("910001"));
    EXPECT_EQ(kplsim::kErrRepeatedSubscription,
              again.order(orderInput<CMIRUMkplInputOrderField>("732100", '1', "A91000100", '4', 12.5, 500)));
}

TEST_F(Restart, MarginMovesComeBackWithTheDay)
{
    namespace C = MIRUCREDITAPI;
    std::map<std::string, double> live;
    {
        CreditSession s(m_flow.path(), kCreditFront, "920001", "pass02");
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
        EXPECT_EQ(0, s.transfer(transferInput<C::CMIRUMkplInputTransferFundField>('f', 1000.0, "pass02")));
        const auto collateral = [&](char dir, int volume) {
            return s.answer([&](C::CMIRUMkplTraderApi* a, int id) {
                C::CMIRUMkplInputCreditTransferField t{};
                t.ExchangeID = '1';
                fill(t.SecurityID, "600100");
                fill(t.ShareholderID, "A92000100");
                t.TransferDirection = dir;
                t.Volume = volume;
                return a->ReqCreditTransfer(&t, id);
            });
        };
        EXPECT_EQ(0, collateral('a', 300));
        EXPECT_EQ(0, s.order(orderInput<C::CMIRUMkplInputOrderField>("600100", '1', "A92000100", 'j', 10.00, 1000)));
        EXPECT_EQ(0, collateral('b', 100));
        EXPECT_EQ(0, collateral('m', 200));
        EXPECT_EQ(0, s.order(orderInput<C::CMIRUMkplInputOrderField>("600100", '1', "A92000100", 'l', 10.00, 300)));
        ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 2));
        live = figures("920001");
    }
    ASSERT_NEAR(4000.0, live["financing"], 1e-6);
    ASSERT_NEAR(5000.0, live["short"], 1e-6);
    ASSERT_EQ(3.0, live["credit transfers"]);

    resetBroker();
    CreditSession again(m_flow.path(), kCreditFront, "920001", "pass02");
    expectSame(live, figures("920001"));
}

TEST_F(Restart, AJournalWhoseTransfersTheMoneyOnFileNoLongerCoversIsSetAside)
{
    using namespace MIRUSTOCKAPI;
    {
        StockSession s(m_flow.path(), kStockFront, "910001", "pass01");
        EXPECT_EQ(0, s.transfer(transferInput<CMIRUMkplInputTransferFundField>('6', 90000.0, "pass01")));
    }
    ASSERT_NO_FATAL_FAILURE(useData(withChanged(fixture("trader_broker.json"), "accounts", "910001",
                                                [](QJsonObject& a) {
                                                    a.insert("funds", QJsonObject{{"available", 50000.0}});
                                                }),
                                    m_data));
    StockSession again(m_flow.path(), kStockFront, "910001", "pass01");
    EXPECT_DOUBLE_EQ(50000.0, figures("910001")["money"]);
    EXPECT_EQ(1, QDir(m_flow.path()).entryList({QStringLiteral("*.inconsistent-*")}, QDir::Files).size());
}

TEST_F(Restart, OrdersTheCounterRefusedComeBackWithTheDayAsTheyWereAnswered)
{
    const QJsonObject data = fixture("trader_primary_broker.json");
    ASSERT_NO_FATAL_FAILURE(useData(data, m_data));
    using namespace MIRUSTOCKAPI;
    const auto subscription = [](int volume) {
        return orderInput<CMIRUMkplInputOrderField>("732100", '1', "A91000100", '4', 12.5, volume);
    };
    const auto dayOrders = [](StockSession& s) {
        return s.query<CMIRUMkplOrderField>(&CMIRUMkplTraderApi::ReqQryOrder, "OnRspQryOrder");
    };
    // What the answers said of each refused order: its number and reason.
    std::map<std::string, QString> answered;
    std::vector<CMIRUMkplOrderField> live;
    {
        StockSession s(m_flow.path(), kStockFront, "910001", "pass01");
        EXPECT_EQ(kplsim::kErrVolumeUnit, s.order(subscription(499)));
        EXPECT_EQ(kplsim::kErrVolumeUnit, s.order(subscription(700)));
        EXPECT_EQ(kplsim::kErrVolumeRange, s.order(subscription(20000)));
        EXPECT_EQ(0, s.order(subscription(5000)));
        for (const Ev& e : s.log.events("OnErrRtnOrderInsert")) {
            const auto& in = e.as<CMIRUMkplInputOrderField>();
            EXPECT_STRNE("", in.OrderSysID) << "a refused order has its number";
            answered[in.OrderSysID] = e.errorMsg;
        }
        ASSERT_EQ(3u, answered.size());
        ASSERT_TRUE(s.log.waitCount("OnRtnOrder", 1));
        EXPECT_EQ(1u, s.log.count("OnRtnOrder")) << "the answers told of the refusals, no return repeats them";
        live = dayOrders(s);
    }
    ASSERT_EQ(4u, live.size());

    ASSERT_NO_FATAL_FAILURE(useData(data, m_data));   // a counter started afresh
    StockSession again(m_flow.path(), kStockFront, "910001", "pass01");
    const auto back = dayOrders(again);
    ASSERT_EQ(live.size(), back.size());
    int refused = 0;
    for (size_t i = 0; i < back.size(); ++i) {
        const CMIRUMkplOrderField& o = back[i];
        EXPECT_STREQ(live[i].OrderSysID, o.OrderSysID);
        EXPECT_EQ(live[i].OrderStatus, o.OrderStatus);
        EXPECT_STREQ(live[i].StatusMsg, o.StatusMsg);
        const auto it = answered.find(o.OrderSysID);
        if (it == answered.end())
            continue;
        ++refused;
        EXPECT_TRUE(kplsim::isRefusedOrder(o)) << o.OrderSysID;
        EXPECT_EQ('6', o.OrderStatus);
        EXPECT_EQ('0', o.OrderSubmitStatus);
        EXPECT_EQ(0, o.VolumeTraded);
        EXPECT_EQ(o.VolumeTotalOriginal, o.VolumeCanceled);
        EXPECT_EQ(it->second, kplsim::fromGbk(o.StatusMsg));
        EXPECT_STRNE("", o.InsertTime);
    }
    EXPECT_EQ(3, refused);
    EXPECT_EQ(1u, kplsim::TraderEngine::instance().ipoNumbers("910001").size()) << "refusals draw no numbers";
    EXPECT_EQ(kplsim::kErrRepeatedSubscription, again.order(subscription(500))) << "the accepted one is the day's";
    EXPECT_EQ(0, again.order(orderInput<CMIRUMkplInputOrderField>("600100", '1', "A91000100", '0', 9.5, 100)));

    // A session that asks for the whole day gets them among its returns.
    again.api->Release();
    again.api = nullptr;
    StockSession replay(m_flow.path(), kStockFront, "910001", "pass01", MIRUKPL::kFlowRestart);
    ASSERT_TRUE(replay.log.waitCount("OnRtnOrder", 6));
    int replayed = 0;
    int refusedReturns = 0;
    for (const Ev& e : replay.log.events("OnRtnOrder")) {
        const auto& o = e.as<CMIRUMkplOrderField>();
        replayed += answered.count(o.OrderSysID) ? 1 : 0;
        refusedReturns += kplsim::isRefusedOrder(o) ? 1 : 0;
    }
    EXPECT_EQ(3, replayed);
    EXPECT_EQ(4, refusedReturns) << "with the repeat refused after the restart";
}

TEST_F(Restart, AJournalOfTheFirstVersionIsTakenBackAndContinued)
{
    using namespace MIRUSTOCKAPI;
    const QString path = m_flow.path() + QStringLiteral("/private_910001_%1.flow").arg(QLatin1String(kDay));
    {
        StockSession s(m_flow.path(), kStockFront, "910001", "pass01");
        EXPECT_EQ(0, s.order(orderInput<CMIRUMkplInputOrderField>("600100", '1', "A91000100", '0', 9.50, 200)));
    }
    {
        // The header of a journal written before moves were kept.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        ASSERT_EQ(24 + 8 + 664, bytes.size());
        bytes[8] = 1;
        bytes[12] = char(664 & 0xFF);
        bytes[13] = char(664 >> 8);
        f.seek(0);
        f.write(bytes);
    }
    resetBroker();
    {
        StockSession s(m_flow.path(), kStockFront, "910001", "pass01");
        EXPECT_EQ(1u, kplsim::TraderEngine::instance().orders("910001").size());
        EXPECT_EQ(0, s.transfer(transferInput<CMIRUMkplInputTransferFundField>('6', 1000.0, "pass01")));
    }
    resetBroker();
    StockSession again(m_flow.path(), kStockFront, "910001", "pass01");
    EXPECT_EQ(1u, kplsim::TraderEngine::instance().orders("910001").size());
    EXPECT_EQ(1u, kplsim::TraderEngine::instance().transfers("910001").size());
    EXPECT_TRUE(QDir(m_flow.path()).entryList({QStringLiteral("*-*")}, QDir::Files).isEmpty()) << "nothing set aside";
}

} // namespace

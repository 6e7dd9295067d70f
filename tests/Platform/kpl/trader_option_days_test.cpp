// An option account over a weekend: the shorts it carries into Monday and
// each contract's price limits there, whether Monday is reached by a live
// roll, by a start on Monday or by a restart on Monday after the live roll.

#include "trader_option_recorder.h"

#include <deque>
#include <map>

using namespace tradertest;
using namespace MIRUSPAPI;

namespace {

// The exchange's rules, with S the underlying's previous close, K the
// strike and p the contract's previous settlement (the counter settles a
// contract at its close, so p is its previous close):
//   margin of a short
//     call  [p + max(12% x S - 虚值, 7% x S)] x 合约单位, 虚值 = max(K - S, 0)
//     put   min{p + max(12% x S - 虚值, 7% x K), K} x 合约单位, 虚值 = max(S - K, 0)
//   limits
//     call  涨停 = p + max(0.5% x S, 10% x min(2S - K, S))
//     put   涨停 = p + max(0.5% x K, 10% x min(2K - S, S))
//     跌停 = p - 10% x S, at least a tick (0.0001)
// Friday 8 January 2027 opens at the file's closes, 510050 at 2.75
// (10% x S = 0.275, 0.5% x S = 0.01375, 12% x S = 0.33, 7% x S = 0.1925);
// Monday 11 January opens at Friday's, 510050 at 2.90 (0.29, 0.0145, 0.348, 0.203).
struct Contract {
    const char* id;
    char type;
    double strike;
    double pre;        // the file's previous close
    double friClose;
    double friUpper, friLower;
    double monUpper, monLower;
};
constexpr Contract kContracts[] = {
    // K 2.75: 10% x min(2.75, 2.75) = 0.275; 10% x min(3.05, 2.90) = 0.29.
    {"10000001", '1', 2.75, 0.1500, 0.2500, 0.4250, 0.0001, 0.5400, 0.0001},
    // In the money, K 2.50: 10% x min(3.00, 2.75) = 0.275; 10% x min(3.30, 2.90) = 0.29.
    {"10000002", '1', 2.50, 0.3000, 0.4500, 0.5750, 0.0250, 0.7400, 0.1600},
    // In the money, K 3.20: 10% x min(3.65, 2.75) = 0.275; 10% x min(3.50, 2.90) = 0.29.
    {"10000003", '2', 3.20, 0.5000, 0.3500, 0.7750, 0.2250, 0.6400, 0.0600},
    // Out of the money, K 2.50: 10% x min(2.25, 2.75) = 0.225; 10% x min(2.10, 2.90) = 0.21.
    {"10000004", '2', 2.50, 0.0500, 0.0200, 0.2750, 0.0001, 0.2300, 0.0001},
    // Far out of the money, K 3.50, falling to 0.0010: 10% x min(2.00, 2.75) = 0.20;
    // 10% x min(2.30, 2.90) = 0.23.
    {"10000005", '1', 3.50, 0.0100, 0.0010, 0.2100, 0.0001, 0.2310, 0.0001},
    // So far out, K 1.40, that 0.5% x K = 0.007 is the rise: 10% x min(0.05, 2.75) = 0.005;
    // 10% x min(-0.10, 2.90) = -0.01.
    {"10000006", '2', 1.40, 0.0010, 0.0005, 0.0080, 0.0001, 0.0075, 0.0001},
};

// The shorts, one contract each sold on Friday at the file's close and two
// of the put 10000003 carried from the file:
//   10000001 Fri [0.15 + max(0.33 - 0, 0.1925)] x 10,000                   = 4,800.00
//            Mon [0.25 + max(0.348 - 0, 0.203)] x 10,000                   = 5,980.00
//   10000003 Fri min{0.50 + max(0.33 - 0, 0.224), 3.20} x 20,000           = 16,600.00
//            Mon min{0.35 + max(0.348 - 0, 0.224), 3.20} x 20,000          = 13,960.00
//   10000004 Fri min{0.05 + max(0.33 - 0.25, 0.175), 2.50} x 10,000        = 2,250.00
//            Mon min{0.02 + max(0.348 - 0.40, 0.175), 2.50} x 10,000       = 1,950.00
//   10000005 Fri [0.01 + max(0.33 - 0.75, 0.1925)] x 10,000                = 2,025.00
//            Mon [0.001 + max(0.348 - 0.60, 0.203)] x 10,000               = 2,040.00
struct Short {
    const char* id;
    int volume;
    double friday;
    double monday;
};
constexpr Short kShorts[] = {
    {"10000001", 1, 4800.00, 5980.00},
    {"10000003", 2, 16600.00, 13960.00},
    {"10000004", 1, 2250.00, 1950.00},
    {"10000005", 1, 2025.00, 2040.00},
};
// Money: 200,000.00; each sale brings its premium less 2.00 and holds its
// margin: 200,000 + (1,500 - 2 - 4,800) + (500 - 2 - 2,250) + (100 - 2 - 2,025)
// = 193,019.00, beside 25,675.00 of margin (218,694.00 in all). Monday holds
// 23,930.00 of it, so 218,694.00 - 23,930.00 = 194,764.00 is available.
constexpr double kFridayAvailable = 193019.00;
constexpr double kFridayMargin = 25675.00;
constexpr double kMondayMargin = 23930.00;
constexpr double kMondayAvailable = 194764.00;

constexpr const char* kShareholder = "A93000100";

QJsonObject weekendData()
{
    QFile f(lantest::fixturePath("Platform/kpl", "trader_broker.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonObject data = QJsonDocument::fromJson(f.readAll()).object();
    data.remove(QStringLiteral("tradingDay"));
    const QJsonObject model = data.value("options").toArray().at(0).toObject();
    QJsonArray options;
    for (const Contract& c : kContracts) {
        QJsonObject o = model;
        o.insert("id", c.id);
        o.insert("optType", QString(QLatin1Char(c.type)));
        o.insert("type", c.type == '1' ? "3" : "4");
        o.insert("strike", c.strike);
        o.insert("preClose", c.pre);
        // The first day's limits are the rule's too.
        o.remove("upper");
        o.remove("lower");
        options.append(o);
    }
    data.insert("options", options);
    QJsonArray accounts = data.value("accounts").toArray();
    for (int i = 0; i < accounts.size(); ++i) {
        QJsonObject a = accounts[i].toObject();
        if (a.value("investorId").toString() == QLatin1String("930001")) {
            a.insert("positions", QJsonArray{QJsonObject{
                                      {"id", "10000003"}, {"ex", "1"}, {"volume", 2}, {"cost", 0.50}, {"side", "S"}}});
            accounts[i] = a;
        }
    }
    data.insert("accounts", accounts);
    return data;
}

class OptionDays : public ::testing::Test {
protected:
    struct Client {
        Log log;
        OptionRecorder spi{log};
        CMIRUMkplSPTraderApi* api = nullptr;
    };

    void SetUp() override { ASSERT_TRUE(m_flow.isValid()); }
    void TearDown() override { quit(); }

    // A counter process started afresh on the data, on a day of the clock.
    void startOn(const QJsonObject& data, int y, int mo, int d)
    {
        quit();
        startCounter(data, m_data.path() + QStringLiteral("/broker.json"), m_clock, y, mo, d);
    }
    void quit()
    {
        for (Client& c : m_clients)
            c.api->Release();
        m_clients.clear();
    }
    void emptyFolder()
    {
        QDir(m_flow.path()).removeRecursively();
        QDir().mkpath(m_flow.path());
    }

    Client& logIn(const char* front = kOptionFront, const char* user = "930001", const char* password = "pass03")
    {
        m_clients.emplace_back();
        Client& c = m_clients.back();
        c.api = CMIRUMkplSPTraderApi::CreateMkplSPTraderApi(m_flow.path().toLocal8Bit().constData(), true, '0', "");
        c.api->RegisterSpi(&c.spi);
        c.api->RegisterFront(front);
        c.api->SetPrivateFlowMode(MIRUKPL::kFlowResume);
        c.api->Init();
        EXPECT_TRUE(c.log.waitCount("OnFrontConnected", 1));
        CMIRUMkplSPReqUserLoginField req{};
        fill(req.LogInAccount, user);
        fill(req.Password, password);
        const int id = ++m_req;
        EXPECT_EQ(0, c.api->ReqUserLogin(&req, id));
        EXPECT_TRUE(c.log.waitAnswer(id));
        m_login = c.log.forRequest(id).back();
        EXPECT_EQ(0, m_login.errorId) << m_login.errorMsg.toStdString();
        return c;
    }

    // Friday: the shorts sold, then the day's closes, 510050 at 2.90.
    void sellShortsAndClose(Client& c)
    {
        auto records = contracts(c);
        for (const Short& s : kShorts) {
            if (std::string(s.id) == "10000003")
                continue;   // carried from the file
            ASSERT_TRUE(kplsim::Control::setQuote(s.id, '1', records[s.id].PreClosePrice, 50, 50));
            ASSERT_EQ(0, order(c, kShareholder, s.id, '1', records[s.id].PreClosePrice, s.volume)) << s.id;
        }
        ASSERT_TRUE(c.log.waitCount("OnRtnTrade", 3));
        expectMargins(c, marginsOf(&Short::friday));
        const auto funds = account(c);
        EXPECT_NEAR(kFridayAvailable, funds.UsefulMoney, 1e-6);
        EXPECT_NEAR(kFridayMargin, funds.CurrMargin, 1e-6);
        std::vector<kplsim::Control::QuoteMove> closes{{"510050", '1', 2.90}};
        for (const Contract& k : kContracts)
            closes.push_back({k.id, '1', k.friClose});
        ASSERT_EQ(int(closes.size()), kplsim::Control::setQuotes(closes));
    }

    // An order of one Shanghai contract (opening unless offset says); the
    // error of its answer.
    int order(Client& c, const char* shareholder, const char* id, char direction, double price, int volume = 1)
    {
        CMIRUMkplSPInputOrderField o{};
        o.ExchangeID = '1';
        fill(o.ShareholderID, shareholder);
        fill(o.SecurityID, id);
        o.Direction = direction;
        o.OffsetFlag = '0';
        o.HedgeFlag = '1';
        o.LimitPrice = price;
        o.VolumeTotalOriginal = volume;
        o.OrderPriceType = '2';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        o.OrderRef = ++m_ref;
        const int req = ++m_req;
        EXPECT_EQ(0, c.api->ReqOrderInsert(&o, req));
        EXPECT_TRUE(lantest::waitFor([&] { return !c.log.forRequest(req).empty(); }));
        return c.log.forRequest(req).empty() ? -1 : c.log.forRequest(req)[0].errorId;
    }

    template <class Rec, class Qry>
    std::vector<Rec> query(Client& c, int (CMIRUMkplSPTraderApi::*fn)(Qry*, int), const char* name, Qry q = Qry{})
    {
        const int id = ++m_req;
        EXPECT_EQ(0, (c.api->*fn)(&q, id));
        EXPECT_TRUE(c.log.waitAnswer(id));
        std::vector<Rec> out;
        for (const Ev& e : c.log.forRequest(id))
            if (e.name == name && e.hasRecord)
                out.push_back(e.as<Rec>());
        return out;
    }
    CMIRUMkplSPTradingAccountField account(Client& c)
    {
        const auto v = query<CMIRUMkplSPTradingAccountField, CMIRUMkplSPQryTradingAccountField>(
            c, &CMIRUMkplSPTraderApi::ReqQryTradingAccount, "OnRspQryTradingAccount");
        EXPECT_EQ(1u, v.size());
        return v.empty() ? CMIRUMkplSPTradingAccountField{} : v[0];
    }
    // The margin each short position holds, by contract.
    std::map<std::string, double> shortMargins(Client& c)
    {
        std::map<std::string, double> out;
        for (const auto& p : query<CMIRUMkplSPPositionField, CMIRUMkplSPQryPositionField>(
                 c, &CMIRUMkplSPTraderApi::ReqQryPosition, "OnRspQryPosition"))
            if (p.PosiDirection == '3')
                out[p.SecurityID] += p.Margin;
        return out;
    }
    void expectMargins(Client& c, const std::map<std::string, double>& expected)
    {
        const auto margins = shortMargins(c);
        EXPECT_EQ(expected.size(), margins.size());
        for (const auto& m : expected)
            EXPECT_NEAR(m.second, margins.count(m.first) ? margins.at(m.first) : -1, 1e-6) << m.first;
    }
    // The shorts' figures of a day.
    static std::map<std::string, double> marginsOf(double Short::*day)
    {
        std::map<std::string, double> out;
        for (const Short& s : kShorts)
            out[s.id] = s.*day;
        return out;
    }
    std::map<std::string, CMIRUMkplSPSecurityField> contracts(Client& c)
    {
        CMIRUMkplSPQrySecurityField q{};
        q.ExchangeID = '1';
        std::map<std::string, CMIRUMkplSPSecurityField> out;
        for (const auto& r : query<CMIRUMkplSPSecurityField>(c, &CMIRUMkplSPTraderApi::ReqQrySecurity,
                                                             "OnRspQrySecurity", q))
            out[r.SecurityID] = r;
        return out;
    }

    QTemporaryDir m_data;
    QTemporaryDir m_flow;
    Clock m_clock;
    std::deque<Client> m_clients;
    Ev m_login;
    int m_req = 0;
    int m_ref = 0;
};

// The data with 10000008, a call of an adjusted unit 10,265 that closed at 0.1234.
QJsonObject withAdjustedContract(QJsonObject data)
{
    QJsonArray options = data.value("options").toArray();
    QJsonObject adjusted = options.at(0).toObject();
    adjusted.insert("id", "10000008");
    adjusted.insert("preClose", 0.1234);
    adjusted.insert("multiplier", 10265);
    options.append(adjusted);
    data.insert("options", options);
    return data;
}

// Rounding as the exchange rounds: a limit on half a tick goes up, and a
// contract's margin is in fen whatever its unit.
//   put K 1.05, p 0.0026, S 2.75: 涨停 = p + max(0.5% x 1.05, 10% x min(-0.65, 2.75))
//     = 0.0026 + 0.00525 = 0.00785 -> 0.0079 (in binary 78.4999... ticks)
//   call K 2.75 of an adjusted unit 10265, p 0.1234, S 2.75:
//     [0.1234 + max(0.33 - 0, 0.1925)] x 10,265 = 4,654.151 -> 4,654.15 a contract
TEST_F(OptionDays, AHalfTickLimitRoundsUpAndAnAdjustedContractsMarginIsInFen)
{
    QJsonObject data = weekendData();
    QJsonArray options = data.value("options").toArray();
    QJsonObject put = options.at(0).toObject();
    put.insert("id", "10000007");
    put.insert("optType", "2");
    put.insert("type", "4");
    put.insert("strike", 1.05);
    put.insert("preClose", 0.0026);
    options.append(put);
    data.insert("options", options);
    ASSERT_NO_FATAL_FAILURE(startOn(withAdjustedContract(data), 2027, 1, 8));
    Client& c = logIn();
    auto records = contracts(c);
    EXPECT_NEAR(0.0079, records["10000007"].UpperLimitPrice, 1e-9);
    EXPECT_NEAR(0.0001, records["10000007"].LowerLimitPrice, 1e-9);
    EXPECT_NEAR(4654.15, records["10000008"].MarginUnit, 1e-9);
    ASSERT_TRUE(kplsim::Control::setQuote("10000008", '1', 0.1234, 50, 50));
    ASSERT_EQ(0, order(c, kShareholder, "10000008", '1', 0.1234, 2));
    ASSERT_TRUE(c.log.waitCount("OnRtnTrade", 1));
    EXPECT_NEAR(9308.30, shortMargins(c)["10000008"], 1e-9) << "two contracts of 4,654.15";
}

// A premium is in whole fen too, whatever the contract's unit: 3 of
// 10000008 bought to open at 0.1234 cost 0.1234 x 3 x 10,265 = 3,800.103,
// that is 3,800.10, and 3 x 2.00 fees: 200,000.00 - 3,806.10 = 196,193.90,
// the same after a restart.
TEST_F(OptionDays, AnAdjustedContractsPremiumIsInWholeFen)
{
    const QJsonObject data = withAdjustedContract(weekendData());
    ASSERT_NO_FATAL_FAILURE(startOn(data, 2027, 1, 8));
    {
        Client& c = logIn();
        ASSERT_TRUE(kplsim::Control::setQuote("10000008", '1', 0.1234, 50, 50));
        ASSERT_EQ(0, order(c, kShareholder, "10000008", '0', 0.1234, 3));
        ASSERT_TRUE(c.log.waitCount("OnRtnTrade", 1));
        const auto funds = account(c);
        EXPECT_NEAR(196193.90, funds.UsefulMoney, 1e-6);
        EXPECT_NEAR(3800.10, funds.RoyaltyOut, 1e-6);
    }
    ASSERT_NO_FATAL_FAILURE(startOn(data, 2027, 1, 8));
    Client& c = logIn();
    EXPECT_NEAR(196193.90, account(c).UsefulMoney, 1e-6);
}

TEST_F(OptionDays, CarriedShortsAndLimitsFollowTheRuleAtTheDaysPreviousCloseWhateverThePath)
{
    // Monday as the client reads it.
    const auto expectMonday = [&](Client& c) {
        expectMargins(c, marginsOf(&Short::monday));
        const auto funds = account(c);
        EXPECT_NEAR(kMondayMargin, funds.CurrMargin, 1e-6);
        EXPECT_NEAR(kMondayAvailable, funds.UsefulMoney, 1e-6);
        EXPECT_NEAR(kFridayAvailable + kFridayMargin, funds.PreDeposit, 1e-6) << "the balance the day starts from";
        auto records = contracts(c);
        for (const Contract& k : kContracts) {
            SCOPED_TRACE(k.id);
            const CMIRUMkplSPSecurityField& r = records[k.id];
            EXPECT_NEAR(k.friClose, r.PreSettlementPrice, 1e-9);
            EXPECT_NEAR(k.monUpper, r.UpperLimitPrice, 1e-9);
            EXPECT_NEAR(k.monLower, r.LowerLimitPrice, 1e-9);
            kplsim::Quote q;
            ASSERT_TRUE(kplsim::Core::instance().quote(k.id, '1', &q));
            EXPECT_NEAR(k.monUpper, q.upperLimitPrice, 1e-9);
            EXPECT_NEAR(k.monLower, q.lowerLimitPrice, 1e-9);
        }
        EXPECT_NEAR(5980.00, records["10000001"].MarginUnit, 1e-6) << "one contract at the previous settlement";
    };

    enum class Path { LiveRoll, StartOnMonday, RestartAfterLiveRoll };
    const struct {
        const char* what;
        Path path;
    } paths[] = {{"a live roll", Path::LiveRoll},
                 {"a start on Monday", Path::StartOnMonday},
                 {"a restart on Monday after a live roll", Path::RestartAfterLiveRoll}};
    const QJsonObject data = weekendData();
    for (const auto& path : paths) {
        SCOPED_TRACE(path.what);
        emptyFolder();
        ASSERT_NO_FATAL_FAILURE(startOn(data, 2027, 1, 8));
        {
            Client& c = logIn();
            auto records = contracts(c);
            for (const Contract& k : kContracts) {
                SCOPED_TRACE(k.id);
                EXPECT_NEAR(k.friUpper, records[k.id].UpperLimitPrice, 1e-9);
                EXPECT_NEAR(k.friLower, records[k.id].LowerLimitPrice, 1e-9);
            }
            ASSERT_NO_FATAL_FAILURE(sellShortsAndClose(c));
            if (path.path != Path::StartOnMonday) {
                m_clock.at(2027, 1, 11);
                ASSERT_EQ("20270111", kplsim::Core::instance().tradingDay());
                // The session's answers come after it kept the rolled day.
                expectMonday(c);
            }
        }
        if (path.path != Path::LiveRoll) {
            quit();
            ASSERT_NO_FATAL_FAILURE(startOn(data, 2027, 1, 11));
            expectMonday(logIn());
        }
        Client& c = m_clients.back();
        // Outside the limits by a tick is refused, at them taken.
        EXPECT_EQ(kplsim::kErrPriceLimit, order(c, kShareholder, "10000002", '0', 0.7401));
        EXPECT_EQ(kplsim::kErrPriceLimit, order(c, kShareholder, "10000003", '1', 0.0599));
        EXPECT_EQ(kplsim::kErrPriceLimit, order(c, kShareholder, "10000005", '0', 0.2311));
        EXPECT_EQ(0, order(c, kShareholder, "10000002", '0', 0.7400));
        EXPECT_EQ(0, order(c, kShareholder, "10000003", '1', 0.0600));
        // A short opened on Monday holds, and its order freezes, the rule at
        // Monday's p and S whatever its price: 10000002 (K 2.50, p 0.45, in
        // the money) [0.45 + max(0.348 - 0, 0.203)] x 10,000 = 7,980.00 (at
        // its limit 0.50 it would be 8,480.00, at its fill 0.52 8,680.00).
        const double frozen = account(c).FrozenCash;
        EXPECT_EQ(0, order(c, kShareholder, "10000002", '1', 0.5000));
        EXPECT_NEAR(frozen + 7980.00, account(c).FrozenCash, 1e-6) << "resting above the bid";
        ASSERT_TRUE(kplsim::Control::setQuote("10000002", '1', 0.5200, 50, 50));
        EXPECT_NEAR(7980.00, shortMargins(c)["10000002"], 1e-6);
        EXPECT_NEAR(frozen, account(c).FrozenCash, 1e-6);
        quit();
    }
}

// A day between taken back at a later start margins its shorts at the
// closes its live roll margined them at, its underlying's among them, so
// its trades fit the money they had; so does a restart within the next day,
// when the day before it is a kept close between kept closes. Monday after
// the live roll: 43 calls 10000002 bought at 0.45 (193,500.00 + 86.00) and
// one put 10000004 at 0.09 (900.00 + 2.00) leave 194,764.00 - 193,586.00 -
// 902.00 = 276.00. Monday closes with 510050 at 3.00 (12% x S = 0.36, 7% x
// S = 0.21) and 10000003 at 0.25; Tuesday holds
//   10000001 [0.25 + max(0.36 - 0, 0.21)] x 10,000             = 6,100.00
//   10000003 min{0.25 + max(0.36 - 0, 0.224), 3.20} x 20,000   = 12,200.00
//   10000004 min{0.09 + max(0.36 - 0.50, 0.175), 2.50} x 10,000 = 2,650.00
//   10000005 [0.001 + max(0.36 - 0.50, 0.21)] x 10,000         = 2,110.00
// = 23,060.00 of the 276.00 + 23,930.00 = 24,206.00 Monday ended with:
// 1,146.00 available. (Margined at Tuesday's 3.00 instead of Friday's
// 2.90, Monday would have had 430.00 less, and its put would not fit.)
// With 10000003 closing Monday at 0.32 instead, Tuesday's margin call
//   10000003 min{0.32 + max(0.36 - 0, 0.224), 3.20} x 20,000   = 13,600.00
// takes 24,460.00 of the 24,206.00: -254.00 available. (Friday margined at
// those prices would leave Monday 530.00 less.)
TEST_F(OptionDays, ADayBetweenTakenBackLaterMarginsItsShortsAsItsLiveRollDid)
{
    const struct {
        double putClose;
        double putMargin;
        double margin;
        double available;
    } cases[] = {{0.25, 12200.00, 23060.00, 1146.00}, {0.32, 13600.00, 24460.00, -254.00}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.putClose);
        emptyFolder();
        ASSERT_NO_FATAL_FAILURE(startOn(weekendData(), 2027, 1, 8));
        {
            Client& c = logIn();
            ASSERT_NO_FATAL_FAILURE(sellShortsAndClose(c));
            m_clock.at(2027, 1, 11);
            ASSERT_EQ("20270111", kplsim::Core::instance().tradingDay());
            ASSERT_NEAR(kMondayAvailable, account(c).UsefulMoney, 1e-6);
            ASSERT_TRUE(kplsim::Control::setQuote("10000002", '1', 0.45, 50, 50));
            ASSERT_EQ(0, order(c, kShareholder, "10000002", '0', 0.45, 43));
            ASSERT_TRUE(kplsim::Control::setQuote("10000004", '1', 0.09, 50, 50));
            ASSERT_EQ(0, order(c, kShareholder, "10000004", '0', 0.09));
            ASSERT_TRUE(c.log.waitCount("OnRtnTrade", 5));
            ASSERT_NEAR(276.00, account(c).UsefulMoney, 1e-6);
            ASSERT_EQ(2, kplsim::Control::setQuotes({{"510050", '1', 3.00}, {"10000003", '1', k.putClose}}));
        }
        for (const char* start : {"the first start on Tuesday", "a restart within Tuesday"}) {
            SCOPED_TRACE(start);
            quit();
            ASSERT_NO_FATAL_FAILURE(startOn(weekendData(), 2027, 1, 12));
            Client& c = logIn();
            EXPECT_EQ("成功", m_login.errorMsg.toStdString()) << "nothing was set aside";
            expectMargins(c, {{"10000001", 6100.00}, {"10000003", k.putMargin}, {"10000004", 2650.00},
                              {"10000005", 2110.00}});
            const auto funds = account(c);
            EXPECT_NEAR(k.margin, funds.CurrMargin, 1e-6);
            EXPECT_NEAR(k.available, funds.UsefulMoney, 1e-6);
            EXPECT_NEAR(24206.00, funds.PreDeposit, 1e-6);
        }
        quit();
    }
}

// A short sold on a day taken back at a later start holds the margin it held
// live, at that day's own previous settlement and underlying close, so a day
// that ended with little money is taken back whole and closes as it closed
// live, however the later day is reached. Friday (S = 2.75: 12% x S = 0.33,
// 7% x S = 0.1925) sells 41 calls 10000001 (K 2.75, p 0.15) at 0.01, the
// order holding their margin
//   [0.15 + max(0.33 - 0, 0.1925)] x 10,000 = 4,800.00 a contract, 196,800.00
// of the 200,000.00; the premiums bring 41 x (100.00 - 2.00) = 4,018.00, so
// 7,218.00 is left beside 213,400.00 of margin (16,600.00 the file's puts
// 10000003 hold). At Monday's S = 2.90 (12% x S = 0.348) and p = Friday's
// close 0.15 the sale would take [0.15 + 0.348] x 10,000 x 41 = 204,180.00:
// 162.00 more than there was. Friday closes with 510050 at 2.90, 10000001
// at 0.15 and 10000003 at 0.35; Monday holds
//   10000001 [0.15 + max(0.348 - 0, 0.203)] x 10,000 x 41     = 204,180.00
//   10000003 min{0.35 + max(0.348 - 0, 0.224), 3.20} x 20,000 = 13,960.00
// = 218,140.00 of the 220,618.00 Friday ended with: 2,478.00 available.
// Friday's 总资产 is 220,618.00 less the shorts at their closes (61,500.00
// and 7,000.00): 152,118.00. Monday, unmoved, closes where it opened, so
// Tuesday holds the same.
TEST_F(OptionDays, AShortSoldOnADayTakenBackLaterHoldsTheMarginOfItsOwnDay)
{
    const auto sellFriday = [&](Client& c) {
        ASSERT_TRUE(kplsim::Control::setQuote("10000001", '1', 0.01, 100, 100));
        ASSERT_EQ(0, order(c, kShareholder, "10000001", '1', 0.01, 41));
        ASSERT_TRUE(c.log.waitCount("OnRtnTrade", 1));
        expectMargins(c, {{"10000001", 196800.00}, {"10000003", 16600.00}});
        const auto funds = account(c);
        EXPECT_NEAR(7218.00, funds.UsefulMoney, 1e-6);
        EXPECT_NEAR(213400.00, funds.CurrMargin, 1e-6);
        ASSERT_EQ(3, kplsim::Control::setQuotes({{"510050", '1', 2.90}, {"10000001", '1', 0.15},
                                                 {"10000003", '1', 0.35}}));
    };
    const auto expectNextDay = [&](Client& c) {
        expectMargins(c, {{"10000001", 204180.00}, {"10000003", 13960.00}});
        const auto funds = account(c);
        EXPECT_NEAR(218140.00, funds.CurrMargin, 1e-6);
        EXPECT_NEAR(2478.00, funds.UsefulMoney, 1e-6);
        EXPECT_NEAR(220618.00, funds.PreDeposit, 1e-6);
    };
    const QString fridayFile = m_flow.path() + QStringLiteral("/history_930001_20270108.json");
    const auto fridayClose = [&] {
        QFile f(fridayFile);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "Friday is closed";
        return f.readAll();
    };

    enum class Path { LiveRoll, RestartAfterLiveRoll, StartOnMonday, RestartOnTuesday };
    const struct {
        const char* what;
        Path path;
    } paths[] = {{"a live roll", Path::LiveRoll},
                 {"a restart on Monday after a live roll", Path::RestartAfterLiveRoll},
                 {"a start on Monday", Path::StartOnMonday},
                 {"a restart within Tuesday, Friday's market gone", Path::RestartOnTuesday}};
    QByteArray liveFriday;
    for (const auto& path : paths) {
        SCOPED_TRACE(path.what);
        emptyFolder();
        ASSERT_NO_FATAL_FAILURE(startOn(weekendData(), 2027, 1, 8));
        {
            Client& c = logIn();
            ASSERT_NO_FATAL_FAILURE(sellFriday(c));
            if (path.path == Path::LiveRoll || path.path == Path::RestartAfterLiveRoll) {
                m_clock.at(2027, 1, 11);
                ASSERT_EQ("20270111", kplsim::Core::instance().tradingDay());
                expectNextDay(c);
            }
        }
        if (path.path != Path::LiveRoll) {
            quit();
            ASSERT_NO_FATAL_FAILURE(startOn(weekendData(), 2027, 1, 11));
            Client& c = logIn();
            EXPECT_EQ("成功", m_login.errorMsg.toStdString()) << "nothing was set aside";
            expectNextDay(c);
        }
        if (path.path == Path::RestartOnTuesday) {
            for (int start = 0; start < 2; ++start) {
                quit();
                ASSERT_NO_FATAL_FAILURE(startOn(weekendData(), 2027, 1, 12));
                Client& c = logIn();
                EXPECT_EQ("成功", m_login.errorMsg.toStdString()) << "nothing was set aside";
                expectNextDay(c);
            }
            EXPECT_FALSE(QFile::exists(m_flow.path() + QStringLiteral("/market_20270108.json")));
        }
        quit();
        const QByteArray friday = fridayClose();
        if (path.path == Path::LiveRoll) {
            liveFriday = friday;
            const QJsonObject capital = QJsonDocument::fromJson(friday)
                                            .object()
                                            .value("sections")
                                            .toObject()
                                            .value("capital")
                                            .toArray()
                                            .at(0)
                                            .toObject();
            EXPECT_NEAR(220618.00, capital.value("CustomerFund").toDouble(), 1e-6);
            EXPECT_NEAR(152118.00, capital.value("TotalAsset").toDouble(), 1e-6);
        }
        EXPECT_EQ(liveFriday, friday) << "Friday closes as it closed live";
    }
}

// The same for a short opened the day after a day that ended flat, taken
// back once its own market file is gone: the day it follows closed at
// 510050's price. The account, without the file's puts, ends Friday flat
// with 510050 at 2.90 and sells on Monday (S = 2.90: 12% x S = 0.348, 7% x S
// = 0.203) 93 calls 10000005 (K 3.50, 虚值 0.60) at 0.01, the order holding
//   [0.01 + max(0.348 - 0.60, 0.203)] x 10,000 = 2,130.00 a contract, 198,090.00
// of the 200,000.00; the premiums bring 93 x (100.00 - 2.00) = 9,114.00, so
// 11,024.00 is left. Monday closes with 10000005 at 0.001, Tuesday with
// 510050 at 3.10 (12% x S = 0.372, 7% x S = 0.217, 虚值 0.40); Tuesday holds
//   [0.001 + max(0.348 - 0.60, 0.203)] x 10,000 x 93 = 189,720.00,
// Wednesday
//   [0.001 + max(0.372 - 0.40, 0.217)] x 10,000 x 93 = 202,740.00
// of the 209,114.00: 6,374.00 available. Had Monday's sale been margined at
// Wednesday's S = 3.10, [0.01 + 0.217] x 10,000 x 93 = 211,110.00 would have
// been 1,996.00 more than there was.
TEST_F(OptionDays, AShortOpenedAfterAFlatDayHoldsItsOwnDaysMarginOnceItsMarketIsGone)
{
    QJsonObject data = weekendData();
    QJsonArray accounts = data.value("accounts").toArray();
    for (int i = 0; i < accounts.size(); ++i) {
        QJsonObject a = accounts[i].toObject();
        if (a.value("investorId").toString() == QLatin1String("930001")) {
            a.remove("positions");
            accounts[i] = a;
        }
    }
    data.insert("accounts", accounts);
    emptyFolder();
    ASSERT_NO_FATAL_FAILURE(startOn(data, 2027, 1, 8));
    {
        Client& c = logIn();
        ASSERT_TRUE(kplsim::Control::setQuote("510050", '1', 2.90));
        m_clock.at(2027, 1, 11);
        ASSERT_EQ("20270111", kplsim::Core::instance().tradingDay());
        ASSERT_TRUE(kplsim::Control::setQuote("10000005", '1', 0.01, 100, 100));
        ASSERT_EQ(0, order(c, kShareholder, "10000005", '1', 0.01, 93));
        ASSERT_TRUE(c.log.waitCount("OnRtnTrade", 1));
        expectMargins(c, {{"10000005", 198090.00}});
        EXPECT_NEAR(11024.00, account(c).UsefulMoney, 1e-6);
        ASSERT_TRUE(kplsim::Control::setQuote("10000005", '1', 0.001));
        m_clock.at(2027, 1, 12);
        ASSERT_EQ("20270112", kplsim::Core::instance().tradingDay());
        expectMargins(c, {{"10000005", 189720.00}});
        ASSERT_TRUE(kplsim::Control::setQuote("510050", '1', 3.10));
        m_clock.at(2027, 1, 13);
        ASSERT_EQ("20270113", kplsim::Core::instance().tradingDay());
    }
    // The session's roll into Wednesday keeps Tuesday's market alone.
    const QString monday = m_flow.path() + QStringLiteral("/market_20270111.json");
    EXPECT_TRUE(lantest::waitFor([&] { return !QFile::exists(monday); }));
    for (const char* start : {"a start on Wednesday", "a restart within Wednesday"}) {
        SCOPED_TRACE(start);
        quit();
        ASSERT_NO_FATAL_FAILURE(startOn(data, 2027, 1, 13));
        Client& c = logIn();
        EXPECT_EQ("成功", m_login.errorMsg.toStdString()) << "nothing was set aside";
        expectMargins(c, {{"10000005", 202740.00}});
        const auto funds = account(c);
        EXPECT_NEAR(202740.00, funds.CurrMargin, 1e-6);
        EXPECT_NEAR(6374.00, funds.UsefulMoney, 1e-6);
        EXPECT_NEAR(209114.00, funds.PreDeposit, 1e-6);
    }
}

// The default data's chain: its first day's limits are what the counter's
// rule gives where the file names none, and the issue's own Thursday short
// of 10000005 and the file's 10000006 carry into Friday by the rule.
TEST_F(OptionDays, TheDefaultChainKeepsTheRuleFromTheFirstDayToTheNext)
{
    QFile f(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data/api/kpl/sim/broker.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject shipped = QJsonDocument::fromJson(f.readAll()).object();
    std::map<std::string, std::pair<double, double>> fileLimits;
    QJsonObject data = shipped;
    QJsonArray options = data.value("options").toArray();
    for (int i = 0; i < options.size(); ++i) {
        QJsonObject o = options[i].toObject();
        fileLimits[o.value("id").toString().toStdString()] = {o.value("upper").toDouble(),
                                                              o.value("lower").toDouble()};
        o.remove("upper");
        o.remove("lower");
        options[i] = o;
    }
    data.insert("options", options);
    ASSERT_EQ(32u, fileLimits.size());
    ASSERT_NO_FATAL_FAILURE(startOn(data, 2027, 1, 7));
    for (const auto& r : kplsim::Core::instance().securities()) {
        if (!r.isOption)
            continue;
        SCOPED_TRACE(r.securityId);
        EXPECT_NEAR(fileLimits[r.securityId].first, r.upperLimit, 1e-9);
        EXPECT_NEAR(fileLimits[r.securityId].second, r.lowerLimit, 1e-9);
    }

    // Thursday: 10000005 (K 5.00, previous settlement 0.5721) sold at
    // 0.5704 with 510050 at 5.521 holds [0.5721 + 0.66252] x 10,000 =
    // 12,346.20 (at its fill price it would be 12,329.20); the day closes
    // with 510050 at 5.524, 10000005 at 0.5726 and 10000006 at 0.6396.
    ASSERT_NO_FATAL_FAILURE(startOn(shipped, 2027, 1, 7));
    Client& c = logIn("tcp://127.0.0.1:17201", "300001", "444444");
    ASSERT_TRUE(kplsim::Control::setQuote("10000005", '1', 0.5704, 50, 50));
    ASSERT_EQ(0, order(c, "A003000013", "10000005", '1', 0.5704));
    ASSERT_TRUE(c.log.waitCount("OnRtnTrade", 1));
    EXPECT_NEAR(12346.20, shortMargins(c)["10000005"], 1e-6);
    ASSERT_EQ(3, kplsim::Control::setQuotes({{"510050", '1', 5.524}, {"10000005", '1', 0.5726},
                                             {"10000006", '1', 0.6396}}));

    // Friday: 12% x 5.524 = 0.66288 over 7%; both calls are in the money.
    //   10000005 [0.5726 + 0.66288] x 10,000     = 12,354.80
    //   10000006 [0.6396 + 0.66288] x 5 x 10,000 = 65,124.00
    //   10000005 涨停 0.5726 + max(0.02762, 10% x min(6.048, 5.524)) = 1.1250
    //            跌停 0.5726 - 0.5524                                 = 0.0202
    m_clock.at(2027, 1, 8);
    ASSERT_EQ("20270108", kplsim::Core::instance().tradingDay());
    const auto margins = shortMargins(c);
    EXPECT_NEAR(12354.80, margins.at("10000005"), 1e-6);
    EXPECT_NEAR(65124.00, margins.at("10000006"), 1e-6);
    const CMIRUMkplSPSecurityField call = contracts(c)["10000005"];
    EXPECT_NEAR(1.1250, call.UpperLimitPrice, 1e-9);
    EXPECT_NEAR(0.0202, call.LowerLimitPrice, 1e-9);
    EXPECT_EQ(kplsim::kErrPriceLimit, order(c, "A003000013", "10000005", '0', 1.1251));
}

// A trade taken back moves what its record says it moved, whatever the data
// file says of its contract since. Friday at a unit of 10,000: 3 of
// 10000008 bought to open at 0.1234, 0.1234 x 3 x 10,000 = 3,702.00, and 3
// x 2.00 fees: 200,000.00 - 3,708.00 = 196,292.00. The file then gives the
// contract the adjusted unit 10,265 (which would make it 3,800.10): a
// restart the same day and Monday's start take Friday back as it ran.
TEST_F(OptionDays, ATradeTakenBackMovesWhatItsRecordKeepsWhateverTheUnitOnFileSince)
{
    const QJsonObject adjusted = withAdjustedContract(weekendData());
    QJsonObject before = adjusted;
    QJsonArray options = before.value("options").toArray();
    QJsonObject contract = options.last().toObject();
    contract.insert("multiplier", 10000);
    options[options.size() - 1] = contract;
    before.insert("options", options);
    ASSERT_NO_FATAL_FAILURE(startOn(before, 2027, 1, 8));
    {
        Client& c = logIn();
        ASSERT_TRUE(kplsim::Control::setQuote("10000008", '1', 0.1234, 50, 50));
        ASSERT_EQ(0, order(c, kShareholder, "10000008", '0', 0.1234, 3));
        ASSERT_TRUE(c.log.waitCount("OnRtnTrade", 1));
        EXPECT_NEAR(196292.00, account(c).UsefulMoney, 1e-6);
    }
    for (const int day : {8, 11}) {
        SCOPED_TRACE(day);
        ASSERT_NO_FATAL_FAILURE(startOn(adjusted, 2027, 1, day));
        Client& c = logIn();
        EXPECT_EQ(QStringLiteral("成功"), m_login.errorMsg);
        EXPECT_NEAR(196292.00, account(c).UsefulMoney, 1e-6);
    }
    // Friday's 历史交割单 gives the amount it moved.
    const QJsonArray deliveries =
        kplsim::Core::instance().journalledHistory("930001").value(QLatin1String("deliveries")).toArray();
    ASSERT_EQ(1, deliveries.size());
    EXPECT_NEAR(3702.00, deliveries[0].toObject().value("TradeAmount").toDouble(), 1e-9);
}

} // namespace

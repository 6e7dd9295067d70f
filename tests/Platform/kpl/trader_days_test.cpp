// The counter across trading days: a start on a later day takes the
// journalled days back and rolls each on as a live roll does (money, bank,
// holdings with their cost, debts with their interest and the shares they
// owe), and the closed days appear in the history.

#include "KplSimJournal.h"
#include "MiruCreditTraderApi.h"
#include "trader_stock_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MIRUCREDITAPI {
#include "trader_recorder.inc"
#include "trader_credit_recorder.inc"
}

using namespace tradertest;

namespace {

namespace C = MIRUCREDITAPI;
using namespace MIRUSTOCKAPI;

// The data with 920001's credit section changed.
QJsonObject withCreditOf920001(QJsonObject data, const std::function<void(QJsonObject&)>& change)
{
    QJsonArray accounts = data.value("accounts").toArray();
    for (int i = 0; i < accounts.size(); ++i) {
        QJsonObject a = accounts[i].toObject();
        if (a.value("investorId").toString() != QLatin1String("920001"))
            continue;
        QJsonObject credit = a.value("credit").toObject();
        change(credit);
        a.insert("credit", credit);
        accounts[i] = a;
    }
    data.insert("accounts", accounts);
    return data;
}

// The fixture's data, its day taken from the program clock, the first
// data debt (5,000 owed; at 7.2% 1.00 a day) and the debts trades open
// given yearly rates.
QJsonObject multiDayData(double firstDebtRate = 0.072)
{
    QFile f(lantest::fixturePath("Platform/kpl", "trader_broker.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QJsonObject data = QJsonDocument::fromJson(f.readAll()).object();
    data.remove(QStringLiteral("tradingDay"));
    return withCreditOf920001(data, [&](QJsonObject& credit) {
        QJsonArray debts = credit.value("debts").toArray();
        QJsonObject first = debts[0].toObject();
        first.insert("rate", firstDebtRate);
        debts[0] = first;
        credit.insert("debts", debts);
        credit.insert("cashRate", 0.036);
        credit.insert("stockRate", 0.072);
    });
}

// The same without 920001's data debt.
QJsonObject withoutDataDebts()
{
    return withCreditOf920001(multiDayData(), [](QJsonObject& credit) { credit.insert("debts", QJsonArray()); });
}

// 600100 at 10.00 with room to trade, 600200 at 5.00.
void evenQuotes()
{
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    ASSERT_TRUE(kplsim::Control::setQuote("600200", '1', 5.00));
}

struct Money {
    double available = 0;
    double bank = 0;
};

struct Holding {
    int volume = 0;
    double cost = 0;
};

class CounterDays : public ::testing::Test {
protected:
    struct StockClient {
        Log log;
        Recorder spi{log};
        CMIRUMkplTraderApi* api = nullptr;
    };
    struct CreditClient {
        Log log;
        C::CreditRecorder spi{log};
        C::CMIRUMkplTraderApi* api = nullptr;
    };

    void SetUp() override
    {
        ASSERT_TRUE(m_stockFlow.isValid());
        ASSERT_TRUE(m_creditFlow.isValid());
    }
    void TearDown() override { quit(); }

    // A counter process started afresh on the data, on a day of the clock.
    void startOn(int y, int mo, int d, const QJsonObject& data = multiDayData())
    {
        quit();
        startCounter(data, m_data.path() + QStringLiteral("/broker.json"), m_clock, y, mo, d);
    }
    void quit()
    {
        for (StockClient& c : m_stock)
            c.api->Release();
        for (CreditClient& c : m_credit)
            c.api->Release();
        m_stock.clear();
        m_credit.clear();
    }

    // 910001 logged in on the stock flow folder (or another account of it).
    StockClient& stock(bool loginAccepted = true, const char* user = "910001", const char* password = "pass01")
    {
        m_stock.emplace_back();
        StockClient& c = m_stock.back();
        c.api = CMIRUMkplTraderApi::CreateMkplTraderApi(m_stockFlow.path().toLocal8Bit().constData(), true, '0', "",
                                                        false);
        c.api->RegisterSpi(&c.spi);
        c.api->RegisterFront(kStockFront);
        c.api->SetPrivateFlowMode(MIRUKPL::kFlowResume);
        c.api->Init();
        EXPECT_TRUE(c.log.waitCount("OnFrontConnected", 1));
        CMIRUMkplReqUserLoginField req{};
        fill(req.LogInAccount, user);
        fill(req.Password, password);
        const int id = ++m_req;
        EXPECT_EQ(0, c.api->ReqUserLogin(&req, id));
        EXPECT_TRUE(c.log.waitAnswer(id));
        m_stockLogin = c.log.forRequest(id).back();
        if (loginAccepted) {
            EXPECT_EQ(0, m_stockLogin.errorId) << m_stockLogin.errorMsg.toStdString();
        }
        return c;
    }
    CreditClient& credit()
    {
        m_credit.emplace_back();
        CreditClient& c = m_credit.back();
        c.api = C::CMIRUMkplTraderApi::CreateMkplTraderApi(m_creditFlow.path().toLocal8Bit().constData(), true, '0',
                                                           "");
        c.api->RegisterSpi(&c.spi);
        c.api->RegisterFront(kCreditFront);
        c.api->SetPrivateFlowMode(MIRUKPL::kFlowResume);
        c.api->Init();
        EXPECT_TRUE(c.log.waitCount("OnFrontConnected", 1));
        C::CMIRUMkplReqUserLoginField req{};
        fill(req.LogInAccount, "920001");
        fill(req.Password, "pass02");
        const int id = ++m_req;
        EXPECT_EQ(0, c.api->ReqUserLogin(&req, id));
        EXPECT_TRUE(c.log.waitAnswer(id));
        m_creditLogin = c.log.forRequest(id).back();
        EXPECT_EQ(0, m_creditLogin.errorId) << m_creditLogin.errorMsg.toStdString();
        return c;
    }

    // An empty stock flow folder and a counter started on it on Friday 8
    // January, 600100 at 10.00.
    void startFridayAfresh()
    {
        QDir(m_stockFlow.path()).removeRecursively();
        QDir().mkpath(m_stockFlow.path());
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    }

    // An order; the error of its answer.
    template <class Client, class Input>
    int send(Client& c, char dir, double price, int volume, const char* shareholder, const char* security = "600100",
             char exchange = '1')
    {
        auto o = limitOrder<Input>(security, exchange, shareholder, dir, price, volume, ++m_ref);
        const int id = ++m_req;
        EXPECT_EQ(0, c.api->ReqOrderInsert(&o, id));
        EXPECT_TRUE(lantest::waitFor([&] { return !c.log.forRequest(id).empty(); }));
        return c.log.forRequest(id).empty() ? -1 : c.log.forRequest(id)[0].errorId;
    }
    int buy(StockClient& c, double price, int volume)
    {
        return send<StockClient, CMIRUMkplInputOrderField>(c, '0', price, volume, "A91000100");
    }
    int sell(StockClient& c, double price, int volume)
    {
        return send<StockClient, CMIRUMkplInputOrderField>(c, '1', price, volume, "A91000100");
    }
    int creditOrder(CreditClient& c, char dir, double price, int volume)
    {
        return send<CreditClient, C::CMIRUMkplInputOrderField>(c, dir, price, volume, "A92000100");
    }
    // Orders of the ETF 510050 (tick 0.001).
    int etf(StockClient& c, char dir, double price, int volume)
    {
        return send<StockClient, CMIRUMkplInputOrderField>(c, dir, price, volume, "A91000100", "510050");
    }
    int creditEtf(CreditClient& c, char dir, double price, int volume)
    {
        return send<CreditClient, C::CMIRUMkplInputOrderField>(c, dir, price, volume, "A92000100", "510050");
    }
    // Resting buys of 600100 @ 9.00 until one is refused: how many were
    // taken; *refused the refusal.
    int buysUntilRefused(StockClient& c, int volume, int* refused)
    {
        int accepted = 0;
        *refused = 0;
        for (int i = 0; i < 60 && *refused == 0; ++i) {
            const int error = buy(c, 9.00, volume);
            if (error == 0)
                ++accepted;
            else
                *refused = error;
        }
        return accepted;
    }
    // A bank transfer ('7' in, '6' out); the error of its answer.
    template <class Client, class Input>
    int bank(Client& c, char dir, double amount, const char* password, const char* bankPassword)
    {
        Input t{};
        t.TransferDirection = dir;
        t.Amount = amount;
        fill(t.AccountPassword, password);
        fill(t.BankPassword, bankPassword);
        const int id = ++m_req;
        EXPECT_EQ(0, c.api->ReqTransferFund(&t, id));
        EXPECT_TRUE(lantest::waitFor([&] { return !c.log.forRequest(id).empty(); }));
        return c.log.forRequest(id).empty() ? -1 : c.log.forRequest(id)[0].errorId;
    }
    int stockBank(StockClient& c, char dir, double amount)
    {
        return bank<StockClient, CMIRUMkplInputTransferFundField>(c, dir, amount, "pass01", "bankpw");
    }
    int creditBank(CreditClient& c, char dir, double amount)
    {
        return bank<CreditClient, C::CMIRUMkplInputTransferFundField>(c, dir, amount, "pass02", "pass02");
    }
    // A cash repayment (现金还款) naming no debt; the error of its answer.
    int repay(CreditClient& c, double amount)
    {
        return bank<CreditClient, C::CMIRUMkplInputTransferFundField>(c, 'f', amount, "pass02", "");
    }
    // Shares returned directly to a short debt.
    int giveBack(CreditClient& c, int volume, const std::string& debtNo)
    {
        C::CMIRUMkplInputCreditTransferField t{};
        t.ExchangeID = '1';
        fill(t.SecurityID, "600100");
        fill(t.ShareholderID, "A92000100");
        fill(t.OrderRefText, debtNo.c_str());
        t.TransferDirection = 'm';
        t.Volume = volume;
        const int id = ++m_req;
        EXPECT_EQ(0, c.api->ReqCreditTransfer(&t, id));
        EXPECT_TRUE(lantest::waitFor([&] { return !c.log.forRequest(id).empty(); }));
        return c.log.forRequest(id).empty() ? -1 : c.log.forRequest(id)[0].errorId;
    }

    static Money money(const char* investor, const char* bankPassword)
    {
        Money m;
        kplsim::AccountView v;
        EXPECT_TRUE(kplsim::Core::instance().accountByInvestor(investor, &v));
        m.available = v.funds.available;
        MIRUKPL::RspInquiryBankAccountFundBody b{};
        EXPECT_EQ(0, kplsim::TraderEngine::instance().bankBalance(investor, bankPassword, &b).errorId);
        m.bank = b.Balance;
        return m;
    }
    static Holding holding(const char* investor)
    {
        kplsim::AccountView v;
        EXPECT_TRUE(kplsim::Core::instance().accountByInvestor(investor, &v));
        for (const kplsim::Position& p : v.positions)
            if (p.securityId == "600100")
                return {kplsim::heldVolume(p), p.cost};
        return {};
    }
    static std::vector<MIRUKPL::CreditDebtBody> debts()
    {
        return kplsim::TraderEngine::instance().creditDebts("920001");
    }
    static QJsonArray history(const char* investor, const char* section)
    {
        return kplsim::Core::instance().journalledHistory(investor).value(QLatin1String(section)).toArray();
    }
    // The values of one field of a section's rows of a day (of one security
    // where it is named).
    static std::vector<double> column(const char* investor, const char* section, const char* dateField,
                                      const char* day, const char* field, const char* security = nullptr)
    {
        std::vector<double> out;
        for (const auto& v : history(investor, section)) {
            const QJsonObject row = v.toObject();
            if (row.value(QLatin1String(dateField)).toString() != QLatin1String(day))
                continue;
            if (security && row.value(QLatin1String("SecurityID")).toString() != QLatin1String(security))
                continue;
            out.push_back(row.value(QLatin1String(field)).toDouble());
        }
        return out;
    }

    // AnEarlierBuildsJournalOfAShortDebtSettledOwingInterestIsTakenBackOwingIt,
    // Friday's closes file of the earlier build kept or not.
    void earlierBuildsShortDebt(bool closesFileKept);

    QTemporaryDir m_data;
    QTemporaryDir m_stockFlow;
    QTemporaryDir m_creditFlow;
    Clock m_clock;
    std::deque<StockClient> m_stock;
    std::deque<CreditClient> m_credit;
    Ev m_stockLogin;
    Ev m_creditLogin;
    int m_req = 0;
    int m_ref = 0;
};

// Hand computation (commission 0.03%, at least 5.00; stamp tax 0.05% on
// sales; no transfer fee):
//   910001 starts with 100,000.00, bank 50,000.00, 1,000 of 600100 costing 9,500.00.
//   Fri 0108: bank in 10,000, out 2,500; buy 1,000 @ 10 (-10,005.00); sell
//     500 @ 10 (+4,992.50): 102,487.50, bank 42,500.00, 1,500 costing
//     19,505 x 1,500 / 2,000 = 14,628.75.
//   Mon 0111: buy 500 @ 10 (-5,005.00), bank in 1,000, a buy of 100 @ 9
//     left resting: 98,482.50, bank 41,500.00, 2,000 costing 19,633.75.
//   Tue 0112: sell 1,000 @ 10 (+9,990.00): 108,472.50, 1,000 costing 9,816.875.
//   920001 starts with 100,000.00, bank 1,000,000.00, 500 of 600100 costing
//     4,500.00, a financing debt of 5,000.00 at 7.2% (1.00 a day).
//   Fri 0108: margin buy 1,000 @ 10 (a debt of 10,005.00 at 3.6%), short
//     sale 500 @ 10 (owes 500 shares, a debt of 5,000.00 at 7.2%), bank in
//     3,000: 103,000.00, bank 997,000.00, 1,500 costing 14,505.00.
//   Mon 0111 (three calendar days of interest, 3.00 on each debt): 200
//     shares given back to the short debt: it owes 300 (3,000.00 unpaid,
//     0.60 a day); 1,300 costing 12,571.00.
//   Tue 0112 and Wed 0113 add a day's interest each.
TEST_F(CounterDays, ThreeTradingDaysWithARestartBetweenEachCarryEverything)
{
    // ---- Friday
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    {
        StockClient& s = stock();
        EXPECT_STREQ("20270108", m_stockLogin.as<CMIRUMkplRspUserLoginField>().TradingDay);
        EXPECT_EQ(0, stockBank(s, '7', 10000));
        EXPECT_EQ(0, stockBank(s, '6', 2500));
        EXPECT_EQ(0, buy(s, 10.00, 1000));
        EXPECT_EQ(0, sell(s, 10.00, 500));
        ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 2));
        CreditClient& c = credit();
        EXPECT_EQ(0, creditOrder(c, 'i', 10.00, 1000));
        EXPECT_EQ(0, creditOrder(c, 'j', 10.00, 500));
        EXPECT_EQ(0, creditBank(c, '7', 3000));
        ASSERT_TRUE(c.log.waitCount("OnRtnTrade", 2));
    }
    const Money friday = money("910001", "bankpw");
    EXPECT_NEAR(102487.50, friday.available, 1e-6);
    EXPECT_NEAR(42500.00, friday.bank, 1e-6);

    // ---- Monday, after a weekend
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
    std::string shortDebt;
    {
        StockClient& s = stock();
        EXPECT_STREQ("20270111", m_stockLogin.as<CMIRUMkplRspUserLoginField>().TradingDay);
        EXPECT_EQ(0, m_stockLogin.errorId);
        const Money m = money("910001", "bankpw");
        EXPECT_NEAR(102487.50, m.available, 1e-6);
        EXPECT_NEAR(42500.00, m.bank, 1e-6);
        const Holding h = holding("910001");
        EXPECT_EQ(1500, h.volume);
        EXPECT_NEAR(14628.75, h.cost, 1e-6);
        kplsim::AccountView v;
        ASSERT_TRUE(kplsim::Core::instance().accountByInvestor("910001", &v));
        ASSERT_EQ(1u, v.positions.size());
        EXPECT_EQ(1500, v.positions[0].history) << "yesterday's purchase is sellable today";
        EXPECT_NEAR(102487.50, v.funds.preDeposit, 1e-6);
        EXPECT_TRUE(kplsim::TraderEngine::instance().orders("910001").empty());

        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
        EXPECT_EQ(0, buy(s, 10.00, 500));
        EXPECT_EQ(0, stockBank(s, '7', 1000));
        EXPECT_EQ(0, buy(s, 9.00, 100));   // rests: 905.00 frozen until the day ends
        ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));

        credit();
        const Money cm = money("920001", "pass02");
        EXPECT_NEAR(103000.00, cm.available, 1e-6);
        EXPECT_NEAR(997000.00, cm.bank, 1e-6);
        const Holding ch = holding("920001");
        EXPECT_EQ(1500, ch.volume);
        EXPECT_NEAR(14505.00, ch.cost, 1e-6);
        const auto d = debts();
        ASSERT_EQ(3u, d.size());
        EXPECT_NEAR(5000.00, d[0].DebtAmount, 1e-6);
        EXPECT_NEAR(3.00, d[0].Interest, 1e-6);
        EXPECT_EQ('0', d[1].DebtType);
        EXPECT_NEAR(10005.00, d[1].DebtAmount, 1e-6);
        EXPECT_STREQ("20270108", d[1].OpenDate);
        EXPECT_NEAR(3.00, d[1].Interest, 1e-6);
        EXPECT_EQ('1', d[2].DebtType);
        EXPECT_EQ(500, d[2].DebtVolume - d[2].RepaidVolume) << "the shares owed stay owed";
        EXPECT_NEAR(3.00, d[2].Interest, 1e-6);
        shortDebt = kplsim::text(d[2].DebtNo);
        EXPECT_EQ(0, giveBack(m_credit.back(), 200, shortDebt));
    }

    // ---- Tuesday
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 12));
    {
        StockClient& s = stock();
        const Money m = money("910001", "bankpw");
        EXPECT_NEAR(98482.50, m.available, 1e-6) << "the resting order's freeze came back with the day";
        EXPECT_NEAR(41500.00, m.bank, 1e-6);
        const Holding h = holding("910001");
        EXPECT_EQ(2000, h.volume);
        EXPECT_NEAR(19633.75, h.cost, 1e-6);
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
        EXPECT_EQ(0, sell(s, 10.00, 1000));
        ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));

        credit();
        const Holding ch = holding("920001");
        EXPECT_EQ(1300, ch.volume);
        EXPECT_NEAR(12571.00, ch.cost, 1e-6);
        const auto d = debts();
        ASSERT_EQ(3u, d.size());
        EXPECT_EQ(300, d[2].DebtVolume - d[2].RepaidVolume);
        EXPECT_NEAR(4.00, d[0].Interest, 1e-6);
        EXPECT_NEAR(4.00, d[1].Interest, 1e-6);
        EXPECT_NEAR(3.60, d[2].Interest, 1e-6);
    }

    // ---- Wednesday: the three days are history
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 13));
    stock();
    credit();
    const Money m = money("910001", "bankpw");
    EXPECT_NEAR(108472.50, m.available, 1e-6);
    EXPECT_NEAR(41500.00, m.bank, 1e-6);
    const Holding h = holding("910001");
    EXPECT_EQ(1000, h.volume);
    EXPECT_NEAR(9816.875, h.cost, 1e-6);
    const auto d = debts();
    ASSERT_EQ(3u, d.size());
    EXPECT_NEAR(5.00, d[0].Interest, 1e-6);
    EXPECT_NEAR(5.00, d[1].Interest, 1e-6);
    EXPECT_NEAR(4.20, d[2].Interest, 1e-6);
    EXPECT_EQ(300, d[2].DebtVolume - d[2].RepaidVolume);

    // Every journalled day, with its orders, trades and close.
    struct DayRows {
        const char* day;
        size_t orders;
        size_t trades;
        int held;
        double cost;
        double customerFund;
        double dayProfit;   // the fees: the price stays at 10.00
    };
    const DayRows days[] = {
        {"20270108", 2, 2, 1500, 14628.75, 102487.50, -12.50},
        {"20270111", 2, 1, 2000, 19633.75, 98482.50, -5.00},
        {"20270112", 1, 1, 1000, 9816.88, 108472.50, -10.00},
    };
    for (const DayRows& r : days) {
        SCOPED_TRACE(r.day);
        EXPECT_EQ(r.orders, column("910001", "orders", "OrderDate", r.day, "LimitPrice").size());
        EXPECT_EQ(r.trades, column("910001", "trades", "TradeDate", r.day, "Price").size());
        EXPECT_EQ(r.trades, column("910001", "deliveries", "TradeDate", r.day, "TradePrice").size());
        const auto held = column("910001", "holds", "TradingDay", r.day, "Position");
        const auto cost = column("910001", "holds", "TradingDay", r.day, "PositionCost");
        ASSERT_EQ(1u, held.size());
        EXPECT_EQ(r.held, int(held[0]));
        EXPECT_NEAR(r.cost, cost[0], 1e-6);
        const auto fund = column("910001", "capital", "TradingDay", r.day, "CustomerFund");
        ASSERT_EQ(1u, fund.size());
        EXPECT_NEAR(r.customerFund, fund[0], 1e-6);
        const auto profit = column("910001", "capital", "TradingDay", r.day, "DayProfit");
        EXPECT_NEAR(r.dayProfit, profit[0], 1e-6);
        const auto end = column("910001", "profits", "EndDate", r.day, "EndPosition");
        ASSERT_EQ(1u, end.size());
        EXPECT_EQ(r.held, int(end[0]));
    }
    EXPECT_NEAR(10000.00, column("910001", "profits", "EndDate", "20270108", "OpenAmount")[0], 1e-6);
    EXPECT_NEAR(5000.00, column("910001", "profits", "EndDate", "20270108", "CloseAmount")[0], 1e-6);
    // Monday's close of the short debt: 500 owed, 200 given back, three days' interest.
    const auto shortVolume = column("920001", "debts", "TradingDate", "20270111", "ShortVolume");
    const auto repaid = column("920001", "debts", "TradingDate", "20270111", "RepaidVolume");
    const auto interest = column("920001", "debts", "TradingDate", "20270111", "DebtInterest");
    ASSERT_EQ(3u, shortVolume.size());
    EXPECT_EQ(500, int(shortVolume[2]));
    EXPECT_EQ(200, int(repaid[2]));
    EXPECT_NEAR(3.00, interest[2], 1e-6);
    EXPECT_EQ(3, history("920001", "capital").size());
    EXPECT_EQ(9, history("920001", "debts").size()) << "three debts at each close";

    // The fund flow chains from the first day's opening balance into today's.
    const double moves[] = {10000, -2500, -10005, 4992.5, -5005, 1000, 9990};
    const QJsonArray flow = history("910001", "fundDetails");
    ASSERT_EQ(int(std::size(moves)), flow.size());
    double balance = 100000.00;
    for (int i = 0; i < flow.size(); ++i) {
        const QJsonObject row = flow[i].toObject();
        SCOPED_TRACE(i);
        EXPECT_NEAR(moves[i], row.value("Deposit").toDouble() - row.value("Withdraw").toDouble(), 1e-6);
        balance += moves[i];
        EXPECT_NEAR(balance, row.value("FundBalance").toDouble(), 1e-6);
    }
    kplsim::AccountView v;
    ASSERT_TRUE(kplsim::Core::instance().accountByInvestor("910001", &v));
    EXPECT_NEAR(balance, v.funds.preDeposit, 1e-6) << "today opens where the flow ended";
}

} // namespace

namespace {

// A smaller cap stands for the journal's.
struct Cap {
    explicit Cap(long long bytes) : before(kplsim::FlowJournal::setMaxBytes(bytes)) {}
    ~Cap() { kplsim::FlowJournal::setMaxBytes(before); }
    long long before;
};

TEST_F(CounterDays, NearTheJournalsCapNewOrdersAndTransfersAreRefusedAndARestartTakesBackAllTheDay)
{
    const Cap cap(16 * 1024);
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
    StockClient& s = stock();
    int refused = 0;
    const int accepted = buysUntilRefused(s, 100, &refused);   // rests: one record each
    ASSERT_EQ(kplsim::kErrJournalFull, refused);
    // Each buy of one lot takes its return and keeps room for what it may
    // still bring, a trade, a return and its end: four records of 672
    // bytes, all within the cap with the journal's header of 24.
    EXPECT_EQ((16 * 1024 - 24) / (4 * 672), accepted);
    const auto answers = s.log.events("OnErrRtnOrderInsert");
    ASSERT_FALSE(answers.empty());
    EXPECT_TRUE(answers.back().errorMsg.contains(QStringLiteral("流水"))) << answers.back().errorMsg.toStdString();
    EXPECT_EQ(kplsim::kErrJournalFull, stockBank(s, '7', 1000));
    EXPECT_EQ(size_t(accepted), kplsim::TraderEngine::instance().orders("910001").size())
        << "a refused request leaves nothing in the day";

    // A live order can still be cancelled.
    CMIRUMkplInputOrderActionField cancel{};
    cancel.ExchangeID = '1';
    fill(cancel.OrderSysID, kplsim::TraderEngine::instance().orders("910001")[0].OrderSysID);
    cancel.ActionFlag = '0';
    ASSERT_EQ(0, s.api->ReqOrderAction(&cancel, ++m_req));
    ASSERT_TRUE(lantest::waitFor([&] {
        return kplsim::TraderEngine::instance().orders("910001")[0].OrderStatus == '6';
    }));
    const double available = money("910001", "bankpw").available;

    // The whole day comes back.
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
    stock();
    EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg) << "nothing was set aside";
    const auto orders = kplsim::TraderEngine::instance().orders("910001");
    ASSERT_EQ(size_t(accepted), orders.size());
    EXPECT_EQ('6', orders[0].OrderStatus);
    EXPECT_NEAR(available, money("910001", "bankpw").available, 1e-6);
}

// What resting orders bring after the last request the day took (their
// cancels, their fills a lot at a time) has its room within the cap: a
// restart takes the whole day back.
TEST_F(CounterDays, WhatRestingOrdersBringAfterTheLastRequestTakenStaysWithinTheCap)
{
    const Cap cap(16 * 1024);
    enum End { Cancelled, FilledLotByLot };
    const struct {
        const char* what;
        End end;
    } cases[] = {{"all cancelled", Cancelled}, {"filled a lot at a time by a falling market", FilledLotByLot}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
        StockClient& s = stock();
        int refused = 0;
        const int accepted = buysUntilRefused(s, 200, &refused);   // two lots each, resting
        ASSERT_EQ(kplsim::kErrJournalFull, refused);
        // Its return, and room for two fills (a trade and a return each) and its end.
        EXPECT_EQ((16 * 1024 - 24) / (6 * 672), accepted);

        const auto resting = kplsim::TraderEngine::instance().orders("910001");
        ASSERT_EQ(size_t(accepted), resting.size());
        if (c.end == Cancelled) {
            for (const auto& o : resting) {
                CMIRUMkplInputOrderActionField cancel{};
                cancel.ExchangeID = '1';
                fill(cancel.OrderSysID, o.OrderSysID);
                cancel.ActionFlag = '0';
                ASSERT_EQ(0, s.api->ReqOrderAction(&cancel, ++m_req));
            }
            ASSERT_TRUE(s.log.waitCount("OnRtnOrder", size_t(2 * accepted)));
        } else {
            // One lot on offer at a time.
            for (int i = 0; i < 2 * accepted; ++i)
                ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 9.00, 100, 100));
            ASSERT_TRUE(s.log.waitCount("OnRtnTrade", size_t(2 * accepted)));
        }
        const Money live = money("910001", "bankpw");
        const Holding held = holding("910001");
        const auto orders = kplsim::TraderEngine::instance().orders("910001");
        const size_t trades = kplsim::TraderEngine::instance().trades("910001").size();
        EXPECT_LE(QFileInfo(m_stockFlow.path() + QStringLiteral("/private_910001_20270108.flow")).size(), 16 * 1024);

        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
        stock();
        EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg) << "nothing was set aside";
        EXPECT_NEAR(live.available, money("910001", "bankpw").available, 1e-6);
        EXPECT_EQ(held.volume, holding("910001").volume);
        EXPECT_NEAR(held.cost, holding("910001").cost, 1e-6);
        const auto back = kplsim::TraderEngine::instance().orders("910001");
        ASSERT_EQ(orders.size(), back.size());
        for (size_t i = 0; i < back.size(); ++i) {
            EXPECT_EQ(orders[i].OrderStatus, back[i].OrderStatus) << i;
            EXPECT_EQ(orders[i].VolumeTraded, back[i].VolumeTraded) << i;
        }
        EXPECT_EQ(trades, kplsim::TraderEngine::instance().trades("910001").size());
        quit();
    }
}

TEST_F(CounterDays, OrdersTheDaysEndCancelledOweTheNextDaysJournalNothing)
{
    const Cap cap(16 * 1024);
    ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
    StockClient& s = stock();
    int refused = 0;
    const int friday = buysUntilRefused(s, 200, &refused);
    ASSERT_EQ(kplsim::kErrJournalFull, refused);

    // The roll reaches the session before any record of Monday.
    m_clock.at(2027, 1, 11);
    kplsim::Core::instance().tradingDay();
    const QString monday = m_stockFlow.path() + QStringLiteral("/private_910001_20270111.flow");
    ASSERT_TRUE(lantest::waitFor([&] { return QFile::exists(monday); }));
    EXPECT_TRUE(kplsim::TraderEngine::instance().orders("910001").empty());
    EXPECT_EQ(friday, buysUntilRefused(s, 200, &refused)) << "Monday's journal has its whole room";
    EXPECT_EQ(kplsim::kErrJournalFull, refused);
    quit();
}

// A file system of little room for the journals: what they write or set
// aside beyond what their files hold draws on what is free, a cut gives it
// back. One that sets nothing aside refuses the reservation as such do.
class SmallDisk {
public:
    SmallDisk(long long free, bool reserves)
    {
        static const kplsim::FlowJournal::FileCalls calls{&SmallDisk::write, &SmallDisk::reserve,
                                                          &SmallDisk::truncate, &SmallDisk::available};
        {
            std::lock_guard<std::mutex> g(s_mutex);
            s_free = free;
            s_reserves = reserves;
            s_reservedTo.clear();
        }
        m_before = kplsim::FlowJournal::setFileCalls(&calls);
    }
    ~SmallDisk() { kplsim::FlowJournal::setFileCalls(m_before); }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    static void setFree(long long bytes)
    {
        std::lock_guard<std::mutex> g(s_mutex);
        s_free = bytes;
    }

private:
    // What a file holds of the disk: its bytes and the room set aside beyond.
    static long long heldLocked(const struct stat& st)
    {
        const auto it = s_reservedTo.find(st.st_ino);
        return std::max<long long>(st.st_size, it == s_reservedTo.end() ? 0 : it->second);
    }
    static ssize_t write(int fd, const void* data, size_t size)
    {
        std::lock_guard<std::mutex> g(s_mutex);
        struct stat st{};
        if (::fstat(fd, &st) != 0)
            return -1;
        // Journals append: what passes what the file holds takes free room.
        const long long held = heldLocked(st);
        long long n = (long long)(size);
        if (st.st_size + n - held > s_free)
            n = held + s_free - st.st_size;
        if (n <= 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t w = ::write(fd, data, size_t(n));
        if (w > 0)
            s_free -= std::max<long long>(0, st.st_size + w - held);
        return w;
    }
    static int reserve(int fd, off_t offset, off_t length)
    {
        std::lock_guard<std::mutex> g(s_mutex);
        if (!s_reserves) {
            errno = EOPNOTSUPP;
            return -1;
        }
        struct stat st{};
        if (::fstat(fd, &st) != 0)
            return -1;
        const long long more = offset + length - heldLocked(st);
        if (more > s_free) {
            errno = ENOSPC;
            return -1;
        }
        if (more > 0) {
            s_free -= more;
            s_reservedTo[st.st_ino] = offset + length;
        }
        return 0;
    }
    static int truncate(int fd, off_t length)
    {
        std::lock_guard<std::mutex> g(s_mutex);
        struct stat st{};
        if (::fstat(fd, &st) != 0)
            return -1;
        const long long held = heldLocked(st);
        if (::ftruncate(fd, length) != 0)
            return -1;
        s_free += std::max<long long>(0, held - length);
        s_reservedTo.erase(st.st_ino);
        return 0;
    }
    static long long available(int)
    {
        std::lock_guard<std::mutex> g(s_mutex);
        return s_free;
    }

    static inline std::mutex s_mutex;
    static inline long long s_free = 0;
    static inline bool s_reserves = true;
    static inline std::map<ino_t, long long> s_reservedTo;
    const kplsim::FlowJournal::FileCalls* m_before = nullptr;
};

// Less free than the chunk a journal sets aside ahead (256 KiB): each
// request sets aside just its own room.
constexpr long long kLessThanAChunk = 128 << 10;

// Hand figures: 910001 has 100,000.00 and a bank of 50,000.00; the day
// buys 1,000 @ 10.00 (10,005.00), rests three buys of 200 @ 9.00 that fill
// as the market falls (1,805.00 each), takes 777 from the bank once the
// disk has room again and rests a buy of 100 @ 9.00 (905.00 frozen):
// 84,452.00 available, a bank of 49,223.00, 2,600 shares.
TEST_F(CounterDays, AJournalThatCannotBeWrittenTakesNoNewWorkUntilItIsAndARestartHasTheLiveDay)
{
    struct Day {
        Money money;
        Holding held;
        size_t orders = 0;
        size_t trades = 0;
    };
    const auto today = [] {
        Day d;
        d.money = money("910001", "bankpw");
        d.held = holding("910001");
        d.orders = kplsim::TraderEngine::instance().orders("910001").size();
        d.trades = kplsim::TraderEngine::instance().trades("910001").size();
        return d;
    };
    const auto expectDay = [&](const Day& live) {
        const Day back = today();
        EXPECT_NEAR(live.money.available, back.money.available, 1e-6);
        EXPECT_NEAR(live.money.bank, back.money.bank, 1e-6);
        EXPECT_EQ(live.held.volume, back.held.volume);
        EXPECT_NEAR(live.held.cost, back.held.cost, 1e-6);
        EXPECT_EQ(live.orders, back.orders);
        EXPECT_EQ(live.trades, back.trades);
    };
    const QString why = QStringLiteral("流水无法写入:磁盘空间不足,暂停接受新委托和转账");
    const struct {
        const char* what;
        bool reserves;
    } cases[] = {{"a file system that sets the journal's room aside", true},
                 {"a file system that sets nothing aside", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SmallDisk disk(kLessThanAChunk, c.reserves);
        ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
        {
            StockClient& s = stock();
            EXPECT_EQ(0, buy(s, 10.00, 1000));
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(0, buy(s, 9.00, 200));
            ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
            CreditClient& margin = credit();

            // The disk fills up: nothing new is taken, and the answers say why.
            SmallDisk::setFree(0);
            EXPECT_EQ(kplsim::kErrJournalUnwritable, buy(s, 10.00, 100));
            EXPECT_EQ(why, s.log.events("OnErrRtnOrderInsert").back().errorMsg);
            EXPECT_EQ(kplsim::kErrJournalUnwritable, stockBank(s, '7', 777));
            EXPECT_EQ(why, s.log.events("OnRspTransferFund").back().errorMsg);
            EXPECT_EQ(kplsim::kErrJournalUnwritable, giveBack(margin, 100, "D0001"));
            EXPECT_EQ(why, margin.log.events("OnRspCreditTransfer").back().errorMsg);
            // The resting buys fill all the same.
            ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 9.00, 100000, 100000));
            ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 4));
        }
        if (c.reserves) {
            // Their records found the room set aside for them: a restart on
            // the full disk has the whole day.
            const Day live = today();
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
            stock();
            EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
            expectDay(live);
        }
        // A new login of the process tries the journal again; the disk is
        // still full (what the journal gave back as it closed is taken again).
        quit();
        SmallDisk::setFree(0);
        StockClient& s = stock();
        EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
        EXPECT_EQ(kplsim::kErrJournalUnwritable, stockBank(s, '7', 777));

        // Room again: what waited is written and the day goes on.
        SmallDisk::setFree(kLessThanAChunk);
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
        EXPECT_EQ(0, stockBank(s, '7', 777));
        EXPECT_EQ(0, buy(s, 9.00, 100));
        const Day live = today();
        EXPECT_NEAR(84452.00, live.money.available, 1e-6);
        EXPECT_NEAR(49223.00, live.money.bank, 1e-6);
        EXPECT_EQ(2600, live.held.volume);
        EXPECT_EQ(5u, live.orders);
        EXPECT_EQ(4u, live.trades);

        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
        stock();
        EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
        expectDay(live);
        quit();
    }
}

// A journal sets its room aside ahead, a chunk at a time: requests after
// the disk filled are taken while that room holds them, then refused, and
// a restart on the full disk takes back every one the client was told of.
TEST_F(CounterDays, RoomSetAsideAheadServesRequestsAfterTheDiskFilledAndNoneBeyondIt)
{
    const SmallDisk disk(1 << 20, true);
    ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
    int taken = 0;
    {
        StockClient& s = stock();
        ASSERT_EQ(0, stockBank(s, '7', 1));
        SmallDisk::setFree(0);
        int error = 0;
        for (int i = 0; i < 2000 && error == 0; ++i)
            if ((error = stockBank(s, '7', 1)) == 0)
                ++taken;
        EXPECT_EQ(kplsim::kErrJournalUnwritable, error);
        EXPECT_EQ(QStringLiteral("流水无法写入:磁盘空间不足,暂停接受新委托和转账"),
                  s.log.events("OnRspTransferFund").back().errorMsg);
    }
    EXPECT_GT(taken, 100) << "one reservation served many requests";
    EXPECT_NEAR(100001.00 + taken, money("910001", "bankpw").available, 1e-6);
    quit();
    SmallDisk::setFree(0);
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
    stock();
    EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
    EXPECT_NEAR(100001.00 + taken, money("910001", "bankpw").available, 1e-6);
}

// A start that sets aside the ends of several days' journals names every
// file: how many, and the time stamp all their names carry.
TEST_F(CounterDays, EveryJournalSetAsideAtAStartIsNamedByTheLoginNotice)
{
    const struct {
        int month;
        int day;
        int volume;
    } days[] = {{1, 8, 1000}, {1, 11, 100}, {1, 12, 100}};
    for (const auto& d : days) {
        ASSERT_NO_FATAL_FAILURE(startOn(2027, d.month, d.day));
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
        StockClient& s = stock();
        EXPECT_EQ(0, buy(s, 10.00, d.volume));
        ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
    }
    quit();
    // Friday's and Monday's journals end in a record cut short, Tuesday's
    // is cut inside its last one.
    const QString journal = m_stockFlow.path() + QStringLiteral("/private_910001_%1.flow");
    for (const char* day : {"20270108", "20270111"}) {
        QFile f(journal.arg(QLatin1String(day)));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(QByteArray("\x98\x02\x00\x00partial", 11));
    }
    {
        QFile f(journal.arg(QStringLiteral("20270112")));
        ASSERT_TRUE(f.resize(f.size() - 100));
    }

    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 13));
    stock();
    const QString stamp = QStringLiteral("20270113-100000");
    EXPECT_EQ(QStringLiteral("流水另存了3个文件,名称含") + stamp, m_stockLogin.errorMsg);
    QStringList aside =
        QDir(m_stockFlow.path()).entryList({QStringLiteral("*-") + stamp + QStringLiteral("*")}, QDir::Files);
    aside.sort();
    EXPECT_EQ((QStringList{QStringLiteral("private_910001_20270108.flow.torn-") + stamp,
                           QStringLiteral("private_910001_20270111.flow.torn-") + stamp,
                           QStringLiteral("private_910001_20270112.flow.torn-") + stamp}),
              aside);
    // Each day keeps its buy, Tuesday's from its trade.
    EXPECT_NEAR(100000.00 - 10005.00 - 2 * 1005.00, money("910001", "bankpw").available, 1e-6);
    EXPECT_EQ(3, history("910001", "capital").size());
}

} // namespace

namespace {

TEST_F(CounterDays, AnEarlierDayThatNoLongerFitsTheDataIsToldAtTheLoginAndTheRestCarriesOn)
{
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    {
        StockClient& s = stock();
        EXPECT_EQ(0, stockBank(s, '7', 1000));
        EXPECT_EQ(0, buy(s, 10.00, 1000));   // 10,005.00
        ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
    }

    // Less money on file than Friday spent: the day is taken back up to the
    // trade, the rest is set aside and the login says so.
    QJsonObject data = multiDayData();
    QJsonArray accounts = data.value("accounts").toArray();
    QJsonObject first = accounts[0].toObject();
    first.insert("funds", QJsonObject{{"available", 5000.0}});
    accounts[0] = first;
    data.insert("accounts", accounts);
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11, data));
    stock();
    const QStringList aside = QDir(m_stockFlow.path()).entryList({QStringLiteral("*.inconsistent-*")}, QDir::Files);
    ASSERT_EQ(1, aside.size());
    EXPECT_TRUE(aside[0].startsWith(QStringLiteral("private_910001_20270108.flow")));
    EXPECT_EQ(QStringLiteral("流水与账不符,余下另存为") + aside[0], m_stockLogin.errorMsg);
    const Money m = money("910001", "bankpw");
    EXPECT_NEAR(6000.00, m.available, 1e-6) << "the transfer before the trade is kept";
    EXPECT_NEAR(49000.00, m.bank, 1e-6);
    EXPECT_EQ(1000, holding("910001").volume);
    EXPECT_EQ(1, history("910001", "capital").size());

    // The next start finds Friday's journal consistent: nothing more is set aside.
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 12, data));
    stock();
    EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
    EXPECT_NEAR(6000.00, money("910001", "bankpw").available, 1e-6);
}

TEST_F(CounterDays, DebtsWithoutARateOnFileKeepTheirInterest)
{
    QJsonObject data = multiDayData();
    QJsonArray accounts = data.value("accounts").toArray();
    for (int i = 0; i < accounts.size(); ++i) {
        QJsonObject a = accounts[i].toObject();
        if (!a.contains("credit"))
            continue;
        QJsonObject credit = a.value("credit").toObject();
        credit.remove("cashRate");
        credit.remove("stockRate");
        QJsonArray debts = credit.value("debts").toArray();
        QJsonObject d = debts[0].toObject();
        d.remove("rate");
        d.insert("interest", 12.5);
        debts[0] = d;
        credit.insert("debts", debts);
        a.insert("credit", credit);
        accounts[i] = a;
    }
    data.insert("accounts", accounts);
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8, data));
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    EXPECT_EQ(0, creditOrder(credit(), 'i', 10.00, 1000));
    ASSERT_TRUE(m_credit.back().log.waitCount("OnRtnTrade", 1));
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11, data));
    credit();
    const auto d = debts();
    ASSERT_EQ(2u, d.size());
    EXPECT_NEAR(12.5, d[0].Interest, 1e-9);
    EXPECT_NEAR(0.0, d[1].Interest, 1e-9);
    EXPECT_NEAR(10005.00, d[1].DebtAmount - d[1].RepaidAmount, 1e-6) << "the financing carries";
}

} // namespace

namespace {

TEST_F(CounterDays, ADayRolledWhileRunningComesBackTheSameAfterARestart)
{
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    StockClient& s = stock();
    EXPECT_EQ(0, buy(s, 10.00, 1000));
    EXPECT_EQ(0, buy(s, 9.00, 100));   // rests until the day ends
    ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));

    // The clock passes the weekend while the terminal runs.
    m_clock.at(2027, 1, 11);
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    EXPECT_EQ(0, sell(s, 10.00, 300));
    ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 2));
    EXPECT_STREQ("20270111", s.api->GetTradingDay());
    EXPECT_EQ(1, history("910001", "capital").size()) << "Friday closed at the roll";
    const Money live = money("910001", "bankpw");
    const Holding held = holding("910001");
    const QJsonObject closed = kplsim::Core::instance().journalledHistory("910001");

    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
    stock();
    EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
    EXPECT_NEAR(live.available, money("910001", "bankpw").available, 1e-6);
    EXPECT_NEAR(100000 - 10005 + 2993.50, live.available, 1e-6);   // 3,000 less 5.00 and 1.50 stamp tax
    EXPECT_EQ(held.volume, holding("910001").volume);
    EXPECT_NEAR(held.cost, holding("910001").cost, 1e-6);
    EXPECT_EQ(closed, kplsim::Core::instance().journalledHistory("910001")) << "Friday's close is the same";
}

// A trade pays the fees of the rates it was made at. An edit of the rates is
// charged to what comes after the start that reads it; a day taken back
// charges each trade what its record says it paid, so the day reads as it
// ran. Rates on file: commission 0.03%, at least 5.00; stamp tax 0.05% on
// sales:
//   Fri: buy 1,000 @ 10 (10,000.00 + 5.00), sell 500 @ 10 (5,000.00 - 5.00
//     - 2.50): 100,000.00 - 10,005.00 + 4,992.50 = 94,987.50.
// Edited to 0.1%, at least 1.00, stamp tax 0.1%: the same trades would cost
//   10.00 and 5.00 + 5.00 (94,980.00).
//   Mon: buy 100 @ 10 at the new rates: 1,000.00 + 1.00: 93,986.50.
TEST_F(CounterDays, AnEditOfTheFeesLeavesTheTradesMadeBeforeItAsTheyWereCharged)
{
    QJsonObject edited = multiDayData();
    edited.insert("fees", QJsonObject{{"commissionRate", 0.001}, {"commissionMin", 1.0}, {"stampTaxRate", 0.001},
                                      {"transferRate", 0.0}, {"optionFeePerContract", 2.0}});
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    {
        StockClient& s = stock();
        EXPECT_EQ(0, buy(s, 10.00, 1000));
        EXPECT_EQ(0, sell(s, 10.00, 500));
        ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 2));
    }
    EXPECT_NEAR(94987.50, money("910001", "bankpw").available, 1e-6);

    // Read by a restart the same day, then by Monday's start.
    for (const int day : {8, 11}) {
        SCOPED_TRACE(day);
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, day, edited));
        stock();
        EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
        if (day == 8)
            EXPECT_NEAR(94987.50, money("910001", "bankpw").available, 1e-6);
    }
    const auto balance = column("910001", "capital", "TradingDay", "20270108", "CustomerFund");
    ASSERT_EQ(1u, balance.size());
    EXPECT_NEAR(94987.50, balance[0], 1e-6) << "Friday closed as it ran";
    const auto fees = column("910001", "trades", "TradeDate", "20270108", "Commission");
    ASSERT_EQ(2u, fees.size());
    EXPECT_NEAR(5.00, fees[0], 1e-9);
    EXPECT_NEAR(7.50, fees[1], 1e-9);

    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    StockClient& s = m_stock.back();
    EXPECT_EQ(0, buy(s, 10.00, 100));
    ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
    EXPECT_NEAR(93986.50, money("910001", "bankpw").available, 1e-6);
}

// A day taken back at a later start closes at its own last prices where the
// flow folder kept that day's market, and at the market of the start where
// it did not or its price cannot be the day's.
TEST_F(CounterDays, ADayTakenBackLaterClosesAtItsOwnLastPrices)
{
    enum File { Kept, Removed, PriceBeyondTheDaysHigh };
    const struct {
        const char* what;
        File file;
    } cases[] = {{"the day's market kept", Kept},
                 {"no market of the day", Removed},
                 {"a last price above the day's high", PriceBeyondTheDaysHigh}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ---- Friday: 1,000 more of 600100 at 10.00; the day ends at 10.50
        ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
        {
            StockClient& s = stock();
            EXPECT_EQ(0, buy(s, 10.00, 1000));
            ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
            ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.50, 100000, 100000));
        }
        quit();
        const QString market = m_stockFlow.path() + QStringLiteral("/market_20270108.json");
        ASSERT_TRUE(QFile::exists(market));
        if (c.file == Removed) {
            ASSERT_TRUE(QFile::remove(market));
        }
        if (c.file == PriceBeyondTheDaysHigh) {
            QFile f(market);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
            QJsonArray quotes = root.value("quotes").toArray();
            for (int i = 0; i < quotes.size(); ++i) {
                QJsonObject o = quotes[i].toObject();
                if (o.value("id").toString() == QLatin1String("600100"))
                    o.insert("last", o.value("high").toDouble() + 1);
                quotes[i] = o;
            }
            root.insert("quotes", quotes);
            f.resize(0);
            f.write(QJsonDocument(root).toJson());
        }

        // ---- Monday
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
        stock();
        kplsim::Quote q;
        ASSERT_TRUE(kplsim::Core::instance().quote("600100", '1', &q));
        const double close = c.file == Kept ? 10.50 : q.lastPrice;
        ASSERT_GT(close, 0);
        const double value = 2000 * close;
        const auto end = column("910001", "profits", "EndDate", "20270108", "EndMarketValue");
        ASSERT_EQ(1u, end.size());
        EXPECT_NEAR(value, end[0], 1e-6);
        const auto total = column("910001", "capital", "TradingDay", "20270108", "TotalMarketValue");
        ASSERT_EQ(1u, total.size());
        EXPECT_NEAR(value, total[0], 1e-6);
        const auto held = column("910001", "holds", "TradingDay", "20270108", "AccumProfit");
        ASSERT_EQ(1u, held.size());
        EXPECT_NEAR(value - 19505.00, held[0], 1e-6) << "cost 9,500.00 and 10,005.00";
        // Today is valued at today's market.
        kplsim::AccountView v;
        ASSERT_TRUE(kplsim::Core::instance().accountByInvestor("910001", &v));
        EXPECT_NEAR(2000 * q.lastPrice, v.funds.marketValue, 1e-6);
        quit();
    }
}

// A saved close off the tick or below one still opens the next day on the
// tick, its limits around it.
TEST_F(CounterDays, ADayOpensOnTheTickWithItsLimitsAroundTheCloseWhateverTheSavedClose)
{
    const struct {
        double saved;
        double opens;
    } cases[] = {{10.503, 10.50}, {0.001, 0.01}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
        stock();
        quit();
        QFile f(m_stockFlow.path() + QStringLiteral("/market_20270108.json"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        QJsonArray quotes = root.value("quotes").toArray();
        for (int i = 0; i < quotes.size(); ++i) {
            QJsonObject o = quotes[i].toObject();
            if (o.value("id").toString() == QLatin1String("600100")) {
                for (const char* key : {"last", "low", "high"})
                    o.insert(key, c.saved);
                o.insert("up", 0);
                o.insert("lo", 0);
            }
            quotes[i] = o;
        }
        root.insert("quotes", quotes);
        f.resize(0);
        f.write(QJsonDocument(root).toJson());
        f.close();

        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
        stock();
        kplsim::Quote q;
        ASSERT_TRUE(kplsim::Core::instance().quote("600100", '1', &q));
        EXPECT_NEAR(c.opens, q.preClosePrice, 1e-9);
        EXPECT_GE(q.upperLimitPrice, q.preClosePrice);
        EXPECT_LE(q.lowerLimitPrice, q.preClosePrice);
        EXPECT_GE(q.lowerLimitPrice, 0.01 - 1e-9);
        quit();
    }
}

} // namespace

namespace {

// What a closed day left in the history of an account, by day.
struct Closed {
    double asset = 0;      // 总资产 (credit: 净资产)
    double deposit = 0;
    double withdraw = 0;
    double dayProfit = 0;
    double marketValue = 0;
};

// Five trading days, a weekend among them, with a live roll into Friday and
// into Tuesday and restarts on Monday and Wednesday. Each day closes 600100
// at its own price; the next day opens there, whoever rolled it.
//
// Hand figures of 910001 (commission 0.03%, at least 5.00; stamp tax 0.05%
// on sales): it begins at 100,000.00 and 1,000 at 10.00 = 110,000.00.
//   Thu 0107: bank in 10,000; buy 1,000 @ 10.00 (-10,005.00); close 10.20:
//     99,995.00 + 2,000 x 10.20 = 120,395.00, profit 395.00.
//   Fri 0108: bank out 2,500; sell 500 @ 10.20 (+5,092.45); close 10.50:
//     102,587.45 + 1,500 x 10.50 = 118,337.45, profit 442.45.
// A day's profit is the change of its 总资产 (credit: 净资产) since the
// previous close, less the money moved in, plus the money moved out.
TEST_F(CounterDays, FiveTradingDaysOpenAtThePreviousCloseAndTheirProfitsChain)
{
    const struct {
        const char* day;
        double close;
    } days[] = {{"20270107", 10.20}, {"20270108", 10.50}, {"20270111", 10.40}, {"20270112", 10.60}};
    auto setClose = [](double price) { ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', price, 100000, 100000)); };
    // Today's 昨收 and limits are the previous close's.
    auto opensAt = [](double previousClose) {
        kplsim::Quote q;
        ASSERT_TRUE(kplsim::Core::instance().quote("600100", '1', &q));
        EXPECT_NEAR(previousClose, q.preClosePrice, 1e-9);
        EXPECT_NEAR(std::round(previousClose * 110) / 100, q.upperLimitPrice, 1e-9);
        EXPECT_NEAR(std::round(previousClose * 90) / 100, q.lowerLimitPrice, 1e-9);
        kplsim::SecurityRef r;
        ASSERT_TRUE(kplsim::Core::instance().security("600100", '1', &r));
        EXPECT_NEAR(previousClose, r.preClose, 1e-9);
    };
    auto rollTo = [this](int d) {
        m_clock.at(2027, 1, d);
        kplsim::Core::instance().tradingDay();   // the counter notices the date
    };
    auto netAsset = [] {
        MIRUKPL::InvestorRealTimeCreditInfoBody b{};
        EXPECT_TRUE(kplsim::TraderEngine::instance().realTimeCreditInfo("920001", &b));
        return b.NetAsset;
    };

    // ---- Thursday
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7));
    ASSERT_NO_FATAL_FAILURE(setClose(10.00));
    StockClient* s = &stock();
    CreditClient* c = &credit();
    const double creditBegin = netAsset();
    EXPECT_EQ(0, stockBank(*s, '7', 10000));
    EXPECT_EQ(0, buy(*s, 10.00, 1000));
    ASSERT_TRUE(s->log.waitCount("OnRtnTrade", 1));
    EXPECT_EQ(0, buy(*s, 9.00, 100));                      // rests until the day ends
    EXPECT_EQ(kplsim::kErrPriceLimit, buy(*s, 12.00, 100));  // above the limit: refused
    EXPECT_EQ(0, creditOrder(*c, 'i', 10.00, 1000));
    EXPECT_EQ(0, creditBank(*c, '7', 3000));
    ASSERT_TRUE(c->log.waitCount("OnRtnTrade", 1));
    ASSERT_NO_FATAL_FAILURE(setClose(days[0].close));

    // ---- Friday, rolled while the terminal runs
    rollTo(8);
    ASSERT_NO_FATAL_FAILURE(opensAt(days[0].close));
    ASSERT_NO_FATAL_FAILURE(setClose(days[0].close));
    EXPECT_EQ(0, stockBank(*s, '6', 2500));
    EXPECT_EQ(0, sell(*s, 10.20, 500));
    ASSERT_TRUE(s->log.waitCount("OnRtnTrade", 2));
    EXPECT_EQ(0, creditBank(*c, '6', 1000));
    ASSERT_NO_FATAL_FAILURE(setClose(days[1].close));

    // ---- Monday, after a weekend and a restart
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
    s = &stock();
    c = &credit();
    ASSERT_NO_FATAL_FAILURE(opensAt(days[1].close));
    ASSERT_NO_FATAL_FAILURE(setClose(days[1].close));
    EXPECT_EQ(0, buy(*s, 10.50, 200));
    EXPECT_EQ(0, creditOrder(*c, 'j', 10.50, 300));
    ASSERT_TRUE(s->log.waitCount("OnRtnTrade", 1));
    ASSERT_TRUE(c->log.waitCount("OnRtnTrade", 1));
    ASSERT_NO_FATAL_FAILURE(setClose(days[2].close));

    // ---- Tuesday, rolled while running; the credit account writes nothing
    rollTo(12);
    ASSERT_NO_FATAL_FAILURE(opensAt(days[2].close));
    ASSERT_NO_FATAL_FAILURE(setClose(days[2].close));
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.40, 100000, 100));
    EXPECT_EQ(0, sell(*s, 10.40, 300));   // 100 trade, the rest waits until the day ends
    ASSERT_TRUE(s->log.waitCount("OnRtnTrade", 2));
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', days[3].close, 100000, 0));

    // ---- Wednesday, after a restart: the four days are history
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 13));
    stock();
    credit();
    ASSERT_NO_FATAL_FAILURE(opensAt(days[3].close));

    auto closed = [](const char* investor, const char* day, bool credit) {
        Closed out;
        for (const auto& v : history(investor, "capital")) {
            const QJsonObject row = v.toObject();
            if (row.value("TradingDay").toString() != QLatin1String(day))
                continue;
            out.asset = row.value(credit ? "NetAsset" : "TotalAsset").toDouble();
            out.deposit = row.value("Deposit").toDouble();
            out.withdraw = row.value("Withdraw").toDouble();
            out.dayProfit = row.value("DayProfit").toDouble();
            out.marketValue = row.value("TotalMarketValue").toDouble();
        }
        return out;
    };
    const struct {
        const char* investor;
        bool credit;
        double begin;
    } accounts[] = {{"910001", false, 110000.00}, {"920001", true, creditBegin}};
    for (const auto& a : accounts) {
        SCOPED_TRACE(a.investor);
        EXPECT_EQ(int(std::size(days)), history(a.investor, "capital").size()) << "every day closed once";
        double previous = a.begin;
        double previousEnd = -1;
        for (const auto& d : days) {
            SCOPED_TRACE(d.day);
            const Closed k = closed(a.investor, d.day, a.credit);
            EXPECT_NEAR(k.asset - previous - k.deposit + k.withdraw, k.dayProfit, 1e-6);
            previous = k.asset;
            // Holdings are valued at the day's close, and the next day begins there.
            const auto held = column(a.investor, "holds", "TradingDay", d.day, "Position", "600100");
            ASSERT_EQ(1u, held.size());
            // A holding's value is its cost plus its profit, each to the cent:
            // 600100 at the day's close, and with the other holdings (the
            // shares a financing debt of the data bought) the day's market value.
            auto valueOf = [&](const char* security) {
                const auto cost = column(a.investor, "holds", "TradingDay", d.day, "PositionCost", security);
                const auto profit = column(a.investor, "holds", "TradingDay", d.day, "AccumProfit", security);
                double v = 0;
                for (size_t i = 0; i < cost.size(); ++i)
                    v += cost[i] + profit[i];
                return v;
            };
            EXPECT_NEAR(held[0] * d.close, valueOf("600100"), 0.011);
            EXPECT_NEAR(k.marketValue, valueOf(nullptr), 0.011 * history(a.investor, "holds").size());
            const auto begin = column(a.investor, "profits", "EndDate", d.day, "BeginMarketValue", "600100");
            const auto end = column(a.investor, "profits", "EndDate", d.day, "EndMarketValue", "600100");
            ASSERT_EQ(1u, begin.size());
            if (previousEnd >= 0) {
                EXPECT_NEAR(previousEnd, begin[0], 1e-6);
            }
            previousEnd = end[0];
        }
    }
    // The closed days' orders read as they ended.
    const struct {
        const char* day;
        const char* status;
        const char* message;   // of the orders the day's end cancelled
    } ended[] = {{"20270107", "461", "日终撤单"}, {"20270108", "4", ""}, {"20270111", "4", ""},
                 {"20270112", "5", "日终撤单"}};
    for (const auto& e : ended) {
        SCOPED_TRACE(e.day);
        QString statuses;
        for (const auto& v : history("910001", "orders")) {
            const QJsonObject row = v.toObject();
            if (row.value("OrderDate").toString() != QLatin1String(e.day))
                continue;
            statuses += row.value("OrderStatus").toString();
            const QString message = row.value("StatusMsg").toString();
            if (row.value("OrderStatus").toString() == QLatin1String("1")) {
                EXPECT_TRUE(message.contains(QStringLiteral("涨跌停"))) << message.toStdString();
            } else if (row.value("VolumeTraded").toInt() < row.value("VolumeTotalOriginal").toInt()) {
                EXPECT_EQ(QString::fromUtf8(e.message), message);
            }
        }
        EXPECT_EQ(QLatin1String(e.status), statuses);
    }
    // 历史两融负债 carries the volume each debt owes: the financed shares, the shares sold short.
    QString kinds;
    std::vector<int> volumes;
    for (const auto& v : history("920001", "debts")) {
        const QJsonObject row = v.toObject();
        if (row.value("TradingDate").toString() != QLatin1String("20270112"))
            continue;
        const int kind = row.value("DebtKind").toInt();
        kinds += QString::number(kind) + QLatin1Char(' ');
        volumes.push_back(row.value(kind == 61 ? "FinanceVolume" : "ShortVolume").toInt());
    }
    const auto live = debts();
    ASSERT_EQ(live.size(), volumes.size());
    for (size_t i = 0; i < live.size(); ++i)
        EXPECT_EQ(live[i].DebtVolume, volumes[i]) << i;
    EXPECT_EQ(QStringLiteral("61 61 64 "), kinds);
    EXPECT_EQ(300, volumes.back());

    EXPECT_NEAR(395.00, closed("910001", "20270107", false).dayProfit, 1e-6);
    EXPECT_NEAR(120395.00, closed("910001", "20270107", false).asset, 1e-6);
    EXPECT_NEAR(442.45, closed("910001", "20270108", false).dayProfit, 1e-6);
    EXPECT_NEAR(118337.45, closed("910001", "20270108", false).asset, 1e-6);
}

// A credit account's 当日盈亏 counts what its shorts owe at each close,
// however the day was reached. 920001 holds 500 of 600100 at 10.00 and
// 1,000 of 600200 at 5.00, financed by 5,000.00 at no rate, and sells 500
// of 000100 short on Thursday at 20.00 (5.00 commission and 5.00 stamp
// tax: 9,990.00 held); its debt of 10,000.00 accrues 7.2% a year, 2.00 a
// calendar day, at each roll. 净资产 = money + short-sale money held +
// holdings - financing - shares owed at the close - interest:
//   begin              100,000 + 10,000 - 5,000                       = 105,000.00
//   Thu  000100 20.40  100,000 + 9,990 + 10,000 - 5,000 - 10,200       = 104,790.00
//   Fri  19.60, 1,000 in, 2.00 interest
//                      101,000 + 9,990 + 10,000 - 5,000 - 9,800 - 2     = 106,188.00
//   Mon  19.80, 500 out, 6.00 more
//                      100,500 + 9,990 + 10,000 - 5,000 - 9,900 - 8     = 105,582.00
// 当日盈亏 = 净资产 at the close - 净资产 at the previous close - 入金 + 出金:
//   Thu -210.00, Fri +398.00 (the short's 400.00 less 2.00), Mon -106.00.
TEST_F(CounterDays, ACreditAccountsDayProfitCountsItsShortsWhateverThePath)
{
    QJsonObject data = multiDayData(0.0);
    QJsonObject creditData = data.value("credit").toObject();
    QJsonArray eligible = creditData.value("eligible").toArray();
    eligible.append(QJsonObject{{"id", "000100"}, {"ex", "2"}, {"shortSelling", true}, {"positionQuota", 5000}});
    creditData.insert("eligible", eligible);
    data.insert("credit", creditData);
    enum Step { Live, Start, StartAgain };   // a live roll; a new process on the day; another one within it
    const struct {
        const char* path;
        Step fri, mon, tue;
    } paths[] = {{"live rolls", Live, Live, Live},
                 {"a start on each day", Start, Start, Start},
                 {"live rolls, each day restarted within", StartAgain, StartAgain, Start}};
    const struct {
        const char* day;
        double close;      // 000100
        double netAsset;
        double deposit;
        double withdraw;
        double dayProfit;
    } days[] = {{"20270107", 20.40, 104790.00, 0, 0, -210.00},
                {"20270108", 19.60, 106188.00, 1000, 0, 398.00},
                {"20270111", 19.80, 105582.00, 0, 500, -106.00}};
    auto quotes = [](double shortPrice) {
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00));
        ASSERT_TRUE(kplsim::Control::setQuote("600200", '1', 5.00));
        ASSERT_TRUE(kplsim::Control::setQuote("000100", '2', shortPrice));
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        QDir(m_creditFlow.path()).removeRecursively();
        QDir().mkpath(m_creditFlow.path());
        CreditClient* c = nullptr;
        // Into the day by the step, at the previous close.
        auto reach = [&](int day, Step step, double previousClose) {
            if (step == Live) {
                m_clock.at(2027, 1, day);
                kplsim::Core::instance().tradingDay();
            } else {
                if (step == StartAgain) {
                    m_clock.at(2027, 1, day);
                    kplsim::Core::instance().tradingDay();
                }
                ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, day, data));
                c = &credit();
            }
            ASSERT_NO_FATAL_FAILURE(quotes(previousClose));
        };

        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, data));
        c = &credit();
        ASSERT_NO_FATAL_FAILURE(quotes(20.00));
        ASSERT_EQ(0, (send<CreditClient, C::CMIRUMkplInputOrderField>(*c, 'j', 20.00, 500, "019200010", "000100", '2')));
        ASSERT_TRUE(c->log.waitCount("OnRtnTrade", 1));
        ASSERT_NO_FATAL_FAILURE(quotes(days[0].close));

        ASSERT_NO_FATAL_FAILURE(reach(8, p.fri, days[0].close));
        EXPECT_EQ(0, creditBank(*c, '7', 1000));
        ASSERT_NO_FATAL_FAILURE(quotes(days[1].close));

        ASSERT_NO_FATAL_FAILURE(reach(11, p.mon, days[1].close));
        EXPECT_EQ(0, creditBank(*c, '6', 500));
        ASSERT_NO_FATAL_FAILURE(quotes(days[2].close));

        ASSERT_NO_FATAL_FAILURE(reach(12, p.tue, days[2].close));
        double previous = 105000.00;
        for (const auto& d : days) {
            SCOPED_TRACE(d.day);
            const auto row = [&](const char* field) {
                const auto v = column("920001", "capital", "TradingDay", d.day, field);
                EXPECT_EQ(1u, v.size()) << field;
                return v.empty() ? 0.0 : v[0];
            };
            EXPECT_NEAR(d.netAsset, row("NetAsset"), 1e-6);
            EXPECT_NEAR(d.deposit, row("Deposit"), 1e-6);
            EXPECT_NEAR(d.withdraw, row("Withdraw"), 1e-6);
            EXPECT_NEAR(d.dayProfit, row("DayProfit"), 1e-6);
            EXPECT_NEAR(d.netAsset - previous - d.deposit + d.withdraw, d.dayProfit, 1e-6);
            previous = d.netAsset;
        }
        quit();
    }
}

// A market order resting as an earlier day ends froze its money at that
// day's upper limit, and a later start taking the day back freezes it there
// again, not at today's, so the day closes as it closed live. 920001 holds
// no 000100; Thursday closes it at 21.00, so Friday's limit is 23.10. With
// nothing offered 920001 buys 4,300 at market on Friday: 4,300 x 23.10 =
// 99,330.00 and 29.80 commission of its 100,000.00 are frozen. Friday closes
// at 22.00: at Monday's limit, 24.20, 104,060.00 would be more than the
// money. It ends with the day ("日终撤单"), nothing traded, and Monday has
// the 100,000.00 again.
TEST_F(CounterDays, AMarketOrderRestingAsAnEarlierDayEndsIsTakenBackAtThatDaysLimit)
{
    const QString friday = m_creditFlow.path() + QStringLiteral("/history_920001_20270108.json");
    QByteArray liveFriday;
    for (const bool live : {true, false}) {
        SCOPED_TRACE(live ? "a live roll" : "a start on Monday");
        QDir(m_creditFlow.path()).removeRecursively();
        QDir().mkpath(m_creditFlow.path());
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7));
        {
            CreditClient& c = credit();
            ASSERT_TRUE(kplsim::Control::setQuote("000100", '2', 21.00));
            m_clock.at(2027, 1, 8);
            ASSERT_EQ("20270108", kplsim::Core::instance().tradingDay());
            ASSERT_TRUE(kplsim::Control::setQuote("000100", '2', 21.00, 0, 100000));
            auto o = limitOrder<C::CMIRUMkplInputOrderField>("000100", '2', "019200010", '0', 0, 4300, ++m_ref);
            o.OrderPriceType = '1';
            const int id = ++m_req;
            ASSERT_EQ(0, c.api->ReqOrderInsert(&o, id));
            ASSERT_TRUE(lantest::waitFor([&] { return !c.log.forRequest(id).empty(); }));
            ASSERT_EQ(0, c.log.forRequest(id)[0].errorId);
            EXPECT_NEAR(100000.00 - 99359.80, money("920001", "pass02").available, 1e-6);
            ASSERT_TRUE(kplsim::Control::setQuote("000100", '2', 22.00, 0, 100000));
            if (live) {
                m_clock.at(2027, 1, 11);
                ASSERT_EQ("20270111", kplsim::Core::instance().tradingDay());
            }
        }
        if (!live) {
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
            credit();
        }
        EXPECT_NEAR(100000.00, money("920001", "pass02").available, 1e-6);
        const std::vector<double> traded = column("920001", "orders", "OrderDate", "20270108", "VolumeTraded");
        EXPECT_EQ(std::vector<double>{0}, traded);
        for (const auto& v : history("920001", "orders")) {
            EXPECT_EQ(QStringLiteral("6"), v.toObject().value("OrderStatus").toString());
            EXPECT_EQ(QStringLiteral("日终撤单"), v.toObject().value("StatusMsg").toString());
        }
        quit();
        QFile f(friday);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        if (live)
            liveFriday = f.readAll();
        else
            EXPECT_EQ(liveFriday, f.readAll()) << "Friday closes as it closed live";
    }
}

// 历史两融负债 of a debt settled in the day reads 已了结 (code 3) with nothing
// left owed: 920001's data debt of 5,000.00 at 7.2% takes 1.00 at the roll
// into Friday, and a cash repayment of its whole 需还款额, 5,001.00, pays
// the interest and then the amount. Each row's 负债金额 is DebtAmount +
// DebtInterest and its 未还金额 that less RepaidAmount:
//   Thu  5,000.00 + 0.00 = 5,000.00 owed, 未了结 (0)
//   Fri  5,000.00 + 1.00 = 5,001.00, 5,001.00 repaid: 0.00 owed, 已了结 (3)
// A closed day kept by an earlier build, which wrote a settled debt as 1,
// reads the same.
TEST_F(CounterDays, ADebtSettledInTheDayReadsSettledInTheHistory)
{
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7));
    CreditClient* c = &credit();
    m_clock.at(2027, 1, 8);
    ASSERT_EQ("20270108", kplsim::Core::instance().tradingDay());
    ASSERT_NEAR(1.00, debts()[0].UnpaidInterestFee, 1e-6);
    C::CMIRUMkplInputTransferFundField t{};
    t.TransferDirection = 'f';
    t.Amount = 5001.00;
    fill(t.AccountPassword, "pass02");
    fill(t.SDebtNo, kplsim::text(debts()[0].DebtNo).c_str());
    const int id = ++m_req;
    ASSERT_EQ(0, c->api->ReqTransferFund(&t, id));
    ASSERT_TRUE(lantest::waitFor([&] { return !c->log.forRequest(id).empty(); }));
    ASSERT_EQ(0, c->log.forRequest(id)[0].errorId) << c->log.forRequest(id)[0].errorMsg.toStdString();
    ASSERT_EQ('1', debts()[0].DebtStatus);
    m_clock.at(2027, 1, 11);
    ASSERT_EQ("20270111", kplsim::Core::instance().tradingDay());

    const struct {
        const char* day;
        double debtAmount;
        double interest;
        double owed;   // 未还金额
        int status;
    } rows[] = {{"20270107", 5000.00, 0.00, 5000.00, 0}, {"20270108", 5000.00, 1.00, 0.00, 3}};
    auto check = [&] {
        for (const auto& r : rows) {
            SCOPED_TRACE(r.day);
            const auto amount = column("920001", "debts", "TradingDate", r.day, "DebtAmount", "600200");
            const auto interest = column("920001", "debts", "TradingDate", r.day, "DebtInterest", "600200");
            const auto repaid = column("920001", "debts", "TradingDate", r.day, "RepaidAmount", "600200");
            const auto status = column("920001", "debts", "TradingDate", r.day, "DebtStatus", "600200");
            ASSERT_EQ(1u, amount.size());
            EXPECT_NEAR(r.debtAmount, amount[0], 1e-6);
            EXPECT_NEAR(r.interest, interest[0], 1e-6);
            EXPECT_NEAR(r.owed, amount[0] + interest[0] - repaid[0], 1e-6);
            EXPECT_EQ(r.status, int(status[0]));
        }
    };
    ASSERT_NO_FATAL_FAILURE(check());

    quit();
    QFile f(m_creditFlow.path() + QStringLiteral("/history_920001_20270108.json"));
    ASSERT_TRUE(f.exists());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    QJsonObject sections = root.value("sections").toObject();
    QJsonArray debtRows = sections.value("debts").toArray();
    int settled = 0;
    for (int i = 0; i < debtRows.size(); ++i) {
        QJsonObject o = debtRows[i].toObject();
        if (o.value("DebtStatus").toInt() == 3) {
            o.insert("DebtStatus", 1);
            ++settled;
        }
        debtRows[i] = o;
    }
    ASSERT_EQ(1, settled);
    sections.insert("debts", debtRows);
    root.insert("sections", sections);
    f.resize(0);
    f.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    f.close();
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
    credit();
    ASSERT_NO_FATAL_FAILURE(check());
}

// A short debt bought back in full still owes the interest the roll added:
// it stays open (未了结) owing it and no shares, counts in 利息费用 and
// 净资产, accrues no more, and a cash repayment of it settles it. 920001
// without its data debt, 600100 at 10.00 and 600200 at 5.00 throughout:
//   Thu 0107  short sale 500 @ 10.00: 5,000.00, fees 5.00 + 2.50 stamp tax,
//             4,992.50 held; a debt of 5,000.00 at 7.2%
//   Fri 0108  the roll adds 5,000.00 x 7.2% / 360 x 1 day = 1.00; bought back
//             500 @ 10.00: 5,005.00, the 4,992.50 held and 12.50 of the money,
//             99,987.50. 总资产 99,987.50 + 500 x 10 + 1,000 x 5 = 109,987.50,
//             总负债 1.00 (no shares owed), 净资产 109,986.50
//   Mon 0111  the roll over 3 days adds 0.00 x 7.2% / 360 x 3 = 0.00: 1.00 is
//             owed; 1.01 is refused, 1.00 settles the debt (99,986.50 money,
//             净资产 109,986.50 still), and then nothing is owed in money
// 历史两融负债 of Friday: 负债金额 5,000.00 + 1.00, repaid 5,000.00, so 未还金额
// 1.00, 未还数量 0, 未了结 (0); of Monday: repaid 5,001.00, 已了结 (3). The
// same by live rolls and by a start on each day (the journal's records
// taken back), and after a restart within Monday.
TEST_F(CounterDays, AShortDebtBoughtBackOwesItsInterestUntilACashRepaymentPaysIt)
{
    const QJsonObject data = withoutDataDebts();
    auto figures = [] {
        MIRUKPL::InvestorRealTimeCreditInfoBody b{};
        EXPECT_TRUE(kplsim::TraderEngine::instance().realTimeCreditInfo("920001", &b));
        return b;
    };
    // The short debt as the live records and 历史两融负债 of a day tell it.
    auto checkDebt = [&](char status, double interestOwed) {
        ASSERT_EQ(1u, debts().size());
        const MIRUKPL::CreditDebtBody d = debts()[0];
        EXPECT_EQ('1', d.DebtType);
        EXPECT_EQ(status, d.DebtStatus);
        EXPECT_EQ(0, d.UnpaidVolume);
        EXPECT_NEAR(0.0, d.UnpaidAmount, 1e-9);
        EXPECT_NEAR(1.00, d.Interest, 1e-9);
        EXPECT_NEAR(interestOwed, d.UnpaidInterestFee, 1e-9);
        const auto f = figures();
        EXPECT_NEAR(interestOwed, f.InterestFee, 1e-6) << "利息费用";
        EXPECT_NEAR(0.0, f.ShortSellingDebt, 1e-6) << "no shares owed";
        EXPECT_NEAR(interestOwed, f.TotalDebt, 1e-6);
        EXPECT_NEAR(109986.50, f.NetAsset, 1e-6);
        EXPECT_NEAR(109986.50 + interestOwed, f.TotalAsset, 1e-6);
        EXPECT_NEAR(99986.50 + interestOwed, money("920001", "pass02").available, 1e-6);
    };
    auto checkHistory = [&](const char* day, double repaid, int status) {
        SCOPED_TRACE(day);
        const auto field = [&](const char* name) {
            const auto v = column("920001", "debts", "TradingDate", day, name, "600100");
            EXPECT_EQ(1u, v.size()) << name;
            return v.empty() ? -1.0 : v[0];
        };
        EXPECT_EQ(64, int(field("DebtKind")));
        EXPECT_EQ(500, int(field("ShortVolume")));
        EXPECT_EQ(500, int(field("RepaidVolume"))) << "未还数量 0";
        EXPECT_NEAR(5000.00, field("DebtAmount"), 1e-6);
        EXPECT_NEAR(1.00, field("DebtInterest"), 1e-6);
        EXPECT_NEAR(repaid, field("RepaidAmount"), 1e-6);
        EXPECT_EQ(status, int(field("DebtStatus")));
        const auto capital = column("920001", "capital", "TradingDay", day, "NetAsset");
        ASSERT_EQ(1u, capital.size());
        EXPECT_NEAR(109986.50, capital[0], 1e-6);
        const auto interest = column("920001", "capital", "TradingDay", day, "TotalInterest");
        ASSERT_EQ(1u, interest.size());
        EXPECT_NEAR(5001.00 - repaid, interest[0], 1e-6);
    };
    for (const bool live : {true, false}) {
        SCOPED_TRACE(live ? "live rolls" : "a start on each day");
        QDir(m_creditFlow.path()).removeRecursively();
        QDir().mkpath(m_creditFlow.path());
        CreditClient* c = nullptr;
        auto reach = [&](int day) {
            if (live) {
                m_clock.at(2027, 1, day);
                kplsim::Core::instance().tradingDay();
            } else {
                ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, day, data));
                c = &credit();
            }
            ASSERT_NO_FATAL_FAILURE(evenQuotes());
        };
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, data));
        c = &credit();
        ASSERT_NO_FATAL_FAILURE(evenQuotes());
        ASSERT_EQ(0, creditOrder(*c, 'j', 10.00, 500));
        ASSERT_TRUE(c->log.waitCount("OnRtnTrade", 1));

        ASSERT_NO_FATAL_FAILURE(reach(8));
        ASSERT_NEAR(1.00, debts()[0].UnpaidInterestFee, 1e-9);
        ASSERT_EQ(0, creditOrder(*c, 'l', 10.00, 500));
        ASSERT_TRUE(lantest::waitFor([] { return debts()[0].UnpaidVolume == 0; }));
        ASSERT_NO_FATAL_FAILURE(checkDebt('0', 1.00));

        ASSERT_NO_FATAL_FAILURE(reach(11));
        ASSERT_NO_FATAL_FAILURE(checkDebt('0', 1.00));
        ASSERT_NO_FATAL_FAILURE(checkHistory("20270108", 5000.00, 0));
        auto repay = [&](double amount) {
            C::CMIRUMkplInputTransferFundField t{};
            t.TransferDirection = 'f';
            t.Amount = amount;
            fill(t.AccountPassword, "pass02");
            const int id = ++m_req;
            EXPECT_EQ(0, c->api->ReqTransferFund(&t, id));
            EXPECT_TRUE(lantest::waitFor([&] { return !c->log.forRequest(id).empty(); }));
            if (c->log.forRequest(id).empty())
                return QStringLiteral("no answer");
            const Ev answer = c->log.forRequest(id)[0];
            return answer.errorId == 0 ? QString() : answer.errorMsg;   // empty: taken
        };
        EXPECT_EQ(QStringLiteral("还款金额超过应还金额1.00元"), repay(1.01));
        ASSERT_NO_FATAL_FAILURE(checkDebt('0', 1.00));
        EXPECT_EQ(QString(), repay(1.00));
        ASSERT_NO_FATAL_FAILURE(checkDebt('1', 0.00));
        EXPECT_EQ(QStringLiteral("还款金额超过应还金额0.00元"), repay(0.01));

        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11, data));
        c = &credit();
        ASSERT_NO_FATAL_FAILURE(evenQuotes());
        ASSERT_NO_FATAL_FAILURE(checkDebt('1', 0.00));
        m_clock.at(2027, 1, 12);
        ASSERT_EQ("20270112", kplsim::Core::instance().tradingDay());
        ASSERT_NO_FATAL_FAILURE(checkHistory("20270111", 5001.00, 3));
        quit();
    }
}

// The earlier build settled the debt above at Friday's buy-back and dropped
// its 1.00: Friday's close says 净资产 109,987.50, nothing owed. Its journals
// are taken back whole; the debt comes back open owing the 1.00 (净资产
// 109,986.50), and Monday, the first day closed since, books the 1.00 as it
// books an edit of the data file, so 历史资金 chains:
//   109,986.50 - 109,987.50 = 当日盈亏 0.00 + 入金 0.00 - 出金 1.00.
// The same against Friday's day file alone, where that build kept no closes
// file beside it.
TEST_F(CounterDays, AnEarlierBuildsJournalOfAShortDebtSettledOwingInterestIsTakenBackOwingIt)
{
    for (const bool closesFileKept : {true, false}) {
        SCOPED_TRACE(closesFileKept ? "with its closes file" : "without a closes file");
        QDir(m_creditFlow.path()).removeRecursively();
        QDir().mkpath(m_creditFlow.path());
        ASSERT_NO_FATAL_FAILURE(earlierBuildsShortDebt(closesFileKept));
        quit();
    }
}

void CounterDays::earlierBuildsShortDebt(bool closesFileKept)
{
    const QJsonObject data = withoutDataDebts();
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, data));
    CreditClient* c = &credit();
    ASSERT_NO_FATAL_FAILURE(evenQuotes());
    ASSERT_EQ(0, creditOrder(*c, 'j', 10.00, 500));
    ASSERT_TRUE(c->log.waitCount("OnRtnTrade", 1));
    m_clock.at(2027, 1, 8);
    ASSERT_EQ("20270108", kplsim::Core::instance().tradingDay());
    ASSERT_NO_FATAL_FAILURE(evenQuotes());
    ASSERT_EQ(0, creditOrder(*c, 'l', 10.00, 500));
    ASSERT_TRUE(c->log.waitCount("OnRtnTrade", 2));
    quit();

    // Friday closed by the earlier build: its closes file and its day's file
    // (without the header, which that build may not have written).
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11, data));
    credit();
    quit();
    const QDir folder(m_creditFlow.path());
    auto rewrite = [&](const QString& name, const std::function<void(QJsonObject&)>& change) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << name.toStdString();
        QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        change(root);
        ASSERT_TRUE(f.resize(0));
        f.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    };
    if (closesFileKept) {
        ASSERT_NO_FATAL_FAILURE(rewrite(QStringLiteral("closes_920001_20270108.json"), [](QJsonObject& root) {
            ASSERT_NEAR(109986.50, root.value("asset").toDouble(), 1e-6);
            root.insert("asset", 109987.50);
        }));
    } else {
        ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("closes_920001_20270108.json"))));
    }
    ASSERT_NO_FATAL_FAILURE(rewrite(QStringLiteral("history_920001_20270108.json"), [](QJsonObject& root) {
        root.remove("crc");
        root.remove("bytes");
        QJsonObject sections = root.value("sections").toObject();
        QJsonArray capital = sections.value("capital").toArray();
        QJsonObject day = capital.at(0).toObject();
        day.insert("NetAsset", 109987.50);
        day.insert("TotalDebt", 0.0);
        day.insert("TotalInterest", 0.0);
        capital[0] = day;
        QJsonArray debtRows = sections.value("debts").toArray();
        QJsonObject debt = debtRows.at(0).toObject();
        debt.insert("DebtStatus", 3);
        debtRows[0] = debt;
        sections.insert("capital", capital);
        sections.insert("debts", debtRows);
        root.insert("sections", sections);
    }));
    // Monday's journal as the earlier build left it: the login alone.
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11, data));
    credit();
    EXPECT_EQ(QStringLiteral("成功"), m_creditLogin.errorMsg) << "every record taken back";
    ASSERT_NO_FATAL_FAILURE(evenQuotes());
    ASSERT_EQ(1u, debts().size());
    EXPECT_EQ('0', debts()[0].DebtStatus);
    EXPECT_EQ(0, debts()[0].UnpaidVolume);
    EXPECT_NEAR(1.00, debts()[0].UnpaidInterestFee, 1e-9);
    MIRUKPL::InvestorRealTimeCreditInfoBody f{};
    ASSERT_TRUE(kplsim::TraderEngine::instance().realTimeCreditInfo("920001", &f));
    EXPECT_NEAR(109986.50, f.NetAsset, 1e-6);
    EXPECT_NEAR(99987.50, money("920001", "pass02").available, 1e-6);

    m_clock.at(2027, 1, 12);
    ASSERT_EQ("20270112", kplsim::Core::instance().tradingDay());
    const auto field = [&](const char* day, const char* name) {
        const auto v = column("920001", "capital", "TradingDay", day, name);
        return v.size() == 1 ? v[0] : -1.0;
    };
    EXPECT_NEAR(109987.50, field("20270108", "NetAsset"), 1e-6) << "a closed day stays as it closed";
    EXPECT_NEAR(109986.50, field("20270111", "NetAsset"), 1e-6);
    EXPECT_NEAR(0.00, field("20270111", "Deposit"), 1e-6);
    EXPECT_NEAR(1.00, field("20270111", "Withdraw"), 1e-6);
    EXPECT_NEAR(0.00, field("20270111", "DayProfit"), 1e-6);
}

// An account's first journalled day begins at the previous close whatever
// the quotes did before its first login: 600100 closed at 10.00 and trades
// at 10.20 when 910001 (1,000 held) and 920001 (500 held) log in on
// Thursday. 910001 takes 1,000 from the bank and buys 100 at 10.20 (fee
// 5.00); 920001 does nothing. By hand:
//   910001  1,000 x (10.20 - 10.00) - 5.00 = 195.00
//           (close 100,000 + 1,000 - 1,025 + 1,100 x 10.20 = 111,195.00,
//            begin 100,000 + 1,000 x 10.00 = 110,000.00, less the 1,000 in)
//   920001  500 x (10.20 - 10.00) = 100.00
// The same with the terminal left running past midnight into the day and
// with a restart after the day's first login.
TEST_F(CounterDays, AFirstDaysProfitBeginsAtThePreviousCloseWhateverThePath)
{
    const struct {
        const char* path;
        bool acrossMidnight;
    } paths[] = {{"left running past midnight", true}, {"restarted after the first login", false}};
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        for (QTemporaryDir* folder : {&m_stockFlow, &m_creditFlow}) {
            QDir(folder->path()).removeRecursively();
            QDir().mkpath(folder->path());
        }
        // The quotes move before anyone logs in: on Wednesday evening with
        // nobody logged in, the clock then passing into Thursday; or on
        // Thursday morning.
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, p.acrossMidnight ? 6 : 7));
        if (p.acrossMidnight)
            m_clock.at(2027, 1, 6, 20, 0);
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.20, 100000, 100000));
        if (p.acrossMidnight)
            m_clock.at(2027, 1, 7);
        StockClient* s = &stock();
        credit();
        ASSERT_EQ("20270107", kplsim::Core::instance().tradingDay());
        EXPECT_EQ(0, stockBank(*s, '7', 1000));
        EXPECT_EQ(0, buy(*s, 10.20, 100));
        ASSERT_TRUE(s->log.waitCount("OnRtnTrade", 1));
        if (!p.acrossMidnight) {
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7));
            stock();
            credit();
            ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.20, 100000, 100000));
        }
        // Friday: Thursday closes at 10.20.
        m_clock.at(2027, 1, 8);
        ASSERT_EQ("20270108", kplsim::Core::instance().tradingDay());
        const auto stockDay = column("910001", "capital", "TradingDay", "20270107", "DayProfit");
        const auto creditDay = column("920001", "capital", "TradingDay", "20270107", "DayProfit");
        ASSERT_EQ(1u, stockDay.size());
        ASSERT_EQ(1u, creditDay.size());
        EXPECT_NEAR(195.00, stockDay[0], 1e-6);
        EXPECT_NEAR(100.00, creditDay[0], 1e-6);
        EXPECT_NEAR(111195.00, column("910001", "capital", "TradingDay", "20270107", "TotalAsset")[0], 1e-6);
        quit();
    }
}

// 历史交割单 gives each fee of a trade in its own column, as the counter
// charged it (commission 0.025%, at least 5.00; stamp tax 0.05% on sales;
// transfer fee 0.001% in Shanghai; each to the cent; no 交易规费):
//   buy 100 @ 10.16 (1,016.00)        5.00 +   0.00 + 0.01 =   5.01
//   sell 20,000 @ 10.16 (203,200.00) 50.80 + 101.60 + 2.03 = 154.43
TEST_F(CounterDays, ADeliveryGivesEachFeeInItsOwnColumn)
{
    QJsonObject data = multiDayData();
    data.insert("fees", QJsonObject{{"commissionRate", 0.00025}, {"commissionMin", 5.0}, {"stampTaxRate", 0.0005},
                                    {"transferRate", 0.00001}, {"optionFeePerContract", 2.0}});
    QJsonArray accounts = data.value("accounts").toArray();
    for (int i = 0; i < accounts.size(); ++i) {
        QJsonObject a = accounts[i].toObject();
        if (a.value("investorId").toString() == QLatin1String("910001")) {
            a.insert("positions", QJsonArray{QJsonObject{{"id", "600100"}, {"ex", "1"}, {"volume", 20000}, {"cost", 9.5}}});
            accounts[i] = a;
        }
    }
    data.insert("accounts", accounts);
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, data));
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.16, 100000, 100000));
    StockClient& s = stock();
    EXPECT_EQ(0, buy(s, 10.16, 100));
    EXPECT_EQ(0, sell(s, 10.16, 20000));
    ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 2));
    m_clock.at(2027, 1, 8);
    ASSERT_EQ("20270108", kplsim::Core::instance().tradingDay());

    const struct {
        int volume;
        double commission, stampTax, transferFee, actual;
    } rows[] = {{100, 5.00, 0.00, 0.01, -(1016.00 + 5.01)}, {20000, 50.80, 101.60, 2.03, 203200.00 - 154.43}};
    const QJsonArray deliveries = history("910001", "deliveries");
    ASSERT_EQ(int(std::size(rows)), deliveries.size());
    for (int i = 0; i < deliveries.size(); ++i) {
        const QJsonObject d = deliveries[i].toObject();
        SCOPED_TRACE(d.value("TradeVolume").toInt());
        EXPECT_EQ(rows[i].volume, d.value("TradeVolume").toInt());
        EXPECT_NEAR(rows[i].commission, d.value("Commission").toDouble(), 1e-9) << "实收佣金";
        EXPECT_NEAR(rows[i].stampTax, d.value("StampTax").toDouble(), 1e-9) << "印花税";
        EXPECT_NEAR(rows[i].transferFee, d.value("TransferFee").toDouble(), 1e-9) << "过户费";
        EXPECT_NEAR(0.00, d.value("ExchangeFee").toDouble(), 1e-9) << "交易规费";
        EXPECT_NEAR(rows[i].actual, d.value("ActualAmount").toDouble(), 1e-9) << "实付金额";
    }
    // The live trades charged the same, one fee each.
    const auto trades = column("910001", "trades", "TradeDate", "20270107", "Commission");
    ASSERT_EQ(2u, trades.size());
    EXPECT_NEAR(5.01, trades[0], 1e-9);
    EXPECT_NEAR(154.43, trades[1], 1e-9);
}

// 历史交割单's 资金余额 is the balance after each trade, as the day's 资金流水
// runs: a trade that moves no money shows the balance before it. 920001
// (100,000.00; commission 0.03%, at least 5.00; stamp tax 0.05% on sales)
// on Thursday, 600100 at 10.00:
//   融券卖出 500: 5,000.00 - 5.00 - 2.50 = 4,992.50 held apart     100,000.00
//   bank in 1,000.00                                               101,000.00
//   证券买入 100: -1,000.00 - 5.00                                   99,995.00
//   融资买入 100: the counter lends the 1,005.00                     99,995.00
//   bank out 10,000.00                                              89,995.00, the day's 资金余额
// A stock account's purchase, its own movement: 100,000.00 - 1,005.00 = 98,995.00.
TEST_F(CounterDays, ADeliverysFundBalanceIsTheBalanceAfterItsTrade)
{
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, withoutDataDebts()));
    ASSERT_NO_FATAL_FAILURE(evenQuotes());
    CreditClient& c = credit();
    StockClient& s = stock();
    ASSERT_EQ(0, creditOrder(c, 'j', 10.00, 500));
    ASSERT_TRUE(c.log.waitCount("OnRtnTrade", 1));
    ASSERT_EQ(0, creditBank(c, '7', 1000));
    ASSERT_EQ(0, creditOrder(c, '0', 10.00, 100));
    ASSERT_TRUE(c.log.waitCount("OnRtnTrade", 2));
    ASSERT_EQ(0, creditOrder(c, 'i', 10.00, 100));
    ASSERT_TRUE(c.log.waitCount("OnRtnTrade", 3));
    ASSERT_EQ(0, creditBank(c, '6', 10000));
    ASSERT_EQ(0, buy(s, 10.00, 100));
    ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
    m_clock.at(2027, 1, 8);
    ASSERT_EQ("20270108", kplsim::Core::instance().tradingDay());

    const struct {
        const char* investor;
        const char* kind;   // 业务类型
        double actual;      // 发生金额
        double balance;     // 资金余额
    } rows[] = {{"920001", "融券卖出", 0.00, 100000.00},
                {"920001", "证券买入", -1005.00, 99995.00},
                {"920001", "融资买入", 0.00, 99995.00},
                {"910001", "证券买入", -1005.00, 98995.00}};
    std::map<std::string, QJsonArray> deliveries;
    for (const char* investor : {"920001", "910001"})
        deliveries[investor] = history(investor, "deliveries");
    ASSERT_EQ(3, deliveries["920001"].size());
    ASSERT_EQ(1, deliveries["910001"].size());
    std::map<std::string, int> next;
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.investor) + " " + r.kind);
        const QJsonObject d = deliveries[r.investor][next[r.investor]++].toObject();
        EXPECT_EQ(QString::fromUtf8(r.kind), d.value("BSKind").toString());
        EXPECT_NEAR(r.actual, d.value("ActualAmount").toDouble(), 1e-9);
        EXPECT_NEAR(r.balance, d.value("FundBalance").toDouble(), 1e-9);
    }
    EXPECT_NEAR(89995.00, column("920001", "capital", "TradingDay", "20270107", "CustomerFund")[0], 1e-9);
}

// The data with an account's positions added to and, for a credit account,
// 510050 financed.
QJsonObject withOddLotOf510050(const char* investor)
{
    QJsonObject data = withoutDataDebts();
    QJsonArray accounts = data.value("accounts").toArray();
    for (int i = 0; i < accounts.size(); ++i) {
        QJsonObject a = accounts[i].toObject();
        if (a.value("investorId").toString() != QLatin1String(investor))
            continue;
        QJsonArray positions = a.value("positions").toArray();
        positions.append(QJsonObject{{"id", "510050"}, {"ex", "1"}, {"volume", 151}, {"cost", 2.70}});
        a.insert("positions", positions);
        accounts[i] = a;
    }
    data.insert("accounts", accounts);
    QJsonObject credit = data.value("credit").toObject();
    QJsonArray eligible = credit.value("eligible").toArray();
    eligible.append(QJsonObject{{"id", "510050"}, {"ex", "1"}, {"financing", true}, {"collateralRatio", 0.9}});
    credit.insert("eligible", eligible);
    data.insert("credit", credit);
    return data;
}

// A trade's amount is its price x volume in whole fen, halves up, as the
// exchanges settle it; each of its fees is to the fen, halves up. Every
// balance can then be moved to zero. 910001 (100,000.00; commission 0.03%,
// at least 5.00; stamp tax 0.05% on sales of shares, none on funds; no
// transfer fee) holds an odd lot of 151 of the ETF 510050 (tick 0.001) and
// 1,000 of 600100. On Thursday:
//   sell the 151 @ 2.751: 415.401 is 415.40; commission 5.00 (0.12 is
//     below the least)                                     +410.40  100,410.40
//   buy 6,700 510050 @ 2.500: 16,750.00; commission 5.025 is 5.03
//                                                       -16,755.03   83,655.37
//   sell 500 600100 @ 9.78: 4,890.00; commission 5.00, stamp tax 2.445
//     is 2.45                                             +4,882.55   88,537.92
//   all of it to the bank                                 -88,537.92        0.00
// and a fen more cannot leave. A restart the same day takes the day back as
// it ran, and Friday finds Thursday closed so.
TEST_F(CounterDays, AnOddLotsAmountAndEveryFeeAreWholeFenSoTheMoneyCanLeaveToTheLastFen)
{
    const QJsonObject data = withOddLotOf510050("910001");
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, data));
    StockClient* s = &stock();
    const struct Step {
        const char* what;
        std::function<int()> act;
        double money;        // 可用资金 after it
        double amount;       // the trade's 成交金额 (0: no trade)
        double commission;   // its fees
        bool refused;
    } steps[] = {
        {"an odd lot sold", [&] {
             EXPECT_TRUE(kplsim::Control::setQuote("510050", '1', 2.751, 100000, 100000));
             return etf(*s, '1', 2.751, 151);
         },
         100410.40, 415.40, 5.00, false},
        {"a commission on the half", [&] {
             EXPECT_TRUE(kplsim::Control::setQuote("510050", '1', 2.500, 100000, 100000));
             return etf(*s, '0', 2.500, 6700);
         },
         83655.37, 16750.00, 5.03, false},
        {"a stamp tax on the half", [&] {
             EXPECT_TRUE(kplsim::Control::setQuote("600100", '1', 9.78, 100000, 100000));
             return sell(*s, 9.78, 500);
         },
         88537.92, 4890.00, 7.45, false},
        {"all the money out", [&] { return stockBank(*s, '6', 88537.92); }, 0.00, 0, 0, false},
        {"a fen more", [&] { return stockBank(*s, '6', 0.01); }, 0.00, 0, 0, true},
    };
    size_t trades = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(step.refused, step.act() != 0);
        if (step.amount > 0) {
            ++trades;
            ASSERT_TRUE(s->log.waitCount("OnRtnTrade", int(trades)));
            const auto all = kplsim::TraderEngine::instance().trades("910001");
            ASSERT_EQ(trades, all.size());
            EXPECT_EQ(step.commission, all.back().t.Commission);
            const auto orders = kplsim::TraderEngine::instance().orders("910001");
            EXPECT_EQ(step.amount, orders.back().Turnover) << "成交金额";
        }
        EXPECT_NEAR(step.money, money("910001", "bankpw").available, 1e-6);
    }

    // A restart the same day: the journal keeps each trade's amount as it
    // was booked.
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, data));
    s = &stock();
    EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
    EXPECT_NEAR(0.00, money("910001", "bankpw").available, 1e-6);
    const auto orders = kplsim::TraderEngine::instance().orders("910001");
    ASSERT_EQ(3u, orders.size());
    EXPECT_EQ(415.40, orders[0].Turnover);

    m_clock.at(2027, 1, 8);
    ASSERT_EQ("20270108", kplsim::Core::instance().tradingDay());
    EXPECT_EQ((std::vector<double>{415.40, 16750.00, 4890.00}),
              column("910001", "deliveries", "TradeDate", "20270107", "TradeAmount"));
    EXPECT_EQ((std::vector<double>{0.00, 0.00, 2.45}),
              column("910001", "deliveries", "TradeDate", "20270107", "StampTax"));
    EXPECT_EQ((std::vector<double>{0.00}), column("910001", "capital", "TradingDay", "20270107", "CustomerFund"));
    EXPECT_NEAR(0.00, money("910001", "bankpw").available, 1e-6);
}

// The same on a credit account, where a sale repays a financing debt: 920001
// (100,000.00, no data debts, 510050 financed; the fees above) holds an odd
// lot of 151 of 510050. On Thursday:
//   融资买入 1,000 @ 3.000: a debt of 3,000.00 + 5.00 = 3,005.00
//   卖券还款 the 151 (all it may sell today) @ 2.501: 377.651 is 377.65,
//     less 5.00: 372.65 repays, 2,632.35 is left owing
//   现金还款 2,632.35 settles the debt                          97,367.65
//   all of it to the bank                                           0.00
TEST_F(CounterDays, ASaleThatRepaysLeavesADebtOfWholeFenThatARepaymentSettles)
{
    const QJsonObject data = withOddLotOf510050("920001");
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, data));
    CreditClient* c = &credit();
    const auto owed = [] {
        const auto all = debts();
        return all.size() == 1 ? all[0].UnpaidAmount : -1.0;
    };
    ASSERT_TRUE(kplsim::Control::setQuote("510050", '1', 3.000, 100000, 100000));
    ASSERT_EQ(0, creditEtf(*c, 'i', 3.000, 1000));
    ASSERT_TRUE(c->log.waitCount("OnRtnTrade", 1));
    EXPECT_NEAR(3005.00, owed(), 1e-6);
    ASSERT_TRUE(kplsim::Control::setQuote("510050", '1', 2.501, 100000, 100000));
    ASSERT_EQ(0, creditEtf(*c, 'k', 2.501, 151));
    ASSERT_TRUE(c->log.waitCount("OnRtnTrade", 2));
    EXPECT_EQ(377.65, kplsim::TraderEngine::instance().orders("920001").back().Turnover) << "成交金额";
    EXPECT_NEAR(2632.35, owed(), 1e-6);
    EXPECT_NEAR(100000.00, money("920001", "pass02").available, 1e-6);
    ASSERT_EQ(0, repay(*c, 2632.35)) << "the whole debt, to the fen";
    EXPECT_EQ('1', debts()[0].DebtStatus);
    EXPECT_NEAR(0.00, owed(), 1e-6);
    EXPECT_NEAR(97367.65, money("920001", "pass02").available, 1e-6);
    ASSERT_EQ(0, creditBank(*c, '6', 97367.65));
    EXPECT_NEAR(0.00, money("920001", "pass02").available, 1e-6);

    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, data));
    credit();
    EXPECT_EQ(QStringLiteral("成功"), m_creditLogin.errorMsg);
    EXPECT_NEAR(0.00, money("920001", "pass02").available, 1e-6);
    EXPECT_EQ('1', debts()[0].DebtStatus);
    EXPECT_NEAR(0.00, owed(), 1e-6);
}

// A journal of an earlier build booked its trades unrounded: its day comes
// back as that build ran it, never rewritten by today's rule. The day above
// with its trades' records as that build wrote them (no amount kept), fees
// rounded as it rounded them (5.025 to 5.02, 2.445 to 2.44):
//   100,000.00 + 410.401 - 16,755.02 + 4,882.56 - 88,537.92 = 0.021
TEST_F(CounterDays, AnEarlierBuildsJournalOfUnroundedTradesIsTakenBackAsItRan)
{
    const QJsonObject data = withOddLotOf510050("910001");
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, data));
    StockClient* s = &stock();
    ASSERT_TRUE(kplsim::Control::setQuote("510050", '1', 2.751, 100000, 100000));
    ASSERT_EQ(0, etf(*s, '1', 2.751, 151));
    ASSERT_TRUE(kplsim::Control::setQuote("510050", '1', 2.500, 100000, 100000));
    ASSERT_EQ(0, etf(*s, '0', 2.500, 6700));
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 9.78, 100000, 100000));
    ASSERT_EQ(0, sell(*s, 9.78, 500));
    ASSERT_TRUE(s->log.waitCount("OnRtnTrade", 3));
    ASSERT_EQ(0, stockBank(*s, '6', 88537.92));
    quit();

    const std::string folder = m_stockFlow.path().toStdString();
    kplsim::FlowRecords records;
    {
        kplsim::FlowJournal j(folder);
        records = j.open("20270107", "910001");
    }
    ASSERT_FALSE(records.empty());
    ASSERT_TRUE(QFile::remove(QString::fromStdString(kplsim::FlowJournal(folder).pathFor("20270107", "910001"))));
    {
        kplsim::FlowJournal j(folder);
        ASSERT_TRUE(j.open("20270107", "910001").empty());
        // The fees that build charged, as its trades' records keep them.
        const double charged[] = {5.00, 5.02, 5.00 + 2.44};
        size_t trade = 0;
        for (kplsim::FlowEvent e : records) {
            if (e.isTrade) {
                const kplsim::AccountKind kind = e.order.kind;
                e.order = kplsim::SimOrder{};   // as the earlier build left it
                e.order.kind = kind;
                ASSERT_LT(trade, std::size(charged));
                e.trade.t.Commission = charged[trade++];
            }
            ASSERT_TRUE(j.append(e));
        }
        ASSERT_TRUE(j.flush());
    }

    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, data));
    stock();
    EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
    EXPECT_NEAR(0.021, money("910001", "bankpw").available, 1e-9);
    const auto trades = kplsim::TraderEngine::instance().trades("910001");
    ASSERT_EQ(3u, trades.size());
    m_clock.at(2027, 1, 8);
    ASSERT_EQ("20270108", kplsim::Core::instance().tradingDay());
    const auto amounts = column("910001", "deliveries", "TradeDate", "20270107", "TradeAmount");
    ASSERT_EQ(3u, amounts.size());
    EXPECT_NEAR(415.401, amounts[0], 1e-9);
    EXPECT_EQ((std::vector<double>{0.00, 0.00, 2.44}),
              column("910001", "deliveries", "TradeDate", "20270107", "StampTax"));
    EXPECT_NEAR(0.021, money("910001", "bankpw").available, 1e-9);
}

// A closed day is never written again: a start whose clock is before the
// folder's last journalled day logs nobody in and leaves every file as it was.
TEST_F(CounterDays, AStartBeforeTheLastJournalledDayIsRefusedAndTouchesNothing)
{
    for (int d : {12, 13}) {
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, d));
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
        StockClient& s = stock();
        EXPECT_EQ(0, buy(s, 10.00, 100));
        ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
    }
    quit();
    const double wednesday = money("910001", "bankpw").available;
    auto files = [this] {
        std::map<QString, QByteArray> out;
        for (const QString& name : QDir(m_stockFlow.path()).entryList(QDir::Files)) {
            QFile f(m_stockFlow.path() + QLatin1Char('/') + name);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            out[name] = f.readAll();
        }
        return out;
    };
    const auto before = files();
    ASSERT_TRUE(before.count(QStringLiteral("private_910001_20270113.flow")));

    const struct {
        const char* what;
        int day;
    } cases[] = {{"a day never journalled", 11}, {"an earlier journalled day", 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, c.day));
        stock(false);
        EXPECT_EQ(kplsim::kErrClockBehind, m_stockLogin.errorId);
        EXPECT_TRUE(m_stockLogin.errorMsg.startsWith(QStringLiteral("程序时钟早于已记账的交易日20270113")))
            << m_stockLogin.errorMsg.toStdString();
        EXPECT_TRUE(kplsim::TraderEngine::instance().orders("910001").empty());
        quit();
        EXPECT_EQ(before, files()) << "every journal byte for byte";
    }

    // The clock reaching the day logs in on it; moved back while running,
    // it leaves the day where it is, and the restart shows the live figures.
    m_clock.at(2027, 1, 13);
    StockClient& s = stock();
    EXPECT_STREQ("20270113", m_stockLogin.as<CMIRUMkplRspUserLoginField>().TradingDay);
    EXPECT_NEAR(wednesday, money("910001", "bankpw").available, 1e-6);
    m_clock.at(2027, 1, 11);
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    EXPECT_EQ(0, buy(s, 10.00, 100));
    ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
    EXPECT_STREQ("20270113", s.api->GetTradingDay());
    const double live = money("910001", "bankpw").available;
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 13));
    stock();
    EXPECT_NEAR(live, money("910001", "bankpw").available, 1e-6);
    EXPECT_FALSE(QFile::exists(m_stockFlow.path() + QStringLiteral("/private_910001_20270111.flow")));
}

} // namespace

namespace {

// A session that stays logged in while the counter rolls day after day, on
// days it writes nothing: each of those days is closed as a restart closes
// it, with its interest a day at a time (1.2625 a day rounds to 1.26 a day,
// 3.79 over a weekend taken in one step).
TEST_F(CounterDays, EveryDayRolledWhileLoggedInClosesAsARestartClosesIt)
{
    const QJsonObject data = multiDayData(0.0909);   // 5,000 owed: 1.2625 a day
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8, data));
    CreditClient& c = credit();
    EXPECT_EQ(0, creditBank(c, '7', 1000));
    // Two weeks pass with the terminal open; nothing is written on them.
    for (int d = 11; d <= 22; ++d) {
        m_clock.at(2027, 1, d);
        kplsim::Core::instance().tradingDay();
        // The session keeps the day's market and journal on its own thread.
        const QString journal = m_creditFlow.path() + QStringLiteral("/private_920001_%1.flow").arg(20270100 + d);
        if (QDate(2027, 1, d).dayOfWeek() <= 5) {
            ASSERT_TRUE(lantest::waitFor([&] { return QFile::exists(journal); })) << journal.toStdString();
        }
    }
    const double interest = debts()[0].Interest;
    EXPECT_NEAR(8 * 1.26 + 2 * 3.79, interest, 1e-6) << "eight one-day rolls and two weekends";
    const QJsonObject live = kplsim::Core::instance().journalledHistory("920001");
    EXPECT_EQ(10, live.value("capital").toArray().size());
    // Friday's market as it closed waits for the last roll's file.
    ASSERT_TRUE(lantest::waitFor(
        [&] { return QFile::exists(m_creditFlow.path() + QStringLiteral("/market_20270121.json")); }));

    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 22, data));
    credit();
    EXPECT_EQ(QStringLiteral("成功"), m_creditLogin.errorMsg);
    EXPECT_NEAR(interest, debts()[0].Interest, 1e-6);
    EXPECT_EQ(live, kplsim::Core::instance().journalledHistory("920001"));
}

} // namespace

namespace {

// A start reads each closed day once, as its roll kept it: the day's close
// beside its journal, written once and never again; the market files no
// start needs any more go (the previous close of today stays).
TEST_F(CounterDays, ClosedDaysAreKeptOnceAndOnlyTheLastEarlierMarketStays)
{
    const int days[] = {7, 8, 11, 12};
    for (int d : days) {
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, d));
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00 + d / 100.0, 100000, 100000));
        StockClient& s = stock();
        EXPECT_EQ(0, buy(s, 10.00 + d / 100.0, 100));
        ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
    }
    quit();
    const QDir folder(m_stockFlow.path());
    auto names = [&](const char* pattern) { return folder.entryList({QLatin1String(pattern)}, QDir::Files); };
    EXPECT_EQ(QStringList({"market_20270111.json", "market_20270112.json"}), names("market_*.json"));
    EXPECT_EQ(QStringList({"history_910001_20270107.json", "history_910001_20270108.json",
                           "history_910001_20270111.json"}),
              names("history_*.json"));
    std::map<QString, QByteArray> kept;
    for (const QString& name : names("history_*.json")) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        kept[name] = f.readAll();
    }
    const QJsonObject closed = kplsim::Core::instance().journalledHistory("910001");
    const double available = money("910001", "bankpw").available;

    // The next start closes Tuesday and reads the rest as kept.
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 13));
    stock();
    EXPECT_NEAR(available, money("910001", "bankpw").available, 1e-6);
    const QJsonObject now = kplsim::Core::instance().journalledHistory("910001");
    for (const char* section : {"orders", "trades", "capital", "holds", "profits", "fundDetails"}) {
        SCOPED_TRACE(section);
        const QJsonArray before = closed.value(QLatin1String(section)).toArray();
        const QJsonArray after = now.value(QLatin1String(section)).toArray();
        ASSERT_GT(after.size(), before.size());
        for (int i = 0; i < before.size(); ++i)
            EXPECT_EQ(before[i], after[i]) << i;
    }
    EXPECT_EQ(4, now.value("capital").toArray().size());
    const auto tuesday = column("910001", "holds", "TradingDay", "20270112", "AccumProfit");
    ASSERT_EQ(1u, tuesday.size());
    EXPECT_NEAR(1400 * 10.12 - 9500 - 10.07 * 100 - 10.08 * 100 - 10.11 * 100 - 10.12 * 100 - 20, tuesday[0], 1e-6)
        << "closed at its own last price, 10.12";
    for (const auto& kv : kept) {
        QFile f(folder.filePath(kv.first));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(kv.second, f.readAll()) << kv.first.toStdString() << " is never written again";
    }
    quit();   // the session's market of the day is written at its end at the latest
    EXPECT_EQ(QStringList({"market_20270112.json", "market_20270113.json"}), names("market_*.json"));
}

} // namespace

namespace {

// A process ended while a closed day's file (or its closes file) was written
// leaves the new file of that write beside it ("<name>.", six letters or
// digits): a start removes those of every investor, and nothing that only
// looks like one.
TEST_F(CounterDays, AStartRemovesWhatWritesOfClosedDaysCutShortLeftAndNothingElse)
{
    ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
    {
        StockClient& s = stock();
        EXPECT_EQ(0, buy(s, 10.00, 100));
        ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
    }
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
    stock();
    quit();
    const QString kept = m_stockFlow.path() + QStringLiteral("/history_910001_20270108.json");
    QFile closed(kept);
    ASSERT_TRUE(closed.open(QIODevice::ReadOnly));
    const QByteArray friday = closed.readAll();
    closed.close();

    const FolderEntry cases[] = {
        {"history_910001_20270108.json.Ab3xZ9", FolderEntry::Regular, true},
        {"history_%C4%E3_20270107.json.000000", FolderEntry::Regular, true},   // another investor's, the id escaped
        {"closes_910001_20270108.json.q1W2e3", FolderEntry::Regular, true},      // of a day's closes
        {"closes__20270108.json.q1W2e3", FolderEntry::Regular, false},
        {"history_910001_20270108.json.Ab3xZ", FolderEntry::Regular, false},     // five letters
        {"history_910001_20270108.json.Ab3-Z9", FolderEntry::Regular, false},
        {"history__20270108.json.Ab3xZ9", FolderEntry::Regular, false},          // nobody's
        {"history_9100-1_20270108.json.Ab3xZ9", FolderEntry::Regular, false},    // a sign the counter escapes
        {"history_%c4_20270108.json.Ab3xZ9", FolderEntry::Regular, false},       // no escape it writes
        {"history_%C_20270108.json.Ab3xZ9", FolderEntry::Regular, false},
        {"history_910001_2027010.json.Ab3xZ9", FolderEntry::Regular, false},     // no day
        {"history_910001_20270108.txt.Ab3xZ9", FolderEntry::Regular, false},
        {"history_910001_20270108.json.Folder", FolderEntry::Folder, false},
        {"history_910001_20270108.json.Linked", FolderEntry::Link, false},
    };
    const QString target = m_data.path() + QStringLiteral("/elsewhere.json");
    ASSERT_NO_FATAL_FAILURE(makeEntries(m_stockFlow.path(), cases, target, friday.left(friday.size() / 2)));

    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
    stock();
    expectCleanedUp(m_stockFlow.path(), cases, target);
    ASSERT_TRUE(closed.open(QIODevice::ReadOnly));
    EXPECT_EQ(friday, closed.readAll()) << "the day's own file stays as it was";
    EXPECT_EQ(1, history("910001", "capital").size());
}

} // namespace

namespace {

// A day that closes while records of it wait for a full disk keeps them:
// they still go to that day's journal, at the next request or login, and
// the day's close is kept in the folder only once its journal holds the
// whole day, so a restart carries what the journal holds and closes the
// day with the same figures.
//
// Hand figures: 910001 has 100,000.00 and a bank of 50,000.00, 1,000 of
// 600100. Friday buys 1,000 @ 10.00 (10,005.00) and rests three buys of
// 200 @ 9.00 (1,805.00 each) that fill on the full disk: 84,580.00 and
// 2,600 shares. Monday takes 777 from the bank: 85,357.00, a bank of
// 49,223.00. Without the three fills Friday ends at 89,995.00 and 2,000.
TEST_F(CounterDays, ADayClosedWhileItsRecordsWaitKeepsThemAndItsCloseFollowsItsJournal)
{
    enum Then { NextRequest, NewLogin, ProcessEnds };
    const struct {
        const char* what;
        Then then;
    } cases[] = {{"room again for the next request", NextRequest},
                 {"room again for a new login of the process", NewLogin},
                 {"the process ends before there is room", ProcessEnds}};
    const QString fridayClose = m_stockFlow.path() + QStringLiteral("/history_910001_20270108.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SmallDisk disk(1 << 20, false);
        ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
        StockClient* s = &stock();
        EXPECT_EQ(0, buy(*s, 10.00, 1000));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(0, buy(*s, 9.00, 200));
        ASSERT_TRUE(s->log.waitCount("OnRtnTrade", 1));
        SmallDisk::setFree(0);
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 9.00, 100000, 100000));
        ASSERT_TRUE(s->log.waitCount("OnRtnTrade", 4));

        // The counter rolls into Monday while Friday's fills wait.
        m_clock.at(2027, 1, 11);
        kplsim::Core::instance().tradingDay();
        EXPECT_EQ(kplsim::kErrJournalUnwritable, stockBank(*s, '7', 777)) << "Friday's records come first";
        EXPECT_EQ(QStringLiteral("流水无法写入:磁盘空间不足,暂停接受新委托和转账"),
                  s->log.events("OnRspTransferFund").back().errorMsg);
        EXPECT_FALSE(QFile::exists(fridayClose)) << "no close is kept before its journal is whole";
        EXPECT_EQ(1, history("910001", "capital").size());
        EXPECT_NEAR(84580.00, money("910001", "bankpw").available, 1e-6);
        EXPECT_EQ(2600, holding("910001").volume);

        if (c.then == ProcessEnds) {
            // The fills never reached the disk: the restart takes Friday back
            // as its journal has it and closes it from there again.
            quit();
            SmallDisk::setFree(1 << 20);
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
            stock();
            EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
            EXPECT_NEAR(89995.00, money("910001", "bankpw").available, 1e-6);
            EXPECT_EQ(2000, holding("910001").volume);
            const auto fund = column("910001", "capital", "TradingDay", "20270108", "CustomerFund");
            ASSERT_EQ(1u, fund.size());
            EXPECT_NEAR(89995.00, fund[0], 1e-6) << "Friday's close is the one the day carried";
            EXPECT_TRUE(QFile::exists(fridayClose));
            quit();
            continue;
        }
        if (c.then == NewLogin) {
            quit();
            SmallDisk::setFree(1 << 20);
            s = &stock();
            EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
            EXPECT_TRUE(QFile::exists(fridayClose)) << "the login wrote what Friday lacked";
        } else {
            SmallDisk::setFree(1 << 20);
        }
        EXPECT_EQ(0, stockBank(*s, '7', 777));
        EXPECT_TRUE(QFile::exists(fridayClose));
        const Money live = money("910001", "bankpw");
        EXPECT_NEAR(85357.00, live.available, 1e-6);
        EXPECT_NEAR(49223.00, live.bank, 1e-6);
        const QJsonObject closed = kplsim::Core::instance().journalledHistory("910001");
        EXPECT_EQ(4, closed.value("trades").toArray().size());

        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
        stock();
        EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
        const Money back = money("910001", "bankpw");
        EXPECT_NEAR(live.available, back.available, 1e-6);
        EXPECT_NEAR(live.bank, back.bank, 1e-6);
        EXPECT_EQ(2600, holding("910001").volume);
        EXPECT_EQ(closed, kplsim::Core::instance().journalledHistory("910001"));
        quit();
    }
}

} // namespace

namespace {

// A day that rolls while nobody is logged in: its close is kept at once
// when the journal holds all of the day, and what came after the logout (a
// resting buy that filled) goes to that day's journal at the next login,
// the close after it; a restart has the live figures either way.
//
// Hand figures: 910001 has 100,000.00 and 1,000 of 600100; a buy of 100 @
// 10.00 fills at once (1,005.00), a buy of 200 @ 9.00 rests (1,805.00).
TEST_F(CounterDays, ADayRolledAfterTheLogoutKeepsWhatCameMeanwhile)
{
    const struct {
        const char* what;
        double price;
        int volume;
        double available;
        int held;
    } cases[] = {{"nothing comes after the logout", 10.00, 100, 98995.00, 1100},
                 {"a resting buy fills after the logout", 9.00, 200, 98195.00, 1200}};
    const QString fridayClose = m_stockFlow.path() + QStringLiteral("/history_910001_20270108.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool fillsLater = c.price < 10.00;
        ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
        {
            StockClient& s = stock();
            EXPECT_EQ(0, buy(s, c.price, c.volume));
            if (!fillsLater) {
                ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
            }
        }
        quit();
        if (fillsLater) {
            ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 9.00, 100000, 100000));
            ASSERT_TRUE(lantest::waitFor([] { return !kplsim::TraderEngine::instance().trades("910001").empty(); }));
        }
        m_clock.at(2027, 1, 11);
        kplsim::Core::instance().tradingDay();
        EXPECT_EQ(!fillsLater, QFile::exists(fridayClose)) << "a close is kept over a whole journal only";
        stock();
        EXPECT_TRUE(QFile::exists(fridayClose));
        EXPECT_NEAR(c.available, money("910001", "bankpw").available, 1e-6);
        EXPECT_EQ(c.held, holding("910001").volume);
        const QJsonObject closed = kplsim::Core::instance().journalledHistory("910001");

        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
        stock();
        EXPECT_NEAR(c.available, money("910001", "bankpw").available, 1e-6);
        EXPECT_EQ(c.held, holding("910001").volume);
        EXPECT_EQ(closed, kplsim::Core::instance().journalledHistory("910001"));
        quit();
    }
}

} // namespace

namespace {

// The first request of a day the clock passed into while the session ran
// is the new day's: its journal is opened and its room found before the
// request is answered. With 960 bytes free Friday's journal could set
// aside one more transfer (952 bytes); Monday's header (24) and its first
// transfer cannot have their room.
//
// Hand figures: 910001 has 100,000.00; Friday takes 1,000 from the bank.
TEST_F(CounterDays, TheFirstRequestOfADayRolledWhileRunningIsRefusedWhenThatDaysJournalHasNoRoom)
{
    const SmallDisk disk(kLessThanAChunk, true);
    ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
    {
        StockClient& s = stock();
        EXPECT_EQ(0, stockBank(s, '7', 1000));
        SmallDisk::setFree(960);
        m_clock.at(2027, 1, 11);
        EXPECT_EQ(kplsim::kErrJournalUnwritable, stockBank(s, '7', 100));
        EXPECT_EQ(QStringLiteral("流水无法写入:磁盘空间不足,暂停接受新委托和转账"),
                  s.log.events("OnRspTransferFund").back().errorMsg);
        EXPECT_STREQ("20270111", s.api->GetTradingDay());
        EXPECT_NEAR(101000.00, money("910001", "bankpw").available, 1e-6);
    }
    // The process ends before there is room: the restart has what the
    // client was told.
    quit();
    SmallDisk::setFree(kLessThanAChunk);
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
    {
        StockClient& s = stock();
        EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
        EXPECT_NEAR(101000.00, money("910001", "bankpw").available, 1e-6);
        EXPECT_EQ(0, stockBank(s, '7', 100));
    }
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
    stock();
    EXPECT_NEAR(101100.00, money("910001", "bankpw").available, 1e-6);
}

// A day that reached its journal's cap leaves the next day its whole cap:
// the first request after the clock passed into it counts that day only.
TEST_F(CounterDays, TheCapOfADayRolledIntoWhileRunningCountsThatDayOnly)
{
    const Cap cap(16 * 1024);
    ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
    StockClient& s = stock();
    int refused = 0;
    const int friday = buysUntilRefused(s, 200, &refused);   // two lots each, resting
    ASSERT_EQ(kplsim::kErrJournalFull, refused);
    EXPECT_EQ((16 * 1024 - 24) / (6 * 672), friday);

    m_clock.at(2027, 1, 11);
    EXPECT_EQ(0, stockBank(s, '7', 1000));
    EXPECT_STREQ("20270111", s.api->GetTradingDay());
    // Beside the transfer (952 bytes) Monday has room for as many as fit.
    EXPECT_EQ((16 * 1024 - 24 - 952) / (6 * 672), buysUntilRefused(s, 200, &refused));
    EXPECT_EQ(kplsim::kErrJournalFull, refused);
    const double live = money("910001", "bankpw").available;
    quit();

    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
    stock();
    EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
    EXPECT_NEAR(live, money("910001", "bankpw").available, 1e-6);
}

} // namespace

namespace {

// Only a later day whose journal holds a record locks an earlier start: a
// login alone on a later day (a look at tomorrow), and entries named like
// journals that are none (a folder, a FIFO, a date no calendar has) lock
// nothing. Each is added in turn, the earlier start still logs in.
TEST_F(CounterDays, OnlyALaterDayWithRecordsLocksAnEarlierStart)
{
    ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
    EXPECT_EQ(0, buy(stock(), 10.00, 100));
    ASSERT_TRUE(m_stock.back().log.waitCount("OnRtnTrade", 1));
    const double friday = money("910001", "bankpw").available;
    const QString journal = m_stockFlow.path() + QStringLiteral("/private_910001_%1.flow");
    enum Entry { LoginAlone, Folder, Fifo, NoRealDay };
    const struct {
        const char* what;
        Entry entry;
    } cases[] = {{"a login alone on Monday", LoginAlone},
                 {"a folder named as a journal of 20991231", Folder},
                 {"a FIFO named as a journal of 20271399", Fifo},
                 {"a journal of 20270231 holding records", NoRealDay}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        switch (c.entry) {
        case LoginAlone:
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
            stock();
            quit();
            ASSERT_EQ(24, QFileInfo(journal.arg(QStringLiteral("20270111"))).size()) << "a header alone";
            break;
        case Folder:
            ASSERT_TRUE(QDir().mkpath(journal.arg(QStringLiteral("20991231"))));
            break;
        case Fifo:
            ASSERT_EQ(0, ::mkfifo(journal.arg(QStringLiteral("20271399")).toLocal8Bit().constData(), 0600));
            break;
        case NoRealDay:
            ASSERT_TRUE(QFile::copy(journal.arg(QStringLiteral("20270108")), journal.arg(QStringLiteral("20270231"))));
            break;
        }
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
        stock();
        EXPECT_EQ(0, m_stockLogin.errorId) << m_stockLogin.errorMsg.toStdString();
        EXPECT_NEAR(friday, money("910001", "bankpw").available, 1e-6) << "Friday goes on";
        quit();
    }

    // A record on Monday locks Friday out.
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
    EXPECT_EQ(0, stockBank(stock(), '7', 100));
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
    stock(false);
    EXPECT_EQ(kplsim::kErrClockBehind, m_stockLogin.errorId);
    EXPECT_TRUE(m_stockLogin.errorMsg.startsWith(QStringLiteral("程序时钟早于已记账的交易日20270111")))
        << m_stockLogin.errorMsg.toStdString();
}

// A look at Monday closes Friday; a start on Friday after it goes on with
// the day, which its next roll closes again, while it runs or at a later
// start: the history shows the day as it ended, never the look's close.
//
// Hand figures: 910001 has 100,000.00; Friday buys 1,000 @ 10.00
// (10,005.00), then after the look 500 more (5,005.00): 84,990.00.
TEST_F(CounterDays, ADayThatTakesRecordsAfterALaterStartClosedItIsClosedAgainAtItsRoll)
{
    const struct {
        const char* what;
        bool whileRunning;
    } cases[] = {{"rolled while running", true}, {"rolled at a later start", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
        EXPECT_EQ(0, buy(stock(), 10.00, 1000));
        ASSERT_TRUE(m_stock.back().log.waitCount("OnRtnTrade", 1));
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
        stock();
        ASSERT_EQ(1u, column("910001", "capital", "TradingDay", "20270108", "CustomerFund").size());

        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
        StockClient& s = stock();
        EXPECT_TRUE(history("910001", "capital").isEmpty()) << "Friday is no closed day while it goes on";
        EXPECT_EQ(0, buy(s, 10.00, 500));
        ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
        if (c.whileRunning) {
            m_clock.at(2027, 1, 11);
            kplsim::Core::instance().tradingDay();
            EXPECT_EQ(0, stockBank(s, '7', 100));
        } else {
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
            stock();
        }
        const auto fund = column("910001", "capital", "TradingDay", "20270108", "CustomerFund");
        ASSERT_EQ(1u, fund.size());
        EXPECT_NEAR(84990.00, fund[0], 1e-6);
        EXPECT_EQ(2u, column("910001", "orders", "OrderDate", "20270108", "LimitPrice").size());
        // Kept so: the next start reads the same close.
        const QJsonObject closed = kplsim::Core::instance().journalledHistory("910001");
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
        stock();
        EXPECT_EQ(closed, kplsim::Core::instance().journalledHistory("910001"));
        quit();
    }
}

// A closed day's file that cannot be read is set aside and the day closed
// again from its journal at its own closing prices, though its market file
// is gone (the day after it kept the prices it began at); the login says
// which day. One removed is closed again so too.
//
// Hand figures: 910001 holds 1,000 of 600100; each day buys 100 at its
// close: Monday 10.10, Tuesday 10.20, Wednesday 10.30, Thursday 10.40.
// Tuesday ends with 1,200 shares, 总市值 1,200 x 10.20 = 12,240.00, and
// 当日盈亏 12,240.00 - 1,100 x 10.10 - 1,020.00 - 5.00 = 105.00 (at
// Thursday's price it would read 12,480.00 and 345.00).
TEST_F(CounterDays, AClosedDayWhoseFileCannotBeReadIsClosedAgainAtItsOwnPrices)
{
    enum Damage { Fifo, Folder, Link, TooLarge, Cut, Empty, AnotherDays, Removed };
    const struct {
        const char* what;
        Damage damage;
        const char* aside;   // what the set-aside name carries; null: nothing set aside
    } cases[] = {{"a FIFO", Fifo, ".unreadable-"},
                 {"a folder", Folder, ".unreadable-"},
                 {"a link to a copy of it", Link, ".unreadable-"},
                 {"larger than its reader takes", TooLarge, ".too-large-"},
                 {"cut", Cut, ".unreadable-"},
                 {"empty", Empty, ".unreadable-"},
                 {"Wednesday's", AnotherDays, ".unreadable-"},
                 {"removed", Removed, nullptr}};
    const QString tuesday = m_stockFlow.path() + QStringLiteral("/history_910001_20270112.json");
    const QString elsewhere = m_data.path() + QStringLiteral("/tuesday.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
        quit();
        const struct {
            int day;
            double close;
        } days[] = {{11, 10.10}, {12, 10.20}, {13, 10.30}, {14, 10.40}};
        for (const auto& d : days) {
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, d.day));
            ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', d.close, 100000, 100000));
            StockClient& s = stock();
            EXPECT_EQ(0, buy(s, d.close, 100));
            ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
        }
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15));
        stock();
        quit();
        ASSERT_FALSE(QFile::exists(m_stockFlow.path() + QStringLiteral("/market_20270112.json")));
        EXPECT_NEAR(12240.00, column("910001", "capital", "TradingDay", "20270112", "TotalMarketValue")[0], 1e-6);
        EXPECT_NEAR(105.00, column("910001", "capital", "TradingDay", "20270112", "DayProfit")[0], 1e-6);
        const QJsonObject closed = kplsim::Core::instance().journalledHistory("910001");

        QFile::remove(elsewhere);
        ASSERT_TRUE(QFile::copy(tuesday, elsewhere));
        switch (c.damage) {
        case Fifo:
        case Folder:
        case Link:
        case Removed:
            ASSERT_TRUE(QFile::remove(tuesday));
            if (c.damage == Fifo) {
                ASSERT_EQ(0, ::mkfifo(tuesday.toLocal8Bit().constData(), 0600));
            }
            if (c.damage == Folder) {
                ASSERT_TRUE(QDir().mkpath(tuesday));
            }
            if (c.damage == Link) {
                ASSERT_TRUE(QFile::link(elsewhere, tuesday));
            }
            break;
        case TooLarge:
            ASSERT_TRUE(QFile(tuesday).resize(qint64(65) << 20));
            break;
        case Cut:
            ASSERT_TRUE(QFile(tuesday).resize(QFileInfo(tuesday).size() / 2));
            break;
        case Empty:
            ASSERT_TRUE(QFile(tuesday).resize(0));
            break;
        case AnotherDays:
            ASSERT_TRUE(QFile::remove(tuesday));
            ASSERT_TRUE(QFile::copy(m_stockFlow.path() + QStringLiteral("/history_910001_20270113.json"), tuesday));
            break;
        }

        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15));
        stock();
        EXPECT_EQ(c.aside ? QStringLiteral("流水重建了20270112的历史") : QStringLiteral("成功"), m_stockLogin.errorMsg);
        EXPECT_EQ(closed, kplsim::Core::instance().journalledHistory("910001")) << "every day as it closed";
        EXPECT_NEAR(12240.00, column("910001", "capital", "TradingDay", "20270112", "TotalMarketValue")[0], 1e-6);
        EXPECT_NEAR(105.00, column("910001", "capital", "TradingDay", "20270112", "DayProfit")[0], 1e-6);
        EXPECT_TRUE(QFileInfo(tuesday).isFile() && !QFileInfo(tuesday).isSymLink()) << "kept again";
        if (c.aside) {
            const QStringList aside = QDir(m_stockFlow.path())
                                          .entryList({QStringLiteral("history_910001_20270112.json") +
                                                      QLatin1String(c.aside) + QStringLiteral("20270115-100000")},
                                                     QDir::AllEntries | QDir::System);
            EXPECT_EQ(1, aside.size()) << "set aside, not lost";
        }
        quit();
        QDir(m_stockFlow.path()).removeRecursively();
        QDir().mkpath(m_stockFlow.path());
    }
}

} // namespace

namespace {

// What a closed day's capital row and its 600100 holding read.
struct DayFigures {
    double marketValue = 0;   // 总市值 (stock)
    double dayProfit = 0;     // 当日盈亏
    double value600100 = 0;   // the holding's cost plus its profit: its value at the close
};

// Both accounts buy 100 of 600100 at each day's close, a restart each day:
// Friday 8 January a login alone at 10.00, then Monday 10.10, Tuesday
// 10.20, Wednesday 10.30 and Thursday 10.40, and a start on Friday 15.
class ClosedDayFiles : public CounterDays {
protected:
    static constexpr struct {
        int day;
        double close;
    } kDays[] = {{11, 10.10}, {12, 10.20}, {13, 10.30}, {14, 10.40}};

    // With keepMarkets, a copy of each market file the folders hold as each
    // start begins, before the counter removes those no start needs
    // (markets_<folder's investor>/ of the data folder).
    void tradeTheWeek(bool keepMarkets = false)
    {
        for (QTemporaryDir* folder : {&m_stockFlow, &m_creditFlow}) {
            QDir(folder->path()).removeRecursively();
            QDir().mkpath(folder->path());
        }
        const auto copyMarkets = [&] {
            for (const auto& f : {std::make_pair(&m_stockFlow, "910001"), std::make_pair(&m_creditFlow, "920001")}) {
                const QDir from(f.first->path());
                const QString to = marketCopies(f.second);
                QDir().mkpath(to);
                for (const QString& name : from.entryList({QStringLiteral("market_*.json")}))
                    QFile::copy(from.filePath(name), to + QLatin1Char('/') + name);
            }
        };
        // No interest: the debt of the data has no rate.
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8, multiDayData(0)));
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
        stock();
        credit();
        for (const auto& d : kDays) {
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, d.day, multiDayData(0)));
            if (keepMarkets)
                copyMarkets();
            // The day opens at the last one's close, as its market file says,
            // and closes where the buys trade.
            StockClient& s = stock();
            CreditClient& c = credit();
            ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', d.close, 100000, 100000));
            EXPECT_EQ(0, buy(s, d.close, 100));
            EXPECT_EQ(0, creditOrder(c, '0', d.close, 100));
            ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
            ASSERT_TRUE(c.log.waitCount("OnRtnTrade", 1));
        }
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15, multiDayData(0)));
        if (keepMarkets)
            copyMarkets();
        stock();
        credit();
    }
    QString marketCopies(const char* investor) const
    {
        return m_data.path() + QStringLiteral("/markets_") + QLatin1String(investor);
    }

    static DayFigures figures(const char* investor, const char* day)
    {
        DayFigures f;
        const auto value = column(investor, "capital", "TradingDay", day, "TotalMarketValue");
        const auto profit = column(investor, "capital", "TradingDay", day, "DayProfit");
        const auto cost = column(investor, "holds", "TradingDay", day, "PositionCost", "600100");
        const auto accum = column(investor, "holds", "TradingDay", day, "AccumProfit", "600100");
        EXPECT_EQ(1u, value.size()) << investor << " " << day;
        EXPECT_EQ(1u, cost.size()) << investor << " " << day;
        f.marketValue = value.empty() ? 0 : value[0];
        f.dayProfit = profit.empty() ? 0 : profit[0];
        f.value600100 = cost.empty() || accum.empty() ? 0 : cost[0] + accum[0];
        return f;
    }

    QString historyFile(const char* investor, int day) const
    {
        return (QLatin1String(investor) == QLatin1String("910001") ? m_stockFlow : m_creditFlow).path() +
               QStringLiteral("/history_%1_202701%2.json").arg(QLatin1String(investor)).arg(day, 2, 10, QChar('0'));
    }
};

// Each closed day is valued at its own close; by hand (commission 0.03%,
// at least 5.00; 当日盈亏 = 总市值 at the close - at the previous close - the
// money the day's buy took):
//   910001 holds 1,000 of 600100 (10.00 on Friday):
//     Mon 1,100 x 10.10 = 11,110.00, 11,110.00 - 10,000.00 - 1,010.00 - 5.00 =  95.00
//     Tue 1,200 x 10.20 = 12,240.00, 12,240.00 - 11,110.00 - 1,020.00 - 5.00 = 105.00
//     Wed 1,300 x 10.30 = 13,390.00, 13,390.00 - 12,240.00 - 1,030.00 - 5.00 = 115.00
//     Thu 1,400 x 10.40 = 14,560.00, 14,560.00 - 13,390.00 - 1,040.00 - 5.00 = 125.00
//   920001 holds 500 (and 1,000 of 600200, whose price stays):
//     Mon 600 x 10.10 = 6,060.00, 6,060.00 - 5,000.00 - 1,015.00 = 45.00
//     Tue 700 x 10.20 = 7,140.00, 55.00;  Wed 800 x 10.30 = 8,240.00, 65.00;
//     Thu 900 x 10.40 = 9,360.00, 75.00
// A run of closed days whose files cannot be read is closed again from the
// journals at those prices, each day at its own, though the days' markets
// are gone and the day after each but the last is rebuilt too.
TEST_F(ClosedDayFiles, ARunOfDaysWhoseFilesCannotBeReadIsClosedAgainEachAtItsOwnPrices)
{
    const struct {
        const char* investor;
        double value[4];    // of 600100 at each day's close
        double profit[4];
    } accounts[] = {{"910001", {11110.00, 12240.00, 13390.00, 14560.00}, {95.00, 105.00, 115.00, 125.00}},
                    {"920001", {6060.00, 7140.00, 8240.00, 9360.00}, {45.00, 55.00, 65.00, 75.00}}};
    enum Damage { Cut, Fifo, Link };
    const struct {
        const char* what;
        std::vector<int> days;
        Damage damage;
        const char* notice;
    } cases[] = {{"Tuesday's and Wednesday's cut", {12, 13}, Cut, "流水重建了2天(自20270112起)的历史"},
                 {"Tuesday's and Wednesday's FIFOs", {12, 13}, Fifo, "流水重建了2天(自20270112起)的历史"},
                 {"Monday's to Wednesday's links", {11, 12, 13}, Link, "流水重建了3天(自20270111起)的历史"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(tradeTheWeek());
        std::map<std::string, QJsonObject> closed;
        for (const auto& a : accounts) {
            SCOPED_TRACE(a.investor);
            for (size_t i = 0; i < std::size(kDays); ++i) {
                const QString day = QStringLiteral("202701%1").arg(kDays[i].day);
                const DayFigures f = figures(a.investor, day.toLatin1().constData());
                EXPECT_NEAR(a.value[i], f.value600100, 0.011) << day.toStdString();
                EXPECT_NEAR(a.profit[i], f.dayProfit, 1e-6) << day.toStdString();
            }
            closed[a.investor] = kplsim::Core::instance().journalledHistory(a.investor);
        }
        EXPECT_NEAR(11110.00, figures("910001", "20270111").marketValue, 1e-6);
        EXPECT_NEAR(12240.00, figures("910001", "20270112").marketValue, 1e-6);
        quit();
        // Thursday's market, the last before today, holds Wednesday's close as its 昨收.
        ASSERT_TRUE(QFile::exists(m_stockFlow.path() + QStringLiteral("/market_20270114.json")));
        ASSERT_FALSE(QFile::exists(m_stockFlow.path() + QStringLiteral("/market_20270113.json")));

        for (const auto& a : accounts) {
            for (int day : c.days) {
                const QString path = historyFile(a.investor, day);
                const QString copy = m_data.path() + QStringLiteral("/copy_%1_%2.json").arg(a.investor).arg(day);
                QFile::remove(copy);
                ASSERT_TRUE(QFile::copy(path, copy));
                if (c.damage == Cut) {
                    ASSERT_TRUE(QFile(path).resize(QFileInfo(path).size() / 2));
                    continue;
                }
                ASSERT_TRUE(QFile::remove(path));
                if (c.damage == Fifo)
                    ASSERT_EQ(0, ::mkfifo(path.toLocal8Bit().constData(), 0600));
                else
                    ASSERT_TRUE(QFile::link(copy, path));
            }
        }

        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15, multiDayData(0)));
        stock();
        credit();
        EXPECT_EQ(QString::fromUtf8(c.notice), m_stockLogin.errorMsg);
        EXPECT_EQ(QString::fromUtf8(c.notice), m_creditLogin.errorMsg);
        for (const auto& a : accounts) {
            SCOPED_TRACE(a.investor);
            EXPECT_EQ(closed[a.investor], kplsim::Core::instance().journalledHistory(a.investor))
                << "every day as it closed";
            for (size_t i = 0; i < std::size(kDays); ++i) {
                const QString day = QStringLiteral("202701%1").arg(kDays[i].day);
                const DayFigures f = figures(a.investor, day.toLatin1().constData());
                EXPECT_NEAR(a.value[i], f.value600100, 0.011) << day.toStdString();
                EXPECT_NEAR(a.profit[i], f.dayProfit, 1e-6) << day.toStdString();
            }
        }
        EXPECT_NEAR(12240.00, figures("910001", "20270112").marketValue, 1e-6);
        EXPECT_NEAR(13390.00, figures("910001", "20270113").marketValue, 1e-6);
        quit();
    }
}


// Two damaged days whose closes files are gone too close again at their own
// prices from whatever file holds them: a day's market file its last
// prices, the next day's market file its close as that day's previous
// close. So with Wednesday's and Thursday's files damaged, Thursday closes
// at its market's 10.40 and Wednesday at the 10.30 Thursday's market began
// at; with Tuesday's and Wednesday's, and the market files the folder held
// on each day kept, Tuesday at Wednesday's 10.20 and Wednesday at 10.30 (the
// figures of each day by hand as above). Where no file holds a day's closes
// (Tuesday's when the counter kept only Thursday's and Friday's markets; with
// every market file gone, Wednesday's and Thursday's, and Friday opening at
// the file's 10.00) the day closes at today's previous closes and the login
// says which days:
//   Tue at Friday's previous close 10.40: 1,200 x 10.40 = 12,480.00,
//       12,480.00 - 11,110.00 - 1,025.00 = 345.00; Wed from 12,480.00: -125.00
//   Wed at 10.00: 13,000.00, 13,000.00 - 12,240.00 - 1,035.00 = -275.00;
//   Thu at 10.00: 14,000.00, 14,000.00 - 13,000.00 - 1,045.00 = -45.00
TEST_F(ClosedDayFiles, DamagedDaysWithoutTheirClosesFilesCloseAtTheirOwnPricesFromTheMarketFiles)
{
    enum Markets { AsKept, EachDays, None };
    const struct {
        const char* what;
        std::vector<int> days;
        Markets markets;
        const char* notice;
        double value[4];    // 910001's 总市值 Monday to Thursday
        double profit[4];
    } cases[] = {
        {"Wednesday's and Thursday's", {13, 14}, AsKept, "流水重建了2天(自20270113起)的历史",
         {11110.00, 12240.00, 13390.00, 14560.00}, {95.00, 105.00, 115.00, 125.00}},
        {"Tuesday's and Wednesday's, each day's market kept", {12, 13}, EachDays,
         "流水重建了2天(自20270112起)的历史", {11110.00, 12240.00, 13390.00, 14560.00},
         {95.00, 105.00, 115.00, 125.00}},
        {"Tuesday's and Wednesday's", {12, 13}, AsKept,
         "流水重建了2天(自20270112起)的历史,20270112无收盘价,按20270115昨收计",
         {11110.00, 12480.00, 13390.00, 14560.00}, {95.00, 345.00, -125.00, 125.00}},
        {"Wednesday's and Thursday's, every market gone", {13, 14}, None,
         "流水重建了2天(自20270113起)的历史,2天(自20270113起)无收盘价,按20270115昨收计",
         {11110.00, 12240.00, 13000.00, 14000.00}, {95.00, 105.00, -275.00, -45.00}},
    };
    const double creditValue[] = {6060.00, 7140.00, 8240.00, 9360.00};   // of 920001's 600100, each day's own
    const double creditProfit[] = {45.00, 55.00, 65.00, 75.00};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(tradeTheWeek(c.markets == EachDays));
        quit();
        for (const auto& f : {std::make_pair(&m_stockFlow, "910001"), std::make_pair(&m_creditFlow, "920001")}) {
            QDir folder(f.first->path());
            for (int day : c.days) {
                const QString path = historyFile(f.second, day);
                ASSERT_TRUE(QFile(path).resize(QFileInfo(path).size() / 2));
                ASSERT_TRUE(folder.remove(QStringLiteral("closes_%1_202701%2.json").arg(f.second).arg(day)));
            }
            if (c.markets == None) {
                for (const QString& name : folder.entryList({QStringLiteral("market_*.json")}))
                    ASSERT_TRUE(folder.remove(name));
            }
            if (c.markets == EachDays) {
                const QDir copies(marketCopies(f.second));
                for (const QString& name : copies.entryList({QStringLiteral("market_*.json")})) {
                    if (!folder.exists(name)) {
                        ASSERT_TRUE(QFile::copy(copies.filePath(name), folder.filePath(name)));
                    }
                }
            }
        }

        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15, multiDayData(0)));
        stock();
        credit();
        EXPECT_EQ(QString::fromUtf8(c.notice), m_stockLogin.errorMsg);
        for (size_t i = 0; i < std::size(kDays); ++i) {
            const std::string day = QStringLiteral("202701%1").arg(kDays[i].day).toStdString();
            SCOPED_TRACE(day);
            const DayFigures f = figures("910001", day.c_str());
            EXPECT_NEAR(c.value[i], f.marketValue, 1e-6);
            EXPECT_NEAR(c.profit[i], f.dayProfit, 1e-6);
            if (c.markets != None && std::string(c.notice).find("无收盘价") == std::string::npos) {
                EXPECT_EQ(QString::fromUtf8(c.notice), m_creditLogin.errorMsg);
                const DayFigures g = figures("920001", day.c_str());
                EXPECT_NEAR(creditValue[i], g.value600100, 0.011);
                EXPECT_NEAR(creditProfit[i], g.dayProfit, 1e-6);
            }
        }
        quit();
    }
}

// 910001 buys 100 of 600100 at each day's close Monday to Wednesday (10.10,
// 10.20, 10.30); on Thursday it does not log in, 910002 of its folder does
// and the day closes at 10.40. Wednesday is closed by Friday's start, at its
// market's 10.30 (by hand, as above): 1,300 x 10.30 = 13,390.00,
// 13,390.00 - 12,240.00 - 1,030.00 - 5.00 = 115.00. Its file cut and its
// closes file gone, with its market gone since, it is closed again at the
// previous closes of the market of the day the folder saw next, Thursday's
// (10.30), not at those of 910001's next day, Friday's, which are
// Thursday's close (1,300 x 10.40 = 13,520.00, 245.00). Without Thursday's
// market no file holds them: it closes at today's previous closes, the
// data file's 10.00 (13,000.00, 13,000.00 - 12,240.00 - 1,035.00 = -275.00),
// and the login says so.
TEST_F(ClosedDayFiles, ARebuiltDayFollowedByADayOfAnotherAccountClosesAtItsOwnPricesOrSaysSo)
{
    const struct {
        const char* what;
        bool thursdaysMarket;
        const char* notice;
        double value;
        double profit;
    } cases[] = {{"Thursday's market kept", true, "流水重建了20270113的历史", 13390.00, 115.00},
                 {"Thursday's market gone", false, "流水重建了20270113的历史,20270113无收盘价,按20270115昨收计",
                  13000.00, -275.00}};
    QDir folder(m_stockFlow.path());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(m_stockFlow.path()).removeRecursively();
        QDir().mkpath(m_stockFlow.path());
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8, multiDayData(0)));
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
        stock();
        for (const auto& d : {std::make_pair(11, 10.10), std::make_pair(12, 10.20), std::make_pair(13, 10.30)}) {
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, d.first, multiDayData(0)));
            StockClient& s = stock();
            ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', d.second, 100000, 100000));
            EXPECT_EQ(0, buy(s, d.second, 100));
            ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
        }
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 14, multiDayData(0)));
        stock(true, "910002", "pass01b");
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.40, 100000, 100000));
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15, multiDayData(0)));
        stock();
        EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
        EXPECT_NEAR(13390.00, figures("910001", "20270113").marketValue, 1e-6);
        EXPECT_NEAR(115.00, figures("910001", "20270113").dayProfit, 1e-6);
        const QJsonObject closed = kplsim::Core::instance().journalledHistory("910001");
        quit();
        ASSERT_FALSE(folder.exists(QStringLiteral("private_910001_20270114.flow")));
        ASSERT_FALSE(folder.exists(QStringLiteral("market_20270113.json")));
        ASSERT_TRUE(folder.exists(QStringLiteral("market_20270114.json")));
        ASSERT_TRUE(folder.exists(QStringLiteral("market_20270115.json"))) << "which began at Thursday's close";

        const QString wednesday = historyFile("910001", 13);
        ASSERT_TRUE(QFile(wednesday).resize(QFileInfo(wednesday).size() / 2));
        ASSERT_TRUE(folder.remove(QStringLiteral("closes_910001_20270113.json")));
        if (!c.thursdaysMarket) {
            ASSERT_TRUE(folder.remove(QStringLiteral("market_20270114.json")));
        }
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15, multiDayData(0)));
        stock();
        EXPECT_EQ(QString::fromUtf8(c.notice), m_stockLogin.errorMsg);
        EXPECT_NEAR(c.value, figures("910001", "20270113").marketValue, 1e-6);
        EXPECT_NEAR(c.profit, figures("910001", "20270113").dayProfit, 1e-6);
        if (c.thursdaysMarket) {
            EXPECT_EQ(closed, kplsim::Core::instance().journalledHistory("910001")) << "every day as it closed";
        }
        quit();
    }
}

// How often each entry of a folder is opened while something runs, by name.
std::map<std::string, int> opensWhile(const QString& folder, const std::function<void()>& run)
{
    std::map<std::string, int> opens;
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_GE(::inotify_add_watch(fd, folder.toLocal8Bit().constData(), IN_OPEN), 0);
    run();
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        for (char* p = buffer; p < buffer + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            if (e->len)
                ++opens[e->name];
            p += sizeof(inotify_event) + e->len;
        }
    ::close(fd);
    return opens;
}

// The first start on a folder of journals and every day's market file,
// the closed days' files gone (or never kept by an earlier build), closes
// every earlier day again at its own market's close, the figures of each
// day as they closed (by hand, as above), and opens each market file once:
// the last earlier day's is read to open the market and for that day's
// roll, today's to take the day back.
TEST_F(ClosedDayFiles, AFirstStartOnJournalsAloneReadsEachMarketFileOnce)
{
    ASSERT_NO_FATAL_FAILURE(tradeTheWeek(true));
    const QJsonObject closed = kplsim::Core::instance().journalledHistory("910001");
    quit();
    QDir folder(m_stockFlow.path());
    for (const QString& name : folder.entryList({QStringLiteral("history_*"), QStringLiteral("closes_*")}))
        ASSERT_TRUE(folder.remove(name)) << name.toStdString();
    const QDir copies(marketCopies("910001"));
    for (const QString& name : copies.entryList({QStringLiteral("market_*.json")})) {
        if (!folder.exists(name)) {
            ASSERT_TRUE(QFile::copy(copies.filePath(name), folder.filePath(name))) << name.toStdString();
        }
    }
    const QStringList markets = folder.entryList({QStringLiteral("market_*.json")});
    ASSERT_EQ(6, markets.size()) << markets.join(' ').toStdString();

    const std::map<std::string, int> opens = opensWhile(m_stockFlow.path(), [&] {
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15, multiDayData(0)));
        stock();
    });
    EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
    for (const QString& name : markets) {
        const auto it = opens.find(name.toStdString());
        EXPECT_EQ(1, it == opens.end() ? 0 : it->second) << name.toStdString();
    }
    EXPECT_EQ(closed, kplsim::Core::instance().journalledHistory("910001")) << "every day as it closed";
    const double value[] = {11110.00, 12240.00, 13390.00, 14560.00};
    const double profit[] = {95.00, 105.00, 115.00, 125.00};
    for (size_t i = 0; i < std::size(kDays); ++i) {
        const std::string day = QStringLiteral("202701%1").arg(kDays[i].day).toStdString();
        EXPECT_NEAR(value[i], figures("910001", day.c_str()).marketValue, 1e-6) << day;
        EXPECT_NEAR(profit[i], figures("910001", day.c_str()).dayProfit, 1e-6) << day;
    }
}

// A digit changed within a closed day's file: its size, header and JSON
// hold, and only a whole read finds it, by the file's checksum.
void damageWithin(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    int at = bytes.size() - 1;
    while (at > 0 && !std::isdigit(static_cast<unsigned char>(bytes[at])))
        --at;
    ASSERT_GT(at, bytes.indexOf("\"sections\""));
    bytes[at] = bytes[at] == '1' ? '2' : '1';
    ASSERT_TRUE(QJsonDocument::fromJson(bytes).isObject());
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(bytes.size(), f.write(bytes));
}

// A start reads no closed day's file whole that it does not use: it checks
// each by its header, and only the last day before today and a day closed
// again (and the day before it) are rolled at their own prices, which their
// closes files give. Every file of 910001 is damaged within, which a start
// does not see. Where Thursday's closes file is gone, Thursday's file is
// used: found damaged, set aside and the day closed again at its market's
// close (14,560.00, 当日盈亏 125.00, Wednesday's close from its closes
// file), and the login says so. The history query reads the files whole:
// it meets each damaged one and sets it aside, and the next start closes
// those days again and says so.
TEST_F(ClosedDayFiles, AStartReadsWholeOnlyTheClosedDaysFilesItUses)
{
    const int damaged[] = {8, 11, 12, 13, 14};
    // Thursday's closes file kept, gone, or one a failed write left from an
    // earlier close of the day (its record count not the file's): not used.
    enum class Closes { Kept, Gone, Stale };
    const struct {
        const char* what;
        Closes thursday;
        const char* notice;
        const char* nextNotice;
    } cases[] = {{"every closes file kept", Closes::Kept, "成功", "流水重建了5天(自20270108起)的历史"},
                 {"Thursday's closes file gone", Closes::Gone, "流水重建了20270114的历史",
                  "流水重建了4天(自20270108起)的历史"},
                 {"Thursday's closes file of an earlier close", Closes::Stale, "流水重建了20270114的历史",
                  "流水重建了4天(自20270108起)的历史"}};
    for (const auto& c : cases) {
        const bool thursdaysClosesGone = c.thursday != Closes::Kept;
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(tradeTheWeek());
        const QJsonObject closed = kplsim::Core::instance().journalledHistory("910001");
        const Money before = money("910001", "bankpw");
        quit();
        std::map<int, QByteArray> kept;
        for (int day : damaged) {
            ASSERT_NO_FATAL_FAILURE(damageWithin(historyFile("910001", day)));
            QFile f(historyFile("910001", day));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            kept[day] = f.readAll();
        }
        const QString thursday = m_stockFlow.path() + QStringLiteral("/closes_910001_20270114.json");
        if (c.thursday == Closes::Gone) {
            ASSERT_TRUE(QFile::remove(thursday));
        }
        if (c.thursday == Closes::Stale) {
            QFile f(thursday);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
            ASSERT_GT(root.value("records").toInt(), 0);
            root.insert("records", root.value("records").toInt() - 1);
            f.resize(0);
            f.write(QJsonDocument(root).toJson());
        }

        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15, multiDayData(0)));
        stock();
        EXPECT_EQ(QString::fromUtf8(c.notice), m_stockLogin.errorMsg);
        EXPECT_NEAR(before.available, money("910001", "bankpw").available, 1e-6);
        EXPECT_EQ(1400, holding("910001").volume);
        const QStringList aside = QDir(m_stockFlow.path()).entryList({QStringLiteral("history_*.unreadable-*")});
        EXPECT_EQ(thursdaysClosesGone ? 1 : 0, aside.size());
        for (int day : damaged) {
            SCOPED_TRACE(day);
            QFile f(historyFile("910001", day));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(thursdaysClosesGone && day == 14, f.readAll() != kept[day]) << "read whole only if used";
        }

        // The query meets the damaged files and sets them aside.
        const int left = thursdaysClosesGone ? 4 : 5;
        const QJsonArray capital = history("910001", "capital");
        ASSERT_EQ(5 - left, capital.size());
        if (thursdaysClosesGone) {
            EXPECT_NEAR(14560.00, figures("910001", "20270114").marketValue, 1e-6);
            EXPECT_NEAR(125.00, figures("910001", "20270114").dayProfit, 1e-6);
        }
        EXPECT_EQ(left + aside.size(),
                  QDir(m_stockFlow.path()).entryList({QStringLiteral("history_*.unreadable-*")}).size());
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15, multiDayData(0)));
        stock();
        EXPECT_EQ(QString::fromUtf8(c.nextNotice), m_stockLogin.errorMsg);
        EXPECT_EQ(closed, kplsim::Core::instance().journalledHistory("910001")) << "every day as it closed";
        quit();
    }
}

// A folder the earlier build kept: closed days' files without a header
// (the object as a JSON writer gives it) and no closes files. A start takes
// them as they are, and one of them that cannot be read (Tuesday's cut) is
// still closed again at its own prices, as Wednesday began.
TEST_F(ClosedDayFiles, ClosedDaysFilesOfTheEarlierBuildAreTakenAsTheyAre)
{
    ASSERT_NO_FATAL_FAILURE(tradeTheWeek());
    const QJsonObject closed = kplsim::Core::instance().journalledHistory("910001");
    const Money before = money("910001", "bankpw");
    quit();
    const QDir folder(m_stockFlow.path());
    for (const QString& name : folder.entryList({QStringLiteral("closes_*")}))
        ASSERT_TRUE(QFile::remove(folder.filePath(name)));
    for (const QString& name : folder.entryList({QStringLiteral("history_910001_*.json")})) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        ASSERT_TRUE(root.contains("crc"));
        root.remove("crc");
        root.remove("bytes");
        ASSERT_TRUE(f.resize(0));
        f.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
    }

    const struct {
        const char* what;
        bool cut;
        const char* notice;
    } cases[] = {{"as kept", false, "成功"}, {"Tuesday's cut", true, "流水重建了20270112的历史"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString tuesday = historyFile("910001", 12);
        if (c.cut) {
            ASSERT_TRUE(QFile(tuesday).resize(QFileInfo(tuesday).size() / 2));
        }
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15, multiDayData(0)));
        stock();
        EXPECT_EQ(QString::fromUtf8(c.notice), m_stockLogin.errorMsg);
        EXPECT_NEAR(before.available, money("910001", "bankpw").available, 1e-6);
        EXPECT_EQ(closed, kplsim::Core::instance().journalledHistory("910001")) << "every day as it closed";
        EXPECT_NEAR(12240.00, figures("910001", "20270112").marketValue, 1e-6);
        EXPECT_NEAR(105.00, figures("910001", "20270112").dayProfit, 1e-6);
        quit();
    }
}

// What a history query takes of an investor's closed days: the days read
// and their rows of the section.
struct ClosedSection {
    std::set<std::string> days;
    QJsonArray rows;
};
ClosedSection closedSection(const char* investor, const char* section, const char* begin = "", const char* end = "")
{
    ClosedSection out;
    kplsim::Core::instance().journalledSection(investor, section, begin, end,
                                               [&](const std::string& day, const QJsonArray& rows) {
                                                   out.days.insert(day);
                                                   for (const auto& row : rows)
                                                       out.rows.append(row);
                                               });
    return out;
}

// What a page of a history query takes of an investor's closed days: the
// rows [first, end) of the section over the days of [begin, end], their
// rows in all, and the days the answer lacks.
struct ClosedPage {
    QJsonArray rows;
    size_t total = 0;
    std::vector<std::string> unreadable;
};
ClosedPage closedPage(const char* investor, const char* section, const char* begin, const char* end,
                      size_t first = 0, size_t last = SIZE_MAX)
{
    ClosedPage out;
    const kplsim::Core::ClosedPage page = kplsim::Core::instance().journalledPage(
        investor, section, begin, end, nullptr,
        [&](const std::set<std::string>&) {
            kplsim::Core::RowSpan span;
            span.first = first;
            span.end = last;
            return span;
        },
        [&](const QJsonValue& row) { out.rows.append(row); });
    out.total = page.total;
    out.unreadable = page.unreadable;
    return out;
}

// The CRC-32 closed days' files carry (zlib's polynomial).
uint32_t crc32Of(const QByteArray& bytes)
{
    uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) {
        c ^= uint8_t(b);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// A digit changed within one part of a closed day's file: the rows of a
// section, or where the index says the sections lie. Its size, header and
// JSON hold.
void damagePart(const QString& path, const char* part)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const bool index = std::strcmp(part, "index") == 0;
    int at = index ? bytes.indexOf("\"at\":{") : bytes.indexOf("\"sections\":{");
    ASSERT_GT(at, 0) << path.toStdString();
    at = bytes.indexOf(QByteArray("\"") + (index ? "capital" : part) + "\":[", at);
    ASSERT_GT(at, 0) << part;
    while (at < bytes.size() && !std::isdigit(static_cast<unsigned char>(bytes[at])))
        ++at;
    ASSERT_LT(at, bytes.size());
    bytes[at] = bytes[at] == '1' ? '2' : '1';
    ASSERT_TRUE(QJsonDocument::fromJson(bytes).isObject());
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(bytes.size(), f.write(bytes));
}

// A history query reads the closed days of its dates alone, and of each
// only the section it answers, where the file's index says it lies.
// Friday's and Thursday's files are damaged within the section asked of
// Monday to Wednesday, Tuesday's within one part: what the query does not
// read stays unread, as it is; Tuesday damaged where it reads is met, set
// aside and left out, and the next start closes the day again and says so.
// Where the sections lie is checked by every start: Tuesday's damaged
// there is met by the start, which closes the day again and says so.
TEST_F(ClosedDayFiles, AHistoryQueryReadsOnlyTheDaysOfItsDatesAndTheirSection)
{
    const struct {
        const char* what;
        const char* damaged;   // Tuesday's part
        const char* asked;
        bool met;
        bool metByTheStart;
    } cases[] = {{"its rows", "capital", "capital", true, false},
                 {"another section's rows", "holds", "capital", false, false},
                 {"where its sections lie", "index", "capital", false, true},
                 {"a holding of its rows", "holds", "holds", true, false}};
    const int outside[] = {8, 14};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(tradeTheWeek());
        const QJsonArray tuesday = closedSection("910001", c.asked, "20270112", "20270112").rows;
        ASSERT_FALSE(tuesday.isEmpty());
        quit();
        for (int day : outside)
            ASSERT_NO_FATAL_FAILURE(damagePart(historyFile("910001", day), c.asked));
        ASSERT_NO_FATAL_FAILURE(damagePart(historyFile("910001", 12), c.damaged));
        std::map<int, QByteArray> kept;
        for (int day : {8, 11, 12, 13, 14}) {
            QFile f(historyFile("910001", day));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            kept[day] = f.readAll();
        }
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15, multiDayData(0)));
        stock();
        EXPECT_EQ(c.metByTheStart ? QStringLiteral("流水重建了20270112的历史") : QStringLiteral("成功"),
                  m_stockLogin.errorMsg);

        const ClosedSection rows = closedSection("910001", c.asked, "20270111", "20270113");
        const std::set<std::string> days = c.met ? std::set<std::string>{"20270111", "20270113"}
                                                 : std::set<std::string>{"20270111", "20270112", "20270113"};
        EXPECT_EQ(days, rows.days);
        std::set<std::string> dated;
        for (const auto& row : rows.rows)
            dated.insert(row.toObject().value("TradingDay").toString().toStdString());
        EXPECT_EQ(days, dated);
        for (const auto& k : kept) {
            SCOPED_TRACE(k.first);
            QFile f(historyFile("910001", k.first));
            EXPECT_EQ(!((c.met || c.metByTheStart) && k.first == 12),
                      f.open(QIODevice::ReadOnly) && f.readAll() == k.second)
                << "read, never changed";
        }
        const QStringList aside = QDir(m_stockFlow.path()).entryList({QStringLiteral("history_*.unreadable-*")});
        ASSERT_EQ(c.met || c.metByTheStart ? 1 : 0, aside.size());
        if (c.metByTheStart) {
            EXPECT_TRUE(aside[0].startsWith(QStringLiteral("history_910001_20270112.json.unreadable-")));
            EXPECT_EQ(tuesday, closedSection("910001", c.asked, "20270112", "20270112").rows) << "as it closed";
        }
        if (c.met) {
            EXPECT_TRUE(aside[0].startsWith(QStringLiteral("history_910001_20270112.json.unreadable-")));
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15, multiDayData(0)));
            stock();
            EXPECT_EQ(QStringLiteral("流水重建了20270112的历史"), m_stockLogin.errorMsg);
            EXPECT_EQ(tuesday, closedSection("910001", c.asked, "20270112", "20270112").rows) << "as it closed";
        }
        quit();
    }
}

// A closed day's file damaged after the start, in its rows, where its
// sections lie, cut or with something else in its place, is met by the
// page that reads it: set aside, and the page names the day rather than go
// a day short. Every page of its dates names it until the next start closes
// the day again and says so; the pages then read as the day closed.
TEST_F(ClosedDayFiles, AClosedDayDamagedAfterTheStartIsNamedByEveryPageOfItsDatesUntilTheNextStart)
{
    enum Damage { Rows, Index, Cut, Fifo };
    const struct {
        const char* what;
        Damage damage;
    } cases[] = {{"a holding of its rows", Rows},
                 {"where its sections lie", Index},
                 {"cut", Cut},
                 {"a FIFO in its place", Fifo}};
    const std::vector<std::string> tuesday{"20270112"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(tradeTheWeek());
        quit();
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15, multiDayData(0)));
        stock();
        ASSERT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
        const ClosedPage before = closedPage("910001", "holds", "20270111", "20270113");
        ASSERT_TRUE(before.unreadable.empty());
        ASSERT_EQ(size_t(before.rows.size()), before.total);

        const QString path = historyFile("910001", 12);
        switch (c.damage) {
        case Rows:
            ASSERT_NO_FATAL_FAILURE(damagePart(path, "holds"));
            break;
        case Index:
            ASSERT_NO_FATAL_FAILURE(damagePart(path, "index"));
            break;
        case Cut:
            ASSERT_TRUE(QFile(path).resize(QFileInfo(path).size() / 2));
            break;
        case Fifo:
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_EQ(0, ::mkfifo(path.toLocal8Bit().constData(), 0600));
            break;
        }
        for (int query = 0; query < 2; ++query) {
            SCOPED_TRACE(query);
            EXPECT_EQ(tuesday, closedPage("910001", "holds", "20270111", "20270113").unreadable);
            EXPECT_EQ(tuesday, closedPage("910001", "holds", "20270112", "20270112").unreadable);
        }
        EXPECT_TRUE(closedPage("910001", "holds", "20270113", "20270114").unreadable.empty()) << "other dates";
        EXPECT_EQ(1, QDir(m_stockFlow.path())
                         .entryList({QStringLiteral("history_910001_20270112.json.unreadable-*")},
                                    QDir::AllEntries | QDir::System)
                         .size());

        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15, multiDayData(0)));
        stock();
        EXPECT_EQ(QStringLiteral("流水重建了20270112的历史"), m_stockLogin.errorMsg);
        const ClosedPage after = closedPage("910001", "holds", "20270111", "20270113");
        EXPECT_TRUE(after.unreadable.empty());
        EXPECT_EQ(before.rows, after.rows) << "as it closed";
        quit();
    }
}

// The file of a closed day as the build before the counts of rows wrote
// it: the header, where each section lies, the rest.
QByteArray withIndexAlone(const QJsonObject& root)
{
    const auto compact = [](const auto& json) { return QJsonDocument(json).toJson(QJsonDocument::Compact); };
    const auto hex = [](uint32_t crc) { return QByteArray::number(crc, 16).rightJustified(8, '0'); };
    QJsonObject others = root;
    for (const char* key : {"index", "counts", "day", "records", "bytes", "crc", "sections"})
        others.remove(QLatin1String(key));
    QByteArray tail = compact(others);
    tail = tail.mid(1, tail.size() - 2) + (others.isEmpty() ? "" : ",") + "\"sections\":{";
    QByteArray at = "{";
    const QJsonObject sections = root.value("sections").toObject();
    for (auto it = sections.begin(); it != sections.end(); ++it) {
        const QByteArray rows = compact(it.value().toArray());
        if (it != sections.begin()) {
            tail += ',';
            at += ',';
        }
        tail += "\"" + it.key().toLatin1() + "\":";
        at += "\"" + it.key().toLatin1() + "\":[" + QByteArray::number(tail.size()) + "," +
              QByteArray::number(rows.size()) + ",\"" + hex(crc32Of(rows)) + "\"]";
        tail += rows;
    }
    const QByteArray body = "\"index\":{\"crc\":\"" + hex(crc32Of(at + "}")) + "\",\"at\":" + at + "}}," + tail + "}}";
    const QByteArray head = "{\"day\":\"" + root.value("day").toString().toLatin1() + "\",\"records\":" +
                            QByteArray::number(root.value("records").toInt()) + ",\"bytes\":" +
                            QByteArray::number(body.size()) + ",\"crc\":\"";
    return head + hex(crc32Of(head + "\"," + body)) + "\"," + body;
}

// Closed days' files of earlier builds, which carry no counts of their
// sections' rows (the build before), no index of their sections (with the
// header the build before that wrote, or without any), are answered as
// read by their sections or whole: each section's rows as this build's
// files give them, and every page of them as this build's, and a start
// takes them as they are.
TEST_F(ClosedDayFiles, AHistoryQueryReadsClosedDaysFilesOfEarlierBuildsWhole)
{
    const char* sections[] = {"capital", "deliveries", "fundDetails", "holds", "orders", "profits", "trades"};
    enum class Kept { AsThisBuild, IndexWithoutCounts, HeaderWithoutIndex, NoHeader };
    const struct {
        const char* what;
        Kept kept;
    } cases[] = {{"as this build keeps them", Kept::AsThisBuild},
                 {"with an index and no counts", Kept::IndexWithoutCounts},
                 {"with a header and no index", Kept::HeaderWithoutIndex},
                 {"without a header", Kept::NoHeader}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(tradeTheWeek());
        const QJsonObject closed = kplsim::Core::instance().journalledHistory("910001");
        quit();
        const QDir folder(m_stockFlow.path());
        for (const QString& name : folder.entryList({QStringLiteral("history_910001_*.json")})) {
            QFile f(folder.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
            ASSERT_TRUE(root.contains("index"));
            if (c.kept == Kept::AsThisBuild)
                continue;
            if (c.kept == Kept::IndexWithoutCounts) {
                const QByteArray bytes = withIndexAlone(root);
                const QJsonObject written = QJsonDocument::fromJson(bytes).object();
                ASSERT_TRUE(written.value("index").isObject() && !written.contains("counts"));
                ASSERT_EQ(root.value("sections"), written.value("sections"));
                ASSERT_TRUE(f.resize(0));
                ASSERT_EQ(bytes.size(), f.write(bytes));
                continue;
            }
            QJsonObject rest = root;
            for (const char* key : {"index", "day", "records", "bytes", "crc"})
                rest.remove(QLatin1String(key));
            QByteArray bytes = QJsonDocument(rest).toJson(QJsonDocument::Compact);
            if (c.kept == Kept::HeaderWithoutIndex) {
                bytes.remove(0, 1);
                QByteArray head = "{\"day\":\"" + root.value("day").toString().toLatin1() + "\",\"records\":" +
                                  QByteArray::number(root.value("records").toInt()) + ",\"bytes\":" +
                                  QByteArray::number(bytes.size()) + ",\"crc\":\"";
                const QByteArray after = "\"," + bytes;
                const uint32_t crc = crc32Of(head + after);   // of all but its own digits
                bytes = head + QByteArray::number(crc, 16).rightJustified(8, '0') + after;
            } else {
                rest.insert("day", root.value("day"));
                rest.insert("records", root.value("records"));
                bytes = QJsonDocument(rest).toJson(QJsonDocument::Compact);
            }
            ASSERT_TRUE(f.resize(0));
            ASSERT_EQ(bytes.size(), f.write(bytes));
        }
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 15, multiDayData(0)));
        stock();
        EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
        for (const char* section : sections) {
            SCOPED_TRACE(section);
            const ClosedSection rows = closedSection("910001", section);
            const QJsonArray all = closed.value(QLatin1String(section)).toArray();
            EXPECT_EQ(all, rows.rows);
            EXPECT_EQ(5u, rows.days.size());
            for (size_t size : {1, 3, 7}) {
                QJsonArray paged;
                for (size_t first = 0; first < size_t(all.size()); first += size) {
                    const ClosedPage page = closedPage("910001", section, "", "", first, first + size);
                    EXPECT_EQ(size_t(all.size()), page.total);
                    EXPECT_TRUE(page.unreadable.empty());
                    for (const auto& row : page.rows)
                        paged.append(row);
                }
                EXPECT_EQ(all, paged) << "pages of " << size;
            }
        }
        EXPECT_TRUE(folder.entryList({QStringLiteral("history_*.unreadable-*")}).isEmpty());
        quit();
    }
}

} // namespace

namespace {

// Edits of broker.json for accounts with journalled days.
class DataFileEdits : public CounterDays {
protected:
    // A day's 历史资金 row worked by hand: 资金余额 (fund, not checked when
    // negative), 总资产 or 净资产 (asset), 入金, 出金, 当日盈亏.
    struct CapitalRow {
        const char* day;
        double fund;
        double asset;
        double in;
        double out;
        double profit;
    };
    // The investor's rows are these, and each chains on the one before (the
    // first on `previous`): asset - the previous asset = 当日盈亏 + 入金 - 出金.
    static void expectCapitalRows(const char* investor, const char* assetField, double previous,
                                  const std::vector<CapitalRow>& rows)
    {
        ASSERT_EQ(int(rows.size()), history(investor, "capital").size());
        for (const CapitalRow& r : rows) {
            SCOPED_TRACE(r.day);
            const auto field = [&](const char* name) {
                const auto v = column(investor, "capital", "TradingDay", r.day, name);
                return v.size() == 1 ? v[0] : -1.0;
            };
            if (r.fund >= 0) {
                EXPECT_NEAR(r.fund, field("CustomerFund"), 1e-6);
            }
            EXPECT_NEAR(r.asset, field(assetField), 1e-6);
            EXPECT_NEAR(r.in, field("Deposit"), 1e-6);
            EXPECT_NEAR(r.out, field("Withdraw"), 1e-6);
            EXPECT_NEAR(r.profit, field("DayProfit"), 1e-6);
            EXPECT_NEAR(field(assetField) - previous, field("DayProfit") + field("Deposit") - field("Withdraw"), 1e-6);
            previous = field(assetField);
        }
    }

    // How an edited file is read: by the next day's start (the day ended as
    // the counter quit, or rolled while it ran), or by a restart within the
    // day (and the day then rolled while running) first. A start books the
    // edit on its own day: the next day's on the next day, the others on the
    // day itself.
    enum Path { NextDaysStart, RollThenNextDaysStart, RestartWithinTheDay, RestartThenLiveRoll };
    static constexpr struct {
        const char* what;
        Path path;
        bool nextDay;   // booked on the next day
    } kPaths[] = {{"read by the next day's start", NextDaysStart, true},
                  {"read by the next day's start, the day rolled while running", RollThenNextDaysStart, true},
                  {"read by a restart within the day", RestartWithinTheDay, false},
                  {"read within the day, the day rolled while running", RestartThenLiveRoll, false}};

    // A day's 资金流水 row worked by hand: 业务科目, the money it moved, the
    // balance after it and 操作摘要.
    struct FundRow {
        const char* subject;
        double change;
        QString summary;
        double balance;
    };
    static void expectFundRows(const char* investor, const char* day, const std::vector<FundRow>& rows)
    {
        QJsonArray kept;
        for (const auto& v : history(investor, "fundDetails"))
            if (v.toObject().value("TradingDay").toString() == QLatin1String(day))
                kept.append(v);
        ASSERT_EQ(int(rows.size()), kept.size()) << day;
        for (int i = 0; i < kept.size(); ++i) {
            const QJsonObject row = kept[i].toObject();
            SCOPED_TRACE(std::string(day) + " " + row.value("Summary").toString().toStdString());
            EXPECT_EQ(QString::fromUtf8(rows[i].subject), row.value("BizSubject").toString());
            EXPECT_NEAR(rows[i].change, row.value("Deposit").toDouble() - row.value("Withdraw").toDouble(), 1e-6);
            EXPECT_NEAR(rows[i].balance, row.value("FundBalance").toDouble(), 1e-6);
            EXPECT_EQ(rows[i].summary, row.value("Summary").toString());
        }
    }
    // The two rows an edit books: the money it moved, and what the holdings
    // and debts it changed were worth at the previous close (no money).
    static std::vector<FundRow> editRows(double moneyIn, double valueIn, double balance)
    {
        const auto more = [](double v) { return v > 0 ? QStringLiteral("增加") : QStringLiteral("减少"); };
        return {{"数据文件调整", moneyIn,
                 QStringLiteral("数据文件调整 资金%1%2元").arg(more(moneyIn)).arg(std::fabs(moneyIn), 0, 'f', 2), balance},
                {"数据文件调整", 0,
                 QStringLiteral("数据文件调整 持仓和负债按前收盘价%1%2元").arg(more(valueIn)).arg(std::fabs(valueIn), 0, 'f', 2),
                 balance}};
    }
    static std::vector<FundRow> joined(std::vector<FundRow> a, const std::vector<FundRow>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    // The day's trading account as the restart within it has it.
    struct Today {
        double available;
        double deposit;
        double withdraw;
        double preDeposit;
    };
    static void expectToday(const char* investor, const Today& t)
    {
        MIRUKPL::TradingAccountBody today{};
        ASSERT_TRUE(kplsim::TraderEngine::instance().tradingAccount(investor, &today));
        EXPECT_NEAR(t.available, today.UsefulMoney, 1e-6);
        EXPECT_NEAR(t.deposit, today.Deposit, 1e-6);
        EXPECT_NEAR(t.withdraw, today.Withdraw, 1e-6);
        EXPECT_NEAR(t.preDeposit, today.PreDeposit, 1e-6) << "the day began where the close before it says";
    }
    // The clock passes into day d of January while logged in: the day
    // before it is kept in the folder as it closed.
    void rollWhileRunning(int d, const QTemporaryDir& folder, const char* investor, const char* closedDay)
    {
        m_clock.at(2027, 1, d);
        kplsim::Core::instance().tradingDay();
        const QString closed = folder.path() + QStringLiteral("/history_%1_%2.json").arg(investor, closedDay);
        ASSERT_TRUE(lantest::waitFor([&] { return QFile::exists(closed); }));
    }
};

// Hand figures (commission 0.03%, at least 5.00; stamp tax 0.05% on sales;
// 600100 at 10.00 every day). 910001 starts with 100,000.00 and 1,000 of
// 600100.
//   Fri 0108: buy 1,000 (-10,005.00): 89,995.00 and 2,000 shares, 总资产
//     109,995.00, 当日盈亏 -5.00; its close is kept at Monday's start.
//   Mon 0111: sell 500 (+5,000.00 - 5.00 - 2.50 = +4,992.50): 94,987.50
//     and 1,500 shares, 总资产 109,987.50, 当日盈亏 -7.50.
// broker.json then gives the account 500,000.00 more and 200 shares more
// (or 50,000.00 and 300 shares less). The start that first reads it books
// what it changed, as 数据文件调整, on its own day: the money as 入金
// 500,000.00 in that day's fund flow and the shares at the previous close
// (200 x 10.00 = 2,000.00) as 入金 too (less: 出金 50,000.00 and 3,000.00).
//   Tuesday's start: Monday closes as it ran (above); Tuesday begins at
//     594,987.50 and 1,700 shares: 611,987.50, 当日盈亏 611,987.50 -
//     109,987.50 - 502,000.00 = 0 (less: 44,987.50 + 12,000.00 = 56,987.50,
//     56,987.50 - 109,987.50 + 53,000.00 = 0), the same whether Monday ended
//     as the counter quit or rolled into Tuesday while it ran.
//   A restart within Monday: Monday books it against Friday's close
//     (89,995.00, 109,995.00) and ends at 594,987.50, 611,987.50: 当日盈亏
//     611,987.50 - 109,995.00 - 502,000.00 = -7.50, the sale's fees (less:
//     56,987.50 - 109,995.00 + 53,000.00 = -7.50); Tuesday holds what Monday
//     left, 当日盈亏 0.
// The rule each row keeps: 总资产 - the previous row's 总资产 = 当日盈亏 + 入金 - 出金.
TEST_F(DataFileEdits, AreBookedOnTheDayOfTheStartThatReadsThemSoEveryDayReadsAsItRan)
{
    const struct Edit {
        const char* what;
        double available;
        int volume;
        double moneyIn;    // the money the edit books (negative: out)
        double valueIn;    // the shares' value it books
        double fund;       // what Monday leaves, from the edited file
        double asset;
    } edits[] = {
        {"more money and shares", 600000.00, 1200, 500000.00, 2000.00, 594987.50, 611987.50},
        {"less money and shares", 50000.00, 700, -50000.00, -3000.00, 44987.50, 56987.50},
    };
    for (const Edit& e : edits) {
        for (const auto& p : kPaths) {
            SCOPED_TRACE(std::string(e.what) + ", " + p.what);
            QDir(m_stockFlow.path()).removeRecursively();
            QDir().mkpath(m_stockFlow.path());
            QJsonValue edited = multiDayData();
            edited = withAt(edited, {"accounts", "0", "funds", "available"}, e.available);
            edited = withAt(edited, {"accounts", "0", "positions", "0", "volume"}, e.volume);

            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
            ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
            {
                StockClient& s = stock();
                EXPECT_EQ(0, buy(s, 10.00, 1000));
                ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
            }
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
            ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
            {
                StockClient& s = stock();
                EXPECT_EQ(0, sell(s, 10.00, 500));
                ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
                EXPECT_NEAR(94987.50, money("910001", "bankpw").available, 1e-6) << "what the client saw";
            }
            if (p.path == RollThenNextDaysStart) {
                ASSERT_NO_FATAL_FAILURE(rollWhileRunning(12, m_stockFlow, "910001", "20270111"));
            }
            if (!p.nextDay) {
                // Monday takes the edit while it trades: today's money moved in or out.
                ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11, edited.toObject()));
                stock();
                EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
                expectToday("910001", {e.fund, std::max(e.moneyIn, 0.0), std::max(-e.moneyIn, 0.0), 89995.00});
                EXPECT_EQ(e.volume + 500, holding("910001").volume);
                if (p.path == RestartThenLiveRoll) {
                    ASSERT_NO_FATAL_FAILURE(rollWhileRunning(12, m_stockFlow, "910001", "20270111"));
                }
            }
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 12, edited.toObject()));
            stock();
            EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 13, edited.toObject()));
            stock();
            EXPECT_NEAR(e.fund, money("910001", "bankpw").available, 1e-6);
            EXPECT_EQ(QStringList{QStringLiteral("entry_910001_20270113.json")},
                      QDir(m_stockFlow.path()).entryList({QStringLiteral("entry_*")}))
                << "only the latest day's entry is kept";

            const double in = std::max(e.moneyIn, 0.0) + std::max(e.valueIn, 0.0);
            const double out = std::max(-e.moneyIn, 0.0) + std::max(-e.valueIn, 0.0);
            const FundRow sale{"证券卖出", 4992.50, QStringLiteral("证券卖出 测试银行 500股"), 0};
            // 100,000.00 and 1,000 at 10.00 as the file first gave them.
            if (p.nextDay) {
                expectCapitalRows("910001", "TotalAsset", 110000.00,
                                  {{"20270108", 89995.00, 109995.00, 0, 0, -5.00},
                                   {"20270111", 94987.50, 109987.50, 0, 0, -7.50},
                                   {"20270112", e.fund, e.asset, in, out, 0}});
                EXPECT_EQ(std::vector<double>{1500}, column("910001", "holds", "TradingDay", "20270111", "Position"));
                expectFundRows("910001", "20270111", {{sale.subject, sale.change, sale.summary, 94987.50}});
                expectFundRows("910001", "20270112", editRows(e.moneyIn, e.valueIn, e.fund));
            } else {
                expectCapitalRows("910001", "TotalAsset", 110000.00,
                                  {{"20270108", 89995.00, 109995.00, 0, 0, -5.00},
                                   {"20270111", e.fund, e.asset, in, out, -7.50},
                                   {"20270112", e.fund, e.asset, 0, 0, 0}});
                EXPECT_EQ(std::vector<double>{double(e.volume + 500)},
                          column("910001", "holds", "TradingDay", "20270111", "Position"));
                // The money the edit moved, then what the shares were worth
                // (no money), then the sale.
                expectFundRows("910001", "20270111",
                               joined(editRows(e.moneyIn, e.valueIn, 89995.00 + e.moneyIn),
                                      {{sale.subject, sale.change, sale.summary, e.fund}}));
                expectFundRows("910001", "20270112", {});
            }
            quit();
        }
    }
}

// An edit before the account's first close is booked by the start that
// reads it as every other edit is: on that start's day, each closed day
// reading as the client saw it at its close. 920001 (no interest) begins
// Thursday with 100,000.00, 500 of 600100 at 10.00 and 1,000 of 600200 at
// 5.00, owing the 5,000.00 that bought them: 净资产 105,000.00. It repays
// 2,000.00 of the debt (现金还款, no withdrawal) and takes 90,000.00 to the
// bank: 8,000.00, 净资产 8,000 + 5,000 + 5,000 - 3,000 = 15,000.00, 当日盈亏
// 15,000 - 105,000 + 90,000 = 0. broker.json then gives it 10,000.00 more and
// 200 of 600100 more (or 5,000.00 and 300 less), at the previous close 200 x
// 10.00 = 2,000.00 (300 x 10.00 = 3,000.00):
//   more: 18,000.00 + 700 x 10 + 1,000 x 5 - 3,000 = 净资产 27,000.00
//   less: 3,000.00 + 200 x 10 + 5,000 - 3,000 = 7,000.00
// Read by Friday's start (Thursday ended as the counter quit, or rolled
// into Friday while it ran): Thursday closes as it ran, its fund flow the
// repayment to 98,000.00 and the transfer to 8,000.00, and Friday books
// 入金 12,000.00 (出金 8,000.00): 当日盈亏 27,000 - 15,000 - 12,000 = 0
// (7,000 - 15,000 + 8,000 = 0).
// Read by a restart within Thursday: Thursday books it against what it
// began with, 入金 10,000 + 2,000 and 出金 90,000: 当日盈亏 27,000 - 105,000 -
// 12,000 + 90,000 = 0 (出金 90,000 + 5,000 + 3,000: 7,000 - 105,000 + 98,000
// = 0), its fund flow running from the edit: 110,000.00 (95,000.00), the
// repayment 108,000.00 (93,000.00), the transfer 18,000.00 (3,000.00);
// Friday holds what Thursday left, 当日盈亏 0. The rule each row keeps:
// 净资产 - the previous row's = 当日盈亏 + 入金 - 出金, the first on the
// 105,000.00 Thursday began with.
TEST_F(DataFileEdits, BeforeTheFirstCloseAreBookedOnTheDayOfTheStartThatReadsThem)
{
    const struct Edit {
        const char* what;
        double available;
        int volume;
        double moneyIn;    // the money the edit books (negative: out)
        double valueIn;    // the shares' value it books
        double fund;       // Thursday's 客户资金, from the edited file
        double asset;      // and 净资产
    } edits[] = {
        {"more money and shares", 110000.00, 700, 10000.00, 2000.00, 18000.00, 27000.00},
        {"less money and shares", 95000.00, 200, -5000.00, -3000.00, 3000.00, 7000.00},
    };
    const QJsonObject data = multiDayData(0.0);
    for (const Edit& e : edits) {
        // The history of a path that books the edit on Friday, for the next one.
        QJsonObject bookedOnFriday;
        for (const auto& p : kPaths) {
            SCOPED_TRACE(std::string(e.what) + ", " + p.what);
            QDir(m_creditFlow.path()).removeRecursively();
            QDir().mkpath(m_creditFlow.path());
            QJsonValue edited = data;
            edited = withAt(edited, {"accounts", "2", "funds", "available"}, e.available);
            edited = withAt(edited, {"accounts", "2", "positions", "0", "volume"}, e.volume);

            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, data));
            {
                CreditClient& c = credit();
                EXPECT_EQ(0, repay(c, 2000));
                EXPECT_EQ(0, creditBank(c, '6', 90000));
                EXPECT_NEAR(8000.00, money("920001", "pass02").available, 1e-6) << "what the client saw";
            }
            if (p.path == RollThenNextDaysStart) {
                ASSERT_NO_FATAL_FAILURE(rollWhileRunning(8, m_creditFlow, "920001", "20270107"));
            }
            if (!p.nextDay) {
                ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, edited.toObject()));
                credit();
                EXPECT_EQ(QStringLiteral("成功"), m_creditLogin.errorMsg);
                // The day began where the file first said.
                expectToday("920001",
                            {e.fund, std::max(e.moneyIn, 0.0), 90000.00 + std::max(-e.moneyIn, 0.0), 100000.00});
                if (p.path == RestartThenLiveRoll) {
                    ASSERT_NO_FATAL_FAILURE(rollWhileRunning(8, m_creditFlow, "920001", "20270107"));
                }
            }
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8, edited.toObject()));
            credit();
            EXPECT_EQ(QStringLiteral("成功"), m_creditLogin.errorMsg);
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11, edited.toObject()));
            credit();
            EXPECT_NEAR(e.fund, money("920001", "pass02").available, 1e-6);

            const double in = std::max(e.moneyIn, 0.0) + std::max(e.valueIn, 0.0);
            const double out = std::max(-e.moneyIn, 0.0) + std::max(-e.valueIn, 0.0);
            const auto repayment = [](double balance) {
                return FundRow{"直接还款", -2000.00, QStringLiteral("直接还款"), balance};
            };
            const auto transfer = [](double balance) {
                return FundRow{"银行转取", -90000.00, QStringLiteral("银行转取"), balance};
            };
            if (p.nextDay) {
                expectCapitalRows("920001", "NetAsset", 105000.00,
                                  {{"20270107", 8000.00, 15000.00, 0, 90000.00, 0},
                                   {"20270108", e.fund, e.asset, in, out, 0}});
                EXPECT_EQ(std::vector<double>{500},
                          column("920001", "holds", "TradingDay", "20270107", "Position", "600100"));
                expectFundRows("920001", "20270107", {repayment(98000.00), transfer(8000.00)});
                expectFundRows("920001", "20270108", editRows(e.moneyIn, e.valueIn, e.fund));
                // Whether Thursday ended as the counter quit or rolled while
                // it ran, the client reads the same days.
                const QJsonObject days = kplsim::Core::instance().journalledHistory("920001");
                if (bookedOnFriday.isEmpty())
                    bookedOnFriday = days;
                EXPECT_EQ(QJsonDocument(bookedOnFriday).toJson().toStdString(),
                          QJsonDocument(days).toJson().toStdString());
            } else {
                expectCapitalRows("920001", "NetAsset", 105000.00,
                                  {{"20270107", e.fund, e.asset, in, 90000.00 + out, 0},
                                   {"20270108", e.fund, e.asset, 0, 0, 0}});
                EXPECT_EQ(std::vector<double>{double(e.volume)},
                          column("920001", "holds", "TradingDay", "20270107", "Position", "600100"));
                // The money the edit moved, what the shares were worth (no
                // money), then the day's own movements.
                const double edited100k = 100000.00 + e.moneyIn;
                expectFundRows("920001", "20270107",
                               joined(editRows(e.moneyIn, e.valueIn, edited100k),
                                      {repayment(edited100k - 2000.00), transfer(e.fund)}));
                expectFundRows("920001", "20270108", {});
            }
            quit();
        }
    }
}

// Two edits before the first close, each booked by the start that reads it
// on its day. 920001 (as above) repays 2,000.00 and takes 90,000.00 to the
// bank on Thursday: 8,000.00. broker.json then gives it 10,000.00 more,
// which a restart within Thursday reads: Thursday books 入金 10,000.00 and
// closes at 18,000.00, 净资产 18,000 + 5,000 + 5,000 - 3,000 = 25,000.00,
// 当日盈亏 25,000 - 105,000 - 10,000 + 90,000 = 0, its fund flow 110,000.00,
// the repayment 108,000.00, the transfer 18,000.00. The file then gives it
// 200 of 600100 more, which Friday's start reads: Thursday stays as the
// client saw it after the restart, and Friday books the shares at the
// previous close, 入金 200 x 10.00 = 2,000.00 with no money moved: 27,000.00,
// 当日盈亏 27,000 - 25,000 - 2,000 = 0.
TEST_F(DataFileEdits, TwoEditsBeforeTheFirstCloseAreEachBookedOnTheDayOfTheStartThatReadsIt)
{
    const QJsonObject data = multiDayData(0.0);
    const QJsonValue moreMoney = withAt(data, {"accounts", "2", "funds", "available"}, 110000.00);
    const QJsonValue moreShares = withAt(moreMoney, {"accounts", "2", "positions", "0", "volume"}, 700);
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, data));
    {
        CreditClient& c = credit();
        EXPECT_EQ(0, repay(c, 2000));
        EXPECT_EQ(0, creditBank(c, '6', 90000));
    }
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 7, moreMoney.toObject()));
    credit();
    EXPECT_NEAR(18000.00, money("920001", "pass02").available, 1e-6) << "what the client saw";
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8, moreShares.toObject()));
    credit();
    EXPECT_EQ(QStringLiteral("成功"), m_creditLogin.errorMsg);
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11, moreShares.toObject()));
    credit();

    expectCapitalRows("920001", "NetAsset", 105000.00,
                      {{"20270107", 18000.00, 25000.00, 10000.00, 90000.00, 0},
                       {"20270108", 18000.00, 27000.00, 2000.00, 0, 0}});
    expectFundRows("920001", "20270107",
                   {editRows(10000.00, 0, 110000.00)[0],
                    {"直接还款", -2000.00, QStringLiteral("直接还款"), 108000.00},
                    {"银行转取", -90000.00, QStringLiteral("银行转取"), 18000.00}});
    expectFundRows("920001", "20270108", {editRows(0, 2000.00, 18000.00)[1]});
}

// What the first day began with, which a later edit is booked against,
// and the entry of the data file it runs on, that cannot be kept (a folder
// stands at the name) are told at the login.
TEST_F(DataFileEdits, WhatTheFirstDayBeganWithThatCannotBeKeptIsTold)
{
    const struct {
        const char* name;
        const char* notice;
    } cases[] = {{"opening_910001_20270108.json", "流水无法保存20270108的期初资产"},
                 {"entry_910001_20270108.json", "流水无法保存20270108的账户数据"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_stockFlow.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_stockFlow.path() + QLatin1Char('/') + QLatin1String(c.name)));
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8));
        stock();
        EXPECT_EQ(QString::fromUtf8(c.notice), m_stockLogin.errorMsg);
        quit();
    }
}

// What the first day began with that cannot be read is left as it is, and
// the login that needs it says so: whether the day has records yet, and
// whether a restart within it or the next day's start reads it.
TEST_F(DataFileEdits, WhatTheFirstDayBeganWithThatCannotBeReadIsToldAndKept)
{
    const struct {
        const char* what;
        bool traded;
        int restartOn;
    } cases[] = {{"no record, a restart within the day", false, 8},
                 {"a record, a restart within the day", true, 8},
                 {"a record, the next day's start", true, 11}};
    const QByteArray damaged = "{\"day\":\"20270108\",\"fund\":";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
        {
            StockClient& s = stock();
            EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
            if (c.traded) {
                EXPECT_EQ(0, buy(s, 10.00, 1000));
                ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
            }
        }
        quit();
        const QString path = m_stockFlow.path() + QStringLiteral("/opening_910001_20270108.json");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(damaged.size(), f.write(damaged));
        }
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, c.restartOn));
        stock();
        EXPECT_EQ(QStringLiteral("流水无法读取20270108的期初资产"), m_stockLogin.errorMsg);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(damaged, f.readAll()) << "never written over";
        quit();
    }
}

// What the first day began with is kept beside its journal, and so is the
// account's entry of the data file the day first ran on: where anything
// else stands at the opening's name (nothing, a FIFO, a folder, or a link,
// which is never followed), that entry gives what the day began with, and
// an edit is booked all the same. A folder of an earlier build kept
// neither: the login says an edit cannot be booked. Hand figures
// (commission 0.03%, at least 5.00; 600100 at 10.00): 910001 begins Friday
// with 100,000.00 and 1,000 of 600100 (总资产 110,000.00) and buys 1,000
// (-10,005.00): 89,995.00, 总资产 109,995.00, 当日盈亏 -5.00. broker.json
// then gives it 100,000.00 more:
//   read by a restart within Friday, Friday books 入金 100,000.00 and ends
//     at 189,995.00, 209,995.00: 当日盈亏 209,995 - 110,000 - 100,000 = -5.00;
//   read by Monday's start, Friday closes as it ran and Monday books it:
//     209,995 - 109,995 - 100,000 = 0;
//   not booked, Friday begins where the edited file says, 210,000.00, and
//     ends at 189,995.00, 209,995.00 (当日盈亏 -5.00) without a 数据文件调整
//     row: the login that could not book it says so.
// The rule each row keeps: 总资产 - the previous row's = 当日盈亏 + 入金 - 出金.
TEST_F(DataFileEdits, WhateverStandsAtTheFirstDaysOpeningAnEditIsBookedOrTold)
{
    enum Stands { Nothing, Fifo, Folder, Link, EarlierBuild };
    const struct {
        const char* what;
        Stands stands;
    } cases[] = {{"nothing", Nothing},
                 {"a FIFO", Fifo},
                 {"a folder", Folder},
                 {"a link to other figures", Link},
                 {"an earlier build's folder, which kept neither", EarlierBuild}};
    const QJsonObject edited = withAt(multiDayData(), {"accounts", "0", "funds", "available"}, 200000.00).toObject();
    for (const auto& c : cases) {
        for (const bool nextDay : {false, true}) {
            SCOPED_TRACE(std::string(c.what) +
                         (nextDay ? ", read by Monday's start" : ", read by a restart within Friday"));
            ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
            {
                StockClient& s = stock();
                EXPECT_EQ(0, buy(s, 10.00, 1000));
                ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
            }
            quit();
            const QDir folder(m_stockFlow.path());
            {
                // The entry is kept without the account's credentials.
                QFile f(folder.filePath(QStringLiteral("entry_910001_20270108.json")));
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                const QByteArray kept = f.readAll();
                EXPECT_TRUE(kept.contains("\"userId\":\"910001\"")) << kept.toStdString();
                EXPECT_FALSE(kept.contains("salt") || kept.contains("passwordHash")) << kept.toStdString();
            }
            const QString opening = folder.filePath(QStringLiteral("opening_910001_20270108.json"));
            ASSERT_TRUE(QFile::remove(opening));
            switch (c.stands) {
            case Nothing:
                break;
            case Fifo:
                ASSERT_EQ(0, ::mkfifo(QFile::encodeName(opening).constData(), 0600));
                break;
            case Folder:
                ASSERT_TRUE(QDir().mkpath(opening));
                break;
            case Link: {
                // Followed, it would book 189,995.00 of money.
                const QString other = m_data.filePath(QStringLiteral("opening.json"));
                QFile f(other);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(R"({"day":"20270108","fund":0,"asset":0,"prices":{}})");
                f.close();
                ASSERT_TRUE(QFile::link(other, opening));
                break;
            }
            case EarlierBuild:
                ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("entry_910001_20270108.json"))));
                break;
            }
            const bool booked = c.stands != EarlierBuild;
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, nextDay ? 11 : 8, edited));
            stock();
            EXPECT_EQ(booked ? QStringLiteral("成功") : QStringLiteral("流水无法记入数据文件的修改:缺少20270108的期初资产"),
                      m_stockLogin.errorMsg);
            ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, nextDay ? 12 : 11, edited));
            stock();
            EXPECT_EQ(QStringLiteral("成功"), m_stockLogin.errorMsg);
            std::vector<CapitalRow> rows;
            if (!nextDay)
                rows = {{"20270108", 189995.00, 209995.00, booked ? 100000.00 : 0, 0, -5.00}};
            else if (booked)
                rows = {{"20270108", 89995.00, 109995.00, 0, 0, -5.00},
                        {"20270111", 189995.00, 209995.00, 100000.00, 0, 0}};
            else
                rows = {{"20270108", 189995.00, 209995.00, 0, 0, -5.00},
                        {"20270111", 189995.00, 209995.00, 0, 0, 0}};
            expectCapitalRows("910001", "TotalAsset", booked ? 110000.00 : 210000.00, rows);
            quit();
        }
    }
}

// The edit above (500,000.00 and 200 of 600100 more) over a folder an
// earlier build kept: Friday's day file without its header, no closes file
// beside it and no entry the days ran on, so Monday, not closed yet, is
// closed from the edited file and books the edit against Friday's own
// capital row (资金余额 89,995.00, 总资产 109,995.00), as against this
// build's close: 入金 502,000.00, 总资产 611,987.50, 当日盈亏 -7.50. The earliest builds kept no prices in
// the day file: Friday's market file gives them, or where it is gone the
// previous closes of Monday's (600100 at 10.00). A row without one of its
// figures, or a day no file prices, books nothing, and the login says which
// (Monday, without its market too, closes at Tuesday's previous closes,
// which without any market are the file's: 10.00).
TEST_F(DataFileEdits, OfAnEarlierBuildsFolderAreBookedAgainstItsDaysOwnRowsOrTold)
{
    enum Kept { AsKept, WithoutPrices, WithoutPricesOrItsMarket, WithoutPricesOrMarkets, WithoutFund, WithoutAsset };
    const struct {
        const char* what;
        Kept kept;
        const char* notice;
    } cases[] = {{"as the earlier build kept it", AsKept, "成功"},
                 {"without prices", WithoutPrices, "成功"},
                 {"without prices or its market", WithoutPricesOrItsMarket, "成功"},
                 {"without prices or any market", WithoutPricesOrMarkets,
                  "流水重建的20270111无收盘价,按20270112昨收计,无法记入数据文件的修改"},
                 {"without 资金余额", WithoutFund, "流水无法记入数据文件的修改:20270108的历史缺少资金余额"},
                 {"without 总资产", WithoutAsset, "流水无法记入数据文件的修改:20270108的历史缺少总资产"}};
    QJsonValue edited = multiDayData();
    edited = withAt(edited, {"accounts", "0", "funds", "available"}, 600000.00);
    edited = withAt(edited, {"accounts", "0", "positions", "0", "volume"}, 1200);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startFridayAfresh());
        {
            StockClient& s = stock();
            EXPECT_EQ(0, buy(s, 10.00, 1000));
            ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
        }
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11));
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
        {
            StockClient& s = stock();
            EXPECT_EQ(0, sell(s, 10.00, 500));
            ASSERT_TRUE(s.log.waitCount("OnRtnTrade", 1));
        }
        quit();

        const QDir folder(m_stockFlow.path());
        ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("closes_910001_20270108.json"))));
        // Nor did it keep the entry the days ran on.
        ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("entry_910001_20270111.json"))));
        if (c.kept == WithoutPricesOrItsMarket || c.kept == WithoutPricesOrMarkets) {
            ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("market_20270108.json"))));
        }
        if (c.kept == WithoutPricesOrMarkets) {
            ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("market_20270111.json"))));
        }
        QFile f(folder.filePath(QStringLiteral("history_910001_20270108.json")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        for (const char* key : {"crc", "bytes"})
            root.remove(QLatin1String(key));
        if (c.kept != AsKept)
            for (const char* key : {"records", "opens", "closes"})
                root.remove(QLatin1String(key));
        QJsonObject sections = root.value("sections").toObject();
        QJsonArray capital = sections.value("capital").toArray();
        QJsonObject friday = capital.at(0).toObject();
        if (c.kept == WithoutFund)
            friday.remove("CustomerFund");
        if (c.kept == WithoutAsset)
            friday.remove("TotalAsset");
        capital[0] = friday;
        sections.insert("capital", capital);
        root.insert("sections", sections);
        ASSERT_TRUE(f.resize(0));
        f.write(QJsonDocument(root).toJson(QJsonDocument::Compact));
        f.close();

        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 12, edited.toObject()));
        stock();
        EXPECT_EQ(QString::fromUtf8(c.notice), m_stockLogin.errorMsg);
        ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 13, edited.toObject()));
        stock();
        EXPECT_NEAR(594987.50, money("910001", "bankpw").available, 1e-6);
        const auto monday = [&](const char* field) {
            const auto v = column("910001", "capital", "TradingDay", "20270111", field);
            return v.size() == 1 ? v[0] : -1.0;
        };
        EXPECT_NEAR(611987.50, monday("TotalAsset"), 1e-6);
        if (c.kept == WithoutPricesOrMarkets || c.kept == WithoutFund || c.kept == WithoutAsset) {
            EXPECT_NEAR(0.00, monday("Deposit"), 1e-6) << "nothing booked";
        } else {
            expectCapitalRows("910001", "TotalAsset", 110000.00,
                              {{"20270108", 89995.00, 109995.00, 0, 0, -5.00},
                               {"20270111", 594987.50, 611987.50, 502000.00, 0, -7.50},
                               {"20270112", 594987.50, 611987.50, 0, 0, 0}});
        }
        quit();
    }
}

// A credit account's days chain on its 净资产. 920001 starts with
// 100,000.00, 500 of 600100 at 10.00 and 1,000 of 600200 at 5.00, and owes
// the 5,000.00 that bought them (no rate: no interest).
//   Fri 0108: bank in 1,000.00: 净资产 101,000 + 5,000 + 5,000 - 5,000 =
//     106,000.00, 当日盈亏 106,000 - 105,000 - 1,000 = 0.
//   The file then says the debt is 6,000.00: Friday taken back from it
//     ends at 105,000.00, 1,000.00 below its kept close.
//   Mon 0111, closed from the edited file: bank in 500.00; 净资产
//     105,500.00, 入金 500.00, 出金 1,000.00 (the debt the edit added, 数据文件调整),
//     当日盈亏 105,500 - 106,000 - 500 + 1,000 = 0.
TEST_F(DataFileEdits, ACreditAccountsDebtEditIsBookedSoItsNetAssetsChain)
{
    QJsonValue edited = multiDayData(0.0);
    edited = withAt(edited, {"accounts", "2", "credit", "debts", "0", "amount"}, 6000.0);
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 8, multiDayData(0.0)));
    EXPECT_EQ(0, creditBank(credit(), '7', 1000));
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11, multiDayData(0.0)));
    credit();
    quit();
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 11, edited.toObject()));
    EXPECT_EQ(0, creditBank(credit(), '7', 500));
    ASSERT_NO_FATAL_FAILURE(startOn(2027, 1, 12, edited.toObject()));
    credit();

    expectCapitalRows("920001", "NetAsset", 105000.00,
                      {{"20270108", -1, 106000.00, 1000.00, 0, 0}, {"20270111", -1, 105500.00, 500.00, 1000.00, 0}});
}

} // namespace

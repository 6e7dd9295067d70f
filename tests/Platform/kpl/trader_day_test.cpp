// A trading day on the simulated counter as a trader lives it: restarts on
// the same day, journals that no longer agree with the data on file,
// accounts sharing a flow folder, the cost of what remains after sales, the
// sellable volume of a resting sell, the credit record's short-sale money
// and the fronts' ports.

#include "KplSimFrontPorts.h"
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

#include <atomic>
#include <deque>
#include <functional>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace MIRUCREDITAPI {
#include "trader_recorder.inc"
}

using namespace tradertest;

namespace {

using namespace MIRUSTOCKAPI;

// The trading day the fixture's data sets. It is part of the names of the journals and of the
// market file, so the tests build paths from it.
constexpr const char* kDay = "20270104";

QJsonObject fixtureData()
{
    // Read anew on each call, so a test can edit its object without touching another's. The open
    // is checked with EXPECT because ASSERT cannot be used in a function that returns a value.
    QFile f(lantest::fixturePath("Platform/kpl", "trader_broker.json"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Loads the data as a counter started on it would; false with the reason.
bool useData(const QJsonObject& data, const QString& folder, QString* error)
{
    return loadData(data, folder + QStringLiteral("/changed_broker.json"), error);
}

// The fixture's data with the first account's money and 600100 holding changed.
QJsonObject withAccount(double money, int holding)
{
    QJsonObject data = fixtureData();
    QJsonArray accounts = data.value("accounts").toArray();
    QJsonObject first = accounts[0].toObject();
    // Each insert replaces the whole entry: the account is left with this one money figure and
    // this one holding, whatever else the fixture gave it.
    first.insert("funds", QJsonObject{{"available", money}});
    first.insert("positions", QJsonArray{QJsonObject{{"id", "600100"}, {"ex", "1"}, {"volume", holding}, {"cost", 9.5}}});
    // Qt's JSON values are copies, so the changed account goes back into the array and the array
    // back into the object. Leaving out either step would return the data unchanged.
    accounts[0] = first;
    data.insert("accounts", accounts);
    return data;
}

// Finds files with the text anywhere in their name and returns bare names without the folder. The
// tests use it to see what was set aside next to a journal.
QStringList besides(const QString& folder, const QString& what)
{
    return QDir(folder).entryList({QStringLiteral("*") + what + QStringLiteral("*")}, QDir::Files);
}

// Lets a test live through several counter starts on one flow folder. client() opens and logs in a
// trader, newCounter() ends all of them and loads data afresh, and the next client() then finds
// the journals the earlier ones left.
class CounterDay : public StockTrader {
protected:
    // The recorder holds a reference to the log and is built from it, so log must be declared
    // first.
    struct Client {
        Log log;
        Recorder spi{log};
        CMIRUMkplTraderApi* api = nullptr;
        CMIRUMkplRspUserLoginField login{};
    };

    Client& client(const char* user = "910001", const char* password = "pass01", const QString& flow = QString())
    {
        // A deque keeps references to its elements valid when more are added at the end. Tests
        // hold several Client& at once, and each api calls back into its own spi, so the elements
        // must not move.
        m_clients.emplace_back();
        Client& c = m_clients.back();
        c.api = open(c.log, c.spi, kStockFront, MIRUKPL::kFlowResume, flow);
        const Ev answer = login(c.api, c.log, user, password);
        EXPECT_EQ(0, answer.errorId) << answer.errorMsg.toStdString();
        // If the login brought no record, c.login stays all zero and the failed expectation above
        // tells why.
        if (answer.hasRecord)
            c.login = answer.as<CMIRUMkplRspUserLoginField>();
        return c;
    }

    // A counter process started afresh, on the fixture or on other data.
    void newCounter(const QJsonObject& data = QJsonObject())
    {
        // Walks over a copy of m_apis, so that release() may change the list meanwhile. The Client
        // entries stay in m_clients: their logs and login records can still be read afterwards,
        // but their api pointers must not be used again.
        for (CMIRUMkplTraderApi* a : std::vector<CMIRUMkplTraderApi*>(m_apis))
            release(a);
        // No data given means the unchanged fixture.
        if (data.isEmpty()) {
            resetBroker();
            return;
        }
        QString error;
        // ASSERT returns from this function alone, so callers wrap newCounter() in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(useData(data, m_data.path(), &error)) << error.toStdString();
        kplsim::Control::setQuoteInterval(0);
    }

    std::vector<CMIRUMkplOrderField> orders(Client& c)
    {
        return query<CMIRUMkplQryOrderField, CMIRUMkplOrderField>(c.log, &CMIRUMkplTraderApi::ReqQryOrder, c.api,
                                                                  "OnRspQryOrder");
    }
    // Gives a zeroed record while nothing has been returned. Its status then equals no real status
    // character, so a wait on OrderStatus simply goes on.
    CMIRUMkplOrderField lastReturn(Client& c) const
    {
        const auto all = c.log.events("OnRtnOrder");
        return all.empty() ? CMIRUMkplOrderField{} : all.back().as<CMIRUMkplOrderField>();
    }
    // Waits for the first answer to the request and gives its error code, or -1 when none came, so
    // that silence is not taken for the 0 of success.
    int answerOf(Client& c, int requestId) const
    {
        EXPECT_TRUE(lantest::waitFor([&] { return !c.log.forRequest(requestId).empty(); }));
        const auto answers = c.log.forRequest(requestId);
        return answers.empty() ? -1 : answers[0].errorId;
    }

    QString journal(const char* investor = "910001") const
    {
        return m_flow.path() + QStringLiteral("/private_%1_%2.flow").arg(QLatin1String(investor), QLatin1String(kDay));
    }

    // Holds the changed data files, apart from the flow folder, so that tests listing the flow
    // folder see just what the counter put there.
    QTemporaryDir m_data;
    std::deque<Client> m_clients;
};

TEST_F(CounterDay, ASameDayRestartTakesNewOrdersFromReferenceOneOn)
{
    Client& first = client();
    // Uses references 1 to 3, which the second session uses again. That is what makes the session
    // id matter below.
    for (int ref = 1; ref <= 3; ++ref)
        order(first.api, "600100", '1', "A91000100", '0', 9.50, 100, ref);
    ASSERT_TRUE(first.log.waitCount("OnRtnOrder", 3));

    ASSERT_NO_FATAL_FAILURE(newCounter());
    Client& again = client();
    // An order is named by front, session and reference together. The front stays the same and the
    // references start at 1 again, so a repeated session id would give two orders of the day one
    // name.
    EXPECT_NE(first.login.SessionID, again.login.SessionID) << "a session id the day's orders carry";
    EXPECT_EQ(first.login.FrontID, again.login.FrontID);
    // Goes past the 3 earlier references, so both the repeated numbers and the new ones must be
    // accepted.
    for (int ref = 1; ref <= 12; ++ref)
        EXPECT_EQ(0, answerOf(again, order(again.api, "600100", '1', "A91000100", '0', 9.40, 100, ref))) << ref;

    // A cancel by reference names this session's order, not the earlier one.
    CMIRUMkplInputOrderActionField cancel{};
    // Leaves OrderSysID empty, so the order has to be found by front, session and reference.
    cancel.ExchangeID = '1';
    cancel.FrontID = again.login.FrontID;
    cancel.SessionID = again.login.SessionID;
    cancel.OrderRef = 1;
    cancel.ActionFlag = '0';
    ASSERT_EQ(0, again.api->ReqOrderAction(&cancel, ++m_req));
    ASSERT_TRUE(lantest::waitFor([&] { return lastReturn(again).OrderStatus == '6'; }));
    int cancelled = 0;
    // The query returns the orders of both sessions. Counting cancelled volume over all of them
    // shows that the earlier order with reference 1 was left alone.
    for (const CMIRUMkplOrderField& o : orders(again)) {
        if (o.VolumeCanceled == 0)
            continue;
        ++cancelled;
        EXPECT_EQ(again.login.SessionID, o.SessionID);
        EXPECT_EQ(1, o.OrderRef);
    }
    EXPECT_EQ(1, cancelled);
}

TEST_F(CounterDay, LiveOrdersThatNoLongerFitTheDataAreCancelledOnRestore)
{
    Client& first = client();
    // With the money on file cut to 40,000, this order takes 38,000 plus 11.40 in fees and leaves
    // 1,988.60. The next needs more than 18,800 and no longer fits.
    order(first.api, "600100", '1', "A91000100", '0', 9.50, 4000);   // 38,000 and its fee
    order(first.api, "600100", '1', "A91000100", '0', 9.40, 2000);   // 18,800 and its fee
    // Sells 800 shares where the changed data will hold 500, so this is the second order that
    // cannot stay.
    order(first.api, "600100", '1', "A91000100", '1', 10.50, 800);
    ASSERT_TRUE(first.log.waitCount("OnRtnOrder", 3));

    // Less money and fewer shares on file than the live session had.
    ASSERT_NO_FATAL_FAILURE(newCounter(withAccount(40000, 500)));
    Client& again = client();
    ASSERT_TRUE(again.log.waitCount("OnRtnOrder", 2)) << "the cancels are returned";
    for (const Ev& e : again.log.events("OnRtnOrder")) {
        const auto& o = e.as<CMIRUMkplOrderField>();
        EXPECT_EQ('6', o.OrderStatus);
        EXPECT_TRUE(kplsim::fromGbk(o.StatusMsg).contains(QStringLiteral("恢复时已撤单")))
            << kplsim::fromGbk(o.StatusMsg).toStdString();
    }
    const auto money = account(again.api, again.log);
    // The commission is 0.03 percent with a minimum of 5: 38,000 gives 11.40, which is above the
    // minimum.
    const double firstBuy = 38000 + std::max(38000 * 0.0003, 5.0);
    EXPECT_NEAR(firstBuy, money.FrozenCash + money.FrozenCommission, 1e-6) << "what still fits stays";
    EXPECT_NEAR(40000 - firstBuy, money.UsefulMoney, 1e-6);
    const auto held = position(again.api, again.log, "600100");
    // The cancelled sell must give back its freeze in full, so all 500 shares can be sold again.
    EXPECT_EQ(0, held.HistoryPosFrozen);
    EXPECT_EQ(500, held.AvailablePosition);

    // The journal took the cancels: the next start has nothing left to cancel.
    ASSERT_NO_FATAL_FAILURE(newCounter(withAccount(40000, 500)));
    Client& third = client();
    int live = 0;
    // Counts the orders that are still resting; the one left is the buy that fitted.
    for (const CMIRUMkplOrderField& o : orders(third))
        live += o.OrderStatus == '2';
    EXPECT_EQ(1, live);
    EXPECT_GE(account(third.api, third.log).UsefulMoney, 0.0);
}

TEST_F(CounterDay, AJournalIsTakenBackUpToItsFirstRecordThatDisagreesAndTheRestIsSetAside)
{
    // One order that traded in full: accepted, its trade, filled; then a
    // record that does not fit it.
    using Change = std::function<void(kplsim::FlowRecords&)>;
    // Returns a copy, so a case can alter it and push it onto the same list without holding a
    // reference into a vector that grows.
    const auto tradeOf = [](kplsim::FlowRecords& r) -> kplsim::FlowEvent {
        for (const kplsim::FlowEvent& e : r)
            if (e.isTrade)
                return e;
        return kplsim::FlowEvent{};
    };
    // Each change appends one record that is well formed but contradicts the day: 300 more shares
    // for an order already filled, a trade id used before, a trade without its order, or a filled
    // order without trades.
    struct Case {
        const char* what;
        Change change;
    } cases[] = {
        {"a trade beyond its order", [&](auto& r) {
             kplsim::FlowEvent t = tradeOf(r);
             kplsim::put(t.trade.t.TradeID, "T0000000099");
             r.push_back(t);
         }},
        {"a trade id twice", [&](auto& r) {
             kplsim::FlowEvent t = tradeOf(r);
             t.trade.t.Volume = 1;
             r.push_back(t);
         }},
        {"a trade of an order not in it", [&](auto& r) {
             kplsim::FlowEvent t = tradeOf(r);
             kplsim::put(t.trade.t.TradeID, "T0000000099");
             kplsim::put(t.trade.t.OrderSysID, "0000000077");
             r.push_back(t);
         }},
        {"an order that reports trades it lacks", [&](auto& r) {
             kplsim::FlowEvent o = r.back();
             kplsim::put(o.order.o.OrderSysID, "0000000077");
             r.push_back(o);
         }},
    };
    for (const Case& c : cases) {
        // A folder for each case, so that the files set aside by one are not counted in the next.
        QTemporaryDir flow;
        Log log;
        Recorder spi(log);
        resetBroker();
        // Offers enough at 10.00 for the buy to fill at once, which gives the journal its three
        // records.
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
        CMIRUMkplTraderApi* live = open(log, spi, kStockFront, MIRUKPL::kFlowResume, flow.path());
        ASSERT_TRUE(login(live, log, "910001", "pass01").hasRecord);
        order(live, "600100", '1', "A91000100", '0', 10.00, 300);
        ASSERT_TRUE(log.waitCount("OnRtnOrder", 2));
        // The usable money after the trade, kept to show that the bad record changed nothing in
        // the account.
        const double paid = account(live, log).UsefulMoney;
        release(live);
        const QString path = flow.path() + QStringLiteral("/private_910001_") + QLatin1String(kDay) +
                             QStringLiteral(".flow");
        QFile file(path);
        // The length of the sound part, taken before the bad record is added. The journal must be
        // cut back to exactly this size.
        const qint64 good = file.size();
        {
            // Opens the journal directly, with the trader already released. The inner block ends
            // this use of the file before the counter takes it up again.
            kplsim::FlowJournal j(flow.path().toStdString());
            kplsim::FlowRecords records = j.open(kDay, "910001");
            ASSERT_EQ(3u, records.size());
            c.change(records);
            kplsim::FlowEvent& added = records.back();
            // Continues the numbering of the three records, in the event and in the record it
            // carries. The numbers then agree, and the content is the one thing left to object to.
            added.seq = 4;
            (added.isTrade ? added.trade.t.SequenceNo : added.order.o.SequenceNo) = 4;
            ASSERT_TRUE(j.append(added)) << c.what;
        }

        resetBroker();
        Log log2;
        Recorder spi2(log2);
        CMIRUMkplTraderApi* again = open(log2, spi2, kStockFront, MIRUKPL::kFlowResume, flow.path());
        // Reads the file before the login, because the login moves the bad end out of it.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        file.close();
        ASSERT_GT(whole.size(), good);
        const Ev answer = login(again, log2, "910001", "pass01");
        ASSERT_TRUE(answer.hasRecord) << c.what;
        EXPECT_EQ(0, answer.errorId);
        const auto back = query<CMIRUMkplQryOrderField, CMIRUMkplOrderField>(log2, &CMIRUMkplTraderApi::ReqQryOrder,
                                                                             again, "OnRspQryOrder");
        // One order, still filled: the good records before the break are taken back and the login
        // succeeds.
        ASSERT_EQ(1u, back.size()) << c.what;
        EXPECT_EQ('4', back[0].OrderStatus) << c.what;
        EXPECT_DOUBLE_EQ(paid, account(again, log2).UsefulMoney) << c.what;
        // The record that broke the day is beside the journal, the journal
        // ends before it, and the login answer names where it went.
        const QStringList aside = besides(flow.path(), QStringLiteral(".inconsistent-"));
        ASSERT_EQ(1, aside.size()) << c.what;
        QFile rest(flow.path() + QLatin1Char('/') + aside[0]);
        ASSERT_TRUE(rest.open(QIODevice::ReadOnly));
        // What was set aside must be the removed bytes themselves, from the old end of the journal
        // on, so nothing is lost.
        EXPECT_EQ(whole.mid(int(good)), rest.readAll()) << c.what;
        EXPECT_EQ(good, QFileInfo(path).size()) << c.what;
        EXPECT_EQ(QStringLiteral("流水与账不符,余下另存为") + aside[0], answer.errorMsg) << c.what;
        release(again);
    }
}

// The program clock stopped at a Shanghai time (ms of the wall clock read
// as UTC), as a start setting applied after the counter loaded moves it.
struct ClockAt {
    // The time defaults to 09:35. The destructor clears the clock, so the change ends with the
    // test's scope even when an ASSERT returns early.
    explicit ClockAt(int y, int mo, int d, int h = 9, int mi = 35) { move(y, mo, d, h, mi); }
    ~ClockAt() { kplsim::Control::setClock({}); }
    void move(int y, int mo, int d, int h = 9, int mi = 35)
    {
        // The Shanghai wall time is entered as if it were UTC, the form described above. Using the
        // local zone here would shift the time by the offset of the machine.
        const qint64 ms = QDateTime(QDate(y, mo, d), QTime(h, mi), Qt::UTC).toMSecsSinceEpoch();
        // Captures ms by value, so the clock stands still at this moment until the next move().
        kplsim::Control::setClock([ms] { return int64_t(ms); });
    }
};

TEST_F(CounterDay, WithoutADayOnFileTheCountersDayIsTheProgramClocks)
{
    QJsonObject data = fixtureData();
    // Without this entry the data names no day, and the counter has to take it from the clock.
    data.remove(QStringLiteral("tradingDay"));
    ASSERT_NO_FATAL_FAILURE(newCounter(data));   // loaded before the clock moves
    ClockAt clock(2027, 3, 10);
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));

    Client& c = client();
    EXPECT_STREQ("20270310", c.login.TradingDay);
    EXPECT_STREQ("20270310", c.api->GetTradingDay());
    order(c.api, "600100", '1', "A91000100", '0', 10.00, 100);   // trades at once
    // A subscription to new shares. It rests without a trade, so the three returns awaited below
    // are two for the filled buy and one for this.
    order(c.api, "732100", '1', "A91000100", '4', 12.5, 500);
    ASSERT_TRUE(c.log.waitCount("OnRtnOrder", 3));
    ASSERT_TRUE(c.log.waitCount("OnRtnTrade", 1));
    for (const Ev& e : c.log.events("OnRtnOrder")) {
        EXPECT_STREQ("20270310", e.as<CMIRUMkplOrderField>().TradingDay);
        EXPECT_STREQ("20270310", e.as<CMIRUMkplOrderField>().InsertDate);
    }
    EXPECT_STREQ("20270310", c.log.events("OnRtnTrade")[0].as<CMIRUMkplTradeField>().TradeDate);
    const auto numbers = kplsim::TraderEngine::instance().ipoNumbers("910001");
    ASSERT_EQ(1u, numbers.size());
    EXPECT_STREQ("20270310", numbers[0].Day);
    EXPECT_TRUE(QFile::exists(m_flow.path() + QStringLiteral("/private_910001_20270310.flow")));

    // The clock reaches the next day: the counter rolls over with it.
    clock.move(2027, 3, 11);
    // Sent on the same connection after the clock moved, with no new login, so the day changes
    // under a live session.
    order(c.api, "600100", '1', "A91000100", '0', 9.50, 100);
    ASSERT_TRUE(c.log.waitCount("OnRtnOrder", 4));
    EXPECT_STREQ("20270311", lastReturn(c).TradingDay);
    EXPECT_STREQ("20270311", c.api->GetTradingDay());
    // The two orders of the 10th are gone from the query; the new one stands alone.
    EXPECT_EQ(1u, orders(c).size());
    EXPECT_TRUE(kplsim::TraderEngine::instance().ipoNumbers("910001").empty());
    EXPECT_TRUE(QFile::exists(m_flow.path() + QStringLiteral("/private_910001_20270311.flow")));

    // A clock moved back does not take the day back.
    clock.move(2027, 3, 10, 14, 0);
    // The day moves forward only: at 14:00 on the 10th the counter stays on the 11th it had
    // reached.
    EXPECT_STREQ("20270311", c.api->GetTradingDay());

    // A counter started on a Saturday trades Monday's day.
    ASSERT_NO_FATAL_FAILURE(newCounter(data));
    clock.move(2027, 3, 13, 10, 0);
    // 13 March 2027 is a Saturday, so the day is that of Monday the 15th.
    EXPECT_STREQ("20270315", client().login.TradingDay);
}

TEST_F(CounterDay, ATornLastReturnIsCompletedFromItsTrades)
{
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    Client& first = client();
    order(first.api, "600100", '1', "A91000100", '0', 10.00, 300);
    ASSERT_TRUE(first.log.waitCount("OnRtnOrder", 2));
    const double paid = account(first.api, first.log).UsefulMoney;
    // Ends the running session first, so that nothing writes to the journal while it is shortened.
    ASSERT_NO_FATAL_FAILURE(newCounter());
    {
        // The order's filled return never reached the disk.
        QFile f(journal());
        // After 24 bytes of header the file holds three records of equal length: accepted, trade,
        // filled. A third of the rest is therefore one record, and cutting it off removes the
        // filled return.
        const qint64 record = (f.size() - 24) / 3;
        ASSERT_TRUE(f.resize(f.size() - record));
    }
    Client& again = client();
    const auto back = orders(again);
    ASSERT_EQ(1u, back.size());
    // The journal now says accepted plus a trade of 300. The counter has to conclude from the
    // trade that the order is filled, with a turnover of 300 times 10.00.
    EXPECT_EQ('4', back[0].OrderStatus);
    EXPECT_EQ(300, back[0].VolumeTraded);
    EXPECT_NEAR(3000.0, back[0].Turnover, 1e-6);
    const auto money = account(again.api, again.log);
    EXPECT_NEAR(paid, money.UsefulMoney, 1e-6);
    // Were the order taken back as accepted, the money for it would still be frozen although the
    // trade had already paid it.
    EXPECT_NEAR(0.0, money.FrozenCash, 1e-6);
}

TEST_F(CounterDay, TwoInvestorsSharingAFlowFolderKeepTheirDays)
{
    Client& first = client("910001", "pass01");
    order(first.api, "600100", '1', "A91000100", '0', 9.50, 100);
    ASSERT_TRUE(first.log.waitCount("OnRtnOrder", 1));
    release(first.api);
    // Uses the same folder as the first, so the investor id in the file name is what keeps the two
    // journals apart.
    Client& second = client("910002", "pass01b");
    order(second.api, "600200", '1', "A91000200", '0', 4.90, 100, 1, "910002");
    ASSERT_TRUE(second.log.waitCount("OnRtnOrder", 1));

    // The first investor's journal under the name journals had before they
    // carried the investor: it is still its day.
    const QString older = m_flow.path() + QStringLiteral("/private_%1.flow").arg(QLatin1String(kDay));
    ASSERT_TRUE(QFile::rename(journal("910001"), older));

    // A fresh counter for each investor. The first in the list is the owner of the journal with
    // the older name, so its login is what takes that file over.
    for (const char* who : {"910001", "910002"}) {
        ASSERT_NO_FATAL_FAILURE(newCounter());
        Client& c = client(who, std::string(who) == "910001" ? "pass01" : "pass01b");
        const auto back = orders(c);
        // Exactly one order, and it is the investor's own: neither sees or loses anything through
        // the other's journal.
        ASSERT_EQ(1u, back.size()) << who;
        EXPECT_STREQ(who, back[0].InvestorID);
    }
    // The older file is gone and its day continues under the name with the investor.
    EXPECT_FALSE(QFile::exists(older));
    EXPECT_TRUE(QFile::exists(journal("910001")));
    EXPECT_TRUE(besides(m_flow.path(), QStringLiteral("-")).isEmpty()) << "nothing was set aside";
}

TEST_F(CounterDay, ASecuritySecondTimeInTheDataIsRefused)
{
    QJsonObject data = fixtureData();
    QJsonArray secs = data.value("securities").toArray();
    QJsonObject twin = secs[0].toObject();
    // The edits below rely on the fixture listing this security first.
    ASSERT_EQ(QStringLiteral("600100"), twin.value("id").toString());
    // A different close makes it visible which entry is in use, should the second one replace the
    // first.
    twin.insert("preClose", 20.0);
    secs.append(twin);
    data.insert("securities", secs);
    QString error;
    EXPECT_FALSE(useData(data, m_data.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("证券600100重复"))) << error.toStdString();
    kplsim::SecurityRef kept;
    // A refused load must not leave half of the new data behind: the security still has its close
    // of 10.00 and not the twin's 20.00.
    ASSERT_TRUE(kplsim::Core::instance().security("600100", '1', &kept));
    EXPECT_DOUBLE_EQ(10.0, kept.preClose) << "the data in use stays";

    // The same code on another exchange is another security.
    secs.removeLast();
    // Replaces the twin with one on exchange 2. Code and exchange together name a security, so the
    // data is accepted.
    twin.insert("ex", "2");
    secs.append(twin);
    data.insert("securities", secs);
    EXPECT_TRUE(useData(data, m_data.path(), &error)) << error.toStdString();
}

TEST_F(CounterDay, SalesKeepTheCostOfWhatRemains)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    // 1,000 held since yesterday at 9.50; 800 bought today at 10.00.
    order(api, "600100", '1', "A91000100", '0', 10.00, 800);
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 1));
    // 0.03 percent of 8,000 would be 2.40, below the minimum of 5. The total of 17,505 over 1,800
    // shares gives a cost price of 9.725.
    const double cost = 9500 + 8000 + 5.0;   // the minimum commission; no transfer fee in the fixture
    const auto bought = position(api, log, "600100");
    ASSERT_NEAR(cost, bought.TotalPosCost, 1e-6);
    ASSERT_EQ(1800, bought.CurrentPosition);

    // Two sales out of yesterday's shares: what remains keeps its share of the cost.
    struct Sale {
        int volume;
        int left;
    } sales[] = {{500, 1300}, {200, 1100}};
    // Starts at 1 for the buy, so each wait below is for the trade of its own sale.
    size_t trades = 1;
    for (const Sale& s : sales) {
        order(api, "600100", '1', "A91000100", '1', 10.00, s.volume);
        ASSERT_TRUE(log.waitCount("OnRtnTrade", ++trades));
        const auto p = position(api, log, "600100");
        EXPECT_EQ(s.left, p.CurrentPosition);
        // Cost leaves in proportion to the shares: 17,505 falls to 12,642.50 with 1,300 left and
        // to 10,697.50 with 1,100. The price of the sale plays no part.
        EXPECT_NEAR(cost * s.left / 1800, p.TotalPosCost, 1e-6) << s.left;
        EXPECT_NEAR(cost / 1800, p.HistoryPosPrice, 1e-9) << "the cost price stays";
        EXPECT_NEAR(p.LastPrice * s.left - cost * s.left / 1800, p.FloatProfit, 1e-6);
        // The cost of opening the position is a separate figure that sales do not reduce.
        EXPECT_NEAR(cost, p.OpenPosCost, 1e-6);
    }
}

// Counts the counter's notices of position changes of one investor.
class PositionNotices : public kplsim::AccountListener {
public:
    // Registers itself for as long as it lives. The destructor must take it off the list again, or
    // the counter would call an object that is gone.
    PositionNotices() { kplsim::Core::instance().addAccountListener(this); }
    ~PositionNotices() override { kplsim::Core::instance().removeAccountListener(this); }
    void onAccountChanged(const std::string& investorId, kplsim::AccountChange what) override
    {
        if (investorId == "910001" && what == kplsim::AccountChange::Positions)
            ++count;
    }
    // Atomic, so a notice may arrive on another thread while the test reads the number.
    std::atomic<int> count{0};
};

TEST_F(CounterDay, ARestingSellLowersTheSellableVolumeUntilItsCancel)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    ASSERT_EQ(1000, position(api, log, "600100").AvailablePosition);
    // Created after the first query and before the order, so the count covers the freeze and the
    // cancel and nothing earlier.
    PositionNotices notices;

    // Asks 10.50 while the market stands at 10.00, so the order rests and its 300 shares stay
    // frozen.
    order(api, "600100", '1', "A91000100", '1', 10.50, 300);
    ASSERT_TRUE(log.waitCount("OnRtnOrder", 1));
    const auto resting = log.events("OnRtnOrder").back().as<CMIRUMkplOrderField>();
    EXPECT_EQ(700, resting.AvailablePosition);
    const auto frozen = position(api, log, "600100");
    EXPECT_EQ(700, frozen.AvailablePosition);
    EXPECT_EQ(300, frozen.HistoryPosFrozen);
    EXPECT_EQ(1, notices.count.load()) << "position pushes follow the freeze";

    CMIRUMkplInputOrderActionField cancel{};
    cancel.ExchangeID = '1';
    // This cancel names the order by the counter's own number and exchange, without front, session
    // or reference.
    std::memcpy(cancel.OrderSysID, resting.OrderSysID, sizeof cancel.OrderSysID);
    ASSERT_EQ(0, api->ReqOrderAction(&cancel, ++m_req));
    ASSERT_TRUE(log.waitCount("OnRtnOrder", 2));
    const auto cancelled = log.events("OnRtnOrder").back().as<CMIRUMkplOrderField>();
    EXPECT_EQ('6', cancelled.OrderStatus);
    EXPECT_EQ(1000, cancelled.AvailablePosition);
    // The return carries the money as it is after the cancel, the same as a query gives.
    EXPECT_DOUBLE_EQ(account(api, log).UsefulMoney, cancelled.UsefulMoney);
    EXPECT_EQ(1000, position(api, log, "600100").AvailablePosition);
    // One notice for the freeze and one for its release. Reading the position in between adds
    // none.
    EXPECT_EQ(2, notices.count.load());
}

TEST(CreditTradingAccount, CarriesTheShortSaleMoney)
{
    namespace C = MIRUCREDITAPI;
    resetBroker();
    QTemporaryDir flow;
    Log log;
    C::Recorder spi(log);
    C::CMIRUMkplTraderApi* api = C::CMIRUMkplTraderApi::CreateMkplTraderApi(flow.path().toLocal8Bit().constData(), true, '0', "");
    // The callback object and the front are set before Init(), which starts the connection. The
    // log can then not miss the connect event.
    api->RegisterSpi(&spi);
    api->RegisterFront(kCreditFront);
    api->Init();
    ASSERT_TRUE(log.waitCount("OnFrontConnected", 1));
    C::CMIRUMkplReqUserLoginField login{};
    fill(login.LogInAccount, "920001");
    fill(login.Password, "pass02");
    ASSERT_EQ(0, api->ReqUserLogin(&login, 1));
    ASSERT_TRUE(log.waitAnswer(1));
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));

    C::CMIRUMkplInputOrderField o{};
    o.ExchangeID = '1';
    fill(o.ShareholderID, "A92000100");
    fill(o.SecurityID, "600100");
    o.Direction = 'j';   // short sale
    o.LimitPrice = 10.00;
    o.VolumeTotalOriginal = 1000;
    o.OrderPriceType = '2';
    o.TimeCondition = '3';
    o.VolumeCondition = '1';
    o.OrderRef = 1;
    ASSERT_EQ(0, api->ReqOrderInsert(&o, 2));
    ASSERT_TRUE(log.waitCount("OnRtnTrade", 1));
    // 1,000 shares at 10.00 less the commission. The commission is read from the trade itself, so
    // the check does not repeat the fee rule.
    const double proceeds = 10000 - log.events("OnRtnTrade")[0].as<C::CMIRUMkplTradeField>().Commission;

    C::CMIRUMkplQryTradingAccountField q{};
    ASSERT_EQ(0, api->ReqQryTradingAccount(&q, 3));
    ASSERT_TRUE(log.waitAnswer(3));
    ASSERT_TRUE(log.forRequest(3)[0].hasRecord);
    const auto a = log.forRequest(3)[0].as<C::CMIRUMkplTradingAccountField>();
    EXPECT_STREQ("8920001", a.AccountID);
    // All of the proceeds are occupied, and occupied today, as the sale was made today. Nothing of
    // them has been used or frozen yet.
    EXPECT_NEAR(proceeds, a.CreditSellAmount, 1e-6);
    EXPECT_NEAR(proceeds, a.CreditSellOccupyAmount, 1e-6);
    EXPECT_NEAR(proceeds, a.CreditSellTodayOccupyAmount, 1e-6);
    EXPECT_DOUBLE_EQ(0.0, a.CreditSellUseAmount);
    EXPECT_DOUBLE_EQ(0.0, a.CreditSellFrozenAmount);
    EXPECT_DOUBLE_EQ(0.0, a.RoyaltyIn);
    EXPECT_DOUBLE_EQ(0.0, a.RoyaltyOut);
    // Released before the recorder, the log and the folder go out of scope, because the api still
    // refers to them until then.
    api->Release();
}

// A free loopback port: bound, then let go.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    // The port is left at 0, which asks the system to choose a free one. getsockname() then tells
    // which it was.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    EXPECT_EQ(0, ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a));
    EXPECT_EQ(0, ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len));
    ::close(fd);
    return ntohs(a.sin_port);
}

// Tells whether something accepts a connection on the loopback port; no bytes are exchanged.
bool connects(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    return ok;
}

TEST(FrontPorts, FrontsThatAreUpAnswerOnTheirLoopbackPorts)
{
    const int trader = freePort();
    const int valueAdded = freePort();
    const std::string traderFront = "tcp://127.0.0.1:" + std::to_string(trader);
    QJsonObject data = fixtureData();
    // A trader front, a value-added front without a scheme, and a market data front on an address
    // outside this machine, which must not keep the data from loading.
    data.insert("fronts", QJsonArray{
        QJsonObject{{"address", QString::fromStdString(traderFront)}, {"kind", "td"}, {"nodeId", "1001"}},
        QJsonObject{{"address", QStringLiteral("127.0.0.1:%1").arg(valueAdded)}, {"kind", "va"}},
        QJsonObject{{"address", "tcp://192.0.2.1:17001"}, {"kind", "md"}, {"nodeId", "5001"}}});
    QTemporaryDir dir;
    QString error;
    ASSERT_TRUE(useData(data, dir.path(), &error)) << error.toStdString();

    EXPECT_TRUE(connects(trader));
    EXPECT_TRUE(connects(valueAdded)) << "an address without a scheme";
    // Nobody reads from these connections, so the counter has to take them off the listen queue
    // itself. Otherwise the queue would fill up and later connects would fail.
    for (int i = 0; i < 100; ++i)   // accepted and closed, so the queue never fills
        ASSERT_TRUE(connects(trader)) << i;
    ASSERT_TRUE(kplsim::Control::dropFront(traderFront));
    EXPECT_FALSE(connects(trader)) << "a dropped front stops answering";
    // Dropping one front must leave the port of the other open.
    EXPECT_TRUE(connects(valueAdded));
    ASSERT_TRUE(kplsim::Control::restoreFront(traderFront));
    EXPECT_TRUE(connects(trader));

    // The result is the address without its scheme.
    EXPECT_EQ("127.0.0.1:17001", kplsim::FrontPorts::loopbackPort("tcp://127.0.0.1:17001"));
    // Refused one by one: another host, a host name, no port, port 0, a port above 65535 and a
    // port with a letter in it.
    for (const char* other : {"tcp://192.0.2.1:17001", "tcp://localhost:17001", "127.0.0.1", "127.0.0.1:0",
                              "127.0.0.1:70000", "tcp://127.0.0.1:17a01"})
        EXPECT_EQ("", kplsim::FrontPorts::loopbackPort(other)) << other;

    // Another data file closes the ports of fronts it does not list.
    resetBroker();
    EXPECT_FALSE(connects(trader));
}

} // namespace

namespace {

// Looks on exchange 1, where the securities of these tests are. An unknown code fails the
// expectation and gives back a default quote.
kplsim::Quote quoteOf(const char* security)
{
    kplsim::Quote q;
    EXPECT_TRUE(kplsim::Core::instance().quote(security, '1', &q)) << security;
    return q;
}

} // namespace

TEST_F(CounterDay, ARestartWithinTheDayContinuesTheDaysQuotes)
{
    // The market of the day is kept in the client's flow folder, so a client has to be there
    // before the quotes are set.
    client();
    // The day so far: 600100 up to 10.80, down to 10.20 and at 10.50 with
    // volume; 600200 sealed at its upper limit.
    for (double p : {10.80, 10.20, 10.50})
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', p));
    ASSERT_TRUE(kplsim::Control::addMarketVolume("600100", '1', 12000));
    ASSERT_TRUE(kplsim::Control::setSealedLimitUp("600200", '1', 80000));
    // Copies taken before the restart, to compare what comes back with what the day had reached.
    const kplsim::Quote day = quoteOf("600100");
    const kplsim::Quote sealed = quoteOf("600200");
    ASSERT_DOUBLE_EQ(5.50, sealed.lastPrice);

    ASSERT_NO_FATAL_FAILURE(newCounter());
    // Restoring happens when a client comes with its flow folder and not when the data loads; the
    // same quote is read again after client() below.
    EXPECT_DOUBLE_EQ(10.00, quoteOf("600100").lastPrice) << "a fresh counter starts from the close";
    client();
    kplsim::Quote q = quoteOf("600100");
    EXPECT_DOUBLE_EQ(10.00, q.preClosePrice);
    EXPECT_DOUBLE_EQ(10.50, q.lastPrice) << "涨幅 5.00%";
    EXPECT_DOUBLE_EQ(10.80, q.highPrice);
    // The low is the opening 10.00, below the 10.20 that was set later, so it must come from the
    // saved day and not from the last prices alone.
    EXPECT_DOUBLE_EQ(10.00, q.lowPrice) << "the open was the low before 10.20";
    EXPECT_EQ(day.volume, q.volume);
    EXPECT_DOUBLE_EQ(day.turnover, q.turnover);
    EXPECT_DOUBLE_EQ(day.bidPrice[0], q.bidPrice[0]);
    q = quoteOf("600200");
    EXPECT_DOUBLE_EQ(5.50, q.lastPrice);
    EXPECT_DOUBLE_EQ(5.50, q.bidPrice[0]) << "still sealed";
    EXPECT_EQ(80000, q.bidVolume[0]);
    EXPECT_EQ(0, q.askVolume[0]) << "no asks above the seal";

    // The file is not trusted: what does not hold is left as the data gives it.
    const QString path = m_flow.path() + QStringLiteral("/market_") + QLatin1String(kDay) + QStringLiteral(".json");
    // Ends the session before the file is read, so that saved is a finished state and nobody
    // writes to it meanwhile.
    ASSERT_NO_FATAL_FAILURE(newCounter());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
    file.close();
    ASSERT_EQ(kDay, saved.value("day").toString().toStdString());
    // Builds the file again with one security's entry changed and all others as saved. The entry
    // is a copy, so it is written back into the array and the array into the root.
    auto withQuote = [&](const char* security, const std::function<void(QJsonObject&)>& change) {
        QJsonObject root = saved;
        QJsonArray quotes = root.value("quotes").toArray();
        for (int i = 0; i < quotes.size(); ++i) {
            QJsonObject o = quotes[i].toObject();
            if (o.value("id").toString() == QLatin1String(security)) {
                change(o);
                quotes[i] = o;
            }
        }
        root.insert("quotes", quotes);
        return QJsonDocument(root).toJson();
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        // A fault in one quote costs that security its restored day and no other. A wrong day or
        // unreadable JSON costs the whole file.
        bool sealKept;   // 600200 continues; 600100 never does
    } cases[] = {
        {"a price beyond the limit", withQuote("600100", [](QJsonObject& o) { o.insert("high", 11.50); }), true},
        {"another previous close", withQuote("600100", [](QJsonObject& o) { o.insert("pre", 9.90); }), true},
        {"a negative volume", withQuote("600100", [](QJsonObject& o) { o.insert("vol", -5); }), true},
        {"a short book", withQuote("600100", [](QJsonObject& o) { o.insert("bv", QJsonArray{1, 2}); }), true},
        {"another day", [&] {
             QJsonObject root = saved;
             root.insert("day", "20270105");
             return QJsonDocument(root).toJson();
         }(), false},
        {"no JSON", QByteArray("{\"day\":\"20270104\",\"quotes\":[{"), false},
    };
    for (const Case& c : cases) {
        // The old counter must be gone before the file is overwritten, and the client must come
        // after it, since that is when the file is read.
        ASSERT_NO_FATAL_FAILURE(newCounter());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        client();
        q = quoteOf("600100");
        EXPECT_DOUBLE_EQ(10.00, q.lastPrice) << c.what;
        EXPECT_DOUBLE_EQ(10.00, q.highPrice) << c.what;
        EXPECT_EQ(0, q.volume) << c.what;
        // 5.50 is the restored seal at the upper limit, 5.00 the previous close of a security that
        // starts afresh.
        EXPECT_DOUBLE_EQ(c.sealKept ? 5.50 : 5.00, quoteOf("600200").lastPrice) << c.what;
    }

    // A quote the test control sets after the start stands.
    ASSERT_NO_FATAL_FAILURE(newCounter());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QJsonDocument(saved).toJson());
    file.close();
    // Set between the start and the client. The file says 10.50 for this security, but the restore
    // must not overwrite a price set on purpose; 600200, which was not touched, still continues.
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 9.70));
    client();
    EXPECT_DOUBLE_EQ(9.70, quoteOf("600100").lastPrice);
    EXPECT_DOUBLE_EQ(5.50, quoteOf("600200").lastPrice);
}

// A save of the market cut short by the end of the process leaves the new
// file of its replace beside the day's file: a start removes those, and
// nothing else of the folder.
TEST_F(CounterDay, AStartRemovesWhatMarketSavesCutShortLeftAndNothingElse)
{
    // The flag tells whether the start removes the entry. A leftover is a regular file with an
    // eight-digit day and exactly six letters or digits after ".json."; the other rows each miss
    // one of these points.
    const FolderEntry cases[] = {
        {"market_20270104.json.Ab3xZ9", FolderEntry::Regular, true},
        {"market_20270101.json.000000", FolderEntry::Regular, true},    // another day's
        {"market_20270104.json.Ab3xZ", FolderEntry::Regular, false},     // five letters
        {"market_20270104.json.Ab3xZ90", FolderEntry::Regular, false},   // seven
        {"market_20270104.json.Ab3-Z9", FolderEntry::Regular, false},
        {"market_2027010.json.Ab3xZ9", FolderEntry::Regular, false},     // no day
        {"market_20270104.txt.Ab3xZ9", FolderEntry::Regular, false},
        {"notes.json.Ab3xZ9", FolderEntry::Regular, false},
        {"private_910001_20270104.flow.Ab3xZ9", FolderEntry::Regular, false},
        {"market_20270104.json.Folder", FolderEntry::Folder, false},
        {"market_20270104.json.Linked", FolderEntry::Link, false},
    };
    // The link's target lies outside the flow folder, so the check can tell whether the cleanup
    // followed the link.
    const QString target = m_data.path() + QStringLiteral("/elsewhere.json");
    ASSERT_NO_FATAL_FAILURE(makeEntries(m_flow.path(), cases, target, "{\"day\":"));
    client();
    expectCleanedUp(m_flow.path(), cases, target);
}

TEST_F(CounterDay, EachSetAsideJournalIsNamedByItsOwnNameInTheLoginAnswer)
{
    // One order that traded; then, twice in the same second (the clock
    // stands), a trade of an order the day does not have.
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100000, 100000));
    Client& first = client();
    order(first.api, "600100", '1', "A91000100", '0', 10.00, 300);
    ASSERT_TRUE(first.log.waitCount("OnRtnTrade", 1));
    // Adds one bad trade with the next sequence number, so that its unknown order is what breaks
    // the day. It stops after the first trade found and fails if there is none, as the test would
    // then prove nothing.
    const auto breakTheDay = [&] {
        kplsim::FlowJournal j(m_flow.path().toStdString());
        kplsim::FlowRecords records = j.open(kDay, "910001");
        ASSERT_FALSE(records.empty());
        for (const kplsim::FlowEvent& e : records) {
            if (!e.isTrade)
                continue;
            kplsim::FlowEvent t = e;
            kplsim::put(t.trade.t.TradeID, "T0000000099");
            kplsim::put(t.trade.t.OrderSysID, "0000000077");
            t.seq = t.trade.t.SequenceNo = int(records.size()) + 1;
            ASSERT_TRUE(j.append(t));
            // Writes the record out before the login reads the journal.
            ASSERT_TRUE(j.flush());
            return;
        }
        FAIL() << "no trade in the journal";
    };
    QStringList notices;
    // The first login cuts the journal back to its good part, so the second round can break it in
    // the same way and set a second copy aside.
    for (int round = 0; round < 2; ++round) {
        ASSERT_NO_FATAL_FAILURE(newCounter());
        ASSERT_NO_FATAL_FAILURE(breakTheDay());
        // Does the work of client() by hand, because that returns just the login record and the
        // message of the answer is needed here.
        m_clients.emplace_back();
        Client& c = m_clients.back();
        c.api = open(c.log, c.spi, kStockFront, MIRUKPL::kFlowResume, m_flow.path());
        const Ev answer = login(c.api, c.log, "910001", "pass01");
        ASSERT_EQ(0, answer.errorId);
        notices.append(answer.errorMsg);
    }
    QStringList aside = besides(m_flow.path(), QStringLiteral(".inconsistent-"));
    ASSERT_EQ(2, aside.size());
    // Directory order is not relied on: sorted, the shorter name comes before the same name with
    // "-1" added.
    std::sort(aside.begin(), aside.end());   // the first copy, then its "-1"
    ASSERT_TRUE(aside[1].startsWith(aside[0]) && aside[1].endsWith(QStringLiteral("-1"))) << aside[1].toStdString();
    EXPECT_EQ(QStringLiteral("流水与账不符,余下另存为") + aside[0], notices[0]);
    // The second name does not fit the 80 bytes whole: its end is kept,
    // never its beginning, which would name the first copy.
    const QString prefix = QStringLiteral("流水与账不符,余下另存为…");
    ASSERT_TRUE(notices[1].startsWith(prefix)) << notices[1].toStdString();
    // In GBK the prefix with its ellipsis takes 25 of the 80 bytes, which leaves 55 for the end of
    // the name.
    const QString end = notices[1].mid(prefix.size());
    EXPECT_TRUE(aside[1].endsWith(end)) << end.toStdString();
    // The kept end must tell the copies apart. It includes the closing "-1", which the first name
    // does not have.
    EXPECT_FALSE(aside[0].endsWith(end));
    EXPECT_GE(end.size(), 20) << "as much of the name as fits";
    EXPECT_LE(kplsim::toGbk(notices[1]).size(), 80u);
}

// The flow journal of the trader libraries: what a restarted counter gets
// back after crashes, strangers in the flow folder and a day change.

#include "KplSimJournal.h"
#include "trader_stock_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <limits>

#include <sys/stat.h>
#include <unistd.h>

using namespace tradertest;

namespace {

using namespace MIRUSTOCKAPI;

// Tests read journal() with this day right after a default login, so it must equal the trading day
// the counter starts on from its data file.
constexpr const char* kDay = "20270104";

// A file that can't be opened reads as empty, so a missing file turns up as a mismatch in the
// caller's comparison and not as an error of its own.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The default mode replaces the file, Append adds behind what is there. ASSERT_* needs a void
// function and leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
// test as well.
void writeAll(const QString& path, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::Truncate)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | mode)) << path.toStdString();
    ASSERT_EQ(bytes.size(), f.write(bytes));
}

// Entries of the flow folder whose names hold the text.
QStringList besides(const QString& folder, const QString& what)
{
    // QDir::System brings in FIFOs and dangling links, which a plain file listing leaves out. The
    // names come back without the folder, so callers put it in front before reading.
    return QDir(folder).entryList({QStringLiteral("*") + what + QStringLiteral("*")},
                                  QDir::Files | QDir::System | QDir::Hidden);
}

// A buy of 600100 by investor 910001 on kDay, as the counter journals it
// (number and sequence left to the caller).
kplsim::FlowEvent plainOrder()
{
    kplsim::FlowEvent order;
    kplsim::put(order.tradingDay, kDay);
    MIRUKPL::OrderBody& o = order.order.o;
    kplsim::put(o.InvestorID, "910001");
    kplsim::put(o.SecurityID, "600100");
    o.ExchangeID = '1';
    o.Direction = '0';
    o.OrderPriceType = '2';
    o.LimitPrice = 9.5;
    o.VolumeTotalOriginal = 100;
    return order;
}

// The order numbered i, first of the journal at 1.
kplsim::FlowEvent plainOrder(int i)
{
    // The number is padded to ten digits, so i = 1 gives "0000000001". Both sequence fields follow
    // i, as plausible() is given the expected number and refuses an event out of sequence.
    kplsim::FlowEvent e = plainOrder();
    kplsim::put(e.order.o.OrderSysID, QString::asprintf("%010d", i).toStdString());
    e.seq = e.order.o.SequenceNo = i;
    return e;
}

// Most of these tests log in, place orders, release the session, alter the file in the flow folder
// and then let a new counter log in on the same folder. What that counter reports can then be
// compared with what the journal held.
class StockJournal : public StockTrader {
protected:
    // A session with its own callback log; the fixture keeps it until the
    // session is released.
    struct Client {
        // Declared before spi, which is constructed from it: members are initialised in the order
        // of their declaration.
        Log log;
        Recorder spi{log};
        CMIRUMkplTraderApi* api = nullptr;
    };

    // For the default day the name is private_910001_20270104.flow. The investor is fixed in it,
    // so tests that read it must log in as 910001.
    QString journal(const char* day = kDay) const
    {
        return m_flow.path() + QStringLiteral("/private_910001_") + QLatin1String(day) + QStringLiteral(".flow");
    }

    // Opens a session but doesn't log it in, so a test can look at the login answer itself, a
    // refusal or a notice included.
    Client& client(int flowMode = MIRUKPL::kFlowResume)
    {
        m_clients.emplace_back();
        Client& c = m_clients.back();
        c.api = open(c.log, c.spi, kStockFront, flowMode);
        return c;
    }

    // A new counter process and a session that resumes from the folder.
    Client& restart()
    {
        // Sessions go first, which frees the flow folder and ends their writing; after that the
        // broker is reset. The loop walks a copy of m_apis, so release() may change the list
        // meanwhile. With the broker reset, the journal is what carries orders over to the new
        // session.
        for (CMIRUMkplTraderApi* a : std::vector<CMIRUMkplTraderApi*>(m_apis))
            release(a);
        resetBroker();
        Client& c = client();
        EXPECT_TRUE(login(c.api, c.log, "910001", "pass01").hasRecord);
        return c;
    }

    std::vector<CMIRUMkplOrderField> orders(CMIRUMkplTraderApi* a, Log& l)
    {
        return query<CMIRUMkplQryOrderField, CMIRUMkplOrderField>(l, &CMIRUMkplTraderApi::ReqQryOrder, a,
                                                                  "OnRspQryOrder");
    }
    std::vector<CMIRUMkplOrderField> orders(Client& c) { return orders(c.api, c.log); }

    // n resting buys of 600100, each answered by its order return.
    void restingBuys(CMIRUMkplTraderApi* a, Log& l, int n)
    {
        // Order returns from earlier work are counted first, so the wait below is for n more.
        // Prices step down by 0.01 and start again after ten orders: i = 3 buys at 9.47, i = 12 at
        // 9.48.
        const size_t before = l.count("OnRtnOrder");
        for (int i = 0; i < n; ++i)
            order(a, "600100", '1', "A91000100", '0', 9.50 - 0.01 * (i % 10), 100);
        ASSERT_TRUE(l.waitCount("OnRtnOrder", before + size_t(n)));
    }

    // A buy the counter refuses, as it keeps no journal, saying so; and a
    // deposit.
    void expectNoNewWork(Client& c)
    {
        const QString why = QStringLiteral("流水无法写入:流水文件不可用,暂停接受新委托和转账");
        // Taken before the order goes out, so the last check shows that the refused order led to
        // no order return. The answer is looked up by its request id, since the log may already
        // hold errors of other requests.
        const int before = int(c.log.count("OnRtnOrder"));
        const int id = order(c.api, "600100", '1', "A91000100", '0', 9.50, 100);
        ASSERT_TRUE(lantest::waitFor([&] { return !c.log.forRequest(id).empty(); }));
        EXPECT_EQ(kplsim::kErrJournalUnwritable, c.log.forRequest(id)[0].errorId);
        EXPECT_EQ(why, c.log.forRequest(id)[0].errorMsg);
        EXPECT_EQ(before, int(c.log.count("OnRtnOrder"))) << "no order";
    }

    // The one file beside the journal whose name holds `what` has the bytes.
    void expectKeptBeside(const QString& what, const QByteArray& bytes) const
    {
        // Exactly one match is required: a second set-aside file would mean that a later start
        // found something wrong in the journal again.
        const QStringList found = besides(m_flow.path(), what);
        ASSERT_EQ(1, found.size()) << what.toStdString();
        EXPECT_EQ(bytes, readAll(m_flow.path() + QLatin1Char('/') + found[0]));
    }

    // Tests keep Client references while further sessions are added, and each api works with the
    // spi inside its Client. Adding at the end of a deque leaves existing elements where they are;
    // a vector would move them.
    std::deque<Client> m_clients;
};

TEST_F(StockJournal, ATornLastRecordIsCutOffAndWhatFollowsSurvivesTheNextRestart)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    ASSERT_NO_FATAL_FAILURE(restingBuys(api, log, 2));
    release(api);

    // A crash in the middle of writing a third record.
    const QByteArray whole = readAll(journal());
    // The test takes 24 bytes ahead of the records and two records of equal size behind them, so
    // this is the length of one record.
    const int record = (whole.size() - 24) / 2;
    ASSERT_GT(record, 0);
    // The first half of the last record: a believable beginning whose rest never reached the file.
    const QByteArray torn = whole.right(record).left(record / 2);
    ASSERT_NO_FATAL_FAILURE(writeAll(journal(), torn, QIODevice::Append));

    Client& second = restart();
    EXPECT_EQ(2u, orders(second).size());
    // This order has to land directly behind the two good records. Were the torn bytes still in
    // between, the next start would stop at them and lose it.
    ASSERT_NO_FATAL_FAILURE(restingBuys(second.api, second.log, 1));

    // Two orders from before the crash and one from after it. The single .torn- file checked next
    // also shows that this second restart found nothing more to cut.
    EXPECT_EQ(3u, orders(restart()).size());
    expectKeptBeside(QStringLiteral(".torn-"), torn);
}

TEST_F(StockJournal, AnUnreadableJournalIsSetAsideAndANewOneKeepsTheDay)
{
    // Written before the first login, so the session meets it on opening its journal. The login
    // must still succeed, with no orders taken back.
    const QByteArray garbage(5000, '\xA7');
    ASSERT_NO_FATAL_FAILURE(writeAll(journal(), garbage));
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    EXPECT_TRUE(orders(api, log).empty());
    ASSERT_NO_FATAL_FAILURE(restingBuys(api, log, 1));

    EXPECT_EQ(1u, orders(restart()).size());
    expectKeptBeside(QStringLiteral(".unreadable-"), garbage);
}

TEST_F(StockJournal, OneSessionAtATimeWritesAFlowFolder)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    // The flow mode differs from the first session's, yet the folder is refused all the same: it
    // is the writing that is exclusive, not the way of resuming.
    Client& second = client(MIRUKPL::kFlowQuick);
    const Ev refused = login(second.api, second.log, "910001", "pass01");
    EXPECT_EQ(kplsim::kErrFlowBusy, refused.errorId);
    EXPECT_FALSE(refused.hasRecord);
    EXPECT_TRUE(refused.errorMsg.contains(QStringLiteral("流文件目录"))) << refused.errorMsg.toStdString();

    // Placed after the refused login, so the count of 20 at the end shows that the attempt did no
    // harm to the first session's journal.
    ASSERT_NO_FATAL_FAILURE(restingBuys(api, log, 20));
    release(api);
    // The folder is free again once its session is gone.
    EXPECT_EQ(0, login(second.api, second.log, "910001", "pass01").errorId);

    EXPECT_EQ(20u, orders(restart()).size());
}

TEST_F(StockJournal, TheDayChangeStartsTheNewDaysJournal)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    ASSERT_NO_FATAL_FAILURE(restingBuys(api, log, 1));
    // Compared byte for byte after the day change, so the first order's record must already be in
    // the file when its order return has been seen.
    const QByteArray oldDay = readAll(journal());
    ASSERT_EQ("20270105", kplsim::Control::advanceTradingDay());
    ASSERT_NO_FATAL_FAILURE(restingBuys(api, log, 2));
    EXPECT_EQ(oldDay, readAll(journal()));
    ASSERT_TRUE(QFile::exists(journal("20270105")));
    release(api);

    // A counter started on the new day takes the new day's orders back.
    QJsonObject data = QJsonDocument::fromJson(readAll(lantest::fixturePath("Platform/kpl", "trader_broker.json"))).object();
    // The fixture's data file names the old day. A counter started from it would look for the old
    // journal, so a copy with the new day is loaded instead.
    data.insert(QStringLiteral("tradingDay"), QStringLiteral("20270105"));
    const QString nextDay = m_flow.path() + QStringLiteral("/next_day_broker.json");
    ASSERT_NO_FATAL_FAILURE(writeAll(nextDay, QJsonDocument(data).toJson()));
    QString error;
    ASSERT_TRUE(kplsim::Control::useDataFile(nextDay, &error)) << error.toStdString();
    Client& next = client();
    ASSERT_TRUE(login(next.api, next.log, "910001", "pass01").hasRecord);
    // Two and not three: the order of the old day stays in the old day's file.
    EXPECT_EQ(2u, orders(next).size());
}

TEST_F(StockJournal, ARestartFreezesExactlyWhatTheLiveSessionHeld)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    // With 100 shares on offer at 10.00, the second buy below trades 100 of its 300 and leaves 200
    // resting. The quotes must be set before the orders are sent.
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 10.00, 100, 0));
    ASSERT_TRUE(kplsim::Control::setQuote("600200", '1', 5.00, 0, 0));
    order(api, "600100", '1', "A91000100", '0', 9.50, 200);    // rests: amount and fee
    order(api, "600100", '1', "A91000100", '0', 10.00, 300);   // 100 trade, 200 rest
    order(api, "600100", '1', "A91000100", '1', 10.50, 300);   // rests: shares
    {
        // The order carries no price of its own, so the amount it freezes can't be worked out
        // again from its price field after a restart.
        CMIRUMkplInputOrderField o{};   // a market buy with nothing on offer: rests at the price limit
        o.ExchangeID = '1';
        fill(o.ShareholderID, "A91000100");
        fill(o.SecurityID, "600200");
        o.Direction = '0';
        o.VolumeTotalOriginal = 1000;
        o.OrderPriceType = '1';
        o.TimeCondition = '3';
        o.VolumeCondition = '1';
        o.OrderRef = ++m_ref;
        ASSERT_EQ(0, api->ReqOrderInsert(&o, ++m_req));
    }
    ASSERT_TRUE(log.waitCount("OnRtnOrder", 5));   // four accepted, one partly traded
    const CMIRUMkplTradingAccountField live = account(api, log);
    const CMIRUMkplPositionField livePos = position(api, log, "600100");
    // The limit buys freeze 200 x 9.50 = 1900 and 200 x 10.00 = 2000, together 3900. Passing 5500
    // therefore proves that the market buy holds money too, and that the comparison after the
    // restart covers it.
    ASSERT_GT(live.FrozenCash, 5500.0);
    ASSERT_GT(live.FrozenCommission, 10.0);
    ASSERT_EQ(300, livePos.HistoryPosFrozen);

    Client& again = restart();
    const CMIRUMkplTradingAccountField back = account(again.api, again.log);
    const CMIRUMkplPositionField backPos = position(again.api, again.log, "600100");
    // Money is compared with a small tolerance, as sums of doubles may differ in their last digits
    // when they are added up anew. Share counts are integers and must match exactly.
    EXPECT_NEAR(live.FrozenCash, back.FrozenCash, 1e-6);
    EXPECT_NEAR(live.FrozenCommission, back.FrozenCommission, 1e-6);
    EXPECT_NEAR(live.UsefulMoney, back.UsefulMoney, 1e-6);
    EXPECT_EQ(livePos.HistoryPosFrozen, backPos.HistoryPosFrozen);
    EXPECT_EQ(livePos.AvailablePosition, backPos.AvailablePosition);
    EXPECT_EQ(livePos.TodayBSPos, backPos.TodayBSPos);
}

TEST_F(StockJournal, ARecordWithRefusedNumbersEndsWhatIsTakenBack)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    ASSERT_NO_FATAL_FAILURE(restingBuys(api, log, 1));
    release(api);

    // A third party appends a well-framed record with a price that is not a number.
    {
        // Opened after release(api), since a flow folder takes one writer at a time. The block
        // closes this journal again before restart() needs the folder.
        kplsim::FlowJournal j(m_flow.path().toStdString());
        const kplsim::FlowRecords records = j.open(kDay, "910001");
        ASSERT_EQ(1u, records.size());
        kplsim::FlowEvent bad = records[0];
        // Both sequence fields continue after record 1, so the price is the one thing wrong with
        // the record.
        bad.seq = bad.order.o.SequenceNo = 2;
        bad.order.o.LimitPrice = std::numeric_limits<double>::quiet_NaN();
        // append() takes the number as it is; the check comes when the journal is read back.
        ASSERT_TRUE(j.append(bad));
        ASSERT_EQ(2, j.count());
    }
    Client& again = restart();
    const auto back = orders(again);
    ASSERT_EQ(1u, back.size());
    EXPECT_DOUBLE_EQ(9.50, back[0].LimitPrice);
    // A record refused for its numbers is set aside under the same name as a torn tail, and the
    // good record before it is kept.
    EXPECT_EQ(1, besides(m_flow.path(), QStringLiteral(".torn-")).size());
}

TEST(FlowJournalRecord, NumbersReadBackAreCheckedBeforeUse)
{
    const kplsim::FlowEvent order = plainOrder(1);
    kplsim::FlowEvent trade;
    trade.seq = 1;
    trade.isTrade = true;
    kplsim::put(trade.tradingDay, kDay);
    MIRUKPL::TradeBody& t = trade.trade.t;
    kplsim::put(t.InvestorID, "910001");
    kplsim::put(t.TradeID, "T0000000001");
    kplsim::put(t.OrderSysID, "0000000001");
    t.Direction = '0';
    t.Price = 9.5;
    t.Volume = 100;
    t.SequenceNo = 1;

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Each row alters one thing in an event that passes unaltered, as the first two rows show, so
    // a refusal can be put down to that change. An order of 100 shares with 101 traded is refused,
    // for example.
    struct Case {
        const char* what;
        bool isTrade;
        // Two of the changes write raw bytes into a bool and an enum. A record read from a file
        // can hold such values, though ordinary assignment would not produce them.
        std::function<void(kplsim::FlowEvent&)> change;
        bool ok;
    } cases[] = {
        {"a plain order", false, [](kplsim::FlowEvent&) {}, true},
        {"a plain trade", true, [](kplsim::FlowEvent&) {}, true},
        {"NaN price", false, [&](kplsim::FlowEvent& e) { e.order.o.LimitPrice = nan; }, false},
        {"infinite turnover", false, [&](kplsim::FlowEvent& e) { e.order.o.Turnover = inf; }, false},
        {"negative frozen money", false, [](kplsim::FlowEvent& e) { e.order.frozenCash = -1; }, false},
        {"negative volume", false, [](kplsim::FlowEvent& e) { e.order.o.VolumeTotalOriginal = -100; }, false},
        {"traded beyond the order", false, [](kplsim::FlowEvent& e) { e.order.o.VolumeTraded = 101; }, false},
        {"overflowing volume", false, [](kplsim::FlowEvent& e) { e.order.o.VolumeTotalOriginal = 2147483647; }, false},
        {"overflowing order id", false, [](kplsim::FlowEvent& e) { kplsim::put(e.order.o.OrderSysID, "9999999999"); }, false},
        {"unknown price type", false, [](kplsim::FlowEvent& e) { e.order.o.OrderPriceType = 'Q'; }, false},
        {"unknown direction", false, [](kplsim::FlowEvent& e) { e.order.o.Direction = 'Z'; }, false},
        {"another day", false, [](kplsim::FlowEvent& e) { kplsim::put(e.tradingDay, "20270105"); }, false},
        {"another investor", false, [](kplsim::FlowEvent& e) { kplsim::put(e.order.o.InvestorID, "910002"); }, false},
        {"out of sequence", false, [](kplsim::FlowEvent& e) { e.seq = 2; }, false},
        {"a flag that is no bool", false, [](kplsim::FlowEvent& e) { std::memset(&e.isTrade, 7, 1); }, false},
        {"an unknown account kind", false, [](kplsim::FlowEvent& e) { int k = 9; std::memcpy(&e.order.kind, &k, sizeof k); }, false},
        {"NaN trade price", true, [&](kplsim::FlowEvent& e) { e.trade.t.Price = nan; }, false},
        {"negative trade volume", true, [](kplsim::FlowEvent& e) { e.trade.t.Volume = -5; }, false},
        {"infinite commission", true, [&](kplsim::FlowEvent& e) { e.trade.t.Commission = inf; }, false},
        {"overflowing trade id", true, [](kplsim::FlowEvent& e) { kplsim::put(e.trade.t.TradeID, "T9999999999"); }, false},
    };
    for (const Case& c : cases) {
        // A fresh copy for each row, as the change and plausible() may both write to the event.
        kplsim::FlowEvent e = c.isTrade ? trade : order;
        c.change(e);
        EXPECT_EQ(c.ok, kplsim::FlowJournal::plausible(e, 1, kDay, "910001")) << c.what;
    }
}

// A refused order is read back by its kind's codes; an option refusal an
// earlier build filed with the stock codes comes back as the option's own.
TEST(FlowJournalRecord, ARefusedOrderIsReadBackByItsKindsCodes)
{
    // The same codes mean different things by kind: '3' with '6' is a cancelled order for stocks
    // but a refused one for options. The submitAfter column is the code expected once plausible()
    // has run, which turns an option's '0' into '3'.
    struct Case {
        const char* what;
        kplsim::AccountKind kind;
        char submit;
        char status;
        bool ok;
        char submitAfter;
        bool refused;
    } cases[] = {
        {"stock refusal", kplsim::AccountKind::Stock, '0', '6', true, '0', true},
        {"stock cancel", kplsim::AccountKind::Stock, '3', '6', true, '3', false},
        {"stock refusal that is not cancelled", kplsim::AccountKind::Stock, '0', '2', false, '0', false},
        {"option refusal", kplsim::AccountKind::Option, '3', '6', true, '3', true},
        {"option refusal of an earlier build", kplsim::AccountKind::Option, '0', '6', true, '3', true},
        {"option refusal that is not voided", kplsim::AccountKind::Option, '3', '5', false, '3', false},
    };
    for (const Case& c : cases) {
        kplsim::FlowEvent e = plainOrder(1);
        e.order.kind = c.kind;
        MIRUKPL::OrderBody& o = e.order.o;
        if (c.kind == kplsim::AccountKind::Option) {
            kplsim::put(o.SecurityID, "10000001");
            o.Direction = '0';
        }
        o.OrderSubmitStatus = c.submit;
        o.OrderStatus = c.status;
        // The whole volume counts as cancelled in each row, so the rows differ by kind and codes
        // and not by volumes.
        o.VolumeCanceled = o.VolumeTotalOriginal;
        EXPECT_EQ(c.ok, kplsim::FlowJournal::plausible(e, 1, kDay, "910001")) << c.what;
        // For a record that is not accepted, submitAfter and refused are not looked at.
        if (!c.ok)
            continue;
        EXPECT_EQ(c.submitAfter, o.OrderSubmitStatus) << c.what;
        EXPECT_EQ(c.refused, kplsim::isRefusedOrder(e.order)) << c.what;
    }
}

TEST_F(StockJournal, ALinkOrAFifoInTheJournalsPlaceIsNeverWrittenThrough)
{
    // Another file the link points at must stay as it is.
    const QString target = m_flow.path() + QStringLiteral("/elsewhere.txt");
    ASSERT_NO_FATAL_FAILURE(writeAll(target, "keep me"));
    // The link is laid before the first login, so the journal's first opening meets it.
    ASSERT_EQ(0, ::symlink(target.toLocal8Bit().constData(), journal().toLocal8Bit().constData()));
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    ASSERT_NO_FATAL_FAILURE(restingBuys(api, log, 1));
    release(api);
    EXPECT_EQ(QByteArray("keep me"), readAll(target));
    // The link itself was moved to the .unreadable- name, and a file of its own now takes the
    // journal's place. The target keeps its bytes.
    EXPECT_FALSE(QFileInfo(journal()).isSymLink());
    EXPECT_EQ(1, besides(m_flow.path(), QStringLiteral(".unreadable-")).size());

    // A FIFO would block the session's thread for ever: the login is
    // answered and Release returns.
    QFile::remove(journal());
    ASSERT_EQ(0, ::mkfifo(journal().toLocal8Bit().constData(), 0600));
    Client& second = client();
    EXPECT_TRUE(login(second.api, second.log, "910001", "pass01").hasRecord);
    ASSERT_NO_FATAL_FAILURE(restingBuys(second.api, second.log, 1));
    auto released = std::async(std::launch::async, [&] { release(second.api); });
    ASSERT_EQ(std::future_status::ready, released.wait_for(std::chrono::seconds(5)));
    struct stat st{};
    // lstat() looks at the entry itself. stat() would follow a link and could report a regular
    // file where a link still stands.
    ASSERT_EQ(0, ::lstat(journal().toLocal8Bit().constData(), &st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST_F(StockJournal, AJournalBeyondWhatADayWritesIsSetAsideUnreadAndTheLoginSaysWhere)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    ASSERT_NO_FATAL_FAILURE(restingBuys(api, log, 2));
    release(api);
    const QByteArray whole = readAll(journal());

    // A smaller cap stands for the day's: the journal is just over it.
    struct Cap {
        // setMaxBytes() returns the cap it replaces. The destructor puts that back even when a
        // failed ASSERT leaves the block early, so later tests don't run under the small cap.
        explicit Cap(long long bytes) : before(kplsim::FlowJournal::setMaxBytes(bytes)) {}
        ~Cap() { kplsim::FlowJournal::setMaxBytes(before); }
        long long before;
    };
    {
        // One byte below the file's size is the largest cap that still shuts it out.
        Cap cap(whole.size() - 1);
        resetBroker();
        Client& c = client();
        const Ev answer = login(c.api, c.log, "910001", "pass01");
        ASSERT_TRUE(answer.hasRecord);
        EXPECT_EQ(0, answer.errorId);
        EXPECT_TRUE(orders(c).empty()) << "the day starts from the data file";
        const QStringList aside = besides(m_flow.path(), QStringLiteral(".too-large-"));
        ASSERT_EQ(1, aside.size());
        EXPECT_EQ(whole, readAll(m_flow.path() + QLatin1Char('/') + aside[0]));
        EXPECT_EQ(QStringLiteral("流水文件过大,已另存为") + aside[0], answer.errorMsg);
        // The day goes on under the real cap: this one leaves no room for an order.
        kplsim::FlowJournal::setMaxBytes(cap.before);
        ASSERT_NO_FATAL_FAILURE(restingBuys(c.api, c.log, 1));
    }
    EXPECT_EQ(1u, orders(restart()).size()) << "the new journal keeps the rest of the day";

    // At the real cap: a sparse file of one byte more is refused unread.
    for (CMIRUMkplTraderApi* a : std::vector<CMIRUMkplTraderApi*>(m_apis))
        release(a);
    {
        // ReadWrite keeps the record already in the file, and resize() then stretches it past the
        // cap. Had the file been read in spite of its size, that order would come back; the empty
        // order list below shows it was not.
        QFile f(journal());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(kplsim::FlowJournal::maxBytes() + 1));
    }
    resetBroker();
    Client& c = client();
    EXPECT_TRUE(login(c.api, c.log, "910001", "pass01").errorMsg.startsWith(QStringLiteral("流水文件过大")));
    EXPECT_TRUE(orders(c).empty());
    // One from the small cap and one from the real cap: the second set-aside did not replace the
    // first.
    EXPECT_EQ(2, besides(m_flow.path(), QStringLiteral(".too-large-")).size());
    for (const QString& name : besides(m_flow.path(), QStringLiteral(".too-large-")))
        QFile::remove(m_flow.path() + QLatin1Char('/') + name);
}

TEST(FlowJournalRecord, AJournalOfManyChunksIsReadWholeAndATornEndSetAside)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Records cross the boundaries of the chunks the reader takes.
    constexpr int kRecords = 20011;
    {
        // The block closes the journal before the torn bytes are added, so the second journal
        // starts from the file alone.
        kplsim::FlowJournal j(dir.path().toStdString());
        ASSERT_TRUE(j.open(kDay, "910001").empty());
        for (int i = 1; i <= kRecords; ++i)
            ASSERT_TRUE(j.append(plainOrder(i)));
        ASSERT_TRUE(j.flush());
    }
    const QString path = dir.path() + QStringLiteral("/private_910001_") + QLatin1String(kDay) + QStringLiteral(".flow");
    // The length is given since the text holds zero bytes, at which a plain C string would end: 4
    // bytes and the 7 letters of "partial" make 11.
    const QByteArray torn("\x98\x02\x00\x00partial", 11);
    ASSERT_NO_FATAL_FAILURE(writeAll(path, torn, QIODevice::Append));

    kplsim::FlowJournal j(dir.path().toStdString());
    const kplsim::FlowRecords back = j.open(kDay, "910001");
    ASSERT_EQ(size_t(kRecords), back.size());
    // Sequence and order number must both equal the position, so a record lost, doubled or shifted
    // at a chunk boundary shows at once. The loop stops at the first bad one instead of reporting
    // thousands.
    for (int i = 0; i < kRecords; ++i)
        if (back[size_t(i)].seq != i + 1 || std::atoi(back[size_t(i)].order.o.OrderSysID) != i + 1)
            FAIL() << "record " << i + 1;
    ASSERT_EQ(1u, j.asides().size());
    EXPECT_EQ(kplsim::FlowJournal::Aside::Kind::Torn, j.asides()[0].kind);
    // The set-aside entry also tells how many good records stayed in the journal, here the full
    // 20011.
    EXPECT_EQ(kRecords, j.asides()[0].kept);
    EXPECT_EQ(torn, readAll(QString::fromStdString(j.asides()[0].path)));
    EXPECT_EQ(kRecords, j.count());
}

TEST_F(StockJournal, AJournalThatCannotBeSetAsideIsLeftAsItIsAndTakesNoNewWork)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    ASSERT_NO_FATAL_FAILURE(restingBuys(api, log, 2));
    release(api);
    const QByteArray day = readAll(journal());

    // Each row damages the journal differently and blocks the names its set-aside would take. The
    // torn tail still gives back its 2 good orders; the other two rows give back none.
    struct Case {
        const char* what;
        const char* suffix;     // of the names a set-aside would take
        QByteArray bytes;
        long long cap;          // 0: the real one
        size_t ordersBack;
        QString notice;
    } cases[] = {
        {"unreadable from its start", "unreadable", QByteArray(200, 'x'), 0, 0,
         QStringLiteral("流水无法读取,无法另存,暂停接受新委托和转账")},
        {"a torn tail", "torn", day + QByteArray("\x98\x02\x00\x00partial", 11), 0, 2,
         QStringLiteral("流水末尾损坏,无法另存,暂停接受新委托和转账")},
        {"too large", "too-large", day, day.size() - 1, 0, QStringLiteral("流水文件过大,无法另存,暂停接受新委托和转账")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(writeAll(journal(), c.bytes));
        // Every name the set-aside may take (the clock stands still) holds
        // an earlier copy.
        const QString base = journal() + QLatin1Char('.') + QLatin1String(c.suffix) + QLatin1Char('-') +
                             QLatin1String(kDay) + QStringLiteral("-100000");
        // The plain name and the endings -1 to -999, 1000 names in all. If one of them were free,
        // the journal could be set aside and the notice would differ.
        QStringList taken{base};
        for (int i = 1; i < 1000; ++i)
            taken << base + QLatin1Char('-') + QString::number(i);
        for (const QString& name : taken)
            ASSERT_NO_FATAL_FAILURE(writeAll(name, "earlier"));

        const long long before = kplsim::FlowJournal::setMaxBytes(c.cap);
        resetBroker();
        Client& s = client();
        const Ev answer = login(s.api, s.log, "910001", "pass01");
        ASSERT_TRUE(answer.hasRecord);
        EXPECT_EQ(0, answer.errorId);
        EXPECT_EQ(c.notice, answer.errorMsg);
        EXPECT_EQ(c.ordersBack, orders(s).size()) << "the good records are taken back all the same";
        ASSERT_NO_FATAL_FAILURE(expectNoNewWork(s));
        kplsim::FlowJournal::setMaxBytes(before);
        for (CMIRUMkplTraderApi* a : std::vector<CMIRUMkplTraderApi*>(m_apis))
            release(a);

        // Read after the sessions are released, so anything they might still have written on
        // closing would show here.
        EXPECT_EQ(c.bytes, readAll(journal())) << "neither cut nor written behind";
        int replaced = 0;
        for (const QString& name : taken)
            replaced += readAll(name) != "earlier";
        EXPECT_EQ(0, replaced) << "no earlier copy is replaced";
        for (const QString& name : taken)
            QFile::remove(name);
    }
}

// The disk as it is, but the journal's file cannot be opened (as for a
// folder the program may not write into; root may write anywhere).
struct UnopenableJournal {
    // Writing and truncating go to the real system calls, so opening is what fails here. In
    // reserve and open, the comma sets errno first and then returns -1.
    static ssize_t write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
    static int reserve(int, off_t, off_t) { return errno = EOPNOTSUPP, -1; }
    static int truncate(int fd, off_t length) { return ::ftruncate(fd, length); }
    static long long available(int) { return -1; }
    static int open(const char*, int, mode_t) { return errno = EACCES, -1; }
    UnopenableJournal()
    {
        // The journal is handed a pointer to this table, so it is static and outlives the object.
        // The former table is kept in before and put back by the destructor.
        static const kplsim::FlowJournal::FileCalls calls{&write, &reserve, &truncate, &available, &open};
        before = kplsim::FlowJournal::setFileCalls(&calls);
    }
    ~UnopenableJournal() { kplsim::FlowJournal::setFileCalls(before); }
    const kplsim::FlowJournal::FileCalls* before = nullptr;
};

TEST_F(StockJournal, AJournalThatCannotBeOpenedTakesNoNewWorkAndSaysSoAndTheNextLoginKeepsOneAgain)
{
    ASSERT_NO_FATAL_FAILURE(logInDefault());
    ASSERT_NO_FATAL_FAILURE(restingBuys(api, log, 2));
    release(api);
    const QByteArray day = readAll(journal());
    {
        // In place before the broker is reset and the session opened, so the login's attempt to
        // open the journal already goes through it.
        UnopenableJournal seam;
        resetBroker();
        Client& s = client();
        const Ev answer = login(s.api, s.log, "910001", "pass01");
        ASSERT_TRUE(answer.hasRecord);
        EXPECT_EQ(0, answer.errorId);
        EXPECT_EQ(QStringLiteral("流水文件无法打开,暂停接受新委托和转账"), answer.errorMsg);
        ASSERT_NO_FATAL_FAILURE(expectNoNewWork(s));
        // Released inside the block, while the replaced calls still apply. A session closed later
        // would end its work with the real ones.
        for (CMIRUMkplTraderApi* a : std::vector<CMIRUMkplTraderApi*>(m_apis))
            release(a);
    }
    EXPECT_EQ(day, readAll(journal())) << "left as it was";
    Client& c = restart();
    EXPECT_EQ(2u, orders(c).size()) << "the day is back with the journal";
}

TEST(FlowJournalRecord, KeepingThePartThatFitsCutsNothingByNumbersChangedBehindIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // This journal stays open while the file is changed underneath it, so keepFirst() meets bytes
    // that differ from those it wrote.
    kplsim::FlowJournal j(dir.path().toStdString());
    ASSERT_TRUE(j.open(kDay, "910001").empty());
    for (int i = 1; i <= 3; ++i)
        ASSERT_TRUE(j.append(plainOrder(i)));
    ASSERT_TRUE(j.flush());
    const QString path = dir.path() + QStringLiteral("/private_910001_") + QLatin1String(kDay) + QStringLiteral(".flow");
    const QByteArray written = readAll(path);

    // A stranger makes the first record's length claim far more than the file.
    QByteArray changed = written;
    // Offset 26 is the third byte of the first record, as 24 bytes precede the records.
    changed[24 + 2] = '\x7f';
    {
        // ReadWrite overwrites in place and keeps the size, whereas writeAll() would empty the
        // file first.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(changed.size(), f.write(changed));
    }
    // Even keeping one record fails, since its end would have to be found from the changed length.
    // Nothing is moved or cut on such a number.
    EXPECT_FALSE(j.keepFirst(1, "a test"));
    EXPECT_EQ(changed, readAll(path)) << "neither cut nor stretched";
    EXPECT_TRUE(besides(dir.path(), QStringLiteral(".inconsistent-")).isEmpty());

    // Unchanged, the rest goes beside it and the journal ends after the kept ones.
    ASSERT_NO_FATAL_FAILURE(writeAll(path, written));
    // The same journal object works again once the bytes are back, so the refusal before left it
    // usable.
    ASSERT_TRUE(j.keepFirst(2, "a test"));
    const int record = (written.size() - 24) / 3;
    // Of three records the first two stay, which is 24 bytes and two record lengths; the third is
    // found whole in the set-aside file.
    EXPECT_EQ(written.left(24 + 2 * record), readAll(path));
    ASSERT_EQ(1u, j.asides().size());
    EXPECT_EQ(written.right(record), readAll(QString::fromStdString(j.asides()[0].path)));
}

} // namespace


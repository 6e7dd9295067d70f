// K-line loading of the indicator worker: how many bars a subscription asks
// for, which answers are merged, multi-packet answers, and the series asked
// for again after a reconnection, a trading-day clearing or a failed send.

#include "index_test_support.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace LOZ_SC_Space;
using namespace indextest;

namespace {

using indextest::kKey;
using indextest::kDay;

// Builds count one-minute bars, the first one lying from minutes after 09:30. The hour comes from
// the whole sixties in 30 + i: i = 0 gives 09:30:00, and i = 30 gives 9 + 60 / 60 = 10 and 60 % 60
// = 0, so 10:00:00.
std::vector<Bar> minutes(int from, int count, double price = 10)
{
    std::vector<Bar> out;
    for (int i = from; i < from + count; ++i)
        out.push_back({kDay + QStringLiteral("_%1:%2:00").arg(9 + (30 + i) / 60, 2, 10, QLatin1Char('0'))
                                  .arg((30 + i) % 60, 2, 10, QLatin1Char('0')),
                       price, price + 0.1, price - 0.1});
    return out;
}

// A started worker on a fake host. Answers go straight into its slot and the retry clock reads
// clockMs, so time stands still until a test moves it.
class Load : public ::testing::Test
{
protected:
    void SetUp() override
    {
        p.slot_StartIndexProcess();
        p.setRetryClock([this] { return clockMs; });
    }
    // Answers request r by its ID, while id and period can be set to something the request did not
    // ask for. With last = false the answer stays open for further packets.
    void deliver(const Request &r, std::vector<Bar> bars, bool last = true, const char *id = "600000",
                 char period = '0', int errorID = 0)
    {
        p.slot_DorvaneMdApi_OnRspQryKData(answer(id, '1', period, bars), errorID, QString(), uint(r.id), last);
    }
    // A missing level yields an empty map, so isEmpty() holds both for a series never created and
    // for one dropped. The map is a copy, but its pointers lead to the worker's own bars.
    const QMap<QString, IndexBar *> raw(char period = '0') { return p.bars().value(kKey).value(period).value('0'); }

    FakeHost host;
    IndexProcess p{&host, nullptr};
    qint64 clockMs = 0;
};

TEST_F(Load, SubscriptionsAskForTheBarsTheyNeed)
{
    struct Case
    {
        IndexSubField s;
        int count;
    };
    // MACD asks for five times its larger period (5 x 26 = 130), KDJ for five windows (5 x 9 = 45)
    // and MA for its own length. Each case uses another security, so no earlier request can cover
    // it.
    const Case cases[] = {
        {sub(QStringLiteral("600001_1"), '3', '0', 'B', 12, 26, 9), -130},
        {sub(QStringLiteral("600002_1"), '3', '0', 'C', 9, 3, 3), -45},
        {sub(QStringLiteral("600003_1"), '3', '0', 'A', 20), -20},
    };
    for (const Case &c : cases) {
        p.slot_SubscribeIndex(c.s);
        ASSERT_FALSE(host.requests.empty());
        EXPECT_EQ(host.requests.back().key, c.s.securityKey);
        EXPECT_EQ(host.requests.back().count, c.count);
    }
    const size_t n = host.requests.size();
    p.slot_SubscribeIndex(cases[2].s);
    EXPECT_EQ(host.requests.size(), n) << "the same subscription while its request is in flight";
    EXPECT_EQ(p.subscriptions()[QStringLiteral("600003_1")]['3'].size(), 1);

    // Adjusted ones ask for the dividend history once.
    QSignalSpy dividends(&p, &IndexProcess::signal_ReqQryDividendInfo);
    // Two adjustments of one security share the query, and its first argument is the bare code
    // without the exchange.
    p.slot_SubscribeIndex(sub(kKey, '3', '1', 'A', 5));
    p.slot_SubscribeIndex(sub(kKey, '3', '2', 'A', 5));
    ASSERT_EQ(dividends.count(), 1);
    EXPECT_EQ(dividends[0][0].toString(), QStringLiteral("600000"));
}

TEST_F(Load, OnlyTheAnswerToARequestOfItsSecurityAndPeriodIsMerged)
{
    p.slot_SubscribeIndex(sub(kKey, '0', '0', 'A', 5));
    Request r = host.requests.back();
    Request unknown = r;
    unknown.id = 999;
    deliver(unknown, minutes(0, 5));
    EXPECT_TRUE(raw().isEmpty());
    EXPECT_TRUE(p.kDataRequests().contains(r.id)) << "still waiting for its own answer";
    // An answer of another security or period ends the request unmerged.
    for (auto wrong : {std::make_pair("600001", '0'), std::make_pair("600000", '1')}) {
        deliver(r, minutes(0, 5), true, wrong.first, wrong.second);
        EXPECT_TRUE(raw().isEmpty());
        EXPECT_TRUE(raw('1').isEmpty());
        EXPECT_FALSE(p.kDataRequests().contains(r.id));
        p.slot_SubscribeIndex(sub(kKey, '0', '0', 'A', 5));
        ASSERT_NE(host.requests.back().id, r.id) << "asked again";
        r = host.requests.back();
    }

    // Bars that cannot be used are dropped; the rest are merged.
    std::vector<Bar> bars = minutes(0, 5);
    // Bars 1 to 3 get a zero close, a high below the low and a seven-digit day, which leaves 09:30
    // and 09:34.
    bars[1].close = 0;
    bars[2].high = bars[2].low - 1;
    bars[3].key = QStringLiteral("2026061_09:33:00");
    deliver(r, bars);
    EXPECT_EQ(raw().keys(), (QStringList{"20260615_09:30:00", "20260615_09:34:00"}));
    EXPECT_FALSE(p.kDataRequests().contains(r.id));
    EXPECT_EQ(p.barCounts()[kKey]['0'], 2) << "fewer than asked: what the server holds";
}

TEST_F(Load, APacketedAnswerClosesAllButItsNewestBar)
{
    p.slot_SubscribeIndex(sub(kKey, '0', '0', 'A', 9));
    const Request r = host.requests.back();
    deliver(r, minutes(0, 3), false);
    deliver(r, minutes(3, 3), false);
    EXPECT_TRUE(p.kDataRequests().contains(r.id));
    deliver(r, minutes(6, 3), true);
    const auto bars = raw();
    ASSERT_EQ(bars.size(), 9);
    // Only the newest bar may still change, so it alone stays open across all three packets.
    for (auto it = bars.begin(); it != bars.end(); ++it)
        EXPECT_EQ(it.value()->closed, it == bars.end() - 1 ? 0 : 1) << qPrintable(it.key());
    EXPECT_EQ(bars.first()->fromServer, 1);
    EXPECT_FALSE(p.barCounts().value(kKey).contains('0'));
}

TEST_F(Load, TheProvisionalWeekBarGivesWayToTheBarThatReplacesIt)
{
    p.slot_SubscribeIndex(sub(kKey, '4', '0', 'A', 2));
    Request r = host.requests.back();
    deliver(r, {{"20260603_15:00:00", 10, 10.5, 9.5}, {"20260610_15:00:00", 11, 11.5, 10.5}}, true, "600000", '4');
    ASSERT_EQ(raw('4').size(), 2);
    // MA(3) needs a bar more than the two held, which makes the worker ask again.
    p.slot_SubscribeIndex(sub(kKey, '4', '0', 'A', 3));
    r = host.requests.back();
    // The last packet: the previous bar (Friday 05) and the replacing one
    // (Friday 12); the Wednesday 10 bar in between goes.
    deliver(r, {{"20260529_15:00:00", 9, 9.5, 8.5}, {"20260605_15:00:00", 10, 10.5, 9.5},
                {"20260612_15:00:00", 11, 11.5, 10.5}},
            true, "600000", '4');
    // The Wednesday 03 bar stays: it lies before Friday 05, and only what falls between the last
    // two bars of the packet is removed.
    EXPECT_EQ(raw('4').keys(), (QStringList{"20260529_15:00:00", "20260603_15:00:00", "20260605_15:00:00",
                                            "20260612_15:00:00"}));
}

TEST_F(Load, SeriesAreAskedForAgainAfterAReconnectionADayChangeOrAFailedSend)
{
    p.slot_SubscribeIndex(sub(kKey, '0', '0', 'A', 5));
    p.slot_SubscribeIndex(sub(QStringLiteral("600001_1"), '0', '0', 'A', 5));
    ASSERT_EQ(host.requests.size(), 2u);
    // The first is answered; the second is lost with the connection.
    deliver(host.requests[0], minutes(0, 5));
    // A failure arrives without an answer, and the worker must still end the request, or it would
    // count as in flight and the login would not repeat it.
    p.slot_DorvaneMdApi_OnRspQryKData(nullptr, -2, QStringLiteral("disconnected"), uint(host.requests[1].id), true);
    EXPECT_TRUE(p.kDataRequests().isEmpty());
    // The quote lies in 09:34, the newest loaded bar, so this series is current and the login
    // leaves it alone.
    p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("09:34:20"), 10));

    // A new login asks again for what is not current, once.
    host.requests.clear();
    p.slog_DorvaneMdApi_OnRspUserLogin(0, QString(), 1);
    EXPECT_EQ(host.heldBackCleared, 1);
    ASSERT_EQ(host.requests.size(), 1u);
    EXPECT_EQ(host.requests[0].key, QStringLiteral("600001_1"));
    p.slog_DorvaneMdApi_OnRspUserLogin(0, QString(), 2);
    EXPECT_EQ(host.requests.size(), 1u) << "its request is in flight";
    p.slog_DorvaneMdApi_OnRspUserLogin(5, QStringLiteral("refused"), 3);
    EXPECT_EQ(host.heldBackCleared, 2);

    // A new trading day drops every series and asks for all of them again.
    host.requests.clear();
    // With true the bars stay and nothing is sent; the reload belongs to false.
    p.slot_TDdatacleared(true);
    EXPECT_FALSE(raw().isEmpty());
    EXPECT_TRUE(host.requests.empty());
    p.slot_TDdatacleared(false);
    EXPECT_EQ(host.heldBackCleared, 3) << "held-back queries go out again";
    EXPECT_TRUE(p.bars().isEmpty());
    EXPECT_EQ(host.requests.size(), 2u);
    EXPECT_EQ(p.subscriptions().size(), 2) << "subscriptions survive the day";

    // Requests the client did not send are not waited for; a later quote
    // asks again, not more often than the retry interval.
    host.requests.clear();
    // The host still records each request but reports a failed send, which is why requests has two
    // entries while none is in flight.
    host.sendResult = -1;
    p.slot_TDdatacleared(false);
    EXPECT_EQ(host.requests.size(), 2u);
    EXPECT_TRUE(p.kDataRequests().isEmpty());
    host.requests.clear();
    p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("09:40:00"), 10));
    EXPECT_TRUE(host.requests.empty()) << "asked moments ago";
    // The full interval has passed, so the quote asks again, for its own security only. That send
    // fails as well, hence the second wait before the one that succeeds.
    clockMs += IndexProcess::RetryIntervalMs;
    p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("09:40:10"), 10));
    ASSERT_EQ(host.requests.size(), 1u);
    host.sendResult = 0;
    clockMs += IndexProcess::RetryIntervalMs;
    p.slot_RtnSimplifiedMarketData(quote(kKey, kDay, QStringLiteral("09:41:00"), 10));
    EXPECT_EQ(host.requests.size(), 2u);
    EXPECT_EQ(p.kDataRequests().size(), 1);
}

TEST_F(Load, UnsubscribingKeepsTheSeries)
{
    p.slot_SubscribeIndex(sub(kKey, '0', '0', 'A', 5));
    deliver(host.requests.back(), minutes(0, 5));
    // Only the subscription goes; the five bars stay loaded without anyone using them.
    p.slot_UnsubscribeIndex(sub(kKey, '0', '0', 'A', 5));
    EXPECT_TRUE(p.subscriptions().isEmpty());
    EXPECT_EQ(raw().size(), 5);
}

} // namespace

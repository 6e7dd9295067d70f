// Batched hand-over of quotes from library threads to the GUI thread: the
// latest record of every security arrives, never behind an older one and
// never across a front or login event queued after it; the level-1 and
// enhanced adapters deliver through it on the GUI thread; queued records are
// freed with the object; quote records give the store's security keys.
#include "TestSupport.h"

#include "marketdata/KplXUserEMdApi.h"
#include "marketdata/KplXUserMDApi.h"
#include "marketdata/QuoteHandOver.h"
#include "marketdata/QuoteKey.h"
#include "shell/WindowManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace LOZ_SC_Space;

namespace {

struct Tick
{
    char id[31] = {};
    char exchange = '1';
    int seq = 0;
};

Tick tick(const char *id, char exchange, int seq)
{
    Tick t;
    std::snprintf(t.id, sizeof t.id, "%s", id);
    t.exchange = exchange;
    t.seq = seq;
    return t;
}

std::string keyOf(const Tick &t) { return std::string(t.id) + '_' + t.exchange; }

// What the owner thread saw, in order: "key:seq" for records, "#name" for calls.
struct Seen
{
    std::vector<std::string> events;
    std::map<std::string, int> last;
    bool backwards = false;
    bool offThread = false;
    void record(const Tick &t)
    {
        offThread |= QThread::currentThread() != qApp->thread();
        const std::string k = keyOf(t);
        auto it = last.find(k);
        backwards |= it != last.end() && it->second >= t.seq;
        last[k] = t.seq;
        events.push_back(k + ':' + std::to_string(t.seq));
    }
};

void pump(QuoteHandOver &h, const std::function<bool()> &done = {})
{
    ASSERT_TRUE(lantest::waitFor([&] { return h.queued() == 0 && (!done || done()); }));
    QCoreApplication::processEvents();
}

} // namespace

TEST(QuoteHandOver, KeepsTheLatestRecordOfEachSecurityAndDeliversThemInFirstArrivalOrder)
{
    QuoteHandOver h;
    Seen seen;
    const int ch = h.addChannel<Tick>([&](const Tick &t) { seen.record(t); });
    // Put from another thread while the owner is busy: one batch.
    std::thread producer([&] {
        h.put(ch, tick("600000", '1', 1), "600000", '1');
        h.put(ch, tick("000001", '2', 1), "000001", '2');
        h.put(ch, tick("600000", '1', 2), "600000", '1');
        h.put(ch, tick("600000", '2', 1), "600000", '2');   // same code, other exchange
        h.put(ch, tick("600000", '1', 3), "600000", '1');
    });
    producer.join();
    EXPECT_EQ(h.queued(), 3u);
    EXPECT_EQ(h.drain(), 3u);
    EXPECT_EQ(seen.events, (std::vector<std::string>{"600000_1:3", "000001_2:1", "600000_2:1"}));
    EXPECT_EQ(h.drain(), 0u);
}

TEST(QuoteHandOver, OrderedCallsRunAfterWhatCameBeforeThemAndAreNotOvertaken)
{
    QuoteHandOver h;
    Seen seen;
    const int quotes = h.addChannel<Tick>([&](const Tick &t) { seen.record(t); });
    const int other = h.addChannel<Tick>([&](const Tick &t) {
        seen.events.push_back("other " + keyOf(t) + ':' + std::to_string(t.seq));
    });
    std::thread producer([&] {
        h.put(quotes, tick("600000", '1', 1), "600000", '1');
        h.put(other, tick("600000", '1', 1), "600000", '1');
        h.putInOrder([&] { seen.events.push_back("#disconnected"); });
        // After the call: a new record of the same security is not merged
        // into the one before it.
        h.put(quotes, tick("600000", '1', 2), "600000", '1');
        h.putInOrder([&] { seen.events.push_back("#login"); });
        h.put(quotes, tick("600000", '1', 3), "600000", '1');
        h.put(quotes, tick("600000", '1', 4), "600000", '1');
    });
    producer.join();
    h.drain();
    EXPECT_EQ(seen.events, (std::vector<std::string>{"600000_1:1", "other 600000_1:1", "#disconnected", "600000_1:2",
                                                     "#login", "600000_1:4"}));
}

TEST(QuoteHandOver, OnTheOwnerThreadEverythingIsHandedOverAtOnce)
{
    QuoteHandOver h;
    Seen seen;
    const int ch = h.addChannel<Tick>([&](const Tick &t) { seen.record(t); });
    std::thread([&] { h.put(ch, tick("600000", '1', 1), "600000", '1'); }).join();
    // A call on the owner thread hands over what waited before it, then itself.
    h.putInOrder([&] { seen.events.push_back("#front"); });
    EXPECT_EQ(seen.events, (std::vector<std::string>{"600000_1:1", "#front"}));
    h.put(ch, tick("600000", '1', 2), "600000", '1');
    EXPECT_EQ(seen.events.back(), "600000_1:2");
    EXPECT_EQ(h.queued(), 0u);
}

TEST(QuoteHandOver, CodesTooLongToMergeAreQueuedOneByOne)
{
    QuoteHandOver h;
    Seen seen;
    const int ch = h.addChannel<Tick>([&](const Tick &t) { seen.record(t); });
    const char *longCode = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";   // 26 characters
    std::thread([&] {
        h.put(ch, tick(longCode, '1', 1), longCode, '1');
        h.put(ch, tick(longCode, '1', 2), longCode, '1');
        h.put(ch, tick("x", '1', 1), nullptr, '1');
    }).join();
    EXPECT_EQ(h.drain(), 3u);
    EXPECT_EQ(seen.events.size(), 3u);
    EXPECT_FALSE(seen.backwards);
}

// Producers on two threads, calls among the records, the owner running its
// event loop meanwhile: every security's last record arrives, on the owner
// thread, and no record ever follows a newer one of its security.
TEST(QuoteHandOver, AStormFromTwoThreadsEndsWithTheLastRecordOfEverySecurity)
{
    QuoteHandOver h;
    Seen seen;
    std::atomic<int> calls{0};
    const int ch = h.addChannel<Tick>([&](const Tick &t) { seen.record(t); });
    constexpr int kSecurities = 200;
    constexpr int kRounds = 300;
    std::atomic<int> finished{0};
    auto produce = [&](char exchange) {
        char id[8];
        for (int r = 1; r <= kRounds; ++r) {
            for (int s = 0; s < kSecurities; ++s) {
                std::snprintf(id, sizeof id, "%06d", s);
                h.put(ch, tick(id, exchange, r), id, exchange);
            }
            if (r % 50 == 0)
                h.putInOrder([&] { ++calls; });
        }
        ++finished;
    };
    std::thread sh(produce, '1');
    std::thread sz(produce, '2');
    pump(h, [&] { return finished == 2; });
    sh.join();
    sz.join();
    pump(h);
    ASSERT_EQ(seen.last.size(), size_t(2 * kSecurities));
    for (const auto &entry : seen.last)
        EXPECT_EQ(entry.second, kRounds) << entry.first;
    EXPECT_FALSE(seen.backwards);
    EXPECT_FALSE(seen.offThread);
    EXPECT_EQ(calls, 2 * kRounds / 50);
}

namespace {

// Counts the timer events the hand-over takes: each is a wake-up of the
// owner. Counted in the handler, after the hand-over has taken its lock
// (a filter would look at a producer's wake-up before it).
struct TimedHandOver : QuoteHandOver {
    int timers = 0;
    void timerEvent(QTimerEvent *e) override
    {
        ++timers;
        QuoteHandOver::timerEvent(e);
    }
};

void spin(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

// At rest a lone batch wakes the owner once, with no timer after it to look
// for more; records that keep coming are still taken on the timer.
TEST(QuoteHandOver, ALoneBatchWakesTheOwnerOnceAndAStreamIsTakenOnItsTimer)
{
    TimedHandOver h;
    Seen seen;
    const int ch = h.addChannel<Tick>([&](const Tick &t) { seen.record(t); });
    for (int round = 1; round <= 5; ++round) {
        std::thread([&] { h.put(ch, tick("600000", '1', round), "600000", '1'); }).join();
        spin(2 * QuoteHandOver::kStreamGapMs);
        ASSERT_EQ(seen.last["600000_1"], round);
    }
    EXPECT_EQ(h.timers, 0);

    std::atomic<bool> stop{false};
    std::thread stream([&] {
        for (int seq = 1; !stop; ++seq) {
            h.put(ch, tick("000001", '2', seq), "000001", '2');
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    spin(100);
    stop = true;
    stream.join();
    pump(h);
    EXPECT_GT(h.timers, 0) << "a stream is taken on the timer";
    EXPECT_EQ(h.queued(), 0u);
    EXPECT_FALSE(seen.backwards);
}

namespace {

// A record that counts its live copies.
struct Counted
{
    static std::atomic<int> live;
    Counted() { ++live; }
    Counted(const Counted &) { ++live; }
    Counted &operator=(const Counted &) = default;
    ~Counted() { --live; }
};
std::atomic<int> Counted::live{0};

} // namespace

TEST(QuoteHandOver, RecordsAndCallsStillQueuedAreFreedWithTheObject)
{
    {
        auto *h = new QuoteHandOver;
        const int ch = h->addChannel<Counted>([](const Counted &) { FAIL() << "nothing is delivered"; });
        auto payload = std::make_shared<int>(1);
        std::thread([&] {
            for (int i = 0; i < 10; ++i) {
                const char id[] = {char('0' + i), 0};
                h->put(ch, Counted(), id, '1');
            }
            h->putInOrder([payload] { FAIL() << "nothing is called"; });
        }).join();
        EXPECT_EQ(Counted::live, 10);
        EXPECT_EQ(payload.use_count(), 2);
        // The wake-up posted for the batch dies with the object.
        delete h;
        EXPECT_EQ(Counted::live, 0);
        EXPECT_EQ(payload.use_count(), 1);
    }
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------- quote keys

TEST(QuoteKey, IsTheSecurityKeyOfTheCodeFieldUpToItsEnd)
{
    struct Case
    {
        const char *code;
        char exchange;
        QString key;
    };
    const Case cases[] = {
        {"600000", '1', QStringLiteral("600000_1")},
        {"000001", '2', QStringLiteral("000001_2")},
        {"600000", '2', QStringLiteral("600000_2")},   // a cached code on another exchange
        {"00700", '2', QStringLiteral("00700_2")},
        {"", '1', QString()},
    };
    for (int round = 0; round < 2; ++round)   // built, then cached
        for (const Case &c : cases) {
            char field[31] = {};
            std::strcpy(field, c.code);
            EXPECT_EQ(quoteKey(field, c.exchange), c.key) << c.code << ' ' << c.exchange;
        }
    // A code field without its NUL ends with the field.
    char full[31];
    std::memset(full, '7', sizeof full);
    EXPECT_EQ(quoteKey(full, '1'), QString(31, QLatin1Char('7')) + QStringLiteral("_1"));
}

// ---------------------------------------------------------------- the adapters

namespace {

class AdapterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WindowManager::deleteInstance();
        WindowManager::setProgramDirectory(dir.path());
        WindowManager::instance();
    }
    void TearDown() override
    {
        WindowManager::deleteInstance();
        WindowManager::setProgramDirectory(QString());
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(AdapterTest, Level1QuotesFromTheLibraryThreadArriveLatestFirstAndBeforeTheDisconnection)
{
    KplXUserMDSpi spi;
    QObject ctx;
    std::vector<std::string> seen;
    std::map<std::string, double> last;
    bool offThread = false;
    QObject::connect(&spi, &KplXUserMDSpi::signalOnRtnLev1MarketData, &ctx,
                     [&](MIRULEV1API::CMIRUMkplMarketDataField *f) {
                         offThread |= QThread::currentThread() != qApp->thread();
                         const std::string key = std::string(f->SecurityID) + '_' + f->ExchangeID;
                         last[key] = f->LastPrice;
                         seen.push_back(key);
                         delete f;
                     });
    QObject::connect(&spi, &KplXUserMDSpi::signalOnRtnSimplifyMarketData, &ctx,
                     [&](MIRULEV1API::CMIRUMkplSimplifyMarketDataField *f) {
                         seen.push_back(std::string("simple ") + f->SecurityID);
                         delete f;
                     });
    QObject::connect(&spi, &KplXUserMDSpi::signalFrontConn, &ctx, [&](bool up, int reason) {
        seen.push_back(up ? "#up" : "#down " + std::to_string(reason));
    });
    std::thread library([&] {
        MIRULEV1API::CMIRUMkplMarketDataField q{};
        MIRULEV1API::CMIRUMkplSimplifyMarketDataField s{};
        for (int round = 1; round <= 100; ++round) {
            for (const char *id : {"600000", "600001"}) {
                std::strcpy(q.SecurityID, id);
                q.ExchangeID = '1';
                q.LastPrice = round;
                spi.OnRtnMarketData(&q);
            }
        }
        std::strcpy(s.SecurityID, "600002");
        s.ExchangeID = '1';
        spi.OnRtnSimplifyMarketData(&s);
        spi.OnFrontDisconnected(4097);
        spi.OnFrontConnected();
    });
    library.join();
    ASSERT_TRUE(lantest::waitFor([&] { return !seen.empty() && seen.back() == "#up"; }));
    EXPECT_FALSE(offThread);
    EXPECT_EQ(last["600000_1"], 100);
    EXPECT_EQ(last["600001_1"], 100);
    ASSERT_GE(seen.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(seen.end() - 3, seen.end()),
              (std::vector<std::string>{"simple 600002", "#down 4097", "#up"}));
}

TEST_F(AdapterTest, EnhancedQuotesFromTheLibraryThreadEndWithTheLatestOfEachSecurity)
{
    KplXUserEMdSpi spi('2');
    QObject ctx;
    std::map<std::string, double> last;
    std::vector<std::string> fronts;
    QObject::connect(&spi, &KplXUserEMdSpi::signalOnRtnEnhancedMarketData, &ctx,
                     [&](VAEMDAPI::VaEnhancedMarketDataField *f) {
                         last[f->SecurityID] = f->LastPrice;
                         delete f;
                     });
    QObject::connect(&spi, &KplXUserEMdSpi::signalOnFrontDisconnected, &ctx,
                     [&](char ex, int reason) { fronts.push_back(std::string(1, ex) + std::to_string(reason)); });
    std::thread library([&] {
        VAEMDAPI::VaEnhancedMarketDataField q{};
        for (int round = 1; round <= 200; ++round) {
            for (const char *id : {"000001", "000002", "000003"}) {
                std::strcpy(q.SecurityID, id);
                q.ExchangeID = '2';
                q.LastPrice = round;
                spi.OnRtnEnhancedMarketData(&q);
            }
        }
        spi.OnFrontDisconnected(7);
    });
    library.join();
    ASSERT_TRUE(lantest::waitFor([&] { return !fronts.empty(); }));
    EXPECT_EQ(fronts, std::vector<std::string>{"27"});
    EXPECT_EQ(last, (std::map<std::string, double>{{"000001", 200}, {"000002", 200}, {"000003", 200}}));
}

TEST_F(AdapterTest, QuotesQueuedWhenTheAdapterGoesAreFreedWithIt)
{
    auto *spi = new KplXUserMDSpi;
    QObject ctx;
    int delivered = 0;
    QObject::connect(spi, &KplXUserMDSpi::signalOnRtnLev1MarketData, &ctx,
                     [&](MIRULEV1API::CMIRUMkplMarketDataField *f) {
                         ++delivered;
                         delete f;
                     });
    std::thread([&] {
        MIRULEV1API::CMIRUMkplMarketDataField q{};
        for (int i = 0; i < 50; ++i) {
            std::snprintf(q.SecurityID, sizeof q.SecurityID, "%06d", i);
            spi->OnRtnMarketData(&q);
        }
    }).join();
    delete spi;   // the leak check of the sanitizer build sees anything kept
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, 0);
}

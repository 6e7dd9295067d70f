// The quote merger: overlay rules per exchange, subscription and front
// changes, the timed mode, and readers on other threads while it merges.
#include "md_support.h"

#include "common/HandOff.h"
#include "marketdata/MDMerger.h"

#include "MiruLev1Api.h"
#include "VaEMdApi.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

using namespace LOZ_SC_Space;
using MIRULEV1API::CMIRUMkplMarketDataField;
using VAEMDAPI::VaEnhancedMarketDataField;

namespace {

// Builds a level-1 quote on the heap. The tests never delete it, because the slot that receives it
// takes it over. Time and milliseconds go in separately and come out of the merger as one integer:
// "09:30:03" with ms 500 reads back as 93003500.
CMIRUMkplMarketDataField *lev1(const char *id, char exchange, const char *time, int ms, int64_t volume,
                               double last = 10.0)
{
    auto *l = new CMIRUMkplMarketDataField;
    // Zeroing first makes the price levels and strings that are not set below read as 0 or empty,
    // so a merged record has no random values in it.
    std::memset(l, 0, sizeof *l);
    std::strcpy(l->SecurityID, id);
    l->ExchangeID = exchange;
    std::strcpy(l->TradingDay, "20261216");
    std::strcpy(l->UpdateTime, time);
    l->UpdateMillisec = ms;
    l->Volume = volume;
    // The product is exact to the bit for whoever repeats it with the same two fields. The
    // threaded test at the end relies on this to recognise a record mixed from two writes.
    l->Turnover = double(volume) * last;
    l->LastPrice = last;
    // These three prices differ from each other and from the last price, so a mix-up between
    // PreClosePrice, RefPrice2 and RefPrice3 in the merged record would show.
    l->PreClosePrice = 9.9;
    l->OpenPrice = 9.95;
    l->AveragePrice = 9.97;
    l->AskPrice1 = last + 0.01;
    l->BidPrice1 = last - 0.01;
    l->AskPrice5 = last + 0.05;
    l->BidVolume5 = 500;
    l->TradingPhase = '2';
    l->SecurityStatus = 7;
    return l;
}

VaEnhancedMarketDataField *enhanced(const char *id, char exchange, int time, int64_t volume, double last = 10.5)
{
    auto *e = new VaEnhancedMarketDataField;
    std::memset(e, 0, sizeof *e);
    std::strcpy(e->SecurityID, id);
    e->ExchangeID = exchange;
    e->UpdateTime = time;
    e->Volume = volume;
    e->Turnover = double(volume) * last;
    e->LastPrice = last;
    e->BidPrice1 = last - 0.02;
    e->AskPrice1 = last + 0.02;
    e->BidVolume1 = 11;
    e->AskVolume1 = 22;
    return e;
}

// The merger driven directly on the test thread, with the store's signals
// counted (direct connections: the emitting thread is this one).
class MergerTest : public ::testing::Test
{
protected:
    // The lambdas run inside the emitting call, so a test can check the vectors and counters on
    // the line after a slot call. Merged records are stored by value, which keeps each
    // announcement as it was when it was sent.
    void SetUp() override
    {
        QObject::connect(&store, &UserData::signal_RtnMergedMarketData, &ctx,
                         [this](std::shared_ptr<MergedMarketDataField> m) { merged.push_back(*m); },
                         Qt::DirectConnection);
        QObject::connect(&store, &UserData::signal_RtnMergedMarketDataChanged, &ctx,
                         [this](QSet<QString> keys) { changed.push_back(keys); }, Qt::DirectConnection);
        QObject::connect(&store, &UserData::signal_RtnCompleteMarketDataLev1, &ctx,
                         [this](std::shared_ptr<CMIRUMkplMarketDataField>) { ++complete1; }, Qt::DirectConnection);
        QObject::connect(&store, &UserData::signal_RtnCompleteMarketDataLev2, &ctx,
                         [this](std::shared_ptr<VaEnhancedMarketDataField>) { ++complete2; }, Qt::DirectConnection);
    }

    // Zeroes the target first and uses EXPECT rather than ASSERT, since ASSERT cannot be used in a
    // function that returns a value. After a miss the caller goes on with zeros and the failure
    // names the key.
    MergedMarketDataField read(const char *key)
    {
        MergedMarketDataField out;
        std::memset(&out, 0, sizeof out);
        EXPECT_TRUE(merger.getMergedMarketData(key, out)) << key;
        return out;
    }

    // Order matters here: merger takes the address of store, so store comes first and is destroyed
    // last. The destruction of ctx comes before both and cuts the connections, so nothing emitted
    // during teardown reaches the lambdas.
    mdtest::Store store;
    MDMerger merger{&store};
    QObject ctx;
    std::vector<MergedMarketDataField> merged;
    std::vector<QSet<QString>> changed;
    int complete1 = 0;
    int complete2 = 0;
};

} // namespace

TEST_F(MergerTest, Level1OfAnUnsubscribedKeyIsDroppedSilently)
{
    // The same quote is sent twice, before and after the subscription, so the subscription is the
    // one thing that can explain the different outcome. The first one must not even raise the
    // complete-data signal.
    merger.slot_OnRtnLev1MD(lev1("600000", '1', "09:30:03", 500, 100));
    EXPECT_EQ(complete1, 0);
    EXPECT_TRUE(merged.empty());
    MergedMarketDataField out;
    EXPECT_FALSE(merger.getMergedMarketData("600000_1", out));

    merger.slot_ReqSubLev1xmdLocalOK(QStringLiteral("600000_1"));
    merger.slot_OnRtnLev1MD(lev1("600000", '1', "09:30:03", 500, 100));
    ASSERT_EQ(merged.size(), 1u);
    const MergedMarketDataField m = read("600000_1");
    EXPECT_STREQ(m.SecurityID, "600000");
    EXPECT_EQ(m.ExchangeID, '1');
    EXPECT_EQ(m.DataSource, 1);
    // 9 * 10000000 + 30 * 100000 + 3 * 1000 + 500 = 93003500. The enhanced time stays 0 as long as
    // no enhanced record has been laid over.
    EXPECT_EQ(m.Lev1UpdateTime, 93003500);
    EXPECT_EQ(m.EnhancedUpdateTime, 0);
    EXPECT_STREQ(m.TradingDay, "20261216");
    EXPECT_DOUBLE_EQ(m.PreClosePrice, 9.9);
    EXPECT_DOUBLE_EQ(m.RefPrice2, 9.95);
    EXPECT_DOUBLE_EQ(m.RefPrice3, 9.97);
    EXPECT_DOUBLE_EQ(m.AskPrice5, 10.05);
    EXPECT_EQ(m.BidVolume5, 500);
    EXPECT_EQ(m.TradingPhase, '2');
    EXPECT_EQ(m.Lev1Code, 7);
    // One set with one key in total, which also shows that the dropped quote announced no change.
    EXPECT_EQ(changed, (std::vector<QSet<QString>>{{QStringLiteral("600000_1")}}));
}

TEST_F(MergerTest, AnnouncedRecordIsWhatReadersSee)
{
    // Collects what a reader gets while the announcement is still being delivered. If the merger
    // announced before it published, the first entry would be 0 and the second the old 93003500.
    std::vector<int> readBack;
    QObject::connect(&store, &UserData::signal_RtnMergedMarketData, &ctx,
                     [this, &readBack](std::shared_ptr<MergedMarketDataField> m) {
                         MergedMarketDataField out;
                         std::memset(&out, 0, sizeof out);
                         // Called from within the merger's own emission on the same thread, so the
                         // merger must not hold a lock at that point which this read would wait
                         // for. The result is ignored because the zeroed target already turns a
                         // miss into a 0.
                         merger.getMergedMarketData(std::string(m->SecurityID) + "_1", out);
                         readBack.push_back(out.Lev1UpdateTime);
                     },
                     Qt::DirectConnection);
    merger.slot_ReqSubLev1xmdLocalOK(QStringLiteral("600000_1"));
    merger.slot_OnRtnLev1MD(lev1("600000", '1', "09:30:03", 500, 100));
    merger.slot_OnRtnLev1MD(lev1("600000", '1', "09:30:06", 0, 200));
    EXPECT_EQ(readBack, (std::vector<int>{93003500, 93006000}));
}

TEST_F(MergerTest, OverlayRulesPerExchange)
{
    // Level-1 at 09:30:03.500 with volume 100; an enhanced record whose
    // volume and time are given.
    struct Case
    {
        const char *name;
        char exchange;
        int64_t volume;
        int time;
        bool laidOver;
    };
    // Together the cases pin the rule. For '1' the enhanced record needs a volume and a time that
    // are both not behind level-1. For '2' a larger volume is enough even with an earlier time,
    // but at equal volume one millisecond too early, 93003499 against 93003500, loses. For '4'
    // even a larger volume and a later time change nothing.
    const Case cases[] = {
        {"SH larger volume, earlier time", '1', 200, 93003000, false},
        {"SZ larger volume, earlier time", '2', 200, 93003000, true},
        {"SH equal volume, same time", '1', 100, 93003500, true},
        {"SZ equal volume, earlier time", '2', 100, 93003499, false},
        {"SH smaller volume, later time", '1', 50, 93004000, false},
        {"Beijing never", '4', 500, 93009000, false},
    };
    for (const Case &c : cases) {
        const std::string id = c.exchange == '4' ? "830799" : c.exchange == '1' ? "600000" : "000001";
        const QString key = QString::fromStdString(id) + QLatin1Char('_') + QLatin1Char(c.exchange);
        // Several cases use the same key, so the front change throws out the merged record of the
        // case before. It drops the subscriptions too, hence the new subscription before the
        // quote.
        merger.slot_OnFrontStateChangedLev1MD();
        merger.slot_ReqSubLev1xmdLocalOK(key);
        merger.slot_OnRtnLev1MD(lev1(id.c_str(), c.exchange, "09:30:03", 500, 100));
        // Forgets the announcement of the level-1 quote itself, so that the size checked below
        // counts just what the enhanced record caused.
        merged.clear();
        merger.slot_OnRtnEnhancedMD(enhanced(id.c_str(), c.exchange, c.time, c.volume));
        const MergedMarketDataField m = read(key.toLatin1().constData());
        EXPECT_EQ(m.DataSource, c.laidOver ? 2 : 1) << c.name;
        // A record that fails the rule is not announced at all, rather than announced with
        // unchanged values.
        EXPECT_EQ(merged.size(), c.laidOver ? 1u : 0u) << c.name;
        if (c.laidOver) {
            EXPECT_EQ(m.Volume, c.volume) << c.name;
            EXPECT_EQ(m.EnhancedUpdateTime, c.time) << c.name;
            EXPECT_DOUBLE_EQ(m.LastPrice, 10.5) << c.name;
            EXPECT_DOUBLE_EQ(m.BidPrice1, 10.48) << c.name;
            EXPECT_EQ(m.AskVolume1, 22) << c.name;
            // Deeper levels stay the level-1 ones.
            EXPECT_DOUBLE_EQ(m.AskPrice5, 10.05) << c.name;
        }
    }
}

TEST_F(MergerTest, NewLevel1KeepsTheEnhancedTimeAndAQualifyingRecordTurnsItBack)
{
    merger.slot_ReqSubLev1xmdLocalOK(QStringLiteral("000001_2"));
    merger.slot_OnRtnLev1MD(lev1("000001", '2', "09:30:03", 0, 100));
    // Volume 150 beats 100 on exchange '2', so the merged record switches to source 2. This is the
    // starting point for the steps below.
    merger.slot_OnRtnEnhancedMD(enhanced("000001", '2', 93003100, 150));
    EXPECT_EQ(read("000001_2").DataSource, 2);

    // Same level-1 time again: the candidate is the previous record; the
    // same enhanced record laid over it again is no news.
    merged.clear();
    // Both lists are emptied because the steps above filled them; the checks after the repeated
    // quote need to see nothing new.
    changed.clear();
    merger.slot_OnRtnLev1MD(lev1("000001", '2', "09:30:03", 0, 100));
    EXPECT_TRUE(merged.empty());
    EXPECT_TRUE(changed.empty());

    // A newer level-1 with a larger volume than the enhanced one: level-1
    // values, the previous enhanced time kept.
    merger.slot_OnRtnLev1MD(lev1("000001", '2', "09:30:06", 0, 300));
    MergedMarketDataField m = read("000001_2");
    EXPECT_EQ(m.DataSource, 1);
    EXPECT_EQ(m.Volume, 300);
    EXPECT_EQ(m.EnhancedUpdateTime, 93003100);
    // A newer level-1 that the enhanced record still beats: back to 2 in
    // the same run.
    merger.slot_OnRtnEnhancedMD(enhanced("000001", '2', 93007000, 400));
    // Level-1 moves to volume 350, still below the enhanced 400, so the enhanced values are laid
    // over again. The level-1 time 93006900 proves that the new quote became the base and was not
    // skipped.
    merger.slot_OnRtnLev1MD(lev1("000001", '2', "09:30:06", 900, 350));
    m = read("000001_2");
    EXPECT_EQ(m.DataSource, 2);
    EXPECT_EQ(m.Volume, 400);
    EXPECT_EQ(m.Lev1UpdateTime, 93006900);
}

TEST_F(MergerTest, EnhancedAloneIsCompleteDataOnlyAndModeMinusOneDropsIt)
{
    // No subscription was made, yet the complete-data signal comes: the subscription check applies
    // to level-1 quotes. No merged record arises, since there is no level-1 quote to lay the
    // enhanced one over.
    merger.slot_OnRtnEnhancedMD(enhanced("600000", '1', 93003000, 10));
    EXPECT_EQ(complete2, 1);
    EXPECT_TRUE(merged.empty());

    merger.slot_ReqSubLev1xmdLocalOK(QStringLiteral("600000_1"));
    // The enhanced record from above was kept. At 93003000 with volume 10 it beats this quote at
    // 93002000 with volume 5, so the first merged record is already source 2.
    merger.slot_OnRtnLev1MD(lev1("600000", '1', "09:30:02", 0, 5));
    EXPECT_EQ(read("600000_1").DataSource, 2);

    // Fast quotes off: the enhanced table empties, arrivals are freed
    // unsignalled, and the merged record keeps its values until the next
    // level-1 record.
    merger.slot_SetRefreshInterval(-1);
    merger.slot_OnRtnEnhancedMD(enhanced("600000", '1', 93009000, 99));
    EXPECT_EQ(complete2, 1);
    EXPECT_EQ(read("600000_1").DataSource, 2);
    // The enhanced record dropped above had the same time, 93009000, and volume 99 against 20. Had
    // it been stored it would win here, so source 1 shows that it is gone.
    merger.slot_OnRtnLev1MD(lev1("600000", '1', "09:30:09", 0, 20));
    EXPECT_EQ(read("600000_1").DataSource, 1);
}

TEST_F(MergerTest, UnsubscriptionAndFrontChangeEmptyWhatReadersSee)
{
    merger.slot_ReqSubLev1xmdLocalOK(QStringLiteral("600000_1"));
    merger.slot_ReqSubLev1xmdLocalOK(QStringLiteral("600036_1"));
    merger.slot_OnRtnLev1MD(lev1("600000", '1', "09:30:03", 0, 1));
    merger.slot_OnRtnLev1MD(lev1("600036", '1', "09:30:03", 0, 1));

    // Unsubscribing removes the merged record at once, and the quote that still arrives afterwards
    // must not bring it back.
    merger.slot_ReqUnsubLev1xmdLocalOK(QStringLiteral("600000_1"));
    MergedMarketDataField out;
    EXPECT_FALSE(merger.getMergedMarketData("600000_1", out));
    merger.slot_OnRtnLev1MD(lev1("600000", '1', "09:30:04", 0, 2));
    EXPECT_FALSE(merger.getMergedMarketData("600000_1", out));
    merger.slot_ReqSubLev1xmdLocalOK(QStringLiteral("600000_1"));
    merger.slot_OnRtnLev1MD(lev1("600000", '1', "09:30:05", 0, 3));
    EXPECT_EQ(read("600000_1").Volume, 3);

    // A level-1 reconnect: nothing for anyone until subscribed anew.
    merger.slot_OnFrontStateChangedLev1MD();
    EXPECT_FALSE(merger.getMergedMarketData("600000_1", out));
    EXPECT_FALSE(merger.getMergedMarketData("600036_1", out));
    // The key was subscribed before the reconnect and never unsubscribed, but the front change has
    // cancelled that, so this quote is dropped like one for an unknown key.
    merger.slot_OnRtnLev1MD(lev1("600036", '1', "09:30:06", 0, 4));
    EXPECT_FALSE(merger.getMergedMarketData("600036_1", out));
}

TEST_F(MergerTest, TimedModeMergesWhatArrivedAndIsSilentOtherwise)
{
    // A positive interval switches from merging on arrival to merging on a timer. The
    // subscriptions and arrivals below are then just collected until the next tick.
    merger.slot_SetRefreshInterval(30);
    for (const char *id : {"600000", "600036"})
        merger.slot_ReqSubLev1xmdLocalOK(QString::fromLatin1(id) + QStringLiteral("_1"));
    merger.slot_OnRtnLev1MD(lev1("600000", '1', "09:30:03", 0, 1));
    merger.slot_OnRtnLev1MD(lev1("600036", '1', "09:30:03", 0, 1));
    merger.slot_OnRtnEnhancedMD(enhanced("600000", '1', 93004000, 2));
    EXPECT_TRUE(merged.empty());
    ASSERT_TRUE(lantest::waitFor([&] { return !changed.empty(); }));
    // Three arrivals for two keys end up in one change set. Key 600000 got its enhanced record
    // before the tick, and with volume 2 and a later time it qualifies, hence source 2 straight
    // away.
    EXPECT_EQ(changed.front(), (QSet<QString>{QStringLiteral("600000_1"), QStringLiteral("600036_1")}));
    EXPECT_EQ(read("600000_1").DataSource, 2);

    // Nothing new arrives: ticks go by without a record or a change.
    const size_t published = merged.size();
    // The condition never becomes true, so this simply lets the full 200 pass while ticks run; the
    // result is ignored on purpose.
    lantest::waitFor([] { return false; }, 200);
    EXPECT_EQ(merged.size(), published);
    EXPECT_EQ(changed.size(), 1u);

    // One key moves: only it is merged at the next tick.
    merger.slot_OnRtnLev1MD(lev1("600036", '1', "09:30:04", 0, 5));
    ASSERT_TRUE(lantest::waitFor([&] { return changed.size() == 2; }));
    EXPECT_EQ(changed.back(), (QSet<QString>{QStringLiteral("600036_1")}));

    // Back to immediate mode: merged on arrival.
    merger.slot_SetRefreshInterval(0);
    merger.slot_OnRtnLev1MD(lev1("600000", '1', "09:30:05", 0, 6));
    // Checked without waiting, so the third change set can come just from the slot call itself and
    // not from a tick.
    EXPECT_EQ(changed.size(), 3u);
}

TEST(MergerThreads, ReadersCopyWholeRecordsWhileTheMergerRunsOnItsThread)
{
    mdtest::Store store;
    // On the heap without a smart pointer, because the merger is deleted on its own thread:
    // finished triggers deleteLater, and wait at the end returns after that deletion has run.
    auto *merger = new MDMerger(&store);
    QThread thread;
    merger->moveToThread(&thread);
    QObject::connect(&thread, &QThread::finished, merger, &QObject::deleteLater);
    thread.start();
    // Everything reaches the merger queued, as from the store; the store's
    // own merger is not involved.
    auto post = [merger](auto f) { queueCall(merger, f); };
    const int keys = 50;
    // Under ThreadSanitizer every lock and reference count of the readers
    // costs many times more: fewer rounds, and readers that let the merger
    // run between their passes, or it is starved for minutes.
    const int rounds = lantest::underThreadSanitizer ? 30 : 200;
    auto subscribeAll = [&] {
        for (int k = 0; k < keys; ++k) {
            // Pads the number to five digits behind a 6: k = 7 gives "600007_1" and k = 0 gives
            // "600000_1", the key read at the end.
            const QString key = QStringLiteral("6%1_1").arg(k, 5, 10, QLatin1Char('0'));
            post([merger, key] { merger->slot_ReqSubLev1xmdLocalOK(key); });
        }
    };
    subscribeAll();

    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::atomic<long> reads{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&] {
            MergedMarketDataField m;
            while (!stop.load()) {
                for (int k = 0; k < keys; ++k) {
                    const std::string key = QStringLiteral("6%1_1").arg(k, 5, 10, QLatin1Char('0')).toStdString();
                    // A miss is normal before the first quotes and after the front change, so it
                    // is not counted. For key 0 in round 4, level-1 has volume 5, price 14 and
                    // turnover 70, and the enhanced record 6, 15 and 90. Volume 6 with turnover 70
                    // would be a mix of the two.
                    if (merger->getMergedMarketData(key, m)) {
                        // A record is published whole: its volume and
                        // turnover were written together.
                        if (m.Turnover != double(m.Volume) * m.LastPrice)
                            ++torn;
                        ++reads;
                    }
                }
                if (lantest::underThreadSanitizer)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < keys; ++k) {
            // Must be the key used for the subscription without its "_1" ending, or the quotes
            // would be dropped as unsubscribed.
            const QByteArray id = QStringLiteral("6%1").arg(k, 5, 10, QLatin1Char('0')).toLatin1();
            const QByteArray time = QStringLiteral("09:%1:%2")
                                        .arg(30 + round / 60, 2, 10, QLatin1Char('0'))
                                        .arg(round % 60, 2, 10, QLatin1Char('0'))
                                        .toLatin1();
            // Volume and price rise with the round, so no two rounds of a key carry the same
            // values and a mix of old and new fields cannot pass unnoticed.
            CMIRUMkplMarketDataField *l = lev1(id.constData(), '1', time.constData(), 0, round + 1, 10.0 + round);
            post([merger, l] { merger->slot_OnRtnLev1MD(l); });
            if (k % 5 == 0) {
                // Ten of the fifty keys also get enhanced records, so readers meet records from
                // both sources. In round 0, volume 2 at 93000999 follows level-1 volume 1 at
                // 93000000 and qualifies for the overlay.
                VaEnhancedMarketDataField *e =
                    enhanced(id.constData(), '1', 93000000 + round * 1000 + 999, round + 2, 11.0 + round);
                post([merger, e] { merger->slot_OnRtnEnhancedMD(e); });
            }
        }
        if (round == rounds / 2) {
            // Empties the table while the readers are busy with it. The new subscriptions are
            // queued behind it, otherwise the quotes of the second half would be dropped and the
            // final read would fail.
            post([merger] { merger->slot_OnFrontStateChangedLev1MD(); });
            subscribeAll();
        }
    }
    // Let the merger drain its queue, then stop the readers.
    QMetaObject::invokeMethod(merger, [] {}, Qt::BlockingQueuedConnection);
    // The empty blocking call above sits behind everything posted before, so once it has returned
    // all quotes have been handled and the readers have overlapped with the whole run.
    stop = true;
    for (auto &t : readers)
        t.join();
    EXPECT_EQ(torn.load(), 0);
    // Without any successful read the check for torn records would prove nothing.
    EXPECT_GT(reads.load(), 0);
    MergedMarketDataField last;
    ASSERT_TRUE(merger->getMergedMarketData("600000_1", last));
    // The last round sends volume rounds - 1 + 1, so the level-1 value equals rounds. The
    // comparison allows more because the enhanced record of that round carries rounds + 1 and may
    // be laid over.
    EXPECT_GE(last.Volume, rounds);
    // No use of merger after this line: leaving the event loop leads to its deletion. The store is
    // destroyed later, at the end of the test, so the merger's pointer to it stays valid.
    thread.quit();
    thread.wait();
}

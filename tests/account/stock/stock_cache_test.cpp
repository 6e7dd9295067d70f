// Security master data of a spot-stock account: the day's full query over
// the three exchanges, the cache files it leaves (byte for byte), reading
// them back, and the rules that let a cache stand in for the query.

#include "account/SecInfoCache.h"
#include "common/LanClock.h"
#include "recording_tdapi.h"
#include "stock_store_probe.h"

#include <QDataStream>
#include <QSignalSpy>
#include <QTimer>

#include <memory>

using namespace LOZ_SC_Space;
using namespace MIRUSTOCKAPI;
using stocktest::put;

namespace {

// The day that makeStore() logs in with. It matches the date of the fixed clock below, so a cache
// written in a test counts as today's.
const QString kDay = QStringLiteral("20260413");

void setClock(int h, int m, int s = 0)
{
    // Time stands still at the given moment until the next call. The values are captured by copy
    // because the function outlives this call.
    LanClock::setNowFunction([=] { return lantest::shanghaiTime(QDate(2026, 4, 13), QTime(h, m, s)); });
}

// A security record whose fields all differ, so a field written to the
// wrong place shows.
CMIRUMkplSecurityField *security(const char *id, char exchange, const char *shortName = "短名", char product = '1',
                                 uint64_t status = 0, double tick = 0.01)
{
    // Made on the heap for the slots, which are handed the bare pointer; callers that keep the
    // record must free it themselves.
    auto *s = new CMIRUMkplSecurityField{};
    put(s->SecurityClass, "CLS");
    s->ExchangeID = exchange;
    put(s->SecurityID, id);
    // The spaces around the full name are deliberate: a test expects them gone when this name
    // replaces a short name that is too short.
    put(s->SecurityName, Util::QStr2str(QStringLiteral("  全称证券  ")).c_str());
    put(s->ShortSecurityName, Util::QStr2str(QString::fromUtf8(shortName)).c_str());
    put(s->UnderlyingSecurityID, "UND");
    // The market is 'a' for exchange '4' and equals the exchange otherwise, so a mix-up of the two
    // columns shows in the text cache.
    s->MarketID = exchange == '4' ? 'a' : exchange;
    s->ProductID = product;
    s->SecurityType = 'a';
    s->OrderUnit = '1';
    s->BuyVolumeUnit = 100;
    s->MaxLimitOrderBuyVolume = 1000000;
    s->MinLimitOrderBuyVolume = 101;
    // The binary cache does not store this field, and 7 differs from the 1 that reading puts in
    // its place. PositionLimitRatio below plays the same part with 0.5 against 0.
    s->MinMarketOrderBuyVolume = 7;
    s->MaxLimitOrderSellVolume = 500000;
    s->MinLimitOrderSellVolume = 102;
    s->MaxFixPriceOrderBuyVolume = 300000;
    s->MinFixPriceOrderLotVolume = 200;
    s->ExtraFlags = 9;
    s->PriceTick = tick;
    put(s->ListDate, "20200101");
    s->ParValue = 1.0;
    s->SecurityStatus = status;
    s->PositionLimitRatio = 0.5;
    s->UpperLimitPrice = 11.0;
    s->LowerLimitPrice = 9.0;
    s->PriceLimitType = 1;
    s->PreClosePrice = 10.0;
    s->PreIOPV = 1.5;
    s->BondInterest = 0.25;
    return s;
}

// The 360-byte record of the binary cache, laid out field by field.
QByteArray fileRecord(const CMIRUMkplSecurityField &s)
{
    // Starting from zeros fixes the gaps between fields too: bytes 238 to 239, 289 to 295 and 332
    // to 335 must be zero in the file.
    QByteArray r(360, '\0');
    const auto at = [&](int offset, const void *field, int size) { std::memcpy(r.data() + offset, field, size_t(size)); };
    at(0, s.SecurityClass, 9);
    at(9, &s.ExchangeID, 1);
    at(10, s.SecurityID, 31);
    at(41, s.SecurityName, 81);
    at(122, s.ShortSecurityName, 81);
    at(203, s.UnderlyingSecurityID, 31);
    at(234, &s.MarketID, 1);
    at(235, &s.ProductID, 1);
    at(236, &s.SecurityType, 1);
    at(237, &s.OrderUnit, 1);
    at(240, &s.BuyVolumeUnit, 4);
    at(244, &s.MaxLimitOrderBuyVolume, 4);
    at(248, &s.MinLimitOrderBuyVolume, 4);
    at(252, &s.MaxLimitOrderSellVolume, 4);
    at(256, &s.MinLimitOrderSellVolume, 4);
    at(260, &s.MaxFixPriceOrderBuyVolume, 4);
    at(264, &s.MinFixPriceOrderLotVolume, 4);
    at(268, &s.ExtraFlags, 4);
    at(272, &s.PriceTick, 8);
    at(280, s.ListDate, 9);
    at(296, &s.ParValue, 8);
    at(304, &s.SecurityStatus, 8);
    // Sixteen bytes take in this price and the eight bytes after it in the struct. The copy at 336
    // works the same way, so both depend on the order of the struct's members.
    at(312, &s.UpperLimitPrice, 16);
    at(328, &s.PriceLimitType, 4);
    at(336, &s.PreClosePrice, 16);
    at(352, &s.BondInterest, 8);
    return r;
}

QByteArray bigEndian32(quint32 v)
{
    // The first byte is made a QByteArray so that each + appends a byte instead of adding numbers.
    // 0x1A1540E1 becomes 1A 15 40 E1.
    return QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
}

QByteArray datHeader(const QString &header)
{
    // Three words of four bytes: magic, version and the length of the header text in bytes, two
    // per character. The version thus ends at offset 7 and the length starts at offset 8, which
    // the tests for damaged files rely on.
    QByteArray b = bigEndian32(0x1A1540E1) + bigEndian32(1) + bigEndian32(quint32(header.size() * 2));
    // Each character goes out high byte first, so "x" becomes 00 78.
    for (QChar c : header)
        b += char(c.unicode() >> 8), b += char(c.unicode() & 0xff);
    return b;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives a text of its own, so it is not mistaken for an empty
    // one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class SecurityMasterTest : public ::testing::Test
{
protected:
    stocktest::AppEnv env;
    std::unique_ptr<stocktest::StoreProbe> store;
    // Points at the wrapper installed in store, so it is of no use once store has been reset.
    stocktest::RecordingTDApi *td = nullptr;

    void SetUp() override
    {
        // The clock is set before the store exists, so nothing in the store's setup sees the real
        // time.
        setClock(9, 0);
        store = makeStore();
        td = static_cast<stocktest::RecordingTDApi *>(store->getTDApi());
    }
    void TearDown() override
    {
        // The store goes while the clock is still fixed. The empty function then removes the fixed
        // clock, so it does not reach later tests.
        store.reset();
        LanClock::setNowFunction({});
    }

    // A further call plays another start of the program: the new store has an empty map and its
    // own recorder but finds the cache files that an earlier store left in the same environment.
    static std::unique_ptr<stocktest::StoreProbe> makeStore()
    {
        auto s = std::make_unique<stocktest::StoreProbe>();
        s->initPostConstructor();
        s->setTDApi(new stocktest::RecordingTDApi(s.get()));
        // Day and trader line are what a cache is compared with, so they equal the date and group
        // written in these tests.
        s->setLoginTradingDay(kDay);
        s->setTraderLine(QStringLiteral("1001"));
        s->setIsNeedInitTD(false);
        return s;
    }

    // Answers carry the number of the latest request, which is how the slot knows them as part of
    // the running query. The single-security test uses other numbers.
    void answer(CMIRUMkplSecurityField *s, bool last) { store->slot_RspQrySecurity(s, nullptr, td->lastID, last); }

    // One exchange's records, the last flag on the last of them.
    void answerExchange(std::initializer_list<CMIRUMkplSecurityField *> records)
    {
        int i = 0;
        // The counter is raised before the comparison, so the last flag falls on the final record.
        // With an empty list no answer would go out and the query would not move on.
        for (CMIRUMkplSecurityField *s : records)
            answer(s, ++i == int(records.size()));
    }
};

} // namespace

TEST_F(SecurityMasterTest, FullQueryOverThreeExchangesWritesBothCachesByteForByte)
{
    QSignalSpy done(store.get(), &UserData::signal_UpdateAllSecurity);
    QSignalSpy single(store.get(), &UserData::signal_RspQrySecurity);
    env.mark();
    ASSERT_TRUE(store->JudgeAndReq());
    EXPECT_TRUE(store->getQryingAllSecurity());
    // One exchange is asked at a time, and the next request goes out only when the last flag
    // arrives. The growing list shows each step: '4', then '2', then '1'.
    EXPECT_EQ(td->securityExchanges, QList<char>{'4'});

    // The end of an exchange comes with its last stored record...
    answerExchange({security("830001", '4')});
    EXPECT_EQ(td->securityExchanges, (QList<char>{'4', '2'}));
    // ...or with a record already collected, which changes nothing.
    answerExchange({security("000001", '2'), security("300001", '2', "创业", '7', 0, 0.001),
                    security("000001", '2', "后来的")});
    EXPECT_EQ(td->securityExchanges, (QList<char>{'4', '2', '1'}));
    answer(security("600000", '1', "A"), false);                        // a short name of one character
    answer(security("688001", '1', "科创", 'i', 0x2000000), false);      // registration-based STAR share
    answer(security("688002", '1', "思特U", 'i', 0x4000000), false);     // already ends in U
    store->slot_RspQrySecurity(nullptr, nullptr, td->lastID, true);   // ...or with no record at all

    // One signal for the whole query and none per security, although seven records came in.
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(single.count(), 0);
    EXPECT_FALSE(store->getQryingAllSecurity());
    EXPECT_TRUE(store->getIsAllSecInfoQryFinishedOnce());
    const StockSecurityMap &active = store->securities();
    ASSERT_EQ(active.size(), 6);
    const auto shortName = [&](const char *key) {
        return Util::char2QStr(active[QString::fromLatin1(key)].ShortSecurityName);
    };
    // The second 000001 carried another short name, and the first one stayed.
    EXPECT_EQ(shortName("000001_2"), QStringLiteral("短名"));
    EXPECT_EQ(shortName("600000_1"), QStringLiteral("全称证券"));
    EXPECT_EQ(shortName("688001_1"), QStringLiteral("科创-U"));
    EXPECT_EQ(shortName("688002_1"), QStringLiteral("思特U"));
    const QStringList lines = env.newLogLines();
    // The count per exchange includes the repeated 000001, giving 1, 3 and 3. The total counts
    // distinct securities, so it is 6 and not 7.
    for (const char *line : {"查询全市场证券信息...", "北交所证券查询完毕（1条）", "深交所证券查询完毕（3条）",
                             "上交所证券查询完毕（3条）", "证券信息全部查询完毕（总计6条, 20260413_09:00:00）"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    // Day, time and group of the gathered data. The time comes from the fixed clock.
    EXPECT_EQ(store->securityCache(), (QStringList{kDay, QStringLiteral("09:00:00"), QStringLiteral("1001")}));

    // The files are written in the background, so they can be compared only after the writer has
    // finished.
    store->joinSecurityCacheWriter();
    QByteArray dat = datHeader(QStringLiteral("20260413|09:00:00|1001|6|1"));
    // The expected bytes come from the store's own records, so this comparison proves the order
    // and layout of the file. The text file below is compared with fixed values.
    for (const CMIRUMkplSecurityField &s : store->queryingSecurities())
        dat += fileRecord(s);
    EXPECT_EQ(fileBytes(store->getSecInfoDatFilePath()), dat);
    // Lines are sorted by key and the last has no line end. The fifth part is the number of
    // decimals of the tick, 2 for 0.01 and 3 for 0.001. Then come volume unit, minimum buy and
    // sell, maximum buy and sell, market, product and order unit.
    const QString txt = QStringLiteral(
        "20260413|6|1\n"
        "000001|2|短名|a|2|100|101|102|1000000|500000|2|1|1\n"
        "300001|2|创业|a|3|100|101|102|1000000|500000|2|7|1\n"
        "600000|1|全称证券|a|2|100|101|102|1000000|500000|1|1|1\n"
        "688001|1|科创-U|a|2|100|101|102|1000000|500000|1|i|1\n"
        "688002|1|思特U|a|2|100|101|102|1000000|500000|1|i|1\n"
        "830001|4|短名|a|2|100|101|102|1000000|500000|a|1|1");
    EXPECT_EQ(QString::fromUtf8(fileBytes(store->getSecInfoTxtFilePath())), txt);
    const QStringList written = env.newLogLines();
    for (const char *line : {"现货MySecInfo.dat文件已成功打开", "共计6支证券信息准备写入现货MySecInfo.dat文件中",
                             "现货MySecInfo.dat文件更新完毕", "现货MySecInfo.txt文件更新完毕"})
        EXPECT_TRUE(written.contains(QString::fromUtf8(line))) << line;

    // The next start of the day reads the binary cache and skips the query.
    auto next = makeStore();
    // A value that no file holds, so the 6 below must have been set by the reader.
    int count = -1;
    ASSERT_TRUE(next->vReadSecInfoDatFile(count));
    EXPECT_EQ(count, 6);
    EXPECT_EQ(next->securityCache(), store->securityCache());
    ASSERT_EQ(next->securities().keys(), active.keys());
    const CMIRUMkplSecurityField &read = next->securities()[QStringLiteral("300001_2")];
    const CMIRUMkplSecurityField &orig = active[QStringLiteral("300001_2")];
    // Both sides go through fileRecord(), which limits the comparison to the fields that the file
    // stores.
    EXPECT_EQ(fileRecord(read), fileRecord(orig));
    // Fields the file leaves out are rebuilt.
    EXPECT_EQ(read.MinMarketOrderBuyVolume, 1);
    EXPECT_EQ(read.MaxMarketOrderBuyVolume, orig.MaxLimitOrderBuyVolume);
    EXPECT_EQ(read.SellVolumeUnit, orig.BuyVolumeUnit);
    EXPECT_EQ(read.FixPriceVolumeUnit, orig.BuyVolumeUnit);
    EXPECT_EQ(read.MaxMarketOrderSellVolume, orig.MaxLimitOrderSellVolume);
    EXPECT_EQ(read.MaxFixPriceOrderVolume, orig.MaxFixPriceOrderBuyVolume);
    EXPECT_EQ(read.FixPriceOrderFlag, 1);
    EXPECT_EQ(read.PositionLimitRatio, 0.0);
    env.mark();
    // The header has today's date, the same group and 09:00:00, a time late enough to hold all
    // day, so no exchange is asked.
    EXPECT_FALSE(next->JudgeAndReq());
    EXPECT_EQ(static_cast<stocktest::RecordingTDApi *>(next->getTDApi())->securityExchanges.size(), 0);
    EXPECT_TRUE(env.newLogLines().contains(
        QStringLiteral("证券信息缓存文件校验通过，跳过查询请求（20260413 09:00:00 1001）")));

    // The text cache fills the map but never stands in for the day's query.
    auto fromText = makeStore();
    // The text header has a day, a count and a 1 but neither time nor group, so nothing in it
    // could pass the check that the binary header passes.
    ASSERT_TRUE(fromText->vReadSecInfoTxtFile(count));
    EXPECT_EQ(count, 6);
    EXPECT_EQ(fromText->securities().size(), 6);
    EXPECT_DOUBLE_EQ(fromText->securities()[QStringLiteral("300001_2")].PriceTick, 0.001);
    EXPECT_TRUE(fromText->JudgeAndReq());
}

TEST_F(SecurityMasterTest, ACacheStandsInForTheQueryOnlyForItsDayGroupAndTime)
{
    struct Case
    {
        const char *date, *time, *group;
        int nowH, nowM;
        bool skipped, timerStops;
    };
    // The second and third rows differ only in the present time, 08:20 against 08:35, so the
    // trigger time lies between them. An empty time counts as no cache at all.
    const Case cases[] = {
        {"20260413", "08:40:00", "1001", 15, 0, true, true},    // gathered after the trigger time: all day
        {"20260413", "08:00:00", "1001", 8, 20, true, false},   // gathered before it: until then only
        {"20260413", "08:00:00", "1001", 8, 35, false, false},
        {"20260413", "08:40:00", "PROD", 10, 0, false, false},  // another node group
        {"20260410", "08:40:00", "1001", 10, 0, false, false},  // another trading day
        {"20260413", "", "1001", 10, 0, false, false},
    };
    for (const Case &c : cases) {
        // A new store per row, since the finished flag and the timer would otherwise carry over
        // from the row before.
        auto s = makeStore();
        setClock(c.nowH, c.nowM);
        // Only the description is set and the map stays empty: the decision rests on date, time
        // and group alone.
        s->setSecurityCache(QString::fromLatin1(c.date), QString::fromLatin1(c.time), QString::fromLatin1(c.group));
        // The timer has to run before the decision, because stopping it is one of the results to
        // be checked.
        s->dailyTimerStart();
        EXPECT_EQ(s->JudgeAndReq(), !c.skipped) << c.date << " " << c.time << " " << c.group;
        EXPECT_EQ(s->getIsAllSecInfoQryFinishedOnce(), c.skipped) << c.time;
        // In the second row the query is skipped but the timer goes on, since that cache holds
        // only until the trigger time.
        EXPECT_EQ(s->dailyTimerActive(), !c.timerStops) << c.time;
    }
}

TEST_F(SecurityMasterTest, AQueryBeforeTheTriggerTimeMergesAndOneAfterItReplaces)
{
    const auto fullQuery = [&](const char *name) {
        ASSERT_TRUE(store->JudgeAndReq());
        // The exchanges are answered in the order in which the store asks for them, with one
        // record each, so each record is also the last of its exchange.
        answerExchange({security("830001", '4', name)});
        answerExchange({security("000001", '2', name)});
        answerExchange({security("600000", '1', name)});
    };
    // No answer contains this security. If it survives, the query was merged; if it is gone, the
    // map was replaced.
    store->addSecurity("999999", '1', 0.01);
    store->dailyTimerStart();
    setClock(7, 50);
    fullQuery("早上");
    EXPECT_TRUE(store->securities().contains(QStringLiteral("999999_1")));
    EXPECT_TRUE(store->dailyTimerActive());
    // Waits for the files of the first query before the second one writes its own.
    store->joinSecurityCacheWriter();

    // The counter's second answer of the day replaces the first one.
    setClock(8, 40);
    // The cache of 07:50 has the right day and group but was gathered before the trigger time. At
    // 08:40 it no longer counts, and the query goes out again.
    fullQuery("开盘");
    EXPECT_FALSE(store->securities().contains(QStringLiteral("999999_1")));
    EXPECT_EQ(store->securities().size(), 3);
    EXPECT_EQ(Util::char2QStr(store->securities()[QStringLiteral("000001_2")].ShortSecurityName),
              QStringLiteral("开盘"));
    // Data gathered after the trigger time holds for the day, so the timer has nothing left to do.
    EXPECT_FALSE(store->dailyTimerActive());
    store->joinSecurityCacheWriter();
    // The count of 3 shows that the marker security has left the file as well as the map.
    EXPECT_TRUE(QString::fromUtf8(fileBytes(store->getSecInfoTxtFilePath())).startsWith(QStringLiteral("20260413|3|1\n")));
}

TEST_F(SecurityMasterTest, ASingleSecurityAnswerAddsOrRefreshesItsKeyAtOnce)
{
    QSignalSpy single(store.get(), &UserData::signal_RspQrySecurity);
    // No full query is running, so the record goes straight into the map and is signalled with its
    // key and request id. The second answer for the same key overwrites the first.
    store->slot_RspQrySecurity(security("600000", '1', "第一"), nullptr, 7, true);
    store->slot_RspQrySecurity(security("600000", '1', "第二"), nullptr, 8, true);
    ASSERT_EQ(single.count(), 2);
    EXPECT_EQ(single.at(1).at(0).toString(), QStringLiteral("600000_1"));
    EXPECT_EQ(single.at(1).at(1).toInt(), 8);
    EXPECT_EQ(Util::char2QStr(store->securities()[QStringLiteral("600000_1")].ShortSecurityName),
              QStringLiteral("第二"));
}

TEST_F(SecurityMasterTest, AQueryThatCannotBeSentIsRetriedByTheMinuteTick)
{
    setClock(8, 0);
    td->securityResult = -2;
    env.mark();
    // The return value says that a query was needed, not that it was sent. The flag checked next
    // tells the two apart.
    EXPECT_TRUE(store->JudgeAndReq());
    EXPECT_FALSE(store->getQryingAllSecurity());
    EXPECT_TRUE(env.newLogLines().join('\n').contains(QStringLiteral("证券信息查询请求发送失败")));

    td->securityResult = 0;
    store->vslot_timeoutReqQryAllSec();   // before the trigger time, yet a retry
    // The recorder lists the failed attempt too, so the second '4' is the retry.
    EXPECT_EQ(td->securityExchanges, (QList<char>{'4', '4'}));
    EXPECT_TRUE(store->getQryingAllSecurity());

    // A failure between exchanges ends the query too.
    td->securityResult = -3;
    answerExchange({security("830001", '4')});
    EXPECT_FALSE(store->getQryingAllSecurity());
    td->securityResult = 0;
    store->vslot_timeoutReqQryAllSec();
    // The retry starts over at '4' instead of going on at '2', so a query is never pieced together
    // from two attempts.
    EXPECT_EQ(td->securityExchanges.last(), '4');
    EXPECT_TRUE(store->getQryingAllSecurity());
    // Once the query runs, the tick before the trigger time leaves it alone.
    const int sent = td->securityExchanges.size();
    store->vslot_timeoutReqQryAllSec();
    EXPECT_EQ(td->securityExchanges.size(), sent);
}

// ---------------------------------------------------------------- reading untrusted cache files

TEST_F(SecurityMasterTest, BinaryCachesThatDoNotAddUpAreRefused)
{
    std::vector<secinfocache::PlatformRecord> two(2);
    for (size_t i = 0; i < two.size(); ++i) {
        std::unique_ptr<CMIRUMkplSecurityField> s(security(i ? "600001" : "600000", '1'));
        // The records are built from the platform's struct byte by byte. The temporary is freed at
        // the end of each round.
        std::memcpy(two[i].data(), s.get(), sizeof *s);
    }
    // The header's count can be chosen freely while the data stays at two records, so the two can
    // be made to disagree.
    const auto dat = [&](int count, const char *date = "20260413") {
        secinfocache::Header h{QString::fromLatin1(date), QStringLiteral("09:00:00"), QStringLiteral("1001"), count, 1};
        return secinfocache::datBytes(h, two);
    };
    QByteArray unterminated = dat(2);
    // The last record starts 360 bytes before the end, and its name takes 81 bytes from offset 41.
    std::memset(unterminated.data() + unterminated.size() - 360 + 41, 'A', 81);   // a name without its NUL
    QByteArray hugeHeader = datHeader(QStringLiteral("x"));
    // Replaces the length word at offset 8 with a value close to two gigabytes, far more than the
    // file holds.
    hugeHeader.replace(8, 4, bigEndian32(0x7ffffff0));
    struct Case
    {
        const char *what;
        QByteArray bytes;
        bool accepted;
        int count;
        int records;   // left in the map
    };
    // A count of 0 turns the comparison off, so both records are accepted and 0 is reported. In
    // the row with four header parts, the last 720 bytes are the two records of 360.
    const Case cases[] = {
        {"as written", dat(2), true, 2, 2},
        {"no expected count", dat(0), true, 0, 2},
        {"count says three", dat(3), false, 3, 0},
        {"four header parts", datHeader(QStringLiteral("20260413|09:00:00|1001|2")) + dat(2).right(720), false, 0, 0},
        {"torn last record", dat(2).chopped(1), false, 0, 0},
        {"another magic", QByteArray("\x1A\x15\x40\xE2", 4) + dat(2).mid(4), false, 0, 0},
        {"another version", dat(2).replace(7, 1, "\x02", 1), false, 0, 0},
        {"header longer than the file", hugeHeader, false, 0, 0},
        {"empty", QByteArray(), false, 0, 0},
        {"name without its end", unterminated, true, 2, 2},
    };
    for (const Case &c : cases) {
        auto s = makeStore();
        // This security is there before the read and tells whether a refusal left the map alone.
        s->addSecurity("999999", '1', 0.01);
        writeFile(s->getSecInfoDatFilePath(), c.bytes);
        int count = -1;
        EXPECT_EQ(s->vReadSecInfoDatFile(count), c.accepted) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
        // An accepted read adds to the map: 2 records and the earlier one make 3. The count of
        // three is noticed only after the header was read and leaves 0. The other refusals come
        // earlier and leave the 1.
        const int expected = c.accepted ? c.records + 1 : (c.count ? 0 : 1);   // a refused count empties the map
        EXPECT_EQ(s->securities().size(), expected) << c.what;
        // strnlen returns the full size when it finds no NUL, so a smaller result proves that the
        // name was ended on reading.
        for (const CMIRUMkplSecurityField &r : s->securities())
            EXPECT_LT(strnlen(r.SecurityName, sizeof r.SecurityName), sizeof r.SecurityName) << c.what;
    }
}

TEST_F(SecurityMasterTest, TextCachesAreReadLenientlyButNeverPastTheirFields)
{
    struct Case
    {
        const char *what;
        const char *text;
        bool accepted;
        int count, records;
    };
    // Without a header line the count is 0 and is not compared. A count that disagrees refuses the
    // file but keeps the record already read, where the binary reader empties the map. Lines with
    // fewer than three parts are left out of the comparison, so one good line still matches a
    // count of 1.
    const Case cases[] = {
        {"three parts", "20260413|1|1\n600000|1|浦发银行", true, 1, 1},
        {"no header line", "600000|1|浦发银行|a|2|100|100", true, 0, 1},
        {"Windows line ends", "20260413|2|1\r\n600000|1|浦发|a|2|100|101|102|1000|2000|1|1|1\r\n000001|2|平安|a|3\r\n",
         true, 2, 2},
        {"count disagrees", "20260413|5|1\n600000|1|浦发银行", false, 5, 1},
        {"a line without a bar ends the file", "20260413|1|1\n600000|1|浦发\nend\n000001|2|平安", true, 1, 1},
        {"id longer than its field", "20260413|1|1\n6000000000000000000000000000000|1|浦发", false, 0, 0},
        {"a volume that is no number", "20260413|1|1\n600000|1|浦发|a|2|1x0", false, 0, 0},
        {"short lines are skipped", "20260413|1|1\n600000|1\n000001|2|平安", true, 1, 1},
    };
    for (const Case &c : cases) {
        auto s = makeStore();
        writeFile(s->getSecInfoTxtFilePath(), QByteArray(c.text));
        int count = -1;
        EXPECT_EQ(s->vReadSecInfoTxtFile(count), c.accepted) << c.what;
        EXPECT_EQ(count, c.count) << c.what;
        EXPECT_EQ(s->securities().size(), c.records) << c.what;
    }

    // One file with lines of 3, 7 and 13 parts shows which values are read and which are filled in
    // when a part is missing. The last line ends in a bare carriage return.
    auto s = makeStore();
    writeFile(s->getSecInfoTxtFilePath(),
              QByteArray("20260413|3|1\n600000|1| 浦发 \n600001|1|邯郸|a|2|100|200\n000001|2|平安|a|9|100|200|300|400|500|2|7|1\r"));
    int count = 0;
    ASSERT_TRUE(s->vReadSecInfoTxtFile(count));
    const CMIRUMkplSecurityField &three = s->securities()[QStringLiteral("600000_1")];
    // The single name in the line serves as both names, without the spaces around it.
    EXPECT_EQ(Util::char2QStr(three.SecurityName), QStringLiteral("浦发"));
    EXPECT_EQ(Util::char2QStr(three.ShortSecurityName), QStringLiteral("浦发"));
    // With no part for the tick it becomes 0.001, and both maximum volumes become 1000000.
    EXPECT_DOUBLE_EQ(three.PriceTick, 0.001);
    EXPECT_EQ(three.MaxLimitOrderBuyVolume, 1000000);
    EXPECT_EQ(three.MaxLimitOrderSellVolume, 1000000);
    const CMIRUMkplSecurityField &seven = s->securities()[QStringLiteral("600001_1")];
    // The fifth part is 2, which gives a tick of 0.01.
    EXPECT_DOUBLE_EQ(seven.PriceTick, 0.01);
    EXPECT_EQ(seven.BuyVolumeUnit, 100);
    EXPECT_EQ(seven.MinLimitOrderBuyVolume, 200);
    EXPECT_EQ(seven.MinLimitOrderSellVolume, 200);   // fewer than ten parts: the minimum sell volume follows
    const CMIRUMkplSecurityField &full = s->securities()[QStringLiteral("000001_2")];
    // The 9 in this line is not taken as nine decimals; the tick is the same 0.001 as for a
    // missing part.
    EXPECT_DOUBLE_EQ(full.PriceTick, 0.001);
    // In the file the two minimums come before the two maximums, buy before sell: 200, 300, 400,
    // 500.
    EXPECT_EQ(full.MinLimitOrderSellVolume, 300);
    EXPECT_EQ(full.MaxLimitOrderBuyVolume, 400);
    EXPECT_EQ(full.MaxLimitOrderSellVolume, 500);
    EXPECT_EQ(full.MarketID, '2');
    EXPECT_EQ(full.ProductID, '7');
    EXPECT_EQ(full.OrderUnit, '1');
    // The day in the text header is not kept as the cache's day. With all three parts empty, the
    // store still asks for the day's full query.
    EXPECT_EQ(s->securityCache(), (QStringList{QString(), QString(), QString()}));
}

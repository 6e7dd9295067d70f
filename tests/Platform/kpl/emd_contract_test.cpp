// Contract of the enhanced market-data library: one object per exchange.

#include "VaEMdApi.h"
#include "mdva_test_support.h"

#include <cstddef>
#include <cstring>
#include <deque>

using namespace VAEMDAPI;
using mdvatest::fromGbk;

namespace {

struct Ev {
    std::string kind;
    int reason = 0;
    std::string security;
    char exchange = 0;
    double last = 0;
    int updateTime = 0;
    int64_t volume = 0;
    double bidPrice1 = 0;
    int64_t bidVolume1 = 0;
    int64_t askVolume1 = 0;
};

class Spi : public VaEMdSpi {
public:
    mdvatest::Recorder<Ev> rec;
    void OnFrontConnected() override { rec.add({"connected"}); }
    void OnFrontDisconnected(int reason) override { rec.add({"disconnected", reason}); }
    void OnRtnEnhancedMarketData(VaEnhancedMarketDataField *p) override
    {
        // Read through the offsets callers rely on, not the member names.
        const char *raw = reinterpret_cast<const char *>(p);
        Ev e{"quote"};
        e.security = std::string(raw, strnlen(raw, 31));
        e.exchange = raw[31];
        std::memcpy(&e.volume, raw + 32, 8);
        std::memcpy(&e.last, raw + 48, 8);
        std::memcpy(&e.updateTime, raw + 88, 4);
        std::memcpy(&e.bidPrice1, raw + 56, 8);
        std::memcpy(&e.bidVolume1, raw + 72, 8);
        std::memcpy(&e.askVolume1, raw + 80, 8);
        rec.add(e);
    }
};

auto kindIs(const char *kind) { return [kind](const Ev &e) { return e.kind == kind; }; }

class EnhancedTest : public mdvatest::BrokerTest {
protected:
    void TearDown() override
    {
        for (VaEMdApi *a : apis)
            a->Release();
    }
    VaEMdApi *start(Spi &spi, const char *front, char exchange)
    {
        VaEMdApi *a = VaEMdApi::CreateVaEMdApi();
        apis.push_back(a);
        a->RegisterSpi(&spi);
        a->RegisterFront(front, exchange);
        EXPECT_EQ(a->Init(), 0);
        return a;
    }
    // Callback objects outlive the library threads: they die after TearDown's Release.
    Spi &newSpi() { return spis.emplace_back(); }
    std::vector<VaEMdApi *> apis;
    std::deque<Spi> spis;
};

TEST_F(EnhancedTest, EachExchangeConnectsToItsOwnFrontOnALibraryThread)
{
    Spi &sh = newSpi(), &sz = newSpi(), &hk = newSpi(), &wrongKind = newSpi();
    start(sh, kEmdShFront, '1');
    start(sz, kEmdSzFront, '2');
    start(hk, kEmdShFront, '3');            // no enhanced service for Hong Kong
    start(wrongKind, kMdFront, '1');        // a level-1 front is no enhanced front
    EXPECT_TRUE(sh.rec.waitCount(kindIs("connected"), 1));
    EXPECT_TRUE(sz.rec.waitCount(kindIs("connected"), 1));
    EXPECT_FALSE(sh.rec.sawMainThread());
    EXPECT_FALSE(hk.rec.waitCount(kindIs("connected"), 1, 200));
    EXPECT_FALSE(wrongKind.rec.waitCount(kindIs("connected"), 1, 50));
}

TEST_F(EnhancedTest, SubscriptionDeliversQuotesAtTheAgreedOffsets)
{
    Spi &spi = newSpi();
    VaEMdApi *a = start(spi, kEmdShFront, '1');
    ASSERT_TRUE(spi.rec.waitCount(kindIs("connected"), 1));
    ASSERT_EQ(a->SubscribeMarketData("600100"), 0);
    ASSERT_TRUE(spi.rec.waitCount(kindIs("quote"), 1));   // current quote at once
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 12.90));
    ASSERT_TRUE(spi.rec.waitCount([](const Ev &e) { return e.kind == "quote" && std::abs(e.last - 12.90) < 1e-9; }, 1));
    Ev e = spi.rec.all().back();
    EXPECT_EQ(e.security, "600100");
    EXPECT_EQ(e.exchange, '1');
    // hhmmss*1000 + ms: at most 235959999, and its seconds and minutes below 60.
    EXPECT_LE(e.updateTime, 235959999);
    EXPECT_LT(e.updateTime / 1000 % 100, 60);
    EXPECT_LT(e.updateTime / 100000 % 100, 60);

    ASSERT_EQ(a->UnSubscribeMarketData("600100"), 0);
    size_t before = spi.rec.count(kindIs("quote"));
    kplsim::Control::setQuote("600100", '1', 12.95);
    EXPECT_FALSE(spi.rec.waitCount(kindIs("quote"), before + 1, 200));
}

TEST_F(EnhancedTest, BadSubscriptionsAreRefusedWithAChineseText)
{
    Spi &spi = newSpi();
    VaEMdApi *notYet = start(spi, "tcp://127.0.0.1:1", '1');
    EXPECT_EQ(notYet->SubscribeMarketData("600100"), VA_EMD_ERR_NOT_CONNECTED);

    Spi &spi2 = newSpi();
    VaEMdApi *a = start(spi2, kEmdShFront, '1');
    ASSERT_TRUE(spi2.rec.waitCount(kindIs("connected"), 1));
    char over[40];
    std::memset(over, '6', sizeof over);
    struct Case {
        const char *what;
        const char *id;
        int code;
        const char *text;
    } cases[] = {
        {"over-long", over, VA_EMD_ERR_BAD_FIELD, "证券代码超长或未以空字符结尾"},
        {"null", nullptr, VA_EMD_ERR_NULL_ARG, "证券代码为空"},
        {"empty", "", VA_EMD_ERR_NULL_ARG, "证券代码为空"},
        {"unknown", "999999", VA_EMD_ERR_UNKNOWN_SECURITY, "证券代码不存在"},
        {"other exchange", "000100", VA_EMD_ERR_UNKNOWN_SECURITY, "证券代码不存在"},
    };
    for (const Case &c : cases) {
        int r = a->SubscribeMarketData(c.id);
        EXPECT_EQ(r, c.code) << c.what;
        EXPECT_EQ(fromGbk(VaEMdApi::GetErrorText(r)).toStdString(), c.text) << c.what;
    }
    kplsim::Control::setQuote("000100", '2', 21.70);
    EXPECT_FALSE(spi2.rec.waitCount(kindIs("quote"), 1, 200));
}

TEST_F(EnhancedTest, DisconnectAndReconnectFollowTheFront)
{
    Spi &spi = newSpi();
    VaEMdApi *a = start(spi, kEmdSzFront, '2');
    ASSERT_TRUE(spi.rec.waitCount(kindIs("connected"), 1));
    ASSERT_EQ(a->SubscribeMarketData("000100"), 0);
    ASSERT_TRUE(kplsim::Control::dropFront(kEmdSzFront));
    ASSERT_TRUE(spi.rec.waitCount(kindIs("disconnected"), 1));
    EXPECT_EQ(a->SubscribeMarketData("000100"), VA_EMD_ERR_NOT_CONNECTED);
    ASSERT_TRUE(kplsim::Control::restoreFront(kEmdSzFront));
    ASSERT_TRUE(spi.rec.waitCount(kindIs("connected"), 2));
    // Subscriptions do not survive the connection.
    size_t before = spi.rec.count(kindIs("quote"));
    kplsim::Control::setQuote("000100", '2', 21.80);
    EXPECT_FALSE(spi.rec.waitCount(kindIs("quote"), before + 1, 200));
    EXPECT_EQ(a->SubscribeMarketData("000100"), 0);
}

} // namespace

TEST_F(EnhancedTest, ASealAtTheUpperLimitShrinksStepByStepThenReopens)
{
    Spi &spi = newSpi();
    VaEMdApi *a = start(spi, kEmdShFront, '1');
    ASSERT_TRUE(spi.rec.waitCount(kindIs("connected"), 1));
    ASSERT_EQ(a->SubscribeMarketData("600100"), 0);
    ASSERT_TRUE(spi.rec.waitCount(kindIs("quote"), 1));
    for (int64_t sealed : {900000, 600000, 300000}) {
        ASSERT_TRUE(kplsim::Control::setSealedLimitUp("600100", '1', sealed));
        ASSERT_TRUE(spi.rec.waitCount([sealed](const Ev &e) { return e.kind == "quote" && e.bidVolume1 == sealed; }, 1));
        const Ev e = spi.rec.all().back();
        EXPECT_DOUBLE_EQ(e.bidPrice1, e.last);   // bid 1 at the limit the last price sits on
        EXPECT_EQ(e.askVolume1, 0);
    }
    ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', 12.50));
    ASSERT_TRUE(spi.rec.waitCount([](const Ev &e) { return e.kind == "quote" && std::abs(e.last - 12.50) < 1e-9; }, 1));
    EXPECT_GT(spi.rec.all().back().askVolume1, 0);
    EXPECT_FALSE(kplsim::Control::setSealedLimitUp("600100", '1', -1));
    EXPECT_FALSE(kplsim::Control::setSealedLimitUp("999999", '1', 100));
}

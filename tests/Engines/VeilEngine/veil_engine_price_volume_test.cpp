// The price and the volume of a child order, and the log lines of the
// failed calculations.

#include "veil_engine_fixture.h"

#include <climits>
#include <set>

namespace veiltest {
namespace {

class VeilEnginePriceVolumeTest : public VeilEngineTest {
protected:
    // A sub task on a security of its own, not started.
    std::shared_ptr<MyVeilEngine> make(char direction, const IcebergParamField &p, const MyIcebergSecInfo &security)
    {
        const std::string key = "6" + std::to_string(10000 + ++m_securities) + "_1";
        caller.securities[key] = security;
        caller.setQuote(key, book(key));
        const int id = addOne(direction, 1000, p, key);
        return task(id);
    }

    // A quote whose bid 1 is the price.
    static IcebergMarketDataField bidAt(double price)
    {
        IcebergMarketDataField q = book();
        q.BidPrice1 = price;
        return q;
    }

    int m_securities = 0;
};

IcebergParamField buyFloat(int priceType, int unit, double value)
{
    IcebergParamField p = params();
    p.BuyPriceType = priceType;
    p.BuyFloatUnit = unit;
    p.BuyFloatValue = value;
    return p;
}

TEST_F(VeilEnginePriceVolumeTest, Prices)
{
    MyIcebergSecInfo noTick = mainBoard(0.0);
    MyIcebergSecInfo noLimits = mainBoard();
    noLimits.PriceLimitFlag = 0;
    IcebergParamField sellDown = params();
    sellDown.SellFloatValue = -2;
    struct Case {
        const char *name;
        char direction;
        IcebergParamField param;
        MyIcebergSecInfo security;
        double bid;
        double price;
    };
    const Case cases[] = {
        {"two ticks up", '0', buyFloat(2, 1, 2), mainBoard(), 10.00, 10.02},
        {"one tick down", '0', buyFloat(2, 1, -1), mainBoard(), 10.00, 9.99},
        {"no float", '0', buyFloat(2, 1, 0), mainBoard(), 10.00, 10.00},
        {"amount below a tick moves one tick", '0', buyFloat(2, 0, 0.004), mainBoard(), 10.00, 10.01},
        {"percent", '0', buyFloat(2, 2, 0.3), mainBoard(), 10.00, 10.03},
        {"unknown unit moves one tick", '0', buyFloat(2, 7, 5), mainBoard(), 10.00, 10.01},
        {"half a tick rounds away from zero", '0', buyFloat(2, 0, 0), mainBoard(), 10.005, 10.01},
        {"no tick: no rounding", '0', buyFloat(2, 0, 0.004), noTick, 10.00, 10.004},
        {"last price", '0', buyFloat(0, 1, 1), mainBoard(), 10.00, 10.01},
        {"ask 5", '0', buyFloat(10, 1, 0), mainBoard(), 10.00, 10.05},
        {"above the upper limit", '0', buyFloat(2, 1, 5), mainBoard(), 10.99, 11.00},
        {"above the upper limit without limits", '0', buyFloat(2, 1, 5), noLimits, 10.99, 11.04},
        {"sell from ask 1, two ticks down", '1', sellDown, mainBoard(), 10.00, 9.99},
        {"margin buy", 'i', buyFloat(2, 1, 1), mainBoard(), 10.00, 10.01},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = make(c.direction, c.param, c.security);
        EXPECT_NEAR(t->CalcInsertPrice(bidAt(c.bid)), c.price, 1e-9);
    }
}

TEST_F(VeilEnginePriceVolumeTest, PricesThatCannotBeMade)
{
    struct Case {
        const char *name;
        int priceType;
        double bid;
        char direction;
        const char *line;
    };
    const Case cases[] = {
        {"no bid", 2, 0.0, '0', " CalcInsertPrice对应档位价格无效(0.000000)"},
        {"custom price", 12, 10.0, '0', " CalcInsertPrice对应档位价格无效(0.000000)"},
        {"limit-up price", 14, 10.0, '0', " CalcInsertPrice对应档位价格无效(0.000000)"},
        {"market price", 3, 10.0, '0', " CalcInsertPrice对应档位价格无效(0.000000)"},
        {"no direction", 2, 10.0, 'x', " CalcInsertPrice校验买卖方向无效"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = make(c.direction, buyFloat(c.priceType, 1, 0), mainBoard());
        caller.clear();
        EXPECT_EQ(t->CalcInsertPrice(bidAt(c.bid)), 0.0);
        const std::string line = "[#" + std::to_string(t->SubTaskID()) + "] " + t->SecurityKey() + c.line;
        EXPECT_EQ(caller.fileLogUtf8(), std::vector<std::string>{line});
        ASSERT_EQ(caller.userLogUtf8().size(), 1u);
        EXPECT_EQ(caller.userLogUtf8()[0].substr(8), line);
    }

    const auto t = make('0', params(), mainBoard());
    caller.securities.clear();
    api->OnTDDataCleared(true);
    api->waitIdle();
    caller.clear();
    EXPECT_EQ(t->CalcInsertPrice(book()), 0.0);
    EXPECT_TRUE(hasLine(caller.fileLogUtf8(), " CalcInsertPrice获取证券信息失败"));
    t->nLastLogCode = 0;   // the same code would not be written twice in a row
    EXPECT_EQ(t->CalcInsertVolume(1000, 10.0), 0);
    EXPECT_TRUE(hasLine(caller.fileLogUtf8(), " CalcInsertVolume获取证券信息失败"));
}

TEST_F(VeilEnginePriceVolumeTest, RepeatedFailuresAreLoggedOnce)
{
    const auto t = make('0', params(), mainBoard());
    caller.clear();
    t->CalcInsertPrice(bidAt(0));
    t->CalcInsertPrice(bidAt(0));
    EXPECT_EQ(caller.fileLog().size(), 1u);
    caller.setMoney(0);
    t->CalcInsertVolume(1000, 10.0);   // another code in between
    t->CalcInsertPrice(bidAt(0));
    EXPECT_EQ(countLines(caller.fileLogUtf8(), "对应档位价格无效"), 2);
    EXPECT_EQ(countLines(caller.fileLogUtf8(), " CalcInsertVolume预估可用资金不足(0.000000)"), 1);
    // The funds line goes to the log only.
    EXPECT_FALSE(hasLine(caller.userLogUtf8(), "资金不足"));
}

TEST_F(VeilEnginePriceVolumeTest, Volumes)
{
    MyIcebergSecInfo star = mainBoard(0.01, 200, 1);
    star.KindFlags[7] = 1;
    MyIcebergSecInfo bare = mainBoard(0.01, 0, 0);   // no minimum, no unit
    struct Case {
        const char *name;
        char direction;
        MyIcebergSecInfo security;
        int lo, hi;
        int remaining;
        double money;
        int available;
        int volume;
    };
    const Case cases[] = {
        {"bounds below the minimum", '0', mainBoard(), 0, 0, 1000, 1e8, 0, 100},
        {"fixed bounds", '0', mainBoard(), 300, 300, 1000, 1e8, 0, 300},
        {"remainder below the bounds, in lots", '0', mainBoard(), 300, 300, 250, 1e8, 0, 200},
        {"STAR: the whole remainder when too little would be left", '0', star, 300, 300, 350, 1e8, 0, 350},
        {"affordable 999", '0', mainBoard(), 0, 0, 1000, 10000, 0, 100},
        {"affordable 999 under bounds of 2000", '0', mainBoard(), 2000, 2000, 5000, 10000, 0, 900},
        {"affordable beyond 32 bits", '0', mainBoard(), 0, 0, 1000, 1e15, 0, 100},
        {"buy to return pays with money too", 'l', mainBoard(), 0, 0, 1000, 10000, 0, 100},
        {"sell the whole small position", '1', mainBoard(), 0, 0, 1000, 0, 50, 50},
        {"sell within the position", '1', mainBoard(), 0, 0, 1000, 0, 150, 100},
        {"sell to repay", 'k', mainBoard(), 0, 0, 1000, 0, 70, 70},
        {"short sell: only the minimum", 'j', mainBoard(), 300, 300, 1000, 0, 0, 300},
        {"margin buy: only the minimum", 'i', mainBoard(), 300, 300, 1000, 0, 0, 300},
        {"no minimum and no unit", '0', bare, 50, 50, 1000, 1e8, 0, 50},
        {"nothing remains", '0', mainBoard(), 0, 0, 0, 1e8, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = make(c.direction, params(c.lo, c.hi), c.security);
        caller.setMoney(c.money);
        caller.setAvailable(t->SecurityKey(), c.available);
        EXPECT_EQ(t->CalcInsertVolume(c.remaining, 10.0), c.volume);
    }
}

TEST_F(VeilEnginePriceVolumeTest, VolumesThatCannotBeMade)
{
    struct Case {
        const char *name;
        char direction;
        int remaining;
        double money;
        int available;
        const char *line;
        bool posted;
    };
    const Case cases[] = {
        {"no money", '0', 1000, 0.0, 0, " CalcInsertVolume预估可用资金不足(0.000000)", false},
        {"money for less than the minimum", '0', 1000, 500.0, 0, " CalcInsertVolume预估委托数量49小于最小单笔数量100", true},
        {"no position", '1', 1000, 0, 0, " CalcInsertVolume预估可用持仓数量为0(0)", false},
        {"remainder below the minimum, position larger", '1', 60, 0, 500,
         " CalcInsertVolume预估委托数量小于单笔最小报单数量且小于可用数量", true},
        {"short sell of less than the minimum", 'j', 60, 0, 0, " CalcInsertVolume预估委托数量60小于最小单笔数量100", true},
        {"no direction", 'x', 1000, 1e8, 0, " CalcInsertVolume校验买卖方向无效", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = make(c.direction, params(), mainBoard());
        caller.setMoney(c.money);
        caller.setAvailable(t->SecurityKey(), c.available);
        caller.clear();
        EXPECT_EQ(t->CalcInsertVolume(c.remaining, 10.0), 0);
        const std::string line = "[#" + std::to_string(t->SubTaskID()) + "] " + t->SecurityKey() + c.line;
        EXPECT_EQ(caller.fileLogUtf8(), std::vector<std::string>{line});
        EXPECT_EQ(caller.userLogUtf8().size(), c.posted ? 1u : 0u);
    }
}

TEST_F(VeilEnginePriceVolumeTest, CreditDirectionsAskNeitherMoneyNorPosition)
{
    for (char direction : {'i', 'j'}) {
        const auto t = make(direction, params(), mainBoard());
        const int money = caller.moneyEstimates(), position = caller.availableAsks();
        EXPECT_EQ(t->CalcInsertVolume(1000, 10.0), 100);
        EXPECT_EQ(caller.moneyEstimates(), money);
        EXPECT_EQ(caller.availableAsks(), position);
    }
}

TEST_F(VeilEnginePriceVolumeTest, RandomVolumesStayInWholeLotsWithinTheBounds)
{
    const auto t = make('0', params(200, 800), mainBoard());
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        const int v = t->CalcInsertVolume(500, 10.0);
        ASSERT_EQ(v % 100, 0) << v;
        ASSERT_GE(v, 200);
        ASSERT_LE(v, 500);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{200, 300, 400, 500}));

    // The same seed draws the same volumes.
    auto drawTen = [](uint32_t seed) {
        FakeIcebergCaller c;
        c.securities["600000_1"] = mainBoard();
        auto *api = new VeilEngineApiImpl([] { return at(10, 0, 0); }, seed);
        api->RegisterSpi(&c);
        api->Init();
        IcebergSubTaskField s;
        s.MainTaskID = api->GetNextMainTaskID();
        s.SubTaskID = api->GetNextSubTaskID();
        std::strcpy(s.SecurityKey, "600000_1");
        s.Direction = '0';
        s.TotalVolume = 1000;
        s.Param = params(100, 1000);
        IcebergMainTaskField m;
        m.MainTaskID = s.MainTaskID;
        api->AddMainTask(m, {s});
        std::vector<int> v;
        for (int i = 0; i < 10; ++i)
            v.push_back(api->manager()->FindTask(s.SubTaskID)->CalcInsertVolume(1000, 10.0));
        api->Release();
        return v;
    };
    EXPECT_EQ(drawTen(7), drawTen(7));
    EXPECT_NE(drawTen(7), drawTen(8));
}

TEST_F(VeilEnginePriceVolumeTest, IsPriceBeyondFollowsTheSide)
{
    EXPECT_TRUE(make('0', params(), mainBoard())->IsPriceBeyond(10.00, 10.01));
    EXPECT_FALSE(make('l', params(), mainBoard())->IsPriceBeyond(10.00, 10.00));
    EXPECT_TRUE(make('k', params(), mainBoard())->IsPriceBeyond(10.00, 9.99));
    EXPECT_FALSE(make('1', params(), mainBoard())->IsPriceBeyond(10.00, 10.01));
    EXPECT_FALSE(make('x', params(), mainBoard())->IsPriceBeyond(10.00, 10.01));
}

} // namespace
} // namespace veiltest

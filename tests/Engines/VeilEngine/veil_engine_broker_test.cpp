// An iceberg task trading on the simulated broker. The caller does what the
// desk does: it answers the engine from the broker's quotes, security data and
// funds, sends the child orders and cancels through the stock trader library,
// and hands the broker's order returns and trades back to the engine.

#include "EngineTestSupport.h"
#include "VeilEngineApiImpl.h"
#include "trader_stock_fixture.h"
#include "veil_engine_fixture.h"

#include <atomic>
#include <map>
#include <string>

namespace veiltest {
namespace {

using namespace MIRUSTOCKAPI;
using tradertest::fill;

constexpr const char *kKey = "600100_1";
constexpr const char *kInvestor = "910001";
constexpr const char *kShareholder = "A91000100";

// The fake caller with the broker's data in place of its maps.
class BrokerCaller : public FakeIcebergCaller {
public:
    bool IcebergGetMarketData(const std::string &key, IcebergMarketDataField &q) override
    {
        kplsim::Quote b;
        if (!kplsim::Core::instance().quote(key.substr(0, key.find('_')), key.back(), &b))
            return false;
        q = IcebergMarketDataField{};
        q.SecurityKey = key;
        q.LastPrice = b.lastPrice;
        double *asks[] = {&q.AskPrice1, &q.AskPrice2, &q.AskPrice3, &q.AskPrice4, &q.AskPrice5};
        double *bids[] = {&q.BidPrice1, &q.BidPrice2, &q.BidPrice3, &q.BidPrice4, &q.BidPrice5};
        for (int i = 0; i < 5; ++i) {
            *asks[i] = b.askPrice[i];
            *bids[i] = b.bidPrice[i];
        }
        q.UpperLimitPrice = b.upperLimitPrice;
        q.LowerLimitPrice = b.lowerLimitPrice;
        q.QuoteSource = 1;
        q.UpdateCount1 = int32_t(b.seq);
        q.TradingPhase = '2';
        return true;
    }
    bool IcebergGetSecurityInfo(const std::string &key, MyIcebergSecInfo &info) override
    {
        kplsim::SecurityRef s;
        if (!kplsim::Core::instance().security(key.substr(0, key.find('_')), key.back(), &s))
            return false;
        info = MyIcebergSecInfo{};
        info.ExchangeID = s.exchange;
        kplsim::put(info.SecurityID, s.securityId.c_str());
        info.VolumeUnit = s.lot;
        info.MinOrderVolume = s.lot;
        info.MaxOrderVolume = s.maxVolume;
        info.PriceTick = s.priceTick;
        info.PriceLimitFlag = 1;
        return true;
    }
    double IcebergGetEstUsefulMoney() override
    {
        kplsim::AccountView a;
        return kplsim::Core::instance().accountByInvestor(kInvestor, &a) ? a.funds.available : 0;
    }
};

class VeilEngineBrokerTest : public tradertest::StockTrader {
protected:
    void SetUp() override
    {
        StockTrader::SetUp();
        ASSERT_NO_FATAL_FAILURE(logInDefault());
        const auto login = log.events("OnRspUserLogin").back().as<CMIRUMkplRspUserLoginField>();
        m_front = login.FrontID;
        m_session = login.SessionID;
        engine = new VeilEngineApiImpl([this] { return now.load(); }, 20241129u);
        engine->RegisterSpi(&caller);
        engine->SetLanguage(0);
        engine->SetApiType(1);
        engine->Init();
    }
    void TearDown() override
    {
        engine->Release();
        StockTrader::TearDown();
    }

    // The broker's quote moves; the engine hears of it.
    void moveQuote(double price, int64_t askVolume)
    {
        ASSERT_TRUE(kplsim::Control::setQuote("600100", '1', price, askVolume));
        engine->OnRtnMarketData(kKey);
        engine->waitIdle();
    }
    void advance(int seconds)
    {
        now = now.load() + int64_t(seconds) * 10000000;
        engine->CheckAutoStartStop();
        engine->waitIdle();
    }

    std::string fsoKey(int orderRef) const
    {
        return std::to_string(m_front) + "_" + std::to_string(m_session) + "_" + std::to_string(orderRef);
    }

    // Sends what the engine handed over since the last call: each child order
    // goes to the broker and its send result back to the engine; each cancel
    // names the order by its reference.
    void sendHandedOver()
    {
        for (; m_ordersSent < caller.orderCount(); ++m_ordersSent) {
            IcebergOrderField o = caller.order(m_ordersSent);
            CMIRUMkplInputOrderField in{};
            in.ExchangeID = o.ExchangeID;
            fill(in.InvestorID, kInvestor);
            fill(in.ShareholderID, kShareholder);
            fill(in.SecurityID, o.SecurityID);
            in.Direction = o.Direction;
            in.LimitPrice = o.LimitPrice;
            in.VolumeTotalOriginal = o.VolumeTotalOriginal;
            in.OrderPriceType = o.OrderPriceType;
            in.TimeCondition = o.TimeCondition;
            in.VolumeCondition = o.VolumeCondition;
            in.OrderRef = ++m_ref;
            const int result = api->ReqOrderInsert(&in, ++m_req);
            o.SendState = result == 0 ? IcebergSendSent : IcebergSendFailed;
            o.FrontID = m_front;
            o.SessionID = m_session;
            o.OrderRef = in.OrderRef;
            m_copies[fsoKey(o.OrderRef)] = o;
            engine->OnOrderSent(o.SubTaskID, o);
            engine->waitIdle();
        }
        for (; m_cancelsSent < caller.cancelCount(); ++m_cancelsSent) {
            const IcebergOrderActionField c = caller.cancel(m_cancelsSent);
            CMIRUMkplInputOrderActionField a{};
            a.ExchangeID = c.ExchangeID;
            a.FrontID = c.FrontID;
            a.SessionID = c.SessionID;
            a.OrderRef = c.OrderRef;
            a.ActionFlag = '0';
            EXPECT_EQ(0, api->ReqOrderAction(&a, ++m_req));
        }
    }

    // The broker's last return of the order, once one came that the
    // predicate accepts; then every return and trade so far is handed to the
    // engine in the order they came.
    template <class Pred>
    CMIRUMkplOrderField awaitReturn(int orderRef, Pred pred)
    {
        CMIRUMkplOrderField last{};
        EXPECT_TRUE(lantest::waitFor([&] {
            for (const tradertest::Ev &e : log.events("OnRtnOrder")) {
                const auto &o = e.as<CMIRUMkplOrderField>();
                if (o.OrderRef == orderRef && o.SessionID == m_session)
                    last = o;
            }
            return last.OrderRef == orderRef && pred(last);
        })) << "order " << orderRef;
        deliverReturns();
        return last;
    }

    void deliverReturns()
    {
        const std::vector<tradertest::Ev> all = log.events();
        for (; m_delivered < all.size(); ++m_delivered) {
            const tradertest::Ev &e = all[m_delivered];
            if (e.name == "OnRtnOrder") {
                const auto &r = e.as<CMIRUMkplOrderField>();
                const auto it = m_copies.find(fsoKey(r.OrderRef));
                if (r.SessionID != m_session || it == m_copies.end())
                    continue;
                IcebergOrderField &o = it->second;
                o.OrderStatus = r.OrderStatus;
                o.VolumeTraded = r.VolumeTraded;
                kplsim::put(o.OrderSysID, r.OrderSysID);
                kplsim::put(o.ErrorText, r.StatusMsg);
                engine->OnRtnOrder(o.SubTaskID, it->first, o);
            } else if (e.name == "OnRtnTrade") {
                const auto &r = e.as<CMIRUMkplTradeField>();
                const auto it = m_copies.find(fsoKey(r.OrderRef));
                if (r.SessionID != m_session || it == m_copies.end())
                    continue;
                IcebergTradeField t;
                t.MainTaskID = it->second.MainTaskID;
                t.SubTaskID = it->second.SubTaskID;
                kplsim::put(t.TradeTime, r.TradeTime);
                t.ExchangeID = r.ExchangeID;
                kplsim::put(t.SecurityID, r.SecurityID);
                t.Direction = r.Direction;
                t.Price = r.Price;
                t.Volume = r.Volume;
                kplsim::put(t.TradeID, r.TradeID);
                kplsim::put(t.OrderSysID, r.OrderSysID);
                engine->OnRtnTrade(t.SubTaskID, it->first, t);
            }
            engine->waitIdle();
        }
    }

    int heldShares()
    {
        kplsim::AccountView a;
        EXPECT_TRUE(kplsim::Core::instance().accountByInvestor(kInvestor, &a));
        for (const kplsim::Position &p : a.positions)
            if (p.securityId == "600100")
                return kplsim::heldVolume(p);
        return 0;
    }

    std::atomic<int64_t> now{at(10, 0, 0)};
    BrokerCaller caller;
    VeilEngineApiImpl *engine = nullptr;

private:
    int m_front = 0;
    int m_session = 0;
    size_t m_ordersSent = 0;
    size_t m_cancelsSent = 0;
    size_t m_delivered = 0;
    std::map<std::string, IcebergOrderField> m_copies;   // by FSO key
};

// Buys 1,000 shares in child orders of 300 at bid 1: the first fills in part
// and is cancelled when the market moves away, the rest is bought at the new
// price, and the broker's books show what the task shows.
TEST_F(VeilEngineBrokerTest, AnIcebergTaskTradesOnTheBroker)
{
    const int held = heldShares();
    ASSERT_NO_FATAL_FAILURE(moveQuote(10.00, 200));

    IcebergSubTaskField s;
    s.SubTaskID = engine->GetNextSubTaskID();
    kplsim::put(s.SecurityKey, kKey);
    kplsim::put(s.SecurityID, "600100");
    s.ExchangeID = '1';
    s.Direction = '0';
    s.TotalVolume = 1000;
    s.Param = params(300, 300);
    s.State = '1';
    IcebergMainTaskField m;
    m.MainTaskID = engine->GetNextMainTaskID();
    s.MainTaskID = m.MainTaskID;
    m.Direction = '0';
    m.TotalVolume = s.TotalVolume;
    m.Param = s.Param;
    engine->AddMainTask(m, {s});
    engine->StartSubTasks({s.SubTaskID});
    engine->waitIdle();

    // 1: 300 at 10.00 against 200 offered: 200 trade, 100 rest.
    ASSERT_EQ(caller.orderCount(), 1u);
    EXPECT_DOUBLE_EQ(caller.order(0).LimitPrice, 10.00);
    EXPECT_EQ(caller.order(0).VolumeTotalOriginal, 300);
    sendHandedOver();
    CMIRUMkplOrderField r = awaitReturn(1, [](const CMIRUMkplOrderField &o) { return o.VolumeTraded == 200; });
    EXPECT_EQ(r.OrderStatus, '3');

    // The market moves up: after the cancel interval the rest is cancelled,
    // and the next child order goes out at the new bid.
    ASSERT_NO_FATAL_FAILURE(moveQuote(10.05, 100000));
    advance(3);
    ASSERT_EQ(caller.cancelCount(), 1u);
    sendHandedOver();
    r = awaitReturn(1, [](const CMIRUMkplOrderField &o) { return o.OrderStatus == '5'; });
    EXPECT_EQ(r.VolumeTraded, 200);

    // 2 and 3: 300 each at 10.05, filled at once; 4: the last 200.
    for (int ref = 2; ref <= 4; ++ref) {
        ASSERT_EQ(caller.orderCount(), size_t(ref)) << "order " << ref;
        EXPECT_DOUBLE_EQ(caller.order(ref - 1).LimitPrice, 10.05);
        sendHandedOver();
        awaitReturn(ref, [](const CMIRUMkplOrderField &o) { return o.OrderStatus == '4'; });
        advance(3);
    }
    EXPECT_EQ(caller.order(3).VolumeTotalOriginal, 200);
    EXPECT_EQ(caller.orderCount(), 4u);
    EXPECT_EQ(caller.cancelCount(), 1u);

    const IcebergSubTaskField done = engine->GetOneSubTask(s.SubTaskID);
    EXPECT_EQ(done.State, '5');
    EXPECT_EQ(done.TradeVolume, 1000);
    EXPECT_NEAR(done.TradeAmount, 200 * 10.00 + 800 * 10.05, 1e-6);
    EXPECT_EQ(done.CancelCount, 1);
    EXPECT_EQ(engine->GetOneMainTask(m.MainTaskID).State, '5');

    // The broker holds what the task bought.
    EXPECT_EQ(heldShares(), held + 1000);
    int traded = 0;
    for (const tradertest::Ev &e : log.events("OnRtnTrade"))
        traded += e.as<CMIRUMkplTradeField>().Volume;
    EXPECT_EQ(traded, 1000);
}

} // namespace
} // namespace veiltest

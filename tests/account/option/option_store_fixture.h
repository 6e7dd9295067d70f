#pragma once
// A stock-option store made through the registry, and the platform records
// its handlers take (heap copies, as the adapters hand them over).

#include "account/UserDataManager.h"
#include "account/option/KplSPUserData.h"
#include "option_test_support.h"
#include "shell/WindowManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

namespace optiontest {

constexpr const char *kInvestor = "939901";
constexpr const char *kShareholderSH = "A93990100";

template <class T, class Fill>
T *make(Fill fill)
{
    auto *r = new T{};
    fill(*r);
    return r;
}

inline MIRUSPAPI::CMIRUMkplSPRspInfoField *status(int errorID, const char *msg = "")
{
    return make<MIRUSPAPI::CMIRUMkplSPRspInfoField>([&](auto &r) {
        r.ErrorID = errorID;
        // The platform's texts are GBK.
        const std::string gbk = LOZ_SC_Space::Util::QStr2str(QString::fromUtf8(msg));
        std::memcpy(r.ErrorMsg, gbk.c_str(), std::min(gbk.size(), sizeof r.ErrorMsg - 1));
    });
}

inline MIRUSPAPI::CMIRUMkplSPSecurityField *contract(const char *code, char optionType, int multiplier,
                                                     double preClose, const char *name = "50ETF购3月2700")
{
    return make<MIRUSPAPI::CMIRUMkplSPSecurityField>([&](auto &c) {
        c.ExchangeID = '1';
        std::strcpy(c.SecurityID, code);
        // GBK bytes, as the platform sends them, with the padding the store trims.
        const std::string gbk = LOZ_SC_Space::Util::QStr2str(QString::fromUtf8(name) + QStringLiteral("  "));
        std::memcpy(c.SecurityName, gbk.c_str(), std::min(gbk.size(), sizeof c.SecurityName - 1));
        c.OptionsType = optionType;
        c.VolumeMultiple = multiplier;
        c.PreClosePrice = preClose;
        c.PriceTick = 0.0001;
        c.VolumeUnit = 1;
        c.MarketID = '1';
        c.ProductID = 'd';
        c.SecurityType = '3';
        c.OrderUnit = '3';
        c.MinLimitOrderVolume = 1;
        c.MaxLimitOrderVolume = 100;
        c.MinMarketOrderVolume = 2;
        c.MaxMarketOrderVolume = 50;
        c.PriceLimitType = 1;
    });
}

// A position of `history` contracts from yesterday and `today` opened today.
inline MIRUSPAPI::CMIRUMkplSPPositionField *position(const char *code, char direction, int history, int today,
                                                     double openCost, double lastPrice = 0, char hedge = '1')
{
    return make<MIRUSPAPI::CMIRUMkplSPPositionField>([&](auto &p) {
        std::strcpy(p.InvestorID, kInvestor);
        p.ExchangeID = '1';
        std::strcpy(p.ShareholderID, kShareholderSH);
        std::strcpy(p.SecurityID, code);
        p.PosiDirection = direction;
        p.HedgeFlag = hedge;
        p.HistoryPos = history;
        p.TodayPos = today;
        p.PrePosition = history;
        p.OpenVolume = today;
        p.OpenCost = openCost;
        p.TotalPosCost = openCost;
        p.LastPrice = lastPrice;
    });
}

inline MIRUSPAPI::CMIRUMkplSPTradeField *trade(const char *tradeID, const char *orderSysID, char direction,
                                               int volume, double price, const char *code = "10000001")
{
    return make<MIRUSPAPI::CMIRUMkplSPTradeField>([&](auto &t) {
        std::strcpy(t.InvestorID, kInvestor);
        std::strcpy(t.ShareholderID, kShareholderSH);
        std::strcpy(t.SecurityID, code);
        t.ExchangeID = '1';
        std::strcpy(t.TradeID, tradeID);
        std::strcpy(t.OrderSysID, orderSysID);
        t.Direction = direction;
        t.OffsetFlag = '0';
        t.HedgeFlag = '1';
        t.Volume = volume;
        t.Price = price;
        std::strcpy(t.TradeTime, "10:00:00");
    });
}

inline MIRUSPAPI::CMIRUMkplSPOrderField *order(const char *orderSysID, char orderStatus, char hedge = '1',
                                               int volume = 2, int traded = 0)
{
    return make<MIRUSPAPI::CMIRUMkplSPOrderField>([&](auto &o) {
        std::strcpy(o.InvestorID, kInvestor);
        std::strcpy(o.ShareholderID, kShareholderSH);
        std::strcpy(o.SecurityID, "10000001");
        o.ExchangeID = '1';
        std::strcpy(o.OrderSysID, orderSysID);
        o.Direction = '0';
        o.OffsetFlag = '0';
        o.HedgeFlag = hedge;
        o.OrderPriceType = '2';
        o.LimitPrice = 0.1;
        o.VolumeTotalOriginal = volume;
        o.VolumeTraded = traded;
        o.OrderStatus = orderStatus;
        o.OrderSubmitStatus = '1';
    });
}

inline MIRULEV1API::CMIRUMkplMarketDataField *quote(const char *code, double last, double preClose)
{
    return make<MIRULEV1API::CMIRUMkplMarketDataField>([&](auto &q) {
        q.ExchangeID = '1';
        std::strcpy(q.SecurityID, code);
        std::strcpy(q.TradingDay, "20270104");
        std::strcpy(q.UpdateTime, "10:30:00");
        q.LastPrice = last;
        q.PreClosePrice = preClose;
    });
}

class OptionStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    LOZ_SC_Space::WindowManager *wm = nullptr;
    LOZ_SC_Space::KplSPUserData *store = nullptr;
    int storeID = -1;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        LOZ_SC_Space::WindowManager::deleteInstance();
        LOZ_SC_Space::WindowManager::setProgramDirectory(tmp.path());
        wm = LOZ_SC_Space::WindowManager::instance();
        wm->initSpdLogGeneral();
        LOZ_SC_Space::KplSPUserData::resetReloginDelay();
        LOZ_SC_Space::UserDataManager::deleteInstance();
        storeID = LOZ_SC_Space::UserDataManager::instance()->createStoreOfKind(LOZ_SC_Space::ApiType_SOption);
        store = dynamic_cast<LOZ_SC_Space::KplSPUserData *>(
            LOZ_SC_Space::UserDataManager::instance()->getUserData(storeID));
        ASSERT_NE(store, nullptr);
    }
    void TearDown() override
    {
        LOZ_SC_Space::UserDataManager::deleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        LOZ_SC_Space::WindowManager::deleteInstance();
        LOZ_SC_Space::WindowManager::setProgramDirectory(QString());
    }

    // The account's investor and Shanghai shareholder, as the shareholder
    // answer files them.
    void answerShareholders(int requestID = 1)
    {
        store->slot_RspQryShareholderAccount(
            make<MIRUSPAPI::CMIRUMkplSPShareholderAccountField>([](auto &s) {
                std::strcpy(s.InvestorID, kInvestor);
                s.ExchangeID = '1';
                std::strcpy(s.ShareholderID, kShareholderSH);
                s.MarketID = '1';
            }),
            nullptr, requestID, true);
    }
    LOZ_SC_Space::SOptionOrderMap &orders() { return *static_cast<LOZ_SC_Space::SOptionOrderMap *>(store->vGetOrderMap()); }
    LOZ_SC_Space::SOptionTradeSummaryMap &summaries()
    {
        return *static_cast<LOZ_SC_Space::SOptionTradeSummaryMap *>(store->vGetTradeSummaryMap());
    }
    LOZ_SC_Space::SOptionPositionMap &positions()
    {
        return *static_cast<LOZ_SC_Space::SOptionPositionMap *>(store->vGetPositionMap());
    }
    QString positionKey(const char *code, char direction, char hedge = '1') const
    {
        return LOZ_SC_Space::Util::GetPositionKey(code, '1', kShareholderSH, direction, hedge);
    }
    QString netKey(const char *code) const { return LOZ_SC_Space::Util::GetPositionKey(code, '1', kShareholderSH); }
};

} // namespace optiontest

#pragma once
// What the stock and credit panels share: the position view of a security
// and the order record fields both platforms lay out alike.
#include "account/UserData.h"
#include "common/Util.h"

#include "MiruKplRecords.h"

#include <QString>

namespace LOZ_SC_Space {

// The position figures the spot panels show; found is false without one.
struct SpotPosition
{
    bool found = false;
    int current = 0;
    int available = 0;
    double marketValue = 0;
    double profit = 0;
    double profitRatio = 0;
    int buyVolume = 0;
    double buyAmount = 0;
    double buyAvgPrice = 0;
    int sellVolume = 0;
    double sellAmount = 0;
    double sellAvgPrice = 0;
};

template <class Map>
SpotPosition spotPositionOf(UserData *ud, const QString &securityKey, const QString &shareholder)
{
    SpotPosition p;
    auto *map = static_cast<Map *>(ud->vGetPositionMap());
    if (!map || shareholder.isEmpty())
        return p;
    const auto it = map->constFind(Util::GetPositionKey(securityKey, shareholder));
    if (it == map->constEnd() || !it->positionRecord)
        return p;
    p.found = true;
    p.current = it->positionRecord->CurrentPosition;
    p.available = it->positionRecord->AvailablePosition;
    p.marketValue = it->marketValue;
    p.profit = it->floatProfit;
    p.profitRatio = it->profitRatio;
    p.buyVolume = it->todayBuyVolume;
    p.buyAmount = it->todayBuyAmount;
    p.buyAvgPrice = it->todayBuyAvgPrice;
    p.sellVolume = it->todaySellVolume;
    p.sellAmount = it->todaySellAmount;
    p.sellAvgPrice = it->todaySellAvgPrice;
    return p;
}

// Copies a text into a fixed platform field, always NUL-terminated.
template <size_t N>
void putText(char (&field)[N], const QString &text)
{
    qstrncpy(field, Util::QStr2str(text).c_str(), N);
}

// The fields the stock and credit order records share.
inline void fillSpotOrder(MIRUKPL::InputOrderBody &o, const QString &securityID, char exchange, const QString &investor,
                          const QString &shareholder, char direction, double price, int volume, char priceType,
                          char timeCondition, char volumeCondition)
{
    putText(o.SecurityID, securityID);
    o.ExchangeID = exchange;
    putText(o.InvestorID, investor);
    putText(o.ShareholderID, shareholder);
    o.Direction = direction;
    o.LimitPrice = price;
    o.VolumeTotalOriginal = volume;
    o.OrderPriceType = priceType;
    o.TimeCondition = timeCondition;
    o.VolumeCondition = volumeCondition;
    o.Operway = '3';
    o.ForceCloseReason = '0';
}

} // namespace LOZ_SC_Space

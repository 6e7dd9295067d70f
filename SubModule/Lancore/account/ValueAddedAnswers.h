#pragma once
// Steps the value-added answers of the spot-stock and credit stores share:
// a history page filed and completed, an order action filled from the order
// it cancelled, and the funds amounts copied into the trading account.

#include "account/AccountRecords.h"
#include "account/UserData.h"
#include "account/stock/StockFieldCopy.h"

#include <QString>
#include <QVector>

#include <memory>

namespace LOZ_SC_Space {
namespace valueadded {

using HistoryFinished = void (UserData::*)(int, QString, bool, int);

// The record joins its list (which owns it from now on); the page's end
// releases the client's queue first, then tells the panel.
template <class Record>
void fileHistoryPage(UserData *ud, std::unique_ptr<Record> &record, QVector<Record *> &list, int errorID,
                     const QString &msg, int requestID, bool pageLast, bool totalLast, HistoryFinished finished)
{
    if (record)
        list.append(record.release());
    if (pageLast) {
        emit ud->signal_LZVA_OneReqFinished(requestID, true);
        emit(ud->*finished)(errorID, msg, totalLast, requestID);
    }
}

// What only today's order knows: security, side, price, volume, type, lot
// flag and insert time.
template <class Order>
void fillActionFromOrder(StockCreditOrderActionField &a, const Order &o)
{
    copyField(a.SecurityID, o.SecurityID, 30);
    a.ExchangeID = o.ExchangeID;
    a.Direction = o.Direction;
    a.LimitPrice = o.LimitPrice;
    a.VolumeTotalOriginal = o.VolumeTotalOriginal;
    a.OrderPriceType = o.OrderPriceType;
    a.TimeCondition = o.TimeCondition;
    a.VolumeCondition = o.VolumeCondition;
    a.LotType = o.LotType;
    copyField(a.InsertTime, o.InsertTime, 8);
}

// The value-added funds amounts the trading account takes; the previous-day
// balance stays the trader's.
template <class Account, class Funds>
void copyFundsAmounts(Account &a, const Funds &p)
{
    a.UsefulMoney = p.Useful;
    a.FetchLimit = p.FchLmt;
    a.Deposit = p.Dpst;
    a.Withdraw = p.Withdraw;
    a.FrozenCash = p.FrzCash;
    a.FrozenCommission = p.FrzCms;
    a.Commission = p.Cms;
    a.PreUnDeliveredMoney = p.PreUnDlvMny;
    a.UnDeliveredMoney = p.UnDlvMny;
    a.UnDeliveredFrozenCash = p.UnDlvFrzCash;
    a.UnDeliveredFrozenCommission = p.UnDlvFrzCms;
    a.UnDeliveredCommission = p.UnDlvCms;
}

} // namespace valueadded
} // namespace LOZ_SC_Space

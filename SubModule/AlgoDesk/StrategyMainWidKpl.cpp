// The two account-kind variants share one implementation over the trader
// records of their kind.
#include "StrategyMainWidKpl.h"

#include "AlgoDeskSupport.h"

#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/TaskTrades.h"

#include "MiruCreditTraderApi.h"
#include "MiruStockTraderApi.h"

#include <QDebug>

#include <cstring>
#include <memory>

namespace LOZ_SC_Space {

namespace {

// Compile-time description of the spot account for the templates in StrategyKplOps, which take it
// as K. It names the record and map types, the accepted direction codes and the engine entry
// points, so the shared bodies need no separate copy per kind. The maps are cast statically to
// these types, so K must match the kind of account behind the panel.
struct StockKind
{
    using InputOrder = MIRUSTOCKAPI::CMIRUMkplInputOrderField;
    using InputAction = MIRUSTOCKAPI::CMIRUMkplInputOrderActionField;
    using Security = MIRUSTOCKAPI::CMIRUMkplSecurityField;
    using Order = MIRUSTOCKAPI::CMIRUMkplOrderField;
    using Trade = MIRUSTOCKAPI::CMIRUMkplTradeField;
    using SecurityMap = StockSecurityMap;
    using OrderMap = StockOrderMap;
    using TradeMap = StockTradeMap;
    static constexpr ApiType kind = ApiType_Stock;
    // sendOrder tests this before it builds a record: '0' and '1' pass here, while 'i' or 'j' is
    // refused for spot although CreditKind accepts it.
    static bool directionAllowed(char d) { return d == '0' || d == '1'; }
    // A spot trade row holds the shared record as a member, whereas a credit row is the shared
    // pointer itself; tradeOf hides that difference from traded().
    static std::shared_ptr<Trade> tradeOf(const StockTradeField &row) { return row.tradeRecord; }
    static void feedOrder(MYSTRATEGYBASEAPI::TaskEngine *e, int id, Order *o) { e->OnRtnOrderStock(id, o); }
    static void feedTrade(MYSTRATEGYBASEAPI::TaskEngine *e, int id, Trade *t) { e->OnRtnTradeStock(id, t); }
};

// Credit counterpart of StockKind. The member names must stay the same in both, because the
// templates refer to them through K and fail to compile if one is missing.
struct CreditKind
{
    using InputOrder = MIRUCREDITAPI::CMIRUMkplInputOrderField;
    using InputAction = MIRUCREDITAPI::CMIRUMkplInputOrderActionField;
    using Security = MIRUCREDITAPI::CMIRUMkplSecurityField;
    using Order = MIRUCREDITAPI::CMIRUMkplOrderField;
    using Trade = MIRUCREDITAPI::CMIRUMkplTradeField;
    using SecurityMap = CreditSecurityMap;
    using OrderMap = CreditOrderMap;
    using TradeMap = CreditTradeMap;
    static constexpr ApiType kind = ApiType_Credit;
    static bool directionAllowed(char d) { return d == '0' || d == '1' || d == 'i' || d == 'j'; }
    static std::shared_ptr<Trade> tradeOf(const CreditTradeField &row) { return row; }
    static void feedOrder(MYSTRATEGYBASEAPI::TaskEngine *e, int id, Order *o) { e->OnRtnOrderCredit(id, o); }
    static void feedTrade(MYSTRATEGYBASEAPI::TaskEngine *e, int id, Trade *t) { e->OnRtnTradeCredit(id, t); }
};

// The bracket is left open on purpose: the caller appends the task number and the closing bracket,
// so type 2 and task 17 give "[POV策略17]". A type other than 1 or 2 gives an empty string.
QString strategyPrefix(int t)
{
    return t == 1 ? QStringLiteral("[TWAP策略") : t == 2 ? QStringLiteral("[POV策略") : QString();
}

// Six significant digits without trailing zeros: 10.50 becomes "10.5" and 1234.567 becomes
// "1234.57".
QString g6(double v)
{
    return QString::asprintf("%g", v);
}

// Lists eleven prices from the fifth ask down to the fifth bid with the last price in the middle.
// Each one is followed by a comma, the last included, so callers append their next field directly.
// With fixed3 a price of 10.5 is written as "10.500,", otherwise as "10.5,".
QString snapshotPrices(const MIRULEV1API::CMIRUMkplMarketDataField &q, bool fixed3)
{
    const double prices[] = {q.AskPrice5, q.AskPrice4, q.AskPrice3, q.AskPrice2, q.AskPrice1, q.LastPrice,
                             q.BidPrice1, q.BidPrice2, q.BidPrice3, q.BidPrice4, q.BidPrice5};
    QString out;
    for (double p : prices)
        out += (fixed3 ? QString::number(p, 'f', 3) : g6(p)) + QLatin1Char(',');
    return out;
}

} // namespace

// Shared bodies behind the virtual methods of both panel variants. The struct has no state of its
// own: everything lives in the panel passed in and in its UserData, whose containers each have
// their own mutex.
struct StrategyKplOps
{
    // Looks the security up into a copy and writes to info only after the lookup has succeeded, so
    // on false the caller's values are untouched. Fields not assigned below keep what the caller
    // had in them.
    template <class K>
    static bool securityInfo(StrategyMainWid *panel, const QString &key, MySecurityInfo &info)
    {
        UserData *ud = panel->userData;
        if (!ud)
            return false;
        // Seeded from the caller's info, so anything the lookup leaves unset still carries the
        // caller's value when it is copied back.
        MySecurityInfo filled = info;
        if (!ud->vGetMySecurityInfo(key, filled))
            return false;
        info.name = filled.name;
        info.exchangeID = filled.exchangeID;
        info.count = 1;
        info.marketCode = filled.marketCode;
        info.productID = filled.productID;
        info.securityType = filled.securityType;
        info.fourthCode = filled.fourthCode;
        info.priceTick = filled.priceTick;
        info.quantityDivisor = filled.quantityDivisor;
        std::copy(std::begin(filled.volumeLimit), std::end(filled.volumeLimit), info.volumeLimit);
        info.furtherInteger = filled.furtherInteger;
        info.isSHBond = Util::JudgeProductidSHBond(info.productID);
        info.isSZBond = Util::JudgeProductidSZBond(info.productID);
        // The two repo flags are raised for spot accounts only; on a credit panel they stay false
        // whatever the security type is.
        const bool stock = K::kind == ApiType_Stock;
        info.isSHRepo = stock && Util::JudgeSecTypeSHRepo(info.securityType);
        info.isSZRepo = stock && Util::JudgeSecTypeSZRepo(info.securityType);
        info.isSHKCStock = Util::JudgeSecTypeSHKCstock(info.securityType);
        info.isSZCYStock = Util::JudgeSecTypeSZCYstock(info.securityType);
        info.isHKConnect = ud->vIsHKConnectSecurity(key);
        return true;
    }

    // Copies the limits of one security out of the account's table, so the caller holds plain
    // numbers and no reference into the map. On false, limits is left unchanged.
    template <class K>
    static bool volumeLimits(StrategyMainWid *panel, const QString &key, StgyVolumeLimits &limits)
    {
        UserData *ud = panel->userData;
        if (!ud)
            return false;
        // Taken before the map is fetched and held until the return, since the iterator and the
        // reference s point into the map.
        UserData::StoreReadLock lock(ud, StoreLock::Securities);
        const auto *map = static_cast<const typename K::SecurityMap *>(ud->vGetSecurityMap());
        if (!map)
            return false;
        const auto it = map->constFind(key);
        if (it == map->constEnd())
            return false;
        const typename K::Security &s = it.value();
        limits.priceTick = s.PriceTick;
        // The larger of the two minimums satisfies both sides: with 100 for buying and 1 for
        // selling the result is 100. The two maximums below come from the buy side alone.
        limits.minVolume = std::max(s.MinLimitOrderBuyVolume, s.MinLimitOrderSellVolume);
        limits.maxLimitVolume = s.MaxLimitOrderBuyVolume;
        limits.maxMarketVolume = s.MaxMarketOrderBuyVolume;
        return true;
    }

    // Sends one engine request and returns 0 on success, -999 when it is refused here, or the
    // non-zero code of reqOrderInsert. The worker thread calls it through vReqOrderInsert and
    // deletes req straight afterwards, so whatever has to outlive the call is copied out of it.
    template <class K>
    static int sendOrder(StrategyMainWid *panel, MYSTRATEGYBASEAPI::MyOrderInsertInfo *req)
    {
        if (!req)
            return -999;
        UserData *ud = panel->userData;
        WindowManager *wm = WindowManager::instance();
        const StrategyType t = StrategyMainWid::toStrategyType(req->StrategyType);
        const LogType channel = Util::TransStgyType2LogType(t);
        const int algorithm = int(t);
        if (!ud)
            return -999;
        // An order the engine decided before its task was deleted is not sent:
        // nothing would follow or cancel it.
        MYSTRATEGYBASEAPI::TaskEngine *engine = panel->engineOf(algorithm);
        // This is the one refusal after which no offset is recorded, because the task it would
        // belong to no longer exists. The later refusals pass the unsent volume to
        // addStrategyOffset with its slice and start count.
        if (!engine || !engine->IsStrategyExist(req->StrategyID)) {
            wm->LogStgy(strategyPrefix(algorithm) + QString::number(req->StrategyID)
                            + QStringLiteral("]任务不存在, 报单发送失败"),
                        channel, LogLevel::warn);
            return -999;
        }
        // Only the directions of the account kind reach the trader library.
        if (!K::directionAllowed(req->Direction)) {
            panel->addStrategyOffset(algorithm, req->StrategyID, req->SliceIndex, req->StartCount, req->Volume);
            wm->LogStgy(strategyPrefix(algorithm) + QString::number(req->StrategyID)
                            + QStringLiteral("]委托方向无效(%1), 报单发送失败").arg(int(req->Direction)),
                        channel, LogLevel::warn);
            return -999;
        }
        const QString shareholder = ud->getDefaultShareholderID(req->ExchangeID);
        if (shareholder.isEmpty()) {
            panel->addStrategyOffset(algorithm, req->StrategyID, req->SliceIndex, req->StartCount, req->Volume);
            wm->LogStgy(Util::ParseExchangeName(K::kind, req->ExchangeID) + QStringLiteral("股东账号不存在, 报单发送失败"),
                        channel, LogLevel::warn);
            return -999;
        }
        typename K::InputOrder o;
        // Fields that are not assigned below go out as zero.
        std::memset(&o, 0, sizeof o);
        o.ExchangeID = req->ExchangeID;
        putField(o.InvestorID, ud->getDefaultInvestorID());
        putField(o.ShareholderID, shareholder);
        // strnlen stops at the array size, so a code that fills the whole array without a
        // terminator is not read past its end. The other fixed-size text fields are handled the
        // same way.
        putField(o.SecurityID, std::string(req->SecurityID, strnlen(req->SecurityID, sizeof req->SecurityID)));
        o.Direction = req->Direction;
        o.LimitPrice = req->LimitPrice;
        o.VolumeTotalOriginal = req->Volume;
        // Engine price type 3 is passed as 1 and every other type as 0. The call fills the three
        // condition fields of the record, which book later copies into the row.
        Util::SetExchangeOrderPriceType(K::kind, req->PriceType == 3 ? 1 : 0, o.OrderPriceType, o.TimeCondition,
                                        o.VolumeCondition);
        o.Operway = '3';
        o.ForceCloseReason = '0';
        putField(o.SInfo, std::string(req->StrategyTag, strnlen(req->StrategyTag, sizeof req->StrategyTag)));
        o.IInfo = req->IInfo;

        // Front and session are read once, before the send, so the key and the row built in book
        // agree. orderReturned rebuilds the same key from the front, session and reference of the
        // returned order.
        const int front = ud->vGetFrontID();
        const int session = ud->vGetSessionID();
        // Both are filled by book through its reference captures. After the send they show how far
        // it got: an empty key means that book never ran, and a null row means there is nothing to
        // take back.
        std::string key;
        StrategyOrderField *row = nullptr;
        // The order is booked before the counter can answer it, so no early
        // return or refusal finds it unknown; a failed send takes it back.
        auto book = [&](int orderRef) {
            // The reference is known only inside the callback, so the key cannot be built earlier.
            // The mutexes that follow are taken one after another and never nested, which leaves
            // no lock order to respect between them.
            key = Util::getFSOKey(front, session, orderRef);
            panel->notifyStrategyOrderSent(algorithm, req->StrategyID, key, req->SliceIndex, req->StartCount);
            {
                std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_OrderInfo());
                // Keeps the quote and price type the engine decided on until orderReturned writes
                // them to the log with the first return.
                panel->orderSnapshots[key] = StgyOrderSnapshot{req->MarketSnapshot, req->PriceType};
            }
            {
                std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_OrderStrategyType());
                ud->getmpOrderStrategyType()[key] = t;
            }
            // One heap row is shared by the key map and the display list as a raw pointer. Whoever
            // deletes it must first remove it from both, as the failure branch below does.
            row = new StrategyOrderField;
            std::memset(row, 0, sizeof *row);
            row->ExchangeID = req->ExchangeID;
            putField(row->SecurityID, std::string(o.SecurityID, strnlen(o.SecurityID, sizeof o.SecurityID)));
            putField(row->SecurityName, ud->Translate2SecurityName(o.SecurityID, o.ExchangeID));
            row->LimitPrice = req->LimitPrice;
            row->VolumeTotalOriginal = req->Volume;
            putField(row->LocalSendTime, LanClock::now().toString(QStringLiteral("HH:mm:ss")));
            row->Direction = req->Direction;
            // Placeholder until the request number is known, after reqOrderInsert has returned or
            // from the order return.
            row->RequestID = -1;
            row->FrontID = front;
            row->SessionID = session;
            row->OrderRef = orderRef;
            row->IInfo = req->IInfo;
            row->OrderPriceType = o.OrderPriceType;
            row->TimeCondition = o.TimeCondition;
            row->VolumeCondition = o.VolumeCondition;
            row->StgyPriceType = req->PriceType;
            row->StrategyID = req->StrategyID;
            row->StrategyType = int(t);
            row->OrderStatus = 0;
            // LocalState tells how far the order has come: 2 is set here on booking, 1 by
            // orderReturned and 3 by rejected.
            row->LocalState = 2;
            putField(row->OrderSysID, std::string("-"));
            row->LocalOrderID = ud->GetNextStgyLocalOrderID();
            {
                std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_DetailedOrderInfo());
                ud->getmpStrategyOrderInfo()[key] = row;
            }
            {
                std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_ListStgyOrderInfo());
                // Newest orders come first in the list.
                ud->getlistStrategyOrderInfo().prepend(row);
            }
        };
        int requestID = -1;
        const int ret = ud->reqOrderInsert(&o, requestID, book);
        if (key.empty()) {
            // Refused before a reference was drawn.
            key = Util::getFSOKey(front, session, o.OrderRef);
            panel->notifyStrategyOrderSent(algorithm, req->StrategyID, key, req->SliceIndex, req->StartCount);
        }
        if (ret != 0) {
            // Undoes book step by step. The row is unlinked from the list and the map before it is
            // deleted, so no later lookup can return the freed pointer.
            if (row) {
                {
                    std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_ListStgyOrderInfo());
                    ud->getlistStrategyOrderInfo().removeOne(row);
                }
                {
                    std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_DetailedOrderInfo());
                    // Comparing the pointer makes sure that only this order's own entry is
                    // removed, not another row stored under the same key.
                    if (ud->getmpStrategyOrderInfo().value(key) == row)
                        ud->getmpStrategyOrderInfo().remove(key);
                }
                {
                    std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_OrderStrategyType());
                    ud->getmpOrderStrategyType().remove(key);
                }
                {
                    std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_OrderInfo());
                    panel->orderSnapshots.remove(key);
                }
                delete row;
            }
            panel->addStrategyOffset(algorithm, req->StrategyID, req->SliceIndex, req->StartCount, req->Volume);
            QString line = strategyPrefix(algorithm);
            // With an empty prefix no bracket was opened, so the task number and the closing
            // bracket are left out too.
            if (!line.isEmpty())
                line += QString::number(req->StrategyID) + QLatin1Char(']');
            line += Util::ParseDirection(K::kind, req->Direction) + QLatin1Char(',')
                    + Util::ParseExchangeName(K::kind, req->ExchangeID) + QLatin1Char(',')
                    + Util::char2QStr(o.SecurityID, sizeof o.SecurityID) + QLatin1Char(',')
                    + QString::number(req->LimitPrice, 'f', 3) + QLatin1Char(',') + QString::number(req->Volume)
                    + QLatin1Char(',');
            if (MYSTRATEGYBASEAPI::TaskEngine *e = panel->engineOf(algorithm))
                line += Util::Str2QStr(e->GetPriceTypeName(req->PriceType)) + QLatin1Char(',');
            line += QStringLiteral("行情盘口:") + snapshotPrices(req->MarketSnapshot, false)
                    + QStringLiteral("OrderRef:%1,retcode:%2,").arg(o.OrderRef).arg(ret);
            // An IInfo below 1 is logged as an ordinary order; from 1 upwards the line reports a
            // chasing order and its number, for instance "IInfo:2".
            line += req->IInfo < 1 ? QStringLiteral("报单发送失败") : QStringLiteral("追单发送失败, IInfo:%1").arg(req->IInfo);
            wm->LogStgy(line, channel, LogLevel::warn);
            return ret;
        }
        {
            std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_ListStgyOrderInfo());
            // The request number is final only after the call, so it replaces the -1 set in book.
            // This line relies on book having run whenever reqOrderInsert returns 0, and it takes
            // the mutex under which orderReturned writes the same field.
            row->RequestID = requestID;
        }
        return 0;
    }

    // Identifies the order both by front, session and reference and by its system number. The
    // booked row is not touched here: cancelled volume reaches it through orderReturned. The
    // request number is discarded, and the return code goes back to the worker, which logs it.
    template <class K>
    static int sendCancel(StrategyMainWid *panel, MYSTRATEGYBASEAPI::MyOrderActionInfo *req)
    {
        UserData *ud = panel->userData;
        if (!ud || !req)
            return -999;
        typename K::InputAction c;
        std::memset(&c, 0, sizeof c);
        c.ExchangeID = req->ExchangeID;
        c.FrontID = req->FrontID;
        c.SessionID = req->SessionID;
        c.OrderRef = req->OrderRef;
        putField(c.OrderSysID, std::string(req->OrderSysID, strnlen(req->OrderSysID, sizeof req->OrderSysID)));
        c.ActionFlag = '0';
        int requestID = -1;
        return ud->reqOrderAction(&c, requestID);
    }

    // Marks a booked order as refused and tells its engine. It needs no account kind because it
    // works only on the panel's own row. False means that no order is booked under the key, and
    // then nothing has been changed.
    static bool rejected(StrategyMainWid *panel, const std::string &key, int errorID, const QString &text)
    {
        UserData *ud = panel->userData;
        StrategyOrderField copy;
        {
            std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_DetailedOrderInfo());
            StrategyOrderField *row = ud->getmpStrategyOrderInfo().value(key, nullptr);
            if (!row)
                return false;
            row->OrderStatus = 0;
            row->LocalState = 3;
            putField(row->StatusMsg, text);
            // The copy lets the engine be called after the mutex is released, so engine code never
            // runs under this lock and does not depend on the row staying alive.
            copy = *row;
        }
        if (MYSTRATEGYBASEAPI::TaskEngine *e = panel->engineOf(copy.StrategyType))
            e->OnRspOrderInsert(copy.StrategyID, copy.OrderRef, copy.VolumeTotalOriginal, errorID,
                                Util::QStr2str(text).c_str());
        return true;
    }

    // Handles an order return: finds the account's record by system number, rebuilds the key,
    // feeds the engine, refreshes the row and logs the first return. False means that the order is
    // not booked here or has no engine. The key output is already set once the record is found,
    // even if the result is then false.
    template <class K>
    static bool orderReturned(StrategyMainWid *panel, const QString &sysID, std::string &key)
    {
        UserData *ud = panel->userData;
        if (!ud)
            return false;
        const auto *orders = static_cast<const typename K::OrderMap *>(ud->vGetOrderMap());
        if (!orders)
            return false;
        const auto it = orders->constFind(sysID);
        if (it == orders->constEnd() || !it->orderRecord)
            return false;
        // Holding a shared pointer keeps the record alive through the engine call and the logging,
        // even if the map drops its entry meanwhile.
        const std::shared_ptr<typename K::Order> o = it->orderRecord;
        key = Util::getFSOKey(o->FrontID, o->SessionID, o->OrderRef);
        StrategyOrderField *row = nullptr;
        {
            std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_DetailedOrderInfo());
            row = ud->getmpStrategyOrderInfo().value(key, nullptr);
        }
        if (!row)
            return false;
        // A QMap copy shares its data until one side is modified, so taking it under the mutex is
        // cheap and the lookups below need no lock.
        QMap<std::string, StrategyType> types;
        {
            std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_OrderStrategyType());
            types = ud->getmpOrderStrategyType();
        }
        if (!types.contains(key))
            return false;
        const int t = int(types.value(key));
        // sendOrder put the strategy tag into SInfo, and the task number is read back from there:
        // "17" gives 17, while text that does not start with a number gives 0.
        const int strategyID = std::atoi(o->SInfo);
        MYSTRATEGYBASEAPI::TaskEngine *e = panel->engineOf(t);
        if (!e)
            return false;
        // The engine gets the account's record itself, before the row is refreshed, so it does not
        // depend on the row's state.
        K::feedOrder(e, strategyID, o.get());
        {
            // The row is updated under the list mutex, the same one sendOrder uses when it stores
            // the request number.
            std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_ListStgyOrderInfo());
            row->RequestID = o->RequestID;
            row->VolumeTraded = o->VolumeTraded;
            row->TradeAmount = o->Turnover;
            row->VolumeCancelled = o->VolumeCanceled;
            row->OrderStatus = o->OrderStatus;
            row->LocalState = 1;
            putField(row->StatusMsg, std::string(o->StatusMsg, strnlen(o->StatusMsg, sizeof o->StatusMsg)));
            putField(row->OrderSysID, std::string(o->OrderSysID, strnlen(o->OrderSysID, sizeof o->OrderSysID)));
        }
        StgyOrderSnapshot snap;
        {
            std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_OrderInfo());
            const auto s = panel->orderSnapshots.constFind(key);
            // The snapshot exists only until the first logged return, so later returns of the same
            // order update the engine and the row but write no second line. The result is still
            // true, since the order was recognised.
            if (s == panel->orderSnapshots.constEnd())
                return true;
            snap = s.value();
        }
        const QString code = Util::char2QStr(o->SecurityID, sizeof o->SecurityID);
        QString line = strategyPrefix(t) + QString::number(strategyID) + QStringLiteral("]委托回报,")
                       + (code.size() == 5 ? QStringLiteral("H") : QString()) + code + QLatin1Char(',')
                       + Util::ParseAbbrExchangeName(K::kind, o->ExchangeID) + QLatin1Char(',')
                       + (t == 1 ? QStringLiteral("TWAP,") : QStringLiteral("POV,"))
                       + Util::ParseDirection(K::kind, o->Direction) + QLatin1Char(',')
                       + cutPrice3(o->LimitPrice + 0.0001) + QLatin1Char(',') + QString::number(o->VolumeTotalOriginal)
                       + QStringLiteral(",策略报价类型:") + Util::Str2QStr(e->GetPriceTypeName(snap.priceType))
                       + QStringLiteral(",行情盘口:") + snapshotPrices(snap.quote, true)
                       + QStringLiteral("RequestID:%1,OrderRef:%2,OrderSysID:").arg(o->RequestID).arg(o->OrderRef)
                       + Util::char2QStr(o->OrderSysID, sizeof o->OrderSysID) + QStringLiteral(",InsertTime:")
                       + Util::char2QStr(o->InsertTime, sizeof o->InsertTime) + QLatin1Char(',');
        if (o->IInfo > 0)
            line += QStringLiteral("追单IInfo:%1").arg(o->IInfo);
        WindowManager::instance()->LogStgy(line, Util::TransStgyType2LogType(StrategyType(t)));
        {
            std::lock_guard<std::recursive_mutex> l(ud->getCS_Stgy_OrderInfo());
            // Removed only after the line has been written; this is what limits the log to one
            // line per order.
            panel->orderSnapshots.remove(key);
        }
        return true;
    }

    // Handles a trade return: finds the record, lets listTaskTrade decide whether a task owns it,
    // then logs it and feeds it to the engine. False covers both an unknown trade and one that
    // listTaskTrade does not accept.
    template <class K>
    static bool traded(StrategyMainWid *panel, const QString &tradeKey)
    {
        UserData *ud = panel->userData;
        if (!ud)
            return false;
        const auto *trades = static_cast<const typename K::TradeMap *>(ud->vGetTradeMap());
        if (!trades)
            return false;
        const auto it = trades->constFind(tradeKey);
        if (it == trades->constEnd())
            return false;
        // The shared pointer keeps the trade alive for the engine call below, independent of the
        // map entry.
        const std::shared_ptr<typename K::Trade> tr = K::tradeOf(it.value());
        if (!tr)
            return false;
        TaskTradeOwner owner;
        // On success owner supplies the strategy type and task number, so unlike orderReturned
        // nothing is parsed from the record's text here.
        if (!listTaskTrade(ud, tradeKey, *tr, &owner))
            return false;
        const int t = owner.type;
        const QString sysID = Util::char2QStr(tr->OrderSysID, sizeof tr->OrderSysID);
        const QString line = strategyPrefix(t) + QString::number(owner.task) + QStringLiteral("]成交回报,")
                             + Util::ParseDirection(K::kind, tr->Direction) + QLatin1Char(',')
                             + Util::char2QStr(tr->SecurityID, sizeof tr->SecurityID) + QLatin1Char(',')
                             + Util::ParseAbbrExchangeName(K::kind, tr->ExchangeID) + QLatin1Char(',')
                             + cutPrice3(tr->Price) + QLatin1Char(',') + QString::number(tr->Volume)
                             + QStringLiteral(",OrderRef:%1,OrderSysID:").arg(tr->OrderRef) + sysID
                             + QStringLiteral(",TradeTime:") + Util::char2QStr(tr->TradeTime, sizeof tr->TradeTime);
        WindowManager::instance()->LogStgy(line, Util::TransStgyType2LogType(StrategyType(t)));
        // The trade has been logged by this point, so a missing engine loses only the feed; the
        // result is true either way.
        if (MYSTRATEGYBASEAPI::TaskEngine *e = panel->engineOf(t))
            K::feedTrade(e, owner.task, tr.get());
        return true;
    }
};

// ---------------------------------------------------------------- spot stock

StrategyMainWidKplStock::StrategyMainWidKplStock(int udID, int subwinType, QWidget *parent)
    : StrategyMainWid(udID, subwinType, parent)
{
}

// The worker has to end in this destructor and not in the base one: it calls vReqOrderInsert and
// vReqOrderAction, and once this body is left those calls no longer reach the overrides of this
// class.
StrategyMainWidKplStock::~StrategyMainWidKplStock()
{
    qDebug() << "~StrategyMainWidKplStock()";
    shutdownWorker();
}

// This and the following overrides only bind the shared implementation to StockKind, so a change
// of behaviour in StrategyKplOps reaches the credit panel as well.
bool StrategyMainWidKplStock::vGetSecurityInfo(QString key, MySecurityInfo &info)
{
    return StrategyKplOps::securityInfo<StockKind>(this, key, info);
}

int StrategyMainWidKplStock::vReqOrderInsert(MYSTRATEGYBASEAPI::MyOrderInsertInfo *request)
{
    return StrategyKplOps::sendOrder<StockKind>(this, request);
}

int StrategyMainWidKplStock::vReqOrderAction(MYSTRATEGYBASEAPI::MyOrderActionInfo *request)
{
    return StrategyKplOps::sendCancel<StockKind>(this, request);
}

// Forwards without a kind, because a refusal is matched by key against the panel's own rows and
// not against trader records.
bool StrategyMainWidKplStock::vRspOrderInsert(std::string orderKey, int errorID, QString errorText)
{
    return StrategyKplOps::rejected(this, orderKey, errorID, errorText);
}

bool StrategyMainWidKplStock::vRtnOrder(QString orderSysID, std::string &orderKey)
{
    return StrategyKplOps::orderReturned<StockKind>(this, orderSysID, orderKey);
}

bool StrategyMainWidKplStock::vRtnTrade(QString tradeKey)
{
    return StrategyKplOps::traded<StockKind>(this, tradeKey);
}

bool StrategyMainWidKplStock::vGetVolumeLimits(QString key, StgyVolumeLimits &limits)
{
    return StrategyKplOps::volumeLimits<StockKind>(this, key, limits);
}

// ---------------------------------------------------------------- credit

StrategyMainWidKplCredit::StrategyMainWidKplCredit(int udID, int subwinType, QWidget *parent)
    : StrategyMainWid(udID, subwinType, parent)
{
}

// Stops the worker here for the same reason as the spot panel: the thread depends on the virtual
// overrides of this class.
StrategyMainWidKplCredit::~StrategyMainWidKplCredit()
{
    qDebug() << "~StrategyMainWidKplCredit()";
    shutdownWorker();
}

bool StrategyMainWidKplCredit::vGetSecurityInfo(QString key, MySecurityInfo &info)
{
    return StrategyKplOps::securityInfo<CreditKind>(this, key, info);
}

// Through CreditKind this path accepts the directions 'i' and 'j' in addition to '0' and '1'.
int StrategyMainWidKplCredit::vReqOrderInsert(MYSTRATEGYBASEAPI::MyOrderInsertInfo *request)
{
    return StrategyKplOps::sendOrder<CreditKind>(this, request);
}

int StrategyMainWidKplCredit::vReqOrderAction(MYSTRATEGYBASEAPI::MyOrderActionInfo *request)
{
    return StrategyKplOps::sendCancel<CreditKind>(this, request);
}

bool StrategyMainWidKplCredit::vRspOrderInsert(std::string orderKey, int errorID, QString errorText)
{
    return StrategyKplOps::rejected(this, orderKey, errorID, errorText);
}

bool StrategyMainWidKplCredit::vRtnOrder(QString orderSysID, std::string &orderKey)
{
    return StrategyKplOps::orderReturned<CreditKind>(this, orderSysID, orderKey);
}

bool StrategyMainWidKplCredit::vRtnTrade(QString tradeKey)
{
    return StrategyKplOps::traded<CreditKind>(this, tradeKey);
}

bool StrategyMainWidKplCredit::vGetVolumeLimits(QString key, StgyVolumeLimits &limits)
{
    return StrategyKplOps::volumeLimits<CreditKind>(this, key, limits);
}

} // namespace LOZ_SC_Space

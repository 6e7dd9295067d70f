/*
 * Answers the TWAP and POV engines' callbacks from one account's store. TwapSpi and PovSpi are
 * thin fronts that forward to a shared StrategyEngineCallbacks, whose strategy type, set at
 * construction, tells the two engines' log lines and events apart. Questions about quotes,
 * securities and price ticks are answered with copies, so an engine thread does not hold the
 * store's own records. Reports travel the other way: postMessage wraps a payload in an event and
 * posts it to the store. The account is looked up once, when the object is built.
 */
#include "strategy/TwapPovSpi.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/HandOff.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/EngineRecordCopy.h"
#include "strategy/EngineSecurityFields.h"
#include "strategy/StrategyEvents.h"
#include "strategy/TaskFileFaults.h"

#include <QCoreApplication>

#include <cstring>
#include <unordered_map>

namespace LOZ_SC_Space {

namespace {

// The store's quote and tick records are overwritten in place on the GUI
// thread; an engine thread gets its own copies, taken under the store's lock
// at each call and kept per thread, so a pointer handed out stays readable
// until the same thread asks for the same key again.
std::string cacheKey(const UserData *ud, const std::string &key)
{
    // The store's address is part of the key because one thread may serve several accounts:
    // without it, two accounts asking for the same key would overwrite each other's copies.
    return std::to_string(reinterpret_cast<quintptr>(ud)) + '|' + key;
}

} // namespace

// ---------------------------------------------------------------- shared part

StrategyEngineCallbacks::StrategyEngineCallbacks(int udID, int strategyType)
    : m_udID(udID), m_strategyType(strategyType)
{
    // An id without an account leaves the pointer null and the API type 0. The methods below do
    // not look the account up again, so they keep answering as if there were none.
    m_pUserData = UserDataManager::instance()->getUserData(udID);
    m_apiType = m_pUserData ? int(m_pUserData->getApiType()) : 0;
}

bool StrategyEngineCallbacks::isAppRunning() const
{
    // Turns false as soon as the window manager is ready to quit, which may be before the process
    // ends.
    return !WindowManager::instance()->getReadyToQuit();
}

int StrategyEngineCallbacks::nextOrderRef()
{
    return m_pUserData ? m_pUserData->GetNextOrderRef() : -1;
}

int StrategyEngineCallbacks::reqStockOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *cancel)
{
    if (!m_pUserData)
        return -99;
    // The request number stays local; the engine sees only the returned code, or -99 when there is
    // no account to cancel through.
    int requestID = -1;
    return m_pUserData->reqOrderAction(cancel, requestID);
}

int StrategyEngineCallbacks::reqCreditOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *cancel)
{
    if (!m_pUserData)
        return -99;
    int requestID = -1;
    return m_pUserData->reqOrderAction(cancel, requestID);
}

MIRULEV1API::CMIRUMkplMarketDataField *StrategyEngineCallbacks::marketData(const std::string &securityKey)
{
    // The lambda hands the quote map over by reference, so only the record asked for is copied and
    // not the whole map.
    return engineRecordCopy<MIRULEV1API::CMIRUMkplMarketDataField>(
        m_pUserData, StoreLock::Quotes, [](UserData *store) -> const auto & { return store->vGetLev1MarketDataMap(); },
        securityKey);
}

void StrategyEngineCallbacks::securityKey(const char *securityID, char exchangeID, int size, char *out)
{
    if (!out || size <= 0)
        return;
    std::string key = securityID ? securityID : "";
    key += '_';
    key += exchangeID;
    // One byte is kept for the terminator, and a longer key is cut without notice. "600000" on
    // exchange '1' gives "600000_1", which needs a size of at least 9; with 8 the exchange is lost
    // and "600000_" remains.
    const size_t n = std::min(key.size(), size_t(size) - 1);
    std::memcpy(out, key.data(), n);
    out[n] = 0;
}

int StrategyEngineCallbacks::environmentType() const
{
    return m_pUserData ? m_pUserData->getEnvironmentType() : -1;
}

bool StrategyEngineCallbacks::securityInfo(const std::string &securityKey, MYPACEENGINEAPI::MyTwapSecInfo *info)
{
    // On either false return the caller's record is left as it was, since it is cleared only after
    // the security has been found.
    if (!m_pUserData || !info)
        return false;
    MySecurityInfo si;
    if (!m_pUserData->vGetMySecurityInfo(QString::fromStdString(securityKey), si))
        return false;
    // Clearing first also ends the text below: strncpy copies at most the array's size less one,
    // so the last byte stays 0 however long the id is.
    std::memset(info, 0, sizeof(*info));
    info->ExchangeID = si.exchangeID;
    const std::string id = Util::QStr2str(si.securityID);
    std::strncpy(info->SecurityID, id.c_str(), sizeof(info->SecurityID) - 1);
    info->SecurityKind[0] = si.marketCode;
    info->SecurityKind[1] = si.productID;
    info->SecurityKind[2] = si.securityType;
    info->SecurityKind[3] = si.fourthCode;
    info->VolumeUnit = si.quantityDivisor;
    // Slots 0 and 1 of volumeLimit are the smallest and largest limit order, 2 and 3 the same for
    // market orders. smallestOrderRefusal tests a task's volume against the same slot 0.
    info->MinOrderVolume = si.volumeLimit[0];
    info->MaxLimitOrderVolume = si.volumeLimit[1];
    info->MinMarketOrderVolume = si.volumeLimit[2];
    info->MaxMarketOrderVolume = si.volumeLimit[3];
    info->PriceTick = si.priceTick;
    securityLimitPrices(si, &info->UpperLimitPrice, &info->LowerLimitPrice);
    info->PriceLimitFlag = si.furtherInteger;
    info->PriceDigits = Util::ParseDecimalDigits(si.priceTick);
    info->VolumeDivisor = Util::ParseSecDivisor(si);
    info->VolumeMultiplier = Util::ParseSecMultiplier(si);
    securityKindFlags(si, info->KindFlags);
    return true;
}

std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *>
StrategyEngineCallbacks::priceTickMap(char marketID, char securityType, char tickKind)
{
    std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *> result;
    if (!m_pUserData)
        return result;
    const QString key = Util::GetPriceTickKey(marketID, Util::TransHKSecType2PTID(securityType), tickKind);
    // The returned map points into these copies. Adding another key moves neither the inner maps
    // nor their bands, so pointers handed out for other keys on this thread stay good.
    thread_local std::unordered_map<std::string, std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField>> copies;
    // Held until the return, so the GUI thread cannot change the bands while they are looked up
    // and copied.
    UserData::StoreReadLock lock(m_pUserData, StoreLock::PriceTicks);
    const auto &ticks = m_pUserData->getHKPriceTick();
    const auto it = ticks.constFind(key);
    if (it == ticks.constEnd())
        return result;
    std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField> &bands = copies[cacheKey(m_pUserData, key.toStdString())];
    // Ends the life of the bands this thread got from an earlier call for the same account and
    // key. An engine must not keep those pointers across a repeated call.
    bands.clear();
    for (auto band = it->constBegin(); band != it->constEnd(); ++band) {
        // A band without a record is left out of the result, so the engine never meets a null
        // pointer in it.
        if (!band.value())
            continue;
        MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField &copy = bands[band.key()];
        copy = *band.value();
        result[band.key()] = &copy;
    }
    return result;
}

std::string StrategyEngineCallbacks::fsoKey(int orderRef)
{
    if (!m_pUserData)
        return std::string();
    int front = -1;
    int session = -1;
    {
        UserData::StoreReadLock lock(m_pUserData, StoreLock::Account);
        // Front and session numbers come with a login, so before one the key is empty rather than
        // built from stale numbers.
        if (!m_pUserData->vGetRspUserLogin())
            return std::string();
        // For any other API type both numbers stay -1 and still go into the key.
        if (m_apiType == ApiType_Stock || m_apiType == ApiType_Credit) {
            front = m_pUserData->vGetFrontID();
            session = m_pUserData->vGetSessionID();
        }
    }
    return Util::getFSOKey(front, session, orderRef);
}

void StrategyEngineCallbacks::saveOrderSysID(const std::string &orderSysID, const std::string &key, int strategyID)
{
    if (!m_pUserData)
        return;
    // listTaskTrade later finds this entry by the trade's OrderSysID: key leads it to the strategy
    // type, and stgyID becomes the task number on the listed row.
    KEYID entry;
    entry.key = key;
    entry.stgyID = strategyID;
    m_pUserData->getOrderKey().insert(QString::fromStdString(orderSysID), entry);
}

bool StrategyEngineCallbacks::isNotLunchBreak()
{
    // The exchanges' lunch break, in their time.
    const QString now = LanClock::shanghaiTimeText();
    // Comparing text orders times correctly only while both sides are zero-padded HH:MM:SS. Both
    // ends are excluded: 11:30:00 and 13:00:00 count as trading time, 11:30:01 and 12:59:59 as the
    // break.
    return !(now > QLatin1String("11:30:00") && now < QLatin1String("13:00:00"));
}

void StrategyEngineCallbacks::logInsert(const char *text)
{
    // Needs no account: the strategy type alone selects the log, so lines still appear when the
    // store pointer is null.
    WindowManager::instance()->LogOutput(Util::TransStgyType2LogType(StrategyType(m_strategyType)),
                                         Util::char2QStr(text), LogLevel::info);
}

void StrategyEngineCallbacks::messageBox(const char *text)
{
    if (m_pUserData)
        emit m_pUserData->signal_StrategyPopupMessageBox(Util::char2QStr(text));
}

void StrategyEngineCallbacks::postMessage(int type, void *data)
{
    // Types 1, 3 and 4 carry a heap object whose ownership passes to this call. Each must be
    // deleted as its own type, because a void pointer runs no destructor. Type 2 carries a plain
    // number, so there is nothing to free.
    if (!m_pUserData) {
        // Nobody will receive the engine's payload: the callback frees it.
        switch (type) {
        case 1: delete static_cast<std::string *>(data); break;
        case 3: delete static_cast<MYSTRATEGYBASEAPI::MyOrderInsertInfo *>(data); break;
        case 4: delete static_cast<MYSTRATEGYBASEAPI::MyOrderActionInfo *>(data); break;
        default: break;
        }
        return;
    }
    QEvent *event = nullptr;
    switch (type) {
    case 1:
        // A task line's field of a megabyte is quoted cut, as the box quotes it.
        TaskLineQuoting::cut(static_cast<std::string *>(data));
        // The text must be cut before this line and on the engine's thread: the line being read is
        // known per thread, and once posted the string belongs to the event.
        event = new MyEventLogStrategy(m_strategyType, static_cast<std::string *>(data));
        break;
    case 2:
        // The number travels in the pointer's own bits and must not be dereferenced: a data value
        // of 5 becomes slice value 5.
        event = new MyEventChangeSlice(m_strategyType, int(reinterpret_cast<intptr_t>(data)));
        break;
    case 3:
        event = new MyEventPushOrder(m_strategyType, static_cast<MYSTRATEGYBASEAPI::MyOrderInsertInfo *>(data));
        break;
    case 4:
        event = new MyEventPushCancel(m_strategyType, static_cast<MYSTRATEGYBASEAPI::MyOrderActionInfo *>(data));
        break;
    default: return;
    }
    // The engine thread's writes to the payload come before this; the store
    // takes the event on the GUI thread.
    handOffRelease(event);
    // Qt's queue owns the event from here on, so neither it nor its payload may be touched after
    // the post. The call returns without waiting for the handler.
    QCoreApplication::postEvent(m_pUserData, event, Qt::NormalEventPriority);
}

// ---------------------------------------------------------------- TwapSpi

TwapSpi::TwapSpi(int udID) : QObject(nullptr), callbacks(udID, StrategyType::TWAP)
{
    // The account comes from callbacks, not from a second lookup, so the front and the shared part
    // always point at the same store.
    m_udID = udID;
    m_pUserData = callbacks.userData();
    m_apiType = m_pUserData ? int(m_pUserData->getApiType()) : 0;
}

TwapSpi::~TwapSpi() = default;

bool TwapSpi::TwapIsAppRunning() { return callbacks.isAppRunning(); }
int TwapSpi::TwapGetNextOrderRef() { return callbacks.nextOrderRef(); }
int TwapSpi::TwapReqCreditOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *cancel)
{
    return callbacks.reqCreditOrderAction(cancel);
}
int TwapSpi::TwapReqStockOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *cancel)
{
    return callbacks.reqStockOrderAction(cancel);
}
MIRULEV1API::CMIRUMkplMarketDataField *TwapSpi::TwapGetMarketData(std::string securityKey)
{
    return callbacks.marketData(securityKey);
}
void TwapSpi::TwapGetSecurityKey(const char *securityID, char exchangeID, int size, char *out)
{
    StrategyEngineCallbacks::securityKey(securityID, exchangeID, size, out);
}
int TwapSpi::TwapGetEnvironmentType() { return callbacks.environmentType(); }
bool TwapSpi::TwapGetSecurityInfo(const std::string &securityKey, MYPACEENGINEAPI::MyTwapSecInfo *info)
{
    return callbacks.securityInfo(securityKey, info);
}
std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *> TwapSpi::TwapGetPriceTickMap(char marketID,
                                                                                         char securityType,
                                                                                         char tickKind)
{
    return callbacks.priceTickMap(marketID, securityType, tickKind);
}
std::string TwapSpi::TwapGetFSOKey(int orderRef) { return callbacks.fsoKey(orderRef); }
void TwapSpi::TwapSaveOrderSysID(std::string orderSysID, std::string fsoKey, int strategyID)
{
    callbacks.saveOrderSysID(orderSysID, fsoKey, strategyID);
}
// Static in the shared part, so the answer depends on the clock alone and is the same for both
// engines.
bool TwapSpi::TwapIsNotLunchBreak() { return StrategyEngineCallbacks::isNotLunchBreak(); }
// The cast only fits the signal's parameter type; receivers must treat the text as read-only.
void TwapSpi::RspText(const char *text) { emit signalRspText(const_cast<char *>(text)); }
void TwapSpi::RspLogInsert(const char *text) { callbacks.logInsert(text); }
void TwapSpi::RspMessageBox(const char *text) { callbacks.messageBox(text); }
void TwapSpi::RspPostMessage(int type, void *data) { callbacks.postMessage(type, data); }

// ---------------------------------------------------------------- PovSpi

PovSpi::PovSpi(int udID) : QObject(nullptr), callbacks(udID, StrategyType::POV)
{
    m_udID = udID;
    m_pUserData = callbacks.userData();
    m_apiType = m_pUserData ? int(m_pUserData->getApiType()) : 0;
}

PovSpi::~PovSpi() = default;

bool PovSpi::PovIsAppRunning() { return callbacks.isAppRunning(); }
int PovSpi::PovGetNextOrderRef() { return callbacks.nextOrderRef(); }
int PovSpi::PovReqCreditOrderAction(MIRUCREDITAPI::CMIRUMkplInputOrderActionField *cancel)
{
    return callbacks.reqCreditOrderAction(cancel);
}
int PovSpi::PovReqStockOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *cancel)
{
    return callbacks.reqStockOrderAction(cancel);
}
MIRULEV1API::CMIRUMkplMarketDataField *PovSpi::PovGetMarketData(std::string securityKey)
{
    return callbacks.marketData(securityKey);
}
void PovSpi::PovGetSecurityKey(const char *securityID, char exchangeID, int size, char *out)
{
    StrategyEngineCallbacks::securityKey(securityID, exchangeID, size, out);
}
int PovSpi::PovGetEnvironmentType() { return callbacks.environmentType(); }
bool PovSpi::PovGetSecurityInfo(const std::string &securityKey, MYQUOTAENGINEAPI::MyPovSecInfo *info)
{
    // The shared filler writes through the TWAP record type, so both records must keep the same
    // fields in the same order. A change that alters the size of just one stops the build here.
    static_assert(sizeof(MYQUOTAENGINEAPI::MyPovSecInfo) == sizeof(MYPACEENGINEAPI::MyTwapSecInfo),
                  "the two engines' security records share a layout");
    return callbacks.securityInfo(securityKey, reinterpret_cast<MYPACEENGINEAPI::MyTwapSecInfo *>(info));
}
std::map<int, MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *> PovSpi::PovGetPriceTickMap(char marketID,
                                                                                       char securityType,
                                                                                       char tickKind)
{
    return callbacks.priceTickMap(marketID, securityType, tickKind);
}
std::string PovSpi::PovGetFSOKey(int orderRef) { return callbacks.fsoKey(orderRef); }
void PovSpi::PovSaveOrderSysID(std::string orderSysID, std::string fsoKey, int strategyID)
{
    callbacks.saveOrderSysID(orderSysID, fsoKey, strategyID);
}
bool PovSpi::PovIsNotLunchBreak() { return StrategyEngineCallbacks::isNotLunchBreak(); }
void PovSpi::RspText(const char *text) { emit signalRspText(const_cast<char *>(text)); }
void PovSpi::RspLogInsert(const char *text) { callbacks.logInsert(text); }
void PovSpi::RspMessageBox(const char *text) { callbacks.messageBox(text); }
// Same path as the TWAP front; only the POV strategy type stored in callbacks lets the receiver
// tell the events apart.
void PovSpi::RspPostMessage(int type, void *data) { callbacks.postMessage(type, data); }

} // namespace LOZ_SC_Space

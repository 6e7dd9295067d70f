/*
 * Serves the engine's callbacks from the account's store and passes its output on to the rest of
 * the program. Market records come back as per-thread copies, while a figure the store lacks is
 * answered with 0 and asked for in the background, so that a later call can find it. Index
 * subscriptions are translated and filtered before they reach the account's index manager.
 * Messages that own a heap payload become events for the service, or are freed on the spot when no
 * event can be made.
 */
#include "strategy/CompCondSpi.h"

#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/CompCondEvents.h"
#include "strategy/EngineRecordCopy.h"
#include "strategy/EngineSecurityFields.h"
#include "strategy/IndexCalcManager.h"
#include "strategy/ServiceCompCond.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>

#include <cstring>

namespace LOZ_SC_Space {

using namespace MYCOMBOENGINEAPI;

namespace {

// Index service period of an engine period; 0 for those it does not keep
// (real time, 15, 30 and 120 minutes).
char indexPeriod(char enginePeriod)
{
    // The character '0' is a valid result and differs from the 0 of the default case, so callers
    // can test the result as a boolean: 'B' gives '0', which is true, while an unmapped 'D' gives
    // 0, which is false.
    switch (enginePeriod) {
    case 'B': return '0';
    case 'C': return '1';
    case 'F': return '2';
    case 'H': return '3';
    case 'I': return '4';
    case 'J': return '5';
    default: return 0;
    }
}

char indexAdjust(char engineAdjust)
{
    // '0' and '2' pass through unchanged; any other value is treated as '1'.
    return engineAdjust == '0' ? '0' : engineAdjust == '2' ? '2' : '1';
}

// A queued signal can carry the set only if its type is registered. The initializer runs for that
// side effect alone, and registering the type again in the constructor does no harm.
[[maybe_unused]] const bool kMetaTypes = [] {
    qRegisterMetaType<std::unordered_set<int>>("std::unordered_set<int>");
    return true;
}();

} // namespace

CompCondSpi::CompCondSpi(int udID) : QObject(nullptr), m_udID(udID), m_callbacks(udID, 0)
{
    qRegisterMetaType<std::unordered_set<int>>("std::unordered_set<int>");
    // This stays null when there is no such account, so a method must check it before using the
    // store; fetch() relies on figure() having done so.
    m_pUserData = m_callbacks.userData();
    m_apiType = m_pUserData ? int(m_pUserData->getApiType()) : 0;
}

CompCondSpi::~CompCondSpi() = default;

// ---------------------------------------------------------------- answers

MIRULEV1API::CMIRUMkplMarketDataField *CompCondSpi::CompCondGetMarketData(std::string securityKey)
{
    return m_callbacks.marketData(securityKey);
}

LZVALUEADDPROAPI::CLZVDFundsFlowMarketDataField *CompCondSpi::CompCondGetFundsFlowMarketData(std::string securityKey)
{
    // The result points into a cache owned by the calling thread, so the engine must not delete
    // it. The lambda returns a reference because the lookup has to run on the store's own map
    // while the lock is held, not on a copy of it.
    return engineRecordCopy<LZVALUEADDPROAPI::CLZVDFundsFlowMarketDataField>(
        m_pUserData, StoreLock::ValueAdded, [](UserData *store) -> const auto & { return store->getFundsFlowMD(); },
        securityKey);
}

double CompCondSpi::figure(Figure which, const std::string &securityKey, bool fetchMissing)
{
    if (!m_pUserData)
        return 0;
    const QString key = QString::fromStdString(securityKey);
    {
        // The lock covers only the lookup. It is released before fetch(), which may call the store
        // directly on this thread.
        UserData::StoreReadLock lock(m_pUserData, StoreLock::ValueAdded);
        const QMap<QString, double> &map =
            which == Figure::FloatShares ? m_pUserData->getFloatShare() : m_pUserData->getQrrHistoryAvrVolume();
        const auto it = map.constFind(key);
        // Only a missing key leads to a query; a stored value is returned as it is, even if it is
        // 0.
        if (it != map.constEnd())
            return it.value();
    }
    if (fetchMissing)
        fetch(which, key);
    return 0;
}

void CompCondSpi::fetch(Figure which, const QString &securityKey)
{
    QString id;
    char exchange = 0;
    // A malformed key leaves before the throttle map is touched, so it adds no entry there.
    if (!Util::SplitSecurityKey(securityKey, id, exchange))
        return;
    {
        // The engine asks on every quote while a figure is unknown.
        std::lock_guard<std::mutex> lock(m_fetchMutex);
        // The prefix gives each figure its own clock per security, so asking for the float shares
        // does not hold back a query for the average volume. With a query sent at 0 s, a call at
        // 10 s is dropped and one at 30 s goes out again; dropped calls do not extend the wait.
        const std::string tag = (which == Figure::FloatShares ? "F|" : "V|") + securityKey.toStdString();
        const auto now = std::chrono::steady_clock::now();
        const auto it = m_lastFetch.find(tag);
        if (it != m_lastFetch.end() && now - it->second < std::chrono::milliseconds(FetchIntervalMs))
            return;
        // The time is noted before sending and whatever the outcome, so a query that fails is not
        // repeated before the interval has passed either.
        m_lastFetch[tag] = now;
    }
    UserData *ud = m_pUserData;
    // The captures are copies because the queued call runs after this function has returned. With
    // the store as context object, Qt drops the call if the store is destroyed first.
    auto send = [ud, which, id, exchange] {
        if (which == Figure::FloatShares)
            ud->ReqQryEquityStructureInfo(id, exchange);
        else
            ud->DorvaneReqQryKDataLastSeveralDays(id, exchange, 6);
    };
    // The store's requests run on its own thread.
    if (QThread::currentThread() == ud->thread())
        send();
    else
        QMetaObject::invokeMethod(ud, send, Qt::QueuedConnection);
}

double CompCondSpi::CompCondGetCirculationStock(std::string securityKey)
{
    return figure(Figure::FloatShares, securityKey, true);
}

double CompCondSpi::CompCondGetAverageTradedVolumePerMinuteLast5Days(std::string securityKey)
{
    return figure(Figure::AverageVolume, securityKey, true);
}

void CompCondSpi::CompCondGetSecurityKey(char *securityID, char exchangeID, int size, char *out)
{
    StrategyEngineCallbacks::securityKey(securityID, exchangeID, size, out);
}

bool CompCondSpi::CompCondGetSecurityInfo(const std::string &securityKey, MyCompCondSecInfo *info)
{
    if (!m_pUserData || !info)
        return false;
    MySecurityInfo si;
    // On failure the caller's structure is left as it was; it is cleared only once the security
    // has been found.
    if (!m_pUserData->vGetMySecurityInfo(QString::fromStdString(securityKey), si))
        return false;
    std::memset(info, 0, sizeof *info);
    info->ExchangeID = si.exchangeID;
    const std::string id = Util::QStr2str(si.securityID);
    // Copying at most size - 1 bytes into the zeroed field keeps its last byte 0, so even an
    // overlong code ends with a terminator.
    std::strncpy(info->SecurityID, id.c_str(), sizeof info->SecurityID - 1);
    info->MarketCode = si.marketCode;
    info->ProductID = si.productID;
    info->SecurityType = si.securityType;
    info->FourthCode = si.fourthCode;
    info->VolumeUnit = si.quantityDivisor;
    info->MinLimitVolume = si.volumeLimit[0];
    info->MaxLimitVolume = si.volumeLimit[1];
    info->PriceTick = si.priceTick;
    securityLimitPrices(si, &info->UpperLimitPrice, &info->LowerLimitPrice);
    info->PriceLimitFlag = si.furtherInteger;
    info->VolumeDivisor = Util::ParseSecDivisor(si);
    info->VolumeMultiplier = Util::ParseSecMultiplier(si);
    securityKindFlags(si, info->KindFlags);
    return true;
}

// ---------------------------------------------------------------- indicators and figures

void CompCondSpi::passIndexes(const std::map<std::string, CompCondSubIndexSet> &subs, bool subscribe)
{
    if (!m_pUserData)
        return;
    IndexCalcManager *manager = m_pUserData->getIndexManager();
    if (!manager)
        return;
    for (const auto &entry : subs) {
        const QString key = QString::fromStdString(entry.first);
        QVector<IndexSubField> list;
        for (const CompCondSubIndexField &f : entry.second) {
            const char period = indexPeriod(f.Period);
            if (!period)
                continue;
            if (f.Indicator != 'A' && f.Indicator != 'B' && f.Indicator != 'C')
                continue;
            // Indicator 'A' uses one parameter, the others all three. So 'A' with 5, 0, 0 passes
            // and 'B' with 12, 26, 9 passes, but 'B' with 12, 0, 9 is skipped.
            if (f.Param1 <= 0 || (f.Indicator != 'A' && (f.Param2 <= 0 || f.Param3 <= 0)))
                continue;
            IndexSubField sub;
            sub.securityKey = key;
            sub.periodType = period;
            sub.adjustType = indexAdjust(f.AdjustType);
            sub.indicator = f.Indicator;
            sub.param1 = f.Param1;
            sub.param2 = f.Param2;
            sub.param3 = f.Param3;
            list.append(sub);
        }
        // When no entry survives the filter the manager is not called at all, which also saves the
        // quote that SubscribeIndex would push for the security.
        if (list.isEmpty())
            continue;
        // Both directions share the same translation, so a cancelled subscription carries the same
        // fields as the one that was made.
        if (subscribe)
            manager->SubscribeIndex(key, list);
        else
            manager->UnsubscribeIndex(key, list);
    }
}

void CompCondSpi::CompCondSubscribeIndex(const std::map<std::string, CompCondSubIndexSet> &subs)
{
    passIndexes(subs, true);
}

void CompCondSpi::CompCondUnSubscribeIndex(const std::map<std::string, CompCondSubIndexSet> &subs)
{
    passIndexes(subs, false);
}

void CompCondSpi::CompCondQryAdditionalData(const std::map<std::string, CompCondRealTimeIndicator> &data)
{
    for (const auto &entry : data) {
        if (entry.second == 0)
            continue;
        // The flags are independent bits, so one entry can ask for both figures. The returned
        // values are dropped: the calls are made for the query that a missing figure sets off.
        if (entry.second & CCRTI_CirculationStock)
            figure(Figure::FloatShares, entry.first, true);
        if (entry.second & CCRTI_AvgVolumeLast5Days)
            figure(Figure::AverageVolume, entry.first, true);
    }
}

// ---------------------------------------------------------------- notifications and texts

void CompCondSpi::CompCondRtnMainTaskAdded(int mainTaskID)
{
    emit signalRtnMainTaskAdded(mainTaskID);
}

void CompCondSpi::CompCondRtnMainTaskChanged(int mainTaskID)
{
    emit signalRtnMainTaskChanged(mainTaskID);
}

void CompCondSpi::CompCondRtnSubTaskChanged(int mainTaskID, std::unordered_set<int> subTaskIDs)
{
    // The set is passed by value, so a receiver on another thread gets its own copy in the queued
    // call.
    emit signalRtnSubTaskChanged(mainTaskID, subTaskIDs);
}

void CompCondSpi::CompCondRtnMainTaskDeleted()
{
    emit signalRtnMainTaskDeleted();
}

void CompCondSpi::RspText(char *text)
{
    qDebug().noquote() << Util::char2QStr(text ? text : "");
}

void CompCondSpi::RspLogInsert(char *text)
{
    WindowManager::instance()->LogOutput(LogType_CompCond, Util::char2QStr(text ? text : ""), LogLevel::info);
}

void CompCondSpi::RspMessageBox(char *) {}

void CompCondSpi::RspPostMessage(int type, uint64_t value)
{
    ServiceCompCond *service = m_pUserData ? m_pUserData->getCompCondService() : nullptr;
    MyCompCondEvent *event = nullptr;
    if (service) {
        switch (type) {
        case CCMSG_Order: event = new MyEventCompCondPushOrder(value); break;
        case CCMSG_Cancel: event = new MyEventCompCondPushCancel(value); break;
        case CCMSG_Log: event = new MyEventCompCondLog(value); break;
        default: break;
        }
    }
    // The event is null both without a service and for a message type that has no event class. In
    // either case the value still belongs to this method.
    if (!event) {
        // Nobody will receive the engine's payload: it is freed here.
        freeCompCondPayload(type, value);
        return;
    }
    // From here on the event owns the payload and Qt owns the event.
    MyCompCondEvent::post(service, event);
}

} // namespace LOZ_SC_Space

/*
 * Merges two quote feeds, level 1 and enhanced, into one record per security. The feed slots take
 * ownership of each incoming record, keep the latest of each kind per key and pass it on at once.
 * The merge then runs immediately when the refresh interval is 0, or at the next timer tick for
 * the keys collected since the last one. A merged record is stored in a shared table before it is
 * announced, and getMergedMarketData reads that table under a shared lock, so it can be called
 * from other threads.
 */
#include "marketdata/MDMerger.h"
#include "common/HandOff.h"

#include "account/UserData.h"
#include "common/Util.h"

#include "MiruLev1Api.h"
#include "VaEMdApi.h"

#include <QDebug>
#include <QSet>
#include <QTimer>

#include <cstring>
#include <mutex>
#include <string_view>

namespace LOZ_SC_Space {

using MIRULEV1API::CMIRUMkplMarketDataField;
using VAEMDAPI::VaEnhancedMarketDataField;

namespace {

// Security key "<id>_<exchange>" of a fixed text field; empty when the id
// is empty or the exchange is missing, as Util::GetSecurityKey makes it.
template <size_t N>
void makeKey(std::string &key, const char (&id)[N], char exchange)
{
    // An id that fills the whole array has no terminator, so the length is bounded by the array
    // size.
    const size_t n = strnlen(id, N);
    key.clear();
    if (n == 0 || exchange == 0)
        return;
    key.append(id, n);
    key.push_back('_');
    key.push_back(exchange);
}

// Room for the id without its terminator; mergeOne rejects longer ids before fillFromLevel1 copies
// this many bytes.
constexpr size_t MaxMergedIdLength = sizeof(MergedMarketDataField::SecurityID) - 1;

// Some values land under other names: OpenPrice in RefPrice2, AveragePrice in RefPrice3 and
// SecurityStatus in Lev1Code. The caller zeroes the target first and sets the source and times
// itself.
void fillFromLevel1(MergedMarketDataField &c, const CMIRUMkplMarketDataField &l)
{
    std::memcpy(c.SecurityID, l.SecurityID, MaxMergedIdLength);
    c.SecurityID[MaxMergedIdLength] = 0;
    c.ExchangeID = l.ExchangeID;
    std::memcpy(c.TradingDay, l.TradingDay, sizeof c.TradingDay - 1);
    c.TradingDay[sizeof c.TradingDay - 1] = 0;
    c.PreClosePrice = l.PreClosePrice;
    c.RefPrice2 = l.OpenPrice;
    c.Volume = l.Volume;
    c.Turnover = l.Turnover;
    c.LastPrice = l.LastPrice;
    c.AskPrice5 = l.AskPrice5;
    c.AskPrice4 = l.AskPrice4;
    c.AskPrice3 = l.AskPrice3;
    c.AskPrice2 = l.AskPrice2;
    c.AskPrice1 = l.AskPrice1;
    c.BidPrice1 = l.BidPrice1;
    c.BidPrice2 = l.BidPrice2;
    c.BidPrice3 = l.BidPrice3;
    c.BidPrice4 = l.BidPrice4;
    c.BidPrice5 = l.BidPrice5;
    c.AskVolume5 = l.AskVolume5;
    c.AskVolume4 = l.AskVolume4;
    c.AskVolume3 = l.AskVolume3;
    c.AskVolume2 = l.AskVolume2;
    c.AskVolume1 = l.AskVolume1;
    c.BidVolume1 = l.BidVolume1;
    c.BidVolume2 = l.BidVolume2;
    c.BidVolume3 = l.BidVolume3;
    c.BidVolume4 = l.BidVolume4;
    c.BidVolume5 = l.BidVolume5;
    c.UpperLimitPrice = l.UpperLimitPrice;
    c.LowerLimitPrice = l.LowerLimitPrice;
    c.RefPrice3 = l.AveragePrice;
    c.TradingPhase = l.TradingPhase;
    c.Lev1Code = l.SecurityStatus;
}

// Whether the enhanced record is fresh enough to lie over the candidate.
bool overlayApplies(const MergedMarketDataField &c, const VaEnhancedMarketDataField &e)
{
    // Volume only grows during a day, so a lower one marks an older record. Take a candidate with
    // volume 1000 and an enhanced record with volume 1200 but an earlier time: exchange '2'
    // accepts it on volume alone, exchange '1' refuses it because it wants the time as well. At
    // equal volume both need a time that is not earlier.
    switch (c.ExchangeID) {
    case '1': return e.Volume >= c.Volume && e.UpdateTime >= c.Lev1UpdateTime;
    case '2': return e.Volume > c.Volume || (e.Volume == c.Volume && e.UpdateTime >= c.Lev1UpdateTime);
    default: return false;
    }
}

} // namespace

MDMerger::MDMerger(UserData *owner) : QObject(nullptr), pOwner(owner)
{
    qDebug() << "MDMerger";
}

MDMerger::~MDMerger()
{
    qDebug() << "~MDMerger";
    stopTimer();
}

void MDMerger::stopTimer()
{
    // Clearing the pointer makes a second call harmless; deleteLater leaves the deletion to the
    // event loop, so this may run while the timer's own signal is being handled.
    if (pTimer) {
        pTimer->stop();
        pTimer->deleteLater();
        pTimer = nullptr;
    }
}

// ---------------------------------------------------------------- slots

void MDMerger::slot_SetRefreshInterval(int interval)
{
    // The interval holds two settings. -1 turns the enhanced feed off and merges at once, 0 merges
    // at once with both feeds, and 500 merges both every 500 ms.
    bEnhancedEnabled = interval >= 0;
    if (!bEnhancedEnabled)
        for (auto &entry : states)
            entry.second.enhanced.reset();
    nRefreshInterval = interval >= 1 ? interval : 0;
    stopTimer();
    if (nRefreshInterval == 0) {
        pendingKeys.clear();
        return;
    }
    pTimer = new QTimer(this);
    pTimer->setInterval(nRefreshInterval);
    connect(pTimer, &QTimer::timeout, this, &MDMerger::slot_TimeOut);
    pTimer->start();
}

// Forgets everything, subscriptions included, so level 1 records are dropped until their keys are
// subscribed again. clearMerged has to run while states still exists, because it clears the table
// pointers held there.
void MDMerger::slot_OnFrontStateChangedLev1MD()
{
    subscribedKeys.clear();
    clearMerged();
    states.clear();
    pendingKeys.clear();
}

// Enhanced records survive a state change of their feed; overlayApplies decides at each merge
// whether they still count.
void MDMerger::slot_OnFrontStateChangedEnhancedMD() {}

void MDMerger::slot_ReqSubLev1xmdLocalOK(QString seckey)
{
    subscribedKeys.insert(seckey.toStdString());
}

void MDMerger::slot_ReqUnsubLev1xmdLocalOK(QString seckey)
{
    const std::string key = seckey.toStdString();
    subscribedKeys.erase(key);
    const auto it = states.find(key);
    if (it == states.end())
        return;
    KeyState &st = it->second;
    // Without a level 1 record mergeOne refuses the key, so a key still waiting for the tick does
    // not bring the quote back. The enhanced record is kept.
    st.lev1.reset();
    st.hasLev1Time = false;
    // The entry stays; readers find no record until the key is merged again.
    if (st.merged) {
        // A shared lock is enough: the table keeps its shape and the slot itself is replaced
        // atomically.
        std::shared_lock<std::shared_mutex> lock(mergedLock);
        std::atomic_store(st.merged, MergedPtr());
    }
}

// Takes ownership of the record: each path past the null check either deletes it or hands it to
// the shared pointer.
void MDMerger::slot_OnRtnLev1MD(CMIRUMkplMarketDataField *pLev1MarketData)
{
    if (!pLev1MarketData)
        return;
    if (stopped.load(std::memory_order_relaxed)) {
        delete pLev1MarketData;
        return;
    }
    std::string key;
    makeKey(key, pLev1MarketData->SecurityID, pLev1MarketData->ExchangeID);
    if (key.empty() || !subscribedKeys.count(key)) {
        delete pLev1MarketData;
        return;
    }
    std::shared_ptr<CMIRUMkplMarketDataField> record(pLev1MarketData);
    KeyState &st = states[key];
    st.lev1 = record;
    handOffRelease(pOwner);   // receivers on other threads
    emit pOwner->signal_RtnCompleteMarketDataLev1(record);
    const char *time = record->UpdateTime;
    st.lev1Time = Util::ConvertXMDUpdateTimeToInt(std::string_view(time, strnlen(time, sizeof record->UpdateTime)),
                                                  record->UpdateMillisec);
    st.hasLev1Time = true;
    if (nRefreshInterval > 0)
        pendingKeys.insert(std::move(key));
    else
        mergeNow(key, st);
}

void MDMerger::slot_OnRtnEnhancedMD(VaEnhancedMarketDataField *pEnhancedMarketData)
{
    if (!pEnhancedMarketData)
        return;
    if (stopped.load(std::memory_order_relaxed)) {
        delete pEnhancedMarketData;
        return;
    }
    std::string key;
    makeKey(key, pEnhancedMarketData->SecurityID, pEnhancedMarketData->ExchangeID);
    // Subscriptions are not checked here. An enhanced record may arrive before its level 1 record
    // and then waits in states until there is something to lie over.
    if (!bEnhancedEnabled || key.empty()) {
        delete pEnhancedMarketData;
        return;
    }
    std::shared_ptr<VaEnhancedMarketDataField> record(pEnhancedMarketData);
    KeyState &st = states[key];
    st.enhanced = record;
    handOffRelease(pOwner);   // receivers on other threads
    emit pOwner->signal_RtnCompleteMarketDataLev2(record);
    if (nRefreshInterval > 0)
        pendingKeys.insert(std::move(key));
    else
        mergeNow(key, st);
}

void MDMerger::slot_TimeOut()
{
    // Each tick merges what arrived since the last one, and only that.
    tickKeys.assign(pendingKeys.begin(), pendingKeys.end());
    // Emptied before the merge emits its signals, so a key added by a directly connected receiver
    // waits for the next tick instead of being wiped.
    pendingKeys.clear();
    merge(tickKeys.data(), tickKeys.size());
    tickKeys.clear();
}

// ---------------------------------------------------------------- merging

void MDMerger::mergeNow(const std::string &key, KeyState &st)
{
    if (mergeOne(key, st))
        emit pOwner->signal_RtnMergedMarketDataChanged(QSet<QString>{QString::fromStdString(key)});
}

void MDMerger::merge(const std::string *keys, size_t count)
{
    // Collects the batch so that the changed signal goes out once, while mergeOne announces each
    // record by itself.
    QSet<QString> changed;
    for (size_t i = 0; i < count; ++i) {
        const auto it = states.find(keys[i]);
        if (it != states.end() && mergeOne(keys[i], it->second))
            changed.insert(QString::fromStdString(keys[i]));
    }
    if (!changed.isEmpty())
        emit pOwner->signal_RtnMergedMarketDataChanged(changed);
}

bool MDMerger::mergeOne(const std::string &key, KeyState &st)
{
    if (!st.lev1 || !st.hasLev1Time)
        return false;
    const CMIRUMkplMarketDataField &l = *st.lev1;
    // The merged record holds ids of up to 6 characters; a longer one is
    // not merged rather than published under a cut id.
    if (strnlen(l.SecurityID, sizeof l.SecurityID) > MaxMergedIdLength)
        return false;
    // Only this thread stores into the table, so its own read needs no lock.
    const MergedMarketDataField *m0 = st.merged ? st.merged->get() : nullptr;
    const int t = st.lev1Time;
    // Any difference in time counts as new, an earlier time too. After an unsubscribe the slot is
    // empty, so m0 is null and the record is built afresh.
    const bool lev1Changed = !m0 || m0->Lev1UpdateTime != t;

    MergedMarketDataField c;
    if (lev1Changed) {
        std::memset(&c, 0, sizeof c);
        fillFromLevel1(c, l);
        c.DataSource = 1;
        c.Lev1UpdateTime = t;
        c.EnhancedUpdateTime = m0 ? m0->EnhancedUpdateTime : 0;
    } else {
        // The previous result may already contain enhanced values, so the overlay is then judged
        // against those and not against plain level 1.
        c = *m0;
    }

    bool changed = lev1Changed;
    if (const VaEnhancedMarketDataField *e = st.enhanced.get()) {
        if (overlayApplies(c, *e)) {
            // Laying the same enhanced record over the same record again is
            // no news: a re-merge must not republish an unchanged quote.
            if (c.DataSource != 2 || c.EnhancedUpdateTime != e->UpdateTime)
                changed = true;
            // Only the trade figures and the best bid and ask are replaced; levels 2 to 5, the
            // price limits and the trading day stay from level 1.
            c.DataSource = 2;
            c.EnhancedUpdateTime = e->UpdateTime;
            c.Volume = e->Volume;
            c.Turnover = e->Turnover;
            c.LastPrice = e->LastPrice;
            c.BidPrice1 = e->BidPrice1;
            c.AskPrice1 = e->AskPrice1;
            c.BidVolume1 = e->BidVolume1;
            c.AskVolume1 = e->AskVolume1;
        }
    }
    if (!changed)
        return false;

    // Stored before it is announced, so a receiver reading the key back
    // sees the record it was told about.
    MergedPtr published = std::make_shared<MergedMarketDataField>(c);
    // The slot address is looked up once per key and then reused, which keeps later merges free of
    // the table's exclusive lock.
    if (!st.merged)
        st.merged = mergedSlot(key);
    std::atomic_store(st.merged, published);
    handOffRelease(pOwner);   // receivers on other threads
    emit pOwner->signal_RtnMergedMarketData(std::move(published));
    return true;
}

MDMerger::MergedPtr *MDMerger::mergedSlot(const std::string &key)
{
    // The only exclusive lock of a merge: a key seen for the first time.
    std::unique_lock<std::shared_mutex> lock(mergedLock);
    // The address outlives the lock, so mergedTable must be a container whose elements stay in
    // place when it grows, as in std::map or std::unordered_map.
    return &mergedTable[key];
}

void MDMerger::clearMerged()
{
    // Pointers into the table go first, so none is left to an erased entry.
    for (auto &entry : states)
        entry.second.merged = nullptr;
    std::unique_lock<std::shared_mutex> lock(mergedLock);
    mergedTable.clear();
}

// Expects a key in the form makeKey builds. Returns false for an unknown or emptied key and leaves
// out untouched.
bool MDMerger::getMergedMarketData(std::string key, MergedMarketDataField &out)
{
    MergedPtr record;
    {
        std::shared_lock<std::shared_mutex> lock(mergedLock);
        const auto it = mergedTable.find(key);
        if (it == mergedTable.end())
            return false;
        // The loaded pointer keeps the record alive, so the copy can be made after the lock is
        // released even if a merge replaces the slot meanwhile.
        record = std::atomic_load(&it->second);
    }
    if (!record)
        return false;
    out = *record;
    return true;
}

} // namespace LOZ_SC_Space

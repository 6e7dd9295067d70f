/*
 * Connects an account with a worker that computes indicators on its own thread and with the
 * market-data client that feeds it. Subscriptions, quotes and dividend histories reach the worker
 * as queued signals, and its results come back the same way and are emitted again as short-lived
 * pointers. The client's answers go straight to the worker, while requests to the client pass
 * through withClient(), whose mutex protects the client pointer against the destructor.
 * Construction must set up the account, the worker and the client in that order, and the worker's
 * thread starts last.
 */
#include "strategy/IndexCalcManager.h"

#include "common/HandOff.h"

#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "marketdata/DorvaneMDApi.h"
#include "marketdata/MyDorvaneMDSpi.h"
#include "shell/WindowManager.h"
#include "strategy/IndexProcess.h"

#include <QDebug>
#include <QThread>

#include <climits>
#include <cstring>

namespace LOZ_SC_Space {

using namespace DORVANEMDAPI;

namespace {

std::mutex &timingsMutex()
{
    static std::mutex m;
    return m;
}

// Shared by all managers, so read and write it only with timingsMutex() held.
DorvaneTimings &nextTimings()
{
    static DorvaneTimings t;
    return t;
}

// id (at least 4 characters) and a one-character exchange, else false.
bool splitKey(const QString &key, QString &id, char &exchange)
{
    // "600000_1" gives "600000" and '1', while "600_1" fails for its short id. The outputs are
    // left alone on failure.
    const QStringList parts = key.split(QLatin1Char('_'));
    if (parts.size() != 2 || parts[0].size() < 4 || parts[1].size() != 1)
        return false;
    id = parts[0];
    exchange = parts[1].at(0).toLatin1();
    return true;
}

void fillInstrument(char (&dst)[16], const QString &id)
{
    std::memset(dst, 0, sizeof dst);
    // At most 15 of the 16 bytes are filled, so the last one stays 0 and ends the string.
    const QByteArray bytes = id.toLatin1().left(15);
    std::memcpy(dst, bytes.constData(), size_t(bytes.size()));
}

template <class Field>
void relay(IndexCalcManager *self, void (IndexCalcManager::*signal)(Field *, int, bool), const Field &field,
           int pubGroupID, bool bIsLast)
{
    // The copy lives only during the emission; receivers copy what they keep.
    auto *copy = new Field(field);
    // Receivers must be connected directly: a queued one would run after the delete and get a
    // dangling pointer.
    emit(self->*signal)(copy, pubGroupID, bIsLast);
    delete copy;
}

} // namespace

IndexProcessHost::~IndexProcessHost() = default;

void IndexCalcManager::setClientTimings(const DorvaneTimings &timings)
{
    // The values are read when a manager creates its client, so a change affects managers
    // constructed later and not those that already exist.
    std::lock_guard<std::mutex> lock(timingsMutex());
    nextTimings() = timings;
}

IndexCalcManager::IndexCalcManager(int udID, QObject *parent) : QObject(parent), udID(udID)
{
    registerIndexMetaTypes();
    // Both init methods connect to the account if there is one, so it has to be looked up before
    // them. The client's signals go to the worker, so the worker has to exist before the client.
    userData = UserDataManager::instance()->getUserData(udID);
    initIndexProcess();
    initDorvaneMdApi();
    // The worker's thread starts once every connection to the worker is
    // made: the thread then sees them whole.
    markThreadEnd(indexThread);
    indexThread->start(QThread::InheritPriority);
    // The signal is queued, so the worker starts up on its own thread. Client signals that arrived
    // before the thread ran are already waiting in the same queue.
    emit signal_StartIndexProcess();
}

IndexCalcManager::~IndexCalcManager()
{
    qDebug() << "~IndexCalcManager()";
    {
        // The worker may be in the middle of a request.
        std::lock_guard<std::mutex> lock(clientMutex);
        // The client is released first but not deleted yet, because the worker can still call it
        // until its thread has ended.
        if (dorvaneMdApi)
            dorvaneMdApi->Release();
    }
    if (indexThread) {
        // What is already queued for the worker (K-line answers it owns) is
        // handled before the thread ends.
        QThread *t = indexThread;
        // Calling quit() directly could end the event loop ahead of waiting calls; as a queued
        // call it takes its turn behind them.
        queueCall(indexProcess, [t] { t->quit(); });
        // The client lock must not be held during this wait: a worker blocked in withClient()
        // would wait for the lock while this thread waits for the worker.
        waitForThread(t);
    }
    {
        std::lock_guard<std::mutex> lock(clientMutex);
        // With the worker's thread finished, no request from it can be using the client any more.
        // The pointer is cleared under the lock, so a later withClient() call returns -2.
        delete dorvaneMdApi;
        dorvaneMdApi = nullptr;
        dorvaneMdSpi = nullptr;
    }
    mapDividendReqs.clear();
}

void IndexCalcManager::initIndexProcess()
{
    if (indexProcess)
        return;
    indexProcess = new IndexProcess(this, nullptr);
    indexThread = new QThread;
    indexThread->setObjectName(QStringLiteral("IndexProcess"));
    // Qt refuses to move an object that has a parent, so the worker must stay without one.
    indexProcess->moveToThread(indexThread);
    // Qt still carries out deferred deletions of a thread's objects after finished, so the worker
    // is destroyed on its own thread. The destructor therefore deletes neither the worker nor the
    // thread.
    connect(indexThread, &QThread::finished, indexProcess, &QObject::deleteLater);
    connect(indexThread, &QThread::finished, indexThread, &QObject::deleteLater);
    // Everything crossing to and from the worker's thread goes through marked
    // queued calls, so the thread checker sees the arguments handed over.
    connectHandedOff(this, &IndexCalcManager::signal_StartIndexProcess, indexProcess,
                     &IndexProcess::slot_StartIndexProcess);
    connectHandedOff(this, &IndexCalcManager::signal_SubscribeIndex, indexProcess, &IndexProcess::slot_SubscribeIndex);
    connectHandedOff(this, &IndexCalcManager::signal_UnsubscribeIndex, indexProcess,
                     &IndexProcess::slot_UnsubscribeIndex);
    connectHandedOff(this, &IndexCalcManager::signal_RtnSimplifiedMarketData, indexProcess,
                     &IndexProcess::slot_RtnSimplifiedMarketData);
    connectHandedOff(this, &IndexCalcManager::signal_RspHistoryDividendDataFinished, indexProcess,
                     &IndexProcess::slot_RspHistoryDividendDataFinished);
    // Without an account the worker still runs, but it gets no quotes, dividend answers or notice
    // of cleared data.
    if (userData) {
        connectHandedOff(userData, &UserData::signal_TDdatacleared, indexProcess, &IndexProcess::slot_TDdatacleared);
        connect(userData, &UserData::signal_LZVAConnectionState, this, &IndexCalcManager::slot_LZVAConnectionState);
        connect(userData, &UserData::signal_RtnLev1MarketData, this, &IndexCalcManager::slot_RtnLev1MarketData);
        connect(userData, &UserData::signal_LZVA_OnRspInquiryDividendDataFinished, this,
                &IndexCalcManager::slot_OnRspInquiryDividendDataFinished);
    }
    connectHandedOff(indexProcess, &IndexProcess::signal_ReqQryDividendInfo, this,
                     &IndexCalcManager::slot_ReqQryDividendInfo);
    connectHandedOff(indexProcess, &IndexProcess::signal_RtnIndexMA, this, &IndexCalcManager::slot_RtnIndexMA);
    connectHandedOff(indexProcess, &IndexProcess::signal_RtnIndexMACD, this, &IndexCalcManager::slot_RtnIndexMACD);
    connectHandedOff(indexProcess, &IndexProcess::signal_RtnIndexKDJ, this, &IndexCalcManager::slot_RtnIndexKDJ);
}

void IndexCalcManager::initDorvaneMdApi()
{
    if (dorvaneMdApi)
        return;
    dorvaneMdApi = new DorvaneMDApi;
    dorvaneMdSpi = new MyDorvaneMDSpi;
    dorvaneMdApi->RegisterSpi(dorvaneMdSpi);
    {
        std::lock_guard<std::mutex> lock(timingsMutex());
        // The timings are copied under the lock, since another thread may be setting them.
        dorvaneMdApi->SetTimings(nextTimings());
    }
    if (userData)
        dorvaneMdApi->SetServerAddress(userData->GetIPDorvane(), userData->GetPortDorvane());
    connectHandedOff(dorvaneMdSpi, &MyDorvaneMDSpi::signalOnConnected, indexProcess,
                     &IndexProcess::slot_DorvaneMdApi_OnFrontConncted);
    connectHandedOff(dorvaneMdSpi, &MyDorvaneMDSpi::signalOnDisconnected, indexProcess,
                     &IndexProcess::slot_DorvaneMdApi_OnFrontDisconncted);
    connectHandedOff(dorvaneMdSpi, &MyDorvaneMDSpi::signalOnRspUserLogin, indexProcess,
                     &IndexProcess::slog_DorvaneMdApi_OnRspUserLogin);
    connectHandedOff(dorvaneMdSpi, &MyDorvaneMDSpi::signalOnRspQryTimeLine, indexProcess,
                     &IndexProcess::slot_DorvaneMdApi_OnRspQryTimeLine);
    connectHandedOff(dorvaneMdSpi, &MyDorvaneMDSpi::signalOnRspQryKData, indexProcess,
                     &IndexProcess::slot_DorvaneMdApi_OnRspQryKData);
    // Init comes last, when the callback object, timings, address and connections are all in
    // place, so that not even the first connection signal is lost.
    dorvaneMdApi->Init();
}

// ---------------------------------------------------------------- subscriptions

namespace {

bool validSubscription(const IndexSubField &sub)
{
    // This check is looser than splitKey(): "60_01" passes here but is turned down with -999 when
    // a request parses it.
    return sub.securityKey.size() >= 5 && sub.securityKey.contains(QLatin1Char('_')) && sub.periodType != '\0'
           && (sub.indicator == 'A' || sub.indicator == 'B' || sub.indicator == 'C');
}

} // namespace

int IndexCalcManager::SubscribeIndex(QString securityKey, QVector<IndexSubField> subs)
{
    if (securityKey.isEmpty())
        return -999;
    // Invalid entries are skipped without a word, and the result is 0 even if none was valid; -999
    // reports only an empty key.
    for (const IndexSubField &sub : subs)
        if (validSubscription(sub))
            emit signal_SubscribeIndex(sub);
    // Pushes the stored quote so the worker has a price without waiting for the next tick. It
    // follows the subscriptions in the queue, so the worker knows them when the quote arrives.
    slot_RtnLev1MarketData(securityKey);
    return 0;
}

int IndexCalcManager::UnsubscribeIndex(QString securityKey, QVector<IndexSubField> subs)
{
    if (securityKey.isEmpty())
        return -999;
    for (const IndexSubField &sub : subs)
        if (validSubscription(sub))
            emit signal_UnsubscribeIndex(sub);
    return 0;
}

void IndexCalcManager::slot_RtnLev1MarketData(QString securitykey)
{
    if (!userData)
        return;
    SimplifiedMarketDataField field;
    {
        // Also called from the engine's threads: the quote is read under the
        // store's lock and copied.
        UserData::StoreReadLock lock(userData, StoreLock::Quotes);
        const auto &map = userData->vGetLev1MarketDataMap();
        const auto it = map.constFind(securitykey);
        // A security without a quote sends nothing; the next quote signal will call this slot
        // again.
        if (it == map.constEnd() || !it.value())
            return;
        const MIRULEV1API::CMIRUMkplMarketDataField &md = *it.value();
        // The record's text fields may fill their arrays without a terminator. The bounded byte
        // array adds one, and it lives until the end of the full expression, long enough for the
        // conversion.
        field.tradingDay = Util::char2QStr(QByteArray(md.TradingDay, int(strnlen(md.TradingDay, sizeof md.TradingDay))).constData());
        field.updateTime = Util::char2QStr(QByteArray(md.UpdateTime, int(strnlen(md.UpdateTime, sizeof md.UpdateTime))).constData());
        field.securityKey = Util::GetSecurityKey(
            QByteArray(md.SecurityID, int(strnlen(md.SecurityID, sizeof md.SecurityID))).constData(), md.ExchangeID);
        field.lastPrice = md.LastPrice;
        field.highestPrice = md.HighestPrice;
        field.lowestPrice = md.LowestPrice;
        field.mdStatus = md.TradingPhase;
    }
    // Emitted after the lock is released, so no receiver runs while the store is locked.
    emit signal_RtnSimplifiedMarketData(field);
}

// ---------------------------------------------------------------- dividends

void IndexCalcManager::slot_ReqQryDividendInfo(QString securityID, char exchangeID)
{
    if (!userData)
        return;
    const QString key = Util::GetSecurityKey(securityID, exchangeID).trimmed();
    // The map is keyed by request number because answers are matched by it, so finding a security
    // means walking through the values. The map holds only queries still under way.
    for (auto it = mapDividendReqs.constBegin(); it != mapDividendReqs.constEnd(); ++it) {
        if (it.value().trimmed() == key) {
            qDebug().noquote() << QStringLiteral("该证券的历史分红信息存在一次在途查询，不再重复发送") + securityID
                                      + QLatin1Char('_') + QLatin1Char(exchangeID);
            return;
        }
    }
    int id = -1;
    // The call fills in id, under which the query is remembered. A query that could not be sent is
    // not recorded, so the next request for the security tries again.
    if (userData->ReqQryDividendInfoAll(securityID, exchangeID, id) == 0)
        mapDividendReqs.insert(id, key);
}

void IndexCalcManager::slot_OnRspInquiryDividendDataFinished(int errorID, int nRequestID)
{
    // Numbers that are not in the map are ignored, such as those forgotten after a change of
    // connection.
    const auto it = mapDividendReqs.constFind(nRequestID);
    if (it == mapDividendReqs.constEnd())
        return;
    // The key is copied out first, because removing the entry invalidates the iterator.
    const QString key = it.value();
    mapDividendReqs.remove(nRequestID);
    // A failed answer frees the security for a later query; its adjusted
    // indicators wait for a history that arrives.
    if (errorID != 0 || !userData)
        return;
    QVector<HistoryDividendField> vec;
    const auto &store = userData->getDividendData();
    const auto records = store.constFind(key);
    if (records != store.constEnd()) {
        for (auto r = records->constBegin(); r != records->constEnd(); ++r) {
            if (!r.value())
                continue;
            HistoryDividendField d;
            d.securityKey = key;
            d.date = r.key();
            d.cashAmount = r.value()->CashPerShare;
            d.shareRatio = r.value()->ShareRatio;
            vec.append(d);
        }
    }
    // Sent even when the list is empty, so the worker learns that the query is finished and found
    // no dividends.
    emit signal_RspHistoryDividendDataFinished(key, vec);
}

// Both arguments are ignored, so a new connection clears the map just as a lost one does. Late
// answers to the old numbers then find no entry, and each security can be queried again.
void IndexCalcManager::slot_LZVAConnectionState(bool, int)
{
    // Queries of the value-added service do not outlive its connection. The
    // market-data request counter is not the value-added one and stays.
    mapDividendReqs.clear();
}

// ---------------------------------------------------------------- results

void IndexCalcManager::slot_RtnIndexMA(IndexMAField field, int pubGroupID, bool bIsLast)
{
    // The field arrives by value from the worker's queue; relay() turns it into the pointer that
    // the public signal carries.
    relay(this, &IndexCalcManager::signal_RtnIndexMA, field, pubGroupID, bIsLast);
}

void IndexCalcManager::slot_RtnIndexMACD(IndexMACDField field, int pubGroupID, bool bIsLast)
{
    relay(this, &IndexCalcManager::signal_RtnIndexMACD, field, pubGroupID, bIsLast);
}

void IndexCalcManager::slot_RtnIndexKDJ(IndexKDJField field, int pubGroupID, bool bIsLast)
{
    relay(this, &IndexCalcManager::signal_RtnIndexKDJ, field, pubGroupID, bIsLast);
}

// ---------------------------------------------------------------- the worker's calls

int IndexCalcManager::NextRequestID()
{
    int expected = requestID.load();
    for (;;) {
        // After INT_MAX the count goes on at 1, which avoids signed overflow and keeps 0 and
        // negative numbers out.
        const int next = expected == INT_MAX ? 1 : expected + 1;
        // A failed exchange loads the current number into expected and the loop tries again. If
        // two threads both read 7, one gets 8, and the other fails, sees 8 and gets 9.
        if (requestID.compare_exchange_weak(expected, next))
            return next;
    }
}

int IndexCalcManager::GetPriceDecimals(QString securityKey)
{
    MySecurityInfo info;
    if (userData && userData->vGetMySecurityInfo(securityKey, info))
        return Util::ParseDecimalDigits(info.priceTick);
    // Three decimals are assumed when the account or the security is unknown.
    return 3;
}

template <class Send>
int IndexCalcManager::withClient(Send send)
{
    // The lock is held for the whole of send, so the client cannot be deleted in the middle of a
    // request. The mutex is not recursive: send must not call withClient() again, or it would
    // block itself.
    std::lock_guard<std::mutex> lock(clientMutex);
    return dorvaneMdApi ? send(*dorvaneMdApi) : -2;
}

template <class Send>
int IndexCalcManager::withKey(const QString &securityKey, Send send)
{
    // This first check makes a missing client report -2 even when the key is bad too. Its lock is
    // released before send runs, because the overloads called there lock again; they also repeat
    // the check, as the client may be gone by then.
    if (withClient([](DorvaneMDApi &) { return 0; }) != 0)
        return -2;
    QString securityID;
    char exchange = 0;
    if (!splitKey(securityKey, securityID, exchange))
        return -999;
    return send(securityID, exchange);
}

int IndexCalcManager::ReqQryKDataByCount(QString securityKey, int periodType, QDateTime end, int count, int id)
{
    return withKey(securityKey, [&](const QString &securityID, char exchange) {
        return ReqQryKDataByCount(securityID, exchange, periodType, end, count, id);
    });
}

int IndexCalcManager::ReqQryKDataByCount(QString securityKey, int periodType, QDateTime end, int count)
{
    // The number is drawn before the key is checked, so a rejected key uses one up. The caller
    // does not learn it; callers that match answers by number pass their own id.
    return ReqQryKDataByCount(securityKey, periodType, end, count, NextRequestID());
}

int IndexCalcManager::ReqQryKDataByCount(QString securityID, char exchange, int periodType, QDateTime end, int count,
                                         int id)
{
    return withClient([&](DorvaneMDApi &api) {
        DorvaneReqQryKDataByCountField req;
        std::memset(&req, 0, sizeof req);
        fillInstrument(req.InstrumentID, securityID);
        req.ExchangeID = exchange;
        req.KType = char(periodType);
        // A query by count has no separate end field: FromTime carries the end moment, and Count
        // says how many bars are wanted.
        req.FromTime = end.toMSecsSinceEpoch();
        req.Count = count;
        return api.ReqQryKDataByCount(&req, uint(id));
    });
}

int IndexCalcManager::ReqQryKData(QString securityKey, int periodType, QDateTime start, QDateTime end)
{
    return withKey(securityKey, [&](const QString &securityID, char exchange) {
        return ReqQryKData(securityID, exchange, periodType, start, end);
    });
}

int IndexCalcManager::ReqQryKData(QString securityID, char exchange, int periodType, QDateTime start, QDateTime end)
{
    return withClient([&](DorvaneMDApi &api) {
        DorvaneReqQryKDataField req;
        std::memset(&req, 0, sizeof req);
        fillInstrument(req.InstrumentID, securityID);
        req.ExchangeID = exchange;
        req.KType = char(periodType);
        req.FromTime = start.toMSecsSinceEpoch();
        req.ToTime = end.toMSecsSinceEpoch();
        // The number is drawn only once the client is known to exist, so a call that returns -2
        // uses none.
        return api.ReqQryKData(&req, uint(NextRequestID()));
    });
}

int IndexCalcManager::ReqQryTimeLine(QString securityKey, QDateTime start, QDateTime end)
{
    return withKey(securityKey, [&](const QString &securityID, char exchange) {
        return ReqQryTimeLine(securityID, exchange, start, end);
    });
}

int IndexCalcManager::ReqQryTimeLine(QString securityID, char exchange, QDateTime start, QDateTime end)
{
    return withClient([&](DorvaneMDApi &api) {
        DorvaneReqQryTimeLineField req;
        // Clearing the whole structure first keeps stack leftovers out of any field or padding
        // that is not set below.
        std::memset(&req, 0, sizeof req);
        fillInstrument(req.InstrumentID, securityID);
        req.ExchangeID = exchange;
        req.FromTime = start.toMSecsSinceEpoch();
        req.ToTime = end.toMSecsSinceEpoch();
        return api.ReqQryTimeLine(&req, uint(NextRequestID()));
    });
}

int IndexCalcManager::ReqUserLogin()
{
    return withClient([this](DorvaneMDApi &api) {
        // The service asks for no credentials.
        DorvaneReqUserLoginField login;
        std::memset(&login, 0, sizeof login);
        return api.ReqUserLogin(&login, uint(NextRequestID()));
    });
}

void IndexCalcManager::ForgetHeldBackQueries()
{
    // The result is dropped on purpose: without a client there is nothing held back, and the -2
    // needs no handling.
    withClient([](DorvaneMDApi &api) {
        api.ClearHoldBack();
        return 0;
    });
}

} // namespace LOZ_SC_Space

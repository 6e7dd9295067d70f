/*
 * Runs the scheduled orders of one account, standing between the task engine, the account's
 * reports and the order tables. The engine pushes orders as events; they go out at once, or wait
 * in a queue that a 260 ms timer drains within the flow limit. Reports from the account are
 * matched to their order by key, handed back to the engine and marked for the 500 ms table
 * refresh. Sent orders and their trades stay in lists owned here until a new trading day or the
 * end of the service. Without an engine, the task calls do nothing or return a default.
 */
#include "ServiceScheduledOrder.h"

#include "SchedOrdEvents.h"
#include "SchedOrdTexts.h"
#include "SchedOrdTime.h"

#include "account/AccountRecords.h"
#include "account/EngineBinding.h"
#include "account/UserData.h"
#include "common/Util.h"
#include "shell/SubwinType.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/StrategyTableRefresh.h"
#include "table/MyStandardTableModel.h"

#include <QDebug>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

namespace LOZ_SC_Space {

using namespace MYCLOCKENGINEAPI;

namespace {

// A function-local static is built on first use, so a factory can be set even during static
// initialisation elsewhere.
ServiceScheduledOrder::EngineFactory &engineFactory()
{
    static ServiceScheduledOrder::EngineFactory factory;
    return factory;
}

// '1' is not started, '2' running and '3' paused: the states in which a task may still need
// quotes. Other states let its subscriptions lapse.
bool isPendingState(char state)
{
    return state == '1' || state == '2' || state == '3';
}

void logSchedOrd(const QString &text, spdlog::level::level_enum level)
{
    WindowManager::instance()->LogStgy(text, LogType_SchedOrd, level);
}

// The window in which the flow limit counts sent orders.
constexpr int64_t kFlowWindowTicks = 10010000;

} // namespace

// Has an effect only on services constructed afterwards, because the factory is read once, in
// bindEngine().
void ServiceScheduledOrder::setEngineFactory(EngineFactory factory)
{
    engineFactory() = std::move(factory);
}

ServiceScheduledOrder::ServiceScheduledOrder(int udID, QObject *parent) : ServiceStrategyBase(udID, parent)
{
    qDebug() << "ServiceScheduledOrder()";
    // The account decides how long its services live: this one goes with it,
    // before any timer could reach the account's store again.
    if (m_pUserData)
        connect(m_pUserData, &QObject::destroyed, this, [this] {
            // destroyed is emitted from the QObject destructor, when the UserData part is already
            // gone. The pointer is cleared first so that the destructor run by the next line sees
            // no account. Nothing may touch a member after that delete.
            m_pUserData = nullptr;
            delete this;
        });
    // The timers start before the flow limit is computed, but they can fire only from the event
    // loop, so the first tick already finds a valid limit.
    bindEngine();
    initTimers();
    computeFlowLimit();
}

ServiceScheduledOrder::~ServiceScheduledOrder()
{
    qDebug() << "~ServiceScheduledOrder()";
    if (m_pTimerRefresh)
        m_pTimerRefresh->stop();
    if (m_pTimerLocal)
        m_pTimerLocal->stop();
    // The timers are children of this object and are deleted by the QObject base, after this body
    // has run.
    if (m_pTimerUnsub)
        m_pTimerUnsub->stop();
    // The engine goes first: it then reads none of the records freed below.
    if (m_pApi)
        m_pApi->Release();
    m_pApi = nullptr;
    delete m_pSpi;
    m_pSpi = nullptr;
    // Orders still in the queue were not sent and are in neither the list nor the map, so they are
    // freed separately from the day records.
    qDeleteAll(m_waitingOrders);
    m_waitingOrders.clear();
    // m_pApi is null by now, so releaseOrder() skips the engine call and just deletes.
    freeDayRecords();
}

void ServiceScheduledOrder::bindEngine()
{
    // m_pSpi doubles as the mark that binding was done. A second pass would load another engine
    // and double every connection below.
    if (m_pSpi)
        return;
    m_pSpi = new SchedOrdSpi(m_udID);
    WindowManager *wm = WindowManager::instance();
    // A factory that was set replaces the library load entirely. If it returns null, the service
    // is left without an engine, just as after a failed load.
    if (engineFactory()) {
        m_pApi = engineFactory()();
    } else {
        wm->setMyDllDirectory(QStringLiteral("\\data\\api\\schedord"));
        m_pApi = createEngine<ClockEngineApi>(QStringLiteral("ClockEngine"), kCreateScheduledOrderApiSymbol,
                                              kGetScheduledOrderApiVersionSymbol);
    }
    wm->setMyDllDirectorySubModule();
    if (m_pApi) {
        // The callback object is registered before Init(), so events raised during initialisation
        // already have a receiver.
        m_pApi->RegisterSpi(m_pSpi);
        m_pApi->SetLanguage(0);
        m_pApi->Init();
    } else {
        // Every pass-through answers its default from here on.
        logSchedOrd(QStringLiteral("定时委托引擎不可用，定时单功能无法使用"), LogLevel::warn);
        qDebug() << "ServiceScheduledOrder: engine unavailable";
    }
    // Connected even without an engine: the handlers test m_pApi themselves, and order and trade
    // records are still kept.
    if (m_pUserData) {
        connect(m_pUserData, &UserData::signal_RspTDUserLogin, this, &ServiceScheduledOrder::slot_RspTDUserLogin);
        connect(m_pUserData, &UserData::signal_RtnLev1MarketData, this, &ServiceScheduledOrder::slot_RtnLev1MarketData);
        connect(m_pUserData, &UserData::signal_RspOrderInsert, this, &ServiceScheduledOrder::slot_RspOrderInsert);
        connect(m_pUserData, &UserData::signal_RtnOrder, this, &ServiceScheduledOrder::slot_RtnOrder);
        connect(m_pUserData, &UserData::signal_RtnTrade, this, &ServiceScheduledOrder::slot_RtnTrade);
        connect(m_pUserData, &UserData::signal_TDdatacleared, this, &ServiceScheduledOrder::slot_TDdatacleared);
        connect(m_pUserData, &UserData::signal_UpdateAllSecurity, this, &ServiceScheduledOrder::slot_UpdateAllSecurity);
    }
    // Signal to signal: the service re-emits what the callback object reports, so listeners
    // connect to the service and need not know m_pSpi.
    connect(m_pSpi, &SchedOrdSpi::signalRtnMainTaskAdded, this, &ServiceScheduledOrder::signalRtnMainTaskAdded);
    connect(m_pSpi, &SchedOrdSpi::signalRtnMainTaskChanged, this, &ServiceScheduledOrder::signalRtnMainTaskChanged);
    connect(m_pSpi, &SchedOrdSpi::signalRtnSubTaskChanged, this, &ServiceScheduledOrder::signalRtnSubTaskChanged);
    connect(m_pSpi, &SchedOrdSpi::signalRtnMainTaskDeleted, this, &ServiceScheduledOrder::signalRtnMainTaskDeleted);
}

void ServiceScheduledOrder::initTimers()
{
    auto make = [this](int ms, void (ServiceScheduledOrder::*slot)()) {
        auto *t = new QTimer(this);
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, slot);
        t->start();
        return t;
    };
    m_pTimerRefresh = make(500, &ServiceScheduledOrder::slot_RefreshTableOrderTrade);
    m_pTimerLocal = make(260, &ServiceScheduledOrder::slot_TimerLocal_timeout);
    m_pTimerUnsub = make(30000, &ServiceScheduledOrder::slot_TimerUnsub_timeout);
}

// With the control switched off, the last limit is kept. With it on, the limit comes from the
// first counter value or from the custom setting; without an account the counter case means no
// limit.
void ServiceScheduledOrder::computeFlowLimit()
{
    const WindowManager *wm = WindowManager::instance();
    if (wm->SchedOrd_FlowRateControlMode_Enable) {
        if (wm->SchedOrd_FlowRateControl_Param_FromCounter)
            m_flowLimit = m_pUserData ? m_pUserData->vGetOrderFlowLimits().Limit[0] : INT_MAX;
        else
            m_flowLimit = wm->SchedOrd_FlowRateControl_Param_CustomValue;
    }
    // A limit of 0 or less would keep the queue from ever draining, so it becomes 1: a setting of
    // 0 still lets one order out per window.
    if (m_flowLimit <= 0)
        m_flowLimit = 1;
}

// ---------------------------------------------------------------- task operations

void ServiceScheduledOrder::AddMainTask(const std::vector<SchedOrdTaskField> &tasks)
{
    if (m_pApi)
        m_pApi->AddMainTask(tasks);
}

// True means that the engine was given the request, not that the tasks are running. Quotes are
// subscribed first, so they are already requested when the engine starts to work on the tasks.
// Securities shared by several subtasks cost one request, because SubscribeMD() ignores keys it
// holds.
bool ServiceScheduledOrder::StartMainTasks(const std::vector<int> &mainTaskIDs)
{
    if (!m_pApi)
        return false;
    for (int id : mainTaskIDs)
        for (const SchedOrdSubTaskField &s : m_pApi->GetOneMainTask(id).SubTasks)
            SubscribeMD(QString::fromStdString(s.SecurityKey));
    m_pApi->StartMainTasks(mainTaskIDs);
    return true;
}

bool ServiceScheduledOrder::PauseMainTasks(const std::vector<int> &mainTaskIDs)
{
    if (!m_pApi)
        return false;
    m_pApi->PauseMainTasks(mainTaskIDs);
    return true;
}

bool ServiceScheduledOrder::DeleteMainTasks(const std::vector<int> &mainTaskIDs)
{
    if (!m_pApi)
        return false;
    m_pApi->DeleteMainTasks(mainTaskIDs);
    return true;
}

// False covers both a missing engine and a change the engine refused.
bool ServiceScheduledOrder::ModifySubTask(const SchedOrdSubTaskField &subTask)
{
    return m_pApi && m_pApi->ModifySubTask(subTask);
}

// -1 stands for no engine, so test for it before using the result as an id.
int ServiceScheduledOrder::getNextMainTaskID()
{
    return m_pApi ? m_pApi->GetNextMainTaskID() : -1;
}

int ServiceScheduledOrder::getNextSubTaskID()
{
    return m_pApi ? m_pApi->GetNextSubTaskID() : -1;
}

// Without an engine the result is a task with MainTaskID 0, which callers can test for.
SchedOrdTaskField ServiceScheduledOrder::getOneMainTask(int mainTaskID)
{
    if (m_pApi)
        return m_pApi->GetOneMainTask(mainTaskID);
    SchedOrdTaskField none;
    none.MainTaskID = 0;
    return none;
}

std::vector<SchedOrdSubTaskField> ServiceScheduledOrder::getVecAllSubTask()
{
    return m_pApi ? m_pApi->GetVecAllSubTask() : std::vector<SchedOrdSubTaskField>();
}

std::vector<SchedOrdTaskField> ServiceScheduledOrder::getVecMainTask()
{
    return m_pApi ? m_pApi->GetVecMainTask() : std::vector<SchedOrdTaskField>();
}

// Counts state '2' alone. Tasks that are not started or paused are reported by unrestoredTasks()
// instead.
bool ServiceScheduledOrder::isExistsRunningTask()
{
    if (!m_pApi)
        return false;
    for (const SchedOrdTaskField &t : m_pApi->GetVecMainTask())
        if (t.MainTaskState == '2')
            return true;
    return false;
}

int ServiceScheduledOrder::taskWindowKind() const
{
    return Subwin_Type::ScheduledOrder;
}

bool ServiceScheduledOrder::detectStgyRunning()
{
    return isExistsRunningTask();
}

QStringList ServiceScheduledOrder::unrestoredTasks()
{
    // Tasks live only in memory: one not started or paused is gone after the end.
    QStringList lost;
    // The name and the state are filled in by one two-argument arg() call, so a task name that
    // itself contains "%3" is left as it is. A paused task 7 named abc gives "#7 abc(暂停)".
    for (const SchedOrdTaskField &t : getVecMainTask())
        if (t.MainTaskState == '1' || t.MainTaskState == '3')
            lost << QStringLiteral("#%1 %2(%3)")
                        .arg(t.MainTaskID)
                        .arg(Util::Str2QStr(t.TaskName),
                             t.MainTaskState == '3' ? QStringLiteral("暂停") : QStringLiteral("未启动"));
    return lost;
}

// Uses find() so that looking up an unknown key adds no empty entry. Null means that no sent order
// is held under the key. The pointer stays owned by m_listOrders, so do not delete it or keep it
// past freeDayRecords().
SchedOrdOrderField *ServiceScheduledOrder::trackedOrder(const std::string &fsoKey) const
{
    const auto it = m_mapOrders.find(fsoKey);
    return it == m_mapOrders.end() ? nullptr : it->second;
}

void ServiceScheduledOrder::logSubTaskParam(const SchedOrdSubTaskField &s)
{
    // Without an account the direction is worded as for a stock account.
    const ApiType apiType = m_pUserData ? m_pUserData->getApiType() : ApiType_Stock;
    QString line = QStringLiteral("[#%1][#%2]子任务参数：").arg(s.MainTaskID).arg(s.SubTaskID);
    line += QString::fromStdString(s.SecurityKey) + QLatin1Char(',');
    line += Util::ParseDirection(apiType, s.Direction) + QLatin1Char(',');
    line += schedtime::timeOfDay(s.SetTime) + QLatin1Char(',');
    line += QString::number(s.TargetVolume) + QLatin1Char(',');
    line += schedOrdPriceTypeName(s.PriceType) + QLatin1Char(',');
    // The unit decides the suffix: 1.5 is logged as "1.50tick" for '0', as "1.50%" for '1' and as
    // plain "1.50" for other values.
    line += QString::number(s.FloatValue, 'f', 2)
            + (s.FloatUnit == '0' ? QStringLiteral("tick") : s.FloatUnit == '1' ? QStringLiteral("%") : QString())
            + QLatin1Char(',');
    line += QString::number(s.CustomPrice, 'f', 3) + QLatin1Char(',');
    if (s.NoSellAtLimitUp)
        line += QStringLiteral("涨停不卖,");
    if (s.NoBuyAtLimitDown)
        line += QStringLiteral("跌停不买,");
    logSchedOrd(line, LogLevel::info);
}

// ---------------------------------------------------------------- subscriptions

void ServiceScheduledOrder::SubscribeMD(const QString &securityKey)
{
    if (closing() || !m_pUserData || securityKey.isEmpty() || m_setSubscribedKeys.contains(securityKey))
        return;
    // The key is recorded before the request goes out, so a nested call for the same key returns
    // early. The set allows one request per key until UnSubscribeMD() removes it.
    m_setSubscribedKeys.insert(securityKey);
    m_pUserData->ReqSubLev1(securityKey);
}

void ServiceScheduledOrder::UnSubscribeMD(const QString &securityKey)
{
    if (closing() || !m_pUserData || !m_setSubscribedKeys.contains(securityKey))
        return;
    m_setSubscribedKeys.remove(securityKey);
    m_pUserData->ReqUnsubLev1(securityKey);
}

// Brings the subscriptions in line with what is needed now. If A and B are held while B and C are
// needed, A is dropped, B is left alone and C is requested.
void ServiceScheduledOrder::slot_TimerUnsub_timeout()
{
    QSet<QString> needed;
    if (m_pApi)
        for (const SchedOrdTaskField &t : m_pApi->GetVecMainTask())
            if (isPendingState(t.MainTaskState))
                for (const SchedOrdSubTaskField &s : t.SubTasks)
                    needed.insert(QString::fromStdString(s.SecurityKey));
    // Orders held back by the flow limit keep their quotes even after their task has left the
    // pending states.
    for (auto it = m_waitingPerKey.cbegin(); it != m_waitingPerKey.cend(); ++it)
        needed.insert(it.key());
    needed.remove(QString());
    // A copy, because UnSubscribeMD() removes entries from m_setSubscribedKeys while this loop
    // runs.
    const QSet<QString> held = m_setSubscribedKeys;
    for (const QString &key : held)
        if (!needed.contains(key))
            UnSubscribeMD(key);
    for (const QString &key : qAsConst(needed))
        if (!m_setSubscribedKeys.contains(key))
            SubscribeMD(key);
}

// ---------------------------------------------------------------- inputs for the engine

void ServiceScheduledOrder::slot_RspTDUserLogin(bool is_success, int, QString, bool)
{
    // The counter's limits are read again after a successful login, as they may differ from those
    // known at construction.
    if (is_success)
        computeFlowLimit();
}

void ServiceScheduledOrder::slot_RtnLev1MarketData(QString securitykey)
{
    if (m_pApi)
        m_pApi->OnRtnMarketData(securitykey.toStdString());
}

void ServiceScheduledOrder::slot_UpdateAllSecurity()
{
    if (m_pApi)
        m_pApi->OnUpdateAllSecurity();
}

// On the same trading day the records and logs stay and just the engine is told. The flag is
// inverted on the way: the engine receives true when the day is new.
void ServiceScheduledOrder::slot_TDdatacleared(bool isSameTradingDay)
{
    if (!isSameTradingDay) {
        m_logBuffer.clear();
        // The tables are emptied before the records are freed, because their rows hold raw
        // pointers to the same orders and trades.
        for (MyStandardTableModel *model : {m_pModelOrder, m_pModelTrade}) {
            if (model) {
                model->setDataSource(QList<std::any>());
                model->resetDataSource();
            }
        }
        freeDayRecords();
    }
    if (m_pApi)
        m_pApi->OnTDDataCleared(!isSameTradingDay);
}

// Deletes the order, so the caller must drop its own copies of the pointer. Null is accepted and
// ignored.
void ServiceScheduledOrder::releaseOrder(SchedOrdOrderField *order)
{
    if (!order)
        return;
    // The engine forgets the pointer before it is freed.
    if (m_pApi)
        m_pApi->ReleaseOrder(order);
    delete order;
}

// m_listOrders owns the orders and m_mapOrders just indexes them, so the orders are freed through
// the list alone. The key sets and pending trades go too, or keys from the old day could be
// matched against the new day's reports.
void ServiceScheduledOrder::freeDayRecords()
{
    for (SchedOrdOrderField *o : qAsConst(m_listOrders))
        releaseOrder(o);
    m_listOrders.clear();
    m_mapOrders.clear();
    qDeleteAll(m_listTrades);
    m_listTrades.clear();
    m_setModifiedKeys.clear();
    m_mapOrderSysIDKey.clear();
    m_pendingTrades.clear();
    m_setTradeKeys.clear();
}

// ---------------------------------------------------------------- engine events

OperationLogField ServiceScheduledOrder::logField(const QString &line)
{
    OperationLogField field;
    // The first 8 characters are the time and the rest is the detail: "09:30:00 started" splits
    // into "09:30:00" and " started". A line shorter than that ends up whole in the time, with an
    // empty detail.
    field.time = line.left(8);
    field.type = QStringLiteral("定时委托");
    field.summary = QStringLiteral("任务");
    field.detail = line.mid(8);
    return field;
}

// The line is buffered even without an account, so that RestoreOpLog() can replay the day so far.
void ServiceScheduledOrder::appendLog(const std::string &line)
{
    const QString text = Util::Str2QStr(line);
    m_logBuffer.append(text);
    if (m_pUserData)
        emit m_pUserData->signal_updateLogSchedOrd(logField(text));
}

// Replays through the same signal as live lines, so every receiver connected to it gets the old
// lines again, not just a newly opened view.
void ServiceScheduledOrder::RestoreOpLog()
{
    if (!m_pUserData)
        return;
    for (const QString &line : qAsConst(m_logBuffer))
        emit m_pUserData->signal_updateLogSchedOrd(logField(line));
}

void ServiceScheduledOrder::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case MyEventSchedOrdPushOrder::EventType: {
        // take() hands the order over to this service. From here it is owned by the waiting queue,
        // by m_listOrders once sent, or it is freed by sendOneOrder().
        auto *order = static_cast<SchedOrdOrderField *>(static_cast<MyEventSchedOrd *>(event)->take());
        if (!order)
            break;
        if (!WindowManager::instance()->SchedOrd_FlowRateControlMode_Enable) {
            // Orders still held from before the switch went off keep their place.
            sendAllWaiting();
            sendOneOrder(order);
        } else {
            m_waitingOrders.enqueue(order);
            // Counts waiting orders per security, so that slot_TimerUnsub_timeout() keeps the
            // quote for as long as one of them waits.
            ++m_waitingPerKey[Util::GetSecurityKey(order->SecurityID, order->ExchangeID)];
        }
        break;
    }
    case MyEventSchedOrdLog::EventType: {
        // The text is owned from here on and is freed at the end of the block, whichever way it is
        // left.
        std::unique_ptr<std::string> line(static_cast<std::string *>(static_cast<MyEventSchedOrd *>(event)->take()));
        if (line)
            appendLog(*line);
        break;
    }
    default: ServiceStrategyBase::customEvent(event); break;
    }
}

// ---------------------------------------------------------------- sending

int ServiceScheduledOrder::sendOneOrder(SchedOrdOrderField *r)
{
    // The engine has the last word right before sending. Without an engine the answer is no, so
    // the order is refused locally.
    const bool confirmed = m_pApi && m_pApi->ConfirmOrderInsert(r);
    // This is numeric zero, not the digit '0': no status has been reported yet. A later report
    // sets a character such as '6'.
    r->OrderStatus = 0;
    int result = -999;
    QString outcome;
    bool tracked = false;
    if (!confirmed) {
        outcome = QStringLiteral("定时单本地发送拒绝");
        r->SendState = 'B';
    } else {
        result = vReqSchedOrdOrderInsert(r);
        r->InsertTime = schedtime::nowTicks();
        if (result == 0) {
            outcome = QStringLiteral("定时单本地发送成功");
            r->SendState = 'A';
            // The key is built after the request has returned, so it includes anything the request
            // wrote into these fields. Later reports find the order by this key.
            const std::string key = Util::getFSOKey(r->FrontID, r->SessionID, r->OrderRef);
            m_mapOrders[key] = r;
            m_listOrders.append(r);
            tracked = true;
        } else {
            outcome = QStringLiteral("定时单本地发送失败");
            r->SendState = 'B';
            // The return code becomes the error text, so both the engine and the log line below
            // show why the request failed.
            schedOrdCopyText(r->ErrorText, std::to_string(result));
        }
    }
    const ApiType apiType = m_pUserData ? m_pUserData->getApiType() : ApiType_Stock;
    const QString comma = QStringLiteral(",");
    QString line = QStringLiteral("[#%1][#%2]").arg(r->MainTaskID).arg(r->SubTaskID);
    line += Util::ParseDirection(apiType, r->Direction) + comma + Util::ParseExchangeName(apiType, r->ExchangeID) + comma
            + Util::char2QStr(r->SecurityID, sizeof r->SecurityID) + comma + QString::number(r->LimitPrice, 'f', 3)
            + comma + QString::number(r->Volume) + comma + QStringLiteral("行情:");
    // Logged from the highest price level to the lowest: ask 5 down to ask 1, the last price, then
    // bid 1 down to bid 5.
    const auto &md = r->MarketData;
    for (double p : {md.AskPrice5, md.AskPrice4, md.AskPrice3, md.AskPrice2, md.AskPrice1, md.LastPrice, md.BidPrice1,
                     md.BidPrice2, md.BidPrice3, md.BidPrice4, md.BidPrice5})
        line += QString::number(p, 'g', 6) + comma;
    line += Util::char2QStr(md.UpdateTime, sizeof md.UpdateTime) + comma;
    line += QStringLiteral("OrderRef:") + QString::number(r->OrderRef) + comma;
    line += QStringLiteral("localTriggerTP:") + schedtime::timeOfDayMs(r->BuildTime) + comma;
    line += QStringLiteral("LocalInsertTP:") + schedtime::timeOfDayMs(r->InsertTime) + comma;
    line += QStringLiteral("ErrorMsg:") + Util::char2QStr(r->ErrorText, sizeof r->ErrorText) + comma;
    line += QStringLiteral("retcode:") + QString::number(result) + comma;
    line += outcome;
    logSchedOrd(line, LogLevel::warn);
    // The engine hears of each outcome, refusals and failures included, and must do so before the
    // order is released below.
    if (m_pApi)
        m_pApi->OnRtnOrder(r);
    if (!tracked)
        releaseOrder(r);
    return result;
}

// Sends in queue order without regard to the limit. The window is reset as well, so counting
// starts from zero if the control is switched on again.
void ServiceScheduledOrder::sendAllWaiting()
{
    m_sendWindow.clear();
    m_sentInWindow = 0;
    // The counts can be dropped at once, because the loop below empties the whole queue.
    m_waitingPerKey.clear();
    while (!m_waitingOrders.isEmpty())
        if (SchedOrdOrderField *o = m_waitingOrders.dequeue())
            sendOneOrder(o);
}

// Each window entry is a pair of the number of orders handed over in one tick and the time of that
// tick. Entries that are old enough leave from the head and give their share back to the limit.
void ServiceScheduledOrder::slot_TimerLocal_timeout()
{
    if (WindowManager::instance()->SchedOrd_FlowRateControlMode_Enable) {
        // Recomputed on each tick, so a changed setting takes effect without a restart.
        computeFlowLimit();
        const int64_t now = schedtime::nowTicks();
        while (!m_sendWindow.isEmpty() && now - m_sendWindow.head().second >= kFlowWindowTicks)
            m_sentInWindow -= m_sendWindow.dequeue().first;
        // With a limit of 5, 3 already sent and 4 waiting, n is min(2, 4) = 2 and two orders stay
        // queued. If the limit was lowered below the count, n is negative and the loop does not
        // run.
        const int n = std::min(m_flowLimit - m_sentInWindow, int(m_waitingOrders.size()));
        int handed = 0;
        for (int i = 0; i < n && !m_waitingOrders.isEmpty(); ++i) {
            SchedOrdOrderField *o = m_waitingOrders.dequeue();
            if (!o)
                continue;
            // Read before sending, because sendOneOrder() may free the order.
            const QString key = Util::GetSecurityKey(o->SecurityID, o->ExchangeID);
            sendOneOrder(o);
            // Refused and failed orders count against the limit too, since the result is not
            // looked at.
            ++handed;
            // The entry must go when it reaches zero: the subscription timer looks at which keys
            // are present, not at their counts.
            if (--m_waitingPerKey[key] <= 0)
                m_waitingPerKey.remove(key);
        }
        if (handed > 0) {
            // One entry covers the whole batch, so its orders leave the window together.
            m_sendWindow.enqueue({handed, now});
            m_sentInWindow += handed;
        }
    } else if (!m_waitingOrders.isEmpty()) {
        // The control was switched off: what it held goes out now, unlimited.
        sendAllWaiting();
    } else {
        m_sendWindow.clear();
        m_sentInWindow = 0;
    }
    // Runs on each tick in all three cases, after the sending. With the control on, an order
    // triggered here joins the queue and waits for a later tick.
    if (m_pApi)
        m_pApi->CheckTimeTrigger();
}

// ---------------------------------------------------------------- reports

void ServiceScheduledOrder::slot_RspOrderInsert(QString, char, int errorID, QString errorMsg, int orderref, QString, int)
{
    // A response with error 0 changes nothing; acceptance is left to the order reports.
    if (errorID == 0 || !m_pUserData)
        return;
    // The response carries just the order reference, so front and session come from the account.
    // An order that is not tracked here yields null and is ignored.
    const std::string key = Util::getFSOKey(m_pUserData->vGetFrontID(), m_pUserData->vGetSessionID(), orderref);
    SchedOrdOrderField *order = key.empty() ? nullptr : trackedOrder(key);
    if (!order)
        return;
    order->OrderStatus = '6';
    order->SendState = 'C';
    // Cut to one byte less than the field, which leaves room for the terminating zero.
    schedOrdCopyText(order->ErrorText, schedOrdCutText(errorMsg, sizeof order->ErrorText - 1));
    if (m_pApi)
        m_pApi->OnRtnOrder(order);
    m_setModifiedKeys.insert(key);
}

// An empty key from vUpdateSOOrder() ends the handling, and trades already waiting for this system
// id stay where they are.
void ServiceScheduledOrder::slot_RtnOrder(QString ordersysID)
{
    if (ordersysID.isEmpty())
        return;
    const std::string key = vUpdateSOOrder(ordersysID);
    if (key.empty())
        return;
    // Must precede the replay below: once the id is known, slot_RtnTrade() no longer puts a trade
    // it cannot file back into the pending store.
    m_mapOrderSysIDKey.insert(ordersysID, key);
    if (SchedOrdOrderField *order = trackedOrder(key))
        if (m_pApi)
            m_pApi->OnRtnOrder(order);
    m_setModifiedKeys.insert(key);
    // Trades that arrived before this report are filed now, oldest first.
    const QList<QString> early = m_pendingTrades.values(ordersysID);
    m_pendingTrades.remove(ordersysID);
    for (auto it = early.crbegin(); it != early.crend(); ++it)
        slot_RtnTrade(*it);
}

// A trade may be reported more than once or before its order. The key is remembered only once the
// trade is filed, so an early trade can be tried again, and copies that were stored twice are
// filtered out during the replay.
void ServiceScheduledOrder::slot_RtnTrade(QString tradeKey)
{
    if (tradeKey.isEmpty() || m_setTradeKeys.contains(tradeKey))
        return;
    QString orderSysID;
    if (SchedOrdTradeField *trade = vNewSOTrade(tradeKey, &orderSysID)) {
        m_setTradeKeys.insert(tradeKey);
        m_listTrades.append(trade);
        return;
    }
    // No record could be made. The trade waits only if its order id was found and no report for
    // that order has been seen; otherwise it is dropped.
    if (!orderSysID.isEmpty() && !m_mapOrderSysIDKey.contains(orderSysID))
        m_pendingTrades.insert(orderSysID, tradeKey);
}

// Collects changes and shows them every 500 ms instead of once per report. Without a model there
// is nothing to show, and the modified keys remain in the set.
void ServiceScheduledOrder::slot_RefreshTableOrderTrade()
{
    if (MyStandardTableModel *model = m_pModelOrder) {
        showNewRows(model, m_listOrders, [model](const QList<SchedOrdOrderField *> &added) {
            QList<std::any> rows;
            QList<QString> keys;
            for (SchedOrdOrderField *o : added) {
                if (!o)
                    continue;
                rows.append(std::any(o));
                // The same key as in m_mapOrders and m_setModifiedKeys, so a changed order can be
                // matched to its row. Rows and keys are appended together to keep them aligned.
                keys.append(QString::fromStdString(Util::getFSOKey(o->FrontID, o->SessionID, o->OrderRef)));
            }
            model->setInsertedDataSource(rows, keys);
        });
        // Comes after the new rows, so an order that was added and changed since the last tick
        // already has its row.
        showModifiedRows(model, m_setModifiedKeys);
    }
    if (MyStandardTableModel *model = m_pModelTrade) {
        showNewRows(model, m_listTrades, [model](const QList<SchedOrdTradeField *> &added) {
            QList<std::any> rows;
            // Trades are inserted without keys, as no modified set is kept for them.
            for (SchedOrdTradeField *t : added)
                if (t)
                    rows.append(std::any(t));
            model->setInsertedDataSource(rows);
        });
    }
}

} // namespace LOZ_SC_Space

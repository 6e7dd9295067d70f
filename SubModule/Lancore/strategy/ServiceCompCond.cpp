/*
 * Connects the compound-condition engine with the account. Task operations, quotes, index results
 * and order returns go to the engine through m_pApi, while its orders, cancels and log lines come
 * back as posted events through customEvent. Orders and trades are owned by the service's lists;
 * the maps and key sets only help to find them. An order return ties the system number to the
 * stored order, and trades that come earlier wait in m_pendingTrades. A timer brings new and
 * changed records to the tables. At a day change the engine and tables must let go of the records
 * before freeDayRecords deletes them.
 */
#include "strategy/ServiceCompCond.h"

#include "common/HandOff.h"

#include "account/UserData.h"
#include "common/Util.h"
#include "shell/SubwinType.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/CompCondEvents.h"
#include "strategy/CompCondSpi.h"
#include "strategy/DayOrderNumbers.h"
#include "strategy/StrategyTableRefresh.h"
#include "table/MyStandardTableModel.h"

#include <QDebug>
#include <QTimer>

#include <cstring>

namespace LOZ_SC_Space {

using namespace MYCOMBOENGINEAPI;

namespace {

// Status '4', which unrestoredTasks reports as paused, is left out, so a paused task neither
// counts as running nor holds a market-data subscription.
bool isRunningStatus(char status)
{
    return status == '1' || status == '2' || status == '3';
}

void logCompCond(const QString &text, spdlog::level::level_enum level)
{
    WindowManager::instance()->LogOutput(LogType_CompCond, text, level);
}

// Copies at most N - 1 bytes into a cleared array, so the result is terminated: ten bytes into a
// char[8] leave seven and a zero. The cut counts bytes, so text with multi-byte characters should
// be shortened at a character boundary beforehand, as slot_RspOrderInsert does.
template <size_t N>
void putText(char (&dst)[N], const std::string &src)
{
    std::memset(dst, 0, N);
    std::memcpy(dst, src.data(), std::min(src.size(), N - 1));
}

// The engine's result head of an index record.
void fillHead(CompCondIndexHeadField &h, const IndexResultHead &f)
{
    // Starts from a fresh head so that nothing depends on the caller's contents. A period or
    // indicator the converters do not know arrives as 0; the record is still passed on.
    h = CompCondIndexHeadField{};
    putText(h.UpdateTime, f.barTime.toStdString());
    putText(h.BarTime, f.barTime.toStdString());
    putText(h.SecurityKey, f.securityKey.toStdString());
    h.Period = ServiceCompCond::ConvertToCCPeriodType(f.periodType);
    h.SubIndex.Period = h.Period;
    h.SubIndex.AdjustType = ServiceCompCond::ConvertToCCAdjustType(f.adjustType);
    h.SubIndex.Indicator = ServiceCompCond::ConvertToCCSubIndexType(f.indicator);
    h.SubIndex.Param1 = f.param1;
    h.SubIndex.Param2 = f.param2;
    h.SubIndex.Param3 = f.param3;
}

void traceIndex(const char *name, const IndexResultHead &f, int pubID, bool bIsLast, const QString &values)
{
    qDebug().noquote() << QStringLiteral("[%1] pubID=").arg(QString::fromLatin1(name)) + QString::number(pubID)
                              + QStringLiteral(", bIsLast=") + QString::number(int(bIsLast));
    qDebug().noquote() << f.securityKey + QLatin1Char(' ') + QChar::fromLatin1(f.periodType)
                              + QChar::fromLatin1(f.adjustType) + QChar::fromLatin1(f.indicator) + QLatin1Char(' ')
                              + QStringLiteral("%1_%2_%3").arg(f.param1).arg(f.param2).arg(f.param3) + values;
}

} // namespace

// The engine pointers are fetched before initConnection, which makes no engine connections while
// m_pSpi is null. Without m_pApi the service still works, but its operations do nothing or return
// empty results.
ServiceCompCond::ServiceCompCond(int udID, QObject *parent) : ServiceStrategyBase(udID, parent)
{
    if (m_pUserData) {
        m_pApi = m_pUserData->getCompCondApi();
        m_pSpi = m_pUserData->getCompCondSpi();
    }
    initTimer();
    initConnection();
}

ServiceCompCond::~ServiceCompCond()
{
    // The engine is released before the service goes.
    freeDayRecords();
}

// Each record is deleted through the list that owns it. m_mapOrders points to the same objects as
// m_listOrders and is only cleared, and failed orders are not in the map at all. The key sets go
// as well, so a trade key that comes up again on another day is not dropped as a duplicate. Call
// it only when nobody uses the records any more.
void ServiceCompCond::freeDayRecords()
{
    qDeleteAll(m_listOrders);
    m_listOrders.clear();
    m_mapOrders.clear();
    qDeleteAll(m_listFailedOrders);
    m_listFailedOrders.clear();
    qDeleteAll(m_listTrades);
    m_listTrades.clear();
    m_setModifiedKeys.clear();
    m_mapOrderSysIDKey.clear();
    m_pendingTrades.clear();
    m_setTradeKeys.clear();
}

// The null checks let a repeated call add nothing. Both timers are children of the service and are
// deleted with it.
void ServiceCompCond::initTimer()
{
    if (!m_pTimerRefresh) {
        m_pTimerRefresh = new QTimer(this);
        m_pTimerRefresh->setInterval(500);
        connect(m_pTimerRefresh, &QTimer::timeout, this, &ServiceCompCond::slot_RefreshTableOrderTrade);
        m_pTimerRefresh->start();
    }
    if (!m_pTimerUnsub) {
        m_pTimerUnsub = new QTimer(this);
        m_pTimerUnsub->setInterval(30000);
        connect(m_pTimerUnsub, &QTimer::timeout, this, &ServiceCompCond::slot_TimerUnsub_timeout);
        m_pTimerUnsub->start();
    }
}

// The task signals are passed on signal to signal, so a receiver can connect to the service
// without having the engine's callback object.
void ServiceCompCond::initConnection()
{
    if (m_pSpi) {
        connect(m_pSpi, &CompCondSpi::signalRtnMainTaskAdded, this, &ServiceCompCond::signalRtnMainTaskAdded);
        connect(m_pSpi, &CompCondSpi::signalRtnMainTaskChanged, this, &ServiceCompCond::signalRtnMainTaskChanged);
        connect(m_pSpi, &CompCondSpi::signalRtnSubTaskChanged, this, &ServiceCompCond::signalRtnSubTaskChanged);
        connect(m_pSpi, &CompCondSpi::signalRtnMainTaskDeleted, this, &ServiceCompCond::signalRtnMainTaskDeleted);
    }
    if (m_pUserData) {
        connect(m_pUserData, &UserData::signal_TDdatacleared, this, &ServiceCompCond::slot_TDdatacleared);
        connect(m_pUserData, &UserData::signal_UpdateAllSecurity, this, &ServiceCompCond::slot_UpdateAllSecurity);
    }
}

// ---------------------------------------------------------------- task operations

void ServiceCompCond::AddMainTasks(const std::vector<CombCondTaskField> &tasks)
{
    if (m_pApi)
        m_pApi->AddMainTasks(tasks);
}

// Subscribes the securities of all subtasks before the engine starts the tasks, so quotes are
// already requested by then. A security shared by several subtasks is requested once. True means
// the request was handed to the engine, not that each task is running.
bool ServiceCompCond::StartMainTasks(const std::vector<int> &mainTaskIDs)
{
    if (!m_pApi)
        return false;
    for (int id : mainTaskIDs) {
        const CombCondTaskField task = m_pApi->GetOneMainTask(id);
        for (const CombCondSubTaskField &sub : task.SubTasks)
            SubscribeMD(QString::fromStdString(sub.SecurityKey));
    }
    m_pApi->StartMainTasks(mainTaskIDs);
    return true;
}

// Subscriptions are left alone here and in DeleteMainTasks; slot_TimerUnsub_timeout drops those
// that no running task needs any more.
bool ServiceCompCond::PauseMainTasks(const std::vector<int> &mainTaskIDs)
{
    if (!m_pApi)
        return false;
    m_pApi->PauseMainTasks(mainTaskIDs);
    return true;
}

bool ServiceCompCond::DeleteMainTasks(const std::vector<int> &mainTaskIDs)
{
    if (!m_pApi)
        return false;
    m_pApi->DeleteMainTasks(mainTaskIDs);
    return true;
}

int ServiceCompCond::getNextMainTaskID()
{
    if (!m_pApi)
        return -1;
    // The engine counts from 1 again after a restart; the day's orders
    // still carry the numbers of the earlier tasks.
    return firstUnusedNumber([this] { return m_pApi->GetNextMainTaskID(); },
                             dayOrderNumbers(m_pUserData, compCondOrderNumber));
}

int ServiceCompCond::getNextSubTaskID()
{
    return m_pApi ? m_pApi->GetNextSubTaskID() : -1;
}

CombCondTaskField ServiceCompCond::getOneMainTask(int mainTaskID)
{
    if (m_pApi)
        return m_pApi->GetOneMainTask(mainTaskID);
    // Both statuses are set to 0 explicitly, so a caller that finds no engine does not see a code
    // that counts as running or paused.
    CombCondTaskField none;
    none.TaskStatus = 0;
    none.TriggerStatus = 0;
    return none;
}

std::vector<CombCondTaskField> ServiceCompCond::getVecMainTask()
{
    return m_pApi ? m_pApi->GetVecMainTask() : std::vector<CombCondTaskField>();
}

std::vector<CombCondSubTaskField> ServiceCompCond::getVecAllSubTask()
{
    return m_pApi ? m_pApi->GetVecAllSubTask() : std::vector<CombCondSubTaskField>();
}

std::vector<std::pair<std::string, std::string>> ServiceCompCond::getDisplayRTValue(int mainTaskID, int subTaskID)
{
    return m_pApi ? m_pApi->GetDisplayRTValue(mainTaskID, subTaskID)
                  : std::vector<std::pair<std::string, std::string>>();
}

// One running task is enough. A service without an engine reports none, so detectStgyRunning is
// false then too.
bool ServiceCompCond::isExistsRunningTask()
{
    if (!m_pApi)
        return false;
    for (const CombCondTaskField &t : m_pApi->GetVecMainTask())
        if (isRunningStatus(t.TaskStatus))
            return true;
    return false;
}

int ServiceCompCond::taskWindowKind() const
{
    return Subwin_Type::CompoundCondition;
}

bool ServiceCompCond::detectStgyRunning()
{
    return isExistsRunningTask();
}

QStringList ServiceCompCond::unrestoredTasks()
{
    // Tasks live only in the engine: a paused one is gone after the end.
    QStringList lost;
    // Only paused tasks are listed. Running ones are reported by detectStgyRunning, so no status
    // code falls under both.
    for (const CombCondTaskField &t : getVecMainTask())
        if (t.TaskStatus == '4')
            lost << QStringLiteral("#%1 %2(暂停)").arg(t.MainTaskID).arg(Util::Str2QStr(t.TaskName));
    return lost;
}

bool ServiceCompCond::CheckExpression(const std::string &expression, const std::list<std::string> &numbers,
                                      CompCondExpressionErrorField *error)
{
    if (!m_pApi)
        return false;
    return m_pApi->CheckExpression(expression, numbers, error, true);
}

// Hands over just the two task numbers and not the order's state, so callers change and file the
// record before they call this. A null order is ignored, which lets slot_RtnOrder pass on a lookup
// that found nothing.
void ServiceCompCond::OnRtnCCOrder(const CompCondOrderField *order)
{
    if (m_pApi && order)
        m_pApi->OnRtnCCOrder(order->MainTaskID, order->SubTaskID);
}

// ---------------------------------------------------------------- subscriptions

void ServiceCompCond::SubscribeMD(QString securityKey)
{
    // m_setSubscribedKeys holds each key once, however many tasks use it. There is no count of
    // users, so a key may be released only after checking all running tasks, as the timer does.
    if (closing() || !m_pUserData || m_setSubscribedKeys.contains(securityKey))
        return;
    m_setSubscribedKeys.insert(securityKey);
    m_pUserData->ReqSubLev1(securityKey);
}

void ServiceCompCond::UnSubscribeMD(QString securityKey)
{
    if (closing() || !m_pUserData || !m_setSubscribedKeys.contains(securityKey))
        return;
    m_setSubscribedKeys.remove(securityKey);
    m_pUserData->ReqUnsubLev1(securityKey);
}

// Brings the subscriptions in line with the running tasks. If A and B are held while B and C are
// needed, A is released, C is requested and B is not touched. Without an engine nothing is needed
// and all held keys are released.
void ServiceCompCond::slot_TimerUnsub_timeout()
{
    QSet<QString> needed;
    if (m_pApi)
        for (const CombCondTaskField &t : m_pApi->GetVecMainTask())
            if (isRunningStatus(t.TaskStatus))
                for (const CombCondSubTaskField &s : t.SubTasks)
                    needed.insert(QString::fromStdString(s.SecurityKey));
    // The loop walks a copy because UnSubscribeMD removes keys from the member set, which would
    // disturb an iteration over it.
    const QSet<QString> held = m_setSubscribedKeys;
    for (const QString &key : held)
        if (!needed.contains(key))
            UnSubscribeMD(key);
    for (const QString &key : needed)
        if (!m_setSubscribedKeys.contains(key))
            SubscribeMD(key);
}

// ---------------------------------------------------------------- inputs for the engine

void ServiceCompCond::slot_RtnLev1MarketData(QString securitykey)
{
    if (m_pApi)
        m_pApi->OnRtnMarketData(securitykey.toStdString());
}

void ServiceCompCond::slot_UpdateAllSecurity()
{
    if (m_pApi)
        m_pApi->OnUpdateAllSecurity();
}

void ServiceCompCond::slot_TDdatacleared(bool isSameTradingDay)
{
    // On the same trading day the engine is only informed; the order and trade records, the tables
    // and the log stay.
    if (isSameTradingDay) {
        if (m_pApi)
            m_pApi->OnTDDataCleared(false);
        return;
    }
    // The engine lets go of the day's order records before they are freed.
    if (m_pApi)
        m_pApi->OnTDDataCleared(true);
    // Emptied with the day's data, so RestoreOpLog does not replay lines of the previous day.
    m_logBuffer.clear();
    // The table rows hold raw pointers to the order and trade records, so both models are emptied
    // before the records are deleted below.
    for (MyStandardTableModel *model : {m_pModelOrder, m_pModelTrade}) {
        if (model) {
            model->setDataSource(QList<std::any>());
            model->resetDataSource();
        }
    }
    freeDayRecords();
}

// The codes do not differ by a fixed step ('1' becomes 'C' but '2' becomes 'F'), so each is mapped
// by itself. An unknown period gives 0.
char ServiceCompCond::ConvertToCCPeriodType(char period)
{
    switch (period) {
    case '0': return 'B';
    case '1': return 'C';
    case '2': return 'F';
    case '3': return 'H';
    case '4': return 'I';
    case '5': return 'J';
    default: return 0;
    }
}

// Unlike the period and indicator conversions this has no result for unknown input: whatever is
// neither '0' nor '2' becomes '1'.
char ServiceCompCond::ConvertToCCAdjustType(char adjust)
{
    return adjust == '0' ? '0' : adjust == '2' ? '2' : '1';
}

char ServiceCompCond::ConvertToCCSubIndexType(char indicator)
{
    return indicator == 'A' || indicator == 'B' || indicator == 'C' ? indicator : 0;
}

namespace {

// Hands one index result to the engine in its own record, traced first.
template <class In, class Out, class Fill>
void forwardIndex(ComboEngineApi *api, const char *name, const In *field, int pubID, bool bIsLast,
                  void (ComboEngineApi::*call)(const Out &, int, bool), Fill fill)
{
    // A null engine or field ends the call before anything is traced or sent.
    if (!api || !field)
        return;
    Out r;
    fillHead(r.Head, *field);
    // The fill function writes the values into r and also returns their trace text. This line is
    // therefore more than logging: without it the engine would receive a record with only its head
    // filled.
    traceIndex(name, *field, pubID, bIsLast, fill(r, *field));
    (api->*call)(r, pubID, bIsLast);
}

QString number(const char *label, double v)
{
    return QLatin1String(label) + QString::number(v);
}

} // namespace

void ServiceCompCond::slot_RtnIndexMA(IndexMAField *field, int pubID, bool bIsLast)
{
    forwardIndex(m_pApi, "OnRtnIndexMA", field, pubID, bIsLast, &ComboEngineApi::OnRtnIndexMA,
                 [](CompCondIndexMAField &r, const IndexMAField &f) {
                     r.MA = f.ma;
                     r.Close = f.close;
                     return number(", MA=", f.ma) + number(", close=", f.close);
                 });
}

void ServiceCompCond::slot_RtnIndexMACD(IndexMACDField *field, int pubID, bool bIsLast)
{
    forwardIndex(m_pApi, "OnRtnIndexMACD", field, pubID, bIsLast, &ComboEngineApi::OnRtnIndexMACD,
                 [](CompCondIndexMACDField &r, const IndexMACDField &f) {
                     r.DIF = f.dif;
                     r.DEA = f.dea;
                     r.MACD = f.macd;
                     // The previous value goes to the engine but is left out of the trace text, as
                     // are PrevK and PrevD of the KDJ result.
                     r.PrevMACD = f.prevMacd;
                     return number(", DIF=", f.dif) + number(", DEA=", f.dea) + number(", MACD=", f.macd);
                 });
}

void ServiceCompCond::slot_RtnIndexKDJ(IndexKDJField *field, int pubID, bool bIsLast)
{
    forwardIndex(m_pApi, "OnRtnIndexKDJ", field, pubID, bIsLast, &ComboEngineApi::OnRtnIndexKDJ,
                 [](CompCondIndexKDJField &r, const IndexKDJField &f) {
                     r.RSV = f.rsv;
                     r.K = f.k;
                     r.D = f.d;
                     r.J = f.j;
                     r.PrevK = f.prevK;
                     r.PrevD = f.prevD;
                     return number(", RSV=", f.rsv) + number(", K=", f.k) + number(", D=", f.d) + number(", J=", f.j);
                 });
}

// ---------------------------------------------------------------- engine events

OperationLogField ServiceCompCond::logField(const QString &line)
{
    // The first eight characters are taken as the time without checking them: "09:31:05 started"
    // splits into "09:31:05" and " started".
    OperationLogField field;
    // A line shorter than its time part keeps what it has as the time.
    field.time = line.left(8);
    field.type = QStringLiteral("组合条件");
    field.summary = QStringLiteral("任务");
    field.detail = line.mid(8);
    return field;
}

// The line is buffered even when there is no account object to signal it, so the buffer holds the
// full log for a later RestoreOpLog.
void ServiceCompCond::appendLog(const std::string &line)
{
    const QString text = Util::Str2QStr(line);
    m_logBuffer.append(text);
    if (m_pUserData)
        emit m_pUserData->signal_updateLogCompCond(logField(text));
}

// Sends the buffered lines through the same signal as new ones, in their original order. It does
// not add to the buffer, so repeated calls do not make it grow.
void ServiceCompCond::RestoreOpLog()
{
    if (!m_pUserData)
        return;
    for (const QString &line : qAsConst(m_logBuffer))
        emit m_pUserData->signal_updateLogCompCond(logField(line));
}

void ServiceCompCond::customEvent(QEvent *event)
{
    handOffAcquire(event);   // posted from the engine's thread
    // Each event carries an address as an integer, and take hands over the object behind it. The
    // dynamic_cast guards the conversion: an event with a matching number but another class is
    // ignored.
    switch (int(event->type())) {
    case MyEventCompCondPushOrder::EventType:
        // Ownership passes to PushOrder, which keeps the order in one of its lists, so there is no
        // unique_ptr here as there is for the other two events.
        if (auto *e = dynamic_cast<MyEventCompCondPushOrder *>(event))
            PushOrder(reinterpret_cast<CompCondOrderField *>(uintptr_t(e->take())));
        break;
    case MyEventCompCondPushCancel::EventType:
        if (auto *e = dynamic_cast<MyEventCompCondPushCancel *>(event)) {
            // The cancel request lives only until the end of this block, so PushCancel must not
            // keep the pointer.
            std::unique_ptr<CompCondOrderActionField> cancel(
                reinterpret_cast<CompCondOrderActionField *>(uintptr_t(e->take())));
            PushCancel(cancel.get());
        }
        break;
    case MyEventCompCondLog::EventType:
        if (auto *e = dynamic_cast<MyEventCompCondLog *>(event)) {
            std::unique_ptr<std::string> line(reinterpret_cast<std::string *>(uintptr_t(e->take())));
            if (line)
                appendLog(*line);
        }
        break;
    default: ServiceStrategyBase::customEvent(event); break;
    }
}

// ---------------------------------------------------------------- orders and trades

CompCondOrderField *ServiceCompCond::storedOrder(const std::string &key) const
{
    const auto it = m_mapOrders.find(key);
    return it == m_mapOrders.end() ? nullptr : it->second;
}

// Takes ownership of the order. A sent one gets state 'A' and goes into m_listOrders and the key
// map; any other gets 'B' and goes into m_listFailedOrders, where later returns and cancels do not
// find it.
void ServiceCompCond::PushOrder(CompCondOrderField *order)
{
    if (!order)
        return;
    // An order decided before the user deleted its task is not sent: nothing
    // would watch or cancel it any more.
    const bool held = m_pApi && order->MainTaskID > 0
                      && m_pApi->GetOneMainTask(order->MainTaskID).MainTaskID == order->MainTaskID;
    // The -999 is set here when there is no engine or it no longer has the task. It marks an order
    // that was not even attempted and is logged as the return code.
    const int r = held ? vReqCompCondOrderInsert(order) : -999;
    // Status 0 stands for no return received yet; PushCancel relies on it to let a cancel through
    // that early.
    order->OrderStatus = 0;
    if (r == 0) {
        order->LocalSendState = 'A';
        // The key is built after the insert request, from the numbers the record holds at that
        // point. Returns and cancels look the order up by the same three numbers.
        const std::string key = Util::getFSOKey(order->FrontID, order->SessionID, order->OrderRef);
        m_mapOrders[key] = order;
        m_listOrders.append(order);
    } else {
        order->LocalSendState = 'B';
        m_listFailedOrders.append(order);
        const ApiType apiType = m_pUserData ? m_pUserData->getApiType() : ApiType_Stock;
        QString line = QStringLiteral("[组合条件单]") + Util::ParseDirection(apiType, order->Direction)
                       + QLatin1Char(',') + Util::ParseExchangeName(apiType, order->ExchangeID) + QLatin1Char(',')
                       + Util::char2QStr(order->SecurityID) + QLatin1Char(',')
                       + QString::number(order->LimitPrice, 'f', 3) + QLatin1Char(',')
                       + QString::number(order->VolumeTotalOriginal) + QStringLiteral(",行情盘口:");
        // Listed from the highest ask level down to the lowest bid level with the last price in
        // the middle, so the log line reads like an order book.
        const double prices[11] = {order->AskPrice[4], order->AskPrice[3], order->AskPrice[2], order->AskPrice[1],
                                   order->AskPrice[0], order->LastPrice,   order->BidPrice[0], order->BidPrice[1],
                                   order->BidPrice[2], order->BidPrice[3], order->BidPrice[4]};
        for (double p : prices)
            line += QString::number(p, 'g', 6) + QLatin1Char(',');
        line += QStringLiteral("OrderRef:") + QString::number(order->OrderRef) + QStringLiteral(",retcode:")
                + QString::number(r) + (held ? QStringLiteral(",报单发送失败") : QStringLiteral(",任务不存在,报单发送失败"));
        logCompCond(line, LogLevel::warn);
    }
    // Called for failed orders as well, and only after the record has its state and its place in a
    // list.
    OnRtnCCOrder(order);
}

// The request only identifies the order. What is sent and judged is the stored record, whose state
// is newer than what the engine knew when it decided to cancel.
void ServiceCompCond::PushCancel(CompCondOrderActionField *cancel)
{
    if (!cancel)
        return;
    const std::string key = Util::getFSOKey(cancel->FrontID, cancel->SessionID, cancel->OrderRef);
    CompCondOrderField *order = storedOrder(key);
    const QString tag = QStringLiteral("[组合条件单]撤单 #%1 %2 ").arg(cancel->MainTaskID).arg(QString::fromStdString(key));
    // Only an order this service sent for the engine is cancelled.
    if (!order) {
        logCompCond(tag + QStringLiteral("不是组合条件单的委托，不予撤单"), LogLevel::warn);
        return;
    }
    const ApiType apiType = m_pUserData ? m_pUserData->getApiType() : ApiType_Stock;
    // An order can be cancelled if it was sent and has either no return yet or a revocable status.
    // A rejected one has state 'C' and ends here. The engine is told in this case too, so that it
    // can catch up with the order's end.
    if (order->LocalSendState != 'A' || (order->OrderStatus != 0 && !Util::JudgeRevocableOrder(apiType, order->OrderStatus))) {
        logCompCond(tag + QStringLiteral("委托已结束，无需撤单"), LogLevel::info);
        OnRtnCCOrder(order);
        return;
    }
    const int r = vReqCompCondOrderAction(order);
    if (r == 0)
        logCompCond(tag + QStringLiteral("撤单已发送"), LogLevel::info);
    else
        logCompCond(tag + QStringLiteral("撤单发送失败, retcode:%1").arg(r), LogLevel::warn);
    OnRtnCCOrder(order);
}

// Handles refusals only; a zero error code needs nothing here. The answer brings just the order
// reference, so the key is completed with the account's current front and session numbers.
void ServiceCompCond::slot_RspOrderInsert(QString, char, int errorID, QString errorMsg, int orderref, QString, int)
{
    if (errorID == 0 || !m_pUserData)
        return;
    const std::string key = Util::getFSOKey(m_pUserData->vGetFrontID(), m_pUserData->vGetSessionID(), orderref);
    CompCondOrderField *order = key.empty() ? nullptr : storedOrder(key);
    if (!order)
        return;
    order->OrderStatus = '6';
    // State 'C' differs from the 'A' of a sent order, which makes PushCancel treat the order as
    // finished.
    order->LocalSendState = 'C';
    // Cut at a character boundary of the local code page.
    std::string msg = Util::QStr2str(errorMsg);
    QString cut = errorMsg;
    // Drops one character at a time and encodes again until the text fits into 80 bytes. Fifty
    // characters of two bytes each make 100 bytes and lose ten characters.
    while (msg.size() > 80 && !cut.isEmpty()) {
        cut.chop(1);
        msg = Util::QStr2str(cut);
    }
    putText(order->StatusMsg, msg);
    OnRtnCCOrder(order);
    m_setModifiedKeys.insert(key);
}

void ServiceCompCond::slot_RtnOrder(QString ordersysID)
{
    if (ordersysID.isEmpty())
        return;
    // An empty key means the return matched no order of this service. Otherwise the key leads to
    // the stored record.
    const std::string key = vUpdateCCOrder(ordersysID);
    if (key.empty()) {
        // Another order of the account: its early trades are not ours.
        if (vIsForeignOrder(ordersysID))
            m_pendingTrades.remove(ordersysID);
        return;
    }
    // Registered before the early trades are filed: slot_RtnTrade does not park a trade whose
    // order number is already in this map, so a trade that still cannot be filed is not queued
    // again.
    m_mapOrderSysIDKey.insert(ordersysID, key);
    OnRtnCCOrder(storedOrder(key));
    m_setModifiedKeys.insert(key);
    // Trades that arrived before this return are filed now.
    const QList<QString> early = m_pendingTrades.values(ordersysID);
    // Removed before the loop, which works on the copy, because slot_RtnTrade uses the same
    // container.
    m_pendingTrades.remove(ordersysID);
    // Qt returns the values of one key with the latest insertion first, so going backwards files
    // the trades in the order they arrived.
    for (auto it = early.crbegin(); it != early.crend(); ++it)
        slot_RtnTrade(*it);
}

// Files a trade once, however often it is reported. Its key is marked as seen only when a record
// was created, so a trade that came before its order can be tried again from slot_RtnOrder.
void ServiceCompCond::slot_RtnTrade(QString tradeKey)
{
    if (tradeKey.isEmpty() || m_setTradeKeys.contains(tradeKey))
        return;
    QString orderSysID;
    CompCondTradeField *trade = vNewCCTrade(tradeKey, &orderSysID);
    if (trade) {
        m_setTradeKeys.insert(tradeKey);
        // The list takes ownership of the new trade; freeDayRecords deletes it.
        m_listTrades.append(trade);
        return;
    }
    // Kept only while its order may still turn out to be one of ours.
    if (!orderSysID.isEmpty() && !m_mapOrderSysIDKey.contains(orderSysID) && !vIsForeignOrder(orderSysID)
        && !m_pendingTrades.contains(orderSysID, tradeKey))
        m_pendingTrades.insert(orderSysID, tradeKey);
}

// Runs on the refresh timer, so a burst of returns is shown in one step instead of one table
// update for each. Failed orders are not shown here.
void ServiceCompCond::slot_RefreshTableOrderTrade()
{
    if (MyStandardTableModel *model = m_pModelOrder) {
        showNewRows(model, m_listOrders, [model](const QList<CompCondOrderField *> &added) {
            QList<std::any> rows;
            QList<QString> keys;
            for (CompCondOrderField *o : added) {
                rows.append(std::any(o));
                // Built with the same function as the keys in m_setModifiedKeys, so a changed
                // order can be matched to its row. Trade rows get no keys, as trades are not
                // changed after filing.
                keys.append(QString::fromStdString(Util::getFSOKey(o->FrontID, o->SessionID, o->OrderRef)));
            }
            model->setInsertedDataSource(rows, keys);
        });
        showModifiedRows(model, m_setModifiedKeys);
    }
    if (MyStandardTableModel *model = m_pModelTrade) {
        showNewRows(model, m_listTrades, [model](const QList<CompCondTradeField *> &added) {
            QList<std::any> rows;
            for (CompCondTradeField *t : added)
                rows.append(std::any(t));
            model->setInsertedDataSource(rows);
        });
    }
}

} // namespace LOZ_SC_Space

/*
 * Connects the grid engine with one account. Quotes, order reports and trades of the account are
 * passed to the engine, and the engine's orders and cancels come back as events that customEvent
 * sends through the account. Sent orders are kept as copies under a key of front, session and
 * order reference, and trades under their trade key; a timer moves both into the tables in
 * batches. Tasks with a custom base price are checked against the day's limits at three points: on
 * a start by the user, on a reported run and on each order. Without an engine the service lives on
 * and its calls do nothing.
 */
#include "ServiceGridOrder.h"
#include "GridTextFields.h"

#include "GridOrderSpi.h"
#include "GridTableHeaders.h"

#include "account/EngineBinding.h"
#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "common/HandOff.h"
#include "common/LanClock.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "shell/SubwinType.h"
#include "shell/LogLevel.h"
#include "shell/WindowManager.h"
#include "strategy/DayOrderNumbers.h"
#include "strategy/EngineSecurityFields.h"
#include "table/MyStandardTableModel.h"

#include <QDebug>
#include <QTimer>

#include <any>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MYLATTICEENGINEORDAPI;

namespace {

// Log lines use three decimals for limit prices, whatever the digits of the security.
QString fixed3(double v)
{
    return QString::number(v, 'f', 3);
}

} // namespace

ServiceGridOrder::ServiceGridOrder(int accountId, QObject *parent) : ServiceStrategyBase(accountId, parent)
{
    qDebug() << "ServiceGridOrder()";
    initGridOrdApi();
    initTimers();
    // A missing account or one of another kind leaves models and headers null, which is why
    // slot_RefreshTableOrderTrade and slot_TDdatacleared test them first.
    const int kind = m_pUserData ? int(m_pUserData->getApiType()) : 0;
    if (kind == ApiType_Stock) {
        // The models have this object as parent and go with it. The headers are made without a
        // parent, so the destructor deletes them itself.
        m_pModelOrder = new MyStandardTableModel(TableHeaderId_GridOrdStockOrder, accountId, this);
        m_pModelTrade = new MyStandardTableModel(TableHeaderId_GridOrdStockTrade, accountId, this);
        m_pHeaderOrder = new StockGridOrdOrderTableHeader;
        m_pHeaderTrade = new StockGridOrdTradeTableHeader;
    } else if (kind == ApiType_Credit) {
        m_pModelOrder = new MyStandardTableModel(TableHeaderId_GridOrdCreditOrder, accountId, this);
        m_pModelTrade = new MyStandardTableModel(TableHeaderId_GridOrdCreditTrade, accountId, this);
        m_pHeaderOrder = new CreditGridOrdOrderTableHeader;
        m_pHeaderTrade = new CreditGridOrdTradeTableHeader;
    }
    if (m_pModelOrder)
        m_pModelOrder->setIsCheckboxEnabled(true);
    // Comes after the engine has been created. The timers are already started, but they fire only
    // from the event loop and so not before this constructor has returned.
    ReadTaskFile();
    adoptDayOrders();
    connect(WindowManager::instance(), &WindowManager::signal_SaveFilesBeforeQuit, this,
            &ServiceGridOrder::WriteTaskFile);
}

ServiceGridOrder::~ServiceGridOrder()
{
    qDebug() << "~ServiceGridOrder()";
    // At the program's end the tasks were saved before the event loop
    // stopped; after it a failure could only be logged.
    writeTaskFileIfChanged();
    // The engine's workers are joined here: nothing calls the callback object
    // after this, and its queued events die with this object.
    if (m_api) {
        m_api->Release();
        m_api = nullptr;
    }
    delete m_spi;
    m_spi = nullptr;
    // The engine was handed pointers to these records with each report, so they are freed only
    // after it has been released.
    freeDayRecords();
    delete m_pHeaderOrder;
    m_pHeaderOrder = nullptr;
    delete m_pHeaderTrade;
    m_pHeaderTrade = nullptr;
}

// m_orderRows and m_orderCopies point to the same order copies, so the objects are deleted through
// the list and the map is only cleared. Trades follow the same pattern. A table that lives on must
// drop its rows before this call, as they point to the records too.
void ServiceGridOrder::freeDayRecords()
{
    qDeleteAll(m_orderRows);
    m_orderRows.clear();
    m_orderCopies.clear();
    qDeleteAll(m_tradeRows);
    m_tradeRows.clear();
    m_tradeRecords.clear();
    m_changedOrderKeys.clear();
    m_fsoKeyByOrderKey.clear();
    m_pendingTrades.clear();
    m_tradedBeforeAdoption.clear();
}

void ServiceGridOrder::initGridOrdApi()
{
    // Once a callback object exists a further call skips all of this, so the engine is not created
    // twice and the signals are not connected twice. Without an account there is nothing to bind
    // to.
    if (!m_spi && m_pUserData) {
        const int kind = int(m_pUserData->getApiType());
        if (kind == ApiType_Stock)
            m_spi = new GridOrderSpiKplStock(m_udID);
        else if (kind == ApiType_Credit)
            m_spi = new GridOrderSpiKplCredit(m_udID);
        if (m_spi)
            m_spi->setReceiver(this);
        WindowManager *wm = WindowManager::instance();
        wm->setMyDllDirectory(QStringLiteral("/data/api/gridord"));
        m_api = createEngine<LatticeEngineOrdApi>(QStringLiteral("LatticeEngine"), kCreateGridOrderApiSymbol,
                                                  kGetGridOrderApiVersionSymbol);
        if (m_api) {
            // The callback object is registered and the account kind set before Init, so that
            // whatever the engine reports from then on finds a receiver.
            m_api->RegisterSpi(m_spi);
            m_api->SetLanguage(0);
            // The engine has its own numbers for the account kind: stock is 1, credit is 2 and
            // anything else -1.
            m_api->SetApiType(kind == ApiType_Stock ? 1 : kind == ApiType_Credit ? 2 : -1);
            m_api->Init();
        } else {
            // A missing engine is only logged. m_api stays null, and the methods of this class
            // test it before use.
            wm->LogStgy(QStringLiteral("网格单引擎不可用"), LogType_GridOrd, LogLevel::warn);
        }
        UserData *ud = m_pUserData;
        // The account's signals are connected even without an engine, so last prices still reach
        // the listeners of signalRtnLev1MarketData.
        connect(ud, &UserData::signal_RtnLev1MarketData, this, &ServiceGridOrder::slot_RtnLev1MarketData);
        connect(ud, &UserData::signal_RspOrderInsert, this, &ServiceGridOrder::slot_RspOrderInsert);
        connect(ud, &UserData::signal_RtnOrder, this, &ServiceGridOrder::slot_RtnOrder);
        connect(ud, &UserData::signal_RtnTrade, this, &ServiceGridOrder::slot_RtnTrade);
        connect(ud, &UserData::signal_TDdatacleared, this, &ServiceGridOrder::slot_TDdatacleared);
        connect(ud, &UserData::signal_MDConnectionState, this, &ServiceGridOrder::slot_MDConnectionState);
        connect(ud, &UserData::signal_UpdateAllSecurity, this, &ServiceGridOrder::slot_UpdateAllSecurity);
        connect(ud, &UserData::signal_updateTradingAccount, this, &ServiceGridOrder::slot_UpdateTradingAccount);
        connect(ud, &UserData::signal_updatePosition, this, &ServiceGridOrder::slot_UpdatePosition);
        if (m_spi) {
            connect(m_spi, &GridOrderSpi::signalReqSubscribeMD, this, &ServiceGridOrder::slot_ReqSubscribeMD);
            connect(m_spi, &GridOrderSpi::signalRtnTaskAdded, this, &ServiceGridOrder::signalRtnTaskAdded);
            connect(m_spi, &GridOrderSpi::signalRtnTaskChanged, this, &ServiceGridOrder::signalRtnTaskChanged);
            // The engine starts tasks by itself at their start time: a run it
            // reports is held to the same rule as a start by the user. Queued,
            // so that the stop never runs inside one of the engine's own calls.
            connect(m_spi, &GridOrderSpi::signalRtnTaskChanged, this, &ServiceGridOrder::checkRunningTask,
                    Qt::QueuedConnection);
            // A task added under an id drops the refusal remembered for that id, so its runs are
            // judged afresh.
            connect(
                m_spi, &GridOrderSpi::signalRtnTaskAdded, this, [this](int id) { m_refusedRuns.remove(id); },
                Qt::QueuedConnection);
            connect(m_spi, &GridOrderSpi::signalRtnTaskDeleted, this, &ServiceGridOrder::signalRtnTaskDeleted);
            // Queued, so that a message box opened by a listener does not hold up the call in
            // which the engine's side raised the message.
            connect(m_spi, &GridOrderSpi::signalRspMessageBox, this, &ServiceGridOrder::signalRspMessageBox,
                    Qt::QueuedConnection);
        }
    }
    // Reached on every path, also when no engine was made, so that the engine's directory set
    // above does not stay in force.
    WindowManager::instance()->setMyDllDirectorySubModule();
}

// Each timer is made only if it does not exist yet, so a repeated call adds no second one.
void ServiceGridOrder::initTimers()
{
    if (!m_refreshTimer) {
        m_refreshTimer = new QTimer(this);
        // Orders and trades reach the tables at most twice a second, so a burst of reports costs
        // one update instead of one per report.
        m_refreshTimer->setInterval(500);
        connect(m_refreshTimer, &QTimer::timeout, this, &ServiceGridOrder::slot_RefreshTableOrderTrade);
        m_refreshTimer->start();
    }
    if (!m_autoStartStopTimer) {
        m_autoStartStopTimer = new QTimer(this);
        m_autoStartStopTimer->setInterval(1000);
        connect(m_autoStartStopTimer, &QTimer::timeout, this, [this] {
            if (m_api)
                m_api->CheckAutoStartStop();
        });
        m_autoStartStopTimer->start();
    }
    if (!m_unsubscribeTimer) {
        m_unsubscribeTimer = new QTimer(this);
        m_unsubscribeTimer->setInterval(30000);
        connect(m_unsubscribeTimer, &QTimer::timeout, this, &ServiceGridOrder::slot_TimerUnsub_timeout);
        m_unsubscribeTimer->start();
    }
}

// ---------------------------------------------------------------- task operations

int ServiceGridOrder::getNextTaskID()
{
    // -1 means that no number can be given; initDefaultTask turns down a negative id.
    if (!m_api)
        return -1;
    // A number the day's grid orders carry stays with the task that sent
    // them: after a restart a new task with it would take them over.
    const QSet<int> used = dayOrderNumbers(m_pUserData, [](const QByteArray &tag, int value) {
        return tag == kOrderTag ? value : 0;
    });
    return firstUnusedNumber([this] { return m_api->GetNextTaskID(); }, used);
}

void ServiceGridOrder::AddTasks(const std::vector<GridOrdTaskField> &tasks)
{
    if (m_api)
        m_api->AddTask(tasks);
}

void ServiceGridOrder::ModifyTask(const std::vector<GridOrdTaskField> &tasks)
{
    if (m_api)
        m_api->ModifyTask(tasks);
}

// False means only that there is no engine. Refused tasks still give true, and the user learns of
// them through the message, so the result does not say that every task was started.
bool ServiceGridOrder::StartTasks(const std::vector<int> &ids)
{
    if (!m_api)
        return false;
    // A custom base outside the day's limits would make the task trade at
    // once against a base the market cannot reach: such a task stays stopped.
    std::vector<int> startable;
    QStringList refused;
    for (int id : ids) {
        const GridOrdTaskField task = m_api->GetOneTask(id);
        const QString key = gridtext::read(task.SecurityKey);
        // The record is judged only if it really belongs to the id. An id the engine answers with
        // another record is passed on to it unjudged.
        if (task.TaskID == id) {
            const QString line = runRefusal(task);
            if (!line.isEmpty()) {
                refused << line;
                continue;
            }
        }
        startable.push_back(id);
        // Quotes are requested before the start, so they are already on their way when the task
        // begins. A key that is subscribed already is ignored.
        if (!key.isEmpty())
            ReqSubscribeMD(key);
    }
    if (!startable.empty())
        m_api->StartTasks(startable);
    if (!refused.isEmpty()) {
        // Each refusal gets a log line of its own, but the user sees a single message with all of
        // them.
        for (const QString &line : qAsConst(refused))
            WindowManager::instance()->LogStgy(line, LogType_GridOrd, LogLevel::warn);
        emit signalRspMessageBox(refused.join(QLatin1Char('\n')) + QStringLiteral("\n请修改参数后再启动"));
    }
    return true;
}

// An empty result means that the task may run, otherwise it is the text for log and message. Only
// a custom base price, type 1, can be refused; a base taken from the market is not checked.
QString ServiceGridOrder::runRefusal(const GridOrdTaskField &task) const
{
    if (task.BasePriceType != 1)
        return QString();
    const QString why = basePriceRefusal(gridtext::read(task.SecurityKey), task.CustomBasePrice);
    if (why.isEmpty())
        return why;
    return QStringLiteral("网格单任务 [#%1] %2 %3").arg(task.TaskID).arg(gridtext::read(task.SecurityLabel), why);
}

void ServiceGridOrder::checkRunningTask(int taskID)
{
    if (!m_api)
        return;
    // The call was queued, so the task may have stopped or gone since the report. It is read
    // again, and only one that is still running is judged.
    const GridOrdTaskField task = m_api->GetOneTask(taskID);
    if (task.TaskID != taskID || task.Status != '2')
        return;
    const QString line = runRefusal(task);
    if (!line.isEmpty())
        refuseRun(task, line);
}

void ServiceGridOrder::refuseRun(const GridOrdTaskField &task, const QString &line)
{
    // One stop and one message per run (a start stamps it), however many
    // reports and orders of it are still on their way.
    const auto seen = m_refusedRuns.constFind(task.TaskID);
    // Example: a run stamped 500 is refused and noted; later reports and orders with 500 return
    // here. After a new start stamped 800 the values differ, and the task is stopped and reported
    // once more.
    if (!m_api || (seen != m_refusedRuns.constEnd() && seen.value() == task.StartTicks))
        return;
    // Noted before the stop and the message, so a call that comes back here while a listener shows
    // its box finds the run already handled.
    m_refusedRuns.insert(task.TaskID, task.StartTicks);
    m_api->StopTasks({task.TaskID});
    WindowManager::instance()->LogStgy(line, LogType_GridOrd, LogLevel::warn);
    appendLog(LanClock::shanghaiTimeText() + line);
    emit signalRspMessageBox(line + QStringLiteral("\n请修改参数后再启动"));
}

// Returns true only with a usable pair of limits, lower not above upper. On false the two outputs
// are left as they were, so the caller must not read them.
bool ServiceGridOrder::dayPriceLimits(const QString &key, double *lower, double *upper) const
{
    if (!m_pUserData || key.isEmpty())
        return false;
    double up = 0, down = 0;
    MySecurityInfo info;
    if (m_pUserData->vGetMySecurityInfo(key, info))
        securityLimitPrices(info, &up, &down);
    // If either limit from the security data is unusable, both are taken from the quote, so the
    // pair never mixes two sources. Without a quote they become 0 and are tested again below.
    if (!Util::JudgeEffectivePrice(up) || !Util::JudgeEffectivePrice(down)) {
        const MIRULEV1API::CMIRUMkplMarketDataField *q = m_pUserData->vGetLev1MarketDataMap().value(key, nullptr);
        up = q ? q->UpperLimitPrice : 0;
        down = q ? q->LowerLimitPrice : 0;
    }
    if (!Util::JudgeEffectivePrice(up) || !Util::JudgeEffectivePrice(down) || down > up)
        return false;
    *lower = down;
    *upper = up;
    return true;
}

QString ServiceGridOrder::basePriceRefusal(const QString &key, double basePrice) const
{
    double lower = 0, upper = 0;
    // Unknown limits refuse nothing, as there is nothing to compare with. The small margin lets
    // the limits themselves pass despite rounding: with 9.00 to 11.00 a base of 11.00 is accepted
    // and 11.01 refused.
    if (!dayPriceLimits(key, &lower, &upper) || (basePrice > lower - 1e-6 && basePrice < upper + 1e-6))
        return QString();
    // The three prices in the text use the security's digits, so they look as they do in the task
    // table.
    const int digits = m_pUserData ? m_pUserData->vTranslate2Digits(key) : 2;
    return tr("自定义初始基准价%1不在当日涨跌停价范围%2~%3之内")
        .arg(QString::number(basePrice, 'f', digits), QString::number(lower, 'f', digits),
             QString::number(upper, 'f', digits));
}

// The result is true without an engine as well, so it does not tell whether anything was paused.
// StopTasks and DeleteTasks answer in the same way.
bool ServiceGridOrder::PauseTasks(const std::vector<int> &ids)
{
    if (m_api)
        m_api->PauseTasks(ids);
    return true;
}

bool ServiceGridOrder::StopTasks(const std::vector<int> &ids)
{
    if (m_api)
        m_api->StopTasks(ids);
    return true;
}

bool ServiceGridOrder::DeleteTasks(const std::vector<int> &ids)
{
    if (m_api)
        m_api->DeleteTasks(ids);
    return true;
}

std::vector<GridOrdTaskField> ServiceGridOrder::getVecTask()
{
    return m_api ? m_api->GetVecTask() : std::vector<GridOrdTaskField>();
}

// Without an engine this is a default record, so callers compare its TaskID with the id they asked
// for before they rely on it.
GridOrdTaskField ServiceGridOrder::getOneTask(int id)
{
    return m_api ? m_api->GetOneTask(id) : GridOrdTaskField();
}

// Only state '2' counts; a task that waits for its start time is not running.
bool ServiceGridOrder::isExistsRunningTask()
{
    for (const GridOrdTaskField &t : getVecTask())
        if (t.Status == '2')
            return true;
    return false;
}

int ServiceGridOrder::taskWindowKind() const
{
    return Subwin_Type::GridOrder;
}

// Its tasks come back from the task file: none is lost at the end.
bool ServiceGridOrder::detectStgyRunning()
{
    return isExistsRunningTask();
}

// Fills a new task with defaults. If a check fails, such as a negative id, a short key or an
// unknown security, the record is left untouched, so the caller has to test whether it was filled.
void ServiceGridOrder::initDefaultTask(GridOrdTaskField *out, int taskID, const QString &securityKey)
{
    if (!out || taskID < 0 || securityKey.size() < 7 || !m_pUserData)
        return;
    MySecurityInfo si;
    if (!m_pUserData->vGetMySecurityInfo(securityKey, si))
        return;
    // A key has the code before the underscore and the exchange as its last character: 600000_1
    // gives code 600000 and exchange '1', and the label becomes SH600000.
    const int underscore = securityKey.indexOf(QLatin1Char('_'));
    const QString code = underscore < 0 ? securityKey : securityKey.left(underscore);
    const char exchange = securityKey.at(securityKey.size() - 1).toLatin1();
    out->TaskID = taskID;
    gridtext::write(out->SecurityKey, securityKey.toStdString());
    gridtext::write(out->SecurityID, code.left(6).toStdString());
    out->ExchangeID = exchange;
    QString label = exchange == '1' ? QStringLiteral("SH") : exchange == '2' ? QStringLiteral("SZ")
                    : exchange == '4' ? QStringLiteral("BJ") : QString();
    // Hong Kong Connect securities get an H after the exchange letters, which tells them from
    // local ones.
    if (m_pUserData->vIsHKConnectSecurity(securityKey))
        label += QLatin1Char('H');
    label += code;
    gridtext::write(out->SecurityLabel, label.toStdString());
    out->TriggerType = 0;
    out->PriceType = 0;
    gridtext::write(out->StartTime, std::string("00:00:00"));
    gridtext::write(out->EndTime, std::string("00:00:00"));
    out->IsAutoStartStop = 0;
    out->BasePriceType = 0;
    out->CustomBasePrice = 0;
    // With amplitude type 1, which the detail text calls tick, the grid starts out 5 ticks wide in
    // both directions.
    out->RiseAmplitude = 5.0;
    out->FallAmplitude = 5.0;
    out->RiseFloat = 0;
    out->FallFloat = 0;
    out->AmplitudeType = 1;
    out->ObservePriceType = 0;
    out->QuoteOptimize = 0;
    out->QuoteOptimizeType = 1;
    out->VolumeType = 0;
    out->BasePriceUpdateType = 0;
    // The larger of the two values, so the default volume falls below neither: 100 and 200 give
    // 200.
    const int volume = std::max(si.quantityDivisor, si.volumeLimit[0]);
    out->BuyVolumePerGrid = volume;
    out->SellVolumePerGrid = volume;
    // Plain buy and sell, the two directions that directionAllowed accepts for stock and credit
    // accounts alike.
    out->BuyDirection = '0';
    out->SellDirection = '1';
    out->MaxPosition = out->MinPosition = out->MaxBuyCount = out->MaxSellCount = 0;
    out->UpperPrice = out->LowerPrice = 0;
    out->UpperPriceAction = out->LowerPriceAction = 0;
    out->RealTimeBasePrice = 0;
    // A new task is stopped, so adding it sends nothing until it is started.
    out->Status = '4';
    out->CreateDate = out->UpdateDate = m_pUserData->vGetTradingDay().toInt();
    out->CreateTicks = LanClock::nowTicks();
}

// Returns 0 for a key without a known price; callers should read 0 as no price.
double ServiceGridOrder::getLatestPrice(const QString &securityKey) const
{
    return m_latestPrices.value(securityKey, 0);
}

// Replays the kept lines through emitLog. Going through appendLog would add each line again to the
// list being walked.
void ServiceGridOrder::RestoreOpLog()
{
    for (const QString &line : qAsConst(m_logLines))
        emitLog(line.left(8), line.mid(8));
}

void ServiceGridOrder::emitLog(const QString &time, const QString &text)
{
    if (!m_pUserData)
        return;
    OperationLogField f;
    f.time = time;
    f.type = tr("网格单");
    f.summary = tr("任务");
    f.detail = text;
    emit m_pUserData->signal_updateLogGridOrd(f);
}

// A line must begin with its time in eight characters: "09:30:00" and the text after it are split
// at that place, here and in RestoreOpLog. Lines that arrive here are kept for a replay.
void ServiceGridOrder::appendLog(const QString &line)
{
    m_logLines.append(line);
    emitLog(line.left(8), line.mid(8));
}

// ---------------------------------------------------------------- pushes from the engine

void ServiceGridOrder::customEvent(QEvent *event)
{
    // The grid events are made on the engine's threads.
    handOffAcquire(event);
    switch (int(event->type())) {
    case MyEventGridOrdPushOrder::kType:
        // The order stays with its event, so PushOrder keeps a copy of its own. Cancels and log
        // lines are taken out of their events and deleted here.
        PushOrder(static_cast<MyEventGridOrdPushOrder *>(event)->order);
        break;
    case MyEventGridOrdPushCancel::kType: {
        GridOrdOrderActionField *c = static_cast<MyEventGridOrdPushCancel *>(event)->take();
        PushCancel(c);
        delete c;
        break;
    }
    case MyEventGridOrdLog::kType: {
        std::string *line = static_cast<MyEventGridOrdLog *>(event)->take();
        if (line)
            appendLog(Util::Str2QStr(*line));
        delete line;
        break;
    }
    default:
        break;
    }
}

// '0' and '1' are valid for stock and credit accounts, 'i' and 'j' for credit only. An account of
// any other kind may send nothing.
bool ServiceGridOrder::directionAllowed(char direction) const
{
    const int kind = m_pUserData ? int(m_pUserData->getApiType()) : 0;
    if (direction == '0' || direction == '1')
        return kind == ApiType_Stock || kind == ApiType_Credit;
    return kind == ApiType_Credit && (direction == 'i' || direction == 'j');
}

// Decides whether an order of the engine is sent, then records and logs it. The checks run from
// the task to the order: the task must exist, its base price must pass and the direction must suit
// the account. The engine hears of the outcome last, whatever it was.
void ServiceGridOrder::PushOrder(GridOrdOrderField *o)
{
    if (!o)
        return;
    int r = 0;
    const GridOrdTaskField task = m_api ? m_api->GetOneTask(o->TaskID) : GridOrdTaskField();
    const QString refusal = m_api ? runRefusal(task) : QString();
    // An order of a task the engine no longer holds is not sent.
    if (!m_api || task.TaskID != o->TaskID) {
        // -999 marks an order turned down before the send call; any result other than 0 is treated
        // as a failed send below.
        r = -999;
    } else if (!refusal.isEmpty()) {
        // However the task was started (by the engine at its start time, or
        // before the day's limits were known), it trades on no base outside them.
        r = -999;
        refuseRun(task, refusal);
    } else if (!directionAllowed(o->Direction)) {
        WindowManager::instance()->LogStgy(
            QStringLiteral("[#%1] 买卖方向%2不适用于本账户, 报单发送失败").arg(o->TaskID).arg(QChar::fromLatin1(o->Direction)),
            LogType_GridOrd, LogLevel::warn);
        // The send call is skipped on this path, so front and session are filled in here.
        o->FrontID = m_pUserData ? m_pUserData->vGetFrontID() : -1;
        o->SessionID = m_pUserData ? m_pUserData->vGetSessionID() : -1;
        r = -999;
    } else {
        r = vReqGridOrdOrderInsert(o);
    }
    // Status 0 means that no report has come yet, which lets the state cell show the send state
    // set below.
    o->OrderStatus = 0;
    if (r != 0) {
        o->LocalStatus = 'B';
    } else {
        o->LocalStatus = 'A';
        // slot_RspOrderInsert builds the same key from front, session and order reference, and so
        // finds the copy again when the counter refuses the order.
        const std::string key = Util::getFSOKey(o->FrontID, o->SessionID, o->OrderRef);
        // The order given here belongs to the event. Later reports need a record that outlives it,
        // and the table shows this copy too.
        auto *copy = new GridOrdOrderField(*o);
        auto it = m_orderCopies.find(key);
        if (it != m_orderCopies.end()) {
            m_orderRows.removeOne(it->second);
            delete it->second;
        }
        m_orderCopies[key] = copy;
        m_orderRows.append(copy);
    }
    const ApiType kind = m_pUserData ? m_pUserData->getApiType() : ApiType_Stock;
    const QString text =
        QStringLiteral("[#%1] ").arg(o->TaskID)
        + gridtext::read(o->SecurityID) + QLatin1Char('_')
        + QChar::fromLatin1(o->ExchangeID) + QLatin1Char(' ')
        + (r == 0 ? tr("报单已发送,") : tr("报单发送失败(") + QString::number(r) + QStringLiteral("),"))
        + Util::ParseDirection(kind, o->Direction) + QLatin1Char(',') + fixed3(o->LimitPrice) + QLatin1Char(',')
        + QString::number(o->Volume) + QLatin1Char(',')
        + Util::ParseExchangeOrderPriceType(kind, o->OrderPriceType, o->TimeCondition, o->VolumeCondition, false)
        + QLatin1Char(',') + tr("行情:") + QString::number(o->QuoteAskPrice1, 'g', 6) + QLatin1Char(',')
        + QString::number(o->QuoteLastPrice, 'g', 6) + QLatin1Char(',') + QString::number(o->QuoteBidPrice1, 'g', 6)
        + QStringLiteral(",Ref:") + QString::number(o->OrderRef);
    WindowManager::instance()->LogStgy(text, LogType_GridOrd, LogLevel::info);
    // Goes to the log display only. It is not added to m_logLines, so RestoreOpLog does not bring
    // it back.
    emitLog(LanClock::shanghaiTimeText(), text);
    // Also called after a failed send, once both states are set, so the engine does not go on
    // waiting for an answer.
    if (m_api)
        m_api->OnOrderSent(o->TaskID, o->LocalOrderNo);
}

// The cancel names its order by front, session and order reference. Only the outcome of the
// request is logged, and the kept copy does not change here; its new state comes with the next
// order report.
void ServiceGridOrder::PushCancel(GridOrdOrderActionField *c)
{
    if (!c)
        return;
    const int r = vReqGridOrdOrderAction(c);
    const ApiType kind = m_pUserData ? m_pUserData->getApiType() : ApiType_Stock;
    const QString text =
        QStringLiteral("[#%1] ").arg(c->TaskID)
        + gridtext::read(c->SecurityID) + QLatin1Char('_')
        + QChar::fromLatin1(c->ExchangeID) + QLatin1Char(' ')
        + (r == 0 ? tr("撤单已发送,") : tr("撤单发送失败(") + QString::number(r) + QStringLiteral("),"))
        + Util::ParseDirection(kind, c->Direction) + QLatin1Char(',') + fixed3(c->LimitPrice) + QLatin1Char(',')
        + QString::number(c->Volume) + QLatin1Char(',')
        + Util::ParseExchangeOrderPriceType(kind, c->OrderPriceType, c->TimeCondition, c->VolumeCondition, false)
        + QStringLiteral(",FSO:%1_%2_%3").arg(c->FrontID).arg(c->SessionID).arg(c->OrderRef);
    WindowManager::instance()->LogStgy(text, LogType_GridOrd, LogLevel::info);
    emitLog(LanClock::shanghaiTimeText(), text);
}

// ---------------------------------------------------------------- account signals

void ServiceGridOrder::slot_RtnLev1MarketData(QString securitykey)
{
    // The account's quotes also serve other windows; those for keys that this service did not
    // subscribe are dropped.
    if (!m_subscribedKeys.contains(securitykey) || !m_pUserData)
        return;
    {
        // The lock covers only the read of the price. It is released before the signal and the
        // engine call, so their receivers do not run while the quote store is held.
        UserData::StoreReadLock lock(m_pUserData, StoreLock::Quotes);
        const auto &map = m_pUserData->vGetLev1MarketDataMap();
        const auto it = map.constFind(securitykey);
        // A last price that is not positive is stored as 0, the same value getLatestPrice gives
        // for an unknown key.
        if (it != map.constEnd() && it.value())
            m_latestPrices[securitykey] = it.value()->LastPrice > 0 ? it.value()->LastPrice : 0;
    }
    // Sent after the price has been stored, so a listener that calls getLatestPrice gets the new
    // one.
    emit signalRtnLev1MarketData(securitykey);
    if (m_api)
        m_api->OnRtnMarketData(securitykey.toStdString());
}

// Handles a refusal by the counter; error 0 is no refusal and is ignored.
void ServiceGridOrder::slot_RspOrderInsert(QString, char, int errorID, QString errorMsg, int orderref, QString, int)
{
    if (errorID == 0 || !m_pUserData)
        return;
    const int front = m_pUserData->vGetFrontID();
    const int session = m_pUserData->vGetSessionID();
    // With both numbers at -1 no session is known, and no key can be built.
    if (front == -1 && session == -1)
        return;
    // The answer carries only the order reference, so the current front and session complete the
    // key. An order that is not a grid order has no copy and ends the search below.
    const std::string key = Util::getFSOKey(front, session, orderref);
    const auto it = m_orderCopies.find(key);
    if (it == m_orderCopies.end())
        return;
    GridOrdOrderField &copy = *it->second;
    // 'C' makes the state cell name the refusal, even though the order status is set as well.
    copy.LocalStatus = 'C';
    copy.OrderStatus = '6';
    gridtext::write(copy.StatusMsg, Util::QStr2str(errorMsg));
    // Marks the row for the next timer run, which hands the changed keys to the order table.
    m_changedOrderKeys.insert(key);
    if (m_api)
        m_api->OnRtnOrder(copy.TaskID, key, &copy);
}

void ServiceGridOrder::slot_RtnOrder(QString ordersysID)
{
    if (ordersysID.isEmpty())
        return;
    // Brings the kept copy up to date and returns its key. An empty key means that the report
    // could not be matched with a grid order.
    const std::string fso = vUpdateGOOrder(ordersysID);
    if (fso.empty()) {
        // Another order of the account: its early trades are not ours.
        if (vIsForeignOrder(ordersysID))
            m_pendingTrades.remove(ordersysID);
        return;
    }
    const auto it = m_orderCopies.find(fso);
    if (it == m_orderCopies.end())
        return;
    if (m_fsoKeyByOrderKey.value(ordersysID).empty())
        m_fsoKeyByOrderKey[ordersysID] = fso;
    m_changedOrderKeys.insert(fso);
    // The engine gets the order report before the trades that waited for it.
    if (m_api)
        m_api->OnRtnOrder(it->second->TaskID, fso, it->second);
    // Trades that came before this report are counted now.
    const QStringList early = m_pendingTrades.values(ordersysID);
    if (!early.isEmpty()) {
        // The waiting trades are taken off before they are replayed, so one that still cannot be
        // matched is stored anew and not wiped afterwards.
        m_pendingTrades.remove(ordersysID);
        // Qt lists the values of one key with the latest insert first, so walking backwards
        // replays the trades in the order they came.
        for (int i = early.size() - 1; i >= 0; --i)
            slot_RtnTrade(early.at(i));
    }
}

void ServiceGridOrder::slot_RtnTrade(QString tradeKey)
{
    if (tradeKey.isEmpty())
        return;
    QString orderSysID;
    // Creates the record of the trade and also returns its order number, which is needed below to
    // park a trade whose order is not known yet.
    const std::string fso = vNewGOTrade(tradeKey, &orderSysID);
    if (fso.empty()) {
        // A trade of an order whose report has not come yet waits for it,
        // unless the account already knows that order as another's.
        if (!orderSysID.isEmpty() && !m_fsoKeyByOrderKey.contains(orderSysID) && !m_tradeRecords.contains(tradeKey)
            && !m_pendingTrades.contains(orderSysID, tradeKey) && !vIsForeignOrder(orderSysID))
            m_pendingTrades.insert(orderSysID, tradeKey);
        return;
    }
    GridOrdTradeField *t = m_tradeRecords.value(tradeKey, nullptr);
    if (!t)
        return;
    // The row is added before the check on counted trades, so the table shows every matched trade
    // even if the engine is not told of it.
    m_tradeRows.append(t);
    // A trade the task's figures held before the restart is not counted twice.
    const auto before = m_tradedBeforeAdoption.find(gridtext::read(t->OrderSysID));
    if (before != m_tradedBeforeAdoption.end()) {
        // Example: 300 were already in the figures. A trade of 200 is covered, leaves 100 and ends
        // here; the next trade of 200 is not covered, sets the rest to 0 and goes to the engine.
        const bool counted = before.value() >= t->TradeVolume;
        before.value() = counted ? before.value() - t->TradeVolume : 0;
        if (counted)
            return;
    }
    if (m_api)
        m_api->OnRtnTrade(t->TaskID, t);
}

void ServiceGridOrder::slot_RefreshTableOrderTrade()
{
    if (m_pModelOrder) {
        // More rows in the table than in the list means that the list was rebuilt, so the table is
        // emptied and filled again from the start.
        if (m_pModelOrder->rowCount() > m_orderRows.size()) {
            m_pModelOrder->setDataSource({});
            m_pModelOrder->resetDataSource();
        }
        // The list normally grows at its end, so the row count tells what is new: with 3 rows and
        // 5 orders, indexes 3 and 4 are added.
        const int from = m_pModelOrder->rowCount();
        if (from < m_orderRows.size()) {
            QList<std::any> rows;
            QList<QString> keys;
            for (int i = from; i < m_orderRows.size(); ++i) {
                GridOrdOrderField *o = m_orderRows.at(i);
                rows.append(std::any(o));
                // Rows are registered under the same key that m_changedOrderKeys holds, so that a
                // later change can be matched with its row.
                keys.append(QString::fromStdString(Util::getFSOKey(o->FrontID, o->SessionID, o->OrderRef)));
            }
            m_pModelOrder->setInsertedDataSource(rows, keys);
        }
        if (!m_changedOrderKeys.empty()) {
            QStringList keys;
            for (const std::string &k : m_changedOrderKeys)
                keys.append(QString::fromStdString(k));
            // Changes are passed on after the inserts above, so an order that was sent and
            // reported within one interval already has its row.
            m_changedOrderKeys.clear();
            m_pModelOrder->setModifiedDataSource(keys);
        }
    }
    if (m_pModelTrade) {
        if (m_pModelTrade->rowCount() > m_tradeRows.size()) {
            m_pModelTrade->setDataSource({});
            m_pModelTrade->resetDataSource();
        }
        const int from = m_pModelTrade->rowCount();
        if (from < m_tradeRows.size()) {
            QList<std::any> rows;
            for (int i = from; i < m_tradeRows.size(); ++i)
                rows.append(std::any(m_tradeRows.at(i)));
            // Trades are only ever added: they carry no key here and have no list of changes.
            m_pModelTrade->setInsertedDataSource(rows);
        }
    }
}

void ServiceGridOrder::ReqSubscribeMD(const QString &key)
{
    if (closing() || key.isEmpty() || m_subscribedKeys.contains(key) || !m_pUserData)
        return;
    // Entered before the request, so a quote that arrives during the call already passes the test
    // in slot_RtnLev1MarketData.
    m_subscribedKeys.insert(key);
    m_pUserData->ReqSubLev1(key);
}

void ServiceGridOrder::ReqUnsubscribeMD(const QString &key)
{
    if (closing() || !m_subscribedKeys.contains(key) || !m_pUserData)
        return;
    // Removed first, so quotes still on their way are ignored. The stored price and the engine's
    // quote go too, so that neither keeps an old price for a key that gets no more updates.
    m_subscribedKeys.remove(key);
    m_pUserData->ReqUnsubLev1(key);
    m_latestPrices.remove(key);
    ClearEngineQuote(key);
}

void ServiceGridOrder::ClearEngineQuote(const QString &key)
{
    if (m_api)
        m_api->OnMDConnectionState(key.toStdString());
}

void ServiceGridOrder::slot_TimerUnsub_timeout()
{
    QSet<QString> needed;
    for (const GridOrdTaskField &t : getVecTask()) {
        // Waiting tasks keep their quotes like running ones, since they may start at any moment. A
        // paused or stopped task loses them at the next timer run unless another task needs the
        // same key.
        if (t.Status == '1' || t.Status == '2')
            needed.insert(gridtext::read(t.SecurityKey));
    }
    needed.remove(QString());
    // Walks a copy, as ReqUnsubscribeMD removes keys from m_subscribedKeys during the loop.
    const QSet<QString> subscribed = m_subscribedKeys;
    for (const QString &key : subscribed)
        if (!needed.contains(key))
            ReqUnsubscribeMD(key);
    // Catches tasks that came into a waiting or running state without StartTasks; keys already
    // subscribed are skipped.
    for (const QString &key : qAsConst(needed))
        ReqSubscribeMD(key);
}

void ServiceGridOrder::slot_TDdatacleared(bool isSameTradingDay)
{
    // When the account's data is cleared within the same trading day, the records, log lines and
    // tables stay. Only a new day empties them.
    if (!isSameTradingDay) {
        m_logLines.clear();
        m_latestPrices.clear();
        // The tables are emptied before freeDayRecords, because their rows point to the records it
        // deletes.
        if (m_pModelOrder) {
            m_pModelOrder->setDataSource({});
            m_pModelOrder->resetDataSource();
        }
        if (m_pModelTrade) {
            m_pModelTrade->setDataSource({});
            m_pModelTrade->resetDataSource();
        }
        freeDayRecords();
    }
    // The flag is turned round for the engine: true stands for a new trading day. It is called on
    // both paths, after the records of the old day are gone.
    if (m_api && m_pUserData)
        m_api->OnTDDataCleared(!isSameTradingDay, Util::QStr2str(m_pUserData->vGetTradingDay()));
}

// Both arguments are ignored, so the engine is called on every change, whether the connection was
// lost or made.
void ServiceGridOrder::slot_MDConnectionState(bool, int)
{
    if (m_api)
        m_api->OnMDConnectionState(std::string());
}

void ServiceGridOrder::slot_UpdateAllSecurity()
{
    if (m_api)
        m_api->OnUpdateAllSecurity();
}

void ServiceGridOrder::slot_UpdateTradingAccount()
{
    if (m_api)
        m_api->OnUpdateTradingAccount();
}

void ServiceGridOrder::slot_UpdatePosition()
{
    if (m_api)
        m_api->OnUpdatePosition();
}

// Serves requests by the engine itself; ReqSubscribeMD drops empty and already subscribed keys.
void ServiceGridOrder::slot_ReqSubscribeMD(QString seckey)
{
    ReqSubscribeMD(seckey);
}

} // namespace LOZ_SC_Space

/*
 * Runs the trigger orders of one account. createTask files a task and adds it to the engine,
 * startTasks subscribes its market condition, and when the condition fires
 * slot_MDConditionTriggered lets the engine execute. The engine's orders return as events, which
 * processPushOrder checks against the task before sending; reports and trades then update the
 * day's records and go back to the engine. Maps lead from the condition registration and from the
 * engine's main task to the task, so callbacks can find it. The engine and the table models hold
 * pointers to the day's records and must let go before these are freed.
 */
#include "ServiceTriggerOrder.h"

#include "common/HandOff.h"

#include "MultiAlgoEvents.h"
#include "MultiAlgoSpi.h"
#include "TrigOrdTableHeaders.h"
#include "TrigOrdText.h"

#include "account/EngineBinding.h"
#include "account/UserData.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/SubwinType.h"
#include "shell/ISubModuleWidSingleOrderInsert.h"
#include "shell/WindowManager.h"
#include "strategy/DayOrderNumbers.h"
#include "strategy/StrategyTableRefresh.h"
#include "table/MyStandardTableModel.h"
#include "table/OperationLogField.h"
#include "table/OperationLogWid.h"
#include "table/DeskPanelSupport.h"
#include "account/UserDataManager.h"

#include <QDebug>
#include <QTimer>

#include <cmath>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MYHUBENGINEAPI;

namespace {

// The fixed width makes text order equal to time order, \"09:30:00\" before \"13:00:00\". The
// window and midday checks compare these strings directly and rely on it.
QString nowText()
{
    return LanClock::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

// The tag the engine's orders carry; their integer tag is the task number.
constexpr char kTriggerOrderTag[] = "LObs";

QString latin(const char *text, size_t size)
{
    return Util::char2QStr(text, size);
}

// The model's rows are pointers to the service's records, so it has to be emptied before those
// records are deleted.
void clearModel(MyStandardTableModel *model)
{
    if (!model)
        return;
    model->setDataSource(QList<std::any>());
    model->resetDataSource();
}

} // namespace

// Turns \"hh:mm:ss\" into a number of the form hhmmss followed by three digits for milliseconds,
// or -1 when the text is not a valid time. \"24:00:00\" and \"9:30:00\" both give -1.
int TimeStr2Int(const std::string &time)
{
    if (time.size() != 8 || time[2] != ':' || time[5] != ':')
        return -1;
    int digits[6];
    int n = 0;
    // The positions of the six digits; 2 and 5 are the colons checked above.
    for (size_t i : {0, 1, 3, 4, 6, 7}) {
        const char c = time[i];
        if (c < '0' || c > '9')
            return -1;
        digits[n++] = c - '0';
    }
    const int h = digits[0] * 10 + digits[1];
    const int m = digits[2] * 10 + digits[3];
    const int sec = digits[4] * 10 + digits[5];
    if (h > 23 || m > 59 || sec > 59)
        return -1;
    // \"09:30:05\" gives 90000 + 3000 + 5 = 93005, times 1000 = 93005000. The largest result,
    // 235959000, fits an int.
    return (h * 10000 + m * 100 + sec) * 1000;
}

ServiceTriggerOrder::ServiceTriggerOrder(int udID, QObject *parent) : ServiceStrategyBase(udID, nullptr)
{
    setParent(parent);
    qDebug() << "ServiceTriggerOrder()";
    // The service lives as long as its account: it goes with the store,
    // before anything of it could reach the store again.
    if (m_pUserData)
        connect(m_pUserData, &QObject::destroyed, this, [this] {
            // Cleared first, because the destructor asks the account for its registration and the
            // account is already being destroyed here.
            m_pUserData = nullptr;
            delete this;
        });
    initParamTemplates();
    // Creates the callback object too, which needs m_pUserData and the service itself as receiver.
    initMultiAlgoApi();
    connectUserDataSignals();
    initTimers();
    m_pHeaderOrder = new MyTableHeaderTrigOrdOrder();
    m_pHeaderTrade = new MyTableHeaderTrigOrdTrade();
    m_pModelOrder = new MyStandardTableModel(MyTableHeaderTrigOrdOrder::TableID, udID, this);
    m_pModelOrder->setIsCheckboxEnabled(true);
    m_pModelTrade = new MyStandardTableModel(MyTableHeaderTrigOrdTrade::TableID, udID, this);
    for (auto [model, header] : {std::pair{m_pModelOrder, m_pHeaderOrder}, std::pair{m_pModelTrade, m_pHeaderTrade}}) {
        DeskPanel::initOwnColumns(header, UserDataManager::instance()->getUserData(udID));
        QList<ColProperty *> shown = header->getShowColumns();
        model->setHeader(header, shown);
    }
}

ServiceTriggerOrder::~ServiceTriggerOrder()
{
    qDebug() << "~ServiceTriggerOrder()";
    // Ended before its account: no registration may point at it.
    if (m_pUserData && m_pUserData->GetServiceStgy(ServiceKind) == this)
        m_pUserData->SetServiceStgy(ServiceKind, nullptr);
    // The engine goes first, so it cannot call a deleted callback object.
    if (api)
        api->Release();
    // The destructor's order matters: engine, callback object, table rows, day records. Each step
    // removes a user of what is deleted after it.
    api = nullptr;
    delete spi;
    spi = nullptr;
    clearModel(m_pModelOrder);
    clearModel(m_pModelTrade);
    freeDayRecords();
    // Deleted by hand although the service is their parent, so that they go before the headers
    // they use. Qt takes a deleted child off its parent's list, so it is not freed twice.
    delete m_pModelOrder;
    delete m_pModelTrade;
    m_pModelOrder = m_pModelTrade = nullptr;
    delete m_pHeaderOrder;
    delete m_pHeaderTrade;
    m_pHeaderOrder = m_pHeaderTrade = nullptr;
}

int ServiceTriggerOrder::taskWindowKind() const
{
    return Subwin_Type::TriggerOrder;
}

// Either status is enough: a task that has fired is no longer monitored but still counts while its
// execution status is '2'.
bool ServiceTriggerOrder::isActive(const TrigOrdTaskField &t)
{
    return t.MonitorStatus == '3' || t.MonitorStatus == '4' || t.ExecStatus == '2';
}

bool ServiceTriggerOrder::detectStgyRunning()
{
    for (const std::shared_ptr<TrigOrdTaskField> &t : mapTask)
        if (t && isActive(*t))
            return true;
    return false;
}

// Lists tasks as \"#number key(state)\" for the user. Active tasks are left out; detectStgyRunning
// answers for those.
QStringList ServiceTriggerOrder::unrestoredTasks()
{
    // Tasks live only in memory: one not started or paused is gone after the end.
    QStringList lost;
    for (const std::shared_ptr<TrigOrdTaskField> &t : mapTask) {
        if (!t || isActive(*t))
            continue;
        // Paused wins over not started: monitor status '1' with execution status '3' is shown as
        // paused. A task that is neither, such as a fired one that is done, is not listed.
        const bool paused = t->MonitorStatus == '2' || t->ExecStatus == '3';
        if (paused || t->MonitorStatus == '1')
            lost << QStringLiteral("#%1 %2(%3)")
                        .arg(t->TaskID)
                        .arg(Util::char2QStr(t->SecurityKey, sizeof t->SecurityKey),
                             paused ? QStringLiteral("暂停") : QStringLiteral("未启动"));
    }
    return lost;
}

// The two maps own the records and the lists hold the same pointers, so only the maps are deleted;
// deleting through the lists as well would free each record twice. Call it only after the models
// are emptied and the engine has let go.
void ServiceTriggerOrder::freeDayRecords()
{
    qDeleteAll(mapOrder);
    mapOrder.clear();
    listOrder.clear();
    qDeleteAll(mapTrade);
    mapTrade.clear();
    listTrade.clear();
    setModifiedOrderKey.clear();
    mapOrderSysIDKey.clear();
}

void ServiceTriggerOrder::initMultiAlgoApi()
{
    WindowManager *wm = WindowManager::instance();
    // The library folder is switched just for the load and set back right after, so later loads
    // are not looked up in the engine's folder.
    wm->setMyDllDirectory(QStringLiteral("\\data\\api\\multialgo"));
    api = createEngine<HubEngineApi>(QStringLiteral("HubEngine"), kCreateMultiAlgoApiSymbol,
                                     kGetMultiAlgoApiVersionSymbol);
    wm->setMyDllDirectorySubModule();
    const int apiType = m_pUserData ? int(m_pUserData->getApiType()) : 0;
    // Made even when the engine failed to load, so the connections below have an object to use.
    spi = new MultiAlgoSpi(m_udID, m_pUserData, apiType, this);
    if (api) {
        // The callback object and the account kind are set before Init, so the engine has both
        // when it starts.
        api->RegisterSpi(spi);
        // Stock is 1 and credit 2 for the engine; another kind, or no account at all, is -1.
        api->SetApiType(apiType == ApiType_Stock ? 1 : apiType == ApiType_Credit ? 2 : -1);
        api->Init();
    } else {
        haveEngine();
    }
    // The engine's thread emits these signals. Qt sees that the receiver lives on another thread
    // and queues the slots, so they can use the task maps without a lock.
    connect(spi, &MultiAlgoSpi::signalRtnMainTaskAdded, this, &ServiceTriggerOrder::slot_MultiAlgo_RtnMainTaskAdded);
    connect(spi, &MultiAlgoSpi::signalRtnMainTaskChanged, this,
            &ServiceTriggerOrder::slot_MultiAlgo_RtnMainTaskChanged);
    connect(spi, &MultiAlgoSpi::signalRtnMainTaskDeleted, this,
            &ServiceTriggerOrder::slot_MultiAlgo_RtnMainTaskDeleted);
}

// Tells whether the engine is loaded and logs its absence once, however often it is asked. Methods
// that need the engine call this first, so the service goes on without it.
bool ServiceTriggerOrder::haveEngine()
{
    if (api)
        return true;
    if (!engineMissingLogged) {
        engineMissingLogged = true;
        WindowManager::instance()->LogDetail(QStringLiteral("条件触发单引擎加载失败"), LogLevel::warn);
    }
    return false;
}

void ServiceTriggerOrder::connectUserDataSignals()
{
    // Without an account there is nothing to listen to, and the service stays idle.
    UserData *ud = m_pUserData;
    if (!ud)
        return;
    connect(ud, &UserData::signal_TDdatacleared, this, &ServiceTriggerOrder::slot_TDdatacleared);
    connect(ud, &UserData::signal_MDConnectionState, this, &ServiceTriggerOrder::slot_MDConnectionState);
    connect(ud, &UserData::signal_UpdateAllSecurity, this, &ServiceTriggerOrder::slot_UpdateAllSecurity);
    connect(ud, &UserData::signal_RtnLev1MarketData, this, &ServiceTriggerOrder::slot_RtnLev1MarketData);
    connect(ud, &UserData::signal_RtnMergedMarketDataChanged, this,
            &ServiceTriggerOrder::slot_RtnMergedMarketDataChanged);
    connect(ud, &UserData::signal_RspOrderInsert, this, &ServiceTriggerOrder::slot_RspOrderInsert);
    connect(ud, &UserData::signal_RtnOrder, this, &ServiceTriggerOrder::slot_RtnOrder);
    connect(ud, &UserData::signal_RtnTrade, this, &ServiceTriggerOrder::slot_RtnTrade);
    connect(ud, &UserData::signal_MDConditionTriggered, this, &ServiceTriggerOrder::slot_MDConditionTriggered);
}

void ServiceTriggerOrder::initTimers()
{
    // Each timer is made only if it does not exist yet, so a second call neither doubles the
    // timers nor their connections.
    if (!timerRefresh) {
        timerRefresh = new QTimer(this);
        timerRefresh->setInterval(500);
        connect(timerRefresh, &QTimer::timeout, this, &ServiceTriggerOrder::slot_RefreshTableOrderTrade);
        timerRefresh->start();
    }
    if (!timerLocal) {
        timerLocal = new QTimer(this);
        timerLocal->setInterval(500);
        connect(timerLocal, &QTimer::timeout, this, &ServiceTriggerOrder::slot_LocalTimer);
        timerLocal->start();
    }
    if (!timerUnsub) {
        timerUnsub = new QTimer(this);
        // Quotes no longer needed are dropped in 30-second rounds, so a security whose task is
        // paused and soon restarted often keeps its subscription.
        timerUnsub->setInterval(30000);
        connect(timerUnsub, &QTimer::timeout, this, &ServiceTriggerOrder::slot_TimerUnsub_timeout);
        timerUnsub->start();
    }
}

// ---------------------------------------------------------------- directions and codes

bool ServiceTriggerOrder::isBuyDirection(char direction)
{
    static const std::set<char> buy{'0', 'i', 'l'};
    return buy.count(direction) != 0;
}

// A code in neither set counts as neither buy nor sell, and createTask then fills in no price
// fields for it.
bool ServiceTriggerOrder::isSellDirection(char direction)
{
    static const std::set<char> sell{'1', 'j', 'k'};
    return sell.count(direction) != 0;
}

// Maps the order panel's price gear to the engine's price type: 1 becomes 14 and 15 becomes 12.
// Gears not listed, such as 17, give -1. The results stay within the 0 to 17 that
// checkPriceTypeCode accepts.
int ServiceTriggerOrder::toMultiAlgoPriceType(int t)
{
    static const QMap<int, int> map{{0, 0},   {1, 14},  {2, 10},  {3, 8},   {4, 6},   {5, 4},   {6, 1},
                                    {7, 2},   {8, 5},   {9, 7},   {10, 9},  {11, 11}, {12, 15}, {13, 16},
                                    {14, 17}, {15, 12}, {16, 13}, {21, 3}};
    return map.value(t, -1);
}

int ServiceTriggerOrder::checkPriceTypeCode(int code)
{
    return code >= 0 && code <= 17 ? code : -1;
}

QString ServiceTriggerOrder::directionText(char direction) const
{
    return m_pUserData ? Util::ParseDirection(m_pUserData->getApiType(), direction) : QString();
}

// ---------------------------------------------------------------- checks

bool ServiceTriggerOrder::checkConditionParam(const TrigOrdConditionParamField &p, QString &message)
{
    const QString head = tr("参数错误请修改：\n");
    const QString start = latin(p.StartTime, sizeof p.StartTime);
    const QString end = latin(p.EndTime, sizeof p.EndTime);
    // The times are read only when a window is set; without one they may be blank or wrong and
    // still pass.
    if (p.IsMonitorWindow) {
        const int startTime = TimeStr2Int(start.toStdString());
        const int endTime = TimeStr2Int(end.toStdString());
        if (startTime < 0) {
            message = head + tr("开始时间(%1)无效").arg(start);
            return false;
        }
        if (endTime < 0) {
            message = head + tr("结束时间(%1)无效").arg(end);
            return false;
        }
        // A window of no length is refused too: 09:30:00 to 09:30:00 fails. A window across
        // midnight fails as well, as its end is the smaller number.
        if (startTime >= endTime) {
            message = head + tr("开始时间(%1)不能超过结束时间(%2)").arg(start, end);
            return false;
        }
    }
    if (p.ConditionType <= 0) {
        message = head + tr("触发条件类型(%1)无效").arg(p.ConditionType);
        return false;
    }
    // The small margin lets rounding noise such as -0.0000001 through here; the last check then
    // refuses it as not above 0. NaN passes this comparison and is caught by the isfinite test
    // below.
    if (p.ConditionType == 1 && p.Threshold < -0.000001) {
        message = head + tr("封单数量/金额(%1)不能为负数").arg(p.Threshold, 0, 'g', 6);
        return false;
    }
    // The dialog offers whole lots or units of 10,000 yuan up to this; a seal
    // never shrinks below 0, so a threshold of 0 would never fire.
    if (p.ConditionType == 1 && (!std::isfinite(p.Threshold) || p.Threshold > kMaxThreshold)) {
        message = head + tr("封单数量/金额(%1)无效").arg(p.Threshold, 0, 'g', 6);
        return false;
    }
    if (p.ConditionType == 1 && p.Threshold < 0.000001) {
        message = head + tr("封单数量/金额(%1)必须大于0").arg(p.Threshold, 0, 'g', 6);
        return false;
    }
    return true;
}

bool ServiceTriggerOrder::checkSplitParam(const MultiAlgoParamVariant &param, QString &message)
{
    const MultiAlgoParamBaseField &base = paramBase(param);
    const QString head = tr("参数错误请修改：\n");
    // Only algorithm type 0 is accepted, and the variant must then hold the basic split parameters
    // as well.
    if (base.AlgoType != 0) {
        message = head + tr("拆单类型(%1)无效").arg(base.AlgoType);
        return false;
    }
    const auto *split = std::get_if<MultiAlgoParamBasicSplitField>(&param);
    if (!split)
        return false;
    // SplitVolume3 is tested in mode 1 only; in another mode its value does not matter here.
    if (split->SplitMode == 1 && split->SplitVolume3 < 0) {
        message = head + tr("扣减数量(%1)不能为负数").arg(split->SplitVolume3);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- tasks

std::shared_ptr<TrigOrdTaskField> ServiceTriggerOrder::getTask(int taskID) const
{
    // Null for an unknown number. The caller shares ownership, so the task stays valid in its
    // hands even after deleteTasks has removed it from the map.
    return mapTask.value(taskID);
}

// Writes one line to both logs, the parts joined by commas: \"[#3] key,action,item1,item2\".
void ServiceTriggerOrder::taskLog(const TrigOrdTaskField &task, const QString &action, const QStringList &items)
{
    QString line = QStringLiteral("[#%1] ").arg(task.TaskID) + latin(task.SecurityKey, sizeof task.SecurityKey)
                   + QLatin1Char(',') + action;
    for (const QString &item : items)
        line += QLatin1Char(',') + item;
    writeLog(line, true, true);
}

// Each refusal sets the message and returns before a number is drawn or a map is changed, so a
// failed call leaves no half-made task. True means the task exists; whether it could also be
// started shows in its status and in the log.
bool ServiceTriggerOrder::createTask(const SingleOrderParamField *soi, const TrigOrdConditionParamField &condition,
                                     const MultiAlgoParamVariant &execParam, QString &message)
{
    if (!soi) {
        message = QStringLiteral("soi NULLPTR");
        return false;
    }
    if (!haveEngine()) {
        message = tr("条件触发单引擎加载失败");
        return false;
    }
    // A cut code would watch and trade another security.
    const std::string code = Util::QStr2str(soi->SecurityID);
    const QString key = Util::GetSecurityKey(soi->SecurityID, soi->ExchangeID);
    // The length is counted in bytes after conversion, so a non-ASCII character can count for more
    // than one.
    if (code.empty() || code.size() > 6) {
        message = tr("证券代码(%1)无效").arg(soi->SecurityID);
        return false;
    }
    if (Util::QStr2str(key).size() > 9) {
        message = tr("证券代码(%1)无效").arg(key);
        return false;
    }
    // Gear 15 is the one where the user types the price, so only there must the custom price be
    // above 0.
    if (soi->PriceGear == 15 && soi->CustomPrice < 0.000001) {
        message = tr("自定义输入价格(%1)无效").arg(soi->CustomPrice, 0, 'f', 3);
        return false;
    }
    const auto *given = std::get_if<MultiAlgoParamBasicSplitField>(&execParam);
    if (!given) {
        message = QStringLiteral("执行参数inputParExec无效");
        return false;
    }
    // Works on a copy: direction and volume come from the order panel and replace whatever the
    // given parameters held.
    MultiAlgoParamBasicSplitField p = *given;
    p.Direction = soi->Direction;
    p.Volume = soi->Volume;
    // The panel's float types 1 and 2 become the engine's 0 and 1; another value, including none,
    // becomes -1.
    const int floatType = soi->FloatType == 1 ? 0 : soi->FloatType == 2 ? 1 : -1;
    if (isBuyDirection(soi->Direction)) {
        p.BuyPriceType = toMultiAlgoPriceType(soi->PriceGear);
        p.BuyPriceFloatType = floatType;
        p.BuyPriceFloat = soi->FloatValue;
        p.BuyPrice = soi->CustomPrice;
    } else if (isSellDirection(soi->Direction)) {
        p.SellPriceType = toMultiAlgoPriceType(soi->PriceGear);
        p.SellPriceFloatType = floatType;
        p.SellPriceFloat = soi->FloatValue;
        p.SellPrice = soi->CustomPrice;
    }

    // After a restart the numbering starts afresh while the day's orders
    // still carry the earlier tasks' numbers: those are passed over.
    const QSet<int> used = dayOrderNumbers(m_pUserData, [](const QByteArray &tag, int value) {
        return tag == kTriggerOrderTag ? value : 0;
    });
    auto task = std::make_shared<TrigOrdTaskField>();
    // If today's orders already carry 1 and 2, a counter standing at 0 moves on to 3.
    task->TaskID = firstUnusedNumber([this] { return ++nextTaskID; }, used);
    task->SubReqID = 0;
    // The engine's number is drawn the same way, against the same set of used numbers.
    task->MainTaskID = firstUnusedNumber([this] { return api->GetNextMainTaskID(); }, used);
    trigordtext::put(task->CreateTime, nowText());
    trigordtext::put(task->SecurityKey, key);
    trigordtext::put(task->SecurityID, soi->SecurityID);
    task->ExchangeID = soi->ExchangeID;
    task->Direction = soi->Direction;
    task->Volume = soi->Volume;
    task->ConditionParam = condition;
    task->ExecParam = p;
    task->MonitorStatus = TOMS_Initial;
    task->ExecStatus = MATS_Initial;
    task->TradeVolume = 0;
    task->TradeAmount = 0;
    // Both entries must exist before the engine hears of the task: startTasks looks it up here,
    // and engine callbacks and order checks come in by main task number through the second map.
    mapTask[task->TaskID] = task;
    mapMainTaskTaskID[task->MainTaskID] = task->TaskID;

    MultiAlgoMainTaskField main;
    main.MainTaskID = task->MainTaskID;
    main.Param = p;
    MultiAlgoSubTaskField sub;
    sub.MainTaskID = task->MainTaskID;
    sub.SubTaskID = api->GetNextSubTaskID();
    // As many bytes are copied as the engine's field holds, so the task's arrays must be at least
    // that long.
    std::memcpy(sub.SecurityKey, task->SecurityKey, sizeof sub.SecurityKey);
    std::memcpy(sub.SecurityID, task->SecurityID, sizeof sub.SecurityID);
    sub.ExchangeID = task->ExchangeID;
    sub.Param = p;
    // A trigger task is one engine main task with a single sub-task, both carrying the same
    // parameters.
    api->AddMainTask(main, {sub});

    taskLog(*task, tr("创建任务"),
            {directionText(task->Direction), QString::number(task->Volume),
             getTaskParamText(task->ConditionParam, task->ExecParam)});
    // A new task starts at once. If that fails, the task stays in the list with its initial status
    // and can be started again later.
    startTasks({task->TaskID});
    // Sent last, so listeners see the status after the start. On a successful start the changed
    // signal for this number has already gone out.
    emit signalRtnTOTaskAdded(task->TaskID);
    return true;
}

// Registers the task's condition with the account and sets its monitor status. On a result other
// than 0 the task is unchanged; -998 means there is no account.
int ServiceTriggerOrder::subscribeCondition(TrigOrdTaskField &task)
{
    if (!m_pUserData)
        return -998;
    auto req = std::make_shared<ReqSubMDTrigCondField>();
    std::memset(req.get(), 0, sizeof *req);
    std::memcpy(req->SecurityID, task.SecurityID, sizeof req->SecurityID);
    // The copy may have filled the field without a closing zero, so the last byte is forced to 0.
    req->SecurityID[sizeof req->SecurityID - 1] = 0;
    req->ExchangeID = task.ExchangeID;
    const TrigOrdConditionParamField &c = task.ConditionParam;
    if (c.IsMonitorWindow) {
        // \"09:30:00\" becomes 93000000. checkConditionParam has to have passed the times, or a
        // bad one would go out as -1.
        req->TimeStart = TimeStr2Int(std::string(c.StartTime, strnlen(c.StartTime, sizeof c.StartTime)));
        req->TimeEnd = TimeStr2Int(std::string(c.EndTime, strnlen(c.EndTime, sizeof c.EndTime)));
    } else {
        // Watched at once: the whole day.
        req->TimeStart = 0;
        req->TimeEnd = 235959999;
    }
    req->IsOnce = 1;
    // Condition types other than 1 are sent as 0, and their parameters stay zero.
    req->ConditionType = c.ConditionType == 1 ? 1 : 0;
    if (req->ConditionType == 1) {
        req->ParamF[0] = c.IsReopenTrigger ? 1 : 0;
        req->ParamF[1] = c.IsByVolume ? 1 : 0;
        req->ParamD[0] = c.Threshold;
    }
    const int r = m_pUserData->ReqSubMDTriggerCondition(req);
    if (r != 0)
        return r;
    // RegisterID is read from the request after the call. Recording it is what ties a firing to
    // this task; a firing under an unknown number is ignored.
    mapSubReqTaskID[req->RegisterID] = task.TaskID;
    task.SubReqID = req->RegisterID;
    const QString now = nowText();
    // Outside means before the start or after the end. Text comparison is enough, as the times
    // have a fixed width.
    const bool outside = c.IsMonitorWindow && (now < latin(c.StartTime, sizeof c.StartTime)
                                               || now > latin(c.EndTime, sizeof c.EndTime));
    task.MonitorStatus = outside ? TOMS_WaitWindow : TOMS_Monitoring;
    setMonitorTaskID.insert(task.TaskID);
    return 0;
}

// Handles each number on its own: one that is refused gets a log line and the rest go on. The
// return value is true in either case, so the outcome is read from the log or the task's status.
bool ServiceTriggerOrder::startTasks(const std::vector<int> &taskIDs)
{
    for (int id : taskIDs) {
        const std::shared_ptr<TrigOrdTaskField> task = mapTask.value(id);
        if (!task)
            continue;
        if (task->ExecStatus == MATS_AllDone) {
            writeLog(tr("[#%1] 任务启动失败。错误原因：任务已完成").arg(id), true, true);
            continue;
        }
        // A second start would register the condition again and overwrite SubReqID, and the first
        // registration could then no longer be cancelled through the task.
        if (task->MonitorStatus == TOMS_WaitWindow || task->MonitorStatus == TOMS_Monitoring
            || task->ExecStatus == MATS_Running) {
            writeLog(tr("[#%1] 任务启动失败。错误原因：任务正在运行不再重复启动").arg(id), true, true);
            continue;
        }
        const QString key = latin(task->SecurityKey, sizeof task->SecurityKey);
        subscribeLev1(key);
        subscribeEMD(key);
        if (task->MonitorStatus == TOMS_Triggered) {
            writeLog(tr("[#%1] 任务启动失败。错误原因：任务已经触发不再重复启动").arg(id), true, true);
            continue;
        }
        // The subscription comes before the engine start, so when it fails the engine's task is
        // left alone.
        const int r = subscribeCondition(*task);
        if (r != 0) {
            writeLog(tr("[#%1] 任务启动失败。错误原因：订阅条件失败(%2)").arg(id).arg(r), true, true);
            continue;
        }
        if (haveEngine())
            api->StartMainTasks({task->MainTaskID});
        emit signalRtnTOTaskChanged(id);
        taskLog(*task, tr("启动任务"), {});
    }
    return true;
}

// Pauses the watching, the execution or both, depending on how far the task has come. Also called
// by slot_LocalTimer when a monitor window ends.
void ServiceTriggerOrder::pauseTasks(const std::vector<int> &taskIDs)
{
    for (int id : taskIDs) {
        const std::shared_ptr<TrigOrdTaskField> task = mapTask.value(id);
        if (!task)
            continue;
        if (task->MonitorStatus == TOMS_Triggered && task->ExecStatus == MATS_AllDone) {
            writeLog(tr("[#%1] 任务暂停失败。错误原因：任务已完成").arg(id), true, true);
            continue;
        }
        // A task still being watched becomes paused. A fired task that is executing keeps
        // TOMS_Triggered, so the record that its condition has fired is not lost, and only the
        // engine is paused. A task doing neither is refused.
        if (task->MonitorStatus == TOMS_WaitWindow || task->MonitorStatus == TOMS_Monitoring) {
            task->MonitorStatus = TOMS_Paused;
        } else if (task->ExecStatus != MATS_Running) {
            writeLog(tr("[#%1] 任务暂停失败。错误原因：任务不处于运行状态").arg(id), true, true);
            continue;
        } else if (task->MonitorStatus != TOMS_Triggered) {
            task->MonitorStatus = TOMS_Paused;
        }
        // Does nothing for a registration that is already gone, so it needs no test of the state
        // here.
        unsubscribeTriggerCondition(task->SubReqID);
        setMonitorTaskID.remove(id);
        if (haveEngine())
            api->PauseMainTasks({task->MainTaskID});
        emit signalRtnTOTaskChanged(id);
        taskLog(*task, tr("暂停任务"), {});
    }
}

// Stores the parameters without checking them, so they must have passed checkConditionParam and
// checkSplitParam before.
void ServiceTriggerOrder::modifyTask(int taskID, const TrigOrdConditionParamField &condition,
                                     const MultiAlgoParamVariant &execParam)
{
    const std::shared_ptr<TrigOrdTaskField> task = mapTask.value(taskID);
    if (!task)
        return;
    task->ConditionParam = condition;
    MultiAlgoParamVariant copy = execParam;
    // Direction and volume cannot be changed by a modification: they are put back from the task,
    // whose volume is also the limit refuseOrder applies.
    paramBase(copy).Direction = task->Direction;
    paramBase(copy).Volume = task->Volume;
    task->ExecParam = copy;
    // A watched task follows its new condition at once: the old
    // subscription would fire on the condition the user replaced.
    if (task->MonitorStatus == TOMS_WaitWindow || task->MonitorStatus == TOMS_Monitoring) {
        // The old registration goes first, because subscribeCondition overwrites SubReqID with the
        // new number.
        unsubscribeTriggerCondition(task->SubReqID);
        setMonitorTaskID.remove(taskID);
        const int r = subscribeCondition(*task);
        if (r != 0) {
            // With the old condition cancelled and the new one refused, nothing could fire any
            // more, so the task must not go on showing as watched.
            task->MonitorStatus = TOMS_Paused;
            if (haveEngine())
                api->PauseMainTasks({task->MainTaskID});
            writeLog(tr("[#%1] 任务已暂停。错误原因：订阅条件失败(%2)").arg(taskID).arg(r), true, true);
        }
    }
    emit signalRtnTOTaskChanged(taskID);
    // The engine gets the copy with the task's own direction and volume, not the caller's
    // parameters.
    if (haveEngine())
        api->ModifyMainTask(task->MainTaskID, copy);
    taskLog(*task, tr("修改参数"),
            {directionText(task->Direction), QString::number(task->Volume),
             getTaskParamText(task->ConditionParam, task->ExecParam)});
}

// Unknown numbers are skipped. The engine is told once for the whole batch, and one signal covers
// all deletions.
bool ServiceTriggerOrder::deleteTasks(const std::vector<int> &taskIDs)
{
    std::vector<int> mainIDs;
    for (int id : taskIDs) {
        const std::shared_ptr<TrigOrdTaskField> task = mapTask.value(id);
        if (!task)
            continue;
        unsubscribeTriggerCondition(task->SubReqID);
        mainIDs.push_back(task->MainTaskID);
        // The local pointer keeps the record alive for the log line below. The main task entry
        // stays in its map but now leads to no task, so an order still queued for it is refused by
        // refuseOrder.
        mapTask.remove(id);
        setMonitorTaskID.remove(id);
        taskLog(*task, tr("删除任务"),
                {directionText(task->Direction), QString::number(task->Volume), QString::number(task->TradeVolume),
                 QString::number(task->TradeAmount, 'f', 2)});
    }
    if (haveEngine())
        api->DeleteMainTasks(mainIDs);
    emit signalRtnTOTaskDeleted();
    return true;
}

void ServiceTriggerOrder::unsubscribeTriggerCondition(int subReqID)
{
    // An unknown number is ignored, so callers can pass a task's SubReqID without knowing whether
    // it is still registered.
    if (!mapSubReqTaskID.contains(subReqID))
        return;
    if (m_pUserData) {
        auto req = std::make_shared<ReqUnsubMDTrigCondField>();
        req->RegisterID = subReqID;
        m_pUserData->ReqUnsubMDTriggerCondition(req);
    }
    // From here on a firing already on its way finds no task and is dropped in
    // slot_MDConditionTriggered.
    mapSubReqTaskID.remove(subReqID);
}

void ServiceTriggerOrder::restoreOpLog(OperationLogWid *target) const
{
    // Straight into the new panel: the account-wide signal would repeat the
    // history in every trigger log already open.
    if (!target)
        return;
    // A stored line is \"hh:mm:ss text\": the first 8 characters are the time, the ninth is the
    // blank, the text starts at index 9.
    for (const QString &line : qAsConst(listLog))
        target->slot_updateLog(OperationLogField{line.left(8), QString(), tr("条件触发单"), tr("任务"), line.mid(9)});
}

// ---------------------------------------------------------------- monitor window and firing

void ServiceTriggerOrder::slot_LocalTimer()
{
    // The numbers are gathered first and acted on after the loop, because pauseTasks removes
    // entries from the very set being walked, and listeners to the signal might change it too.
    QList<int> toMonitor;
    QList<int> toPause;
    for (int id : qAsConst(setMonitorTaskID)) {
        const std::shared_ptr<TrigOrdTaskField> task = mapTask.value(id);
        if (!task || !task->ConditionParam.IsMonitorWindow)
            continue;
        if (task->MonitorStatus != TOMS_WaitWindow && task->MonitorStatus != TOMS_Monitoring)
            continue;
        const QString now = nowText();
        const QString start = latin(task->ConditionParam.StartTime, sizeof task->ConditionParam.StartTime);
        const QString end = latin(task->ConditionParam.EndTime, sizeof task->ConditionParam.EndTime);
        // Both ends belong to the window: with an end of 10:00:00 the task is still watched at
        // 10:00:00 and is paused from 10:00:01.
        if (task->MonitorStatus == TOMS_WaitWindow && start <= now && now <= end) {
            task->MonitorStatus = TOMS_Monitoring;
            toMonitor.append(id);
        } else if (task->MonitorStatus == TOMS_Monitoring && (now < start || now > end)) {
            toPause.append(id);
        }
    }
    for (int id : qAsConst(toMonitor)) {
        writeLog(QStringLiteral("[#%1] ").arg(id) + tr("时间触发状态变更：等待监控时段->监控中"), true, true);
        emit signalRtnTOTaskChanged(id);
    }
    for (int id : qAsConst(toPause))
        writeLog(QStringLiteral("[#%1] ").arg(id) + tr("时间触发状态变更：监控中->暂停"), true, true);
    // pauseTasks takes the numbers out of setMonitorTaskID, so the next tick does not pause them
    // again.
    if (!toPause.isEmpty())
        pauseTasks(std::vector<int>(toPause.begin(), toPause.end()));
    noteMiddayBreak();
}

void ServiceTriggerOrder::noteMiddayBreak()
{
    // The market sends nothing in the break: a monitored task says once that
    // it waits for the afternoon, or that its window ends before it.
    const QString now = nowText();
    // The break runs from 11:30:00 up to, but not including, 13:00:00. Clearing the set outside it
    // lets the note appear again in the next break.
    if (now < QLatin1String("11:30:00") || now >= QLatin1String("13:00:00")) {
        setBreakNotedTaskID.clear();
        return;
    }
    for (auto it = mapTask.constBegin(); it != mapTask.constEnd(); ++it) {
        const int id = it.key();
        const std::shared_ptr<TrigOrdTaskField> &task = it.value();
        if (!task || task->MonitorStatus != TOMS_Monitoring || !setMonitorTaskID.contains(id)
            || setBreakNotedTaskID.contains(id))
            continue;
        // Marked before logging, as this runs twice a second and would otherwise repeat the line
        // through the whole break.
        setBreakNotedTaskID.insert(id);
        const TrigOrdConditionParamField &c = task->ConditionParam;
        const QString end = latin(c.EndTime, sizeof c.EndTime);
        // An end of 12:00:00 gets the first text; an end of exactly 13:00:00 gets the second, as
        // the comparison is strict.
        if (c.IsMonitorWindow && end < QLatin1String("13:00:00"))
            taskLog(*task, tr("午间休市"), {tr("监控时段在%1结束,休市期间不再触发").arg(end)});
        else
            taskLog(*task, tr("午间休市"), {tr("等待13:00:00开市后继续监控")});
    }
}

void ServiceTriggerOrder::slot_MDConditionTriggered(const std::shared_ptr<ReqSubMDTrigCondField> &sub,
                                                     const std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField> &md)
{
    handOffAcquire(m_pUserData);   // from the trigger conditions' thread
    if (!sub || !md)
        return;
    handOffAcquire(md.get());   // made on the trigger manager's thread
    // The registration may have been cancelled while the firing was on its way; then there is no
    // entry and nothing happens.
    const auto found = mapSubReqTaskID.constFind(sub->RegisterID);
    if (found == mapSubReqTaskID.constEnd())
        return;
    const std::shared_ptr<TrigOrdTaskField> task = mapTask.value(found.value());
    if (!task)
        return;
    // Stops a firing for a paused task and a second one for a task that has already fired. The
    // waiting status is accepted as well, because the timer that moves a task to monitoring runs
    // only every 500 ms and the market can be quicker.
    if (task->MonitorStatus != TOMS_WaitWindow && task->MonitorStatus != TOMS_Monitoring)
        return;
    // Set before the engine starts executing, as refuseOrder turns away orders of a task that has
    // not fired.
    task->MonitorStatus = TOMS_Triggered;
    trigordtext::put(task->TriggerTime, nowText());
    // The engine gets the quote that met the condition; the pointer is only lent for the call.
    if (haveEngine())
        api->StartExecution(task->MainTaskID, md.get());
    emit signalRtnTOTaskChanged(task->TaskID);
    const MYSTRATEGYBASEAPI::MyMarketDataField &q = *md;
    writeLog(QStringLiteral("[#%1] ").arg(task->TaskID)
                 + tr("条件触发,%1,%2").arg(sub->RegisterID).arg(latin(task->TriggerTime, sizeof task->TriggerTime))
                 + QLatin1Char(',')
                 + QStringLiteral("Ask1:%1,%2,Bid1:%3,%4,Last:%5")
                       .arg(q.AskPrice1, 0, 'f', 3)
                       .arg(q.AskVolume1)
                       .arg(q.BidPrice1, 0, 'f', 3)
                       .arg(q.BidVolume1)
                       .arg(q.LastPrice, 0, 'f', 3)
                 + QLatin1Char(',')
                 + QStringLiteral("MDType:%1,%2,%3").arg(q.MDSource).arg(q.UpdateTimeL1).arg(q.UpdateTimeL2),
             true, true);
}

// ---------------------------------------------------------------- relay

void ServiceTriggerOrder::customEvent(QEvent *e)
{
    handOffAcquire(e);   // posted from the engine's thread
    switch (int(e->type())) {
    case MyEventMultiAlgoPushOrder::EventType:
        // take() moves the record out of the event. Without it the event's destructor would delete
        // a record that is by then kept in mapOrder.
        processPushOrder(static_cast<MyEventMultiAlgoPushOrder *>(e)->take());
        break;
    case MyEventMultiAlgoPushCancel::EventType:
        processPushCancel(static_cast<MyEventMultiAlgoPushCancel *>(e)->take());
        break;
    case MyEventMultiAlgoLog::EventType:
        // The engine's text goes to the operation log only; texts arriving through
        // writeStrategyLog go to the strategy log only.
        writeLog(Util::Str2QStr(static_cast<MyEventMultiAlgoLog *>(e)->text), true, false);
        break;
    default:
        ServiceStrategyBase::customEvent(e);
        break;
    }
}

// Returns the reason to refuse an engine order, or an empty text when it may go out. The order
// must belong to an existing, fired task, be for the same security and stay within the task's
// volume.
QString ServiceTriggerOrder::refuseOrder(const MultiAlgoOrderField &o) const
{
    const auto id = mapMainTaskTaskID.constFind(o.MainTaskID);
    const std::shared_ptr<TrigOrdTaskField> task = id == mapMainTaskTaskID.constEnd() ? nullptr : mapTask.value(*id);
    if (!task)
        return tr("任务不存在");
    if (task->MonitorStatus != TOMS_Triggered)
        return tr("任务未触发");
    if (std::strncmp(o.SecurityID, task->SecurityID, sizeof task->SecurityID) != 0
        || o.ExchangeID != task->ExchangeID)
        return tr("证券与任务不符");
    // With a task volume of 1000 and 800 already sent, an order for 200 passes and one for 300 is
    // refused. processPushOrder adds to the sent volume only after a successful send, so a failed
    // one uses up nothing.
    if (o.Volume <= 0 || mapSentVolume.value(o.MainTaskID) + o.Volume > task->Volume)
        return tr("委托数量超过任务数量");
    return QString();
}

// Takes charge of the record. A sent order is kept in mapOrder for the rest of the day; one
// refused or not sent goes back to the engine marked as failed, or is freed when there is no
// engine.
void ServiceTriggerOrder::processPushOrder(MultiAlgoOrderField *o)
{
    if (!o)
        return;
    const QString refusal = refuseOrder(*o);
    if (!refusal.isEmpty()) {
        o->OrderStatus = 0;
        o->SendStatus = MASS_SendFailed;
        trigordtext::putGbk(o->StatusMsg, refusal);
        writeLog(QStringLiteral("[#%1] ").arg(o->MainTaskID) + latin(o->SecurityID, sizeof o->SecurityID)
                     + QLatin1Char('_') + QChar::fromLatin1(o->ExchangeID) + QLatin1Char(' ')
                     + tr("引擎报单被拒绝,%1,%2").arg(refusal).arg(o->Volume),
                 true, true);
        // The engine is told of a refusal as well, so it does not wait for a report that cannot
        // come.
        if (api)
            api->OnOrderSent(o);
        else
            delete o;
        return;
    }
    const int r = vReqTrigOrdOrderInsert(o);
    if (r == 0) {
        o->OrderStatus = 0;
        o->SendStatus = MASS_Sent;
        // The key needs the front, session and reference numbers, so vReqTrigOrdOrderInsert must
        // have written them into the record. Reports and cancels find the order by this key.
        const std::string key = Util::getFSOKey(o->FrontID, o->SessionID, o->OrderRef);
        mapOrder[key] = o;
        listOrder.append(o);
        mapSentVolume[o->MainTaskID] += o->Volume;
    } else {
        o->OrderStatus = 0;
        o->SendStatus = MASS_SendFailed;
        // This one result gets a readable text, that the estimated funds are too low; for others
        // the log line shows the number.
        if (r == -996)
            trigordtext::putGbk(o->StatusMsg, tr("预估可用资金不足"));
    }
    const ApiType apiType = m_pUserData ? m_pUserData->getApiType() : ApiType_Unknown;
    QString line = QStringLiteral("[#%1] ").arg(o->MainTaskID) + latin(o->SecurityID, sizeof o->SecurityID)
                   + QLatin1Char('_') + QChar::fromLatin1(o->ExchangeID) + QLatin1Char(' ');
    line += r == 0 ? tr("报单已发送,") : tr("报单发送失败(") + QString::number(r) + QStringLiteral("),");
    line += directionText(o->Direction) + QLatin1Char(',');
    line += QString::number(o->Price, 'f', 3) + QLatin1Char(',');
    line += QString::number(o->Volume) + QLatin1Char(',');
    line += Util::ParseExchangeOrderPriceType(apiType, o->ExchPriceType, o->ExchCondition1, o->ExchCondition2, false)
            + QLatin1Char(',');
    line += tr("行情:") + QString::number(o->MDPrice1, 'f', 3) + QLatin1Char(',')
            + QString::number(o->MDPrice2, 'f', 3) + QLatin1Char(',') + QString::number(o->MDPrice3, 'f', 3)
            + QLatin1Char(',');
    line += QStringLiteral("L%1,%2,%3,").arg(o->Info1).arg(o->Info2).arg(o->Info3);
    line += QStringLiteral("Ref:%1").arg(o->OrderRef);
    writeLog(line, true, true);
    // Comes after the log line is built, because a record that was not sent is out of this
    // method's hands from here. With no engine, a sent record stays in mapOrder and only an unsent
    // one is freed.
    if (api)
        api->OnOrderSent(o);
    else if (r != 0)
        delete o;
}

void ServiceTriggerOrder::processPushCancel(MultiAlgoCancelField *c)
{
    if (!c)
        return;
    // Frees the cancel record on every way out, the refusal included; cancels are not kept.
    const std::unique_ptr<MultiAlgoCancelField> owned(c);
    const QString head = QStringLiteral("[#%1] ").arg(c->MainTaskID) + latin(c->SecurityID, sizeof c->SecurityID)
                         + QLatin1Char('_') + QChar::fromLatin1(c->ExchangeID) + QLatin1Char(' ');
    // Only the service's own orders may be cancelled by the engine.
    if (!mapOrder.contains(Util::getFSOKey(c->FrontID, c->SessionID, c->OrderRef))) {
        writeLog(head + tr("引擎撤单被拒绝,FSO:%1_%2_%3").arg(c->FrontID).arg(c->SessionID).arg(c->OrderRef), true,
                 true);
        return;
    }
    // The result only shows in the log line; the order's own state changes when its report
    // arrives.
    const int r = vReqTrigOrdOrderAction(c);
    const ApiType apiType = m_pUserData ? m_pUserData->getApiType() : ApiType_Unknown;
    QString line = head;
    line += r == 0 ? tr("撤单已发送,") : tr("撤单发送失败(") + QString::number(r) + QStringLiteral("),");
    line += directionText(c->Direction) + QLatin1Char(',') + QString::number(c->Price, 'f', 3) + QLatin1Char(',')
            + QString::number(c->Volume) + QLatin1Char(',')
            + Util::ParseExchangeOrderPriceType(apiType, c->ExchPriceType, c->ExchCondition1, c->ExchCondition2, false)
            + QLatin1Char(',');
    line += QStringLiteral("FSO:%1_%2_%3").arg(c->FrontID).arg(c->SessionID).arg(c->OrderRef);
    writeLog(line, true, true);
}

void ServiceTriggerOrder::slot_RspOrderInsert(QString, char, int errorID, QString errorMsg, int orderref, QString,
                                              int)
{
    // Only failures matter here; an accepted order is followed through its reports in
    // slot_RtnOrder.
    if (errorID == 0 || !m_pUserData)
        return;
    const int front = m_pUserData->vGetFrontID();
    const int session = m_pUserData->vGetSessionID();
    if (front == -1 && session == -1)
        return;
    // The response carries just the order reference, so the account's current front and session
    // complete the key. An order entered elsewhere is not in mapOrder and is passed over.
    const std::string key = Util::getFSOKey(front, session, orderref);
    MultiAlgoOrderField *o = key.empty() ? nullptr : mapOrder.value(key, nullptr);
    if (!o)
        return;
    o->SendStatus = MASS_Rejected;
    o->OrderStatus = '6';
    trigordtext::putGbk(o->StatusMsg, errorMsg);
    // Marks the row, which the next table refresh then redraws.
    setModifiedOrderKey.insert(key);
    if (api)
        api->OnRtnOrder(o);
}

void ServiceTriggerOrder::slot_RtnOrder(QString ordersysID)
{
    if (ordersysID.isEmpty())
        return;
    // An empty key means that the report is not for an order of this service.
    const std::string key = vUpdateTOOrder(ordersysID);
    MultiAlgoOrderField *o = key.empty() ? nullptr : mapOrder.value(key, nullptr);
    if (!o)
        return;
    // The exchange order number is linked to the key once, at the first report that has it; later
    // reports leave the link alone.
    if (mapOrderSysIDKey.value(ordersysID).empty())
        mapOrderSysIDKey[ordersysID] = key;
    setModifiedOrderKey.insert(key);
    if (api)
        api->OnRtnOrder(o);
}

void ServiceTriggerOrder::slot_RtnTrade(QString tradeKey)
{
    if (tradeKey.isEmpty())
        return;
    // An accepted trade must be in mapTrade when this call returns, as the record is read from
    // there. An empty result means that it is not a trade to record.
    if (vNewTOTrade(tradeKey).empty())
        return;
    MultiAlgoTradeField *t = mapTrade.value(tradeKey, nullptr);
    if (!t)
        return;
    // The list only adds the pointer in order of arrival for the table; mapTrade owns the record.
    listTrade.append(t);
    if (api)
        api->OnRtnTrade(t);
}

// Nothing to do: createTask and deleteTasks keep the task list themselves and send their own
// signals.
void ServiceTriggerOrder::slot_MultiAlgo_RtnMainTaskAdded(int) {}

void ServiceTriggerOrder::slot_MultiAlgo_RtnMainTaskDeleted() {}

void ServiceTriggerOrder::slot_MultiAlgo_RtnMainTaskChanged(int maintaskID)
{
    const auto id = mapMainTaskTaskID.constFind(maintaskID);
    if (id == mapMainTaskTaskID.constEnd())
        return;
    const std::shared_ptr<TrigOrdTaskField> task = mapTask.value(*id);
    if (!task || !api)
        return;
    MultiAlgoMainTaskField main;
    // Set to 0 beforehand, so a main task the engine does not fill in is not mistaken for one with
    // a state.
    main.State = 0;
    api->GetOneMainTask(maintaskID, &main);
    // States outside '1' to '5' are stored as 0.
    task->ExecStatus = main.State >= '1' && main.State <= '5' ? main.State : 0;
    task->TradeVolume = main.TradeVolume;
    task->TradeAmount = main.TradeAmount;
    emit signalRtnTOTaskChanged(task->TaskID);
}

// ---------------------------------------------------------------- refresh, day change, subscriptions

void ServiceTriggerOrder::slot_RefreshTableOrderTrade()
{
    // New rows go in before changed ones are redrawn, so an order that arrived and changed between
    // two refreshes has its row by then.
    if (MyStandardTableModel *model = m_pModelOrder) {
        showNewRows(model, listOrder, [model](const QList<MultiAlgoOrderField *> &added) {
            QList<std::any> rows;
            QList<QString> keys;
            for (MultiAlgoOrderField *o : added) {
                if (!o)
                    continue;
                // Row and key are added together and null entries skip both, so the two lists stay
                // in step.
                rows.append(std::any(o));
                keys.append(QString::fromStdString(Util::getFSOKey(o->FrontID, o->SessionID, o->OrderRef)));
            }
            if (!rows.isEmpty())
                model->setInsertedDataSource(rows, keys);
        });
        showModifiedRows(model, setModifiedOrderKey);
    }
    if (MyStandardTableModel *model = m_pModelTrade) {
        // Trade rows are inserted without keys, as no later step here looks one up to redraw it.
        showNewRows(model, listTrade, [model](const QList<MultiAlgoTradeField *> &added) {
            QList<std::any> rows;
            for (MultiAlgoTradeField *t : added)
                if (t)
                    rows.append(std::any(t));
            if (!rows.isEmpty())
                model->setInsertedDataSource(rows);
        });
    }
}

void ServiceTriggerOrder::slot_TimerUnsub_timeout()
{
    // Collected by security, so two tasks on the same security share one subscription and it lasts
    // until neither needs it.
    QSet<QString> needed;
    for (const std::shared_ptr<TrigOrdTaskField> &t : qAsConst(mapTask))
        if (t->MonitorStatus == TOMS_WaitWindow || t->MonitorStatus == TOMS_Monitoring
            || t->ExecStatus == MATS_Running)
            needed.insert(latin(t->SecurityKey, sizeof t->SecurityKey));
    // Walks a copy, because keys are removed from setSubLev1 inside the loop.
    const QSet<QString> held = setSubLev1;
    for (const QString &key : held) {
        if (needed.contains(key) || closing())
            continue;
        if (setSubLev1.remove(key) && m_pUserData)
            m_pUserData->ReqUnsubLev1(key);
        if (setSubEMD.remove(key) && m_pUserData)
            m_pUserData->ReqUnsubEMD(key);
    }
    // The other direction: a security that is needed but not held is subscribed again.
    for (const QString &key : qAsConst(needed)) {
        if (!setSubLev1.contains(key)) {
            subscribeLev1(key);
            subscribeEMD(key);
        }
    }
}

void ServiceTriggerOrder::slot_TDdatacleared(bool isSameTradingDay)
{
    // On the same trading day the records and the log stay; the engine is told with false that the
    // day has not changed.
    if (isSameTradingDay) {
        if (api)
            api->OnTDDataCleared(false);
        return;
    }
    // The engine lets go of the day's records before they are freed.
    if (api)
        api->OnTDDataCleared(true);
    listLog.clear();
    // The tables let go of the records before freeDayRecords deletes them. The tasks themselves
    // are not cleared here.
    clearModel(m_pModelOrder);
    clearModel(m_pModelTrade);
    freeDayRecords();
}

void ServiceTriggerOrder::slot_MDConnectionState(bool, int) {}

void ServiceTriggerOrder::slot_UpdateAllSecurity()
{
    if (api)
        api->OnUpdateAllSecurity();
}

void ServiceTriggerOrder::slot_RtnLev1MarketData(QString securitykey)
{
    // Passes on only securities this service subscribed, so its listeners are not woken by other
    // quotes of the account.
    if (setSubLev1.contains(securitykey))
        emit signalRtnLev1MarketData(securitykey);
}

void ServiceTriggerOrder::slot_RtnMergedMarketDataChanged(QSet<QString>) {}

// ---------------------------------------------------------------- log and subscriptions

void ServiceTriggerOrder::writeLog(const QString &text, bool toOperationLog, bool toStrategyLog)
{
    // Taken once, so the stored line and the one sent to open panels carry the same time.
    const QString time = nowText();
    if (toOperationLog) {
        // restoreOpLog cuts this line at fixed positions, so the time, one blank and the text must
        // keep this form.
        listLog.append(time + QLatin1Char(' ') + text);
        // Drops the oldest lines, so the list holds at most MaxLogLines.
        if (listLog.size() > MaxLogLines)
            listLog.erase(listLog.begin(), listLog.begin() + (listLog.size() - MaxLogLines));
        if (m_pUserData)
            emit m_pUserData->signal_updateLogTrigOrd(
                OperationLogField{time, QString(), tr("条件触发单"), tr("任务"), text});
    }
    if (toStrategyLog)
        WindowManager::instance()->LogStgy(text, LogType_TrigOrd, LogLevel::info);
}

// Called by name from MultiAlgoSpi::RspLogInsert through Qt's event queue, so the name and the
// QString parameter must stay as they are.
void ServiceTriggerOrder::writeStrategyLog(QString text)
{
    writeLog(text, false, true);
}

void ServiceTriggerOrder::subscribeLev1(const QString &securityKey)
{
    // A security already held sends no second request, so callers can ask freely; while the
    // service is closing nothing new is subscribed.
    if (closing() || setSubLev1.contains(securityKey))
        return;
    setSubLev1.insert(securityKey);
    if (m_pUserData)
        m_pUserData->ReqSubLev1(securityKey);
}

// Kept in a set apart from the level-1 quotes, so each kind is requested and given up on its own
// record.
void ServiceTriggerOrder::subscribeEMD(const QString &securityKey)
{
    if (closing() || setSubEMD.contains(securityKey))
        return;
    setSubEMD.insert(securityKey);
    if (m_pUserData)
        m_pUserData->ReqSubEMD(securityKey);
}

} // namespace LOZ_SC_Space

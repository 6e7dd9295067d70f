#pragma once
// The algorithmic trading panel of one account ("算法交易"): the TWAP and POV
// tasks of the account's engines in one table, the commands over the checked
// tasks, quick creation from the embedded ticket, the one-click additional
// run, and the worker thread that sends the engines' orders and cancels.
// The account-kind work (records of the trader library) is the variants'.
#include "shell/ISubModuleWid.h"

#include "common/LanTypes.h"

#include "MiruLev1Api.h"
#include "MyStrategyBaseApi.h"
#include "TaskEngine.h"

#include <QMap>
#include <QModelIndex>
#include <QSet>
#include <QVector>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class QButtonGroup;
class QLabel;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTableView;
class QTimer;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace LOZ_SC_Space {

class ISubModuleWidSingleOrderInsert;
class MyTableView;
class OperationLogWid;
class StrategySimplifiedParamWid;
class StrategyTaskDelegate;
class TableHeader;
class UserData;
class ColProperty;
struct StrategyKplOps;
struct MySecurityInfo;
template <class T>
class MyStrategyExecModel;

struct StgyOrderSnapshot
{
    MIRULEV1API::CMIRUMkplMarketDataField quote;
    int priceType = 0;
};

// What a volume check of the additional run needs of a security.
struct StgyVolumeLimits
{
    double priceTick = 0.0001;
    int minVolume = 1;
    int maxLimitVolume = 1000000;
    int maxMarketVolume = 1000000;
};

class StrategyMainWid : public ISubModuleWid
{
    Q_OBJECT
public:
    using TaskEngine = MYSTRATEGYBASEAPI::TaskEngine;
    using TaskRow = MYSTRATEGYBASEAPI::MyStrategyField;

    StrategyMainWid(int udID, int subwinType, QWidget *parent);
    ~StrategyMainWid() override;

    void initContent() override;
    void reactivated() override;
    bool needExtraWidth() override { return false; }
    bool needExtraHeight() override { return false; }
    bool judgeCanClose() override;
    bool detectStgyRunning() override;
    void setScaleFactor(int percent) override;

    void subscribeSecurity(const QString &key);
    void unsubscribeSecurity(const QString &key);
    bool autoLoadTaskFile(int algorithm);
    // Both task files of the account, each restored task with what the
    // day's orders of its number did.
    void loadTaskFiles();
    // Every running task stops, saying once that the program ends; an
    // auto-paused one withdraws its working orders; the others stay as they
    // are, so the exit question still names a waiting or paused one.
    void stopAllTasks();
    // A new trading day: every task that started ends with the day.
    void endTheDaysTasks();
    // Every task of the engines goes into the task files with what it ran
    // today (ServiceTwapPov::saveTaskFiles), so that a restart on the day
    // brings it back as it was; a failure is logged, and told in a box when
    // asked (not at the program's end).
    void saveTaskFiles(bool tell = false);
    bool hasNoActiveTask();
    static StrategyType toStrategyType(int algorithm);

    void reloadTaskTable();
    void updateAllTaskRows();
    void updateTaskRow(int algorithm, const QString &strategyID, int row);
    void initTaskTableHeader();

    void addStrategyOffset(int algorithm, int strategyID, int sliceIndex, int64_t runNumber, int64_t volume);
    void notifyStrategyOrderSent(int algorithm, int strategyID, const std::string &orderKey, int sliceIndex,
                                 int64_t runNumber);

    // The additional run (一键撤补), driven by its dialog.
    bool setAdditionalOrderParam(int priceType, int orderInterval, int cancelSeconds, int volumePerOrder,
                                 QString &error);
    void runAdditionalOrder();

    // The engine of an algorithm (1 TWAP, 2 POV), null for others.
    TaskEngine *engineOf(int algorithm) const;
    UserData *store() const { return userData; }
    int accountKind() const { return apiType; }

    // The panel's parts, for the host and tests.
    MyStrategyExecModel<TaskRow> *model() const { return taskModel; }
    MyTableView *view() const { return taskView; }
    ISubModuleWidSingleOrderInsert *ticket() const { return singleOrderInsert; }
    StrategySimplifiedParamWid *simplifiedParamWid() const { return simplifiedParam; }
    QTabWidget *lowerTabs() const { return tabs; }
    QWidget *quickCreateColumn() const { return quickColumn; }
    QPushButton *button(const QString &objectName) const;
    bool workerRunning() const;
    int queuedOrders();
    int queuedCancels();
    int typeFilterValue() const { return typeFilter; }
    // Replaces the ticket and parameter widgets (tests use stand-ins).
    void setQuickCreateInputs(ISubModuleWidSingleOrderInsert *ticketWid, StrategySimplifiedParamWid *params);
    // The detail text a double click shows; empty for a task that is gone.
    QString taskDetailText(int algorithm, int strategyID);

public slots:
    void slot_StartTask(QString taskID);
    void slot_PauseTask(QString taskID);
    void slot_ResumeTask(QString taskID);
    void slot_StopTask(QString taskID);
    void slot_SingleOrderInsertBtnClicked();
    void slot_btnGroupStrategyType_idClicked(int id);
    void slot_tableviewTask_clicked(const QModelIndex &index);
    void slot_tableviewTask_doubleClicked(const QModelIndex &index);
    void slot_tableviewTask_mousePressed(int row, int col);
    void on_pushButton_strategymain_checkall_clicked();
    void on_pushButton_strategymain_checkinverse_clicked();
    void on_pushButton_strategymain_start_clicked();
    void on_pushButton_strategymain_pause_clicked();
    void on_pushButton_strategymain_stop_clicked();
    void on_pushButton_strategymain_additionalOrder_clicked();
    void on_pushButton_strategymain_paramSetting_clicked();
    void on_pushButton_strategymain_quickcreate_show_clicked();
    void on_pushButton_strategymain_quickcreate_hide_clicked();
    void on_pushButton_strategymain_systemsetting_clicked();
    void slot_actionLogTWAP_triggered(bool checked);
    void slot_actionLogPOV_triggered(bool checked);
    void slot_StrategyPushOrder(StrategyType stgytype, MYSTRATEGYBASEAPI::MyOrderInsertInfo *orderinsertinfo);
    void slot_StrategyPushCancel(StrategyType stgytype, MYSTRATEGYBASEAPI::MyOrderActionInfo *orderactioninfo);
    void slot_StrategyChangeSlice(StrategyType stgytype, int stgyID);
    void slot_PopupMessageBox(QString str);
    void slot_RspOrderInsert(QString securityKey, char direction, int errorID, QString errorMsg, int orderref,
                             QString ordersysID, int requestID);
    void slot_RtnOrder(QString ordersysID);
    void slot_RtnTrade(QString tradeKey);
    void slot_RtnLev1MarketData(QString securityKey);
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_timerRefresh_timeout();
    void slot_TimerUnsub_timeout();
    void slot_SystemSettingChanged();

protected:
    void customEvent(QEvent *event) override;

    virtual bool vGetSecurityInfo(QString key, MySecurityInfo &info) = 0;
    virtual int vReqOrderInsert(MYSTRATEGYBASEAPI::MyOrderInsertInfo *request) = 0;
    virtual int vReqOrderAction(MYSTRATEGYBASEAPI::MyOrderActionInfo *request) = 0;
    virtual bool vRspOrderInsert(std::string orderKey, int errorID, QString errorText) = 0;
    virtual bool vRtnOrder(QString orderSysID, std::string &orderKey) = 0;
    virtual bool vRtnTrade(QString tradeKey) = 0;
    // The volume limits of a security for the additional run; false when
    // the account does not know it.
    virtual bool vGetVolumeLimits(QString key, StgyVolumeLimits &limits) = 0;
    // Stops every task and waits for the worker; the variants call it first
    // in their destructors, since the worker calls their operations.
    void shutdownWorker();

    int udID = 0;
    UserData *userData = nullptr;
    int apiType = 0;
    std::unique_ptr<TaskEngine> twapApi;
    std::unique_ptr<TaskEngine> povApi;
    // Quote snapshot of each sent order until its first return; guarded by
    // the store's getCS_Stgy_OrderInfo.
    QMap<std::string, StgyOrderSnapshot> orderSnapshots;

private:
    friend struct StrategyMainWidTestAccess;
    friend struct StrategyKplOps;

    void buildForm();
    void completeContent();
    void embedPanels();
    void scaleFonts(double ratio);
    QVector<QPair<int, int>> checkedTasks() const;
    // The refusals a trading command (start, additional run) makes first;
    // the checked tasks, or none after a refusal was shown.
    QVector<QPair<int, int>> checkedForTrading(const QString &noCheckedText);
    bool startWorkerIfStopped();
    void threadOrderCancelInsert();
    void sendCancelLogged(MYSTRATEGYBASEAPI::MyOrderActionInfo *request);
    bool pauseCheckedTasks(bool confirm);
    void finishTradingDayChange();
    void adoptSharedTaskFile(int algorithm);
    void info(const QString &text);

    // Form.
    QWidget *quickColumn = nullptr;
    QWidget *ticketPlace = nullptr;
    QWidget *paramPlace = nullptr;
    QPushButton *btnQuickHide = nullptr;
    QPushButton *btnQuickShow = nullptr;
    QWidget *taskArea = nullptr;
    QTableView *placeholderTable = nullptr;
    QToolButton *logButton = nullptr;
    QSplitter *splitter = nullptr;
    QTabWidget *tabs = nullptr;
    QWidget *tabPages[4] = {};

    bool scaleReady = false;
    bool completed = false;
    ISubModuleWidSingleOrderInsert *singleOrderInsert = nullptr;
    StrategySimplifiedParamWid *simplifiedParam = nullptr;
    bool pressOnCurrentRow = false;
    QButtonGroup *typeGroup = nullptr;
    int typeFilter = 255;
    MyTableView *taskView = nullptr;
    TableHeader *taskHeader = nullptr;
    QList<ColProperty *> showColumns;
    int colStrategyID = 0;
    int colStrategyType = 1;
    StrategyTaskDelegate *taskDelegate = nullptr;
    MyStrategyExecModel<TaskRow> *taskModel = nullptr;
    QVector<TaskRow> taskRows;
    QTimer *timerRefresh = nullptr;
    QTimer *timerUnsub = nullptr;
    QSet<QString> subscribedKeys;
    OperationLogWid *logWid = nullptr;
    bool dayChangePending = false;
    bool tasksSavedAtEnd = false;
    // The task files' run states of the day by algorithm, from the load to
    // the restore.
    QMap<int, QMap<int, MYSTRATEGYBASEAPI::MyTaskRunState>> runStates;

    // The order and cancel worker. The panel owns every queued record.
    std::mutex mtxOrderInsert;
    std::mutex mtxOrderAction;
    QVector<MYSTRATEGYBASEAPI::MyOrderInsertInfo *> orderQueue;
    QVector<MYSTRATEGYBASEAPI::MyOrderActionInfo *> cancelQueue;
    std::atomic<bool> stopWorker{true};
    // Whether the worker leaves is decided under this lock, so a start
    // either reuses a live worker or starts one after the last has left.
    std::mutex mtxWorker;
    std::condition_variable cvWorker;
    bool workerAlive = false;
    std::thread worker;
};

} // namespace LOZ_SC_Space

#pragma once
// The trigger-order service of one stock or credit account (strategy
// service 7), on the GUI thread: the trigger tasks with their market-data
// trigger subscriptions and monitor windows, the multi-algorithm engine that
// executes a fired task, the relay of the engine's orders and cancels to the
// account and of the account's answers back, the order and trade tables,
// the parameter templates and the service log. Abstract: the account-kind
// variants build the platform records.

#include "TrigOrdRecords.h"

#include "strategy/MDTrigCondRecords.h"
#include "strategy/ServiceStrategyBase.h"

#include "HubEngineApi.h"
#include "MyStrategyBaseApi.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

class QTimer;

namespace LOZ_SC_Space {

class MultiAlgoSpi;
class OperationLogWid;
struct SingleOrderParamField;

// A time of day "hh:mm:ss" as hhmmss * 1000 ("09:30:00" gives 93000000);
// -1 for any other text or an impossible time.
int TimeStr2Int(const std::string &time);

class ServiceTriggerOrder : public ServiceStrategyBase
{
    Q_OBJECT
public:
    // The account store's strategy service number of this service.
    static constexpr int ServiceKind = 7;
    // Log lines kept for panels opened later; older ones are dropped.
    static constexpr int MaxLogLines = 2000;

    explicit ServiceTriggerOrder(int udID, QObject *parent = nullptr);
    ~ServiceTriggerOrder() override;

    // The account's registered service; for a stock or credit account
    // without one, the variant of its kind, created and registered. Null for
    // other kinds and unknown accounts.
    static ServiceTriggerOrder *ofAccount(int udID);

    // ------------------------------------------------------------ checks and tasks
    // The largest sealed-order threshold (lots or units of 10,000 yuan).
    static constexpr double kMaxThreshold = 999999999;
    static bool checkConditionParam(const TrigOrdConditionParamField &param, QString &message);
    bool checkSplitParam(const MYHUBENGINEAPI::MultiAlgoParamVariant &param, QString &message);
    bool createTask(const SingleOrderParamField *soi, const TrigOrdConditionParamField &condition,
                    const MYHUBENGINEAPI::MultiAlgoParamVariant &execParam, QString &message);
    bool startTasks(const std::vector<int> &taskIDs);
    void pauseTasks(const std::vector<int> &taskIDs);
    void modifyTask(int taskID, const TrigOrdConditionParamField &condition,
                    const MYHUBENGINEAPI::MultiAlgoParamVariant &execParam);
    bool deleteTasks(const std::vector<int> &taskIDs);
    std::shared_ptr<TrigOrdTaskField> getTask(int taskID) const;
    void unsubscribeTriggerCondition(int subReqID);
    // Replays the buffered log lines into one log panel.
    void restoreOpLog(OperationLogWid *target) const;

    static bool isBuyDirection(char direction);
    static bool isSellDirection(char direction);
    static int toMultiAlgoPriceType(int orderInsertPriceType);
    static int checkPriceTypeCode(int code);
    static QString priceTypeName(int code);
    static QString splitModeName(int mode);

    // ------------------------------------------------------------ descriptions
    QString getConditionDesc(const TrigOrdConditionParamField &param) const;
    QString getExecParamDesc(const MYHUBENGINEAPI::MultiAlgoParamVariant &param, QString securityKey, char direction,
                             bool withPrice) const;
    QString getTaskParamText(const TrigOrdConditionParamField &condition,
                             const MYHUBENGINEAPI::MultiAlgoParamVariant &param) const;

    // ------------------------------------------------------------ templates
    bool readConditionParamTemplate();
    bool readSplitParamTemplate();
    void writeConditionParamTemplate();
    void writeSplitParamTemplate();
    void initParamTemplates();
    QString conditionTemplatePath() const;
    QString splitTemplatePath() const;

    TrigOrdConditionParamField templateCondition;
    MYHUBENGINEAPI::MultiAlgoParamVariant templateExecParam;
    TrigOrdConditionParamField currentCondition;
    MYHUBENGINEAPI::MultiAlgoParamVariant currentExecParam;

    // ------------------------------------------------------------ log and subscriptions
    void writeLog(const QString &text, bool toOperationLog, bool toStrategyLog);
    void subscribeLev1(const QString &securityKey);
    void subscribeEMD(const QString &securityKey);

    // ------------------------------------------------------------ what panels and tests read
    MYHUBENGINEAPI::HubEngineApi *engine() const { return api; }
    const QMap<int, std::shared_ptr<TrigOrdTaskField>> &tasks() const { return mapTask; }
    int taskWindowKind() const override;
    // Waiting for its window, monitored, or its orders running.
    static bool isActive(const TrigOrdTaskField &task);
    bool detectStgyRunning() override;
    QStringList unrestoredTasks() override;
    const QList<MYHUBENGINEAPI::MultiAlgoOrderField *> &orders() const { return listOrder; }
    const QList<MYHUBENGINEAPI::MultiAlgoTradeField *> &trades() const { return listTrade; }
    const QStringList &logLines() const { return listLog; }
    const QSet<QString> &subscribedLev1() const { return setSubLev1; }
    const QSet<QString> &subscribedEMD() const { return setSubEMD; }
    const QMap<int, int> &subscriptionTasks() const { return mapSubReqTaskID; }

signals:
    void signalRtnTOTaskAdded(int totaskID);
    void signalRtnTOTaskChanged(int totaskID);
    void signalRtnTOTaskDeleted();
    void signalRtnLev1MarketData(QString securitykey);
    void signalAutoFillSecurityKey(QString securitykey);

public slots:
    void slot_LocalTimer();
    // By reference: the records come from the trigger conditions' thread and
    // are taken over before any use.
    void slot_MDConditionTriggered(const std::shared_ptr<ReqSubMDTrigCondField> &sub,
                                   const std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField> &md);
    void slot_RspOrderInsert(QString securityKey, char direction, int errorID, QString errorMsg, int orderref,
                             QString OrderSysID, int requestID);
    void slot_RtnOrder(QString ordersysID);
    void slot_RtnTrade(QString tradeKey);
    void slot_MultiAlgo_RtnMainTaskAdded(int maintaskID);
    void slot_MultiAlgo_RtnMainTaskChanged(int maintaskID);
    void slot_MultiAlgo_RtnMainTaskDeleted();
    void slot_RefreshTableOrderTrade();
    void slot_TimerUnsub_timeout();
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_MDConnectionState(bool isConnected, int reason);
    void slot_UpdateAllSecurity();
    void slot_RtnLev1MarketData(QString securitykey);
    void slot_RtnMergedMarketDataChanged(QSet<QString> seckeys);
    // The engine's own log lines: strategy log only.
    void writeStrategyLog(QString text);

protected:
    void customEvent(QEvent *e) override;

    // The account-kind variants.
    virtual int vReqTrigOrdOrderInsert(MYHUBENGINEAPI::MultiAlgoOrderField *order) = 0;
    virtual int vReqTrigOrdOrderAction(MYHUBENGINEAPI::MultiAlgoCancelField *cancel) = 0;
    virtual std::string vUpdateTOOrder(QString ordersysID) = 0;
    virtual std::string vNewTOTrade(QString tradeKey) = 0;

    void processPushOrder(MYHUBENGINEAPI::MultiAlgoOrderField *o);
    void processPushCancel(MYHUBENGINEAPI::MultiAlgoCancelField *c);

    void initMultiAlgoApi();
    void connectUserDataSignals();
    void initTimers();
    // Logs the missing engine once; true when the engine is bound.
    bool haveEngine();
    // The reason an engine order may not be sent; empty when it may.
    QString refuseOrder(const MYHUBENGINEAPI::MultiAlgoOrderField &o) const;
    void taskLog(const TrigOrdTaskField &task, const QString &action, const QStringList &items);
    // In the midday break, one log line for each monitored task.
    void noteMiddayBreak();
    QString directionText(char direction) const;
    // Subscribes the task's trigger condition; 0 or the store's refusal.
    int subscribeCondition(TrigOrdTaskField &task);
    void freeDayRecords();

    MYHUBENGINEAPI::HubEngineApi *api = nullptr;
    MultiAlgoSpi *spi = nullptr;
    bool engineMissingLogged = false;
    int nextTaskID = 0;

    QMap<int, std::shared_ptr<TrigOrdTaskField>> mapTask;
    QMap<int, int> mapMainTaskTaskID;
    QMap<int, int> mapSubReqTaskID;
    QSet<int> setMonitorTaskID;
    // The tasks whose wait in the current midday break is told.
    QSet<int> setBreakNotedTaskID;
    QSet<QString> setSubLev1;
    QSet<QString> setSubEMD;
    QStringList listLog;

    QMap<std::string, MYHUBENGINEAPI::MultiAlgoOrderField *> mapOrder;
    QList<MYHUBENGINEAPI::MultiAlgoOrderField *> listOrder;
    QMap<QString, MYHUBENGINEAPI::MultiAlgoTradeField *> mapTrade;
    QList<MYHUBENGINEAPI::MultiAlgoTradeField *> listTrade;
    std::unordered_set<std::string> setModifiedOrderKey;
    QMap<QString, std::string> mapOrderSysIDKey;
    // Volume of the orders sent for each engine main task.
    QMap<int, qint64> mapSentVolume;

    QTimer *timerRefresh = nullptr;
    QTimer *timerLocal = nullptr;
    QTimer *timerUnsub = nullptr;
};

} // namespace LOZ_SC_Space

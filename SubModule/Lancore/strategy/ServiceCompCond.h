#pragma once
// The compound-condition service of one stock or credit account, on the GUI
// thread: the task operations of the compound-condition desk, the level-1
// subscriptions of running tasks, the hand-over of quotes and indicator
// results to the engine, the engine's orders, cancels and log lines (posted
// events), and the task order and trade tables. Abstract: the stock and
// credit variants build the platform records.

#include "common/LancoreExport.h"
#include "strategy/IndexRecords.h"
#include "strategy/ServiceStrategyBase.h"
#include "table/OperationLogField.h"

#include "ComboEngineApi.h"

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QSet>
#include <QString>

#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class QTimer;

namespace LOZ_SC_Space {

class CompCondSpi;

class LANCORE_EXPORT ServiceCompCond : public ServiceStrategyBase
{
    Q_OBJECT
public:
    ServiceCompCond(int udID, QObject *parent);
    ~ServiceCompCond() override;

    // ------------------------------------------------------------ task operations
    void AddMainTasks(const std::vector<MYCOMBOENGINEAPI::CombCondTaskField> &tasks);
    bool StartMainTasks(const std::vector<int> &mainTaskIDs);
    bool PauseMainTasks(const std::vector<int> &mainTaskIDs);
    bool DeleteMainTasks(const std::vector<int> &mainTaskIDs);
    int getNextMainTaskID();
    int getNextSubTaskID();
    MYCOMBOENGINEAPI::CombCondTaskField getOneMainTask(int mainTaskID);
    std::vector<MYCOMBOENGINEAPI::CombCondTaskField> getVecMainTask();
    std::vector<MYCOMBOENGINEAPI::CombCondSubTaskField> getVecAllSubTask();
    std::vector<std::pair<std::string, std::string>> getDisplayRTValue(int mainTaskID, int subTaskID);
    // Whether a task is preprocessing, waiting or monitoring.
    bool isExistsRunningTask();
    int taskWindowKind() const override;
    bool detectStgyRunning() override;
    QStringList unrestoredTasks() override;
    // Emits every log line received so far again, in arrival order.
    void RestoreOpLog();
    void OnRtnCCOrder(const MYCOMBOENGINEAPI::CompCondOrderField *order);
    // The expression check of the desk's editor; false with fault '9'
    // semantics left to the caller when there is no engine.
    bool CheckExpression(const std::string &expression, const std::list<std::string> &numbers,
                         MYCOMBOENGINEAPI::CompCondExpressionErrorField *error);

    // ------------------------------------------------------------ what the tables show
    MYCOMBOENGINEAPI::ComboEngineApi *engine() const { return m_pApi; }
    const QList<MYCOMBOENGINEAPI::CompCondOrderField *> &orders() const { return m_listOrders; }
    const QList<MYCOMBOENGINEAPI::CompCondTradeField *> &trades() const { return m_listTrades; }
    const QSet<QString> &subscribedKeys() const { return m_setSubscribedKeys; }
    const QList<QString> &logLines() const { return m_logBuffer; }
    // Trades kept until their order's return says whether they are the service's.
    int pendingTradeCount() const { return m_pendingTrades.size(); }

    // Engine codes of the index service's codes.
    static char ConvertToCCAdjustType(char adjust);
    static char ConvertToCCPeriodType(char period);
    static char ConvertToCCSubIndexType(char indicator);

signals:
    void signalRtnMainTaskAdded(int maintaskID);
    void signalRtnMainTaskChanged(int maintaskID);
    void signalRtnSubTaskChanged(int maintaskID, std::unordered_set<int> allsubtaskID);
    void signalRtnMainTaskDeleted();

public slots:
    void slot_RtnIndexMA(IndexMAField *field, int pubID, bool bIsLast);
    void slot_RtnIndexMACD(IndexMACDField *field, int pubID, bool bIsLast);
    void slot_RtnIndexKDJ(IndexKDJField *field, int pubID, bool bIsLast);
    void slot_RtnLev1MarketData(QString securitykey);
    void slot_RspOrderInsert(QString securityKey, char direction, int errorID, QString errorMsg, int orderref,
                             QString OrderSysID, int requestID);
    void slot_RtnOrder(QString ordersysID);
    void slot_RtnTrade(QString tradeKey);
    void slot_RefreshTableOrderTrade();
    void slot_TimerUnsub_timeout();

private slots:
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_UpdateAllSecurity();

protected:
    void customEvent(QEvent *event) override;

    // The variants: 0 when the platform request went out.
    virtual int vReqCompCondOrderInsert(MYCOMBOENGINEAPI::CompCondOrderField *order) = 0;
    // The order key of a service order whose account order changed, empty
    // when it is not one of the service's.
    virtual std::string vUpdateCCOrder(QString ordersysID) = 0;
    // Whether the account knows the order of this exchange order id as one
    // the service did not send.
    virtual bool vIsForeignOrder(QString ordersysID) = 0;
    // A new trade of a service order, null when it is not one (or its order
    // is not known yet: then its exchange order id goes to orderSysID).
    virtual MYCOMBOENGINEAPI::CompCondTradeField *vNewCCTrade(QString tradeKey, QString *orderSysID) = 0;
    // Sends the platform cancel of a sent order: 0 when it went out.
    virtual int vReqCompCondOrderAction(const MYCOMBOENGINEAPI::CompCondOrderField *order) = 0;

    void SubscribeMD(QString securityKey);
    void UnSubscribeMD(QString securityKey);
    void PushOrder(MYCOMBOENGINEAPI::CompCondOrderField *order);
    void PushCancel(MYCOMBOENGINEAPI::CompCondOrderActionField *cancel);
    void initTimer();
    void initConnection();
    void appendLog(const std::string &line);
    static OperationLogField logField(const QString &line);

    // The stored order of a key, null when none.
    MYCOMBOENGINEAPI::CompCondOrderField *storedOrder(const std::string &key) const;
    void freeDayRecords();

    MYCOMBOENGINEAPI::ComboEngineApi *m_pApi = nullptr;
    CompCondSpi *m_pSpi = nullptr;
    QTimer *m_pTimerRefresh = nullptr;
    QTimer *m_pTimerUnsub = nullptr;
    QSet<QString> m_setSubscribedKeys;
    std::map<std::string, MYCOMBOENGINEAPI::CompCondOrderField *> m_mapOrders;
    QList<MYCOMBOENGINEAPI::CompCondOrderField *> m_listOrders;
    QList<MYCOMBOENGINEAPI::CompCondTradeField *> m_listTrades;
    std::unordered_set<std::string> m_setModifiedKeys;
    QMap<QString, std::string> m_mapOrderSysIDKey;
    QList<QString> m_logBuffer;
    // Records whose send failed: kept (the engine read them once more) and
    // freed with the day's records.
    QList<MYCOMBOENGINEAPI::CompCondOrderField *> m_listFailedOrders;
    // Trades that came before their order's return, by exchange order id;
    // only those whose order the account does not know yet.
    QMultiMap<QString, QString> m_pendingTrades;
    // Trades already in the table.
    QSet<QString> m_setTradeKeys;
};

} // namespace LOZ_SC_Space

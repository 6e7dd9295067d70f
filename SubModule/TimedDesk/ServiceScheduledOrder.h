#pragma once
// The scheduled order service of one stock or credit account, on the GUI
// thread: owns the account's scheduled order engine, ticks its time check,
// sends the orders it hands over (optionally under an orders-per-second
// limit), feeds order reports back, keeps the order and trade tables and the
// user-visible log. Abstract: the account-kind variants build the platform
// records and the tables.

#include "SchedOrdSpi.h"

#include "strategy/ServiceStrategyBase.h"
#include "table/OperationLogField.h"

#include "ClockEngineApi.h"

#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QQueue>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class QTimer;

namespace LOZ_SC_Space {

class ServiceScheduledOrder : public ServiceStrategyBase
{
    Q_OBJECT
public:
    ServiceScheduledOrder(int udID, QObject *parent);
    ~ServiceScheduledOrder() override;

    // Builds the engine instead of the library's factory (tests: a fake
    // clock); an empty function restores the library.
    using EngineFactory = std::function<MYCLOCKENGINEAPI::ClockEngineApi *()>;
    static void setEngineFactory(EngineFactory factory);

    // ------------------------------------------------------------ task operations
    void AddMainTask(const std::vector<MYCLOCKENGINEAPI::SchedOrdTaskField> &tasks);
    bool StartMainTasks(const std::vector<int> &mainTaskIDs);
    bool PauseMainTasks(const std::vector<int> &mainTaskIDs);
    bool DeleteMainTasks(const std::vector<int> &mainTaskIDs);
    bool ModifySubTask(const MYCLOCKENGINEAPI::SchedOrdSubTaskField &subTask);
    int getNextMainTaskID();
    int getNextSubTaskID();
    MYCLOCKENGINEAPI::SchedOrdTaskField getOneMainTask(int mainTaskID);
    std::vector<MYCLOCKENGINEAPI::SchedOrdSubTaskField> getVecAllSubTask();
    std::vector<MYCLOCKENGINEAPI::SchedOrdTaskField> getVecMainTask();
    bool isExistsRunningTask();
    int taskWindowKind() const override;
    bool detectStgyRunning() override;
    QStringList unrestoredTasks() override;
    void RestoreOpLog();
    void logSubTaskParam(const MYCLOCKENGINEAPI::SchedOrdSubTaskField &subTask);

    // ------------------------------------------------------------ what the tables and tests read
    MYCLOCKENGINEAPI::ClockEngineApi *engine() const { return m_pApi; }
    const QList<MYCLOCKENGINEAPI::SchedOrdOrderField *> &orders() const { return m_listOrders; }
    const QList<MYCLOCKENGINEAPI::SchedOrdTradeField *> &trades() const { return m_listTrades; }
    const QSet<QString> &subscribedKeys() const { return m_setSubscribedKeys; }
    const QList<QString> &logLines() const { return m_logBuffer; }
    int waitingCount() const { return m_waitingOrders.size(); }
    int flowLimit() const { return m_flowLimit; }
    MYCLOCKENGINEAPI::SchedOrdOrderField *trackedOrder(const std::string &fsoKey) const;

signals:
    void signalRtnMainTaskAdded(int maintaskID);
    void signalRtnMainTaskChanged(int maintaskID);
    void signalRtnSubTaskChanged(int maintaskID, std::unordered_set<int> allsubtaskID);
    void signalRtnMainTaskDeleted();

public slots:
    void slot_RspTDUserLogin(bool is_success, int errorID, QString msg, bool isSameTradingDay);
    void slot_RtnLev1MarketData(QString securitykey);
    void slot_RspOrderInsert(QString securityKey, char direction, int errorID, QString errorMsg, int orderref,
                             QString OrderSysID, int requestID);
    void slot_RtnOrder(QString ordersysID);
    void slot_RtnTrade(QString tradeKey);
    void slot_RefreshTableOrderTrade();
    void slot_TimerUnsub_timeout();
    void slot_TimerLocal_timeout();
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_UpdateAllSecurity();

protected:
    void customEvent(QEvent *event) override;

    // 0 when the platform request went out.
    virtual int vReqSchedOrdOrderInsert(MYCLOCKENGINEAPI::SchedOrdOrderField *order) = 0;
    // The key of the tracked order the report belongs to, after updating it;
    // empty when it is not a scheduled order.
    virtual std::string vUpdateSOOrder(QString ordersysID) = 0;
    // A new trade record of a tracked order, null otherwise; the trade's
    // exchange order number goes to orderSysID when known.
    virtual MYCLOCKENGINEAPI::SchedOrdTradeField *vNewSOTrade(QString tradeKey, QString *orderSysID) = 0;

    const std::map<std::string, MYCLOCKENGINEAPI::SchedOrdOrderField *> &trackedOrders() const { return m_mapOrders; }
    const QMap<QString, std::string> &orderSysIDKeys() const { return m_mapOrderSysIDKey; }

private:
    void bindEngine();
    void initTimers();
    void computeFlowLimit();
    int sendOneOrder(MYCLOCKENGINEAPI::SchedOrdOrderField *order);
    void sendAllWaiting();
    void releaseOrder(MYCLOCKENGINEAPI::SchedOrdOrderField *order);
    void SubscribeMD(const QString &securityKey);
    void UnSubscribeMD(const QString &securityKey);
    void appendLog(const std::string &line);
    static OperationLogField logField(const QString &line);
    void freeDayRecords();

    MYCLOCKENGINEAPI::ClockEngineApi *m_pApi = nullptr;
    SchedOrdSpi *m_pSpi = nullptr;
    QTimer *m_pTimerRefresh = nullptr;
    QTimer *m_pTimerLocal = nullptr;
    QTimer *m_pTimerUnsub = nullptr;
    QSet<QString> m_setSubscribedKeys;
    std::map<std::string, MYCLOCKENGINEAPI::SchedOrdOrderField *> m_mapOrders;
    QList<MYCLOCKENGINEAPI::SchedOrdOrderField *> m_listOrders;
    QList<MYCLOCKENGINEAPI::SchedOrdTradeField *> m_listTrades;
    std::unordered_set<std::string> m_setModifiedKeys;
    QMap<QString, std::string> m_mapOrderSysIDKey;
    QList<QString> m_logBuffer;
    QQueue<MYCLOCKENGINEAPI::SchedOrdOrderField *> m_waitingOrders;
    QQueue<std::pair<int, int64_t>> m_sendWindow;
    QMap<QString, int> m_waitingPerKey;
    int m_sentInWindow = 0;
    int m_flowLimit = INT32_MAX;
    // Trades that came before their order's report, by exchange order number.
    QMultiMap<QString, QString> m_pendingTrades;
    QSet<QString> m_setTradeKeys;
};

} // namespace LOZ_SC_Space

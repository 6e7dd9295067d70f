#pragma once
// The iceberg service of one stock or credit account, on the GUI thread: it
// binds the account's VeilEngine, builds its tasks from the order tickets,
// sends the child orders and cancels the engine pushes, feeds order returns
// and trades back, keeps the order and trade tables, the quote
// subscriptions, the engine's log lines and the parameter blocks of new
// tasks. Registered in the account store as strategy service 5; outlives
// the panels.

#include "strategy/ServiceStrategyBase.h"

#include "VeilEngineApi.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <utility>
#include <vector>

class QTimer;

namespace LOZ_SC_Space {

class IcebergSpi;
struct BasketOrderParamField;
struct SingleOrderParamField;

class ServiceIceberg : public ServiceStrategyBase
{
    Q_OBJECT
public:
    ServiceIceberg(int udID, QObject *parent);
    ~ServiceIceberg() override;

    static constexpr int ServiceNumber = 5;

    MYVEILENGINEAPI::VeilEngineApi *engine() const { return m_pApi; }

    // ------------------------------------------------------------ tasks
    void AddSingleTask(const SingleOrderParamField &ticket);
    void AddBasketTask(const BasketOrderParamField &basket, const QList<QPair<QString, int>> &securities);
    void AddMainTask(const MYVEILENGINEAPI::IcebergMainTaskField &mainTask,
                     const std::vector<MYVEILENGINEAPI::IcebergSubTaskField> &subTasks);
    bool StartMainTasks(const std::vector<int> &ids);
    bool StartSubTasks(const std::vector<int> &ids);
    void PauseMainTasks(const std::vector<int> &ids);
    bool PauseSubTasks(const std::vector<int> &ids);
    bool DeleteMainTasks(const std::vector<int> &ids);
    bool DeleteSubTasks(const std::vector<int> &ids);
    void ModifyMainTaskParam(int mainTaskID, const MYVEILENGINEAPI::IcebergParamField &param);
    void ModifySubTaskParam(int subTaskID, const MYVEILENGINEAPI::IcebergParamField &param);
    MYVEILENGINEAPI::IcebergMainTaskField getOneMainTask(int mainTaskID);
    MYVEILENGINEAPI::IcebergSubTaskField getOneSubTask(int subTaskID);
    std::vector<MYVEILENGINEAPI::IcebergMainTaskField> getVecMainTask();
    std::vector<MYVEILENGINEAPI::IcebergSubTaskField> getVecAllSubTask();
    std::vector<MYVEILENGINEAPI::IcebergSubTaskField> getVecSubTask(int mainTaskID);
    bool isExistsRunningTask();
    int taskWindowKind() const override;
    bool detectStgyRunning() override;
    QStringList unrestoredTasks() override;
    // Lots to volumes for a security; false (both 0) when it is unknown.
    bool convertLotsToUnits(const QString &securityKey, int minLots, int maxLots, int &minUnits, int &maxUnits);
    bool calcOrderVolumeRange(const QString &securityKey, int minLots, int maxLots, int &minUnits, int &maxUnits)
    {
        return convertLotsToUnits(securityKey, minLots, maxLots, minUnits, maxUnits);
    }

    // ------------------------------------------------------------ parameters
    MYVEILENGINEAPI::IcebergParamField *getCurrentParam() { return &m_currentParam; }
    void setCurrentParam(const MYVEILENGINEAPI::IcebergParamField &param) { m_currentParam = param; }
    const MYVEILENGINEAPI::IcebergParamField &getDefaultParam() const { return m_defaultParam; }
    void setDefaultParam(const MYVEILENGINEAPI::IcebergParamField &param);
    bool readDefaultParam();
    bool writeDefaultParam();
    QString defaultParamFilePath();
    QString getParamText(const QString &securityKey, const MYVEILENGINEAPI::IcebergParamField &param);
    bool checkParam(const MYVEILENGINEAPI::IcebergParamField *param, QString &message);
    static QString priceTypeText(int code);
    static QString floatUnitText(int unit);

    // ------------------------------------------------------------ logs, orders, trades
    void RestoreOpLog();
    const QStringList &logLines() const { return m_logHistory; }
    const QList<MYVEILENGINEAPI::IcebergOrderField *> &orders() const { return m_orderRows; }
    const QList<MYVEILENGINEAPI::IcebergTradeField *> &trades() const { return m_tradeRows; }
    const QSet<QString> &level1Keys() const { return m_lev1Keys; }
    const QSet<QString> &enhancedKeys() const { return m_emdKeys; }
    void SubscribeLev1(const QString &key);
    void SubscribeEMD(const QString &key);
    bool isEstUsefulMoneyEnough(const MYVEILENGINEAPI::IcebergOrderField *order);

signals:
    void signalRspMessageBox(QString str);
    void signalRtnMainTaskAdded(int maintaskID);
    void signalRtnMainTaskChanged(int maintaskID);
    void signalRtnMainTaskDeleted();
    void signalRtnSubTaskAdded(int subtaskID);
    void signalRtnSubTaskChanged(int subtaskID);
    void signalRtnSubTaskDeleted();
    void signalRtnLev1MarketData(QString securitykey);

public slots:
    void slot_RtnLev1MarketData(QString securitykey);
    void slot_RtnMergedMarketDataChanged(QSet<QString> seckeys);
    void slot_RspOrderInsert(QString securityKey, char direction, int errorID, QString errorMsg, int orderref,
                             QString OrderSysID, int requestID);
    void slot_RtnOrder(QString ordersysID);
    void slot_RtnTrade(QString tradeKey);
    void slot_RefreshTableOrderTrade();
    void slot_TimerUnsub_timeout();
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_MDConnectionState(bool isConnected, int reason);
    void slot_UpdateAllSecurity();
    void slot_UpdateTradingAccount();
    void slot_UpdatePosition();
    void slot_IcebergCompleteChanged();
    void slot_ReqSubscribeMD(QString seckey);

protected:
    void customEvent(QEvent *event) override;

    // The kind's platform records: 0 when the request went out.
    virtual int vReqIcebergOrderInsert(MYVEILENGINEAPI::IcebergOrderField *order) = 0;
    virtual int vReqIcebergOrderAction(MYVEILENGINEAPI::IcebergOrderActionField *cancel) = 0;
    // The FSO key of a copy the account's order changed, empty when none.
    virtual std::string vUpdateIBOrder(QString orderSysID) = 0;
    // The FSO key of the order of a new trade recorded, empty when none.
    virtual std::string vNewIBTrade(QString tradeKey) = 0;

    void initIcebergApi();
    void initTimer();
    void PushOrder(MYVEILENGINEAPI::IcebergOrderField *order);
    void PushCancel(MYVEILENGINEAPI::IcebergOrderActionField *cancel);
    void appendLog(const QString &line);
    MYVEILENGINEAPI::IcebergOrderField *copyOf(const std::string &key) const;
    void freeDayRecords();

    MYVEILENGINEAPI::VeilEngineApi *m_pApi = nullptr;
    IcebergSpi *m_pSpi = nullptr;
    QTimer *m_pTimerRefresh = nullptr;
    QTimer *m_pTimerEngine = nullptr;
    QTimer *m_pTimerUnsub = nullptr;
    QStringList m_logHistory;
    QSet<QString> m_lev1Keys;
    QSet<QString> m_emdKeys;
    MYVEILENGINEAPI::IcebergParamField m_defaultParam;
    MYVEILENGINEAPI::IcebergParamField m_currentParam;
    std::map<std::string, MYVEILENGINEAPI::IcebergOrderField *> m_orderCopies;
    QList<MYVEILENGINEAPI::IcebergOrderField *> m_orderRows;
    QMap<QString, MYVEILENGINEAPI::IcebergTradeField *> m_tradeRecords;
    QList<MYVEILENGINEAPI::IcebergTradeField *> m_tradeRows;
    QSet<QString> m_changedOrderKeys;
    QMap<QString, std::string> m_orderKeysBySysID;
};

class ServiceIcebergKplStock : public ServiceIceberg
{
    Q_OBJECT
public:
    ServiceIcebergKplStock(int udID, QObject *parent);

protected:
    int vReqIcebergOrderInsert(MYVEILENGINEAPI::IcebergOrderField *order) override;
    int vReqIcebergOrderAction(MYVEILENGINEAPI::IcebergOrderActionField *cancel) override;
    std::string vUpdateIBOrder(QString orderSysID) override;
    std::string vNewIBTrade(QString tradeKey) override;
};

class ServiceIcebergKplCredit : public ServiceIceberg
{
    Q_OBJECT
public:
    ServiceIcebergKplCredit(int udID, QObject *parent);

protected:
    int vReqIcebergOrderInsert(MYVEILENGINEAPI::IcebergOrderField *order) override;
    int vReqIcebergOrderAction(MYVEILENGINEAPI::IcebergOrderActionField *cancel) override;
    std::string vUpdateIBOrder(QString orderSysID) override;
    std::string vNewIBTrade(QString tradeKey) override;
};

// The account's iceberg service, made and registered on first use; null for
// an unknown account or a kind other than stock and credit.
ServiceIceberg *icebergServiceOf(int udID);

} // namespace LOZ_SC_Space

#pragma once
// The grid service of one stock or credit account, on the GUI thread: binds
// one grid engine to the account, keeps its tasks in the account's task
// file, sends the engine's orders and cancels through the account, feeds
// order reports and trades back, keeps the quote subscriptions of active
// tasks and the order and trade tables of the grid monitor. Abstract: the
// stock and credit variants build the platform records.

#include "LadderDeskExport.h"

#include "strategy/ServiceStrategyBase.h"
#include "table/OperationLogField.h"

#include "LatticeEngineOrdApi.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QMultiMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <unordered_set>
#include <vector>

class QTimer;

namespace LOZ_SC_Space {

class GridOrderSpi;

class LADDERDESK_EXPORT ServiceGridOrder : public ServiceStrategyBase
{
    Q_OBJECT
public:
    // The engine's stored image of a task in the task file.
    static constexpr int kTaskFileMagic = int(0x8F7C8776);
    static constexpr int kTaskFileVersion = 1;
    static constexpr int kTaskRecordSize = int(sizeof(MYLATTICEENGINEORDAPI::GridOrdTaskFileField));
    // Tasks an account keeps at most: the task file is read on the GUI
    // thread when the desk opens.
    static constexpr int kMaxTaskFileTasks = 10000;
    static constexpr qint64 kTaskFileMaxBytes = 8 + qint64(kMaxTaskFileTasks) * kTaskRecordSize;
    // Prices, steps and limits above this are refused wherever a task is read.
    static constexpr double kMaxValue = 1e7;
    // A per-grid quantity above this is no order anyone means (the task
    // dialog offers no more).
    static constexpr int kMaxVolumePerGrid = 99999999;

    ServiceGridOrder(int accountId, QObject *parent);
    ~ServiceGridOrder() override;

    // ------------------------------------------------------------ task operations
    int getNextTaskID();
    void AddTasks(const std::vector<MYLATTICEENGINEORDAPI::GridOrdTaskField> &tasks);
    void ModifyTask(const std::vector<MYLATTICEENGINEORDAPI::GridOrdTaskField> &tasks);
    bool StartTasks(const std::vector<int> &ids);
    bool PauseTasks(const std::vector<int> &ids);
    bool StopTasks(const std::vector<int> &ids);
    bool DeleteTasks(const std::vector<int> &ids);
    std::vector<MYLATTICEENGINEORDAPI::GridOrdTaskField> getVecTask();
    MYLATTICEENGINEORDAPI::GridOrdTaskField getOneTask(int id);
    bool isExistsRunningTask();
    int taskWindowKind() const override;
    bool detectStgyRunning() override;
    // Fills a new task's defaults for the security; nothing for a negative
    // id, a key shorter than 7 characters or a security the account lacks.
    void initDefaultTask(MYLATTICEENGINEORDAPI::GridOrdTaskField *out, int taskID, const QString &securityKey);
    double getLatestPrice(const QString &securityKey) const;
    // The security's price limits of the day; false when the account knows none.
    bool dayPriceLimits(const QString &securityKey, double *lower, double *upper) const;
    // Why a custom base price cannot start a grid (outside the day's limits);
    // empty when it can, or when no limits are known.
    QString basePriceRefusal(const QString &securityKey, double basePrice) const;
    // The line that refuses to run the task today (a custom base outside the
    // day's limits), empty when it may run.
    QString runRefusal(const MYLATTICEENGINEORDAPI::GridOrdTaskField &task) const;
    void RestoreOpLog();

    // ------------------------------------------------------------ task file and CSV rows
    // "GridOrder_Tasks.dat" of this account.
    QString taskFilePath() const;
    bool ReadTaskFile();
    void WriteTaskFile();
    // The same, except that nothing is written when the tasks are as last
    // saved: the last resort as the service goes.
    void writeTaskFileIfChanged();
    // False when the file could not be written whole.
    static bool ExportTasksToCsv(const std::vector<MYLATTICEENGINEORDAPI::GridOrdTaskField> &tasks,
                                 const QString &path);
    bool ImportTasksFromCsv(std::vector<MYLATTICEENGINEORDAPI::GridOrdTaskField> *out, const QString &path,
                            QString *errorText, int *total, int *ok);
    bool ParseCsvRow(int row, const QString &line, QSet<int> *ids, MYLATTICEENGINEORDAPI::GridOrdTaskField *out,
                     QString *errorText);
    // One CSV row of a task, without its line end.
    static QString csvRow(const MYLATTICEENGINEORDAPI::GridOrdTaskField &task);
    static QByteArray csvHeader();
    // Whether a stored or imported task's parameters are sound: positive id,
    // digits after the market letters, finite values within kMaxValue,
    // per-grid volumes of 1 to kMaxVolumePerGrid and known codes.
    static bool isSoundTask(const MYLATTICEENGINEORDAPI::GridOrdTaskField &task);

    // ------------------------------------------------------------ what the tables show
    MYLATTICEENGINEORDAPI::LatticeEngineOrdApi *engine() const { return m_api; }
    GridOrderSpi *callbacks() const { return m_spi; }
    const QList<MYLATTICEENGINEORDAPI::GridOrdOrderField *> &orderRows() const { return m_orderRows; }
    const QList<MYLATTICEENGINEORDAPI::GridOrdTradeField *> &tradeRows() const { return m_tradeRows; }
    const QSet<QString> &subscribedKeys() const { return m_subscribedKeys; }
    const QStringList &logLines() const { return m_logLines; }
    // Trades kept until their order's report says whether they are the service's.
    int pendingTradeCount() const { return m_pendingTrades.size(); }
    // The tag the engine gives its orders.
    static constexpr const char *kOrderTag = "LOGrid";

signals:
    void signalRspMessageBox(QString str);
    void signalRtnTaskAdded(int stgyID);
    void signalRtnTaskChanged(int stgyID);
    void signalRtnTaskDeleted();
    void signalRtnLev1MarketData(QString securitykey);

public slots:
    void slot_RtnLev1MarketData(QString securitykey);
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
    void slot_ReqSubscribeMD(QString seckey);
    // A task the engine reports running that may not run today is stopped.
    void checkRunningTask(int taskID);

protected:
    void customEvent(QEvent *event) override;

    // The variants: 0 when the platform request went out.
    virtual int vReqGridOrdOrderInsert(MYLATTICEENGINEORDAPI::GridOrdOrderField *order) = 0;
    virtual int vReqGridOrdOrderAction(MYLATTICEENGINEORDAPI::GridOrdOrderActionField *cancel) = 0;
    // The FSO key of the copy refreshed from the account's order, or empty.
    virtual std::string vUpdateGOOrder(QString orderKey) = 0;
    // Whether the account knows this order as one the service did not send.
    virtual bool vIsForeignOrder(QString orderKey) = 0;
    // The FSO key of a new grid trade stored under tradeKey, or empty; the
    // trade's exchange order id goes to orderSysID when it is known.
    virtual std::string vNewGOTrade(QString tradeKey, QString *orderSysID) = 0;

    // Binding and wiring; called by the variants' constructors, which know
    // their kind.
    void initGridOrdApi();
    void initTimers();
    void ReqSubscribeMD(const QString &key);
    void ReqUnsubscribeMD(const QString &key);
    void ClearEngineQuote(const QString &key);
    void PushOrder(MYLATTICEENGINEORDAPI::GridOrdOrderField *order);
    void PushCancel(MYLATTICEENGINEORDAPI::GridOrdOrderActionField *cancel);
    void appendLog(const QString &line);
    void emitLog(const QString &time, const QString &text);
    bool directionAllowed(char direction) const;
    void freeDayRecords();
    // The account's orders of the day that tasks of the task file sent in an
    // earlier session (the counter reports them again after a restart): listed
    // with their trades as the task's own, and their later reports and trades
    // follow them. The traded volume they already had is in the task's day
    // figures, which came back with the task file.
    void adoptDayOrders();
    // Stops a running task that may not run, with the line in the logs and a message.
    void refuseRun(const MYLATTICEENGINEORDAPI::GridOrdTaskField &task, const QString &line);

    void writeTaskFile(bool onlyIfChanged);

    MYLATTICEENGINEORDAPI::LatticeEngineOrdApi *m_api = nullptr;
    GridOrderSpi *m_spi = nullptr;
    // What the task file was last saved with.
    QByteArray m_savedTasks;
    bool m_tasksSaved = false;
    QTimer *m_refreshTimer = nullptr;
    QTimer *m_autoStartStopTimer = nullptr;
    QTimer *m_unsubscribeTimer = nullptr;
    QMap<QString, double> m_latestPrices;
    QSet<QString> m_subscribedKeys;
    std::map<std::string, MYLATTICEENGINEORDAPI::GridOrdOrderField *> m_orderCopies;
    QList<MYLATTICEENGINEORDAPI::GridOrdOrderField *> m_orderRows;
    QMap<QString, MYLATTICEENGINEORDAPI::GridOrdTradeField *> m_tradeRecords;
    QList<MYLATTICEENGINEORDAPI::GridOrdTradeField *> m_tradeRows;
    std::unordered_set<std::string> m_changedOrderKeys;
    QMap<QString, std::string> m_fsoKeyByOrderKey;
    // Trades that came before their order's report, by exchange order id;
    // only those whose order the account does not know yet.
    QMultiMap<QString, QString> m_pendingTrades;
    // By exchange order id, what an adopted order had traded that no trade row
    // has shown yet: trades up to it are listed without being counted again.
    QHash<QString, int> m_tradedBeforeAdoption;
    QStringList m_logLines;
    // The run (its start stamp) of each task refuseRun stopped last.
    QHash<int, qint64> m_refusedRuns;
};

// The variants of the two account kinds.
class LADDERDESK_EXPORT ServiceGridOrderKplStock : public ServiceGridOrder
{
    Q_OBJECT
public:
    ServiceGridOrderKplStock(int accountId, QObject *parent);
    ~ServiceGridOrderKplStock() override;

protected:
    int vReqGridOrdOrderInsert(MYLATTICEENGINEORDAPI::GridOrdOrderField *order) override;
    int vReqGridOrdOrderAction(MYLATTICEENGINEORDAPI::GridOrdOrderActionField *cancel) override;
    std::string vUpdateGOOrder(QString orderKey) override;
    bool vIsForeignOrder(QString orderKey) override;
    std::string vNewGOTrade(QString tradeKey, QString *orderSysID) override;
};

class LADDERDESK_EXPORT ServiceGridOrderKplCredit : public ServiceGridOrder
{
    Q_OBJECT
public:
    ServiceGridOrderKplCredit(int accountId, QObject *parent);
    ~ServiceGridOrderKplCredit() override;

protected:
    int vReqGridOrdOrderInsert(MYLATTICEENGINEORDAPI::GridOrdOrderField *order) override;
    int vReqGridOrdOrderAction(MYLATTICEENGINEORDAPI::GridOrdOrderActionField *cancel) override;
    std::string vUpdateGOOrder(QString orderKey) override;
    bool vIsForeignOrder(QString orderKey) override;
    std::string vNewGOTrade(QString tradeKey, QString *orderSysID) override;
};

} // namespace LOZ_SC_Space

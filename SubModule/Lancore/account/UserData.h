#pragma once
// The store of one logged-in account (one object per account and trader
// node line) and the hub between the platform libraries and the panels.
// Abstract: each account kind derives its own store.
#include "common/LanTypes.h"
#include "common/LancoreExport.h"
#include "shell/NodeLineInfoField.h"

#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <mutex>

namespace LOZ_SC_Space {

class ServiceStrategyBase;

class LANCORE_EXPORT UserData : public QObject
{
    Q_OBJECT
public:
    explicit UserData(ApiType type);
    ~UserData() override;

    // Numbers the accounts of the run; the first account gets 1.
    static int globaluserdataID;

    // Program folder under which every account file lives
    // (WindowManager::programDirectory).
    static QString programFolder();
    // "stock", "credit", "option", or empty for another kind.
    static QString ParseApiTypeName(int apiType);

    // Run by the registry right after construction.
    virtual void initPostConstructor();
    // Terminal information sent with the trader login.
    virtual QString vGetTerminalInfo() = 0;

    // Identity and login.
    int getUserDataID() const { return nUserDataID; }
    ApiType getApiType() const { return eApiType; }
    QString getLoginUserID() const { return strLoginUserID; }
    void setLoginUserID(const QString &id) { strLoginUserID = id; }
    QString getLoginPW() const { return strLoginPW; }
    void setLoginPW(const QString &pw) { strLoginPW = pw; }
    int getEnvironmentType() const { return nEnvironmentType; }
    QString GetIPDorvane() const { return strDorvaneIP; }
    int GetPortDorvane() const { return nDorvanePort; }
    void setDorvaneAddress(const QString &host, int port);
    QStringList getMonitorAccountList() const { return listMonitorAccount; }
    QString getDefaultInvestorID() const { return strDefaultInvestorID; }
    // Node id of the trader line in use.
    QString getTDNodeID() const { return nodeTD.NodeID; }

    // Counters (atomic; the first value after construction or reset is 1).
    int GetNextReqID();
    int GetCurReqID() const;
    void resetReqID();
    int GetNextOrderRef();
    void resetOrderRef();
    int GetNextStgyLocalOrderID();
    void resetStgyLocalOrderID();
    int GetNextStgyLocalTradeID();
    void resetStgyLocalTradeID();

    // State flags.
    bool getIsChangeTDAddress() const { return bIsChangeTDAddress; }
    void setIsChangeTDAddress(bool v) { bIsChangeTDAddress = v; }
    bool getIsChangeMDAddress() const { return bIsChangeMDAddress; }
    void setIsChangeMDAddress(bool v) { bIsChangeMDAddress = v; }
    bool getIsTDConnected() const { return bIsTDConnected; }
    bool getIsMDConnected() const { return bIsMDConnected; }
    bool getIsLZVAConnected() const { return bIsLZVAConnected; }
    bool getIsTDLoginNow() const { return bIsTDLoginNow; }
    bool getIsMDLoginNow() const { return bIsMDLoginNow; }
    bool getIsLZVALoginNow() const { return bIsLZVALoginNow; }
    bool getIsTDLoginOnce() const { return bIsTDLoginOnce; }
    void setIsTDLoginOnce(bool v) { bIsTDLoginOnce = v; }
    bool getIsMDLoginOnce() const { return bIsMDLoginOnce; }
    void setIsMDLoginOnce(bool v) { bIsMDLoginOnce = v; }
    bool getIsInitProcess() const { return bIsInitProcess; }
    void setIsInitProcess(bool v) { bIsInitProcess = v; }
    bool getIsNeedInitTD() const { return bIsNeedInitTD; }
    void setIsNeedInitTD(bool v) { bIsNeedInitTD = v; }
    bool getQryingAllSecurity() const { return bQryingAllSecurity; }
    void setQryingAllSecurity(bool v) { bQryingAllSecurity = v; }
    bool getIsAllSecInfoQryFinishedOnce() const { return bIsAllSecInfoQryFinishedOnce; }
    bool getIsResumeMode() const { return bTradesQueriedOnce && bReturnSinceQuery; }
    void setIsAutoReReqLoginON(bool v) { bIsAutoReReqLoginON = v; }

    // Strategy services by kind (4 scheduled, 5 iceberg, 6 grid, 7 trigger);
    // not owned.
    void SetServiceStgy(int kind, ServiceStrategyBase *service);
    ServiceStrategyBase *GetServiceStgy(int kind) const;

    // Locks; recursive like the critical sections they stand for.
    std::recursive_mutex &getCS_InsertCancelOrder_OrderRef() { return csInsertCancelOrderOrderRef; }
    std::recursive_mutex &getCS_Stgy_OrderInfo() { return csStgyOrderInfo; }
    std::recursive_mutex &getCS_Stgy_OrderStrategyType() { return csStgyOrderStrategyType; }
    std::recursive_mutex &getCS_Stgy_DetailedOrderInfo() { return csStgyDetailedOrderInfo; }
    std::recursive_mutex &getCS_Stgy_ListStgyOrderInfo() { return csStgyListStgyOrderInfo; }

    // Files and folders of the kind and the account; the getters create the
    // folders they name. The account folder is "<login user id>_<trader
    // node id>"; ids that are not safe path elements give an empty path.
    QString getBasketFilePath();
    QString getConfigFilePath();
    QString getSecInfoDirPath();
    QString getSecInfoDatFilePath();
    QString getSecInfoTxtFilePath();
    QString getBrokerCreditSecurityDatFilePath();
    QString getStgyDirPath();
    QString getStgyTwapFilePath();
    QString getStgyPovFilePath();
    QString getLayoutDirectory();
    QString getSubWinJsonFilePath();
    QString getTableHeaderDirectory();
    QString getTableHeaderFilePath();
    QString getAddrSpeedTestExeDir();
    // Copies the kind's template layout into a new account's folder.
    void PreProcessLayoutFolder();

protected:
    // Takes the next account identifier of the run.
    static int generateID();
    QString kindDataDir(const QString &firstLevel);
    QString accountFolderName() const;

    int nUserDataID = 0;
    ApiType eApiType;
    QString strLoginUserID;
    QString strLoginPW;
    QString strNewPW;
    int nEnvironmentType = 1;
    QString strDorvaneIP;
    int nDorvanePort = 9002;
    QStringList listMonitorAccount;
    QString strDefaultInvestorID;

    // Every node line known to the login, and the lines in use.
    QMap<QString, NodeLineInfoField> mpNodeLineInfo;
    NodeLineInfoField nodeTD;
    NodeLineInfoField nodeMD;
    NodeLineInfoField nodeLZVA;
    NodeLineInfoField nodeEMDSH;
    NodeLineInfoField nodeEMDSZ;

    bool bIsChangeTDAddress = false;
    bool bIsChangeMDAddress = false;
    bool bIsTDConnected = false;
    bool bIsMDConnected = false;
    bool bIsLZVAConnected = false;
    bool bIsTDLoginNow = false;
    bool bIsMDLoginNow = false;
    bool bIsLZVALoginNow = false;
    bool bIsTDLoginOnce = false;
    bool bIsMDLoginOnce = false;
    bool bLZVALoginOnce = false;
    bool bIsInitProcess = false;
    bool bIsNeedInitTD = false;
    bool bQryingAllSecurity = false;
    bool bIsAllSecInfoQryFinishedOnce = false;
    bool bTradesQueriedOnce = false;
    bool bReturnSinceQuery = false;
    bool bNeedQryTradingAccount = false;
    bool bNeedQryPosition = false;
    bool bIsAutoReReqLoginON = false;

    QMap<int, ServiceStrategyBase *> mpServiceStgy;

    std::atomic<int> nReqID{0};
    std::atomic<int> nOrderRef{0};
    std::atomic<int> nStgyLocalOrderID{0};
    std::atomic<int> nStgyLocalTradeID{0};
    std::atomic<int> nDorvaneReqID{0};

    // Dorvane request ids: continue at 1 after passing INT_MAX.
    unsigned int GetNextDorvaneReqID();

    std::recursive_mutex csInsertCancelOrderOrderRef;
    std::recursive_mutex csStgyOrderInfo;
    std::recursive_mutex csStgyOrderStrategyType;
    std::recursive_mutex csStgyDetailedOrderInfo;
    std::recursive_mutex csStgyListStgyOrderInfo;
};

} // namespace LOZ_SC_Space

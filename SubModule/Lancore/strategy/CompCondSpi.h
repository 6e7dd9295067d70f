#pragma once
// The callback object an account hands to its compound-condition engine
// (ComboEngine). The engine calls it from its worker thread and from the
// threads that call the engine. Answers are copies taken under the account
// store's locks; requests to the store are handed to the GUI thread; task
// notifications become Qt signals; orders, cancels and log lines are posted
// as events to the account's compound-condition service.

#include "common/LancoreExport.h"
#include "strategy/TwapPovSpi.h"

#include "ComboEngineApi.h"

#include <QMetaType>
#include <QObject>

#include <chrono>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

Q_DECLARE_METATYPE(std::unordered_set<int>)

namespace LOZ_SC_Space {

class UserData;

class LANCORE_EXPORT CompCondSpi : public QObject, public MYCOMBOENGINEAPI::ComboEngineSpi
{
    Q_OBJECT
public:
    explicit CompCondSpi(int udID);
    ~CompCondSpi() override;

    MYCOMBOENGINEAPI::ComboEngineSpi *engineInterface() { return this; }

    MIRULEV1API::CMIRUMkplMarketDataField *CompCondGetMarketData(std::string securityKey) override;
    LZVALUEADDPROAPI::CLZVDFundsFlowMarketDataField *CompCondGetFundsFlowMarketData(std::string securityKey) override;
    double CompCondGetCirculationStock(std::string securityKey) override;
    double CompCondGetAverageTradedVolumePerMinuteLast5Days(std::string securityKey) override;
    void CompCondGetSecurityKey(char *securityID, char exchangeID, int size, char *out) override;
    bool CompCondGetSecurityInfo(const std::string &securityKey, MYCOMBOENGINEAPI::MyCompCondSecInfo *info) override;
    void CompCondSubscribeIndex(const std::map<std::string, MYCOMBOENGINEAPI::CompCondSubIndexSet> &subs) override;
    void CompCondUnSubscribeIndex(const std::map<std::string, MYCOMBOENGINEAPI::CompCondSubIndexSet> &subs) override;
    void CompCondQryAdditionalData(
        const std::map<std::string, MYCOMBOENGINEAPI::CompCondRealTimeIndicator> &data) override;
    void CompCondRtnMainTaskAdded(int mainTaskID) override;
    void CompCondRtnMainTaskChanged(int mainTaskID) override;
    void CompCondRtnSubTaskChanged(int mainTaskID, std::unordered_set<int> subTaskIDs) override;
    void CompCondRtnMainTaskDeleted() override;
    void RspText(char *text) override;
    void RspLogInsert(char *text) override;
    void RspMessageBox(char *text) override;
    void RspPostMessage(int type, uint64_t value) override;

    // A figure unknown to the store is asked for at most once in this time.
    static constexpr int FetchIntervalMs = 30000;

    int m_udID = -1;
    UserData *m_pUserData = nullptr;
    int m_apiType = 0;

signals:
    void signalRtnMainTaskAdded(int maintaskID);
    void signalRtnMainTaskChanged(int maintaskID);
    void signalRtnSubTaskChanged(int maintaskID, std::unordered_set<int> allsubtaskID);
    void signalRtnMainTaskDeleted();

private:
    enum class Figure { FloatShares, AverageVolume };
    // The store's value of a figure, or 0 after asking for it.
    double figure(Figure which, const std::string &securityKey, bool fetch);
    // Hands the query for a figure to the GUI thread, unless it went out
    // within the fetch interval.
    void fetch(Figure which, const QString &securityKey);
    void passIndexes(const std::map<std::string, MYCOMBOENGINEAPI::CompCondSubIndexSet> &subs, bool subscribe);

    StrategyEngineCallbacks m_callbacks;
    std::mutex m_fetchMutex;
    std::unordered_map<std::string, std::chrono::steady_clock::time_point> m_lastFetch;
};

} // namespace LOZ_SC_Space

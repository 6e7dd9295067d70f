#pragma once
// Keeps an account's market-data trigger conditions, feeds each quote of a
// subscribed security to its conditions and reports a firing through
// UserData::signal_MDConditionTriggered. Lives on a thread of its own; the
// two requests run on the caller's thread and hand their work over by queued
// signals.

#include "account/MySecurityInfo.h"
#include "common/LancoreExport.h"
#include "marketdata/MergedMarketDataField.h"
#include "strategy/MDTrigCondRecords.h"

#include "MiruLev1Api.h"
#include "VaEMdApi.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

namespace LOZ_SC_Space {

class UserData;
class MDTriggerCondition;

class LANCORE_EXPORT MDTriggerConditionManager : public QObject
{
    Q_OBJECT
public:
    using ConditionMaker = std::function<MDTriggerCondition *(UserData *, MDTriggerConditionManager *,
                                                              std::shared_ptr<ReqSubMDTrigCondField>)>;
    // Each condition kind announces how it is built; a subscription of a kind
    // without a maker is refused.
    static void registerConditionKind(int conditionType, ConditionMaker maker);
    static bool isKnownConditionKind(int conditionType);

    explicit MDTriggerConditionManager(UserData *userData);
    ~MDTriggerConditionManager() override;

    // 0 accepted (RegisterID set), -997 refused.
    int ReqSubMDTriggerCondition(std::shared_ptr<ReqSubMDTrigCondField> field);
    int ReqUnsubMDTriggerCondition(std::shared_ptr<ReqUnsubMDTrigCondField> field);

    // For the conditions, on the manager's thread.
    QString tradingDay() const { return m_tradingDay; }
    // A copy of the cached security information of a key; false when none.
    bool securityInfo(const QString &key, MySecurityInfo &out) const;

signals:
    void signal_ReqSubMDTriggerCondition(std::shared_ptr<ReqSubMDTrigCondField> field);
    void signal_ReqUnsubMDTriggerCondition(std::shared_ptr<ReqUnsubMDTrigCondField> field);

public slots:
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_MDConnectionState(bool isConnected, int reason);
    void slot_UpdateAllSecurity();
    void slot_ReqSubMDTriggerCondition(const std::shared_ptr<ReqSubMDTrigCondField> &field);
    void slot_ReqUnsubMDTriggerCondition(const std::shared_ptr<ReqUnsubMDTrigCondField> &field);
    void slot_RtnMergedMarketData(const std::shared_ptr<MergedMarketDataField> &md);
    void slot_RtnCompleteMarketDataLev1(const std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField> &md);
    void slot_RtnCompleteMarketDataLev2(const std::shared_ptr<VAEMDAPI::VaEnhancedMarketDataField> &md);

private:
    enum class Feed { Merged, Level };
    bool CheckSubscription(const std::shared_ptr<ReqSubMDTrigCondField> &field);
    bool RefreshSecurityInfo(const QString &key, bool logFailure, const std::shared_ptr<ReqSubMDTrigCondField> &field);
    void ConnectMarketData(Feed feed);
    void DisconnectMarketData(Feed feed);
    void RemoveRegistration(int id);
    template <class Record, class Offer>
    void DispatchMarketData(Feed feed, const QString &key, Offer offer);

    UserData *m_pUserData = nullptr;
    std::atomic<int> m_nextRegisterID{0};
    std::unordered_map<int, std::unique_ptr<MDTriggerCondition>> m_mapConditions;
    std::unordered_map<std::string, std::set<int>> m_mapKeysMerged;
    std::unordered_map<std::string, std::set<int>> m_mapKeysLevel;
    mutable std::mutex m_secInfoMutex;   // m_mapSecInfo: caller's thread and the manager's
    std::unordered_map<std::string, MySecurityInfo> m_mapSecInfo;
    QString m_tradingDay;
};

} // namespace LOZ_SC_Space

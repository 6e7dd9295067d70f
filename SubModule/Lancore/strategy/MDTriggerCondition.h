#pragma once
// Base of the market-data trigger conditions that MDTriggerConditionManager
// creates, feeds and deletes on its own thread. A condition watches the
// quotes of one security and answers, quote by quote, whether it fired.

#include "common/LancoreExport.h"
#include "marketdata/MergedMarketDataField.h"
#include "strategy/MDTrigCondRecords.h"

#include "MiruLev1Api.h"
#include "MyStrategyBaseApi.h"
#include "VaEMdApi.h"

#include <QObject>
#include <QString>

#include <memory>

namespace LOZ_SC_Space {

class UserData;
class MDTriggerConditionManager;

class LANCORE_EXPORT MDTriggerCondition : public QObject
{
    Q_OBJECT
public:
    MDTriggerCondition(UserData *userData, MDTriggerConditionManager *manager,
                       std::shared_ptr<ReqSubMDTrigCondField> subscription);
    ~MDTriggerCondition() override;

    // Forgets every evaluation state and the held records.
    virtual void Reset() = 0;
    // Each evaluates one record; true when the condition fired, text then
    // describing why.
    virtual bool OnRtnMarketDataLev2(std::shared_ptr<VAEMDAPI::VaEnhancedMarketDataField> md, QString &text) = 0;
    virtual bool OnRtnMarketDataLev1(std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField> md,
                                     QString &text) = 0;
    virtual bool OnRtnMergedMarketData(std::shared_ptr<MergedMarketDataField> md, QString &text) = 0;

    std::shared_ptr<ReqSubMDTrigCondField> GetSubscription() const { return m_pSubscription; }
    bool UsesMergedMD() const { return m_useMergedMD != 0; }
    QString GetSecurityKey() const { return m_securityKey; }
    bool IsOnce() const { return !m_pSubscription || m_pSubscription->IsOnce != 0; }
    std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField> GetTriggerMD() const { return m_pTriggerMD; }

protected:
    UserData *m_pUserData = nullptr;
    MDTriggerConditionManager *m_pManager = nullptr;
    std::shared_ptr<ReqSubMDTrigCondField> m_pSubscription;
    QString m_securityKey;
    int m_useMergedMD = 1;
    std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField> m_pLev1MD;
    std::shared_ptr<VAEMDAPI::VaEnhancedMarketDataField> m_pLev2MD;
    std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField> m_pTriggerMD;
    int32_t m_lev1UpdateTime = 0;
};

} // namespace LOZ_SC_Space

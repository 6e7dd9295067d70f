#pragma once
// The limit-up sealed-order decrease condition (kind 1): a security sealed at
// its upper limit whose best bid volume (the sealed volume) shrinks to or
// below a threshold fires; optionally also the opening of the seal. Level-1
// records fire on one decrease after an observation at the limit; enhanced
// records on three strictly falling observations in a row. All comparisons
// are in shares. Created, fed and deleted by MDTriggerConditionManager on its
// thread.

#include "strategy/MDTriggerCondition.h"

#include <cstdint>

namespace LOZ_SC_Space {

struct MySecurityInfo;

class LANCORE_EXPORT MDTriggerCondition_ULP_VolDec : public MDTriggerCondition
{
    Q_OBJECT
public:
    MDTriggerCondition_ULP_VolDec(UserData *userData, MDTriggerConditionManager *manager,
                                  std::shared_ptr<ReqSubMDTrigCondField> subscription);
    ~MDTriggerCondition_ULP_VolDec() override;

    // Makes the manager build this condition for kind 1 (done when the
    // library loads; tests that replace the kind call it again).
    static void registerKind();

    void Reset() override;
    bool OnRtnMarketDataLev2(std::shared_ptr<VAEMDAPI::VaEnhancedMarketDataField> md, QString &text) override;
    bool OnRtnMarketDataLev1(std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField> md, QString &text) override;
    bool OnRtnMergedMarketData(std::shared_ptr<MergedMarketDataField> md, QString &text) override;

    // The threshold in shares for the upper limit it was computed for; -1
    // before it is.
    int64_t thresholdShares() const { return m_thresholdShares; }

    // Shares of a volume the platform reports (trading units for Shanghai
    // bonds and repos); -1 when it cannot be told.
    static int64_t sharesOfVolume(int64_t volume, const MySecurityInfo &info);
    // Shares of a threshold in trading units (100 for STAR-board and Beijing
    // stocks); -1 when it cannot be told.
    static int64_t sharesOfUnits(int64_t units, const MySecurityInfo &info);

private:
    struct Observation
    {
        int64_t rawVolume = 0;
        int64_t shares = 0;
        int32_t lev1Time = 0;
        int32_t lev2Time = 0;
    };

    bool PrepareThreshold(const MIRULEV1API::CMIRUMkplMarketDataField &l1);
    bool EvaluateL1(QString &text, bool &reset);
    bool EvaluateL2(QString &text, bool &reset);
    void BuildTriggerMD(int source);
    bool securityInfo(MySecurityInfo &out) const;
    int32_t heldLev2Time() const;

    QString m_name;
    int m_reopenTrigger = 0;
    int m_thresholdMode = 4;
    double m_thresholdVolume = -1.0;
    double m_thresholdAmount = -1.0;
    double m_limitPrice = -1.0;
    int64_t m_thresholdShares = -1;
    bool m_l1Armed = false;
    Observation m_l1Prev;
    Observation m_l2History[2];
    int m_l2Count = 0;
};

} // namespace LOZ_SC_Space

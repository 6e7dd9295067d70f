/*
 * Judges quotes against a sealed upper limit and fills a market-data snapshot when the condition
 * fires. A level-1 record is held and checked by EvaluateL1. An enhanced record goes to
 * EvaluateL2, which takes the limit price, phase and trading day from the held level-1 record, so
 * no enhanced record can fire before a level-1 record has come in. Both evaluators go through
 * PrepareThreshold and share its cached limit and threshold, but keep separate observations. When
 * the inputs cannot be used they ask for Reset, which clears both paths at once.
 */
#include "strategy/MDTriggerCondition_ULP_VolDec.h"

#include "account/MySecurityInfo.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "strategy/MDTriggerConditionManager.h"

#include <QDebug>

#include <cmath>
#include <cstring>

namespace LOZ_SC_Space {

namespace {

// Tolerance for comparing prices held as doubles; it also serves as the smallest upper limit
// PrepareThreshold accepts, so a limit of 0 is refused before it is used as a divisor.
constexpr double kPriceEps = 0.000001;

bool samePrice(double a, double b)
{
    return std::fabs(a - b) < kPriceEps;
}

// Nothing reads this constant; its initialiser is there for the side effect of registering the
// kind when the library's statics are set up.
[[maybe_unused]] const bool kMDTriggerCondition_ULP_VolDecRegistered = [] {
    MDTriggerCondition_ULP_VolDec::registerKind();
    return true;
}();

} // namespace

void MDTriggerCondition_ULP_VolDec::registerKind()
{
    MDTriggerConditionManager::registerConditionKind(
        1, [](UserData *ud, MDTriggerConditionManager *m, std::shared_ptr<ReqSubMDTrigCondField> f) {
            return new MDTriggerCondition_ULP_VolDec(ud, m, std::move(f));
        });
}

// ParamF[1] decides how ParamD[0] is read: nonzero makes it a volume in trading units (mode 1),
// zero makes it an amount in units of 10,000 (mode 4). The value of the mode not chosen stays -1.
MDTriggerCondition_ULP_VolDec::MDTriggerCondition_ULP_VolDec(UserData *userData, MDTriggerConditionManager *manager,
                                                             std::shared_ptr<ReqSubMDTrigCondField> subscription)
    : MDTriggerCondition(userData, manager, std::move(subscription)), m_name(QStringLiteral("涨停板封单量减少卖出"))
{
    qDebug() << "MDTriggerCondition_ULP_VolDec";
    m_useMergedMD = 0;
    if (m_pSubscription) {
        m_reopenTrigger = m_pSubscription->ParamF[0];
        m_thresholdMode = m_pSubscription->ParamF[1] != 0 ? 1 : 4;
        m_thresholdVolume = m_thresholdMode == 1 ? m_pSubscription->ParamD[0] : -1.0;
        m_thresholdAmount = m_thresholdMode == 4 ? m_pSubscription->ParamD[0] : -1.0;
    }
}

MDTriggerCondition_ULP_VolDec::~MDTriggerCondition_ULP_VolDec()
{
    qDebug() << "~MDTriggerCondition_ULP_VolDec";
}

// With a quantityDivisor of 10, a reported 500 of a Shanghai bond becomes 5000 shares, while 500
// of a stock stays 500. The evaluators skip a record whose volume comes back as -1.
int64_t MDTriggerCondition_ULP_VolDec::sharesOfVolume(int64_t volume, const MySecurityInfo &info)
{
    if (volume < 0)
        return -1;
    if (info.isSHBond || info.isSHRepo)
        return info.quantityDivisor > 0 ? volume * info.quantityDivisor : -1;
    return volume;
}

// The two boards with the fixed 100 do not look at quantityDivisor, so they convert even when it
// is 0. A result of -1 keeps the threshold unprepared.
int64_t MDTriggerCondition_ULP_VolDec::sharesOfUnits(int64_t units, const MySecurityInfo &info)
{
    if (units < 0)
        return -1;
    if (info.isSHKCStock || info.isBJStock)
        return units * 100;
    return info.quantityDivisor > 0 ? units * info.quantityDivisor : -1;
}

// Asked afresh for each evaluation, so the conversion of a bid volume follows the manager's
// current cache. Use out only when this returns true.
bool MDTriggerCondition_ULP_VolDec::securityInfo(MySecurityInfo &out) const
{
    return m_pManager && m_pManager->securityInfo(m_securityKey, out);
}

int32_t MDTriggerCondition_ULP_VolDec::heldLev2Time() const
{
    return m_pLev2MD ? m_pLev2MD->UpdateTime : 0;
}

// Drops what was learnt from quotes but keeps the subscription's parameters and the last trigger
// snapshot. The limit and threshold go back to -1 so that PrepareThreshold computes them again.
// The history entries may stay as they are, since a count of 0 hides them.
void MDTriggerCondition_ULP_VolDec::Reset()
{
    m_limitPrice = -1.0;
    m_thresholdShares = -1;
    m_pLev1MD.reset();
    m_lev1UpdateTime = 0;
    m_l1Prev = Observation();
    m_l1Armed = false;
    m_pLev2MD.reset();
    m_l2Count = 0;
}

// Checks that the level-1 record can be judged, then makes sure m_thresholdShares matches its
// upper limit. A false result leads the evaluators to a reset, so an observation from before an
// interruption of continuous trading is not compared with one from after it.
bool MDTriggerCondition_ULP_VolDec::PrepareThreshold(const MIRULEV1API::CMIRUMkplMarketDataField &l1)
{
    if (!Util::JudgeMDStatusContinous(l1.TradingPhase))
        return false;
    const QString day = QString::fromLatin1(l1.TradingDay, int(strnlen(l1.TradingDay, sizeof l1.TradingDay))).trimmed();
    if (!m_pManager || day != m_pManager->tradingDay())
        return false;
    MySecurityInfo info;
    if (!securityInfo(info) || info.furtherInteger == 0)
        return false;
    if (l1.UpperLimitPrice < kPriceEps)
        return false;
    // The threshold is reused while the limit stays the same. The second test matters after a
    // failed conversion: the limit is already stored then, but the -1 makes the next record try
    // again.
    if (samePrice(l1.UpperLimitPrice, m_limitPrice) && m_thresholdShares >= 0)
        return true;
    m_limitPrice = l1.UpperLimitPrice;
    // An amount of 500 at a limit of 11.00 gives 500 * 10000 / 11 = 454545.45, cut to 454545
    // shares.
    if (m_thresholdMode == 4)
        m_thresholdShares = int64_t(std::trunc(m_thresholdAmount * 10000.0 / l1.UpperLimitPrice));
    else
        m_thresholdShares = sharesOfUnits(int64_t(std::trunc(m_thresholdVolume)), info);
    return m_thresholdShares >= 0;
}

bool MDTriggerCondition_ULP_VolDec::OnRtnMarketDataLev1(std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField> md,
                                                        QString &text)
{
    if (closing() || !md || !m_pSubscription)
        return false;
    const int t = Util::ConvertXMDUpdateTimeToInt(
        std::string_view(md->UpdateTime, strnlen(md->UpdateTime, sizeof md->UpdateTime)), md->UpdateMillisec);
    // Checked before the record is stored, so a quote outside the time window leaves the held
    // record, the observations and the threshold untouched.
    if (t < m_pSubscription->TimeStart || t > m_pSubscription->TimeEnd)
        return false;
    m_pLev1MD = std::move(md);
    m_lev1UpdateTime = t;
    bool reset = false;
    const bool fired = EvaluateL1(text, reset);
    if (fired)
        BuildTriggerMD(1);
    // A firing and a reset exclude each other: the evaluators set reset only on a path that
    // returns false.
    if (reset)
        Reset();
    return fired;
}

// Compares each record at the limit with the one before it. With a threshold of 1000 shares, 5000
// only arms the check, 3000 replaces it as the previous value, and 900 fires because it is both
// smaller than 3000 and within the threshold. A run of 900, 900 does not fire, but 900, 800 does.
bool MDTriggerCondition_ULP_VolDec::EvaluateL1(QString &text, bool &reset)
{
    MySecurityInfo info;
    if (closing() || !m_pLev1MD || !PrepareThreshold(*m_pLev1MD) || !securityInfo(info)) {
        reset = true;
        return false;
    }
    const MIRULEV1API::CMIRUMkplMarketDataField &l1 = *m_pLev1MD;
    const bool atLimit = samePrice(l1.UpperLimitPrice, l1.BidPrice1);
    auto describe = [&](const char *what) {
        const QString detail = QStringLiteral("%1: [p:%2, v:%3, L1:%4, L2:%5], pre: [v:%6, L1:%7, L2:%8]")
                                   .arg(QString::fromUtf8(what), QString::number(l1.BidPrice1, 'f', 3))
                                   .arg(l1.BidVolume1)
                                   .arg(m_lev1UpdateTime)
                                   .arg(heldLev2Time())
                                   .arg(m_l1Prev.rawVolume)
                                   .arg(m_l1Prev.lev1Time)
                                   .arg(m_l1Prev.lev2Time);
        // The two-argument arg fills both places in one pass, so a percent sign inside the detail
        // is not taken for a placeholder.
        text = QStringLiteral("[%1] 条件触发L1。%2").arg(m_name, detail);
    };
    if (atLimit) {
        const int64_t v = sharesOfVolume(l1.BidVolume1, info);
        if (v < 0)
            return false;
        if (m_l1Armed && v < m_l1Prev.shares && v <= m_thresholdShares) {
            describe("封单量减少");
            // Disarmed after a firing, so the next record at the limit only arms again and cannot
            // fire by itself.
            m_l1Armed = false;
            return true;
        }
        // Stored for a rising volume too: the comparison is with the latest usable record, not
        // with the highest volume seen.
        m_l1Prev = Observation{l1.BidVolume1, v, m_lev1UpdateTime, heldLev2Time()};
        m_l1Armed = true;
        return false;
    }
    // Being armed means the previous usable record was at the limit, so a security that was not
    // sealed does not count as opened.
    if (m_l1Armed && m_reopenTrigger) {
        describe("涨停开板");
        m_l1Armed = false;
        return true;
    }
    m_l1Armed = false;
    return false;
}

bool MDTriggerCondition_ULP_VolDec::OnRtnMarketDataLev2(std::shared_ptr<VAEMDAPI::VaEnhancedMarketDataField> md,
                                                        QString &text)
{
    if (closing() || !md || !m_pSubscription)
        return false;
    const int t = md->UpdateTime;
    if (t < m_pSubscription->TimeStart || t > m_pSubscription->TimeEnd)
        return false;
    m_pLev2MD = std::move(md);
    bool reset = false;
    const bool fired = EvaluateL2(text, reset);
    if (fired)
        BuildTriggerMD(2);
    if (reset)
        Reset();
    return fired;
}

// Keeps up to two falling observations and lets the third fire. With a threshold of 1000 shares,
// 5000, 3000, 900 fires on 900. After 5000, 3000, 2000 the pair moves on to 3000, 2000 and a
// following 900 fires. After 5000, 3000, 4000 the run starts again from 4000 alone.
bool MDTriggerCondition_ULP_VolDec::EvaluateL2(QString &text, bool &reset)
{
    MySecurityInfo info;
    if (closing() || !m_pLev1MD || !m_pLev2MD || !PrepareThreshold(*m_pLev1MD) || m_l2Count > 2
        || !securityInfo(info)) {
        reset = true;
        return false;
    }
    const VAEMDAPI::VaEnhancedMarketDataField &l2 = *m_pLev2MD;
    const bool atLimit = samePrice(m_pLev1MD->UpperLimitPrice, l2.BidPrice1);
    auto describe = [&](const char *what) {
        QString detail = QStringLiteral("%1: [p:%2, v:%3, L1:%4, L2:%5]")
                             .arg(QString::fromUtf8(what), QString::number(l2.BidPrice1, 'f', 3))
                             .arg(l2.BidVolume1)
                             .arg(m_lev1UpdateTime)
                             .arg(l2.UpdateTime);
        for (int i = 0; i < m_l2Count; ++i)
            detail += QStringLiteral(", his%1: [v:%2, L1:%3, L2:%4]")
                          .arg(i)
                          .arg(m_l2History[i].rawVolume)
                          .arg(m_l2History[i].lev1Time)
                          .arg(m_l2History[i].lev2Time);
        text = QStringLiteral("[%1] 条件触发L2。%2").arg(m_name, detail);
    };
    if (atLimit) {
        const int64_t v = sharesOfVolume(l2.BidVolume1, info);
        if (v < 0)
            return false;
        const Observation obs{l2.BidVolume1, v, m_lev1UpdateTime, l2.UpdateTime};
        const int n = m_l2Count;
        const int64_t w = n > 0 ? m_l2History[n - 1].shares : 0;
        // The test for n == 0 is needed beside v > w: w is 0 without history, and a first volume
        // of 0 would otherwise pass for a repeat and not be recorded.
        if (n == 0 || v > w) {
            m_l2History[0] = obs;
            m_l2Count = 1;
            return false;
        }
        // An unchanged volume neither extends nor breaks the run.
        if (v == w)
            return false;
        if (n == 1) {
            m_l2History[1] = obs;
            m_l2Count = 2;
            return false;
        }
        // Only the newest of the three volumes is held against the threshold; the older two just
        // have to be falling.
        if (v > m_thresholdShares) {
            m_l2History[0] = m_l2History[1];
            m_l2History[1] = obs;
            return false;
        }
        // The text lists the history up to m_l2Count, so it has to be built before the count is
        // cleared.
        describe("封单量减少");
        m_l2Count = 0;
        return true;
    }
    bool fired = false;
    if (m_l2Count > 0 && m_reopenTrigger) {
        describe("涨停开板");
        fired = true;
    }
    // Any record away from the limit ends the run, whether or not the opening fires.
    m_l2Count = 0;
    return fired;
}

// This kind works on level-1 and enhanced records only, so merged data is ignored.
bool MDTriggerCondition_ULP_VolDec::OnRtnMergedMarketData(std::shared_ptr<MergedMarketDataField>, QString &)
{
    return false;
}

// Fills one snapshot object that is allocated at the first firing and overwritten by later ones.
// Level-1 values form the base for both sources.
void MDTriggerCondition_ULP_VolDec::BuildTriggerMD(int source)
{
    if (!m_pLev1MD)
        return;
    if (!m_pTriggerMD) {
        m_pTriggerMD = std::make_shared<MYSTRATEGYBASEAPI::MyMarketDataField>();
        std::memset(m_pTriggerMD.get(), 0, sizeof(MYSTRATEGYBASEAPI::MyMarketDataField));
    }
    MYSTRATEGYBASEAPI::MyMarketDataField &d = *m_pTriggerMD;
    const MIRULEV1API::CMIRUMkplMarketDataField &l = *m_pLev1MD;
    // Clearing first and copying at most size - 1 bytes keeps the text terminated; the trading day
    // below is handled the same way.
    std::memset(d.SecurityID, 0, sizeof d.SecurityID);
    std::memcpy(d.SecurityID, l.SecurityID, strnlen(l.SecurityID, sizeof d.SecurityID - 1));
    d.ExchangeID = l.ExchangeID;
    d.MDSource = source;
    d.UpdateTimeL1 = m_lev1UpdateTime;
    std::memset(d.TradingDay, 0, sizeof d.TradingDay);
    std::memcpy(d.TradingDay, l.TradingDay, strnlen(l.TradingDay, sizeof d.TradingDay - 1));
    d.RefPrice1 = l.PreClosePrice;
    d.RefPrice2 = l.OpenPrice;
    d.Volume = l.Volume;
    d.Turnover = l.Turnover;
    d.LastPrice = l.LastPrice;
    d.AskPrice5 = l.AskPrice5;
    d.AskPrice4 = l.AskPrice4;
    d.AskPrice3 = l.AskPrice3;
    d.AskPrice2 = l.AskPrice2;
    d.AskPrice1 = l.AskPrice1;
    d.BidPrice1 = l.BidPrice1;
    d.BidPrice2 = l.BidPrice2;
    d.BidPrice3 = l.BidPrice3;
    d.BidPrice4 = l.BidPrice4;
    d.BidPrice5 = l.BidPrice5;
    d.AskVolume5 = l.AskVolume5;
    d.AskVolume4 = l.AskVolume4;
    d.AskVolume3 = l.AskVolume3;
    d.AskVolume2 = l.AskVolume2;
    d.AskVolume1 = l.AskVolume1;
    d.BidVolume1 = l.BidVolume1;
    d.BidVolume2 = l.BidVolume2;
    d.BidVolume3 = l.BidVolume3;
    d.BidVolume4 = l.BidVolume4;
    d.BidVolume5 = l.BidVolume5;
    d.UpperLimitPrice = l.UpperLimitPrice;
    d.LowerLimitPrice = l.LowerLimitPrice;
    d.RefPrice3 = l.AveragePrice;
    d.TradingPhase = l.TradingPhase;
    d.ExtraValue = l.SecurityStatus;
    // For an enhanced firing the totals, last price and best level are replaced by the record that
    // fired. Levels 2 to 5, the limits and the phase remain those of the held level-1 record.
    if (source == 2 && m_pLev2MD) {
        const VAEMDAPI::VaEnhancedMarketDataField &e = *m_pLev2MD;
        d.Volume = e.Volume;
        d.Turnover = e.Turnover;
        d.LastPrice = e.LastPrice;
        d.BidPrice1 = e.BidPrice1;
        d.AskPrice1 = e.AskPrice1;
        d.BidVolume1 = e.BidVolume1;
        d.AskVolume1 = e.AskVolume1;
        d.UpdateTimeL2 = e.UpdateTime;
    }
}

} // namespace LOZ_SC_Space

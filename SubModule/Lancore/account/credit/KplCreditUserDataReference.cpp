// Reference data of the credit store (bond conversions and put-backs, IPOs,
// rights issues) with their search lists, the level-1 and simplified quotes,
// and the account's estimate of market values and floating profits.

#include "account/credit/KplCreditUserData.h"

#include "account/credit/CreditFields.h"
#include "common/PinYinTranslator.h"
#include "marketdata/QuoteKey.h"

#include <cmath>
#include <memory>

using namespace MIRUCREDITAPI;

namespace LOZ_SC_Space {

using credit::fieldText;

namespace {

struct Texts
{
    const char *handler;
    const char *errorPrefix;
    const char *completion;
};

// Prices outside (1e-6, 999999] are no prices.
void cleanPrice(double &v)
{
    if (!(v > 1e-6) || v > 999999)
        v = 0;
}

template <class Record>
QString securityKeyOf(const Record &r)
{
    return Util::GetSecurityKey(fieldText(r.SecurityID), r.ExchangeID);
}

} // namespace

// One reference answer: the record filed under its key, the error logged,
// and on the last answer the completion line and `finish`.
template <class Map, class Record, class Touch, class Finish>
void KplCreditUserData::fileReference(Map &map, Record *record, CMIRUMkplRspInfoField *pRspInfo, bool bIsLast,
                                      const char *handler, const char *errorPrefix, const char *completion,
                                      const QString &key, bool securitiesLock, Touch touch, Finish finish)
{
    if (credit::closing())
        return credit::dropAll(record, pRspInfo);
    if (record) {
        std::unique_ptr<StoreWriteLock> lock;
        if (securitiesLock)
            lock = std::make_unique<StoreWriteLock>(this, StoreLock::Securities);
        touch(*credit::keepOrOverwrite(map, key, record));
    }
    credit::takeAnswerError(pRspInfo, handler, QString::fromUtf8(errorPrefix));
    if (bIsLast) {
        credit::logInfo(QString::fromUtf8(completion));
        finish();
    }
}

void KplCreditUserData::slot_RspQryBondConversionInfo(CMIRUMkplBondConversionInfoField *pInfo,
                                                      CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    fileReference(mpCreditBondConversionInfo, pInfo, pRspInfo, bIsLast, "slot_RspQryBondConversionInfo",
                  "查询债券转股信息错误：错误代码:", "债券转股信息查询响应完成。",
                  pInfo ? securityKeyOf(*pInfo) : QString(), true, [](auto &) {},
                  [&] {
                      updateCompleterModelBondConversion();
                      emit signal_RspQryBondConversionInfoFinished(nRequestID);
                  });
}

void KplCreditUserData::slot_RspQryBondPutbackInfo(CMIRUMkplBondPutbackInfoField *pInfo,
                                                   CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    fileReference(mpCreditBondPutbackInfo, pInfo, pRspInfo, bIsLast, "slot_RspQryBondPutbackInfo",
                  "查询债券回售信息错误：错误代码:", "债券回售信息查询响应完成。",
                  pInfo ? securityKeyOf(*pInfo) : QString(), true, [](auto &) {},
                  [&] {
                      updateCompleterModelBondPutback();
                      emit signal_RspQryBondPutbackInfoFinished(nRequestID);
                  });
}

void KplCreditUserData::slot_RspQryIPOInfo(CMIRUMkplIPOInfoField *pIPOInfo, CMIRUMkplRspInfoField *pRspInfo,
                                           int nRequestID, bool bIsLast)
{
    fileReference(mpCreditIPOInfo, pIPOInfo, pRspInfo, bIsLast, "slot_RspQryIPOInfo", "查询新股信息错误：错误代码:",
                  "查询新股信息响应完成", pIPOInfo ? securityKeyOf(*pIPOInfo) : QString(), true,
                  [](CMIRUMkplIPOInfoField &r) { Util::TrimChar(r.SecurityName); },
                  [&] {
                      updateCompleterModelIPO();
                      emit signal_RspQryIPOInfoFinished(nRequestID);
                  });
}

void KplCreditUserData::slot_RspQryIPOMatchNumberResult(CMIRUMkplIPOMatchNumberResultField *pResult,
                                                        CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    fileReference(mpCreditIPOMatchNumberResult, pResult, pRspInfo, bIsLast, "slot_RspQryIPOMatchNumberResult",
                  "查询IPO中签号记录错误：错误代码:", "IPO中签号记录查询响应完成。",
                  pResult ? securityKeyOf(*pResult) + QLatin1Char('_') + fieldText(pResult->MatchNumber) : QString(),
                  false, [](auto &) {},
                  [&] {
                      strIPOMatchQryDay = vGetTradingDay();
                      emit signal_RspQryIPOMatchNumberResultFinished(nRequestID);
                  });
}

void KplCreditUserData::slot_RspQryIPONumberResult(CMIRUMkplIPONumberResultField *pResult,
                                                   CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    fileReference(mpCreditIPONumberResult, pResult, pRspInfo, bIsLast, "slot_RspQryIPONumberResult",
                  "查询IPO配号记录错误：错误代码:", "IPO配号记录查询响应完成。",
                  pResult ? securityKeyOf(*pResult) + QLatin1Char('_') + fieldText(pResult->BeginNumber) : QString(),
                  false, [](auto &) {},
                  [&] {
                      strIPONumberQryDay = vGetTradingDay();
                      emit signal_RspQryIPONumberResultFinished(nRequestID);
                  });
}

void KplCreditUserData::slot_RspQryRationalInfo(CMIRUMkplRationalInfoField *pRational,
                                                CMIRUMkplRspInfoField *pRspInfo, int, bool bIsLast)
{
    fileReference(mpCreditRationalInfo, pRational, pRspInfo, bIsLast, "slot_RspQryRationalInfo",
                  "查询配股配债信息错误：错误代码:", "配股配债信息查询响应完成。",
                  pRational ? securityKeyOf(*pRational) : QString(), true,
                  [](CMIRUMkplRationalInfoField &r) { Util::TrimChar(r.SecurityName); },
                  [&] {
                      for (const CMIRUMkplRationalInfoField *r : qAsConst(mpCreditRationalInfo))
                          if (r)
                              credit::logInfo(QStringLiteral("配股配债信息：") + fieldText(r->SecurityID)
                                              + QLatin1Char(' ') + fieldText(r->SecurityName)
                                              + QStringLiteral(" %1").arg(r->MaxVolume));
                      updateCompleterModelRation();
                      emit signal_RspQryRationalFinished(-1);
                  });
}

void KplCreditUserData::slot_RspQryIPOQuota(CMIRUMkplIPOQuotaField *pIPOQuota, CMIRUMkplRspInfoField *pRspInfo,
                                            int nRequestID, bool bIsLast)
{
    if (credit::closing())
        return credit::dropAll(pIPOQuota, pRspInfo);
    if (pIPOQuota) {
        const char exchange = pIPOQuota->ExchangeID;
        const QString shareholder = fieldText(pIPOQuota->ShareholderID).trimmed();
        QString main;
        {
            StoreReadLock lock(this, StoreLock::Account);
            main = mpDefaultShareholder.value(exchange).trimmed();
        }
        if (!shareholder.isEmpty() && shareholder == main) {
            if (exchange == '1') {
                ipoQuotaMap[1] = pIPOQuota->MaxVolume;
                ipoQuotaMap[2] = pIPOQuota->KCMaxVolume;
            } else if (exchange == '2') {
                ipoQuotaMap[3] = pIPOQuota->MaxVolume;
            }
        }
        delete pIPOQuota;
    }
    credit::takeAnswerError(pRspInfo, "slot_RspQryIPOQuota", QStringLiteral("查询IPO额度错误：错误代码:"));
    if (bIsLast) {
        credit::logInfo(QStringLiteral("查询IPO额度响应完成"));
        emit signal_RspQryIPOQuotaFinished(nRequestID);
    }
}

// ---------------------------------------------------------------- search lists

namespace {

// Rebuilds a search list from (key, code, 8-bit name, exchange) entries in
// key order.
template <class Map, class Accept>
void rebuildList(MyCompleterSecurityInfoField &list, const Map &map, Accept accept)
{
    list.clear();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        const auto *r = it.value();
        if (!r || !accept(*r))
            continue;
        const QString code = fieldText(r->SecurityID);
        const QString name = fieldText(r->SecurityName).trimmed();
        const QString display = code + QLatin1Char(' ') + name + QLatin1Char(' ')
                                + Util::ParseExchangeName(ApiType_Credit, r->ExchangeID);
        list.displayTexts.append(display);
        list.searchTexts.append(code + QLatin1Char('|') + name + QLatin1Char('|')
                                + PinYinTranslator::GetPinYinInitials(name));
        list.securityKeys.append(it.key());
        if (display.size() > list.widestLength) {
            list.widestText = display;
            list.widestLength = display.size();
        }
    }
}

const auto all = [](const auto &) { return true; };

} // namespace

void KplCreditUserData::updateCompleterModelBondConversion()
{
    StoreReadLock lock(this, StoreLock::Securities);
    rebuildList(completerBondConversion, mpCreditBondConversionInfo, all);
}

void KplCreditUserData::updateCompleterModelBondPutback()
{
    StoreReadLock lock(this, StoreLock::Securities);
    rebuildList(completerBondPutback, mpCreditBondPutbackInfo, all);
}

void KplCreditUserData::updateCompleterModelIPO()
{
    const QString day = vGetTradingDay().trimmed();
    StoreReadLock lock(this, StoreLock::Securities);
    rebuildList(completerIPO, mpCreditIPOInfo, [&day](const CMIRUMkplIPOInfoField &r) {
        return !day.isEmpty() && fieldText(r.IssueDate).trimmed() == day;
    });
}

void KplCreditUserData::updateCompleterModelRation()
{
    StoreReadLock lock(this, StoreLock::Securities);
    rebuildList(completerRation, mpCreditRationalInfo, all);
}

// ---------------------------------------------------------------- quotes

void KplCreditUserData::slot_RtnLev1MarketData(MIRULEV1API::CMIRUMkplMarketDataField *pMarketData)
{
    if (credit::closing() || !pMarketData) {
        delete pMarketData;
        return;
    }
    MIRULEV1API::CMIRUMkplMarketDataField &q = *pMarketData;
    const QString key = quoteKey(q.SecurityID, q.ExchangeID);
    stLev1MDReceived.insert(key);
    for (double *p : {&q.PreClosePrice, &q.OpenPrice, &q.LastPrice, &q.HighestPrice, &q.LowestPrice, &q.ClosePrice,
                      &q.AskPrice1, &q.AskPrice2, &q.AskPrice3, &q.AskPrice4, &q.AskPrice5, &q.BidPrice1,
                      &q.BidPrice2, &q.BidPrice3, &q.BidPrice4, &q.BidPrice5})
        cleanPrice(*p);
    {
        StoreWriteLock lock(this, StoreLock::Quotes);
        credit::storeSingle(mpLev1MarketData[key], q);
    }
    // The merger takes the record on from here.
    ProcessLev1MD(pMarketData);
    emit signal_RtnLev1MarketData(key);
}

void KplCreditUserData::slot_RtnSimplifyMarketData(MIRULEV1API::CMIRUMkplSimplifyMarketDataField *pMarketData)
{
    if (credit::closing() || !pMarketData) {
        delete pMarketData;
        return;
    }
    MIRULEV1API::CMIRUMkplSimplifyMarketDataField &q = *pMarketData;
    const QString key = quoteKey(q.SecurityID, q.ExchangeID);
    for (double *p : {&q.PreClosePrice, &q.LastPrice, &q.BidPrice1, &q.AskPrice1, &q.ClosePrice, &q.UpperLimitPrice,
                      &q.LowerLimitPrice})
        cleanPrice(*p);
    {
        StoreWriteLock lock(this, StoreLock::Quotes);
        credit::keepOrOverwrite(mpSimpMarketData, key, pMarketData);
    }
    emit signal_RtnSimpMarketData(key);
}

// ---------------------------------------------------------------- estimates

bool KplCreditUserData::valuePosition(CreditPositionField &row, double *value, double *profit)
{
    row.lastPrice = row.preClosePrice = row.marketValue = row.floatProfit = row.profitRatio = 0;
    if (!row.positionRecord)
        return false;
    const CMIRUMkplPositionField &p = *row.positionRecord;
    const QString key = Util::GetSecurityKey(fieldText(p.SecurityID), p.ExchangeID);
    if (!vIsMVSecurity(key))
        return false;
    const double price = vGetNewestPriceSimp(key);
    const double cost = WindowManager::instance()->isCalcUsingTPC_SC ? p.TotalPosCost : p.OpenPosCost;
    double v = cost, pr = 0, ratio = 0;
    if (Util::JudgeEffectivePrice(price)) {
        v = std::abs(double(p.CurrentPosition)) * price;
        pr = v - cost;
        ratio = std::abs(cost) > 1e-6 ? pr / std::abs(cost) : 0;
    }
    row.lastPrice = price;
    row.preClosePrice = vGetPreClosePrice(key);
    row.marketValue = v;
    row.floatProfit = pr;
    row.profitRatio = ratio;
    if (value)
        *value = v;
    if (profit)
        *profit = pr;
    return true;
}

void KplCreditUserData::vAutoCalculate()
{
    if (!pCreditAutoCalcResult)
        pCreditAutoCalcResult = new CreditAutoCalcResult();
    CreditAutoCalcResult &total = *pCreditAutoCalcResult;
    total = CreditAutoCalcResult();
    for (CreditPositionField &row : mpCreditPosition) {
        double value = 0, profit = 0;
        if (!valuePosition(row, &value, &profit))
            continue;
        total.totalMarketValue += value;
        total.totalFloatProfit += profit;
        total.totalCreditBuyInterest += row.positionRecord->CreditBuyInterestFee;
    }
}

void KplCreditUserData::vslot_timeoutAutoCalculate()
{
    vAutoCalculate();
    emit signal_updateAutoCalculate();
}

} // namespace LOZ_SC_Space

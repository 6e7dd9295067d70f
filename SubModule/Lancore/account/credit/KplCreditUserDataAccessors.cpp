// What the credit store holds and how panels, services and engines read it:
// the accessors, the terminal information, the valid price range, the
// security and fee look-ups, the clearing of the day's data and the two
// deferred logins. The look-ups that other threads call take the read lock
// of the family they read.

#include "account/credit/KplCreditUserData.h"


#include "table/myTableModelInstances.h"

#include "account/UserTDApi.h"
#include "account/ValidPriceRange.h"
#include "account/UserXMdApi.h"
#include "account/credit/CreditFields.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/WindowManager.h"

#include <QTime>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

using namespace MIRUCREDITAPI;

namespace LOZ_SC_Space {

namespace {

// Two decimals for ticks of about a cent, else three.
int digitsOfTick(double tick)
{
    return tick > 0.009999 && tick < 0.099999 ? 2 : 3;
}

QString securityName(const CMIRUMkplSecurityField &s)
{
    const QString shortName = credit::fieldText(s.ShortSecurityName);
    return shortName.size() >= 3 ? shortName : credit::fieldText(s.SecurityName);
}

template <class Map>
auto findRecord(const Map &map, const QString &key) -> decltype(map.value(key))
{
    const auto it = map.constFind(key);
    return it == map.constEnd() ? nullptr : it.value();
}

// Bond records carry no product code; it follows from the exchange.
char bondProductID(char exchange, bool conversion)
{
    switch (exchange) {
    case '1': return '4';
    case '2': return 'a';
    case '4': return conversion ? 'o' : 0;
    default: return 0;
    }
}

// The kind flags a record's codes give (the fund, Beijing and REITs flags
// are set only where a look-up says so).
void setCodeFlags(MySecurityInfo &info)
{
    info.isSHBond = Util::JudgeProductidSHBond(info.productID);
    info.isSZBond = Util::JudgeProductidSZBond(info.productID);
    info.isSHRepo = Util::JudgeSecTypeSHRepo(info.securityType);
    info.isSZRepo = Util::JudgeSecTypeSZRepo(info.securityType);
    info.isSHKCStock = Util::JudgeSecTypeSHKCstock(info.securityType);
    info.isSZCYStock = Util::JudgeSecTypeSZCYstock(info.securityType);
    info.isHKConnect = false;
}

// What a rights-issue or bond record gives: its own code, price, name and
// second code, and its unit with its minimum and maximum for each of the
// three order kinds.
template <class Record>
void fillFromReference(MySecurityInfo &info, const Record &r, double price, char productID, char securityType,
                       const QString &codeText)
{
    info.securityID = credit::fieldText(r.SecurityID);
    info.exchangeID = r.ExchangeID;
    info.count = 1;
    info.referenceValue = price;
    info.productID = productID;
    info.securityType = securityType;
    info.name = credit::fieldText(r.SecurityName);
    info.codeText = codeText;
    info.quantityDivisor = r.VolumeUnit;
    for (int i = 0; i < 6; i += 2) {
        info.volumeLimit[i] = r.MinVolume;
        info.volumeLimit[i + 1] = r.MaxVolume;
    }
    setCodeFlags(info);
}

} // namespace

// ---------------------------------------------------------------- names, digits and prices

QString KplCreditUserData::vTranslate2SecurityName(QString key)
{
    StoreReadLock lock(this, StoreLock::Securities);
    for (const CreditSecurityMap *map : {&mpCreditSecurity, &mpCreditSecurityQrying}) {
        const auto it = map->constFind(key);
        if (it != map->constEnd())
            return securityName(it.value());
    }
    if (const auto *r = findRecord(mpCreditRationalInfo, key))
        return credit::fieldText(r->SecurityName);
    if (const auto *r = findRecord(mpCreditIPOInfo, key))
        return credit::fieldText(r->SecurityName);
    if (const auto *r = findRecord(mpCreditBondConversionInfo, key))
        return credit::fieldText(r->SecurityName);
    if (const auto *r = findRecord(mpCreditBondPutbackInfo, key))
        return credit::fieldText(r->SecurityName);
    return QStringLiteral("-");
}

bool KplCreditUserData::vIsHKConnectSecurity(QString)
{
    return false;
}

bool KplCreditUserData::vIsMVSecurity(QString key)
{
    StoreReadLock lock(this, StoreLock::Securities);
    if (mpCreditRationalInfo.contains(key))
        return false;
    return mpCreditSecurity.contains(key) || mpCreditIPOInfo.contains(key);
}

char KplCreditUserData::vMarketID2ExchangeID(char market)
{
    switch (market) {
    case '1': case '3': case '9': return '1';
    case '2': case '4': case '5': case '6': case '8': return '2';
    case 'a': return '4';
    default: return 0;
    }
}

int KplCreditUserData::vTranslate2Digits(QString key)
{
    StoreReadLock lock(this, StoreLock::Securities);
    for (const CreditSecurityMap *map : {&mpCreditSecurity, &mpCreditSecurityQrying}) {
        const auto it = map->constFind(key);
        if (it != map->constEnd())
            return digitsOfTick(it->PriceTick);
    }
    return 3;
}

int KplCreditUserData::vGetVolumeMultiple(QString)
{
    return 1;
}

double KplCreditUserData::vGetNewestPriceLev1(QString key)
{
    StoreReadLock lock(this, StoreLock::Quotes);
    const auto *md = findRecord(mpLev1MarketData, key);
    if (!md)
        return 0;
    return Util::getNewestPrice({md->ClosePrice, md->LastPrice, md->AskPrice1, md->BidPrice1, md->PreClosePrice});
}

double KplCreditUserData::vGetNewestPriceSimp(QString key)
{
    StoreReadLock lock(this, StoreLock::Quotes);
    const auto *md = findRecord(mpSimpMarketData, key);
    if (!md)
        return 0;
    return Util::getNewestPrice({md->ClosePrice, md->LastPrice, md->AskPrice1, md->BidPrice1, md->PreClosePrice});
}

double KplCreditUserData::vGetPreClosePrice(QString key)
{
    {
        StoreReadLock lock(this, StoreLock::Quotes);
        const auto *md = findRecord(mpSimpMarketData, key);
        if (md && Util::JudgeEffectivePrice(md->PreClosePrice))
            return md->PreClosePrice;
    }
    StoreReadLock lock(this, StoreLock::Securities);
    for (const CreditSecurityMap *map : {&mpCreditSecurity, &mpCreditSecurityQrying}) {
        const auto it = map->constFind(key);
        if (it != map->constEnd() && Util::JudgeEffectivePrice(it->PreClosePrice))
            return it->PreClosePrice;
    }
    return 0;
}

QString KplCreditUserData::vGetMDTimeText(QString key)
{
    StoreReadLock lock(this, StoreLock::Quotes);
    const auto *md = findRecord(mpLev1MarketData, key);
    if (!md)
        return QStringLiteral("-");
    return QStringLiteral("%1 %2").arg(credit::fieldText(md->TradingDay), credit::fieldText(md->UpdateTime));
}

// ---------------------------------------------------------------- valid price range

int KplCreditUserData::vCalcValidPriceRange(QString key, double &lower, double &upper, bool forceContinuous)
{
    char product = 0;
    double tick = 0;
    int priceLimited = 0;
    {
        StoreReadLock lock(this, StoreLock::Securities);
        const auto it = mpCreditSecurity.constFind(key);
        if (it == mpCreditSecurity.constEnd())
            return 0;
        product = it->ProductID;
        tick = it->PriceTick;
        priceLimited = it->PriceLimitType;
    }
    MIRULEV1API::CMIRUMkplMarketDataField md;
    {
        StoreReadLock lock(this, StoreLock::Quotes);
        const auto *stored = findRecord(mpLev1MarketData, key);
        if (!stored)
            return 0;
        md = *stored;
    }
    return calcValidPriceRange(product, tick, priceLimited, md, forceContinuous, lower, upper);
}

// ---------------------------------------------------------------- security records

bool KplCreditUserData::vGetMySecurityInfo(QString key, MySecurityInfo &info)
{
    StoreReadLock lock(this, StoreLock::Securities);
    const auto it = mpCreditSecurity.constFind(key);
    if (it == mpCreditSecurity.constEnd())
        return false;
    const CMIRUMkplSecurityField &s = it.value();
    info = MySecurityInfo();
    info.securityID = credit::fieldText(s.SecurityID);
    info.exchangeID = s.ExchangeID;
    info.count = 1;
    info.marketCode = s.MarketID;
    info.productID = s.ProductID;
    info.securityType = s.SecurityType;
    info.fourthCode = s.OrderUnit;
    info.priceTick = s.PriceTick;
    info.quantityDivisor = s.BuyVolumeUnit;
    const int volumes[6] = {s.MinLimitOrderBuyVolume,  s.MaxLimitOrderBuyVolume,    s.MinLimitOrderSellVolume,
                            s.MaxLimitOrderSellVolume, s.MinFixPriceOrderLotVolume, s.MaxFixPriceOrderBuyVolume};
    std::copy(std::begin(volumes), std::end(volumes), info.volumeLimit);
    // The price-limit indicator and the two limit prices.
    info.furtherInteger = s.PriceLimitType;
    static_assert(sizeof(info.rawBytes) == 2 * sizeof(double), "upper and lower limit price");
    std::memcpy(info.rawBytes, &s.UpperLimitPrice, sizeof(double));
    std::memcpy(info.rawBytes + sizeof(double), &s.LowerLimitPrice, sizeof(double));
    setCodeFlags(info);
    info.isSHRepo = false;
    info.isSZRepo = false;
    info.isBJStock = Util::JudgeSecTypeBJstock(s.SecurityType);
    info.isREITS = Util::JudgeSecTypeREITS(s.SecurityType);
    info.isSHFund = Util::JudgeProductidSHFund(s.ProductID);
    info.isSZFund = Util::JudgeProductidSZFund(s.ProductID);
    return true;
}

bool KplCreditUserData::vGetRationalInfo(QString key, MySecurityInfo &info)
{
    StoreReadLock lock(this, StoreLock::Securities);
    const auto *r = findRecord(mpCreditRationalInfo, key);
    if (!r)
        return false;
    fillFromReference(info, *r, r->Price, r->ProductID, r->SecurityType, credit::fieldText(r->UnderlyingSecurityID));
    info.displayName = credit::fieldText(r->UnderlyingSecurityName);
    info.fromRightsIssue = true;
    return true;
}

bool KplCreditUserData::vGetBondConversionInfo(QString key, MySecurityInfo &info)
{
    {
        StoreReadLock lock(this, StoreLock::Securities);
        const auto *r = findRecord(mpCreditBondConversionInfo, key);
        if (!r)
            return false;
        fillFromReference(info, *r, r->ConvertPrice, bondProductID(r->ExchangeID, true), 0,
                          credit::fieldText(r->BondSecurityID));
        info.fromBondConversion = true;
    }
    info.displayName = vTranslate2SecurityName(Util::GetSecurityKey(info.securityID, info.exchangeID));
    return true;
}

bool KplCreditUserData::vGetBondPutbackInfo(QString key, MySecurityInfo &info)
{
    {
        StoreReadLock lock(this, StoreLock::Securities);
        const auto *r = findRecord(mpCreditBondPutbackInfo, key);
        if (!r)
            return false;
        fillFromReference(info, *r, r->PutbackPrice, bondProductID(r->ExchangeID, false), 0,
                          credit::fieldText(r->BondSecurityID));
        info.fromBondPutback = true;
        info.isBJStock = Util::JudgeSecTypeBJstock(info.securityType);
        info.isREITS = Util::JudgeSecTypeREITS(info.securityType);
    }
    info.displayName = vTranslate2SecurityName(Util::GetSecurityKey(info.securityID, info.exchangeID));
    return true;
}

bool KplCreditUserData::vGetIPOInfo(QString key, MyPurRedSecInfo &info)
{
    StoreReadLock lock(this, StoreLock::Securities);
    const auto *r = findRecord(mpCreditIPOInfo, key);
    if (!r)
        return false;
    // In the IPO record's order.
    info.ExchangeID = r->ExchangeID;
    info.Code = credit::fieldText(r->SecurityID);
    info.Name = credit::fieldText(r->SecurityName);
    info.Code2 = credit::fieldText(r->UnderlyingSecurityID);
    info.Name2 = credit::fieldText(r->UnderlyingSecurityName);
    info.ProductID = r->ProductID;
    info.SecurityType = r->SecurityType;
    info.IssueMode = r->IssueMode;
    info.Price = r->Price;
    info.Amount2 = r->MaxPrice;
    info.Int1 = r->MinVolume;
    info.Int2 = r->MaxVolume;
    info.Int3 = r->VolumeUnit;
    info.Text1 = credit::fieldText(r->IssueDate);
    return true;
}

bool KplCreditUserData::vGetSecurityBriefInfo(QString, MyPurRedSecInfo &)
{
    return false;
}

bool KplCreditUserData::vGetTenderInfo(QString, MyPurRedSecInfo &)
{
    return false;
}

// ---------------------------------------------------------------- fees

bool KplCreditUserData::vGetInvestorTradingFee(MyInvestorTradingFeeQry &qry)
{
    const std::string id = Util::QStr2str(qry.SecurityID);
    StoreReadLock lock(this, StoreLock::Fees);
    const auto *fee = findRecord(mpCreditInvestorTradingFee,
                                 Util::GetFeeKey(id.c_str(), qry.ExchangeID, qry.SecurityType, qry.Direction));
    if (!fee)
        fee = findRecord(mpCreditInvestorTradingFee,
                         Util::GetFeeKey("00000000", qry.ExchangeID, qry.SecurityType, qry.Direction));
    if (!fee)
        return false;
    qry.CommissionRatio = fee->RatioByAmt;
    qry.MinCommission = fee->FeeMin;
    return true;
}

bool KplCreditUserData::vGetTradingFee(MyTradingFeeQry &qry)
{
    const std::string id = Util::QStr2str(qry.SecurityID);
    StoreReadLock lock(this, StoreLock::Fees);
    const auto *fee =
        findRecord(mpCreditTradingFee, Util::GetFeeKey(id.c_str(), qry.ExchangeID, qry.SecurityType, qry.Direction));
    if (!fee)
        fee = findRecord(mpCreditTradingFee,
                         Util::GetFeeKey("00000000", qry.ExchangeID, qry.SecurityType, qry.Direction));
    if (!fee)
        return false;
    // Five fees, each a rate on the amount and its minimum.
    const double values[10] = {fee->StampTaxRatioByAmt,    fee->StampTaxFeeMin,  fee->TransferRatioByAmt,
                               fee->TransferFeeMin,        fee->HandlingRatioByAmt, fee->HandlingFeeMin,
                               fee->RegulatoryRatioByAmt,  fee->RegulatoryFeeMin, fee->SettlementRatioByAmt,
                               fee->SettlementFeePerOrder};
    std::copy(std::begin(values), std::end(values), qry.Fee);
    return true;
}

// ---------------------------------------------------------------- exchanges and the login answer

char KplCreditUserData::vGetExchangeIDSH() { return '1'; }
char KplCreditUserData::vGetExchangeIDSZ() { return '2'; }
char KplCreditUserData::vGetExchangeIDBJ() { return '4'; }
char KplCreditUserData::vGetExchangeIDHK() { return '3'; }

int KplCreditUserData::vGetFrontID()
{
    StoreReadLock lock(this, StoreLock::Account);
    return hasLoginAnswer ? pCreditRspUserLogin->FrontID : -1;
}

int KplCreditUserData::vGetSessionID()
{
    StoreReadLock lock(this, StoreLock::Account);
    return hasLoginAnswer ? pCreditRspUserLogin->SessionID : -1;
}

OrderFlowLimits KplCreditUserData::vGetOrderFlowLimits()
{
    OrderFlowLimits limits;
    StoreReadLock lock(this, StoreLock::Account);
    if (hasLoginAnswer) {
        limits.Limit[0] = pCreditRspUserLogin->MaxInsertPerSecond;
        limits.Limit[1] = pCreditRspUserLogin->MaxCancelPerSecond;
    }
    return limits;
}

QString KplCreditUserData::vGetTradingDay()
{
    StoreReadLock lock(this, StoreLock::Account);
    return hasLoginAnswer ? strLoginTradingDay : QString();
}

QString KplCreditUserData::vGetTerminalInfo()
{
    const CMIRUMkplConnectionInfoField empty{};
    const CMIRUMkplConnectionInfoField &c = pCreditConnectionInfo ? *pCreditConnectionInfo : empty;
    const auto part = [](const char *name, const QString &value, int maxLength) {
        const bool ok = !value.isEmpty() && value.size() <= maxLength;
        return QString::fromLatin1(name) + QLatin1Char('=') + (ok ? value : QStringLiteral("NA")) + QLatin1Char(';');
    };
    WindowManager *wm = WindowManager::instance();
    const QString disk = QString::fromStdString(wm->getHDSerial());
    return QStringLiteral("PC;") + part("IIP", credit::fieldText(c.OuterIPAddress), 15)
           + part("IPORT", QString::number(c.OuterPort), 5) + part("LIP", credit::fieldText(c.InnerIPAddress), 15)
           + part("MAC", credit::fieldText(c.MacAddress).remove(QLatin1Char('-')), 18)
           + (disk.isEmpty() ? QStringLiteral("HD=NA;") : QStringLiteral("HD=") + disk.right(32) + QLatin1Char(';'))
           + QStringLiteral("VERINFO=LOA_%1_%2_%3;").arg(wm->getVersion(), wm->getUpdateDate(), wm->getUpdateTime())
           + wm->getProductInfo();
}

QString KplCreditUserData::vGetOuterIPAddress()
{
    return pCreditConnectionInfo ? credit::fieldText(pCreditConnectionInfo->OuterIPAddress) : QString();
}

void *KplCreditUserData::vGetConnectionInfo() { return pCreditConnectionInfo; }
void *KplCreditUserData::vGetRspUserLogin() { return pCreditRspUserLogin; }
void *KplCreditUserData::vGetTradingAccount() { return pCreditTradingAccount; }

// ---------------------------------------------------------------- money and positions

double KplCreditUserData::vGetUsefulMoney()
{
    return pCreditTradingAccount ? pCreditTradingAccount->UsefulMoney : 0;
}

double KplCreditUserData::vGetUsefulMoneyTotal()
{
    return pCreditTradingAccount ? pCreditTradingAccount->UsefulMoney + pCreditTradingAccount->UnDeliveredMoney : 0;
}

double KplCreditUserData::vGetFetchLimit()
{
    return pCreditTradingAccount ? pCreditTradingAccount->FetchLimit : 0;
}

int KplCreditUserData::vGetAvailablePositionByKey(QString positionKey)
{
    const auto it = mpCreditPosition.constFind(positionKey);
    if (it == mpCreditPosition.constEnd() || !it->positionRecord)
        return 0;
    return it->positionRecord->AvailablePosition;
}

int KplCreditUserData::vGetAvailablePosition(const char *securityID, char exchange)
{
    const QString shareholder = getDefaultShareholderID(exchange);
    if (shareholder.isEmpty())
        return 0;
    return vGetAvailablePositionByKey(
        Util::GetPositionKey(Util::GetSecurityKey(securityID, exchange), shareholder));
}

void *KplCreditUserData::vGetJZFund() { return pCreditJZFund; }
void *KplCreditUserData::vGetBankAccountFund() { return pCreditBankAccountFund; }

QString KplCreditUserData::vGetFundAccountID()
{
    return pCreditTradingAccount ? credit::fieldText(pCreditTradingAccount->AccountID) : QString();
}

void *KplCreditUserData::vGetImcExchangeRate() { return nullptr; }

// ---------------------------------------------------------------- containers

void *KplCreditUserData::vGetInvestorTradingFeeMap() { return &mpCreditInvestorTradingFee; }
void *KplCreditUserData::vGetTradingFeeMap() { return &mpCreditTradingFee; }
void *KplCreditUserData::vGetRationalInfoMap() { return &mpCreditRationalInfo; }
void *KplCreditUserData::vGetIPOInfoMap() { return &mpCreditIPOInfo; }
void *KplCreditUserData::vGetIPONumberResultMap() { return &mpCreditIPONumberResult; }
void *KplCreditUserData::vGetIPOMatchNumberResultMap() { return &mpCreditIPOMatchNumberResult; }
void *KplCreditUserData::vGetPositionMap() { return &mpCreditPosition; }
void *KplCreditUserData::vGetSecurityMapQrying() { return &mpCreditSecurityQrying; }
void *KplCreditUserData::vGetSecurityMap() { return &mpCreditSecurity; }
void *KplCreditUserData::vGetOrderMap() { return &mpCreditOrder; }
void *KplCreditUserData::vGetTradeMap() { return &mpCreditTrade; }
void *KplCreditUserData::vGetBondConversionInfoMap() { return &mpCreditBondConversionInfo; }
void *KplCreditUserData::vGetBondPutbackInfoMap() { return &mpCreditBondPutbackInfo; }
void *KplCreditUserData::vGetFundTransferDetailMap() { return &mpCreditFundTransferDetail; }
void *KplCreditUserData::getHistoryOrderInfo() { return &vecCreditHistoryOrder; }
void *KplCreditUserData::getHistoryTradeInfo() { return &vecCreditHistoryTrade; }
void *KplCreditUserData::getHistoryDeliveryInfo() { return &vecCreditHistoryDelivery; }
void *KplCreditUserData::getHistoryCapitalInfo() { return &vecCreditHistoryCapital; }
void *KplCreditUserData::getHistoryFundDetailInfo() { return &vecCreditHistoryFundDetail; }
void *KplCreditUserData::getHistoryHoldInfo() { return &vecCreditHistoryHold; }
void *KplCreditUserData::getHisShareProfitInfo() { return &vecCreditHisShareProfit; }

QMap<QString, MIRULEV1API::CMIRUMkplMarketDataField *> &KplCreditUserData::vGetLev1MarketDataMap()
{
    return mpLev1MarketData;
}

QMap<QString, MIRULEV1API::CMIRUMkplSimplifyMarketDataField *> &KplCreditUserData::vGetSimpMarketDataMap()
{
    return mpSimpMarketData;
}

void *KplCreditUserData::vGetTradeSummaryMap() { return &mpCreditTradeSummary; }
void *KplCreditUserData::vGetAutoCalcResult() { return pCreditAutoCalcResult; }

// ---------------------------------------------------------------- the day's data

void KplCreditUserData::clearTDdata(bool isSameTradingDay)
{
    UserData::clearTDdata(isSameTradingDay);

    qDeleteAll(mpCreditCreditTransferDetail);
    mpCreditCreditTransferDetail.clear();
    qDeleteAll(mpCreditDebt);
    mpCreditDebt.clear();
    isQryingBrokerSecurity = false;

    if (!isSameTradingDay) {
        // The models let go of their rows before the rows go.
        QVector<CreditPositionField *> none;
        for (const QPointer<QAbstractItemModel> &m : qAsConst(positionModels))
            if (m)
                static_cast<myTableModel<CreditPositionField *> *>(m.data())->resetTableModel(none);
        for (CreditPositionField &row : mpCreditPosition)
            row.positionRecord.reset();
        mpCreditPosition.clear();
        qDeleteAll(mpCreditFundTransferDetail);
        mpCreditFundTransferDetail.clear();
        {
            StoreWriteLock lock(this, StoreLock::Securities);
            qDeleteAll(mpCreditBondConversionInfo);
            mpCreditBondConversionInfo.clear();
            qDeleteAll(mpCreditBondPutbackInfo);
            mpCreditBondPutbackInfo.clear();
        }
        for (CreditOrderField &row : mpCreditOrder)
            row.orderRecord.reset();
        mpCreditOrder.clear();
        for (auto &trade : mpCreditTrade)
            trade.reset();
        mpCreditTrade.clear();
        mpCreditTradeSummary.clear();
        {
            StoreWriteLock lock(this, StoreLock::Securities);
            qDeleteAll(mpCreditRationalInfo);
            mpCreditRationalInfo.clear();
            qDeleteAll(mpCreditIPOInfo);
            mpCreditIPOInfo.clear();
        }
        qDeleteAll(mpCreditIPONumberResult);
        mpCreditIPONumberResult.clear();
        qDeleteAll(mpCreditIPOMatchNumberResult);
        mpCreditIPOMatchNumberResult.clear();
        ipoQuotaMap.clear();
        for (auto &inner : mpCreditPositionQuota)
            qDeleteAll(inner);
        mpCreditPositionQuota.clear();
        qDeleteAll(mpCreditBrokerSecurity);
        mpCreditBrokerSecurity.clear();
        stCBSCollateral.clear();
        stCBSCreditBuy.clear();
        stCBSCreditSell.clear();
        returnedOrderKeys.clear();
    }
    announceTDdatacleared(isSameTradingDay);
}

// ---------------------------------------------------------------- deferred logins

void KplCreditUserData::deferredLev1Login()
{
    if (pXMdApi)
        pXMdApi->reqUserLogin(getLoginUserID(), getLoginPW());
}

void KplCreditUserData::deferredTDLogin()
{
    if (getIsInitProcess())
        return;
    setIsInitProcess(true);
    if (pTDApi)
        reqTDUserLogin(getLoginUserID(), getLoginPW());
}

} // namespace LOZ_SC_Space

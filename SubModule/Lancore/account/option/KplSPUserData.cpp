// The option store: construction, wiring, teardown, the accessors the panels
// and the trader wrapper read, the terminal information, the search list,
// the clearing of the day's data and the net positions.

#include "account/option/KplSPUserData.h"


#include "account/UserDataManager.h"
#include "account/option/KplSOInitProcess.h"
#include "account/option/KplSOUserTDApi.h"
#include "account/option/KplSOUserTDSpi.h"
#include "account/option/KplSPSupport.h"
#include "common/PinYinTranslator.h"
#include "common/TableHeaderIds.h"
#include "marketdata/KplXUserMDApi.h"
#include "table/MyStandardTableModel.h"

#include <QTimer>

#include <climits>
#include <cstring>
#include <cstdlib>

namespace LOZ_SC_Space {

using namespace MIRUSPAPI;
using namespace kplsp;

namespace {

// The option kind announces how its store is built.
[[maybe_unused]] const bool kRegistered = [] {
    UserDataManager::registerStoreMaker(ApiType_SOption, [] { return new KplSPUserData(); });
    return true;
}();

// "<label>=<text>;" when the text has 1 to maxLen characters, else "<label>=NA;".
QString infoPart(const char *label, const QString &text, int maxLen)
{
    const QString value = (!text.isEmpty() && text.size() <= maxLen) ? text : QStringLiteral("NA");
    return QString::fromLatin1(label) + QLatin1Char('=') + value + QLatin1Char(';');
}

} // namespace

// ---------------------------------------------------------------- construction and teardown

KplSPUserData::KplSPUserData() : UserData(ApiType_SOption)
{
    lockRequeryCount = 0;
    if (!pSOConnectionInfo)
        pSOConnectionInfo = new CMIRUMkplSPConnectionInfoField{};
    {
        StoreWriteLock lock(this, StoreLock::Account);
        if (!pSORspUserLogin)
            pSORspUserLogin = new CMIRUMkplSPRspUserLoginField{};
    }
    if (!pSOTradingAccount)
        pSOTradingAccount = new CMIRUMkplSPTradingAccountField{};

    timerQryLock = new QTimer(this);
    connect(timerQryLock, &QTimer::timeout, this, &KplSPUserData::slot_timeoutQryLock);
    timerQryLock->setInterval(500);
    timerQryLock->start();

    pInitProcess = new KplSOInitProcess(this);
    pTDApi = new KplSOUserTDApi(this);
    pXMdApi = new KplXUserMDApi(this);
    connectCallbacks();
}

KplSPUserData::~KplSPUserData()
{
    qDebug() << "~KplSPUserData() begin";
    if (timerQryLock) {
        timerQryLock->stop();
        delete timerQryLock;
        timerQryLock = nullptr;
    }
    qDebug() << "~KplSPUserData() end";
    // The wrappers go while this object is whole: their threads may still
    // be inside a look-up of this store.
    shutdownOwnedParts();
}

void KplSPUserData::connectCallbacks()
{
    if (KplXUserMDSpi *md = pXMdApi ? pXMdApi->getSpi() : nullptr) {
        connect(md, &KplXUserMDSpi::signalFrontConn, this, &KplSPUserData::slot_MDFront_ConnectState);
        connect(md,
                static_cast<void (KplXUserMDSpi::*)(MIRULEV1API::CMIRUMkplRspUserLoginField *, bool, int, QString)>(
                    &KplXUserMDSpi::signalRspMDUserLogin),
                this, &KplSPUserData::slot_RspMDUserLogin);
        connect(md, &KplXUserMDSpi::signalOnRtnSPMarketData, this, &KplSPUserData::slot_RtnSPMarketData);
    }
    KplSOUserTDSpi *td = pTDApi ? pTDApi->getSOSpi() : nullptr;
    if (!td)
        return;
    using S = KplSOUserTDSpi;
    using D = KplSPUserData;
    connect(td, &S::signalFrontConn, this, &D::slot_TDFront_ConnectState);
    connect(td, &S::signalOnRspGetConnectionInfo, this, &D::slot_RspGetConnectionInfo);
    connect(td, &S::signalRspTDUserLogin, this, &D::slot_RspTDUserLogin);
    connect(td, &S::signalRspTDUserLogout, this, &D::slot_RspTDUserLogout);
    connect(td, &S::signalOnRspQryShareholderAccount, this, &D::slot_RspQryShareholderAccount);
    connect(td, &S::signalOnRspQryTradingAccount, this, &D::slot_RspQryTradingAccount);
    connect(td, &S::signalOnRspQryPosition, this, &D::slot_RspQryPosition);
    connect(td, &S::signalOnRspQrySecurity, this, &D::slot_RspQrySecurity);
    connect(td, &S::signalOnRtnOrder, this, &D::slot_RtnOrder);
    connect(td, &S::signalOnRspQryOrder, this, &D::slot_RspQryOrder);
    connect(td, &S::signalOnRtnTrade, this, &D::slot_RtnTrade);
    connect(td, &S::signalOnRspQryTrade, this, &D::slot_RspQryTrade);
    connect(td, &S::signalOnRspOrderInsert, this, &D::slot_RspOrderInsert);
    connect(td, &S::signalOnErrRtnOrderInsert, this, &D::slot_ErrRtnOrderInsert);
    connect(td, &S::signalOnRspOrderAction, this, &D::slot_RspOrderAction);
    connect(td, &S::signalOnRspInquiryJZFund, this, &D::slot_RspInquiryJZFund);
    connect(td, &S::signalOnRspTransferFund, this, &D::slot_RspTransferFund);
    connect(td, &S::signalOnRtnTransferFund, this, &D::slot_RtnTransferFund);
    connect(td, &S::signalOnRspUserPasswordUpdate, this, &D::slot_RspUserPasswordUpdate);
    connect(td, &S::signalOnRspQryFundTransferDetail, this, &D::slot_RspQryFundTransferDetail);
    connect(td, &S::signalOnRspInquiryBankAccountFund, this, &D::slot_RspInquiryBankAccountFund);
    connect(td, &S::signalOnRspInquiryStockPosition, this, &D::slot_RspInquiryCoverStock);
}

// ---------------------------------------------------------------- operations the option kind does not have

void KplSPUserData::initPostConstructor()
{
    const int id = getUserDataID();
    if (!pModelTodayOrder) {
        pModelTodayOrder = new MyStandardTableModel(TableHeaderId_SOptionOrder, id, this);
        pModelTodayOrder->setIsCheckboxEnabled(true);
    }
    if (!pModelTodayTrade)
        pModelTodayTrade = new MyStandardTableModel(TableHeaderId_SOptionTradeDetail, id, this);
}

void KplSPUserData::vReserved12() {}
void KplSPUserData::vReqQryLZVAInvestor() {}
void KplSPUserData::vInitDorvaneMd() {}

bool KplSPUserData::vReadSecInfoDatFile(int &count)
{
    count = 0;
    return true;
}

bool KplSPUserData::vReadSecInfoTxtFile(int &count)
{
    count = 0;
    return true;
}

bool KplSPUserData::vReadBrokerCreditSecurityFile(int &count)
{
    count = 0;
    return false;
}

bool KplSPUserData::JudgeAndReq() { return false; }
bool KplSPUserData::vJudgeAndReqBrokerCreditSecurity() { return false; }
void KplSPUserData::vReserved22() {}
void KplSPUserData::vInitStrategyApis() {}
void KplSPUserData::vReleaseStrategyApis() {}
void KplSPUserData::vslot_timeoutReqQryAllSec() {}

bool KplSPUserData::vGetRationalInfo(QString, MySecurityInfo &) { return false; }
bool KplSPUserData::vGetBondConversionInfo(QString, MySecurityInfo &) { return false; }
bool KplSPUserData::vGetBondPutbackInfo(QString, MySecurityInfo &) { return false; }
bool KplSPUserData::vGetIPOInfo(QString, MyPurRedSecInfo &) { return false; }
bool KplSPUserData::vGetSecurityBriefInfo(QString, MyPurRedSecInfo &) { return false; }
bool KplSPUserData::vGetTenderInfo(QString, MyPurRedSecInfo &) { return false; }
bool KplSPUserData::vGetInvestorTradingFee(MyInvestorTradingFeeQry &) { return false; }
bool KplSPUserData::vGetTradingFee(MyTradingFeeQry &) { return false; }

void *KplSPUserData::vGetImcExchangeRate() { return nullptr; }
void *KplSPUserData::vGetInvestorTradingFeeMap() { return nullptr; }
void *KplSPUserData::vGetTradingFeeMap() { return nullptr; }
void *KplSPUserData::vGetRationalInfoMap() { return nullptr; }
void *KplSPUserData::vGetIPOInfoMap() { return nullptr; }
void *KplSPUserData::vGetIPONumberResultMap() { return nullptr; }
void *KplSPUserData::vGetIPOMatchNumberResultMap() { return nullptr; }
void *KplSPUserData::vGetBondConversionInfoMap() { return nullptr; }
void *KplSPUserData::vGetBondPutbackInfoMap() { return nullptr; }
void *KplSPUserData::getHistoryOrderInfo() { return nullptr; }
void *KplSPUserData::getHistoryTradeInfo() { return nullptr; }
void *KplSPUserData::getHistoryDeliveryInfo() { return nullptr; }
void *KplSPUserData::getHistoryCapitalInfo() { return nullptr; }
void *KplSPUserData::getHistoryFundDetailInfo() { return nullptr; }
void *KplSPUserData::getHistoryHoldInfo() { return nullptr; }
void *KplSPUserData::getHisShareProfitInfo() { return nullptr; }
ServiceCompCond *KplSPUserData::vCreateCompCondService() { return nullptr; }

QMap<QString, MIRULEV1API::CMIRUMkplSimplifyMarketDataField *> &KplSPUserData::vGetSimpMarketDataMap()
{
    return mpSimpMarketData;
}

// ---------------------------------------------------------------- contract look-ups

QString KplSPUserData::vTranslate2SecurityName(QString key)
{
    StoreReadLock lock(this, StoreLock::Securities);
    const auto it = mpSOSecurity.constFind(key);
    const QStringList parts = key.split(QLatin1Char('_'));
    if (it == mpSOSecurity.constEnd() || parts.size() != 2 || parts.at(1).isEmpty())
        return QStringLiteral("-");
    return Util::ParseAbbrExchangeName(eApiType, parts.at(1).at(0).toLatin1()) + Util::char2QStr(it->SecurityName);
}

bool KplSPUserData::vIsHKConnectSecurity(QString) { return false; }
bool KplSPUserData::vIsMVSecurity(QString) { return true; }

char KplSPUserData::vMarketID2ExchangeID(char market)
{
    switch (market) {
    case '1':
    case '3': return '1';
    case '2':
    case '4':
    case '5':
    case '6': return '2';
    default: return 0;
    }
}

int KplSPUserData::vTranslate2Digits(QString) { return 4; }

int KplSPUserData::vGetVolumeMultiple(QString key)
{
    StoreReadLock lock(this, StoreLock::Securities);
    const auto it = mpSOSecurity.constFind(key);
    return it == mpSOSecurity.constEnd() ? 10000 : it->VolumeMultiple;
}

double KplSPUserData::vGetNewestPriceLev1(QString key)
{
    StoreReadLock lock(this, StoreLock::Quotes);
    const MIRULEV1API::CMIRUMkplMarketDataField *q = mpLev1MarketData.value(key, nullptr);
    if (!q)
        return 0;
    return Util::getNewestPrice({q->ClosePrice, q->LastPrice, q->AskPrice1, q->BidPrice1, q->PreClosePrice});
}

double KplSPUserData::vGetNewestPriceSimp(QString key)
{
    return vGetNewestPriceLev1(key);
}

double KplSPUserData::vGetPreClosePrice(QString key)
{
    {
        StoreReadLock lock(this, StoreLock::Quotes);
        const MIRULEV1API::CMIRUMkplMarketDataField *q = mpLev1MarketData.value(key, nullptr);
        if (q && Util::JudgeEffectivePrice(q->PreClosePrice))
            return q->PreClosePrice;
    }
    StoreReadLock lock(this, StoreLock::Securities);
    const auto it = mpSOSecurity.constFind(key);
    if (it != mpSOSecurity.constEnd() && Util::JudgeEffectivePrice(it->PreClosePrice))
        return it->PreClosePrice;
    return 0;
}

QString KplSPUserData::vGetMDTimeText(QString key)
{
    StoreReadLock lock(this, StoreLock::Quotes);
    const MIRULEV1API::CMIRUMkplMarketDataField *q = mpLev1MarketData.value(key, nullptr);
    if (!q)
        return QStringLiteral("-");
    return QStringLiteral("%1 %2").arg(Util::char2QStr(q->TradingDay), Util::char2QStr(q->UpdateTime));
}

QString KplSPUserData::ParseOptionType(QString key)
{
    switch (ParseIntOptionType(key)) {
    case -1: return QStringLiteral("认购");
    case 1: return QStringLiteral("认沽");
    default: return QStringLiteral("-");
    }
}

int KplSPUserData::ParseIntOptionType(QString key)
{
    StoreReadLock lock(this, StoreLock::Securities);
    const auto it = mpSOSecurity.constFind(key);
    if (it == mpSOSecurity.constEnd())
        return 0;
    return it->OptionsType == '1' ? -1 : it->OptionsType == '2' ? 1 : 0;
}

int KplSPUserData::vCalcValidPriceRange(QString, double &, double &, bool)
{
    return 0;
}

bool KplSPUserData::vGetMySecurityInfo(QString key, MySecurityInfo &info)
{
    StoreReadLock lock(this, StoreLock::Securities);
    const auto it = mpSOSecurity.constFind(key);
    if (it == mpSOSecurity.constEnd())
        return false;
    const CMIRUMkplSPSecurityField &c = it.value();
    info.securityID = Util::char2QStr(c.SecurityID);
    info.exchangeID = c.ExchangeID;
    info.count = 1;
    info.marketCode = c.MarketID;
    info.productID = c.ProductID;
    info.securityType = c.SecurityType;
    info.fourthCode = c.OrderUnit;
    info.priceTick = c.PriceTick;
    info.quantityDivisor = c.VolumeUnit;
    info.volumeLimit[0] = c.MinLimitOrderVolume;
    info.volumeLimit[1] = c.MaxLimitOrderVolume;
    info.volumeLimit[2] = c.MinMarketOrderVolume;
    info.volumeLimit[3] = c.MaxMarketOrderVolume;
    info.furtherInteger = c.PriceLimitType;
    return true;
}

char KplSPUserData::vGetExchangeIDSH() { return '1'; }
char KplSPUserData::vGetExchangeIDSZ() { return '2'; }
char KplSPUserData::vGetExchangeIDBJ() { return '4'; }
char KplSPUserData::vGetExchangeIDHK() { return '3'; }

// ---------------------------------------------------------------- stored records

int KplSPUserData::vGetFrontID()
{
    StoreReadLock lock(this, StoreLock::Account);
    return hasLoginRecord() ? pSORspUserLogin->FrontID : -1;
}

int KplSPUserData::vGetSessionID()
{
    StoreReadLock lock(this, StoreLock::Account);
    return hasLoginRecord() ? pSORspUserLogin->SessionID : -1;
}

QString KplSPUserData::composeTerminalInfo(const CMIRUMkplSPConnectionInfoField &c, const QString &diskSerial,
                                           const QString &version, const QString &updateDate,
                                           const QString &updateTime, const QString &productInfo)
{
    QString text = QStringLiteral("PC;");
    text += infoPart("IIP", Util::char2QStr(c.OuterIPAddress), 15);
    text += infoPart("IPORT", QString::number(c.OuterPort), 5);
    text += infoPart("LIP", Util::char2QStr(c.InnerIPAddress), 15);
    text += infoPart("MAC", Util::char2QStr(c.MacAddress).remove(QLatin1Char('-')), 18);
    text += diskSerial.isEmpty() ? QStringLiteral("HD=NA;") : QStringLiteral("HD=") + diskSerial.right(32) + QLatin1Char(';');
    text += QStringLiteral("VERINFO=LOA_%1_%2_%3;").arg(version, updateDate, updateTime);
    text += productInfo;
    return text;
}

QString KplSPUserData::vGetTerminalInfo()
{
    const CMIRUMkplSPConnectionInfoField empty{};
    WindowManager *w = wm();
    return composeTerminalInfo(pSOConnectionInfo ? *pSOConnectionInfo : empty,
                               QString::fromStdString(w->getHDSerial()), w->getVersion(), w->getUpdateDate(),
                               w->getUpdateTime(), w->getProductInfo());
}

QString KplSPUserData::vGetOuterIPAddress()
{
    return pSOConnectionInfo ? Util::char2QStr(pSOConnectionInfo->OuterIPAddress) : QString();
}

void *KplSPUserData::vGetConnectionInfo() { return pSOConnectionInfo; }
void *KplSPUserData::vGetRspUserLogin() { return pSORspUserLogin; }
void *KplSPUserData::vGetTradingAccount() { return pSOTradingAccount; }
void *KplSPUserData::vGetJZFund() { return pSOJZFund; }
void *KplSPUserData::vGetBankAccountFund() { return pSOBankAccountFund; }

OrderFlowLimits KplSPUserData::vGetOrderFlowLimits()
{
    OrderFlowLimits limits;
    StoreReadLock lock(this, StoreLock::Account);
    if (hasLoginRecord()) {
        limits.Limit[0] = pSORspUserLogin->MaxInsertPerSecond;
        limits.Limit[1] = pSORspUserLogin->MaxCancelPerSecond;
    }
    return limits;
}

QString KplSPUserData::vGetTradingDay()
{
    StoreReadLock lock(this, StoreLock::Account);
    return hasLoginRecord() ? Util::char2QStr(pSORspUserLogin->TradingDay) : QString();
}

double KplSPUserData::vGetUsefulMoney()
{
    return pSOTradingAccount ? pSOTradingAccount->UsefulMoney : 0;
}

double KplSPUserData::vGetUsefulMoneyTotal()
{
    return vGetUsefulMoney();
}

double KplSPUserData::vGetFetchLimit()
{
    return pSOTradingAccount ? pSOTradingAccount->FetchLimit : 0;
}

QString KplSPUserData::vGetFundAccountID()
{
    return pSOTradingAccount ? Util::char2QStr(pSOTradingAccount->AccountID) : QString();
}

int KplSPUserData::vGetAvailablePositionByKey(QString positionKey)
{
    const auto it = mpSOPositionNet.constFind(positionKey);
    if (it == mpSOPositionNet.constEnd() || !it->positionRecord)
        return 0;
    return currentVolume(*it->positionRecord);
}

int KplSPUserData::vGetAvailablePosition(const char *securityID, char exchange)
{
    const QString shareholder = getDefaultShareholderID(exchange);
    if (shareholder.isEmpty())
        return 0;
    return vGetAvailablePositionByKey(Util::GetPositionKey(Util::GetSecurityKey(securityID, exchange), shareholder));
}

// ---------------------------------------------------------------- containers

void *KplSPUserData::vGetPositionMap() { return &mpSOPosition; }
void *KplSPUserData::vGetSecurityMapQrying() { return &mpSOSecurity; }
void *KplSPUserData::vGetSecurityMap() { return &mpSOSecurity; }
void *KplSPUserData::vGetOrderMap() { return &mpSOOrder; }
void *KplSPUserData::vGetTradeMap() { return &mpSOTrade; }
void *KplSPUserData::vGetFundTransferDetailMap() { return &mpSOFundTransferDetail; }
void *KplSPUserData::vGetTradeSummaryMap() { return &mpSOTradeSummary; }
void *KplSPUserData::vGetAutoCalcResult() { return pSOAutoCalcResult; }

QMap<QString, MIRULEV1API::CMIRUMkplMarketDataField *> &KplSPUserData::vGetLev1MarketDataMap()
{
    return mpLev1MarketData;
}

// ---------------------------------------------------------------- search list

void KplSPUserData::vUpdateCompleterModels()
{
    MyCompleterSecurityInfoField list;
    for (auto it = mpSOSecurity.constBegin(); it != mpSOSecurity.constEnd(); ++it) {
        const CMIRUMkplSPSecurityField &c = it.value();
        const QString code = Util::char2QStr(c.SecurityID);
        const QString name = Util::char2QStr(c.SecurityName).trimmed();
        const QString display =
            code + QLatin1Char(' ') + name + QLatin1Char(' ') + Util::ParseExchangeName(eApiType, c.ExchangeID);
        if (display.size() > list.widestLength) {
            list.widestText = display;
            list.widestLength = display.size();
        }
        list.displayTexts.append(display);
        list.searchTexts.append(code + QLatin1Char('|') + name + QLatin1Char('|')
                                + PinYinTranslator::GetPinYinInitials(name));
        list.securityKeys.append(it.key());
    }
    completerAll = std::move(list);
}

// ---------------------------------------------------------------- the day's data

void KplSPUserData::clearTDdata(bool isSameTradingDay)
{
    UserData::clearTDdata(isSameTradingDay);
    if (!isSameTradingDay) {
        mpSOPosition.clear();
        mpSOPositionNet.clear();
        qDeleteAll(mpSOFundTransferDetail);
        mpSOFundTransferDetail.clear();
        mpSOOrder.clear();
        mpSOTrade.clear();
        mpSOTradeSummary.clear();
        mpSOCoverShares.clear();
    }
    announceTDdatacleared(isSameTradingDay);
}

// ---------------------------------------------------------------- net positions

namespace {

// Adds a record's net quantities to a net row by its direction.
void addNetQuantities(SOptionPositionField &row, const CMIRUMkplSPPositionField &p)
{
    if (p.PosiDirection == '2') {
        row.availableLongVolume += p.TodayPos + p.HistoryPos - p.TodayPosFrozen - p.HistoryPosFrozen;
        row.frozenSellVolume += p.FrozenSellVolume;
        row.frozenSellAmount += p.FrozenSellAmount;
        row.longExerciseFrozenVolume += p.ExerciseFrozenVolume;
    } else if (p.PosiDirection == '3') {
        row.closableShortVolume += std::abs(p.HistoryPos) + std::abs(p.TodayPos) - std::abs(p.HistoryPosFrozen)
                                   - std::abs(p.TodayPosFrozen);
        row.frozenBuyVolume += p.FrozenBuyVolume;
        row.frozenBuyAmount += p.FrozenBuyAmount;
    }
}

void mergeInto(CMIRUMkplSPPositionField &m, const CMIRUMkplSPPositionField &p)
{
    m.HistoryPos += p.HistoryPos;
    m.TodayPos += p.TodayPos;
    m.HistoryPosFrozen += p.HistoryPosFrozen;
    m.TodayPosFrozen += p.TodayPosFrozen;
    m.TotalPosCost += p.TotalPosCost;
    m.OpenVolume += p.OpenVolume;
    m.OpenAmount += p.OpenAmount;
    m.CloseAmount += p.CloseAmount;
    m.CloseVolume += p.CloseVolume;
    m.Margin += p.Margin;
    m.FrozenMargin += p.FrozenMargin;
    m.FrozenCash += p.FrozenCash;
    m.FrozenCommission += p.FrozenCommission;
    m.CashDifference += p.CashDifference;
    m.Commission += p.Commission;
    m.ExerciseFrozenVolume += p.ExerciseFrozenVolume;
    m.PrePosition += p.PrePosition;
    m.YdCombPosition += p.YdCombPosition;
    m.TdCombPosition += p.TdCombPosition;
    m.PositionProfit += p.PositionProfit;
    m.CloseProfit += p.CloseProfit;
}

} // namespace

void KplSPUserData::rebuildNetPositions()
{
    // The rows own their merged records: clearing the map frees them.
    mpSOPositionNet.clear();
    for (auto it = mpSOPosition.cbegin(); it != mpSOPosition.cend(); ++it) {
        if (!it->positionRecord || !holdsAnything(*it->positionRecord))
            continue;
        auto copy = std::make_shared<CMIRUMkplSPPositionField>(*it->positionRecord);
        CMIRUMkplSPPositionField &c = *copy;
        if (c.PosiDirection == '3') {
            // A short position counts against the long one.
            c.HistoryPos = -c.HistoryPos;
            c.TodayPos = -c.TodayPos;
            c.PrePosition = -c.PrePosition;
            c.OpenVolume = -c.OpenVolume;
            c.CloseVolume = -c.CloseVolume;
            c.YdCombPosition = -c.YdCombPosition;
            c.TdCombPosition = -c.TdCombPosition;
        }
        const QString key = Util::GetPositionKey(c.SecurityID, c.ExchangeID, c.ShareholderID);
        auto net = mpSOPositionNet.find(key);
        if (net == mpSOPositionNet.end()) {
            SOptionPositionField row;
            row.positionKey = key;
            row.positionRecord = copy;
            addNetQuantities(row, *it->positionRecord);
            mpSOPositionNet.insert(key, row);
            continue;
        }
        addNetQuantities(*net, *it->positionRecord);
        mergeInto(*net->positionRecord, c);
    }
}

} // namespace LOZ_SC_Space

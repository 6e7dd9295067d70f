// The spot-stock store's structure: construction and teardown, the day's
// clearing, and the look-ups over the stock containers.

#include "account/stock/KplStockUserData.h"

#include "shell/WindowManager.h"

#include "account/stock/KplStockInitProcess.h"
#include "account/stock/KplStockUserTDApi.h"
#include "common/PinYinTranslator.h"
#include "common/Util.h"
#include "table/myTableModelInstances.h"

#include <QDebug>

#include <climits>
#include <cstring>

using namespace MIRUSTOCKAPI;

namespace LOZ_SC_Space {

namespace {

// Leaves a pointer that is already set alone, so a repeated call neither leaks nor wipes a record.
// The braces value-initialise the plain platform records: numbers are 0 and texts begin with a
// null character, the state hasLoginAnswer recognises as "nothing received".
template <class T>
void allocateZeroFilled(T *&p)
{
    if (!p)
        p = new T{};
}

// For maps that own their records through raw pointers, as fileRecord leaves them after adopting a
// record. The clear has to follow the deletion directly, since until then the map holds dangling
// pointers. An empty map passes through unchanged.
template <class Map>
void freeAll(Map &map)
{
    qDeleteAll(map);
    map.clear();
}

bool effective(double price)
{
    return Util::JudgeEffectivePrice(price);
}

} // namespace

// Builds the empty records first, then the parts that work on this object. The look-ups can
// therefore rely on a record being there, though with zero content, before any answer has arrived.
KplStockUserData::KplStockUserData() : UserData(ApiType_Stock)
{
    pHKClosedMarketProcess = nullptr;
    allocateZeroFilled(pStockConnectionInfo);
    {
        // The login record is read under the Account lock by the look-ups further down, so the
        // pointer is also set under it. The braces release the lock before the parts below are
        // created.
        StoreWriteLock lock(this, StoreLock::Account);
        allocateZeroFilled(pStockRspUserLogin);
    }
    allocateZeroFilled(pStockTradingAccount);
    allocateZeroFilled(pStockImcExchangeRate);

    // The query chain connects its slots while it is constructed, so they are in place before the
    // trading API object exists. Passing this is possible here because the UserData base, which
    // carries the signals, is already complete.
    pInitProcess = new KplStockInitProcess(this);
    pTDApi = new KplStockUserTDApi(this);
    createLev1Wrapper();
    initSpiConnections();
}

KplStockUserData::~KplStockUserData()
{
    qDebug() << "~KplStockUserData() begin";
    joinSecurityCacheWriter();
    // Worker and engine threads call this kind's look-ups: they stop while
    // the object is still whole.
    shutdownOwnedParts();
    releaseHKClosedMarketProcess();
    // Attached models may live longer than the store, so their rows are taken out while the
    // positions they point at still exist.
    clearPositions();
    qDebug() << "~KplStockUserData() end";
}

// ---------------------------------------------------------------- virtual operations without stock content

void KplStockUserData::vReserved12() {}
void KplStockUserData::vReqQryLZVAInvestor() {}
void KplStockUserData::vReserved22() {}

// The count is set to 0 as well, so a caller that reads it without looking at the result does not
// use an old value.
bool KplStockUserData::vReadBrokerCreditSecurityFile(int &count)
{
    count = 0;
    return false;
}

bool KplStockUserData::vJudgeAndReqBrokerCreditSecurity()
{
    return false;
}

// A factor of 1 for each key leaves price times volume unchanged: 200 shares at 5.00 stay 1000.00.
int KplStockUserData::vGetVolumeMultiple(QString)
{
    return 1;
}

// ---------------------------------------------------------------- day clearing

void KplStockUserData::clearTDdata(bool isSameTradingDay)
{
    // The base class clears its part first and the announcement comes last, so its listeners find
    // both parts already cleared.
    UserData::clearTDdata(isSameTradingDay);
    // On a renewed login within the same trading day all stock containers below are kept. The
    // initial chain depends on this when it resumes, because it then does not query orders and
    // trades again. On a new day each of them is emptied.
    if (!isSameTradingDay) {
        clearPositions();
        freeAll(mpStockFundTransferDetail);
        mpStockOrder.clear();
        mpStockTrade.clear();
        mpStockTradeSummary.clear();
        {
            // The reference maps are read under the Securities lock, and the look-ups follow the
            // raw pointers in them. The write lock keeps a reader from holding a record while it
            // is deleted. It ends with this block, so it is no longer held when the clearing is
            // announced.
            StoreWriteLock lock(this, StoreLock::Securities);
            freeAll(mpStockBondConversionInfo);
            freeAll(mpStockBondPutbackInfo);
            freeAll(mpStockRationalInfo);
            freeAll(mpStockIPOInfo);
            freeAll(mpStockTenderInfo);
        }
        freeAll(mpStockIPONumberResult);
        freeAll(mpStockIPOMatchNumberResult);
        ipoQuotaMap.clear();
        freeAll(mpStockPreRepo);
        freeAll(mpStockETFFile);
        // The basket map nests containers of owned pointers. Clearing the outer map alone would
        // drop the inner containers but not delete their records, hence the loop before the clear.
        for (auto &basket : mpStockETFBasket)
            qDeleteAll(basket);
        mpStockETFBasket.clear();
    }
    announceTDdatacleared(isSameTradingDay);
}

// ---------------------------------------------------------------- position rows and their models

void KplStockUserData::attachPositionModel(myTableModel<StockPositionField *> *model)
{
    // A model is listed at most once, so erasePosition takes a row out of it only once. The list
    // holds QPointers, which turn null when a model is destroyed; that is why the loops over it
    // test each entry.
    if (!model)
        return;
    for (const QPointer<QAbstractItemModel> &m : qAsConst(positionModels))
        if (m == model)
            return;
    positionModels.append(QPointer<QAbstractItemModel>(model));
}

void KplStockUserData::detachPositionModel(myTableModel<StockPositionField *> *model)
{
    positionModels.removeAll(QPointer<QAbstractItemModel>(model));
}

void KplStockUserData::erasePosition(const QString &positionKey)
{
    // Models go first: their rows are pointers to positions, and removing the map entry destroys
    // the position. In the reverse order a repaint in between could read freed memory. The cast is
    // valid because attachPositionModel, which fills the list, accepts this model type only.
    for (const QPointer<QAbstractItemModel> &m : qAsConst(positionModels))
        if (m)
            static_cast<myTableModel<StockPositionField *> *>(m.data())->removeRowByKey(positionKey);
    mpStockPosition.remove(positionKey);
}

void KplStockUserData::clearPositions()
{
    // Same order as in erasePosition, for all rows at once: every living model is reset to an
    // empty list before the map gives up the positions.
    QVector<StockPositionField *> none;
    for (const QPointer<QAbstractItemModel> &m : qAsConst(positionModels))
        if (m)
            static_cast<myTableModel<StockPositionField *> *>(m.data())->resetTableModel(none);
    mpStockPosition.clear();
}

// ---------------------------------------------------------------- names, digits, kinds

QString KplStockUserData::vTranslate2SecurityName(QString key)
{
    // Sources are tried from the most to the least settled: the finished security map, the map of
    // the query still running, then the special codes. The first one with the key decides, and "-"
    // stands for an unknown key. The text is copied into a QString, so it stays valid after the
    // lock is released.
    StoreReadLock lock(this, StoreLock::Securities);
    const CMIRUMkplSecurityField *sec = nullptr;
    auto it = mpStockSecurity.constFind(key);
    if (it != mpStockSecurity.constEnd()) {
        sec = &it.value();
    } else {
        auto q = mpStockSecurityQrying.constFind(key);
        if (q != mpStockSecurityQrying.constEnd())
            sec = &q.value();
    }
    if (sec) {
        const QString shortName = Util::char2QStr(sec->ShortSecurityName);
        // A short name of fewer than three characters is taken as unusable. "AB" gives way to the
        // full name, "ABC" is shown as it is. An empty short name falls under the same rule.
        return shortName.size() >= 3 ? shortName : Util::char2QStr(sec->SecurityName);
    }
    if (auto *r = mpStockRationalInfo.value(key, nullptr))
        return Util::char2QStr(r->SecurityName);
    if (auto *r = mpStockIPOInfo.value(key, nullptr))
        return Util::char2QStr(r->SecurityName);
    if (auto *r = mpStockBondConversionInfo.value(key, nullptr))
        return Util::char2QStr(r->SecurityName);
    if (auto *r = mpStockBondPutbackInfo.value(key, nullptr))
        return Util::char2QStr(r->SecurityName);
    if (auto *r = mpStockTenderInfo.value(key, nullptr))
        return Util::char2QStr(r->SecurityName);
    return QStringLiteral("-");
}

int KplStockUserData::vTranslate2Digits(QString key)
{
    // Derives the decimals to display from the price tick. The limits lie just below 0.01, 0.1 and
    // 1, so that a tick stored slightly too small still falls in the right class: 0.001 gives 3,
    // 0.01 gives 2, 0.1 gives 1. A tick of 1 or more, an unknown key and a Hong Kong Connect
    // security all give 3.
    StoreReadLock lock(this, StoreLock::Securities);
    double tick = 0;
    auto it = mpStockSecurity.constFind(key);
    if (it != mpStockSecurity.constEnd()) {
        tick = it->PriceTick;
    } else {
        auto q = mpStockSecurityQrying.constFind(key);
        if (q == mpStockSecurityQrying.constEnd())
            return 3;
        tick = q->PriceTick;
    }
    // Takes the Securities read lock again while this method holds it, so that lock must allow
    // nested reads on one thread. Several look-ups below depend on the same property.
    if (vIsHKConnectSecurity(key))
        return 3;
    if (tick < 0.009999)
        return 3;
    if (tick < 0.099999)
        return 2;
    if (tick < 0.999999)
        return 1;
    return 3;
}

// Needs the security in the finished map; a record that is still only in the querying map does not
// count. Beyond market '8' or '9', the status must be 0 or have bit 49 set. A status with other
// bits but not this one, such as 1, gives false.
bool KplStockUserData::vIsHKConnectSecurity(QString key)
{
    StoreReadLock lock(this, StoreLock::Securities);
    auto it = mpStockSecurity.constFind(key);
    if (it == mpStockSecurity.constEnd())
        return false;
    if (it->MarketID != '8' && it->MarketID != '9')
        return false;
    const uint64_t status = it->SecurityStatus;
    return status == 0 || (status & (uint64_t(1) << 49)) != 0;
}

// The rights-issue test comes first and wins: a code listed there is refused even if the security
// map has it too. Other codes pass when they are a known security or a new offering.
bool KplStockUserData::vIsMVSecurity(QString key)
{
    StoreReadLock lock(this, StoreLock::Securities);
    if (mpStockRationalInfo.contains(key))
        return false;
    return mpStockSecurity.contains(key) || mpStockIPOInfo.contains(key);
}

// Folds several markets into one exchange. Both Hong Kong Connect markets map to the mainland side
// they are traded through, '9' to '1' and '8' to '2'. An unknown market gives the null character,
// not the digit '0', so callers can test it as false.
char KplStockUserData::vMarketID2ExchangeID(char market)
{
    switch (market) {
    case '1':
    case '3':
    case '9': return '1';
    case '2':
    case '4':
    case '5':
    case '6':
    case '8': return '2';
    case 'a': return '4';
    default: return 0;
    }
}

// ---------------------------------------------------------------- prices

double KplStockUserData::vGetNewestPriceLev1(QString key)
{
    // The candidates are passed in the order last, close, bid, ask and previous close price.
    // Without a quote the result is 0.0, which callers have to read as "no price".
    StoreReadLock lock(this, StoreLock::Quotes);
    const MIRULEV1API::CMIRUMkplMarketDataField *md = mpLev1MarketData.value(key, nullptr);
    if (!md)
        return 0.0;
    return Util::getNewestPrice({md->LastPrice, md->ClosePrice, md->BidPrice1, md->AskPrice1, md->PreClosePrice});
}

double KplStockUserData::vGetNewestPriceSimp(QString key)
{
    StoreReadLock lock(this, StoreLock::Quotes);
    const MIRULEV1API::CMIRUMkplSimplifyMarketDataField *md = mpSimpMarketData.value(key, nullptr);
    if (!md)
        return 0.0;
    return Util::getNewestPrice({md->LastPrice, md->ClosePrice, md->BidPrice1, md->AskPrice1, md->PreClosePrice});
}

// Prefers the live quote and falls back to the finished, then the querying security record. A
// price that is not effective is passed over just like a missing record. The quote lock is
// released by the inner block before the Securities lock is taken, so the two are never held
// together here.
double KplStockUserData::vGetPreClosePrice(QString key)
{
    {
        StoreReadLock lock(this, StoreLock::Quotes);
        if (const auto *md = mpSimpMarketData.value(key, nullptr))
            if (effective(md->PreClosePrice))
                return md->PreClosePrice;
    }
    StoreReadLock lock(this, StoreLock::Securities);
    auto it = mpStockSecurity.constFind(key);
    if (it != mpStockSecurity.constEnd() && effective(it->PreClosePrice))
        return it->PreClosePrice;
    auto q = mpStockSecurityQrying.constFind(key);
    if (q != mpStockSecurityQrying.constEnd() && effective(q->PreClosePrice))
        return q->PreClosePrice;
    return 0.0;
}

QString KplStockUserData::vGetMDTimeText(QString key)
{
    StoreReadLock lock(this, StoreLock::Quotes);
    const MIRULEV1API::CMIRUMkplMarketDataField *md = mpLev1MarketData.value(key, nullptr);
    if (!md)
        return QStringLiteral("-");
    return QStringLiteral("%1 %2").arg(Util::char2QStr(md->TradingDay), Util::char2QStr(md->UpdateTime));
}

// Finds the price step that applies when moving up or down from a price. 0.0 means that no step is
// known: the security or its tables are missing, or the price lies outside the bands.
double KplStockUserData::calcHKPriceTick(QString key, double price, bool upward)
{
    char market = 0;
    char product = 0;
    {
        // Only the two codes are copied out, so the Securities lock can end before the price tick
        // lock begins and no iterator is used after its lock.
        StoreReadLock lock(this, StoreLock::Securities);
        auto it = mpStockSecurity.constFind(key);
        if (it == mpStockSecurity.constEnd())
            return 0.0;
        market = it->MarketID;
        product = Util::TransHKSecType2PTID(it->SecurityType);
    }
    StoreReadLock lock(this, StoreLock::PriceTicks);
    const auto table0 = mpHKPriceTick.constFind(Util::GetPriceTickKey(market, product, '0'));
    if (table0 == mpHKPriceTick.constEnd() || table0->size() != 1 || !table0->first())
        return 0.0;
    // Table '0' must hold exactly one record, whose lower bound is the bottom of the price range.
    // A price there takes the first band's tick of table '1' in either direction, as there is no
    // band underneath.
    const bool atFirstLower = Util::JudgeDoubleEquals(price, table0->first()->PriceLower);
    const auto table1 = mpHKPriceTick.constFind(Util::GetPriceTickKey(market, product, '1'));
    if (table1 == mpHKPriceTick.constEnd() || table1->isEmpty())
        return 0.0;
    if (atFirstLower)
        return table1->first() ? table1->first()->PriceTick : 0.0;
    // A price on a border belongs to two bands and the direction chooses. With bands 1 to 5 at
    // tick 0.01 and 5 to 10 at tick 0.02, a price of 5 moving down stops at the first band's upper
    // bound with 0.01; moving up it skips that band and gets 0.02 from the second. This needs the
    // bands in ascending order. Coming down on a lower bound means no earlier band ended there, so
    // the answer is 0.0.
    for (const CMIRUMkplHKPriceTickInfoField *band : *table1) {
        if (!band)
            continue;
        if (Util::JudgeDoubleEquals(price, band->PriceLower)) {
            if (upward)
                return band->PriceTick;
            return 0.0;
        }
        if (Util::JudgeDoubleEquals(price, band->PriceUpper)) {
            if (!upward)
                return band->PriceTick;
            continue;
        }
        // The margin of 0.000001 keeps prices at a border out of this test, so the two border
        // cases above decide them.
        if (band->PriceLower + 0.000001 < price && price < band->PriceUpper - 0.000001)
            return band->PriceTick;
    }
    return 0.0;
}

// ---------------------------------------------------------------- security records for the panels

namespace {

// Reads productID and securityType from info, so both have to be filled in before the call. With
// false, the four members in the last block keep the values the caller passed in.
void fillKindFlags(MySecurityInfo &info, bool withFundAndOthers)
{
    info.isSHBond = Util::JudgeProductidSHBond(info.productID);
    info.isSZBond = Util::JudgeProductidSZBond(info.productID);
    info.isSHRepo = Util::JudgeSecTypeSHRepo(info.securityType);
    info.isSZRepo = Util::JudgeSecTypeSZRepo(info.securityType);
    info.isSHKCStock = Util::JudgeSecTypeSHKCstock(info.securityType);
    info.isSZCYStock = Util::JudgeSecTypeSZCYstock(info.securityType);
    if (withFundAndOthers) {
        info.isBJStock = Util::JudgeSecTypeBJstock(info.securityType);
        info.isREITS = Util::JudgeSecTypeREITS(info.securityType);
        info.isSHFund = Util::JudgeProductidSHFund(info.productID);
        info.isSZFund = Util::JudgeProductidSZFund(info.productID);
    }
}

// The limits x, y, z of a rights-issue or bond record, as the seven
// integer members take them.
void fillLimits(MySecurityInfo &info, int x, int y, int z)
{
    // The minimum and maximum are repeated for each of the three pairs that vGetMySecurityInfo
    // fills separately. A unit of 10, a minimum of 10 and a maximum of 5000 give the divisor 10
    // and the limits 10, 5000, 10, 5000, 10, 5000.
    info.quantityDivisor = x;
    const int limits[6] = {y, z, y, z, y, z};
    std::copy(limits, limits + 6, info.volumeLimit);
}

} // namespace

// On an unknown key info is left untouched and false is returned. Otherwise only the members named
// below are written, so a reused info keeps marks such as fromRightsIssue from an earlier call.
bool KplStockUserData::vGetMySecurityInfo(QString key, MySecurityInfo &info)
{
    StoreReadLock lock(this, StoreLock::Securities);
    auto it = mpStockSecurity.constFind(key);
    if (it == mpStockSecurity.constEnd())
        return false;
    const CMIRUMkplSecurityField &s = it.value();
    info.securityID = Util::char2QStr(s.SecurityID);
    info.exchangeID = s.ExchangeID;
    info.count = 1;
    info.marketCode = s.MarketID;
    info.productID = s.ProductID;
    info.securityType = s.SecurityType;
    info.fourthCode = s.OrderUnit;
    info.priceTick = s.PriceTick;
    info.quantityDivisor = s.BuyVolumeUnit;
    // Pairs of minimum and maximum in a fixed order: limit buy, limit sell, fixed price. Readers
    // address them by position, so the order must match fillLimits.
    const int limits[6] = {s.MinLimitOrderBuyVolume,  s.MaxLimitOrderBuyVolume,     s.MinLimitOrderSellVolume,
                           s.MaxLimitOrderSellVolume, s.MinFixPriceOrderLotVolume, s.MaxFixPriceOrderBuyVolume};
    std::copy(limits, limits + 6, info.volumeLimit);
    // The low half of the 8 bytes at 392: the price-limit indicator.
    info.furtherInteger = s.PriceLimitType;
    static_assert(sizeof(info.rawBytes) == sizeof(s.UpperLimitPrice) + sizeof(s.LowerLimitPrice),
                  "the 16 raw bytes are the two limit prices");
    // Copies both limit prices in one go, starting at the upper one. This relies on the lower
    // limit price following it directly in the platform record.
    std::memcpy(info.rawBytes, &s.UpperLimitPrice, sizeof info.rawBytes);
    fillKindFlags(info, true);
    info.isHKConnect = vIsHKConnectSecurity(key);
    return true;
}

bool KplStockUserData::vGetRationalInfo(QString key, MySecurityInfo &info)
{
    StoreReadLock lock(this, StoreLock::Securities);
    const CMIRUMkplRationalInfoField *r = mpStockRationalInfo.value(key, nullptr);
    // The code described is the rights issue's own; codeText and displayName carry the underlying
    // security, so a panel can show both.
    if (!r)
        return false;
    info.securityID = Util::char2QStr(r->SecurityID);
    info.exchangeID = r->ExchangeID;
    info.count = 1;
    info.referenceValue = r->Price;
    info.productID = r->ProductID;
    info.securityType = r->SecurityType;
    info.name = Util::char2QStr(r->SecurityName);
    info.codeText = Util::char2QStr(r->UnderlyingSecurityID);
    info.displayName = Util::char2QStr(r->UnderlyingSecurityName);
    fillLimits(info, r->VolumeUnit, r->MinVolume, r->MaxVolume);
    info.fromRightsIssue = true;
    fillKindFlags(info, false);
    info.isHKConnect = vIsHKConnectSecurity(key);
    return true;
}

namespace {

// Product code of a bond's own code: Shanghai '4', Shenzhen 'a', and for a
// conversion of the Beijing exchange 'o'.
char bondProductID(char exchange, bool conversion)
{
    if (exchange == '1')
        return '4';
    if (exchange == '2')
        return 'a';
    if (conversion && exchange == '4')
        return 'o';
    return 0;
}

} // namespace

// The security record of a bond conversion or put-back code.
template <class Record>
bool KplStockUserData::fillFromBond(const QString &key, const Record *r, double price, bool conversion,
                                    MySecurityInfo &info)
{
    // Serves both kinds of bond code; conversion selects the product code and the mark that is
    // set. The caller must hold the Securities lock, because r points into the store and is read
    // throughout.
    if (!r)
        return false;
    info.securityID = Util::char2QStr(r->SecurityID);
    info.exchangeID = r->ExchangeID;
    info.count = 1;
    info.referenceValue = price;
    info.productID = bondProductID(r->ExchangeID, conversion);
    // These records bring no security type. With 0 set explicitly, the type tests in fillKindFlags
    // do not work on a value left in info.
    info.securityType = 0;
    info.name = Util::char2QStr(r->SecurityName);
    info.codeText = Util::char2QStr(r->BondSecurityID);
    // The bond's name is looked up by its own key, made from the bond code and this record's
    // exchange. It becomes "-" when no container knows the bond.
    info.displayName = vTranslate2SecurityName(Util::GetSecurityKey(r->BondSecurityID, r->ExchangeID));
    fillLimits(info, r->VolumeUnit, r->MinVolume, r->MaxVolume);
    (conversion ? info.fromBondConversion : info.fromBondPutback) = true;
    fillKindFlags(info, false);
    info.isHKConnect = vIsHKConnectSecurity(key);
    return true;
}

bool KplStockUserData::vGetBondConversionInfo(QString key, MySecurityInfo &info)
{
    StoreReadLock lock(this, StoreLock::Securities);
    const CMIRUMkplBondConversionInfoField *r = mpStockBondConversionInfo.value(key, nullptr);
    // The price argument is evaluated before fillFromBond can test the pointer, so a missing
    // record has to be caught here too.
    return fillFromBond(key, r, r ? r->ConvertPrice : 0.0, true, info);
}

bool KplStockUserData::vGetBondPutbackInfo(QString key, MySecurityInfo &info)
{
    StoreReadLock lock(this, StoreLock::Securities);
    const CMIRUMkplBondPutbackInfoField *r = mpStockBondPutbackInfo.value(key, nullptr);
    return fillFromBond(key, r, r ? r->PutbackPrice : 0.0, false, info);
}

// MyPurRedSecInfo is shared by several look-ups and its general members take their meaning from
// the one that filled it. Here Int1, Int2 and Int3 are the minimum, the maximum and the unit of
// the volume, Amount2 is the highest price and Text1 the issue date.
bool KplStockUserData::vGetIPOInfo(QString key, MyPurRedSecInfo &info)
{
    StoreReadLock lock(this, StoreLock::Securities);
    const CMIRUMkplIPOInfoField *r = mpStockIPOInfo.value(key, nullptr);
    if (!r)
        return false;
    info.ExchangeID = r->ExchangeID;
    info.Code = Util::char2QStr(r->SecurityID);
    info.Name = Util::char2QStr(r->SecurityName);
    info.Code2 = Util::char2QStr(r->UnderlyingSecurityID);
    info.Name2 = Util::char2QStr(r->UnderlyingSecurityName);
    info.ProductID = r->ProductID;
    info.SecurityType = r->SecurityType;
    info.IssueMode = r->IssueMode;
    info.Price = r->Price;
    info.Amount2 = r->MaxPrice;
    info.Int1 = r->MinVolume;
    info.Int2 = r->MaxVolume;
    info.Int3 = r->VolumeUnit;
    info.Text1 = Util::char2QStr(r->IssueDate);
    return true;
}

// Looks in the finished security map only, so the call fails while a security is still just in the
// querying map.
bool KplStockUserData::vGetSecurityBriefInfo(QString key, MyPurRedSecInfo &info)
{
    StoreReadLock lock(this, StoreLock::Securities);
    auto it = mpStockSecurity.constFind(key);
    if (it == mpStockSecurity.constEnd())
        return false;
    info.ExchangeID = it->ExchangeID;
    info.Code = Util::char2QStr(it->SecurityID);
    info.Name = Util::char2QStr(it->SecurityName);
    info.MarketID = it->MarketID;
    info.ProductID = it->ProductID;
    info.SecurityType = it->SecurityType;
    return true;
}

// Unlike in vGetIPOInfo, Name is the title of the tender and the security's name goes to Name2,
// next to the underlying code in Code2.
bool KplStockUserData::vGetTenderInfo(QString key, MyPurRedSecInfo &info)
{
    StoreReadLock lock(this, StoreLock::Securities);
    const CMIRUMkplTenderInfoField *r = mpStockTenderInfo.value(key, nullptr);
    if (!r)
        return false;
    info.ExchangeID = r->ExchangeID;
    info.Code = Util::char2QStr(r->SecurityID);
    info.Name = Util::char2QStr(r->TenderName);
    info.Code2 = Util::char2QStr(r->UnderlyingSecurityID);
    info.Name2 = Util::char2QStr(r->SecurityName);
    info.Price = r->Price;
    info.AcquirerCode = Util::char2QStr(r->PurchaserID);
    info.StartDate = Util::char2QStr(r->BeginDate);
    info.EndDate = Util::char2QStr(r->EndDate);
    return true;
}

// ---------------------------------------------------------------- fees

namespace {

// The key's own entry, else the default entry of the same codes.
template <class Map>
typename Map::mapped_type findFee(const Map &map, const QString &securityID, char exchange, char type, char dir)
{
    // QByteArray makes its own copy of the characters. A bare c_str() pointer would dangle once
    // the temporary string is gone at the end of this statement.
    const QByteArray id = Util::QStr2str(securityID).c_str();
    if (auto *r = map.value(Util::GetFeeKey(id.constData(), exchange, type, dir), nullptr))
        return r;
    // Exchange, type and direction must still match; only the security code is replaced by zeros.
    // Null remains when there is no default either, and both callers turn that into false.
    return map.value(Util::GetFeeKey("00000000", exchange, type, dir), nullptr);
}

} // namespace

// The query object is both input and output: its codes select the entry, and the rate and least
// commission are written only when one is found. After false the fee members still hold what the
// caller put there.
bool KplStockUserData::vGetInvestorTradingFee(MyInvestorTradingFeeQry &qry)
{
    StoreReadLock lock(this, StoreLock::Fees);
    const CMIRUMkplInvestorTradingFeeField *r =
        findFee(mpStockInvestorTradingFee, qry.SecurityID, qry.ExchangeID, qry.SecurityType, qry.Direction);
    if (!r)
        return false;
    qry.CommissionRatio = r->RatioByAmt;
    qry.MinCommission = r->FeeMin;
    return true;
}

bool KplStockUserData::vGetTradingFee(MyTradingFeeQry &qry)
{
    StoreReadLock lock(this, StoreLock::Fees);
    const CMIRUMkplTradingFeeField *r =
        findFee(mpStockTradingFee, qry.SecurityID, qry.ExchangeID, qry.SecurityType, qry.Direction);
    if (!r)
        return false;
    // Five fees, each a rate by amount and its least amount.
    const double fees[10] = {r->StampTaxRatioByAmt,   r->StampTaxFeeMin,   r->TransferRatioByAmt, r->TransferFeeMin,
                             r->HandlingRatioByAmt,   r->HandlingFeeMin,   r->RegulatoryRatioByAmt,
                             r->RegulatoryFeeMin,     r->SettlementRatioByAmt, r->SettlementFeePerOrder};
    // Readers address the fees by position: rates stand at even indexes, the amount belonging to
    // each right after it. The handling fee, third in the list, is therefore at 4 and 5.
    std::copy(fees, fees + 10, qry.Fee);
    return true;
}

// ---------------------------------------------------------------- login answer, connection, money

namespace {

// The zero-filled record stands for "no login answer yet".
bool hasLoginAnswer(const CMIRUMkplRspUserLoginField *r)
{
    // One filled text is enough, the login account or the trading day. Without this test the ids
    // of the zero-filled record would be returned as 0, which could pass for real ones; the
    // callers return -1 instead.
    return r && (r->LogInAccount[0] != '\0' || r->TradingDay[0] != '\0');
}

} // namespace

int KplStockUserData::vGetFrontID()
{
    StoreReadLock lock(this, StoreLock::Account);
    return hasLoginAnswer(pStockRspUserLogin) ? pStockRspUserLogin->FrontID : -1;
}

int KplStockUserData::vGetSessionID()
{
    StoreReadLock lock(this, StoreLock::Account);
    return hasLoginAnswer(pStockRspUserLogin) ? pStockRspUserLogin->SessionID : -1;
}

OrderFlowLimits KplStockUserData::vGetOrderFlowLimits()
{
    OrderFlowLimits limits;
    StoreReadLock lock(this, StoreLock::Account);
    // Before a login answer the limits keep the values that OrderFlowLimits is constructed with.
    if (hasLoginAnswer(pStockRspUserLogin)) {
        limits.Limit[0] = pStockRspUserLogin->MaxInsertPerSecond;
        limits.Limit[1] = pStockRspUserLogin->MaxCancelPerSecond;
    }
    return limits;
}

QString KplStockUserData::vGetTradingDay()
{
    StoreReadLock lock(this, StoreLock::Account);
    return hasLoginAnswer(pStockRspUserLogin) ? Util::char2QStr(pStockRspUserLogin->TradingDay) : QString();
}

QString KplStockUserData::vGetOuterIPAddress()
{
    return pStockConnectionInfo ? Util::char2QStr(pStockConnectionInfo->OuterIPAddress) : QString();
}

double KplStockUserData::vGetUsefulMoney()
{
    return pStockTradingAccount ? pStockTradingAccount->UsefulMoney : 0.0;
}

double KplStockUserData::vGetUsefulMoneyTotal()
{
    // Adds money from deliveries still open: 1000.00 useful and 250.00 undelivered give 1250.00.
    return pStockTradingAccount ? pStockTradingAccount->UsefulMoney + pStockTradingAccount->UnDeliveredMoney : 0.0;
}

double KplStockUserData::vGetFetchLimit()
{
    return pStockTradingAccount ? pStockTradingAccount->FetchLimit : 0.0;
}

QString KplStockUserData::vGetFundAccountID()
{
    return pStockTradingAccount ? Util::char2QStr(pStockTradingAccount->AccountID) : QString();
}

int KplStockUserData::vGetAvailablePositionByKey(QString positionKey)
{
    auto it = mpStockPosition.constFind(positionKey);
    // A position row can exist without a platform record, so the record is tested too. Both cases
    // count as nothing available.
    if (it == mpStockPosition.constEnd() || !it->positionRecord)
        return 0;
    return it->positionRecord->AvailablePosition;
}

int KplStockUserData::vGetAvailablePosition(const char *securityID, char exchange)
{
    // Positions are kept per security and shareholder. Only the default shareholder of the
    // exchange is asked, so holdings under another shareholder are not included, and without a
    // default the answer is 0.
    const QString shareholder = getDefaultShareholderID(exchange);
    if (shareholder.isEmpty())
        return 0;
    return vGetAvailablePositionByKey(
        Util::GetPositionKey(Util::GetSecurityKey(securityID, exchange), shareholder));
}

// ---------------------------------------------------------------- search lists and repo amount

namespace {

struct SearchEntry
{
    QString securityID;
    QString name;
    char exchange = 0;
};

// One candidate: display text, search text (code, name, pinyin initials)
// and key; the widest display text stays the first to reach its length.
void appendCandidate(MyCompleterSecurityInfoField &model, const QString &key, const QString &securityID,
                     const QString &name, const QString &exchangeText)
{
    // The three lists run in parallel: the same index must give display text, search text and key
    // of one security, so they are always extended together. Code 123456, name AB and exchange X
    // give "123456 AB X" for display and "123456|AB|" plus the initials for search. The widest
    // text is judged by its number of characters, here 11, not by its drawn width.
    const QString display = securityID + QLatin1Char(' ') + name + QLatin1Char(' ') + exchangeText;
    model.displayTexts.append(display);
    model.searchTexts.append(securityID + QLatin1Char('|') + name + QLatin1Char('|') +
                             PinYinTranslator::GetPinYinInitials(name));
    model.securityKeys.append(key);
    if (display.size() > model.widestLength) {
        model.widestText = display;
        model.widestLength = display.size();
    }
}

void rebuild(MyCompleterSecurityInfoField &model, const QList<QPair<QString, SearchEntry>> &entries)
{
    model.clear();
    for (const auto &e : entries)
        appendCandidate(model, e.first, e.second.securityID, e.second.name.trimmed(),
                        Util::ParseExchangeName(ApiType_Stock, e.second.exchange));
}

// Appending whole lists in the same order keeps their indexes aligned. The widest text is carried
// over rather than measured again, and on equal length the earlier one stays.
void appendSet(MyCompleterSecurityInfoField &to, const MyCompleterSecurityInfoField &from)
{
    to.displayTexts += from.displayTexts;
    to.searchTexts += from.searchTexts;
    to.securityKeys += from.securityKeys;
    if (from.widestLength > to.widestLength) {
        to.widestText = from.widestText;
        to.widestLength = from.widestLength;
    }
}

// Turns a map of record pointers into entries in key order, which also becomes the order of the
// search list. Null values are skipped before entry receives a reference to the record.
template <class Map, class Entry>
QList<QPair<QString, SearchEntry>> entriesOf(const Map &map, Entry entry)
{
    QList<QPair<QString, SearchEntry>> out;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        if (it.value())
            out.append({it.key(), entry(*it.value())});
    return out;
}

} // namespace

// Rebuilds one list from its map and leaves the others as they are. rebuild clears the list first,
// so repeated calls add no duplicates and an emptied map leaves an empty list.
void KplStockUserData::rebuildReferenceSearchList(ReferenceList list)
{
    switch (list) {
    case ReferenceList::BondConversion:
        rebuild(completerBondConversion, entriesOf(mpStockBondConversionInfo, [](const CMIRUMkplBondConversionInfoField &r) {
                    return SearchEntry{Util::char2QStr(r.SecurityID), Util::char2QStr(r.SecurityName), r.ExchangeID};
                }));
        break;
    case ReferenceList::BondPutback:
        rebuild(completerBondPutback, entriesOf(mpStockBondPutbackInfo, [](const CMIRUMkplBondPutbackInfoField &r) {
                    return SearchEntry{Util::char2QStr(r.SecurityID), Util::char2QStr(r.SecurityName), r.ExchangeID};
                }));
        break;
    case ReferenceList::ETFFile:
        rebuild(completerETFFile, entriesOf(mpStockETFFile, [](const CMIRUMkplETFFileField &r) {
                    return SearchEntry{Util::char2QStr(r.ETFSecurityID), Util::char2QStr(r.ETFSecurityName),
                                       r.ExchangeID};
                }));
        break;
    case ReferenceList::IPO: {
        // Only the day's offerings when the trading day is known.
        const QString day = vGetTradingDay().trimmed();
        QList<QPair<QString, SearchEntry>> entries;
        for (auto it = mpStockIPOInfo.constBegin(); it != mpStockIPOInfo.constEnd(); ++it) {
            const CMIRUMkplIPOInfoField *r = it.value();
            // Both dates are trimmed so that padding does not make equal days differ. Before the
            // login answer the day is empty, the date test drops out and every offering is listed.
            if (!r || (!day.isEmpty() && Util::char2QStr(r->IssueDate).trimmed() != day))
                continue;
            entries.append({it.key(), SearchEntry{Util::char2QStr(r->SecurityID), Util::char2QStr(r->SecurityName),
                                                  r->ExchangeID}});
        }
        rebuild(completerIPO, entries);
        break;
    }
    case ReferenceList::RightsIssue:
        rebuild(completerRation, entriesOf(mpStockRationalInfo, [](const CMIRUMkplRationalInfoField &r) {
                    return SearchEntry{Util::char2QStr(r.SecurityID), Util::char2QStr(r.SecurityName), r.ExchangeID};
                }));
        break;
    case ReferenceList::TenderOffer:
        rebuild(completerTenderInfo, entriesOf(mpStockTenderInfo, [](const CMIRUMkplTenderInfoField &r) {
                    return SearchEntry{Util::char2QStr(r.SecurityID), Util::char2QStr(r.SecurityName), r.ExchangeID};
                }));
        break;
    }
}

void KplStockUserData::vUpdateCompleterModels()
{
    // completerAll is assembled from the other lists at the end, so it must be emptied along with
    // them or it would grow with each call.
    for (MyCompleterSecurityInfoField *set : {&completerSHSZ, &completerOeFund, &completerHK, &completerRepo, &completerAll})
        set->clear();
    const int hkType = WindowManager::instance()->HKtype;
    StockSecurityMap securities;
    {
        StoreReadLock lock(this, StoreLock::Securities);
        // The loop works on a copy, so the lock is held only for the assignment and not while
        // names and initials are worked out. QMap shares its data on copying, which keeps this
        // cheap until one side changes. vIsHKConnectSecurity takes the lock itself for each key.
        securities = mpStockSecurity;
    }
    for (auto it = securities.constBegin(); it != securities.constEnd(); ++it) {
        const CMIRUMkplSecurityField &s = it.value();
        const bool repoLike = s.ProductID == '6' || s.ProductID == 'c';
        const bool ordinary = !repoLike && s.MarketID != '8' && s.MarketID != '9';
        const bool hongKong = vIsHKConnectSecurity(it.key());
        QString name = Util::char2QStr(s.ShortSecurityName).trimmed();
        if (name.isEmpty())
            name = Util::char2QStr(s.SecurityName).trimmed();
        const QString id = Util::char2QStr(s.SecurityID);
        // The first matching branch decides. A security of market '8' or '9' that is not open to
        // Hong Kong Connect and is not repo-like enters no list, and neither does one that the
        // Hong Kong setting filters out.
        if (ordinary) {
            const QString exchange = Util::ParseExchangeName(ApiType_Stock, s.ExchangeID);
            appendCandidate(completerSHSZ, it.key(), id, name, exchange);
            if (Util::JudgeSecTypeOeFund(s.SecurityType))
                appendCandidate(completerOeFund, it.key(), id, name, exchange);
        } else if (hongKong) {
            // Setting 0 admits both sides, 1 only Shanghai and 2 only Shenzhen. With any other
            // value the Hong Kong list stays empty.
            const bool wanted = hkType == 0 || (hkType == 1 && s.ExchangeID == vGetExchangeIDSH()) ||
                                (hkType == 2 && s.ExchangeID == vGetExchangeIDSZ());
            if (wanted) {
                const QString label = s.ExchangeID == vGetExchangeIDSH()   ? QStringLiteral("沪港通")
                                      : s.ExchangeID == vGetExchangeIDSZ() ? QStringLiteral("深港通")
                                                                           : QStringLiteral("香港");
                appendCandidate(completerHK, it.key(), id, name, label);
            }
        } else if (repoLike) {
            appendCandidate(completerRepo, it.key(), id, name, Util::ParseExchangeName(ApiType_Stock, s.ExchangeID));
        }
    }
    // The open-end fund list is not added, because its members are already in completerSHSZ and
    // would appear twice. The order here is the order of the candidates in the combined list.
    appendSet(completerAll, completerSHSZ);
    appendSet(completerAll, completerRepo);
    appendSet(completerAll, completerHK);
}

void KplStockUserData::recalcPreRepoAmount()
{
    // Starts from 0 each time, so the method can be called after every change of the records
    // without counting any twice.
    dPreRepoAmount = 0;
    const QString day = vGetTradingDay().trimmed();
    const QString investor = getDefaultInvestorID();
    for (const CMIRUMkplPrematurityRepoOrderField *r : qAsConst(mpStockPreRepo)) {
        // The days are compared as text, which gives the date order as long as both are written
        // year first with a fixed number of digits. A repo that expires on the trading day itself
        // is no longer counted. With an empty trading day, any record that has an expiry day
        // passes.
        if (!r || !(Util::char2QStr(r->ExpireDay).trimmed() > day))
            continue;
        // A default that is not known switches its filter off instead of excluding everything. The
        // shareholder filter below works the same way, but is chosen anew for the exchange of each
        // record.
        if (!investor.isEmpty() && Util::char2QStr(r->InvestorID) != investor)
            continue;
        const QString shareholder = getDefaultShareholderID(r->ExchangeID);
        if (!shareholder.isEmpty() && Util::char2QStr(r->ShareholderID) != shareholder)
            continue;
        // Principal and interest when the principal is known, else the total.
        dPreRepoAmount += r->Turnover > 0.001 ? r->Turnover + r->InterestAmount : r->RepoTotalMoney;
    }
}

} // namespace LOZ_SC_Space

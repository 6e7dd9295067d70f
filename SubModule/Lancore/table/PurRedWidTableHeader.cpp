#include "table/PurRedWidTableHeader.h"

#include "account/UserData.h"
#include "common/TableHeaderIds.h"
#include "shell/TableColumnRegistry.h"
#include "table/TableCellValue.h"

#include "MiruCreditTraderApi.h"
#include "MiruStockTraderApi.h"

namespace LOZ_SC_Space {

using namespace cell;

namespace {

// Status bits of a STAR-market growth-tier issue.
constexpr int kStatusGrowthTier = 0x2000000 | 0x4000000;

const ColumnSpec kIPOInfo[] = {
    {0, "申购代码", 80, kLeft, true},   {1, "申购名称", 80, kLeft, true},   {2, "发行方式", 100, kLeft, true},
    {3, "发行价格", 80, kRight, true},  {4, "申购单位", 80, kRight, true},  {5, "申购下限", 80, kRight, true},
    {6, "申购上限", 80, kRight, true},  {7, "证券类别", 120, kRight, true},
};

const ColumnSpec kIPOMatch[] = {
    {0, "证券代码", 80, kLeft, true},   {1, "证券名称", 80, kLeft, true},   {2, "中签配号", 100, kRight, true},
    {3, "中签数量", 80, kRight, true},  {4, "申购价格", 80, kRight, true},  {5, "申购金额", 80, kRight, true},
    {6, "股东账号", 80, kLeft, true},   {7, "日期", 80, kLeft, true},
};

// The stock and credit tables differ in the titles of ids 0 and 1.
const ColumnSpec kIPONumberStock[] = {
    {0, "申购代码", 80, kLeft, true},   {1, "申购名称", 80, kLeft, true},  {2, "起始配号", 100, kRight, true},
    {3, "配号数量", 80, kRight, true},  {4, "股东账号", 80, kLeft, true},  {5, "配号日期", 80, kLeft, true},
};
const ColumnSpec kIPONumberCredit[] = {
    {0, "证券代码", 80, kLeft, true},   {1, "证券名称", 80, kLeft, true},  {2, "起始配号", 100, kRight, true},
    {3, "配号数量", 80, kRight, true},  {4, "股东账号", 80, kLeft, true},  {5, "配号日期", 80, kLeft, true},
};

const ColumnSpec kETFFile[] = {
    {0, "ETF代码", 80, kLeft, true},          {1, "ETF名称", 110, kLeft, true},
    {2, "最小申赎份额", 100, kRight, true},   {3, "当前持仓", 80, kRight, true},
    {4, "最大现金替代比例", 100, kRight, true}, {5, "预估现金差额", 100, kRight, true},
    {6, "前日现金差额", 100, kRight, true},   {7, "前日NAV", 100, kRight, true},
    {8, "申赎类型", 80, kRight, false},
};

const ColumnSpec kETFBasket[] = {
    {0, "证券代码", 80, kLeft, true},       {1, "证券名称", 80, kLeft, true},
    {2, "证券数量", 100, kRight, true},     {3, "当前持仓", 100, kRight, true},
    {4, "现金替代", 100, kRight, true},     {5, "溢价比例", 80, kRight, true},
    {6, "申购替代金额", 100, kRight, true}, {7, "赎回替代金额", 100, kRight, true},
    {8, "挂牌市场", 100, kRight, true},     {9, "申赎类型", 80, kRight, false},
};

const ColumnSpec kTenderInfo[] = {
    {0, "申报代码", 80, kLeft, true},    {1, "收购人代码", 80, kLeft, true},  {2, "收购人名称", 130, kLeft, true},
    {3, "标的证券", 120, kLeft, true},   {4, "收购价格", 80, kRight, true},   {5, "起始日期", 100, kRight, true},
    {6, "结束日期", 100, kRight, true},
};

[[maybe_unused]] const bool kPurRedWidTableHeaderRegistered = [] {
    registerBuiltinHeader<StockPurRedWidIPOStockInfoTableHeader>(TableHeaderId_StockPRIPOStockInfo);
    registerBuiltinHeader<StockPurRedWidIPODebtInfoTableHeader>(TableHeaderId_StockPRIPODebtInfo);
    registerBuiltinHeader<StockPurRedWidIPOAddIssueInfoTableHeader>(TableHeaderId_StockPRAddIssueInfo);
    registerBuiltinHeader<StockPurRedWidIPOBJInfoTableHeader>(TableHeaderId_StockPRIPOBJInfo);
    registerBuiltinHeader<StockPurRedWidIPOMatchTableHeader>(TableHeaderId_StockPRIPOMatch);
    registerBuiltinHeader<StockPurRedWidIPONumberTableHeader>(TableHeaderId_StockPRIPONumber);
    registerBuiltinHeader<StockPurRedWidETFFileTableHeader>(TableHeaderId_StockPRETFFile);
    registerBuiltinHeader<StockPurRedWidETFBasketTableHeader>(TableHeaderId_StockPRETFBasket);
    registerBuiltinHeader<StockPurRedWidTenderInfoTableHeader>(TableHeaderId_StockPRTenderInfo);
    registerBuiltinHeader<CreditPurRedWidIPOStockInfoTableHeader>(TableHeaderId_CreditPRIPOStockInfo);
    registerBuiltinHeader<CreditPurRedWidIPODebtInfoTableHeader>(TableHeaderId_CreditPRIPODebtInfo);
    registerBuiltinHeader<CreditPurRedWidIPOAddIssueInfoTableHeader>(TableHeaderId_CreditPRAddIssueInfo);
    registerBuiltinHeader<CreditPurRedWidIPOBJInfoTableHeader>(TableHeaderId_CreditPRIPOBJInfo);
    registerBuiltinHeader<CreditPurRedWidIPOMatchTableHeader>(TableHeaderId_CreditPRIPOMatch);
    registerBuiltinHeader<CreditPurRedWidIPONumberTableHeader>(TableHeaderId_CreditPRIPONumber);
    return true;
}();

ApiType kindOf(UserData *ud)
{
    return ud ? ud->getApiType() : ApiType_Unknown;
}

// ---------------------------------------------------------------- IPO information

QVariant ipoInfo(int id, const MIRUKPL::IPOInfoBody *r, UserData *ud, bool display)
{
    switch (id) {
    case 0: return localShownUtf8Sorted(r->SecurityID, display);
    case 1: return local(r->SecurityName, display);
    case 2: return code(r->IssueMode, Util::ParseIssueMode(kindOf(ud), r->IssueMode), display);
    case 3:
        if (!display)
            return QVariant(r->Price);
        // A book-built issue shows its price range.
        return r->MaxPrice != r->Price ? QString::number(r->Price, 'g', 6) + QStringLiteral(" - ")
                                             + QString::number(r->MaxPrice, 'g', 6)
                                       : QString::number(r->Price, 'g', 6);
    case 4: return integer(r->VolumeUnit, display);
    case 5: return integer(r->MinVolume, display);
    case 6: return integer(r->MaxVolume, display);
    case 7: {
        const bool growthTier =
            (r->SecurityType == '*' || r->SecurityType == '^') && (r->SecurityStatus & kStatusGrowthTier) != 0;
        return code(r->SecurityType,
                    growthTier ? QStringLiteral("上海科创板成长层")
                               : Util::ParseSecurityType(kindOf(ud), r->SecurityType),
                    display);
    }
    default: return none(display);
    }
}

QVariant ipoInfoKey(const MIRUKPL::IPOInfoBody &r, int)
{
    return Util::GetSecurityKey(r.SecurityID, r.ExchangeID);
}

// ---------------------------------------------------------------- IPO winning and allotted numbers

QVariant ipoMatch(int id, const MIRUKPL::IPOMatchNumberResultBody *r, UserData *, bool display)
{
    switch (id) {
    case 0: return localShownUtf8Sorted(r->SecurityID, display);
    case 1: return local(r->SecurityName, display);
    case 2: return utf8(r->MatchNumber, display);
    case 3: return integer(r->Volume, display);
    case 4: return g6(r->Price, display);
    case 5: return g6(r->Amout, display);
    case 6: return utf8(r->ShareholderID, display);
    case 7: return utf8(r->Day, display);
    default: return none(display);
    }
}

// One security can win several numbers: the number tells them apart.
QVariant ipoMatchKey(const MIRUKPL::IPOMatchNumberResultBody &r, int)
{
    return Util::GetSecurityKey(r.SecurityID, r.ExchangeID) + QLatin1Char('_')
           + utf8(r.MatchNumber, true).toString();
}

QVariant ipoNumber(int id, const MIRUKPL::IPONumberResultBody *r, UserData *, bool display)
{
    switch (id) {
    case 0: return localShownUtf8Sorted(r->SecurityID, display);
    case 1: return local(r->SecurityName, display);
    case 2: return utf8(r->BeginNumber, display);
    case 3: return integer(r->Volume, display);
    case 4: return utf8(r->ShareholderID, display);
    case 5: return utf8(r->Day, display);
    default: return none(display);
    }
}

QVariant ipoNumberKey(const MIRUKPL::IPONumberResultBody &r, int)
{
    return Util::GetSecurityKey(r.SecurityID, r.ExchangeID);
}

// ---------------------------------------------------------------- ETF files and baskets

int availablePosition(UserData *ud, const char *securityID, char exchange)
{
    return ud ? ud->vGetAvailablePosition(securityID, exchange) : 0;
}

QVariant etfFile(int id, const MIRUKPL::ETFFileBody *r, UserData *ud, bool display)
{
    switch (id) {
    case 0: return localShownUtf8Sorted(r->ETFSecurityID, display);
    case 1: return local(r->ETFSecurityName, display);
    case 2: return integer(r->CreationRedemptionUnit, display);
    case 3: return integer(availablePosition(ud, r->ETFSecurityID, r->ExchangeID), display);
    case 4: return percent(r->MaxCashRatio, display);
    case 5: return fixed(r->EstimateCashComponent, 2, display);
    case 6: return fixed(r->CashComponent, 2, display);
    case 7: return fixed(r->NAV, 4, display);
    case 8: return code(r->CreRedType, Util::ParseETFCreRedType(kindOf(ud), r->CreRedType), display);
    default: return none(display);
    }
}

QVariant etfFileKey(const MIRUKPL::ETFFileBody &r, int)
{
    return Util::GetSecurityKey(r.ETFSecurityID, r.ExchangeID);
}

// The exchange a constituent is held on: its market mapped by the account,
// an overseas five-digit code counted as Shenzhen-connect.
char constituentExchange(UserData *ud, const MIRUKPL::ETFBasketBody &r)
{
    char exchange = ud ? ud->vMarketID2ExchangeID(r.MarketID) : 0;
    if (exchange == 0 && r.MarketID == '7' && strnlen(r.SecurityID, sizeof r.SecurityID) == 5
        && r.SecurityID[0] >= '0' && r.SecurityID[0] <= '9')
        exchange = '2';
    return exchange;
}

QVariant etfBasket(int id, const MIRUKPL::ETFBasketBody *r, UserData *ud, bool display)
{
    switch (id) {
    case 0: return localShownUtf8Sorted(r->SecurityID, display);
    case 1: return local(r->SecurityName, display);
    case 2: return integer(r->Volume, display);
    case 3: return integer(availablePosition(ud, r->SecurityID, constituentExchange(ud, *r)), display);
    case 4:
        return code(r->ETFCurrenceReplaceStatus,
                    Util::ParseETFReplaceStatusType(kindOf(ud), r->ETFCurrenceReplaceStatus), display);
    case 5: return percent(r->Premium, display);
    case 6: return fixed(r->CreationReplaceAmount, 2, display);
    case 7: return fixed(r->RedemptionReplaceAmount, 2, display);
    case 8: return code(r->MarketID, Util::ParseMarketID(kindOf(ud), r->MarketID), display);
    case 9: return code(r->CreRedType, Util::ParseETFCreRedType(kindOf(ud), r->CreRedType), display);
    default: return none(display);
    }
}

QVariant etfBasketKey(const MIRUKPL::ETFBasketBody &r, int)
{
    return Util::GetSecurityKey(r.SecurityID, r.ExchangeID);
}

// ---------------------------------------------------------------- tender offers

QVariant tenderInfo(int id, const MIRUKPL::TenderInfoBody *r, UserData *, bool display)
{
    switch (id) {
    case 0: return local(r->SecurityID, display);
    case 1: return local(r->PurchaserID, display);
    case 2: return local(r->TenderName, display);
    case 3: return QVariant(Util::char2QStr(r->UnderlyingSecurityID) + QLatin1Char(' ') + Util::char2QStr(r->SecurityName));
    case 4: return fixed(r->Price, 3, display);
    case 5: return local(r->BeginDate, display);
    case 6: return local(r->EndDate, display);
    default: return none(display);
    }
}

QVariant tenderInfoKey(const MIRUKPL::TenderInfoBody &r, int)
{
    return Util::GetTenderInfoKey(r.SecurityID, r.PurchaserID, r.ExchangeID);
}

} // namespace

// ---------------------------------------------------------------- spot stock

LAN_DEFINE_COLUMN_SET(StockPurRedWidIPOTableHeaderBase, QString(), kIPOInfo,
                      MIRUSTOCKAPI::CMIRUMkplIPOInfoField, ipoInfo, ipoInfoKey)

StockPurRedWidIPOStockInfoTableHeader::StockPurRedWidIPOStockInfoTableHeader()
{
    name = TableHeaderId_StockPRIPOStockInfo;
}

StockPurRedWidIPODebtInfoTableHeader::StockPurRedWidIPODebtInfoTableHeader()
{
    name = TableHeaderId_StockPRIPODebtInfo;
}

StockPurRedWidIPOAddIssueInfoTableHeader::StockPurRedWidIPOAddIssueInfoTableHeader()
{
    name = TableHeaderId_StockPRAddIssueInfo;
}

StockPurRedWidIPOBJInfoTableHeader::StockPurRedWidIPOBJInfoTableHeader()
{
    name = TableHeaderId_StockPRIPOBJInfo;
}

LAN_DEFINE_COLUMN_SET(StockPurRedWidIPOMatchTableHeader, TableHeaderId_StockPRIPOMatch, kIPOMatch,
                      MIRUSTOCKAPI::CMIRUMkplIPOMatchNumberResultField, ipoMatch, ipoMatchKey)

LAN_DEFINE_COLUMN_SET(StockPurRedWidIPONumberTableHeader, TableHeaderId_StockPRIPONumber, kIPONumberStock,
                      MIRUSTOCKAPI::CMIRUMkplIPONumberResultField, ipoNumber, ipoNumberKey)

LAN_DEFINE_COLUMN_SET(StockPurRedWidETFFileTableHeader, TableHeaderId_StockPRETFFile, kETFFile,
                      MIRUSTOCKAPI::CMIRUMkplETFFileField, etfFile, etfFileKey)

LAN_DEFINE_COLUMN_SET(StockPurRedWidETFBasketTableHeader, TableHeaderId_StockPRETFBasket, kETFBasket,
                      MIRUSTOCKAPI::CMIRUMkplETFBasketField, etfBasket, etfBasketKey)

LAN_DEFINE_COLUMN_SET(StockPurRedWidTenderInfoTableHeader, TableHeaderId_StockPRTenderInfo, kTenderInfo,
                      MIRUSTOCKAPI::CMIRUMkplTenderInfoField, tenderInfo, tenderInfoKey)

// ---------------------------------------------------------------- credit

LAN_DEFINE_COLUMN_SET(CreditPurRedWidIPOTableHeaderBase, QString(), kIPOInfo,
                      MIRUCREDITAPI::CMIRUMkplIPOInfoField, ipoInfo, ipoInfoKey)

CreditPurRedWidIPOStockInfoTableHeader::CreditPurRedWidIPOStockInfoTableHeader()
{
    name = TableHeaderId_CreditPRIPOStockInfo;
}

CreditPurRedWidIPODebtInfoTableHeader::CreditPurRedWidIPODebtInfoTableHeader()
{
    name = TableHeaderId_CreditPRIPODebtInfo;
}

CreditPurRedWidIPOAddIssueInfoTableHeader::CreditPurRedWidIPOAddIssueInfoTableHeader()
{
    name = TableHeaderId_CreditPRAddIssueInfo;
}

CreditPurRedWidIPOBJInfoTableHeader::CreditPurRedWidIPOBJInfoTableHeader()
{
    name = TableHeaderId_CreditPRIPOBJInfo;
}

LAN_DEFINE_COLUMN_SET(CreditPurRedWidIPOMatchTableHeader, TableHeaderId_CreditPRIPOMatch, kIPOMatch,
                      MIRUCREDITAPI::CMIRUMkplIPOMatchNumberResultField, ipoMatch, ipoMatchKey)

LAN_DEFINE_COLUMN_SET(CreditPurRedWidIPONumberTableHeader, TableHeaderId_CreditPRIPONumber, kIPONumberCredit,
                      MIRUCREDITAPI::CMIRUMkplIPONumberResultField, ipoNumber, ipoNumberKey)

} // namespace LOZ_SC_Space

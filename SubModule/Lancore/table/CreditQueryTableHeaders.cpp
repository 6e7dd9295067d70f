#include "table/CreditQueryTableHeaders.h"

#include "account/UserData.h"
#include "common/TableHeaderIds.h"
#include "shell/TableColumnRegistry.h"
#include "table/TableCellValue.h"

#include "MiruCreditTraderApi.h"

#include <cstring>
#include <string>

using namespace MIRUCREDITAPI;

namespace LOZ_SC_Space {

using namespace cell;

namespace {

template <class R>
QVariant securityName(const R *r, UserData *userData, bool display)
{
    return text(userData->Translate2SecurityName(QString::fromStdString(bytes(r->SecurityID)), r->ExchangeID), display);
}

// Rounded up at two decimals for display; sorted as the unrounded value.
QVariant ceil2(double v, bool display)
{
    return display ? QVariant(Util::GetDoubleCeil(v, 2)) : QVariant(v);
}

QVariant yesNo(int flag, bool display)
{
    return display ? QVariant(flag != 0 ? QStringLiteral("是") : QStringLiteral("否")) : QVariant(flag);
}

template <class R>
QVariant exportSecurity(TableHeader *h, int securityColumn, int offset, int id, const std::any &row,
                        UserData *userData)
{
    if (offset == 1 && id == securityColumn) {
        const R *r = TableHeader::rowRecord<R>(row);
        if (!r)
            return QVariant();
        return Util::GetXlsSecurityID(userData->getApiType(), bytes(r->SecurityID).c_str(), r->ExchangeID);
    }
    return h->getColumnValueDisplayRole(id, row, userData);
}

const ColumnSpec kDebt[] = {
    {0, "到期日", 80, kLeft, true},          {1, "证券代码", 80, kLeft, true},     {2, "证券名称", 80, kLeft, true},
    {3, "负债类型", 80, kLeft, true},        {4, "头寸类型", 80, kLeft, true},     {5, "负债状态", 80, kLeft, true},
    {6, "数量", 80, kRight, true},           {7, "金额", 100, kRight, true},       {8, "未偿还数量", 80, kRight, true},
    {9, "未偿还金额", 100, kRight, true},    {10, "未偿还交易费", 80, kRight, true}, {11, "未偿还息费", 80, kRight, true},
    {12, "还券未成交数量", 80, kRight, true}, {13, "开仓日期", 80, kLeft, true},   {14, "开仓时间", 80, kLeft, true},
    {15, "负债编号", 200, kLeft, true},
};

QVariant debtValue(int id, const CMIRUMkplCreditDebtField *d, UserData *userData, bool display)
{
    switch (id) {
    case 0: return utf8(d->EndDate, display);
    case 1: return localShownUtf8Sorted(d->SecurityID, display);
    case 2: return securityName(d, userData, display);
    case 3: return code(d->DebtType, Util::ParseCreditDebtType(d->DebtType), display);
    case 4: return code(d->CreditPositionType, Util::ParseCreditQuotaType(d->CreditPositionType), display);
    case 5: return code(d->DebtStatus, Util::ParseCreditDebtStatus(d->DebtStatus), display);
    case 6: return integer(d->DebtVolume, display);
    case 7: return fixed(d->DebtAmount, 2, display);
    case 8: return integer(d->UnpaidVolume, display);
    // What is still owed is rounded up, never down.
    case 9: return ceil2(d->UnpaidAmount, display);
    case 10: return ceil2(d->UnpaidTradeFee, display);
    case 11: return ceil2(d->UnpaidInterestFee, display);
    case 12: return integer(d->RepayUntradeVolume, display);
    case 13: return utf8(d->OpenDate, display);
    case 14: return utf8(d->OpenTime, display);
    case 15: return utf8(d->DebtNo, display);
    default: return QVariant();
    }
}

QVariant debtKey(const CMIRUMkplCreditDebtField &d, int)
{
    return utf8(d.DebtNo, true);
}

const ColumnSpec kBrokerSecurity[] = {
    {0, "证券代码", 80, kLeft, true},     {1, "证券名称", 80, kLeft, true},     {2, "交易所", 50, kLeft, true},
    {3, "担保品", 50, kRight, true},      {4, "融资标的", 50, kRight, true},    {5, "融券标的", 50, kRight, true},
    {6, "折算率", 50, kRight, true},      {7, "融资保证金率", 80, kRight, true}, {8, "融券保证金率", 80, kRight, true},
    {9, "白名单", 50, kRight, true},      {10, "最大展期数", 80, kRight, true},
};

QVariant brokerSecurityValue(int id, const CMIRUMkplBrokerCreditSecurityField *s, UserData *userData, bool display)
{
    switch (id) {
    case 0: return localShownUtf8Sorted(s->SecurityID, display);
    case 1: return securityName(s, userData, display);
    case 2: return code(s->ExchangeID, Util::ParseExchangeName(userData->getApiType(), s->ExchangeID), display);
    case 3: return yesNo(s->IsCollateral, display);
    case 4: return yesNo(s->IsFinancing, display);
    case 5: return yesNo(s->IsShortSelling, display);
    case 6: return fixed(s->CollateralRatio, 2, display);
    case 7: return fixed(s->FinancingMarginRatio, 2, display);
    case 8: return fixed(s->ShortSellingMarginRatio, 2, display);
    case 9: return yesNo(s->IsWhiteList, display);
    case 10:
        if (!display)
            return QVariant(s->MaxExtendTimes);
        return s->MaxExtendTimes > 0 ? QVariant(QString::number(s->MaxExtendTimes)) : QVariant(QStringLiteral("不支持"));
    default: return QVariant();
    }
}

QVariant brokerSecurityKey(const CMIRUMkplBrokerCreditSecurityField &s, int)
{
    return Util::GetSecurityKey(bytes(s.SecurityID).c_str(), s.ExchangeID);
}

const ColumnSpec kInterestRate[] = {
    {0, "融资利率", 80, kRight, true},
    {1, "融券费率", 80, kRight, true},
    {2, "专项融资利率", 80, kRight, true},
    {3, "专项融券费率", 80, kRight, true},
};

QVariant interestRateValue(int id, const CMIRUMkplInvestorCreditInterestRateField *r, UserData *, bool display)
{
    switch (id) {
    case 0: return percent(r->CashInterestRate, display);
    case 1: return percent(r->StockInterestRate, display);
    case 2: return percent(r->SpecialCashInterestRate, display);
    case 3: return percent(r->SpecialStockInterestRate, display);
    default: return QVariant();
    }
}

QVariant noKey(const CMIRUMkplInvestorCreditInterestRateField &, int)
{
    return QVariant();
}

[[maybe_unused]] const bool kCreditQueryTableHeadersRegistered = [] {
    registerBuiltinHeader<CreditReqwidCreditDebtTableHeader>(TableHeaderId_CreditReqCreditDebt);
    registerBuiltinHeader<CreditReqwidBrokerSecurityTableHeader>(TableHeaderId_CreditReqBrokerSecurity);
    registerBuiltinHeader<CreditReqwidInterestRateTableHeader>(TableHeaderId_CreditReqInterestRate);
    return true;
}();

} // namespace

LAN_DEFINE_COLUMN_SET(CreditReqwidCreditDebtTableHeader, TableHeaderId_CreditReqCreditDebt, kDebt,
                      CMIRUMkplCreditDebtField, debtValue, debtKey)

QVariant CreditReqwidCreditDebtTableHeader::getColumnValueUserRoleOffset(int offset, int id, std::any row,
                                                                        UserData *userData)
{
    return exportSecurity<CMIRUMkplCreditDebtField>(this, 1, offset, id, row, userData);
}

LAN_DEFINE_COLUMN_SET(CreditReqwidBrokerSecurityTableHeader, TableHeaderId_CreditReqBrokerSecurity, kBrokerSecurity,
                      CMIRUMkplBrokerCreditSecurityField, brokerSecurityValue, brokerSecurityKey)

QVariant CreditReqwidBrokerSecurityTableHeader::getColumnValueUserRoleOffset(int offset, int id, std::any row,
                                                                            UserData *userData)
{
    return exportSecurity<CMIRUMkplBrokerCreditSecurityField>(this, 0, offset, id, row, userData);
}

LAN_DEFINE_COLUMN_SET(CreditReqwidInterestRateTableHeader, TableHeaderId_CreditReqInterestRate, kInterestRate,
                      CMIRUMkplInvestorCreditInterestRateField, interestRateValue, noKey)

} // namespace LOZ_SC_Space

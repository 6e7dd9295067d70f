#include "table/CreditTransferTableHeaders.h"

#include "account/UserData.h"
#include "common/TableHeaderIds.h"
#include "shell/TableColumnRegistry.h"
#include "table/CreditBSCollateralTransferField.h"
#include "table/TableCellValue.h"

#include "MiruCreditTraderApi.h"

#include <cstring>
#include <string>

using namespace MIRUCREDITAPI;

namespace LOZ_SC_Space {

using namespace cell;

namespace {

// ---------------------------------------------------------------- credit transfers

// In definition order: the transfer status (id 7) comes before the submit
// status (id 6).
const ColumnSpec kCreditTransfer[] = {
    {0, "申报时间", 80, kLeft, true},        {1, "证券代码", 80, kLeft, true},      {2, "证券名称", 80, kLeft, true},
    {3, "划转方向", 80, kRight, true},       {4, "申请数量", 80, kRight, true},     {5, "撤销数量", 80, kRight, true},
    {7, "划转状态", 120, kRight, true},      {6, "操作状态", 120, kRight, true},    {8, "详细信息", 140, kRight, true},
    {9, "撤销时间", 80, kRight, true},       {10, "柜台委托号", 170, kRight, true}, {11, "指定负债编号", 170, kRight, true},
    {12, "账号", 80, kRight, false},         {13, "股东号", 80, kRight, false},     {14, "交易所", 80, kRight, false},
};

QVariant creditTransferValue(int id, const CMIRUMkplCreditTransferField *t, UserData *userData, bool display)
{
    const ApiType api = userData->getApiType();
    switch (id) {
    case 0: return localShownUtf8Sorted(t->OperateTime, display);
    case 1: return localShownUtf8Sorted(t->SecurityID, display);
    case 2:
        return text(userData->Translate2SecurityName(QString::fromStdString(bytes(t->SecurityID)), t->ExchangeID),
                    display);
    case 3: return code(t->TransferDirection, Util::ParseDirection(api, t->TransferDirection), display);
    case 4: return integer(t->Volume, display);
    case 5: return integer(t->VolumeCanceled, display);
    case 6: return code(t->SubmitStatus, Util::ParseOrderSubmitStatus(api, t->SubmitStatus), display);
    case 7: return code(t->TransferStatus, Util::ParseCreditTransferStatus(t->TransferStatus), display);
    case 8: return local(t->StatusMsg, display);
    case 9: return utf8(t->CancelTime, display);
    case 10: return utf8(t->OrderSysID, display);
    case 11: return utf8(t->SDebtNo, display);
    case 12: return utf8(t->AccountID, display);
    case 13: return utf8(t->ShareholderID, display);
    case 14: return code(t->ExchangeID, Util::ParseExchangeName(api, t->ExchangeID), display);
    default: return QVariant();
    }
}

// The counter order number identifies the record; rows sort by their
// declaration time.
QVariant creditTransferKey(const CMIRUMkplCreditTransferField &t, int role)
{
    return role == Qt::DisplayRole ? utf8(t.OrderSysID, true) : utf8(t.OperateTime, false);
}

// ---------------------------------------------------------------- cash repayments

const ColumnSpec kMoneyRepay[] = {
    {0, "操作时间", 80, kLeft, true},        {1, "划转方向", 80, kLeft, true},   {2, "币种", 80, kRight, true},
    {3, "划转金额", 80, kRight, true},       {4, "状态", 80, kRight, true},      {5, "详细信息", 140, kRight, true},
    {6, "划转流水", 100, kRight, true},      {7, "指定负债编号", 170, kRight, true}, {8, "资金账号", 80, kRight, false},
    {9, "申请流水号", 80, kRight, false},    {10, "外部流水号", 80, kRight, false},
};

QVariant moneyRepayValue(int id, const CMIRUMkplFundTransferDetailField *f, UserData *userData, bool display)
{
    const ApiType api = userData->getApiType();
    switch (id) {
    case 0: return localShownUtf8Sorted(f->OperateTime, display);
    case 1: return code(f->TransferDirection, Util::ParseTransferDirection(api, f->TransferDirection), display);
    case 2: return code(f->CurrencyID, Util::ParseCurrencyID(api, f->CurrencyID), display);
    case 3: return fixed(f->Amount, 2, display);
    case 4: return code(f->TransferStatus, Util::ParseTransferStatus(api, f->TransferStatus), display);
    case 5: return localShownUtf8Sorted(f->StatusMsg, display);
    case 6: return integer(f->FundSerial, display);
    case 7: return localShownUtf8Sorted(f->SDebtNo, display);
    case 8: return localShownUtf8Sorted(f->AccountID, display);
    case 9: return integer(f->ApplySerial, display);
    case 10: return localShownUtf8Sorted(f->ExternalSerial, display);
    default: return QVariant();
    }
}

QVariant moneyRepayKey(const CMIRUMkplFundTransferDetailField &f, int role)
{
    return integer(f.FundSerial, role == Qt::DisplayRole);
}

// ---------------------------------------------------------------- batch collateral transfer

const ColumnSpec kCollateralTransfer[] = {
    {0, "证券代码", 80, kLeft, true},   {1, "证券名称", 80, kLeft, true},   {2, "股东号", 130, kRight, true},
    {3, "划转方向", 100, kRight, true}, {4, "最大可划", 80, kRight, true},  {5, "划转数量", 100, kRight, true},
    {6, "划转结果", 180, kRight, true},
};

// Shown empty and sorted as invalid for a direction other than 'a' and 'b'.
QVariant byDirection(char direction, const QString &normalToCredit, const QString &creditToNormal, bool display)
{
    if (direction == 'a')
        return normalToCredit;
    if (direction == 'b')
        return creditToNormal;
    return display ? QVariant(QString()) : QVariant();
}

QVariant collateralTransferValue(int id, const CreditBSCollateralTransferField *c, UserData *userData, bool display)
{
    switch (id) {
    case 0: return text(c->securityID, display);
    case 1: return text(userData->vTranslate2SecurityName(c->securityKey), display);
    case 2:
        return byDirection(c->direction, QStringLiteral("普通 ") + c->shareholderID,
                           QStringLiteral("信用 ") + c->shareholderID, display);
    case 3: return byDirection(c->direction, QStringLiteral("普通=>信用"), QStringLiteral("信用=>普通"), display);
    case 4: return integer(c->maxVolume, display);
    case 5: return integer(c->volume, display);
    case 6: return text(c->result, display);
    default: return QVariant();
    }
}

QVariant collateralTransferKey(const CreditBSCollateralTransferField &c, int)
{
    return c.securityID;
}

[[maybe_unused]] const bool kCreditTransferTableHeadersRegistered = [] {
    registerBuiltinHeader<CreditCIwidCollateralTransferRecordTableHeader>(TableHeaderId_CreditCICollateralTransferRecord);
    registerBuiltinHeader<CreditCIwidSecurityRepayRecordTableHeader>(TableHeaderId_CreditCISecurityRepayRecord);
    registerBuiltinHeader<CreditCIwidCancelCreditTransferRecordTableHeader>(TableHeaderId_CreditCICancelCreditTransferRecord);
    registerBuiltinHeader<CreditCIwidMoneyRepayRecordTableHeader>(TableHeaderId_CreditCIMoneyRepayRecord);
    registerBuiltinHeader<CreditCIwidCollateralTransferTableHeader>(TableHeaderId_CreditCICollateralTransfer);
    return true;
}();

} // namespace

LAN_DEFINE_COLUMN_SET(CreditCIwidCreditTransferTableHeaderBase, QString(), kCreditTransfer,
                      CMIRUMkplCreditTransferField, creditTransferValue, creditTransferKey)

QVariant CreditCIwidCreditTransferTableHeaderBase::getColumnValueUserRoleOffset(int offset, int id, std::any row,
                                                                               UserData *userData)
{
    if (offset == 1 && id == 1) {
        const auto *t = rowRecord<CMIRUMkplCreditTransferField>(row);
        if (!t)
            return QVariant();
        return Util::GetXlsSecurityID(userData->getApiType(), bytes(t->SecurityID).c_str(), t->ExchangeID);
    }
    return getColumnValueDisplayRole(id, row, userData);
}

CreditCIwidCollateralTransferRecordTableHeader::CreditCIwidCollateralTransferRecordTableHeader()
{
    name = TableHeaderId_CreditCICollateralTransferRecord;
}

CreditCIwidSecurityRepayRecordTableHeader::CreditCIwidSecurityRepayRecordTableHeader()
{
    name = TableHeaderId_CreditCISecurityRepayRecord;
}

CreditCIwidCancelCreditTransferRecordTableHeader::CreditCIwidCancelCreditTransferRecordTableHeader()
{
    name = TableHeaderId_CreditCICancelCreditTransferRecord;
}

LAN_DEFINE_COLUMN_SET(CreditCIwidMoneyRepayRecordTableHeader, TableHeaderId_CreditCIMoneyRepayRecord, kMoneyRepay,
                      CMIRUMkplFundTransferDetailField, moneyRepayValue, moneyRepayKey)

LAN_DEFINE_COLUMN_SET(CreditCIwidCollateralTransferTableHeader, TableHeaderId_CreditCICollateralTransfer,
                      kCollateralTransfer, CreditBSCollateralTransferField, collateralTransferValue,
                      collateralTransferKey)

} // namespace LOZ_SC_Space

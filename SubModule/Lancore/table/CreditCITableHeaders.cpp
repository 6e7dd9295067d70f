/*
 * Defines the columns of four margin account tables and turns broker records into their cell
 * values. Each getter takes its record out of the std::any row and switches on the column id: the
 * display getter gives text, the user role getter raw values, the offset getter the export form
 * and the hidden column getter a row key. The two debt tables share one set of functions, told
 * apart by the `financing` flag. A static initializer registers a factory for each table. Column
 * ids link the definitions to the switches, so both must change together.
 */
#include "table/CreditCITableHeaders.h"

#include "account/UserData.h"
#include "account/credit/CreditFields.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "shell/TableColumnRegistry.h"
#include "table/TableCellValue.h"

#include "MiruCreditTraderApi.h"

#include <QVector>

#include <cstring>
#include <string>

using namespace MIRUCREDITAPI;

namespace LOZ_SC_Space {

namespace {

using cell::ColumnSpec;
using cell::kLeft;
using cell::kRight;

using credit::fieldBytes;

// Texts in the local code page, and the plain ASCII ones (ids, dates).
template <size_t N>
QString localText(const char (&field)[N])
{
    return credit::fieldText(field);
}

// fromStdString reads UTF-8, which plain ASCII satisfies; a field that can hold text in the local
// code page belongs in localText. Both take the array by reference, so a bare char pointer does
// not compile.
template <size_t N>
QString utf8Text(const char (&field)[N])
{
    return QString::fromStdString(fieldBytes(field));
}

template <class Record>
QString securityName(const Record &r, UserData *userData)
{
    return userData->Translate2SecurityName(fieldBytes(r.SecurityID).c_str(), r.ExchangeID);
}

QString ceil2(double value)
{
    return Util::GetDoubleCeil(value, 2);
}

// Gives the character's code as an int, 'A' as 65, so a column of codes orders by code and not by
// the text shown for it.
QVariant codeNumber(char c)
{
    return QVariant(int(c));
}

// The export form of the security id column: id, "." and the exchange's
// abbreviation.
template <class Record>
QVariant exportValue(int offset, int id, const std::any &row, UserData *userData, TableHeader *header)
{
    // Only offset 1 on column 0 takes the special form; offset 1 on column 5, say, falls through
    // to the display text of the header passed in. A row without the expected record exports as an
    // invalid QVariant here.
    if (offset == 1 && id == 0) {
        const Record *r = TableHeader::rowRecord<Record>(row);
        if (!r)
            return QVariant();
        return Util::GetXlsSecurityID(userData->getApiType(), fieldBytes(r->SecurityID).c_str(), r->ExchangeID);
    }
    return header->getColumnValueDisplayRole(id, row, userData);
}

QVariant keyForRole(int role, const QString &key)
{
    // The display and user roles get the same key. Any other role gets an invalid QVariant, so
    // that the key is not taken for, say, a color or an alignment.
    return role == Qt::DisplayRole || role == Qt::UserRole ? QVariant(key) : QVariant();
}

// ---------------------------------------------------------------- debts

// The debt columns in definition order; 5 to 8 differ between the tables.
QVector<ColumnSpec> debtColumns(bool financing)
{
    // The last value of an entry says whether the column is shown by default, the number before
    // the alignment is its width. The order of the vector is the order in which the constructors
    // add the columns.
    QVector<ColumnSpec> c = {{0, "证券代码", 80, kLeft, true}, {1, "证券名称", 80, kLeft, true},
                            {2, "负债类型", 80, kRight, true}, {3, "头寸类型", 80, kRight, true},
                            {4, "状态", 80, kRight, true}};
    // Ids 5 to 8 are reused with other fields behind them: id 8 is the unpaid interest of a
    // financing debt, but the volume still untraded in repayment of a short-sale debt. A header
    // must therefore pass the same flag here, to debtDisplay and to debtSortValue.
    if (financing)
        c += {{5, "总负债金额", 80, kRight, true}, {6, "未还负债", 80, kRight, true},
              {7, "未还交易费", 80, kRight, true}, {8, "未还利息费", 80, kRight, true}};
    else
        c += {{5, "总负债数量", 80, kRight, true}, {6, "未还负债", 80, kRight, true},
              {7, "未还费用", 80, kRight, true}, {8, "还券未成交", 80, kRight, true}};
    // Common to both tables again; ids 11 to 16 start hidden.
    c += {{9, "到期日", 80, kRight, true},     {10, "负债编号", 170, kRight, true}, {11, "账号", 170, kRight, false},
          {12, "股东号", 80, kRight, false},   {13, "交易所", 80, kRight, false},   {14, "开仓日期", 80, kRight, false},
          {15, "开仓时间", 80, kRight, false}, {16, "已展期次数", 80, kRight, false}};
    return c;
}

// Gives the text of one cell. A null record and an unknown id both give an empty string, so the
// callers pass on what rowRecord returns without a check.
QString debtDisplay(bool financing, int id, const CMIRUMkplCreditDebtField *d, UserData *userData)
{
    if (!d)
        return QString();
    switch (id) {
    case 0: return localText(d->SecurityID);
    case 1: return securityName(*d, userData);
    case 2: return Util::ParseCreditDebtType(d->DebtType);
    case 3: return Util::ParseCreditQuotaType(d->CreditPositionType);
    case 4: return Util::ParseCreditDebtStatus(d->DebtStatus);
    // For columns 5 and 6 a financing debt counts money and a short-sale debt counts securities,
    // hence formatted amounts against whole numbers. Column 7 is a fee in both tables, so both
    // branches format it as an amount.
    case 5: return financing ? ceil2(d->DebtAmount) : QString::number(d->DebtVolume);
    case 6: return financing ? ceil2(d->UnpaidAmount) : QString::number(d->UnpaidVolume);
    case 7: return financing ? ceil2(d->UnpaidTradeFee) : ceil2(d->UnpaidInterestFee);
    case 8: return financing ? ceil2(d->UnpaidInterestFee) : QString::number(d->RepayUntradeVolume);
    case 9: return utf8Text(d->EndDate);
    case 10: return utf8Text(d->DebtNo);
    case 11: return utf8Text(d->AccountID);
    case 12: return utf8Text(d->ShareholderID);
    case 13: return Util::ParseExchangeName(userData->getApiType(), d->ExchangeID);
    case 14: return utf8Text(d->OpenDate);
    case 15: return utf8Text(d->OpenTime);
    case 16: return QString::number(d->ExtendTimes);
    default: return QString();
    }
}

// Gives the value behind the text of debtDisplay, from the same field for each id, or a column's
// order would not fit what it shows. Numbers stay numbers: as text, "1000" would come before
// "200". Amounts keep their full precision, types and the exchange become their codes, and dates
// stay the text of the record. A null record gives an invalid QVariant.
QVariant debtSortValue(bool financing, int id, const CMIRUMkplCreditDebtField *d, UserData *userData)
{
    if (!d)
        return QVariant();
    switch (id) {
    case 0:
    case 1: return debtDisplay(financing, id, d, userData);
    case 2: return codeNumber(d->DebtType);
    case 3: return codeNumber(d->CreditPositionType);
    case 4: return codeNumber(d->DebtStatus);
    case 5: return financing ? QVariant(d->DebtAmount) : QVariant(d->DebtVolume);
    case 6: return financing ? QVariant(d->UnpaidAmount) : QVariant(d->UnpaidVolume);
    case 7: return financing ? QVariant(d->UnpaidTradeFee) : QVariant(d->UnpaidInterestFee);
    case 8: return financing ? QVariant(d->UnpaidInterestFee) : QVariant(d->RepayUntradeVolume);
    case 9: return utf8Text(d->EndDate);
    case 10: return utf8Text(d->DebtNo);
    case 11: return utf8Text(d->AccountID);
    case 12: return utf8Text(d->ShareholderID);
    case 13: return codeNumber(d->ExchangeID);
    case 14: return utf8Text(d->OpenDate);
    case 15: return utf8Text(d->OpenTime);
    case 16: return QVariant(d->ExtendTimes);
    default: return QVariant();
    }
}

// A debt row is keyed by its debt number and not by its security, so debts in one security with
// different numbers stay apart.
QVariant debtKey(int role, const std::any &row)
{
    const auto *d = TableHeader::rowRecord<CMIRUMkplCreditDebtField>(row);
    return d ? keyForRole(role, utf8Text(d->DebtNo)) : QVariant();
}

// ---------------------------------------------------------------- quotas

// Quota less what is frozen and what is lent out; 32-bit arithmetic, so it
// may be negative.
int lendable(const CMIRUMkplCreditPositionQuotaField &q)
{
    // With a total of 1000, 300 frozen and 800 lent out this gives -100, which the table shows and
    // compares as it is.
    return q.TotalQuota - q.FrozenQuota - q.UsedQuota;
}

// In definition order: the expiry date (id 8) comes fifth.
const ColumnSpec kQuotaColumns[] = {
    {0, "证券代码", 80, kLeft, true},   {1, "证券名称", 80, kLeft, true},   {2, "头寸类型", 80, kRight, true},
    {3, "可融数量", 80, kRight, true},  {8, "到期日", 80, kRight, true},    {4, "总可融量", 80, kRight, false},
    {5, "已融出量", 80, kRight, false}, {6, "冻结数量", 80, kRight, false}, {7, "交易所", 80, kRight, false}};

// Here ids and order agree, unlike in the quota columns above. Only id 5 starts hidden.
const ColumnSpec kStockPositionColumns[] = {
    {0, "证券代码", 90, kLeft, true},  {1, "证券名称", 90, kLeft, true},    {2, "当前持仓", 90, kRight, true},
    {3, "可卖数量", 90, kRight, true}, {4, "持仓成本价", 90, kRight, true}, {5, "昨仓不变", 90, kRight, false}};

// ---------------------------------------------------------------- registration

const bool kCreditCITableHeadersRegistered = [] {
    // Runs once during static initialization, without any header being built: each lambda creates
    // one when called. The id registered must be the one that the class passes to TableHeader in
    // its constructor.
    TableColumnRegistry::registerBuiltinTableHeader(TableHeaderId_CreditCICreditBuyDebt,
                                                    [] { return new CreditCIwidCreditBuyDebtTableHeader(); });
    TableColumnRegistry::registerBuiltinTableHeader(TableHeaderId_CreditCICreditSellDebt,
                                                    [] { return new CreditCIwidCreditSellDebtTableHeader(); });
    TableColumnRegistry::registerBuiltinTableHeader(TableHeaderId_CreditCICreditSellQuota,
                                                    [] { return new CreditCIwidCreditSellQuotaTableHeader(); });
    TableColumnRegistry::registerBuiltinTableHeader(TableHeaderId_CreditCIStockPosition,
                                                    [] { return new CreditCIwidStockPositionTableHeader(); });
    return true;
}();

} // namespace

// ---------------------------------------------------------------- financing debts

CreditCIwidCreditBuyDebtTableHeader::CreditCIwidCreditBuyDebtTableHeader()
    : TableHeader(TableHeaderId_CreditCICreditBuyDebt)
{
    // The constant exists for the side effect of its initializer; this use keeps the compiler from
    // warning that it is unused.
    Q_UNUSED(kCreditCITableHeadersRegistered);
    // The vector returned is a temporary that the loop keeps alive to its end. The titles are
    // UTF-8 bytes, hence fromUtf8.
    for (const ColumnSpec &c : debtColumns(true))
        addColumn(c.id, QString::fromUtf8(c.title), c.width, c.alignment, c.shown);
}

QString CreditCIwidCreditBuyDebtTableHeader::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    // The record pointer is used within this call only, while `row` is alive; the getters below do
    // the same.
    return debtDisplay(true, id, rowRecord<CMIRUMkplCreditDebtField>(row), userData);
}

QVariant CreditCIwidCreditBuyDebtTableHeader::getColumnValueUserRole(int id, std::any row, UserData *userData)
{
    return debtSortValue(true, id, rowRecord<CMIRUMkplCreditDebtField>(row), userData);
}

QVariant CreditCIwidCreditBuyDebtTableHeader::getColumnValueUserRoleOffset(int offset, int id, std::any row,
                                                                          UserData *userData)
{
    // Passes itself along, so that columns without a special export form fall back on this table's
    // display getter.
    return exportValue<CMIRUMkplCreditDebtField>(offset, id, row, userData, this);
}

QVariant CreditCIwidCreditBuyDebtTableHeader::getHiddenColumnValue(int role, std::any row, UserData *)
{
    return debtKey(role, row);
}

// ---------------------------------------------------------------- short-sale debts

CreditCIwidCreditSellDebtTableHeader::CreditCIwidCreditSellDebtTableHeader()
    : TableHeader(TableHeaderId_CreditCICreditSellDebt)
{
    // The same ids as in the financing table, but with volumes in columns 5, 6 and 8. The getters
    // below pass false as well, to match.
    for (const ColumnSpec &c : debtColumns(false))
        addColumn(c.id, QString::fromUtf8(c.title), c.width, c.alignment, c.shown);
}

QString CreditCIwidCreditSellDebtTableHeader::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    return debtDisplay(false, id, rowRecord<CMIRUMkplCreditDebtField>(row), userData);
}

QVariant CreditCIwidCreditSellDebtTableHeader::getColumnValueUserRole(int id, std::any row, UserData *userData)
{
    return debtSortValue(false, id, rowRecord<CMIRUMkplCreditDebtField>(row), userData);
}

QVariant CreditCIwidCreditSellDebtTableHeader::getColumnValueUserRoleOffset(int offset, int id, std::any row,
                                                                           UserData *userData)
{
    return exportValue<CMIRUMkplCreditDebtField>(offset, id, row, userData, this);
}

QVariant CreditCIwidCreditSellDebtTableHeader::getHiddenColumnValue(int role, std::any row, UserData *)
{
    return debtKey(role, row);
}

// ---------------------------------------------------------------- short-sale quotas

CreditCIwidCreditSellQuotaTableHeader::CreditCIwidCreditSellQuotaTableHeader()
    : TableHeader(TableHeaderId_CreditCICreditSellQuota)
{
    // Adds ids in the order 0, 1, 2, 3, 8, 4, 5, 6, 7. The getters go by id, so columns can be
    // reordered in the array without touching them.
    for (const ColumnSpec &c : kQuotaColumns)
        addColumn(c.id, QString::fromUtf8(c.title), c.width, c.alignment, c.shown);
}

QString CreditCIwidCreditSellQuotaTableHeader::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    const auto *q = rowRecord<CMIRUMkplCreditPositionQuotaField>(row);
    if (!q)
        return QString();
    switch (id) {
    case 0: return localText(q->SecurityID);
    case 1: return securityName(*q, userData);
    case 2: return Util::ParseCreditQuotaType(q->CreditPositionType);
    // Worked out from three fields on each call; the user role getter calls the same function, so
    // text and value cannot differ.
    case 3: return QString::number(lendable(*q));
    case 4: return QString::number(q->TotalQuota);
    case 5: return QString::number(q->UsedQuota);
    case 6: return QString::number(q->FrozenQuota);
    case 7: return Util::ParseExchangeName(userData->getApiType(), q->ExchangeID);
    case 8: return utf8Text(q->EndDate);
    default: return QString();
    }
}

QVariant CreditCIwidCreditSellQuotaTableHeader::getColumnValueUserRole(int id, std::any row, UserData *userData)
{
    const auto *q = rowRecord<CMIRUMkplCreditPositionQuotaField>(row);
    if (!q)
        return QVariant();
    switch (id) {
    // The two security columns and the expiry date have no better value than their text, so the
    // display getter supplies it. That getter must not call back into this one, or the two would
    // recurse.
    case 0:
    case 1:
    case 8: return getColumnValueDisplayRole(id, row, userData);
    case 2: return codeNumber(q->CreditPositionType);
    case 3: return QVariant(lendable(*q));
    case 4: return QVariant(q->TotalQuota);
    case 5: return QVariant(q->UsedQuota);
    case 6: return QVariant(q->FrozenQuota);
    case 7: return codeNumber(q->ExchangeID);
    default: return QVariant();
    }
}

QVariant CreditCIwidCreditSellQuotaTableHeader::getColumnValueUserRoleOffset(int offset, int id, std::any row,
                                                                            UserData *userData)
{
    return exportValue<CMIRUMkplCreditPositionQuotaField>(offset, id, row, userData, this);
}

QVariant CreditCIwidCreditSellQuotaTableHeader::getHiddenColumnValue(int role, std::any row, UserData *)
{
    // The key is the security's key, "_" and the quota type character: type '1' of a security with
    // key K gives K_1. It is built before the role is looked at.
    const auto *q = rowRecord<CMIRUMkplCreditPositionQuotaField>(row);
    if (!q)
        return QVariant();
    // The quota type keeps a security's normal and special quotas apart.
    return keyForRole(role, Util::GetSecurityKey(fieldBytes(q->SecurityID).c_str(), q->ExchangeID) + QLatin1Char('_')
                                + QLatin1Char(q->CreditPositionType));
}

// ---------------------------------------------------------------- stock positions

CreditCIwidStockPositionTableHeader::CreditCIwidStockPositionTableHeader()
    : TableHeader(TableHeaderId_CreditCIStockPosition)
{
    for (const ColumnSpec &c : kStockPositionColumns)
        addColumn(c.id, QString::fromUtf8(c.title), c.width, c.alignment, c.shown);
}

QString CreditCIwidStockPositionTableHeader::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    const auto *p = rowRecord<CMIRUMkplRspInquiryStockPositionField>(row);
    if (!p)
        return QString();
    switch (id) {
    case 0: return localText(p->SecurityID);
    case 1: return securityName(*p, userData);
    case 2: return QString::number(p->CurrentPosition);
    case 3: return QString::number(p->AvailablePosition);
    // Average cost per unit held: a cost of 20000 over 1000 gives "20.0000". The test guards the
    // division, so a position of zero or below shows a plain "0".
    case 4:
        return p->CurrentPosition > 0 ? QString::number(p->PositionCost / p->CurrentPosition, 'f', 4)
                                      : QStringLiteral("0");
    case 5: return QString::number(p->HistoryPos);
    default: return QString();
    }
}

QVariant CreditCIwidStockPositionTableHeader::getColumnValueUserRole(int id, std::any row, UserData *userData)
{
    const auto *p = rowRecord<CMIRUMkplRspInquiryStockPositionField>(row);
    if (!p)
        return QVariant();
    switch (id) {
    case 0: return utf8Text(p->SecurityID);
    case 1: return securityName(*p, userData);
    case 2: return QVariant(p->CurrentPosition);
    case 3: return QVariant(p->AvailablePosition);
    // The same quotient without rounding to four decimals, so two costs that look alike in the
    // table can still differ in order. The test is the reverse of the one in the display getter
    // and keeps zero out of the division.
    case 4: return p->CurrentPosition < 1 ? QVariant(0) : QVariant(p->PositionCost / p->CurrentPosition);
    case 5: return QVariant(p->HistoryPos);
    default: return QVariant();
    }
}

QVariant CreditCIwidStockPositionTableHeader::getColumnValueUserRoleOffset(int offset, int id, std::any row,
                                                                          UserData *userData)
{
    // The record type has to be the one the other getters of this class ask for; it needs a
    // SecurityID and an ExchangeID for the export form.
    return exportValue<CMIRUMkplRspInquiryStockPositionField>(offset, id, row, userData, this);
}

QVariant CreditCIwidStockPositionTableHeader::getHiddenColumnValue(int role, std::any row, UserData *)
{
    const auto *p = rowRecord<CMIRUMkplRspInquiryStockPositionField>(row);
    // The security alone is the key here, with no type added as in the quota table, so two rows of
    // one security would share it.
    return p ? keyForRole(role, Util::GetSecurityKey(fieldBytes(p->SecurityID).c_str(), p->ExchangeID)) : QVariant();
}

} // namespace LOZ_SC_Space

/*
 * Supplies the columns and cell values of the bond conversion, bond putback and rights tables, for
 * stock and credit accounts alike. Each kind of table pairs a column array with a value template
 * that switches on the column id, and the template is instantiated once per trader library, whose
 * records are distinct types with the same field names. A macro at the end ties array, template
 * and record to a header class and adds the export of code columns. The classes are entered in the
 * column registry during static initialisation, under the same table ids the macro receives.
 */
#include "table/BondRightsTableHeaders.h"

#include "account/UserData.h"
#include "common/TableHeaderIds.h"
#include "shell/TableColumnRegistry.h"
#include "table/TableCellValue.h"

#include "MiruCreditTraderApi.h"
#include "MiruStockTraderApi.h"

#include <cstring>
#include <string>

namespace LOZ_SC_Space {

using namespace cell;

namespace {

// Asks the account at the time of the call, since the holding is not taken from the row's record;
// the cell's value can change while the record stays the same.
QVariant holding(UserData *userData, const std::string &securityID, char exchangeID, bool display)
{
    return integer(userData->vGetAvailablePosition(securityID.c_str(), exchangeID), display);
}

// The name is looked up through the account from the bond's code and the row's exchange, whereas
// the row's own SecurityName belongs to the conversion or putback code.
template <class R>
QVariant bondName(const R *r, UserData *userData, bool display)
{
    return text(userData->Translate2SecurityName(QString::fromStdString(bytes(r->BondSecurityID)), r->ExchangeID),
                display);
}

// The first number of each entry is the column id that conversionValue() switches on. A new column
// needs a case there too, or its cells stay empty through the default branch.
const ColumnSpec kConversion[] = {
    {0, "转股代码", 80, kLeft, true},  {1, "转股名称", 80, kLeft, true},  {2, "债券代码", 80, kLeft, true},
    {3, "债券名称", 80, kLeft, true},  {4, "转股价格", 80, kRight, true}, {5, "当前持仓", 80, kRight, true},
    {6, "开始日期", 80, kRight, true}, {7, "结束日期", 80, kRight, true}, {8, "单位数量", 80, kRight, true},
    {9, "转股上限", 80, kRight, true}, {10, "转股下限", 80, kRight, true},
};

// Ids follow putbackValue(). The two cancel dates take ids 8 and 9, so the unit and the limits sit
// at 10 to 12 here, against 8 to 10 in the conversion table.
const ColumnSpec kPutback[] = {
    {0, "回售代码", 80, kLeft, true},      {1, "回售名称", 80, kLeft, true},      {2, "债券代码", 80, kLeft, true},
    {3, "债券名称", 80, kLeft, true},      {4, "回售价格", 80, kRight, true},     {5, "当前持仓", 80, kRight, true},
    {6, "开始日期", 80, kRight, true},     {7, "结束日期", 80, kRight, true},     {8, "撤销开始日期", 80, kRight, true},
    {9, "撤销结束日期", 80, kRight, true}, {10, "单位数量", 80, kRight, true},    {11, "回售上限", 80, kRight, true},
    {12, "回售下限", 80, kRight, true},
};

// Ids follow rationalValue(). The limits come before the unit here (4, 5, 6), the reverse of the
// two bond tables, so cases can't be copied across by number.
const ColumnSpec kRational[] = {
    {0, "配售代码", 80, kLeft, true},  {1, "配售名称", 80, kLeft, true},  {2, "配售价格", 80, kRight, true},
    {3, "当前持仓", 80, kRight, true}, {4, "配售上限", 80, kRight, true}, {5, "配售下限", 80, kRight, true},
    {6, "单位数量", 80, kRight, true}, {7, "基础证券", 130, kRight, true},
};

// R is the stock or the credit record; the body compiles for both because it relies on field names
// alone. A field used here must exist in both libraries.
template <class R>
QVariant conversionValue(int id, const R *r, UserData *userData, bool display)
{
    switch (id) {
    case 0: return localShownUtf8Sorted(r->SecurityID, display);
    case 1: return local(r->SecurityName, display);
    case 2: return utf8(r->BondSecurityID, display);
    case 3: return bondName(r, userData, display);
    case 4: return fixed(r->ConvertPrice, 3, display);
    // The position is that of the bond to be converted, not of the conversion code in column 0.
    case 5: return holding(userData, bytes(r->BondSecurityID), r->ExchangeID, display);
    case 6: return utf8(r->BeginDate, display);
    case 7: return utf8(r->EndDate, display);
    case 8: return integer(r->VolumeUnit, display);
    case 9: return integer(r->MaxVolume, display);
    case 10: return integer(r->MinVolume, display);
    default: return QVariant();
    }
}

template <class R>
QVariant putbackValue(int id, const R *r, UserData *userData, bool display)
{
    switch (id) {
    case 0: return localShownUtf8Sorted(r->SecurityID, display);
    case 1: return local(r->SecurityName, display);
    case 2: return utf8(r->BondSecurityID, display);
    case 3: return bondName(r, userData, display);
    case 4: return fixed(r->PutbackPrice, 3, display);
    // As in the conversion table, the holding is counted on the bond, which is what gets put back.
    case 5: return holding(userData, bytes(r->BondSecurityID), r->ExchangeID, display);
    case 6: return utf8(r->BeginDate, display);
    case 7: return utf8(r->EndDate, display);
    case 8: return utf8(r->CancelBeginDate, display);
    case 9: return utf8(r->CancelEndDate, display);
    case 10: return integer(r->VolumeUnit, display);
    case 11: return integer(r->MaxVolume, display);
    case 12: return integer(r->MinVolume, display);
    default: return QVariant();
    }
}

template <class R>
QVariant rationalValue(int id, const R *r, UserData *userData, bool display)
{
    switch (id) {
    case 0: return localShownUtf8Sorted(r->SecurityID, display);
    case 1: return local(r->SecurityName, display);
    case 2: return g6(r->Price, display);
    // The placement code's own holding, not the underlying security's.
    case 3: return holding(userData, bytes(r->SecurityID), r->ExchangeID, display);
    case 4: return integer(r->MaxVolume, display);
    case 5: return integer(r->MinVolume, display);
    case 6: return integer(r->VolumeUnit, display);
    // Code and name share one cell: a code 600001 named ABC gives "600001 ABC". The code is read
    // as UTF-8, while the name goes through Util::char2QStr.
    case 7:
        return text(QString::fromStdString(bytes(r->UnderlyingSecurityID)) + QLatin1Char(' ')
                        + Util::char2QStr(bytes(r->UnderlyingSecurityName).c_str()),
                    display);
    default: return QVariant();
    }
}

// The key is built from the row's own code and exchange, not from the bond's, so rows that share
// both get the same key. The unnamed int is not used.
template <class R>
QVariant securityKey(const R &r, int)
{
    return Util::GetSecurityKey(bytes(r.SecurityID).c_str(), r.ExchangeID);
}

// The export form (code, "." and the exchange's abbreviation) of a code
// column; every other cell exports its text.
template <class R, bool HasBond>
QVariant exportCode(TableHeader *h, int offset, int id, const std::any &row, UserData *userData)
{
    // Offset 1 is the one treated as an export of codes. Column 2 is a bond code only where
    // HasBond is true; in the rights table it is the price, which must fall through to the display
    // text.
    if (offset == 1 && (id == 0 || (HasBond && id == 2))) {
        const R *r = TableHeader::rowRecord<R>(row);
        if (!r)
            return QVariant();
        std::string code = bytes(r->SecurityID);
        // With if constexpr this branch is dropped for records instantiated without HasBond, so
        // they need no BondSecurityID field to compile.
        if constexpr (HasBond) {
            if (id == 2)
                code = bytes(r->BondSecurityID);
        }
        return Util::GetXlsSecurityID(userData->getApiType(), code.c_str(), r->ExchangeID);
    }
    return h->getColumnValueDisplayRole(id, row, userData);
}

// The lambda runs while the library's static objects are initialised; the bool exists only to
// trigger it. Each id must match the one given to the same class in the macro list below.
[[maybe_unused]] const bool kBondRightsTableHeadersRegistered = [] {
    registerBuiltinHeader<StockCIwidBondConversionInfoTableHeader>(TableHeaderId_StockCIBondConversionInfo);
    registerBuiltinHeader<CreditCIwidBondConversionInfoTableHeader>(TableHeaderId_CreditCIBondConversionInfo);
    registerBuiltinHeader<StockCIwidBondPutbackInfoTableHeader>(TableHeaderId_StockCIBondPutbackInfo);
    registerBuiltinHeader<CreditCIwidBondPutbackInfoTableHeader>(TableHeaderId_CreditCIBondPutbackInfo);
    registerBuiltinHeader<StockCIwidRationalInfoTableHeader>(TableHeaderId_StockCIRationalInfo);
    registerBuiltinHeader<CreditCIwidRationalInfoTableHeader>(TableHeaderId_CreditCIRationalInfo);
    return true;
}();

} // namespace

// Columns and value must describe the same layout, and the compiler does not check it: kPutback
// with conversionValue would show the unit volume under the cancel begin date (id 8) and leave ids
// 11 and 12 empty. Pass hasBond as true only for a record with BondSecurityID whose column 2 shows
// it.
#define LAN_DEFINE_BOND_RIGHTS_TABLE(Class, TableId, Columns, Record, value, hasBond)                       \
    LAN_DEFINE_COLUMN_SET(Class, TableId, Columns, Record, value<Record>, securityKey<Record>)                 \
    QVariant Class::getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData)       \
    {                                                                                                          \
        return exportCode<Record, hasBond>(this, offset, id, row, userData);                                   \
    }

// Stock and credit twins share columns and value template and differ in class, table id and record
// type. The record's library must fit the class, since rows are read back as pointers to that
// type.
LAN_DEFINE_BOND_RIGHTS_TABLE(StockCIwidBondConversionInfoTableHeader, TableHeaderId_StockCIBondConversionInfo,
                             kConversion, MIRUSTOCKAPI::CMIRUMkplBondConversionInfoField, conversionValue, true)
LAN_DEFINE_BOND_RIGHTS_TABLE(CreditCIwidBondConversionInfoTableHeader, TableHeaderId_CreditCIBondConversionInfo,
                             kConversion, MIRUCREDITAPI::CMIRUMkplBondConversionInfoField, conversionValue, true)
LAN_DEFINE_BOND_RIGHTS_TABLE(StockCIwidBondPutbackInfoTableHeader, TableHeaderId_StockCIBondPutbackInfo, kPutback,
                             MIRUSTOCKAPI::CMIRUMkplBondPutbackInfoField, putbackValue, true)
LAN_DEFINE_BOND_RIGHTS_TABLE(CreditCIwidBondPutbackInfoTableHeader, TableHeaderId_CreditCIBondPutbackInfo, kPutback,
                             MIRUCREDITAPI::CMIRUMkplBondPutbackInfoField, putbackValue, true)
LAN_DEFINE_BOND_RIGHTS_TABLE(StockCIwidRationalInfoTableHeader, TableHeaderId_StockCIRationalInfo, kRational,
                             MIRUSTOCKAPI::CMIRUMkplRationalInfoField, rationalValue, false)
LAN_DEFINE_BOND_RIGHTS_TABLE(CreditCIwidRationalInfoTableHeader, TableHeaderId_CreditCIRationalInfo, kRational,
                             MIRUCREDITAPI::CMIRUMkplRationalInfoField, rationalValue, false)

} // namespace LOZ_SC_Space

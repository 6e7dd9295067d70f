/*
 * Turns cancel records into table cells, filters the rows and colours them. One function,
 * cellValue, serves both the shown text and the raw value of a column, so the header class mostly
 * forwards to it with a flag. The proxy reads the raw status back through Qt::UserRole to filter,
 * while the delegate works from the shown text. Column ids stay fixed, whereas positions change
 * with the user's selection, so the proxy and the delegate have to be given positions.
 */
#include "OrderActionTable.h"

#include "account/AccountRecords.h"
#include "account/UserData.h"
#include "common/TableHeaderIds.h"
#include "common/Util.h"
#include "table/TableCellValue.h"

#include <QPainter>

#include <cstring>

namespace LOZ_SC_Space {

namespace {

using cell::ColumnSpec;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// Array order is the order in which columns are added; the leading number is the id that cellValue
// switches on, so the two can differ, as with id 16 standing between 7 and 10. The last two
// entries start out hidden.
const ColumnSpec kColumns[] = {
    {0, "撤单时间", 80, kRight, true},    {1, "证券代码", 80, kRight, true},     {2, "证券名称", 100, kLeft, true},
    {3, "撤单状态", 70, kCentre, true},   {4, "方向", 80, kCentre, true},        {5, "报单类型", 90, kCentre, true},
    {6, "委托价格", 90, kRight, true},    {7, "委托数量", 90, kRight, true},     {16, "委托时间", 80, kRight, true},
    {10, "节点", 70, kRight, true},       {11, "撤单类型", 70, kRight, true},    {12, "委托编号", 150, kRight, true},
    {15, "其他信息", 150, kRight, true},  {13, "本地报单号", 150, kRight, true}, {14, "本地撤单号", 150, kRight, true},
    {8, "客户号", 120, kRight, false},    {9, "股东号", 120, kRight, false},
};

template <size_t N>
QString utf8(const char (&field)[N])
{
    // strnlen stops at the array's end, so a field filled to its last byte, with no terminator, is
    // still read within bounds.
    return QString::fromUtf8(field, int(strnlen(field, N)));
}

// The security id as a zero-terminated text, also when the field is full.
std::string securityOf(const StockCreditOrderActionField &a)
{
    return std::string(a.SecurityID, strnlen(a.SecurityID, sizeof a.SecurityID));
}

QString securityKey(const StockCreditOrderActionField &a)
{
    return Util::GetSecurityKey(securityOf(a).c_str(), a.ExchangeID);
}

// A row holds exactly a record pointer; anything else throws std::bad_any_cast.
const StockCreditOrderActionField &recordOf(const std::any &row)
{
    // The record is borrowed from the account store and dereferenced directly, so a row must carry
    // a non-null pointer; the panel skips null entries when it builds its rows.
    return *std::any_cast<StockCreditOrderActionField *>(row);
}

QVariant cellValue(int id, const StockCreditOrderActionField &a, UserData *ud, bool display)
{
    // With display true the result is meant for reading, with false for sorting and filtering.
    // Columns that ignore the flag give the same value in both cases.
    const ApiType kind = ud->getApiType();
    switch (id) {
    case 0: return utf8(a.CancelTime);
    case 1: return ud->GetDisplaySecurityID(QString::fromStdString(securityOf(a)), a.ExchangeID);
    case 2:
        // Directions 'E' and 'F' take their name from the tender information, whose key also
        // includes the price; other directions use the ordinary security name.
        if (a.Direction == 'E' || a.Direction == 'F')
            return ud->Translate2TenderName(
                Util::GetTenderInfoKeyFromOrder(securityOf(a).c_str(), a.ExchangeID, a.LimitPrice));
        return ud->vTranslate2SecurityName(securityKey(a));
    case 3: return cell::code(a.ActionStatus, Util::ParseOrderActionStatus(a.ActionStatus), display);
    case 4: {
        // The raw value is the direction character's number, so sorting does not depend on the
        // translated text.
        if (!display)
            return int(a.Direction);
        QString lot;
        // Only Hong Kong Connect securities get a lot prefix. Lot type '1' puts 整手 before the
        // direction text and '0' puts 碎股; another lot type adds nothing.
        if (ud->vIsHKConnectSecurity(securityKey(a))) {
            if (a.LotType == '1')
                lot = QStringLiteral("整手");
            else if (a.LotType == '0')
                lot = QStringLiteral("碎股");
        }
        return lot + Util::ParseDirection(kind, a.Direction);
    }
    case 5:
        return Util::ParseExchangeOrderPriceType(kind, a.OrderPriceType, a.TimeCondition, a.VolumeCondition,
                                                 ud->vIsHKConnectSecurity(securityKey(a)));
    // The number of decimals comes from the security, so prices in one column can differ in
    // precision.
    case 6: return cell::fixed(a.LimitPrice, ud->vTranslate2Digits(securityKey(a)), display);
    case 7: return cell::integer(a.VolumeTotalOriginal, display);
    case 8: return utf8(a.InvestorID);
    case 9: return utf8(a.ShareholderID);
    case 10: return utf8(a.NodeID);
    case 11: return cell::code(a.ActionFlag, Util::ParseActionFlag(a.ActionFlag), display);
    case 12: return utf8(a.OrderSysID);
    case 13: return utf8(a.LocalOrderID);
    case 14: return utf8(a.LocalCancelID);
    case 15: return utf8(a.Info);
    case 16: return utf8(a.InsertTime);
    default: return QVariant();
    }
}

} // namespace

// ---------------------------------------------------------------- column set

MyTableHeaderOrderAction::MyTableHeaderOrderAction() : TableHeader(TableHeaderId_StockCreditOrderAction)
{
    for (const ColumnSpec &c : kColumns)
        addColumn(c.id, tr(c.title), c.width, c.alignment, c.shown);
}

MyTableHeaderOrderAction::~MyTableHeaderOrderAction() = default;

QString MyTableHeaderOrderAction::getColumnValueDisplayRole(int id, std::any row, UserData *userData)
{
    return cellValue(id, recordOf(row), userData, true).toString();
}

QVariant MyTableHeaderOrderAction::getColumnValueUserRole(int id, std::any row, UserData *userData)
{
    return cellValue(id, recordOf(row), userData, false);
}

QVariant MyTableHeaderOrderAction::getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData)
{
    const StockCreditOrderActionField &a = recordOf(row);
    // Only the code column has a special offset value; other combinations fall back to the display
    // text.
    if (offset == 1 && id == 1)
        return Util::GetXlsSecurityID(userData->getApiType(), securityOf(a).c_str(), a.ExchangeID);
    return getColumnValueDisplayRole(id, row, userData);
}

QVariant MyTableHeaderOrderAction::getHiddenColumnValue(int role, std::any row, UserData *)
{
    const StockCreditOrderActionField &a = recordOf(row);
    // The two roles answer with different fields on purpose: the panel sorts by Qt::UserRole on
    // this column, which yields the cancel time without that column being shown.
    if (role == Qt::DisplayRole)
        return utf8(a.OrderSysID);
    if (role == Qt::UserRole)
        return utf8(a.CancelTime);
    return QVariant();
}

// ---------------------------------------------------------------- proxy

MySFProxyModelOrderAction::MySFProxyModelOrderAction(const QString &tableName, QObject *parent)
    : MySFProxyModel(parent), mTableName(tableName)
{
}

MySFProxyModelOrderAction::~MySFProxyModelOrderAction() = default;

void MySFProxyModelOrderAction::setFilterActionStatusType(int id)
{
    // Store the new filter before revalidating, since filterAcceptsRow reads it.
    mStatusFilter = id;
    myValidate();
}

void MySFProxyModelOrderAction::processListCols()
{
    // For another table name both column positions keep their earlier values.
    if (mTableName != TableHeaderId_StockCreditOrderAction)
        return;
    colSecurity = findCol(1);
    mStatusColumn = findCol(3);
}

bool MySFProxyModelOrderAction::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!acceptSecurity(sourceRow, sourceParent))
        return false;
    // Without a status column there is nothing to compare, so the status filter lets the row
    // through; the security filter above has already been applied.
    if (mStatusFilter == -1 || mStatusColumn < 0)
        return true;
    const QAbstractItemModel *src = sourceModel();
    // Only the low byte is compared with the status character: '2' is 50. A missing value converts
    // to 0 and matches neither filter.
    const int status = src->data(src->index(sourceRow, mStatusColumn, sourceParent), Qt::UserRole).toInt() & 0xff;
    if (mStatusFilter == 2)
        return status == '2';
    if (mStatusFilter == 3)
        return status == '3';
    // Filter 1, and an id not handled above, accepts the row whatever its status.
    return true;
}

// ---------------------------------------------------------------- delegate

MyItemDelegateOrderAction::MyItemDelegateOrderAction(QObject *parent) : QStyledItemDelegate(parent) {}

QColor MyItemDelegateOrderAction::backgroundFor(const QModelIndex &index) const
{
    if (index.column() == mDirectionColumn) {
        const QString text = index.data(Qt::DisplayRole).toString();
        // The test looks for a character anywhere in the text, so a lot prefix does not disturb
        // it. Text with neither character, even empty text, gets the buy colour.
        const bool sellSide = text.contains(QStringLiteral("卖")) || text.contains(QStringLiteral("逆"));
        return sellSide ? QColor(203, 255, 185) : QColor(255, 206, 206);
    }
    return index.row() % 2 == 1 ? QColor(254, 249, 228) : QColor(255, 255, 255);
}

void MyItemDelegateOrderAction::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    opt.palette.setBrush(QPalette::All, QPalette::Highlight, QColor(228, 90, 43));
    opt.palette.setBrush(QPalette::All, QPalette::HighlightedText, QColor(255, 255, 255));
    // Painted before the base class draws, so text and the selection highlight stay on top.
    painter->fillRect(opt.rect, backgroundFor(index));
    QStyledItemDelegate::paint(painter, opt, index);
}

} // namespace LOZ_SC_Space

#include "table/OrderTableHeaders.h"

#include "account/UserData.h"
#include "shell/TableColumnRegistry.h"
#include "table/AccountTableSupport.h"

namespace LOZ_SC_Space {

using namespace accounttable;

namespace {

[[maybe_unused]] const bool kOrderTableHeadersRegistered = [] {
    TableColumnRegistry::registerBuiltinTableHeader(QStringLiteral("THStockOrder"),
                                                    [] { return new StockOrderTableHeader(); });
    TableColumnRegistry::registerBuiltinTableHeader(QStringLiteral("THCreditOrder"),
                                                    [] { return new CreditOrderTableHeader(); });
    TableColumnRegistry::registerBuiltinTableHeader(QStringLiteral("THStockCITodayRevocableOrder"),
                                                    [] { return new StockCIwidTodayRevocableOrderTableHeader(); });
    TableColumnRegistry::registerBuiltinTableHeader(QStringLiteral("THCreditCITodayRevocableOrder"),
                                                    [] { return new CreditCIwidTodayRevocableOrderTableHeader(); });
    TableColumnRegistry::registerTableHeaderMaker(QStringLiteral("THSOptionOrder"),
                                                  [] { return new SOptionOrderTableHeader(); });
    return true;
}();

// "全部撤单:message" for a cancelled or rejected order with a message. An
// order the counter refused before the exchange (a row of its own under a
// negative key) reads "废单(柜台拒绝)" with the counter's reason: it was
// never cancelled.
template <class Row>
QString statusText(ApiType kind, const Row &r)
{
    const auto &o = *r.orderRecord;
    const QString msg = Util::fieldText(o.StatusMsg);
    if (r.isLocalReject)
        return msg.isEmpty() ? Util::ParseLocalOrderStatus(3) : Util::ParseLocalOrderStatus(3) + QLatin1Char(':') + msg;
    QString text = Util::ParseOrderStatus(kind, o.OrderStatus);
    if (Util::JudgeCanceledRejectedOrder(kind, o.OrderStatus) && !msg.isEmpty())
        text += QLatin1Char(':') + msg;
    return text;
}

template <class Order>
QString securityKey(const Order &o)
{
    return Util::GetSecurityKey(o.SecurityID, o.ExchangeID);
}

template <class Order>
QString limitPrice(UserData *ud, const Order &o)
{
    return fixed(o.LimitPrice, ud->vTranslate2Digits(securityKey(o)));
}

template <class Order>
int remaining(const Order &o)
{
    return o.VolumeTotalOriginal - o.VolumeCanceled - o.VolumeTraded;
}

template <class Order>
QString priceTypeText(UserData *ud, const Order &o)
{
    return Util::ParseExchangeOrderPriceType(ud->getApiType(), o.OrderPriceType, o.TimeCondition, o.VolumeCondition,
                                             ud->vIsHKConnectSecurity(securityKey(o)));
}

// Cells the stock and credit tables compute alike (ids 0, 1, 4 to 10).
template <class Row>
bool commonOrderCell(int id, const Row &r, UserData *ud, QString &text, QVariant &sort)
{
    const auto &o = *r.orderRecord;
    const ApiType kind = ud->getApiType();
    switch (id) {
    case 0: text = Util::char2QStr(o.InsertTime); sort = text; return true;
    case 1: text = ud->GetDisplaySecurityID(Util::char2QStr(o.SecurityID), o.ExchangeID); sort = text; return true;
    case 4: text = limitPrice(ud, o); sort = o.LimitPrice; return true;
    case 5: text = QString::number(o.VolumeTotalOriginal); sort = o.VolumeTotalOriginal; return true;
    case 6: text = QString::number(o.VolumeTraded); sort = o.VolumeTraded; return true;
    case 7:
        text = r.avgTradePrice > 0.00001 ? fixed(r.tradeAmount, 2) : QStringLiteral("-");
        sort = r.tradeAmount;
        return true;
    case 8: text = statusText(kind, r); sort = code(o.OrderStatus); return true;
    case 9: text = QString::number(remaining(o)); sort = remaining(o); return true;
    case 10: text = orDash(o.CancelTime); sort = Util::char2QStr(o.CancelTime); return true;
    default: return false;
    }
}

void stockCell(int id, const StockOrderField &r, UserData *ud, QString &text, QVariant &sort)
{
    if (commonOrderCell(id, r, ud, text, sort))
        return;
    const auto &o = *r.orderRecord;
    const ApiType kind = ud->getApiType();
    const QString key = securityKey(o);
    switch (id) {
    case 2:
        sort = ud->vTranslate2SecurityName(key);
        text = (o.Direction == 'E' || o.Direction == 'F')
                   ? ud->Translate2TenderName(Util::GetTenderInfoKeyFromOrder(o.SecurityID, o.ExchangeID, o.LimitPrice))
                   : sort.toString();
        break;
    case 3:
        text = Util::ParseDirection(kind, o.Direction);
        if (ud->vIsHKConnectSecurity(key)) {
            if (o.LotType == '1')
                text.prepend(QStringLiteral("整手"));
            else if (o.LotType == '0')
                text.prepend(QStringLiteral("碎股"));
        }
        sort = code(o.Direction);
        break;
    case 11:
        text = r.avgTradePrice > 0.00001 ? fixed(r.avgTradePrice, 3) : QStringLiteral("-");
        sort = r.avgTradePrice;
        break;
    case 12: text = Util::char2QStr(o.OrderSysID); sort = text; break;
    case 13: text = orDash(r.firstTradeTime); sort = Util::char2QStr(r.firstTradeTime); break;
    case 14: text = orDash(r.lastTradeTime); sort = Util::char2QStr(r.lastTradeTime); break;
    case 15: text = priceTypeText(ud, o); sort = text; break;
    case 16: text = Util::ParseOrderType(kind, o.OrderType); sort = code(o.OrderType); break;
    case 17: text = Util::char2QStr(o.StatusMsg); sort = text; break;
    case 18: text = Util::ParseOrderSubmitStatus(kind, o.OrderSubmitStatus); sort = code(o.OrderSubmitStatus); break;
    case 19: text = Util::char2QStr(o.ShareholderID); sort = text; break;
    case 20: text = Util::char2QStr(o.InvestorID); sort = text; break;
    default: break;
    }
}

void creditCell(int id, const CreditOrderField &r, UserData *ud, QString &text, QVariant &sort)
{
    if (commonOrderCell(id, r, ud, text, sort))
        return;
    const auto &o = *r.orderRecord;
    const ApiType kind = ud->getApiType();
    switch (id) {
    case 2: text = ud->Translate2SecurityName(o.SecurityID, o.ExchangeID); sort = text; break;
    case 3: text = Util::ParseDirection(kind, o.Direction); sort = code(o.Direction); break;
    case 11:
        text = r.avgTradePrice > 0.00001 ? fixed(r.avgTradePrice, 4) : QStringLiteral("-");
        sort = r.avgTradePrice;
        break;
    case 12: text = orDash(r.firstTradeTime); sort = Util::char2QStr(r.firstTradeTime); break;
    case 13: text = orDash(r.lastTradeTime); sort = Util::char2QStr(r.lastTradeTime); break;
    case 14: text = priceTypeText(ud, o); sort = text; break;
    case 15: text = Util::ParseCreditQuotaType(o.CreditPositionType); sort = code(o.CreditPositionType); break;
    case 16: text = Util::char2QStr(o.StatusMsg); sort = text; break;
    case 17: text = Util::ParseOrderSubmitStatus(kind, o.OrderSubmitStatus); sort = code(o.OrderSubmitStatus); break;
    case 18: text = Util::char2QStr(o.OrderSysID); sort = text; break;
    default: break;
    }
}

void optionCell(int id, const SOptionOrderField &r, UserData *ud, QString &text, QVariant &sort)
{
    const auto &o = *r.orderRecord;
    const ApiType kind = ud->getApiType();
    switch (id) {
    case 0: text = Util::char2QStr(o.OrderSysID); sort = text; break;
    case 1: text = Util::char2QStr(o.SecurityID); sort = text; break;
    case 2: text = ud->Translate2SecurityName(o.SecurityID, o.ExchangeID).trimmed(); sort = text; break;
    case 3: text = Util::ParseDirection(kind, o.Direction); sort = code(o.Direction); break;
    case 4: text = Util::ParseOffsetFlag(o.OffsetFlag); sort = code(o.OffsetFlag); break;
    case 5: text = Util::ParseHedgeFlag(o.HedgeFlag); sort = code(o.HedgeFlag); break;
    case 7: text = limitPrice(ud, o); sort = o.LimitPrice; break;
    case 8: text = QString::number(o.VolumeTotalOriginal); sort = o.VolumeTotalOriginal; break;
    case 9: text = QString::number(o.VolumeTraded); sort = o.VolumeTraded; break;
    case 10: text = QString::number(remaining(o)); sort = remaining(o); break;
    case 11: text = statusText(kind, r); sort = code(o.OrderStatus); break;
    case 12: text = Util::char2QStr(o.InsertTime); sort = text; break;
    case 14: text = priceTypeText(ud, o); sort = text; break;
    case 15:
        text = fixed(r.avgTradePrice, ud->vTranslate2Digits(securityKey(o)));
        sort = r.avgTradePrice;
        break;
    case 16: text = Util::ParseExchangeName(kind, o.ExchangeID); sort = code(o.ExchangeID); break;
    case 17: text = Util::char2QStr(o.InvestorID); sort = text; break;
    case 18: text = Util::char2QStr(o.CancelTime); sort = text; break;
    case 19: text = Util::ParseOrderSubmitStatus(kind, o.OrderSubmitStatus); sort = code(o.OrderSubmitStatus); break;
    case 20: text = Util::char2QStr(o.StatusMsg); sort = text; break;
    default: break;
    }
}

// Text and sort value of one cell; nothing for a row without its record.
template <class Row, class Cell>
void orderCell(int id, const std::any &row, UserData *ud, Cell cell, QString *text, QVariant *sort)
{
    const Row *r = TableHeader::rowRecord<Row>(row);
    if (!r || !r->orderRecord || !ud)
        return;
    QString t;
    QVariant s;
    cell(id, *r, ud, t, s);
    if (text)
        *text = t;
    if (sort)
        *sort = s;
}

template <class Row>
QVariant hiddenOrderValue(int role, const std::any &row)
{
    const Row *r = TableHeader::rowRecord<Row>(row);
    if (!r || !r->orderRecord)
        return QVariant();
    if (role == Qt::DisplayRole)
        return Util::char2QStr(r->orderRecord->OrderSysID);
    if (role == Qt::UserRole)
        return r->seqNo;
    return QVariant();
}

// Export of the security column: the id with the exchange's letters.
template <class Row>
QVariant exportSecurityID(const std::any &row, UserData *ud)
{
    const Row *r = TableHeader::rowRecord<Row>(row);
    if (!r || !r->orderRecord || !ud)
        return QVariant();
    return Util::GetXlsSecurityID(ud->getApiType(), r->orderRecord->SecurityID, r->orderRecord->ExchangeID);
}

// Narrows a table for the buy/sell panel: every column 80 wide but the
// status (100) and the order number (120); some columns hidden by default.
void narrow(QList<ColProperty *> &columns, int orderNumberId, const QSet<int> &hidden)
{
    for (ColProperty *c : columns) {
        c->width = c->id == 8 ? 100 : c->id == orderNumberId ? 120 : 80;
        if (hidden.contains(c->id))
            c->isDefaultShow = false;
    }
}

} // namespace

// The value operations every order table shares: text and sort value from
// the kind's cell rule, the order number and sequence as hidden values.
#define LAN_ORDER_VALUES(Class, Row, cell)                                                                     \
    QString Class::getColumnValueDisplayRole(int id, std::any row, UserData *userData)                        \
    {                                                                                                          \
        QString text;                                                                                          \
        orderCell<Row>(id, row, userData, cell, &text, nullptr);                                               \
        return text;                                                                                           \
    }                                                                                                          \
    QVariant Class::getColumnValueUserRole(int id, std::any row, UserData *userData)                          \
    {                                                                                                          \
        QVariant sort;                                                                                         \
        orderCell<Row>(id, row, userData, cell, nullptr, &sort);                                               \
        return sort;                                                                                           \
    }                                                                                                          \
    QVariant Class::getHiddenColumnValue(int role, std::any row, UserData *)                                  \
    {                                                                                                          \
        return hiddenOrderValue<Row>(role, row);                                                               \
    }

// The stock and credit tables export the security column with the
// exchange's letters.
#define LAN_ORDER_EXPORT(Class, Row)                                                                           \
    QVariant Class::getColumnValueUserRoleOffset(int offset, int id, std::any row, UserData *userData)        \
    {                                                                                                          \
        if (offset == 1 && id == 1)                                                                            \
            return exportSecurityID<Row>(row, userData);                                                       \
        return getColumnValueDisplayRole(id, std::move(row), userData);                                       \
    }

// ---------------------------------------------------------------- stock

StockOrderTableHeader::StockOrderTableHeader() : TableHeader(QStringLiteral("THStockOrder"))
{
    addColumn(0, QStringLiteral("委托时间"), 100, kRight, true);
    addColumn(1, QStringLiteral("证券代码"), 100, kRight, true);
    addColumn(2, QStringLiteral("证券名称"), 100, kLeft, true);
    addColumn(3, QStringLiteral("方向"), 80, kCentre, true);
    addColumn(15, QStringLiteral("报单类型"), 150, kCentre, true);
    addColumn(8, QStringLiteral("委托状态"), 150, kCentre, true);
    addColumn(4, QStringLiteral("委托价格"), 100, kRight, true);
    addColumn(5, QStringLiteral("委托数量"), 100, kRight, true);
    addColumn(6, QStringLiteral("成交数量"), 100, kRight, true);
    addColumn(7, QStringLiteral("成交金额"), 100, kRight, true);
    addColumn(9, QStringLiteral("剩余数量"), 100, kRight, true);
    addColumn(10, QStringLiteral("撤单时间"), 130, kRight, true);
    addColumn(11, QStringLiteral("成交均价"), 100, kRight, true);
    addColumn(12, QStringLiteral("委托编号"), 150, kRight, true);
    addColumn(19, QStringLiteral("股东号"), 120, kRight, false);
    addColumn(20, QStringLiteral("客户号"), 120, kRight, false);
    addColumn(13, QStringLiteral("成交时间(第一笔)"), 130, kRight, false);
    addColumn(14, QStringLiteral("成交时间(最后一笔)"), 130, kRight, false);
    addColumn(16, QStringLiteral("委托类型"), 100, kRight, false);
    addColumn(17, QStringLiteral("详细信息"), 120, kCentre, false);
    addColumn(18, QStringLiteral("提交状态"), 120, kCentre, false);
}

LAN_ORDER_VALUES(StockOrderTableHeader, StockOrderField, stockCell)
LAN_ORDER_EXPORT(StockOrderTableHeader, StockOrderField)

StockCIwidTodayRevocableOrderTableHeader::StockCIwidTodayRevocableOrderTableHeader()
{
    name = QStringLiteral("THStockCITodayRevocableOrder");
    narrow(columns, 12, {7, 9, 10, 11, 13, 14});
}

// ---------------------------------------------------------------- credit

CreditOrderTableHeader::CreditOrderTableHeader() : TableHeader(QStringLiteral("THCreditOrder"))
{
    addColumn(0, QStringLiteral("委托时间"), 100, kRight, true);
    addColumn(1, QStringLiteral("证券代码"), 100, kLeft, true);
    addColumn(2, QStringLiteral("证券名称"), 100, kLeft, true);
    addColumn(3, QStringLiteral("方向"), 80, kCentre, true);
    addColumn(14, QStringLiteral("报单类型"), 150, kCentre, true);
    addColumn(8, QStringLiteral("委托状态"), 150, kRight, true);
    addColumn(4, QStringLiteral("委托价格"), 100, kRight, true);
    addColumn(5, QStringLiteral("委托数量"), 100, kRight, true);
    addColumn(6, QStringLiteral("成交数量"), 100, kRight, true);
    addColumn(7, QStringLiteral("成交金额"), 100, kRight, true);
    addColumn(9, QStringLiteral("剩余数量"), 100, kRight, true);
    addColumn(10, QStringLiteral("撤单时间"), 130, kRight, true);
    addColumn(11, QStringLiteral("成交均价"), 100, kRight, true);
    addColumn(12, QStringLiteral("成交时间(第一笔)"), 130, kRight, true);
    addColumn(13, QStringLiteral("成交时间(最后一笔)"), 130, kRight, true);
    addColumn(15, QStringLiteral("头寸类型"), 100, kRight, true);
    addColumn(18, QStringLiteral("委托编号"), 100, kRight, true);
    addColumn(16, QStringLiteral("详细信息"), 120, kCentre, false);
    addColumn(17, QStringLiteral("提交状态"), 120, kCentre, false);
}

LAN_ORDER_VALUES(CreditOrderTableHeader, CreditOrderField, creditCell)
LAN_ORDER_EXPORT(CreditOrderTableHeader, CreditOrderField)

CreditCIwidTodayRevocableOrderTableHeader::CreditCIwidTodayRevocableOrderTableHeader()
{
    name = QStringLiteral("THCreditCITodayRevocableOrder");
    narrow(columns, 18, {7, 9, 10, 11, 12, 13});
}

// ---------------------------------------------------------------- stock option

SOptionOrderTableHeader::SOptionOrderTableHeader() : TableHeader(QStringLiteral("THSOptionOrder"))
{
    addColumn(0, QStringLiteral("委托编号"), 160, kRight, true);
    addColumn(1, QStringLiteral("合约代码"), 90, kLeft, true);
    addColumn(2, QStringLiteral("合约名称"), 160, kLeft, true);
    addColumn(3, QStringLiteral("买卖类别"), 75, kCentre, true);
    addColumn(4, QStringLiteral("开平类型"), 85, kCentre, true);
    addColumn(5, QStringLiteral("备兑属性"), 85, kCentre, true);
    addColumn(14, QStringLiteral("报单类型"), 100, kCentre, true);
    addColumn(11, QStringLiteral("委托状态"), 150, kCentre, true);
    addColumn(7, QStringLiteral("委托价格"), 65, kRight, true);
    addColumn(8, QStringLiteral("委托量"), 75, kRight, true);
    addColumn(9, QStringLiteral("成交量"), 75, kRight, true);
    addColumn(10, QStringLiteral("剩余量"), 75, kRight, true);
    addColumn(12, QStringLiteral("委托时间"), 75, kRight, true);
    addColumn(15, QStringLiteral("成交均价"), 75, kRight, true);
    addColumn(16, QStringLiteral("交易所"), 50, kCentre, false);
    addColumn(17, QStringLiteral("客户号"), 120, kCentre, false);
    addColumn(18, QStringLiteral("撤单时间"), 75, kCentre, false);
    addColumn(19, QStringLiteral("提交状态"), 120, kCentre, false);
    addColumn(20, QStringLiteral("委托详细状态"), 150, kCentre, false);
}

LAN_ORDER_VALUES(SOptionOrderTableHeader, SOptionOrderField, optionCell)

#undef LAN_ORDER_VALUES
#undef LAN_ORDER_EXPORT

} // namespace LOZ_SC_Space

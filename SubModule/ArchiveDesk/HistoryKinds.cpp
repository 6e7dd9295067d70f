/*
 * Maps a history window code to its panel and fills in what sets the record kinds apart. Each
 * panel constructor passes a binding of store pointers and column factories to HistoryKindWid,
 * which does the querying and record handling through them. createHistoryRecordPanel picks the
 * class and returns a panel whose table and signal connection are not set up until initContent
 * runs.
 */
#include "HistoryKinds.h"

#include "account/UserData.h"

namespace LOZ_SC_Space {

namespace {

// Gives the binding a plain function pointer per column set, so nothing is built until
// vInitTableHeader calls it. The panel then owns the result and deletes it in its destructor.
template <class Header>
TableHeader *make()
{
    return new Header();
}

// The getter is a template argument, so every instantiation is an ordinary function that fits the
// binding's list pointer. The element type is lost here, and HistoryKindWid casts back to the
// record types named for the class in the header. A mismatch between the two would compile.
template <void *(UserData::*Getter)()>
void *listOf(UserData *ud)
{
    return (ud->*Getter)();
}

// This getter yields the list itself rather than a pointer, so it needs its own adapter. The
// address has to be that of the store's list, because the panel empties it through this pointer.
void *debtList(UserData *ud)
{
    return &ud->getHistoryCreditDebtInfo();
}

} // namespace

// The braces fill HistoryKindBinding by position. The last two arguments are both bool, creditOnly
// and then securityFilter, so swapping them still compiles. The capital kind passes false, false:
// both account kinds are served and the code box is hidden.
#define LAN_DEFINE_HISTORY_KIND(Class, name, query, finished, list, Stock, Credit, creditOnly, security)              \
    Class::Class(int udID, Subwin_Type type, QWidget *parent)                                             \
        : HistoryKindWid(udID, type, tr(name),                                                            \
                         HistoryKindBinding{&UserData::query, &UserData::finished, list, make<Stock>,     \
                                            make<Credit>, creditOnly, security},                                    \
                         parent)                                                                          \
    {                                                                                                     \
    }

LAN_DEFINE_HISTORY_KIND(HistoryOrderWid, "历史委托", ReqQryHistoryOrderEx, signal_LZVA_RspInquiryHistoryOrderFinished,
                        listOf<&UserData::getHistoryOrderInfo>, StockHistoryOrderTableHeader,
                        CreditHistoryOrderTableHeader, false, true)
LAN_DEFINE_HISTORY_KIND(HistoryTradeWid, "历史成交", ReqQryHistoryTradeEx, signal_LZVA_RspInquiryHistoryTradeFinished,
                        listOf<&UserData::getHistoryTradeInfo>, StockHistoryTradeTableHeader,
                        CreditHistoryTradeTableHeader, false, true)
LAN_DEFINE_HISTORY_KIND(HistoryDeliveryWid, "历史交割单", ReqQryHistoryDelivery,
                        signal_LZVA_RspInquiryHistoryDeliveryFinished, listOf<&UserData::getHistoryDeliveryInfo>,
                        StockHistoryDeliveryTableHeader, CreditHistoryDeliveryTableHeader, false, true)
LAN_DEFINE_HISTORY_KIND(HistoryCapitalWid, "历史资金", ReqQryHistoryCapital,
                        signal_LZVA_RspInquiryHistoryCapitalFinished, listOf<&UserData::getHistoryCapitalInfo>,
                        StockHistoryCapitalTableHeader, CreditHistoryCapitalTableHeader, false, false)
LAN_DEFINE_HISTORY_KIND(HistoryFundDetailWid, "历史资金流水", ReqQryHistoryFundDetail,
                        signal_LZVA_RspInquiryHistoryFundDetailFinished,
                        listOf<&UserData::getHistoryFundDetailInfo>, StockHistoryFundDetailTableHeader,
                        CreditHistoryFundDetailTableHeader, false, false)
LAN_DEFINE_HISTORY_KIND(HistoryPositionWid, "历史持仓", ReqQryHistoryPosition,
                        signal_LZVA_RspInquiryHistoryHoldFinished, listOf<&UserData::getHistoryHoldInfo>,
                        StockHistoryPositionTableHeader, CreditHistoryPositionTableHeader, false, true)
LAN_DEFINE_HISTORY_KIND(HistoryProfitWid, "历史盈亏", ReqQryHistoryProfit,
                        signal_LZVA_RspInquiryHisShareProfitFinished, listOf<&UserData::getHisShareProfitInfo>,
                        StockHistoryProfitTableHeader, CreditHistoryProfitTableHeader, false, true)
LAN_DEFINE_HISTORY_KIND(HistoryCreditDebtWid, "历史两融负债", ReqQryHistoryCreditDebtInfo,
                        signal_LZVA_RspQryCreditHistoryDebtInfoFinished, debtList,
                        CreditHistoryCreditDebtTableHeader, CreditHistoryCreditDebtTableHeader, true, true)

#undef LAN_DEFINE_HISTORY_KIND

ISubModuleWid *createHistoryRecordPanel(int udID, Subwin_Type type, QWidget *parent)
{
    // A code without a case gives null, so the caller has to check the result.
    switch (int(type)) {
    case Subwin_Type::HistoryOrder: return new HistoryOrderWid(udID, type, parent);
    case Subwin_Type::HistoryTrade: return new HistoryTradeWid(udID, type, parent);
    // A stock account gets this panel too, with the credit columns, but its queries end with -999
    // before they reach the store.
    case Subwin_Type::HistoryCreditDebt: return new HistoryCreditDebtWid(udID, type, parent);
    case Subwin_Type::HistoryDelivery: return new HistoryDeliveryWid(udID, type, parent);
    case Subwin_Type::HistoryCapital: return new HistoryCapitalWid(udID, type, parent);
    case Subwin_Type::HistoryFundDetail: return new HistoryFundDetailWid(udID, type, parent);
    case Subwin_Type::HistoryPosition: return new HistoryPositionWid(udID, type, parent);
    case Subwin_Type::HistoryProfit: return new HistoryProfitWid(udID, type, parent);
    default: return nullptr;
    }
}

} // namespace LOZ_SC_Space

// Handlers and operations of the spot-stock store whose content comes with
// the security caches, level-1 quotes, the value-added answers, the Hong
// Kong connect answers, the price cage and the search lists. Until then each keeps the store consistent: it frees what it
// is given and announces the end of an answer where a listener waits for it.

#include "account/stock/KplStockUserData.h"

#include "account/stock/KplStockSupport.h"
#include "shell/WindowManager.h"

#include <memory>

using namespace MIRUSTOCKAPI;

namespace LOZ_SC_Space {

using namespace stockstore;

bool KplStockUserData::vReadSecInfoDatFile(int &count)
{
    count = 0;
    return false;
}

bool KplStockUserData::vReadSecInfoTxtFile(int &count)
{
    count = 0;
    return false;
}

void KplStockUserData::vUpdateCompleterModels() {}

void KplStockUserData::startSecurityCacheWriter() {}

void KplStockUserData::vInitDorvaneMd() {}

int KplStockUserData::vCalcValidPriceRange(QString, double &, double &, bool)
{
    return 0;
}

void KplStockUserData::slot_RspQryImcParams(CMIRUMkplImcParamsField *pRecord, CMIRUMkplRspInfoField *pRspInfo, int,
                                            bool)
{
    delete pRecord;
    delete pRspInfo;
}

void KplStockUserData::slot_RspQryImcExchangeRate(CMIRUMkplImcExchangeRateField *pRecord,
                                                  CMIRUMkplRspInfoField *pRspInfo, int, bool)
{
    delete pRecord;
    delete pRspInfo;
}

void KplStockUserData::slot_RspQryHKPriceTickInfo(CMIRUMkplHKPriceTickInfoField *pRecord,
                                                  CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast)
{
    delete pRecord;
    delete pRspInfo;
    if (!closing() && bIsLast)
        emit signal_RspQryHKPriceTickInfoFinished(nRequestID);
}

// ---------------------------------------------------------------- level-1

void KplStockUserData::slot_MDFront_ConnectState(bool is_connected, int nReason)
{
    if (closing())
        return;
    setIsMDConnected(is_connected);
    emit signal_MDConnectionState(is_connected, nReason);
}

void KplStockUserData::slot_RspMDUserLogin(MIRULEV1API::CMIRUMkplRspUserLoginField *pRspUserLogin, bool, int,
                                           QString)
{
    delete pRspUserLogin;
}

void KplStockUserData::slot_RtnLev1MarketData(MIRULEV1API::CMIRUMkplMarketDataField *pRecord)
{
    delete pRecord;
}

void KplStockUserData::slot_RtnSimplifyMarketData(MIRULEV1API::CMIRUMkplSimplifyMarketDataField *pRecord)
{
    delete pRecord;
}

void KplStockUserData::slot_RtnIOPV(MIRULEV1API::CMIRUMkplIOPVField *pRecord)
{
    delete pRecord;
}

// ---------------------------------------------------------------- value-added answers

namespace {

// A value-added answer page: freed; its end releases the client's queue.
template <class Record>
void endOfPage(UserData *ud, Record *record, LZVALUEADDPROAPI::CLZVDRspInfoField *rsp, int requestID, bool pageLast,
               void (UserData::*finished)(int, bool))
{
    delete record;
    delete rsp;
    if (!closing() && pageLast)
        emit(ud->*finished)(requestID, true);
}

} // namespace

#define LAN_VA_HISTORY(slot, Record)                                                                          \
    void KplStockUserData::slot(LZVALUEADDPROAPI::Record *pRecord, LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, \
                                int nRequestID, bool bIsPageLast, bool)                                      \
    {                                                                                                          \
        endOfPage(this, pRecord, pRspInfo, nRequestID, bIsPageLast, &UserData::signal_LZVA_OneReqFinished);  \
    }

LAN_VA_HISTORY(slot_LZVA_RspStockInquiryHistoryOrderEX, CLZVDHistoryOrderEXField)
LAN_VA_HISTORY(slot_LZVA_RspStockInquiryHistoryTradeEX, CLZVDHistoryTradeEXField)
LAN_VA_HISTORY(slot_LZVA_RspInquiryHistoryDelivery, CLZVDHistoryDeliveryField)
LAN_VA_HISTORY(slot_LZVA_RspInquiryHistoryCapital, CLZVDHistoryCapitalField)
LAN_VA_HISTORY(slot_LZVA_RspInquiryHistoryFundDetail, CLZVDHistoryFundDetailField)
LAN_VA_HISTORY(slot_LZVA_RspInquiryHistoryHold, CLZVDHistoryHoldField)
LAN_VA_HISTORY(slot_LZVA_RspInquiryHisShareProfit, CLZVDHisShareProfitField)

#undef LAN_VA_HISTORY

void KplStockUserData::slot_LZVA_RspStockQryVATradingAccount(LZVALUEADDPROAPI::CLZVDTradingAccountField *pRecord,
                                                             LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo,
                                                             int nRequestID, bool bIsLast)
{
    endOfPage(this, pRecord, pRspInfo, nRequestID, bIsLast, &UserData::signal_LZVA_OneReqFinished);
}

void KplStockUserData::slot_LZVA_RspQryInvestorStock(LZVALUEADDPROAPI::CLZVDInvestorField *pRecord,
                                                     LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                     bool bIsLast)
{
    endOfPage(this, pRecord, pRspInfo, nRequestID, bIsLast, &UserData::signal_LZVA_OneReqFinished);
}

void KplStockUserData::slot_LZVA_RspQryStockOrderAction(LZVALUEADDPROAPI::CLZVDOrderActionField *pRecord,
                                                        LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                        bool bIsLast)
{
    endOfPage(this, pRecord, pRspInfo, nRequestID, bIsLast, &UserData::signal_LZVA_OneReqFinished);
}

} // namespace LOZ_SC_Space

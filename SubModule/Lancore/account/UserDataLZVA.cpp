// The account store's side of the value-added query client. Until the
// client's hookup is in place every request is refused with -999 and the
// answers are freed unread.

#include "account/UserData.h"

namespace LOZ_SC_Space {

int UserData::ReqVAUserLogin(QString, QString) { return -999; }
int UserData::ReqVAUserLogout() { return -999; }
int UserData::ReqQryDividendInfoAll(QString, char, int &) { return -999; }
int UserData::ReqQryEquityStructureInfo(QString, char) { return -999; }
int UserData::ReqQryHKShareEventAll(QString, int &) { return -999; }
int UserData::ReqQryLZVAInvestor() { return -999; }
int UserData::ReqQryLZVAInvestorNodePos() { return -999; }
int UserData::ReqQryNexarityLoginRecord(int) { return -999; }
int UserData::ReqQryVAOrderAction() { return -999; }
int UserData::ReqQryVATradingAccount() { return -999; }
int UserData::ReqQryHistoryCapital(QString, QString, QString, char, QString, int, int &) { return -999; }
int UserData::ReqQryHistoryCreditDebtInfo(QString, QString, QString, char, QString, int, int &) { return -999; }
int UserData::ReqQryHistoryDelivery(QString, QString, QString, char, QString, int, int &) { return -999; }
int UserData::ReqQryHistoryFundDetail(QString, QString, QString, char, QString, int, int &) { return -999; }
int UserData::ReqQryHistoryOrderEx(QString, QString, QString, char, QString, int, int &) { return -999; }
int UserData::ReqQryHistoryPosition(QString, QString, QString, char, QString, int, int &) { return -999; }
int UserData::ReqQryHistoryProfit(QString, QString, QString, char, QString, int, int &) { return -999; }
int UserData::ReqQryHistoryTradeEx(QString, QString, QString, char, QString, int, int &) { return -999; }

void UserData::slot_timeoutReLoginLZVA() {}
void UserData::slot_LZVA_ConnectState(bool, int) {}

void UserData::slot_LZVA_RspUserLogin(LZVALUEADDPROAPI::CLZVDRspUserLoginField *pRspUserLogin,
                                      LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int, bool)
{
    delete pRspUserLogin;
    delete pRspInfo;
}

void UserData::slot_LZVA_RspQryNexarityLoginRecord(LZVALUEADDPROAPI::CLZVDNexarityLoginRecordField *pRecord,
                                                   LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int, bool)
{
    delete pRecord;
    delete pRspInfo;
}

void UserData::slot_LZVA_RtnFundsFlowMarketData(LZVALUEADDPROAPI::CLZVDFundsFlowMarketDataField *pFundsFlow)
{
    delete pFundsFlow;
}

void UserData::slot_LZVA_OnRspInquiryDividendData(LZVALUEADDPROAPI::CLZVDDividendDataField *pDividend,
                                                  LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int, bool, bool)
{
    delete pDividend;
    delete pRspInfo;
}

void UserData::slot_LZVA_OnRspInquiryStockDayQuotation(LZVALUEADDPROAPI::CLZVDStockDayQuotationField *pQuotation,
                                                       LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int, bool,
                                                       bool)
{
    delete pQuotation;
    delete pRspInfo;
}

void UserData::slot_LZVA_OnRspInquiryBondDayQuotation(LZVALUEADDPROAPI::CLZVDBondDayQuotationField *pQuotation,
                                                      LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int, bool, bool)
{
    delete pQuotation;
    delete pRspInfo;
}

void UserData::slot_LZVA_OnRspInquiryEquityStructureData(LZVALUEADDPROAPI::CLZVDEquityStructureDataField *pEquity,
                                                         LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int, bool,
                                                         bool)
{
    delete pEquity;
    delete pRspInfo;
}

void UserData::slot_LZVA_OnRspQryHKshareEvent(LZVALUEADDPROAPI::CLZVDHKshareEventField *pEvent,
                                              LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int, bool, bool)
{
    delete pEvent;
    delete pRspInfo;
}

} // namespace LOZ_SC_Space

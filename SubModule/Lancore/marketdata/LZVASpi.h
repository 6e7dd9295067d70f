/*
 * Bridges the value-added library's callback interface to Qt's signal system. A callback enters on
 * a library thread, and its record can leave through the signal whose parameter types match it.
 * Answers carry a record, an error record, a request id and one or two end flags, while pushes
 * carry a record alone. The node id is the only state kept between calls; it is set from outside
 * and read during callbacks, hence the mutex. The numbers beside the signals count from 0 in
 * declaration order, which is also the order in which moc indexes them.
 */
#pragma once
// The value-added library's callback object. On the library's threads it
// only drops what it must (everything while the terminal closes, records of
// another node of the account) and turns each callback into one Qt signal
// carrying heap copies of the record and of the answer's error record; the
// receiving slot owns both. Nothing is copied for a signal without a
// receiver.

#include "common/LancoreExport.h"

#include "LZValueAddProApi.h"

#include <QMetaMethod>
#include <QObject>
#include <QString>

#include <mutex>
#include <string>

namespace LOZ_SC_Space {

// QObject has to stay the first base: moc requires it when a class has several bases, and the
// signals would not build otherwise. The second base is the interface the library calls through,
// so the overrides below must keep its exact signatures, which the override keyword makes the
// compiler check.
class LANCORE_EXPORT LZVASpi : public QObject, public LZVALUEADDPROAPI::CLZValueAddProSpi
{
    Q_OBJECT
public:
    // Takes no parent, so construction does not tie the object to a Qt object tree. Whoever
    // creates it has to keep it alive for as long as the library may still call into it.
    LZVASpi();

    // The account's trading node id: its text and its number (0 when the
    // text is not a number). Until it is set every node-filtered record is
    // dropped.
    void setNodeID(const QString &nodeID);

    // Shares signal 0 with OnFrontDisconnected; the signal's isConnected flag tells the two events
    // apart. This callback brings no reason code, so a receiver should read nReason only when
    // isConnected is false.
    void OnFrontConnected() override;
    // The only source of a meaningful nReason for signal 0. Because both connection events use one
    // signal, a receiver connected to it sees them through a single connection instead of having
    // to order two.
    void OnFrontDisconnected(int nReason) override;
    // Typical answer with a single end flag: signal 1 takes the same four values in the same
    // order, which lets the answer template forward them without a special case.
    void OnRspUserLogin(LZVALUEADDPROAPI::CLZVDRspUserLoginField *p, LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo,
                        int nRequestID, bool bIsLast) override;
    // The class declares no signal that takes a logout record, so code that needs to know about
    // the end of a session cannot learn it from a logout signal here; signal 0 reports only the
    // state of the connection.
    void OnRspUserLogout(LZVALUEADDPROAPI::CLZVDReqUserLogoutField *p, LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo,
                         int nRequestID, bool bIsLast) override;
    // Goes with signal 2. The record says nothing about which query it belongs to, so a receiver
    // with several queries open has to tell them apart by nRequestID and finish one when bIsLast
    // is true.
    void OnRspQryNexarityLoginRecord(LZVALUEADDPROAPI::CLZVDNexarityLoginRecordField *p,
                                     LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                     bool bIsLast) override;
    // A push has neither request id nor error record nor end flag, so it fits the push template
    // and not the answer one. Its type matches signal 19, whose name adds the word Stock; the
    // credit counterpart is signal 32.
    void OnRtnPosition(LZVALUEADDPROAPI::CLZVDPositionField *p) override;
    // The same record type also arrives as a query answer in OnRspQryVATradingAccount. The two
    // stay apart downstream: this push fits signal 18, which takes the record alone, and the
    // answer fits signal 20, which adds the error record, id and flag.
    void OnRtnTradingAccount(LZVALUEADDPROAPI::CLZVDTradingAccountField *p) override;
    // This and the next three callbacks report the outcome of subscribing or unsubscribing. They
    // bring only an error record, an id and a flag, and no signal in this class has that parameter
    // list, so a receiver notices a working subscription by the pushes themselves.
    void OnRspSubRtnPosition(LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspUnSubRtnPosition(LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspSubRtnTradingAccount(LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                   bool bIsLast) override;
    void OnRspUnSubRtnTradingAccount(LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                     bool bIsLast) override;
    // Pairs with signal 21, where the word Stock stands at the end of the name. The credit
    // investor has its own record type and signal 35, so the two kinds of account cannot be
    // connected to each other's slot by mistake.
    void OnRspQryInvestor(LZVALUEADDPROAPI::CLZVDInvestorField *p, LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo,
                          int nRequestID, bool bIsLast) override;
    // Pairs with signal 22. Its credit counterpart is named after cancelled orders instead:
    // OnRspCreditQryCancelOrder with signal 36.
    void OnRspQryOrderAction(LZVALUEADDPROAPI::CLZVDOrderActionField *p,
                             LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    // Pairs with signal 20 and not with signal 18, although both carry this record type; only
    // signal 20 has room for the request id that links the answer to its query.
    void OnRspQryVATradingAccount(LZVALUEADDPROAPI::CLZVDTradingAccountField *p,
                                  LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                  bool bIsLast) override;
    // First of the paged answers, which end with two flags instead of one: bIsPageLast closes a
    // page and bIsTotalLast the whole result. Both are plain bools, so swapping them compiles
    // without complaint; the order has to be page first, then total, here, in the signal and in
    // the slot. With three pages, a receiver that stops at the first bIsPageLast would keep only
    // the first page.
    void OnRspInquiryDividendData(LZVALUEADDPROAPI::CLZVDDividendDataField *p,
                                  LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast,
                                  bool bIsTotalLast) override;
    void OnRspInquiryEquityStructureData(LZVALUEADDPROAPI::CLZVDEquityStructureDataField *p,
                                         LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                         bool bIsPageLast, bool bIsTotalLast) override;
    void OnRspInquiryIndustryCodeListData(LZVALUEADDPROAPI::CLZVDIndustryCodeListDataField *p,
                                          LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsPageLast, bool bIsTotalLast) override;
    // Matches signal 8, whose name has an extra WIND that this callback lacks. Search by the
    // record type rather than by the name to find the pair.
    void OnRspQryIndexDayQuotation(LZVALUEADDPROAPI::CLZVDIndexDayQuotationField *p,
                                   LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast,
                                   bool bIsTotalLast) override;
    // Matches signal 9. Stock, bond and index day quotations have three separate record types, so
    // each needs its own signal and slot.
    void OnRspInquiryStockDayQuotation(LZVALUEADDPROAPI::CLZVDStockDayQuotationField *p,
                                       LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                       bool bIsPageLast, bool bIsTotalLast) override;
    // Paged, unlike its credit counterpart OnRspCreditQryHisShareProfit, which has a single end
    // flag. A slot written for signal 17 therefore cannot be reused for signal 29, even apart from
    // the record type.
    void OnRspInquiryHisShareProfit(LZVALUEADDPROAPI::CLZVDHisShareProfitField *p,
                                    LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast,
                                    bool bIsTotalLast) override;
    // Matches signal 14. In the credit counterpart, signal 26, the word Credit stands after
    // Inquiry, while its callback has it before; the same holds for delivery, fund detail and
    // hold.
    void OnRspInquiryHistoryCapital(LZVALUEADDPROAPI::CLZVDHistoryCapitalField *p,
                                    LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast,
                                    bool bIsTotalLast) override;
    void OnRspInquiryHistoryDelivery(LZVALUEADDPROAPI::CLZVDHistoryDeliveryField *p,
                                     LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                     bool bIsPageLast, bool bIsTotalLast) override;
    void OnRspInquiryHistoryFundDetail(LZVALUEADDPROAPI::CLZVDHistoryFundDetailField *p,
                                       LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                       bool bIsPageLast, bool bIsTotalLast) override;
    void OnRspInquiryHistoryHold(LZVALUEADDPROAPI::CLZVDHistoryHoldField *p,
                                 LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast,
                                 bool bIsTotalLast) override;
    // Matches signal 11, which puts Stock in front of Inquiry. The credit orders go to signal 23
    // with a record type of their own.
    void OnRspInquiryHistoryOrderEX(LZVALUEADDPROAPI::CLZVDHistoryOrderEXField *p,
                                    LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast,
                                    bool bIsTotalLast) override;
    // Matches signal 12, named in the same manner as the order signal before it.
    void OnRspInquiryHistoryTradeEX(LZVALUEADDPROAPI::CLZVDHistoryTradeEXField *p,
                                    LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast,
                                    bool bIsTotalLast) override;
    // Matches signal 10. That signal's parameter is called pStockDayQuotation, yet its type is the
    // bond record; the type decides what a slot receives.
    void OnRspInquiryBondDayQuotation(LZVALUEADDPROAPI::CLZVDBondDayQuotationField *p,
                                      LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                      bool bIsPageLast, bool bIsTotalLast) override;
    // A push that is not an answer to a request, so signal 6 has no id by which a receiver could
    // group records; it has to go by the content of the record.
    void OnRtnFundsFlowMarketData(LZVALUEADDPROAPI::CLZVDFundsFlowMarketDataField *p) override;
    // Matches signal 35, in which Credit is the last word of the name.
    void OnRspCreditQryInvestor(LZVALUEADDPROAPI::CLZVDCreditInvestorField *p,
                                LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    // Matches signal 33. The push OnRtnCreditTradingAccount uses the same record type with signal
    // 31, so the split between queried and pushed accounts is the same as on the stock side.
    void OnRspCreditQryVATradingAccount(LZVALUEADDPROAPI::CLZVDCreditTradingAccountField *p,
                                        LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                        bool bIsLast) override;
    // Matches signal 36 and has one end flag, like the other credit queries named Qry that start
    // with OnRspCredit; the ones named Inquiry are paged.
    void OnRspCreditQryCancelOrder(LZVALUEADDPROAPI::CLZVDCreditCancelOrderField *p,
                                   LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                   bool bIsLast) override;
    // One end flag only, so bIsLast closes the whole result and there is no page boundary for a
    // receiver of signal 29 to act on.
    void OnRspCreditQryHisShareProfit(LZVALUEADDPROAPI::CLZVDCreditHisShareProfitField *p,
                                      LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                      bool bIsLast) override;
    // Matches signal 26, spelled InquiryCredit where this callback says CreditInquiry.
    void OnRspCreditInquiryHistoryCapital(LZVALUEADDPROAPI::CLZVDCreditHistoryCapitalField *p,
                                          LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsPageLast, bool bIsTotalLast) override;
    void OnRspCreditInquiryHistoryDelivery(LZVALUEADDPROAPI::CLZVDCreditHistoryDeliveryField *p,
                                           LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                           bool bIsPageLast, bool bIsTotalLast) override;
    void OnRspCreditInquiryHistoryFundDetail(LZVALUEADDPROAPI::CLZVDCreditHistoryFundDetailField *p,
                                             LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                             bool bIsPageLast, bool bIsTotalLast) override;
    void OnRspCreditInquiryHistoryHold(LZVALUEADDPROAPI::CLZVDCreditHistoryHoldField *p,
                                       LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                       bool bIsPageLast, bool bIsTotalLast) override;
    // Matches signal 23, which, unlike the capital, delivery, fund detail and hold signals, keeps
    // the callback's word order.
    void OnRspCreditInquiryHistoryOrderEX(LZVALUEADDPROAPI::CLZVDCreditHistoryOrderEXField *p,
                                          LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsPageLast, bool bIsTotalLast) override;
    void OnRspCreditInquiryHistoryTradeEX(LZVALUEADDPROAPI::CLZVDCreditHistoryTradeEXField *p,
                                          LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsPageLast, bool bIsTotalLast) override;
    // Matches signal 30. The signal's parameter is named pHistoryTradeEXField but is of the debt
    // record type, so a slot must not treat it as a trade. It is paged although its name says Qry.
    void OnRspQryCreditHistoryDebtInfo(LZVALUEADDPROAPI::CLZVDCreditHistoryDebtInfoField *p,
                                       LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                       bool bIsPageLast, bool bIsTotalLast) override;
    // Matches signal 32. This and the next two are the credit pushes, each of which brings a
    // record without any request context.
    void OnRtnCreditPosition(LZVALUEADDPROAPI::CLZVDCreditPositionField *p) override;
    void OnRtnCreditTradingAccount(LZVALUEADDPROAPI::CLZVDCreditTradingAccountField *p) override;
    // Matches signal 34. There is no stock push with a comparable record, so a receiver that
    // serves both kinds of account needs this slot only for credit.
    void OnRtnCreditInvestorRealTimeCreditInfo(LZVALUEADDPROAPI::CLZVDCreditInvestorRealTimeCreditInfoField *p) override;
    // Matches signal 5 and is paged as well, so the name Qry alone does not tell how many end
    // flags a callback has.
    void OnRspQryHKshareEvent(LZVALUEADDPROAPI::CLZVDHKshareEventField *p,
                              LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsPageLast,
                              bool bIsTotalLast) override;

signals:
    /* 0*/ void signalOnFrontConnectState(bool isConnected, int nReason);
    /* 1*/ void signalOnRspUserLogin(LZVALUEADDPROAPI::CLZVDRspUserLoginField *pRspUserLoginField,
                                     LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    /* 2*/ void signalOnRspQryNexarityLoginRecord(LZVALUEADDPROAPI::CLZVDNexarityLoginRecordField *pNexarityLoginRecordField,
                                                  LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                  bool bIsLast);
    /* 3*/ void signalOnRspInquiryDividendData(LZVALUEADDPROAPI::CLZVDDividendDataField *pDividendData,
                                               LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                               bool bIsPageLast, bool bIsTotalLast);
    /* 4*/ void signalOnRspInquiryEquityStructureData(LZVALUEADDPROAPI::CLZVDEquityStructureDataField *pEquityStructureData,
                                                      LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                      bool bIsPageLast, bool bIsTotalLast);
    /* 5*/ void signalOnRspQryHKshareEvent(LZVALUEADDPROAPI::CLZVDHKshareEventField *pHKshareEventField,
                                           LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                           bool bIsPageLast, bool bIsTotalLast);
    /* 6*/ void signalOnRtnFundsFlowMarketData(LZVALUEADDPROAPI::CLZVDFundsFlowMarketDataField *pFundsFlowMarketData);
    /* 7*/ void signalOnRspInquiryIndustryCodeListData(LZVALUEADDPROAPI::CLZVDIndustryCodeListDataField *pIndustryCodeListData,
                                                       LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                       bool bIsPageLast, bool bIsTotalLast);
    /* 8*/ void signalOnRspQryWINDIndexDayQuotation(LZVALUEADDPROAPI::CLZVDIndexDayQuotationField *pIndexDayQuotationField,
                                                    LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                    bool bIsPageLast, bool bIsTotalLast);
    /* 9*/ void signalOnRspInquiryStockDayQuotation(LZVALUEADDPROAPI::CLZVDStockDayQuotationField *pStockDayQuotation,
                                                    LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                    bool bIsPageLast, bool bIsTotalLast);
    /*10*/ void signalOnRspInquiryBondDayQuotation(LZVALUEADDPROAPI::CLZVDBondDayQuotationField *pStockDayQuotation,
                                                   LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                   bool bIsPageLast, bool bIsTotalLast);
    /*11*/ void signalOnRspStockInquiryHistoryOrderEX(LZVALUEADDPROAPI::CLZVDHistoryOrderEXField *pHistoryOrderEXField,
                                                      LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                      bool bIsPageLast, bool bIsTotalLast);
    /*12*/ void signalOnRspStockInquiryHistoryTradeEX(LZVALUEADDPROAPI::CLZVDHistoryTradeEXField *pHistoryTradeEXField,
                                                      LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                      bool bIsPageLast, bool bIsTotalLast);
    /*13*/ void signalOnRspInquiryHistoryDelivery(LZVALUEADDPROAPI::CLZVDHistoryDeliveryField *pHistoryDelivery,
                                                  LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                  bool bIsPageLast, bool bIsTotalLast);
    /*14*/ void signalOnRspInquiryHistoryCapital(LZVALUEADDPROAPI::CLZVDHistoryCapitalField *pHistoryCapital,
                                                 LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                 bool bIsPageLast, bool bIsTotalLast);
    /*15*/ void signalOnRspInquiryHistoryFundDetail(LZVALUEADDPROAPI::CLZVDHistoryFundDetailField *pHistoryFundDetail,
                                                    LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                    bool bIsPageLast, bool bIsTotalLast);
    /*16*/ void signalOnRspInquiryHistoryHold(LZVALUEADDPROAPI::CLZVDHistoryHoldField *pHistoryHold,
                                              LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                              bool bIsPageLast, bool bIsTotalLast);
    /*17*/ void signalOnRspInquiryHisShareProfit(LZVALUEADDPROAPI::CLZVDHisShareProfitField *pHisShareProfit,
                                                 LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                 bool bIsPageLast, bool bIsTotalLast);
    /*18*/ void signalOnRtnStockTradingAccount(LZVALUEADDPROAPI::CLZVDTradingAccountField *pTradingAccount);
    /*19*/ void signalOnRtnStockPosition(LZVALUEADDPROAPI::CLZVDPositionField *pPosition);
    /*20*/ void signalOnRspStockQryVATradingAccount(LZVALUEADDPROAPI::CLZVDTradingAccountField *pTradingAccount,
                                                    LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                    bool bIsLast);
    /*21*/ void signalOnRspQryInvestorStock(LZVALUEADDPROAPI::CLZVDInvestorField *pInvestor,
                                            LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                            bool bIsLast);
    /*22*/ void signalOnRspQryOrderAction(LZVALUEADDPROAPI::CLZVDOrderActionField *pOrderAction,
                                          LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                          bool bIsLast);
    /*23*/ void signalOnRspCreditInquiryHistoryOrderEX(LZVALUEADDPROAPI::CLZVDCreditHistoryOrderEXField *pHistoryOrderEXField,
                                                       LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                       bool bIsPageLast, bool bIsTotalLast);
    /*24*/ void signalOnRspCreditInquiryHistoryTradeEX(LZVALUEADDPROAPI::CLZVDCreditHistoryTradeEXField *pHistoryTradeEXField,
                                                       LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                       bool bIsPageLast, bool bIsTotalLast);
    /*25*/ void signalOnRspInquiryCreditHistoryDelivery(LZVALUEADDPROAPI::CLZVDCreditHistoryDeliveryField *pHistoryDeliveryField,
                                                        LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                        bool bIsPageLast, bool bIsTotalLast);
    /*26*/ void signalOnRspInquiryCreditHistoryCapital(LZVALUEADDPROAPI::CLZVDCreditHistoryCapitalField *pHistoryCapitalField,
                                                       LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                       bool bIsPageLast, bool bIsTotalLast);
    /*27*/ void signalOnRspInquiryCreditHistoryFundDetail(LZVALUEADDPROAPI::CLZVDCreditHistoryFundDetailField *pHistoryFundDetailField,
                                                          LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo,
                                                          int nRequestID, bool bIsPageLast, bool bIsTotalLast);
    /*28*/ void signalOnRspInquiryCreditHistoryHold(LZVALUEADDPROAPI::CLZVDCreditHistoryHoldField *pHistoryHoldField,
                                                    LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                    bool bIsPageLast, bool bIsTotalLast);
    /*29*/ void signalOnRspQryCreditHisShareProfit(LZVALUEADDPROAPI::CLZVDCreditHisShareProfitField *pHisShareProfitField,
                                                   LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                   bool bIsLast);
    /*30*/ void signalOnRspQryCreditHistoryDebtInfo(LZVALUEADDPROAPI::CLZVDCreditHistoryDebtInfoField *pHistoryTradeEXField,
                                                    LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                    bool bIsPageLast, bool bIsTotalLast);
    /*31*/ void signalOnRtnCreditTradingAccount(LZVALUEADDPROAPI::CLZVDCreditTradingAccountField *pTradingAccount);
    /*32*/ void signalOnRtnCreditPosition(LZVALUEADDPROAPI::CLZVDCreditPositionField *pPosition);
    /*33*/ void signalOnRspCreditQryVATradingAccount(LZVALUEADDPROAPI::CLZVDCreditTradingAccountField *pTradingAccountField,
                                                     LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                     bool bIsLast);
    /*34*/ void signalOnRtnCreditInvestorRealTimeCreditInfo(
        LZVALUEADDPROAPI::CLZVDCreditInvestorRealTimeCreditInfoField *pInvestorRealTimeCreditInfo);
    /*35*/ void signalOnRspQryInvestorCredit(LZVALUEADDPROAPI::CLZVDCreditInvestorField *pInvestorField,
                                             LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                             bool bIsLast);
    /*36*/ void signalOnRspQryCreditCancelOrder(LZVALUEADDPROAPI::CLZVDCreditCancelOrderField *pCancelOrderField,
                                                LZVALUEADDPROAPI::CLZVDRspInfoField *pRspInfo, int nRequestID,
                                                bool bIsLast);

private:
    // Asks Qt whether anything is connected to the signal, which makes it possible to skip the
    // heap copies that no slot would free. It tells only that there is at least one connection,
    // not how many: a signal hands the same pointers to each connected slot, so exactly one of
    // them may take ownership. The argument is a pointer to member such as
    // &LZVASpi::signalOnRtnStockPosition, and isSignalConnected is protected in QObject, so the
    // test has to live inside the class.
    template <typename Signal>
    bool hasReceiver(Signal signal) const
    {
        return isSignalConnected(QMetaMethod::fromSignal(signal));
    }
    // An answer: copies of the record and of the error record, then the
    // request id and the flags as the library passed them.
    template <typename Rec, typename Signal, typename... Flags>
    void answer(Signal signal, const Rec *rec, const LZVALUEADDPROAPI::CLZVDRspInfoField *info, int requestId,
                Flags... flags);
    // A push: nothing without a record.
    template <typename Rec, typename Signal>
    void push(Signal signal, const Rec *rec);
    // Overload for records that carry the node as a number. Zero needs care, since it is also the
    // number stored when the node text is not numeric.
    bool sameNode(int node) const;
    // Overload for records that carry the node as text. The size belongs to the field that node
    // points at and bounds the read, because a fixed field filled to its last byte need not have a
    // terminator.
    bool sameNode(const char *node, size_t size) const;

    // Covers nodeText and nodeNumber as a pair, since setNodeID may run on another thread than the
    // callbacks; without it a callback could see the new text with the old number. It is mutable
    // so that the const comparison methods can lock it.
    mutable std::mutex nodeMutex;
    // Held in the encoding of the records so that a comparison works on bytes and needs no
    // conversion per callback; setNodeID gets a QString, which is UTF-16, so the conversion
    // belongs there.
    std::string nodeText;   // GBK, as the credit records carry it
    // Starts at -1 because 0 already has a meaning: a node text of "12" gives 12, a text such as
    // "A1" gives 0, and -1 is left for the time before any node was set.
    int nodeNumber = -1;
};

} // namespace LOZ_SC_Space

/*
 * Turns the stock trader library's callbacks into Qt signals, so that the rest of the program can
 * use ordinary slots. Control enters through the On... overrides on a library thread, and data
 * leaves through a signal that mostly repeats the callback's arguments. Three groups share this
 * path: session answers, order, trade and transfer traffic, and queries whose rows end with
 * bIsLast. The class declares no data members, so nothing here ties one callback to the next; the
 * request id and the last flag travel with the signal for the slot to match. A slot has to be
 * connected before an answer goes out, or that answer reaches nobody.
 */
#pragma once
// The stock trader library's callback object. The library calls it on its
// own threads; every callback it handles becomes one Qt signal carrying heap
// copies of the records, which the receiver (the account store, on the GUI
// thread) owns from the moment of emission. Nothing is copied, logged or
// emitted while the application is closing.

#include "common/LancoreExport.h"

#include "MiruStockTraderApi.h"

#include <QObject>
#include <QString>

namespace LOZ_SC_Space {

// QObject has to stay the first base, because moc requires it. The callback interface is the
// second base, so its address inside the object can differ from the QObject address: convert
// between the two by implicit conversion or static_cast, not by reinterpret_cast.
class LANCORE_EXPORT KplStockUserTDSpi : public QObject, public MIRUSTOCKAPI::CMIRUMkplTraderSpi
{
    Q_OBJECT
public:
    // Takes no parent, so no QObject parent will delete the object; its creator has to see to its
    // lifetime. The creating thread also becomes the object's thread, and emitHandedOff queues to
    // exactly that thread, so it needs a running event loop for signals raised on library threads
    // to come out.
    KplStockUserTDSpi();
    // The library must have stopped calling before this runs, since a callback on another thread
    // would otherwise enter a half-destroyed object. Calls that emitHandedOff still has queued for
    // this object are dropped by Qt, and the record copies they own are freed with them.
    ~KplStockUserTDSpi() override;

    // Brings no arguments, so the flag and reason of signalFrontConn have to be supplied by the
    // override.
    void OnFrontConnected() override;
    void OnFrontDisconnected(int nReason) override;
    // The general error answer has no record of its own, only the error, the request id and the
    // last flag. The request id is therefore the sole link to the request that failed.
    void OnRspError(MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    // A single answer: there is no bIsLast, so a receiver has no further rows to wait for.
    void OnRspGetConnectionInfo(MIRUSTOCKAPI::CMIRUMkplConnectionInfoField *pConnectionInfoField,
                                MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    void OnRspUserLogin(MIRUSTOCKAPI::CMIRUMkplRspUserLoginField *pRspUserLogin,
                        MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspUserPasswordUpdate(MIRUSTOCKAPI::CMIRUMkplUserPasswordUpdateField *pUserPasswordUpdate,
                                 MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // The answer to one insert request, tied to it by nRequestID. It returns the input record that
    // was sent, whereas the state of an order arrives as a CMIRUMkplOrderField through OnRtnOrder.
    void OnRspOrderInsert(MIRUSTOCKAPI::CMIRUMkplInputOrderField *pInputOrder,
                          MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    void OnRtnOrder(MIRUSTOCKAPI::CMIRUMkplOrderField *pOrder) override;
    void OnErrRtnOrderInsert(MIRUSTOCKAPI::CMIRUMkplInputOrderField *pInputOrder,
                             MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // Answers with the input form of the cancel, while OnErrRtnOrderAction brings a
    // CMIRUMkplOrderActionField. The two types are unrelated here, so one slot cannot serve both
    // signals.
    void OnRspOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *pInputOrderAction,
                          MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    void OnErrRtnOrderAction(MIRUSTOCKAPI::CMIRUMkplOrderActionField *pOrderAction,
                             MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // A push without request id or error record: everything the receiver can learn is in the trade
    // itself.
    void OnRtnTrade(MIRUSTOCKAPI::CMIRUMkplTradeField *pTrade) override;
    void OnRspTransferFund(MIRUSTOCKAPI::CMIRUMkplInputTransferFundField *pInputTransferFund,
                           MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // Unlike OnRspTransferFund, this push has neither pRspInfo nor a request id, so the outcome
    // has to be read from the record.
    void OnRtnTransferFund(MIRUSTOCKAPI::CMIRUMkplTransferFundField *pTransferFund) override;
    void OnRspInquiryJZFund(MIRUSTOCKAPI::CMIRUMkplRspInquiryJZFundField *pRspInquiryJZFund,
                            MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    void OnRspInquiryBankAccountFund(MIRUSTOCKAPI::CMIRUMkplRspInquiryBankAccountFundField *pRspInquiryBankAccountFund,
                                     MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    void OnRspInquiryMaxOrderVolume(MIRUSTOCKAPI::CMIRUMkplRspInquiryMaxOrderVolumeField *pRspInquiryMaxOrderVolume,
                                    MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID) override;
    // First of the paged queries. Each call brings one row, so an answer of three rows makes three
    // calls with the same nRequestID and bIsLast false, false, true. A receiver that gathers rows
    // can treat them as complete only at the last one.
    void OnRspQrySecurity(MIRUSTOCKAPI::CMIRUMkplSecurityField *pSecurity, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                          int nRequestID, bool bIsLast) override;
    void OnRspQryIPOInfo(MIRUSTOCKAPI::CMIRUMkplIPOInfoField *pIPOInfo, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                         int nRequestID, bool bIsLast) override;
    void OnRspQryShareholderAccount(MIRUSTOCKAPI::CMIRUMkplShareholderAccountField *pShareholderAccount,
                                    MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                    bool bIsLast) override;
    void OnRspQryRationalInfo(MIRUSTOCKAPI::CMIRUMkplRationalInfoField *pRationalInfo,
                              MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    // Delivers the same record type as OnRtnOrder, so one order can arrive both as a push and as a
    // query row. Whoever stores them has to merge by key, as StockOrderMap allows, not append.
    void OnRspQryOrder(MIRUSTOCKAPI::CMIRUMkplOrderField *pOrder, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                       int nRequestID, bool bIsLast) override;
    void OnRspQryTrade(MIRUSTOCKAPI::CMIRUMkplTradeField *pTrade, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                       int nRequestID, bool bIsLast) override;
    void OnRspQryTradingAccount(MIRUSTOCKAPI::CMIRUMkplTradingAccountField *pTradingAccount,
                                MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryPosition(MIRUSTOCKAPI::CMIRUMkplPositionField *pPosition, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                          int nRequestID, bool bIsLast) override;
    void OnRspQryTradingFee(MIRUSTOCKAPI::CMIRUMkplTradingFeeField *pTradingFee,
                            MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryInvestorTradingFee(MIRUSTOCKAPI::CMIRUMkplInvestorTradingFeeField *pInvestorTradingFee,
                                    MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                    bool bIsLast) override;
    void OnRspQryIPOQuota(MIRUSTOCKAPI::CMIRUMkplIPOQuotaField *pIPOQuota, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                          int nRequestID, bool bIsLast) override;
    void OnRspQryFundTransferDetail(MIRUSTOCKAPI::CMIRUMkplFundTransferDetailField *pFundTransferDetail,
                                    MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                    bool bIsLast) override;
    void OnRspQryBondConversionInfo(MIRUSTOCKAPI::CMIRUMkplBondConversionInfoField *pBondConversionInfo,
                                    MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                    bool bIsLast) override;
    void OnRspQryBondPutbackInfo(MIRUSTOCKAPI::CMIRUMkplBondPutbackInfoField *pBondPutbackInfo,
                                 MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryCondOrder(MIRUSTOCKAPI::CMIRUMkplConditionOrderField *pCondOrder,
                           MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryIPONumberResult(MIRUSTOCKAPI::CMIRUMkplIPONumberResultField *pIPONumberResult,
                                 MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryIPOMatchNumberResult(MIRUSTOCKAPI::CMIRUMkplIPOMatchNumberResultField *pIPOMatchNumberResult,
                                      MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                      bool bIsLast) override;
    void OnRspQryETFFile(MIRUSTOCKAPI::CMIRUMkplETFFileField *pETFFile, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                         int nRequestID, bool bIsLast) override;
    void OnRspQryETFBasket(MIRUSTOCKAPI::CMIRUMkplETFBasketField *pETFBasket,
                           MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryImcParams(MIRUSTOCKAPI::CMIRUMkplImcParamsField *pImcParams,
                           MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryImcExchangeRate(MIRUSTOCKAPI::CMIRUMkplImcExchangeRateField *pImcExchangeRate,
                                 MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryHKPriceTickInfo(MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *pHKPriceTickInfo,
                                 MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;
    void OnRspQryPrematurityRepoOrder(MIRUSTOCKAPI::CMIRUMkplPrematurityRepoOrderField *pPrematurityRepoOrder,
                                      MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                      bool bIsLast) override;
    void OnRspQryTenderInfo(MIRUSTOCKAPI::CMIRUMkplTenderInfoField *pTenderInfo,
                            MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast) override;

signals:
    // Both connection states share this signal. Only OnFrontDisconnected receives a reason from
    // the library, so nReason says something only when is_connected is false.
    void signalFrontConn(bool is_connected, int nReason);
    // Connect one owning slot to each signal that carries pointers. With connectHandedOff every
    // connection wraps the same bare pointer in its own unique_ptr, so a second connection would
    // free the record twice. The types are written with their full namespace because Qt's
    // string-based connections compare them as text.
    void signalOnRspGetConnectionInfo(MIRUSTOCKAPI::CMIRUMkplConnectionInfoField *pConnectionInfoField,
                                      MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    // Differs from the callback: the error record is already split into success, errorID and msg,
    // and the request id and last flag are gone, so only one pointer needs freeing. The default
    // for msg does not help emitHandedOff, which checks for one argument per parameter; all four
    // must be passed there.
    void signalRspTDUserLogin(MIRUSTOCKAPI::CMIRUMkplRspUserLoginField *field, bool success, int errorID,
                              QString msg = QString());
    // Two separate copies travel here, and the slot has to free both, on its error paths as well.
    // handOffCopy returns null for a null record, so either pointer may be null and needs a check
    // before use.
    void signalOnRspUserPasswordUpdate(MIRUSTOCKAPI::CMIRUMkplUserPasswordUpdateField *pUserPasswordUpdateField,
                                       MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void signalOnRspOrderInsert(MIRUSTOCKAPI::CMIRUMkplInputOrderField *pInputOrderField,
                                MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    // OnRtnOrder has no counterpart to is_qry; the emitter adds it, so that one slot can tell a
    // pushed order from a queried one although the record type is the same.
    void signalOnRtnOrder(MIRUSTOCKAPI::CMIRUMkplOrderField *pField, bool is_qry);
    // Drops the callback's nRequestID, so the slot has to find the order from the fields of the
    // input record.
    void signalOnErrRtnOrderInsert(MIRUSTOCKAPI::CMIRUMkplInputOrderField *pField,
                                   MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo);
    // The cancel answer and the cancel error return: a refused cancel.
    void signalOnRspOrderAction(MIRUSTOCKAPI::CMIRUMkplInputOrderActionField *pInputOrderAction,
                                MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    // Also without the request id, unlike signalOnRspOrderAction; the cancel can be matched only
    // through the action record.
    void signalOnErrRtnOrderAction(MIRUSTOCKAPI::CMIRUMkplOrderActionField *pOrderAction,
                                   MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo);
    // StockTradeField keeps its record in a shared_ptr of this type. Once a slot has put the
    // pointer into one, it must not delete it or wrap it a second time.
    void signalOnRtnTrade(MIRUSTOCKAPI::CMIRUMkplTradeField *pTrade, bool is_qry);
    void signalOnRspTransferFund(MIRUSTOCKAPI::CMIRUMkplInputTransferFundField *pInputTransferFundField,
                                 MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void signalOnRtnTransferFund(MIRUSTOCKAPI::CMIRUMkplTransferFundField *pTransferFund);
    void signalOnRspInquiryJZFund(MIRUSTOCKAPI::CMIRUMkplRspInquiryJZFundField *pRspInquiryJZFundField,
                                  MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void signalOnRspInquiryBankAccountFund(
        MIRUSTOCKAPI::CMIRUMkplRspInquiryBankAccountFundField *pRspInquiryBankAccountFundField,
        MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    void signalOnRspInquiryMaxOrderVolume(
        MIRUSTOCKAPI::CMIRUMkplRspInquiryMaxOrderVolumeField *pRspInquiryMaxOrderVolumeField,
        MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID);
    // StockSecurityMap stores these records by value, so a slot that fills it still has to free
    // the copy it was given.
    void signalOnRspQrySecurity(MIRUSTOCKAPI::CMIRUMkplSecurityField *pSecurity,
                                MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    // StockIPOInfoMap holds bare pointers, so a slot may keep the copy instead of freeing it.
    // Inserting under an existing key overwrites the old pointer without deleting it; the old
    // record has to be freed first.
    void signalOnRspQryIPOInfo(MIRUSTOCKAPI::CMIRUMkplIPOInfoField *pIPOInfo, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                               int nRequestID, bool bIsLast);
    void signalOnRspQryShareholderAccount(MIRUSTOCKAPI::CMIRUMkplShareholderAccountField *pShareholderAccount,
                                          MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryRationalInfo(MIRUSTOCKAPI::CMIRUMkplRationalInfoField *pRationalInfo,
                                    MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryOrder(MIRUSTOCKAPI::CMIRUMkplOrderField *pOrder, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                             int nRequestID, bool bIsLast);
    void signalOnRspQryTrade(MIRUSTOCKAPI::CMIRUMkplTradeField *pTrade, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                             int nRequestID, bool bIsLast);
    // StockAutoCalcResult holds a by-value snapshot of this record type, so freeing or replacing
    // the received copy does not disturb figures already calculated.
    void signalOnRspQryTradingAccount(MIRUSTOCKAPI::CMIRUMkplTradingAccountField *pTradingAccount,
                                      MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryPosition(MIRUSTOCKAPI::CMIRUMkplPositionField *pPosition,
                                MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryTradingFee(MIRUSTOCKAPI::CMIRUMkplTradingFeeField *pTradingFee,
                                  MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryInvestorTradingFee(MIRUSTOCKAPI::CMIRUMkplInvestorTradingFeeField *pInvestorTradingFee,
                                          MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryIPOQuota(MIRUSTOCKAPI::CMIRUMkplIPOQuotaField *pIPOQuota,
                                MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    // StockFundTransferDetailMap is keyed by int, unlike the string-keyed maps for the other query
    // records, with the same duty to free a record before its key is reused.
    void signalOnRspQryFundTransferDetail(MIRUSTOCKAPI::CMIRUMkplFundTransferDetailField *pFundTransferDetail,
                                          MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    // The name starts with "singal", unlike its neighbours. Connections have to use this exact
    // spelling, and renaming it means changing every emission and connection together.
    void singalOnRspQryBondConversionInfo(MIRUSTOCKAPI::CMIRUMkplBondConversionInfoField *pConversionBondInfo,
                                          MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryBondPutbackInfo(MIRUSTOCKAPI::CMIRUMkplBondPutbackInfoField *pBondPutbackInfo,
                                       MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryCondOrder(MIRUSTOCKAPI::CMIRUMkplConditionOrderField *pCondOrder,
                                 MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryIPONumberResult(MIRUSTOCKAPI::CMIRUMkplIPONumberResultField *pIPONumberResult,
                                       MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryIPOMatchNumberResult(MIRUSTOCKAPI::CMIRUMkplIPOMatchNumberResultField *pIPOMatchNumberResult,
                                            MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                            bool bIsLast);
    void signalOnRspQryETFFile(MIRUSTOCKAPI::CMIRUMkplETFFileField *pETFFile, MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo,
                               int nRequestID, bool bIsLast);
    // StockETFBasketMap nests two string-keyed maps around these pointers. Clearing the outer map
    // or one inner map frees no records, so the pointers have to be deleted before the maps go.
    void signalOnRspQryETFBasket(MIRUSTOCKAPI::CMIRUMkplETFBasketField *pETFBasket,
                                 MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryImcParams(MIRUSTOCKAPI::CMIRUMkplImcParamsField *pImcParams,
                                 MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryImcExchangeRate(MIRUSTOCKAPI::CMIRUMkplImcExchangeRateField *pImcExchangeRate,
                                       MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    // HKPriceTickMap files these under a string and then an int, so several rows can share the
    // outer key; a new row must not replace the whole inner map.
    void signalOnRspQryHKPriceTickInfo(MIRUSTOCKAPI::CMIRUMkplHKPriceTickInfoField *pHKPriceTickInfo,
                                       MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID, bool bIsLast);
    void signalOnRspQryPrematurityRepoOrder(MIRUSTOCKAPI::CMIRUMkplPrematurityRepoOrderField *pPrematurityRepoOrder,
                                            MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfo, int nRequestID,
                                            bool bIsLast);
    // A final row may still carry a record, so the slot has to handle the data before it acts on
    // bIsLast, and it has to free both copies on that call too.
    void signalOnRspQryTenderInfo(MIRUSTOCKAPI::CMIRUMkplTenderInfoField *pTenderInfoField,
                                  MIRUSTOCKAPI::CMIRUMkplRspInfoField *pRspInfoField, int nRequestID, bool bIsLast);
};

} // namespace LOZ_SC_Space

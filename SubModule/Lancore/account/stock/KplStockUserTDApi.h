#pragma once
// The spot-stock trader wrapper: the one road from a stock account store to
// the stock trader library. It owns the library object (re-created by every
// init) and the callback adapter (kept for the wrapper's life), fills the
// library's request records, numbers them with the account's request ids and
// writes the request log lines. Orders and cancels may arrive from any
// thread; they hold the account's insert/cancel lock from taking their ids
// until the library has the request.

#include "account/UserTDApi.h"

namespace LOZ_SC_Space {

class LANCORE_EXPORT KplStockUserTDApi : public UserTDApi
{
public:
    explicit KplStockUserTDApi(UserData *account);
    ~KplStockUserTDApi() override;

    void init(bool resume) override;
    QObject *createSpi() override;
    void release() override;
    void setFlowMode() override;
    int reqUserLogin(QString userID, QString password, QString terminalInfo) override;
    int reqUserLogout(QString userID) override;
    int reqGetConnectionInfo() override;
    int reqQryShareholder(QString investorID, int &requestID) override;
    int reqQryTradingAccount(QString investorID, int &requestID) override;
    int reqQryImcParams(int &requestID) override;
    int reqQryImcExchangeRate(int &requestID) override;
    int reqQryInvestorTradingFee(QString investorID, int &requestID) override;
    int reqQryTradingFee(int &requestID) override;
    int reqQryRationalInfo(int &requestID) override;
    int reqQryIPOInfo(int &requestID) override;
    int reqQryIPOQuota(int &requestID) override;
    int reqQryIPONumber(int &requestID) override;
    int reqQryIPOMatch(int &requestID) override;
    int reqQryPosition(QString investorID, int &requestID) override;
    int reqQryCondOrder(QString investorID, int &requestID) override;
    int reqQryOrder(QString investorID, int &requestID) override;
    int reqQryTrade(QString investorID, int &requestID) override;
    int reqQryHKPriceTickInfo(int &requestID) override;
    int reqQrySecurity(char exchange, char kind, int &requestID) override;
    int reqInquiryJZFund(int &requestID) override;
    int reqInquiryBankAccountFund(QString bankPassword) override;
    int reqOrderInsert(void *order, int &requestID) override;
    // Cancels a stored order, by its order reference when byOrderRef is
    // set, else by its exchange order id.
    int reqOrderActionByOrderField(void *order, int &requestID, bool byOrderRef) override;
    // Looks the order up in today's orders; GUI thread.
    int reqOrderActionByOrderSysID(QString orderSysID, int &requestID) override;
    int reqOrderAction(void *cancel, int &requestID) override;
    int reqTransferFund(char direction, double amount, QString fundPassword, QString bankPassword,
                        QString externalNodeID, QString unused, int &requestID) override;
    int reqInquiryMaxOrderVolume(void *inquiry, int &requestID) override;
    int reqQryPeripheryPositionTransferDetail(int &requestID) override;
    int reqQryFundTransferDetail(int &requestID) override;
    int reqUserPasswordUpdate(QString userID, QString oldPassword, QString newPassword, int &requestID) override;
    int reqQryBondConversionInfo(int &requestID) override;
    int reqQryBondPutbackInfo(int &requestID) override;

    // Milliseconds since local midnight, by the terminal's clock; the
    // repeat-cancel guard compares these.
    static int msecsSinceMidnight();
};

} // namespace LOZ_SC_Space

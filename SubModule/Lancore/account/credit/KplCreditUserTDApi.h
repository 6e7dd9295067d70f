#pragma once
// The trader wrapper of a credit (margin) account: the store's only road to
// the credit trader library. It owns the library object and the callback
// adapter, fills the library's request records, numbers them with the
// account's request ids and writes the request log lines.
//
// Orders and cancels may come from any thread: the wrapper takes their ids
// and calls the library under the account's insert/cancel lock, under which
// init() also swaps the library object. Everything else runs on the GUI
// thread.

#include "account/UserTDApi.h"
#include "common/LancoreExport.h"

#include <functional>
#include <vector>

namespace LOZ_SC_Space {

class KplCreditUserTDSpi;

class LANCORE_EXPORT KplCreditUserTDApi : public UserTDApi
{
public:
    explicit KplCreditUserTDApi(UserData *owner);
    ~KplCreditUserTDApi() override;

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
    // The order to cancel is identified by front id, session id and order
    // reference when byOrderRef is set, else by its exchange order id.
    int reqOrderActionByOrderField(void *order, int &requestID, bool byOrderRef) override;
    // GUI thread: reads today's order map.
    int reqOrderActionByOrderSysID(QString orderSysID, int &requestID) override;
    int reqOrderAction(void *cancel, int &requestID) override;
    int reqTransferFund(char direction, double amount, QString fundPassword, QString bankPassword,
                        QString externalNodeID, QString debtNo, int &requestID) override;
    int reqInquiryMaxOrderVolume(void *inquiry, int &requestID) override;
    int reqQryPeripheryPositionTransferDetail(int &requestID) override;
    int reqQryFundTransferDetail(int &requestID) override;
    int reqUserPasswordUpdate(QString userID, QString oldPassword, QString newPassword, int &requestID) override;
    int reqQryBondConversionInfo(int &requestID) override;
    int reqQryBondPutbackInfo(int &requestID) override;

private:
    using Api = MIRUCREDITAPI::CMIRUMkplTraderApi;
    // Takes a request id (written to requestID) and calls the library object
    // under the trader lock; -999 without one. A negative result is logged
    // with failText when there is one.
    int send(int &requestID, const char *failText, const std::function<int(Api *, int)> &call);
    // The same with the request id taken only when a library object exists.
    int sendIfApi(const std::function<int(Api *, int)> &call);

    // Adapters replaced by createSpi; the library may still hold them until
    // its object is released, so they go with the wrapper.
    std::vector<KplCreditUserTDSpi *> retiredSpis;
};

} // namespace LOZ_SC_Space

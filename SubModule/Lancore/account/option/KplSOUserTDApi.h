#pragma once
// Trader wrapper of a stock-option account: the one road from the option
// store to the stock-option trader library. Ids come from the account's
// atomic counters; the platform object is swapped and used under the
// account's insert/cancel lock (UserTDApi.h), so an order sent from another
// thread never meets a released object. Operations the option kind does not
// have return -999 at once, take no id and log nothing.

#include "account/UserTDApi.h"

namespace MIRUSPAPI {
struct CMIRUMkplSPTradingAccountField;
}

namespace LOZ_SC_Space {

class LANCORE_EXPORT KplSOUserTDApi : public UserTDApi
{
public:
    explicit KplSOUserTDApi(UserData *owner);
    ~KplSOUserTDApi() override;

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
    int reqOrderActionByOrderField(void *order, int &requestID, bool byOrderRef) override;
    int reqOrderActionByOrderSysID(QString orderSysID, int &requestID) override;
    int reqOrderAction(void *cancel, int &requestID) override;
    int reqTransferFund(char direction, double amount, QString fundPassword, QString bankPassword,
                        QString externalNodeID, QString text4, int &requestID) override;
    int reqInquiryMaxOrderVolume(void *inquiry, int &requestID) override;
    int reqQryPeripheryPositionTransferDetail(int &requestID) override;
    int reqQryFundTransferDetail(int &requestID) override;
    int reqUserPasswordUpdate(QString userID, QString oldPassword, QString newPassword, int &requestID) override;
    int reqQryBondConversionInfo(int &requestID) override;
    int reqQryBondPutbackInfo(int &requestID) override;

private:
    // Calls the library under the trader lock; -999 without an object.
    template <class Call>
    int send(Call call);
    // Like send, and logs failText when the result is negative.
    template <class Call>
    int sendQuery(const char *failText, Call call);
    // The stored trading account when it names a fund account, else null.
    const MIRUSPAPI::CMIRUMkplSPTradingAccountField *fundAccount() const;
};

} // namespace LOZ_SC_Space

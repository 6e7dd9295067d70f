#pragma once
// The post-login query chain of a credit account: after a successful trader
// login it sends the initial queries one after another (shareholders, funds,
// credit information, rates, fees, positions, IPO data, transfers, debts,
// condition orders, orders, trades), each when the previous answer with the
// awaited request id has finished, and reports every step's progress.

#include "account/InitProcess.h"
#include "common/LancoreExport.h"

namespace LOZ_SC_Space {

class KplCreditUserData;

class LANCORE_EXPORT KplCreditInitProcess : public InitProcess
{
    Q_OBJECT
public:
    explicit KplCreditInitProcess(KplCreditUserData *account);

private:
    void onTDUserLogin(bool success, int errorID, QString msg, bool isSameTradingDay);
    void onShareholder(int requestID);
    void onTradingAccount(int requestID);
    void onInvestorCreditInfo(int requestID);
    void onInterestRate(int requestID);
    void onInvestorTradingFee(int requestID);
    void onTradingFee(int requestID);
    void onPosition(int requestID);
    void onIPOInfo(int requestID);
    void onCreditTransfer(int requestID);
    void onFundTransferDetail(int errorID, QString errorMsg, int requestID);
    void onCreditDebt(int requestID);
    void onCondOrder(int requestID);
    void onOrder(int requestID);
    void onTrade(int requestID);
    void onAllSecurityUpdated();
    // Logs the step, reports its progress.
    void step(const QString &logText, const QString &progressText, int interval);
    void finish();
};

} // namespace LOZ_SC_Space

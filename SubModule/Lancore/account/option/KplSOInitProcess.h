#pragma once
// Post-login query chain of a stock-option account: shareholders, trading
// account, all option contracts, positions, today's orders and trades, one
// after another, with progress reports for the login dialog.

#include "account/InitProcess.h"

namespace LOZ_SC_Space {

class LANCORE_EXPORT KplSOInitProcess : public InitProcess
{
    Q_OBJECT
public:
    explicit KplSOInitProcess(UserData *account);
    ~KplSOInitProcess() override;

private:
    void slot_RspTDUserLogin(bool success, int errorID, QString msg, bool isSameTradingDay);
    void slot_RspQryShareholderFinished(int requestID);
    void slot_RspQryTradingAccountFinished(int requestID);
    void slot_UpdateAllSecurity();
    void slot_RspQryPositionFinished(int requestID);
    void slot_RspQryOrderFinished(int requestID);
    void slot_RspQryTradeFinished(int requestID);
    void finish();
};

} // namespace LOZ_SC_Space

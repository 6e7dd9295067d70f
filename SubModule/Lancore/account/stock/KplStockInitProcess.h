#pragma once
// The post-login query chain of a spot-stock account: after the trader login
// it sends the initial queries one after another, each when the store
// announces that the previous one delivered its last answer with the request
// id the chain recorded, and reports each step to the login.

#include "account/InitProcess.h"

#include <functional>

namespace LOZ_SC_Space {

class LANCORE_EXPORT KplStockInitProcess : public InitProcess
{
    Q_OBJECT
public:
    explicit KplStockInitProcess(UserData *account);
    ~KplStockInitProcess() override;

private slots:
    void onTDUserLogin(bool is_success, int errorID, QString msg, bool isSameTradingDay);
    void onShareholderFinished(int requestID);
    void onTradingAccountFinished(int requestID);
    void onInvestorTradingFeeFinished(int requestID);
    void onTradingFeeFinished(int requestID);
    void onRationalFinished(int requestID);
    void onPositionFinished(int requestID);
    void onIPOInfoFinished(int requestID);
    void onBondPutbackInfoFinished(int requestID);
    void onTenderInfoFinished(int requestID);
    void onPrematurityRepoOrderFinished(int requestID);
    void onCondOrderFinished(int requestID);
    void onOrderFinished(int requestID);
    void onTradeFinished(int requestID);
    void onHKPriceTickInfoFinished(int requestID);

private:
    using Query = std::function<void(UserData *)>;
    using MainQuery = std::function<void(UserData *, int &)>;
    // Log, report, side queries, then the main query, which records its
    // request id.
    void step(const QString &logText, const QString &progress, int interval, const Query &sideQueries,
              const MainQuery &mainQuery);
    void sendMain(const MainQuery &mainQuery);
    void log(const QString &text);
};

} // namespace LOZ_SC_Space

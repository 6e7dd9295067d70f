#pragma once
// The scheduled order engine's callback object for one account: answers the
// engine's questions from the account's quotes, securities and settings,
// turns its task notifications into signals and hands its orders and
// user-visible log lines to the account's scheduled order service as posted
// events. Runs on the GUI thread only, inside the service's engine calls.

#include "ClockEngineApi.h"

#include <QObject>

#include <unordered_set>

Q_DECLARE_METATYPE(std::unordered_set<int>)

namespace LOZ_SC_Space {

class UserData;

class SchedOrdSpi : public QObject, public MYCLOCKENGINEAPI::ClockEngineSpi
{
    Q_OBJECT
public:
    explicit SchedOrdSpi(int udID);
    ~SchedOrdSpi() override;

    const MIRULEV1API::CMIRUMkplMarketDataField *SchedOrdGetMarketData(std::string securityKey) override;
    void SchedOrdGetSecurityKey(const char *securityID, char exchangeID, int size, char *out) override;
    bool SchedOrdGetSecurityInfo(const std::string &securityKey, MYCLOCKENGINEAPI::MySchedOrdSecInfo *info) override;
    double SchedOrdGetCageBuyLimitPrice(const std::string &securityKey) override;
    double SchedOrdGetCageSellLimitPrice(const std::string &securityKey) override;
    bool SchedOrdIsSendOrderExpired() override;
    void SchedOrdRtnMainTaskAdded(int mainTaskID) override;
    void SchedOrdRtnMainTaskChanged(int mainTaskID) override;
    void SchedOrdRtnSubTaskChanged(int mainTaskID, std::unordered_set<int> subTaskIDs) override;
    void SchedOrdRtnMainTaskDeleted() override;
    void RspText(const char *text) override;
    void RspLogInsert(const char *text) override;
    void RspMessageBox(const char *text) override;
    void RspPostMessage(int type, void *data) override;

signals:
    void signalRtnMainTaskAdded(int maintaskID);
    void signalRtnMainTaskChanged(int maintaskID);
    void signalRtnSubTaskChanged(int maintaskID, std::unordered_set<int> allsubtaskID);
    void signalRtnMainTaskDeleted();

private:
    int m_udID = -1;
    UserData *m_pUserData = nullptr;
    int m_apiType = 0;
};

} // namespace LOZ_SC_Space

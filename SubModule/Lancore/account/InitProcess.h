#pragma once
// Base of the post-login query chains (one subclass per account kind). A step
// is a slot on one of the store's signal_RspQry...Finished signals; it acts
// only while the chain runs, the store needs its initial queries, and (after
// the first step) the signal carries the request id the chain recorded.

#include "common/LancoreExport.h"

#include <QObject>
#include <QString>

namespace LOZ_SC_Space {

class UserData;

class LANCORE_EXPORT InitProcess : public QObject
{
    Q_OBJECT
public:
    explicit InitProcess(UserData *account);
    ~InitProcess() override;

    void start();
    // Stops the chain, turns the automatic re-login off and logs the account
    // out of level-1 data, the trader and the value-added service.
    void stop();

    int getUDID() const { return nUDID; }
    bool isRunning() const { return bRunning; }
    int getRecordedReqID() const { return nRecordedReqID; }

signals:
    // One progress report; interval is the time within which the receiver
    // expects the next one (30000 when omitted).
    void signal_update_LoginStatus(bool success, QString msg, int interval = 30000);
    void signal_start_OrderTrade_timer();

protected:
    // Whether a step may act on a finished signal with this request id;
    // the first step of a chain passes checkReqID false.
    bool canStep(int requestID, bool checkReqID = true) const;
    // Which logins start the day's data again.
    enum class DayData { EveryLogin, LaterDayOnly };
    // The first step, on the trader login answer: a refusal is reported and
    // ends the chain; a success is logged and reported, and the day's data
    // start again (all of them on a later trading day than the last
    // login's; with LaterDayOnly, nothing on the same day). True when the
    // chain goes on to the shareholders.
    bool beginAtLogin(bool success, const QString &msg, bool isSameTradingDay,
                      DayData clearing = DayData::EveryLogin);

    UserData *pUserData = nullptr;
    int nUDID = -1;
    bool bRunning = false;
    // The request id the current step waits for; the step's request writes it.
    int nRecordedReqID = -1;
};

} // namespace LOZ_SC_Space

#pragma once
// The callback object of the multi-algorithm engine. The engine calls it on
// its own thread: path and security questions are answered at once (the
// security under the account store's read lock), task notifications become
// Qt signals, and orders, cancels and log lines are posted as events to the
// trigger-order service.

#include "HubEngineApi.h"

#include <QObject>
#include <QPointer>

#include <string>

namespace LOZ_SC_Space {

class UserData;

class MultiAlgoSpi : public QObject, public MYHUBENGINEAPI::HubEngineSpi
{
    Q_OBJECT
public:
    // The receiver gets the posted events; it must offer the slot
    // "writeStrategyLog(QString)".
    MultiAlgoSpi(int udID, UserData *userData, int apiType, QObject *receiver);
    ~MultiAlgoSpi() override;

    // Sub-engine library of a type, under the program folder; "" otherwise.
    static std::string engineLibraryPath(int type);

    const char *MultiAlgoGetEngineDllPath(int type) override;
    bool MultiAlgoGetSecurityInfo(const std::string &securityKey, MYHUBENGINEAPI::MyMultiAlgoSecInfo *info) override;
    void MultiAlgoRtnMainTaskAdded(int mainTaskID) override { emit signalRtnMainTaskAdded(mainTaskID); }
    void MultiAlgoRtnMainTaskChanged(int mainTaskID) override { emit signalRtnMainTaskChanged(mainTaskID); }
    void MultiAlgoRtnMainTaskDeleted() override { emit signalRtnMainTaskDeleted(); }
    void MultiAlgoRtnSubTaskAdded(int taskID) override { emit signalRtnSubTaskAdded(taskID); }
    void MultiAlgoRtnSubTaskChanged(int taskID) override { emit signalRtnSubTaskChanged(taskID); }
    void MultiAlgoRtnSubTaskDeleted() override { emit signalRtnSubTaskDeleted(); }
    void RspText(const char *text) override;
    void RspLogInsert(const char *text) override;
    void RspMessageBox(const char *) override {}
    void RspPostMessage(int type, void *data) override;

    const int m_udID;
    UserData *const m_pUserData;
    const int m_apiType;

signals:
    void signalRspText(char *str);
    void signalRtnMainTaskAdded(int MainTaskID);
    void signalRtnMainTaskChanged(int MainTaskID);
    void signalRtnMainTaskDeleted();
    void signalRtnSubTaskAdded(int taskID);
    void signalRtnSubTaskChanged(int taskID);
    void signalRtnSubTaskDeleted();
    void signalReqSubscribeMD(QString seckey);

private:
    QPointer<QObject> m_receiver;
    std::string m_paths[7];
};

} // namespace LOZ_SC_Space

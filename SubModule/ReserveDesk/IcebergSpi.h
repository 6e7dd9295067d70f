#pragma once
// The callback object an account's iceberg service hands to its VeilEngine.
// The engine calls it on the GUI thread and on its four workers. Answers are
// read from the account store under its locks, or, for the positions and the
// funds the store keeps unlocked, from a snapshot the GUI thread refreshes;
// task notifications become Qt signals; orders, cancels and log lines are
// posted to the service as events that own their payload.

#include "common/HandOff.h"

#include "VeilEngineApi.h"

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <mutex>
#include <string>

namespace LOZ_SC_Space {

class UserData;

// An event of the engine's pushes; it owns its payload until the receiver
// takes it (take()), and frees one nobody took.
template <class Payload, int EventCode>
class MyEventIcebergPayload : public QEvent
{
public:
    static constexpr int EventType = EventCode;
    explicit MyEventIcebergPayload(Payload *payload) : QEvent(QEvent::Type(EventCode)), m_payload(payload) {}
    // The event is the hand-off token of its payload: the poster releases
    // it, the receiver and the freeing destructor acquire it.
    ~MyEventIcebergPayload() override
    {
        handOffAcquire(this);
        delete m_payload;
    }
    Payload *payload() const { return m_payload; }
    Payload *take()
    {
        handOffAcquire(this);
        Payload *p = m_payload;
        m_payload = nullptr;
        return p;
    }

private:
    Payload *m_payload;
};

using MyEventIcebergPushOrder = MyEventIcebergPayload<MYVEILENGINEAPI::IcebergOrderField, 50016>;
using MyEventIcebergPushCancel = MyEventIcebergPayload<MYVEILENGINEAPI::IcebergOrderActionField, 50017>;
using MyEventIcebergLog = MyEventIcebergPayload<std::string, 50018>;

class IcebergSpi : public QObject, public MYVEILENGINEAPI::VeilEngineSpi
{
    Q_OBJECT
public:
    explicit IcebergSpi(int udID);
    ~IcebergSpi() override;

    MYVEILENGINEAPI::VeilEngineSpi *engineInterface() { return this; }
    // Where the pushes go: the service that made this object. Set before the
    // engine is bound.
    void setReceiver(QObject *receiver) { m_receiver = receiver; }
    // Copies the positions and the funds for the engine's workers; GUI thread.
    void refreshSnapshot();

    bool IcebergGetMarketData(const std::string &securityKey, MYVEILENGINEAPI::IcebergMarketDataField &quote) override;
    bool IcebergGetSecurityInfo(const std::string &securityKey, MYVEILENGINEAPI::MyIcebergSecInfo &info) override;
    bool IcebergGetPosition(const std::string &securityKey, MYVEILENGINEAPI::MyIcebergPosition &position) override;
    bool IcebergGetAccountMoney(double &money) override;
    int IcebergGetEstAvailablePosition(const std::string &securityKey) override;
    double IcebergGetEstUsefulMoney() override;
    std::string IcebergGetFSOKey(int orderRef) override;
    void IcebergReqSubscribeMD(const std::string &securityKey) override;
    void IcebergRtnMainTaskAdded(int mainTaskID) override;
    void IcebergRtnMainTaskChanged(int mainTaskID) override;
    void IcebergRtnMainTaskDeleted() override;
    void IcebergRtnSubTaskAdded(int subTaskID) override;
    void IcebergRtnSubTaskChanged(int subTaskID) override;
    void IcebergRtnSubTaskDeleted() override;
    void RspText(const char *text) override;
    void RspLogInsert(const char *text) override;
    void RspMessageBox(const char *text) override;
    void RspPostMessage(int type, void *data) override;

    int m_udID = -1;
    UserData *m_pUserData = nullptr;
    int m_apiType = 0;

signals:
    void signalRspMessageBox(QString str);
    void signalRtnMainTaskAdded(int MainTaskID);
    void signalRtnMainTaskChanged(int MainTaskID);
    void signalRtnMainTaskDeleted();
    void signalRtnSubTaskAdded(int taskID);
    void signalRtnSubTaskChanged(int taskID);
    void signalRtnSubTaskDeleted();
    void signalReqSubscribeMD(QString seckey);

protected:
    struct PositionFigures
    {
        QString securityID;
        int position = 0;
        int available = 0;
    };
    // The position row of a position key in the account's map of the kind;
    // GUI thread.
    virtual bool readPosition(const QString &positionKey, PositionFigures &out) = 0;
    // Every position row of the account; GUI thread.
    virtual QHash<QString, PositionFigures> readAllPositions() = 0;

private:
    bool onStoreThread() const;

    QPointer<QObject> m_receiver;
    std::mutex m_snapshotMutex;
    QHash<QString, PositionFigures> m_positions;
    double m_usefulMoney = 0;
};

class IcebergSpiKplStock : public IcebergSpi
{
    Q_OBJECT
public:
    explicit IcebergSpiKplStock(int udID);
    ~IcebergSpiKplStock() override;

protected:
    bool readPosition(const QString &positionKey, PositionFigures &out) override;
    QHash<QString, PositionFigures> readAllPositions() override;
};

class IcebergSpiKplCredit : public IcebergSpi
{
    Q_OBJECT
public:
    explicit IcebergSpiKplCredit(int udID);
    ~IcebergSpiKplCredit() override;

protected:
    bool readPosition(const QString &positionKey, PositionFigures &out) override;
    QHash<QString, PositionFigures> readAllPositions() override;
};

} // namespace LOZ_SC_Space

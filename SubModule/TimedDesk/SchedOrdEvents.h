#pragma once
// What the scheduled order engine hands to the account's service: posted on
// the GUI thread by the engine's callback object, so the service acts only
// after the engine call that built them has returned. An event owns its
// payload until the service takes it; one destroyed undelivered (its
// service went away) frees it.

#include "ClockEngineApi.h"

#include <QEvent>

#include <string>

namespace LOZ_SC_Space {

class MyEventSchedOrd : public QEvent
{
public:
    MyEventSchedOrd(int type, void *payload) : QEvent(QEvent::Type(type)), payload(payload) {}
    ~MyEventSchedOrd() override;

    void *take()
    {
        void *p = payload;
        payload = nullptr;
        return p;
    }

protected:
    void *payload;
};

// Payload: MYCLOCKENGINEAPI::SchedOrdOrderField*.
class MyEventSchedOrdPushOrder : public MyEventSchedOrd
{
public:
    static constexpr int EventType = 50010;
    explicit MyEventSchedOrdPushOrder(void *order) : MyEventSchedOrd(EventType, order) {}
    ~MyEventSchedOrdPushOrder() override;
};

// Never sent by the engine; its payload is not read.
class MyEventSchedOrdPushCancel : public MyEventSchedOrd
{
public:
    static constexpr int EventType = 50011;
    explicit MyEventSchedOrdPushCancel(void *data) : MyEventSchedOrd(EventType, data) {}
    ~MyEventSchedOrdPushCancel() override;
};

// Payload: std::string* holding one log line, "hh:mm:ss" + text (GBK).
class MyEventSchedOrdLog : public MyEventSchedOrd
{
public:
    static constexpr int EventType = 50012;
    explicit MyEventSchedOrdLog(void *line) : MyEventSchedOrd(EventType, line) {}
    ~MyEventSchedOrdLog() override;
};

} // namespace LOZ_SC_Space

#pragma once
// Requests of the compound-condition engine, posted by its callback object to
// the account's compound-condition service on the GUI thread. Each event
// carries the engine's 64-bit value (a pointer to its heap payload) and owns
// the payload until the service takes it over; an event destroyed undelivered
// frees it.

#include "common/LancoreExport.h"

#include "ComboEngineApi.h"

#include <QEvent>

#include <cstdint>
#include <string>

namespace LOZ_SC_Space {

class LANCORE_EXPORT MyCompCondEvent : public QEvent
{
public:
    MyCompCondEvent(int eventType, uint64_t value) : QEvent(QEvent::Type(eventType)), value(value) {}
    ~MyCompCondEvent() override;

    // Takes the payload over: the event no longer frees it.
    uint64_t take()
    {
        const uint64_t v = value;
        value = 0;
        return v;
    }

    uint64_t value;
};

// Value: MYCOMBOENGINEAPI::CompCondOrderField*.
class LANCORE_EXPORT MyEventCompCondPushOrder : public MyCompCondEvent
{
public:
    static constexpr int EventType = 50007;
    explicit MyEventCompCondPushOrder(uint64_t value) : MyCompCondEvent(EventType, value) {}
    ~MyEventCompCondPushOrder() override;
};

// Value: MYCOMBOENGINEAPI::CompCondOrderActionField*.
class LANCORE_EXPORT MyEventCompCondPushCancel : public MyCompCondEvent
{
public:
    static constexpr int EventType = 50008;
    explicit MyEventCompCondPushCancel(uint64_t value) : MyCompCondEvent(EventType, value) {}
    ~MyEventCompCondPushCancel() override;
};

// Value: std::string* holding one log line, "hh:mm:ss" + text (GBK).
class LANCORE_EXPORT MyEventCompCondLog : public MyCompCondEvent
{
public:
    static constexpr int EventType = 50009;
    explicit MyEventCompCondLog(uint64_t value) : MyCompCondEvent(EventType, value) {}
    ~MyEventCompCondLog() override;
};

// Frees an engine payload of a message type (2 log, 3 order, 4 cancel).
LANCORE_EXPORT void freeCompCondPayload(int type, uint64_t value);

} // namespace LOZ_SC_Space

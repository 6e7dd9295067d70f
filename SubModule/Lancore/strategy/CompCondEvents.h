#pragma once
// Requests of the compound-condition engine, posted by its callback object to
// the account's compound-condition service on the GUI thread. Each event
// carries the engine's 64-bit value (a pointer to its heap payload) and owns
// the payload until the service takes it over; an event destroyed undelivered
// frees it.
//
// Events go out through post(): the poster publishes the event (a release)
// and take() receives it (an acquire). Qt's event queue already orders the
// two; the pair states that order in a form the thread sanitizer sees too,
// for the handling as for the freeing of an event never delivered.

#include "common/LancoreExport.h"

#include "ComboEngineApi.h"

#include <QEvent>
#include <QObject>

#include <atomic>
#include <cstdint>
#include <string>

namespace LOZ_SC_Space {

class LANCORE_EXPORT MyCompCondEvent : public QEvent
{
public:
    MyCompCondEvent(int eventType, uint64_t value) : QEvent(QEvent::Type(eventType)), value(value) {}
    ~MyCompCondEvent() override;

    // Posts the event to the receiver, from any thread.
    static void post(QObject *receiver, MyCompCondEvent *event);

    // Takes the payload over: the event no longer frees it.
    uint64_t take()
    {
        (void)published.load(std::memory_order_acquire);
        const uint64_t v = value;
        value = 0;
        return v;
    }

private:
    uint64_t value;
    std::atomic<bool> published{false};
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

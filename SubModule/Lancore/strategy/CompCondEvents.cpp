/*
 * Posts the engine's requests and frees their payloads. A payload travels as a bare 64-bit value
 * inside its event, and whoever calls take() first, the receiver or the event's own destructor,
 * becomes responsible for freeing it.
 */
#include "strategy/CompCondEvents.h"

#include "common/HandOff.h"

#include <QCoreApplication>

namespace LOZ_SC_Space {

void freeCompCondPayload(int type, uint64_t value)
{
    if (!value)
        return;
    void *p = reinterpret_cast<void *>(uintptr_t(value));
    switch (type) {
    // A void pointer carries no type, so each case must name exactly the type the payload was
    // allocated as; deleting it as another one is undefined behaviour.
    case MYCOMBOENGINEAPI::CCMSG_Log: delete static_cast<std::string *>(p); break;
    case MYCOMBOENGINEAPI::CCMSG_Order: delete static_cast<MYCOMBOENGINEAPI::CompCondOrderField *>(p); break;
    case MYCOMBOENGINEAPI::CCMSG_Cancel: delete static_cast<MYCOMBOENGINEAPI::CompCondOrderActionField *>(p); break;
    default: break;
    }
}

MyCompCondEvent::~MyCompCondEvent() = default;

void MyCompCondEvent::post(QObject *receiver, MyCompCondEvent *event)
{
    // Everything that touches the event comes before postEvent: once queued, it may be handled and
    // deleted by the receiver's thread at any moment.
    event->published.store(true, std::memory_order_release);
    handOffRelease(event);
    QCoreApplication::postEvent(receiver, event, Qt::NormalEventPriority);
}

MyEventCompCondPushOrder::~MyEventCompCondPushOrder()
{
    handOffAcquire(this);
    // take() gives 0 once the receiver has taken the payload, and freeing 0 does nothing, so the
    // payload is not deleted twice.
    freeCompCondPayload(MYCOMBOENGINEAPI::CCMSG_Order, take());
}

MyEventCompCondPushCancel::~MyEventCompCondPushCancel()
{
    handOffAcquire(this);
    freeCompCondPayload(MYCOMBOENGINEAPI::CCMSG_Cancel, take());
}

MyEventCompCondLog::~MyEventCompCondLog()
{
    handOffAcquire(this);
    freeCompCondPayload(MYCOMBOENGINEAPI::CCMSG_Log, take());
}

} // namespace LOZ_SC_Space

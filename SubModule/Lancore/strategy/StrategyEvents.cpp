#include "strategy/StrategyEvents.h"

#include "common/HandOff.h"

#include <QCoreApplication>

namespace LOZ_SC_Space {

MyStrategyEvent::~MyStrategyEvent() = default;
// A payload still held when the event goes (nobody took it over, or the
// receiver was gone before delivery) is freed with the event.
MyEventPushOrder::~MyEventPushOrder()
{
    handOffAcquire(this);
    delete info();
}
MyEventPushCancel::~MyEventPushCancel()
{
    handOffAcquire(this);
    delete info();
}
MyEventChangeSlice::~MyEventChangeSlice() = default;
MyEventLogStrategy::~MyEventLogStrategy()
{
    handOffAcquire(this);
    delete text();
}

namespace {

// Queued connections carry these under their full names.
void registerStrategyMetaTypes()
{
    qRegisterMetaType<MYSTRATEGYBASEAPI::MyOrderInsertInfo *>("MYSTRATEGYBASEAPI::MyOrderInsertInfo*");
    qRegisterMetaType<MYSTRATEGYBASEAPI::MyOrderActionInfo *>("MYSTRATEGYBASEAPI::MyOrderActionInfo*");
    qRegisterMetaType<std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField>>(
        "std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField>");
}

} // namespace

Q_CONSTRUCTOR_FUNCTION(registerStrategyMetaTypes)

} // namespace LOZ_SC_Space

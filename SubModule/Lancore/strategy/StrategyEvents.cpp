#include "strategy/StrategyEvents.h"

#include <QCoreApplication>

namespace LOZ_SC_Space {

MyStrategyEvent::~MyStrategyEvent() = default;
MyEventPushOrder::~MyEventPushOrder() = default;
MyEventPushCancel::~MyEventPushCancel() = default;
MyEventChangeSlice::~MyEventChangeSlice() = default;
MyEventLogStrategy::~MyEventLogStrategy() = default;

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

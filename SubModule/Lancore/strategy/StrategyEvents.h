#pragma once
#include "common/LancoreExport.h"
#include "common/LanTypes.h"
#include "common/MetaTypeId.h"

#include "MyStrategyBaseApi.h"

#include <QEvent>

#include <cstdint>
#include <memory>

namespace LOZ_SC_Space {

// Requests of the TWAP and POV engines, posted by their callback objects to
// the account store on the GUI thread. An event owns its heap payload until a
// receiver takes it over (and clears payload); otherwise the event frees it.
// The event is the hand-off token of its payload (common/HandOff.h): the
// poster releases it, the receiver and the freeing destructor acquire it.
class LANCORE_EXPORT MyStrategyEvent : public QEvent
{
public:
    MyStrategyEvent(int eventType, int strategyType, void *payload)
        : QEvent(QEvent::Type(eventType)), strategyType(strategyType), payload(payload)
    {
    }
    ~MyStrategyEvent() override;

    int32_t strategyType;
    void *payload;
};

// Payload: MyOrderInsertInfo*, freed by the receiver of the order signal.
class LANCORE_EXPORT MyEventPushOrder : public MyStrategyEvent
{
public:
    static constexpr int EventType = 50001;
    MyEventPushOrder(int strategyType, MYSTRATEGYBASEAPI::MyOrderInsertInfo *info)
        : MyStrategyEvent(EventType, strategyType, info)
    {
    }
    ~MyEventPushOrder() override;
    MYSTRATEGYBASEAPI::MyOrderInsertInfo *info() const
    {
        return static_cast<MYSTRATEGYBASEAPI::MyOrderInsertInfo *>(payload);
    }
};

// Payload: MyOrderActionInfo*, freed by the receiver of the cancel signal.
class LANCORE_EXPORT MyEventPushCancel : public MyStrategyEvent
{
public:
    static constexpr int EventType = 50002;
    MyEventPushCancel(int strategyType, MYSTRATEGYBASEAPI::MyOrderActionInfo *info)
        : MyStrategyEvent(EventType, strategyType, info)
    {
    }
    ~MyEventPushCancel() override;
    MYSTRATEGYBASEAPI::MyOrderActionInfo *info() const
    {
        return static_cast<MYSTRATEGYBASEAPI::MyOrderActionInfo *>(payload);
    }
};

// Payload: the strategy id itself, carried in the pointer's bits.
class LANCORE_EXPORT MyEventChangeSlice : public MyStrategyEvent
{
public:
    static constexpr int EventType = 50003;
    MyEventChangeSlice(int strategyType, int strategyID)
        : MyStrategyEvent(EventType, strategyType, reinterpret_cast<void *>(uintptr_t(uint32_t(strategyID))))
    {
    }
    ~MyEventChangeSlice() override;
    int strategyID() const { return int(uint32_t(reinterpret_cast<uintptr_t>(payload))); }
};

// Payload: heap std::string "hh:mm:ss" + text, freed by the account store.
class LANCORE_EXPORT MyEventLogStrategy : public MyStrategyEvent
{
public:
    static constexpr int EventType = 50004;
    MyEventLogStrategy(int strategyType, std::string *text) : MyStrategyEvent(EventType, strategyType, text) {}
    ~MyEventLogStrategy() override;
    std::string *text() const { return static_cast<std::string *>(payload); }
};

} // namespace LOZ_SC_Space

LAN_DECLARE_METATYPE(MYSTRATEGYBASEAPI::MyOrderInsertInfo *)
LAN_DECLARE_METATYPE(MYSTRATEGYBASEAPI::MyOrderActionInfo *)
LAN_DECLARE_METATYPE(std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField>)

// The strategy engines' requests, posted by their callbacks as events, become
// signals of the store on the GUI thread.

#include "account/UserData.h"

#include "common/HandOff.h"
#include "common/Util.h"
#include "strategy/StrategyEvents.h"

#include <QMetaMethod>

#include <memory>

namespace LOZ_SC_Space {

void UserData::customEvent(QEvent *event)
{
    // Posted by an engine thread with its payload complete.
    handOffAcquire(event);
    // Only the engines' own events are read: another event that carries one
    // of their numbers is left alone, its bytes never taken for a record.
    switch (int(event->type())) {
    // The receiver of the order or cancel signal owns the record; without a
    // receiver the event keeps it and frees it.
    case MyEventPushOrder::EventType: {
        auto *e = dynamic_cast<MyEventPushOrder *>(event);
        if (e && isSignalConnected(QMetaMethod::fromSignal(&UserData::signal_StrategyPushOrder))) {
            MYSTRATEGYBASEAPI::MyOrderInsertInfo *info = e->info();
            e->payload = nullptr;
            emit signal_StrategyPushOrder(StrategyType(e->strategyType), info);
        }
        break;
    }
    case MyEventPushCancel::EventType: {
        auto *e = dynamic_cast<MyEventPushCancel *>(event);
        if (e && isSignalConnected(QMetaMethod::fromSignal(&UserData::signal_StrategyPushCancel))) {
            MYSTRATEGYBASEAPI::MyOrderActionInfo *info = e->info();
            e->payload = nullptr;
            emit signal_StrategyPushCancel(StrategyType(e->strategyType), info);
        }
        break;
    }
    case MyEventChangeSlice::EventType: {
        if (auto *e = dynamic_cast<MyEventChangeSlice *>(event))
            emit signal_StrategyChangeSlice(StrategyType(e->strategyType), e->strategyID());
        break;
    }
    case MyEventLogStrategy::EventType: {
        auto *e = dynamic_cast<MyEventLogStrategy *>(event);
        if (!e)
            break;
        // The store owns the engine's text and frees it here.
        std::unique_ptr<std::string> text(e->text());
        e->payload = nullptr;
        OperationLogField field;
        if (text) {
            const std::string time = text->substr(0, 8);
            field.time = Util::Str2QStr(time);
            if (text->size() > 8)
                field.detail = Util::Str2QStr(text->substr(8));
        }
        field.type = QStringLiteral("策略");
        field.summary = Util::ParseStrategyType(StrategyType(e->strategyType)) + QStringLiteral("算法");
        emit signal_updateLogStrategy(StrategyType(e->strategyType), field);
        break;
    }
    default:
        break;
    }
}

} // namespace LOZ_SC_Space

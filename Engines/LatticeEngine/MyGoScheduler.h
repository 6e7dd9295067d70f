#pragma once
// The automatic start and stop of grid tasks: a timer queue of start and
// stop events, two per task and trading day, fired by the caller's periodic
// check. Used on the caller's thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace MYLATTICEENGINEORDAPI {

struct GoScheduledEvent {
    enum Kind : int32_t { Cancelled = 0, StartTask = 1, StopTask = 2 };

    int32_t Sequence = 0;
    int32_t TaskID = 0;
    int64_t DueTicks = 0;
    int32_t Kind = Cancelled;
};

struct GoDueEvent {
    int TaskID;
    int Kind;
    int64_t DueTicks;
    // Found more than kLatenessLimitMs after its time: a start is then only
    // reported, a stop is carried out all the same.
    bool Late;
};

class MyGoScheduler {
public:
    static constexpr int64_t kLatenessLimitMs = 5000;

    void Schedule(int taskId, int kind, int64_t dueTicks);
    void Cancel(int taskId, int kind);
    // The events due at now, in due-time order.
    std::vector<GoDueEvent> TakeDue(int64_t now);
    void Reset();

    size_t QueuedCount() const { return m_heap.size(); }

private:
    // Drops the index entry of (task, kind); with sequenceOnly, only when it
    // names that event.
    void Forget(int taskId, int kind, int sequenceOnly = 0);

    using EventPtr = std::shared_ptr<GoScheduledEvent>;
    std::vector<EventPtr> m_heap;   // earliest due time on top
    int32_t m_sequence = 0;
    std::unordered_map<int, std::unordered_map<int, int>> m_index;   // task id -> kind -> sequence
    std::unordered_map<int, EventPtr> m_events;                      // sequence -> event
};

// Today's local date (that of now) at the time of day "hh:mm:ss", as engine
// time; false for a text that is no such time.
bool ParseTimeOfDay(const std::string &text, int64_t now, int64_t &ticks);

} // namespace MYLATTICEENGINEORDAPI

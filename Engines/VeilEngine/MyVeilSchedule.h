#pragma once
// Timed events of the sub tasks: the automatic start (kind 1) and stop
// (kind 2) of timed tasks, and the re-opening of a task's order gate (kind 3)
// and cancel gate (kind 4) after a child order went out. The caller's timer
// collects what is due; the workers cancel gate events when a task changes
// state, hence the lock.

#include <cstdint>
#include <memory>
#include <mutex>
#include <queue>
#include <unordered_map>
#include <vector>

namespace MYVEILENGINEAPI {

class MyVeilSchedule {
public:
    enum Kind : int { Cancelled = 0, AutoStart = 1, AutoStop = 2, InsertTimer = 3, CancelTimer = 4 };

    struct Due {
        int subTaskID;
        int kind;
        int64_t time;
        // An automatic start or stop found more than 5 s late: a start is
        // only reported, a stop is carried out all the same.
        bool late;
    };

    // A newer event of the same sub task and kind takes over the
    // registration; the older one still comes due.
    void AddEvent(int subTaskID, int kind, int64_t time);
    void CancelEvent(int subTaskID, int kind);
    // The events due at now, earliest first. Gate events come however late.
    std::vector<Due> CollectDue(int64_t now);
    void Reset();

    // Whether an event of the kind is registered for the sub task.
    bool HasEvent(int subTaskID, int kind) const;

private:
    struct Event {
        int id;
        int subTaskID;
        int64_t time;
        int kind;
    };
    using EventPtr = std::shared_ptr<Event>;
    struct Later {
        bool operator()(const EventPtr &a, const EventPtr &b) const { return a->time > b->time; }
    };

    void cancelLocked(int subTaskID, int kind, int onlyID);

    mutable std::mutex m_mutex;
    std::priority_queue<EventPtr, std::vector<EventPtr>, Later> m_heap;
    int m_counter = 0;
    std::unordered_map<int, std::unordered_map<int, int>> m_registry;
    std::unordered_map<int, EventPtr> m_events;
};

} // namespace MYVEILENGINEAPI

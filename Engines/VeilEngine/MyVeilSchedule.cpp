/*
 * Keeps timed events in three containers that change together under one mutex: a heap ordered by
 * time, a map from id to event, and a registry from sub task and kind to the newest event's id. A
 * heap cannot give up an entry from its middle, so cancelling only marks the shared event, and
 * CollectDue() throws it away when it reaches the top.
 */
#include "MyVeilSchedule.h"

#include <climits>

namespace MYVEILENGINEAPI {

namespace {
// Automatic starts and stops found later than this are marked late.
constexpr int64_t kAutoLateLimitMs = 5000;
}

void MyVeilSchedule::AddEvent(int subTaskID, int kind, int64_t time)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Ids restart at 1, never 0, because cancelLocked() reads an onlyID of 0 as "whichever is
    // registered".
    m_counter = m_counter == INT_MAX ? 1 : m_counter + 1;
    auto event = std::make_shared<Event>(Event{m_counter, subTaskID, time, kind});
    m_heap.push(event);
    m_events[event->id] = event;
    m_registry[subTaskID][kind] = event->id;
}

void MyVeilSchedule::CancelEvent(int subTaskID, int kind)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    cancelLocked(subTaskID, kind, 0);
}

// Drops the registration of the sub task and kind and cancels its event;
// with onlyID, only when that is the registered event.
void MyVeilSchedule::cancelLocked(int subTaskID, int kind, int onlyID)
{
    const auto task = m_registry.find(subTaskID);
    if (task == m_registry.end())
        return;
    const auto entry = task->second.find(kind);
    if (entry == task->second.end() || (onlyID && entry->second != onlyID))
        return;
    const int id = entry->second;
    task->second.erase(entry);
    if (task->second.empty())
        m_registry.erase(task);
    const auto event = m_events.find(id);
    if (event != m_events.end()) {
        // The heap compares times only, so changing the kind in place leaves its order intact.
        event->second->kind = Cancelled;
        m_events.erase(event);
    }
}

std::vector<MyVeilSchedule::Due> MyVeilSchedule::CollectDue(int64_t now)
{
    std::vector<Due> due;
    std::lock_guard<std::mutex> lock(m_mutex);
    while (!m_heap.empty()) {
        // A copy of the pointer, since the event is still read after the pop.
        const EventPtr top = m_heap.top();
        if (top->kind == Cancelled) {
            m_heap.pop();
            continue;
        }
        // Ticks of 100 ns become milliseconds, truncated towards zero: an event 9999 ticks ahead
        // gives 0 and is due, one 10000 ahead gives -1 and ends the loop.
        const int64_t lateMs = (now - top->time) / 10000;
        if (lateMs < 0)
            break;
        const bool automatic = top->kind == AutoStart || top->kind == AutoStop;
        due.push_back(Due{top->subTaskID, top->kind, top->time, automatic && lateMs > kAutoLateLimitMs});
        m_heap.pop();
        m_events.erase(top->id);
        // Passing the id spares the registration of a newer event of the same kind.
        cancelLocked(top->subTaskID, top->kind, top->id);
    }
    return due;
}

void MyVeilSchedule::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_heap = {};
    m_registry.clear();
    m_events.clear();
    m_counter = 0;
}

bool MyVeilSchedule::HasEvent(int subTaskID, int kind) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto task = m_registry.find(subTaskID);
    return task != m_registry.end() && task->second.count(kind) != 0;
}

} // namespace MYVEILENGINEAPI

/*
 * Keeps the timed starts and stops in a heap ordered by due time, with two maps that find an event
 * by task and kind or by sequence number. Cancelling only marks the shared event, and TakeDue
 * throws marked events away when they surface. The caller polls TakeDue with the current time, as
 * no thread or timer runs here.
 */
#include "MyGoScheduler.h"

#include "EngineTicks.h"

#include <algorithm>
#include <ctime>

namespace MYLATTICEENGINEORDAPI {

namespace {
// std::push_heap keeps the largest on top: the later event is the smaller.
bool laterDue(const std::shared_ptr<GoScheduledEvent> &a, const std::shared_ptr<GoScheduledEvent> &b)
{
    return a->DueTicks > b->DueTicks;
}
} // namespace

void MyGoScheduler::Schedule(int taskId, int kind, int64_t dueTicks)
{
    // Skips 0 on wrapping, because Forget reads a sequence of 0 as no restriction.
    m_sequence = m_sequence == INT32_MAX ? 1 : m_sequence + 1;
    auto event = std::make_shared<GoScheduledEvent>();
    event->Sequence = m_sequence;
    event->TaskID = taskId;
    event->DueTicks = dueTicks;
    event->Kind = kind;
    m_heap.push_back(event);
    std::push_heap(m_heap.begin(), m_heap.end(), laterDue);
    // The entry now names the newest event of this task and kind, so a later Cancel reaches that
    // one.
    m_index[taskId][kind] = m_sequence;
    m_events[m_sequence] = std::move(event);
}

void MyGoScheduler::Forget(int taskId, int kind, int sequenceOnly)
{
    auto task = m_index.find(taskId);
    if (task == m_index.end())
        return;
    auto entry = task->second.find(kind);
    if (entry == task->second.end())
        return;
    // Copied out because erasing the entry below ends its life.
    const int sequence = entry->second;
    if (sequenceOnly != 0 && sequence != sequenceOnly)
        return;   // the entry belongs to a newer event of the task
    task->second.erase(entry);
    if (task->second.empty())
        m_index.erase(task);
    auto event = m_events.find(sequence);
    if (event != m_events.end()) {
        // The heap shares this object, so the mark is seen there without searching the heap.
        event->second->Kind = GoScheduledEvent::Cancelled;
        m_events.erase(event);
    }
}

void MyGoScheduler::Cancel(int taskId, int kind)
{
    // The event stays in the heap and is discarded when it reaches the top.
    Forget(taskId, kind);
}

std::vector<GoDueEvent> MyGoScheduler::TakeDue(int64_t now)
{
    std::vector<GoDueEvent> due;
    while (!m_heap.empty()) {
        const std::shared_ptr<GoScheduledEvent> top = m_heap.front();
        if (top->Kind == GoScheduledEvent::Cancelled) {
            std::pop_heap(m_heap.begin(), m_heap.end(), laterDue);
            m_heap.pop_back();
            continue;
        }
        // There are 10000 ticks to a millisecond. Lateness of exactly 5000 ms is still on time,
        // 5001 ms is late.
        const int64_t latenessMs = (now - top->DueTicks) / 10000;
        if (latenessMs < 0)
            break;
        // Copied before Forget runs, since Forget sets the Kind of this same event to Cancelled.
        due.push_back(GoDueEvent{top->TaskID, top->Kind, top->DueTicks, latenessMs > kLatenessLimitMs});
        std::pop_heap(m_heap.begin(), m_heap.end(), laterDue);
        m_heap.pop_back();
        Forget(top->TaskID, top->Kind, top->Sequence);
    }
    return due;
}

void MyGoScheduler::Reset()
{
    m_heap.clear();
    m_index.clear();
    m_events.clear();
    m_sequence = 0;
}

bool ParseTimeOfDay(const std::string &text, int64_t now, int64_t &ticks)
{
    std::tm time{};
    const char *end = strptime(text.c_str(), "%H:%M:%S", &time);
    // Text left over after the seconds is refused too; ticks is then left untouched.
    if (!end || *end)
        return false;
    ticks = lanengine::todayAt(now, time.tm_hour, time.tm_min, time.tm_sec);
    return true;
}

} // namespace MYLATTICEENGINEORDAPI

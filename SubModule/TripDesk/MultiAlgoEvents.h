#pragma once
// Requests of the multi-algorithm engine, posted by its callback object to
// the trigger-order service on the GUI thread. An order or cancel event
// carries the engine's record and frees it when it is destroyed undelivered
// (the service takes it over on delivery); a log event carries a copy of the
// engine's text, which the engine only lends for the call.

#include "HubEngineApi.h"

#include <QEvent>

#include <atomic>
#include <string>

namespace LOZ_SC_Space {

template <class Record, int Code>
class MyEventMultiAlgoRecord : public QEvent
{
public:
    static constexpr int EventType = Code;
    explicit MyEventMultiAlgoRecord(Record *record) : QEvent(QEvent::Type(Code)), record(record)
    {
        published.store(true, std::memory_order_release);
    }
    ~MyEventMultiAlgoRecord() override { delete record; }

    // Takes the record over: the event no longer frees it.
    Record *take()
    {
        (void)published.load(std::memory_order_acquire);
        Record *r = record;
        record = nullptr;
        return r;
    }

private:
    Record *record;
    std::atomic<bool> published{false};
};

using MyEventMultiAlgoPushOrder = MyEventMultiAlgoRecord<MYHUBENGINEAPI::MultiAlgoOrderField, 50019>;
using MyEventMultiAlgoPushCancel = MyEventMultiAlgoRecord<MYHUBENGINEAPI::MultiAlgoCancelField, 50020>;

class MyEventMultiAlgoLog : public QEvent
{
public:
    static constexpr int EventType = 50021;
    explicit MyEventMultiAlgoLog(std::string text) : QEvent(QEvent::Type(EventType)), text(std::move(text)) {}

    const std::string text;   // local 8-bit code page
};

} // namespace LOZ_SC_Space

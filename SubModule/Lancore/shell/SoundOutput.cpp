/*
 * Swaps in a process-wide Qt message handler while a function runs, collecting the calling
 * thread's messages and forwarding those of other threads. The handler and callHoldingMessages
 * share one static Held. soundOutputAvailable wraps its device query this way.
 */
#include "shell/SoundOutput.h"

#include <QAudioDeviceInfo>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace LOZ_SC_Space {

namespace {

struct Held
{
    std::atomic<Qt::HANDLE> thread{nullptr};
    // Set just after the install returns; another thread's message can come
    // in between and waits for it.
    std::atomic<QtMessageHandler> previous{nullptr};
    // Needs no lock: only the thread recorded above appends, and the same thread empties it.
    std::vector<std::pair<QtMsgType, QString>> messages;
};

Held &held()
{
    static Held h;
    return h;
}

void holdingHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    Held &h = held();
    if (QThread::currentThreadId() == h.thread.load()) {
        h.messages.emplace_back(type, text);
        return;
    }
    QtMessageHandler previous;
    while (!(previous = h.previous.load()))
        std::this_thread::yield();
    previous(type, context, text);
}

} // namespace

bool callHoldingMessages(const std::function<bool()> &call, QString *heldText)
{
    // One call at a time: the handler is the process's.
    static std::mutex one;
    // Not recursive, so `call` must not itself use callHoldingMessages.
    std::lock_guard<std::mutex> lock(one);
    Held &h = held();
    h.messages.clear();
    // Set before the install, so the handler's first message already finds the right thread.
    h.thread = QThread::currentThreadId();
    h.previous = nullptr;
    h.previous = qInstallMessageHandler(holdingHandler);
    const bool ok = call();
    // From here this thread's own messages are forwarded too, until the old handler is back.
    h.thread = nullptr;
    const QtMessageHandler previous = h.previous.load();
    qInstallMessageHandler(previous);

    std::vector<std::pair<QtMsgType, QString>> messages;
    messages.swap(h.messages);
    QStringList texts;
    for (const auto &m : messages) {
        // Replayed straight to the old handler, with an empty context because only type and text
        // were kept.
        if (ok)
            previous(m.first, QMessageLogContext(), m.second);
        else
            texts << m.second;
    }
    if (heldText)
        *heldText = texts.join(QStringLiteral("; "));
    return ok;
}

bool soundOutputAvailable(QString *why)
{
    return callHoldingMessages([] { return !QAudioDeviceInfo::defaultOutputDevice().isNull(); }, why);
}

} // namespace LOZ_SC_Space

#pragma once
// Library side of a simulated connection: the thread that a platform library
// calls its Spi on, the front connection and the request admission.
//
// A library object owns one Session. Init() starts its thread, which connects
// to the registered front in the background; Release() stops and joins it.
// Every Spi callback of the library runs on this thread.

#include "KplSimCore.h"
#include "KplSimControl.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace kplsim {

// Disconnection reasons reported to OnFrontDisconnected.
enum : int {
    kReasonFrontDropped = 0x1001,
};

class KPLSIM_EXPORT Session : public FrontListener {
public:
    Session(std::string library, FrontKind kind);
    ~Session() override;

    void setFront(const std::string& address);
    const std::string& front() const { return m_front; }

    // Starts the thread and the background connection (returns at once).
    void start();
    // Stops the thread and joins it; nothing is called after it returns.
    void stop();
    // For a release made inside a callback (on the session thread, which
    // cannot join itself): no further task runs, and once the current one
    // has returned the thread lets go of the session and runs finalizer,
    // which may delete the session's owner; the thread is joined later by
    // another one. From any other thread: stop(), then finalizer.
    void stopThen(std::function<void()> finalizer);

    // Request admission: 0 when the request may go on (then post() its
    // answer), else the negative code to return. Writes the request log.
    int admit(const char* name, int requestId, int badRecord = 0,
              const QString& why = QString());

    // Runs fn on the session thread, after the delay that the test control
    // set for this request, if any.
    void post(std::function<void()> fn);
    void postAfter(int delayMs, std::function<void()> fn);

    bool connected() const;
    bool onSessionThread() const;
    void setUser(const std::string& userId);

    // Called on the session thread.
    std::function<void()> onConnected;
    std::function<void(int reason)> onDisconnected;

    void onFrontState(const std::string& address, bool up) override;

private:
    struct Task {
        long long due;
        long long seq;
        int epoch;               // connection the task belongs to
        std::function<void()> fn;
    };
    void run();
    void tryConnect();

    std::string m_library;
    FrontKind m_kind;
    std::string m_front;
    std::string m_user;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<Task> m_tasks;
    long long m_seq = 0;
    int m_epoch = 0;             // raised by every lost connection
    bool m_stop = false;
    bool m_connected = false;
    bool m_running = false;
    std::function<void()> m_finalizer;
    int m_pendingDelay = 0;
    std::thread m_thread;
    std::thread::id m_threadId;
};

// Used by the libraries: the test control's one-shot directives.
struct Directive {
    int refuse = 0;
    int delayMs = 0;
};
KPLSIM_EXPORT Directive takeDirective();
KPLSIM_EXPORT void logRequest(const RequestRecord& r);

// A library thread whose object was released from one of its own callbacks
// hands itself over here; joinReapedThreads() joins every such thread but
// the caller's own. The broker core joins them before it is destroyed.
KPLSIM_EXPORT void reapThread(std::thread t);
KPLSIM_EXPORT void joinReapedThreads();

} // namespace kplsim

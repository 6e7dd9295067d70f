#pragma once
// Data handed from one thread to another through Qt's event queue: a queued
// signal, a queued call or a posted event. The queue's own locking orders
// what the sender did before posting before everything the receiver does
// with the event, but Qt is not built with ThreadSanitizer, which therefore
// cannot see that order. These mark it where the hand-off happens, so that
// the sanitizer still reports every other access of the data.

#include "common/PlatformTextFields.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

#if defined(__SANITIZE_THREAD__)
#define LAN_TSAN_HANDOFF 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define LAN_TSAN_HANDOFF 1
#endif
#endif

#ifdef LAN_TSAN_HANDOFF
extern "C" void __tsan_acquire(void *addr);
extern "C" void __tsan_release(void *addr);
#endif

namespace LOZ_SC_Space {

// Sender: once the data is complete, just before posting. `token` is an
// address both sides know and that lives until the receiver has taken the
// data, such as the event or the receiving object.
inline void handOffRelease(const void *token)
{
#ifdef LAN_TSAN_HANDOFF
    __tsan_release(const_cast<void *>(token));
#else
    (void)token;
#endif
}

// Receiver: before the first use of the data, with the sender's token.
inline void handOffAcquire(const void *token)
{
#ifdef LAN_TSAN_HANDOFF
    __tsan_acquire(const_cast<void *>(token));
#else
    (void)token;
#endif
}

// A worker thread ends with a mark of everything it did; whoever waits for
// it (QThread::wait, inside Qt and unseen by the sanitizer) takes the mark
// with waitForThread. Set up once, before the thread starts.
inline void markThreadEnd(QThread *thread)
{
    QObject::connect(
        thread, &QThread::finished, thread, [thread] { handOffRelease(thread); }, Qt::DirectConnection);
}

inline void waitForThread(QThread *thread)
{
    thread->wait();
    handOffAcquire(thread);
}

namespace detail {

// The call as Qt stores it: each time it is built (Qt moves it into the
// event it posts), it marks the hand-off once its captures are in place, so
// the receiver's reads of them are ordered after their making. The receiver
// takes the mark by its own thread, without reading a member first.
template <typename F>
struct QueuedCall {
    F fn;
    const void *token;

    QueuedCall(F f, const void *t) : fn(std::move(f)), token(t) { handOffRelease(token); }
    QueuedCall(QueuedCall &&other) : fn(std::move(other.fn)), token(other.token) { handOffRelease(token); }
    QueuedCall(const QueuedCall &other) : fn(other.fn), token(other.token) { handOffRelease(token); }

    void operator()()
    {
        handOffAcquire(QThread::currentThread());
        fn();
    }
};

} // namespace detail

// Runs fn on the receiver's thread by a queued call. What the caller did
// before, and what fn captured, are handed over with it: Qt's queue lock,
// which the sanitizer cannot see, is one per receiving thread, and so is the
// token here.
template <typename F>
void queueCall(QObject *receiver, F fn)
{
    QMetaObject::invokeMethod(receiver, detail::QueuedCall<F>(std::move(fn), receiver->thread()),
                              Qt::QueuedConnection);
}

// A record a platform or client library lends for the length of a callback,
// copied so that a queued signal can carry it to the thread that owns it
// from then on. Qt's event queue orders the copy before every use on the
// receiving side; ThreadSanitizer cannot see inside Qt, so its suppressions
// name this function, which is kept out of line for that.
//
// The copy's text fields are terminated at their last byte: a record the
// library fills to the brim is read within its fields, never past them.
template <typename T>
#ifdef LAN_TSAN_HANDOFF
__attribute__((noinline))
#endif
T *handOffCopy(const T *record)
{
    if (!record)
        return nullptr;
    T *copy = new T(*record);
    platformtext::terminateTexts(copy);
    return copy;
}

} // namespace LOZ_SC_Space

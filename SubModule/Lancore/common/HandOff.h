#pragma once
// Data handed from one thread to another through Qt's event queue: a queued
// signal, a queued call or a posted event. The queue's own locking orders
// what the sender did before posting before everything the receiver does
// with the event, but Qt is not built with ThreadSanitizer, which therefore
// cannot see that order. These mark it where the hand-off happens, so that
// the sanitizer still reports every other access of the data.

#include "common/PlatformTextFields.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <memory>
#include <tuple>
#include <type_traits>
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
// copied so that a signal can carry it to the thread that owns it from then
// on (emitHandedOff, connectHandedOff). Qt's event queue orders the copy before every use on the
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

// Frees a handed-off copy nobody took. A record that owns more than itself
// (elements behind pointers) specialises this beside its copy function.
template <typename T>
struct HandedRecordDeleter {
    void operator()(T *record) const { delete record; }
};

namespace detail {

// An argument of a handed-off signal while it waits in the queue: a pointer
// is a copy owned until the signal takes it, anything else a value.
template <typename A>
struct Held {
    using Type = std::decay_t<A>;
    static Type take(Type &a) { return std::move(a); }
};

template <typename T>
struct Held<T *> {
    using Type = std::unique_ptr<T, HandedRecordDeleter<T>>;
    static T *take(Type &a) { return a.release(); }
};

// QObject::isSignalConnected for any sender (it is protected).
struct SignalProbe : QObject {
    static bool connected(const QObject *sender, const QMetaMethod &signal)
    {
        return (sender->*(&SignalProbe::isSignalConnected))(signal);
    }
};

} // namespace detail

// Emits `signal` of `sender`, whose pointer arguments are copies (from
// handOffCopy) that the receiving slot owns and frees. On the sender's own
// thread it is an ordinary emission. From another thread (a library's
// callback) the copies go to the sender's thread in a queued call that owns
// them, and the signal goes out there, straight to the receivers: a queued
// signal would carry bare pointers that Qt drops, copies and all, when the
// receiver is deleted before it runs. Still queued when the sender goes, or
// with no receiver left by then, the copies are freed with the call.
template <typename Sender, typename... Params, typename... Args>
void emitHandedOff(Sender *sender, void (Sender::*signal)(Params...), Args... args)
{
    static_assert(sizeof...(Params) == sizeof...(Args), "one argument per signal parameter");
    if (QThread::currentThread() == sender->thread()) {
        emit(sender->*signal)(args...);
        return;
    }
    std::tuple<typename detail::Held<Args>::Type...> held{typename detail::Held<Args>::Type(args)...};
    queueCall(sender, [sender, signal, held = std::move(held)]() mutable {
        if (!detail::SignalProbe::connected(sender, QMetaMethod::fromSignal(signal)))
            return;
        std::apply([&](auto &...a) { emit(sender->*signal)(detail::Held<Args>::take(a)...); }, held);
    });
}

namespace detail {

template <typename Sender, typename... Params, typename Receiver, typename... SlotParams>
QMetaObject::Connection connectMarked(Sender *sender, void (Sender::*signal)(Params...), Receiver *receiver,
                                      void (Receiver::*slot)(SlotParams...), bool directOnSameThread)
{
    static_assert(sizeof...(Params) == sizeof...(SlotParams), "the slot takes every argument of the signal");
    return QObject::connect(
        sender, signal, receiver,
        [receiver, slot, directOnSameThread](Params... args) {
            if (directOnSameThread && QThread::currentThread() == receiver->thread()) {
                (receiver->*slot)(args...);
                return;
            }
            std::tuple<typename Held<Params>::Type...> held{typename Held<Params>::Type(args)...};
            queueCall(receiver, [receiver, slot, held = std::move(held)]() mutable {
                std::apply([&](auto &...a) { (receiver->*slot)(Held<Params>::take(a)...); }, held);
            });
        },
        Qt::DirectConnection);
}

} // namespace detail

// Connects a signal to a slot of an object on another thread, the way an
// automatic connection would: a direct call on the receiver's own thread,
// else a queued call that carries copies of the arguments and is marked as a
// hand-off once they are made. (Qt's own queued signal copies the arguments
// after any mark the sender could place before emitting.) Pointer arguments
// are copies the slot owns and frees: they travel owned by the call, so a
// call the receiver drops when it is deleted frees them. The receiver must
// outlive the sender's emissions (its owner stops the emitting thread, or
// deletes it on the emitting thread, first).
template <typename Sender, typename... Params, typename Receiver, typename... SlotParams>
QMetaObject::Connection connectHandedOff(Sender *sender, void (Sender::*signal)(Params...), Receiver *receiver,
                                         void (Receiver::*slot)(SlotParams...))
{
    return detail::connectMarked(sender, signal, receiver, slot, true);
}

// As connectHandedOff, but always through the receiver's queue, even when the
// signal is emitted on the receiver's own thread (Qt::QueuedConnection).
template <typename Sender, typename... Params, typename Receiver, typename... SlotParams>
QMetaObject::Connection connectQueued(Sender *sender, void (Sender::*signal)(Params...), Receiver *receiver,
                                      void (Receiver::*slot)(SlotParams...))
{
    return detail::connectMarked(sender, signal, receiver, slot, false);
}

} // namespace LOZ_SC_Space

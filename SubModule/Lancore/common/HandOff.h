#pragma once
// A record a platform or client library lends for the length of a callback,
// copied so that a queued signal can carry it to the thread that owns it
// from then on. Qt's event queue orders the copy before every use on the
// receiving side; ThreadSanitizer cannot see inside Qt, so its suppressions
// name this function, which is kept out of line for that.
//
// The copy's text fields are terminated at their last byte: a record the
// library fills to the brim is read within its fields, never past them.

#include "common/PlatformTextFields.h"

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace LOZ_SC_Space {

template <typename T>
#if defined(__SANITIZE_THREAD__)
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

// An object made on one thread and posted to another through Qt's event
// queue (an event with its payload): the sender releases it after its last
// write and the receiver acquires it before its first read. The queue orders
// the two; only ThreadSanitizer, which cannot see inside Qt, is told here.
inline void handOffRelease(const void *object)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(const_cast<void *>(object));
#else
    (void)object;
#endif
}

inline void handOffAcquire(const void *object)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(const_cast<void *>(object));
#else
    (void)object;
#endif
}

} // namespace LOZ_SC_Space

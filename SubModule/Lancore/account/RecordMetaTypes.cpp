#include "account/RecordMetaTypes.h"

#include <mutex>

#define LAN_DEFINE_RECORD_POINTER(T)                                                      \
    int QMetaTypeId<T *>::qt_metatype_id()                                                 \
    {                                                                                      \
        static QBasicAtomicInt metatype_id = Q_BASIC_ATOMIC_INITIALIZER(0);                \
        if (const int id = metatype_id.loadAcquire())                                      \
            return id;                                                                     \
        const int newId = qRegisterMetaType<T *>(#T " *", reinterpret_cast<T **>(quintptr(-1))); \
        metatype_id.storeRelease(newId);                                                   \
        return newId;                                                                      \
    }

QT_BEGIN_NAMESPACE
LAN_RECORD_POINTER_TYPES(LAN_DEFINE_RECORD_POINTER)
QT_END_NAMESPACE

namespace LOZ_SC_Space {

#define LAN_REGISTER_POINTER(T) qRegisterMetaType<T *>(#T "*");

void registerRecordMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] { LAN_RECORD_POINTER_TYPES(LAN_REGISTER_POINTER) });
}

} // namespace LOZ_SC_Space

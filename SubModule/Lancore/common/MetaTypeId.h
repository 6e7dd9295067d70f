#pragma once
// Q_DECLARE_METATYPE in two halves: the type's id declared in its header and
// defined once, in the library, with the body the macro would give it inline.
// Inline, every source that includes the header instantiates the type's
// registration, used or not.

#include "common/LancoreExport.h"

#include <QMetaType>

#define LAN_DECLARE_METATYPE(TYPE)                \
    QT_BEGIN_NAMESPACE                            \
    template <>                                   \
    struct QMetaTypeId<TYPE>                      \
    {                                             \
        enum { Defined = 1 };                     \
        LANCORE_EXPORT static int qt_metatype_id(); \
    };                                            \
    QT_END_NAMESPACE

// In one source of the library only; registers under the name as written.
#define LAN_DEFINE_METATYPE(TYPE)                                                      \
    QT_BEGIN_NAMESPACE                                                                 \
    int QMetaTypeId<TYPE>::qt_metatype_id()                                            \
    {                                                                                  \
        static QBasicAtomicInt metatype_id = Q_BASIC_ATOMIC_INITIALIZER(0);            \
        if (const int id = metatype_id.loadAcquire())                                  \
            return id;                                                                 \
        const int newId = qRegisterMetaType<TYPE>(#TYPE, reinterpret_cast<TYPE *>(quintptr(-1))); \
        metatype_id.storeRelease(newId);                                               \
        return newId;                                                                  \
    }                                                                                  \
    QT_END_NAMESPACE

#pragma once
// Engines read the account store's records on their own threads, while the
// store overwrites them in place on the GUI thread and frees them on a new
// trading day. An engine is therefore handed a copy: taken under the store's
// read lock at each call and kept per thread and per store, so a pointer
// handed out stays readable until the same thread asks for the same key
// again.

#include "account/UserData.h"

#include <QString>

#include <string>
#include <unordered_map>

namespace LOZ_SC_Space {

// The copy of the record the map (returned by mapOf, called under the lock)
// holds for the key; nullptr when it holds none.
template <class Record, class MapOf>
Record *engineRecordCopy(UserData *store, StoreLock family, MapOf mapOf, const std::string &key)
{
    if (!store)
        return nullptr;
    thread_local std::unordered_map<std::string, Record> copies;
    UserData::StoreReadLock lock(store, family);
    const QMap<QString, Record *> &map = mapOf(store);
    const auto it = map.constFind(QString::fromStdString(key));
    if (it == map.constEnd() || !it.value())
        return nullptr;
    Record &copy = copies[std::to_string(reinterpret_cast<quintptr>(store)) + '|' + key];
    copy = *it.value();
    return &copy;
}

} // namespace LOZ_SC_Space

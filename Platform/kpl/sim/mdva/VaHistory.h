#pragma once
// History and reference data behind the value-added library, read from a
// JSON file of its own (see MdVaControl::useHistoryFile). The data is
// replaced as a whole; readers keep the snapshot they took.

#include "KplSimExport.h"

#include <QJsonObject>

#include <memory>
#include <mutex>
#include <string>

namespace kplmdva {

class KPLSIM_EXPORT VaHistory {
public:
    static VaHistory &instance();

    // Loads path (empty: the default file). On failure the previous data
    // stays and error tells why.
    bool load(const std::string &path, std::string *error = nullptr);
    std::string file() const;
    // The current data; loads the default file on first use. Never null.
    std::shared_ptr<const QJsonObject> data();

    static std::string defaultFile();

private:
    VaHistory() = default;
    mutable std::mutex mutex_;
    std::string file_;
    std::shared_ptr<const QJsonObject> data_;
    bool tried_ = false;
};

} // namespace kplmdva

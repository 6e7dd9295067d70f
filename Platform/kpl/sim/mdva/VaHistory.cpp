#include "VaHistory.h"

#include "KplSimCore.h"

#include <lanos/RegularFile.h>

#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdlib>

namespace kplmdva {

namespace {
// Refuse absurd files before reading them into memory.
const size_t kMaxFileBytes = size_t(64) * 1024 * 1024;
} // namespace

VaHistory &VaHistory::instance()
{
    static VaHistory history;
    return history;
}

std::string VaHistory::defaultFile()
{
    if (const char *env = std::getenv("LAN_KPL_VA_DATA"); env && *env)
        return env;
    const QString dir = kplsim::simDataDir();
    if (!dir.isEmpty())
        return (dir + "/vahistory.json").toStdString();
    return "data/api/kpl/sim/vahistory.json";
}

bool VaHistory::load(const std::string &path, std::string *error)
{
    std::string file = path.empty() ? defaultFile() : path;
    auto fail = [&](const std::string &why) {
        if (error)
            *error = why;
        std::lock_guard<std::mutex> lock(mutex_);
        tried_ = true;
        if (!data_)
            data_ = std::make_shared<QJsonObject>();
        return false;
    };
    // Only a regular file of bounded size: a FIFO or a device would block
    // or never end.
    std::string bytes;
    const lanos::FileState state = lanos::readRegularFile(file, kMaxFileBytes, &bytes);
    if (state == lanos::FileState::TooLarge)
        return fail("历史数据文件过大: " + file);
    if (state != lanos::FileState::Regular)
        return fail("无法打开历史数据文件: " + file + " (" + lanos::describe(state) + ")");
    QJsonParseError parseError{};
    QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return fail("历史数据文件格式错误: " + file + ": " + parseError.errorString().toStdString());
    auto data = std::make_shared<QJsonObject>(doc.object());
    std::lock_guard<std::mutex> lock(mutex_);
    file_ = file;
    data_ = std::move(data);
    tried_ = true;
    return true;
}

std::string VaHistory::file() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return file_;
}

std::shared_ptr<const QJsonObject> VaHistory::data()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (tried_ && data_)
            return data_;
    }
    load(std::string());
    std::lock_guard<std::mutex> lock(mutex_);
    return data_;
}

} // namespace kplmdva

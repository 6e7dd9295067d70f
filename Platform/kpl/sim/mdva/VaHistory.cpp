#include "VaHistory.h"

#include "KplSimCore.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cstdlib>

namespace kplmdva {

namespace {
// Refuse absurd files before reading them into memory.
const qint64 kMaxFileBytes = 64 * 1024 * 1024;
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
    QFile f(QString::fromStdString(file));
    auto fail = [&](const std::string &why) {
        if (error)
            *error = why;
        std::lock_guard<std::mutex> lock(mutex_);
        tried_ = true;
        if (!data_)
            data_ = std::make_shared<QJsonObject>();
        return false;
    };
    if (!f.open(QIODevice::ReadOnly))
        return fail("无法打开历史数据文件: " + file);
    if (f.size() > kMaxFileBytes)
        return fail("历史数据文件过大: " + file);
    QJsonParseError parseError{};
    QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parseError);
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

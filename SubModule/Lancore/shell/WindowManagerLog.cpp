// Log channels: one daily file per channel under "logs/", each line the
// Base64 of the GBK text so the files stay plain ASCII.
#include "shell/WindowManager.h"


#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTextCodec>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/daily_file_sink.h>
#include <spdlog/spdlog.h>

namespace LOZ_SC_Space {

namespace {
const char *kPattern = "[%Y%m%d %H:%M:%S] %v";
const char *kEol = "\r\n";

// Makes "logs" (and a channel folder inside it) below the program folder.
bool makeLogFolder(const QString &channelFolder)
{
    QDir dir(WindowManager::programDirectory());
    QString rel = QStringLiteral("logs");
    if (!channelFolder.isEmpty())
        rel += QLatin1Char('/') + channelFolder;
    return dir.exists(rel) || dir.mkpath(rel);
}

// Log files tell what the user traded: readable by their owner only. The
// file is created with that mode before the sink opens it, and a file left
// by an earlier run is brought to it.
spdlog::file_event_handlers ownerOnlyFiles()
{
    spdlog::file_event_handlers handlers;
    handlers.before_open = [](const spdlog::filename_t &file) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd >= 0)
            ::close(fd);
    };
    handlers.after_open = [](const spdlog::filename_t &, std::FILE *file) {
        if (file)
            ::fchmod(::fileno(file), S_IRUSR | S_IWUSR);
    };
    return handlers;
}
} // namespace

std::shared_ptr<spdlog::logger> WindowManager::createDailyLogger(const char *name, const QString &relativeFile)
{
    // The sink opens (and makes the folders of) the path as bytes: those of
    // the file system's encoding, so the files land in this program folder.
    const std::string file = QFile::encodeName(programDirectory() + QStringLiteral("/logs/") + relativeFile).toStdString();
    try {
        // A logger of that name may be left from an earlier instance.
        spdlog::drop(name);
        auto sink = std::make_shared<spdlog::sinks::daily_file_sink_mt>(file, 0, 0, false, 0, ownerOnlyFiles());
        auto logger = std::make_shared<spdlog::logger>(name, sink);
        spdlog::register_logger(logger);
        return spdlog::get(name);
    } catch (const spdlog::spdlog_ex &e) {
        qWarning() << "log file" << QFile::decodeName(file.c_str()) << "cannot be opened:" << e.what();
        return nullptr;
    }
}

void WindowManager::finishLoggerSetup()
{
    spdlog::apply_all([](const std::shared_ptr<spdlog::logger> &l) {
        l->set_formatter(std::make_unique<spdlog::pattern_formatter>(
            kPattern, spdlog::pattern_time_type::local, std::string(kEol)));
        l->flush_on(spdlog::level::trace);
    });
}

void WindowManager::setLogger(std::shared_ptr<spdlog::logger> &slot, std::shared_ptr<spdlog::logger> value)
{
    // Other threads copy the pointer while it is set.
    std::atomic_store(&slot, std::move(value));
}

std::shared_ptr<spdlog::logger> WindowManager::loggerFor(LogType type) const
{
    switch (type) {
    case LogType_TWAP: return std::atomic_load(&loggerTWAP);
    case LogType_POV: return std::atomic_load(&loggerPOV);
    case LogType_CompCond: return std::atomic_load(&loggerCompCond);
    case LogType_SchedOrd: return std::atomic_load(&loggerSchedOrd);
    case LogType_GridOrd: return std::atomic_load(&loggerGridOrd);
    case LogType_Iceberg: return std::atomic_load(&loggerIceberg);
    case LogType_TrigOrd: return std::atomic_load(&loggerTrigOrd);
    default: return std::atomic_load(&loggerGeneral);
    }
}

namespace {

bool isWritableLevel(spdlog::level::level_enum level)
{
    const int lv = static_cast<int>(level);
    return lv >= 0 && lv <= 5;
}

void writeGbkLine(const std::shared_ptr<spdlog::logger> &logger, spdlog::level::level_enum level, const QByteArray &gbk)
{
    const QByteArray encoded = gbk.toBase64();
    logger->log(level, spdlog::string_view_t(encoded.constData(), static_cast<size_t>(encoded.size())));
}

// 8-bit text is already GBK: its bytes up to the first NUL go out as they are.
void writeGbkText(const std::shared_ptr<spdlog::logger> &logger, spdlog::level::level_enum level, const char *text)
{
    if (!logger || !isWritableLevel(level))
        return;
    writeGbkLine(logger, level, QByteArray::fromRawData(text ? text : "", text ? int(std::strlen(text)) : 0));
}

} // namespace

void WindowManager::LogOutput(LogType type, const QString &text, spdlog::level::level_enum level)
{
    const std::shared_ptr<spdlog::logger> logger = loggerFor(type);
    if (!logger || !isWritableLevel(level))
        return;
    // All of the text's GBK bytes, a NUL inside the text included.
    static QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    writeGbkLine(logger, level, gbk->fromUnicode(text));
}

void WindowManager::LogDetail(const QString &text, spdlog::level::level_enum level)
{
    LogOutput(LogType_General, text, level);
}

void WindowManager::LogDetail(const std::string &text, spdlog::level::level_enum level)
{
    writeGbkText(loggerFor(LogType_General), level, text.c_str());
}

void WindowManager::LogDetail(const char *text, spdlog::level::level_enum level)
{
    writeGbkText(loggerFor(LogType_General), level, text);
}

void WindowManager::LogStgy(const QString &text, LogType type, spdlog::level::level_enum level)
{
    LogOutput(type, text, level);
}

void WindowManager::LogStgy(const std::string &text, LogType type, spdlog::level::level_enum level)
{
    writeGbkText(loggerFor(type), level, text.c_str());
}

void WindowManager::LogStgy(const char *text, LogType type, spdlog::level::level_enum level)
{
    writeGbkText(loggerFor(type), level, text);
}

void WindowManager::initSpdLogGeneral()
{
    makeLogFolder(QString());
    auto general = createDailyLogger("loggerGeneral", QStringLiteral("Detail.log"));
    finishLoggerSetup();
    setLogger(loggerGeneral, general);
    LogDetail(QStringLiteral("\r\n------") + title + QStringLiteral("正在启动------"), spdlog::level::info);
}

void WindowManager::initSpdLogStrategy()
{
    if (strategyLogInitDone)
        return;
    strategyLogInitDone = true;
    makeLogFolder(QStringLiteral("TWAP"));
    makeLogFolder(QStringLiteral("POV"));
    auto twap = createDailyLogger("loggerTWAP", QStringLiteral("TWAP/TWAP.log"));
    auto pov = createDailyLogger("loggerPOV", QStringLiteral("POV/POV.log"));
    finishLoggerSetup();
    setLogger(loggerTWAP, twap);
    setLogger(loggerPOV, pov);
}

void WindowManager::initStrategyChannel(bool &done, std::shared_ptr<spdlog::logger> &slot,
                                        const char *loggerName, const QString &folder)
{
    if (done)
        return;
    done = true;
    makeLogFolder(folder);
    auto l = createDailyLogger(loggerName, folder + QLatin1Char('/') + folder + QStringLiteral(".log"));
    finishLoggerSetup();
    setLogger(slot, l);
}

void WindowManager::initSpdLogCompCond()
{
    initStrategyChannel(compCondLogInitDone, loggerCompCond, "loggerCompCond", QStringLiteral("CompCond"));
}

void WindowManager::initSpdLogSchedOrd()
{
    initStrategyChannel(schedOrdLogInitDone, loggerSchedOrd, "loggerSchedOrd", QStringLiteral("SchedOrd"));
}

void WindowManager::initSpdLogGridOrd()
{
    initStrategyChannel(gridOrdLogInitDone, loggerGridOrd, "loggerGridOrd", QStringLiteral("GridOrd"));
}

void WindowManager::initSpdLogIceberg()
{
    initStrategyChannel(icebergLogInitDone, loggerIceberg, "loggerIceberg", QStringLiteral("Iceberg"));
}

void WindowManager::initSpdLogTrigOrd()
{
    initStrategyChannel(trigOrdLogInitDone, loggerTrigOrd, "loggerTrigOrd", QStringLiteral("TrigOrd"));
}

void WindowManager::releaseSpdLog()
{
    LogDetail(QStringLiteral("\r\n------") + title + QStringLiteral("退出------"), spdlog::level::info);
    spdlog::drop_all();
}

} // namespace LOZ_SC_Space

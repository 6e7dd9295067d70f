#include "DebugLog.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct State
{
    std::mutex mutex;   // a standard mutex, which thread checkers see
    QString folder;
    QDate day;
    std::unique_ptr<QFile> file;
    QtMessageHandler previous = nullptr;
    bool installed = false;
};

State &state()
{
    static State s;
    return s;
}

char typeLetter(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return 'D';
    case QtInfoMsg: return 'I';
    case QtWarningMsg: return 'W';
    case QtCriticalMsg: return 'C';
    case QtFatalMsg: return 'F';
    }
    return '?';
}

QString fileFor(const QString &folder, const QDate &day)
{
    return folder + QStringLiteral("/Debug_") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
}

// The day's file, opened for appending; null when it cannot be. Caller holds
// the mutex.
QFile *openFor(State &s, const QDate &day)
{
    if (s.file && s.day == day)
        return s.file.get();
    s.file.reset();
    s.day = day;
    if (!QDir().mkpath(s.folder))
        return nullptr;
    const QString path = fileFor(s.folder, day);
    // Created owner-only before Qt opens it; an older file is brought to that.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) {
        ::fchmod(fd, S_IRUSR | S_IWUSR);
        ::close(fd);
    }
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
        return nullptr;
    s.file = std::move(file);
    return s.file.get();
}

void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    State &s = state();
    bool written = false;
    QtMessageHandler previous = nullptr;
    // A message raised while a line is being written (Qt's own file code)
    // goes straight to the console.
    thread_local bool writing = false;
    if (writing) {
        fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    {
        writing = true;
        std::lock_guard<std::mutex> lock(s.mutex);
        previous = s.previous;
        const QDateTime now = QDateTime::currentDateTime();
        if (QFile *file = openFor(s, now.date())) {
            QByteArray line = now.toString(QStringLiteral("[yyyyMMdd hh:mm:ss.zzz] ")).toUtf8();
            line += typeLetter(type);
            line += ' ';
            line += text.toUtf8();
            line += '\n';
            written = file->write(line) == line.size() && file->flush();
        }
        writing = false;
    }
    // Warnings and worse are for whoever watches the console too.
    const bool serious = type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg;
    if (!written || serious) {
        if (previous)
            previous(type, context, text);
        else
            fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    }
}

} // namespace

void DebugLog::install(const QString &logsFolder)
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.folder = logsFolder;
    s.file.reset();
    s.day = QDate();
    if (!s.installed) {
        s.previous = qInstallMessageHandler(handler);
        s.installed = true;
    }
}

void DebugLog::uninstall()
{
    State &s = state();
    QtMessageHandler previous = nullptr;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.installed)
            return;
        previous = s.previous;
        s.installed = false;
        s.previous = nullptr;
        s.file.reset();
        s.folder.clear();
    }
    qInstallMessageHandler(previous);
}

QString DebugLog::currentFile()
{
    State &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.installed)
        return QString();
    return fileFor(s.folder, QDate::currentDate());
}

#pragma once
// Shared pieces of the spot-stock account tests: a fresh application
// singleton in a temporary program folder with the general log on, readers
// of that log and of the debug output, and records filled the way the
// trader library fills them.

#include "account/UserData.h"
#include "common/Util.h"
#include "shell/WindowManager.h"

#include "MiruStockTraderApi.h"
#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>

namespace stocktest {

// Lines of the debug output while an instance lives.
class DebugCapture
{
public:
    DebugCapture()
    {
        std::lock_guard<std::mutex> g(mutex());
        lines().clear();
        previous = qInstallMessageHandler(&DebugCapture::handler);
    }
    ~DebugCapture() { qInstallMessageHandler(previous); }
    QStringList all() const
    {
        std::lock_guard<std::mutex> g(mutex());
        return lines();
    }
    bool contains(const QString &text) const
    {
        for (const QString &l : all())
            if (l.contains(text))
                return true;
        return false;
    }
    void clear()
    {
        std::lock_guard<std::mutex> g(mutex());
        lines().clear();
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    static void handler(QtMsgType, const QMessageLogContext &, const QString &msg)
    {
        std::lock_guard<std::mutex> g(mutex());
        lines().append(msg);
    }
    QtMessageHandler previous = nullptr;
};

// A fresh WindowManager over an empty program folder, general log on.
class AppEnv
{
public:
    AppEnv()
    {
        EXPECT_TRUE(tmp.isValid());
        LOZ_SC_Space::WindowManager::deleteInstance();
        LOZ_SC_Space::WindowManager::setProgramDirectory(tmp.path());
        wm = LOZ_SC_Space::WindowManager::instance();
        wm->initSpdLogGeneral();
    }
    ~AppEnv()
    {
        LOZ_SC_Space::WindowManager::deleteInstance();
        LOZ_SC_Space::WindowManager::setProgramDirectory(QString());
    }

    // Every decoded line of today's general log, the start-up line included.
    QStringList logLines() const
    {
        QStringList out;
        QFile f(tmp.path() + QStringLiteral("/logs/Detail_") +
                QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log"));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        static const QRegularExpression frame(QStringLiteral("^\\[[^\\]]*\\] ([A-Za-z0-9+/=]*)\\r?$"));
        for (const QByteArray &line : f.readAll().split('\n')) {
            const auto m = frame.match(QString::fromLatin1(line));
            if (m.hasMatch())
                out.append(QTextCodec::codecForName("GBK")->toUnicode(QByteArray::fromBase64(m.captured(1).toLatin1())));
        }
        return out;
    }
    // Log lines written since mark().
    void mark() { marked = logLines().size(); }
    QStringList newLogLines() const { return logLines().mid(marked); }

    QTemporaryDir tmp;
    LOZ_SC_Space::WindowManager *wm = nullptr;
    int marked = 0;
};

template <size_t N>
void put(char (&dst)[N], const char *src)
{
    std::memset(dst, 0, N);
    std::memcpy(dst, src, strnlen(src, N - 1));
}

} // namespace stocktest

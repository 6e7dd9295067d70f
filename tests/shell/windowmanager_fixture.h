#pragma once
#include "shell/MsgBoxSeam.h"
#include "shell/WindowManager.h"

#include "TestSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace lantest {

// Collects the warnings written while it lives (GUI thread only).
class WarningCatcher
{
public:
    WarningCatcher()
    {
        current() = this;
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg && current())
                current()->lines << text;
        });
    }
    ~WarningCatcher()
    {
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    WarningCatcher(const WarningCatcher &) = delete;
    WarningCatcher &operator=(const WarningCatcher &) = delete;

    bool saw(const QString &part) const
    {
        for (const QString &l : lines)
            if (l.contains(part))
                return true;
        return false;
    }
    QStringList lines;

private:
    static WarningCatcher *&current()
    {
        static WarningCatcher *c = nullptr;
        return c;
    }
    QtMessageHandler m_previous = nullptr;
};

// Answers every box without showing it and remembers what was asked.
class RecordingSeam : public LOZ_SC_Space::MsgBoxSeam
{
public:
    struct Info
    {
        QString title, text, detail;
        QString okText;
        LOZ_SC_Space::MsgBoxText shown = LOZ_SC_Space::MsgBoxText::Plain;
    };
    QVector<Info> infos;
    QVector<QString> confirms;
    QVector<LOZ_SC_Space::MsgBoxText> confirmsShown;
    int confirmAnswer = QMessageBox::Yes;
    QString saveFileAnswer;
    QString proposedPath;
    QString filters;
    // The filter the user picks; empty keeps the preselected one.
    QString selectedFilterAnswer;
    std::function<void(const Info &)> onInfo;
    // As a modal box does, each box runs the event loop while it is open;
    // the most boxes open at once.
    bool runsLoop = false;
    int mostOpen = 0;

    void showInfo(QWidget *, const QString &title, const QString &text, const QString &detail,
                  QMessageBox::Icon, const QString &okText, LOZ_SC_Space::MsgBoxText shown) override
    {
        const Open box(this);
        expectMarkupSaid(text, shown);
        infos.append({title, text, detail, okText, shown});
        if (onInfo)
            onInfo(infos.last());
        box.runLoop();
    }
    int showCustomConfirm(const QString &, const QString &text, const LOZ_SC_Space::MsgBoxButtons &,
                          QWidget *, LOZ_SC_Space::MsgBoxText shown) override
    {
        const Open box(this);
        expectMarkupSaid(text, shown);
        confirms.append(text);
        confirmsShown.append(shown);
        box.runLoop();
        return confirmAnswer;
    }
    QString getSaveFileName(QWidget *, const QString &, const QString &dir, const QString &filter,
                            QString *selectedFilter) override
    {
        proposedPath = dir;
        filters = filter;
        if (selectedFilter && !selectedFilterAnswer.isEmpty())
            *selectedFilter = selectedFilterAnswer;
        return saveFileAnswer;
    }
    QString openFileAnswer;
    QString openCaption;
    QString openFilter;
    QString getOpenFileName(QWidget *, const QString &caption, const QString &, const QString &filter) override
    {
        openCaption = caption;
        openFilter = filter;
        return openFileAnswer;
    }

private:
    // The program's line break in a text its writer did not call markup
    // would reach the user as "<br>".
    static void expectMarkupSaid(const QString &text, LOZ_SC_Space::MsgBoxText shown)
    {
        if (shown != LOZ_SC_Space::MsgBoxText::Markup && text.contains(QLatin1String("<br>")))
            ADD_FAILURE() << "markup shown as written: " << text.toStdString();
    }
    int m_open = 0;
    struct Open
    {
        explicit Open(RecordingSeam *s) : seam(s) { seam->mostOpen = std::max(seam->mostOpen, ++seam->m_open); }
        ~Open() { --seam->m_open; }
        // A few turns, each after an event of the box's own (a shown box
        // posts its layout and paint): what was posted before it is
        // delivered too, as it would be while a user reads the box.
        void runLoop() const
        {
            for (int turn = 0; seam->runsLoop && turn < 5; ++turn) {
                QMetaObject::invokeMethod(QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
                QCoreApplication::processEvents();
            }
        }
        RecordingSeam *seam;
    };
};

// A fresh singleton pointed at an empty temporary program folder.
class WindowManagerTest : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    RecordingSeam seam;
    LOZ_SC_Space::WindowManager *wm = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        LOZ_SC_Space::WindowManager::deleteInstance();
        LOZ_SC_Space::WindowManager::setProgramDirectory(tmp.path());
        wm = LOZ_SC_Space::WindowManager::instance();
        wm->setMsgBoxSeam(&seam);
    }
    void TearDown() override
    {
        LOZ_SC_Space::WindowManager::deleteInstance();
        LOZ_SC_Space::WindowManager::setProgramDirectory(QString());
    }

    QString path(const QString &rel) const { return tmp.path() + QLatin1Char('/') + rel; }

    // A rewrite always moves the file's time forward: Qt's settings cache
    // keeps a file it has read while its size and time (in milliseconds)
    // stay the same, so a same-size rewrite in the same millisecond would
    // otherwise read as the old file.
    void writeFile(const QString &rel, const QByteArray &bytes)
    {
        const QString p = path(rel);
        QDir().mkpath(QFileInfo(p).path());
        const QDateTime before = QFileInfo(p).lastModified();
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
        ASSERT_TRUE(f.flush());
        if (before.isValid() && f.fileTime(QFileDevice::FileModificationTime) <= before) {
            ASSERT_TRUE(f.setFileTime(before.addMSecs(1), QFileDevice::FileModificationTime));
        }
    }
    void writeUtf8(const QString &rel, const QString &text) { writeFile(rel, text.toUtf8()); }
    void writeGbk(const QString &rel, const QString &text)
    {
        writeFile(rel, QTextCodec::codecForName("GBK")->fromUnicode(text));
    }
    void copyFixture(const QString &name, const QString &rel)
    {
        QFile f(fixturePath(QStringLiteral("shell"), name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        writeFile(rel, f.readAll());
    }
    QByteArray readFile(const QString &rel) const
    {
        QFile f(path(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace lantest

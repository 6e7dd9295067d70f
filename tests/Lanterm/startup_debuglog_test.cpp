/*
 * Checks where Qt messages end up while the debug log is installed, after it is uninstalled, and
 * when its folder cannot be made. The fixture installs a recording handler first, so what the log
 * passes on lands in the list behind console(). Each test then installs the log itself.
 */
#include "DebugLog.h"

#include <QDate>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// What reached the handler that was installed before the debug log.
QStringList &console()
{
    static QStringList lines;
    return lines;
}

class DebugLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        console().clear();
        // A Qt message handler is a plain function pointer, so this lambda can capture nothing;
        // the lines therefore live in a static list, cleared before each test.
        previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext &, const QString &text) { console() << text; });
    }
    void TearDown() override
    {
        // Uninstalling puts the recording handler back, so the handler from before the test must
        // be restored after it.
        DebugLog::uninstall();
        qInstallMessageHandler(previous);
    }
    QString logs() const { return tmp.path() + QStringLiteral("/logs"); }
    QString read() const
    {
        // A log that cannot be opened reads as an empty text, which then fails the content checks.
        QFile f(DebugLog::currentFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir tmp;
    QtMessageHandler previous = nullptr;
};

} // namespace

TEST_F(DebugLogTest, DebugLinesGoToTheOwnerOnlyFileAndWarningsAlsoToTheConsole)
{
    DebugLog::install(logs());
    EXPECT_EQ(DebugLog::currentFile(),
              logs() + "/Debug_" + QDate::currentDate().toString("yyyy-MM-dd") + ".log");
    qDebug() << "column file missing";
    qInfo() << "store created";
    qWarning() << "log file cannot be opened";
    // From another thread as well.
    QThread *t = QThread::create([] { qDebug() << "from a platform thread"; });
    t->start();
    // The thread must have ended before the file is read, and before its object is deleted.
    t->wait();
    delete t;

    const QString text = read();
    EXPECT_TRUE(text.contains(" D column file missing\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(" I store created\n"));
    EXPECT_TRUE(text.contains(" W log file cannot be opened\n"));
    EXPECT_TRUE(text.contains("from a platform thread"));
    // Comparing the whole list also proves that the debug and info lines stayed off the console.
    EXPECT_EQ(console(), QStringList{"log file cannot be opened"}) << console().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(QFileInfo(DebugLog::currentFile()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());

    // Uninstalled, the messages go where they went before.
    DebugLog::uninstall();
    qDebug() << "after";
    EXPECT_EQ(console().last(), QStringLiteral("after"));
    EXPECT_TRUE(DebugLog::currentFile().isEmpty());
}

TEST_F(DebugLogTest, AFolderThatCannotBeMadeLeavesTheMessagesOnTheConsole)
{
    QFile blocker(tmp.path() + "/logs");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    DebugLog::install(logs());
    qDebug() << "nowhere to write";
    EXPECT_EQ(console(), QStringList{"nowhere to write"});
}

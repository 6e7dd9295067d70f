/*
 * Crashes real child processes and checks the report each leaves behind, the message later made
 * from it for the user, and the lookup of running processes by name. The tests work in scratch
 * folders that hold a copy of the helper, so the reports of one run never count in another.
 * Reports come from a crashing child or are planted by hand; takeUnreportedCrashMessage then picks
 * one and remembers having told it, which makes the order of the calls within a test matter.
 */
#include "CrashDump.h"
#include "ProcessCheck.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A program folder holding a copy of the helper, so that its reports land
// in this folder's dmp/.
struct ProgramFolder
{
    ProgramFolder()
    {
        helper = dir.path() + QStringLiteral("/startup_helper");
        // EXPECT, as gtest's fatal ASSERT cannot be used in a constructor; after a failed copy the
        // test goes on and fails at its first start of the helper.
        EXPECT_TRUE(QFile::copy(QStringLiteral(LAN_STARTUP_HELPER), helper));
        QFile::setPermissions(helper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString dmp() const { return dir.path() + QStringLiteral("/dmp"); }
    // Empty when dmp/ does not exist; names made of a time stamp come oldest first.
    QStringList reports() const
    {
        return QDir(dmp()).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    }
    // Replaces a report of the same name. A failed ASSERT here leaves only this function, not the
    // test that called it.
    void writeReport(const QString &name, const QByteArray &content) const
    {
        QDir().mkpath(dmp());
        QFile f(dmp() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QTemporaryDir dir;
    QString helper;
};

// Fixed width from year to second, so comparing two stamps as strings compares their times:
// 09:30:12 on 5 January 2024 gives "20240105_093012".
QString stamp(const QDateTime &t)
{
    return t.toString(QStringLiteral("yyyyMMdd_hhmmss"));
}

} // namespace

TEST(CrashDump, FaultsLeaveAReportAndStillEndTheProcess)
{
    struct Case
    {
        const char *how;
        int sig;
        const char *line;
    };
    const Case cases[] = {
        {"segv", SIGSEGV, "signal: 11 SIGSEGV"},
        {"fpe", SIGFPE, "signal: 8 SIGFPE"},
        {"ill", SIGILL, "signal: 4 SIGILL"},
        {"bus", SIGBUS, "signal: 7 SIGBUS"},
        {"abort", SIGABRT, "signal: 6 SIGABRT"},
    };
    for (const Case &c : cases) {
        ProgramFolder pf;
        // Report names carry whole seconds; a second of slack on either side keeps a crash near a
        // tick within the bounds.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QProcess p;
        p.start(pf.helper, {QStringLiteral("crash"), QString::fromLatin1(c.how)});
        ASSERT_TRUE(p.waitForFinished(30000)) << c.how;
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);
        EXPECT_EQ(p.exitStatus(), QProcess::CrashExit) << c.how;
        // On Unix QProcess gives the signal's number as the exit code of a crashed child, so a
        // handler that merely exited would not pass both checks.
        EXPECT_EQ(p.exitCode(), c.sig) << "the signal is raised again: " << c.how;

        const QStringList reports = pf.reports();
        ASSERT_EQ(reports.size(), 1) << c.how;
        const QString name = reports.first();
        EXPECT_GE(name, stamp(before) + QStringLiteral(".txt"));
        EXPECT_LE(name, stamp(after) + QStringLiteral(".txt"));
        const QString path = pf.dmp() + QLatin1Char('/') + name;
        struct stat st;
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << c.how;

        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.contains(QLatin1String(c.line))) << text.toStdString();
        // The code is in hexadecimal: SIGSEGV, 11, reads "errCode: b". The line end in the pattern
        // keeps a longer number from matching.
        EXPECT_TRUE(text.contains(QStringLiteral("errCode: %1\n").arg(c.sig, 0, 16))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("si_code: "))) << c.how;
        const int bt = text.indexOf(QLatin1String("backtrace:\n"));
        ASSERT_GE(bt, 0) << c.how;
        // The heading's own line end is one of the three, so at least two lines must follow it.
        EXPECT_GE(text.mid(bt).count(QLatin1Char('\n')), 3) << "frames follow: " << text.toStdString();
        if (c.sig == SIGSEGV) {
            EXPECT_TRUE(text.contains(QLatin1String("errAddr: 0\n"))) << "the null write's address";
        }
        EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(name)) << c.how;
    }
}

TEST(CrashDump, SignalSentByAnotherProcessNamesTheSender)
{
    ProgramFolder pf;
    QProcess p;
    p.start(pf.helper, {QStringLiteral("crash"), QStringLiteral("wait")});
    // The child's output shows that it is up and waiting before the signal goes out.
    ASSERT_TRUE(p.waitForReadyRead(30000));
    ASSERT_TRUE(p.readAllStandardOutput().startsWith("READY"));
    ::kill(static_cast<pid_t>(p.processId()), SIGSEGV);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), SIGSEGV);
    ASSERT_EQ(pf.reports().size(), 1);
    QFile f(pf.dmp() + QLatin1Char('/') + pf.reports().first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // Linux keeps a sender's pid and a fault's address in overlapping fields of siginfo_t; an
    // address other than 0 here would be the pid misread.
    EXPECT_TRUE(text.contains("errAddr: 0\n"));
    EXPECT_TRUE(text.contains("sender pid: " + QByteArray::number(::getpid()) + "\n")) << text.constData();
}

TEST(CrashDump, UnwritableFolderStillEndsTheProcess)
{
    ProgramFolder pf;
    // A file where the folder should be: no report can be made, even as root.
    QFile blocker(pf.dmp());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QProcess p;
    p.start(pf.helper, {QStringLiteral("crash"), QStringLiteral("segv")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(p.exitCode(), SIGSEGV);
    EXPECT_TRUE(QString::fromLocal8Bit(p.readAllStandardError()).contains(QLatin1String("could not be written")));
    EXPECT_TRUE(takeUnreportedCrashMessage(pf.dir.path()).isEmpty());
}

TEST(CrashDump, NewestUnreportedReportIsToldOnce)
{
    ProgramFolder pf;
    EXPECT_TRUE(takeUnreportedCrashMessage(pf.dir.path()).isEmpty()) << "no dmp folder";

    // The newest by name is written first, so choosing by time of writing would pick another.
    // "notes.txt" sorts after the digits, yet must not be taken for the newest.
    pf.writeReport(QStringLiteral("20240105_093012.txt"), "Lanterm crash report\nerrCode: b\nerrAddr: 7f12ab\n");
    pf.writeReport(QStringLiteral("20240104_100000.txt"), "errCode: 6\nerrAddr: 0\n");
    pf.writeReport(QStringLiteral("notes.txt"), "errCode: 1\n");
    EXPECT_EQ(takeUnreportedCrashMessage(pf.dir.path()),
              QStringLiteral("程序发生错误，导致异常退出，\n已生成错误记录20240105_093012.txt，\n"
                             "请联系支持人员以获取帮助。\n错误代码：b\n错误地址：7f12ab"));
    // Nor does the older report of 4 January get its turn now.
    EXPECT_TRUE(takeUnreportedCrashMessage(pf.dir.path()).isEmpty()) << "told once";
    EXPECT_EQ(QString::fromUtf8(kCrashBoxTitle), QStringLiteral("程序崩溃"));

    // A later crash, and one that rewrote the newest name, are told again.
    pf.writeReport(QStringLiteral("20240106_080000.txt"), "garbage\x01\xff");
    const QString later = takeUnreportedCrashMessage(pf.dir.path());
    EXPECT_TRUE(later.contains(QLatin1String("20240106_080000.txt")));
    // Without errCode and errAddr lines each value is shown as "?".
    EXPECT_TRUE(later.endsWith(QStringLiteral("错误代码：?\n错误地址：?"))) << later.toStdString();
    QThread::msleep(20);
    pf.writeReport(QStringLiteral("20240106_080000.txt"), "errCode: 8\nerrAddr: 10\n");
    QFile touched(pf.dmp() + QStringLiteral("/20240106_080000.txt"));
    // ReadWrite keeps the content, where WriteOnly would empty the file.
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // The name was told before, so only the file itself can show the change; five seconds ahead
    // differ even where file times are coarse.
    touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    touched.close();
    EXPECT_TRUE(takeUnreportedCrashMessage(pf.dir.path()).endsWith(QStringLiteral("错误代码：8\n错误地址：10")));
    EXPECT_TRUE(takeUnreportedCrashMessage(pf.dir.path()).isEmpty());
}

TEST(CrashDump, CrashOfTheChildIsToldAtItsNextStart)
{
    ProgramFolder pf;
    QProcess p;
    p.start(pf.helper, {QStringLiteral("crash"), QStringLiteral("abort")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString msg = takeUnreportedCrashMessage(pf.dir.path());
    ASSERT_FALSE(msg.isEmpty());
    EXPECT_TRUE(msg.contains(pf.reports().first()));
    EXPECT_TRUE(msg.contains(QStringLiteral("错误代码：6\n")));
}

TEST(ProcessCheck, RunningChildIsFoundByNameInAnyCase)
{
    ProgramFolder pf;
    // Linux cuts a process's short name to 15 characters, which for this one leaves exactly
    // "PatchPilot_Test"; the lookup has to match the full name, extension included.
    const QString name = QStringLiteral("PatchPilot_Test.exe");
    const QString copy = pf.dir.path() + QLatin1Char('/') + name;
    ASSERT_TRUE(QFile::copy(pf.helper, copy));
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(isProcessRunning(name));
    QProcess p;
    p.start(copy, {QStringLiteral("crash"), QStringLiteral("wait")});
    // Output proves the copy itself is running; between fork and exec the child still bears the
    // test's name.
    ASSERT_TRUE(p.waitForReadyRead(30000));
    EXPECT_TRUE(isProcessRunning(QStringLiteral("patchpilot_test.EXE")));
    EXPECT_FALSE(isProcessRunning(QStringLiteral("PatchPilot_Test")));
    p.kill();
    // Waiting also reaps the child, which would otherwise stay listed as a zombie.
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_FALSE(isProcessRunning(name));
}

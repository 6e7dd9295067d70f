/*
 * Checks that a key in a given folder has one holder at a time, by way of its lock file in a
 * scratch folder. The rivals are further SingleInstance objects in this process and a child
 * process run by Holder, which answers LOCKED or REFUSED. The tests go from the key's text and
 * file name through normal release and a long-running owner to a killed owner and leftover files
 * that name no process.
 */
#include "SingleInstance.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// A child process that takes the key and keeps it until killed.
struct Holder
{
    Holder(const QString &key, const QString &folder)
    {
        p.start(QStringLiteral(LAN_STARTUP_HELPER), {QStringLiteral("lock"), key, folder});
        // The helper flushes LOCKED before it pauses for good; otherwise the text would stay in
        // its buffer and this wait would run out.
        EXPECT_TRUE(p.waitForReadyRead(30000));
        answer = QString::fromLatin1(p.readAllStandardOutput()).trimmed();
    }
    ~Holder()
    {
        // A refused child ends by itself, but one that got the key never does and has to be
        // killed.
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(30000);
        }
    }
    QProcess p;
    QString answer;
};

} // namespace

TEST(SingleInstance, KeyFollowsTheMultiInstanceSetting)
{
    EXPECT_EQ(SingleInstance::keyFor(false, QStringLiteral("/opt/lanterm")), QStringLiteral("LO_SCO_Client"));
    EXPECT_EQ(SingleInstance::keyFor(true, QStringLiteral("/opt/lanterm")), QStringLiteral("/opt/lantermLO_SCO_Client"));

    QTemporaryDir dir;
    const SingleInstance plain(QStringLiteral("LO_SCO_Client"), dir.path());
    EXPECT_EQ(plain.lockFilePath(), dir.path() + QStringLiteral("/LO_SCO_Client.lock"));
    const SingleInstance a(SingleInstance::keyFor(true, QStringLiteral("/opt/a")), dir.path());
    const SingleInstance a2(SingleInstance::keyFor(true, QStringLiteral("/opt/a")), dir.path());
    const SingleInstance b(SingleInstance::keyFor(true, QStringLiteral("/opt/b")), dir.path());
    EXPECT_EQ(a.lockFilePath(), a2.lockFilePath());
    EXPECT_NE(a.lockFilePath(), b.lockFilePath());
    // This key contains slashes, as in /opt/aLO_SCO_Client; used unchanged as a file name, it
    // would point into a subfolder.
    EXPECT_EQ(QFileInfo(a.lockFilePath()).path(), dir.path()) << "a folder key stays one file name";
    EXPECT_EQ(SingleInstance::runningText(), QStringLiteral(" <font size='4'>岚鸥舟客户端已经运行</font>"));
    EXPECT_EQ(SingleInstance::runningTitle(), QStringLiteral("岚鸥舟"));
}

TEST(SingleInstance, SecondHolderOfAKeyIsRefusedOthersRunSideBySide)
{
    QTemporaryDir dir;
    const QString key = SingleInstance::keyFor(false, QString());
    // Held by pointer so that the test can destroy this owner halfway through.
    auto first = std::make_unique<SingleInstance>(key, dir.path());
    ASSERT_TRUE(first->tryAcquire());
    EXPECT_TRUE(first->isAcquired());

    SingleInstance second(key, dir.path());
    EXPECT_FALSE(second.tryAcquire());
    SingleInstance otherFolder(SingleInstance::keyFor(true, QStringLiteral("/opt/a")), dir.path());
    EXPECT_TRUE(otherFolder.tryAcquire());

    Holder child(key, dir.path());
    EXPECT_EQ(child.answer, QStringLiteral("REFUSED"));

    first.reset(); // the first instance ends normally
    // The same object that was refused before succeeds now, so a refusal is not final.
    EXPECT_TRUE(second.tryAcquire());
}

TEST(SingleInstance, LiveOwnerKeepsTheKeyHoweverLongItRuns)
{
    QTemporaryDir dir;
    const QString key = QStringLiteral("LO_SCO_Client");
    Holder child(key, dir.path());
    ASSERT_EQ(child.answer, QStringLiteral("LOCKED"));

    SingleInstance second(key, dir.path());
    EXPECT_FALSE(second.tryAcquire());
    // An owner that started an hour ago is still alive.
    QFile lock(second.lockFilePath());
    // ReadWrite keeps the owner's record in the file; WriteOnly would truncate it.
    ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
    // An hour is far beyond the 30 seconds after which QLockFile by default takes a lock for
    // stale, so a check by age would hand the key over here.
    ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    lock.close();
    EXPECT_FALSE(second.tryAcquire());
}

TEST(SingleInstance, StartAfterKillIsNotRefused)
{
    QTemporaryDir dir;
    const QString key = SingleInstance::keyFor(true, dir.path());
    Holder child(key, dir.path());
    ASSERT_EQ(child.answer, QStringLiteral("LOCKED"));
    SingleInstance next(key, dir.path());
    EXPECT_FALSE(next.tryAcquire());

    child.p.kill(); // SIGKILL: no clean-up runs
    // Until it is reaped, a killed child still occupies its process id and can pass for alive, so
    // the wait comes before the next attempt.
    ASSERT_TRUE(child.p.waitForFinished(30000));
    ASSERT_TRUE(QFile::exists(next.lockFilePath())) << "the dead owner's lock file stays behind";
    EXPECT_TRUE(next.tryAcquire());
    EXPECT_TRUE(next.isAcquired());
}

// An owner killed between creating its lock file and writing its process id
// leaves an empty file behind; it holds the key only while someone has it
// locked.
TEST(SingleInstance, AnOwnerlessLockFileHoldsTheKeyOnlyWhileLocked)
{
    QTemporaryDir dir;
    const QString key = QStringLiteral("LO_SCO_Client");
    for (const QByteArray &content : {QByteArray(), QByteArray("garbage\n")}) {
        SCOPED_TRACE(content.toStdString());
        // Made anew in each round, so the lock taken at the end of the first round is released
        // before the second leftover is written.
        SingleInstance next(key, dir.path());
        QFile leftover(next.lockFilePath());
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly | QIODevice::Truncate));
        leftover.write(content);
        leftover.close();

        // Still being taken by a live process: refused, the file stays.
        const int held = ::open(QFile::encodeName(next.lockFilePath()).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(held, 0);
        // flock belongs to the open file description, not to the process, so this descriptor can
        // stand for another process's lock. LOCK_NB makes a conflict fail at once instead of
        // hanging the test.
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        EXPECT_FALSE(next.tryAcquire());
        EXPECT_TRUE(QFile::exists(next.lockFilePath()));
        ::close(held);

        EXPECT_TRUE(next.tryAcquire());
        EXPECT_TRUE(next.isAcquired());
        qint64 pid = 0;
        QString host, app;
        // The leftover content must have been replaced by a full record, from which this process's
        // id can be read back.
        EXPECT_TRUE(QLockFile(next.lockFilePath()).getLockInfo(&pid, &host, &app));
        EXPECT_EQ(pid, QCoreApplication::applicationPid());
    }
}

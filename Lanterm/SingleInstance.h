#pragma once
// One terminal per key: a lock file in the user's runtime folder, held while
// the program runs. The lock of a process that died without cleaning up
// (killed, crashed) is stale and is taken over, so such an end never blocks
// later starts.
#include <QString>

#include <memory>

class QLockFile;

class SingleInstance
{
public:
    // "LO_SCO_Client", or with multiple instances allowed the program folder
    // followed by it, so that each install folder runs one terminal.
    static QString keyFor(bool allowMultiInstance, const QString &programDir);
    // The user's runtime folder (the temporary folder when there is none).
    static QString defaultLockFolder();

    explicit SingleInstance(const QString &key, const QString &lockFolder = defaultLockFolder());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // False only when a running process holds the key. A lock file that
    // cannot be made at all does not stop the start.
    bool tryAcquire();
    bool isAcquired() const;
    QString lockFilePath() const { return m_path; }

    // The box shown to a second start.
    static QString runningTitle(); // "岚鸥舟"
    static QString runningText();  // " <font size='4'>岚鸥舟客户端已经运行</font>"

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

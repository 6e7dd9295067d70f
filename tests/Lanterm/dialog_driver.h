#pragma once
// Drives a whole start of the terminal headless in the caller's process: a
// fresh program folder and a driver that answers the modal
// dialogs a start shows. Shared by the start-up tests and benchmarks.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace lanterm_test {

// What a dialog looked like when the driver met it.
struct SeenDialog
{
    QString className;
    QString title;
    QString text;
    QStringList buttons;
};

// Answers every modal dialog at once: a message box with its first button,
// other dialogs by the handler registered for their class (reject when none).
class DialogDriver
{
public:
    using Handler = std::function<void(QDialog *)>;

    void on(const QString &className, Handler handler) { m_handlers[className] = std::move(handler); }
    // `intervalMs` bounds how late the driver meets a dialog.
    void install(QApplication &app, int intervalMs = 10)
    {
        auto *timer = new QTimer(&app);
        timer->setInterval(intervalMs);
        QObject::connect(timer, &QTimer::timeout, [this] { poll(); });
        timer->start();
    }
    // Called on every tick without a modal dialog.
    std::function<void()> idle;

    const QVector<SeenDialog> &seen() const { return m_seen; }
    bool saw(const QString &className) const
    {
        for (const SeenDialog &d : m_seen)
            if (d.className == className)
                return true;
        return false;
    }

private:
    void poll()
    {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible() || dlg == m_busy) {
            if (!dlg && idle)
                idle();
            return;
        }
        SeenDialog seen;
        seen.className = QString::fromLatin1(dlg->metaObject()->className());
        seen.title = dlg->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(dlg)) {
            seen.text = box->text();
            for (QAbstractButton *b : box->buttons())
                seen.buttons << b->text();
            m_seen << seen;
            QAbstractButton *answer = box->buttons().isEmpty() ? nullptr : box->buttons().first();
            for (QAbstractButton *b : box->buttons())
                if (box->buttonRole(b) == QMessageBox::AcceptRole || box->buttonRole(b) == QMessageBox::YesRole)
                    answer = b;
            if (answer)
                answer->click();
            else
                box->reject();
            return;
        }
        m_seen << seen;
        const auto it = m_handlers.find(seen.className);
        if (it == m_handlers.end()) {
            dlg->reject();
            return;
        }
        // A handler may run a nested loop of its own (a login in progress).
        m_busy = dlg;
        it.value()(dlg);
        m_busy = nullptr;
    }

    QMap<QString, Handler> m_handlers;
    QVector<SeenDialog> m_seen;
    QPointer<QDialog> m_busy;
};

// Copies the files under a folder; libraries are linked where they were built.
inline void copyTree(const QString &from, const QString &to, bool librariesOnly)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + src.mid(from.size());
        const bool library = src.endsWith(QStringLiteral(".so"));
        if (it.fileInfo().isDir())
            QDir().mkpath(dst);
        else if (library)
            QFile::link(src, dst);
        else if (!librariesOnly)
            QFile::copy(src, dst);
    }
}

// A fresh program folder as the build lays it out: the shipped files from the
// source tree, the built libraries and the generated credential file. What a
// terminal run by hand left in the build's own folder (an account's layout,
// its flow journal, the security cache) never reaches a test.
inline void layOutProgramFolder(const QString &program)
{
    copyTree(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/data"), program + QStringLiteral("/data"), false);
    copyTree(QStringLiteral(LAN_SOURCE_DIR "/Lanterm/image"), program + QStringLiteral("/image"), false);
    copyTree(QStringLiteral(LAN_BIN_DIR "/data"), program + QStringLiteral("/data"), true);
    const QString credentials = QStringLiteral("/data/misc/dm-LOZ.dat");
    QFile::copy(QStringLiteral(LAN_BIN_DIR) + credentials, program + credentials);
    QFile::setPermissions(program + credentials, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace lanterm_test

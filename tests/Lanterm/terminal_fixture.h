#pragma once
// A scratch copy of the built program folder and a driver that answers the
// modal dialogs a start shows, so that a whole start runs headless in the
// test's own process.
#include "SingleInstance.h"
#include "TerminalMain.h"

#include "shell/WindowManager.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <ctime>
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
    void install(QApplication &app)
    {
        auto *timer = new QTimer(&app);
        timer->setInterval(10);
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

// A program folder of its own for one test: the built data, settings that
// let it run beside other tests and start no updater.
class TerminalFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("TZ")) {
            qputenv("TZ", "Asia/Shanghai");
            tzset();
        }
        ASSERT_TRUE(m_dir.isValid());
        program = m_dir.path();
        copyTree(QStringLiteral(LAN_BIN_DIR "/data"), program + QStringLiteral("/data"));
        copyTree(QStringLiteral(LAN_BIN_DIR "/image"), program + QStringLiteral("/image"));
        QFile::remove(markerPath());
        QFile::setPermissions(credentialPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        setStartSetting(QStringLiteral("is_allow_multiinstance"), true);
        setStartSetting(QStringLiteral("IsAutoUpdateAddr"), false);
        LOZ_SC_Space::WindowManager::setProgramDirectory(program);
    }
    void TearDown() override { LOZ_SC_Space::WindowManager::setProgramDirectory(QString()); }

    int start()
    {
        TerminalHooks hooks;
        hooks.applicationCreated = [this](QApplication &app) { driver.install(app); };
        int argc = 1;
        char name[] = "Lanterm";
        char *argv[] = {name, nullptr};
        return runTerminal(argc, argv, hooks);
    }

    QString markerPath() const { return program + QStringLiteral("/data/misc/rwdone.dat"); }
    QString credentialPath() const { return program + QStringLiteral("/data/misc/dm-LOZ.dat"); }
    QString instanceKey() const { return SingleInstance::keyFor(true, program); }

    void setStartSetting(const QString &key, const QVariant &value)
    {
        QSettings ini(program + QStringLiteral("/data/config/SettingSystem.ini"), QSettings::IniFormat);
        ini.setIniCodec("UTF-8");
        ini.setValue(QStringLiteral("SS_General/") + key, value);
    }
    void acceptRiskWarningBefore()
    {
        ASSERT_TRUE(writeRiskWarningMarker(markerPath(), 1));
    }

    static void copyTree(const QString &from, const QString &to)
    {
        QDir().mkpath(to);
        QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString src = it.next();
            const QString dst = to + src.mid(from.size());
            if (it.fileInfo().isDir())
                QDir().mkpath(dst);
            else if (src.endsWith(QStringLiteral(".so")))
                QFile::link(src, dst); // the libraries stay where they were built
            else
                QFile::copy(src, dst);
        }
    }

    DialogDriver driver;
    QString program;

private:
    QTemporaryDir m_dir;
};

} // namespace lanterm_test

/*
 * Drives one settings dialog against a real ini file, so that a test can compare the controls, the
 * values in wm and the file. The usual order is useIni to write and load the file, addAccount to
 * register a store, open to build the dialog, then changes through ui() and a call of pressOk.
 * Afterwards stored and ini read the file back, while messages and played hold what the dialog
 * reported and sounded. Replacing the dialog with another open leaves accounts, wm and file in
 * place, so a test can check what survives from one dialog to the next.
 */
#pragma once
// A temporary program folder with its settings file, account stores that
// count what the dialog tells them, and the dialog of one account.
#include "../shell/windowmanager_fixture.h"
#include "TestUserData.h"

#include "account/UserDataManager.h"
#include "settings/SettingSystemWidKinds.h"
#include "settings/SplitOrderSettingWid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QSoundEffect>
#include <QSpinBox>
#include <QStackedWidget>

#include <memory>

namespace settingstest {

class SettingsStore : public lantest::TestUserData
{
public:
    using TestUserData::TestUserData;
    int completerRebuilds = 0;
    LOZ_SC_Space::OrderFlowLimits limits;
    void vUpdateCompleterModels() override { ++completerRebuilds; }
    LOZ_SC_Space::OrderFlowLimits vGetOrderFlowLimits() override { return limits; }
};

class SettingsTest : public lantest::WindowManagerTest
{
protected:
    QList<QPair<QString, int>> played;
    const QString iniRel = QStringLiteral("data/config/SettingSystem.ini");

    // The base set-up comes first because wm is used right after it. Dropping the account manager
    // keeps accounts of an earlier test out of this one.
    void SetUp() override
    {
        WindowManagerTest::SetUp();
        LOZ_SC_Space::UserDataManager::deleteInstance();
        wm->setSoundOutputProbe([](QString *) { return true; });   // as on a machine with sound
        wm->initNotificationSound();
        wm->setSoundPlayer([this](const QString &file, int volume) { played.append({file, volume}); });
    }
    // The dialog goes before the accounts it was opened for, and pending deleteLater calls are run
    // before the base class tears down.
    void TearDown() override
    {
        dialog.reset();
        LOZ_SC_Space::UserDataManager::deleteInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowManagerTest::TearDown();
    }

    // The store is entered both in the list and in the map by id; open hands the dialog just that
    // id.
    SettingsStore *addAccount(LOZ_SC_Space::ApiType type)
    {
        auto *s = new SettingsStore(type);
        LOZ_SC_Space::UserDataManager *m = LOZ_SC_Space::UserDataManager::instance();
        m->vecUserData.append(s);
        m->mpUserData.insert(s->getUserDataID(), s);
        return s;
    }

    // Writes the file and loads it as the program does at start-up.
    void useIni(const QString &text)
    {
        writeUtf8(iniRel, text);
        wm->loadSettingSystemAll();
    }
    QByteArray ini() const { return readFile(iniRel); }
    // Reads through a new QSettings, not through wm. An absent key gives an invalid QVariant,
    // whose toInt() is 0 and toBool() is false, so a test that must tell "absent" from "zero" asks
    // isValid().
    QVariant stored(const QString &key) const
    {
        QSettings s(path(iniRel), QSettings::IniFormat);
        s.setIniCodec("UTF-8");
        return s.value(key);
    }

    std::unique_ptr<LOZ_SC_Space::SettingSystemWid> dialog;

    // The dialog as the host opens it, with its pages loaded.
    LOZ_SC_Space::SettingSystemWid *open(SettingsStore *s)
    {
        dialog.reset(LOZ_SC_Space::createSettingSystemWid(s->getUserDataID(), nullptr));
        EXPECT_TRUE(dialog);
        if (!dialog)
            return nullptr;
        dialog->initContent();
        // The pages may already be loaded when initContent returns, and then the signal would not
        // come again; hence the flag is asked before waiting.
        QSignalSpy loaded(dialog.get(), &LOZ_SC_Space::SettingSystemWid::signal_pagesLoaded);
        if (!dialog->arePagesLoaded()) {
            EXPECT_TRUE(loaded.wait(5000));
        }
        return dialog.get();
    }
    LOZ_SC_Space::SettingSystemForm &ui() { return dialog->form(); }

    // Presses OK; true when the dialog asked to close.
    bool pressOk()
    {
        QSignalSpy closed(dialog.get(), &LOZ_SC_Space::ISubModuleDlg::signal_pushbutton_ok);
        dialog->on_pushButton_ss_confirm_clicked();
        return closed.count() == 1;
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &i : seam.infos)
            out << i.text;
        return out;
    }
};

} // namespace settingstest

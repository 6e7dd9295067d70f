#pragma once
// Dialog contents that other Lancore subsystems supply to the floating
// dialog host: the system settings (kind 6, the class by the account's
// ApiType), the password change (15) and the basket dialogs (28, 29). Each
// subsystem registers its maker once at start-up; a kind without a maker
// opens without content, except the password change, which comes built in
// with the login subsystem.
#include "common/LancoreExport.h"
#include "shell/SubwinType.h"

#include <functional>

class QWidget;

namespace LOZ_SC_Space {

class ISubModuleDlg;

// Page ids of the system settings dialog's page list.
enum SettingSystemPage : int {
    SettingPageFlashInsertSC = 1,
    SettingPageStrategy = 4,
    SettingPageCompCond = 5,
    SettingPageSchedOrd = 6,
    SettingPageIceberg = 7,
};

class LANCORE_EXPORT DlgContentRegistry
{
public:
    using Maker = std::function<ISubModuleDlg *(int udid, Subwin_Type kind, QWidget *parent)>;
    // Selects a page when the content is the settings dialog; nothing for
    // any other content.
    using PageSelector = std::function<void(ISubModuleDlg *content, SettingSystemPage page)>;

    static void registerMaker(Subwin_Type kind, Maker maker);
    // Null when no maker is registered for the kind or the maker refuses.
    static ISubModuleDlg *make(Subwin_Type kind, int udid, QWidget *parent);

    static void setSettingPageSelector(PageSelector selector);
    static void selectSettingPage(ISubModuleDlg *content, SettingSystemPage page);
};

} // namespace LOZ_SC_Space

#include "shell/DlgContentRegistry.h"

#include "login/PasswordUpdateWid.h"

#include <QHash>

namespace LOZ_SC_Space {

namespace {
QHash<int, DlgContentRegistry::Maker> &dlgMakers()
{
    static QHash<int, DlgContentRegistry::Maker> m;
    return m;
}
DlgContentRegistry::PageSelector &pageSelector()
{
    static DlgContentRegistry::PageSelector s;
    return s;
}
} // namespace

void DlgContentRegistry::registerMaker(Subwin_Type kind, Maker maker)
{
    dlgMakers().insert(kind, std::move(maker));
}

ISubModuleDlg *DlgContentRegistry::make(Subwin_Type kind, int udid, QWidget *parent)
{
    const auto it = dlgMakers().constFind(kind);
    if (it != dlgMakers().constEnd() && it.value())
        return it.value()(udid, kind, parent);
    // The password change is built in with the login subsystem.
    if (kind == Subwin_Type::PasswordUpdate)
        return new PasswordUpdateWid(udid, parent);
    return nullptr;
}

void DlgContentRegistry::setSettingPageSelector(PageSelector selector)
{
    pageSelector() = std::move(selector);
}

void DlgContentRegistry::selectSettingPage(ISubModuleDlg *content, SettingSystemPage page)
{
    if (content && pageSelector())
        pageSelector()(content, page);
}

} // namespace LOZ_SC_Space

#include "login/LoginDialogs.h"

#include "login/UserInactivityDetectDlg.h"
#include "login/loginDlg.h"
#include "shell/LoginSeam.h"
#include "shell/WindowManager.h"

namespace LOZ_SC_Space {

namespace {

class LoginDialogsSeam final : public LoginSeam
{
public:
    loginDlg *createLoginDlg(ApiType type, bool isAddAccount) override
    {
        return new loginDlg(type, isAddAccount, nullptr);
    }
    int execLoginDlg(loginDlg *dlg) override { return dlg->exec() == QDialog::Accepted ? 1 : 0; }
    QList<int> getListUDID(loginDlg *dlg) override { return dlg->getListUDID(); }
    bool getIsCreateNewWindow(loginDlg *dlg) override { return dlg->getIsCreateNewWindow(); }
    void destroyLoginDlg(loginDlg *dlg) override { delete dlg; }
    UserInactivityDetectDlg *createAutoLock(int udid) override { return new UserInactivityDetectDlg(udid, nullptr); }
    void resetIdleLimit(UserInactivityDetectDlg *dlg) override { dlg->resetIdleLimit(); }
    void destroyAutoLock(UserInactivityDetectDlg *dlg) override { delete dlg; }
};

} // namespace

void installLoginDialogs()
{
    static LoginDialogsSeam seam;
    WindowManager::instance()->setLoginSeam(&seam);
}

} // namespace LOZ_SC_Space

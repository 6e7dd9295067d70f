#pragma once
// What the shell asks of the login subsystem's two dialogs: the login dialog
// (`loginDlg`) and the idle auto-lock (`UserInactivityDetectDlg`). The login
// subsystem installs its implementation once at start-up
// (WindowManager::setLoginSeam); until then no login dialog or auto-lock is
// created and a log-in from a running main window does nothing.
#include "common/LanTypes.h"
#include "common/LancoreExport.h"

#include <QList>

namespace LOZ_SC_Space {

class loginDlg;
class UserInactivityDetectDlg;

class LANCORE_EXPORT LoginSeam
{
public:
    virtual ~LoginSeam();

    // loginDlg(type, isAddAccount, no parent).
    virtual loginDlg *createLoginDlg(ApiType type, bool isAddAccount) = 0;
    // Runs it modally; 1 when the login succeeded and the dialog was accepted.
    virtual int execLoginDlg(loginDlg *dlg) = 0;
    virtual QList<int> getListUDID(loginDlg *dlg) = 0;
    virtual bool getIsCreateNewWindow(loginDlg *dlg) = 0;
    virtual void destroyLoginDlg(loginDlg *dlg) = 0;

    // UserInactivityDetectDlg(udid, no parent).
    virtual UserInactivityDetectDlg *createAutoLock(int udid) = 0;
    // Re-reads the idle limit from the settings.
    virtual void resetIdleLimit(UserInactivityDetectDlg *dlg) = 0;
    virtual void destroyAutoLock(UserInactivityDetectDlg *dlg) = 0;
};

} // namespace LOZ_SC_Space

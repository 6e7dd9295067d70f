/*
 * Finds the caller's main window, deactivates its sub-windows, lets the caller's callback fill the
 * dialog content and then blocks until the dialog closes.
 */
#include "TrigOrdParamDialog.h"

#include "TrigOrd_ConditionWid.h"

#include "shell/FramelessFloatDlg.h"
#include "shell/Lanterm.h"
#include "shell/LayoutSubWin.h"
#include "shell/SubwinType.h"
#include "shell/WindowManager.h"

#include <QPointer>

namespace LOZ_SC_Space {

void runTrigOrdParamDialog(QWidget *caller, int accountId, const std::function<void(TrigOrd_ConditionWid *)> &prepare)
{
    auto *mainWindow = qobject_cast<Lanterm *>(caller ? caller->window() : nullptr);
    if (!mainWindow || !mainWindow->getLayout())
        return;
    // exec() runs a nested event loop in which the main window may be destroyed; the guard then
    // turns null and the reactivation is skipped.
    QPointer<Lanterm> guard(mainWindow);
    mainWindow->getLayout()->deactivateAll();
    auto *dlg = new FramelessFloatDlg(accountId, Subwin_Type::TrigOrdParamSetting, Qt::Dialog | Qt::FramelessWindowHint,
                                      mainWindow);
    auto *content = dynamic_cast<TrigOrd_ConditionWid *>(dlg->getSubWid());
    if (!content) {
        // An empty dialog could neither load nor answer anything.
        delete dlg;
        mainWindow->getLayout()->reactivateOne();
        WindowManager::instance()->popupMsgBoxInfo(QStringLiteral("条件参数设置窗口无法加载"), caller);
        return;
    }
    // From here the dialog deletes itself on closing, so dlg must not be used after exec().
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    content->setCallerWid(caller);
    // Has to run before exec(), which returns only once the user is done.
    prepare(content);
    mainWindow->addModalDlg(dlg);
    dlg->exec();
    if (guard && WindowManager::exists() && !WindowManager::instance()->getReadyToQuit())
        guard->getLayout()->reactivateOne();
}

} // namespace LOZ_SC_Space

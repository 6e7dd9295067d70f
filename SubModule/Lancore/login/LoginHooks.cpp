#include "login/LoginHooks.h"

#include <QDialog>

#include <cstdlib>

namespace LOZ_SC_Space {

namespace {
ModalDialogRunner &runner()
{
    static ModalDialogRunner r;
    return r;
}
ProcessExit &exitFn()
{
    static ProcessExit f;
    return f;
}
} // namespace

int runModalDialog(QDialog *dlg)
{
    if (runner())
        return runner()(dlg);
    return dlg->exec();
}

void setModalDialogRunner(ModalDialogRunner r)
{
    runner() = std::move(r);
}

void exitProcess(int code)
{
    if (exitFn()) {
        exitFn()(code);
        return;
    }
    std::exit(code);
}

void setProcessExit(ProcessExit fn)
{
    exitFn() = std::move(fn);
}

} // namespace LOZ_SC_Space

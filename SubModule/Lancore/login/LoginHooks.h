#pragma once
// The two places where the login subsystem leaves the event flow: its own
// modal dialogs (node selection, node confirmation) and the process exit on
// an unusable address list. Both can be replaced, so that a headless run
// (tests, scripted checks) decides without a dialog and keeps its process.
#include "common/LancoreExport.h"

#include <functional>

class QDialog;

namespace LOZ_SC_Space {

using ModalDialogRunner = std::function<int(QDialog *)>;
using ProcessExit = std::function<void(int)>;

// Runs dlg modally and returns its result (QDialog::exec unless replaced).
LANCORE_EXPORT int runModalDialog(QDialog *dlg);
// An empty function restores QDialog::exec.
LANCORE_EXPORT void setModalDialogRunner(ModalDialogRunner runner);

// Ends the process with code (std::exit unless replaced).
LANCORE_EXPORT void exitProcess(int code);
// An empty function restores std::exit.
LANCORE_EXPORT void setProcessExit(ProcessExit fn);

} // namespace LOZ_SC_Space

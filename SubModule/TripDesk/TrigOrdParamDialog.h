#pragma once
// Runs the condition and execution parameter dialog modally over the main
// window of a trigger-order panel or table.

#include <functional>

class QWidget;

namespace LOZ_SC_Space {

class TrigOrd_ConditionWid;

// Nothing happens unless the caller sits in a main window with its
// sub-window layout. `prepare` loads the dialog and connects its answers; it
// is not called when the dialog's content cannot be made (the
// user is told instead).
void runTrigOrdParamDialog(QWidget *caller, int accountId, const std::function<void(TrigOrd_ConditionWid *)> &prepare);

} // namespace LOZ_SC_Space

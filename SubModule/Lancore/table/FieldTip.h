#pragma once
#include "common/LancoreExport.h"

#include <QString>

class QWidget;

namespace LOZ_SC_Space {

// A note about what was typed into a field (a refusal, an unknown code),
// shown just below it as written, never as markup. The note lies over the
// fields below: a click there is theirs, and only ends the note.
LANCORE_EXPORT void showFieldTip(QWidget *field, const QString &text);

// The note on screen, null when none.
LANCORE_EXPORT QWidget *shownFieldTip();

} // namespace LOZ_SC_Space

#pragma once
#include "common/LancoreExport.h"

#include <QTimeEdit>

namespace LOZ_SC_Space {

// A time edit typed as a time box is: two digits fill a section and move on
// to the next, a ":" moves on (one typed just after two digits moved on is
// that same move), and digits typed where the cursor was put (a click, an
// arrow) replace that section, which is selected. Its arrows carry: a
// minute step past 59 moves the hour, a second step past 59 the minute. It
// stops at its minimum and maximum times, never wrapping past midnight.
class LANCORE_EXPORT MyTimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit MyTimeEdit(QWidget *parent = nullptr);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void selectSectionAtCursor();
    bool selecting = false;
    bool reselectPending = false;   // a cursor move's selection is posted
    bool typing = false;            // a key is being typed: its cursor moves are its own
    bool movedOnByDigits = false;   // the last key filled a section and moved on
};

} // namespace LOZ_SC_Space

#pragma once
#include "common/LancoreExport.h"

#include <QTimeEdit>

namespace LOZ_SC_Space {

// A time edit typed as a time box is: digits go into the section the cursor
// is in (a click, an arrow, Tab put it there), two digits fill it and move
// on to the next, a ":" moves on (one typed just after digits moved on is
// that same move). A first digit that cannot begin two ("9" for an hour)
// fills the section alone and moves on: "930" is 09:30. More keys than the
// sections from the cursor on can hold are a whole time, typed from the
// hours: "11:45:00" after a click in the seconds is 11:45:00. Digits the
// section cannot take ("24" for an hour, "60:" for a minute) are not taken:
// the section goes back to what it held and a tip says why. A pasted time
// in a form the box shows ("11:45:00", "114500"), by key or the box's menu,
// is taken whole; any other paste is refused the same way. The modifier
// keys' own presses (Shift for ":") are no typing. Its arrows carry: a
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
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void selectSectionAtCursor();
    void selectSection(int index);
    bool typeKey(QChar key);
    void paste();
    void refuse(const QString &why);
    void forgetTyping();

    bool selecting = false;
    bool reselectPending = false;   // a cursor move's selection is posted
    bool typing = false;            // a key is being typed: its cursor moves are its own
    // The digits and ":" typed since the user last put the cursor, and the
    // time and section they started from and led to.
    QString runKeys;
    QTime runBase, runTyped;
    int runStart = 0, runSection = 0;
    int runRefusedAt = -1;          // the key whose refusal the tip shows
};

} // namespace LOZ_SC_Space

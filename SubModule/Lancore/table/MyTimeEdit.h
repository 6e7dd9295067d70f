#pragma once
#include "common/LancoreExport.h"

#include <QTimeEdit>

namespace LOZ_SC_Space {

// A time edit that takes typed digits wherever the cursor is put (the
// section under the cursor is selected, so typing replaces it) and whose
// arrows carry: a minute step past 59 moves the hour, a second step past 59
// the minute. It stops at its minimum and maximum times, never wrapping
// past midnight.
class LANCORE_EXPORT MyTimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit MyTimeEdit(QWidget *parent = nullptr);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    void selectSectionAtCursor();
    bool selecting = false;
};

} // namespace LOZ_SC_Space

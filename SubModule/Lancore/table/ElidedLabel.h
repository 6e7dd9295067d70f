#pragma once
// A status line that takes the room its row leaves: a text longer than that
// ends in "…" on screen and shows whole in its tool tip; text() keeps it
// whole. The row's other widgets never shrink for it.
#include "common/LancoreExport.h"

#include <QLabel>

namespace LOZ_SC_Space {

class LANCORE_EXPORT ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);
    QSize minimumSizeHint() const override;
    // The room it keeps whatever it shows: that of this text in its font
    // (none by default).
    void setReservedText(const QString &text);
    // The text as drawn in the label's present width.
    QString shownText() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString reserved;
};

} // namespace LOZ_SC_Space

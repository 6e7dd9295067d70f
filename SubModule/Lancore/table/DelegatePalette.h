#pragma once
// Internal to the delegates: palettes derived from a view's palette, kept so
// that painting a cell does not detach (allocate) a palette per cell.
// GUI thread only.

#include <QPalette>

namespace LOZ_SC_Space {

struct DerivedPalette
{
    QPalette source;
    QPalette result;
    bool valid = false;
};

// Replaces `pal` by `modify(pal)`, derived once per source palette.
template <class Modify>
void applyDerived(QPalette &pal, DerivedPalette &slot, Modify modify)
{
    if (!slot.valid || !pal.isCopyOf(slot.source)) {
        slot.source = pal;
        slot.result = pal;
        modify(slot.result);
        slot.valid = true;
    }
    pal = slot.result;
}

// Selected rows: white text on #E45A2B.
inline void setSelectionColours(QPalette &pal)
{
    static DerivedPalette slot;
    applyDerived(pal, slot, [](QPalette &p) {
        p.setColor(QPalette::Highlight, QColor(228, 90, 43));
        p.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    });
}

} // namespace LOZ_SC_Space

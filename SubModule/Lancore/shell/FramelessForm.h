#pragma once
// The title-bar form that the sub-window host and the floating dialog host
// share (FramelessSubWin.ui), and the style properties set on it.
class QWidget;
class Ui_FramelessSubWin;

namespace LOZ_SC_Space {
namespace FramelessForm {

// Sets a bool property the style sheet reads and polishes the widget again.
void setStyleFlag(QWidget *w, const char *name, bool value);
// Mouse tracking on the host and every part of its form.
void trackMouse(QWidget *host, Ui_FramelessSubWin *ui);
// "is_activated" on the title bar, the content and the two labels.
void setActivated(Ui_FramelessSubWin *ui, bool activated);

} // namespace FramelessForm
} // namespace LOZ_SC_Space

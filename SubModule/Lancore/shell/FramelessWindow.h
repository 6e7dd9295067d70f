#pragma once
// Border dragging of the frameless windows (main windows and floating
// dialogs). The windows decide by a hit test which border band a point lies
// in; on Windows the system asks that test itself, elsewhere (xcb,
// offscreen) FramelessResizer watches the window's mouse events and resizes
// through the window system, or by hand where it cannot.
#include "common/LancoreExport.h"

#include <QByteArray>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;
class QWindow;

namespace LOZ_SC_Space {

// Border codes, the values of the Windows hit test.
enum FramelessHitCode : int {
    HitNone = 0,
    HitLeft = 10,
    HitRight = 11,
    HitTop = 12,
    HitTopLeft = 13,
    HitTopRight = 14,
    HitBottom = 15,
    HitBottomLeft = 16,
    HitBottomRight = 17,
};

namespace FramelessHit {
// A border code for a point relative to the window's frame.
using HitTestFn = std::function<int(QPoint posInFrame)>;
// Main window: 4-pixel bands, left 0..3, right (w-4, w], top 0..3,
// bottom (h-4, h]; a corner wins over its edges.
LANCORE_EXPORT int mainWindowCode(int x, int y, int width, int height);
// Floating dialog: 5-pixel bands, left 0..4, right (w-5, w+1), top 0..4,
// bottom (h-5, h+1); corners first.
LANCORE_EXPORT int dialogCode(int x, int y, int width, int height);
LANCORE_EXPORT Qt::Edges edges(int code);
LANCORE_EXPORT Qt::CursorShape cursor(int code);
// The geometry after dragging the border `code` by `delta` from `start`;
// the opposite border stays put and the size keeps within [min, max].
LANCORE_EXPORT QRect resized(const QRect &start, int code, QPoint delta, QSize min, QSize max);
// A window's nativeEvent: answers the Windows hit test with the window's
// border code; false (not handled) for anything else and on other systems.
LANCORE_EXPORT bool answerNativeHitTest(const QByteArray &eventType, void *message, long *result,
                                        const QWidget *window, const HitTestFn &hitTest);
} // namespace FramelessHit

class LANCORE_EXPORT FramelessResizer : public QObject
{
    Q_OBJECT
public:
    // The hit test answers a FramelessHitCode, HitNone where no border may
    // be dragged.
    using HitTestFn = FramelessHit::HitTestFn;

    FramelessResizer(QWidget *window, HitTestFn hitTest);

    // Watches the window's native window; run once it exists (on show).
    void attach();
    bool isResizing() const { return manualCode != HitNone; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showBorderCursor(int code);

    QWidget *window;
    HitTestFn hitTest;
    QWindow *handle = nullptr;
    int manualCode = HitNone;
    QPoint pressGlobal;
    QRect startGeometry;
    bool cursorShown = false;
};

} // namespace LOZ_SC_Space

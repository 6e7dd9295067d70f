#include "shell/FramelessWindow.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#ifdef Q_OS_WIN
#include <windows.h>
#include <windowsx.h>
#endif

namespace LOZ_SC_Space {

namespace FramelessHit {

namespace {
int codeOf(bool left, bool right, bool top, bool bottom)
{
    if (top && left)
        return HitTopLeft;
    if (top && right)
        return HitTopRight;
    if (bottom && left)
        return HitBottomLeft;
    if (bottom && right)
        return HitBottomRight;
    if (left)
        return HitLeft;
    if (right)
        return HitRight;
    if (top)
        return HitTop;
    if (bottom)
        return HitBottom;
    return HitNone;
}
} // namespace

int mainWindowCode(int x, int y, int width, int height)
{
    return codeOf(x >= 0 && x <= 3, x > width - 4 && x <= width, y >= 0 && y <= 3, y > height - 4 && y <= height);
}

int dialogCode(int x, int y, int width, int height)
{
    return codeOf(x >= 0 && x <= 4, x > width - 5 && x < width + 1, y >= 0 && y <= 4,
                  y > height - 5 && y < height + 1);
}

Qt::Edges edges(int code)
{
    switch (code) {
    case HitLeft: return Qt::LeftEdge;
    case HitRight: return Qt::RightEdge;
    case HitTop: return Qt::TopEdge;
    case HitBottom: return Qt::BottomEdge;
    case HitTopLeft: return Qt::TopEdge | Qt::LeftEdge;
    case HitTopRight: return Qt::TopEdge | Qt::RightEdge;
    case HitBottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case HitBottomRight: return Qt::BottomEdge | Qt::RightEdge;
    default: return Qt::Edges();
    }
}

Qt::CursorShape cursor(int code)
{
    switch (code) {
    case HitLeft:
    case HitRight: return Qt::SizeHorCursor;
    case HitTop:
    case HitBottom: return Qt::SizeVerCursor;
    case HitTopLeft:
    case HitBottomRight: return Qt::SizeFDiagCursor;
    case HitTopRight:
    case HitBottomLeft: return Qt::SizeBDiagCursor;
    default: return Qt::ArrowCursor;
    }
}

QRect resized(const QRect &start, int code, QPoint delta, QSize min, QSize max)
{
    const Qt::Edges e = edges(code);
    QRect r = start;
    if (e & Qt::LeftEdge) {
        const int w = qBound(min.width(), start.width() - delta.x(), max.width());
        r.setLeft(start.left() + start.width() - w);
    } else if (e & Qt::RightEdge) {
        r.setWidth(qBound(min.width(), start.width() + delta.x(), max.width()));
    }
    if (e & Qt::TopEdge) {
        const int h = qBound(min.height(), start.height() - delta.y(), max.height());
        r.setTop(start.top() + start.height() - h);
    } else if (e & Qt::BottomEdge) {
        r.setHeight(qBound(min.height(), start.height() + delta.y(), max.height()));
    }
    return r;
}

bool answerNativeHitTest(const QByteArray &eventType, void *message, long *result, const QWidget *window,
                         const HitTestFn &hitTest)
{
#ifdef Q_OS_WIN
    if (eventType != "windows_generic_MSG")
        return false;
    const MSG *msg = static_cast<const MSG *>(message);
    if (msg->message != WM_NCHITTEST)
        return false;
    const QPoint p(GET_X_LPARAM(msg->lParam) - window->frameGeometry().x(),
                   GET_Y_LPARAM(msg->lParam) - window->frameGeometry().y());
    const int code = hitTest(p);
    if (code == HitNone)
        return false;
    *result = code;
    return true;
#else
    // Elsewhere FramelessResizer follows the mouse on the native window.
    Q_UNUSED(eventType)
    Q_UNUSED(message)
    Q_UNUSED(result)
    Q_UNUSED(window)
    Q_UNUSED(hitTest)
    return false;
#endif
}

} // namespace FramelessHit

FramelessResizer::FramelessResizer(QWidget *w, HitTestFn test) : QObject(w), window(w), hitTest(std::move(test))
{
}

void FramelessResizer::attach()
{
    QWindow *h = window->windowHandle();
    if (!h || h == handle)
        return;
    if (handle)
        handle->removeEventFilter(this);
    handle = h;
    handle->installEventFilter(this);
}

void FramelessResizer::showBorderCursor(int code)
{
    if (code != HitNone) {
        window->setCursor(FramelessHit::cursor(code));
        cursorShown = true;
    } else if (cursorShown) {
        window->unsetCursor();
        cursorShown = false;
    }
}

bool FramelessResizer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != handle)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (manualCode != HitNone) {
            window->setGeometry(FramelessHit::resized(startGeometry, manualCode, me->globalPos() - pressGlobal,
                                                      window->minimumSize(), window->maximumSize()));
            return true;
        }
        if (me->buttons() == Qt::NoButton)
            showBorderCursor(hitTest(me->globalPos() - window->frameGeometry().topLeft()));
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() != Qt::LeftButton)
            return false;
        const int code = hitTest(me->globalPos() - window->frameGeometry().topLeft());
        if (code == HitNone)
            return false;
        // The window manager resizes where it can; otherwise follow the
        // pointer by hand until the button is released.
        if (!handle->startSystemResize(FramelessHit::edges(code))) {
            manualCode = code;
            pressGlobal = me->globalPos();
            startGeometry = window->geometry();
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (manualCode != HitNone) {
            manualCode = HitNone;
            return true;
        }
        return false;
    case QEvent::Leave:
        if (manualCode == HitNone)
            showBorderCursor(HitNone);
        return false;
    default:
        return false;
    }
}

} // namespace LOZ_SC_Space

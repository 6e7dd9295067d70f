/*
 * Puts exposed top-level windows on the screen's default colormap through a second xcb connection,
 * separate from Qt's. installDefaultColormaps opens that connection and hangs a filter on the
 * application; the filter owns the connection and so closes it when it is destroyed. On an expose
 * event, eventFilter passes the window to adopt, which reads its attributes and assigns the
 * colormap only where visual and colormap call for it. Both requests wait for the server's answer.
 */
#include "WindowColormap.h"

#include <QEvent>
#include <QGuiApplication>
#include <QVariant>
#include <QWindow>

#ifdef LAN_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

WindowColormaps::~WindowColormaps() = default;

namespace {

// The native window a window was last seen with, so that each is read once.
const char kAdoptedWindow[] = "lanColormapWindow";

#ifdef LAN_HAVE_XCB
class XcbColormaps : public WindowColormaps
{
public:
    XcbColormaps(xcb_connection_t *connection, const xcb_screen_t &screen)
        : c(connection), visual(screen.root_visual), colormap(screen.default_colormap)
    {
    }
    ~XcbColormaps() override { xcb_disconnect(c); }

    quint32 rootVisual() const override { return visual; }
    quint32 defaultColormap() const override { return colormap; }

    bool read(quint32 window, quint32 *windowVisual, quint32 *windowColormap) override
    {
        // Errors are taken with the reply: unread they would pile up in the
        // connection's queue, which nothing here empties.
        xcb_generic_error_t *error = nullptr;
        xcb_get_window_attributes_reply_t *reply =
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), &error);
        std::free(error);
        if (!reply)
            return false;
        *windowVisual = reply->visual;
        *windowColormap = reply->colormap;
        std::free(reply);
        return true;
    }

    bool assign(quint32 window, quint32 newColormap) override
    {
        const uint32_t value = newColormap;
        // The check waits for the server, so the change has been carried out or refused on return
        // instead of sitting in the output buffer.
        xcb_generic_error_t *error =
            xcb_request_check(c, xcb_change_window_attributes_checked(c, window, XCB_CW_COLORMAP, &value));
        std::free(error);
        return error == nullptr;
    }

private:
    xcb_connection_t *c;
    quint32 visual;
    quint32 colormap;
};
#endif

} // namespace

std::unique_ptr<WindowColormaps> openWindowColormaps(const QByteArray &displayName)
{
#ifdef LAN_HAVE_XCB
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(displayName.isEmpty() ? nullptr : displayName.constData(), &screenNumber);
    // xcb_connect does not return null on failure: it hands back a connection in an error state,
    // which still has to be disconnected.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return nullptr;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The display name picks the screen: ":0.1" gives 1, so the iterator takes one step. With rem
    // at 0 there is no such screen.
    for (int i = 0; it.rem && i < screenNumber; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        xcb_disconnect(c);
        return nullptr;
    }
    return std::make_unique<XcbColormaps>(c, *it.data);
#else
    Q_UNUSED(displayName);
    return nullptr;
#endif
}

QByteArray qtOptionValue(int argc, char **argv, const char *option)
{
    // Stopping before the last argument leaves one for the value, so a trailing "-display" counts
    // as not given. The first match wins.
    for (int i = 1; i < argc - 1; ++i) {
        QByteArray arg(argv[i]);
        if (arg.startsWith("--"))
            arg.remove(0, 1);
        if (arg == option)
            return QByteArray(argv[i + 1]);
    }
    return QByteArray();
}

QByteArray displayNameFromArguments(int argc, char **argv)
{
    const QByteArray given = qtOptionValue(argc, argv, "-display");
    // An empty value that was given is not null and is kept; openWindowColormaps then leaves the
    // choice to xcb.
    return given.isNull() ? qgetenv("DISPLAY") : given;
}

DefaultColormapFilter::DefaultColormapFilter(std::unique_ptr<WindowColormaps> displaySide, QObject *parent)
    : QObject(parent), display(std::move(displaySide))
{
}

DefaultColormapFilter::~DefaultColormapFilter() = default;

bool DefaultColormapFilter::eventFilter(QObject *watched, QEvent *event)
{
    // An exposed window is mapped, so the server knows it, whatever Qt's own
    // connection still holds back.
    if (event->type() == QEvent::Expose && watched->isWindowType()) {
        auto *window = static_cast<QWindow *>(watched);
        if (window->isTopLevel() && window->isExposed())
            adopt(window);
    }
    return false;
}

void DefaultColormapFilter::adopt(QWindow *window)
{
    const quint32 id = quint32(window->winId());
    // A window created anew (new flags, a new screen) has a new native one.
    if (!display || id == 0 || window->property(kAdoptedWindow).toUInt() == id)
        return;
    // Marked before the read, so a window whose read fails is not tried again at each expose.
    window->setProperty(kAdoptedWindow, id);
    quint32 visual = 0;
    quint32 colormap = 0;
    if (!display->read(id, &visual, &colormap))
        return;
    // The server refuses a colormap whose visual differs from the window's.
    if (visual != display->rootVisual() || colormap == display->defaultColormap())
        return;
    display->assign(id, display->defaultColormap());
}

void installDefaultColormaps(QGuiApplication &app, const QByteArray &displayName)
{
    // On other platforms winId is not an X window id.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    std::unique_ptr<WindowColormaps> display = openWindowColormaps(displayName);
    if (display)
        app.installEventFilter(new DefaultColormapFilter(std::move(display), &app));
}

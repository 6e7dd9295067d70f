#pragma once
// On X11, Qt gives each of its windows a colormap of its own, also for the
// screen's default visual. Grabs of the screen that honour per-window
// colormaps (xwd -root and tools built like it) read every window sharing
// such a colormap from the lowest of them, where the parts covered by the
// others are black: a dialog or message box above the main window came out
// all black. The terminal's windows of the default visual therefore take the
// screen's default colormap, which shows the same colours on a TrueColor
// screen and lets such grabs read them from the screen itself. Windows of
// another visual (the translucent login dialog) keep their own.
#include <QByteArray>
#include <QObject>

#include <memory>

class QGuiApplication;
class QWindow;

// The display's side of it.
class WindowColormaps
{
public:
    virtual ~WindowColormaps();
    virtual quint32 rootVisual() const = 0;
    virtual quint32 defaultColormap() const = 0;
    // False when the window cannot be read, e.g. it is gone.
    virtual bool read(quint32 window, quint32 *visual, quint32 *colormap) = 0;
    virtual bool assign(quint32 window, quint32 colormap) = 0;
};

// A connection of its own to the display, or none when it cannot be opened
// (or the build has no X11 support).
std::unique_ptr<WindowColormaps> openWindowColormaps(const QByteArray &displayName);

// The value after a Qt option of the command line ("-display", "-platform",
// also written with two dashes); null when it is not given. To be read
// before QApplication takes the options away.
QByteArray qtOptionValue(int argc, char **argv, const char *option);

// The display Qt's X11 plug-in opens: the one a "-display" argument names,
// else $DISPLAY.
QByteArray displayNameFromArguments(int argc, char **argv);

// An application event filter that gives every top-level window of the
// default visual the default colormap when it is exposed, once per native
// window.
class DefaultColormapFilter : public QObject
{
public:
    explicit DefaultColormapFilter(std::unique_ptr<WindowColormaps> display, QObject *parent = nullptr);
    ~DefaultColormapFilter() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void adopt(QWindow *window);

    std::unique_ptr<WindowColormaps> display;
};

// Installs the filter on the application when it runs on X11.
void installDefaultColormaps(QGuiApplication &app, const QByteArray &displayName);

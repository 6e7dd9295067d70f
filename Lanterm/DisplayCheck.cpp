#include "DisplayCheck.h"

#include "WindowColormap.h"

#include <QRegularExpression>

QByteArray qtPlatformChoice(int argc, char **argv)
{
    const QByteArray given = qtOptionValue(argc, argv, "-platform");
    if (!given.isNull())
        return given;
    const QByteArray env = qgetenv("QT_QPA_PLATFORM");
    if (!env.isEmpty())
        return env;
    // Qt's own rule for its default.
    if (qgetenv("XDG_SESSION_TYPE") == "wayland") {
        const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP").toLower() + qgetenv("XDG_SESSION_DESKTOP").toLower();
        if (!desktop.contains("gnome"))
            return QByteArrayLiteral("wayland");
    }
    return QByteArrayLiteral("xcb");
}

bool choiceNeedsX11(const QByteArray &choice)
{
    bool any = false;
    for (const QByteArray &entry : choice.split(';')) {
        const int options = entry.indexOf(':');
        const QByteArray name = (options < 0 ? entry : entry.left(options)).trimmed();
        if (name.isEmpty())
            continue;
        // Any other platform (offscreen, Wayland, a frame buffer) is Qt's to try.
        if (name != "xcb")
            return false;
        any = true;
    }
    return any;
}

QByteArray noDisplayAdvice(const QByteArray &command)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./+-]+$"));
    QByteArray shown = command;
    if (!plain.match(QString::fromLatin1(shown)).hasMatch())
        shown = '\'' + shown.replace('\'', "'\\''") + '\'';
    return QByteArrayLiteral("No display found: start it under a virtual display with: apt-get install -y xvfb && "
                             "xvfb-run -a -s '-screen 0 1600x900x24' ")
           + shown;
}

QByteArray missingDisplayAdvice(int argc, char **argv)
{
    if (!choiceNeedsX11(qtPlatformChoice(argc, argv)))
        return QByteArray();
    if (openWindowColormaps(displayNameFromArguments(argc, argv)))
        return QByteArray();
    return noDisplayAdvice(argc > 0 && argv[0] && *argv[0] ? QByteArray(argv[0]) : QByteArrayLiteral("./Lanterm"));
}

#pragma once
// Whether the terminal can open its windows, asked before the application
// object exists: Qt's X11 plug-in aborts the process when it cannot reach
// its display, which would leave a crash report and tell the next start of
// an error that was none.
#include <QByteArray>

// The platforms Qt will try, in order: a "-platform" argument, else
// $QT_QPA_PLATFORM, else its default (X11, or Wayland in a Wayland session
// other than GNOME's). Entries are separated by ';' and may carry options
// after ':'.
QByteArray qtPlatformChoice(int argc, char **argv);

// True when every platform of the choice is X11, so that the start needs
// an X display.
bool choiceNeedsX11(const QByteArray &choice);

// The advice printed when no display can be reached (the line tools/run
// prints), naming the command as the user ran it, quoted for a shell.
QByteArray noDisplayAdvice(const QByteArray &command);

// Empty when the start may go on; else the advice, for a start that needs
// an X display it cannot open.
QByteArray missingDisplayAdvice(int argc, char **argv);

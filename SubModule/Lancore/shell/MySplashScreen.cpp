/*
 * Leaves the drawing to QSplashScreen and adds a slot that forces a redraw.
 */
#include "shell/MySplashScreen.h"

#include <QProgressBar>

MySplashScreen::MySplashScreen(const QPixmap &pixmap)
    : QSplashScreen(pixmap)
{
}

MySplashScreen::~MySplashScreen() = default;

void MySplashScreen::setProgress(int value)
{
    if (progressBar)
        progressBar->setValue(value);
}

void MySplashScreen::progressChanged(int)
{
    // Paints at once; update() would wait for the event loop.
    repaint();
}

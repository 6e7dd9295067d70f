#pragma once
#include "common/LancoreExport.h"

#include <QSplashScreen>

class QProgressBar;

// Start-up picture shown while the program prepares the login.
class LANCORE_EXPORT MySplashScreen : public QSplashScreen
{
    Q_OBJECT
public:
    explicit MySplashScreen(const QPixmap &pixmap);
    ~MySplashScreen() override;

    // Without a progress bar there is nothing to move.
    void setProgress(int value);

public slots:
    void progressChanged(int value);

private:
    QProgressBar *progressBar = nullptr;
};

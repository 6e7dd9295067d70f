#include "shell/WebLink.h"

#include <QDebug>
#include <QDesktopServices>
#include <QUrl>

namespace LOZ_SC_Space {

bool isWebLink(const QString &link)
{
    const QUrl url(link.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool openWebLink(const QString &link)
{
    if (!isWebLink(link)) {
        qDebug() << "link not opened:" << link;
        return false;
    }
    QDesktopServices::openUrl(QUrl(link.trimmed(), QUrl::TolerantMode));
    return true;
}

} // namespace LOZ_SC_Space

// The notice files the updater downloads into "data/misc" (GBK): the
// announcements, the important notices and the exchange rate.
#include "shell/WindowManager.h"
#include "shell/ProgramIni.h"

#include <QDebug>
#include <QUrl>

#include <cmath>

namespace LOZ_SC_Space {

namespace {

// Counts come from downloaded files; never trust them beyond this.
const int kMaxNotices = 1000;

std::unique_ptr<QSettings> openMisc(const char *file)
{
    return openProgramIni(QStringLiteral("data/misc/") + QLatin1String(file), "GBK");
}

// Links are opened by the desktop when clicked: only web addresses.
bool isWebLink(const QString &link)
{
    const QUrl url(link.trimmed());
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

void WindowManager::initAnnouncement()
{
    auto settings = openMisc("announcement.ini");
    QSettings &s = *settings;
    const int count = qBound(0, s.value(QStringLiteral("ANNcount/count"), 0).toInt(), kMaxNotices);
    for (int i = 1; i <= count; ++i) {
        s.beginGroup(QStringLiteral("ANN") + QString::number(i));
        const QString title = s.value(QStringLiteral("title")).toString();
        const QString link = s.value(QStringLiteral("link")).toString();
        s.endGroup();
        if (title.isEmpty() || link.isEmpty())
            continue;
        if (!isWebLink(link)) {
            qDebug() << "announcement link skipped:" << link;
            continue;
        }
        listAnnouncement.append(qMakePair(title, link));
    }
}

void WindowManager::initAlertInfo()
{
    auto settings = openMisc("alertinfo.ini");
    QSettings &s = *settings;
    s.beginGroup(QStringLiteral("GeneralInfo"));
    const int total = s.value(QStringLiteral("TotalCount"), 0).toInt();
    s.endGroup();
    // More notices than groups present would only add empty records.
    const int count = qBound(0, total, kMaxNotices);
    vecAlertInfo.clear();
    vecAlertInfo.resize(count);
    for (int i = 1; i <= count; ++i) {
        AlertInfoField &a = vecAlertInfo[i - 1];
        s.beginGroup(QStringLiteral("AlertInfo") + QString::number(i));
        a.UpdateTime = s.value(QStringLiteral("UpdateTime")).toString();
        a.Title = s.value(QStringLiteral("Title")).toString();
        a.Content = s.value(QStringLiteral("Content")).toString().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
        s.endGroup();
    }
}

void WindowManager::initFXRate()
{
    auto settings = openMisc("fxrate.ini");
    QSettings &s = *settings;
    s.beginGroup(QStringLiteral("FXRateInfo"));
    FXRateInfoField read;
    read.AnnouncementDate = s.value(QStringLiteral("AnnouncementDate")).toString();
    read.BidRate = s.value(QStringLiteral("BidRate"), 0.0).toDouble();
    read.OfferRate = s.value(QStringLiteral("OfferRate"), 0.0).toDouble();
    read.DownloadDate = s.value(QStringLiteral("DownloadDate")).toString();
    read.DownloadTime = s.value(QStringLiteral("DownloadTime")).toString();
    s.endGroup();

    if (read.AnnouncementDate < fxRateInfo.AnnouncementDate)
        return;
    // A rate from a downloaded file: only a finite, positive one is taken.
    if (!(read.BidRate > 1e-5 && read.OfferRate > 1e-5) || !std::isfinite(read.BidRate) ||
        !std::isfinite(read.OfferRate))
        return;
    fxRateInfo = read;
    qDebug() << QStringLiteral("[FXRate] Date:%1, Bid:%2, Offer:%3")
                    .arg(read.AnnouncementDate, QString::number(read.BidRate, 'g'), QString::number(read.OfferRate, 'g'));
}

} // namespace LOZ_SC_Space

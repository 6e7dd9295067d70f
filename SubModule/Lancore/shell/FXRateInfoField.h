#pragma once

#include <QString>

namespace LOZ_SC_Space {

// The Hong Kong connect exchange rate of "data/misc/fxrate.ini".
struct FXRateInfoField
{
    QString AnnouncementDate; // "yyyyMMdd", compared as text
    double BidRate = 0.0;
    double OfferRate = 0.0;
    QString DownloadDate;
    QString DownloadTime;
};

} // namespace LOZ_SC_Space

#pragma once
// Product settings of this build: the web addresses the terminal shows.
#include "common/LancoreExport.h"

#include <QList>
#include <QPair>
#include <QString>

namespace LOZ_SC_Space {

class LANCORE_EXPORT ProductInfo
{
public:
    // The broker's web host of the built-in notices.
    static QString brokerWebHost();
    // The maker's web site of the about box.
    static QString makerWebSite();
    // The (title, link) notices the marquee shows when no announcement
    // file was downloaded.
    static QList<QPair<QString, QString>> defaultAnnouncements();
};

} // namespace LOZ_SC_Space

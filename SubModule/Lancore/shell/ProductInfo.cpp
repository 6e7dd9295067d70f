/*
 * Supplies fixed web addresses and builds the built-in notice links on the broker host, so
 * changing that host moves both links.
 */
#include "shell/ProductInfo.h"

namespace LOZ_SC_Space {

QString ProductInfo::brokerWebHost()
{
    return QStringLiteral("https://www.yuancheng-sec.example");
}

QString ProductInfo::makerWebSite()
{
    return QStringLiteral("https://www.lanterm.example");
}

QList<QPair<QString, QString>> ProductInfo::defaultAnnouncements()
{
    const QString host = brokerWebHost();
    // The paths begin with a slash, so the host must end without one.
    return {
        qMakePair(QStringLiteral("证券交易及相关业务费用公示"), host + QStringLiteral("/www/html/ywzy/qt-19.html")),
        qMakePair(QStringLiteral("远澄证券对外展业信息系统公示"), host + QStringLiteral("/www/static/externalsysterm.html")),
    };
}

} // namespace LOZ_SC_Space

#include "login/LoginPictures.h"

#include <QBoxLayout>
#include <QDebug>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPixmap>

namespace LOZ_SC_Space {

namespace {

// The list file is the broker's; a name must stay inside the picture folder.
bool isPlainImageName(const QString &name)
{
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String(".."));
}

// Larger than any picture list; a bigger file is not read.
constexpr qint64 kMaxListBytes = 1 << 20;

} // namespace

ImageLinkList readLoginImageLinks(const QString &programDir)
{
    ImageLinkList links;
    QFile file(programDir + QStringLiteral("/image/image.json"));
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxListBytes) {
        qDebug() << "couldn't open Cols JSON";
        return links;
    }
    const QByteArray data = file.readAll();
    file.close();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "json error!";
        return links;
    }
    const QJsonObject top = doc.object();
    if (!top.contains(QStringLiteral("LoginDlgImage")))
        return links;
    const QJsonArray pictures = top.value(QStringLiteral("LoginDlgImage")).toArray();
    for (const QJsonValue &v : pictures) {
        const QJsonObject picture = v.toObject();
        const QString image = picture.value(QStringLiteral("image")).toString();
        if (!isPlainImageName(image)) {
            qDebug() << "login picture name refused:" << image;
            continue;
        }
        links.append(qMakePair(programDir + QStringLiteral("/image/") + image,
                               picture.value(QStringLiteral("link")).toString()));
    }
    return links;
}

ImageViewLabel *showLoginImage(QWidget *dialog, QLabel *pictureLabel, QBoxLayout *pictureLayout,
                               ImageLinkList imageLinks, const QString &programDir)
{
    for (auto it = imageLinks.begin(); it != imageLinks.end();) {
        if (QImage(it->first).isNull())
            it = imageLinks.erase(it);
        else
            ++it;
    }
    if (imageLinks.isEmpty()) {
        pictureLabel->setFixedSize(260, 260);
        const QPixmap picture(programDir + QStringLiteral("/image/Default.png"));
        if (!picture.isNull())
            pictureLabel->setPixmap(picture.scaled(pictureLabel->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation));
        return nullptr;
    }
    pictureLabel->setFixedSize(260, 275);
    pictureLabel->hide();
    auto *carousel = new ImageViewLabel(dialog, pictureLabel->width());
    carousel->setImageLinks(imageLinks);
    pictureLayout->addWidget(carousel);
    return carousel;
}

} // namespace LOZ_SC_Space

#include "login/ImageViewLabel.h"

#include <QButtonGroup>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPushButton>
#include <QSequentialAnimationGroup>
#include <QTimer>
#include <QUrl>
#include <QVariantAnimation>

ImageViewLabel::ImageViewLabel(QWidget *parent, int w) : QLabel(parent)
{
    setFixedSize(w, w + 14); // a square picture with a band for the dots

    _btnGroup = new QButtonGroup(this);
    connect(_btnGroup, &QButtonGroup::idClicked, this, &ImageViewLabel::onbuttonClicked);

    _animGroup = new QParallelAnimationGroup(this);
    _animImage = new QVariantAnimation(this);
    _animImage->setDuration(400);
    _animImage->setEasingCurve(QEasingCurve::OutCirc);
    connect(_animImage, &QVariantAnimation::valueChanged, this, &ImageViewLabel::onImagevalueChanged);

    auto *dots = new QSequentialAnimationGroup(this);
    _animBtnShrink = new QVariantAnimation(this);
    _animBtnShrink->setEasingCurve(QEasingCurve::OutCubic);
    connect(_animBtnShrink, &QVariantAnimation::valueChanged, this, &ImageViewLabel::onBtnShrikvalueChanged);
    _animBtnShrink->setDuration(50);
    _animBtnExpand = new QVariantAnimation(this);
    _animBtnExpand->setEasingCurve(QEasingCurve::OutCubic);
    connect(_animBtnExpand, &QVariantAnimation::valueChanged, this, &ImageViewLabel::onBtnExpvalueChanged);
    _animBtnExpand->setDuration(200);
    dots->addAnimation(_animBtnShrink);
    dots->addAnimation(_animBtnExpand);
    _animGroup->addAnimation(_animImage);
    _animGroup->addAnimation(dots);

    _switchBtnsWidget = new QWidget(this);
    _switchBtnsWidget->setObjectName(QStringLiteral("horizontalLayout_switchBtns"));
    _switchBtnsLayout = new QHBoxLayout(_switchBtnsWidget);
    _switchBtnsLayout->setSpacing(_dotSize);
    _switchBtnsLayout->setContentsMargins(0, 0, 0, 0);
    // The dialog's left side lays out right to left; the dots must not.
    setLayoutDirection(Qt::LeftToRight);

    _timer = new QTimer(this);
    _timer->setInterval(_interval);
    connect(_timer, &QTimer::timeout, this, &ImageViewLabel::onImageShowTimeOut);
    _timer->start();

    setCursor(Qt::PointingHandCursor);
}

ImageViewLabel::~ImageViewLabel() = default;

void ImageViewLabel::setImageLinks(const ImageLinkList &imageLinks)
{
    _switchBtnsLayout->addStretch();
    _imageLinks = imageLinks;
    _scaled.clear();
    _scaledSize = QSize();
    for (int i = 0; i < _imageLinks.size(); ++i) {
        auto *dot = new QPushButton(_switchBtnsWidget);
        dot->setCursor(Qt::PointingHandCursor);
        dot->setFixedSize(_dotSize, _dotSize);
        dot->setStyleSheet(QStringLiteral("QPushButton{border-width:0px; border-radius: %1px;}").arg(_dotSize / 2));
        _btnGroup->addButton(dot, i);
        _switchBtnsLayout->addWidget(dot);
    }
    _switchBtnsLayout->addStretch();
    if (QAbstractButton *current = _btnGroup->button(_curIndex))
        current->setFixedWidth(_dotActiveWidth);
    update();
}

bool ImageViewLabel::isOpenableLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void ImageViewLabel::onImagevalueChanged(QVariant variant)
{
    _offset = variant.toInt();
    update();
}

void ImageViewLabel::onBtnExpvalueChanged(QVariant variant)
{
    if (QAbstractButton *current = _btnGroup->button(_curIndex))
        current->setFixedWidth(variant.toInt());
}

void ImageViewLabel::onBtnShrikvalueChanged(QVariant variant)
{
    const QList<QAbstractButton *> dots = _btnGroup->buttons();
    for (QAbstractButton *dot : dots) {
        if (_btnGroup->id(dot) != _curIndex && dot->width() > _dotSize)
            dot->setFixedWidth(variant.toInt());
    }
}

void ImageViewLabel::onbuttonClicked(int index)
{
    const int count = _imageLinks.size();
    if (index == _curIndex || count == 0)
        return;
    if (index < 0)
        index = count - 1;
    _preIndex = _curIndex;
    _curIndex = index < count ? index : 0;

    if (_preIndex < _curIndex) {
        _animImage->setStartValue(0);
        _animImage->setEndValue(-width());
        _isBackward = false;
    } else {
        _animImage->setStartValue(0);
        _animImage->setEndValue(width());
        _isBackward = true;
    }
    _animBtnShrink->setStartValue(_dotActiveWidth);
    _animBtnShrink->setEndValue(_dotSize);
    _animBtnExpand->setStartValue(_dotSize);
    _animBtnExpand->setEndValue(_dotActiveWidth);

    // A manual switch gives the new picture its full period.
    _timer->start(_interval);
    _animGroup->start();
}

void ImageViewLabel::onImageShowTimeOut()
{
    if (_imageLinks.size() >= 2)
        onbuttonClicked(_curIndex + 1);
}

const QPixmap &ImageViewLabel::scaledPicture(int index, const QSize &size)
{
    if (size != _scaledSize || _scaled.size() != _imageLinks.size()) {
        _scaled = QVector<QPixmap>(_imageLinks.size());
        _scaledSize = size;
    }
    QPixmap &pic = _scaled[index];
    if (pic.isNull()) {
        const QPixmap original(_imageLinks.at(index).first);
        if (!original.isNull())
            pic = original.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return pic;
}

void ImageViewLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    const int count = _imageLinks.size();
    if (_preIndex < 0 || _preIndex >= count || _curIndex < 0 || _curIndex >= count)
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const int w = width();
    const int h = height() - _dotSize - 6;
    const QSize size(w, h);
    painter.drawPixmap(_offset, 0, scaledPicture(_preIndex, size));
    const int x = _isBackward ? _offset - w : w + _offset;
    painter.drawPixmap(x, 0, scaledPicture(_curIndex, size));
}

void ImageViewLabel::resizeEvent(QResizeEvent *event)
{
    _switchBtnsWidget->setGeometry(12, height() - _dotSize - 1, width() - 24, _dotSize);
    _switchBtnsWidget->setCursor(Qt::ArrowCursor);
    QLabel::resizeEvent(event);
}

void ImageViewLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->pos().y() >= width())
        return;
    if (_curIndex < 0 || _curIndex >= _imageLinks.size())
        return;
    const QString &link = _imageLinks.at(_curIndex).second;
    if (link.size() > 3 && isOpenableLink(link))
        QDesktopServices::openUrl(QUrl(link, QUrl::StrictMode));
}

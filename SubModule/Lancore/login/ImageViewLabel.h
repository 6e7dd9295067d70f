#pragma once
// The login dialog's picture carousel: slides from picture to picture, one
// dot per picture below, and opens a picture's link when it is clicked.
#include <QLabel>
#include <QList>
#include <QPair>
#include <QPixmap>
#include <QString>
#include <QVariant>
#include <QVector>

class QButtonGroup;
class QHBoxLayout;
class QParallelAnimationGroup;
class QTimer;
class QVariantAnimation;

// (picture path, link) pairs in display order.
using ImageLinkList = QList<QPair<QString, QString>>;

class ImageViewLabel : public QLabel
{
    Q_OBJECT
public:
    ImageViewLabel(QWidget *parent, int w);
    ~ImageViewLabel() override;

    void setImageLinks(const ImageLinkList &imageLinks);

    int currentIndex() const { return _curIndex; }
    int previousIndex() const { return _preIndex; }
    bool isBackward() const { return _isBackward; }

    // Only http and https links with a host are opened; anything else
    // (local files, other schemes, malformed text) could run or reveal
    // something outside the browser.
    static bool isOpenableLink(const QString &link);

public slots:
    void onImagevalueChanged(QVariant variant);
    void onBtnExpvalueChanged(QVariant variant);
    void onBtnShrikvalueChanged(QVariant variant);
    void onbuttonClicked(int index);
    void onImageShowTimeOut();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int _offset = 0;
    int _curIndex = 0;
    int _preIndex = 0;
    bool _isBackward = true;
    int _interval = 5000;
    int _dotSize = 8;
    int _dotActiveWidth = 20;
    QButtonGroup *_btnGroup = nullptr;
    QParallelAnimationGroup *_animGroup = nullptr;
    QVariantAnimation *_animImage = nullptr;
    QVariantAnimation *_animBtnExpand = nullptr;
    QVariantAnimation *_animBtnShrink = nullptr;
    QWidget *_switchBtnsWidget = nullptr;
    QHBoxLayout *_switchBtnsLayout = nullptr;
    QTimer *_timer = nullptr;
    ImageLinkList _imageLinks;

    // Pictures scaled to the picture area, made again when its size changes.
    const QPixmap &scaledPicture(int index, const QSize &size);
    QVector<QPixmap> _scaled;
    QSize _scaledSize;
};

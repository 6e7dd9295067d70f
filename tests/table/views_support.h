#pragma once
// Small helpers shared by the view and delegate tests.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace viewstest {

inline bool near(const QColor &a, const QColor &b, int tol = 6)
{
    return qAbs(a.red() - b.red()) <= tol && qAbs(a.green() - b.green()) <= tol && qAbs(a.blue() - b.blue()) <= tol;
}

// Counts pixels close to `c`.
inline int countColour(const QImage &img, const QColor &c, int tol = 40)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (near(img.pixelColor(x, y), c, tol))
                ++n;
    return n;
}

// Paints one cell of `view` with `delegate` into an image of the cell size.
template <class Delegate>
QImage paintCell(Delegate &delegate, QTableView &view, const QModelIndex &index, bool selected = false,
                 QSize size = QSize(120, 30))
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(QColor(90, 90, 200));
    QStyleOptionViewItem opt;
    opt.initFrom(&view);
    opt.widget = &view;
    opt.rect = QRect(QPoint(0, 0), size);
    opt.showDecorationSelected = true; // as QTableView sets it
    opt.state |= QStyle::State_Enabled;
    if (selected)
        opt.state |= QStyle::State_Selected;
    opt.font.setPointSize(20);
    opt.font.setBold(true);
    QPainter p(&img);
    delegate.paint(&p, opt, index);
    p.end();
    return img;
}

} // namespace viewstest

#pragma once
// Small helpers shared by the view and delegate tests.
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleFactory>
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

// Records what a delegate hands to the style: the item options of the base
// painting and the check indicators. Set it on the view passed to paintCell.
class RecordingStyle : public QProxyStyle
{
public:
    explicit RecordingStyle(bool selectionInPanel = true)
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), selectionInPanel(selectionInPanel)
    {
    }
    mutable QVector<QStyleOptionViewItem> items;      // CE_ItemViewItem
    mutable QVector<QStyleOptionViewItem> indicators; // PE_IndicatorItemViewItemCheck

    void drawControl(ControlElement el, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        if (el == CE_ItemViewItem)
            if (auto *v = qstyleoption_cast<const QStyleOptionViewItem *>(opt))
                items << *v;
        QProxyStyle::drawControl(el, opt, p, w);
    }
    void drawPrimitive(PrimitiveElement el, const QStyleOption *opt, QPainter *p, const QWidget *w) const override
    {
        if (el == PE_IndicatorItemViewItemCheck)
            if (auto *v = qstyleoption_cast<const QStyleOptionViewItem *>(opt))
                indicators << *v;
        QProxyStyle::drawPrimitive(el, opt, p, w);
    }
    // The item panel paints the whole selected cell, as most desktop styles do.
    int styleHint(StyleHint hint, const QStyleOption *opt, const QWidget *w, QStyleHintReturn *ret) const override
    {
        if (hint == SH_ItemView_ShowDecorationSelected && selectionInPanel)
            return 1;
        return QProxyStyle::styleHint(hint, opt, w, ret);
    }

private:
    bool selectionInPanel;
};

} // namespace viewstest

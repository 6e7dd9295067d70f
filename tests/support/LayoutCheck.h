#pragma once
// What a reader sees of a laid-out widget tree, in the font and style in
// use: texts of buttons, labels, tabs and input boxes cut by their widgets,
// and widgets drawn over one another or beyond their parent; number boxes
// without the field their refusals name. Each fault is one line naming the
// widget by its path of object names.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QHeaderView>
#include <QThread>
#include <QToolButton>
#include <QWidget>

#include <optional>
#include <vector>

namespace lantest {

// The last few object names (class names where a widget has none) from the
// root down to a widget.
inline QString widgetPath(const QWidget *w, const QWidget *root)
{
    QStringList parts;
    for (const QWidget *p = w; p && p != root; p = p->parentWidget()) {
        const QString name = p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                        : p->objectName();
        parts.prepend(name);
        if (parts.size() == 3)
            break;
    }
    return parts.join(QLatin1Char('/'));
}

// Table columns ("table object name/column title") whose widths are given
// as they are, cut text or not: a test names them, the checks pass them by.
inline QSet<QString> &givenColumnWidths()
{
    static QSet<QString> columns;
    return columns;
}

namespace layoutdetail {

inline bool widthGiven(const QTableView *view, int column)
{
    return givenColumnWidths().contains(view->objectName() + QLatin1Char('/')
                                        + view->model()->headerData(column, Qt::Horizontal).toString());
}

// Only what the root's window shows: not the root's own pop-ups and dialogs.
inline bool shownIn(const QWidget *w, const QWidget *root)
{
    for (const QWidget *p = w; p && p != root; p = p->parentWidget())
        if (p->isWindow())
            return false;
    return w->isVisibleTo(root);
}

struct TabBarAccess : QTabBar
{
    using QTabBar::tabSizeHint;
};

struct HeaderAccess : QHeaderView
{
    using QHeaderView::initStyleOption;
};

// The columns shown, left to right.
inline QList<int> shownColumns(const QTableView *view)
{
    QList<int> columns;
    const QHeaderView *h = view->horizontalHeader();
    for (int v = 0; v < h->count(); ++v)
        if (!h->isSectionHidden(h->logicalIndex(v)))
            columns << h->logicalIndex(v);
    return columns;
}

// A header title wider than the room its section leaves for it is drawn
// cut, whatever room the table has.
inline void checkHeader(QTableView *view, const QWidget *root, QStringList &faults)
{
    QHeaderView *h = view->horizontalHeader();
    if (!h->isVisible() || !view->model())
        return;
    auto init = &HeaderAccess::initStyleOption;
    for (const int c : shownColumns(view)) {
        QStyleOptionHeader opt;
        (h->*init)(&opt);
        opt.section = c;
        opt.text = view->model()->headerData(c, Qt::Horizontal).toString();
        opt.rect = QRect(0, 0, h->sectionSize(c), h->height());
        if (opt.text.trimmed().isEmpty() || widthGiven(view, c))
            continue;
        const QRect label = h->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, h);
        const int need = h->fontMetrics().horizontalAdvance(opt.text);
        if (label.width() < need)
            faults << QStringLiteral("%1 header \"%2\" needs %3 px, has %4")
                          .arg(widgetPath(view, root), opt.text)
                          .arg(need)
                          .arg(label.width());
    }
}

// Cells of the rows in sight drawn cut ("…") while the table has the room
// to show them whole beside its other columns.
inline void checkCellsWithRoom(QTableView *view, const QWidget *root, QStringList &faults)
{
    const QList<int> columns = shownColumns(view);
    if (columns.isEmpty() || view->model()->rowCount() == 0)
        return;
    const bool stretched = view->horizontalHeader()->stretchLastSection();
    int used = 0;
    QStringList cut;
    for (const int c : columns) {
        const int need = static_cast<const QAbstractItemView *>(view)->sizeHintForColumn(c);
        const int has = view->columnWidth(c);
        used += (stretched && c == columns.last()) ? need : qMax(has, need);
        if (has < need && !widthGiven(view, c))
            cut << QStringLiteral("%1 (%2 of %3 px)")
                       .arg(view->model()->headerData(c, Qt::Horizontal).toString())
                       .arg(has)
                       .arg(need);
    }
    if (!cut.isEmpty() && used <= view->viewport()->width())
        faults << QStringLiteral("%1 cuts %2 with room to spare").arg(widgetPath(view, root), cut.join(QStringLiteral(", ")));
}

inline QString sizeText(QSize s)
{
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

// The empty part of a text's line above and below its ink: a widget may
// cut that much of the line without cutting the text.
inline int lineSlack(const QWidget *w, const QString &text)
{
    if (text.contains(QLatin1Char('\n')))
        return 0;
    const QFontMetrics fm = w->fontMetrics();
    return qMax(0, fm.size(Qt::TextSingleLine, text).height() - fm.tightBoundingRect(text).height());
}

// The classes' own size hints: a subclass's hint may leave the text out.
inline QSize textHint(QWidget *w)
{
    if (auto *b = qobject_cast<QCheckBox *>(w))
        return b->QCheckBox::sizeHint();
    if (auto *b = qobject_cast<QRadioButton *>(w))
        return b->QRadioButton::sizeHint();
    if (auto *b = qobject_cast<QToolButton *>(w))
        return b->QToolButton::sizeHint();
    if (auto *b = qobject_cast<QPushButton *>(w))
        return b->QPushButton::sizeHint();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->QLabel::sizeHint();
    return w->sizeHint();
}

inline void checkText(QWidget *w, const QWidget *root, QStringList &faults)
{
    auto tooSmall = [&](const QString &text, QSize need, QSize has) {
        if (has.width() < need.width() || has.height() < need.height())
            faults << QStringLiteral("%1 \"%2\" needs %3, has %4")
                          .arg(widgetPath(w, root), text, sizeText(need), sizeText(has));
    };
    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        if (b->text().trimmed().isEmpty())
            return;
        QSize need = textHint(b) - QSize(0, lineSlack(b, b->text()));
        // A tool button's hint keeps a blank's width free on either side of
        // its text, room it draws the text into when it has to.
        if (qobject_cast<QToolButton *>(b))
            need.rwidth() -= 2 * b->fontMetrics().horizontalAdvance(QLatin1Char(' '));
        tooSmall(b->text(), need, b->size());
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        // Labels made to end a long text in "…" are left to do so.
        if (l->text().trimmed().isEmpty() || !l->pixmap(Qt::ReturnByValue).isNull() || l->movie()
            || l->inherits("LOZ_SC_Space::ElidedLabel"))
            return;
        if (l->wordWrap())
            tooSmall(l->text(), QSize(0, l->heightForWidth(l->width())), l->size());
        else
            tooSmall(l->text(), textHint(l) - QSize(0, lineSlack(l, l->text())), l->size());
    } else if (auto *s = qobject_cast<QAbstractSpinBox *>(w)) {
        // A box shows its whole value, never a cut part of it.
        const auto *edit = s->findChild<QLineEdit *>();
        if (!edit || s->text().isEmpty())
            return;
        const QMargins m = edit->textMargins();
        const int room = edit->contentsRect().width() - m.left() - m.right() - 4; // the edit's own margins
        const int need = s->fontMetrics().horizontalAdvance(s->text());
        if (room < need)
            faults << QStringLiteral("%1 \"%2\" needs %3 px of text room, has %4")
                          .arg(widgetPath(w, root), s->text())
                          .arg(need)
                          .arg(room);
    } else if (auto *view = qobject_cast<QTableView *>(w)) {
        const QAbstractItemModel *model = view->model();
        if (!model)
            return;
        checkHeader(view, root, faults);
        checkCellsWithRoom(view, root, faults);
        // Without a scroll bar, rows and columns out of sight cannot be reached.
        if (view->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && model->rowCount() > 0) {
            int last = model->rowCount() - 1;
            while (last > 0 && view->isRowHidden(last))
                --last;
            const int bottom = view->rowViewportPosition(last) + view->rowHeight(last);
            if (bottom > view->viewport()->height())
                faults << QStringLiteral("%1 shows its rows in %2 px, has %3")
                              .arg(widgetPath(w, root))
                              .arg(bottom)
                              .arg(view->viewport()->height());
        }
        // (A stretched last column ends at the edge exactly when it has room.)
        if (view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && model->columnCount() > 0) {
            int last = model->columnCount() - 1;
            while (last > 0 && view->isColumnHidden(last))
                --last;
            if (widthGiven(view, last))
                return;
            const int right = view->columnViewportPosition(last) + view->columnWidth(last);
            if (right > view->viewport()->width())
                faults << QStringLiteral("%1 shows its columns in %2 px, has %3")
                              .arg(widgetPath(w, root))
                              .arg(right)
                              .arg(view->viewport()->width());
        }
    } else if (auto *bar = qobject_cast<QTabBar *>(w)) {
        auto hint = &TabBarAccess::tabSizeHint;
        for (int i = 0; i < bar->count(); ++i) {
            const QRect r = bar->tabRect(i);
            if (!bar->isTabVisible(i) || !bar->rect().intersects(r))
                continue;
            const QSize need = (bar->*hint)(i) - QSize(0, lineSlack(bar, bar->tabText(i)));
            if (r.width() < need.width() || r.height() < need.height())
                faults << QStringLiteral("%1 tab \"%2\" needs %3, has %4")
                              .arg(widgetPath(w, root), bar->tabText(i), sizeText(need), sizeText(r.size()));
        }
    }
}

// Containers whose children Qt itself places over one another or beyond
// their edges (scroll areas, stacks, tab pages, splitters, composite boxes).
inline bool placesOwnChildren(const QWidget *w)
{
    return qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const QStackedWidget *>(w)
           || qobject_cast<const QTabWidget *>(w) || qobject_cast<const QSplitter *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QMdiSubWindow *>(w)
           || qobject_cast<const QTabBar *>(w) || w->inherits("QComboBox") || w->inherits("QCalendarWidget");
}

inline bool isScrollViewport(const QWidget *w)
{
    const auto *area = w->parentWidget() ? qobject_cast<const QAbstractScrollArea *>(w->parentWidget()) : nullptr;
    return area && area->viewport() == w;
}

inline void checkChildren(QWidget *w, const QWidget *root, QStringList &faults)
{
    if (placesOwnChildren(w))
        return;
    QList<QWidget *> kids;
    for (QObject *o : w->children()) {
        auto *c = qobject_cast<QWidget *>(o);
        if (c && !c->isWindow() && c->isVisibleTo(w) && !c->geometry().isEmpty())
            kids << c;
    }
    const bool scrolls = isScrollViewport(w);
    for (int i = 0; i < kids.size(); ++i) {
        if (!scrolls && !w->rect().contains(kids[i]->geometry()))
            faults << QStringLiteral("%1 reaches beyond its parent (%2 in %3)")
                          .arg(widgetPath(kids[i], root))
                          .arg(QStringLiteral("%1,%2 %3").arg(kids[i]->x()).arg(kids[i]->y()).arg(sizeText(kids[i]->size())),
                               sizeText(w->size()));
        for (int j = i + 1; j < kids.size(); ++j)
            if (kids[i]->geometry().intersects(kids[j]->geometry()))
                faults << QStringLiteral("%1 overlaps %2").arg(widgetPath(kids[i], root), widgetPath(kids[j], root));
    }
}

// Where every widget is and shows, to tell when a tree has settled: its
// name (a null one apart from an empty one), geometry and visibility, in the
// tree's order.
struct WidgetState
{
    QString name;
    QRect geometry;
    bool visible;
    bool operator==(const WidgetState &o) const
    {
        return visible == o.visible && geometry == o.geometry && name == o.name && name.isNull() == o.name.isNull();
    }
};

inline std::vector<WidgetState> treeState(const QWidget *root)
{
    const QList<QWidget *> all = root->findChildren<QWidget *>();
    std::vector<WidgetState> state;
    state.reserve(size_t(all.size()));
    for (const QWidget *w : all)
        state.push_back({w->objectName(), w->geometry(), w->isVisible()});
    return state;
}

// A number box names its field in every refusal it gives.
inline void checkNumberBox(const QWidget *w, const QWidget *root, QStringList &faults)
{
    if (w->inherits("LOZ_SC_Space::PriceBox") && w->property("field").toString().isEmpty())
        faults << widgetPath(w, root) + QStringLiteral(": a number box without a field to name in its refusals");
}

} // namespace layoutdetail

// Runs the event loop until the tree stops changing for a few rounds (the
// desks finish building from posted steps), at most about the given time.
inline void settleLayout(QWidget *root, int maxMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    std::optional<std::vector<layoutdetail::WidgetState>> last;
    int still = 0;
    while (still < 5 && clock.elapsed() < maxMs) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::vector<layoutdetail::WidgetState> now = layoutdetail::treeState(root);
        still = last && now == *last ? still + 1 : 0;
        last = std::move(now);
        QThread::msleep(5);
    }
}

// The faults of everything the root shows.
inline QStringList layoutFaults(QWidget *root)
{
    QStringList faults;
    QList<QWidget *> all{root};
    all += root->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (w != root && !layoutdetail::shownIn(w, root))
            continue;
        layoutdetail::checkText(w, root, faults);
        layoutdetail::checkChildren(w, root, faults);
        layoutdetail::checkNumberBox(w, root, faults);
    }
    return faults;
}

} // namespace lantest

/*
 * Draws the account list's cells and turns clicks on the buttons painted in its button column into
 * log-in and log-out signals. No real widget sits in a cell: paint() keeps the rectangle of the
 * button it drew in buttons, and editorEvent() tests the mouse position against it. A cell
 * therefore answers clicks only once it has been painted.
 */
#include "table/AccountManagerItemDelegate.h"

#include "table/DelegatePalette.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace LOZ_SC_Space {

namespace {
constexpr int kButtonWidth = 60;
}

AccountManagerItemDelegate::AccountManagerItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent), styleButton(std::make_unique<QPushButton>())
{
    styleButton->setObjectName(QStringLiteral("AccountManagerBtnRegion"));
}

// Defined here, where QPushButton is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
AccountManagerItemDelegate::~AccountManagerItemDelegate() = default;

QSize AccountManagerItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(23);
    return s;
}

void AccountManagerItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    setSelectionColours(opt.palette);
    painter->fillRect(opt.rect, Qt::white);
    painter->save();
    painter->setPen(Qt::gray);
    painter->drawRect(opt.rect);
    painter->restore();

    if (index.column() == buttonColumn) {
        auto it = buttons.find(index);
        if (it == buttons.end()) {
            QStyleOptionButton login;
            login.text = QStringLiteral("登 录");
            login.state = QStyle::State_Enabled;
            QStyleOptionButton logout;
            logout.text = QStringLiteral("登 出");
            logout.state = QStyle::State_Enabled;
            it = buttons.insert(index, {login, logout});
        }
        QList<QStyleOptionButton> &pair = it.value();
        // Both rectangles are emptied first, so a button not drawn this time can't be hit: an
        // empty QRect contains no point.
        pair[0].rect = QRect();
        pair[1].rect = QRect();
        const int which = index.data(Qt::UserRole).toInt();
        // -1 picks log-in and 1 picks log-out; any other value, including the 0 toInt() gives for
        // missing data, draws no button.
        QStyleOptionButton *chosen = which == -1 ? &pair[0] : (which == 1 ? &pair[1] : nullptr);
        if (chosen) {
            const int m = margin;
            const int w = opt.rect.width();
            // The cell's width cancels out of the right edge: with margin 1 and a cell spanning x
            // 0 to 199, the button spans 2 to 58 and the text's rectangle moves right by 61.
            chosen->rect = opt.rect.adjusted(m + 1, m + 1, kButtonWidth - m - w, -m);
            opt.rect.translate(m + kButtonWidth, 0);
            if (opt.state & QStyle::State_Selected)
                painter->fillRect(option.rect, Qt::white);
            QApplication::style()->drawControl(QStyle::CE_PushButton, chosen, painter, styleButton.get());
        }
    }
    QStyledItemDelegate::paint(painter, opt, index);
}

bool AccountManagerItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                             const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto it = buttons.constFind(index);
        if (it != buttons.constEnd()) {
            const QPoint pos = static_cast<QMouseEvent *>(event)->pos();
            // The ids sent with the signals are read from column 0 of the row, whichever column
            // was clicked.
            const QModelIndex first = index.sibling(index.row(), 0);
            if (it.value().at(0).rect.contains(pos)) {
                emit signalAccountManagerLogIn(first.data(Qt::UserRole).toInt());
                return true;
            }
            if (it.value().at(1).rect.contains(pos)) {
                emit signalAccountManagerLogOut(first.data(Qt::UserRole + 1).toInt());
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace LOZ_SC_Space

#pragma once
#include "common/LancoreExport.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

#include <memory>

class QPushButton;

namespace LOZ_SC_Space {

// Account list of the account manager: a log-in or log-out button painted
// at the left of the button column.
class LANCORE_EXPORT AccountManagerItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit AccountManagerItemDelegate(QObject *parent = nullptr);
    ~AccountManagerItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void signalAccountManagerLogIn(int val);
    void signalAccountManagerLogOut(int udID);

private:
    // Log-in and log-out button of each painted button cell.
    mutable QMap<QModelIndex, QList<QStyleOptionButton>> buttons;
    // Never shown: lets a style sheet address the painted buttons by name.
    std::unique_ptr<QPushButton> styleButton;
    int buttonColumn = 1;
    int margin = 1;
};

} // namespace LOZ_SC_Space

#pragma once
#include "common/LancoreExport.h"

#include <QDialog>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace LOZ_SC_Space {

// Frameless pop-up that shows any widget next to a screen point and closes
// (and deletes itself with its content) as soon as it loses activation.
class LANCORE_EXPORT MyToolTip : public QDialog
{
    Q_OBJECT
public:
    MyToolTip(QWidget *parent, QWidget *content);
    ~MyToolTip() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    static MyToolTip *popupAt(QPoint pos, QWidget *parent, QWidget *content, QSize size);

    // Offset from the requested point so that a pop-up of `size` stays inside `avail`.
    static QPoint placementOffset(QPoint pos, QSize size, const QRect &avail);

private:
    struct Form
    {
        QVBoxLayout *verticalLayout_2 = nullptr;
        QWidget *widget_mytooltip_outline = nullptr;
        QVBoxLayout *verticalLayout_mytooltip_outline = nullptr;
        QLabel *label_tooltip_blank1 = nullptr;
        void setupUi(QDialog *dlg);
    } ui;
    QWidget *content = nullptr;
};

} // namespace LOZ_SC_Space

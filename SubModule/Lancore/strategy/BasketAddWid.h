#pragma once
// Asks for the name of a new basket and posts it to the basket settings
// dialog that opened it; that dialog creates the basket.
#include "common/LancoreExport.h"
#include "shell/ISubModuleDlg.h"

#include <QEvent>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace LOZ_SC_Space {

class UserData;

// Carries a new basket's name to the basket settings dialog. Its number is
// its own: an engine's order event (50001) must never be read as one, nor
// this as an order.
class LANCORE_EXPORT MyEventAddBasket : public QEvent
{
public:
    static constexpr int EventType = 50022;
    explicit MyEventAddBasket(QString name) : QEvent(QEvent::Type(EventType)), basketName(std::move(name)) {}
    ~MyEventAddBasket() override;

    QString basketName;
};

class LANCORE_EXPORT BasketAddWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    BasketAddWid(int udid, int subwinType, QWidget *parent);
    ~BasketAddWid() override;

    void setCallerWid(QWidget *caller) override;

    QLineEdit *nameEdit() const { return lineEdit_basketadd_basketname; }

private slots:
    void on_pushButton_basketadd_ok_clicked();
    void on_pushButton_basketadd_cancel_clicked();

private:
    void buildForm();

    int udid;
    UserData *userData = nullptr;
    int apiType = 0;
    QPointer<QWidget> caller;

    QWidget *widget_basketadd_outline = nullptr;
    QLabel *label_basketadd_basketname = nullptr;
    QLineEdit *lineEdit_basketadd_basketname = nullptr;
    QPushButton *pushButton_basketadd_ok = nullptr;
    QPushButton *pushButton_basketadd_cancel = nullptr;
};

} // namespace LOZ_SC_Space

#pragma once
// A frameless keypad beside the password field: the ten digits and the 26
// letters in a random order, so that the password can be entered with the
// mouse and the key positions tell a recorder of clicks nothing.
#include <QWidget>

class QLineEdit;
class Ui_VirtualKeyboardClass;

class VirtualKeyboard : public QWidget
{
    Q_OBJECT
public:
    // target: the line edit typed into; not owned.
    VirtualKeyboard(QWidget *parent, QLineEdit *target);
    ~VirtualKeyboard() override;

    // Shows the keyboard 5 pixels to the right of the target, level with
    // its top.
    void showBesideTarget();

public slots:
    void btn_clicked();

private:
    void initKeys();
    void updateLetterCase();

    Ui_VirtualKeyboardClass *ui;
    QLineEdit *m_target;
    bool m_shift = false;
};

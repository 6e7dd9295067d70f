/*
 * Splits the input of an expression between a line edit and a floating pad that does not touch the
 * text itself: the pad emits strings and keys, and the editor applies them. The editor creates and
 * owns its pad, gives it the condition numbers and keeps the engine's last verdict for display.
 */
#pragma once
// The one-line editor of a task's condition expression and its key pad: it
// shows "且" and "或", turns typed "," "." and full-width signs into them at
// once, has the engine check every change and shows the verdict as an icon
// and a tool tip.
#include "ComboEngineApi.h"

#include <QLineEdit>
#include <QStringList>
#include <QWidget>

class QAction;
class QButtonGroup;
class QVBoxLayout;
class QLabel;
class QPushButton;

namespace LOZ_SC_Space {

class UserData;

class CC_ExpressionPopupWid : public QWidget
{
    Q_OBJECT
public:
    explicit CC_ExpressionPopupWid(QWidget *parent = nullptr);
    void setConditionNumbers(QStringList numbers);
    QButtonGroup *numberButtons() const { return btngroupCondition; }
    QVBoxLayout *buttonRows() const { return verticalLayout_btns; }

signals:
    void signal_InsertString(QString str);
    // The event is valid only while the signal is being delivered, so a receiver must not keep the
    // pointer.
    void signal_KeyPressEvent(QKeyEvent *e);
    void signal_AboutToClose();

public slots:
    void on_pushButton_cc_popup_operator_and_clicked();
    void on_pushButton_cc_popup_operator_or_clicked();
    void on_pushButton_cc_popup_operator_leftbracket_clicked();
    void on_pushButton_cc_popup_operator_rightbracket_clicked();
    void on_pushButton_cc_popup_condition_close_clicked();
    void slot_btngroupCondition_idClicked(int id);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildForm();

    // Has to stay above 0, as the number of rows is found by dividing by it.
    int buttonsPerRow = 10;
    QButtonGroup *btngroupCondition = nullptr;
    QWidget *conditionButtons = nullptr;
    // Holds one widget per row of numbers. setConditionNumbers empties it completely, so nothing
    // lasting can be placed here.
    QVBoxLayout *verticalLayout_btns = nullptr;
};

class CC_MyExpressionEdit : public QLineEdit
{
    Q_OBJECT
public:
    CC_MyExpressionEdit(int udID, QWidget *parent = nullptr);
    ~CC_MyExpressionEdit() override;

    void setConditionCount(int count);
    bool checkExpression(QString &errorText);
    CC_ExpressionPopupWid *popup() const { return popupWid; }
    QAction *validAction() const { return actionValid; }
    // Belongs to the text checked last; an empty text turned down by checkExpression does not
    // renew it.
    const MYCOMBOENGINEAPI::CompCondExpressionErrorField &verdict() const { return lastVerdict; }
    const QStringList &conditionNumbers() const { return numbers; }
    QString makeErrorText(const QString &text, const MYCOMBOENGINEAPI::CompCondExpressionErrorField &e) const;

public slots:
    void slot_textChanged(QString text);
    void slot_InsertString(QString str);
    void slot_PopupKeyPressEvent(QKeyEvent *e);
    void slot_PopupAboutToClose();
    void slot_ActionValid_hovered();
    void slot_ActionValid_triggered();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void initValidAction();
    void initPopupWid();
    bool checkByEngine(const QString &text, MYCOMBOENGINEAPI::CompCondExpressionErrorField *verdict);
    void showValidToolTip();
    bool hasEngine() const;
    QString engineMissingText() const;

    int udID = 0;
    // Not owned and possibly null, in which case no text passes the check.
    UserData *userData = nullptr;
    QAction *actionValid = nullptr;
    CC_ExpressionPopupWid *popupWid = nullptr;
    // One list for two uses: the captions of the pad's buttons and the numbers the engine accepts.
    QStringList numbers;
    MYCOMBOENGINEAPI::CompCondExpressionErrorField lastVerdict;
};

} // namespace LOZ_SC_Space

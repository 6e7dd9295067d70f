#pragma once
// The small dialog that adds one task (security and direction) to the task
// list being edited: it posts MyEventAddStrategy to its caller.
#include "shell/ISubModuleDlg.h"

#include <QEvent>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;

namespace LOZ_SC_Space {

class MyCompleterEdit;
class UserData;

class MyEventAddStrategy : public QEvent
{
public:
    static constexpr int EventType = 50005;
    MyEventAddStrategy(QString key, char direction)
        : QEvent(QEvent::Type(EventType)), securityKey(std::move(key)), direction(direction)
    {
    }
    ~MyEventAddStrategy() override;

    QString securityKey;
    char direction;
};

class AddStrategyWid : public ISubModuleDlg
{
    Q_OBJECT
public:
    AddStrategyWid(int udID, int subwinType, QWidget *parent);
    ~AddStrategyWid() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void setCallerWid(QWidget *caller) override;
    void initContent() override;
    void setScaleFactor(int percent) override;
    bool judgeCanClose() override;

    MyCompleterEdit *completer() const { return completerEdit; }
    QComboBox *directionBox() const { return direction; }
    QLabel *nameLabel() const { return securityName; }
    QString completedKey() const { return securityKey; }

public slots:
    void on_pushButton_addstrategy_ok_clicked();
    void on_pushButton_addstrategy_cancel_clicked();
    void slot_mycompleteredit_textcomplete(QString key);

private:
    int udID = 0;
    UserData *userData = nullptr;
    int apiType = 0;
    QWidget *caller = nullptr;
    MyCompleterEdit *completerEdit = nullptr;
    QLabel *securityName = nullptr;
    QComboBox *direction = nullptr;
    QString securityKey;
};

} // namespace LOZ_SC_Space

#include "AlgoDeskSupport.h"
#include "AddStrategyWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

MyEventAddStrategy::~MyEventAddStrategy() = default;

AddStrategyWid::AddStrategyWid(int udID_, int, QWidget *parent) : ISubModuleDlg(parent), udID(udID_)
{
    userData = UserDataManager::instance()->getUserData(udID);
    apiType = userData ? userData->getApiType() : 0;
    setWindowTitle(QStringLiteral("AddStrategyWid"));
    resize(285, 120);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(6);
    outer->setContentsMargins(5, 5, 5, 5);
    auto *input = new QWidget(this);
    input->setObjectName(QStringLiteral("widget_addstrategy_inputregion"));
    auto *grid = new QGridLayout(input);
    grid->setSpacing(6);
    auto *label = new QLabel(QStringLiteral("证券代码"), input);
    label->setObjectName(QStringLiteral("label_addstrategy_security"));
    label->setMaximumWidth(90);
    grid->addWidget(label, 0, 0);
    securityName = new QLabel(QStringLiteral("-"), input);
    // Names come from the counter: never markup.
    securityName->setTextFormat(Qt::PlainText);
    securityName->setObjectName(QStringLiteral("label_addstrategy_securityname"));
    securityName->setAlignment(Qt::AlignCenter);
    grid->addWidget(securityName, 0, 2);
    auto *dirLabel = new QLabel(QStringLiteral("委托方向"), input);
    dirLabel->setObjectName(QStringLiteral("label_addstrategy_direction"));
    grid->addWidget(dirLabel, 1, 0);
    direction = new QComboBox(input);
    direction->setObjectName(QStringLiteral("comboBox_addstrategy_direction"));
    grid->addWidget(direction, 1, 1, 1, 2);
    outer->addWidget(input);
    outer->addStretch();
    auto *btns = new QHBoxLayout;
    addDialogButtons(this, btns, {{QStringLiteral("pushButton_addstrategy_ok"), QStringLiteral("确 定")},
                                  {QStringLiteral("pushButton_addstrategy_cancel"), QStringLiteral("取 消")}});
    outer->addLayout(btns);
    QMetaObject::connectSlotsByName(this);

    completerEdit = new MyCompleterEdit(this);
    grid->addWidget(completerEdit, 0, 1, 1, 1);
    completerEdit->setFixedWidth(80);
    // A typed change drops the completed security: OK must never add a
    // security other than the one the input shows.
    connect(completerEdit, &QLineEdit::textChanged, this, [this](const QString &) {
        securityName->setText(QStringLiteral("-"));
        securityKey.clear();
    });
    connect(completerEdit, &MyCompleterEdit::signalTextComplete, this, &AddStrategyWid::slot_mycompleteredit_textcomplete);
    if (userData)
        completerEdit->updateModel(userData->getCompleterModelAll());

    if (apiType == 1) {
        direction->addItem(tr("买入"), QVariant::fromValue(QChar('0')));
        direction->addItem(tr("卖出"), QVariant::fromValue(QChar('1')));
    } else if (apiType == 2) {
        direction->addItem(tr("担保品买入"), QVariant::fromValue(QChar('0')));
        direction->addItem(tr("担保品卖出"), QVariant::fromValue(QChar('1')));
        direction->addItem(tr("融资买入"), QVariant::fromValue(QChar('i')));
        direction->addItem(tr("融券卖出"), QVariant::fromValue(QChar('j')));
    }
    direction->setView(new QListView(this));
    direction->installEventFilter(this);
}

AddStrategyWid::~AddStrategyWid()
{
    qDebug() << "~AddStrategyWid()";
}

bool AddStrategyWid::eventFilter(QObject *watched, QEvent *event)
{
    return restyleComboEvent(watched, event);
}

void AddStrategyWid::setCallerWid(QWidget *caller_)
{
    caller = caller_;
    completerEdit->setFocus();
}

void AddStrategyWid::initContent() {}
void AddStrategyWid::setScaleFactor(int) {}
bool AddStrategyWid::judgeCanClose() { return true; }

void AddStrategyWid::slot_mycompleteredit_textcomplete(QString key)
{
    securityKey = key;
    securityName->setText(userData ? userData->vTranslate2SecurityName(key) : QStringLiteral("-"));
}

void AddStrategyWid::on_pushButton_addstrategy_ok_clicked()
{
    // A code typed and not picked yet is taken as Enter takes it.
    if (securityKey.isEmpty())
        completerEdit->pickTyped();
    if (securityKey.isEmpty()) {
        WindowManager::instance()->popupMsgBoxInfo(QStringLiteral("请先从下拉列表中选择证券"), this, QString());
        return;
    }
    const char dir = direction->currentData(Qt::UserRole).toChar().toLatin1();
    if (caller)
        QCoreApplication::postEvent(caller, new MyEventAddStrategy(securityKey, dir));
    emit signal_pushbutton_ok();
}

void AddStrategyWid::on_pushButton_addstrategy_cancel_clicked()
{
    emit signal_pushbutton_cancel();
}

} // namespace LOZ_SC_Space

/*
 * Lets the user pick one security and passes its key to the dialog that opened this one. The
 * completer edit reports a picked key, which m_chosenKey keeps and the name label illustrates; a
 * later change of the text drops it again. Confirming checks the key against the account before
 * handing it on, and then emits a signal, as cancelling does, so that closing is left to the
 * listener. setCallerWid has to come before a confirmation, because without a caller the key goes
 * nowhere.
 */
#include "GridOrder_AddTaskWid.h"

#include "GridOrder_SettingWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "shell/WindowManager.h"
#include "table/MyCompleterEdit.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

GridOrder_AddTaskWid::GridOrder_AddTaskWid(int accountId, int, QWidget *parent)
    : ISubModuleDlg(parent), m_accountId(accountId)
{
    // Without account data the dialog still builds, but the completer gets no model and OK refuses
    // whatever is entered.
    m_userData = UserDataManager::instance()->getUserData(accountId);
    m_apiType = m_userData ? int(m_userData->getApiType()) : 0;
    setWindowTitle(QStringLiteral("GridOrder_AddTaskWid"));
    resize(285, 95);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(8, 1, 8, 8);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_goAddTask_outline"));
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    outlineLayout->setSpacing(6);
    outlineLayout->setContentsMargins(0, 0, 0, 0);
    auto *content = new QWidget(outline);
    content->setObjectName(QStringLiteral("widget_goAddTask_content"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setSpacing(6);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    auto *input = new QWidget(content);
    input->setObjectName(QStringLiteral("widget_goAddTask_inputregion"));
    auto *inputRow = new QHBoxLayout(input);
    inputRow->setObjectName(QStringLiteral("horizontalLayout_go_addtask"));
    inputRow->setSpacing(15);
    inputRow->setContentsMargins(11, 11, 11, 11);
    auto *label = new QLabel(tr("证券代码"), input);
    label->setObjectName(QStringLiteral("label_goAddTask_security"));
    label->setMaximumWidth(90);
    inputRow->addWidget(label);
    // Holds the place of the code box in the row. It is hidden further down, when the real edit is
    // inserted at index 1, straight after the caption.
    auto *blank = new QLabel(QStringLiteral("BLANK"), input);
    blank->setObjectName(QStringLiteral("label_goAddTask_blank"));
    inputRow->addWidget(blank);
    m_name = new QLabel(QStringLiteral("-"), input);
    // Names come from the counter: never markup.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setObjectName(QStringLiteral("label_goAddTask_securityname"));
    m_name->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    m_name->setAlignment(Qt::AlignCenter);
    inputRow->addWidget(m_name);
    contentLayout->addWidget(input);
    contentLayout->addStretch();
    outlineLayout->addWidget(content);
    auto *buttons = new QWidget(outline);
    buttons->setObjectName(QStringLiteral("widget_goAddTask_btns"));
    auto *bar = new QHBoxLayout(buttons);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addStretch();
    auto *ok = new QPushButton(tr("确 定"), buttons);
    ok->setObjectName(QStringLiteral("pushButton_goAddTask_ok"));
    ok->setFixedSize(70, 23);
    ok->setFocusPolicy(Qt::NoFocus);
    auto *cancel = new QPushButton(tr("取 消"), buttons);
    cancel->setObjectName(QStringLiteral("pushButton_goAddTask_cancel"));
    cancel->setFixedSize(70, 23);
    cancel->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(ok);
    bar->addWidget(cancel);
    outlineLayout->addWidget(buttons);
    outer->addWidget(outline);
    connect(ok, &QPushButton::clicked, this, &GridOrder_AddTaskWid::on_pushButton_goAddTask_ok_clicked);
    connect(cancel, &QPushButton::clicked, this, &GridOrder_AddTaskWid::on_pushButton_goAddTask_cancel_clicked);

    m_edit = new MyCompleterEdit(this);
    blank->hide();
    inputRow->insertWidget(1, m_edit);
    m_edit->setFixedWidth(80);
    // Below the box the list would lie over the buttons and take the click
    // meant for 确定.
    m_edit->setShowBelow(false);
    // A change of the text voids the earlier pick, so OK cannot add a security whose code is no
    // longer in the box.
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        m_chosenKey.clear();
        m_name->setText(QStringLiteral("-"));
    });
    connect(m_edit, &MyCompleterEdit::signalTextComplete, this, &GridOrder_AddTaskWid::slot_mycompleteredit_textcomplete);
    if (m_userData)
        m_edit->updateModel(m_userData->getCompleterModelAll());
}

GridOrder_AddTaskWid::~GridOrder_AddTaskWid()
{
    qDebug() << "~GridOrder_AddTaskWid()";
}

void GridOrder_AddTaskWid::setCallerWid(QWidget *caller)
{
    m_caller = caller;
    m_edit->setFocus();
}

void GridOrder_AddTaskWid::slot_mycompleteredit_textcomplete(QString securityKey)
{
    // Completing the same key a second time counts as OK: the first completion shows the name, the
    // next one adds the task. An edit in between empties m_chosenKey, so the count starts again.
    if (m_chosenKey.size() >= 7 && m_chosenKey == securityKey) {
        on_pushButton_goAddTask_ok_clicked();
        return;
    }
    m_chosenKey = securityKey;
    m_name->setText(m_userData ? m_userData->vTranslate2SecurityName(m_chosenKey) : QString());
}

// The pick made here reaches m_chosenKey through slot_mycompleteredit_textcomplete, and must do so
// before pickTyped returns. As the key is empty at that moment, the slot stores the new one
// instead of calling back into this method.
void GridOrder_AddTaskWid::on_pushButton_goAddTask_ok_clicked()
{
    // A code typed and not picked yet is taken as Enter takes it.
    if (m_chosenKey.isEmpty())
        m_edit->pickTyped();
    // A code the account does not know is refused as the other desks do,
    // and the dialog stays open for another one.
    MySecurityInfo info;
    // The cheap tests on the form of the key come first, and the null test has to stand before the
    // lookup that uses m_userData.
    if (m_chosenKey.size() < 7 || !m_chosenKey.contains(QLatin1Char('_')) || !m_userData
        || !m_userData->vGetMySecurityInfo(m_chosenKey, info)) {
        if (WindowManager::exists())
            WindowManager::instance()->popupMsgBoxInfo(QStringLiteral("无效的证券代码，请重新输入"), this, QString());
        m_edit->setFocus();
        return;
    }
    // The cast gives null for a missing caller as well as for one of another type. The key is then
    // dropped, but the ok signal is still emitted.
    if (auto *list = qobject_cast<GridOrder_SettingWid *>(m_caller))
        list->addNewTask(QString(m_chosenKey));
    emit signal_pushbutton_ok();
}

void GridOrder_AddTaskWid::on_pushButton_goAddTask_cancel_clicked()
{
    emit signal_pushbutton_cancel();
}

} // namespace LOZ_SC_Space

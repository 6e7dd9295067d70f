/*
 * Edits a condition expression as one line of text and offers a floating pad with the condition
 * numbers, the two operators and the brackets. Clicks and keys on the pad reach the editor as
 * signals and end as ordinary line edits, so typed, pasted and clicked input all pass through
 * slot_textChanged, which unifies the signs and asks the engine for a verdict. That verdict is
 * kept for the icon, the tool tip and the selection of the faulty part. setConditionCount has to
 * supply the valid numbers first, because focusInEvent opens the pad only when there are some.
 */
#include "CC_MyExpressionEdit.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <list>

namespace LOZ_SC_Space {

using MYCOMBOENGINEAPI::CompCondExpressionErrorField;

// ---------------------------------------------------------------- key pad

CC_ExpressionPopupWid::CC_ExpressionPopupWid(QWidget *parent) : QWidget(parent)
{
    buildForm();
    buttonsPerRow = 10;
    // The number buttons join this group without an id, so Qt assigns negative ones.
    // slot_btngroupCondition_idClicked uses the id only to find the button again; the condition
    // number is the button's text.
    btngroupCondition = new QButtonGroup(this);
    connect(btngroupCondition, &QButtonGroup::idClicked, this, &CC_ExpressionPopupWid::slot_btngroupCondition_idClicked);
}

// The object names of the buttons are part of the wiring: connectSlotsByName ties a button to the
// slot called on_, its name and _clicked. A button renamed on one side only goes dead without a
// compile error.
void CC_ExpressionPopupWid::buildForm()
{
    setObjectName(QStringLiteral("CC_ExpressionPopupWidClass"));
    setWindowTitle(tr("CC_ExpressionPopupWid"));
    resize(199, 166);
    const auto vbox = [](QWidget *w, int spacing, int l, int t, int r, int b) {
        auto *layout = new QVBoxLayout(w);
        layout->setSpacing(spacing);
        layout->setContentsMargins(l, t, r, b);
        return layout;
    };
    const auto hbox = [](QWidget *w, int spacing) {
        auto *layout = new QHBoxLayout(w);
        layout->setSpacing(spacing);
        layout->setContentsMargins(0, 0, 0, 0);
        return layout;
    };
    auto *outer = vbox(this, 6, 0, 0, 0, 0);
    auto *outline = new QWidget(this);
    outline->setObjectName(QStringLiteral("widget_cc_popup_outline"));
    outer->addWidget(outline);
    auto *outlineLayout = vbox(outline, 10, 10, 3, 3, 3);

    auto *condition = new QWidget(outline);
    condition->setObjectName(QStringLiteral("widget_cc_popup_condition"));
    auto *conditionLayout = vbox(condition, 5, 0, 0, 0, 0);
    auto *title = new QWidget(condition);
    title->setObjectName(QStringLiteral("widget_cc_popup_condition_title"));
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *titleLayout = hbox(title, 6);
    auto *titleLabel = new QLabel(tr("条件序号"), title);
    titleLabel->setObjectName(QStringLiteral("label_cc_popup_condition_title"));
    titleLayout->addWidget(titleLabel);
    titleLayout->addItem(new QSpacerItem(320, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *close = new QPushButton(title);
    close->setObjectName(QStringLiteral("pushButton_cc_popup_condition_close"));
    close->setMaximumSize(23, 23);
    close->setSizeIncrement(23, 23);
    // None of the pad's buttons takes the focus, so a click leaves the keyboard where it was and
    // typing can go on.
    close->setFocusPolicy(Qt::NoFocus);
    titleLayout->addWidget(close);
    conditionLayout->addWidget(title);
    conditionButtons = new QWidget(condition);
    conditionButtons->setObjectName(QStringLiteral("widget_cc_popup_condition_btns"));
    verticalLayout_btns = vbox(conditionButtons, 4, 0, 0, 7, 0);
    verticalLayout_btns->setObjectName(QStringLiteral("verticalLayout_btns"));
    // Sits in the same layout as the number rows, so the first setConditionNumbers call deletes
    // it.
    auto *blank = new QLabel(QStringLiteral("BLANK"), conditionButtons);
    blank->setObjectName(QStringLiteral("label_cc_popup_condition_btns_blank"));
    verticalLayout_btns->addWidget(blank);
    conditionLayout->addWidget(conditionButtons);
    outlineLayout->addWidget(condition);

    auto *operators = new QWidget(outline);
    operators->setObjectName(QStringLiteral("widget_cc_popup_operator"));
    auto *operatorsLayout = vbox(operators, 5, 0, 0, 7, 0);
    auto *operatorTitle = new QWidget(operators);
    operatorTitle->setObjectName(QStringLiteral("widget_cc_popup_operator_title"));
    auto *operatorTitleLayout = hbox(operatorTitle, 6);
    auto *operatorLabel = new QLabel(tr("运算符号"), operatorTitle);
    operatorLabel->setObjectName(QStringLiteral("label_cc_popup_operator_title"));
    operatorTitleLayout->addWidget(operatorLabel);
    operatorTitleLayout->addItem(new QSpacerItem(320, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    operatorsLayout->addWidget(operatorTitle);
    auto *operatorButtons = new QWidget(operators);
    operatorButtons->setObjectName(QStringLiteral("widget_cc_popup_operator_btns"));
    auto *operatorButtonsLayout = hbox(operatorButtons, 3);
    // These captions are for display only. The text that gets inserted comes from the clicked
    // slots below, so a changed sign has to be changed in both places.
    const std::pair<const char *, QString> ops[] = {{"pushButton_cc_popup_operator_and", tr("且")},
                                                    {"pushButton_cc_popup_operator_or", tr("或")},
                                                    {"pushButton_cc_popup_operator_leftbracket", QStringLiteral("(")},
                                                    {"pushButton_cc_popup_operator_rightbracket", QStringLiteral(")")}};
    for (const auto &[name, text] : ops) {
        auto *b = new QPushButton(text, operatorButtons);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(28, 28);
        b->setFocusPolicy(Qt::NoFocus);
        operatorButtonsLayout->addWidget(b);
    }
    operatorButtonsLayout->addItem(new QSpacerItem(259, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    operatorsLayout->addWidget(operatorButtons);
    outlineLayout->addWidget(operators);

    auto *tips = new QWidget(outline);
    tips->setObjectName(QStringLiteral("widget_cc_popup_tips"));
    auto *tipsLayout = vbox(tips, 4, 0, 0, 0, 0);
    auto *tip1 = new QLabel(tr("注：运算符的快捷键"), tips);
    tip1->setObjectName(QStringLiteral("label_cc_popup_tip1"));
    auto *tip2 = new QLabel(tr("[且]对应\",\"  [或]对应\".\""), tips);
    tip2->setObjectName(QStringLiteral("label_cc_popup_tip2"));
    for (QLabel *l : {tip1, tip2}) {
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        tipsLayout->addWidget(l);
    }
    outlineLayout->addWidget(tips);
    outlineLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    // Has to stay last: it looks for children that exist by now, and a button created after it
    // would stay unconnected.
    QMetaObject::connectSlotsByName(this);
}

// Replaces all number buttons by new ones, laid out in rows of buttonsPerRow. The old buttons are
// deleted at once, so this must not run inside a click of one of them.
void CC_ExpressionPopupWid::setConditionNumbers(QStringList list)
{
    for (QAbstractButton *b : btngroupCondition->buttons())
        btngroupCondition->removeButton(b);
    // takeAt gives up the layout item, and deleting that does not delete its widget, so both are
    // deleted here. A row widget takes its buttons along.
    while (QLayoutItem *item = verticalLayout_btns->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->setParent(nullptr);
            delete w;
        }
        delete item;
    }
    const int n = list.size();
    // Without this exit 0 numbers would still give one empty row, because (0 - 1) / 10 + 1 is 1 in
    // integer division.
    if (n == 0)
        return;
    const int k = buttonsPerRow;
    // Rounds up: 23 numbers at 10 per row give 22 / 10 + 1 = 3 rows, 20 numbers give 19 / 10 + 1 =
    // 2.
    const int rows = (n - 1) / k + 1;
    for (int row = 0; row < rows; ++row) {
        auto *rowWidget = new QWidget(conditionButtons);
        auto *rowLayout = new QHBoxLayout(rowWidget);
        rowLayout->setSpacing(3);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        // The last row takes what is left: 23 - 2 * 10 = 3 buttons for 23 numbers, a full 10 for
        // 20.
        const int count = row < rows - 1 ? k : n - (rows - 1) * k;
        for (int column = 0; column < count; ++column) {
            auto *b = new QPushButton(rowWidget);
            QFont font = b->font();
            font.setPointSize(font.pointSize() + 1);
            b->setFont(font);
            b->setFocusPolicy(Qt::NoFocus);
            b->setFixedSize(28, 28);
            b->setText(list[row * k + column]);
            rowLayout->addWidget(b);
            btngroupCondition->addButton(b);
        }
        // The stretch keeps the buttons of a short row at the left.
        rowLayout->addItem(new QSpacerItem(196, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        verticalLayout_btns->addWidget(rowWidget);
    }
}

void CC_ExpressionPopupWid::on_pushButton_cc_popup_operator_and_clicked() { emit signal_InsertString(tr("且")); }
void CC_ExpressionPopupWid::on_pushButton_cc_popup_operator_or_clicked() { emit signal_InsertString(tr("或")); }
void CC_ExpressionPopupWid::on_pushButton_cc_popup_operator_leftbracket_clicked()
{
    emit signal_InsertString(QStringLiteral("("));
}
void CC_ExpressionPopupWid::on_pushButton_cc_popup_operator_rightbracket_clicked()
{
    emit signal_InsertString(QStringLiteral(")"));
}

void CC_ExpressionPopupWid::on_pushButton_cc_popup_condition_close_clicked()
{
    emit signal_AboutToClose();
    hide();
}

void CC_ExpressionPopupWid::slot_btngroupCondition_idClicked(int id)
{
    // The lookup returns null for an id that has left the group, and then nothing is inserted.
    if (QAbstractButton *b = btngroupCondition->button(id); b && !b->text().isEmpty())
        emit signal_InsertString(b->text());
}

// Receives the keys typed while the pad has the focus. Escape, Return and Enter close the pad, any
// other key goes on to the editor. The event lives only for the length of this call, so the signal
// needs a direct connection; a queued one would deliver a dangling pointer.
void CC_ExpressionPopupWid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit signal_AboutToClose();
        hide();
        return;
    }
    emit signal_KeyPressEvent(event);
}

// ---------------------------------------------------------------- editor

CC_MyExpressionEdit::CC_MyExpressionEdit(int id, QWidget *parent) : QLineEdit(parent), udID(id)
{
    userData = UserDataManager::instance()->getUserData(udID);
    initValidAction();
    initPopupWid();
    // No check has run at this point. The icon keeps the state set by initValidAction until the
    // first text change or setConditionCount call.
    connect(this, &QLineEdit::textChanged, this, &CC_MyExpressionEdit::slot_textChanged);
}

CC_MyExpressionEdit::~CC_MyExpressionEdit()
{
    if (popupWid)
        popupWid->deleteLater();
}

void CC_MyExpressionEdit::initValidAction()
{
    setPlaceholderText(tr("请输入条件运算表达式"));
    actionValid = new QAction(QIcon(QStringLiteral(":/image/status_disconnect.png")), QString(), this);
    addAction(actionValid, QLineEdit::TrailingPosition);
    connect(actionValid, &QAction::triggered, this, &CC_MyExpressionEdit::slot_ActionValid_triggered);
    connect(actionValid, &QAction::hovered, this, &CC_MyExpressionEdit::slot_ActionValid_hovered);
    setToolTip(QString());
    // In milliseconds, so an error text stays up for 30 seconds.
    setToolTipDuration(30000);
}

void CC_MyExpressionEdit::initPopupWid()
{
    if (popupWid)
        return;
    popupWid = new CC_ExpressionPopupWid(this);
    // The editor is the parent and owns the pad, but the window flag makes the pad a top-level
    // window. Its position and geometry are therefore in screen coordinates, which focusInEvent
    // and focusOutEvent count on.
    popupWid->setWindowFlags(Qt::ToolTip);
    connect(popupWid, &CC_ExpressionPopupWid::signal_InsertString, this, &CC_MyExpressionEdit::slot_InsertString);
    connect(popupWid, &CC_ExpressionPopupWid::signal_KeyPressEvent, this, &CC_MyExpressionEdit::slot_PopupKeyPressEvent);
    connect(popupWid, &CC_ExpressionPopupWid::signal_AboutToClose, this, &CC_MyExpressionEdit::slot_PopupAboutToClose);
    popupWid->hide();
}

// Makes 1 to count the valid numbers, so a count of 3 gives "1", "2" and "3". With 0 or less the
// list is empty, the pad is hidden and focusInEvent no longer opens it.
void CC_MyExpressionEdit::setConditionCount(int count)
{
    if (!popupWid)
        return;
    numbers.clear();
    for (int i = 1; i <= count; ++i)
        numbers << QString::number(i);
    popupWid->setConditionNumbers(numbers);
    if (count < 1)
        popupWid->hide();
    // The text is the same but its verdict may not be: "1且3" can turn invalid when the count drops
    // from 3 to 2.
    slot_textChanged(text());
}

// Tells the two reasons for a failed check apart: a missing engine is reported by
// engineMissingText, a rejected text by makeErrorText.
bool CC_MyExpressionEdit::hasEngine() const { return userData && userData->getCompCondApi(); }

QString CC_MyExpressionEdit::engineMissingText() const { return tr("[错误] 组合条件单引擎不可用，无法校验表达式"); }

// Checks the text against the current condition numbers and fills in the verdict. With no engine
// errorType is 0, which tells slot_ActionValid_triggered that there is no place to select.
bool CC_MyExpressionEdit::checkByEngine(const QString &text, CompCondExpressionErrorField *verdict)
{
    MYCOMBOENGINEAPI::ComboEngineApi *engine = userData ? userData->getCompCondApi() : nullptr;
    if (!engine) {
        // Without an engine nothing can vouch for the text.
        verdict->errorType = 0;
        verdict->position = -1;
        verdict->length = -1;
        return false;
    }
    std::list<std::string> list;
    for (const QString &n : numbers)
        list.push_back(Util::QStr2str(n));
    return engine->CheckExpression(Util::QStr2str(text), list, verdict, true);
}

// errorType is a digit character, not a number. Types '1', '2' and '6' quote the faulty part:
// position 2 and length 1 in "1且9" give "9". An unlisted type leaves just the prefix.
QString CC_MyExpressionEdit::makeErrorText(const QString &text, const CompCondExpressionErrorField &e) const
{
    QString message;
    switch (e.errorType) {
    case '1': message = tr("无效的字符 \"%1\""); break;
    case '2': message = tr("无效的条件序号 \"%1\""); break;
    case '3': message = tr("左括号找不到与之对应的右括号"); break;
    case '4': message = tr("右括号找不到与之对应的左括号"); break;
    case '5': message = tr("左右括号包围的内容为空"); break;
    case '6': message = tr("相邻两位字符 \"%1\" 有误，中间缺失运算符"); break;
    case '7': message = tr("运算符左侧找不到有效的条件序号或表达式"); break;
    case '8': message = tr("运算符右侧找不到有效的条件序号或表达式"); break;
    case '9': message = tr("表达式为空"); break;
    default: break;
    }
    if (message.contains(QLatin1String("%1")))
        message = message.arg(text.mid(e.position, e.length));
    return tr("[错误] ") + message;
}

// Runs on every change of the text. If signs have to be replaced, setText fires textChanged again,
// and that nested call finds nothing left to replace and does the check. Typing "1,2" thus shows
// "1且2" and asks the engine once, which is why the outer call returns early.
void CC_MyExpressionEdit::slot_textChanged(QString newText)
{
    QString fixed = newText;
    fixed.replace(QStringLiteral("（"), QStringLiteral("("));
    fixed.replace(QStringLiteral("）"), QStringLiteral(")"));
    fixed.replace(QStringLiteral(","), tr("且"));
    fixed.replace(QStringLiteral("，"), tr("且"));
    fixed.replace(QStringLiteral("."), tr("或"));
    fixed.replace(QStringLiteral("。"), tr("或"));
    if (fixed != newText) {
        // setText puts the cursor at the end. The old position still fits because one character
        // replaces one, so a translation of "且" or "或" has to stay one character long.
        const int cursor = cursorPosition();
        setText(fixed);
        setCursorPosition(cursor);
        return;
    }
    // Cleared first, so that nothing of the previous text's verdict is left in a field the engine
    // does not fill.
    lastVerdict = CompCondExpressionErrorField();
    if (checkByEngine(newText, &lastVerdict)) {
        if (actionValid)
            actionValid->setIcon(QIcon(QStringLiteral(":/image/status_connect.png")));
        setToolTip(QString());
    } else {
        if (actionValid)
            actionValid->setIcon(QIcon(QStringLiteral(":/image/status_disconnect.png")));
        setToolTip(hasEngine() ? makeErrorText(newText, lastVerdict) : engineMissingText());
    }
}

// Checks the present text on request and writes errorText only on failure. Empty text is rejected
// here without asking the engine, and lastVerdict then keeps its former content.
bool CC_MyExpressionEdit::checkExpression(QString &errorText)
{
    const QString current = text();
    if (current.isEmpty()) {
        errorText = tr("[错误] 表达式为空");
        return false;
    }
    lastVerdict = CompCondExpressionErrorField();
    if (checkByEngine(current, &lastVerdict))
        return true;
    errorText = hasEngine() ? makeErrorText(current, lastVerdict) : engineMissingText();
    return false;
}

void CC_MyExpressionEdit::slot_InsertString(QString str)
{
    // insert replaces a selection, so after a click on the icon has selected the faulty part, a
    // pad button overwrites it.
    insert(str);
    setFocus();
}

// Calls the base class directly, so the key edits this text although the pad received it.
void CC_MyExpressionEdit::slot_PopupKeyPressEvent(QKeyEvent *e) { QLineEdit::keyPressEvent(e); }

void CC_MyExpressionEdit::slot_PopupAboutToClose() { clearFocus(); }

void CC_MyExpressionEdit::slot_ActionValid_hovered() { showValidToolTip(); }

void CC_MyExpressionEdit::slot_ActionValid_triggered()
{
    showValidToolTip();
    // Without a known error there is no range to select, so the selection stays as it is.
    if (lastVerdict.errorType != 0)
        setSelection(lastVerdict.position, lastVerdict.length);
}

// Posts a tool tip event to this widget, so the verdict appears without the usual hover delay. An
// empty tool tip, as after a passed check, shows nothing. postEvent takes ownership of the event,
// so it must not be deleted here.
void CC_MyExpressionEdit::showValidToolTip()
{
    if (!actionValid)
        return;
    const QPoint local(0, height());
    QPoint global = mapToGlobal(local);
    global.ry() -= 13;
    QApplication::postEvent(this, new QHelpEvent(QEvent::ToolTip, local, global));
}

void CC_MyExpressionEdit::focusInEvent(QFocusEvent *event)
{
    if (numbers.isEmpty()) {
        popupWid->hide();
    } else {
        const QPoint corner = mapToGlobal(QPoint(width() + 2, height()));
        popupWid->show();
        popupWid->setFocus();
        // Puts the pad to the right of the editor with the bottom edges level: an editor ending at
        // y 500 and a pad 166 high give a top of 334. The height is read after show(), when the
        // layout has adapted to the number of rows.
        popupWid->move(corner.x(), corner.y() - popupWid->height());
    }
    QLineEdit::focusInEvent(event);
}

void CC_MyExpressionEdit::focusOutEvent(QFocusEvent *event)
{
    // The editor also loses the focus to the pad itself. While the mouse is over the visible pad
    // this is not taken as leaving: the pad stays open and the base class is not told.
    if (popupWid->isVisible() && popupWid->geometry().contains(QCursor::pos()))
        return;
    clearFocus();
    popupWid->hide();
    QLineEdit::focusOutEvent(event);
}

} // namespace LOZ_SC_Space

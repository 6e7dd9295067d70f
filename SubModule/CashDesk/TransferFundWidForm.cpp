/*
 * Builds the widgets of the fund transfer panel in code. A stack holds two pages: the transfer
 * form above the record table, and a small password form for the bank balance inquiry. setupUi()
 * creates and lays out the widgets, calls retranslateUi() for the texts and then connects the
 * panel's slots by object name, so that step must come last. Widgets belong to their parents and
 * go with the panel. Which widget of a shared cell is visible is not settled here; TransferFundWid
 * does that for each direction.
 */
#include "TransferFundWidForm.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "table/PriceBox.h"
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// Right aligned, so that a caption ends next to the value in the following column whatever its
// length.
QLabel *captionLabel(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}

// The minimum height keeps the frame from collapsing when the text is cleared, as happens to the
// bank balance after a failed inquiry.
QLabel *valueLabel(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::Box);
    l->setFrameShadow(QFrame::Raised);
    l->setMinimumHeight(20);
    l->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return l;
}

// Takes up spare width but keeps its natural height, so a tall panel does not stretch the entry.
QLineEdit *fieldEdit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return e;
}

QPushButton *fixedButton(const char *name, QWidget *parent, int w, int h)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    // Sets minimum and maximum alike, so the button does not grow with a longer caption; a
    // translated text has to fit the given width.
    b->setFixedSize(w, h);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

// A container whose children share one grid cell, one shown at a time.
QWidget *sharedCell(const char *name, QWidget *parent, bool vertical)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    // The two layout types have no common type of their own, so one branch is cast to the base for
    // the conditional to compile. Passing w to the constructor installs the layout, which is why
    // callers can reach it through layout().
    QBoxLayout *l = vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(w)) : new QHBoxLayout(w);
    l->setSpacing(0);
    l->setContentsMargins(0, 0, 0, 0);
    return w;
}

} // namespace

// Meant to run once, on a panel that has no layout yet, since Qt refuses a second layout on the
// same widget. The members are unset until then, so nothing may use them earlier.
void Ui_TransferFundWid::setupUi(QWidget *panel)
{
    // The panel's own name is replaced later by initWidgets(), so a style sheet or lookup by name
    // sees the later one once the content is set up.
    panel->setObjectName(QStringLiteral("TransferFundWid"));
    panel->resize(745, 480);
    auto *gridLayout_4 = new QGridLayout(panel);
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    gridLayout_4->setSpacing(0);
    gridLayout_4->setContentsMargins(0, 0, 0, 0);

    widget_transfer_outline = new QWidget(panel);
    widget_transfer_outline->setObjectName(QStringLiteral("widget_transfer_outline"));
    auto *verticalLayout_2 = new QVBoxLayout(widget_transfer_outline);
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    // Pages are numbered in the order they are added below. TransferFundWid switches between them
    // with the plain numbers 0 and 1, so that order must stay.
    stackedWidget_transfer_content = new QStackedWidget(widget_transfer_outline);
    stackedWidget_transfer_content->setObjectName(QStringLiteral("stackedWidget_transfer_content"));
    verticalLayout_2->addWidget(stackedWidget_transfer_content);
    gridLayout_4->addWidget(widget_transfer_outline, 0, 0);

    // Page 0: the transfer fields over today's transfers.
    widget_transfer_content_p1 = new QWidget();
    widget_transfer_content_p1->setObjectName(QStringLiteral("widget_transfer_content_p1"));
    auto *verticalLayout = new QVBoxLayout(widget_transfer_content_p1);
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    widget_transfer_labels = new QWidget(widget_transfer_content_p1);
    widget_transfer_labels->setObjectName(QStringLiteral("widget_transfer_labels"));
    auto *grid = new QGridLayout(widget_transfer_labels);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    {
        // Reads the margins given by the style and replaces just the top one with 19, leaving the
        // other three as the platform has them.
        int l, t, r, b;
        grid->getContentsMargins(&l, &t, &r, &b);
        grid->setContentsMargins(l, 19, r, b);
    }
    QWidget *w = widget_transfer_labels;

    label_transfer_BZ = captionLabel("label_transfer_BZ", w);
    label_transfer_currency = valueLabel("label_transfer_currency", w);
    label_transfer_YHZH = captionLabel("label_transfer_YHZH", w);
    // The bank account and the counter's available money share grid cell (0, 5). The bank
    // directions show the first, the counter directions the second, and the node directions
    // neither.
    widget_transfer_bankaccount_JZavailable = sharedCell("widget_transfer_bankaccount_JZavailable", w, false);
    label_transfer_bankaccount = valueLabel("label_transfer_bankaccount", widget_transfer_bankaccount_JZavailable);
    label_transfer_JZavailable = valueLabel("label_transfer_JZavailable", widget_transfer_bankaccount_JZavailable);
    widget_transfer_bankaccount_JZavailable->layout()->addWidget(label_transfer_bankaccount);
    widget_transfer_bankaccount_JZavailable->layout()->addWidget(label_transfer_JZavailable);
    // The grid uses columns 1 and 2 for the left caption and value, 4 and 5 for the right ones, 3
    // as the gap between them and 6 for the query button. Column 0 is a margin.
    grid->addWidget(label_transfer_BZ, 0, 1);
    grid->addWidget(label_transfer_currency, 0, 2);
    grid->addWidget(label_transfer_YHZH, 0, 4);
    grid->addWidget(widget_transfer_bankaccount_JZavailable, 0, 5);

    label_transfer_blank1 = new QLabel(w);
    label_transfer_blank1->setObjectName(QStringLiteral("label_transfer_blank1"));
    label_transfer_blank1->setMinimumSize(0, 0);
    label_transfer_blank1->setMaximumSize(99999, 16777215);
    label_transfer_ZJYE = captionLabel("label_transfer_ZJYE", w);
    label_transfer_account_withdraw = valueLabel("label_transfer_account_withdraw", w);
    label_transfer_YHYE = captionLabel("label_transfer_YHYE", w);
    // The same pairing one row lower: the bank's balance or what can be withdrawn from the normal
    // counter, in cell (1, 5).
    widget_bankwithdraw_JZwithdraw = sharedCell("widget_bankwithdraw_JZwithdraw", w, false);
    label_transfer_bank_withdraw = valueLabel("label_transfer_bank_withdraw", widget_bankwithdraw_JZwithdraw);
    label_transfer_JZwithdraw = valueLabel("label_transfer_JZwithdraw", widget_bankwithdraw_JZwithdraw);
    widget_bankwithdraw_JZwithdraw->layout()->addWidget(label_transfer_bank_withdraw);
    widget_bankwithdraw_JZwithdraw->layout()->addWidget(label_transfer_JZwithdraw);
    widget_transfer_reqqrybank = sharedCell("widget_transfer_reqqrybank", w, false);
    // The width is fixed on the container, which stays visible when updateDirectionForm() hides
    // the button inside. Column 6 therefore keeps its 50 pixels and the fields do not jump as the
    // direction changes.
    widget_transfer_reqqrybank->setFixedWidth(50);
    widget_transfer_reqqrybank->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pushButton_transfer_reqqrybank = fixedButton("pushButton_transfer_reqqrybank", widget_transfer_reqqrybank, 50, 23);
    widget_transfer_reqqrybank->layout()->addWidget(pushButton_transfer_reqqrybank);
    grid->addWidget(label_transfer_blank1, 1, 0);
    grid->addWidget(label_transfer_ZJYE, 1, 1);
    grid->addWidget(label_transfer_account_withdraw, 1, 2);
    grid->addWidget(label_transfer_YHYE, 1, 4);
    grid->addWidget(widget_bankwithdraw_JZwithdraw, 1, 5);
    grid->addWidget(widget_transfer_reqqrybank, 1, 6);
    // A fixed strip 3 pixels high that parts the balances above from the entry fields below.
    grid->addItem(new QSpacerItem(20, 3, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 3);

    label_transfer_ZZFX = captionLabel("label_transfer_ZZFX", w);
    // Left without items here; initWidgets() adds the six directions with their indexes.
    comboBox_transfer_direction = new QComboBox(w);
    comboBox_transfer_direction->setObjectName(QStringLiteral("comboBox_transfer_direction"));
    comboBox_transfer_direction->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    label_transfer_ZZJE = captionLabel("label_transfer_ZZJE", w);
    // A spin box in spite of its name, so its text signals and clear() are reached through
    // lineEdit().
    lineEdit_transfer_amount = new PriceBox(w);
    lineEdit_transfer_amount->setObjectName(QStringLiteral("lineEdit_transfer_amount"));
    lineEdit_transfer_amount->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Hides the arrows alone. The keys could still step the value, which is why eventFilter()
    // swallows Down.
    lineEdit_transfer_amount->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Three decimals as the amount is shown ("1000.000"); money moves in fen.
    lineEdit_transfer_amount->setDecimals(3);
    lineEdit_transfer_amount->setUnitDecimals(2);
    // The range begins at 0, so 0 itself lies within it and the submit handler has to refuse it
    // separately.
    lineEdit_transfer_amount->setRange(0, 9999999999.99);
    lineEdit_transfer_amount->setField(QStringLiteral("转账金额"));
    // Leaves the field blank instead of showing a starting number, so the submit handler can tell
    // an amount not entered from an entered 0.
    lineEdit_transfer_amount->lineEdit()->clear();
    grid->addWidget(label_transfer_ZZFX, 3, 1);
    grid->addWidget(comboBox_transfer_direction, 3, 2);
    grid->addWidget(label_transfer_ZZJE, 3, 4);
    grid->addWidget(lineEdit_transfer_amount, 3, 5);

    label_transfer_ZJMM = captionLabel("label_transfer_ZJMM", w);
    widget_transfer_accountPW = sharedCell("widget_transfer_accountPW", w, true);
    lineEdit_transfer_accountPW = fieldEdit("lineEdit_transfer_accountPW", widget_transfer_accountPW);
    widget_transfer_accountPW->layout()->addWidget(lineEdit_transfer_accountPW);
    label_transfer_YHMM = captionLabel("label_transfer_YHMM", w);
    // The bank password and the node number share cell (4, 5): index 0 shows the password, 4 and 5
    // the node, and 1 to 3 leave the cell empty.
    widget_transfer_bankPW = sharedCell("widget_transfer_bankPW", w, false);
    lineEdit_transfer_bankPW = fieldEdit("lineEdit_transfer_bankPW", widget_transfer_bankPW);
    lineEdit_transfer_nodeID = new QLineEdit(widget_transfer_bankPW);
    lineEdit_transfer_nodeID->setObjectName(QStringLiteral("lineEdit_transfer_nodeID"));
    widget_transfer_bankPW->layout()->addWidget(lineEdit_transfer_bankPW);
    widget_transfer_bankPW->layout()->addWidget(lineEdit_transfer_nodeID);
    grid->addWidget(label_transfer_ZJMM, 4, 1);
    grid->addWidget(widget_transfer_accountPW, 4, 2);
    grid->addWidget(label_transfer_YHMM, 4, 4);
    grid->addWidget(widget_transfer_bankPW, 4, 5);
    // Row 5 absorbs spare height, which keeps the entry rows together and pushes the buttons and
    // the message to the bottom.
    grid->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 5, 1);

    widget_transfer_ok = new QWidget(w);
    widget_transfer_ok->setObjectName(QStringLiteral("widget_transfer_ok"));
    auto *horizontalLayout = new QHBoxLayout(widget_transfer_ok);
    horizontalLayout->setSpacing(15);
    horizontalLayout->setContentsMargins(11, 11, 11, 11);
    // This spacer and its twin after the buttons both expand, which holds the two buttons in the
    // middle at any width.
    horizontalLayout->addItem(new QSpacerItem(269, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_transfer_refresh = fixedButton("pushButton_transfer_refresh", widget_transfer_ok, 100, 25);
    pushButton_transfer_ok = fixedButton("pushButton_transfer_ok", widget_transfer_ok, 100, 25);
    horizontalLayout->addWidget(pushButton_transfer_refresh);
    horizontalLayout->addWidget(pushButton_transfer_ok);
    horizontalLayout->addItem(new QSpacerItem(268, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    // Spans all seven columns, so the centring is relative to the whole form and not to one
    // column.
    grid->addWidget(widget_transfer_ok, 6, 0, 1, 7);

    label_transfer_response = new QLabel(w);
    label_transfer_response->setObjectName(QStringLiteral("label_transfer_response"));
    // It shows the counter's answers: never markup.
    label_transfer_response->setTextFormat(Qt::PlainText);
    // font() gives no writable access, so a copy is changed and set again; the family and style
    // stay those of the label.
    QFont responseFont = label_transfer_response->font();
    responseFont.setPointSize(12);
    label_transfer_response->setFont(responseFont);
    label_transfer_response->setAlignment(Qt::AlignCenter);
    grid->addWidget(label_transfer_response, 7, 0, 1, 7);

    // Shares of the spare width, 65 in total. Of 650 pixels, columns 2 and 5 with the values would
    // get about 180 each and column 0 about 10, before minimum and fixed widths are taken into
    // account.
    const int stretch[7] = {1, 5, 18, 3, 10, 18, 10};
    for (int c = 0; c < 7; ++c)
        grid->setColumnStretch(c, stretch[c]);
    // These rows keep their height when their content is hidden. For the counter directions, row 4
    // has no visible field at all, and without the minimum the rows below would move up.
    grid->setRowMinimumHeight(1, 30);
    grid->setRowMinimumHeight(3, 25);
    grid->setRowMinimumHeight(4, 25);

    widget_transfer_records = new QWidget(widget_transfer_content_p1);
    widget_transfer_records->setObjectName(QStringLiteral("widget_transfer_records"));
    auto *gridLayout_2 = new QGridLayout(widget_transfer_records);
    gridLayout_2->setSpacing(6);
    gridLayout_2->setContentsMargins(3, 0, 3, 3);
    // Has no model yet; initWidgets() creates one and attaches it, and the column settings follow
    // from there.
    tableView_transfer_records = new QTableView(widget_transfer_records);
    tableView_transfer_records->setObjectName(QStringLiteral("tableView_transfer_records"));
    gridLayout_2->addWidget(tableView_transfer_records, 0, 0);
    // Equal stretch factors divide the height between the form and the table, as far as their
    // minimum sizes allow.
    verticalLayout->addWidget(widget_transfer_labels, 1);
    verticalLayout->addWidget(widget_transfer_records, 1);
    // The page was created without a parent. Adding it makes the stack its owner and gives it
    // index 0.
    stackedWidget_transfer_content->addWidget(widget_transfer_content_p1);

    // Page 1: the bank password before a bank balance inquiry.
    widget_transfer_content_p2 = new QWidget();
    widget_transfer_content_p2->setObjectName(QStringLiteral("widget_transfer_content_p2"));
    auto *gridLayout_3 = new QGridLayout(widget_transfer_content_p2);
    gridLayout_3->setSpacing(6);
    gridLayout_3->setContentsMargins(11, 11, 11, 11);
    // Four expanding spacers surround cell (1, 1) and keep the password form in the centre of the
    // page at any panel size.
    gridLayout_3->addItem(new QSpacerItem(20, 134, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    gridLayout_3->addItem(new QSpacerItem(20, 134, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
    gridLayout_3->addItem(new QSpacerItem(161, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    gridLayout_3->addItem(new QSpacerItem(160, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    widget_transfer_check_content = new QWidget(widget_transfer_content_p2);
    widget_transfer_check_content->setObjectName(QStringLiteral("widget_transfer_check_content"));
    // Stacks the form from top to bottom: the hint, the password row, the buttons and the answer
    // to the inquiry.
    auto *verticalLayout_3 = new QVBoxLayout(widget_transfer_check_content);
    verticalLayout_3->setSpacing(6);
    verticalLayout_3->setContentsMargins(11, 11, 11, 11);
    label_transfer_check_tip = new QLabel(widget_transfer_check_content);
    label_transfer_check_tip->setObjectName(QStringLiteral("label_transfer_check_tip"));
    label_transfer_check_tip->setAlignment(Qt::AlignCenter);
    verticalLayout_3->addWidget(label_transfer_check_tip);
    widget_transfer_check_bankPW = new QWidget(widget_transfer_check_content);
    widget_transfer_check_bankPW->setObjectName(QStringLiteral("widget_transfer_check_bankPW"));
    auto *horizontalLayout_3 = new QHBoxLayout(widget_transfer_check_bankPW);
    horizontalLayout_3->setSpacing(6);
    horizontalLayout_3->setContentsMargins(11, 11, 11, 11);
    label_transfer_check_SRYHMM = new QLabel(widget_transfer_check_bankPW);
    label_transfer_check_SRYHMM->setObjectName(QStringLiteral("label_transfer_check_SRYHMM"));
    lineEdit_transfer_check_bankPW = new QLineEdit(widget_transfer_check_bankPW);
    lineEdit_transfer_check_bankPW->setObjectName(QStringLiteral("lineEdit_transfer_check_bankPW"));
    // Hides the typed characters from the start; initWidgets() sets the same mode again and adds
    // the validator that admits digits.
    lineEdit_transfer_check_bankPW->setEchoMode(QLineEdit::Password);
    horizontalLayout_3->addWidget(label_transfer_check_SRYHMM);
    horizontalLayout_3->addWidget(lineEdit_transfer_check_bankPW);
    verticalLayout_3->addWidget(widget_transfer_check_bankPW);
    widget_transfer_check_buttons = new QWidget(widget_transfer_check_content);
    widget_transfer_check_buttons->setObjectName(QStringLiteral("widget_transfer_check_buttons"));
    auto *horizontalLayout_4 = new QHBoxLayout(widget_transfer_check_buttons);
    horizontalLayout_4->setSpacing(6);
    horizontalLayout_4->setContentsMargins(11, 11, 11, 11);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_transfer_check_ok = fixedButton("pushButton_transfer_check_ok", widget_transfer_check_buttons, 75, 23);
    // An empty label of fixed width that holds the confirm and cancel buttons 30 pixels apart.
    label_transfer_check_blank1 = new QLabel(widget_transfer_check_buttons);
    label_transfer_check_blank1->setObjectName(QStringLiteral("label_transfer_check_blank1"));
    label_transfer_check_blank1->setFixedWidth(30);
    label_transfer_check_blank1->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    pushButton_transfer_check_cancel =
        fixedButton("pushButton_transfer_check_cancel", widget_transfer_check_buttons, 75, 23);
    horizontalLayout_4->addWidget(pushButton_transfer_check_ok);
    horizontalLayout_4->addWidget(label_transfer_check_blank1);
    horizontalLayout_4->addWidget(pushButton_transfer_check_cancel);
    horizontalLayout_4->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_3->addWidget(widget_transfer_check_buttons);
    label_transfer_check_response = new QLabel(widget_transfer_check_content);
    label_transfer_check_response->setObjectName(QStringLiteral("label_transfer_check_response"));
    // The inquiry's error text is put here as received, so tags in it must appear as characters
    // and not be rendered.
    label_transfer_check_response->setTextFormat(Qt::PlainText);
    // Where this family is not installed Qt picks a substitute, so the look and width of the
    // message can differ between machines.
    QFont checkFont(QStringLiteral("Agency FB"), 10, 50);
    label_transfer_check_response->setFont(checkFont);
    label_transfer_check_response->setAlignment(Qt::AlignCenter);
    verticalLayout_3->addWidget(label_transfer_check_response);
    gridLayout_3->addWidget(widget_transfer_check_content, 1, 1);
    // Becomes index 1, the page that showBankPasswordPage() opens, and passes to the stack like
    // the first one.
    stackedWidget_transfer_content->addWidget(widget_transfer_content_p2);

    // Comes after both pages are complete, because it writes to widgets of each through the member
    // pointers.
    retranslateUi(panel);
    stackedWidget_transfer_content->setCurrentIndex(0);
    // Looks for slots named on_<object name>_<signal> and connects them to the children with those
    // names. The names set above are thus part of the wiring: renaming pushButton_transfer_ok on
    // one side leaves the button without effect, with no compile error. The five button slots get
    // their clicks this way; connecting them again in initConnections() would run each handler
    // twice.
    QMetaObject::connectSlotsByName(panel);
}

// Writes the starting texts, not just the fixed captions. The balances go back to "-" and the
// captions to those of a bank transfer, so a call at a later time must be followed by
// updateDirectionForm() and fresh balances.
void Ui_TransferFundWid::retranslateUi(QWidget *panel)
{
    // This class is no QObject and has no tr() of its own. The lambda supplies one with a fixed
    // context; where no translation is found, the source text is returned.
    const auto tr = [](const char *text) { return QCoreApplication::translate("TransferFundWid", text); };
    panel->setWindowTitle(tr("TransferFundWid"));
    label_transfer_BZ->setText(tr("资金币种 "));
    label_transfer_currency->setText(tr("-"));
    label_transfer_YHZH->setText(tr("银行账号 "));
    label_transfer_bankaccount->setText(tr("-"));
    label_transfer_JZavailable->setText(tr("-"));
    label_transfer_ZJYE->setText(tr("玄枢可取 "));
    label_transfer_account_withdraw->setText(tr("-"));
    label_transfer_YHYE->setText(tr("银行余额 "));
    label_transfer_bank_withdraw->setText(tr("-"));
    label_transfer_JZwithdraw->setText(tr("-"));
    pushButton_transfer_reqqrybank->setText(tr("查询"));
    label_transfer_ZZFX->setText(tr("转账方向 "));
    // Has no effect on a box without items, which is its state at this point.
    comboBox_transfer_direction->setCurrentText(QString());
    // A neutral caption, replaced by the incoming or outgoing one as soon as updateDirectionForm()
    // runs.
    label_transfer_ZZJE->setText(tr("转账金额 "));
    label_transfer_ZJMM->setText(tr("资金密码 "));
    label_transfer_YHMM->setText(tr("银行密码 "));
    pushButton_transfer_refresh->setText(tr("刷 新"));
    pushButton_transfer_ok->setText(tr("转 账"));
    // This hint stands until initWidgets() clears the label during initContent().
    label_transfer_response->setText(tr("请选择转账方向和金额，输入密码后转账"));
    label_transfer_check_tip->setText(tr("请输入银行密码，查询银行卡余额"));
    label_transfer_check_SRYHMM->setText(tr("银行密码"));
    pushButton_transfer_check_ok->setText(tr("查 询"));
    pushButton_transfer_check_cancel->setText(tr("取 消"));
    label_transfer_check_response->setText(QString());
}

} // namespace LOZ_SC_Space

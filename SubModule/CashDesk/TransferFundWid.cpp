/*
 * Drives the fund transfer panel. The direction box picks one of six directions, and that index
 * decides which fields are shown, which inputs are checked and what is sent. A click or the Return
 * key leads to one submit handler, which checks the input, asks for confirmation, sends the
 * request through the account's store and locks the button for a while. Answers come back as store
 * signals that update the labels, the pending serials and the running bank balance correction. The
 * constructor builds the widgets, and initContent() must follow to fill, connect and query.
 * Virtual methods leave the reading of records and the direction codes to the account-kind
 * variants.
 */
#include "TransferFundWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/PriceBox.h"

#include <QComboBox>
#include <QDebug>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace LOZ_SC_Space {

namespace {

// The index of a direction is its place in the list below, and the form, the key handling, the
// checks and vGetTransferDirection all rely on it. Even indexes bring money in, odd ones take it
// out; 0 and 1 are the bank, 2 and 3 the normal counter, 4 and 5 another node.
constexpr int kDirectionCount = 6;
// How long the transfer button stays disabled after a request, whether or not an answer has
// arrived by then.
constexpr int kOkLockMs = 2000;
// How long the refresh button stays disabled after a query round, the one made by initContent()
// included.
constexpr int kRefreshLockMs = 3000;

const char *const kDirectionTexts[kDirectionCount] = {
    "[银证转入] 银行->快速柜台", "[银证转出] 快速柜台->银行", "[调拨转入] 普通柜台->快速柜台",
    "[调拨转出] 快速柜台->普通柜台", "[节点转入] 其他节点->本节点", "[节点转出] 本节点->其他节点"};

// Qt reports the main Return key and the keypad's Enter as two different keys.
bool isReturnKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

void focusOn(QWidget *w) { w->setFocus(Qt::OtherFocusReason); }

} // namespace

// The store may be null for an unknown udID, so later uses test it first. The first fill is left
// to initContent() because it calls pure virtual methods, which cannot reach a variant while this
// constructor runs.
TransferFundWid::TransferFundWid(int udID_, Subwin_Type, QWidget *parent)
    : ISubModuleWid(parent), udID(udID_), userData(UserDataManager::instance()->getUserData(udID_))
{
    if (userData)
        apiType = userData->getApiType();
    ui.setupUi(this);
}

TransferFundWid::~TransferFundWid()
{
    qDebug() << "~TransferFundWid()";
    if (timer)
        timer->stop();
    // The timer is also a child of this panel. Deleting it here takes it off the child list, so
    // QObject does not delete it again; deleting a null pointer does nothing if initContent()
    // never ran.
    delete timer;
    timer = nullptr;
}

// The order matters: initWidgets() fills the direction box and creates the record model,
// updateDirectionForm() reads the box, and the connections come after both, so that the clearing
// done during setup triggers no slot and slot_TDdatacleared() finds a model.
void TransferFundWid::initContent()
{
    initWidgets();
    updateDirectionForm();
    initConnections();
    // A further call keeps the running timer instead of starting a second one.
    if (!timer) {
        timer = new QTimer(this);
        timer->setInterval(1000);
        connect(timer, &QTimer::timeout, this, [this] { vSlot_timer_timeout(); });
        timer->start();
    }
    vUpdateTradingAccountInfo();
    vUpdateJZFundInfo();
    vRefreshTransferRecords();
    requery();
}

void TransferFundWid::reactivated() {}

void TransferFundWid::setScaleFactor(int scale)
{
    // A factor of 0 or less would become the divisor of the next call.
    if (scale <= 0)
        return;
    DeskPanel::scheduleFontScale(this, &m_scaleFactor, scale);
}

void TransferFundWid::initWidgets()
{
    setObjectName(QStringLiteral("transferfundWid"));
    QComboBox *box = ui.comboBox_transfer_direction;
    box->clear();
    // The index is stored as the item's user data, where currentDirectionIndex() reads it back, so
    // the logic does not depend on the text shown.
    for (int i = 0; i < kDirectionCount; ++i)
        box->addItem(QIcon(), QString::fromUtf8(kDirectionTexts[i]), i);
    box->setView(new QListView(box));
    box->installEventFilter(this);

    const QRegularExpression digits(QStringLiteral("[0-9]+$"));
    for (QLineEdit *e : {ui.lineEdit_transfer_accountPW, ui.lineEdit_transfer_bankPW, ui.lineEdit_transfer_check_bankPW}) {
        e->setEchoMode(QLineEdit::Password);
        e->setValidator(new QRegularExpressionValidator(digits, e));
    }
    // The other node is a number: anything else would be sent toward node 0.
    ui.lineEdit_transfer_nodeID->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\s*[0-9]+\\s*")), ui.lineEdit_transfer_nodeID));
    // The filter sits on the box itself and not on its inner line edit, which is what the
    // comparison in eventFilter() expects.
    ui.lineEdit_transfer_amount->installEventFilter(this);
    for (QLineEdit *e : {ui.lineEdit_transfer_accountPW, ui.lineEdit_transfer_bankPW, ui.lineEdit_transfer_check_bankPW})
        e->installEventFilter(this);

    recordModel = new QStandardItemModel(this);
    recordModel->clear();
    // The labels are set after clear(), which removes headers as well as rows.
    recordModel->setHorizontalHeaderLabels({tr("转账流水号"), tr("签约银行账号"), tr("转移方向"), tr("出入金额"),
                                            tr("转移状态"), tr("状态信息"), tr("操作时间"), tr("外部节点")});
    // Sorting compares the cells' user data and not their text, so whoever adds a row must store a
    // sortable value under that role.
    recordModel->setSortRole(Qt::UserRole);
    QTableView *view = ui.tableView_transfer_records;
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    QHeaderView *h = view->horizontalHeader();
    h->setHighlightSections(false);
    h->setFixedHeight(23);
    h->setSectionResizeMode(QHeaderView::Interactive);
    h->setMinimumSectionSize(20);
    h->setStretchLastSection(true);
    view->verticalHeader()->setDefaultSectionSize(23);
    view->verticalHeader()->hide();
    view->setModel(recordModel);
    h->setObjectName(QStringLiteral("transferfundwid_records_hHeader"));
    // This comes after setModel(), since a header has no sections to size until the model brings
    // its columns.
    DeskPanel::keepColumnWidths(view, QStringLiteral("THTransferRecord"), userData);

    for (QLabel *l : {ui.label_transfer_currency, ui.label_transfer_bankaccount, ui.label_transfer_account_withdraw,
                      ui.label_transfer_JZavailable, ui.label_transfer_JZwithdraw, ui.label_transfer_bank_withdraw})
        l->setText(QStringLiteral("-"));
    box->setCurrentIndex(0);
    ui.lineEdit_transfer_amount->lineEdit()->clear();
    for (QLineEdit *e : {ui.lineEdit_transfer_accountPW, ui.lineEdit_transfer_bankPW, ui.lineEdit_transfer_check_bankPW})
        e->clear();
    ui.label_transfer_response->clear();
    ui.label_transfer_check_response->clear();
    ui.stackedWidget_transfer_content->setCurrentIndex(0);
}

void TransferFundWid::initConnections()
{
    // The activated signal is sent for a choice made by the user, not for setCurrentIndex(). Code
    // that changes the direction itself must call updateDirectionForm() too, as initContent()
    // does.
    connect(ui.comboBox_transfer_direction, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
        updateDirectionForm();
        ui.label_transfer_response->clear();
    });
    // Editing the amount or a password wipes the last message. The node field and the password
    // field of the inquiry page are not connected, so clearing the latter leaves a message in
    // place.
    for (QLineEdit *e : {ui.lineEdit_transfer_amount->lineEdit(), ui.lineEdit_transfer_accountPW,
                         ui.lineEdit_transfer_bankPW})
        connect(e, &QLineEdit::textChanged, this, &TransferFundWid::slot_lineedit_textChanged);
    if (!userData)
        return;
    // These connections have this panel as receiver, so Qt drops them when the panel is destroyed
    // while the store lives on.
    connect(userData, &UserData::signal_TDdatacleared, this, &TransferFundWid::slot_TDdatacleared);
    connect(userData, &UserData::signal_updateTradingAccount, this, [this] { vUpdateTradingAccountInfo(); });
    connect(userData, &UserData::signal_RspInquiryJZFund, this, &TransferFundWid::slot_RspInquiryJZFund);
    connect(userData, &UserData::signal_RspInquiryBankAccountFund, this,
            &TransferFundWid::slot_RspInquiryBankAccountFund);
    connect(userData, &UserData::signal_RspQryFundTransferDetailFinished, this,
            &TransferFundWid::slot_RspQryFundTransferDetailFinished);
    connect(userData, &UserData::signal_RspTransferFund, this, &TransferFundWid::slot_RspTransferFund);
    connect(userData, &UserData::signal_RtnTransferFund, this, &TransferFundWid::slot_RtnTransferFund);
}

int TransferFundWid::currentDirectionIndex() const
{
    const QVariant data = ui.comboBox_transfer_direction->currentData(Qt::UserRole);
    // An empty box yields an invalid QVariant, whose toInt() would be 0 and pass for the first
    // direction; hence the explicit -1.
    return data.isValid() ? data.toInt() : -1;
}

// Shows the fields the chosen direction needs and hides the rest. Several grid cells hold two
// widgets, so the visibility rules here must leave at most one of each pair shown. An index
// outside the list leaves the fields as they are.
void TransferFundWid::updateDirectionForm()
{
    const int index = currentDirectionIndex();
    if (index >= 0 && index < kDirectionCount) {
        // Example: index 3 gives counter true and in false, so the amount turns blue with the
        // outgoing caption, both normal counter balances appear, and the password and node fields
        // are hidden.
        const bool bank = index <= 1;
        const bool counter = index == 2 || index == 3;
        const bool node = index >= 4;
        const bool in = index % 2 == 0;
        ui.label_transfer_ZJYE->setText(bank ? tr("玄枢可取 ") : counter ? tr("玄枢可用 ") : tr("本节点可用 "));
        ui.label_transfer_ZZJE->setText(in ? tr("转入金额 ") : tr("转出金额 "));
        const QString colour = in ? QStringLiteral("color:red;") : QStringLiteral("color:blue;");
        ui.label_transfer_ZZJE->setStyleSheet(colour);
        ui.lineEdit_transfer_amount->setStyleSheet(colour);

        ui.label_transfer_ZJMM->setText(bank ? tr("资金密码 ") : QStringLiteral(" "));
        ui.label_transfer_ZJMM->setVisible(bank);
        ui.lineEdit_transfer_accountPW->setVisible(bank);
        // Each choice of a bank direction starts with empty passwords, so one typed for a transfer
        // in is not carried over to a transfer out.
        if (bank) {
            ui.lineEdit_transfer_accountPW->clear();
            ui.lineEdit_transfer_bankPW->clear();
        }
        // One caption serves two fields: the bank password for index 0 and the node number for 4
        // and 5. Index 1 gets the password text too, but the next line keeps it hidden, since a
        // transfer to the bank asks for the fund password alone.
        ui.label_transfer_YHMM->setText(bank ? tr("银行密码 ") : node ? tr("外部节点号 ") : QStringLiteral(" "));
        ui.label_transfer_YHMM->setVisible(index == 0 || node);
        ui.lineEdit_transfer_bankPW->setVisible(index == 0);
        ui.lineEdit_transfer_nodeID->setVisible(node);
        ui.pushButton_transfer_reqqrybank->setVisible(bank);
        ui.label_transfer_bankaccount->setVisible(bank);
        ui.label_transfer_bank_withdraw->setVisible(bank);
        ui.label_transfer_JZavailable->setVisible(counter);
        ui.label_transfer_JZwithdraw->setVisible(counter);
        ui.label_transfer_YHZH->setText(bank ? tr("银行账号 ") : counter ? tr("普通柜台可用 ") : QStringLiteral(" "));
        ui.label_transfer_YHZH->setVisible(!node);
        ui.label_transfer_YHYE->setText(bank ? tr("银行余额 ") : counter ? tr("普通柜台可取 ") : QStringLiteral(" "));
        ui.label_transfer_YHYE->setVisible(!node);
        if (bank) {
            setTabOrder(ui.comboBox_transfer_direction, ui.lineEdit_transfer_amount);
            setTabOrder(ui.lineEdit_transfer_amount, ui.lineEdit_transfer_accountPW);
            setTabOrder(ui.lineEdit_transfer_accountPW, ui.lineEdit_transfer_bankPW);
        }
    }
    // The caption beside the account's balance has just switched between available and
    // withdrawable, so the value is refreshed along with it.
    vUpdateTradingAccountInfo();
    focusOn(ui.lineEdit_transfer_amount);
}

// Starts a full round of queries: the account at once, the normal counter after 100 ms and the
// transfer list after 200 ms, so that they do not go out together. Pending serials and the requery
// flag are dropped first because the round covers what they stood for. The timers are bound to
// this panel and do not fire once it is gone.
void TransferFundWid::requery()
{
    modifiedSerials.clear();
    newSerials.clear();
    requeryJZFund = false;
    if (userData && !WindowManager::instance()->getReadyToQuit() && !userData->getIsNeedInitTD()) {
        userData->reqQryTradingAccount();
        QTimer::singleShot(100, this, [this] { userData->reqInquiryJZFund(); });
        QTimer::singleShot(200, this, [this] { userData->reqQryFundTransferDetail(0); });
    }
    // Locked even when the queries were skipped, so the button behaves the same without a store.
    ui.pushButton_transfer_refresh->setEnabled(false);
    QTimer::singleShot(kRefreshLockMs, this, [this] { ui.pushButton_transfer_refresh->setEnabled(true); });
}

void TransferFundWid::on_pushButton_transfer_refresh_clicked() { requery(); }

void TransferFundWid::on_pushButton_transfer_ok_clicked()
{
    // The Return key calls this slot directly from eventFilter(), where a disabled button blocks
    // nothing. Without this test the lock would hold for the mouse alone.
    if (!ui.pushButton_transfer_ok->isEnabled())
        return;
    ui.label_transfer_response->clear();
    const PriceBox *amountBox = ui.lineEdit_transfer_amount;
    const QString amountText = amountBox->entryText();
    const int index = currentDirectionIndex();
    // Fields the direction does not use stay empty and are sent empty. Index 1 sends a fund
    // password and no bank password, 4 and 5 a node and no password, 2 and 3 none of the three.
    QString fundPassword, bankPassword, node;
    if (index == 0 || index == 1)
        fundPassword = ui.lineEdit_transfer_accountPW->text();
    if (index == 0)
        bankPassword = ui.lineEdit_transfer_bankPW->text();
    if (index == 4 || index == 5)
        node = ui.lineEdit_transfer_nodeID->text().trimmed();

    // Returns nothing, which lets the checks below report and leave in one statement.
    const auto refuse = [this](const QString &text, QWidget *field) {
        ui.label_transfer_response->setText(text);
        focusOn(field);
    };
    if (amountText.isEmpty())
        return refuse(tr("转账金额不能为空！"), ui.lineEdit_transfer_amount);
    // 0 in any plain form ("0.000", "0.", "-0") is not positive.
    double zero = 1;
    const bool isZero = PriceBox::readPlain(amountText, 99, true, &zero) && zero == 0;
    // Refused as typed: "1e308" is not 1308, "-100" not 100, 0.001 below a fen.
    if (!isZero && !amountBox->entryTaken())
        return refuse(amountBox->refusal(), ui.lineEdit_transfer_amount);
    // Example: "0.000" sets isZero, skips the box's own refusal, becomes 0.0 here and gets the
    // message about positive amounts. The box's value is read only once entryTaken() has accepted
    // the text.
    const double amount = isZero ? 0.0 : amountBox->entryValue();
    if (!(amount > 0)) {
        refuse(tr("转账金额必须为正数！"), ui.lineEdit_transfer_amount);
        ui.lineEdit_transfer_amount->selectAll();
        return;
    }
    if ((index == 0 || index == 1) && fundPassword.isEmpty())
        return refuse(tr("请输入资金密码！"), ui.lineEdit_transfer_accountPW);
    if (index == 0 && bankPassword.isEmpty())
        return refuse(tr("请输入银行密码！"), ui.lineEdit_transfer_bankPW);
    if (index == 4 || index == 5) {
        if (node.isEmpty())
            return refuse(tr("请输入外部节点号！"), ui.lineEdit_transfer_nodeID);
        bool numeric = false;
        // toInt() also fails beyond the int range, so a node of 99999999999 is refused. It would
        // accept a sign, which is why the next line tests for one. The node is sent as text, so
        // 007 keeps its zeros.
        node.toInt(&numeric, 10);
        if (!numeric || node.startsWith(QLatin1Char('+')) || node.startsWith(QLatin1Char('-')))
            return refuse(tr("外部节点号必须为数字！"), ui.lineEdit_transfer_nodeID);
    }
    // Moving money honours the monitor-only setting and asks first while
    // order confirmation is on.
    WindowManager *wm = WindowManager::instance();
    if (wm->JudgeIsDisableTrade(this))
        return;
    if (wm->isInsertOrderConfirm) {
        const QString question = tr("转账方向：%1\n转账金额：%2\n确认转账？")
                                     .arg(ui.comboBox_transfer_direction->currentText(),
                                          QString::number(amount, 'f', 2));
        if (!wm->popupMsgBoxConfirm(tr("转账确认"), question, this))
            return;
    }
    const char code = vGetTransferDirection(index);
    // Disabled before the request goes out, so a second Return straight after the first meets the
    // test at the top of this slot.
    ui.pushButton_transfer_ok->setEnabled(false);
    if (userData)
        userData->reqTransferFund(code, amount, fundPassword, bankPassword, node, QString());
    QTimer::singleShot(kOkLockMs, this, [this] { ui.pushButton_transfer_ok->setEnabled(true); });
}

void TransferFundWid::on_pushButton_transfer_reqqrybank_clicked()
{
    // The bank password is never kept: every inquiry asks for it.
    showBankPasswordPage();
}

void TransferFundWid::showBankPasswordPage()
{
    ui.stackedWidget_transfer_content->setCurrentIndex(1);
    ui.label_transfer_check_response->clear();
    ui.lineEdit_transfer_check_bankPW->clear();
    focusOn(ui.lineEdit_transfer_check_bankPW);
}

void TransferFundWid::on_pushButton_transfer_check_ok_clicked()
{
    // An empty password keeps the page open. After a request it stays open too, until
    // slot_RspInquiryBankAccountFund() reports success or the user cancels.
    const QString password = ui.lineEdit_transfer_check_bankPW->text().trimmed();
    if (password.isEmpty()) {
        ui.label_transfer_check_response->setText(tr("密码不能为空！"));
        return;
    }
    if (userData)
        userData->reqInquiryBankAccountFund(password);
}

void TransferFundWid::on_pushButton_transfer_check_cancel_clicked() { leaveBankPasswordPage(); }

// The common way out for cancel, Escape and a successful inquiry; the password is wiped on all
// three.
void TransferFundWid::leaveBankPasswordPage()
{
    ui.lineEdit_transfer_check_bankPW->clear();
    ui.stackedWidget_transfer_content->setCurrentIndex(0);
    focusOn(ui.lineEdit_transfer_amount);
}

void TransferFundWid::slot_lineedit_textChanged(QString) { ui.label_transfer_response->clear(); }

void TransferFundWid::slot_RspInquiryJZFund(int errorID, QString errorMsg, int)
{
    // The balances are refreshed on failure as well, before the error is shown.
    vUpdateJZFundInfo();
    if (errorID != 0)
        ui.label_transfer_response->setText(tr("查询普通柜台错误代码:") + QString::number(errorID) +
                                            tr(" ,错误信息:") + errorMsg);
}

void TransferFundWid::slot_RspQryFundTransferDetailFinished(int, QString, int)
{
    // The refresh that follows covers the whole table, so serials noted one by one are no longer
    // needed.
    newSerials.clear();
    modifiedSerials.clear();
    vRefreshTransferRecords();
}

void TransferFundWid::slot_RspInquiryBankAccountFund(int errorID, QString errorMsg, int)
{
    if (errorID != 0) {
        // The message goes to both pages, because the user may have cancelled back to the first
        // one before the answer came.
        ui.label_transfer_check_response->setText(errorMsg);
        ui.label_transfer_response->setText(errorMsg);
        ui.label_transfer_bank_withdraw->clear();
        return;
    }
    const QString ok = tr("银行余额查询成功！");
    ui.label_transfer_check_response->setText(ok);
    ui.label_transfer_response->setText(ok);
    // The balance just received already contains the earlier transfers. The correction must be
    // zero before the label is updated, or they would be counted twice.
    bankBalanceMoved = 0;
    vUpdateBankAccountFundInfo();
    leaveBankPasswordPage();
}

void TransferFundWid::slot_RspTransferFund(char dir, double amount, int errorID, QString errorMsg, int)
{
    // The store's signal can carry a direction code that is not one of this panel's; such an
    // answer must not touch the message or the balance.
    if (!vIsPanelDirection(dir))
        return;
    ui.label_transfer_response->setText(errorID == 0 ? tr("转账成功")
                                                     : tr("转账失败，错误代码:") + QString::number(errorID) +
                                                           tr(" ,错误信息:") + errorMsg);
    if (vIsCounterDirection(dir))
        requeryJZFund = true;
    // Money in from the bank leaves its balance, money out reaches it.
    if (errorID == 0 && (dir == vGetTransferDirection(0) || dir == vGetTransferDirection(1))) {
        // Example: after 500 in and 200 out the sum is -500 + 200 = -300, so the bank holds 300
        // less than at the last inquiry.
        bankBalanceMoved += dir == vGetTransferDirection(0) ? -amount : amount;
        vUpdateBankAccountFundInfo();
    }
}

void TransferFundWid::slot_TDdatacleared(bool isSameTradingDay)
{
    // On the same trading day the listed transfers still hold, so nothing is dropped.
    if (isSameTradingDay)
        return;
    vClearTransferRecords();
    modifiedSerials.clear();
    newSerials.clear();
    requeryJZFund = false;
    // Removes the rows but keeps the column labels, which clear() would take away.
    recordModel->removeRows(0, recordModel->rowCount());
}

// Notes the serials without touching a row. A value of 0 or less means there is none of that kind,
// and one call may bring both. New serials keep their order of arrival, while repeated changes to
// one transfer collapse into a single set entry.
void TransferFundWid::slot_RtnTransferFund(int serialNew, int serialModified)
{
    if (serialNew > 0)
        newSerials.append(serialNew);
    if (serialModified > 0)
        modifiedSerials.insert(serialModified);
}

// Empty here; a variant can override it to get a call every second.
void TransferFundWid::vSlot_timer_timeout() {}

// Returning true swallows the event, false lets the widget handle it as usual. The direction box
// passes every event type to the style helper and keeps none.
bool TransferFundWid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.comboBox_transfer_direction) {
        Util::setCustomComboBoxStyleSheet(event->type(), ui.comboBox_transfer_direction);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    const int index = currentDirectionIndex();
    if (watched == ui.lineEdit_transfer_amount) {
        if (!isReturnKey(key) && key != Qt::Key_Down)
            return false;
        if (index == 0 || index == 1)
            focusOn(ui.lineEdit_transfer_accountPW);
        else if ((index == 2 || index == 3) && isReturnKey(key))
            on_pushButton_transfer_ok_clicked();
        else if ((index == 4 || index == 5) && isReturnKey(key))
            focusOn(ui.lineEdit_transfer_nodeID);
        // Return and Down are swallowed even where they lead nowhere, such as Down for index 2: a
        // spin box would otherwise take Down as a step and change the amount.
        return true;
    }
    if (watched == ui.lineEdit_transfer_accountPW) {
        if (isReturnKey(key) || key == Qt::Key_Right || key == Qt::Key_Down) {
            focusOn(ui.lineEdit_transfer_bankPW);
            return true;
        }
        // Up goes back to the amount and Down or Return goes forward, so a bank transfer can be
        // filled in without the mouse.
        if (key == Qt::Key_Up) {
            focusOn(ui.lineEdit_transfer_amount);
            return true;
        }
        return false;
    }
    if (watched == ui.lineEdit_transfer_bankPW) {
        if (isReturnKey(key)) {
            on_pushButton_transfer_ok_clicked();
            return true;
        }
        if (key == Qt::Key_Left || key == Qt::Key_Up) {
            focusOn(ui.lineEdit_transfer_accountPW);
            return true;
        }
        return false;
    }
    if (watched == ui.lineEdit_transfer_check_bankPW) {
        if (isReturnKey(key)) {
            on_pushButton_transfer_check_ok_clicked();
            return true;
        }
        // Swallowed so that Escape closes this page and does not travel on to a window around the
        // panel.
        if (key == Qt::Key_Escape) {
            leaveBankPasswordPage();
            return true;
        }
    }
    return false;
}

} // namespace LOZ_SC_Space

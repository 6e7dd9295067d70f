// The login dialog's form: construction, dressing, keys, dragging, painting.
#include "login/loginDlg.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "login/LoginPictures.h"
#include "login/MySpeedTest.h"
#include "login/VerificationNumberLabel.h"
#include "login/VirtualKeyboard.h"
#include "shell/WindowManager.h"

#include "ui_loginDlg.h"

#include <QAction>
#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegExpValidator>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <cmath>

namespace LOZ_SC_Space {

namespace {
// Every address of a speed test is measured at once while a login dialog exists.
constexpr int kSpeedTestThreads = 100;
} // namespace

// The order of the calls matters. The speed test manager must exist before ResetCurLoginInfo() may
// request a test, _typeUsing must be set before the styling and the reset read it, and the
// response label is filled last because initStyle() clears it.
loginDlg::loginDlg(ApiType type, bool isFromMainWindow, QWidget *parent)
    : QDialog(parent), ui(new Ui_loginDlg), _isFromMainWindow(isFromMainWindow)
{
    // The limit belongs to the whole process, not to this dialog; the destructor replaces it by a
    // value derived from the processor, 18 threads for 8 cores.
    QThreadPool::globalInstance()->setMaxThreadCount(kSpeedTestThreads);
    _udManager = UserDataManager::instance();
    ui->setupUi(this);
    setWindowTitle(WindowManager::instance()->windowTitleFor());
    _typeUsing = Util::ConvertApiType2TypeUsing(type);
    initSpeedTestManager();
    initStyle();
    initRadioBtnApitype();
    initTimer();
    initConnection();
    ResetCurLoginInfo();
    ui->label_login_response->setText(GetDisplayTDNodeLine());
}

loginDlg::~loginDlg()
{
    qDebug() << "~loginDlg";
    QThreadPool::globalInstance()->setMaxThreadCount(QThread::idealThreadCount() * 2 + 2);
    // Stores of a login that never completed are not left registered.
    if (!_isAccepted) {
        _isLoginRunning = false;
        for (UserData *ud : qAsConst(_mapUserData))
            ud->stopInitProcess();
        deleteCreatedStores();
    }
    // The timer is also a child of the dialog; deleting it here takes it off the child list, so it
    // is not deleted twice.
    if (_loginTimer) {
        _loginTimer->stop();
        delete _loginTimer;
        _loginTimer = nullptr;
    }
    delete ui;
}

void loginDlg::initSpeedTestManager()
{
    _speedTestManager = new MySpeedTestManager(this);
    connect(_speedTestManager, &MySpeedTestManager::signal_RspSpeedTestResult, this,
            &loginDlg::slot_RspSpeedTestResult);
}

void loginDlg::initStyle()
{
    setAttribute(Qt::WA_TranslucentBackground);
    // Leaves a transparent border of _shadowWidth pixels around the form, into which paintEvent()
    // draws the shadow.
    ui->horizontalLayout->setContentsMargins(_shadowWidth, _shadowWidth, _shadowWidth, _shadowWidth);
    setWindowIcon(QIcon(QStringLiteral(":/image/logo.ico")));
    setWindowFlags(Qt::FramelessWindowHint);

    showImage();

    ui->lineEdit_login_account->addAction(QIcon(QStringLiteral(":/image/login_account.png")),
                                          QLineEdit::LeadingPosition);
    ui->lineEdit_login_password->addAction(QIcon(QStringLiteral(":/image/login_password.png")),
                                           QLineEdit::LeadingPosition);
    ui->lineedit_login_verification->addAction(QIcon(QStringLiteral(":/image/login_verification.png")),
                                               QLineEdit::LeadingPosition);

    WindowManager *wm = WindowManager::instance();
    ui->label_login_ClientVersion->setText(wm->getVersion() + QLatin1Char('_') + wm->getUpdateDate());
    ui->label_login_response->clear();
    // It shows the counter's answers, which quote what users wrote.
    ui->label_login_response->setTextFormat(Qt::PlainText);

    ui->lineEdit_login_account->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9]+$"), Qt::CaseSensitive), ui->lineEdit_login_account));
    const QString lastUser = wm->lastLoginInfo.UserID.trimmed();
    // The last account is filled in only when the field is empty, and the focus then skips to the
    // password, the first field left to type.
    if (!lastUser.isEmpty() && ui->lineEdit_login_account->text().isEmpty()) {
        ui->lineEdit_login_account->setText(lastUser);
        ui->lineEdit_login_password->setFocus();
    }
    ui->lineEdit_login_account->setEchoMode(QLineEdit::Normal);
    ui->lineEdit_login_password->clear();

    // The button stays hidden but is still checked for kind 3, since
    // slot_radioButtonApiType_clicked() reads the checked button to find the kind.
    ui->radioButton_stockoption->hide();
    if (_typeUsing == 2)
        ui->radioButton_credit->setChecked(true);
    else if (_typeUsing == 3)
        ui->radioButton_stockoption->setChecked(true);
    else
        ui->radioButton_stock->setChecked(true);
    ui->pushButton_cancel_login->hide();
    ui->pushButton_cancel_login->setEnabled(false);

    // Keys and clicks on these widgets pass through eventFilter() first; the address label has no
    // click signal of its own and is handled there as well.
    ui->lineEdit_login_account->installEventFilter(this);
    ui->lineEdit_login_password->installEventFilter(this);
    ui->lineedit_login_verification->installEventFilter(this);
    ui->label_login_Address->installEventFilter(this);

    _actionVK = new QAction(QIcon(QStringLiteral(":/image/login_virtualkeyboard2.png")), QString(),
                            ui->lineEdit_login_password);
    ui->lineEdit_login_password->addAction(_actionVK, QLineEdit::TrailingPosition);
    _virtualKeyboard = new VirtualKeyboard(this, ui->lineEdit_login_password);
    _virtualKeyboard->hide();
    connect(_actionVK, &QAction::triggered, this, [this] {
        if (_virtualKeyboard->isVisible())
            _virtualKeyboard->hide();
        else
            _virtualKeyboard->showBesideTarget();
    });

    _vcLabel = new VerificationNumberLabel(this);
    _vcLabel->setFixedSize(70, 30);
    _vcLabel->setCursor(Qt::PointingHandCursor);
    // The layout takes the label over at index 1, its second place.
    ui->horizontalLayout_vc->insertWidget(1, _vcLabel);

    ui->checkBox_newWindow->setChecked(false);
    // From the main window the user may ask for a new window but may not change the account kind,
    // so the check box shows and the radio buttons are disabled. restoreForm() applies the same
    // rule after a cancelled login.
    ui->checkBox_newWindow->setVisible(_isFromMainWindow);
    for (QRadioButton *b : {ui->radioButton_stock, ui->radioButton_credit, ui->radioButton_stockoption})
        b->setEnabled(!_isFromMainWindow);
}

void loginDlg::initRadioBtnApitype()
{
    if (_typeUsing == 2)
        ui->radioButton_credit->setChecked(true);
    else if (_typeUsing == 3)
        ui->radioButton_stockoption->setChecked(true);
    else
        ui->radioButton_stock->setChecked(true);
    // clicked() is sent for the user's clicks and not for setChecked(), so the selection made
    // above does not start a change of kind.
    for (QRadioButton *b : {ui->radioButton_stock, ui->radioButton_credit, ui->radioButton_stockoption})
        connect(b, &QRadioButton::clicked, this, &loginDlg::slot_radioButtonApiType_clicked);
}

void loginDlg::initTimer()
{
    // One timer serves the whole login: each step that restarts it gets a fresh time limit, and
    // running out leads to slot_OverTimed(). 30000 ms holds until a start with another interval
    // replaces it.
    _loginTimer = new QTimer(this);
    _loginTimer->setSingleShot(true);
    _loginTimer->setInterval(30000);
    connect(_loginTimer, &QTimer::timeout, this, &loginDlg::slot_OverTimed);
}

void loginDlg::initConnection() {}

void loginDlg::showImage()
{
    const QString dir = WindowManager::programDirectory();
    showLoginImage(this, ui->label_login_picture, ui->verticalLayout_loginPicture, readLoginImageLinks(dir), dir);
}

void loginDlg::hideVK()
{
    if (_virtualKeyboard && _virtualKeyboard->isVisible())
        _virtualKeyboard->hide();
}

QList<int> loginDlg::getListUDID() const
{
    // The keys of a QMap come in ascending order, which is also the order in which the lines are
    // logged in.
    return _mapUserData.keys();
}

ApiType loginDlg::getApiType() const
{
    return Util::ConvertTypeUsing2ApiType(_typeUsing);
}

bool loginDlg::getIsCreateNewWindow() const
{
    const bool isNewWin = ui->checkBox_newWindow->isChecked();
    qDebug() << "isNewWin:" << isNewWin;
    return isNewWin;
}

// Moves the focus between account, password and code; true means that the key is used up. Return
// must not get through from a field handled here, as QDialog would take it as a click on its
// default button.
bool loginDlg::handleEditKey(QObject *watched, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == ui->lineEdit_login_account) {
        if (enter || key == Qt::Key_Down) {
            ui->lineEdit_login_password->setFocus();
            // Going on from the account empties the password, so one typed for another account is
            // not sent with this one.
            ui->lineEdit_login_password->clear();
            return true;
        }
    } else if (watched == ui->lineEdit_login_password) {
        if (key == Qt::Key_Up) {
            ui->lineEdit_login_account->setFocus();
            return true;
        }
        if (enter || key == Qt::Key_Down) {
            ui->lineedit_login_verification->setFocus();
            return true;
        }
    } else if (watched == ui->lineedit_login_verification) {
        if (key == Qt::Key_Up) {
            ui->lineEdit_login_password->setFocus();
            return true;
        }
        if (enter) {
            on_pushButton_login_clicked();
            return true;
        }
    }
    return false;
}

bool loginDlg::eventFilter(QObject *watched, QEvent *event)
{
    const bool isEdit = watched == ui->lineEdit_login_account || watched == ui->lineEdit_login_password ||
                        watched == ui->lineedit_login_verification;
    if (isEdit && event->type() == QEvent::KeyPress) {
        if (handleEditKey(watched, static_cast<QKeyEvent *>(event)->key()))
            return true;
    } else if (isEdit && event->type() == QEvent::MouseButtonPress) {
        // Only hides the keyboard; the click still goes on to the edit, which needs it to place
        // the cursor.
        hideVK();
    } else if (watched == ui->label_login_Address && event->type() == QEvent::MouseButtonPress) {
        // Lines are not changed under a login that is under way.
        if (!_isLoginRunning && ui->label_login_Address->isEnabled())
            openNodeSelector();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void loginDlg::mousePressEvent(QMouseEvent *event)
{
    hideVK();
    if (event->button() == Qt::LeftButton) {
        // Keeps the distance from the window corner to the cursor. With the window at (300, 250)
        // and a press at (500, 400) it is (200, 150), so a move to (520, 410) puts the window at
        // (320, 260).
        _dragOffset = event->globalPos() - pos();
        _isDragging = true;
        event->accept();
    }
}

void loginDlg::mouseMoveEvent(QMouseEvent *event)
{
    // A drag also ends here when no button is held any more, in case the release went elsewhere.
    if (_isDragging && event->buttons() != Qt::NoButton) {
        move(event->globalPos() - _dragOffset);
        event->accept();
    }
}

void loginDlg::mouseReleaseEvent(QMouseEvent *)
{
    _isDragging = false;
}

void loginDlg::paintEvent(QPaintEvent *)
{
    const int m = _shadowWidth;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QPainterPath body;
    body.setFillRule(Qt::WindingFill);
    body.addRect(m, m, width() - 2 * m, height() - 2 * m);
    painter.fillPath(body, QBrush(Qt::white));
    // Draws one frame per shadow pixel, from the form outwards. With a width of 9, i = 0 has inset
    // 9 and alpha 60, i = 4 has inset 5 and alpha 20, and i = 8 has inset 1 and alpha 3. From i =
    // 10 on the alpha would be negative, so a width above 10 needs another formula.
    for (int i = 0; i < m; ++i) {
        QPainterPath frame;
        frame.setFillRule(Qt::WindingFill);
        const int inset = m - i;
        frame.addRect(inset, inset, width() - 2 * inset, height() - 2 * inset);
        painter.setPen(QColor(0, 0, 0, static_cast<int>(60 - 20 * std::sqrt(double(i)))));
        painter.drawPath(frame);
    }
}

void loginDlg::showEvent(QShowEvent *event)
{
    // Marks the window as mapped and queues an update request, so that its content is painted
    // again once the event loop runs. The event queue owns the posted event and deletes it.
    setAttribute(Qt::WA_Mapped);
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest));
    QDialog::showEvent(event);
}

} // namespace LOZ_SC_Space

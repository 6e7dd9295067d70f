// The main window's frame: construction, the frameless title bar (moving,
// maximising, border resizing), the status lamps, the account selector and
// account switching.
#include "shell/Lanterm.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/FramelessWindow.h"
#include "shell/LayoutSubWin.h"
#include "shell/LoginSeam.h"
#include "shell/MarqueeLabel.h"
#include "shell/ProductInfo.h"
#include "shell/WindowManager.h"
#include "ui_Lanterm.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QLayout>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTimer>

namespace LOZ_SC_Space {

Lanterm::Lanterm(int accountId, bool main, QWidget *parent)
    : QMainWindow(parent), ui(new Ui_Lanterm), isMain(main), udid(accountId)
{
    qDebug() << "Lanterm() start";
    ui->setupUi(this);
    installDeskPanelActions();
    userData = UserDataManager::instance()->mpUserData.value(udid, nullptr);
    if (userData) {
        apiType = ApiType(userData->getApiType());
        userData->PreProcessLayoutFolder();
    }
    initStyle();
    initMenu();
    initLayout();
    initConnections();
    if (userData)
        userData->ForceAutoCalculate();
    qDebug() << "Lanterm() end";
}

Lanterm::~Lanterm()
{
    qDebug() << "~Lanterm() begin";
    qDebug() << "geometry: " << geometry();
    qDeleteAll(vecSubWinInfo);
    vecSubWinInfo.clear();
    // A window deleted without closing must not stay registered.
    leaveMainWindowList();
    qDebug() << "~Lanterm() end";
    delete ui;
}

void Lanterm::leaveMainWindowList()
{
    if (WindowManager::exists())
        WindowManager::instance()->mainWindows.remove(this);
}

bool Lanterm::hasOpenSubWin(int kind) const
{
    return layout && layout->hasOpenSubWin(kind);
}

// ---- construction steps

void Lanterm::initStyle()
{
    setWindowIcon(QIcon(QStringLiteral(":/image/logo.ico")));
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setMinimumSize(900, 300);

    ui->label_mainwindow_account->hide();
    ui->label_mainwindow_account_value->hide();
    ui->pushButton_tool_hotkey_ON->hide();
    ui->pushButton_tool_hotkey_OFF->hide();

    ui->comboBox_mainwindow_account->setView(new QListView(this));
    ui->comboBox_mainwindow_account->installEventFilter(this);

    ui->pushButton_mainwindow_monitor_help->hide();
    ui->pushButton_mainwindow_monitor_setting->hide();
    ui->pushButton_tool_screenlock->hide();
    ui->toolButton_tool_templates->hide();
    accountSelectorWidth = ui->comboBox_mainwindow_account->minimumWidth();
    showPaneButtons(false);

    setMaximisedLook(isMaximised);
    ui->widget_mainwindow_title->installEventFilter(this);

    update_MD_connection_status();
    update_TD_connection_login_status();
    update_LZVA_connection_login_status();

    ui->label_statusbar_announcement_blank->hide();
    marquee = new MarqueeLabel(this);
    ui->horizontalLayout_statusbar_announcement->addWidget(marquee);
    QList<QPair<QString, QString>> announcements = ProductInfo::defaultAnnouncements();
    if (WindowManager::exists() && !WindowManager::instance()->listAnnouncement.isEmpty())
        announcements = WindowManager::instance()->listAnnouncement;
    marquee->setAnnouncementList(announcements, 50);

    connect(ui->comboBox_mainwindow_account, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Lanterm::slot_comboBox_mainwindow_account_currentIndexChanged);

    resizer = new FramelessResizer(this, [this](QPoint p) { return hitTest(p); });
}

void Lanterm::initLayout()
{
    // A small window holds panes larger than its area (their minimum sizes
    // are the desks'): the area scrolls to every part of them.
    ui->mdiArea_mainwindow_subwin->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ui->mdiArea_mainwindow_subwin->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout = new LayoutSubWin(udid, ui->mdiArea_mainwindow_subwin, this);
    connect(layout, &LayoutSubWin::toggle_toolbar_btn, this, [this](bool is_need_show) {
        qDebug() << "is_need_show = " << is_need_show;
        showPaneButtons(is_need_show);
    });
}

void Lanterm::initConnections()
{
    if (userData) {
        connect(userData, &UserData::signal_MDConnectionState, this, &Lanterm::slot_MDConnectionState);
        connect(userData, &UserData::signal_TDConnectionState, this, &Lanterm::slot_TDConnectionState);
        connect(userData, &UserData::signal_LZVAConnectionState, this, &Lanterm::slot_LZVAConnectionState);
        connect(userData, &UserData::signal_LZVARspUserLogin, this, &Lanterm::slot_LZVARspUserLogin);
        connect(userData, &UserData::signal_RspTDUserLogin, this, &Lanterm::slot_RspTDUserLogin);
        connect(userData, &UserData::signal_updateTradingAccount, this, &Lanterm::slot_UpdateTradingAccount);
        connect(userData, &UserData::signal_updateAutoCalculate, this, &Lanterm::slot_UpdateAutoCalculate);
        connect(userData, &UserData::signal_PosCostMethodChanged, this, &Lanterm::slot_PosCostMethodChanged);
        connect(userData, &UserData::signal_RspQryShareholderFinished, this,
                &Lanterm::slot_ShareholderAccountFinished);
    }
    connect(WindowManager::instance(), &WindowManager::signalUpdateInvestorIDList, this,
            &Lanterm::slot_UpdateInvestorIDList);
}

void Lanterm::initWin(bool restore)
{
    isSettingUp = true;
    if (restore)
        restoreByUserConfig();
    vUpdateTradingAccount();
    updateInvestorIDList();

    WindowManager *wm = WindowManager::instance();
    const QString today = LanClock::now().date().toString(QStringLiteral("yyyyMMdd"));
    if (isMain && !wm->bAlertInfoShownThisRun && (!wm->bAlertInfoDisplayOnlyOnce || wm->AlertInfoLastDate != today))
        slot_action_PopupAlertInfo();
    isSettingUp = false;
    if (isCloseDeferred) {
        isCloseDeferred = false;
        // Runs once the caller has registered the window.
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

// ---- status lamps

namespace {
void showLamp(QLabel *on, QLabel *off, bool lit)
{
    on->setVisible(lit);
    off->setVisible(!lit);
}
} // namespace

void Lanterm::update_MD_connection_status()
{
    const bool up = userData && userData->getIsMDConnected();
    const QString name = QLatin1Char('(') + (userData ? userData->getXMDName() : QString()) + QLatin1Char(')');
    showLamp(ui->label_statusbar_MD_icon_connect, ui->label_statusbar_MD_icon_disconnect, up);
    ui->label_statusbar_MD_msg->setText((up ? QStringLiteral("行情已连") : QStringLiteral("行情断线")) + name);
}

void Lanterm::update_TD_connection_login_status()
{
    if (!userData) {
        showLamp(ui->label_statusbar_TD_icon_connect, ui->label_statusbar_TD_icon_disconnect, false);
        ui->label_statusbar_TD_msg->setText(QStringLiteral("-"));
        ui->label_statusbar_TD_login_msg->setText(QStringLiteral("-"));
        return;
    }
    ui->label_statusbar_TD_msg->setText(
        (userData->getIsTDConnected() ? QStringLiteral("交易已连") : QStringLiteral("交易断线")) + QLatin1Char('(')
        + userData->getTDName() + QLatin1Char(')'));
    // The lamp follows the login, not the connection.
    const bool in = userData->getIsTDLoginNow();
    showLamp(ui->label_statusbar_TD_icon_connect, ui->label_statusbar_TD_icon_disconnect, in);
    ui->label_statusbar_TD_login_msg->setText(in ? QStringLiteral("已登录") : QStringLiteral("未登录"));
}

void Lanterm::update_LZVA_connection_login_status()
{
    if (!userData) {
        showLamp(ui->label_statusbar_LZVA_icon_connect, ui->label_statusbar_LZVA_icon_disconnect, false);
        ui->label_statusbar_LZVA_msg->setText(QStringLiteral("-"));
        ui->label_statusbar_LZVA_login_msg->setText(QStringLiteral("-"));
        return;
    }
    ui->label_statusbar_LZVA_msg->setText(
        (userData->getIsLZVAConnected() ? QStringLiteral("查询已连") : QStringLiteral("查询断线")) + QLatin1Char('(')
        + userData->getLZVAName() + QLatin1Char(')'));
    const bool in = userData->getIsLZVALoginNow();
    showLamp(ui->label_statusbar_LZVA_icon_connect, ui->label_statusbar_LZVA_icon_disconnect, in);
    ui->label_statusbar_LZVA_login_msg->setText(in ? QStringLiteral("已登录") : QStringLiteral("未登录"));
}

// ---- account selector and switching

void Lanterm::updateInvestorIDList()
{
    QComboBox *box = ui->comboBox_mainwindow_account;
    const QSignalBlocker blocker(box);
    const QString previous = box->currentIndex() >= 0 ? box->currentData().toString() : QString();
    box->clear();

    const QMap<int, UserData *> &stores = UserDataManager::instance()->mpUserData;
    for (auto it = stores.constBegin(); it != stores.constEnd(); ++it) {
        UserData *ud = it.value();
        if (!ud)
            continue;
        const QString prefix = QLatin1Char('[') + Util::ParseApiTypeCN(ApiType(ud->getApiType())) + QLatin1Char(' ')
                               + ud->getTDNodeID() + QStringLiteral("] ");
        for (const QString &investor : ud->getMonitorAccountList())
            box->addItem(QIcon(), prefix + investor, QString::number(it.key()) + QLatin1Char('_') + investor);
    }

    int chosen = box->findData(previous);
    if (chosen < 0 && userData)
        chosen = box->findData(QString::number(udid) + QLatin1Char('_') + userData->getDefaultInvestorID());
    if (box->count() > 0) {
        box->setCurrentIndex(chosen);
        currentAccountKey = box->currentIndex() >= 0 ? box->currentData().toString() : QString();
    }
    // Other entries need another width: the room kept for the pane buttons follows.
    showPaneButtons(!ui->pushButton_mainwindow_subwin_min->isHidden());
}

void Lanterm::slot_comboBox_mainwindow_account_currentIndexChanged(int index)
{
    if (!layout || index < 0)
        return;
    QComboBox *box = ui->comboBox_mainwindow_account;
    const QString data = box->itemData(index).toString();
    const int sep = data.indexOf(QLatin1Char('_'));
    if (sep < 0)
        return;
    const int target = data.left(sep).toInt();
    if (!layout->CheckSubwinsTaskRunning().isEmpty()) {
        // Running tasks keep this window: the account opens beside it.
        {
            const QSignalBlocker blocker(box);
            box->setCurrentIndex(box->findData(currentAccountKey));
        }
        switchToNewAccount(target, true);
    } else {
        currentAccountKey = data;
        switchToNewAccount(target, false);
    }
}

void Lanterm::switchToNewAccount(int accountId, bool isCreateNewWindow)
{
    UserData *ud = UserDataManager::instance()->getUserData(accountId);
    if (!ud)
        return;
    WindowManager::instance()->initMainWindow(ApiType(ud->getApiType()), accountId, !isCreateNewWindow);
    if (!isCreateNewWindow)
        QCoreApplication::postEvent(this, new QEvent(QEvent::Close));
}

void Lanterm::LogInAccount(ApiType type)
{
    WindowManager *wm = WindowManager::instance();
    wm->initLoginDlg(type, true);
    LoginSeam *seam = wm->loginSeam();
    loginDlg *dlg = wm->getLoginDlg();
    if (!seam || !dlg || seam->execLoginDlg(dlg) != 1) {
        wm->deleteLoginDlg();
        return;
    }
    const QList<int> ids = seam->getListUDID(dlg);
    const bool newWindow = seam->getIsCreateNewWindow(dlg);
    wm->deleteLoginDlg();
    if (!ids.isEmpty())
        switchToNewAccount(ids.first(), newWindow);
}

// ---- frameless behaviour

int Lanterm::hitTest(QPoint p) const
{
    if (isMaximised)
        return HitNone;
    return FramelessHit::mainWindowCode(p.x(), p.y(), width(), height());
}

bool Lanterm::nativeEvent(const QByteArray &eventType, void *message, long *result)
{
    return FramelessHit::answerNativeHitTest(eventType, message, result, this,
                                             [this](QPoint p) { return hitTest(p); });
}

void Lanterm::setMaximisedLook(bool maximised)
{
    ui->pushButton_tool_normal->setVisible(maximised);
    ui->pushButton_tool_max->setVisible(!maximised);
}

namespace {
// The width the selector needs to show its longest entry whole, as the
// combo box measures its contents.
int entriesWidth(const QComboBox *box)
{
    const QFontMetrics fm = box->fontMetrics();
    int text = 0;
    for (int i = 0; i < box->count(); ++i)
        text = qMax(text, fm.horizontalAdvance(box->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, fm.height()), box).width();
}
} // namespace

void Lanterm::showPaneButtons(bool shown)
{
    QPushButton *const buttons[] = {ui->pushButton_mainwindow_subwin_min, ui->pushButton_mainwindow_subwin_normal,
                                    ui->pushButton_mainwindow_subwin_close};
    int room = 2 * ui->widget_mainwindow_subwinbtn->layout()->spacing();
    for (QPushButton *b : buttons)
        room += b->minimumWidth(); // of fixed size
    // Hidden first and shown last, so that no step between needs more width
    // than before or after: showing a widget lays its ancestors out at once.
    if (!shown) {
        for (QPushButton *b : buttons)
            b->hide();
    }
    QComboBox *box = ui->comboBox_mainwindow_account;
    const int need = qMax(entriesWidth(box), box->minimumSizeHint().width());
    const int given = qMax(0, accountSelectorWidth - need);
    box->setMinimumWidth(accountSelectorWidth - (shown ? given : 0));
    // Now, not at the event loop's turn: the bar reads the selector's new
    // minimum when a button shows.
    ui->horizontalLayout_10->activate();
    QSpacerItem *gap = ui->horizontalSpacer_3;
    gap->changeSize(shown ? 0 : qMax(0, room - given), gap->sizeHint().height(),
                    shown ? QSizePolicy::Expanding : QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    ui->horizontalLayout_6->invalidate();
    if (shown) {
        for (QPushButton *b : buttons)
            b->show();
    }
}

void Lanterm::toggleMaximised()
{
    if (isMaximised) {
        showNormal();
        setMaximisedLook(false);
        isMaximised = false;
    } else {
        showMaximized();
        setMaximisedLook(true);
        isMaximised = true;
    }
}

void Lanterm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    dragOffset = event->globalPos() - pos();
    isDragging = ui->widget_mainwindow_title->geometry().contains(dragOffset);
    event->accept();
}

void Lanterm::mouseMoveEvent(QMouseEvent *event)
{
    if (!isDragging || event->buttons() == Qt::NoButton)
        return;
    const QPoint global = event->globalPos();
    if (isMaximised) {
        const QPoint d = global - pos() - dragOffset;
        if (qAbs(d.x()) + qAbs(d.y()) < 16)
            return;
        const int yBefore = y();
        showNormal();
        isMaximised = false;
        setMaximisedLook(false);
        setGeometry(global.x() - minimumWidth() / 2, global.y() - yBefore - dragOffset.y(), minimumWidth(),
                    minimumHeight());
        dragOffset = global - pos();
        event->ignore();
        return;
    }
    const QPoint target = global - dragOffset;
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() > 1) {
        move(target);
    } else if (screens.size() == 1) {
        // Never drag the title bar below the bottom of the only screen.
        const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
        if (target.y() + 35 < avail.y() + avail.height())
            move(target);
    }
    event->accept();
}

void Lanterm::mouseReleaseEvent(QMouseEvent *)
{
    isDragging = false;
}

bool Lanterm::eventFilter(QObject *watched, QEvent *event)
{
    // The open menu takes the key presses, so its two menus are watched too.
    if (watched && (watched == menuBar_left || watched == systemMenu || watched == helpMenu)) {
        if ((!isSystemMenuOpen && !isHelpMenuOpen) || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_X && isSystemMenuOpen) {
            slot_action_quitapp();
            return true;
        }
        if (key == Qt::Key_A && isHelpMenuOpen) {
            slot_action_about();
            return true;
        }
        return false;
    }
    if (watched == ui->widget_mainwindow_title && event->type() == QEvent::MouseButtonDblClick) {
        toggleMaximised();
        isDragging = false;
        return true;
    }
    if (watched == ui->comboBox_mainwindow_account) {
        Util::setCustomComboBoxStyleSheet(event->type(), ui->comboBox_mainwindow_account);
        return false;
    }
    return false;
}

void Lanterm::showEvent(QShowEvent *event)
{
    setAttribute(Qt::WA_Mapped);
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
    QMainWindow::showEvent(event);
    resizer->attach();
}

bool Lanterm::event(QEvent *event)
{
    // The window never gets narrower than its bars need: every title and
    // button of the title and tool bars stays whole, whatever the font. The
    // summary figures do not count (each keeps a set room, see
    // MainWindowKinds.cpp), so none of them widens the window.
    if (event->type() == QEvent::LayoutRequest && QMainWindow::layout()) {
        const QSize needed = QMainWindow::layout()->minimumSize().expandedTo(QSize(900, 300));
        if (needed != minimumSize())
            setMinimumSize(needed);
    }
    return QMainWindow::event(event);
}

void Lanterm::resizeEvent(QResizeEvent *)
{
    if (layout)
        layout->UpdateLayout();
}

void Lanterm::paintEvent(QPaintEvent *)
{
}

// ---- title bar and tool bar buttons

void Lanterm::on_pushButton_tool_min_clicked()
{
    showMinimized();
}

void Lanterm::on_pushButton_tool_max_clicked()
{
    isMaximised = true;
    setMaximisedLook(true);
    showMaximized();
    if (layout)
        layout->UpdateLayout();
}

void Lanterm::on_pushButton_tool_normal_clicked()
{
    isMaximised = false;
    setMaximisedLook(false);
    showNormal();
    if (layout)
        layout->UpdateLayout();
}

void Lanterm::on_pushButton_tool_close_clicked()
{
    QCoreApplication::postEvent(this, new QEvent(QEvent::Close));
}

void Lanterm::on_pushButton_tool_screenlock_clicked() {}
void Lanterm::on_pushButton_tool_hotkey_ON_clicked() {}
void Lanterm::on_pushButton_tool_hotkey_OFF_clicked() {}

void Lanterm::on_pushButton_mainwindow_subwin_min_clicked()
{
    layout->toolbar_Change_SubwinState(SubwinMinimized);
}

void Lanterm::on_pushButton_mainwindow_subwin_normal_clicked()
{
    layout->toolbar_Change_SubwinState(SubwinNormal);
}

void Lanterm::on_pushButton_mainwindow_subwin_close_clicked()
{
    layout->toolbar_Change_SubwinState(SubwinClosed);
}

// ---- the account store's signals

void Lanterm::slot_AutoUpdateSummaryValue() {}
void Lanterm::slot_ShareholderAccountFinished() {}

void Lanterm::slot_MDConnectionState(bool, int)
{
    update_MD_connection_status();
}

void Lanterm::slot_TDConnectionState(bool, int)
{
    update_TD_connection_login_status();
}

void Lanterm::slot_LZVAConnectionState(bool, int)
{
    update_LZVA_connection_login_status();
}

void Lanterm::slot_LZVARspUserLogin(int, QString)
{
    update_LZVA_connection_login_status();
}

void Lanterm::slot_RspTDUserLogin(bool, int, QString, bool)
{
    update_TD_connection_login_status();
}

void Lanterm::slot_UpdateTradingAccount()
{
    vUpdateTradingAccount();
}

void Lanterm::slot_UpdateAutoCalculate()
{
    vUpdateAutoCalculate();
}

void Lanterm::slot_PosCostMethodChanged()
{
    vPosCostMethodChanged();
}

void Lanterm::slot_UpdateInvestorIDList()
{
    updateInvestorIDList();
}

// ---- hot keys and other pass-throughs

void Lanterm::HotkeyTrigger_Buy_MarketPrice() { layout->HotkeyTrigger_Buy_MarketPrice(); }
void Lanterm::HotkeyTrigger_Sell_MarketPrice() { layout->HotkeyTrigger_Sell_MarketPrice(); }
void Lanterm::HotkeyTrigger_Cancel_All() { layout->HotkeyTrigger_Cancel_All(); }
void Lanterm::HotkeyTrigger_Cancel_BuyOrders() { layout->HotkeyTrigger_Cancel_BuyOrders(); }
void Lanterm::HotkeyTrigger_Cancel_SellOrders() { layout->HotkeyTrigger_Cancel_SellOrders(); }
void Lanterm::HotkeyTrigger_Select_Commodity() { layout->HotkeyTrigger_Select_Commodity(); }

void Lanterm::updateSeperateVar()
{
    if (layout)
        layout->updateSeperateVar();
}

void Lanterm::update_SummaryValue() {}
void Lanterm::set_hotkey_ONOFF() {}

QString Lanterm::SummaryAlign(QString text)
{
    const QFontMetrics fm(font());
    const int t = fm.horizontalAdvance(QLatin1Char('\t'));
    if (t <= 0)
        return text;
    const int w = fm.horizontalAdvance(text);
    int n = (5 * t - w) / t;
    if ((5 * t - w) % t > 0)
        ++n;
    if (n > 0)
        text += QString(n, QLatin1Char('\t'));
    return text;
}

} // namespace LOZ_SC_Space

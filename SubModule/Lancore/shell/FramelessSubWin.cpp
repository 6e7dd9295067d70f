/*
 * Puts one desk panel into a scroll area under a custom title bar and drives the QMdiSubWindow
 * around it. The constructor builds the form, fills the size table and creates the panel; the size
 * and state methods do their work only once the widget sits in a sub-window. The minimise, normal
 * and maximise slots tell the layout of the change first, then switch buttons, geometry and state.
 * Size limits start from the kind's record, grow to what the panel needs and are cut to the area's
 * room, again whenever the panel asks for a new layout. Mouse drags move the sub-window, not this
 * widget.
 */
#include "shell/FramelessSubWin.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "shell/FramelessForm.h"
#include "shell/ISubModuleWidInsert.h"
#include "shell/LayoutSubWin.h"
#include "shell/WindowManager.h"
#include "ui_FramelessSubWin.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>

namespace LOZ_SC_Space {

namespace {

// Holds the panel. It asks for the room the panel's content needs, so the
// window takes that room wherever the area has it; given less (a small main
// window), it scrolls the panel instead of squeezing or cutting it.
class PanelScrollArea : public QScrollArea
{
public:
    explicit PanelScrollArea(QWidget *parent) : QScrollArea(parent)
    {
        setObjectName(QStringLiteral("scrollArea_subwin_content"));
        setFrameShape(QFrame::NoFrame);
        // The panel fills the viewport but is not pressed below its own minimum, so the scroll
        // bars appear only when the window is smaller than that.
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        viewport()->setAutoFillBackground(false);
        // Only a holder: a click between the fields gives the focus to the
        // window, as without it.
        setFocusPolicy(Qt::NoFocus);
    }
    QSize minimumSizeHint() const override
    {
        const QWidget *w = widget();
        // The layouts carry this hint up to the sub-window, where minimumWithPanel reads it. The
        // larger value counts in each direction: a hint of 300x200 with a set minimum of 250x260
        // gives 300x260.
        return w ? w->minimumSizeHint().expandedTo(w->minimumSize()) : QScrollArea::minimumSizeHint();
    }
    QSize sizeHint() const override
    {
        const QWidget *w = widget();
        return w ? w->sizeHint().expandedTo(minimumSizeHint()) : QScrollArea::sizeHint();
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Taken as before, so it goes no further, but the panel stays put.
        if (FramelessSubWin::isScrollKeyFromInside(this, event)) {
            event->accept();
            return;
        }
        QScrollArea::keyPressEvent(event);
    }
};

} // namespace

// Null arguments and other event types give false, so a caller may pass on whatever event it has.
// The type test also has to come before the cast to QKeyEvent.
bool FramelessSubWin::isScrollKeyFromInside(const QWidget *scrollArea, const QEvent *event)
{
    if (!scrollArea || !event || event->type() != QEvent::KeyPress)
        return false;
    const QWidget *focus = QApplication::focusWidget();
    // With the focus on the scroll area itself or outside it, the keys keep their scrolling; only
    // keys coming up from a widget inside are held back.
    if (!focus || focus == scrollArea || !scrollArea->isAncestorOf(focus))
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        // The page keys are matched as standard key sequences, so the platform's bindings and
        // modifiers count, while the arrows above match with any modifier.
        return key->matches(QKeySequence::MoveToPreviousPage) || key->matches(QKeySequence::MoveToNextPage);
    }
}

SubwinSizeInfo FramelessSubWin::sizeInfo(int kind, QSize primaryScreen)
{
    SubwinSizeInfo s;
    const SubwinKindInfo &k = SubwinKinds::info(kind);
    // A kind hosted elsewhere gets the default record, whose three sizes are invalid.
    if (k.host != SubwinHost::SubWindow)
        return s;
    s.defaultSize = k.defaultSize;
    s.minimumSize = SubwinKindInfo::resolve(k.minimumSize, primaryScreen);
    s.maximumSize = SubwinKindInfo::resolve(k.maximumSize, primaryScreen);
    s.extraWidth = k.extraWidth;
    s.extraHeight = k.extraHeight;
    s.mayMaximise = k.mayMaximise;
    return s;
}

FramelessSubWin::FramelessSubWin(int accountId, Subwin_Type subwinKind, LayoutSubWin *subwinLayout, QMdiArea *area)
    : QWidget(area), ui(new Ui_FramelessSubWin), udid(accountId), kind(subwinKind)
{
    ui->setupUi(this);
    // The gap before the buttons gives way first: a long subtitle ends in
    // "…" only where the title bar has no room left for it.
    ui->horizontalSpacer_1->changeSize(0, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    state = SubwinClosed;
    // An unknown account leaves userData null and apiType at 0.
    userData = UserDataManager::instance()->mpUserData.value(udid, nullptr);
    if (userData)
        apiType = userData->getApiType();
    initDefaultSize();
    // initAllContent reads the layout to choose the starting state, so the pointer is set before
    // that call. A null layout starts the window in the normal state.
    layout = subwinLayout;
    initAllContent();
}

FramelessSubWin::~FramelessSubWin()
{
    qDebug() << "~FramelessSubWin() begin";
    // The panel is deleted while the host and its form still exist; left to Qt's clean-up of
    // children, it would outlive the form deleted below.
    delete panel;
    panel = nullptr;
    qDebug() << "~FramelessSubWin() end";
    delete ui;
}

void FramelessSubWin::initDefaultSize()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    const QSize primary = screen ? screen->geometry().size() : QSize();
    // Only kinds hosted in a sub-window get an entry, so sizes.contains(kind) later tells whether
    // limits apply at all.
    for (int code = 0; code <= Subwin_Type::HistoryProfit; ++code) {
        if (SubwinKinds::info(code).host == SubwinHost::SubWindow)
            sizes.insert(code, sizeInfo(code, primary));
    }
}

void FramelessSubWin::initAllContent()
{
    set_mousetracking();
    // A window opened while the layout is maximised takes that state at once, without passing
    // through the maximise slot, so no earlier geometry has been recorded for it.
    state = layout && layout->get_is_maximized() ? SubwinMaximized : SubwinNormal;
    ui->pushButton_subwin_min->show();
    ui->pushButton_subwin_normal->show();
    ui->pushButton_subwin_max->show();
    ui->pushButton_subwin_close->show();
    if (state == SubwinMinimized)
        ui->pushButton_subwin_min->hide();
    else if (state == SubwinMaximized)
        ui->pushButton_subwin_max->hide();
    else
        ui->pushButton_subwin_normal->hide();
    ui->label_subwin_subtitle->setText(QString());

    const SubwinKindInfo &info = SubwinKinds::info(kind);
    if (info.host == SubwinHost::SubWindow && !info.moduleName.isEmpty()) {
        // The result can be null; then the title, the scroll area and the panel set-up below are
        // skipped, and later methods have to test panel.
        panel = WindowManager::instance()->createSubModuleWid(info.moduleName, info.factoryName, udid, kind, this);
        if (panel) {
            ui->label_subwin_title->setText(info.title);
            panelScroll = new PanelScrollArea(ui->widget_subwin_content);
            // setWidget makes the scroll area the panel's owner, in place of the parent given at
            // creation.
            panelScroll->setWidget(panel);
            ui->gridLayout_subwin_content->addWidget(panelScroll);
        }
        if (kind == Subwin_Type::FlashInsert || kind == Subwin_Type::TransferFund) {
            // This stops clicks on the button only. A double click on the title bar is governed by
            // the kind's mayMaximise instead.
            ui->pushButton_subwin_max->setEnabled(false);
            FramelessForm::setStyleFlag(ui->pushButton_subwin_max, "is_disabled", true);
        }
    }
    if (panel) {
        panel->initContent();
        // The connection below reports later changes only, so the current factor is handed over
        // once here. As its context object is this window, the connection ends with it.
        panel->setScaleFactor(WindowManager::instance()->scaleFactor);
        connect(WindowManager::instance(), &WindowManager::signal_ScaleFactorChanged, this, [this]() {
            if (panel)
                panel->setScaleFactor(WindowManager::instance()->scaleFactor);
        });
    }
    ui->widget_subwin_title->installEventFilter(this);
    ui->label_subwin_title->installEventFilter(this);
    ui->label_subwin_subtitle->installEventFilter(this);
    ui->widget_frameless->installEventFilter(this);
    if (panel)
        panel->installEventFilter(this);
}

void FramelessSubWin::set_mousetracking()
{
    FramelessForm::trackMouse(this, ui);
}

// ---- identity and pass-throughs

QString FramelessSubWin::getTitle() const
{
    if (!panel)
        return QString();
    QString title = ui->label_subwin_title->text();
    const int bracket = title.indexOf(QLatin1Char('('));
    // A title "Abc(2)" becomes "Abc", and for a flash order with key K1 the result is "Abc|K1". If
    // the panel lacks the insert interface, the bar stays with nothing after it.
    if (bracket >= 0)
        title.truncate(bracket);
    if (kind == Subwin_Type::FlashInsert) {
        auto *insert = dynamic_cast<ISubModuleWidInsert *>(panel);
        title += QLatin1Char('|') + (insert ? insert->getSecurityKey() : QString());
    }
    return title;
}

// QWidget::geometry is not virtual, so this one hides it: a call through a QWidget pointer still
// gets the widget's own rectangle inside the sub-window.
QRect FramelessSubWin::geometry() const
{
    QMdiSubWindow *sub = mdiSubWindow();
    return sub ? sub->geometry() : QWidget::geometry();
}

QRect FramelessSubWin::savedGeometry() const
{
    // Maximised or minimised, the place it returns to.
    if (state == SubwinMaximized && geometryBeforeMaximise.isValid())
        return geometryBeforeMaximise;
    if (state == SubwinMinimized && geometryBeforeMinimise.isValid())
        return geometryBeforeMinimise;
    // Also the answer when no earlier place was recorded, as for a window that started maximised.
    return geometry();
}

QMdiSubWindow *FramelessSubWin::mdiSubWindow() const
{
    // The constructor makes the area the parent, so the cast gives null until the widget has been
    // put into a sub-window. Callers have to test the result.
    return qobject_cast<QMdiSubWindow *>(parentWidget());
}

Lanterm *FramelessSubWin::getMainWindow() const
{
    return layout ? layout->getMainWindow() : nullptr;
}

void FramelessSubWin::setSecurityKey(QString key)
{
    if (kind != Subwin_Type::FlashInsert || !panel)
        return;
    if (auto *insert = dynamic_cast<ISubModuleWidInsert *>(panel))
        insert->setSecurityKey(key);
}

void FramelessSubWin::setAdditionalParam(int param, double value)
{
    if (panel)
        panel->setAdditionalParam(param, value);
}

bool FramelessSubWin::detectSubWinStgyRunning()
{
    return panel && panel->detectStgyRunning();
}

QStringList FramelessSubWin::subWinUnrestoredTasks()
{
    return panel ? panel->unrestoredTasks() : QStringList();
}

void FramelessSubWin::reactivated()
{
    if (panel)
        panel->reactivated();
}

void FramelessSubWin::update_Title(QString title)
{
    ui->label_subwin_title->setText(title);
}

void FramelessSubWin::update_Subtitle(QString subtitle)
{
    ui->label_subwin_subtitle->setText(subtitle);
}

void FramelessSubWin::updateSeperateVar() {}
void FramelessSubWin::HotkeyTrigger_Buy_MarketPrice() {}
void FramelessSubWin::HotkeyTrigger_Sell_MarketPrice() {}
void FramelessSubWin::HotkeyTrigger_Cancel_All() {}
void FramelessSubWin::HotkeyTrigger_Cancel_BuyOrders() {}
void FramelessSubWin::HotkeyTrigger_Cancel_SellOrders() {}
void FramelessSubWin::HotkeyTrigger_Select_Commodity() {}

// ---- sizes

QSize FramelessSubWin::extraSize() const
{
    // Needs a panel; the callers test for it first. The two extras are independent: with 40 and 30
    // in the record and a panel asking for width only, the result is 40x0.
    const SubwinSizeInfo &s = sizes[kind];
    QSize extra(0, 0);
    if (panel->needExtraWidth())
        extra += QSize(s.extraWidth, 0);
    if (panel->needExtraHeight())
        extra += QSize(0, s.extraHeight);
    return extra;
}

QSize FramelessSubWin::areaRoom() const
{
    const QMdiArea *area = layout ? layout->getArea() : nullptr;
    // A hidden area may not have its real size yet, so it gives an invalid size and the callers
    // then apply no bound.
    if (!area || !area->isVisible())
        return QSize();
    const QSize room = area->contentsRect().size();
    // QSize counts 0x300 as valid although it is empty. Turning it into an invalid size keeps a
    // collapsed area from pulling the minimum down to zero.
    return room.isEmpty() ? QSize() : room;
}

QSize FramelessSubWin::minimumWithPanel(QMdiSubWindow *sub) const
{
    // A scroll area passes no change of its panel's needs on: the layouts
    // between it and the window forget what they measured before.
    for (QWidget *w = panelScroll; w && w != sub; w = w->parentWidget())
        w->updateGeometry();
    // The kind's sizes were laid out for other fonts: a panel whose content
    // needs more room gets it, so nothing is cut off at an edge. Never more
    // than the area has: there the panel scrolls inside its window.
    const QSize need = (sizes[kind].minimumSize + extraSize()).expandedTo(sub->minimumSizeHint());
    const QSize room = areaRoom();
    // With a kind minimum of 400x300, no extras, a hint of 520x280 and room for 500x600, the need
    // is 520x300 and the result 500x300.
    return room.isValid() ? need.boundedTo(room) : need;
}

void FramelessSubWin::keepInArea()
{
    QMdiSubWindow *sub = mdiSubWindow();
    const QSize room = areaRoom();
    // Both maximised tests count: the maximise slot calls showMaximized before it sets state, so
    // the two can differ for a moment.
    if (!sub || !room.isValid() || state != SubwinNormal || sub->isMaximized())
        return;
    const QRect was = sub->geometry();
    // The minimum is applied last and wins over the room. For the place, the outer qMax wins, so
    // an oversized window shows its top left corner. In a room of 800x600, a 300x200 window at
    // (700, -20) moves to (500, 0).
    const QSize size = was.size().boundedTo(room).expandedTo(sub->minimumSize());
    const QRect fitted(QPoint(qMax(0, qMin(was.x(), room.width() - size.width())),
                              qMax(0, qMin(was.y(), room.height() - size.height()))),
                       size);
    if (fitted != was)
        sub->setGeometry(fitted);
}

void FramelessSubWin::fitToArea()
{
    if (!mdiSubWindow() || !panel || !sizes.contains(kind) || state == SubwinMinimized)
        return;
    // The limits go first because keepInArea reads the sub-window's minimum; an old, larger one
    // would hold the window bigger than a shrunken area.
    fitMinimumToPanel();
    keepInArea();
}

void FramelessSubWin::set_MdiSubWindow_MinMax()
{
    QMdiSubWindow *sub = mdiSubWindow();
    // Outside const methods sizes[kind] inserts an empty record for an absent kind, hence the
    // contains test before it. A minimised state is not refused here, since the normal slot calls
    // this before it changes state.
    if (!sub || !panel || !sizes.contains(kind))
        return;
    const QSize minimum = minimumWithPanel(sub);
    sub->setMinimumSize(minimum);
    // The panel's need can exceed the kind's maximum, so the maximum is lifted to the minimum: 600
    // with a minimum of 650 becomes 650.
    sub->setMaximumSize((sizes[kind].maximumSize + extraSize()).expandedTo(minimum));
}

void FramelessSubWin::fitMinimumToPanel()
{
    QMdiSubWindow *sub = mdiSubWindow();
    // A minimised window has its minimum set to zero to fit the grid, and raising it here would
    // blow it up again.
    if (!sub || !panel || !sizes.contains(kind) || state == SubwinMinimized)
        return;
    const QSize minimum = minimumWithPanel(sub);
    if (minimum == sub->minimumSize())
        return;
    const QSize was = sub->size();
    sub->setMinimumSize(minimum);
    // The minimum may also fall here, as when the area shrinks, but the maximum is only raised.
    sub->setMaximumSize(sub->maximumSize().expandedTo(minimum));
    // Grown for its content: still all of it in sight.
    if (sub->size() != was)
        keepInArea();
}

void FramelessSubWin::set_MdiSubWindow_DefaultSize()
{
    QMdiSubWindow *sub = mdiSubWindow();
    // Measured against the minimum in force, so set_MdiSubWindow_MinMax has to run first for the
    // panel's needs to count.
    if (sub && sizes.contains(kind))
        sub->resize(sizes[kind].defaultSize.expandedTo(sub->minimumSize()));
}

// ---- states

void FramelessSubWin::setSubWinMargin(int margin)
{
    QMdiSubWindow *sub = mdiSubWindow();
    if (sub && sub->layout())
        sub->layout()->setContentsMargins(margin, margin, margin, margin);
}

void FramelessSubWin::update_SubwinState_ToolBar(Subwin_State s)
{
    switch (s) {
    case SubwinClosed: on_pushButton_subwin_close_clicked(); break;
    case SubwinMinimized: on_pushButton_subwin_min_clicked(); break;
    case SubwinNormal: on_pushButton_subwin_normal_clicked(); break;
    case SubwinMaximized: on_pushButton_subwin_max_clicked(); break;
    default: break;
    }
}

void FramelessSubWin::on_pushButton_subwin_min_clicked()
{
    QMdiSubWindow *sub = mdiSubWindow();
    if (!sub || !layout)
        return;
    // Called while state still holds the old value, so the layout can see what the window is
    // leaving. The other slots keep the same order.
    layout->paneStateChanging(this, SubwinMinimized);
    setSubWinMargin(0);
    ui->pushButton_subwin_min->hide();
    ui->pushButton_subwin_normal->show();
    ui->pushButton_subwin_max->show();
    ui->widget_subwin_content->hide();
    // Set before the sub-window leaves the maximised state below, because slot_windowStateChanged
    // would otherwise take that for a return to normal and show the wrong buttons.
    state = SubwinMinimized;
    showNormal();
    // A maximised window leaves that state first, so the saved geometry is
    // the one "normal" returns to.
    if (sub->isMaximized())
        sub->showNormal();
    geometryBeforeMinimise = sub->geometry();
    // With the panel's minimum still in force, the resize to the small grid size would be held at
    // that minimum.
    sub->setMinimumSize(0, 0);
    sub->resize(layout->minimisedSize());
    layout->setPosition(this);
    ui->label_subwin_subtitle->hide();
    layout->set_is_maximized(false);
}

void FramelessSubWin::on_pushButton_subwin_normal_clicked()
{
    QMdiSubWindow *sub = mdiSubWindow();
    if (!sub || !layout)
        return;
    layout->paneStateChanging(this, SubwinNormal);
    // The margin leaves a rim of the sub-window uncovered, where its own border handling gets the
    // mouse. Minimised and maximised windows use 0.
    setSubWinMargin(4);
    ui->pushButton_subwin_min->show();
    ui->pushButton_subwin_normal->hide();
    ui->pushButton_subwin_max->show();
    ui->widget_subwin_content->show();
    // The minimum is still zero here, so the saved place goes back first and the renewed limits
    // then correct it if the panel's needs have changed. From the other states the limits are
    // ready before the window is shown normal.
    if (state == SubwinMinimized) {
        sub->setGeometry(geometryBeforeMinimise);
        set_MdiSubWindow_MinMax();
    } else {
        set_MdiSubWindow_MinMax();
        sub->showNormal();
    }
    // fitToArea below skips a minimised window and moves only a normal one, so the state has to
    // change before that call.
    state = SubwinNormal;
    layout->set_is_maximized(false);
    ui->label_subwin_subtitle->show();
    layout->removePosition();
    // Back from the grid into an area that may have shrunk meanwhile.
    fitToArea();
}

void FramelessSubWin::on_pushButton_subwin_max_clicked()
{
    QMdiSubWindow *sub = mdiSubWindow();
    if (!sub || !layout)
        return;
    layout->paneStateChanging(this, SubwinMaximized);
    setSubWinMargin(0);
    ui->pushButton_subwin_min->show();
    ui->pushButton_subwin_normal->show();
    ui->pushButton_subwin_max->hide();
    ui->widget_subwin_content->show();
    // A minimised window sits in the grid at its small size. Putting the old place back first
    // makes that the geometry saved below, and not the grid cell.
    if (state == SubwinMinimized)
        sub->setGeometry(geometryBeforeMinimise);
    // When the window is already maximised its geometry is the full size, so the place saved
    // earlier is kept.
    if (!sub->isMaximized())
        geometryBeforeMaximise = sub->geometry();
    sub->showMaximized();
    layout->set_is_maximized(true);
    state = SubwinMaximized;
    layout->removePosition();
}

void FramelessSubWin::on_pushButton_subwin_close_clicked()
{
    // The panel may refuse the close, and it is asked before anything has changed.
    if (!panel || !panel->judgeCanClose() || !layout)
        return;
    layout->paneStateChanging(this, SubwinClosed);
    state = SubwinClosed;
    // A window created while the layout's flag is set starts maximised, so the flag is cleared
    // along with this window's maximised state.
    if (layout->get_is_maximized()) {
        if (QMdiSubWindow *sub = mdiSubWindow())
            sub->showNormal();
        layout->set_is_maximized(false);
    }
    // Kept last: no member is used after the layout has been handed the window to close.
    layout->closeSubWin(this);
}

void FramelessSubWin::slot_windowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState)
{
    const bool wasMax = oldState.testFlag(Qt::WindowMaximized);
    const bool isMax = newState.testFlag(Qt::WindowMaximized);
    // Left the maximised state by other means than the buttons.
    const bool leftMaximised = wasMax && !isMax && state != SubwinMinimized;
    if (leftMaximised) {
        state = SubwinNormal;
        ui->pushButton_subwin_normal->hide();
        ui->pushButton_subwin_max->show();
    }
    if (!leftMaximised && isMax) {
        FramelessForm::setStyleFlag(ui->widget_subwin_content, "is_maximized", true);
        ui->widget_subwin_title->hide();
        setSubWinMargin(0);
    } else {
        FramelessForm::setStyleFlag(ui->widget_subwin_content, "is_maximized", false);
        ui->widget_subwin_title->show();
        // The margin comes back only on leaving the maximised state for a normal window; a
        // minimised one keeps the 0 its slot has set.
        if (state != SubwinMinimized && wasMax)
            setSubWinMargin(4);
    }
    if (newState.testFlag(Qt::WindowActive))
        subwin_activated();
    else
        subwin_deactivated();
    if (panel)
        panel->subwinStateChanged(newState);
}

void FramelessSubWin::subwin_activated()
{
    FramelessForm::setActivated(ui, true);
}

void FramelessSubWin::subwin_deactivated()
{
    FramelessForm::setActivated(ui, false);
}

// ---- mouse

bool FramelessSubWin::eventFilter(QObject *watched, QEvent *event)
{
    // A panel that finishes building later, or changes what it shows, may
    // need more room than when its limits were set: the window follows, so
    // nothing is cut or drawn over (also for a window restored small).
    if (watched == panel && event->type() == QEvent::LayoutRequest && state != SubwinMinimized && !limitsPending) {
        // The filter runs before the panel handles the request, so measuring now would use old
        // values. The flag folds a burst of requests into one queued call.
        limitsPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Cleared before the fit, so a request raised by the resize itself is queued again
                // and not lost.
                limitsPending = false;
                fitMinimumToPanel();
            },
            Qt::QueuedConnection);
    }
    if (state != SubwinNormal)
        return false;
    // value() gives the default record for an absent kind, and that one allows maximising.
    // Returning true ends the double click here.
    if (sizes.value(kind).mayMaximise
        && (watched == ui->widget_subwin_title || watched == ui->label_subwin_title
            || watched == ui->label_subwin_subtitle)
        && event->type() == QEvent::MouseButtonDblClick) {
        on_pushButton_subwin_max_clicked();
        return true;
    }
    return false;
}

void FramelessSubWin::mousePressEvent(QMouseEvent *event)
{
    QMdiSubWindow *sub = mdiSubWindow();
    if (!parentWidget() || !sub)
        return;
    if (event->button() != Qt::LeftButton)
        return;
    // The distance from the sub-window's corner to the pointer, which stays fixed during the drag.
    dragOffset = event->globalPos() - sub->mapToGlobal(QPoint(0, 0));
    QMdiArea *area = layout ? layout->getArea() : nullptr;
    // A drag starts only on the title bar under the plain arrow, so a press made with another
    // cursor, such as a resize one, is left alone.
    if (area && ui->widget_subwin_title->geometry().contains(event->pos()) && cursor().shape() == Qt::ArrowCursor) {
        dragging = true;
        areaTopLeft = area->mapToGlobal(QPoint(0, 0));
        areaBottomRight = area->mapToGlobal(QPoint(area->width(), area->height()));
        event->accept();
        return;
    }
    // In the normal state the sub-window's own border handling takes over.
    if (state == SubwinNormal)
        event->ignore();
    else
        event->accept();
}

void FramelessSubWin::mouseMoveEvent(QMouseEvent *event)
{
    QMdiSubWindow *sub = mdiSubWindow();
    if (!parentWidget() || !sub)
        return;
    event->accept();
    // Mouse tracking also delivers moves with no button down. A maximised window fills the area
    // and is not dragged.
    if (!dragging || event->buttons() == Qt::NoButton || (state != SubwinMinimized && state != SubwinNormal))
        return;
    // The pointer stays inside the area while it drags a window.
    const QPoint global = event->globalPos();
    const int x = qBound(areaTopLeft.x(), global.x(), areaBottomRight.x());
    const int y = qBound(areaTopLeft.y(), global.y(), areaBottomRight.y());
    if (global.x() <= areaTopLeft.x() || global.x() >= areaBottomRight.x() || global.y() <= areaTopLeft.y()
        || global.y() >= areaBottomRight.y())
        QCursor::setPos(x, y);
    // Converts from screen to area coordinates. With the area's left edge at 100 and the window at
    // 50, a press at 170 gives an offset of 20; moving to 200 puts the window at 200 - 100 - 20 =
    // 80, the same 30 pixels on.
    sub->move(x - areaTopLeft.x() - dragOffset.x(), y - areaTopLeft.y() - dragOffset.y());
    if (panel)
        panel->subwinMoved();
}

void FramelessSubWin::mouseReleaseEvent(QMouseEvent *event)
{
    if (!parentWidget())
        return;
    dragging = false;
    // In the normal state a press may have been passed to the sub-window's border handling, so the
    // release has to reach it too.
    if (state == SubwinMinimized)
        event->accept();
    else
        event->ignore();
}

void FramelessSubWin::paintEvent(QPaintEvent *) {}
void FramelessSubWin::resizeEvent(QResizeEvent *) {}

void FramelessSubWin::showEvent(QShowEvent *event)
{
    setAttribute(Qt::WA_Mapped);
    // Posted and not sent, so the update is handled from the event loop after this show event is
    // done.
    QCoreApplication::postEvent(this, new QEvent(QEvent::UpdateRequest));
    QWidget::showEvent(event);
}

} // namespace LOZ_SC_Space

// The panel's frame: construction, the set-up of initContent, the business
// trees, clearing the security, keyboard stepping and scaling.
#include "BuySellWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/MyCompleterEdit.h"
#include "table/MyTableView.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace LOZ_SC_Space {

// Only the form and the account lookup are set up here. The connections, the completer, the
// portion group and the inquiry timer wait for initContent(), so the panel answers no input until
// that has run.
BuySellWid::BuySellWid(int udID, int, QWidget *parent)
    : ISubModuleWid(parent), userDataID(udID), mySecInfo(emptySecurity())
{
    userData = UserDataManager::instance()->getUserData(udID);
    // An unknown account id leaves userData null and apiType at its initial value. Code that uses
    // userData has to test it first, as the destructor and clearSecurity() do.
    if (userData)
        apiType = userData->getApiType();
    ui.setupUi(this);
}

BuySellWid::~BuySellWid()
{
    qDebug() << "~BuySellWid()";
    // The timer is a child of the panel and Qt would delete it later anyway. Deleting it here ends
    // its ticks before the rest is torn down, and also takes it off the child list, so it is not
    // freed twice.
    if (inquiryTimer) {
        inquiryTimer->stop();
        delete inquiryTimer;
        inquiryTimer = nullptr;
    }
    // A non-empty subscribedKey means a quote subscription is still held on the account, which
    // outlives this panel's interest in it. clearSecurity() empties the key when it gives the
    // subscription back, so the same one is not returned twice.
    if (!subscribedKey.isEmpty() && userData) {
        userData->ReqUnsubLev1(subscribedKey);
        subscribedKey.clear();
    }
}

// The state of having no security, shared by the constructor and clearSecurity(). The copy needs
// volumeLimit to hold at least six entries. With furtherInteger at 1, priceBoxRefusal() does not
// skip its limit check.
MySecurityInfo BuySellWid::emptySecurity()
{
    MySecurityInfo s;
    s.priceTick = 0.0001;
    s.quantityDivisor = 1;
    const int limits[6] = {1, 1000000, 1, 1000000, 1, 1000000};
    std::copy(limits, limits + 6, s.volumeLimit);
    s.furtherInteger = 1;
    return s;
}

bool BuySellWid::confirmBox(QWidget *parent, const QString &title, const QString &text, MsgBoxText shown)
{
    return WindowManager::instance()->popupMsgBoxConfirm(title, text, parent, shown);
}

void BuySellWid::infoBox(QWidget *parent, const QString &text, MsgBoxText shown)
{
    WindowManager::instance()->popupMsgBoxInfo(text, parent, QString(), shown);
}

// For text put into rich-text messages: angle brackets and ampersands come out as plain characters
// instead of being read as markup.
QString BuySellWid::escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Returns the first reason to refuse, or an empty string when the entries are accepted. The
// single-order box counts only for a batch, and is looked at only once the total has passed.
QString BuySellWid::volumeBoxRefusal(bool batch) const
{
    const QString total = entryRefusal(ui.spinBox_bs_volume, QStringLiteral("委托数量"));
    if (!total.isEmpty() || !batch)
        return total;
    return entryRefusal(ui.spinBox_bs_singlevolume, QStringLiteral("单笔数量"));
}

// Checks in two stages, first whether the box holds a usable entry, then whether that price fits
// the limits in mdField. An empty result means no refusal.
QString BuySellWid::priceBoxRefusal(int selection) const
{
    const PriceBox *box = ui.doubleSpinBox_bs_price;
    const QString entry = priceEntryRefusal(box);
    // A bad entry is refused whatever the selection. With a good entry, entry is empty, so a
    // selection other than 0 or a furtherInteger of 0 returns "no refusal" without looking at the
    // price limits.
    if (!entry.isEmpty() || selection != 0 || mySecInfo.furtherInteger == 0)
        return entry;
    return priceRefusal(box->entryValue(), box->decimals(), mdField.lowerLimitPrice, mdField.upperLimitPrice);
}

// ---------------------------------------------------------------- set-up

void BuySellWid::initContent()
{
    // 1. Business trees.
    ui.tabWidget_bs_market->setCurrentWidget(ui.tab_bs_market_SHSZ);
    QTreeWidget *shsz = ui.treeWidget_bs_direction_SHSZ;
    shsz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    shsz->setSelectionMode(QAbstractItemView::SingleSelection);
    shsz->setFocus();
    // The trees are filled before currentItemChanged is connected, so filling them starts no
    // business change. The first business is chosen at the end of the set-up, when the widgets it
    // works on exist.
    vInitTreeWidget();
    connect(shsz, &QTreeWidget::currentItemChanged, this, &BuySellWid::slot_treewidget_currentItemChanged);
    connect(ui.treeWidget_bs_direction_HK, &QTreeWidget::currentItemChanged, this,
            &BuySellWid::slot_treewidget_currentItemChanged);
    connect(shsz, &QTreeWidget::itemPressed, this, &BuySellWid::slot_treewidget_SHSZ_itemClicked);
    connect(ui.tabWidget_bs_market, &QTabWidget::currentChanged, this,
            &BuySellWid::slot_tabWidget_bs_market_currentChanged);

    // 2. Widgets.
    ui.label_bs_additional_blank->hide();
    ui.stackedWidget_bs->setCurrentWidget(ui.page_bs_content);
    ui.widget_bs_orderinsert->setFixedWidth(280);
    ui.checkBox_bs_pricefollow->setStyleSheet(QStringLiteral("color: #1B89CA; font-weight:bold;"));
    // The group reports the ids given here, so the slot receives a value from portionButtonIds and
    // not a button position.
    portionGroup = new QButtonGroup(this);
    portionGroup->addButton(ui.radioButton_bs_12, portionButtonIds[0]);
    portionGroup->addButton(ui.radioButton_bs_13, portionButtonIds[1]);
    portionGroup->addButton(ui.radioButton_bs_14, portionButtonIds[2]);
    portionGroup->addButton(ui.radioButton_bs_15, portionButtonIds[3]);
    ui.comboBox_bs_ordertype->setEditable(false);
    ui.comboBox_bs_direction->setEditable(false);
    ui.comboBox_bs_direction->clear();
    // Filled before the combo box is connected below, so adding the entries does not run the
    // direction slot during set-up.
    vInitComboBoxDirection();
    ui.radioButton_bs_quotatype_Normal->setChecked(true);
    // idPressed comes from a press by the user, even on a button already checked. The unchecking
    // done in clearPortion() does not raise it.
    connect(portionGroup, &QButtonGroup::idPressed, this,
            &BuySellWid::slot_radiobtn_portion_buttonPressed);
    connect(ui.comboBox_bs_direction, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BuySellWid::slot_comboboxdirection_currentIndexChanged);
    connect(ui.comboBox_bs_ordertype, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BuySellWid::slot_comboboxordertype_currentIndexChanged);
    // Every change of the text, taken or not: the maximum follows only a
    // price the box takes.
    connect(ui.doubleSpinBox_bs_price, &PriceBox::entryChanged, this,
            [this] { slot_inputprice_valueChanged(ui.doubleSpinBox_bs_price->entryValue()); });
    // An emptied price box steps from the price the quotes offer it.
    ui.doubleSpinBox_bs_price->setStepOrigin([this] { return offeredPrice(); });
    // A price the user types ends the tracking of a gear: the quotes no
    // longer write into it.
    connect(ui.doubleSpinBox_bs_price, &PriceBox::userEdited, this, [this] {
        // A gear of 0 or more is being followed and -1 means none. The test keeps later keystrokes
        // from refreshing the display again once tracking has ended.
        if (priceFollowGear >= 0) {
            priceFollowGear = -1;
            refreshPriceFollow();
        }
    });
    connect(ui.spinBox_bs_volume, &PriceBox::textChanged, this, &BuySellWid::slot_volume_valueChanged);
    connect(ui.spinBox_bs_singlevolume, &PriceBox::textChanged, this, &BuySellWid::slot_singlevolume_valueChanged);
    connect(ui.checkBox_bs_pricefollow, &QCheckBox::stateChanged, this,
            &BuySellWid::slot_checkBox_bs_pricefollow_stateChanged);
    connect(ui.doubleSpinBox_bs_moneyrepay, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &BuySellWid::slot_moneyrepay_valueChanged);
    connect(ui.checkBox_bs_assigndebt, &QCheckBox::stateChanged, this,
            &BuySellWid::slot_checkBox_bs_assigndebt_stateChanged);
    connect(ui.lineEdit_bs_debtID, &QLineEdit::textChanged, this, &BuySellWid::slot_lineEdit_bs_debtID_textChanged);
    connect(ui.radioButton_bs_HKtype_SH, &QRadioButton::toggled, this,
            &BuySellWid::slot_radioButton_bs_HKtype_SH_toggled);
    connect(ui.radioButton_bs_HKtype_SZ, &QRadioButton::toggled, this,
            &BuySellWid::slot_radioButton_bs_HKtype_SZ_toggled);
    ui.comboBox_bs_ordertype->setView(new QListView(ui.comboBox_bs_ordertype));
    ui.comboBox_bs_direction->setView(new QListView(ui.comboBox_bs_direction));
    // These widgets send their events through eventFilter(), which turns the plus and minus keys
    // into steps. An input added to the form needs an entry here to behave the same way.
    for (QWidget *w : std::initializer_list<QWidget *>{ui.comboBox_bs_direction, ui.comboBox_bs_ordertype,
                                                       ui.doubleSpinBox_bs_price, ui.spinBox_bs_volume,
                                                       ui.spinBox_bs_singlevolume, ui.doubleSpinBox_bs_moneyrepay})
        w->installEventFilter(this);

    // 3. Security input.
    if (!completerEdit)
        completerEdit = new MyCompleterEdit(this);
    ui.horizontalLayout_securityInfo->insertWidget(0, completerEdit);
    completerEdit->installEventFilter(this);
    completerEdit->setFixedWidth(90);
    completerEdit->setPlaceholderText(QStringLiteral("输入代码/名称"));
    connect(completerEdit, &MyCompleterEdit::signalTextComplete, this, &BuySellWid::slot_MyCompleterEdit_TextCompleted);
    // A code typed over the chosen security leaves none chosen until one is
    // picked again: the name, quotes and figures go, and the send refuses.
    connect(completerEdit, &QLineEdit::textEdited, this, &BuySellWid::dropTypedOverSecurity);
    ui.label_bs_securityname->clear();

    // 4. The account.
    if (userData) {
        connect(userData, &UserData::signal_TDdatacleared, this, &BuySellWid::slot_TDdatacleared);
        connect(userData, &UserData::signal_RtnLev1MarketData, this, &BuySellWid::slot_RtnLev1MarketData);
        connect(userData, &UserData::signal_UpdateAllSecurity, this, &BuySellWid::slot_UpdateAllSecurity);
        connect(userData, &UserData::signal_updateTradingAccount, this, &BuySellWid::slot_UpdateTradingAccount);
        connect(userData, &UserData::signal_updatePosition, this, &BuySellWid::slot_UpdatePosition);
        connect(userData, &UserData::signal_updateAutoCalculate, this, &BuySellWid::slot_updateAutoCalculate);
        connect(userData, &UserData::signal_updateOrderTrade, this, &BuySellWid::slot_UpdateOrderTrade);
        connect(userData, &UserData::signal_RspInquiryMaxOrderVolumeFinished, this,
                &BuySellWid::slot_RspInquiryMaxOrderVolumeFinished);
        connect(userData, &UserData::signal_RspOrderInsert, this, &BuySellWid::slot_RspOrderInsert);
    }
    vInitConnect();

    // 5. Table area.
    vInitTableHeader();
    ui.pushButton_bs_hide_1->hide();
    // Removing any earlier bar first keeps a single one in the switch row. Deleting a null pointer
    // does nothing.
    delete tableTabBar;
    tableTabBar = new QTabBar(this);
    tableTabBar->setObjectName(QStringLiteral("tabBar_bs_switch"));
    ui.horizontalLayout_bs_switch->addWidget(tableTabBar);
    connect(tableTabBar, &QTabBar::tabBarClicked, this, &BuySellWid::slot_tabbar_switch_tabBarClicked);
    QTableView *view = ui.tableView_bs_allinone;
    view->horizontalHeader()->setObjectName(QStringLiteral("bswid_allinone_hHeader"));
    view->horizontalHeader()->setFixedHeight(25);
    view->horizontalHeader()->setHighlightSections(false);
    view->verticalHeader()->setObjectName(QStringLiteral("bswid_allinone_vHeader"));
    view->verticalHeader()->setDefaultSectionSize(18);
    view->verticalHeader()->setHighlightSections(false);
    // Clicking a row must not take the keyboard focus out of the order form, because the Up and
    // Down shortcuts below work only while the focus is inside it.
    view->setFocusPolicy(Qt::NoFocus);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setMouseTracking(true);
    view->setAlternatingRowColors(false);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setSortingEnabled(true);
    connect(view, &QTableView::clicked, this, &BuySellWid::slot_tableView_bs_position_clicked);
    connect(view, &QTableView::doubleClicked, this, &BuySellWid::slot_tableView_bs_position_doubleClicked);
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, &BuySellWid::slot_headersectionClicked);

    // 6, 7. Ladder and menus.
    initMarketData();
    initMenus();

    // 8. The maximum-volume inquiry's throttle.
    inquiryTimer = new QTimer(this);
    // The interval is in milliseconds, so the slot runs every 5 seconds. The timer starts whether
    // or not a security is chosen.
    inquiryTimer->setInterval(5000);
    connect(inquiryTimer, &QTimer::timeout, this, &BuySellWid::slot_timeout_reqinquirymaxordervolume);
    inquiryTimer->start();

    // 9. Up and Down.
    auto *down = new QShortcut(QKeySequence(Qt::Key_Down), ui.widget_bs_orderinsert);
    // The key acts only while the order form or one of its children has the focus; elsewhere the
    // arrows keep their usual meaning. Inside the form they move between inputs, and changing a
    // value is left to plus and minus.
    down->setContext(Qt::WidgetWithChildrenShortcut);
    connect(down, &QShortcut::activated, this, &BuySellWid::slot_shortcut_KeyDown);
    auto *up = new QShortcut(QKeySequence(Qt::Key_Up), ui.widget_bs_orderinsert);
    up->setContext(Qt::WidgetWithChildrenShortcut);
    connect(up, &QShortcut::activated, this, &BuySellWid::slot_shortcut_KeyUp);

    // 10, 11. The first business.
    clearSecurity(true);
    // Null when the tree is empty, and then null is also what vBusinessChanged() receives below.
    QTreeWidgetItem *first = shsz->topLevelItem(0);
    {
        // Blocks the tree's own signal so that the business is not set up twice, once through the
        // slot and once by the direct call below. The highlight still moves, since the selection
        // model is not blocked.
        const QSignalBlocker block(shsz);
        shsz->setCurrentItem(first);
    }
    ui.stackedWidget_bs->setCurrentWidget(ui.page_bs_content);
    // The same item is passed as current and previous because no business came before it.
    vBusinessChanged(first, first);
}

// Zero and negative percentages are ignored, so the present scale stays.
void BuySellWid::setScaleFactor(int percent)
{
    if (percent > 0)
        DeskPanel::scheduleFontScale(this, &scaleFactor, percent);
}

// ---------------------------------------------------------------- clearing

void BuySellWid::clearSecurity(bool clearInput)
{
    // Comes first, while the old key is still known. The key is emptied even without an account,
    // so later calls and the destructor find nothing left to unsubscribe.
    if (!subscribedKey.isEmpty()) {
        if (userData)
            userData->ReqUnsubLev1(subscribedKey);
        subscribedKey.clear();
    }
    inquiryPending = false;
    // clear() on a line edit emits textChanged but not textEdited, so it does not lead back into
    // dropTypedOverSecurity(). That path passes false, which keeps the characters the user has
    // just typed.
    if (clearInput && completerEdit)
        completerEdit->clear();
    ui.label_bs_securityname->clear();
    {
        // Emptying the combo box moves its index to -1. Unblocked, that would run the order-type
        // slot while the form is only half cleared.
        const QSignalBlocker block(ui.comboBox_bs_ordertype);
        ui.comboBox_bs_ordertype->clear();
    }
    {
        // clear() on a spin box removes just the text, so the value is set to 0 first; otherwise
        // the old price would remain behind an empty box. The block keeps the price slot from
        // running on either step.
        const QSignalBlocker block(ui.doubleSpinBox_bs_price);
        ui.doubleSpinBox_bs_price->setValue(0);
        ui.doubleSpinBox_bs_price->clear();
        ui.doubleSpinBox_bs_price->forgetTyping();
    }
    ui.lineEdit_bs_rationprice->clear();
    // Signals are not blocked here, so the follow slot runs if the box was checked. The gear is
    // set to -1 further down, after that slot has finished.
    ui.checkBox_bs_pricefollow->setChecked(false);
    ui.lineEdit_bs_available->clear();
    ui.lineEdit_bs_remainCirculateAsset->clear();
    ui.lineEdit_bs_maxvolume->clear();
    clearPortion();
    // The value goes to 0 before the text is emptied, as for the price. These boxes still signal,
    // so their slots run; the labels are cleared after the loop so that nothing written there by a
    // slot remains.
    for (PriceBox *box : {ui.doubleSpinBox_bs_moneyrepay, ui.spinBox_bs_volume, ui.spinBox_bs_singlevolume}) {
        box->setValue(0);
        box->clear();
    }
    ui.label_bs_volume_ZHCN->clear();
    ui.label_bs_singlevolume_ZHCN->clear();
    // Both keys stay set until here, so slots run by the steps above still see the old security.
    // dropTypedOverSecurity() relies on the keys being empty afterwards.
    securityKey.clear();
    mdKey.clear();
    priceFollowGear = -1;
    ui.label_md_title_securityid->clear();
    ui.label_md_title_securityname->clear();
    ui.label_md_title_updatetime->clear();
    emptyLadder();
    // Drops the old security's limit prices too, which priceBoxRefusal() would otherwise apply to
    // the next one.
    mdField = BuySellMDField();
    mySecInfo = emptySecurity();
}

void BuySellWid::clearForNewSecurity()
{
    clearSecurity(false);
}

void BuySellWid::dropTypedOverSecurity()
{
    // Runs on each edit by the user, but clears only while something is chosen. Typing six digits
    // over a chosen security clears the form at the first digit; the other five find all three
    // keys empty and return here.
    if (securityKey.isEmpty() && mdKey.isEmpty() && subscribedKey.isEmpty())
        return;
    clearForNewSecurity();
}

void BuySellWid::clearPortion()
{
    // The group does not exist until initContent() has created it.
    if (!portionGroup)
        return;
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // for the loop and then restored.
    portionGroup->setExclusive(false);
    for (QAbstractButton *b : portionGroup->buttons())
        b->setChecked(false);
    portionGroup->setExclusive(true);
}

// The style sheet can select on the "direction" property, but Qt does not restyle a widget when a
// property changes; unpolish and polish force it. The font is saved and put back because polishing
// may replace it.
void BuySellWid::setDirectionStyle(const QString &directionText)
{
    QPushButton *b = ui.pushButton_bs_orderinsert;
    const QFont font = b->font();
    b->setProperty("direction", directionText);
    b->style()->unpolish(b);
    b->style()->polish(b);
    b->setFont(font);
}

// ---------------------------------------------------------------- business trees

void BuySellWid::slot_treewidget_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    ui.stackedWidget_bs->setCurrentWidget(ui.page_bs_content);
    vBusinessChanged(current, previous);
}

void BuySellWid::slot_treewidget_SHSZ_itemClicked(QTreeWidgetItem *item, int)
{
    // Pressing anywhere on a row folds or unfolds it, not just pressing its arrow.
    if (item)
        item->setExpanded(!item->isExpanded());
}

void BuySellWid::slot_tabWidget_bs_market_currentChanged(int index)
{
    // Stays null for an index other than 0 or 1; no business is then selected, and only the
    // security update at the end runs.
    QTreeWidget *tree = nullptr;
    if (index == 0) {
        ui.doubleSpinBox_bs_price->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        tree = ui.treeWidget_bs_direction_SHSZ;
    } else if (index == 1) {
        ui.doubleSpinBox_bs_price->setButtonSymbols(QAbstractSpinBox::NoButtons);
        tree = ui.treeWidget_bs_direction_HK;
    }
    if (tree) {
        // Qt reports a change only when the current item really differs. Going through null makes
        // the first item count as new even if it was current already. The slot therefore runs for
        // null as well, so vBusinessChanged() has to accept a null item.
        tree->setCurrentItem(nullptr);
        tree->setCurrentItem(tree->topLevelItem(0));
    }
    vUpdateAllSecurity(false);
}

void BuySellWid::slot_MyCompleterEdit_TextCompleted(QString key)
{
    // While an order is being sent, a picked security is ignored, so the form cannot switch to
    // another one under that order.
    if (!key.isEmpty() && !sending)
        vSetSecurityKey(key);
}

// ---------------------------------------------------------------- buttons

void BuySellWid::on_pushButton_bs_reset_clicked() { vResetClicked(); }
// These names follow the on_object_signal pattern that Qt's connectSlotsByName matches, so a
// button and its slot have to be renamed together.
void BuySellWid::on_pushButton_bs_all_clicked() { vAllClicked(); }
void BuySellWid::on_pushButton_bs_refreshdata_clicked() { vRefreshDataClicked(); }
void BuySellWid::on_pushButton_bs_batch_clicked() { vBatchClicked(); }

void BuySellWid::on_pushButton_bs_orderinsert_clicked()
{
    // Turns away a further click while an order is still under way, before the trade check or
    // vOrderInsert() can run again.
    if (sending)
        return;
    if (WindowManager::instance()->JudgeIsDisableTrade(this))
        return;
    vOrderInsert();
}

// ---------------------------------------------------------------- keyboard

void BuySellWid::slot_shortcut_KeyDown()
{
    // While the suggestion list is open, the arrows move through it and the focus stays where it
    // is.
    if (completerEdit && completerEdit->isListDisplayed()) {
        completerEdit->SelectNextItem();
        return;
    }
    QWidget *focus = ui.widget_bs_orderinsert->focusWidget();
    if (focusChain.isEmpty() || !focus)
        return;
    const int at = focusChain.indexOf(focus);
    // Wraps at the end, and a widget outside the chain starts at its beginning. In a chain of
    // four, position 3 gives 4 >= 4 and so the first widget; position 1 gives the widget at 2.
    QWidget *next = at < 0 || at + 1 >= focusChain.size() ? focusChain.first() : focusChain.at(at + 1);
    DeskPanel::focusByKey(next, true);
}

void BuySellWid::slot_shortcut_KeyUp()
{
    if (completerEdit && completerEdit->isListDisplayed()) {
        completerEdit->SelectPrevItem();
        return;
    }
    QWidget *focus = ui.widget_bs_orderinsert->focusWidget();
    if (focusChain.isEmpty() || !focus)
        return;
    const int at = focusChain.indexOf(focus);
    // The mirror of the Down step: position 0, or -1 for a widget outside the chain, goes to the
    // last widget, and position 2 goes to 1.
    QWidget *previous = at <= 0 ? focusChain.last() : focusChain.at(at - 1);
    DeskPanel::focusByKey(previous, false);
}

bool BuySellWid::eventFilter(QObject *watched, QEvent *event)
{
    // This is the exact class name, so the combo branch below takes a plain QComboBox and not a
    // subclass that declares its own Q_OBJECT.
    const QByteArray cls = watched->metaObject()->className();
    const bool keyPress = event->type() == QEvent::KeyPress;
    // Stays 0 for events other than a key press, so a release is never taken for plus or minus. A
    // held key repeats its press event and so keeps stepping.
    const int key = keyPress ? static_cast<QKeyEvent *>(event)->key() : 0;
    // Equal and underscore share their keys with plus and minus on common layouts, so stepping
    // works with or without Shift.
    const bool plus = key == Qt::Key_Plus || key == Qt::Key_Equal;
    const bool minus = key == Qt::Key_Minus || key == Qt::Key_Underscore;
    if (cls == "QComboBox") {
        auto *box = static_cast<QComboBox *>(watched);
        Util::setCustomComboBoxStyleSheet(event->type(), box);
        // The key is swallowed even at the last entry, so it never reaches the combo box's own
        // search by typing. With nothing selected the index is -1, and plus picks entry 0; in an
        // empty box 0 < 0 fails and nothing changes.
        if (plus) {
            if (box->currentIndex() + 1 < box->count())
                box->setCurrentIndex(box->currentIndex() + 1);
            return true;
        }
        if (minus) {
            if (box->currentIndex() > 0)
                box->setCurrentIndex(box->currentIndex() - 1);
            return true;
        }
    } else if (qobject_cast<PriceBox *>(watched)) {   // every box of the form
        // The four keys (the keypad's "+" and "-" among them) step the box
        // and never reach it: nothing typed here is a sign.
        auto *box = static_cast<QAbstractSpinBox *>(watched);
        if (plus) {
            box->stepUp();
            return true;
        }
        if (minus) {
            box->stepDown();
            return true;
        }
    }
    // Events not swallowed above go on to the base class, including those of the completer edit,
    // which matches neither branch.
    return ISubModuleWid::eventFilter(watched, event);
}

} // namespace LOZ_SC_Space

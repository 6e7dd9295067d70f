/*
 * Runs the settings dialog from construction to OK or Cancel. The constructor wires up the
 * controls; initContent builds the page list and queues loadAllPages, which fills the pages one by
 * one from the event loop. Row changes in the list pick the stacked page through pageMap, and
 * edits set per-page modified flags. OK waits for loading to finish, runs checkEdits, then calls
 * the save methods and reports success by signal; Cancel only emits its signal. pageIds, pageMap
 * and the modified flags are the state shared by these steps.
 */
#include "settings/SettingSystemWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "settings/SplitOrderSettingWid.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/PriceBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <memory>
#include <QToolButton>

namespace LOZ_SC_Space {

namespace {

// Text and code of each default price gear, in list order.
const std::pair<const char *, int> kPriceGears[13] = {
    {"涨停价", 1}, {"卖五价", 2}, {"卖四价", 3}, {"卖三价", 4}, {"卖二价", 5}, {"卖一价", 6}, {"最新价", 0},
    {"买一价", 7}, {"买二价", 8}, {"买三价", 9}, {"买四价", 10}, {"买五价", 11}, {"跌停价", 12},
};

// The array position is also the code: initControls stores the index as item data, so "1小时"
// carries 5. Inserting a text in the middle shifts the codes of those after it.
const char *const kLockTexts[9] = {"不锁屏", "1分钟", "5分钟", "10分钟", "30分钟", "1小时", "2小时", "3小时", "4小时"};

// Adds the texts without item data, so entries can be told apart only by position or text. Keep
// the order of the lists passed in.
void fill(QComboBox *box, std::initializer_list<const char *> texts)
{
    for (const char *t : texts)
        box->addItem(QString::fromUtf8(t));
}

} // namespace

// Needs setupUi first, since everything after it uses the controls. The pure virtual hooks cannot
// be called from here because the subclass is not built yet; initContent and loadAllPages call
// them later.
SettingSystemWid::SettingSystemWid(int accountId, QWidget *parent) : ISubModuleDlg(parent), udid(accountId)
{
    ui.setupUi(this);
    // An account id that is not registered gives a null userData, and apiType then stays 0.
    userData = UserDataManager::instance()->mpUserData.value(udid, nullptr);
    apiType = userData ? userData->getApiType() : 0;
    for (const NumberEntry &e : numberEntries())
        if (e.box)
            e.box->setField(e.field);
    initControls();
    // Connects the on_object_signal slots by object name, which is why OK and Cancel have no
    // connect call. Renaming such a button or slot breaks the link at run time, not at compile
    // time.
    QMetaObject::connectSlotsByName(this);
}

SettingSystemWid::~SettingSystemWid()
{
    qDebug() << "~SettingSystemWid()";
}

void SettingSystemWid::initControls()
{
    setMouseTracking(true);
    findChild<QWidget *>(QStringLiteral("widget_settingsystemwid_outline"))->setMouseTracking(true);
    ui.label_SplitOrderSetting_blank1->hide();

    actionResetCurPage = new QAction(QStringLiteral("重置本页配置"), this);
    connect(actionResetCurPage, &QAction::triggered, this, &SettingSystemWid::slot_actionResetCurPage_triggered);
    actionResetAllPages = new QAction(QStringLiteral("重置所有配置"), this);
    connect(actionResetAllPages, &QAction::triggered, this, &SettingSystemWid::slot_actionResetAllPage_triggered);
    ui.toolButton_ss_reset->addAction(actionResetCurPage);
    ui.toolButton_ss_reset->addAction(actionResetAllPages);

    // Item data holds the gear code, which differs from the list position: "最新价" sits at index 6
    // but carries 0. Look entries up with findData rather than using the code as an index.
    for (QComboBox *box : {ui.comboBox_ss_fisc_DefaultPrice, ui.comboBox_ss_fio_DefaultPrice, ui.comboBox_ss_cisc_DefaultPrice})
        for (const auto &g : kPriceGears)
            box->addItem(QString::fromUtf8(g.first), g.second);
    ui.comboBox_ss_fisc_InsertAmountUnit->addItem(QStringLiteral("元"), 1);
    ui.comboBox_ss_fisc_InsertAmountUnit->addItem(QStringLiteral("万元"), 2);
    for (int i = 0; i < 9; ++i)
        ui.comboBox_settingsystemwid_overtime->addItem(QString::fromUtf8(kLockTexts[i]), i);
    fill(ui.comboBox_ssfi_o_dpt_SH_limitprice, {"普通限价", "限价全额成交或撤销(限价FOK)"});
    fill(ui.comboBox_ssfi_o_dpt_SH_marketprice,
         {"市价剩余转限价(市价GFD)", "市价全额成交或撤销(市价FOK)", "市价剩余撤销(市价FAK)"});
    fill(ui.comboBox_ssfi_o_dpt_SZ_limitprice, {"普通限价", "限价全额成交或撤销(限价FOK)"});
    fill(ui.comboBox_ssfi_o_dpt_SZ_marketprice, {"市价全额成交或撤销(市价FOK)", "市价剩余撤销(市价FAK)", "对手方最优",
                                                 "本方最优", "最优五档成交剩余撤销"});

    // Reaches only the combo boxes that exist at this moment. One created later gets neither the
    // list view nor the event filter unless it is set up separately.
    for (QComboBox *box : findChildren<QComboBox *>()) {
        box->setView(new QListView(this));
        box->installEventFilter(this);
    }
}

QString SettingSystemWid::getPageName(int pageId)
{
    static const char *const names[PageCount] = {"主界面设置",     "闪电下单设置",   "闪电下单设置",
                                                 "普通下单设置",   "算法交易设置",   "组合条件单设置",
                                                 "定时委托单设置", "冰山算法设置",   "通用设置"};
    // An id outside 0 to PageCount - 1 gives a null string instead of reading past the table.
    return pageId >= 0 && pageId < PageCount ? QString::fromUtf8(names[pageId]) : QString();
}

// The order of ids becomes the row order of the list, so row n stands for pageIds[n]. pageMap
// turns a page id into its index in the stacked widget, which may differ from both the row and the
// id.
void SettingSystemWid::setPageIds(const QVector<int> &ids)
{
    pageIds = ids;
    pageMap.clear();
    for (int id : ids)
        if (id >= 0 && id < PageCount)
            pageMap.insert(id, ui.stackedWidget_settingsystemwid_contents->indexOf(ui.pages[id]));
}

void SettingSystemWid::initContent()
{
    initPageListView();
    // The zero timer lets initContent return before any page is loaded. Until signal_pagesLoaded
    // is emitted, the controls may not show the stored settings yet.
    QTimer::singleShot(0, this, &SettingSystemWid::loadAllPages);
}

void SettingSystemWid::initPageListView()
{
    // The subclass hook has to come first: the rows below are built from pageIds. listModel is
    // created here as well, so selectPage has no effect before this method has run.
    vInitPageList();
    listModel = new QStandardItemModel(this);
    listModel->setColumnCount(1);
    listModel->setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("设 置")));
    for (int id : pageIds) {
        auto *item = new QStandardItem(getPageName(id));
        item->setTextAlignment(Qt::AlignCenter);
        listModel->appendRow(item);
    }
    QTableView *list = ui.tableView_settingsystemwid_list;
    list->setModel(listModel);
    list->horizontalHeader()->setObjectName(QStringLiteral("settingsystemwid_list_hHeader"));
    list->horizontalHeader()->setFixedHeight(25);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    list->verticalHeader()->setDefaultSectionSize(25);
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFocus();
    list->setCurrentIndex(listModel->index(0, 0));
    // The row was selected before the selection signal is connected, so the slot does not run for
    // it and the stacked page is set directly.
    ui.stackedWidget_settingsystemwid_contents->setCurrentIndex(pageMap.value(PageMainWindow, 0));
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SettingSystemWid::slot_SettingSystem_list_rowChanged);
}

void SettingSystemWid::loadAllPages()
{
    // processEvents can run the code that deletes this dialog. The guarded pointer then turns
    // null, and the loop has to return without touching a member.
    QPointer<SettingSystemWid> self(this);
    vHideUnusedControls();
    // The member functions are wrapped so that each can be called with the dialog as its argument.
    // They run in this order, with pending events handled after each one.
    const std::function<void(SettingSystemWid *)> loaders[] = {
        &SettingSystemWid::loadPageMainWindow, &SettingSystemWid::loadPageFlashInsert_SC,
        &SettingSystemWid::loadPageClassicInsert_SC, &SettingSystemWid::loadPageStrategy_SC,
        &SettingSystemWid::loadPageCompCond_SC, &SettingSystemWid::loadPageSchedOrd_SC,
        &SettingSystemWid::loadPageIceberg_SC, &SettingSystemWid::loadPageGeneral};
    for (const auto &load : loaders) {
        load(this);
        // The dialog stays responsive while the pages fill; it may be
        // closed meanwhile.
        QCoreApplication::processEvents();
        if (!self)
            return;
    }
    // Set before the signal is emitted: an OK press that was waiting runs again from that signal
    // and tests this flag. In the reverse order it would only start waiting again.
    pagesLoaded = true;
    emit signal_pagesLoaded();
}

int SettingSystemWid::currentPageId() const
{
    const int row = ui.tableView_settingsystemwid_list->currentIndex().row();
    // Without a current index the row is -1, which fails the range test and gives -1.
    return row >= 0 && row < pageIds.size() ? pageIds[row] : -1;
}

bool SettingSystemWid::isPageModified(int pageId) const
{
    // Split order edits have their own flag, but the user sees them as part of this page, so
    // either flag counts.
    if (pageId == PageFlashInsertSC)
        return pageModified[pageId] || splitModified;
    return pageId >= 0 && pageId < PageCount && pageModified[pageId];
}

void SettingSystemWid::markPage(int pageId)
{
    if (pageId >= 0 && pageId < PageCount)
        pageModified[pageId] = true;
}

// Wires each control by its type; an object of a type not listed is skipped silently. These
// signals also fire when code changes a value, so connect after the initial values are in place,
// or loading marks the page as modified. For the same reason a reset that changes a connected
// control marks its page.
void SettingSystemWid::markOnChange(int pageId, std::initializer_list<QObject *> controls)
{
    const auto mark = [this, pageId]() { markPage(pageId); };
    for (QObject *o : controls) {
        if (auto *b = qobject_cast<QAbstractButton *>(o))
            connect(b, &QAbstractButton::toggled, this, mark);
        else if (auto *c = qobject_cast<QComboBox *>(o))
            connect(c, QOverload<int>::of(&QComboBox::currentIndexChanged), this, mark);
        else if (auto *p = qobject_cast<PriceBox *>(o))
            connect(p, &PriceBox::entryChanged, this, mark);   // an entry not taken counts too
        else if (auto *s = qobject_cast<QSpinBox *>(o))
            connect(s, QOverload<int>::of(&QSpinBox::valueChanged), this, mark);
        else if (auto *d = qobject_cast<QDoubleSpinBox *>(o))
            connect(d, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, mark);
        else if (auto *l = qobject_cast<QSlider *>(o))
            connect(l, &QSlider::valueChanged, this, mark);
    }
}

void SettingSystemWid::setHelp(QAbstractButton *button, const QString &text)
{
    button->setToolTip(text);
    button->setToolTipDuration(60000);
    // UniqueConnection keeps a second setHelp on the same button from making one click call the
    // slot twice.
    connect(button, &QAbstractButton::clicked, this, &SettingSystemWid::slot_helpBtn_clicked, Qt::UniqueConnection);
}

// Keeps the radio button and the stacked page in step: index 0 shows the limit set and index 1 the
// market set.
void SettingSystemWid::showOptionSplitSet(bool limit)
{
    (limit ? ui.radioButton_ssfi_o_ordertype_limit : ui.radioButton_ssfi_o_ordertype_market)->setChecked(true);
    ui.stackedWidget_ssfi_o_split->setCurrentIndex(limit ? 0 : 1);
}

bool SettingSystemWid::isStockOrCredit() const
{
    return apiType == ApiType_Stock || apiType == ApiType_Credit;
}

void SettingSystemWid::forEachAccount(const std::function<void(UserData *)> &fn) const
{
    // A list of the registered pointers is taken before the calls, so the loop does not iterate
    // over the manager's map itself. This dialog's own account is added below only if it is not
    // registered, so it is not told twice.
    const QList<UserData *> stores = UserDataManager::instance()->mpUserData.values();
    for (UserData *u : stores)
        if (u)
            fn(u);
    if (userData && !stores.contains(userData))
        fn(userData);
}

void SettingSystemWid::slot_SettingSystem_list_rowChanged(const QModelIndex &cur, const QModelIndex &)
{
    const int row = cur.row();
    // Clearing the selection gives row -1; the page shown then stays as it is.
    if (row < 0 || row >= pageIds.size())
        return;
    const int index = pageMap.value(pageIds[row], 0);
    if (index != ui.stackedWidget_settingsystemwid_contents->currentIndex())
        ui.stackedWidget_settingsystemwid_contents->setCurrentIndex(index);
}

// Moves only the list's current row; once the selection signal is connected, the row change
// switches the stacked page. A page that is not in pageIds is ignored.
void SettingSystemWid::selectPage(int pageId)
{
    const int row = pageIds.indexOf(pageId);
    if (row >= 0 && listModel)
        ui.tableView_settingsystemwid_list->setCurrentIndex(listModel->index(row, 0));
}

// Does nothing for accounts other than stock and credit, and the same holds for the four methods
// below.
void SettingSystemWid::setCurrentPageCompCond()
{
    if (isStockOrCredit())
        selectPage(PageCompCond);
}

void SettingSystemWid::setCurrentPageFlashInsertSC()
{
    if (isStockOrCredit())
        selectPage(PageFlashInsertSC);
}

void SettingSystemWid::setCurrentPageIceberg()
{
    if (isStockOrCredit())
        selectPage(PageIceberg);
}

void SettingSystemWid::setCurrentPageSchedOrd()
{
    if (isStockOrCredit())
        selectPage(PageSchedOrd);
}

void SettingSystemWid::setCurrentPageStrategy()
{
    if (isStockOrCredit())
        selectPage(PageStrategy);
}

// One table serves both the constructor, which gives each box its field name, and
// refuseUntakenEntry, which walks it in this order. A new number box has to be added here to be
// covered by that check. A box may be null, so callers test it.
QVector<SettingSystemWid::NumberEntry> SettingSystemWid::numberEntries() const
{
    QVector<NumberEntry> entries = {
        {PageFlashInsertO, ui.spinBox_ss_fio_DefaultVolume, QStringLiteral("默认委托数量"), 0},
        {PageStrategy, ui.spinBox_ss_algo_quickcreate_volumeproportion, QStringLiteral("数量比例"), 0},
        {PageSchedOrd, ui.spinBox_ss_schedord_FlowRateControl_Param_CustomValue, QStringLiteral("自定报单速度"), 0},
    };
    // Set 1 is the limit split set and set 2 the market one. For set 1 the upper box gets the
    // field text "限价单的单笔上限", which tells it apart from the same box of set 2.
    for (int set : {1, 2}) {
        const OptionSplitControls &o = set == 1 ? ui.optionLimit : ui.optionMarket;
        const QString kind = set == 1 ? QStringLiteral("限价单的") : QStringLiteral("市价单的");
        entries.append({PageFlashInsertO, o.threshold, kind + QStringLiteral("自动拆单数量"), set});
        entries.append({PageFlashInsertO, o.upper, kind + QStringLiteral("单笔上限"), set});
        entries.append({PageFlashInsertO, o.lower, kind + QStringLiteral("单笔下限"), set});
        entries.append({PageFlashInsertO, o.sleepvol, kind + QStringLiteral("送出委托笔数"), set});
        entries.append({PageFlashInsertO, o.interval, kind + QStringLiteral("停止秒数"), set});
    }
    return entries;
}

bool SettingSystemWid::refuseUntakenEntry()
{
    for (const NumberEntry &e : numberEntries()) {
        // A box the dialog does not offer, or one switched off, stores nothing typed.
        if (!e.box || !pageIds.contains(e.page) || !e.box->isEnabled() || e.box->entryTaken())
            continue;
        // The page and, where needed, the split set are brought to the front first, so that the
        // box is visible when it gets the focus and the message appears. Only the first refused
        // entry is reported per OK press.
        selectPage(e.page);
        if (e.optionSet)
            showOptionSplitSet(e.optionSet == 1);
        e.box->setFocus();
        WindowManager::instance()->popupMsgBoxInfo(e.box->refusal(), this, QString());
        return true;
    }
    return false;
}

// Runs before anything is saved, so a refused OK stores nothing. Entries that were not taken are
// handled first, then the split order widget, then the option page's limits.
bool SettingSystemWid::checkEdits()
{
    if (refuseUntakenEntry())
        return false;
    if (splitWid && !splitWid->judgeModifiedSplitParamValidity()) {
        vSetDefaultPage();
        return false;
    }
    // The limits are compared only if the option page was edited. Equal values pass; a lower limit
    // of 500 with an upper limit of 100 is refused, and the set at fault is shown, limit before
    // market.
    if (pageModified[PageFlashInsertO]) {
        for (bool limit : {true, false}) {
            const OptionSplitControls &o = limit ? ui.optionLimit : ui.optionMarket;
            if (o.lower->value() <= o.upper->value())
                continue;
            vSetDefaultPage();
            showOptionSplitSet(limit);
            WindowManager::instance()->popupMsgBoxInfo(
                (limit ? QStringLiteral("限价单") : QStringLiteral("市价单")) +
                    QStringLiteral("的拆单参数有误，单笔下限不能大于单笔上限，请重新输入"),
                this, QString());
            return false;
        }
    }
    return true;
}

void SettingSystemWid::on_pushButton_ss_confirm_clicked()
{
    if (!pagesLoaded) {
        // Pressed while the pages still fill: OK takes effect once all are
        // loaded, so no edited page is left out.
        if (!ui.pushButton_ss_confirm->isEnabled())
            return;
        // The disabled button also marks that an OK is already waiting, so another call returns
        // above and makes no second connection.
        ui.pushButton_ss_confirm->setEnabled(false);
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = connect(this, &SettingSystemWid::signal_pagesLoaded, this, [this, connection]() {
            // Makes the connection one-shot. The shared pointer lets the lambda reach its own
            // connection, which does not exist yet when the lambda is created.
            disconnect(*connection);
            ui.pushButton_ss_confirm->setEnabled(true);
            on_pushButton_ss_confirm_clicked();
        });
        return;
    }
    if (!checkEdits())
        return;
    // On failure signal_pushbutton_ok is not emitted, so whoever listens for it does not treat the
    // dialog as finished.
    if (!saveAllPages()) {
        // The settings are in force for this run; the file keeps the old ones.
        WindowManager::instance()->popupMsgBoxInfo(
            QStringLiteral("设置已生效，但无法写入设置文件，重启后将恢复原设置。请检查文件是否只读或被占用。"), this,
            WindowManager::getSettingSytemIniFilePath());
        return;
    }
    emit signal_pushbutton_ok();
}

void SettingSystemWid::on_pushButton_ss_cancel_clicked()
{
    emit signal_pushbutton_cancel();
}

bool SettingSystemWid::saveAllPages()
{
    // The &= operator does not short-circuit, so a page that fails to write does not keep the
    // later ones from being saved. The result is true only if all of them succeed.
    bool ok = true;
    ok &= savePageMainWindow();
    ok &= savePageFlashInsert_SC();
    ok &= savePageFlashInsert_SC_SplitParam();
    ok &= savePageFlashInsert_O();
    ok &= savePageClassicInsert_SC();
    ok &= savePageStrategy_SC();
    ok &= savePageCompCond_SC();
    ok &= savePageSchedOrd_SC();
    ok &= savePageIceberg_SC();
    ok &= savePageGeneral();
    return ok;
}

void SettingSystemWid::slot_actionResetCurPage_triggered(bool)
{
    const int id = currentPageId();
    if (id >= 0)
        resetPage(id);
}

void SettingSystemWid::slot_actionResetAllPage_triggered(bool)
{
    resetAllPages();
}

void SettingSystemWid::resetAllPages()
{
    // Covers only the pages offered in the list; controls of other pages keep their values.
    for (int id : pageIds)
        resetPage(id);
}

// A reset changes only the controls; OK then stores what they show.
void SettingSystemWid::resetPage(int pageId)
{
    switch (pageId) {
    case PageMainWindow:
        resetPageMainWindow();
        break;
    case PageFlashInsertSC:
        resetPageFlashInsert_SC();
        break;
    case PageFlashInsertO:
        resetPageFlashInsert_O();
        break;
    case PageClassicInsertSC:
        // findData(0) finds "最新价" by its code, giving index 6; setting index 0 would select "涨停价"
        // instead.
        ui.comboBox_ss_cisc_DefaultPrice->setCurrentIndex(ui.comboBox_ss_cisc_DefaultPrice->findData(0));
        ui.checkBox_ss_cisc_ClearAfterOrder->setChecked(false);
        ui.checkBox_ss_cisc_RecoverSecIDAfterSwitch->setChecked(true);
        break;
    case PageStrategy:
    case PageCompCond:
    case PageSchedOrd:
    case PageIceberg:
        resetStrategyPage(pageId);
        break;
    case PageGeneral:
        resetPageGeneral();
        break;
    default:
        break;
    }
}

void SettingSystemWid::slot_helpBtn_clicked()
{
    auto *button = qobject_cast<QAbstractButton *>(sender());
    if (!button)
        return;
    // The button's position is relative to its parent, so the parent does the mapping to screen
    // coordinates. The tooltip is placed 20 pixels below the button's top edge.
    QPoint global = button->parentWidget() ? button->parentWidget()->mapToGlobal(button->pos()) : button->pos();
    global.ry() += 20;
    // Posting a tooltip event shows on click the same text that hovering shows. The event must be
    // allocated with new, since the event queue takes ownership and deletes it.
    QCoreApplication::postEvent(button, new QHelpEvent(QEvent::ToolTip, QPoint(0, 0), global));
}

bool SettingSystemWid::eventFilter(QObject *watched, QEvent *event)
{
    // The exact class name is compared, so subclasses of QComboBox are left out. Returning false
    // below lets the event go on to the box as usual.
    if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
        Util::setCustomComboBoxStyleSheet(event->type(), static_cast<QComboBox *>(watched));
    return false;
}

void SettingSystemWid::setScaleFactor(int factor)
{
    // Deferred to the event loop, and dropped if the dialog is destroyed first. The old factor is
    // read inside the lambda, so several queued calls build on each other: going from 100 to 125
    // scales the fonts by 1.25, and a repeated 125 changes nothing.
    QTimer::singleShot(0, this, [this, factor]() {
        if (m_scaleFactor <= 0 || factor <= 0 || factor == m_scaleFactor)
            return;
        DeskPanel::scaleFonts(this, double(factor) / double(m_scaleFactor));
        m_scaleFactor = factor;
    });
}

} // namespace LOZ_SC_Space

/*
 * Edits the baskets in WindowManager's vecBasket through two tables: baskets on the left, the
 * securities of the chosen one on the right. Row i of a table stands for entry i of its list, and
 * current is the row of the chosen basket, so an insert, move or delete has to reach both table
 * and list. Choosing a basket sets current and refills the right table. announce signals changes
 * to the rest of the program. The list is loaded if empty when the dialog opens, and written
 * before quit or on destruction.
 */
#include "strategy/BasketSettingWid.h"

#include "account/BasketField.h"
#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/DlgContentRegistry.h"
#include "shell/FramelessFloatDlg.h"
#include "shell/LogLevel.h"
#include "shell/Lanterm.h"
#include "shell/WindowManager.h"
#include "strategy/BasketAddWid.h"
#include "account/BasketName.h"
#include "table/MyCompleterEdit.h"
#include "table/MyHeaderViewWithCheckbox.h"
#include "table/MyItemDelegate.h"
#include "table/MyTableViewDragDrop.h"
#include "table/PriceBox.h"
#include "table/DeskPanelSupport.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// The two basket dialogs are this subsystem's contents of the floating host.
[[maybe_unused]] const bool kBasketSettingWidRegistered = [] {
    // Runs during static initialisation, so the floating host can make both dialogs by kind
    // without knowing their classes. The constant is there for its initialiser; its value is not
    // used.
    DlgContentRegistry::registerMaker(Subwin_Type::BasketAdd, [](int udid, Subwin_Type kind, QWidget *parent) {
        return static_cast<ISubModuleDlg *>(new BasketAddWid(udid, kind, parent));
    });
    DlgContentRegistry::registerMaker(Subwin_Type::BasketSetting, [](int udid, Subwin_Type kind, QWidget *parent) {
        return static_cast<ISubModuleDlg *>(new BasketSettingWid(udid, kind, parent));
    });
    return true;
}();

// Basket columns: 0 tick, 1 number, 2 name, 3 action.
constexpr int kBasketColumns = 4;
// Security columns: 0 tick, 1 number, 2 code, 3 name, 4 amount, 5 weight, 6 volume, 7 limit price,
// 8 action. The numbers 4 to 7 stand as literals in slot_securitylist_ValueChanged, and 4 to 6 in
// the batch change, so moving a column means changing those as well.
constexpr int kSecurityColumns = 9;

QStandardItem *fixedItem(const QString &text, Qt::Alignment align)
{
    auto *item = new QStandardItem(text);
    // Replaces Qt's default flags, under which a standard item can be edited. Number, code and
    // name cells have no write path back to the member, so they must stay read-only.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(align);
    return item;
}

QStandardItem *editableItem(const QString &text, Qt::Alignment align)
{
    QStandardItem *item = fixedItem(text, align);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

QStandardItem *checkItem()
{
    auto *item = new QStandardItem;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

// The shortest decimal text of a price, never in exponent form.
QString priceText(double price)
{
    // Three decimals at most: 12.500 gives 12.5. The loop stops once the point is gone, so 100.000
    // ends as 100 and keeps its own zeros. A tiny negative such as -0.0004 shrinks to -0, which is
    // returned as 0.
    QString text = QString::number(price, 'f', 3);
    while (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Moves the item at `from` to where a drop before row `to` puts it.
template <class List>
void moveEntry(List &list, int from, int to)
{
    // The target counts rows as they were before the move, and taking the item out shifts those
    // behind it by one. With a b c d e, moving 1 to 4 puts b in at 3 and gives a c d b e, with b
    // before e. Moving up, as from 3 to 1, needs no correction. A target equal to the size means
    // the end.
    auto item = list.takeAt(from);
    list.insert(from < to ? to - 1 : to, item);
}

} // namespace

BasketSettingWid::BasketSettingWid(int udid, int, QWidget *parent) : ISubModuleDlg(parent), udid(udid)
{
    userData = UserDataManager::instance()->getUserData(udid);
    apiType = userData ? userData->getApiType() : 0;
    // The order matters: the init methods put their widgets into layouts made by buildForm, and
    // fillBasketTable reaches the security table through the selection slot, so both tables have
    // to exist by then.
    buildForm();
    initBasketTable();
    initSecurityTable();
    initSecurityInput();
    initParamBox();
    // Finds the on_..._clicked slots by the object names of the buttons, which are not connected
    // by hand. It has to run after the buttons are made, and a button and its slot have to be
    // renamed together.
    QMetaObject::connectSlotsByName(this);
    loadBasketFileWhenEmpty();
    // New baskets get ids above 0, so -1 is the way to ask for no row; the user then picks a
    // basket.
    fillBasketTable(-1);
    connect(WindowManager::instance(), &WindowManager::signal_SaveFilesBeforeQuit, this, [this] {
        // True only after a successful write, so the destructor tries again after a failed save
        // and does not repeat a good one.
        savedBeforeQuit = userData && userData->saveBasketListFile(nullptr);
    });
}

BasketSettingWid::~BasketSettingWid()
{
    // At exit the WindowManager may be destroyed first. The basket list is reached through it, so
    // nothing is logged or saved then.
    if (!WindowManager::exists())
        return;
    WindowManager::instance()->LogDetail(QStringLiteral("~BasketSettingWid()"));
    // The writer tells a failure; the list stays in memory for the next try.
    if (userData && !savedBeforeQuit)
        userData->saveBasketListFile(nullptr);
}

// ---------------------------------------------------------------- the form

void BasketSettingWid::buildForm()
{
    setWindowTitle(QStringLiteral("BasketSettingWid"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(5, 5, 5, 5);
    outer->setSpacing(6);

    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget_basketsetting_left"));
    left->setFixedWidth(222);
    leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    auto *leftTitle = new QWidget(left);
    leftTitle->setObjectName(QStringLiteral("widget_basketsetting_left_title"));
    auto *leftTitleRow = new QHBoxLayout(leftTitle);
    leftTitleRow->setContentsMargins(0, 0, 0, 0);
    auto *title = new QLabel(QStringLiteral("篮子列表"), leftTitle);
    title->setObjectName(QStringLiteral("label_basketsetting_left_title"));
    leftTitleRow->addWidget(title);
    leftTitleRow->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    toolButton_basketsetting_import = new QToolButton(leftTitle);
    toolButton_basketsetting_import->setObjectName(QStringLiteral("toolButton_basketsetting_import"));
    toolButton_basketsetting_import->setText(QStringLiteral("导入"));
    toolButton_basketsetting_export = new QToolButton(leftTitle);
    toolButton_basketsetting_export->setObjectName(QStringLiteral("toolButton_basketsetting_export"));
    toolButton_basketsetting_export->setText(QStringLiteral("导出"));
    for (QToolButton *b : {toolButton_basketsetting_import, toolButton_basketsetting_export}) {
        b->setFixedSize(45, 20);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setArrowType(Qt::DownArrow);
        // A press opens the menu at once; the button has no action of its own, only the menu
        // entries do.
        b->setPopupMode(QToolButton::InstantPopup);
        b->setFocusPolicy(Qt::NoFocus);
        leftTitleRow->addWidget(b);
    }
    leftColumn->addWidget(leftTitle);
    auto *leftButtons = new QWidget(left);
    leftButtons->setObjectName(QStringLiteral("widget_basketsetting_left_btns"));
    auto *leftButtonRow = new QHBoxLayout(leftButtons);
    leftButtonRow->setContentsMargins(0, 0, 0, 0);
    auto *add = new QPushButton(QStringLiteral("新增篮子"), leftButtons);
    add->setObjectName(QStringLiteral("pushButton_basketsetting_addbasket"));
    auto *remove = new QPushButton(QStringLiteral("删除篮子"), leftButtons);
    remove->setObjectName(QStringLiteral("pushButton_basketsetting_deletebasket"));
    for (QPushButton *b : {add, remove}) {
        b->setFixedSize(75, 23);
        b->setFocusPolicy(Qt::NoFocus);
        leftButtonRow->addWidget(b);
    }
    leftColumn->addWidget(leftButtons);  // the basket table goes in at 1
    outer->addWidget(left);

    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("widget_basketsetting_right"));
    rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    auto *rightTitle = new QWidget(right);
    rightTitle->setObjectName(QStringLiteral("widget_basketsetting_right_title"));
    auto *rightTitleRow = new QHBoxLayout(rightTitle);
    rightTitleRow->setContentsMargins(0, 0, 0, 0);
    auto *currentTitle = new QLabel(QStringLiteral("当前篮子:"), rightTitle);
    currentTitle->setObjectName(QStringLiteral("label_basketsetting_right_title"));
    label_basketsetting_right_basketname = new QLabel(QStringLiteral("-"), rightTitle);
    label_basketsetting_right_basketname->setObjectName(QStringLiteral("label_basketsetting_right_basketname"));
    // The user names the baskets: never markup.
    label_basketsetting_right_basketname->setTextFormat(Qt::PlainText);
    auto *param = new QLabel(QStringLiteral("参数"), rightTitle);
    param->setObjectName(QStringLiteral("label_basketsetting_right_param"));
    comboBox_basketsetting_right_paramname = new QComboBox(rightTitle);
    comboBox_basketsetting_right_paramname->setObjectName(QStringLiteral("comboBox_basketsetting_right_paramname"));
    spinBox_basketsetting_right_param = new PriceBox(rightTitle);
    spinBox_basketsetting_right_param->setDecimals(0);
    spinBox_basketsetting_right_param->setObjectName(QStringLiteral("spinBox_basketsetting_right_param"));
    spinBox_basketsetting_right_param->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Together with zero decimals this keeps the value a whole number below the int limit of
    // 2147483647, which the cast to int in the batch change relies on.
    spinBox_basketsetting_right_param->setRange(0, 999999999);
    spinBox_basketsetting_right_param->setField(QStringLiteral("参数"));
    auto *modifyAll = new QPushButton(QStringLiteral("批量修改"), rightTitle);
    modifyAll->setObjectName(QStringLiteral("pushButton_basketsetting_modifyAll"));
    modifyAll->setFixedSize(69, 23);
    rightTitleRow->addWidget(currentTitle);
    rightTitleRow->addWidget(label_basketsetting_right_basketname);
    rightTitleRow->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    rightTitleRow->addWidget(param);
    rightTitleRow->addWidget(comboBox_basketsetting_right_paramname);
    rightTitleRow->addWidget(spinBox_basketsetting_right_param);
    rightTitleRow->addWidget(modifyAll);
    rightColumn->addWidget(rightTitle);
    auto *bottom = new QWidget(right);
    bottom->setObjectName(QStringLiteral("widget_basketsetting_right_bottom"));
    bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    auto *hint = new QLabel(QStringLiteral("输入后回车添加证券"), bottom);
    hint->setObjectName(QStringLiteral("label_basketsetting_right_securityID"));
    auto *blank = new QLabel(bottom);
    blank->setObjectName(QStringLiteral("label_basketting_right_blank"));
    blank->setFixedWidth(10);
    auto *deleteSecurity = new QPushButton(QStringLiteral("删除证券"), bottom);
    deleteSecurity->setObjectName(QStringLiteral("pushButton_basketsetting_right_deleteSecurity"));
    deleteSecurity->setFixedSize(75, 23);
    deleteSecurity->setFocusPolicy(Qt::NoFocus);
    bottomRow->addWidget(hint);  // the security input goes in at 0
    bottomRow->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    bottomRow->addWidget(blank);
    bottomRow->addWidget(deleteSecurity);
    rightColumn->addWidget(bottom);  // the member table goes in at 1
    outer->addWidget(right);
}

void BasketSettingWid::setUpTable(MyTableViewDragDrop *view, MyHeaderViewWithCheckbox *header,
                                  QStandardItemModel *model)
{
    header->setObjectName(QStringLiteral("basketsetting_hHeader"));
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(30);
    header->setFixedHeight(25);
    header->setHighlightSections(false);
    view->setHorizontalHeader(header);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(25);
    view->SetRowHeight(25);
    view->setFocusPolicy(Qt::NoFocus);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Selection picks the one current row. Work on several rows goes by the ticks in column 0
    // instead, which are independent of it.
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked);
    view->setDragDropMode(QAbstractItemView::DropOnly);
    view->setMouseTracking(true);
    // Sorting would reorder the rows but not the list behind them, and row numbers are used
    // directly as list positions.
    view->setSortingEnabled(false);
    view->SetModel(model);
    view->SetSelectionModel(view->selectionModel());
    // The header's tick is kept in the model as the check state of column 0, where
    // updateHeaderCheck rewrites it later.
    model->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
}

void BasketSettingWid::initBasketTable()
{
    basketTable = new MyTableViewDragDrop(this);
    basketTable->setObjectName(QStringLiteral("tableView_basketsetting_basketlist"));
    basketHeader = new MyHeaderViewWithCheckbox(Qt::Horizontal, basketTable);
    basketItems = new QStandardItemModel(0, kBasketColumns, this);
    basketItems->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("序号"), QStringLiteral("篮子名称"), QStringLiteral("操作")});
    setUpTable(basketTable, basketHeader, basketItems);
    basketTable->setColumnWidth(0, 30);
    basketTable->setColumnWidth(1, 30);
    basketHeader->setSectionResizeMode(2, QHeaderView::Stretch);
    basketTable->setColumnWidth(3, 54);
    DeskPanel::keepColumnWidths(basketTable, QStringLiteral("THBasketList"), userData);
    basketDelegate = new BasketListItemDelegate(basketTable, 0, kBasketColumns - 1);
    basketTable->setItemDelegate(basketDelegate);
    leftColumn->insertWidget(1, basketTable);

    menuImport = new QMenu(this);
    QAction *importBaskets = menuImport->addAction(QStringLiteral("批量篮子"));
    QAction *importMembers = menuImport->addAction(QStringLiteral("成份股"));
    toolButton_basketsetting_import->setMenu(menuImport);
    menuExport = new QMenu(this);
    QAction *exportBaskets = menuExport->addAction(QStringLiteral("批量篮子"));
    QAction *exportMembers = menuExport->addAction(QStringLiteral("成份股"));
    toolButton_basketsetting_export->setMenu(menuExport);
    connect(importBaskets, &QAction::triggered, this, &BasketSettingWid::slot_actionImportBasket_triggered);
    connect(importMembers, &QAction::triggered, this, &BasketSettingWid::slot_actionImportComponent_triggered);
    connect(exportBaskets, &QAction::triggered, this, &BasketSettingWid::slot_actionExportBasket_triggered);
    connect(exportMembers, &QAction::triggered, this, &BasketSettingWid::slot_actionExportComponent_triggered);

    connect(basketTable, &QTableView::clicked, this, &BasketSettingWid::slot_tableView_basketsetting_basketlist_clicked);
    // Connected after setUpTable because a Qt view gets a new selection model when its model is
    // set; a connection made earlier would hang on the old one.
    connect(basketTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &BasketSettingWid::slot_tableView_basketsetting_basketlist_currentRowChanged);
    connect(basketTable, &MyTableViewDragDrop::signalRowMoved, this,
            &BasketSettingWid::slot_tableView_basketsetting_basketlist_RowMoved);
    connect(basketTable, &MyTableViewDragDrop::signalDeleteBtnClicked, this,
            &BasketSettingWid::slot_tableView_basketsetting_basketlist_DeleteBtnClicked);
    connect(basketDelegate, &MyItemDelegate::signalEditorFailed, this, &BasketSettingWid::slot_basketlist_EditorFailed);
    connect(basketDelegate, &MyItemDelegate::signalValueChanged, this, &BasketSettingWid::slot_basketlist_ValueChanged);
    connect(basketHeader, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged, this,
            &BasketSettingWid::slot_basketlist_HeaderMouseReleaseCheckStateChanged);
    connect(basketDelegate, &MyItemDelegate::signalItemDelegateMouseReleaseCheckStateChanged, this,
            &BasketSettingWid::slot_basketlist_ItemDelegateMouseReleaseCheckStateChanged);
}

void BasketSettingWid::initSecurityTable()
{
    securityTable = new MyTableViewDragDrop(this);
    securityTable->setObjectName(QStringLiteral("tableView_basketsetting_securitylist"));
    securityHeader = new MyHeaderViewWithCheckbox(Qt::Horizontal, securityTable);
    // Applies to columns 2 to 7, which get no width of their own here; 0, 1 and 8 are set below.
    securityHeader->setDefaultSectionSize(75);
    securityItems = new QStandardItemModel(0, kSecurityColumns, this);
    securityItems->setHorizontalHeaderLabels({QString(), QStringLiteral("序号"), QStringLiteral("证券代码"),
                                              QStringLiteral("证券名称"), QStringLiteral("委托金额"),
                                              QStringLiteral("资金权重"), QStringLiteral("委托数量"),
                                              QStringLiteral("限定价格"), QStringLiteral("操作")});
    setUpTable(securityTable, securityHeader, securityItems);
    securityTable->setColumnWidth(0, 30);
    securityTable->setColumnWidth(1, 30);
    securityTable->setColumnWidth(kSecurityColumns - 1, 54);
    DeskPanel::keepColumnWidths(securityTable, QStringLiteral("THBasketSecurities"), userData);
    securityTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    securityDelegate = new BasketSettingSecurityListItemDelegate(securityTable, 0, kSecurityColumns - 1);
    securityTable->setItemDelegate(securityDelegate);
    rightColumn->insertWidget(1, securityTable);

    connect(securityTable, &QTableView::clicked, this,
            &BasketSettingWid::slot_tableView_basketsetting_securitylist_clicked);
    connect(securityTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &BasketSettingWid::slot_tableView_basketsetting_securitylist_currentRowChanged);
    connect(securityTable, &MyTableViewDragDrop::signalRowMoved, this,
            &BasketSettingWid::slot_tableView_basketsetting_securitylist_RowMoved);
    connect(securityTable, &MyTableViewDragDrop::signalDeleteBtnClicked, this,
            &BasketSettingWid::slot_tableView_basketsetting_securitylist_DeleteBtnClicked);
    connect(securityDelegate, &MyItemDelegate::signalValueChanged, this,
            &BasketSettingWid::slot_securitylist_ValueChanged);
    // Both tables report a failed edit to the same slot, since it only shows the text and touches
    // neither list.
    connect(securityDelegate, &MyItemDelegate::signalEditorFailed, this, &BasketSettingWid::slot_basketlist_EditorFailed);
    connect(securityHeader, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged, this,
            &BasketSettingWid::slot_securitylist_HeaderMouseReleaseCheckStateChanged);
    connect(securityDelegate, &MyItemDelegate::signalItemDelegateMouseReleaseCheckStateChanged, this,
            &BasketSettingWid::slot_securitylist_ItemDelegateMouseReleaseCheckStateChanged);
}

void BasketSettingWid::initSecurityInput()
{
    completer = new MyCompleterEdit(this);
    completer->setObjectName(QStringLiteral("myCompleterEdit"));
    completer->setFixedWidth(90);
    completer->setPlaceholderText(QStringLiteral("输入代码/名称"));
    completer->setFocusPolicy(Qt::WheelFocus);
    completer->setShowBelow(false);
    // Without user data there is nothing to complete from. The field is still shown, but
    // slot_mycompleteredit_textcomplete then refuses what is entered.
    if (userData)
        completer->updateModel(userData->getCompleterModelAll());
    bottomRow->insertWidget(0, completer);
    connect(completer, &MyCompleterEdit::signalTextComplete, this, &BasketSettingWid::slot_mycompleteredit_textcomplete);
    connect(completer, &MyCompleterEdit::signalCodeUnknown, this, [this] {
        WindowManager::instance()->popupMsgBoxInfo(QStringLiteral("该证券代码不存在，请重新输入"), this, QString());
    });
}

void BasketSettingWid::initParamBox()
{
    QComboBox *box = comboBox_basketsetting_right_paramname;
    box->setView(new QListView(box));
    // The item data tells the batch change which field to write: 0 amount, 1 weight, 2 volume. The
    // limit price is not offered here and is edited cell by cell.
    box->addItem(QStringLiteral("委托金额"), 0);
    box->addItem(QStringLiteral("资金权重"), 1);
    box->addItem(QStringLiteral("委托数量"), 2);
    box->installEventFilter(this);
    // Switching the parameter sets the value back to 0, so a figure typed as an amount is not
    // written as a weight by the next batch change.
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int) { spinBox_basketsetting_right_param->setValue(0); });
}

bool BasketSettingWid::eventFilter(QObject *watched, QEvent *event)
{
    // The class name is compared exactly, so a subclass with its own meta object is passed over,
    // and a match makes the cast valid. Returning false lets the event go on to the box.
    if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
        Util::setCustomComboBoxStyleSheet(event->type(), static_cast<QComboBox *>(watched));
    return false;
}

void BasketSettingWid::loadBasketFileWhenEmpty()
{
    WindowManager *wm = WindowManager::instance();
    // vecBasket belongs to the WindowManager and outlives this dialog. A list already in memory
    // may hold changes the file does not have, so the file is read only when there is none.
    if (!userData || !wm->vecBasket.isEmpty())
        return;
    // A file that cannot be read is set aside, and the user told, by the loader.
    BasketReadReport report;
    userData->loadBasketListFile(report);
}

// ---------------------------------------------------------------- tables

void BasketSettingWid::fillBasketTable(int wantedBasketID)
{
    // The old rows take their ticks with them: after a refill no basket is ticked. If the current
    // row is among them the selection slot can run already here, which is fine as vecBasket is
    // still whole.
    basketItems->removeRows(0, basketItems->rowCount());
    const QVector<BasketField *> &list = WindowManager::instance()->vecBasket;
    int wantedRow = -1;
    for (int i = 0; i < list.size(); ++i) {
        const BasketField *basket = list.at(i);
        basketItems->appendRow({checkItem(), fixedItem(QString::number(i + 1), Qt::AlignCenter),
                                editableItem(basket->BasketName, Qt::AlignCenter), fixedItem(QString(), Qt::AlignCenter)});
        // Should two baskets share an id, the first one is chosen.
        if (basket->BasketID == wantedBasketID && wantedRow < 0)
            wantedRow = i;
    }
    // The current index is set and not just the selection, because currentRowChanged follows the
    // current index. Column 2 is the name; the Rows flag extends the selection over the whole row.
    QItemSelectionModel *selection = basketTable->selectionModel();
    if (wantedRow >= 0)
        selection->setCurrentIndex(basketItems->index(wantedRow, 2),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    // An unchanged current index sends no signal; the state follows the table anyway.
    takeCurrentFromTable();
}

void BasketSettingWid::fillSecurityTable()
{
    // The table is rebuilt in full, so ticks are lost and row n matches securities entry n again.
    // Without a current basket it stays empty.
    securityItems->removeRows(0, securityItems->rowCount());
    if (const BasketField *basket = currentBasketField()) {
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        int n = 0;
        for (const BasketSecurityField *sec : basket->securities) {
            securityItems->appendRow({checkItem(), fixedItem(QString::number(++n), Qt::AlignCenter),
                                      fixedItem(sec->SecurityID, right), fixedItem(sec->SecurityName, right),
                                      editableItem(QString::number(sec->OrderAmount), right),
                                      editableItem(QString::number(sec->FundWeight), right),
                                      editableItem(QString::number(sec->OrderVolume), right),
                                      editableItem(priceText(sec->LimitPrice), right),
                                      fixedItem(QString(), Qt::AlignCenter)});
        }
    }
    // The new rows have no tick, so this also clears a tick the header still shows from the basket
    // before.
    updateHeaderCheck(securityItems);
}

void BasketSettingWid::updateHeaderCheck(QStandardItemModel *model)
{
    // With three rows, no tick gives unchecked, two ticks partial and three checked. In an empty
    // table ticked equals rows at 0; the test for rows above 0 keeps the header unticked there.
    int ticked = 0;
    const int rows = model->rowCount();
    for (int r = 0; r < rows; ++r)
        if (model->item(r, 0) && model->item(r, 0)->checkState() == Qt::Checked)
            ++ticked;
    Qt::CheckState state = Qt::Unchecked;
    if (ticked > 0 && ticked < rows)
        state = Qt::PartiallyChecked;
    else if (rows > 0 && ticked == rows)
        state = Qt::Checked;
    model->setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
}

void BasketSettingWid::setAllChecked(QStandardItemModel *model, bool checked)
{
    // Leaves the header alone: the call comes from the header's own signal, which already carries
    // the new state.
    for (int r = 0; r < model->rowCount(); ++r)
        if (QStandardItem *item = model->item(r, 0))
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QList<int> BasketSettingWid::checkedRowsDescending(QStandardItemModel *model) const
{
    // Highest row first, so callers can remove while they walk the list. With rows 1 and 3 ticked
    // the result is 3, 1: removing 3 leaves 1 where it was, while removing 1 first would turn 3
    // into 2.
    QList<int> rows;
    for (int r = model->rowCount() - 1; r >= 0; --r)
        if (model->item(r, 0) && model->item(r, 0)->checkState() == Qt::Checked)
            rows << r;
    return rows;
}

BasketField *BasketSettingWid::currentBasketField() const
{
    // current is tested against the list as it stands, because the list can shrink before current
    // is brought up to date. The pointer is only borrowed: removeBasketRow deletes the basket
    // behind it.
    const QVector<BasketField *> &list = WindowManager::instance()->vecBasket;
    return current >= 0 && current < list.size() ? list.at(current) : nullptr;
}

void BasketSettingWid::takeCurrentFromTable()
{
    // When a row above the current one is removed or moved, the same item stays current under
    // another number and no currentRowChanged need come. Calling the slot by hand brings current,
    // the name label and the right table back into line.
    slot_tableView_basketsetting_basketlist_currentRowChanged(basketTable->selectionModel()->currentIndex(),
                                                               QModelIndex());
}

void BasketSettingWid::announce(int basketID)
{
    // -1 is passed when baskets are added, removed, moved or renamed and after the batch change;
    // adding, deleting or editing a member passes the id of its basket.
    emit WindowManager::instance()->signal_BasketSettingChanged(basketID);
}

// ---------------------------------------------------------------- baskets

void BasketSettingWid::on_pushButton_basketsetting_addbasket_clicked()
{
    // This widget sits in a host window whose parent may be the main window. If so, the new dialog
    // is parented to the main window and registered with it; otherwise the host window becomes the
    // parent.
    QWidget *top = window();
    auto *mainWindow = top ? qobject_cast<Lanterm *>(top->parentWidget()) : nullptr;
    auto *dlg = new FramelessFloatDlg(udid, Subwin_Type::BasketAdd, Qt::Dialog | Qt::FramelessWindowHint,
                                      mainWindow ? static_cast<QWidget *>(mainWindow) : top);
    // Has to happen before exec: OK posts the name to the caller set here, and without one the
    // name would be dropped.
    if (ISubModuleDlg *content = dlg->getSubWid())
        content->setCallerWid(this);
    if (mainWindow)
        mainWindow->addModalDlg(dlg);
    // Returns after a cancel too. An accepted name comes as a posted event, which may be delivered
    // during exec or after it, so customEvent does its own refill and announcement and does not
    // count on the lines below.
    dlg->exec();
    updateHeaderCheck(basketItems);
    announce(-1);
}

void BasketSettingWid::customEvent(QEvent *event)
{
    if (event->type() != QEvent::Type(MyEventAddBasket::EventType))
        return;
    // The number alone does not prove the class, so the cast is tested before the name is read. Qt
    // owns the event and deletes it after delivery, hence the name is copied into the basket.
    auto *add = dynamic_cast<MyEventAddBasket *>(event);
    if (!add)
        return;
    WindowManager *wm = WindowManager::instance();
    const int id = wm->getNextBasketID();
    // Tested before anything is allocated, so a refusal leaves list and table as they were.
    if (id <= 0) {
        wm->popupMsgBoxInfo(QStringLiteral("篮子数量已达上限，无法新增篮子"), this, QString());
        return;
    }
    auto *basket = new BasketField;
    basket->BasketID = id;
    basket->BasketName = add->basketName;
    // From here on the list owns the basket. It is appended before the refill, which reads the
    // list and then selects the new row by its id.
    wm->vecBasket.append(basket);
    fillBasketTable(id);
    announce(-1);
}

void BasketSettingWid::removeBasketRow(int row)
{
    QVector<BasketField *> &list = WindowManager::instance()->vecBasket;
    // The table row goes first. Removing the current row makes Qt choose a neighbour, and the
    // selection slot can then run inside this call with the old row numbers; the list still
    // matches them because nothing has been deleted from it yet. Deleting the basket first would
    // let that slot read a freed pointer. The caller has to run takeCurrentFromTable afterwards to
    // get the new numbers.
    basketItems->removeRow(row);
    delete list.at(row);
    list.remove(row);
}

void BasketSettingWid::on_pushButton_basketsetting_deletebasket_clicked()
{
    WindowManager *wm = WindowManager::instance();
    const QList<int> rows = checkedRowsDescending(basketItems);
    if (rows.isEmpty()) {
        wm->popupMsgBoxInfo(QStringLiteral("请在第一列勾选需删除的篮子，再点击删除按钮"), this, QString());
        return;
    }
    if (wm->popupMsgBoxConfirm(QStringLiteral("批量删除"),
                               QStringLiteral("是否确认删除选中的%1个篮子?").arg(rows.size()), this)) {
        // The question was open after the rows were gathered, so each row is tested against the
        // list as it is now. The descending order keeps the rows still to come valid.
        for (int row : rows)
            if (row < wm->vecBasket.size())
                removeBasketRow(row);
        basketTable->ResetNumber();
        // One call after the whole loop is enough, as only the final row number matters. If the
        // current basket was deleted, its neighbour or no basket is shown from here on.
        takeCurrentFromTable();
    }
    updateHeaderCheck(basketItems);
    updateHeaderCheck(securityItems);
    // Sent also when the user answered no.
    announce(-1);
}

// A click needs no handling of its own: if it makes another row current, currentRowChanged reports
// that.
void BasketSettingWid::slot_tableView_basketsetting_basketlist_clicked(QModelIndex) {}

void BasketSettingWid::slot_tableView_basketsetting_basketlist_currentRowChanged(QModelIndex now, QModelIndex)
{
    const int row = now.row();
    // current is set first because currentBasketField and fillSecurityTable both read it. An
    // invalid index has row -1, which gives no basket, a dash as the name and an empty right
    // table.
    current = row >= 0 && row < WindowManager::instance()->vecBasket.size() ? row : -1;
    const BasketField *basket = currentBasketField();
    label_basketsetting_right_basketname->setText(basket ? basket->BasketName : QStringLiteral("-"));
    fillSecurityTable();
}

void BasketSettingWid::slot_tableView_basketsetting_basketlist_RowMoved(int from, int to)
{
    QVector<BasketField *> &list = WindowManager::instance()->vecBasket;
    // The target may equal the size, for a drop below the last row; the source has to be an
    // existing row.
    if (from < 0 || from >= list.size() || to < 0 || to > list.size())
        return;
    // Only the list is reordered here, by the same two row numbers the view reported. The pointers
    // move, the baskets themselves do not.
    moveEntry(list, from, to);
    // The chosen basket may have a new row number now. If basket 2 was current and row 0 was
    // dropped below it, current has to become 1.
    takeCurrentFromTable();
    announce(-1);
}

void BasketSettingWid::slot_tableView_basketsetting_basketlist_DeleteBtnClicked(int row)
{
    WindowManager *wm = WindowManager::instance();
    if (row < 0 || row >= wm->vecBasket.size())
        return;
    // A copy of the name, taken for the question before the basket can be deleted.
    const QString name = wm->vecBasket.at(row)->BasketName;
    if (wm->popupMsgBoxConfirm(QStringLiteral("删除篮子"), QStringLiteral("是否确认删除篮子[%1]?").arg(name), this)) {
        removeBasketRow(row);
        basketTable->ResetNumber();
        // Inside the branch, because only a real deletion can change which basket is current.
        takeCurrentFromTable();
    }
    updateHeaderCheck(basketItems);
    announce(-1);
}

void BasketSettingWid::slot_basketlist_EditorFailed(QString str)
{
    WindowManager::instance()->popupMsgBoxInfo(str, this, QString());
}

void BasketSettingWid::slot_basketlist_ValueChanged(QModelIndex index)
{
    QVector<BasketField *> &list = WindowManager::instance()->vecBasket;
    const int row = index.row();
    if (row < 0 || row >= list.size())
        return;
    BasketField *basket = list.at(row);
    const QString name = index.data(Qt::DisplayRole).toString();
    // A name the basket file cannot hold would come back changed: keep the old one.
    const QString problem = basketNameProblem(name);
    if (!problem.isEmpty()) {
        // The old name is put back before the message opens, so the table does not show the
        // refused one while the box waits for the user. The basket itself has not been changed at
        // this point.
        basketItems->setData(index, basket->BasketName, Qt::DisplayRole);
        WindowManager::instance()->popupMsgBoxInfo(problem, this, QString());
        return;
    }
    basket->BasketName = name;
    // The label is set only for the basket shown on the right; renaming another one must not
    // change it.
    if (row == current)
        label_basketsetting_right_basketname->setText(name);
    announce(-1);
}

void BasketSettingWid::slot_basketlist_HeaderMouseReleaseCheckStateChanged(bool isChecked)
{
    setAllChecked(basketItems, isChecked);
}

void BasketSettingWid::slot_basketlist_ItemDelegateMouseReleaseCheckStateChanged()
{
    updateHeaderCheck(basketItems);
}

// ---------------------------------------------------------------- members

void BasketSettingWid::slot_mycompleteredit_textcomplete(QString securityKey)
{
    WindowManager *wm = WindowManager::instance();
    // Cleared before the checks, so the field is ready for the next code whether this one is taken
    // or refused. securityKey is a copy and is not affected.
    completer->clear();
    BasketField *basket = currentBasketField();
    if (!basket) {
        wm->popupMsgBoxInfo(QStringLiteral("请先选择一个篮子，再添加成份证券"), this, QString());
        return;
    }
    const QStringList parts = securityKey.split(QLatin1Char('_'));
    // The key is the code, an underscore and one exchange character: 600000_1 passes, while 60_1
    // has too short a code and 600000_12 too long an exchange part.
    if (parts.size() != 2 || parts.at(0).size() < 3 || parts.at(1).size() != 1) {
        wm->popupMsgBoxInfo(QStringLiteral("该证券代码无效，请重新输入"), this, QString());
        return;
    }
    MySecurityInfo info;
    if (!userData || !userData->vGetMySecurityInfo(securityKey, info)) {
        wm->popupMsgBoxInfo(QStringLiteral("未查询到该证券代码的信息，请重新输入"), this, QString());
        return;
    }
    for (const BasketSecurityField *sec : basket->securities) {
        // A member is identified by code and exchange together, so the same code on another
        // exchange is not a duplicate. Both keys are trimmed, so blanks at the ends do not hide a
        // match.
        const QString key = sec->SecurityID + QLatin1Char('_') + QLatin1Char(sec->ExchangeID);
        if (key.trimmed() == securityKey.trimmed()) {
            wm->popupMsgBoxInfo(QStringLiteral("添加失败。该篮子中已存在成份证券: ") + sec->SecurityID +
                                    QLatin1Char('_') + sec->SecurityName,
                                this, QString());
            return;
        }
    }
    // Allocated only after the last check, so no refusal has anything to free. The basket's list
    // owns it once appended.
    auto *sec = new BasketSecurityField;
    sec->SecurityID = info.securityID;
    sec->ExchangeID = info.exchangeID;
    sec->SecurityName = userData->vTranslate2SecurityName(securityKey);
    basket->securities.append(sec);
    // Refilling shows the member in its place and numbers it, but drops the ticks set in this
    // table so far.
    fillSecurityTable();
    announce(basket->BasketID);
}

void BasketSettingWid::on_pushButton_basketsetting_modifyAll_clicked()
{
    WindowManager *wm = WindowManager::instance();
    QComboBox *box = comboBox_basketsetting_right_paramname;
    if (box->currentIndex() < 0) {
        wm->popupMsgBoxInfo(QStringLiteral("未选择任意参数"), this, QString());
        return;
    }
    // The checks go from the outside in: parameter, basket, members, ticks, then the typed value.
    // The first that fails is told and nothing has been written by then, so a batch is not refused
    // half way.
    BasketField *basket = currentBasketField();
    if (!basket) {
        wm->popupMsgBoxInfo(QStringLiteral("未选中任一篮子，请先添加或选中篮子"), this, QString());
        return;
    }
    if (basket->securities.isEmpty()) {
        wm->popupMsgBoxInfo(QStringLiteral("当前篮子中的成份标的为空，请先添加证券"), this, QString());
        return;
    }
    const QList<int> rows = checkedRowsDescending(securityItems);
    if (rows.isEmpty()) {
        wm->popupMsgBoxInfo(QStringLiteral("请在第一列勾选需修改的证券，再进行批量修改"), this, QString());
        return;
    }
    // Refused as typed, never written to the members as the box's last value.
    const QString typed = entryRefusal(spinBox_basketsetting_right_param, QStringLiteral("参数"));
    if (!typed.isEmpty()) {
        wm->popupMsgBoxInfo(typed, this, QString());
        return;
    }
    const int field = box->currentData().toInt();
    const int value = int(spinBox_basketsetting_right_param->entryVolume());
    // Maps the chosen field to its table column: 0 to 4, 1 to 5, 2 to 6. It has to agree with the
    // branches below, or the table would show the value in a column other than the field that was
    // written.
    const int column = field == 0 ? 4 : field == 1 ? 5 : 6;
    for (int row : rows) {
        // A row without a member behind it is passed over and the rest of the batch goes on.
        if (row >= basket->securities.size())
            continue;
        BasketSecurityField *sec = basket->securities.at(row);
        if (field == 0)
            sec->OrderAmount = value;
        else if (field == 1)
            sec->FundWeight = value;
        else
            sec->OrderVolume = value;
        // The cell is written directly instead of refilling the table, which keeps the ticks, so a
        // second parameter can be changed for the same rows.
        securityItems->item(row, column)->setText(QString::number(value));
    }
    // Sent once for the whole batch, not per row.
    announce(-1);
}

void BasketSettingWid::on_pushButton_basketsetting_right_deleteSecurity_clicked()
{
    WindowManager *wm = WindowManager::instance();
    BasketField *basket = currentBasketField();
    if (!basket)
        return;
    // Ticks decide what is deleted; the selected row plays no part.
    const QList<int> rows = checkedRowsDescending(securityItems);
    if (rows.isEmpty()) {
        wm->popupMsgBoxInfo(QStringLiteral("请在第一列勾选需删除的证券，再点击删除按钮"), this, QString());
        return;
    }
    if (wm->popupMsgBoxConfirm(QStringLiteral("批量删除"),
                               QStringLiteral("是否确认删除选中的%1个成份标的?").arg(rows.size()), this)) {
        for (int row : rows) {
            if (row >= basket->securities.size())
                continue;
            // Row and member go at the same position, so the rows above still match their members.
            // takeAt removes the pointer from the list and delete frees the member; the current
            // basket stays the same, so current needs no update.
            securityItems->removeRow(row);
            delete basket->securities.takeAt(row);
        }
        securityTable->ResetNumber();
    }
    updateHeaderCheck(securityItems);
    // Sent also when the user answered no, as the call stands outside the branch.
    announce(basket->BasketID);
}

void BasketSettingWid::slot_tableView_basketsetting_securitylist_clicked(QModelIndex) {}

// Unlike in the basket table, nothing follows the current row here: deleting and changing go by
// ticks, by the action column or by the edited cell.
void BasketSettingWid::slot_tableView_basketsetting_securitylist_currentRowChanged(QModelIndex, QModelIndex) {}

void BasketSettingWid::slot_tableView_basketsetting_securitylist_RowMoved(int from, int to)
{
    BasketField *basket = currentBasketField();
    if (!basket || from < 0 || from >= basket->securities.size() || to < 0 || to > basket->securities.size())
        return;
    // The order of the members changes in the basket itself, so it is kept when another basket is
    // shown and this one is chosen again.
    moveEntry(basket->securities, from, to);
}

void BasketSettingWid::slot_tableView_basketsetting_securitylist_DeleteBtnClicked(int row)
{
    BasketField *basket = currentBasketField();
    if (!basket || row < 0 || row >= basket->securities.size())
        return;
    WindowManager *wm = WindowManager::instance();
    // Code and name are taken from the row as the user sees it, for example 600000_ followed by
    // the name.
    const QString what = securityItems->item(row, 2)->text() + QLatin1Char('_') + securityItems->item(row, 3)->text();
    if (wm->popupMsgBoxConfirm(QStringLiteral("删除成份标的"), QStringLiteral("是否确认删除成份标的[%1]?").arg(what),
                               this)) {
        securityItems->removeRow(row);
        // The same position as the table row above, so both stay in step.
        delete basket->securities.takeAt(row);
        securityTable->ResetNumber();
    }
    updateHeaderCheck(securityItems);
    announce(basket->BasketID);
}

void BasketSettingWid::slot_securitylist_ValueChanged(QModelIndex index)
{
    BasketField *basket = currentBasketField();
    // An edit without a basket, or in a row with no member behind it, is dropped.
    if (!basket || index.row() < 0 || index.row() >= basket->securities.size())
        return;
    BasketSecurityField *sec = basket->securities.at(index.row());
    const QString text = index.data(Qt::DisplayRole).toString();
    // The cell already holds the new text; it is copied here into the field for that column. In
    // the whole-number columns text that is not an integer, such as an empty cell or 12.5, is
    // stored as 0, because toInt gives 0 on failure.
    switch (index.column()) {
    case 4:
        sec->OrderAmount = text.toInt();
        break;
    case 5:
        sec->FundWeight = text.toInt();
        break;
    case 6:
        sec->OrderVolume = text.toInt();
        break;
    case 7:
        // Stored as parsed, while a later refill shows it through priceText with three decimals at
        // most: 12.50 comes back as 12.5.
        sec->LimitPrice = text.toDouble();
        break;
    default:
        break;
    }
    announce(basket->BasketID);
}

void BasketSettingWid::slot_securitylist_HeaderMouseReleaseCheckStateChanged(bool isChecked)
{
    // Ticks are only table state: nothing in the basket changes, so there is no announcement.
    setAllChecked(securityItems, isChecked);
}

void BasketSettingWid::slot_securitylist_ItemDelegateMouseReleaseCheckStateChanged()
{
    // One row was ticked or unticked, so the header is worked out again from all rows and may
    // become partial.
    updateHeaderCheck(securityItems);
}

} // namespace LOZ_SC_Space

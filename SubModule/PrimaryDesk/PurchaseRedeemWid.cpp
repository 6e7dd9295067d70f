/*
 * Builds and drives a panel for subscriptions, redemptions and tender offers: a business tree on
 * the left, an order form on top and one table below, fed by tabs. Construction only lays out the
 * widgets; initContent must follow to add the code box, the account signals, the tables and the
 * first business. Choosing a tree row resets the form, then sets labels, units, visible rows, code
 * candidates and tabs for that business. A security arrives from the code box or a table click;
 * both paths end in slot_MyCompleterEdit_TextCompleted, which fills the form. strCurrentBusiness,
 * strCurrentSecurityKey and curSecInfo are the shared state that later account updates read to
 * decide what to refresh.
 */
#include "PurchaseRedeemWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/MyCompleterEdit.h"
#include "table/MyStandardTableModel.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// Looks the text up in the fixed context "PurchaseRedeemWid", since a free function has no tr() of
// its own. Without a matching translation Qt returns the source text, so the form still reads in
// Chinese.
QString formText(const char *text) { return QCoreApplication::translate("PurchaseRedeemWid", text); }

// Hands back the pointer with its own type, so a widget can be created, named and stored in one
// expression. The object name matters beyond debugging: connectSlotsByName at the end of setupForm
// finds children by it, and style sheets can select on it.
template <class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel *label(QWidget *parent, const char *name, const char *text)
{
    return named(new QLabel(formText(text), parent), name);
}

// Disabled rather than merely read-only, so the field takes no focus and is drawn greyed. setText
// from code still works, which is how the name, money and limit fields get their content.
QLineEdit *readOnlyEdit(QWidget *parent, const char *name)
{
    auto *e = named(new QLineEdit(parent), name);
    e->setEnabled(false);
    return e;
}

// A negative side keeps the margin the layout already has, while 0 is a real margin of nothing.
// Thus setMargins(verticalLayout, -1, 10, 0, 10) leaves the left side to the style and sets top
// 10, right 0 and bottom 10. The current values have to be read first, because setContentsMargins
// replaces all four at once.
void setMargins(QLayout *l, int left, int top, int right, int bottom)
{
    int dl, dt, dr, db;
    l->getContentsMargins(&dl, &dt, &dr, &db);
    l->setContentsMargins(left < 0 ? dl : left, top < 0 ? dt : top, right < 0 ? dr : right,
                          bottom < 0 ? db : bottom);
}

} // namespace

// The business names are kept as translated text and compared with the text of the tree rows, so
// that text is the identity of a business. nApiType is computed from pUserData and therefore needs
// pUserData declared ahead of it in the class, as members initialise in declaration order. With no
// account, pUserData is null and nApiType is 0.
PurchaseRedeemWid::PurchaseRedeemWid(int accountId, int, QWidget *parent)
    : ISubModuleWid(parent), strIPOStock(tr("新股申购")), strIPODebt(tr("新债申购")), strIPOAddIssue(tr("增发申购")),
      strIPOBJ(tr("北交所申购")), strIPONumber(tr("配号查询")), strIPOMatch(tr("中签号查询")),
      strETFPurchase(tr("ETF申购")), strETFRedeem(tr("ETF赎回")), strFundPurchase(tr("基金申购")),
      strFundRedeem(tr("基金赎回")), strTenderAccept(tr("要约预受")), strTenderRelieve(tr("预受撤回")),
      strBuy(QStringLiteral("buy")), strSell(QStringLiteral("sell")), udID(accountId),
      pUserData(UserDataManager::instance()->getUserData(accountId)),
      nApiType(pUserData ? int(pUserData->getApiType()) : 0)
{
    setupForm();
}

// Child widgets are deleted by the base class destructor, after this body has run and the members
// of this class are gone. The model therefore has to lose its data source here, while the object
// is still whole. pTableModel can still be null if the tables were not prepared.
PurchaseRedeemWid::~PurchaseRedeemWid()
{
    qDebug() << "~PurchaseRedeemWid()";
    // The view may still ask for rows while it goes.
    if (pTableModel)
        pTableModel->setDataSource({});
}

// Creates the fixed widgets once, with parents that own them, so nothing here needs a delete.
// Texts such as “XX下单” or “(BLANK)” are placeholders that initContent or the choice of a business
// replaces or hides. No account data is read at this stage.
void PurchaseRedeemWid::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("PurchaseRedeemWid"));
    resize(1029, 825);
    setWindowTitle(formText("申购赎回"));
    auto *verticalLayout_5 = new QVBoxLayout(this);
    verticalLayout_5->setSpacing(0);
    verticalLayout_5->setContentsMargins(0, 0, 0, 0);
    widget_pr_outline = named(new QWidget(this), "widget_pr_outline");
    verticalLayout_5->addWidget(widget_pr_outline);
    auto *horizontalLayout_6 = new QHBoxLayout(widget_pr_outline);
    horizontalLayout_6->setSpacing(0);
    horizontalLayout_6->setContentsMargins(0, 0, 0, 0);

    widget_pr_tree = named(new QWidget(widget_pr_outline), "widget_pr_tree");
    widget_pr_tree->setMinimumWidth(180);
    widget_pr_tree->setMaximumWidth(180);
    auto *verticalLayout = new QVBoxLayout(widget_pr_tree);
    verticalLayout->setSpacing(6);
    setMargins(verticalLayout, -1, 10, 0, 10);
    treeWidget_pr_business = named(new QTreeWidget(widget_pr_tree), "treeWidget_pr_business");
    treeWidget_pr_business->setEditTriggers(QAbstractItemView::NoEditTriggers);
    treeWidget_pr_business->setIndentation(10);
    // A placeholder heading; buildBusinessTree puts the real one in its place.
    treeWidget_pr_business->headerItem()->setText(0, QStringLiteral("1"));
    verticalLayout->addWidget(treeWidget_pr_business);
    horizontalLayout_6->addWidget(widget_pr_tree);

    widget_pr_content = named(new QWidget(widget_pr_outline), "widget_pr_content");
    auto *verticalLayout_4 = new QVBoxLayout(widget_pr_content);
    verticalLayout_4->setSpacing(0);
    setMargins(verticalLayout_4, -1, 15, -1, 10);
    horizontalLayout_6->addWidget(widget_pr_content);

    widget_pr_content_up = named(new QWidget(widget_pr_content), "widget_pr_content_up");
    // With a Maximum vertical policy the upper half grows no taller than its size hint, so spare
    // window height goes to the table below.
    widget_pr_content_up->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *horizontalLayout_5 = new QHBoxLayout(widget_pr_content_up);
    horizontalLayout_5->setSpacing(6);
    setMargins(horizontalLayout_5, -1, 0, -1, 2);
    verticalLayout_4->addWidget(widget_pr_content_up);

    // The order form.
    widget_pr_orderinsert = named(new QWidget(widget_pr_content_up), "widget_pr_orderinsert");
    auto *gridLayout = new QGridLayout(widget_pr_orderinsert);
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    QWidget *f = widget_pr_orderinsert;
    label_pr_ZQDM = label(f, "label_pr_ZQDM", "申购代码：");
    gridLayout->addWidget(label_pr_ZQDM, 0, 0);
    widget_pr_securityid = named(new QWidget(f), "widget_pr_securityid");
    // Kept as a member because initContent later inserts the code box at index 0, ahead of the
    // placeholder label and the stretching spacer added here.
    horizontalLayout_securityInfo = new QHBoxLayout(widget_pr_securityid);
    horizontalLayout_securityInfo->setSpacing(6);
    horizontalLayout_securityInfo->setContentsMargins(0, 0, 0, 0);
    label_pr_securityid_blank = label(widget_pr_securityid, "label_pr_securityid_blank", "(BLANK)");
    horizontalLayout_securityInfo->addWidget(label_pr_securityid_blank);
    horizontalLayout_securityInfo->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    gridLayout->addWidget(widget_pr_securityid, 0, 1, 1, 2);

    label_pr_ZQMC = label(f, "label_pr_ZQMC", "证券名称：");
    label_pr_ZQMC->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    gridLayout->addWidget(label_pr_ZQMC, 1, 0);
    lineEdit_pr_securityname = readOnlyEdit(f, "lineEdit_pr_securityname");
    gridLayout->addWidget(lineEdit_pr_securityname, 1, 1);

    label_pr_FJXX = label(f, "label_pr_FJXX", "附加信息：");
    label_pr_FJXX->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    gridLayout->addWidget(label_pr_FJXX, 2, 0);
    lineEdit_pr_additionalinfo = readOnlyEdit(f, "lineEdit_pr_additionalinfo");
    gridLayout->addWidget(lineEdit_pr_additionalinfo, 2, 1);

    label_pr_KYZJ = label(f, "label_pr_KYZJ", "可用资金：");
    gridLayout->addWidget(label_pr_KYZJ, 3, 0);
    lineEdit_pr_usefulmoney = readOnlyEdit(f, "lineEdit_pr_usefulmoney");
    gridLayout->addWidget(lineEdit_pr_usefulmoney, 3, 1);
    label_pr_priceunit1 = label(f, "label_pr_priceunit1", "元");
    gridLayout->addWidget(label_pr_priceunit1, 3, 2);

    label_pr_WTJG = label(f, "label_pr_WTJG", "申购价格：");
    gridLayout->addWidget(label_pr_WTJG, 4, 0);
    // One grid cell holds two price widgets: a box for entering a price and a disabled field for a
    // set one. The business, and then the chosen security, decide which of them shows, so the row
    // keeps its place in either case.
    widget_pr_price = named(new QWidget(f), "widget_pr_price");
    auto *horizontalLayout_9 = new QHBoxLayout(widget_pr_price);
    horizontalLayout_9->setSpacing(6);
    horizontalLayout_9->setContentsMargins(0, 0, 0, 0);
    doubleSpinBox_pr_price = named(new PriceBox(widget_pr_price), "doubleSpinBox_pr_price");
    doubleSpinBox_pr_price->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The maximum has to be raised before larger prices are set, since a spin box clamps a value
    // to its range.
    doubleSpinBox_pr_price->setMaximum(999999.99);
    doubleSpinBox_pr_price->setField(QStringLiteral("委托价格"));
    doubleSpinBox_pr_price->setValue(1.23);
    horizontalLayout_9->addWidget(doubleSpinBox_pr_price);
    lineEdit_pr_fixedprice = readOnlyEdit(widget_pr_price, "lineEdit_pr_fixedprice");
    horizontalLayout_9->addWidget(lineEdit_pr_fixedprice);
    gridLayout->addWidget(widget_pr_price, 4, 1);
    label_pr_priceunit2 = label(f, "label_pr_priceunit2", "元");
    gridLayout->addWidget(label_pr_priceunit2, 4, 2);

    label_pr_KSGS = label(f, "label_pr_KSGS", "可申购数：");
    gridLayout->addWidget(label_pr_KSGS, 5, 0);
    widget_pr_maxvolume = named(new QWidget(f), "widget_pr_maxvolume");
    widget_pr_maxvolume->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *horizontalLayout_3 = new QHBoxLayout(widget_pr_maxvolume);
    horizontalLayout_3->setSpacing(6);
    horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    lineEdit_pr_maxvolume = readOnlyEdit(widget_pr_maxvolume, "lineEdit_pr_maxvolume");
    horizontalLayout_3->addWidget(lineEdit_pr_maxvolume);
    pushButton_pr_all = named(new QPushButton(formText("全部"), widget_pr_maxvolume), "pushButton_pr_all");
    pushButton_pr_all->setFixedSize(50, 23);
    horizontalLayout_3->addWidget(pushButton_pr_all);
    gridLayout->addWidget(widget_pr_maxvolume, 5, 1);
    label_pr_volumeunit1 = label(f, "label_pr_volumeunit1", "股");
    gridLayout->addWidget(label_pr_volumeunit1, 5, 2);

    label_pr_WTSL = label(f, "label_pr_WTSL", "申购数量：");
    gridLayout->addWidget(label_pr_WTSL, 6, 0);
    spinBox_pr_volume = named(new PriceBox(f), "spinBox_pr_volume");
    // The quantity uses the same box class as the price, so the decimals are turned off to keep it
    // to whole numbers. Its maximum of 999999999 still fits a 32-bit int, whose limit is
    // 2147483647.
    spinBox_pr_volume->setDecimals(0);
    spinBox_pr_volume->setMaximum(999999999);
    spinBox_pr_volume->setField(QStringLiteral("委托数量"));
    spinBox_pr_volume->setValue(0);
    gridLayout->addWidget(spinBox_pr_volume, 6, 1);
    label_pr_volumeunit2 = label(f, "label_pr_volumeunit2", "股");
    gridLayout->addWidget(label_pr_volumeunit2, 6, 2);
    // The money units are pinned to 30 pixels, which keeps the third column from narrowing or
    // widening with their text while they show. The volume units are left free, as their text
    // changes with the business and the product.
    for (QLabel *unit : {label_pr_priceunit1, label_pr_priceunit2}) {
        unit->setMinimumWidth(30);
        unit->setMaximumWidth(30);
    }
    for (QLabel *unit : {label_pr_priceunit1, label_pr_priceunit2, label_pr_volumeunit1, label_pr_volumeunit2})
        unit->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    widget_pr_buttons = named(new QWidget(f), "widget_pr_buttons");
    widget_pr_buttons->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *horizontalLayout = new QHBoxLayout(widget_pr_buttons);
    horizontalLayout->setSpacing(6);
    setMargins(horizontalLayout, 0, 11, 35, -1);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_pr_reset = named(new QPushButton(formText("重 填"), widget_pr_buttons), "pushButton_pr_reset");
    pushButton_pr_reset->setFixedSize(85, 25);
    horizontalLayout->addWidget(pushButton_pr_reset);
    pushButton_pr_orderinsert =
        named(new QPushButton(formText("XX下单"), widget_pr_buttons), "pushButton_pr_orderinsert");
    pushButton_pr_orderinsert->setFixedSize(85, 25);
    horizontalLayout->addWidget(pushButton_pr_orderinsert);
    gridLayout->addWidget(widget_pr_buttons, 7, 0, 1, 3);
    // The expanding spacer in the last row takes up the spare height, so the form rows stay
    // together at the top instead of spreading apart.
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 8, 0);
    horizontalLayout_5->addWidget(widget_pr_orderinsert);

    label_pr_blank1 = named(new QLabel(widget_pr_content_up), "label_pr_blank1");
    label_pr_blank1->setFixedWidth(40);
    horizontalLayout_5->addWidget(label_pr_blank1);

    // The IPO quota box.
    widget_pr_IPOquota = named(new QWidget(widget_pr_content_up), "widget_pr_IPOquota");
    auto *verticalLayout_2 = new QVBoxLayout(widget_pr_IPOquota);
    verticalLayout_2->setSpacing(6);
    setMargins(verticalLayout_2, -1, 0, -1, -1);
    groupBox_pr_IPOquota = named(new QGroupBox(formText("可申购额度"), widget_pr_IPOquota), "groupBox_pr_IPOquota");
    auto *verticalLayout_3 = new QVBoxLayout(groupBox_pr_IPOquota);
    verticalLayout_3->setSpacing(6);
    verticalLayout_3->setContentsMargins(5, 8, 5, 8);
    widget_pr_IPOquota_content = named(new QWidget(groupBox_pr_IPOquota), "widget_pr_IPOquota_content");
    auto *gridLayout_2 = new QGridLayout(widget_pr_IPOquota_content);
    gridLayout_2->setSpacing(6);
    gridLayout_2->setContentsMargins(0, 0, 0, 0);
    QWidget *q = widget_pr_IPOquota_content;
    label_pr_ED_HSZB = label(q, "label_pr_ED_HSZB", "沪市主板");
    label_pr_quota_SHMain = label(q, "label_pr_quota_SHMain", "-");
    label_pr_ED_HSKCB = label(q, "label_pr_ED_HSKCB", "沪市科创板");
    label_pr_quota_SHKCB = label(q, "label_pr_quota_SHKCB", "-");
    label_pr_ED_SS = label(q, "label_pr_ED_SS", "深市");
    label_pr_quota_SZ = label(q, "label_pr_quota_SZ", "-");
    // The rows stand in the order of the quota indexes 1, 2 and 3 used by updateIPOQuota, and the
    // value labels read "-" until that method fills them. The loop below runs to a literal 3, so a
    // further row needs that bound raised too.
    const QPair<QLabel *, QLabel *> quotaRows[] = {{label_pr_ED_HSZB, label_pr_quota_SHMain},
                                                   {label_pr_ED_HSKCB, label_pr_quota_SHKCB},
                                                   {label_pr_ED_SS, label_pr_quota_SZ}};
    for (int r = 0; r < 3; ++r) {
        gridLayout_2->addWidget(quotaRows[r].first, r, 0);
        gridLayout_2->addWidget(quotaRows[r].second, r, 1);
        quotaRows[r].second->setMinimumWidth(100);
        quotaRows[r].second->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    verticalLayout_3->addWidget(widget_pr_IPOquota_content);
    verticalLayout_2->addWidget(groupBox_pr_IPOquota);
    verticalLayout_2->addItem(new QSpacerItem(20, 88, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_5->addWidget(widget_pr_IPOquota);
    horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    // The tables.
    widget_pr_content_down = named(new QWidget(widget_pr_content), "widget_pr_content_down");
    auto *verticalLayout_content_down = new QVBoxLayout(widget_pr_content_down);
    verticalLayout_content_down->setSpacing(0);
    setMargins(verticalLayout_content_down, -1, 0, -1, 0);
    widget_pr_content_down_btns = named(new QWidget(widget_pr_content_down), "widget_pr_content_down_btns");
    auto *horizontalLayout_7 = new QHBoxLayout(widget_pr_content_down_btns);
    horizontalLayout_7->setSpacing(10);
    horizontalLayout_7->setContentsMargins(0, 0, 0, 0);
    widget_pr_switch = named(new QWidget(widget_pr_content_down_btns), "widget_pr_switch");
    horizontalLayout_bs_switch = new QHBoxLayout(widget_pr_switch);
    horizontalLayout_bs_switch->setSpacing(2);
    horizontalLayout_bs_switch->setContentsMargins(0, 0, 2, 0);
    pushButton_pr_hide_1 = named(new QPushButton(formText("占位"), widget_pr_switch), "pushButton_pr_hide_1");
    horizontalLayout_bs_switch->addWidget(pushButton_pr_hide_1);
    horizontalLayout_7->addWidget(widget_pr_switch);
    label_pr_blank = named(new QLabel(widget_pr_content_down_btns), "label_pr_blank");
    label_pr_blank->setFixedWidth(10);
    label_pr_blank->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    horizontalLayout_7->addWidget(label_pr_blank);
    pushButton_pr_refresh =
        named(new QPushButton(formText("刷 新"), widget_pr_content_down_btns), "pushButton_pr_refresh");
    pushButton_pr_refresh->setFixedSize(50, 23);
    horizontalLayout_7->addWidget(pushButton_pr_refresh);
    pushButton_pr_allinsert =
        named(new QPushButton(formText("一键申购"), widget_pr_content_down_btns), "pushButton_pr_allinsert");
    pushButton_pr_allinsert->setFixedSize(80, 23);
    horizontalLayout_7->addWidget(pushButton_pr_allinsert);
    horizontalLayout_7->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout_content_down->addWidget(widget_pr_content_down_btns);
    tableView_pr_allinone = named(new QTableView(widget_pr_content_down), "tableView_pr_allinone");
    verticalLayout_content_down->addWidget(tableView_pr_allinone);
    verticalLayout_4->addWidget(widget_pr_content_down);

    // Connects slots named on_<object name>_<signal> to the children that exist at this moment, so
    // it has to stay after the last widget. The code box is created later, in initContent, and for
    // that reason is connected there by hand.
    QMetaObject::connectSlotsByName(this);
}

// Second stage of construction, meant to run once: another call would connect the account signals
// again and make their handlers run twice per signal. The order counts. The code box, account and
// tables must be ready before the first business is chosen, because that choice updates the
// candidates and switches to a tab.
void PurchaseRedeemWid::initContent()
{
    buildBusinessTree();
    widget_pr_orderinsert->setFixedWidth(280);
    connect(spinBox_pr_volume, &PriceBox::textChanged, this, &PurchaseRedeemWid::slot_volume_valueChanged);
    doubleSpinBox_pr_price->installEventFilter(this);
    spinBox_pr_volume->installEventFilter(this);
    if (!pCodeEdit) {
        // The code box takes the place of the “(BLANK)” label, which stays in the layout but
        // hidden. The surrounding check keeps a second box from being created and connected.
        pCodeEdit = new MyCompleterEdit(this);
        pCodeEdit->setObjectName(QStringLiteral("lineEdit_pr_securityid"));
        label_pr_securityid_blank->hide();
        horizontalLayout_securityInfo->insertWidget(0, pCodeEdit);
        pCodeEdit->installEventFilter(this);
        pCodeEdit->setFixedWidth(90);
        pCodeEdit->setPlaceholderText(tr("输入代码/名称"));
        connect(pCodeEdit, &MyCompleterEdit::signalTextComplete, this,
                &PurchaseRedeemWid::slot_MyCompleterEdit_TextCompleted);
        // A code typed over the chosen security leaves none chosen: its name,
        // price and limits go, and the order button refuses until one is
        // picked again.
        connect(pCodeEdit, &QLineEdit::textEdited, this, &PurchaseRedeemWid::dropTypedOverSecurity);
    }
    lineEdit_pr_securityname->setText(QString());
    connectAccount();
    prepareTables();
    // Both the menu and the export action have the table view as parent, so they are deleted
    // together with it.
    pContextMenu = new QMenu(tableView_pr_allinone);
    pExportAction = new QAction(tr("导出表格[]"), tableView_pr_allinone);
    // Qt emits this signal only while the view's context menu policy is Qt::CustomContextMenu;
    // under another policy the handler stays silent.
    connect(tableView_pr_allinone, &QWidget::customContextMenuRequested, this,
            &PurchaseRedeemWid::slot_tableview_context_menu);
    connect(pExportAction, &QAction::triggered, this, &PurchaseRedeemWid::slot_tableView_export);
    // Also clears the form when the tree turns out to be empty and no business gets selected
    // below.
    resetForm(true);
    if (QTreeWidgetItem *first = treeWidget_pr_business->topLevelItem(0)) {
        {
            // The row is made current with the tree's signals blocked, then the handler is called
            // directly. That runs it exactly once, even if the row was already current, in which
            // case the tree would have emitted nothing. The highlight still moves, since only the
            // tree widget's own signals are held back.
            const QSignalBlocker block(treeWidget_pr_business);
            treeWidget_pr_business->setCurrentItem(first);
        }
        slot_treewidget_currentItemChanged(first, first);
    }
}

void PurchaseRedeemWid::reactivated() {}

void PurchaseRedeemWid::setScaleFactor(int scale)
{
    // A factor of 0 or less would become the divisor of the next call.
    if (scale <= 0)
        return;
    DeskPanel::scheduleFontScale(this, &m_scaleFactor, scale);
}

// Styles combo boxes and returns false, so every event goes on to its widget unchanged. The class
// name has to match "QComboBox" exactly, which is what makes the static_cast valid; a subclass
// with its own meta-object is passed over. The price, quantity and code boxes are watched through
// this same filter.
bool PurchaseRedeemWid::eventFilter(QObject *watched, QEvent *event)
{
    if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
        Util::setCustomComboBoxStyleSheet(event->type(), static_cast<QComboBox *>(watched));
    return false;
}

// Fills the tree with one row per name from vGetBusinessList. The row text is what the selection
// handler compares with the str... members, so a name that differs from all of them would get the
// default form and no tabs. Clearing a tree that is already connected may report a null current
// row, which the handler ignores.
void PurchaseRedeemWid::buildBusinessTree()
{
    QTreeWidget *t = treeWidget_pr_business;
    t->clear();
    t->header()->setObjectName(QStringLiteral("prwid_business_hHeader"));
    t->header()->setFixedHeight(25);
    t->header()->setSectionResizeMode(QHeaderView::Stretch);
    t->setColumnCount(1);
    t->setHeaderLabels({tr("申购赎回")});
    t->headerItem()->setTextAlignment(0, Qt::AlignCenter);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setFocus(Qt::OtherFocusReason);
    for (const QString &name : vGetBusinessList()) {
        // Passing the tree as parent both appends the row at the top level and gives the tree
        // ownership of it.
        auto *item = new QTreeWidgetItem(t);
        item->setText(0, name);
        item->setSizeHint(0, QSize(100, 25));
    }
    // The unique connection lets the tree be rebuilt without the handler running twice for each
    // choice.
    connect(t, &QTreeWidget::currentItemChanged, this, &PurchaseRedeemWid::slot_treewidget_currentItemChanged,
            Qt::UniqueConnection);
}

// Ties account events to this panel: data updates, query results, order answers and requests to
// jump to a business. Without an account it does nothing, and the panel just shows its empty form.
// Qt drops the connections when either object is destroyed, so no disconnect is needed.
void PurchaseRedeemWid::connectAccount()
{
    UserData *u = pUserData;
    if (!u)
        return;
    connect(u, &UserData::signal_TDdatacleared, this, &PurchaseRedeemWid::slot_TDdatacleared);
    connect(u, &UserData::signal_UpdateAllSecurity, this, &PurchaseRedeemWid::slot_UpdateAllSecurity);
    connect(u, &UserData::signal_updateTradingAccount, this, &PurchaseRedeemWid::slot_UpdateTradingAccount);
    connect(u, &UserData::signal_updatePosition, this, &PurchaseRedeemWid::slot_UpdatePosition);
    connect(u, &UserData::signal_updateAutoCalculate, this, &PurchaseRedeemWid::slot_updateAutoCalculate);
    connect(u, &UserData::signal_RspOrderInsert, this, &PurchaseRedeemWid::slot_RspOrderInsert);
    connect(u, &UserData::signal_RspQryIPOInfoFinished, this, &PurchaseRedeemWid::slot_RspQryIPOInfoFinished);
    connect(u, &UserData::signal_RspQryIPOQuotaFinished, this, &PurchaseRedeemWid::slot_RspQryIPOQuotaFinished);
    connect(u, &UserData::signal_RspQryIPONumberResultFinished, this,
            &PurchaseRedeemWid::slot_RspQryIPONumberResultFinished);
    connect(u, &UserData::signal_RspQryIPOMatchNumberResultFinished, this,
            &PurchaseRedeemWid::slot_RspQryIPOMatchNumberResultFinished);
    connect(u, &UserData::signal_RspQryETFFileFinished, this, &PurchaseRedeemWid::slot_RspQryETFFileFinished);
    connect(u, &UserData::signal_RspQryETFBasketFinished, this, &PurchaseRedeemWid::slot_RspQryETFBasketFinished);
    connect(u, &UserData::signal_RspQryTenderInfoFinished, this, &PurchaseRedeemWid::slot_RspQryTenderInfoFinished);
    connect(u, &UserData::signalNavigateToIPOETFPR, this, &PurchaseRedeemWid::slot_Navigate2ETFPR);
    connect(u, &UserData::signalNavigateToIPOFundPR, this, &PurchaseRedeemWid::slot_Navigate2FundPR);
    connect(u, &UserData::signalNavigateToTenderAcceptRelieve, this, &PurchaseRedeemWid::slot_Naviaget2Tender);
}

// Selects by displayed text, ignoring blanks at the ends. The current row is cleared first, so
// asking for the business already shown still counts as a change: “ETF申购” goes to null, which the
// handler skips, then back to “ETF申购”, which rebuilds the page. An unknown name falls back to the
// first row; in an empty tree that is null and nothing is selected.
void PurchaseRedeemWid::selectBusinessByName(QString name)
{
    QTreeWidget *t = treeWidget_pr_business;
    t->setCurrentItem(nullptr);
    const QString wanted = name.trimmed();
    QTreeWidgetItem *match = nullptr;
    for (int i = 0; i < t->topLevelItemCount() && !match; ++i)
        if (t->topLevelItem(i)->text(0).trimmed() == wanted)
            match = t->topLevelItem(i);
    t->setCurrentItem(match ? match : t->topLevelItem(0));
}

// Decides by table id, not by business, which of the two buttons above the table show. The four
// ids for ordering everything at once are also refresh ids, so those tables have both buttons. An
// id in neither list, such as THStockPRPosition or THStockPRETFBasket, hides both. A new table has
// to be entered here to get its buttons.
void PurchaseRedeemWid::updateButtonsForTable(QString tableId)
{
    static const QStringList refreshIds{
        QStringLiteral("THStockPRIPOStockInfo"),  QStringLiteral("THStockPRIPODebtInfo"),
        QStringLiteral("THStockPRAddIssueInfo"),  QStringLiteral("THStockPRIPOBJInfo"),
        QStringLiteral("THStockPRIPONumber"),     QStringLiteral("THStockPRIPOMatch"),
        QStringLiteral("THStockPRETFFile"),       QStringLiteral("THCreditPRIPOStockInfo"),
        QStringLiteral("THCreditPRIPODebtInfo"),  QStringLiteral("THCreditPRAddIssueInfo"),
        QStringLiteral("THCreditPRIPOBJInfo"),    QStringLiteral("THCreditPRIPONumber"),
        QStringLiteral("THCreditPRIPOMatch")};
    static const QStringList allInsertIds{
        QStringLiteral("THStockPRIPOStockInfo"), QStringLiteral("THStockPRIPODebtInfo"),
        QStringLiteral("THCreditPRIPOStockInfo"), QStringLiteral("THCreditPRIPODebtInfo")};
    pushButton_pr_refresh->setVisible(refreshIds.contains(tableId));
    pushButton_pr_allinsert->setVisible(allInsertIds.contains(tableId));
}

// ---------------------------------------------------------------- business pages

bool PurchaseRedeemWid::isIPOBusiness(const QString &b) const
{
    // True for the four businesses that order from the subscription list. The number and
    // winning-number queries are left out on purpose of the form: they only show a table and take
    // no order.
    return b == strIPOStock || b == strIPODebt || b == strIPOAddIssue || b == strIPOBJ;
}

// Sorts one subscription record to a business. Issue mode '1' is tested first, because such a
// record belongs to “增发申购” alone whatever its product. Mode '1' with product '4' thus passes there
// and fails for “新债申购”, while another mode with product 'a' passes for “新债申购” and fails for
// “新股申购”. A business outside the four gets false.
bool PurchaseRedeemWid::ipoPassesBusiness(const MyPurRedSecInfo &info, const QString &b) const
{
    if (b == strIPOAddIssue)
        return info.IssueMode == '1';
    if (info.IssueMode == '1')
        return false;
    if (b == strIPOBJ)
        return info.ExchangeID == '4';
    if (b == strIPODebt)
        return info.ProductID == '4' || info.ProductID == 'a';
    if (b == strIPOStock)
        return info.ProductID == '1' || info.ProductID == '7' || info.ProductID == 'i';
    return false;
}

// Rebuilds the page for the chosen business in a set order: clear the form and tabs, record the
// business, reload the candidates, show everything, then hide and relabel what this business
// needs, and last add its tabs and open the first. A null row, as reported while the tree is
// cleared or reselected, changes nothing.
void PurchaseRedeemWid::slot_treewidget_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    if (!current)
        return;
    resetForm(true);
    // Tabs go from the last to the first, because removing one shifts those behind it down. With
    // three tabs the indexes run 2, 1, 0 and stay valid throughout.
    if (pTabBar)
        for (int i = pTabBar->count() - 1; i >= 0; --i)
            pTabBar->removeTab(i);
    // Has to be set before updateCompleterModel, which picks the candidate list by this name.
    strCurrentBusiness = current->text(0);
    // Pending orders and a half-done batch belong to the business being left, so they are dropped
    // rather than carried over to the new page.
    mpPendingOrders.clear();
    batchItems.clear();
    bBatchPending = false;
    updateCompleterModel();
    // Every page starts with these widgets visible, and the branches below only hide what they
    // don't use. Without this step a row hidden by the last business would stay hidden: after
    // “配号查询”, which hides the whole upper half, “新股申购” would have no form. A widget that a branch
    // newly hides must be in this list as well.
    const QList<QWidget *> shown{widget_pr_content_up, widget_pr_orderinsert, label_pr_ZQDM,
                                 widget_pr_securityid, label_pr_ZQMC, lineEdit_pr_securityname, label_pr_KYZJ,
                                 lineEdit_pr_usefulmoney, label_pr_priceunit1, label_pr_WTJG, widget_pr_price,
                                 doubleSpinBox_pr_price, lineEdit_pr_fixedprice, label_pr_priceunit2,
                                 label_pr_KSGS, widget_pr_maxvolume, lineEdit_pr_maxvolume, pushButton_pr_all,
                                 label_pr_volumeunit1, label_pr_WTSL, spinBox_pr_volume, label_pr_volumeunit2,
                                 widget_pr_buttons, pushButton_pr_reset, pushButton_pr_orderinsert};
    for (QWidget *w : shown)
        w->show();
    widget_pr_IPOquota->hide();
    label_pr_FJXX->hide();
    lineEdit_pr_additionalinfo->hide();
    // Defaults for pages that set nothing of their own. The volume units start blank, so a unit
    // from the previous business can't linger.
    pushButton_pr_orderinsert->setText(tr("申购"));
    label_pr_priceunit1->setText(tr("元"));
    label_pr_priceunit2->setText(tr("元"));
    label_pr_volumeunit1->setText(QString());
    label_pr_volumeunit2->setText(QString());

    // These helpers hide a whole row: label, content and unit go together, or a stray label or
    // unit would be left standing. Hiding widget_pr_maxvolume takes the “全部” button with it, as
    // that is its child.
    const auto hidePrice = [this] {
        label_pr_WTJG->hide();
        widget_pr_price->hide();
        label_pr_priceunit2->hide();
    };
    const auto hideLimit = [this] {
        label_pr_KSGS->hide();
        widget_pr_maxvolume->hide();
        label_pr_volumeunit1->hide();
    };
    const auto hideMoney = [this] {
        label_pr_KYZJ->hide();
        lineEdit_pr_usefulmoney->hide();
        label_pr_priceunit1->hide();
    };
    // Sets the row captions for a business. A null caption leaves the label as it was, and is
    // passed for a row the page hides; code, name and volume are set every time.
    const auto labels = [this](const char *code, const char *name, const char *money, const char *price,
                               const char *limit, const char *volume) {
        label_pr_ZQDM->setText(tr(code));
        label_pr_ZQMC->setText(tr(name));
        if (money)
            label_pr_KYZJ->setText(tr(money));
        if (price)
            label_pr_WTJG->setText(tr(price));
        if (limit)
            label_pr_KSGS->setText(tr(limit));
        label_pr_WTSL->setText(tr(volume));
        // A refusal names the box as its row reads ("申购份额“-5”无效").
        fieldOfLabel(doubleSpinBox_pr_price, label_pr_WTJG->text());
        // Runs after the captions are set because it takes its field name from the label. Called
        // earlier, it would name the box after the previous business.
        fieldOfLabel(spinBox_pr_volume, label_pr_WTSL->text());
    };
    // A null unit keeps the default set above, which is blank for the volume units.
    const auto units = [this](const char *limit, const char *volume) {
        if (limit)
            label_pr_volumeunit1->setText(tr(limit));
        if (volume)
            label_pr_volumeunit2->setText(tr(volume));
    };
    const bool stock = nApiType == ApiType_Stock;
    const bool credit = nApiType == ApiType_Credit;
    QList<QPair<QString, QString>> tabs;
    // Adds a tab by account type: a stock account takes the first id, a credit account the second,
    // and a null id means no tab. ETF, fund and tender pages pass null for credit, so a credit
    // account gets no tab there; an account of neither type gets none at all.
    const auto tab = [&tabs](const QString &title, const char *stockId, const char *creditId, bool st, bool cr) {
        if (st && stockId)
            tabs << qMakePair(title, QString::fromLatin1(stockId));
        else if (cr && creditId)
            tabs << qMakePair(title, QString::fromLatin1(creditId));
    };
    const QString b = strCurrentBusiness;
    bool queryETFFile = false;
    if (b == strIPOStock) {
        labels("申购代码：", "新股名称：", "可用资金：", "申购价格：", "可申购数：", "申购数量：");
        units("股", "股");
        // Starts the page with the fixed price field. Choosing a security whose issue mode is '4'
        // brings the entry box back.
        doubleSpinBox_pr_price->hide();
        widget_pr_IPOquota->show();
        pushButton_pr_allinsert->show();
        pushButton_pr_orderinsert->setText(tr("新股申购"));
        setOrderButtonDirection(strBuy);
        tab(tr("新股信息"), "THStockPRIPOStockInfo", "THCreditPRIPOStockInfo", stock, credit);
    } else if (b == strIPODebt) {
        labels("申购代码：", "新债名称：", "可用资金：", "申购价格：", "可申购数：", "申购数量：");
        units("张", "张");
        doubleSpinBox_pr_price->hide();
        pushButton_pr_allinsert->show();
        pushButton_pr_orderinsert->setText(tr("新债申购"));
        setOrderButtonDirection(strBuy);
        tab(tr("新债信息"), "THStockPRIPODebtInfo", "THCreditPRIPODebtInfo", stock, credit);
    } else if (b == strIPOAddIssue) {
        labels("申购代码：", "增发名称：", "可用资金：", "申购价格：", nullptr, "申购数量：");
        // The limit row is hidden, so no caption is given for it, and updateMaxVolume leaves its
        // field alone for this business.
        hideLimit();
        doubleSpinBox_pr_price->hide();
        pushButton_pr_orderinsert->setText(tr("增发申购"));
        setOrderButtonDirection(strBuy);
        tab(tr("增发信息"), "THStockPRAddIssueInfo", "THCreditPRAddIssueInfo", stock, credit);
    } else if (b == strIPOBJ) {
        labels("申购代码：", "新股名称：", "可用资金：", "申购价格：", nullptr, "申购数量：");
        hideLimit();
        // The reverse of the other subscription pages: the price entry box stays until a security
        // is chosen, and its issue mode then decides.
        lineEdit_pr_fixedprice->hide();
        pushButton_pr_orderinsert->setText(tr("申购"));
        setOrderButtonDirection(strBuy);
        tab(tr("新股信息(北交所)"), "THStockPRIPOBJInfo", "THCreditPRIPOBJInfo", stock, credit);
    } else if (b == strIPONumber) {
        // A query page has no order to place, so the whole upper half goes and the captions need
        // no update.
        widget_pr_content_up->hide();
        tab(tr("配号列表"), "THStockPRIPONumber", "THCreditPRIPONumber", stock, credit);
    } else if (b == strIPOMatch) {
        widget_pr_content_up->hide();
        tab(tr("中签号列表"), "THStockPRIPOMatch", "THCreditPRIPOMatch", stock, credit);
    } else if (b == strETFPurchase || b == strETFRedeem) {
        // Both ETF directions share one page. The limit row changes its meaning: for a purchase it
        // is the lower bound, the file's CreationRedemptionUnit, and for a redemption the position
        // that can be used, as updateMaxVolume fills it.
        const bool purchase = b == strETFPurchase;
        labels("ETF代码：", "ETF名称：", "可用资金：", nullptr, purchase ? "申购下限：" : "当前持仓：",
               purchase ? "申购份额：" : "赎回份额：");
        units("份", "份");
        hidePrice();
        pushButton_pr_orderinsert->setText(purchase ? tr("ETF申购") : tr("ETF赎回"));
        setOrderButtonDirection(purchase ? strBuy : strSell);
        tab(tr("ETF清单"), "THStockPRETFFile", nullptr, stock, false);
        tab(tr("ETF成份股"), "THStockPRETFBasket", nullptr, stock, false);
        tab(tr("持仓明细"), "THStockPRPosition", nullptr, stock, false);
        queryETFFile = true;
    } else if (b == strTenderAccept || b == strTenderRelieve) {
        // Accepting an offer gives up shares and so takes the sell direction; withdrawing the
        // acceptance takes buy. This is the opposite of the order in which the two appear on the
        // other paired pages.
        const bool accept = b == strTenderAccept;
        labels("申报代码：", "收购参与：", nullptr, "收购价格：", nullptr, accept ? "预受数量：" : "撤回数量：");
        hideLimit();
        units(nullptr, "股");
        label_pr_FJXX->setText(tr("标的证券："));
        label_pr_FJXX->show();
        lineEdit_pr_additionalinfo->clear();
        lineEdit_pr_additionalinfo->show();
        hideMoney();
        doubleSpinBox_pr_price->hide();
        pushButton_pr_orderinsert->setText(accept ? tr("要约预受") : tr("预受撤回"));
        setOrderButtonDirection(accept ? strSell : strBuy);
        tab(tr("要约收购"), "THStockPRTenderInfo", nullptr, stock, false);
        tab(tr("持仓明细"), "THStockPRPosition", nullptr, stock, false);
    } else if (b == strFundPurchase) {
        labels("基金代码：", "基金名称：", "可用资金：", nullptr, nullptr, "申购金额：");
        hidePrice();
        hideLimit();
        // A fund purchase is ordered by amount, so the quantity box counts yuan here, while a
        // redemption counts shares (份).
        units(nullptr, "元");
        pushButton_pr_orderinsert->setText(tr("基金申购"));
        setOrderButtonDirection(strBuy);
        tab(tr("持仓明细"), "THStockPRPosition", nullptr, stock, false);
    } else if (b == strFundRedeem) {
        labels("基金代码：", "基金名称：", "可用资金：", nullptr, "当前持仓：", "赎回份额：");
        hidePrice();
        units("份", "份");
        pushButton_pr_orderinsert->setText(tr("基金赎回"));
        setOrderButtonDirection(strSell);
        tab(tr("持仓明细"), "THStockPRPosition", nullptr, stock, false);
    }
    if (b == strIPOStock)
        updateIPOQuota();
    // The table id travels as tab data and the title is only for display. This lets the
    // constituent tab be retitled later and still be found.
    if (pTabBar) {
        for (const auto &t : qAsConst(tabs)) {
            const int i = pTabBar->addTab(t.first);
            pTabBar->setTabData(i, t.second);
        }
    }
    // The ETF list is requested once the tabs are in place, so a result can find its tab.
    if (queryETFFile && pUserData)
        pUserData->reqQryETFFile();
    // Setting the index does not emit tabBarClicked, which Qt sends only for a mouse click, so the
    // handler is called directly to load the first table.
    if (pTabBar && pTabBar->count() > 0) {
        pTabBar->setCurrentIndex(0);
        slot_tabbar_switch_tabBarClicked(0);
    }
}

// A style sheet rule that selects on a property is not evaluated again when the property changes,
// so the button is unpolished and polished after the new direction is set. Polishing can replace
// the font, for example a scaled one; it is saved before and put back last.
void PurchaseRedeemWid::setOrderButtonDirection(QString direction)
{
    const QFont font = pushButton_pr_orderinsert->font();
    pushButton_pr_orderinsert->setProperty("direction", direction);
    pushButton_pr_orderinsert->style()->unpolish(pushButton_pr_orderinsert);
    pushButton_pr_orderinsert->style()->polish(pushButton_pr_orderinsert);
    pushButton_pr_orderinsert->setFont(font);
}

// Gives the code box the candidates of the current business and keeps their keys in
// lastCandidateKeys, so the two describe the same list. The query pages match no branch and leave
// both as they were. Before initContent has made the code box this returns at once.
void PurchaseRedeemWid::updateCompleterModel()
{
    if (!pUserData || !pCodeEdit)
        return;
    const QString b = strCurrentBusiness;
    if (b == strETFPurchase || b == strETFRedeem) {
        lastCandidateKeys = pUserData->getCompleterModelETFFile().securityKeys;
        pCodeEdit->updateModel(pUserData->getCompleterModelETFFile());
    } else if (b == strFundPurchase || b == strFundRedeem) {
        lastCandidateKeys = pUserData->getCompleterModelOeFund().securityKeys;
        pCodeEdit->updateModel(pUserData->getCompleterModelOeFund());
    } else if (b == strTenderAccept || b == strTenderRelieve) {
        lastCandidateKeys = pUserData->getCompleterModelTenderInfo().securityKeys;
        pCodeEdit->updateModel(pUserData->getCompleterModelTenderInfo());
    } else if (isIPOBusiness(b)) {
        // The source holds parallel lists joined by index. A record that is missing or belongs to
        // another business is skipped in all three results, which keeps them aligned: from keys A,
        // B, C with B refused, index 1 is C in texts, values and keys alike. value(i) yields an
        // empty string if a text list is shorter than the keys.
        const MyCompleterSecurityInfoField &all = pUserData->getCompleterModelIPO();
        QStringList texts, values, keys;
        QString widest;
        for (int i = 0; i < all.securityKeys.size(); ++i) {
            MyPurRedSecInfo info;
            if (!pUserData->vGetIPOInfo(all.securityKeys.at(i), info) || !ipoPassesBusiness(info, b))
                continue;
            const QString text = all.displayTexts.value(i);
            texts << text;
            values << all.searchTexts.value(i);
            keys << all.securityKeys.at(i);
            // Widest is judged by character count, not by drawn width; of equal lengths the first
            // one stays.
            if (text.size() > widest.size())
                widest = text;
        }
        lastCandidateKeys = keys;
        pCodeEdit->updateModel(texts, values, keys, widest);
    }
}

// Shows the quotas for indexes 1, 2 and 3, then refreshes the limit of the chosen security in the
// same step so the two don't drift apart. Without an account the labels keep their "-".
void PurchaseRedeemWid::updateIPOQuota()
{
    if (pUserData) {
        label_pr_quota_SHMain->setText(QString::number(pUserData->getIPOQuotaMaxVolume(1)));
        label_pr_quota_SHKCB->setText(QString::number(pUserData->getIPOQuotaMaxVolume(2)));
        label_pr_quota_SZ->setText(QString::number(pUserData->getIPOQuotaMaxVolume(3)));
    }
    updateMaxVolume();
}

// The text has to equal a row of the tree; otherwise selectBusinessByName lands on the first
// business instead.
void PurchaseRedeemWid::slot_Navigate2ETFPR() { selectBusinessByName(QStringLiteral("ETF申购")); }

void PurchaseRedeemWid::slot_Navigate2FundPR() { selectBusinessByName(QStringLiteral("基金申购")); }

void PurchaseRedeemWid::slot_Naviaget2Tender() { selectBusinessByName(QStringLiteral("要约预受")); }

void PurchaseRedeemWid::slot_RspQryIPOQuotaFinished(int) { updateIPOQuota(); }

void PurchaseRedeemWid::slot_UpdateAllSecurity()
{
    // Only the fund candidates are rebuilt on a full security update. On other pages the current
    // list stays, which spares the subscription filter a needless run.
    if (strCurrentBusiness == strFundPurchase || strCurrentBusiness == strFundRedeem)
        updateCompleterModel();
}

// ---------------------------------------------------------------- choosing a security

void PurchaseRedeemWid::slot_MyCompleterEdit_TextCompleted(QString securityKey)
{
    // Turns a security key into a filled form. The details are looked up from the source that fits
    // the business, stored, and then shown together with money and limit. An empty key changes
    // nothing, so a security already chosen stays.
    if (securityKey.isEmpty() || !pUserData)
        return;
    // The old choice is cleared before the lookup, so a key that isn't found leaves an empty form
    // and not the previous security's price and limits.
    resetForm(false);
    // A key of fewer than three characters can't name a security and shows a notice for one
    // second. Passing this as the timer's context cancels the call if the panel is destroyed in
    // the meantime.
    if (securityKey.size() < 3) {
        lineEdit_pr_securityname->setText(tr("找不到该代码！"));
        QTimer::singleShot(1000, this, [this] { clearNameHint(); });
        return;
    }
    const QString b = strCurrentBusiness;
    const bool etf = b == strETFPurchase || b == strETFRedeem;
    const bool fund = b == strFundPurchase || b == strFundRedeem;
    const bool tender = b == strTenderAccept || b == strTenderRelieve;
    MyPurRedSecInfo info;
    if (isIPOBusiness(b)) {
        if (!pUserData->vGetIPOInfo(securityKey, info))
            return;
    } else if (etf || fund) {
        if (!pUserData->vGetSecurityBriefInfo(securityKey, info))
            return;
    } else if (tender) {
        if (!pUserData->vGetTenderInfo(securityKey, info))
            return;
    }
    // Record and key are stored together, and only after a lookup that failed would have returned.
    // updateMaxVolume reads both and relies on them describing the same security.
    curSecInfo = info;
    strCurrentSecurityKey = securityKey;
    if (isIPOBusiness(b)) {
        lineEdit_pr_securityname->setText(info.Name);
        // Issue mode '4' lets the user set the price, starting from the record's own. Any other
        // mode shows it as fixed text with three decimals: 12.5 becomes "12.500".
        if (info.IssueMode == '4') {
            lineEdit_pr_fixedprice->hide();
            doubleSpinBox_pr_price->show();
            doubleSpinBox_pr_price->setValue(info.Price);
        } else {
            doubleSpinBox_pr_price->hide();
            lineEdit_pr_fixedprice->show();
            lineEdit_pr_fixedprice->setText(QString::number(info.Price, 'f', 3));
        }
        // The step governs the arrows and the wheel, not typed numbers: with an Int3 of 500 they
        // go 0, 500, 1000.
        spinBox_pr_volume->setSingleStep(info.Int3);
        // The unit depends on the product and replaces the general one that the page set.
        const QString unit = Util::ParseOrderUnitByProductID(ApiType(nApiType), info.ProductID);
        label_pr_volumeunit1->setText(unit);
        label_pr_volumeunit2->setText(unit);
    } else if (etf || fund) {
        lineEdit_pr_securityname->setText(pUserData->vTranslate2SecurityName(securityKey));
        label_pr_volumeunit1->setText(tr("份"));
        label_pr_volumeunit2->setText(b == strFundPurchase ? tr("元") : tr("份"));
        if (etf) {
            // value() gives a null pointer for a key without an ETF file, and the step then falls
            // back to 1.
            const auto *file = pUserData->getStockETFFile().value(securityKey);
            spinBox_pr_volume->setSingleStep(file ? file->CreationRedemptionUnit : 1);
        }
    } else if (tender) {
        // A tender involves two securities: the name field shows the acquirer code with the
        // offer's name, and the additional field shows the target's code and name.
        lineEdit_pr_securityname->setText(info.AcquirerCode + QLatin1Char(' ') + info.Name);
        lineEdit_pr_additionalinfo->setText(info.Code2 + QLatin1Char(' ') + info.Name2);
        lineEdit_pr_fixedprice->setText(QString::number(info.Price, 'f', 3));
        label_pr_priceunit2->setText(tr("元"));
        label_pr_volumeunit2->setText(tr("股"));
        spinBox_pr_volume->setSingleStep(info.Int1);
    }
    // Both come after the key and record are stored, since updateMaxVolume returns at once while
    // no key is set.
    updateUsefulMoney();
    updateMaxVolume();
    if (etf && pTabBar) {
        // The constituent tab is found by its table id, wherever it stands.
        for (int i = 0; i < pTabBar->count(); ++i) {
            if (pTabBar->tabData(i).toString() != QLatin1String("THStockPRETFBasket"))
                continue;
            // With the code 123456 the title reads “[123456]成份股”. The tab data is untouched, so
            // the next choice finds the same tab again.
            pTabBar->setTabText(i, QLatin1Char('[') + info.Code + QLatin1Char(']') + tr("成份股"));
            int req = -1;
            // Sent only when the constituent tab exists, so an account whose page has no such tab
            // makes no request. There is one such tab, hence the break.
            pUserData->reqQryETFBasket(info.Code, info.ExchangeID, req);
            break;
        }
    }
}

void PurchaseRedeemWid::dropTypedOverSecurity()
{
    // textEdited fires on each keystroke but not on setText from code. The first key typed over a
    // chosen security clears it; later ones find no key and return here.
    if (strCurrentSecurityKey.isEmpty())
        return;
    resetForm(false);
    // A tender's target belongs to the tender that goes.
    lineEdit_pr_additionalinfo->clear();
}

void PurchaseRedeemWid::clearNameHint()
{
    // The key is checked again because a security may have been chosen during the second the
    // notice was up. Its name then sits in this same field and must stay.
    if (strCurrentSecurityKey.isEmpty())
        lineEdit_pr_securityname->clear();
}

void PurchaseRedeemWid::slot_tableView_pr_clicked(QModelIndex index)
{
    // A click on a table row chooses that row's security. The code is worked out only when the
    // table fits the current business; otherwise it stays empty and the click does nothing.
    if (!index.isValid() || !pUserData || !index.model())
        return;
    const QAbstractItemModel *m = index.model();
    // The last column carries the security key, so a new column must go before it. Reading through
    // the index's own model keeps the row right even if the view shows a sorted or filtered one.
    const QString key = m->index(index.row(), m->columnCount() - 1).data(Qt::DisplayRole).toString();
    qDebug() << strCurrentTableId << " key:" << key;
    const QString t = strCurrentTableId, b = strCurrentBusiness;
    QString code;
    const auto on = [&t](std::initializer_list<const char *> ids) {
        for (const char *id : ids)
            if (t == QLatin1String(id))
                return true;
        return false;
    };
    // The code comes from the subscription record; a key without a record leaves it empty, and the
    // click ends without effect.
    const auto ipoCode = [this, &key, &code] {
        MyPurRedSecInfo scratch;
        if (pUserData->vGetIPOInfo(key, scratch))
            code = scratch.Code;
    };
    // A position counts only if the business can trade it: on the ETF pages it needs an ETF file,
    // on the fund pages it must be an open-end fund. On the tender pages a click on a position
    // does nothing.
    if (on({"THStockPRPosition", "THCreditPRPosition"})) {
        if (b == strETFPurchase || b == strETFRedeem) {
            if (const auto *file = pUserData->getStockETFFile().value(key))
                code = QString::fromLatin1(file->ETFSecurityID);
        } else if ((b == strFundPurchase || b == strFundRedeem) && isOpenEndFund(key)) {
            // The key starts with the code, up to the first underscore: "000001_1" gives "000001".
            code = key.section(QLatin1Char('_'), 0, 0);
        }
    } else if ((on({"THStockPRIPOStockInfo", "THCreditPRIPOStockInfo"}) && b == strIPOStock) ||
               (on({"THStockPRIPODebtInfo", "THCreditPRIPODebtInfo"}) && b == strIPODebt) ||
               (on({"THStockPRAddIssueInfo", "THCreditPRAddIssueInfo"}) && b == strIPOAddIssue) ||
               (on({"THStockPRIPOBJInfo", "THCreditPRIPOBJInfo"}) && b == strIPOBJ)) {
        // Each subscription table is paired with its own business above, so a table id that
        // doesn't match the page is not used to fill the form.
        ipoCode();
    } else if (on({"THStockPRETFFile"}) && (b == strETFPurchase || b == strETFRedeem)) {
        if (const auto *file = pUserData->getStockETFFile().value(key))
            code = QString::fromLatin1(file->ETFSecurityID);
    } else if (on({"THStockPRTenderInfo"}) && (b == strTenderAccept || b == strTenderRelieve)) {
        if (const auto *tender = pUserData->getStockTenderInfo().value(key))
            code = QString::fromLatin1(tender->SecurityID);
    }
    if (code.isEmpty())
        return;
    {
        // The code is written with the box's signals blocked, so the change doesn't set off a
        // completion of its own. The handler then gets the row's full key directly, which is more
        // exact than the bare code shown in the box.
        const QSignalBlocker block(pCodeEdit);
        pCodeEdit->setText(code);
    }
    slot_MyCompleterEdit_TextCompleted(key);
}

void PurchaseRedeemWid::slot_tableView_pr_doubleClicked(QModelIndex) {}

// Fills the limit field from a source that depends on the business: the subscription limit, the
// usable position, or the ETF unit, which for a purchase is a minimum despite the field's name.
// The businesses without a branch here hide the limit row. With no security chosen the field is
// left alone.
void PurchaseRedeemWid::updateMaxVolume()
{
    if (!pUserData || strCurrentSecurityKey.isEmpty())
        return;
    const QString b = strCurrentBusiness;
    if (b == strIPOStock || b == strIPODebt) {
        lineEdit_pr_maxvolume->setText(QString::number(getIPOMaxVolume(strCurrentSecurityKey)));
    } else if (b == strETFRedeem || b == strFundRedeem) {
        // The byte array is a named local because constData points into it and has to stay valid
        // during the call.
        const QByteArray code = curSecInfo.Code.toLatin1();
        lineEdit_pr_maxvolume->setText(
            QString::number(pUserData->vGetAvailablePosition(code.constData(), curSecInfo.ExchangeID)));
    } else if (b == strETFPurchase) {
        // Without an ETF file for the key the field shows 0.
        const auto *file = pUserData->getStockETFFile().value(strCurrentSecurityKey);
        lineEdit_pr_maxvolume->setText(QString::number(file ? file->CreationRedemptionUnit : 0));
    }
}

void PurchaseRedeemWid::updateUsefulMoney()
{
    // Fixed notation with two decimals, so 1234.5 reads "1234.50" and a large sum never turns into
    // an exponent.
    if (pUserData)
        lineEdit_pr_usefulmoney->setText(QString::number(pUserData->vGetUsefulMoney(), 'f', 2));
}

void PurchaseRedeemWid::slot_UpdateTradingAccount() { updateUsefulMoney(); }

void PurchaseRedeemWid::slot_volume_valueChanged(QString strval)
{
    // Acts only when the text has been emptied. Deleting "500" can leave 500 as the box's value
    // behind a blank field, so the value is set to 0; that writes "0" into the box, and clear()
    // blanks it again.
    if (!strval.isEmpty())
        return;
    // Without the block, the two changes below would emit textChanged and call this slot again
    // from within itself.
    const QSignalBlocker block(spinBox_pr_volume);
    spinBox_pr_volume->setValue(0);
    spinBox_pr_volume->clear();
}

} // namespace LOZ_SC_Space

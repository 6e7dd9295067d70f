/*
 * Builds the trading panel's widget tree in one pass of setupUi, using small helpers that create a
 * widget or layout, name it and apply shared defaults. An outline row holds the market tabs beside
 * a stack of two pages; the first page carries the input grid and quote tables above a table area.
 * Parents must exist before their children, so the order of the code follows the nesting. Combo
 * boxes and trees are left empty here and several captions are placeholders, to be filled through
 * the stored pointers. Slots are connected by object name last, when the tree is complete.
 */
#include "BuySellWidForm.h"

#include "table/MyTableView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// Creates a T under parent and names it. Qt's parent ownership deletes the widget together with
// its parent, so callers need not delete the result. The name is read as Latin-1 and must stay
// plain ASCII. connectSlotsByName matches on these strings at the end of setupUi, so changing one
// can break a connection without any compile error.
template <class T>
T *named(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// An empty QString gives a blank label that still has its place in the layout. QLabel guesses by
// default whether its text is rich text, so labels that will show outside text are switched to
// plain text by the caller.
QLabel *label(QWidget *parent, const char *name, const QString &text)
{
    auto *l = named<QLabel>(parent, name);
    l->setText(text);
    return l;
}

// With an owner, Qt installs the layout on that widget, which must not have a layout yet, since Qt
// refuses a second one. With a null owner the layout floats until addLayout gives it to a parent
// layout. The margin applies to all four sides: 3 becomes 3, 3, 3, 3.
template <class Layout>
Layout *layoutOf(QWidget *owner, const char *name, int spacing, int margin)
{
    auto *l = new Layout(owner);
    l->setObjectName(QLatin1String(name));
    l->setSpacing(spacing);
    l->setContentsMargins(margin, margin, margin, margin);
    return l;
}

// The field is disabled rather than set read-only: the user can neither focus nor edit it, while
// setText from code still works. Code that reads such a field gets back whatever text was last put
// there, including a placeholder such as "-".
QLineEdit *readOnlyEdit(QWidget *parent, const char *name)
{
    auto *e = named<QLineEdit>(parent, name);
    e->setEnabled(false);
    return e;
}

// Sets five columns and no rows; rows have to be set before any cell can be shown.
QTableWidget *ladderTable(QWidget *parent, const char *name)
{
    auto *t = named<QTableWidget>(parent, name);
    t->setColumnCount(5);
    return t;
}

} // namespace

// Expects a non-null panel that has no layout yet. Call it once per panel: a second call would
// create the whole tree again and overwrite the stored pointers, while the first set of widgets
// would live on as children of the panel.
void Ui_BuySellWid::setupUi(QWidget *panel)
{
    // A name the panel already carries is kept; the default is given to an unnamed panel only.
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("BuySellWid"));
    panel->resize(1008, 608);
    panel->setWindowTitle(QStringLiteral("交易"));
    auto *root = layoutOf<QVBoxLayout>(panel, "verticalLayout_bs_root", 0, 0);

    widget_bs_outline = named<QWidget>(panel, "widget_bs_outline");
    root->addWidget(widget_bs_outline);
    auto *outline = layoutOf<QHBoxLayout>(widget_bs_outline, "horizontalLayout_bs_outline", 3, 3);

    // Business trees.
    tabWidget_bs_market = named<QTabWidget>(widget_bs_outline, "tabWidget_bs_market");
    // The market tabs keep a fixed width of 130, so extra width goes to the stack beside them.
    tabWidget_bs_market->setFixedWidth(130);
    tab_bs_market_SHSZ = named<QWidget>(tabWidget_bs_market, "tab_bs_market_SHSZ");
    auto *shsz = layoutOf<QVBoxLayout>(tab_bs_market_SHSZ, "verticalLayout_bs_SHSZ", 0, 0);
    treeWidget_bs_direction_SHSZ = named<QTreeWidget>(tab_bs_market_SHSZ, "treeWidget_bs_direction_SHSZ");
    treeWidget_bs_direction_SHSZ->setHeaderHidden(true);
    shsz->addWidget(treeWidget_bs_direction_SHSZ);
    // This page becomes tab 0 and the HK page tab 1. The margin panel removes the HK page by
    // looking up its widget, not its number, so the order here can change without breaking that.
    tabWidget_bs_market->addTab(tab_bs_market_SHSZ, QStringLiteral("沪深京"));
    tab_bs_market_HK = named<QWidget>(tabWidget_bs_market, "tab_bs_market_HK");
    auto *hk = layoutOf<QVBoxLayout>(tab_bs_market_HK, "verticalLayout_bs_HK", 0, 0);
    treeWidget_bs_direction_HK = named<QTreeWidget>(tab_bs_market_HK, "treeWidget_bs_direction_HK");
    treeWidget_bs_direction_HK->setHeaderHidden(true);
    hk->addWidget(treeWidget_bs_direction_HK);
    tabWidget_bs_market->addTab(tab_bs_market_HK, QStringLiteral("港股通"));
    outline->addWidget(tabWidget_bs_market);

    stackedWidget_bs = named<QStackedWidget>(widget_bs_outline, "stackedWidget_bs");
    // Stretch 1 against the tabs' 0 hands the stack all spare width.
    outline->addWidget(stackedWidget_bs, 1);
    page_bs_content = named<QWidget>(stackedWidget_bs, "page_bs_content");
    // The first page added to a QStackedWidget becomes the current one, so the panel opens on the
    // content page. The additional page comes second and stays hidden until code switches to it.
    stackedWidget_bs->addWidget(page_bs_content);
    page_bs_additional = named<QWidget>(stackedWidget_bs, "page_bs_additional");
    // Kept as a member because vBatchClicked adds its batch widget to this layout and takes it out
    // again when the user goes back.
    verticalLayout_bs_additional = layoutOf<QVBoxLayout>(page_bs_additional, "verticalLayout_bs_additional", 0, 0);
    label_bs_additional_blank = label(page_bs_additional, "label_bs_additional_blank", QStringLiteral("additional"));
    verticalLayout_bs_additional->addWidget(label_bs_additional_blank);
    stackedWidget_bs->addWidget(page_bs_additional);

    auto *contentPage = layoutOf<QVBoxLayout>(page_bs_content, "verticalLayout_bs_contentpage", 0, 0);
    widget_bs_content = named<QWidget>(page_bs_content, "widget_bs_content");
    contentPage->addWidget(widget_bs_content);
    auto *content = layoutOf<QVBoxLayout>(widget_bs_content, "verticalLayout_bs_content", 3, 0);

    widget_bs_content_up = named<QWidget>(widget_bs_content, "widget_bs_content_up");
    content->addWidget(widget_bs_content_up);
    auto *up = layoutOf<QHBoxLayout>(widget_bs_content_up, "horizontalLayout_bs_content_up", 10, 0);

    // ---- input grid
    widget_bs_orderinsert = named<QWidget>(widget_bs_content_up, "widget_bs_orderinsert");
    up->addWidget(widget_bs_orderinsert);
    // Made without layoutOf because a grid needs different horizontal and vertical gaps, 4 and 3,
    // where the helper sets a single spacing.
    gridLayout = new QGridLayout(widget_bs_orderinsert);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(3, 3, 3, 3);
    gridLayout->setHorizontalSpacing(4);
    gridLayout->setVerticalSpacing(3);
    QWidget *g = widget_bs_orderinsert;
    // Counts grid rows. The last addWidget of a line uses row++, so earlier ones on the same line
    // must use plain row. The direction lands on row 0, the security code on row 1, the price on
    // row 4 and the buttons on row 16. A new line inserted in between moves all later ones down by
    // itself.
    int row = 0;

    label_bs_WTFX = label(g, "label_bs_WTFX", QStringLiteral("委托方向:"));
    comboBox_bs_direction = named<QComboBox>(g, "comboBox_bs_direction");
    gridLayout->addWidget(label_bs_WTFX, row, 0);
    gridLayout->addWidget(comboBox_bs_direction, row++, 1);

    label_bs_ZQDM = label(g, "label_bs_ZQDM", QStringLiteral("证券代码:"));
    widget_bs_securityid_name = named<QWidget>(g, "widget_bs_securityid_name");
    horizontalLayout_securityInfo = layoutOf<QHBoxLayout>(widget_bs_securityid_name, "horizontalLayout_securityInfo", 4, 0);
    label_bs_securityname = label(widget_bs_securityid_name, "label_bs_securityname", QString());
    // Names come from the counter: never markup.
    label_bs_securityname->setTextFormat(Qt::PlainText);
    horizontalLayout_securityInfo->addWidget(label_bs_securityname, 1);
    gridLayout->addWidget(label_bs_ZQDM, row, 0);
    // Spans columns 1 and 2, as this line has no unit label in column 2.
    gridLayout->addWidget(widget_bs_securityid_name, row++, 1, 1, 2);

    label_bs_HKtype = label(g, "label_bs_HKtype", QStringLiteral("港股通道:"));
    widget_bs_HKtype = named<QWidget>(g, "widget_bs_HKtype");
    // The two radio buttons sit in a widget of their own. Qt makes radio buttons with the same
    // parent exclude each other, so the channel, quota type and portion choices stay independent
    // only because each group has its own parent. Placing them directly on the grid widget would
    // let one choice clear another.
    auto *hkType = layoutOf<QHBoxLayout>(widget_bs_HKtype, "horizontalLayout_bs_HKtype", 6, 0);
    radioButton_bs_HKtype_SH = named<QRadioButton>(widget_bs_HKtype, "radioButton_bs_HKtype_SH");
    radioButton_bs_HKtype_SH->setText(QStringLiteral("沪港通"));
    radioButton_bs_HKtype_SZ = named<QRadioButton>(widget_bs_HKtype, "radioButton_bs_HKtype_SZ");
    radioButton_bs_HKtype_SZ->setText(QStringLiteral("深港通"));
    hkType->addWidget(radioButton_bs_HKtype_SH);
    hkType->addWidget(radioButton_bs_HKtype_SZ);
    gridLayout->addWidget(label_bs_HKtype, row, 0);
    gridLayout->addWidget(widget_bs_HKtype, row++, 1);

    label_bs_BJFS = label(g, "label_bs_BJFS", QStringLiteral("报价方式:"));
    comboBox_bs_ordertype = named<QComboBox>(g, "comboBox_bs_ordertype");
    gridLayout->addWidget(label_bs_BJFS, row, 0);
    gridLayout->addWidget(comboBox_bs_ordertype, row++, 1);

    // The caption is a placeholder; vDirectionChanged, for one, replaces it with the wording of
    // the chosen batch direction, such as "买入价格:".
    label_bs_WTJG = label(g, "label_bs_WTJG", QStringLiteral("XX价格:"));
    widget_bs_price = named<QWidget>(g, "widget_bs_price");
    auto *price = layoutOf<QHBoxLayout>(widget_bs_price, "horizontalLayout_bs_price", 4, 0);
    doubleSpinBox_bs_price = named<PriceBox>(widget_bs_price, "doubleSpinBox_bs_price");
    doubleSpinBox_bs_price->setRange(0, 999999.99);
    doubleSpinBox_bs_price->setField(QStringLiteral("委托价格"));
    // The editable price and this disabled field share the cell with equal stretch. setupUi hides
    // neither, so with both visible they split the width evenly.
    lineEdit_bs_rationprice = readOnlyEdit(widget_bs_price, "lineEdit_bs_rationprice");
    checkBox_bs_pricefollow = named<QCheckBox>(widget_bs_price, "checkBox_bs_pricefollow");
    checkBox_bs_pricefollow->setText(QStringLiteral("跟随"));
    price->addWidget(doubleSpinBox_bs_price, 1);
    price->addWidget(lineEdit_bs_rationprice, 1);
    price->addWidget(checkBox_bs_pricefollow);
    label_bs_priceunit = label(g, "label_bs_priceunit", QStringLiteral("元"));
    gridLayout->addWidget(label_bs_WTJG, row, 0);
    gridLayout->addWidget(widget_bs_price, row, 1);
    // The row advances here, after the caption, the input and the unit have all been placed on it.
    gridLayout->addWidget(label_bs_priceunit, row++, 2);

    label_bs_TCLX = label(g, "label_bs_TCLX", QStringLiteral("头寸类型:"));
    widget_bs_creditquotatype = named<QWidget>(g, "widget_bs_creditquotatype");
    auto *quota = layoutOf<QHBoxLayout>(widget_bs_creditquotatype, "horizontalLayout_bs_quotatype", 6, 0);
    radioButton_bs_quotatype_Normal = named<QRadioButton>(widget_bs_creditquotatype, "radioButton_bs_quotatype_Normal");
    radioButton_bs_quotatype_Normal->setText(QStringLiteral("普通"));
    radioButton_bs_quotatype_Special = named<QRadioButton>(widget_bs_creditquotatype, "radioButton_bs_quotatype_Special");
    radioButton_bs_quotatype_Special->setText(QStringLiteral("专项"));
    quota->addWidget(radioButton_bs_quotatype_Normal);
    quota->addWidget(radioButton_bs_quotatype_Special);
    gridLayout->addWidget(label_bs_TCLX, row, 0);
    gridLayout->addWidget(widget_bs_creditquotatype, row++, 1);

    label_bs_KYZJ = label(g, "label_bs_KYZJ", QStringLiteral("可用资金:"));
    lineEdit_bs_available = readOnlyEdit(g, "lineEdit_bs_available");
    gridLayout->addWidget(label_bs_KYZJ, row, 0);
    gridLayout->addWidget(lineEdit_bs_available, row++, 1);

    label_bs_SYLD = label(g, "label_bs_SYLD", QStringLiteral("剩余流动:"));
    lineEdit_bs_remainCirculateAsset = readOnlyEdit(g, "lineEdit_bs_remainCirculateAsset");
    gridLayout->addWidget(label_bs_SYLD, row, 0);
    gridLayout->addWidget(lineEdit_bs_remainCirculateAsset, row++, 1);

    label_bs_ZDKM = label(g, "label_bs_ZDKM", QStringLiteral("最大可X:"));
    widget_bs_maxvolume = named<QWidget>(g, "widget_bs_maxvolume");
    auto *maxVolume = layoutOf<QHBoxLayout>(widget_bs_maxvolume, "horizontalLayout_bs_maxvolume", 4, 0);
    // Serves more than one purpose: besides the maximum order volume, the margin panel writes the
    // money owed, the shares to return or the transferable volume here. vAllClicked parses this
    // text back into a number, so what is written must be a plain number or something that may
    // count as zero.
    lineEdit_bs_maxvolume = readOnlyEdit(widget_bs_maxvolume, "lineEdit_bs_maxvolume");
    pushButton_bs_all = named<QPushButton>(widget_bs_maxvolume, "pushButton_bs_all");
    pushButton_bs_all->setText(QStringLiteral("全部"));
    pushButton_bs_all->setFixedWidth(40);
    maxVolume->addWidget(lineEdit_bs_maxvolume, 1);
    maxVolume->addWidget(pushButton_bs_all);
    label_bs_volumeunit1 = label(g, "label_bs_volumeunit1", QStringLiteral("股"));
    gridLayout->addWidget(label_bs_ZDKM, row, 0);
    gridLayout->addWidget(widget_bs_maxvolume, row, 1);
    gridLayout->addWidget(label_bs_volumeunit1, row++, 2);

    widget_bs_portion = named<QWidget>(g, "widget_bs_portion");
    auto *portion = layoutOf<QHBoxLayout>(widget_bs_portion, "horizontalLayout_bs_portion", 4, 0);
    const char *portionNames[4] = {"radioButton_bs_12", "radioButton_bs_13", "radioButton_bs_14", "radioButton_bs_15"};
    const char *portionTexts[4] = {"1/2", "1/3", "1/4", "1/5"};
    // Holds the addresses of the member pointers, so the loop can fill the members themselves. For
    // i = 0 it creates radioButton_bs_12, labels it 1/2 and stores it in the member; i = 3 ends
    // with radioButton_bs_15 and 1/5. The three arrays must keep the same order, or a button would
    // carry another one's fraction.
    QRadioButton **portions[4] = {&radioButton_bs_12, &radioButton_bs_13, &radioButton_bs_14, &radioButton_bs_15};
    for (int i = 0; i < 4; ++i) {
        *portions[i] = named<QRadioButton>(widget_bs_portion, portionNames[i]);
        (*portions[i])->setText(QLatin1String(portionTexts[i]));
        portion->addWidget(*portions[i]);
    }
    // Takes the full width of the grid, columns 0 to 2, as it has neither caption nor unit.
    gridLayout->addWidget(widget_bs_portion, row++, 0, 1, 3);

    label_bs_WTSL = label(g, "label_bs_WTSL", QStringLiteral("xx数量:"));
    spinBox_bs_volume = named<PriceBox>(g, "spinBox_bs_volume");
    // No decimals, as volumes are whole. The upper limit of 999999999 set next stays below the int
    // maximum of 2147483647.
    spinBox_bs_volume->setDecimals(0);
    spinBox_bs_volume->setRange(0, 999999999);
    spinBox_bs_volume->setField(QStringLiteral("委托数量"));
    label_bs_volumeunit2 = label(g, "label_bs_volumeunit2", QStringLiteral("股"));
    gridLayout->addWidget(label_bs_WTSL, row, 0);
    gridLayout->addWidget(spinBox_bs_volume, row, 1);
    gridLayout->addWidget(label_bs_volumeunit2, row++, 2);
    // A line of its own beneath the volume, across all three columns. It starts as "-" and uses up
    // a row number, which is why the next input begins two rows after the volume.
    label_bs_volume_ZHCN = label(g, "label_bs_volume_ZHCN", QStringLiteral("-"));
    gridLayout->addWidget(label_bs_volume_ZHCN, row++, 0, 1, 3);

    label_bs_DBSL = label(g, "label_bs_DBSL", QStringLiteral("单笔数量:"));
    spinBox_bs_singlevolume = named<PriceBox>(g, "spinBox_bs_singlevolume");
    spinBox_bs_singlevolume->setDecimals(0);
    spinBox_bs_singlevolume->setRange(0, 99999999);
    spinBox_bs_singlevolume->setField(QStringLiteral("单笔数量"));
    label_bs_volumeunit4 = label(g, "label_bs_volumeunit4", QStringLiteral("股"));
    gridLayout->addWidget(label_bs_DBSL, row, 0);
    gridLayout->addWidget(spinBox_bs_singlevolume, row, 1);
    gridLayout->addWidget(label_bs_volumeunit4, row++, 2);
    label_bs_singlevolume_ZHCN = label(g, "label_bs_singlevolume_ZHCN", QStringLiteral("-"));
    gridLayout->addWidget(label_bs_singlevolume_ZHCN, row++, 0, 1, 3);

    label_bs_HKJE = label(g, "label_bs_HKJE", QStringLiteral("还款金额:"));
    doubleSpinBox_bs_moneyrepay = named<PriceBox>(g, "doubleSpinBox_bs_moneyrepay");
    doubleSpinBox_bs_moneyrepay->setDecimals(2);
    // The limit of just under 100 billion is far beyond an int, so amounts from this box must stay
    // in a double.
    doubleSpinBox_bs_moneyrepay->setRange(0, 99999999999.99);
    doubleSpinBox_bs_moneyrepay->setField(QStringLiteral("还款金额"));
    label_bs_volumeunit3 = label(g, "label_bs_volumeunit3", QStringLiteral("元"));
    gridLayout->addWidget(label_bs_HKJE, row, 0);
    gridLayout->addWidget(doubleSpinBox_bs_moneyrepay, row, 1);
    gridLayout->addWidget(label_bs_volumeunit3, row++, 2);

    label_bs_FZBH = label(g, "label_bs_FZBH", QStringLiteral("负债编号:"));
    widget_bs_debtID = named<QWidget>(g, "widget_bs_debtID");
    auto *debt = layoutOf<QHBoxLayout>(widget_bs_debtID, "horizontalLayout_bs_debtID", 4, 0);
    // The user cannot type a debt number: the text is set by code. The checkbox beside it decides
    // whether the number counts, and readers of this field also test its length, so that "-" is
    // taken as no debt chosen.
    lineEdit_bs_debtID = readOnlyEdit(widget_bs_debtID, "lineEdit_bs_debtID");
    checkBox_bs_assigndebt = named<QCheckBox>(widget_bs_debtID, "checkBox_bs_assigndebt");
    checkBox_bs_assigndebt->setText(QStringLiteral("指定"));
    debt->addWidget(lineEdit_bs_debtID, 1);
    debt->addWidget(checkBox_bs_assigndebt);
    gridLayout->addWidget(label_bs_FZBH, row, 0);
    gridLayout->addWidget(widget_bs_debtID, row++, 1, 1, 2);

    widget_bs_buttons = named<QWidget>(g, "widget_bs_buttons");
    auto *buttons = layoutOf<QHBoxLayout>(widget_bs_buttons, "horizontalLayout_bs_buttons", 6, 0);
    checkBox_bs_bothmoneyrepay = named<QCheckBox>(widget_bs_buttons, "checkBox_bs_bothmoneyrepay");
    checkBox_bs_bothmoneyrepay->setText(QStringLiteral("一并还款"));
    pushButton_bs_batch = named<QPushButton>(widget_bs_buttons, "pushButton_bs_batch");
    pushButton_bs_batch->setText(QStringLiteral("批量XX"));
    pushButton_bs_reset = named<QPushButton>(widget_bs_buttons, "pushButton_bs_reset");
    pushButton_bs_reset->setText(QStringLiteral("重 填"));
    pushButton_bs_orderinsert = named<QPushButton>(widget_bs_buttons, "pushButton_bs_orderinsert");
    // Placeholder wording that vDirectionChanged overwrites in batch mode, for example with
    // "批量买入".
    pushButton_bs_orderinsert->setText(QStringLiteral("XX下单"));
    pushButton_bs_batch->setMinimumHeight(25);
    pushButton_bs_reset->setMinimumHeight(25);
    pushButton_bs_orderinsert->setMinimumHeight(25);
    buttons->addWidget(checkBox_bs_bothmoneyrepay);
    buttons->addWidget(pushButton_bs_batch);
    // Pushes the reset and order buttons to the right edge, away from the checkbox and the batch
    // button on the left.
    buttons->addStretch(1);
    buttons->addWidget(pushButton_bs_reset);
    buttons->addWidget(pushButton_bs_orderinsert);
    gridLayout->addWidget(widget_bs_buttons, row++, 0, 1, 3);
    // After the buttons row points at an unused row, 17. Giving it the only stretch lets it absorb
    // spare height, so the inputs stay packed at the top instead of spreading apart.
    gridLayout->setRowStretch(row, 1);

    // ---- quote ladder
    widget_bs_marketdata = named<QWidget>(widget_bs_content_up, "widget_bs_marketdata");
    up->addWidget(widget_bs_marketdata);
    // A trailing stretch keeps the grid and the quote tables to the left when the panel is wide.
    up->addStretch(1);
    auto *md = layoutOf<QVBoxLayout>(widget_bs_marketdata, "verticalLayout_bs_marketdata", 2, 0);
    // Created without an owner because widget_bs_marketdata already has the vertical layout md;
    // addLayout below hands this row to it. The labels still need the widget itself as parent, as
    // a layout cannot be the parent of a widget.
    auto *title = layoutOf<QHBoxLayout>(nullptr, "horizontalLayout_md_title", 6, 0);
    label_md_title_securityid = label(widget_bs_marketdata, "label_md_title_securityid", QString());
    label_md_title_securityname = label(widget_bs_marketdata, "label_md_title_securityname", QString());
    label_md_title_updatetime = label(widget_bs_marketdata, "label_md_title_updatetime", QString());
    // Codes and names come from the counter: never markup.
    label_md_title_securityid->setTextFormat(Qt::PlainText);
    label_md_title_securityname->setTextFormat(Qt::PlainText);
    title->addWidget(label_md_title_securityid);
    title->addWidget(label_md_title_securityname);
    title->addStretch(1);
    title->addWidget(label_md_title_updatetime);
    md->addLayout(title);
    // The four tables are stacked in reading order: ask, last price, bid, summary. Giving them the
    // same five columns lets their cells line up if the widths are set alike.
    tableWidget_md_ask = ladderTable(widget_bs_marketdata, "tableWidget_md_ask");
    tableWidget_md_lastprice = ladderTable(widget_bs_marketdata, "tableWidget_md_lastprice");
    tableWidget_md_bid = ladderTable(widget_bs_marketdata, "tableWidget_md_bid");
    tableWidget_md_summary = ladderTable(widget_bs_marketdata, "tableWidget_md_summary");
    md->addWidget(tableWidget_md_ask);
    md->addWidget(tableWidget_md_lastprice);
    md->addWidget(tableWidget_md_bid);
    md->addWidget(tableWidget_md_summary);
    md->addStretch(1);

    // ---- table area
    widget_bs_content_down = named<QWidget>(widget_bs_content, "widget_bs_content_down");
    // The table area takes the spare height, while the input and quote area above keeps the height
    // it asks for.
    content->addWidget(widget_bs_content_down, 1);
    auto *down = layoutOf<QVBoxLayout>(widget_bs_content_down, "verticalLayout_bs_content_down", 0, 0);
    auto *controls = layoutOf<QHBoxLayout>(nullptr, "horizontalLayout_bs_controls", 6, 0);
    // Left empty here but kept as a member, so that switching controls can be inserted ahead of
    // the buttons that follow in the same row.
    horizontalLayout_bs_switch = layoutOf<QHBoxLayout>(nullptr, "horizontalLayout_bs_switch", 0, 0);
    controls->addLayout(horizontalLayout_bs_switch);
    pushButton_bs_hide_1 = named<QPushButton>(widget_bs_content_down, "pushButton_bs_hide_1");
    pushButton_bs_refreshdata = named<QPushButton>(widget_bs_content_down, "pushButton_bs_refreshdata");
    pushButton_bs_refreshdata->setText(QStringLiteral("刷 新"));
    pushButton_bs_refreshdata->setFixedSize(50, 23);
    label_bs_cancelcredittransfer_tip = label(widget_bs_content_down, "label_bs_cancelcredittransfer_tip", QString());
    controls->addWidget(pushButton_bs_hide_1);
    controls->addWidget(pushButton_bs_refreshdata);
    controls->addWidget(label_bs_cancelcredittransfer_tip);
    controls->addStretch(1);
    down->addLayout(controls);
    tableView_bs_allinone = new MyTableView(widget_bs_content_down);
    tableView_bs_allinone->setObjectName(QStringLiteral("tableView_bs_allinone"));
    // Stretch 1 gives the view all height left under the control row.
    down->addWidget(tableView_bs_allinone, 1);

    // Must stay last: Qt searches the panel's existing children for names matching slots of the
    // form on_name_signal, so a widget created after this call would not be connected.
    QMetaObject::connectSlotsByName(panel);
}

} // namespace LOZ_SC_Space

/*
 * Builds the widget tree of the system settings dialog in code and records the controls in a
 * SettingSystemForm, through which other code reaches them. setupUi lays out the frame, creates
 * nine stacked pages and then runs one builder per page; the builders put controls together with
 * small helpers such as named, row and titledGrid. The widgets belong to their Qt parents, ending
 * at the dialog, so the form's pointers are valid only as long as the dialog lives. Nothing is
 * connected here, no combo box is filled and no button is checked.
 */
#include "settings/SettingSystemForm.h"

#include "table/PriceBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// Looks texts up in the translation context "SettingSystemWid", not under the form's class name;
// an entry filed under another context is not found. Without a match the source text itself is
// shown, so the literals below double as lookup keys and default captions. Changing a literal
// therefore also detaches its translation.
QString tr(const char *text)
{
    return QCoreApplication::translate("SettingSystemWid", text);
}

// Creates a widget that its parent will delete and gives it an object name, by which findChild and
// style sheet selectors can address it. The name is read as Latin-1, so it must stay plain ASCII,
// while captions may be Chinese.
template <typename T>
T *named(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// For widgets with setText only, such as labels and buttons. A QGroupBox has setTitle instead,
// which is why group boxes are made with the other overload and titled separately.
template <typename T>
T *named(QWidget *parent, const char *name, const char *text)
{
    T *w = named<T>(parent, name);
    w->setText(tr(text));
    return w;
}

QFrame *line(QWidget *parent, const char *name)
{
    auto *l = named<QFrame>(parent, name);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

// An empty label of fixed width serves as the spacer, because row takes widgets and not layout
// spacing items. Its width adds to the spacing the layout already puts on both sides of it.
QLabel *gap(QWidget *parent, const char *name, int width)
{
    auto *l = named<QLabel>(parent, name);
    l->setFixedWidth(width);
    return l;
}

// The button is exactly as large as its icon, 16 by 16, and flat, so that only the picture shows.
// It gets no explanation text and no click handler here; the builders store the pointer in the
// form for that.
QPushButton *helpButton(QWidget *parent, const char *name)
{
    auto *b = named<QPushButton>(parent, name);
    b->setFlat(true);
    b->setFixedSize(16, 16);
    b->setIcon(QIcon(QStringLiteral(":/image/help.png")));
    b->setIconSize(QSize(16, 16));
    b->setCursor(Qt::WhatsThisCursor);
    return b;
}

// A row: a named widget with a horizontal layout; the widgets given go in
// order and a stretch closes it.
QWidget *row(QWidget *parent, QLayout *into, const char *name, std::initializer_list<QWidget *> widgets,
             bool margins = true)
{
    auto *w = named<QWidget>(parent, name);
    auto *h = new QHBoxLayout(w);
    // Without margins a row can sit inside another row without being indented or made taller a
    // second time.
    if (!margins)
        h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *c : widgets) {
        // Callers create the controls with the page or block as parent, and here they move into
        // the row. That matters for radio buttons: Qt makes those with the same parent exclude
        // each other, so each row becomes a group of its own. Left on the page, checking a button
        // in one row would uncheck the choice made in another.
        c->setParent(w);
        h->addWidget(c);
    }
    // The stretch takes the spare width, so the controls stay together at the left at their own
    // size however wide the dialog gets.
    h->addStretch();
    // With a null layout the row is created but not placed; the caller then puts it into a grid
    // cell or into an outer row.
    if (into)
        into->addWidget(w);
    return w;
}

// A frameless scroll area filling the page; returns the layout of its content.
QVBoxLayout *scrollPage(QWidget *page, const char *areaName, const char *contentName, QWidget **contentOut)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *area = named<QScrollArea>(page, areaName);
    area->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport and scroll only when it needs more room.
    // Without this the content would keep its own size and leave part of a larger page blank.
    area->setWidgetResizable(true);
    auto *content = named<QWidget>(area, contentName);
    content->setAutoFillBackground(true);
    area->setWidget(content);
    grid->addWidget(area);
    *contentOut = content;
    // The constructor installs the layout on the content, which then owns it; callers add rows to
    // it and never delete it.
    return new QVBoxLayout(content);
}

// A content widget filling the page, without scrolling.
QVBoxLayout *plainPage(QWidget *page, const char *contentName, QWidget **contentOut)
{
    // With no scroll area in between, the minimum height of the content passes on to the page and
    // so to the dialog. This suits a page of a few rows; a long one would force the whole dialog
    // to grow.
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *content = named<QWidget>(page, contentName);
    grid->addWidget(content);
    *contentOut = content;
    return new QVBoxLayout(content);
}

// A titled block: the title in the left column, the rows in the right one.
QGridLayout *titledGrid(QWidget *parent, QLayout *into, const char *name, const char *titleName, const char *title)
{
    auto *w = named<QWidget>(parent, name);
    auto *g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    // Aligned to the top, the title stands beside the first row of the block even when several
    // rows follow in column 1.
    g->addWidget(named<QLabel>(w, titleName, title), 0, 0, Qt::AlignTop);
    // The spare width is shared 1 to 99: of 100 extra pixels about one goes to the title and the
    // rest to the rows. The title column thus stays close to the width of its text. Callers have
    // to place their rows in column 1 for this to work.
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 99);
    // Only the grid is returned; a caller that needs the widget around it asks the grid for
    // parentWidget().
    into->addWidget(w);
    return g;
}

// The width is bounded and not fixed: with 150 and 180 the box may adapt to its entries between
// those limits, but a long entry cannot push the rest of the row aside.
QComboBox *sizedCombo(QWidget *parent, const char *name, int min, int max)
{
    auto *c = named<QComboBox>(parent, name);
    c->setMinimumWidth(min);
    c->setMaximumWidth(max);
    return c;
}

// A count: the number box without decimals.
PriceBox *spin(QWidget *parent, const char *name, int lo, int hi, int width)
{
    // PriceBox is used for whole numbers too, with its decimals switched off. No start value is
    // given here, so a caller that wants a certain one has to set it afterwards.
    auto *s = named<PriceBox>(parent, name);
    s->setDecimals(0);
    s->setRange(lo, hi);
    s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    s->setFixedWidth(width);
    return s;
}

// Fills the first page from top to bottom: each row call and each separator is appended to the
// same vertical layout, so the order of the statements is the order on the screen. A control must
// be assigned to the form before the row that lists it, because the list reads the pointer at that
// moment.
void buildMainWindowPage(SettingSystemForm &f, QWidget *page)
{
    QWidget *c = nullptr;
    QVBoxLayout *v = scrollPage(page, "scrollArea_settingsystemwid_mainwindow", "scrollAreaWidgetContents_ss_mw", &c);
    f.checkBox_ss_mw_InsertConfirm = named<QCheckBox>(c, "checkBox_ss_mw_InsertConfirm", "报单弹窗确认");
    f.checkBox_ss_mw_CancelConfirm = named<QCheckBox>(c, "checkBox_ss_mw_CancelConfirm", "撤单弹窗确认");
    // The two confirmation boxes are independent check boxes, so both, one or neither may be set;
    // the 20 pixel gap only separates them to the eye.
    row(c, v, "widget_ss_mw_InsertCancelConfirm",
        {f.checkBox_ss_mw_InsertConfirm, gap(c, "label_ss_mw_blank", 20), f.checkBox_ss_mw_CancelConfirm});
    v->addWidget(line(c, "line_ss_mainwindow1"));

    f.radioButton_ss_mw_PosCost_TPC = named<QRadioButton>(c, "radioButton_ss_mw_PosCost_TPC", "摊薄成本");
    f.radioButton_ss_mw_PosCost_OPC = named<QRadioButton>(c, "radioButton_ss_mw_PosCost_OPC", "开仓成本");
    f.pushButton_ss_mw_PostCost_help = helpButton(c, "pushButton_ss_mw_PostCost_help");
    // This row's two cost choices exclude each other because row gives them a common parent. The
    // help button joins the same row but, as a push button, takes no part in the group.
    row(c, v, "widget_ss_mw_PosCost",
        {named<QLabel>(c, "label_ss_mw_PosCost_title", "成本计算方式"), gap(c, "label_ss_mw_PosCost_blank1", 15),
         f.radioButton_ss_mw_PosCost_TPC, f.radioButton_ss_mw_PosCost_OPC, f.pushButton_ss_mw_PostCost_help});

    f.radioButton_ss_mw_SellOutProfitRate_Display =
        named<QRadioButton>(c, "radioButton_ss_mw_SellOutProfitRate_Display", "清仓显示");
    f.radioButton_ss_mw_SellOutProfitRate_Hide =
        named<QRadioButton>(c, "radioButton_ss_mw_SellOutProfitRate_Hide", "清仓隐藏");
    f.pushButton_ss_mw_SellOutProfitRate_help = helpButton(c, "pushButton_ss_mw_SellOutProfitRate_help");
    // The row widget is stored along with its controls, so that the title, both choices and the
    // help button can be hidden or disabled in one call. Rows whose return value is dropped can be
    // reached only through their object name or a child's parent.
    f.widget_ss_mw_SellOutProfitRate =
        row(c, v, "widget_ss_mw_SellOutProfitRate",
            {named<QLabel>(c, "label_ss_mw_SellOutProfitRate_title", "清仓后盈亏率"),
             gap(c, "label_ss_mw_SellOutProfitRate_blank1", 15), f.radioButton_ss_mw_SellOutProfitRate_Display,
             f.radioButton_ss_mw_SellOutProfitRate_Hide, f.pushButton_ss_mw_SellOutProfitRate_help});

    f.radioButton_ss_mw_CancelAllDir_onlyBS = named<QRadioButton>(c, "radioButton_ss_mw_CancelAllDir_onlyBS", "买卖方向");
    f.radioButton_ss_mw_CancelAllDir_all = named<QRadioButton>(c, "radioButton_ss_mw_CancelAllDir_all", "全部方向");
    f.pushButton_ss_mw_CancelAllDir_help = helpButton(c, "pushButton_ss_mw_CancelAllDir_help");
    // Kept as a whole like the row before it. The choice is between cancelling only buy and sell
    // orders and cancelling orders of all directions, as the captions put it.
    f.widget_ss_mw_CancelAllDir =
        row(c, v, "widget_ss_mw_CancelAllDir",
            {named<QLabel>(c, "label_ss_mw_CancelAllDir_title", "全部撤单范围"),
             gap(c, "label_ss_mw_CancelAllDir_blank1", 15), f.radioButton_ss_mw_CancelAllDir_onlyBS,
             f.radioButton_ss_mw_CancelAllDir_all, f.pushButton_ss_mw_CancelAllDir_help});

    f.radioButton_ss_mw_SelfDeal_on = named<QRadioButton>(c, "radioButton_ss_mw_SelfDeal_on", "自动拒单");
    f.radioButton_ss_mw_SelfDeal_off = named<QRadioButton>(c, "radioButton_ss_mw_SelfDeal_off", "没有限制");
    f.pushButton_ss_mw_SelfDeal_help = helpButton(c, "pushButton_ss_mw_SelfDeal_help");
    // One choice rejects orders that would trade with the user's own, the other sets no limit.
    // Neither is checked by this builder, so the row shows no selection until one is set.
    row(c, v, "widget_ss_mw_SelfDeal",
        {named<QLabel>(c, "label_ss_mw_SelfDeal_title", "自成交单控制"), gap(c, "label_ss_mw_SelfDeal_blank1", 15),
         f.radioButton_ss_mw_SelfDeal_on, f.radioButton_ss_mw_SelfDeal_off, f.pushButton_ss_mw_SelfDeal_help});

    f.radioButton_ss_mw_PosQuota_Normal = named<QRadioButton>(c, "radioButton_ss_mw_PosQuota_Normal", "普通头寸");
    f.radioButton_ss_mw_PosQuota_Special = named<QRadioButton>(c, "radioButton_ss_mw_PosQuota_Special", "专项头寸");
    // There is no help button in this row, but the row is stored, so the choice of the securities
    // lending quota type can be shown or hidden as one.
    f.widget_ss_mw_PosQuota =
        row(c, v, "widget_ss_mw_PosQuota",
            {named<QLabel>(c, "label_ss_mw_PosQuota_title", "融券头寸类型"), gap(c, "label_ss_mw_PosQuota_blank1", 15),
             f.radioButton_ss_mw_PosQuota_Normal, f.radioButton_ss_mw_PosQuota_Special});

    // The box starts empty, as do the other combo boxes of the form. Its entries have to be added
    // before a saved choice can be selected in it.
    f.comboBox_ss_mw_EMDtype = sizedCombo(c, "comboBox_ss_mw_EMDtype", 150, 180);
    f.pushButton_ss_mw_EMDtype_help = helpButton(c, "pushButton_ss_mw_EMDtype_help");
    f.widget_ss_mw_EMD =
        row(c, v, "widget_ss_mw_EMD",
            {named<QLabel>(c, "label_ss_mw_EMD_title", "策略快速行情"), gap(c, "label_ss_mw_EMD_blank1", 15),
             f.comboBox_ss_mw_EMDtype, f.pushButton_ss_mw_EMDtype_help});
    v->addWidget(line(c, "line_ss_mainwindow2"));

    // The trailing blanks in this title and in the others like it widen the left column, so that
    // blocks below each other line up. They belong to the text that is looked up, and a
    // translation entry must contain them too.
    QGridLayout *shid = titledGrid(c, v, "widget_ss_mw_shid", "label_ss_mw_shid_title", "默认股东号     ");
    // The grid already sits on its widget, so parentWidget() gives the box that titledGrid made.
    // The controls are created inside it and then move into their rows.
    QWidget *shidBox = shid->parentWidget();
    f.comboBox_ss_mw_shid_SH = sizedCombo(shidBox, "comboBox_ss_mw_shid_SH", 150, 180);
    f.comboBox_ss_mw_shid_SZ = sizedCombo(shidBox, "comboBox_ss_mw_shid_SZ", 150, 180);
    f.comboBox_ss_mw_shid_BJ = sizedCombo(shidBox, "comboBox_ss_mw_shid_BJ", 150, 180);
    f.pushButton_ss_mw_shid_help = helpButton(shidBox, "pushButton_ss_mw_shid_help");
    // Three rows, one per exchange, go into grid rows 0 to 2. The rows are made with a null layout
    // because a grid needs a cell, which the row helper does not know. One help button in the
    // first row serves all three.
    shid->addWidget(row(shidBox, nullptr, "widget_ss_mw_shid_SH",
                        {named<QLabel>(shidBox, "label_ss_mw_shid_SH_title", "上交所   "), f.comboBox_ss_mw_shid_SH,
                         f.pushButton_ss_mw_shid_help}),
                    0, 1);
    shid->addWidget(row(shidBox, nullptr, "widget_ss_mw_shid_SZ",
                        {named<QLabel>(shidBox, "label_ss_mw_shid_SZ_title", "深交所   "), f.comboBox_ss_mw_shid_SZ}),
                    1, 1);
    shid->addWidget(row(shidBox, nullptr, "widget_ss_mw_shid_BJ",
                        {named<QLabel>(shidBox, "label_ss_mw_shid_BJ_title", "北交所   "), f.comboBox_ss_mw_shid_BJ}),
                    2, 1);

    QGridLayout *hk = titledGrid(c, v, "widget_ss_mw_hk", "label_ss_mw_hk_title", "港股通设置     ");
    // Here the block around the grid is stored, title included, so hiding it removes the whole
    // section and leaves no orphaned caption in the left column.
    f.widget_ss_mw_hk = hk->parentWidget();
    f.comboBox_ss_mw_hk_shsz = sizedCombo(f.widget_ss_mw_hk, "comboBox_ss_mw_hk_shsz", 150, 180);
    f.pushButton_ss_mw_hk_shsz_help = helpButton(f.widget_ss_mw_hk, "pushButton_ss_mw_hk_shsz_help");
    hk->addWidget(row(f.widget_ss_mw_hk, nullptr, "widget_ss_mw_hk_shsz",
                      {named<QLabel>(f.widget_ss_mw_hk, "label_ss_mw_hk_shsz_title", "默认通道 "),
                       f.comboBox_ss_mw_hk_shsz, f.pushButton_ss_mw_hk_shsz_help}),
                  0, 1);
    v->addWidget(line(c, "line_ss_mainwindow3"));

    // This block has three rows: the events that make a sound, the sound itself and its volume.
    // Trade and cancel are check boxes, so a sound can be wanted for both.
    QGridLayout *sound = titledGrid(c, v, "widget_ss_mw_sound", "label_ss_mw_sound_title", "提示音设置     ");
    QWidget *soundBox = sound->parentWidget();
    f.checkBox_ss_mw_sound_type_trade = named<QCheckBox>(soundBox, "checkBox_ss_mw_sound_type_trade", "成交");
    f.checkBox_ss_mw_sound_type_cancel = named<QCheckBox>(soundBox, "checkBox_ss_mw_sound_type_cancel", "撤单");
    sound->addWidget(row(soundBox, nullptr, "widget_ss_mw_sound_type",
                         {named<QLabel>(soundBox, "label_ss_mw_sound_type_title", "提示类型   "),
                          f.checkBox_ss_mw_sound_type_trade, f.checkBox_ss_mw_sound_type_cancel}),
                     0, 1);
    f.comboBox_ss_mw_sound_wav = named<QComboBox>(soundBox, "comboBox_ss_mw_sound_wav");
    // A fixed width keeps the button beside the box in place when entries of different length are
    // loaded.
    f.comboBox_ss_mw_sound_wav->setFixedWidth(120);
    f.pushButton_ss_mw_sound_wav = named<QPushButton>(soundBox, "pushButton_ss_mw_sound_wav", "-");
    f.pushButton_ss_mw_sound_wav->setFlat(true);
    sound->addWidget(row(soundBox, nullptr, "widget_ss_mw_sound_wav",
                         {named<QLabel>(soundBox, "label_ss_mw_sound_wav_title", "提示音效   "),
                          f.comboBox_ss_mw_sound_wav, f.pushButton_ss_mw_sound_wav}),
                     1, 1);
    f.horizontalSlider_ss_mw_sound_volume = named<QSlider>(soundBox, "horizontalSlider_ss_mw_sound_volume");
    // A QSlider made with just a parent is vertical, and named passes only the parent, so the
    // direction has to be set explicitly.
    f.horizontalSlider_ss_mw_sound_volume->setOrientation(Qt::Horizontal);
    f.horizontalSlider_ss_mw_sound_volume->setFixedWidth(200);
    f.horizontalSlider_ss_mw_sound_volume->setRange(0, 100);
    // The start value and the text of the label further down are two separate constants. Nothing
    // here links the slider to the label, so a change to one start value needs the same change to
    // the other.
    f.horizontalSlider_ss_mw_sound_volume->setValue(80);
    f.horizontalSlider_ss_mw_sound_volume->setTickInterval(10);
    // With ticks turned off the interval of 10 draws nothing; it takes effect only if a tick
    // position is chosen.
    f.horizontalSlider_ss_mw_sound_volume->setTickPosition(QSlider::NoTicks);
    f.label_ss_mw_sound_volume = named<QLabel>(soundBox, "label_ss_mw_sound_volume", "80");
    sound->addWidget(row(soundBox, nullptr, "widget_ss_mw_sound_volume",
                         {named<QLabel>(soundBox, "label_ss_mw_sound_volume_title", "音量大小   "),
                          f.horizontalSlider_ss_mw_sound_volume, f.label_ss_mw_sound_volume}),
                     2, 1);

    QGridLayout *scale = titledGrid(c, v, "widget_ss_mw_scalefactor", "label_ss_mw_scalefactor_title", "字体大小值     ");
    QWidget *scaleBox = scale->parentWidget();
    f.horizontalSlider_ss_mw_scalefactor = named<QSlider>(scaleBox, "horizontalSlider_ss_mw_scalefactor");
    f.horizontalSlider_ss_mw_scalefactor->setOrientation(Qt::Horizontal);
    f.horizontalSlider_ss_mw_scalefactor->setFixedWidth(200);
    // The range has to come before the value. A new QSlider ends at 99, so setting 100 first would
    // be cut to 99 and would stay there after the range is widened to 70 to 150.
    f.horizontalSlider_ss_mw_scalefactor->setRange(70, 150);
    // An arrow key moves the scale by 5, for example from 100 to 105; dragging can still stop at
    // the values in between.
    f.horizontalSlider_ss_mw_scalefactor->setSingleStep(5);
    f.horizontalSlider_ss_mw_scalefactor->setValue(100);
    f.horizontalSlider_ss_mw_scalefactor->setTickInterval(10);
    f.horizontalSlider_ss_mw_scalefactor->setTickPosition(QSlider::NoTicks);
    // The slider counts in hundredths: its start value of 100 stands beside "1.00" here, and by
    // the same measure its ends are 0.70 and 1.50.
    f.label_ss_mw_scalefactor_value = named<QLabel>(scaleBox, "label_ss_mw_scalefactor_value", "1.00");
    scale->addWidget(row(scaleBox, nullptr, "widget_ss_mw_scalefactor_fontsize",
                         {named<QLabel>(scaleBox, "label_ss_mw_scalefactor_subtitle", "缩放比例   "),
                          f.horizontalSlider_ss_mw_scalefactor, f.label_ss_mw_scalefactor_value}),
                     0, 1);
    // The closing stretch takes the spare height, so the rows stay packed at the top when the page
    // is taller than its content. It must remain the last item: a row added after it would be
    // pushed to the bottom.
    v->addStretch();
}

// Builds the order entry defaults: three plain rows, then a group for order splitting. The group
// is left nearly empty but is handed out with its layout, so that controls can be added to it
// later.
void buildFlashInsertPage(SettingSystemForm &f, QWidget *page)
{
    QWidget *c = nullptr;
    QVBoxLayout *v = scrollPage(page, "scrollArea_settingsystemwid_FlashInsert_StockCredit",
                                "scrollAreaWidgetContents_ss_fi_sc", &c);
    f.comboBox_ss_fisc_DefaultPrice = named<QComboBox>(c, "comboBox_ss_fisc_DefaultPrice");
    // The box is created beforehand because the form has to keep it, while the title and the gap
    // are made on the spot and are not stored.
    row(c, v, "widget_ss_fisc_DefaultPrice",
        {named<QLabel>(c, "label_ss_fisc_DefaultPrice_title", "默认委托价格"), gap(c, "label_ss_fisc_DefaultPrice_blank1", 15),
         f.comboBox_ss_fisc_DefaultPrice});
    f.checkBox_ss_fisc_EstAmount = named<QCheckBox>(c, "checkBox_ss_fisc_EstAmount", "自动显示\"预估委托金额\"提示框");
    f.pushButton_ss_EstAmount_help = helpButton(c, "pushButton_ss_EstAmount_help");
    row(c, v, "widget_ss_fisc_EstAmount",
        {f.checkBox_ss_fisc_EstAmount, gap(c, "label_ss_fisc_blank2", 10), f.pushButton_ss_EstAmount_help});
    f.checkBox_ss_fisc_EnableInsertAmount =
        named<QCheckBox>(c, "checkBox_ss_fisc_EnableInsertAmount", "启用\"按委托金额报单\"");
    f.comboBox_ss_fisc_InsertAmountUnit = named<QComboBox>(c, "comboBox_ss_fisc_InsertAmountUnit");
    f.pushButton_ss_InsertAmount_help = helpButton(c, "pushButton_ss_InsertAmount_help");
    // The row reads as one sentence: the check box turns on ordering by amount, and the label
    // continues with the default unit chosen in the box. Checking or clearing it does not enable
    // or disable the unit box here.
    row(c, v, "widget_ss_fisc_InsertAmount",
        {f.checkBox_ss_fisc_EnableInsertAmount, named<QLabel>(c, "label_ss_fisc_InsertAmountUnit_title", "且默认金额单位 "),
         f.comboBox_ss_fisc_InsertAmountUnit, gap(c, "label_ss_fisc_blank1", 10), f.pushButton_ss_InsertAmount_help});
    v->addWidget(line(c, "line_ss_FlashInsert1"));
    f.groupBox_ss_fisc_SplitOrderParam = named<QGroupBox>(c, "groupBox_ss_fisc_SplitOrderParam");
    f.groupBox_ss_fisc_SplitOrderParam->setTitle(tr("拆单参数设置（仅用于闪电下单窗口）"));
    // The layout is stored in the form as well as the group, so code that adds split controls can
    // append to it directly. The object name is set by hand since named creates only widgets.
    f.verticalLayout_SplitOrderParam = new QVBoxLayout(f.groupBox_ss_fisc_SplitOrderParam);
    f.verticalLayout_SplitOrderParam->setObjectName(QStringLiteral("verticalLayout_SplitOrderParam"));
    f.verticalLayout_SplitOrderParam->setContentsMargins(0, 5, 0, 0);
    f.label_SplitOrderSetting_blank1 =
        named<QLabel>(f.groupBox_ss_fisc_SplitOrderParam, "label_SplitOrderSetting_blank1", "blank");
    // This label is the first item of the group, and anything appended to the stored layout comes
    // below it. It is kept in the form so that it can be resized or hidden without a search by
    // name.
    f.verticalLayout_SplitOrderParam->addWidget(f.label_SplitOrderSetting_blank1);
    v->addWidget(f.groupBox_ss_fisc_SplitOrderParam);
    v->addStretch();
}

// Builds the split rule for one order type; it runs twice, once for limit and once for market
// orders, with the same layout and separate controls. The flag changes only the object names and
// the title. The page passed in must not have a layout yet, because one is installed on it here.
void buildOptionSplitPage(OptionSplitControls &o, QWidget *page, bool limit)
{
    // The name with "limit" or "market"; the temporary lives to the end of
    // the statement that uses it.
    const auto name = [limit](const char *pattern) {
        // The pattern "widget_ssfi_o_split_%_param" gives "widget_ssfi_o_split_limit_param" or
        // "widget_ssfi_o_split_market_param", so both pages can live in one dialog without sharing
        // names. The lambda returns the changed array by value, not a reference to its local
        // temporary.
        return QByteArray(pattern).replace("%", limit ? "limit" : "market");
    };
// The pointer is good only inside one statement: named turns it into a QString before that ends,
// but a variable holding n(...) would dangle on the next one. The macro is removed at the end of
// the function because it would otherwise rewrite any later call spelled n(.
#define n(pattern) name(pattern).constData()
    auto *container = named<QWidget>(page, n("widget_ssfi_o_split_%_param"));
    (new QVBoxLayout(page))->addWidget(container);
    auto *v = new QVBoxLayout(container);
    o.on = named<QRadioButton>(container, n("radioButton_ssfi_o_split_%_enable_ON"), "开启");
    o.off = named<QRadioButton>(container, n("radioButton_ssfi_o_split_%_enable_OFF"), "关闭");
    // Both captions are complete literals, not a common stem with a suffix, so each can have its
    // own translation.
    auto *title = named<QLabel>(container, n("label_ssfi_o_split_%_enable_title"),
                                limit ? "拆单功能(限价单)" : "拆单功能(市价单)");
    title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The switch stands in a row of its own, which ties the on and off buttons together and keeps
    // them apart from the radio buttons for the order type outside this page.
    row(container, v, n("widget_ssfi_o_split_%_enable"), {title, o.on, o.off});
    // Every count of a split rule must be at least one.
    o.threshold = spin(container, n("spinBox_ssfi_o_split_%_threshold"), 1, 99, 84);
    // The limits from here on have the same bounds as the threshold, 1 to 99. Each box checks only
    // its own range; none is compared with another in this builder.
    o.upper = spin(container, n("spinBox_ssfi_o_split_%_upperlimit"), 1, 99, 84);
    o.lower = spin(container, n("spinBox_ssfi_o_split_%_lowerlimit"), 1, 99, 84);
    o.sleepvol = spin(container, n("spinBox_ssfi_o_split_%_sleepvol"), 1, 99, 84);
    // The pause is the one value with decimals, so it is set up by hand instead of through spin,
    // which would drop them.
    o.interval = named<PriceBox>(container, n("doubleSpinBox_ssfi_o_split_%_interval"));
    o.interval->setRange(0.0, 99.99);
    o.interval->setDecimals(2);
    // The arrows move by whole seconds while two decimals can still be typed: from 0.50 one step
    // up gives 1.50.
    o.interval->setSingleStep(1.0);
    o.interval->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    o.interval->setFixedWidth(70);
    // The three rule rows share one container below the on and off switch, so they form a block
    // that can be found by name and handled apart from the switch.
    auto *detail = named<QWidget>(container, n("widget_ssfi_o_split_%_paramdetail"));
    auto *dv = new QVBoxLayout(detail);
    // The labels around the box complete a sentence. With a threshold of 20 it reads: split
    // automatically when the quantity exceeds 20 contracts.
    row(detail, dv, n("widget_ssfi_o_split_%_param_1"),
        {named<QLabel>(detail, n("label_ssfi_o_split_%_DBWTCG"), "数量超过"), o.threshold,
         named<QLabel>(detail, n("label_ssfi_o_split_%_ZZDCD"), "张自动拆单")});
    // The upper and the lower limit of a single order share one row. The label without text
    // between them acts as a separator whose width comes from the layout and not from a number.
    row(detail, dv, n("widget_ssfi_o_split_%_param_2"),
        {named<QLabel>(detail, n("label_ssfi_o_split_%_DBSX"), "单笔上限"), o.upper,
         named<QLabel>(detail, n("label_ssfi_o_split_%_DBSXZ"), "张"), named<QLabel>(detail, n("label_ssfi_o_split_%_blank1")),
         named<QLabel>(detail, n("label_ssfi_o_split_%_DBXX"), "单笔下限"), o.lower,
         named<QLabel>(detail, n("label_ssfi_o_split_%_DBXXZ"), "张")});
    // Reads as a pause rule: with 3 and 0.50 it says that after 3 orders have been sent, sending
    // stops for 0.50 seconds. The count is therefore in orders, while the limits above are in
    // contracts.
    row(detail, dv, n("widget_ssfi_o_split_%_param_3"),
        {named<QLabel>(detail, n("label_ssfi_o_split_%_SCWT"), "送出委托"), o.sleepvol,
         named<QLabel>(detail, n("label_ssfi_o_split_%_SCWTBTZ"), "笔停止"), o.interval,
         named<QLabel>(detail, n("label_ssfi_o_split_%_SCWTBTZM"), "秒")});
    v->addWidget(detail);
#undef n
}

// Builds the option page in three parts divided by lines: default price and quantity, the split
// rules, and the default price type per exchange. The split controls go into two separate
// structures of the form, one per order type, so the same field names serve both.
void buildOptionPage(SettingSystemForm &f, QWidget *page)
{
    QWidget *c = nullptr;
    QVBoxLayout *v = scrollPage(page, "scrollArea_settingsystemwid_FlashInsert_SOption", "scrollAreaWidgetContents", &c);
    auto *pv = named<QWidget>(c, "widget_ss_fio_DefaultPriceVolume");
    auto *pvl = new QVBoxLayout(pv);
    f.comboBox_ss_fio_DefaultPrice = named<QComboBox>(pv, "comboBox_ss_fio_DefaultPrice");
    row(pv, pvl, "widget_ss_fio_DefaultPrice",
        {named<QLabel>(pv, "label_ss_fio_DefaultPrice_title", "默认委托价格"), gap(pv, "label_ss_fio_DefaultPrice_blank1", 15),
         f.comboBox_ss_fio_DefaultPrice});
    // The lower bound is 0 here, unlike the split counts, so the default quantity can be zero.
    f.spinBox_ss_fio_DefaultVolume = spin(pv, "spinBox_ss_fio_DefaultVolume", 0, 99, 70);
    row(pv, pvl, "widget_ss_fio_DefaultVolume",
        {named<QLabel>(pv, "label_ss_fio_DefaultVolume_2", "默认委托数量"), gap(pv, "label_ss_fio_DefaultVolume", 15),
         f.spinBox_ss_fio_DefaultVolume, named<QLabel>(pv, "label_ss_fio_DefaultVolumeUnit", "张")});
    v->addWidget(pv);
    v->addWidget(line(c, "line_ssfi_SOption1"));

    auto *splitBox = named<QWidget>(c, "widget_ssfi_o_split");
    auto *group = named<QGroupBox>(splitBox, "groupBox_ssfi_o_split");
    group->setTitle(tr("拆单参数设置"));
    (new QVBoxLayout(splitBox))->addWidget(group);
    auto *gv = new QVBoxLayout(group);
    // These two buttons choose the order type whose split rule is shown. They are not connected to
    // the stacked widget here; the pages below follow the same order, limit first, so a button's
    // position matches its page index.
    f.radioButton_ssfi_o_ordertype_limit = named<QRadioButton>(group, "radioButton_ssfi_o_ordertype_limit", "限价");
    f.radioButton_ssfi_o_ordertype_market = named<QRadioButton>(group, "radioButton_ssfi_o_ordertype_market", "市价");
    row(group, gv, "widget_ssfi_o_split_ordertype",
        {named<QLabel>(group, "label_ssfi_o_split_ordertype_title", "价格类型"), f.radioButton_ssfi_o_ordertype_limit,
         f.radioButton_ssfi_o_ordertype_market});
    f.stackedWidget_ssfi_o_split = named<QStackedWidget>(group, "stackedWidget_ssfi_o_split");
    auto *limitPage = named<QWidget>(f.stackedWidget_ssfi_o_split, "page_ssfi_o_split_limit_param");
    auto *marketPage = named<QWidget>(f.stackedWidget_ssfi_o_split, "page_ssfi_o_split_market_param");
    // Each call fills a different structure and a different page. Passing the same structure twice
    // would overwrite its pointers and leave the first page's controls unreachable through the
    // form.
    buildOptionSplitPage(f.optionLimit, limitPage, true);
    buildOptionSplitPage(f.optionMarket, marketPage, false);
    // The order of these two calls fixes the indices: 0 is the limit page and 1 the market page.
    // Code that switches pages by number depends on it.
    f.stackedWidget_ssfi_o_split->addWidget(limitPage);
    f.stackedWidget_ssfi_o_split->addWidget(marketPage);
    f.stackedWidget_ssfi_o_split->setCurrentIndex(0);
    gv->addWidget(f.stackedWidget_ssfi_o_split);
    v->addWidget(splitBox);
    v->addWidget(line(c, "line_ssfi_SOption2"));

    auto *dpt = named<QGroupBox>(c, "groupBox_ssfi_o_defaultpricetype");
    dpt->setTitle(tr("默认价格类型"));
    auto *dv = new QVBoxLayout(dpt);
    // Creates the block of one exchange with a limit and a market row. The nine leading parameters
    // are all strings, so the compiler does not notice two that are swapped: a mix-up would show
    // only as a wrong caption or object name. The last two say where the form keeps the new boxes.
    // The references it captures are local, so it must not be stored beyond this function.
    const auto exchange = [&](const char *name, const char *title, const char *titleName, const char *limitRow,
                              const char *limitTitle, const char *limitBox, const char *marketRow,
                              const char *marketTitle, const char *marketBox, QComboBox **limitOut,
                              QComboBox **marketOut) {
        auto *w = named<QWidget>(dpt, name);
        auto *g = new QGridLayout(w);
        g->addWidget(named<QLabel>(w, titleName, title), 0, 0);
        *limitOut = named<QComboBox>(w, limitBox);
        *marketOut = named<QComboBox>(w, marketBox);
        // The exchange title takes cell (0, 0), the limit row (0, 1) and the market row (1, 1), so
        // the two rows stand below each other beside the title. The boxes were written to the form
        // before this point, as the rows read them from there.
        g->addWidget(row(w, nullptr, limitRow, {named<QLabel>(w, limitTitle, "限价类型"), *limitOut}), 0, 1);
        g->addWidget(row(w, nullptr, marketRow, {named<QLabel>(w, marketTitle, "市价类型"), *marketOut}), 1, 1);
        dv->addWidget(w);
    };
    // Shanghai comes first and Shenzhen second, since the lambda appends each finished block to
    // the group's layout. A further exchange needs one more call and two more members in the form.
    exchange("widget_ssfi_o_defaultpricetype_SH", "上交所", "label_ssfi_o_dpt_SH_title", "widget_ssfi_o_dpt_SH_limitprice",
             "label_ssfi_o_dpt_SH_limitprice_title", "comboBox_ssfi_o_dpt_SH_limitprice",
             "widget_ssfi_o_dpt_SH_marketprice", "label_ssfi_o_dpt_SH_marketprice_title",
             "comboBox_ssfi_o_dpt_SH_marketprice", &f.comboBox_ssfi_o_dpt_SH_limitprice,
             &f.comboBox_ssfi_o_dpt_SH_marketprice);
    exchange("widget_ssfi_o_defaultpricetype_SZ", "深交所", "label_ssfi_o_dpt_SZ_title", "widget_ssfi_o_dpt_SZ_limitprice",
             "label_ssfi_o_dpt_SZ_limitprice_title", "comboBox_ssfi_o_dpt_SZ_limitprice",
             "widget_ssfi_o_dpt_SZ_marketprice", "label_ssfi_o_dpt_SZ_marketprice_title",
             "comboBox_ssfi_o_dpt_SZ_marketprice", &f.comboBox_ssfi_o_dpt_SZ_limitprice,
             &f.comboBox_ssfi_o_dpt_SZ_marketprice);
    v->addWidget(dpt);
    v->addStretch();
}

// Has only three short rows and so uses a page without scrolling. Its default price box is
// separate from those of the flash order and option pages: each entry window keeps its own
// default.
void buildClassicInsertPage(SettingSystemForm &f, QWidget *page)
{
    QWidget *c = nullptr;
    QVBoxLayout *v = plainPage(page, "widget_settingsystemwid_ClassicInsert_StockCredit", &c);
    f.comboBox_ss_cisc_DefaultPrice = named<QComboBox>(c, "comboBox_ss_cisc_DefaultPrice");
    row(c, v, "widget_ss_cisc_DefaultPrice",
        {named<QLabel>(c, "label_ss_cisc_DefaultPrice_title", "默认委托价格"), gap(c, "label_ss_cisc_DefaultPrice_blank1", 15),
         f.comboBox_ss_cisc_DefaultPrice});
    f.checkBox_ss_cisc_ClearAfterOrder = named<QCheckBox>(c, "checkBox_ss_cisc_ClearAfterOrder", "报单后清空界面");
    // A single check box gets a row too: the row gives it the same left margin as its neighbours
    // and an object name for the line as a whole.
    row(c, v, "widget_ss_cisc_ClearAfterOrder", {f.checkBox_ss_cisc_ClearAfterOrder});
    f.checkBox_ss_cisc_RecoverSecIDAfterSwitch =
        named<QCheckBox>(c, "checkBox_ss_cisc_RecoverSecIDAfterSwitch", "切换买卖时保留证券代码");
    row(c, v, "widget_ss_cisc_RecoverSecIDAfterSwitch", {f.checkBox_ss_cisc_RecoverSecIDAfterSwitch});
    v->addStretch();
}

// Lays out the settings for quick task creation as a title with three rows: whether the area is
// shown, the initial direction and the share of the quantity. Each row pairs a caption with an
// inner row that holds the actual controls.
void buildAlgorithmPage(SettingSystemForm &f, QWidget *page)
{
    QWidget *c = nullptr;
    QVBoxLayout *v = scrollPage(page, "scrollArea_settingsystemwid_Algorightm_StockCredit",
                                "scrollAreaWidgetContents_ss_algo", &c);
    auto *region = named<QWidget>(c, "widget_ss_algo_QuickCreate_region");
    auto *g = new QGridLayout(region);
    g->addWidget(named<QLabel>(region, "label_ss_algo_QuickCreate", "快速创建任务  "), 0, 0, Qt::AlignTop);
    // The same 1 to 99 split as in titledGrid; the grid is made by hand here and keeps its default
    // margins, which titledGrid would set to zero.
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 99);
    f.radioButton_ss_algo_quickcreate_on = named<QRadioButton>(region, "radioButton_ss_algo_quickcreate_on", "显示");
    f.radioButton_ss_algo_quickcreate_off = named<QRadioButton>(region, "radioButton_ss_algo_quickcreate_off", "隐藏");
    f.pushButton_ss_algo_quickcreate_onoff_help = helpButton(region, "pushButton_ss_algo_quickcreate_onoff_help");
    // The inner row call is evaluated first and its result is handed to the outer row as one
    // widget. The inner one drops its margins, so the buttons stay level with the caption.
    g->addWidget(row(region, nullptr, "widget_ss_algo_quickcreate_onoff",
                     {named<QLabel>(region, "label_ss_algo_quickcreate_onoff", "功能区域 "),
                      row(region, nullptr, "widget_ss_algo_quickcreate_radiobtns",
                          {f.radioButton_ss_algo_quickcreate_on, f.radioButton_ss_algo_quickcreate_off,
                           f.pushButton_ss_algo_quickcreate_onoff_help},
                          false)}),
                 0, 1);
    f.radioButton_ss_algo_quickcreate_direction_buy =
        named<QRadioButton>(region, "radioButton_ss_algo_quickcreate_direction_buy", "买入");
    f.radioButton_ss_algo_quickcreate_direction_sell =
        named<QRadioButton>(region, "radioButton_ss_algo_quickcreate_direction_sell", "卖出");
    // Buy and sell sit in an inner row of their own, so picking a direction leaves the show and
    // hide choice above untouched, although all four buttons were created with the same parent.
    g->addWidget(row(region, nullptr, "widget_ss_algo_quickcreate_direction",
                     {named<QLabel>(region, "label_ss_algo_quickcreate_direction", "初始方向 "),
                      row(region, nullptr, "widget_ss_algo_quickcreate_direction_radiobtns",
                          {f.radioButton_ss_algo_quickcreate_direction_buy,
                           f.radioButton_ss_algo_quickcreate_direction_sell},
                          false)}),
                 1, 1);
    // Set up without spin because that helper fixes the width, while this box has only a minimum
    // and may grow. The value is a percentage from 0 to 100, and the unit is a label beside the
    // box, not part of its text.
    f.spinBox_ss_algo_quickcreate_volumeproportion =
        named<PriceBox>(region, "spinBox_ss_algo_quickcreate_volumeproportion");
    f.spinBox_ss_algo_quickcreate_volumeproportion->setDecimals(0);
    f.spinBox_ss_algo_quickcreate_volumeproportion->setRange(0, 100);
    // The value is typed; the arrows do not step it.
    f.spinBox_ss_algo_quickcreate_volumeproportion->setSingleStep(0);
    f.spinBox_ss_algo_quickcreate_volumeproportion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    f.spinBox_ss_algo_quickcreate_volumeproportion->setMinimumWidth(80);
    f.pushButton_ss_algo_quickcreate_volumeproportion_help =
        helpButton(region, "pushButton_ss_algo_quickcreate_volumeproportion_help");
    g->addWidget(row(region, nullptr, "widget_ss_algo_quickcreate_volumeproportion",
                     {named<QLabel>(region, "label_ss_mw_algo_quickcreate_volumeproportion", "数量比例 "),
                      row(region, nullptr, "widget_ss_algo_quickcreate_volumeproportion_value",
                          {f.spinBox_ss_algo_quickcreate_volumeproportion,
                           named<QLabel>(region, "label_ss_algo_quickcreate_volumeproportion_unit", "%"),
                           f.pushButton_ss_algo_quickcreate_volumeproportion_help},
                          false)}),
                 2, 1);
    v->addWidget(region);
    v->addWidget(line(c, "line_ss_algo_1"));
    v->addStretch();
}

// Holds the defaults for conditional tasks: automatic start, the price adjustment and how the
// condition expression is formed. The last two are choices among three, each in a row of its own.
void buildCompCondPage(SettingSystemForm &f, QWidget *page)
{
    QWidget *c = nullptr;
    QVBoxLayout *v = scrollPage(page, "scrollArea_settingsystemwid_CompCond_StockCredit", "scrollAreaWidgetContents_ss_cc", &c);
    f.checkBox_ss_cc_AutoStart = named<QCheckBox>(c, "checkBox_ss_cc_AutoStart", "生成任务后自动启动");
    row(c, v, "widget_ss_cc_AutoStart", {f.checkBox_ss_cc_AutoStart});
    f.radioButton_ss_cc_AdjustType_None = named<QRadioButton>(c, "radioButton_ss_cc_AdjustType_None", "不复权");
    f.radioButton_ss_cc_AdjustType_Past = named<QRadioButton>(c, "radioButton_ss_cc_AdjustType_Past", "前复权");
    f.radioButton_ss_cc_AdjustType_Future = named<QRadioButton>(c, "radioButton_ss_cc_AdjustType_Future", "后复权");
    f.pushButton_ss_cc_AdjustType_help = helpButton(c, "pushButton_ss_cc_AdjustType_help");
    // No adjustment, backward and forward adjustment of prices exclude one another through their
    // common row. The stored buttons carry no numeric ids, so reading the choice means asking each
    // button in turn.
    row(c, v, "widget_ss_cc_AdjustType",
        {named<QLabel>(c, "label_ss_cc_AdjustType_title", "价格复权类型"), gap(c, "label_ss_ss_AdjustType_blank1", 15),
         f.radioButton_ss_cc_AdjustType_None, f.radioButton_ss_cc_AdjustType_Past, f.radioButton_ss_cc_AdjustType_Future,
         f.pushButton_ss_cc_AdjustType_help},
        false);
    f.radioButton_ss_cc_Expression_Manual = named<QRadioButton>(c, "radioButton_ss_cc_Expression_Manual", "手动输入");
    f.radioButton_ss_cc_Expression_Auto_AND = named<QRadioButton>(c, "radioButton_ss_cc_Expression_Auto_AND", "自动更新:且");
    f.radioButton_ss_cc_Expression_Auto_OR = named<QRadioButton>(c, "radioButton_ss_cc_Expression_Auto_OR", "自动更新:或");
    f.pushButton_ss_cc_Expression_help = helpButton(c, "pushButton_ss_cc_Expression_help");
    // The choice is between typing the expression and having it updated automatically with AND or
    // with OR. The kind of joining is thus part of the same three-way choice and not a second
    // setting that could contradict it.
    row(c, v, "widget_ss_cc_Expression",
        {named<QLabel>(c, "label_ss_cc_Expression_title", "条件运算式  "), gap(c, "label_ss_cc_Expression_blank1", 15),
         f.radioButton_ss_cc_Expression_Manual, f.radioButton_ss_cc_Expression_Auto_AND,
         f.radioButton_ss_cc_Expression_Auto_OR, f.pushButton_ss_cc_Expression_help},
        false);
    v->addStretch();
}

// Covers scheduled orders: when tasks start by themselves, what happens to a time already past and
// how fast orders are sent. The speed group nests a row inside a row so that its parameter part
// can be handled separately from its switch.
void buildSchedOrdPage(SettingSystemForm &f, QWidget *page)
{
    QWidget *c = nullptr;
    QVBoxLayout *v = scrollPage(page, "scrollArea_settingsystemwid_SchedOrd_StockCredit",
                                "scrollAreaWidgetContents_ss_schedord", &c);
    // There are two start settings because tasks arise in two ways: singly from the window, or in
    // a batch from an imported file. Each can be on without the other.
    f.checkBox_ss_schedord_AutoStart_uigenerate =
        named<QCheckBox>(c, "checkBox_ss_schedord_AutoStart_uigenerate", "点击\"定时买卖\"，单个任务创建后自动启动");
    row(c, v, "widget_ss_schedord_AutoStart_uigenerate", {f.checkBox_ss_schedord_AutoStart_uigenerate});
    f.checkBox_ss_schedord_AutoStart_import =
        named<QCheckBox>(c, "checkBox_ss_schedord_AutoStart_import", "从本地文件导入，批量任务创建后自动启动");
    row(c, v, "widget_ss_schedord_AutoStart_import", {f.checkBox_ss_schedord_AutoStart_import});
    f.radioButton_ss_schedord_CheckTime_SendOrder =
        named<QRadioButton>(c, "radioButton_ss_schedord_CheckTime_SendOrder", "立即报单");
    f.radioButton_ss_schedord_CheckTime_Fail = named<QRadioButton>(c, "radioButton_ss_schedord_CheckTime_Fail", "不再报单");
    f.pushButton_ss_schedord_CheckTime_help = helpButton(c, "pushButton_ss_schedord_CheckTime_help");
    // Applies when a task is started after its set time: the order is either sent at once or not
    // sent any more. This builder picks neither as the default.
    row(c, v, "widget_ss_schedord_CheckTimeWhenStart",
        {named<QLabel>(c, "label_ss_schedord_CheckTime_title", "启动时设定时间已过期"),
         gap(c, "label_ss_schedord_CheckTime_blank", 15), f.radioButton_ss_schedord_CheckTime_SendOrder,
         f.radioButton_ss_schedord_CheckTime_Fail, f.pushButton_ss_schedord_CheckTime_help},
        false);

    auto *flow = named<QWidget>(c, "widget_ss_schedord_FlowRateControl");
    auto *group = named<QGroupBox>(flow, "groupBox_ss_schedord_FlowRateControl");
    group->setTitle(tr("定时单发送速度控制"));
    (new QVBoxLayout(flow))->addWidget(group);
    auto *gv = new QVBoxLayout(group);
    f.checkBox_ss_schedord_FlowRateControl_Enable =
        named<QCheckBox>(group, "checkBox_ss_schedord_FlowRateControl_Enable", "启用报单速度控制");
    f.pushButton_ss_schedord_FlowRateControl_help = helpButton(group, "pushButton_ss_schedord_FlowRateControl_help");
    // The switch has its own row above the parameters, so disabling the parameter row does not
    // disable the box that turns it back on.
    row(group, gv, "widget_ss_schedord_FlowRateControl_Enable",
        {f.checkBox_ss_schedord_FlowRateControl_Enable, f.pushButton_ss_schedord_FlowRateControl_help});
    f.radioButton_ss_schedord_FlowRateControl_Param_Counter =
        named<QRadioButton>(group, "radioButton_ss_schedord_FlowRateControl_Param_Counter", "后台:每秒x笔");
    f.radioButton_ss_schedord_FlowRateControl_Param_CustomValue =
        named<QRadioButton>(group, "radioButton_ss_schedord_FlowRateControl_Param_CustomValue", "自定:每秒");
    f.spinBox_ss_schedord_FlowRateControl_Param_CustomValue =
        named<PriceBox>(group, "spinBox_ss_schedord_FlowRateControl_Param_CustomValue");
    f.spinBox_ss_schedord_FlowRateControl_Param_CustomValue->setDecimals(0);
    // The lowest custom rate is 1 order per second, so a rate of zero, which would never send
    // anything, cannot be entered.
    f.spinBox_ss_schedord_FlowRateControl_Param_CustomValue->setRange(1, 9999);
    f.spinBox_ss_schedord_FlowRateControl_Param_CustomValue->setValue(5);
    // Without arrow buttons the box is narrow enough to read as part of the phrase around it.
    f.spinBox_ss_schedord_FlowRateControl_Param_CustomValue->setButtonSymbols(QAbstractSpinBox::NoButtons);
    f.spinBox_ss_schedord_FlowRateControl_Param_CustomValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Made with a null layout because it becomes a member of the next row. The two rate sources
    // must have this common parent to exclude each other; the number box belongs to the second one
    // only by its position.
    QWidget *choices = row(group, nullptr, "widget_ss_schedord_FlowRateControl_Param_cb",
                           {f.radioButton_ss_schedord_FlowRateControl_Param_Counter,
                            gap(group, "label_ss_schedord_FlowRateControl_blank_2", 15),
                            f.radioButton_ss_schedord_FlowRateControl_Param_CustomValue,
                            f.spinBox_ss_schedord_FlowRateControl_Param_CustomValue,
                            named<QLabel>(group, "label_ss_schedord_FlowRateControl_Param_unit", "笔")},
                           false);
    // With no spacing the button text, the number and the unit close up into one phrase, such as
    // "custom: 5 orders per second". The gap label keeps its fixed 15 pixels and is then what
    // separates the two choices.
    choices->layout()->setSpacing(0);
    // Stored so that the title and both rate choices can be enabled or hidden together, for
    // instance to follow the switch above; that link is not made here.
    f.widget_ss_schedord_FlowRateControl_Param =
        row(group, gv, "widget_ss_schedord_FlowRateControl_Param",
            {named<QLabel>(group, "label_ss_schedord_FlowRateControl_Param_title", "报单发送速度"),
             gap(group, "label_ss_schedord_FlowRateControl_blank", 15), choices});
    v->addWidget(flow);
    v->addStretch();
}

// Holds two choices for iceberg tasks: whether a new one runs at once or starts paused, and when
// it counts as finished.
void buildIcebergPage(SettingSystemForm &f, QWidget *page)
{
    QWidget *c = nullptr;
    QVBoxLayout *v = scrollPage(page, "scrollArea_settingsystemwid_Iceberg_StockCredit",
                                "scrollAreaWidgetContents_ss_iceberg", &c);
    f.radioButton_ss_iceberg_InitStatus_Start = named<QRadioButton>(c, "radioButton_ss_iceberg_InitStatus_Start", "立即启动");
    f.radioButton_ss_iceberg_InitStatus_Pause = named<QRadioButton>(c, "radioButton_ss_iceberg_InitStatus_Pause", "暂停状态");
    row(c, v, "widget_ss_iceberg_InitStatus",
        {named<QLabel>(c, "label_ss_iceberg_InitStatus_title", "任务初始状态"), gap(c, "label_ss_iceberg_InitStatus_blank", 15),
         f.radioButton_ss_iceberg_InitStatus_Start, f.radioButton_ss_iceberg_InitStatus_Pause},
        false);
    f.radioButton_ss_iceberg_Complete_AllTraded =
        named<QRadioButton>(c, "radioButton_ss_iceberg_Complete_AllTraded", "全部成交");
    f.radioButton_ss_iceberg_Complete_VolRemain =
        named<QRadioButton>(c, "radioButton_ss_iceberg_Complete_VolRemain", "剩余零股");
    f.pushButton_ss_iceberg_Complete_help = helpButton(c, "pushButton_ss_iceberg_Complete_help");
    // A task is complete either when everything has traded or already when only an odd remainder
    // is left. The second choice lets a task end although part of its quantity was never traded.
    row(c, v, "widget_ss_iceberg_Complete",
        {named<QLabel>(c, "label_ss_iceberg_Complete_title", "判断任务完成"), gap(c, "label_ss_iceberg_Complete_blank", 15),
         f.radioButton_ss_iceberg_Complete_AllTraded, f.radioButton_ss_iceberg_Complete_VolRemain,
         f.pushButton_ss_iceberg_Complete_help},
        false);
    v->addStretch();
}

// Collects the settings that concern the program as a whole. Like the classic order page it is
// short and does not scroll, so further rows add to the minimum height of the dialog.
void buildGeneralPage(SettingSystemForm &f, QWidget *page)
{
    QWidget *c = nullptr;
    QVBoxLayout *v = plainPage(page, "widget_settingsystemwid_general", &c);
    f.comboBox_settingsystemwid_overtime = named<QComboBox>(c, "comboBox_settingsystemwid_overtime");
    row(c, v, "widget_settingsystemwid_autolock",
        {named<QLabel>(c, "label_settingsystemwid_autolock_title", "自动锁屏间隔时间"), f.comboBox_settingsystemwid_overtime});
    f.checkBox_settingsystemwid_debug = named<QCheckBox>(c, "checkBox_settingsystemwid_debug", "详细日志模式");
    row(c, v, "widget_settingsystemwid_debug", {f.checkBox_settingsystemwid_debug});
    f.checkBox_settingsystemwid_autoupdate_post =
        named<QCheckBox>(c, "checkBox_settingsystemwid_autoupdate_post", "自动检查版本更新");
    row(c, v, "widget_settingsystemwid_autoupdate", {f.checkBox_settingsystemwid_autoupdate_post});
    f.checkBox_settingsystemwid_DisableTrade =
        named<QCheckBox>(c, "checkBox_settingsystemwid_DisableTrade", "监控版(禁用交易权限)");
    row(c, v, "widget_settingsystemwid_DisableTrade", {f.checkBox_settingsystemwid_DisableTrade});
    f.checkBox_settingsystemwid_MultiNodeConfirm =
        named<QCheckBox>(c, "checkBox_settingsystemwid_MultiNodeConfirm", "多节点登录弹窗确认");
    row(c, v, "widget_settingsystemwid_MultiNodeConfirm", {f.checkBox_settingsystemwid_MultiNodeConfirm});
    v->addStretch();
}

// Gives confirm and cancel one size, 75 by 23. The reset button is a different widget class and
// repeats those numbers, so a change of size has to be made in both places.
QPushButton *frameButton(QWidget *parent, const char *name, const char *text)
{
    auto *b = named<QPushButton>(parent, name, text);
    b->setFixedSize(75, 23);
    return b;
}

} // namespace

// Fills both the dialog and the form's members, and must run before any of them is used. It is
// meant for a dialog without a layout: Qt refuses a second one, and a repeated call would also
// leave the form pointing at the new widgets only. The frame is built first, then the pages, then
// the bottom buttons.
void SettingSystemForm::setupUi(QWidget *dialog)
{
    dialog->setObjectName(QStringLiteral("SettingSystemWid"));
    dialog->setWindowTitle(tr("SettingSystemWid"));
    auto *grid = new QGridLayout(dialog);
    grid->setObjectName(QStringLiteral("gridLayout_7"));
    grid->setSpacing(6);
    grid->setContentsMargins(10, 10, 10, 10);
    auto *outline = named<QWidget>(dialog, "widget_settingsystemwid_outline");
    grid->addWidget(outline);
    auto *outlineLayout = new QVBoxLayout(outline);
    outlineLayout->setSpacing(7);
    outlineLayout->setContentsMargins(0, 0, 0, 0);

    auto *listContents = named<QWidget>(outline, "widget_settingsystemwid_list_contents");
    auto *h = new QHBoxLayout(listContents);
    h->setSpacing(8);
    h->setContentsMargins(0, 0, 0, 0);
    auto *list = named<QWidget>(listContents, "widget_settingsystemwid_list");
    // The list keeps its 192 pixels, so when the dialog is widened the page area beside it takes
    // the extra width.
    list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    list->setFixedWidth(192);
    auto *lv = new QVBoxLayout(list);
    lv->setSpacing(0);
    // The one pixel at the bottom is repeated in the layout of the page area, which keeps the
    // lower edges of the list and the pages level.
    lv->setContentsMargins(0, 0, 0, 1);
    // The table gets no model and no link to the stacked widget here. Whoever fills it has to map
    // its rows to the page indices set below.
    tableView_settingsystemwid_list = named<QTableView>(list, "tableView_settingsystemwid_list");
    lv->addWidget(tableView_settingsystemwid_list);
    h->addWidget(list);
    auto *contents = named<QWidget>(listContents, "widget_settingsystemwid_contents");
    auto *cv = new QHBoxLayout(contents);
    cv->setSpacing(0);
    cv->setContentsMargins(0, 0, 0, 1);
    stackedWidget_settingsystemwid_contents = named<QStackedWidget>(contents, "stackedWidget_settingsystemwid_contents");
    cv->addWidget(stackedWidget_settingsystemwid_contents);
    h->addWidget(contents);
    outlineLayout->addWidget(listContents);

    // The position in this table is the page's index in the stacked widget and in the pages array,
    // and the builder calls below use the same order. A page inserted in the middle shifts all
    // later ones, including the number given to setCurrentIndex at the end.
    const char *const pageNames[9] = {
        "page_settingsystemwid_mainwindow",          "page_settingsystemwid_FlashInsert_StockCredit",
        "page_settingsystemwid_FlashInsert_SOption", "page_settingsystemwid_ClassicInsert_StockCredit",
        "page_settingsystemwid_Algorithm_StockCredit", "page_settingsystemwid_CompCond_StockCredit",
        "page_settingsystemwid_SchedOrd_StockCredit", "page_settingsystemwid_Iceberg_StockCredit",
        "page_settingsystemwid_general"};
    // All pages are created and added before any is filled, so the indices depend on this loop
    // alone and not on the order in which the builders run. The count here, the size of the name
    // table and the builder calls have to change together.
    for (int i = 0; i < 9; ++i) {
        pages[i] = named<QWidget>(stackedWidget_settingsystemwid_contents, pageNames[i]);
        stackedWidget_settingsystemwid_contents->addWidget(pages[i]);
    }
    buildMainWindowPage(*this, pages[0]);
    buildFlashInsertPage(*this, pages[1]);
    buildOptionPage(*this, pages[2]);
    buildClassicInsertPage(*this, pages[3]);
    buildAlgorithmPage(*this, pages[4]);
    buildCompCondPage(*this, pages[5]);
    buildSchedOrdPage(*this, pages[6]);
    buildIcebergPage(*this, pages[7]);
    buildGeneralPage(*this, pages[8]);

    auto *saveReset = named<QWidget>(outline, "widget_settingsystemwid_savereset");
    auto *sr = new QHBoxLayout(saveReset);
    sr->setSpacing(0);
    sr->setContentsMargins(0, 0, 0, 0);
    toolButton_ss_reset = named<QToolButton>(saveReset, "toolButton_ss_reset", "重 置");
    toolButton_ss_reset->setFixedSize(75, 23);
    // A press opens the button's menu at once instead of acting as a plain click. No menu is
    // attached in this function.
    toolButton_ss_reset->setPopupMode(QToolButton::InstantPopup);
    toolButton_ss_reset->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolButton_ss_reset->setArrowType(Qt::DownArrow);
    sr->addWidget(toolButton_ss_reset);
    // The stretch sends reset to the left edge and confirm and cancel to the right, which keeps
    // the button that discards settings away from the other two.
    sr->addStretch();
    pushButton_ss_confirm = frameButton(saveReset, "pushButton_ss_confirm", "确 定");
    sr->addWidget(pushButton_ss_confirm);
    // The layout has zero spacing, so this label is what keeps confirm and cancel 10 pixels apart.
    sr->addWidget(gap(saveReset, "label_settingsystem_blank1", 10));
    pushButton_ss_cancel = frameButton(saveReset, "pushButton_ss_cancel", "取 消");
    sr->addWidget(pushButton_ss_cancel);
    outlineLayout->addWidget(saveReset);

    // Adding the first page made index 0 current; this selects index 6, the scheduled order page,
    // as the one shown until other code switches. It has to come after the loop, since an index
    // without a page is ignored.
    stackedWidget_settingsystemwid_contents->setCurrentIndex(6);
}

} // namespace LOZ_SC_Space

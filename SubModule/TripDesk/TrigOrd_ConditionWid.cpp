/*
 * Builds a parameter form in code, fills it from a stored trigger condition and execution record,
 * and turns the user's entries back into such records. A caller hands records in through
 * setTemplateParam or setTaskParam; both store them in members and end in showParam, which writes
 * them to the widgets. Combo box and check box slots then decide which parts of the form are
 * visible. Edits live only in the widgets and in dynamic properties of the float buttons until OK
 * or save runs judgeParam. That method checks everything and replaces the member records, which
 * the signals then carry out. Widgets have to be built by buildForm before initCondParam fills and
 * connects them.
 */
#include "TrigOrd_ConditionWid.h"

#include "ServiceTriggerOrder.h"
#include "TrigOrdText.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyTimeEdit.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MYHUBENGINEAPI;

namespace {

// Hours, minutes and seconds are zero padded on a 24-hour clock, so times written this way sort as
// plain text. judgeParam compares them as strings, and "9:30:00" without the padding would sort
// after "10:00:00". The same format displays the edits and parses the stored fields, so a change
// affects records already saved.
const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// The offered price codes in list order: upper limit, ask 5..1, last,
// bid 1..5, lower limit, custom, market.
const int kOfferedPriceTypes[] = {14, 10, 8, 6, 4, 1, 0, 2, 5, 7, 9, 11, 15, 12, 3};

// One fixed height for the form rows, so a row keeps its place when its slot swaps one part for
// another.
constexpr int kRowHeight = 30;

QLabel *textLabel(const QString &text, QWidget *parent, const char *name = nullptr)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A whole number is entered in the same box class as a price, with no decimals. The minimum of 0
// means a box holds only a magnitude; the sign of a price float is kept in the direction button
// and joined again in floatValue.
PriceBox *intBox(QWidget *parent, const char *name, int max, bool arrows)
{
    auto *b = new PriceBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setDecimals(0);
    b->setRange(0, max);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!arrows)
        b->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return b;
}

PriceBox *realBox(QWidget *parent, const char *name, int decimals, double max, bool arrows)
{
    auto *b = new PriceBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setDecimals(decimals);
    b->setRange(0, max);
    b->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!arrows)
        b->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return b;
}

// Makes a widget that already carries a horizontal layout without margins, so nested rows line up
// with their parent. rowLayout depends on that layout being there.
QWidget *rowWidget(QWidget *parent, const char *name = nullptr)
{
    auto *w = new QWidget(parent);
    if (name)
        w->setObjectName(QString::fromLatin1(name));
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    return w;
}

// The cast is unchecked, so pass only widgets made by rowWidget. Another kind of layout would be
// undefined behaviour, and a widget without a layout gives a null pointer that the callers use at
// once.
QHBoxLayout *rowLayout(QWidget *row)
{
    return static_cast<QHBoxLayout *>(row->layout());
}

} // namespace

// Returns null when the account is unknown or is neither a stock nor a credit account, so the
// caller has to test the result before using it. The new form belongs to parent through Qt's
// ownership, or to the caller if parent is null.
TrigOrd_ConditionWid *TrigOrd_ConditionWid::create(int udID, int subwinType, QWidget *parent)
{
    UserData *ud = UserDataManager::instance()->getUserData(udID);
    if (!ud || (ud->getApiType() != ApiType_Stock && ud->getApiType() != ApiType_Credit))
        return nullptr;
    return new TrigOrd_ConditionWid(udID, subwinType, parent);
}

// The execution variant starts out holding the basic split alternative, the same one judgeParam
// stores. The second argument is unnamed and has no effect here. The account pointer may still be
// null for a bad udID, which is why later uses of it are guarded.
TrigOrd_ConditionWid::TrigOrd_ConditionWid(int udID, int, QWidget *parent)
    : ISubModuleDlg(parent), m_userDataID(udID), m_execParam(MultiAlgoParamBasicSplitField())
{
    // Queued connections and QVariant find a type through its registered metatype, so both record
    // types are registered before a signal of this form can carry them.
    qRegisterMetaType<TrigOrdConditionParamField>("TrigOrdConditionParamField");
    qRegisterMetaType<MultiAlgoParamVariant>("MYHUBENGINEAPI::MultiAlgoParamVariant");
    m_pUserData = UserDataManager::instance()->getUserData(udID);
    if (m_pUserData)
        m_apiType = m_pUserData->getApiType();
    buildForm();
    initCondParam();
}

TrigOrd_ConditionWid::~TrigOrd_ConditionWid() = default;

// ---------------------------------------------------------------- form

void TrigOrd_ConditionWid::buildForm()
{
    setObjectName(QStringLiteral("TrigOrd_ConditionWid"));
    resize(865, 466);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(textLabel(QStringLiteral("参数设置"), this, "label_TOparam_title"));
    label_TOparam_taskname = textLabel(QStringLiteral("(通用)"), this, "label_TOparam_taskname");
    // The title carries the counter's security name.
    label_TOparam_taskname->setTextFormat(Qt::PlainText);
    outer->addWidget(label_TOparam_taskname);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea_TOparam"));
    scroll->setWidgetResizable(true);
    auto *body = new QWidget(scroll);
    // The layout is installed before setWidget is called, as QScrollArea expects; a layout added
    // afterwards can leave the contents invisible. With the resizable flag the body follows the
    // width of the viewport instead of staying at its size hint.
    auto *bodyLayout = new QVBoxLayout(body);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    // ---- condition
    auto *condGroup = new QGroupBox(QStringLiteral("条件参数"), body);
    condGroup->setObjectName(QStringLiteral("groupBox_TOparam_condition"));
    auto *condLayout = new QVBoxLayout(condGroup);
    QWidget *typeRow = rowWidget(condGroup);
    typeRow->setFixedHeight(kRowHeight);
    comboBox_TOparam_condtype = new QComboBox(typeRow);
    comboBox_TOparam_condtype->setObjectName(QStringLiteral("comboBox_TOparam_condtype"));
    comboBox_TOparam_condtype->setMinimumWidth(120);
    rowLayout(typeRow)->addWidget(textLabel(QStringLiteral("触发条件类型"), typeRow, "label_TOparam_condtype"));
    rowLayout(typeRow)->addWidget(comboBox_TOparam_condtype);
    rowLayout(typeRow)->addStretch();
    condLayout->addWidget(typeRow);

    stackedWidget_TOparam_condition = new QStackedWidget(condGroup);
    stackedWidget_TOparam_condition->setObjectName(QStringLiteral("stackedWidget_TOparam_condition"));
    page_TOparam_upperlimitvoldec = new QWidget(stackedWidget_TOparam_condition);
    page_TOparam_upperlimitvoldec->setObjectName(QStringLiteral("page_TOparam_upperlimitvoldec"));
    auto *others = new QWidget(stackedWidget_TOparam_condition);
    others->setObjectName(QStringLiteral("page_TOparam_others"));
    stackedWidget_TOparam_condition->addWidget(page_TOparam_upperlimitvoldec);
    stackedWidget_TOparam_condition->addWidget(others);
    stackedWidget_TOparam_condition->setCurrentWidget(page_TOparam_upperlimitvoldec);
    condLayout->addWidget(stackedWidget_TOparam_condition);

    auto *ulvd = new QVBoxLayout(page_TOparam_upperlimitvoldec);
    ulvd->setContentsMargins(0, 0, 0, 0);
    QWidget *windowRow = rowWidget(page_TOparam_upperlimitvoldec);
    windowRow->setFixedHeight(kRowHeight);
    checkBox_TOparam_ULVD_AutoStartStop_OnOff = new QCheckBox(QStringLiteral("指定监控时段"), windowRow);
    checkBox_TOparam_ULVD_AutoStartStop_OnOff->setObjectName(QStringLiteral("checkBox_TOparam_ULVD_AutoStartStop_OnOff"));
    // The ON and OFF parts sit next to each other in the same row, and slot_AutoStartStop_toggled
    // shows one and hides the other. A hidden widget takes no room in the layout, so they appear
    // to share one place.
    widget_TOparam_ULVD_AutoStartStop_ON = rowWidget(windowRow, "widget_TOparam_ULVD_AutoStartStop_ON");
    // The lambda parents each edit to widget_TOparam_ULVD_AutoStartStop_ON, so that widget has to
    // be created before the lambda is called.
    auto timeEdit = [&](const char *name) {
        auto *t = new MyTimeEdit(widget_TOparam_ULVD_AutoStartStop_ON);
        t->setObjectName(QString::fromLatin1(name));
        t->setDisplayFormat(kTimeFormat);
        t->setFixedWidth(100);
        t->setAlignment(Qt::AlignCenter);
        return t;
    };
    timeEdit_TOparam_ULVD_starttime = timeEdit("timeEdit_TOparam_ULVD_starttime");
    timeEdit_TOparam_ULVD_endtime = timeEdit("timeEdit_TOparam_ULVD_endtime");
    QHBoxLayout *on = rowLayout(widget_TOparam_ULVD_AutoStartStop_ON);
    on->addWidget(textLabel(QStringLiteral("开始时间"), widget_TOparam_ULVD_AutoStartStop_ON));
    on->addWidget(timeEdit_TOparam_ULVD_starttime);
    on->addWidget(textLabel(QStringLiteral("结束时间"), widget_TOparam_ULVD_AutoStartStop_ON));
    on->addWidget(timeEdit_TOparam_ULVD_endtime);
    widget_TOparam_ULVD_AutoStartStop_OFF = rowWidget(windowRow, "widget_TOparam_ULVD_AutoStartStop_OFF");
    rowLayout(widget_TOparam_ULVD_AutoStartStop_OFF)
        ->addWidget(textLabel(QStringLiteral("启动后立即开始监控"), widget_TOparam_ULVD_AutoStartStop_OFF,
                              "label_TOparam_ULVD_AutoStartStop_OFF_text"));
    rowLayout(windowRow)->addWidget(checkBox_TOparam_ULVD_AutoStartStop_OnOff);
    rowLayout(windowRow)->addWidget(widget_TOparam_ULVD_AutoStartStop_ON);
    rowLayout(windowRow)->addWidget(widget_TOparam_ULVD_AutoStartStop_OFF);
    rowLayout(windowRow)->addStretch();
    ulvd->addWidget(windowRow);

    QWidget *thresholdRow = rowWidget(page_TOparam_upperlimitvoldec);
    thresholdRow->setFixedHeight(kRowHeight);
    comboBox_TOparam_ULVD_dec_volamt = new QComboBox(thresholdRow);
    comboBox_TOparam_ULVD_dec_volamt->setObjectName(QStringLiteral("comboBox_TOparam_ULVD_dec_volamt"));
    comboBox_TOparam_ULVD_dec_volamt->setMinimumWidth(95);
    // The quantity and amount boxes occupy one place, and slot_ULVD_dec_volamt_currentIndexChanged
    // shows the one that matches the combo box. The maximum of 999999999 fits in an int, which
    // showParam needs when it converts a stored threshold.
    spinBox_TOparam_ULVD_dec_volume = intBox(thresholdRow, "spinBox_TOparam_ULVD_dec_volume", 999999999, true);
    doubleSpinBox_TOparam_ULVD_dec_amount =
        realBox(thresholdRow, "doubleSpinBox_TOparam_ULVD_dec_amount", 0, 999999999, true);
    spinBox_TOparam_ULVD_dec_volume->setField(QStringLiteral("封单数量"));
    doubleSpinBox_TOparam_ULVD_dec_amount->setField(QStringLiteral("封单金额"));
    label_TOparam_ULVD_dec_unit = textLabel(QStringLiteral("-"), thresholdRow, "label_TOparam_ULVD_dec_unit");
    QHBoxLayout *th = rowLayout(thresholdRow);
    th->addWidget(textLabel(QStringLiteral("当"), thresholdRow));
    th->addWidget(comboBox_TOparam_ULVD_dec_volamt);
    th->addWidget(textLabel(QStringLiteral("低于"), thresholdRow));
    th->addWidget(spinBox_TOparam_ULVD_dec_volume);
    th->addWidget(doubleSpinBox_TOparam_ULVD_dec_amount);
    th->addWidget(label_TOparam_ULVD_dec_unit);
    th->addWidget(textLabel(QStringLiteral("后触发"), thresholdRow));
    th->addStretch();
    ulvd->addWidget(thresholdRow);

    QWidget *reopenRow = rowWidget(page_TOparam_upperlimitvoldec);
    reopenRow->setFixedHeight(kRowHeight);
    checkBox_TOparam_ULVD_NotUL = new QCheckBox(QStringLiteral("涨停开板"), reopenRow);
    checkBox_TOparam_ULVD_NotUL->setObjectName(QStringLiteral("checkBox_TOparam_ULVD_NotUL"));
    rowLayout(reopenRow)->addWidget(checkBox_TOparam_ULVD_NotUL);
    rowLayout(reopenRow)->addWidget(
        textLabel(QStringLiteral("封涨停后开板也触发本条件"), reopenRow, "label_TOparam_ULVD_NotUL_discription"));
    rowLayout(reopenRow)->addStretch();
    ulvd->addWidget(reopenRow);
    bodyLayout->addWidget(condGroup);

    // ---- execution
    auto *splitGroup = new QGroupBox(QStringLiteral("报单参数"), body);
    splitGroup->setObjectName(QStringLiteral("groupBox_TOparam_split"));
    auto *splitLayout = new QVBoxLayout(splitGroup);
    // Builds the price row of one side and stores its widgets in r. Object names are derived from
    // side: "Buy" gives "comboBox_TOparam_buyprice" from the lower-case form, but
    // "pushButton_TOparam_BuyFloat_PN" from the spelling passed in, which upper keeps unchanged.
    // The button names have to match the on_..._clicked slots letter for letter, so the case
    // matters.
    auto priceRow = [&](PriceRow &r, const QString &side, const QString &caption, const QString &inputCaption,
                        const QString &sideName) {
        const QByteArray lower = side.toLower().toLatin1();
        const QByteArray upper = side.toLatin1();
        // The temporary byte array lives until the end of the statement, and rowWidget copies the
        // name into a QString before that, so no pointer to it is kept.
        r.row = rowWidget(splitGroup, QByteArray("widget_TOparam_" + lower).constData());
        r.row->setFixedHeight(kRowHeight);
        r.priceType = new QComboBox(r.row);
        r.priceType->setObjectName(QStringLiteral("comboBox_TOparam_%1price").arg(QString::fromLatin1(lower)));
        r.priceType->setMinimumWidth(110);
        r.floatPart = rowWidget(r.row, QByteArray("widget_TOparam_" + upper + "Float").constData());
        r.direction = new QPushButton(r.floatPart);
        r.direction->setObjectName(QStringLiteral("pushButton_TOparam_%1Float_PN").arg(side));
        r.direction->setFixedSize(36, 20);
        // The tick and percent boxes are alternatives for the same number. switchFloatType shows
        // one of them at a time, and the unit button remembers which one counts.
        r.tick = intBox(r.floatPart, QByteArray("spinBox_TOparam_" + upper + "Float_Tick").constData(), 9999, false);
        r.tick->setFixedWidth(55);
        r.percent = realBox(r.floatPart, QByteArray("doubleSpinBox_TOparam_" + upper + "Float_Percentage").constData(),
                            2, 99.99, false);
        r.percent->setFixedWidth(55);
        r.tick->setField(sideName + QStringLiteral("价格浮动"));
        r.percent->setField(sideName + QStringLiteral("价格浮动"));
        r.unit = new QPushButton(r.floatPart);
        r.unit->setObjectName(QStringLiteral("pushButton_TOparam_%1Float_Unit").arg(side));
        r.unit->setFixedSize(35, 20);
        QHBoxLayout *fl = rowLayout(r.floatPart);
        fl->addWidget(textLabel(QStringLiteral("价格浮动"), r.floatPart));
        fl->addWidget(r.direction);
        fl->addWidget(r.tick);
        fl->addWidget(r.percent);
        fl->addWidget(r.unit);
        r.inputPart = rowWidget(r.row, QByteArray("widget_TOparam_" + upper + "InputPrice").constData());
        r.inputLabel = textLabel(inputCaption, r.inputPart,
                                 QByteArray("label_TOparam_" + upper + "InputPrice").constData());
        r.inputPrice = realBox(r.inputPart, QByteArray("doubleSpinBox_TOparam_" + upper + "InputPrice").constData(),
                               3, 9999999.99, false);
        r.inputPrice->setFixedWidth(100);
        r.inputPrice->setField(inputCaption.mid(2));   // "输入买价": 买价
        QHBoxLayout *il = rowLayout(r.inputPart);
        il->addWidget(r.inputLabel);
        il->addWidget(r.inputPrice);
        il->addWidget(textLabel(QStringLiteral("元"), r.inputPart));
        QHBoxLayout *l = rowLayout(r.row);
        l->addWidget(textLabel(caption, r.row));
        l->addWidget(r.priceType);
        l->addWidget(r.floatPart);
        l->addWidget(r.inputPart);
        l->addStretch();
        splitLayout->addWidget(r.row);
    };
    priceRow(m_buy, QStringLiteral("Buy"), QStringLiteral("买入委托价格"), QStringLiteral("输入买价"), QStringLiteral("买入"));
    priceRow(m_sell, QStringLiteral("Sell"), QStringLiteral("卖出委托价格"), QStringLiteral("输入卖价"), QStringLiteral("卖出"));
    // An emptied price counts its first step from the security's latest
    // price by one tick; with no security or no live quote it stays empty.
    for (PriceBox *box : {m_buy.inputPrice, m_sell.inputPrice}) {
        box->setSingleStep(0.01);
        // The function reads the members when a step is made, not now while no security is set, so
        // a later setTemplateParam or setTaskParam takes effect without installing it again. It
        // holds this, and the boxes are children of this form. The step of 0.01 is only a start
        // value that fillSecurityInfo replaces.
        box->setStepOrigin([this] { return m_pUserData ? m_pUserData->liveLastPrice(m_securityKey) : 0.0; });
    }

    QWidget *modeRow = rowWidget(splitGroup);
    modeRow->setFixedHeight(kRowHeight);
    comboBox_TOparam_split = new QComboBox(modeRow);
    comboBox_TOparam_split->setObjectName(QStringLiteral("comboBox_TOparam_split"));
    comboBox_TOparam_split->setMinimumWidth(110);
    stackedWidget_TOparam_split = new QStackedWidget(modeRow);
    stackedWidget_TOparam_split->setObjectName(QStringLiteral("stackedWidget_TOparam_split"));
    rowLayout(modeRow)->addWidget(textLabel(QStringLiteral("任务拆单类型"), modeRow, "label_TOparam_split"));
    rowLayout(modeRow)->addWidget(comboBox_TOparam_split);
    rowLayout(modeRow)->addWidget(stackedWidget_TOparam_split, 1);
    splitLayout->addWidget(modeRow);

    // Runs on across the page calls below, so the unit labels fill m_splitUnitLabels in order:
    // slot 0 for the deduction, 1 for the fixed size, 2 and 3 for the decreasing pair, 4 and 5 for
    // the random pair. A page with a further number needs a further slot in the array.
    int unitAt = 0;
    // The three lists are walked in step, one spin name and one unit name for each part. The
    // iterators are not checked against the end, so the name lists must be at least as long as
    // parts. Each part passes the address of a member pointer, which the lambda sets to the new
    // box.
    auto page = [&](const char *name, std::initializer_list<std::pair<QString, PriceBox **>> parts,
                    std::initializer_list<const char *> spinNames, std::initializer_list<const char *> unitNames) {
        QWidget *p = rowWidget(stackedWidget_TOparam_split, name);
        auto spin = spinNames.begin();
        auto unit = unitNames.begin();
        for (const auto &part : parts) {
            rowLayout(p)->addWidget(textLabel(part.first, p));
            *part.second = intBox(p, *spin++, 99999999, true);
            rowLayout(p)->addWidget(*part.second);
            QLabel *u = textLabel(QStringLiteral("股"), p, *unit++);
            m_splitUnitLabels[unitAt++] = u;
            rowLayout(p)->addWidget(u);
        }
        rowLayout(p)->addStretch();
        stackedWidget_TOparam_split->addWidget(p);
        return p;
    };
    // The index into m_splitPages is the split mode number. initCondParam stores the same numbers
    // 0 to 4 as combo box data and slot_splittype_currentIndexChanged uses them as the index, so
    // reordering these lines would show the wrong page for a mode.
    m_splitPages[0] = page("page_TOparam_split_None", {}, {}, {});
    m_splitPages[1] = page("page_TOparam_split_MaxvolDec",
                           {{QStringLiteral("拆分为最大单笔数量减去"), &spinBox_TOparam_split_MaxvolDec_vol}},
                           {"spinBox_TOparam_split_MaxvolDec_vol"}, {"label_TOparam_split_MaxvolDec_unit"});
    m_splitPages[2] = page("page_TOparam_split_Fixed",
                           {{QStringLiteral("拆分为固定每笔数量"), &spinBox_TOparam_split_Fixed_vol}},
                           {"spinBox_TOparam_split_Fixed_vol"}, {"label_TOparam_split_Fixed_unit"});
    m_splitPages[3] = page("page_TOparam_split_Decreasing",
                           {{QStringLiteral("拆分为第一笔数量"), &spinBox_TOparam_split_Decreasing_vol1},
                            {QStringLiteral("，后续逐笔递减"), &spinBox_TOparam_split_Decreasing_vol2}},
                           {"spinBox_TOparam_split_Decreasing_vol1", "spinBox_TOparam_split_Decreasing_vol2"},
                           {"label_TOparam_split_Decreasing_unit1", "label_TOparam_split_Decreasing_unit2"});
    m_splitPages[4] = page("page_TOparam_split_Random",
                           {{QStringLiteral("拆分为区间内随机数量：单笔下限"), &spinBox_TOparam_split_Random_vol1},
                            {QStringLiteral(" ~ 单笔上限"), &spinBox_TOparam_split_Random_vol2}},
                           {"spinBox_TOparam_split_Random_vol1", "spinBox_TOparam_split_Random_vol2"},
                           {"label_TOparam_split_Random_unit1", "label_TOparam_split_Random_unit2"});
    spinBox_TOparam_split_MaxvolDec_vol->setField(QStringLiteral("减去数量"));
    spinBox_TOparam_split_Fixed_vol->setField(QStringLiteral("固定每笔数量"));
    spinBox_TOparam_split_Decreasing_vol1->setField(QStringLiteral("第一笔数量"));
    spinBox_TOparam_split_Decreasing_vol2->setField(QStringLiteral("逐笔递减数量"));
    spinBox_TOparam_split_Random_vol1->setField(QStringLiteral("单笔下限"));
    spinBox_TOparam_split_Random_vol2->setField(QStringLiteral("单笔上限"));
    // The form also carries pages for the time-sliced algorithms, which this
    // dialog does not offer; initCondParam removes them.
    page("page_TOparam_split_TWAP", {}, {}, {});
    page("page_TOparam_split_POV", {}, {}, {});
    bodyLayout->addWidget(splitGroup);
    bodyLayout->addStretch();

    // ---- buttons
    auto *buttons = new QHBoxLayout();
    auto button = [&](const QString &text, const char *name) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(75, 25);
        return b;
    };
    pushButton_TOparam_saveTemplate = button(QStringLiteral("保存模板"), "pushButton_TOparam_saveTemplate");
    buttons->addWidget(pushButton_TOparam_saveTemplate);
    buttons->addStretch();
    // The OK and cancel buttons have no member pointers; their slots are attached through the
    // object names alone.
    buttons->addWidget(button(QStringLiteral("确 定"), "pushButton_TOparam_ok"));
    buttons->addWidget(button(QStringLiteral("放 弃"), "pushButton_TOparam_cancel"));
    outer->addLayout(buttons);

    // Connects the on_<object name>_clicked slots by searching the children of this form by name.
    // It therefore has to come after the last button is made, and renaming a button or its slot on
    // one side only leaves the button dead, with no more than a warning at run time.
    QMetaObject::connectSlotsByName(this);
}

// Fills the lists, connects the slots and then makes the default selections, in that order, so
// that the selections run the slots and set the visibility of the dependent parts. The condition
// type and split mode stay unselected until showParam picks them, and judgeParam refuses the form
// while either is still empty.
void TrigOrd_ConditionWid::initCondParam()
{
    // Items added to an empty combo select themselves; each list starts
    // with nothing selected until its slot is connected.
    comboBox_TOparam_condtype->addItem(QStringLiteral("涨停板封单减少"), 1);
    comboBox_TOparam_condtype->setCurrentIndex(-1);
    connect(comboBox_TOparam_condtype, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TrigOrd_ConditionWid::slot_condtype_currentIndexChanged);

    widget_TOparam_ULVD_AutoStartStop_ON->hide();
    connect(checkBox_TOparam_ULVD_AutoStartStop_OnOff, &QCheckBox::toggled, this,
            &TrigOrd_ConditionWid::slot_AutoStartStop_toggled);
    // The box starts unchecked, so this emits toggled and the slot shows the ON part, hidden just
    // above, and hides the OFF part. It has to follow the connect, otherwise both parts would keep
    // the wrong state.
    checkBox_TOparam_ULVD_AutoStartStop_OnOff->setChecked(true);

    comboBox_TOparam_ULVD_dec_volamt->addItem(QStringLiteral("封单数量"), true);
    comboBox_TOparam_ULVD_dec_volamt->addItem(QStringLiteral("封单金额"), false);
    comboBox_TOparam_ULVD_dec_volamt->setCurrentIndex(-1);
    connect(comboBox_TOparam_ULVD_dec_volamt, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TrigOrd_ConditionWid::slot_ULVD_dec_volamt_currentIndexChanged);
    // Moving from -1 to 0 is a change, so the slot runs, leaves only the quantity box visible and
    // writes its unit. Without the reset to -1 the index would already be 0 and no signal would
    // come.
    comboBox_TOparam_ULVD_dec_volamt->setCurrentIndex(0);

    // removeWidget only takes a page out of the stack and leaves it alive as a child widget, so it
    // is deleted separately. These two pages hold no boxes or labels that members point to.
    for (const char *name : {"page_TOparam_split_TWAP", "page_TOparam_split_POV"}) {
        QWidget *p = stackedWidget_TOparam_split->findChild<QWidget *>(QString::fromLatin1(name));
        stackedWidget_TOparam_split->removeWidget(p);
        delete p;
    }

    for (int mode = 0; mode < 5; ++mode)
        comboBox_TOparam_split->addItem(ServiceTriggerOrder::splitModeName(mode), mode);
    comboBox_TOparam_split->setCurrentIndex(-1);
    connect(comboBox_TOparam_split, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TrigOrd_ConditionWid::slot_splittype_currentIndexChanged);

    for (PriceRow *r : {&m_buy, &m_sell})
        for (int code : kOfferedPriceTypes)
            r->priceType->addItem(ServiceTriggerOrder::priceTypeName(code), code);
    connect(m_buy.priceType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TrigOrd_ConditionWid::slot_buypricetype_currentIndexChanged);
    // The list selected its first entry, the upper limit, while it was being filled and nothing
    // was connected. Moving on to another entry therefore emits the signal, and priceTypeChanged
    // hides the typed price and shows the float. A default equal to the first entry would emit
    // nothing and leave both parts visible.
    m_buy.priceType->setCurrentIndex(m_buy.priceType->findData(MAPT_Ask1));
    connect(m_sell.priceType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TrigOrd_ConditionWid::slot_sellpricetype_currentIndexChanged);
    m_sell.priceType->setCurrentIndex(m_sell.priceType->findData(MAPT_Bid1));

    m_buy.direction->setText(QStringLiteral("向上"));
    // The property is the actual state of the button and the text only displays it: floatValue and
    // showSidePrice read the property. Text and property have to be changed together, as
    // switchFloatDirection does.
    m_buy.direction->setProperty(m_propPositive, true);
    m_sell.direction->setText(QStringLiteral("向下"));
    m_sell.direction->setProperty(m_propPositive, false);
    for (PriceRow *r : {&m_buy, &m_sell}) {
        r->unit->setText(QStringLiteral("tick"));
        // Float type 0 counts in ticks and 1 in percent, the same numbers that go into the
        // BuyPriceFloatType and SellPriceFloatType fields.
        r->unit->setProperty(m_propFloatType, 0);
        r->tick->show();
        r->percent->hide();
        r->tick->setValue(0);
        r->percent->setValue(0);
    }

    // The search covers nested children that exist at this moment, so it comes last. A box created
    // later would miss the filter and react to the wheel again.
    for (QAbstractSpinBox *box : findChildren<QAbstractSpinBox *>())
        box->installEventFilter(this);   // time edits, spin boxes and double spin boxes alike
    for (QComboBox *box : findChildren<QComboBox *>()) {
        box->setView(new QListView(this));
        box->installEventFilter(this);
    }
}

// ---------------------------------------------------------------- modes

void TrigOrd_ConditionWid::fillSecurityInfo()
{
    // A failed lookup resets the record, so the tick size and unit of a previous security cannot
    // stay behind. m_securityKey must be set before this call. With a priceTick of 0.001 one arrow
    // step takes 1.234 to 1.235; without a positive tick the step is 0.01.
    if (!m_pUserData || !m_pUserData->vGetMySecurityInfo(m_securityKey, m_secInfo))
        m_secInfo = MySecurityInfo();
    for (PriceBox *box : {m_buy.inputPrice, m_sell.inputPrice})
        box->setSingleStep(m_secInfo.priceTick > 0 ? m_secInfo.priceTick : 0.01);
}

// Loads general parameters that belong to no task, so signalTOParamOK will carry task ID 0. With
// both price rows hidden, judgeParam also leaves out its checks of a custom price. The security
// key only supplies the unit and the price step here and may be empty. showParam comes last
// because it reads all the members set before it.
void TrigOrd_ConditionWid::setTemplateParam(const TrigOrdConditionParamField &cond, const MultiAlgoParamVariant &exec,
                                            QString securityKey)
{
    m_mode = TemplateMode;
    m_condParam = cond;
    m_execParam = exec;
    m_taskID = 0;
    // No order side yet: a new task takes its prices from the order ticket.
    m_showBuy = false;
    m_showSell = false;
    m_title = QStringLiteral("(通用)");
    m_securityKey = securityKey;
    fillSecurityInfo();
    showParam();
}

// Loads the parameters of an existing task and shows only the price row of its own side. The task
// ID is kept so that OK can report which task was changed.
void TrigOrd_ConditionWid::setTaskParam(const TrigOrdTaskField &task)
{
    m_mode = TaskMode;
    m_condParam = task.ConditionParam;
    m_execParam = task.ExecParam;
    m_taskID = task.TaskID;
    if (ServiceTriggerOrder::isBuyDirection(task.Direction)) {
        m_showBuy = true;
        m_showSell = false;
    } else if (ServiceTriggerOrder::isSellDirection(task.Direction)) {
        m_showBuy = false;
        m_showSell = true;
    }
    m_securityKey = Util::char2QStr(task.SecurityKey, sizeof task.SecurityKey);
    fillSecurityInfo();
    // The title joins security ID, name and exchange with underscores, then after two spaces the
    // direction, volume and unit without gaps. The unit comes from m_secInfo, so fillSecurityInfo
    // has to run first. Without an account the name part is empty.
    m_title = Util::char2QStr(task.SecurityID, sizeof task.SecurityID) + QLatin1Char('_')
              + (m_pUserData ? m_pUserData->vTranslate2SecurityName(m_securityKey) : QString()) + QLatin1Char('_')
              + Util::ParseAbbrExchangeName(m_apiType, task.ExchangeID) + QStringLiteral("  ")
              + Util::ParseDirection(m_apiType, task.Direction) + QString::number(task.Volume)
              + Util::ParseOrderUnit(m_apiType, m_secInfo.fourthCode);
    showParam();
}

// ---------------------------------------------------------------- showing

void TrigOrd_ConditionWid::showParam()
{
    // Writes the member records into the widgets. Selecting an entry or ticking a box here runs
    // the same slots as a click by the user, so the visible parts follow the loaded values without
    // further code.
    label_TOparam_taskname->setText(m_title);
    m_buy.row->setVisible(m_showBuy);
    m_sell.row->setVisible(m_showSell);

    // The split volumes get a unit only when a security is given and was found; a general template
    // shows none, since the unit depends on the kind of security.
    const QString unit = !m_securityKey.isEmpty() && !m_secInfo.securityID.isEmpty()
                             ? Util::ParseOrderUnit(m_apiType, m_secInfo.fourthCode)
                             : QString();
    for (QLabel *l : m_splitUnitLabels)
        l->setText(unit);

    // A condition type that is not in the list gives -1. The combo box is then empty, the fields
    // below are left alone and judgeParam asks for a type before anything can be stored.
    const int cond = comboBox_TOparam_condtype->findData(m_condParam.ConditionType);
    comboBox_TOparam_condtype->setCurrentIndex(cond);
    if (cond >= 0 && m_condParam.ConditionType == 1) {
        checkBox_TOparam_ULVD_AutoStartStop_OnOff->setChecked(m_condParam.IsMonitorWindow);
        const QTime start = QTime::fromString(Util::char2QStr(m_condParam.StartTime, sizeof m_condParam.StartTime),
                                              kTimeFormat);
        const QTime end = QTime::fromString(Util::char2QStr(m_condParam.EndTime, sizeof m_condParam.EndTime),
                                            kTimeFormat);
        // An empty or unreadable time field parses to an invalid QTime, and the edit then keeps
        // the time it already shows.
        if (start.isValid())
            timeEdit_TOparam_ULVD_starttime->setTime(start);
        if (end.isValid())
            timeEdit_TOparam_ULVD_endtime->setTime(end);
        checkBox_TOparam_ULVD_NotUL->setChecked(m_condParam.IsReopenTrigger);
        // The combo box entries hold bools, so the field is converted to one and findData compares
        // like with like. The selection also makes the matching box visible before its value is
        // set.
        comboBox_TOparam_ULVD_dec_volamt->setCurrentIndex(
            comboBox_TOparam_ULVD_dec_volamt->findData(bool(m_condParam.IsByVolume)));
        // The quantity is limited to the range of the box before the conversion, because turning a
        // double outside the int range into an int is undefined. A stored 5000000000 is shown as
        // 999999999, and a negative value as 0.
        if (m_condParam.IsByVolume)
            spinBox_TOparam_ULVD_dec_volume->setValue(
                int(qBound(0.0, m_condParam.Threshold, double(spinBox_TOparam_ULVD_dec_volume->maximum()))));
        else
            doubleSpinBox_TOparam_ULVD_dec_amount->setValue(m_condParam.Threshold);
    }

    // Only the basic split alternative has split volumes to show. From the other alternatives just
    // the common price fields are taken, through paramBase.
    if (const auto *split = std::get_if<MultiAlgoParamBasicSplitField>(&m_execParam))
        showBasicSplitParam(*split);
    else
        showAlgoPriceParam(paramBase(m_execParam));

    if (m_mode == TaskMode)
        pushButton_TOparam_saveTemplate->hide();
}

// The two switch methods toggle rather than set, so each is called only when the present state
// differs. The float type has to be settled before the number is written, because switchFloatType
// zeroes both boxes. A value of -3 in ticks becomes 3 in the tick box with the direction "向下", and
// floatValue turns that back into -3. A price type missing from the list leaves the selection as
// it was.
void TrigOrd_ConditionWid::showSidePrice(PriceRow &row, int priceType, int floatType, double value, bool positive,
                                         double price)
{
    const int at = row.priceType->findData(priceType);
    if (at >= 0)
        row.priceType->setCurrentIndex(at);
    if (row.unit->property(m_propFloatType).toInt() != floatType)
        switchFloatType(row);
    if (row.direction->property(m_propPositive).toBool() != positive)
        switchFloatDirection(row);
    // The limit is applied before the conversion to int, so 12000 ticks are shown as the box's
    // maximum of 9999.
    if (floatType == 0)
        row.tick->setValue(int(qMin(std::fabs(value), double(row.tick->maximum()))));
    else if (floatType == 1)
        row.percent->setValue(std::fabs(value));
    row.inputPrice->setValue(price);
}

void TrigOrd_ConditionWid::showAlgoPriceParam(const MultiAlgoParamBaseField &p)
{
    // The form can express only AlgoType 0. Other algorithms are shown as no split, and the price
    // rows keep what they had.
    if (p.AlgoType != 0) {
        comboBox_TOparam_split->setCurrentIndex(comboBox_TOparam_split->findData(int(MASM_NoSplit)));
        return;
    }
    // A zero float reads "向上" on the buy side and "向下" on the sell side.
    showSidePrice(m_buy, p.BuyPriceType, p.BuyPriceFloatType, p.BuyPriceFloat, p.BuyPriceFloat > -0.000001,
                  p.BuyPrice);
    showSidePrice(m_sell, p.SellPriceType, p.SellPriceFloatType, p.SellPriceFloat, p.SellPriceFloat > 0.000001,
                  p.SellPrice);
}

void TrigOrd_ConditionWid::showBasicSplitParam(const MultiAlgoParamBasicSplitField &p)
{
    showAlgoPriceParam(p);
    // The test is repeated because showAlgoPriceParam returns nothing to say that it stopped
    // early. Going on would replace the no-split selection it has just made.
    if (p.AlgoType != 0)
        return;
    const int at = comboBox_TOparam_split->findData(p.SplitMode);
    if (at >= 0)
        comboBox_TOparam_split->setCurrentIndex(at);
    // The boxes start at 0, so a negative stored volume is shown as 0.
    const auto shown = [](int v) { return v < 0 ? 0 : v; };
    // Which field holds which number must agree with the switch in judgeParam, or a saved record
    // would come back in the wrong boxes. A decreasing split that starts at 1000 and drops by 100
    // has SplitVolume1 = 1000 and SplitVolume3 = 100, while a random range uses SplitVolume1 and
    // SplitVolume2.
    switch (p.SplitMode) {
    case MASM_MaxMinusDeduction:
        spinBox_TOparam_split_MaxvolDec_vol->setValue(shown(p.SplitVolume3));
        break;
    case MASM_Fixed:
        spinBox_TOparam_split_Fixed_vol->setValue(shown(p.SplitVolume1));
        break;
    case MASM_Decreasing:
        spinBox_TOparam_split_Decreasing_vol1->setValue(shown(p.SplitVolume1));
        spinBox_TOparam_split_Decreasing_vol2->setValue(shown(p.SplitVolume3));
        break;
    case MASM_Random:
        spinBox_TOparam_split_Random_vol1->setValue(shown(p.SplitVolume1));
        spinBox_TOparam_split_Random_vol2->setValue(shown(p.SplitVolume2));
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- reactions

void TrigOrd_ConditionWid::slot_AutoStartStop_toggled(bool checked)
{
    widget_TOparam_ULVD_AutoStartStop_ON->setVisible(checked);
    widget_TOparam_ULVD_AutoStartStop_OFF->setVisible(!checked);
}

void TrigOrd_ConditionWid::slot_condtype_currentIndexChanged(int)
{
    if (comboBox_TOparam_condtype->currentData().toInt() == 1)
        stackedWidget_TOparam_condition->setCurrentWidget(page_TOparam_upperlimitvoldec);
}

void TrigOrd_ConditionWid::slot_splittype_currentIndexChanged(int)
{
    // With nothing selected the data is invalid, and toInt would turn it into 0, which is a real
    // mode. The explicit -1 keeps the present page in that case.
    const QVariant data = comboBox_TOparam_split->currentData();
    const int mode = data.isValid() ? data.toInt() : -1;
    if (mode >= 0 && mode < 5)
        stackedWidget_TOparam_split->setCurrentWidget(m_splitPages[mode]);
}

void TrigOrd_ConditionWid::slot_ULVD_dec_volamt_currentIndexChanged(int index)
{
    // An index of -1 has no data; the boxes and the unit then stay as they are.
    const QVariant data = comboBox_TOparam_ULVD_dec_volamt->itemData(index);
    if (!data.isValid())
        return;
    const bool byVolume = data.toBool();
    spinBox_TOparam_ULVD_dec_volume->setVisible(byVolume);
    doubleSpinBox_TOparam_ULVD_dec_amount->setVisible(!byVolume);
    // The unit is only a label. judgeParam stores the number as entered, so a threshold of 500
    // means 500手 or 500万元 depending on IsByVolume.
    label_TOparam_ULVD_dec_unit->setText(byVolume ? QStringLiteral("手") : QStringLiteral("万元"));
}

// Market and custom are the two types that take a typed price, as a protective limit or as the
// price itself; the others take a float on top of a quoted price. An empty selection also reads as
// code 0, which is an offered type, so the index is tested as well.
void TrigOrd_ConditionWid::priceTypeChanged(PriceRow &row, const QString &protectiveText, const QString &customText)
{
    const int code = row.priceType->currentData().toInt();
    const bool input = row.priceType->currentIndex() >= 0 && (code == MAPT_Market || code == MAPT_Custom);
    row.floatPart->setVisible(!input);
    row.inputPart->setVisible(input);
    if (input)
        row.inputLabel->setText(code == MAPT_Market ? protectiveText : customText);
}

void TrigOrd_ConditionWid::slot_buypricetype_currentIndexChanged(int)
{
    priceTypeChanged(m_buy, QStringLiteral("买入保护限价"), QStringLiteral("自定义买价"));
}

void TrigOrd_ConditionWid::slot_sellpricetype_currentIndexChanged(int)
{
    priceTypeChanged(m_sell, QStringLiteral("卖出保护限价"), QStringLiteral("自定义卖价"));
}

// Only the direction changes and the number stays, so a float of 5 becomes -5 in floatValue.
void TrigOrd_ConditionWid::switchFloatDirection(PriceRow &row)
{
    const bool positive = !row.direction->property(m_propPositive).toBool();
    row.direction->setText(positive ? QStringLiteral("向上") : QStringLiteral("向下"));
    row.direction->setProperty(m_propPositive, positive);
}

// Both numbers go back to 0 because 5 ticks and 5 percent are unrelated amounts; a number carried
// over would silently mean something else.
void TrigOrd_ConditionWid::switchFloatType(PriceRow &row)
{
    const int type = row.unit->property(m_propFloatType).toInt() == 0 ? 1 : 0;
    row.unit->setText(type == 0 ? QStringLiteral("tick") : QStringLiteral("%"));
    row.unit->setProperty(m_propFloatType, type);
    row.tick->setVisible(type == 0);
    row.percent->setVisible(type == 1);
    row.tick->setValue(0);
    row.percent->setValue(0);
}

// Joins the visible number with the direction: 1.5 in the percent box with "向下" gives -1.5. The
// unit is not part of the result, so the caller has to store the float type next to it.
double TrigOrd_ConditionWid::floatValue(const PriceRow &row) const
{
    const int type = row.unit->property(m_propFloatType).toInt();
    const double magnitude = type == 0 ? row.tick->value() : type == 1 ? row.percent->value() : 0;
    return row.direction->property(m_propPositive).toBool() ? magnitude : -magnitude;
}

void TrigOrd_ConditionWid::on_pushButton_TOparam_BuyFloat_PN_clicked() { switchFloatDirection(m_buy); }
void TrigOrd_ConditionWid::on_pushButton_TOparam_BuyFloat_Unit_clicked() { switchFloatType(m_buy); }
void TrigOrd_ConditionWid::on_pushButton_TOparam_SellFloat_PN_clicked() { switchFloatDirection(m_sell); }
void TrigOrd_ConditionWid::on_pushButton_TOparam_SellFloat_Unit_clicked() { switchFloatType(m_sell); }

// Sees the events of the spin boxes and combo boxes before they do. The class name test matches
// plain QComboBox objects only, while the casts in the wheel test accept derived classes too.
// Returning true ends the handling of the event, so the box never gets the wheel.
bool TrigOrd_ConditionWid::eventFilter(QObject *watched, QEvent *event)
{
    if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
        Util::setCustomComboBoxStyleSheet(event->type(), static_cast<QComboBox *>(watched));
    // The wheel must never change a value the user did not type.
    if (event->type() == QEvent::Wheel
        && (qobject_cast<QAbstractSpinBox *>(watched) || qobject_cast<QComboBox *>(watched)))
        return true;
    return ISubModuleDlg::eventFilter(watched, event);
}

// ---------------------------------------------------------------- checks and buttons

void TrigOrd_ConditionWid::fail(const QString &reason)
{
    WindowManager::instance()->popupMsgBoxInfo(QStringLiteral("参数错误请重新修改：\n") + reason, this, QString());
}

// Reads the whole form into local records and reports the first problem found. A refusal returns
// before the members are assigned, so they still hold the last accepted or loaded parameters. The
// empty lists are ruled out first, because currentData of an empty selection would read as 0
// further down.
bool TrigOrd_ConditionWid::judgeParam()
{
    if (comboBox_TOparam_condtype->currentIndex() < 0) {
        fail(QStringLiteral("未选择触发条件类型"));
        return false;
    }
    if (comboBox_TOparam_split->currentIndex() < 0) {
        fail(QStringLiteral("未选择委托拆单类型"));
        return false;
    }
    // A number a box could not take is refused as typed, never read as the
    // box's last value.
    const QString typed = panelEntryRefusal(this);
    if (!typed.isEmpty()) {
        fail(typed);
        return false;
    }

    TrigOrdConditionParamField cond;
    std::memset(static_cast<void *>(&cond), 0, sizeof cond);   // padding too: the record goes to files
    cond.IsMonitorWindow = true;
    cond.ConditionType = comboBox_TOparam_condtype->currentData().toInt();
    if (cond.ConditionType == 1) {
        cond.IsMonitorWindow = checkBox_TOparam_ULVD_AutoStartStop_OnOff->isChecked();
        // The times are stored even when the window is switched off, so showParam can put them
        // back and the user finds them again on ticking the box.
        const QString start = timeEdit_TOparam_ULVD_starttime->time().toString(kTimeFormat);
        const QString end = timeEdit_TOparam_ULVD_endtime->time().toString(kTimeFormat);
        // Text comparison is enough for the fixed-width format. Equal times are refused too, and a
        // window cannot run past midnight: 22:00:00 to 01:00:00 fails.
        if (cond.IsMonitorWindow && start >= end) {
            fail(QStringLiteral("开始时间(%1)不能超过结束时间(%2)").arg(start, end));
            return false;
        }
        trigordtext::put(cond.StartTime, start);
        trigordtext::put(cond.EndTime, end);
        if (comboBox_TOparam_ULVD_dec_volamt->currentIndex() < 0) {
            fail(QStringLiteral("未选择封单金额/数量类型"));
            return false;
        }
        cond.IsByVolume = comboBox_TOparam_ULVD_dec_volamt->currentData().toBool();
        cond.Threshold = cond.IsByVolume ? spinBox_TOparam_ULVD_dec_volume->value()
                                         : doubleSpinBox_TOparam_ULVD_dec_amount->value();
        // A sealed order never shrinks below 0: such a condition would never fire.
        if (cond.Threshold < 0.000001) {
            fail(cond.IsByVolume ? QStringLiteral("封单数量(0手)必须大于0") : QStringLiteral("封单金额(0万元)必须大于0"));
            return false;
        }
        cond.IsReopenTrigger = checkBox_TOparam_ULVD_NotUL->isChecked();
    }

    MultiAlgoParamBasicSplitField split;
    // Both sides are read, even a hidden one, so the record is complete whichever side is shown.
    // Only the checks depend on m_showBuy and m_showSell.
    split.BuyPriceType = m_buy.priceType->currentData().toInt();
    split.BuyPriceFloatType = m_buy.unit->property(m_propFloatType).toInt();
    split.BuyPriceFloat = floatValue(m_buy);
    split.BuyPrice = m_buy.inputPrice->value();
    // The check applies only to a visible buy row set to a custom price. A template passes with 0
    // because its rows are hidden, and a protective limit of 0 for a market order is accepted as
    // well.
    if (m_showBuy && split.BuyPriceType == MAPT_Custom && split.BuyPrice < 0.000001) {
        fail(QStringLiteral("自定义买入价格(%1)无效").arg(split.BuyPrice, 0, 'f', 3));
        return false;
    }
    split.SellPriceType = m_sell.priceType->currentData().toInt();
    split.SellPriceFloatType = m_sell.unit->property(m_propFloatType).toInt();
    split.SellPriceFloat = floatValue(m_sell);
    split.SellPrice = m_sell.inputPrice->value();
    if (m_showSell && split.SellPriceType == MAPT_Custom && split.SellPrice < 0.000001) {
        fail(QStringLiteral("自定义卖出价格(%1)无效").arg(split.SellPrice, 0, 'f', 3));
        return false;
    }

    split.SplitMode = comboBox_TOparam_split->currentData().toInt();
    switch (split.SplitMode) {
    // A deduction of 0 is accepted, so this mode has nothing to refuse.
    case MASM_MaxMinusDeduction:
        split.SplitVolume3 = spinBox_TOparam_split_MaxvolDec_vol->value();
        break;
    case MASM_Fixed: {
        const int v = spinBox_TOparam_split_Fixed_vol->value();
        if (v <= 0) {
            fail(QStringLiteral("拆分固定数量值(%1)无效").arg(v));
            return false;
        }
        // Lower and upper volume are set alike, so a fixed size of 500 reads as the range 500 to
        // 500.
        split.SplitVolume1 = split.SplitVolume2 = v;
        break;
    }
    case MASM_Decreasing: {
        const int v = spinBox_TOparam_split_Decreasing_vol1->value();
        if (v <= 0) {
            fail(QStringLiteral("拆分逐笔递减的初始数量值(%1)无效").arg(v));
            return false;
        }
        // Only the first volume has to be positive; a step of 0 is accepted.
        split.SplitVolume1 = split.SplitVolume2 = v;
        split.SplitVolume3 = spinBox_TOparam_split_Decreasing_vol2->value();
        break;
    }
    case MASM_Random: {
        const int a = spinBox_TOparam_split_Random_vol1->value();
        const int b = spinBox_TOparam_split_Random_vol2->value();
        // Equal bounds are allowed: 100 and 100 pass, while 200 and 100 are refused, as is a bound
        // of 0.
        if (a < 1 || b < 1 || a > b) {
            fail(QStringLiteral("拆分区间随机的最小最大数量(%1,%2)无效").arg(a).arg(b));
            return false;
        }
        split.SplitVolume1 = a;
        split.SplitVolume2 = b;
        break;
    }
    default:
        break;
    }

    // Reached only when no check has failed, so the two records change together. The assignment
    // also switches the variant to the basic split alternative if a record of another algorithm
    // had been loaded.
    m_condParam = cond;
    m_execParam = split;
    return true;
}

void TrigOrd_ConditionWid::on_pushButton_TOparam_ok_clicked()
{
    if (!judgeParam())
        return;
    // The parameters go out before the plain OK signal, so a directly connected receiver already
    // has them when it is told that the form is finished.
    emit signalTOParamOK(m_taskID, m_condParam, m_execParam);
    emit signal_pushbutton_ok();
}

void TrigOrd_ConditionWid::on_pushButton_TOparam_cancel_clicked()
{
    // Nothing has to be undone: edits sit in the widgets and the member records have not been
    // touched by them.
    emit signal_pushbutton_cancel();
}

void TrigOrd_ConditionWid::on_pushButton_TOparam_saveTemplate_clicked()
{
    // A template passes the same checks as OK. The signal carries no task ID, and since no OK or
    // cancel signal follows, the user can go on editing after the message.
    if (!judgeParam())
        return;
    emit signalTOParamTemplateSaved(m_condParam, m_execParam);
    WindowManager::instance()->popupMsgBoxInfo(QStringLiteral("参数已保存为模板"), this, QString());
}

} // namespace LOZ_SC_Space

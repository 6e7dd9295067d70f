/*
 * Edits the parameters of one grid task through a form. setCurTask copies a task into m_task and
 * fills the form from it; saveCurParam checks the form, writes it back into m_task and emits
 * signal_CurParamChanged. clearCurParam returns to the disabled state without a task, in which
 * m_taskID is -1. Filling the form fires the same signals as a user's edit, so loading and
 * clearing reset m_modified as their last step. A caller asks checkCurParamModified before it
 * leaves the task and stays when the answer is false.
 */
#include "GridOrder_ParamWid.h"

#include "GridTextFields.h"

#include "GridOrderWid.h"
#include "ServiceGridOrder.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/WindowManager.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cstring>

namespace LOZ_SC_Space {

using namespace MYLATTICEENGINEORDAPI;

namespace {

const QString kNoTask = QStringLiteral("无（请先在左侧列表选择一条任务）");

// Hands back the line widget instead of its layout, because callers need the widget as the parent
// of the controls and to enable or hide the line as a whole.
QWidget *line(QWidget *parent, QVBoxLayout *into)
{
    auto *w = new QWidget(parent);
    auto *l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    into->addWidget(w);
    return w;
}

// Valid only for widgets made by line(), whose layout is a QHBoxLayout; the cast does not check
// this.
QHBoxLayout *row(QWidget *w)
{
    return static_cast<QHBoxLayout *>(w->layout());
}

template <class T>
T *named(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QRadioButton *radio(QWidget *parent, const char *name, const QString &text)
{
    auto *b = named<QRadioButton>(parent, name);
    b->setText(text);
    return b;
}

// The lower bound of 0 keeps negative prices and amplitudes out. Two decimals are just the start:
// applyAmplitudeUnit changes them for the boxes whose unit can switch.
PriceBox *dspin(QWidget *parent, const char *name, const QString &field, double max)
{
    auto *b = named<PriceBox>(parent, name);
    b->setField(field);
    b->setRange(0, max);
    b->setDecimals(2);
    b->setSingleStep(1);
    return b;
}

// A whole-number box. Its upper bound of 999999999 lies below the int limit of 2147483647, so
// saveCurParam can turn the value into an int without overflow.
PriceBox *ispin(QWidget *parent, const char *name, const QString &field)
{
    auto *b = named<PriceBox>(parent, name);
    b->setField(field);
    b->setDecimals(0);
    b->setRange(0, 999999999);
    return b;
}

// The checked button's code of a group, or -1 when none is checked.
int checkedCode(std::initializer_list<std::pair<QRadioButton *, int>> group)
{
    for (const auto &b : group)
        if (b.first->isChecked())
            return b.second;
    return -1;
}

// The counterpart of checkedCode: the same button and code pairs are used for loading and saving.
// A code that matches no button changes nothing in the group.
void checkCode(std::initializer_list<std::pair<QRadioButton *, int>> group, int code)
{
    for (const auto &b : group)
        if (b.second == code)
            b.first->setChecked(true);
}

QString g(double v)
{
    return QString::number(v, 'g');
}

} // namespace

GridOrder_ParamWid::GridOrder_ParamWid(int accountID, QWidget *parent) : QWidget(parent), m_accountID(accountID)
{
    // The service is looked up once, here, so it must already be registered with the account. With
    // no account or no service m_service stays null, and saveCurParam skips the two checks that
    // need it.
    m_userData = UserDataManager::instance()->getUserData(accountID);
    if (m_userData)
        m_service = qobject_cast<ServiceGridOrder *>(m_userData->GetServiceStgy(kGridServiceNumber));
    // The order is fixed: connectInputs finds the controls by searching the children, so they must
    // exist, and clearCurParam comes last to put the form into its empty state and reset
    // m_modified.
    buildForm();
    connectInputs();
    clearCurParam();
}

GridOrder_ParamWid::~GridOrder_ParamWid()
{
    qDebug() << "~GridOrder_ParamWid()";
}

// Creates the controls without connecting them. Group boxes stack line widgets, and lines that are
// later enabled, disabled or hidden as a whole are kept in members.
void GridOrder_ParamWid::buildForm()
{
    setWindowTitle(QStringLiteral("GridOrder_ParamWid"));
    resize(801, 833);
    auto *outer = new QVBoxLayout(this);
    auto *title = new QWidget(this);
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(new QLabel(tr("网格单设置"), title));
    label_GOparam_title2 = named<QLabel>(title, "label_GOparam_title2");
    // The task's code and name: never markup.
    label_GOparam_title2->setTextFormat(Qt::PlainText);
    titleRow->addWidget(label_GOparam_title2, 1);
    outer->addWidget(title);
    scrollArea_GOparam = named<QScrollArea>(this, "scrollArea_GOparam");
    scrollArea_GOparam->setWidgetResizable(true);
    // Everything that can be edited lies inside this widget, so disabling it locks the form at
    // once. The title stays outside and readable.
    scrollAreaWidgetContents_GOparam = named<QWidget>(scrollArea_GOparam, "scrollAreaWidgetContents_GOparam");
    auto *content = new QVBoxLayout(scrollAreaWidgetContents_GOparam);
    scrollArea_GOparam->setWidget(scrollAreaWidgetContents_GOparam);
    outer->addWidget(scrollArea_GOparam, 1);
    auto group = [&](const QString &caption) {
        auto *box = new QGroupBox(caption, scrollAreaWidgetContents_GOparam);
        auto *l = new QVBoxLayout(box);
        content->addWidget(box);
        return std::make_pair(static_cast<QWidget *>(box), l);
    };
    auto unit = [](QWidget *parent, const QString &text) { return new QLabel(text, parent); };

    // Automatic start and stop.
    auto [autoBox, autoLayout] = group(tr("自动启停时间"));
    QWidget *l = line(autoBox, autoLayout);
    checkBox_GOparam_AutoStartStop_OnOff = named<QCheckBox>(l, "checkBox_GOparam_AutoStartStop_OnOff");
    checkBox_GOparam_AutoStartStop_OnOff->setText(tr("自动启动停止"));
    row(l)->addWidget(checkBox_GOparam_AutoStartStop_OnOff);
    startLine = line(autoBox, autoLayout);
    row(startLine)->addWidget(new QLabel(tr("开始时间"), startLine));
    timeEdit_GOparam_starttime = named<QTimeEdit>(startLine, "timeEdit_GOparam_starttime");
    timeEdit_GOparam_starttime->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    row(startLine)->addWidget(timeEdit_GOparam_starttime);
    endLine = line(autoBox, autoLayout);
    row(endLine)->addWidget(new QLabel(tr("结束时间"), endLine));
    timeEdit_GOparam_endtime = named<QTimeEdit>(endLine, "timeEdit_GOparam_endtime");
    timeEdit_GOparam_endtime->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    row(endLine)->addWidget(timeEdit_GOparam_endtime);

    // Base and observed prices.
    auto [baseBox, baseLayout] = group(tr("基准价和观察价"));
    // Radio buttons exclude each other among siblings of one parent. That is why a choice gets its
    // own line: sharing one would make the base price type and the update type switch each other
    // off.
    l = line(baseBox, baseLayout);
    row(l)->addWidget(new QLabel(tr("初始基准价类型"), l));
    radioButton_GOparam_initbaseprice_lastprice = radio(l, "radioButton_GOparam_initbaseprice_lastprice", tr("最新价"));
    radioButton_GOparam_initbaseprice_customprice = radio(l, "radioButton_GOparam_initbaseprice_customprice", tr("自定价"));
    row(l)->addWidget(radioButton_GOparam_initbaseprice_lastprice);
    row(l)->addWidget(radioButton_GOparam_initbaseprice_customprice);
    customPriceLine = line(baseBox, baseLayout);
    row(customPriceLine)->addWidget(new QLabel(tr("自定初始基准价"), customPriceLine));
    doubleSpinBox_GOparam_initBasePrice_custom = dspin(customPriceLine, "doubleSpinBox_GOparam_initBasePrice_custom", tr("自定初始基准价"), 9999999.99);
    row(customPriceLine)->addWidget(doubleSpinBox_GOparam_initBasePrice_custom);
    row(customPriceLine)->addWidget(unit(customPriceLine, tr("元")));
    l = line(baseBox, baseLayout);
    row(l)->addWidget(new QLabel(tr("实时基准价更新"), l));
    radioButton_GOparam_basepriceupdatetype_single = radio(l, "radioButton_GOparam_basepriceupdatetype_single", tr("单倍格"));
    radioButton_GOparam_basepriceupdatetype_multi = radio(l, "radioButton_GOparam_basepriceupdatetype_multi", tr("多倍格"));
    row(l)->addWidget(radioButton_GOparam_basepriceupdatetype_single);
    row(l)->addWidget(radioButton_GOparam_basepriceupdatetype_multi);
    l = line(baseBox, baseLayout);
    row(l)->addWidget(new QLabel(tr("实时观察价类型"), l));
    radioButton_GOparam_monitorpricetype_lastprice = radio(l, "radioButton_GOparam_monitorpricetype_lastprice", tr("最新价"));
    radioButton_GOparam_monitorpricetype_oppoprice = radio(l, "radioButton_GOparam_monitorpricetype_oppoprice", tr("对手价"));
    row(l)->addWidget(radioButton_GOparam_monitorpricetype_lastprice);
    row(l)->addWidget(radioButton_GOparam_monitorpricetype_oppoprice);

    // Grid.
    auto [gridBox, gridLayout] = group(tr("网格"));
    l = line(gridBox, gridLayout);
    row(l)->addWidget(new QLabel(tr("网格幅度类型"), l));
    radioButton_GOparam_gridcalctype_price = radio(l, "radioButton_GOparam_gridcalctype_price", tr("价差(元)"));
    radioButton_GOparam_gridcalctype_tick = radio(l, "radioButton_GOparam_gridcalctype_tick", tr("价差(Tick)"));
    radioButton_GOparam_gridcalctype_percent = radio(l, "radioButton_GOparam_gridcalctype_percent", tr("比率(%)"));
    row(l)->addWidget(radioButton_GOparam_gridcalctype_price);
    row(l)->addWidget(radioButton_GOparam_gridcalctype_tick);
    row(l)->addWidget(radioButton_GOparam_gridcalctype_percent);
    const char *ampNames[4] = {"doubleSpinBox_GOparam_upgrid_amplitude", "doubleSpinBox_GOparam_upgrid_float",
                               "doubleSpinBox_GOparam_downgrid_amplitude", "doubleSpinBox_GOparam_downgrid_float"};
    const QString ampLabels[4] = {tr("上涨网格幅度"), tr("上涨网格浮点"), tr("下跌网格幅度"), tr("下跌网格浮点")};
    // Addresses of the members, so that the loop can fill them. The four arrays are read by the
    // same index and have to keep the same order.
    PriceBox **ampBoxes[4] = {&doubleSpinBox_GOparam_upgrid_amplitude, &doubleSpinBox_GOparam_upgrid_float,
                                    &doubleSpinBox_GOparam_downgrid_amplitude, &doubleSpinBox_GOparam_downgrid_float};
    for (int i = 0; i < 4; ++i) {
        l = line(gridBox, gridLayout);
        row(l)->addWidget(new QLabel(ampLabels[i], l));
        *ampBoxes[i] = dspin(l, ampNames[i], ampLabels[i], 1000000);
        row(l)->addWidget(*ampBoxes[i]);
        amplitudeUnits[i] = unit(l, tr("元"));
        row(l)->addWidget(amplitudeUnits[i]);
    }

    // Order parameters.
    auto [orderBox, orderLayout] = group(tr("触发报单参数"));
    directionLine = line(orderBox, orderLayout);
    row(directionLine)->addWidget(new QLabel(tr("买入方向类型"), directionLine));
    // The buy and the sell choice share one line, where all four buttons would exclude each other
    // as siblings. The two button groups separate them, so one button of each pair can be checked.
    auto *buyGroup = new QButtonGroup(this);
    radioButton_GOparam_direction_buytype_buy = radio(directionLine, "radioButton_GOparam_direction_buytype_buy", tr("普通买"));
    radioButton_GOparam_direction_buytype_creditbuy =
        radio(directionLine, "radioButton_GOparam_direction_buytype_creditbuy", tr("融资买"));
    buyGroup->addButton(radioButton_GOparam_direction_buytype_buy);
    buyGroup->addButton(radioButton_GOparam_direction_buytype_creditbuy);
    row(directionLine)->addWidget(radioButton_GOparam_direction_buytype_buy);
    row(directionLine)->addWidget(radioButton_GOparam_direction_buytype_creditbuy);
    row(directionLine)->addWidget(new QLabel(tr("卖出方向类型"), directionLine));
    auto *sellGroup = new QButtonGroup(this);
    radioButton_GOparam_direction_selltype_sell = radio(directionLine, "radioButton_GOparam_direction_selltype_sell", tr("普通卖"));
    radioButton_GOparam_direction_selltype_creditsell =
        radio(directionLine, "radioButton_GOparam_direction_selltype_creditsell", tr("融券卖"));
    sellGroup->addButton(radioButton_GOparam_direction_selltype_sell);
    sellGroup->addButton(radioButton_GOparam_direction_selltype_creditsell);
    row(directionLine)->addWidget(radioButton_GOparam_direction_selltype_sell);
    row(directionLine)->addWidget(radioButton_GOparam_direction_selltype_creditsell);
    l = line(orderBox, orderLayout);
    row(l)->addWidget(new QLabel(tr("委托价格类型"), l));
    radioButton_GOparam_insertopc_limit = radio(l, "radioButton_GOparam_insertopc_limit", tr("限价"));
    radioButton_GOparam_insertopc_market = radio(l, "radioButton_GOparam_insertopc_market", tr("市价"));
    row(l)->addWidget(radioButton_GOparam_insertopc_limit);
    row(l)->addWidget(radioButton_GOparam_insertopc_market);
    l = line(orderBox, orderLayout);
    row(l)->addWidget(new QLabel(tr("报价优化类型"), l));
    radioButton_GOparam_pricecorrection_price = radio(l, "radioButton_GOparam_pricecorrection_price", tr("价差(元)"));
    radioButton_GOparam_pricecorrection_tick = radio(l, "radioButton_GOparam_pricecorrection_tick", tr("价差(Tick)"));
    radioButton_GOparam_pricecorrection_percent = radio(l, "radioButton_GOparam_pricecorrection_percent", tr("比率(%)"));
    row(l)->addWidget(radioButton_GOparam_pricecorrection_price);
    row(l)->addWidget(radioButton_GOparam_pricecorrection_tick);
    row(l)->addWidget(radioButton_GOparam_pricecorrection_percent);
    l = line(orderBox, orderLayout);
    row(l)->addWidget(new QLabel(tr("报价优化"), l));
    doubleSpinBox_GOparam_pricecorrection_value = dspin(l, "doubleSpinBox_GOparam_pricecorrection_value", tr("报价优化"), 1000000);
    row(l)->addWidget(doubleSpinBox_GOparam_pricecorrection_value);
    correctionUnit = unit(l, tr("元"));
    row(l)->addWidget(correctionUnit);
    l = line(orderBox, orderLayout);
    row(l)->addWidget(new QLabel(tr("每格买入数量"), l));
    spinBox_GOparam_volpergrid_buy = ispin(l, "spinBox_GOparam_volpergrid_buy", tr("每格买入数量"));
    row(l)->addWidget(spinBox_GOparam_volpergrid_buy);
    quantityUnits[0] = unit(l, tr("股"));
    row(l)->addWidget(quantityUnits[0]);
    l = line(orderBox, orderLayout);
    row(l)->addWidget(new QLabel(tr("每格卖出数量"), l));
    spinBox_GOparam_volpergrid_sell = ispin(l, "spinBox_GOparam_volpergrid_sell", tr("每格卖出数量"));
    row(l)->addWidget(spinBox_GOparam_volpergrid_sell);
    // Replaces the general bound set by ispin with the service's own limit per grid step, so the
    // form and the service share one number.
    for (PriceBox *b : {spinBox_GOparam_volpergrid_buy, spinBox_GOparam_volpergrid_sell})
        b->setMaximum(ServiceGridOrder::kMaxVolumePerGrid);
    quantityUnits[1] = unit(l, tr("股"));
    row(l)->addWidget(quantityUnits[1]);
    l = line(orderBox, orderLayout);
    row(l)->addWidget(new QLabel(tr("委托数量模式"), l));
    radioButton_GOparam_insertvoltype_single = radio(l, "radioButton_GOparam_insertvoltype_single", tr("单格数量"));
    radioButton_GOparam_insertvoltype_multi = radio(l, "radioButton_GOparam_insertvoltype_multi", tr("累计数量"));
    radioButton_GOparam_insertvoltype_multi_split =
        radio(l, "radioButton_GOparam_insertvoltype_multi_split", tr("累计数量拆单"));
    row(l)->addWidget(radioButton_GOparam_insertvoltype_single);
    row(l)->addWidget(radioButton_GOparam_insertvoltype_multi);
    row(l)->addWidget(radioButton_GOparam_insertvoltype_multi_split);

    // Run limits: a check box, then its value line.
    auto [limitBox, limitLayout] = group(tr("运行限制参数"));
    // One row of the table below. The pointers lead to the members to be filled; unitOut is null
    // where the unit is fixed, as with the order counts, which do not follow the kind of security.
    struct IntLimit
    {
        QCheckBox **check;
        PriceBox **spin;
        const char *checkName, *spinName;
        QString caption, lead, tail;
        QString unitText;
        QLabel **unitOut;
    };
    const IntLimit ints[4] = {
        {&checkBox_GOparam_constraints_MaxPosition, &spinBox_GOparam_constraints_MaxPosition,
         "checkBox_GOparam_constraints_MaxPosition", "spinBox_GOparam_constraints_MaxPosition", tr("最大持仓限制"),
         tr("持仓不超过"), tr(",否则不执行买入"), tr("股"), &quantityUnits[2]},
        {&checkBox_GOparam_constraints_MinPosition, &spinBox_GOparam_constraints_MinPosition,
         "checkBox_GOparam_constraints_MinPosition", "spinBox_GOparam_constraints_MinPosition", tr("最小持仓限制"),
         tr("持仓不低于"), tr(",否则不执行卖出"), tr("股"), &quantityUnits[3]},
        {&checkBox_GOparam_constraints_MaxBuyCount, &spinBox_GOparam_constraints_MaxBuyCount,
         "checkBox_GOparam_constraints_MaxBuyCount", "spinBox_GOparam_constraints_MaxBuyCount", tr("最大买入笔数"),
         tr("买入不超过"), tr(",否则不执行买入"), tr("笔"), nullptr},
        {&checkBox_GOparam_constraints_MaxSellCount, &spinBox_GOparam_constraints_MaxSellCount,
         "checkBox_GOparam_constraints_MaxSellCount", "spinBox_GOparam_constraints_MaxSellCount", tr("最大卖出笔数"),
         tr("卖出不超过"), tr(",否则不执行卖出"), tr("笔"), nullptr},
    };
    // Fills limitLines 0 to 3. The value part sits in a widget of its own inside the line, so it
    // can be disabled while the check box beside it stays usable.
    for (int i = 0; i < 4; ++i) {
        l = line(limitBox, limitLayout);
        *ints[i].check = named<QCheckBox>(l, ints[i].checkName);
        (*ints[i].check)->setText(ints[i].caption);
        row(l)->addWidget(*ints[i].check);
        limitLines[i] = new QWidget(l);
        auto *v = new QHBoxLayout(limitLines[i]);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new QLabel(ints[i].lead, limitLines[i]));
        *ints[i].spin = ispin(limitLines[i], ints[i].spinName, ints[i].caption);
        v->addWidget(*ints[i].spin);
        QLabel *u = unit(limitLines[i], ints[i].unitText);
        if (ints[i].unitOut)
            *ints[i].unitOut = u;
        v->addWidget(u);
        v->addWidget(new QLabel(ints[i].tail, limitLines[i]));
        row(l)->addWidget(limitLines[i], 1);
    }
    struct PriceLimit
    {
        QCheckBox **check;
        PriceBox **spin;
        QComboBox **combo;
        const char *checkName, *spinName, *comboName;
        QString caption, lead;
    };
    const PriceLimit prices[2] = {
        {&checkBox_GOparam_constraints_MaxPrice, &doubleSpinBox_GOparam_constraints_MaxPrice,
         &comboBox_GOparam_constraints_MaxPrice_process, "checkBox_GOparam_constraints_MaxPrice",
         "doubleSpinBox_GOparam_constraints_MaxPrice", "comboBox_GOparam_constraints_MaxPrice_process",
         tr("价格区间上限"), tr("最新价不超过")},
        {&checkBox_GOparam_constraints_MinPrice, &doubleSpinBox_GOparam_constraints_MinPrice,
         &comboBox_GOparam_constraints_MinPrice_process, "checkBox_GOparam_constraints_MinPrice",
         "doubleSpinBox_GOparam_constraints_MinPrice", "comboBox_GOparam_constraints_MinPrice_process",
         tr("价格区间下限"), tr("最新价不低于")},
    };
    // Fills limitLines 4 and 5, upper bound first. connectInputs pairs check boxes and lines by
    // these positions, so a change of order here needs the same change there.
    for (int i = 0; i < 2; ++i) {
        l = line(limitBox, limitLayout);
        *prices[i].check = named<QCheckBox>(l, prices[i].checkName);
        (*prices[i].check)->setText(prices[i].caption);
        row(l)->addWidget(*prices[i].check);
        limitLines[4 + i] = new QWidget(l);
        auto *v = new QHBoxLayout(limitLines[4 + i]);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new QLabel(prices[i].lead, limitLines[4 + i]));
        *prices[i].spin = dspin(limitLines[4 + i], prices[i].spinName, prices[i].caption, 9999999.99);
        v->addWidget(*prices[i].spin);
        v->addWidget(unit(limitLines[4 + i], tr("元")));
        v->addWidget(new QLabel(tr(",否则"), limitLines[4 + i]));
        *prices[i].combo = named<QComboBox>(limitLines[4 + i], prices[i].comboName);
        v->addWidget(*prices[i].combo);
        row(l)->addWidget(limitLines[4 + i], 1);
    }
    content->addStretch();
}

// Meant to run once, from the constructor; a second run would connect the handlers twice.
void GridOrder_ParamWid::connectInputs()
{
    // Accounts other than credit have no choice of direction. For them saveCurParam ignores the
    // hidden buttons and writes the ordinary codes.
    if (!m_userData || m_userData->getApiType() != ApiType_Credit)
        directionLine->hide();
    comboBox_GOparam_constraints_MaxPrice_process->clear();
    // The item data, 0 or 1, is what the task stores as its action. Loading searches by it and
    // saving reads it back, so the items could be reordered, but their data must not change.
    comboBox_GOparam_constraints_MaxPrice_process->addItem(QIcon(), tr("立即暂停任务"), 0);
    comboBox_GOparam_constraints_MaxPrice_process->addItem(QIcon(), tr("继续但不报卖单"), 1);
    comboBox_GOparam_constraints_MinPrice_process->clear();
    comboBox_GOparam_constraints_MinPrice_process->addItem(QIcon(), tr("立即暂停任务"), 0);
    comboBox_GOparam_constraints_MinPrice_process->addItem(QIcon(), tr("继续但不报买单"), 1);

    // Marks the form as changed, whether the user or the program set the value. Code that fills
    // the form therefore has to reset the flag afterwards.
    auto touched = [this] { m_modified = true; };
    for (QCheckBox *b : findChildren<QCheckBox *>())
        connect(b, &QCheckBox::stateChanged, this, touched);
    for (QRadioButton *b : findChildren<QRadioButton *>())
        connect(b, &QRadioButton::toggled, this, touched);
    for (QTimeEdit *e : findChildren<QTimeEdit *>()) {
        connect(e, &QTimeEdit::timeChanged, this, touched);
        // The filter lets eventFilter drop the wheel events of this control; the number boxes and
        // combo boxes are given it too.
        e->installEventFilter(this);
    }
    for (QSpinBox *s : findChildren<QSpinBox *>()) {
        connect(s, QOverload<int>::of(&QSpinBox::valueChanged), this, touched);
        s->installEventFilter(this);
    }
    for (QDoubleSpinBox *s : findChildren<QDoubleSpinBox *>()) {
        connect(s, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, touched);
        s->installEventFilter(this);
    }
    for (QComboBox *c : findChildren<QComboBox *>()) {
        connect(c, QOverload<int>::of(&QComboBox::currentIndexChanged), this, touched);
        c->installEventFilter(this);
        c->setView(new QListView(c));
    }

    connect(checkBox_GOparam_AutoStartStop_OnOff, &QCheckBox::stateChanged, this, [this](int state) {
        startLine->setEnabled(state == Qt::Checked);
        endLine->setEnabled(state == Qt::Checked);
    });
    // Moving the choice toggles both buttons, one off and one on, so each handler acts only when
    // its own button turns on. When both are cleared neither acts, and clearCurParam disables the
    // line itself.
    connect(radioButton_GOparam_initbaseprice_lastprice, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            customPriceLine->setEnabled(false);
    });
    connect(radioButton_GOparam_initbaseprice_customprice, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            customPriceLine->setEnabled(true);
    });
    // Same order as limitLines: the four whole-number limits, then the upper and the lower price
    // bound. The loop pairs them by index.
    QCheckBox *limits[6] = {checkBox_GOparam_constraints_MaxPosition, checkBox_GOparam_constraints_MinPosition,
                            checkBox_GOparam_constraints_MaxBuyCount, checkBox_GOparam_constraints_MaxSellCount,
                            checkBox_GOparam_constraints_MaxPrice,    checkBox_GOparam_constraints_MinPrice};
    for (int i = 0; i < 6; ++i) {
        QWidget *valueLine = limitLines[i];
        connect(limits[i], &QCheckBox::stateChanged, this,
                [valueLine](int state) { valueLine->setEnabled(state == Qt::Checked); });
    }
    // The handlers below capture these lists by value, since they run long after this method has
    // returned.
    const QList<PriceBox *> grid = {doubleSpinBox_GOparam_upgrid_amplitude, doubleSpinBox_GOparam_upgrid_float,
                                          doubleSpinBox_GOparam_downgrid_amplitude, doubleSpinBox_GOparam_downgrid_float};
    const QList<PriceBox *> correction = {doubleSpinBox_GOparam_pricecorrection_value};
    const std::pair<QRadioButton *, int> gridTypes[3] = {{radioButton_GOparam_gridcalctype_price, 0},
                                                         {radioButton_GOparam_gridcalctype_tick, 1},
                                                         {radioButton_GOparam_gridcalctype_percent, 2}};
    for (const auto &b : gridTypes) {
        const int type = b.second;
        // The button that turns off is ignored, so one change of type applies the new unit once.
        // The codes 0, 1 and 2 are those stored in AmplitudeType.
        connect(b.first, &QRadioButton::toggled, this, [this, grid, type](bool on) {
            if (on)
                applyAmplitudeUnit(type, grid, amplitudeUnits, 4);
        });
    }
    const std::pair<QRadioButton *, int> correctionTypes[3] = {{radioButton_GOparam_pricecorrection_price, 0},
                                                               {radioButton_GOparam_pricecorrection_tick, 1},
                                                               {radioButton_GOparam_pricecorrection_percent, 2}};
    for (const auto &b : correctionTypes) {
        const int type = b.second;
        connect(b.first, &QRadioButton::toggled, this, [this, correction, type](bool on) {
            if (on)
                applyAmplitudeUnit(type, correction, &correctionUnit, 1);
        });
    }
}

// Sets the unit text and the precision of the given boxes for a type: 0 is a price, 1 a number of
// ticks, and other values are treated as percent. Lowering the decimals makes Qt round the present
// value: 0.35 in a price box becomes 0 after a switch to ticks, and saving then refuses it if it
// is an amplitude.
void GridOrder_ParamWid::applyAmplitudeUnit(int type, const QList<PriceBox *> &boxes, QLabel *const *units,
                                            int unitCount)
{
    const QString text = type == 0 ? tr("元") : type == 1 ? QStringLiteral("Tick") : QStringLiteral("%");
    for (int i = 0; i < unitCount; ++i)
        units[i]->setText(text);
    for (PriceBox *b : boxes) {
        if (type == 0) {
            // Precision and step follow the security's price tick, so a tick with three digits
            // gives three decimals. When no digits result, as without a price tick, the box keeps
            // its former settings.
            const int digits = Util::ParseDecimalDigits(m_secInfo.priceTick);
            if (digits > 0) {
                b->setDecimals(digits);
                b->setSingleStep(m_secInfo.priceTick);
            }
        } else if (type == 1) {
            b->setDecimals(0);
            b->setSingleStep(1);
        } else {
            b->setDecimals(2);
            b->setSingleStep(0.01);
        }
    }
}

void GridOrder_ParamWid::setQuantityUnits()
{
    const MySecurityInfo &s = m_secInfo;
    QString text = tr("股");
    // Funds and REITs are tested before bonds, so a security flagged as both is counted in 份.
    // Shares are the fallback when no flag is set. The four labels belong to the two volumes per
    // grid and the two position limits.
    if (s.isREITS || s.isSHFund || s.isSZFund)
        text = tr("份");
    else if (s.isSHBond || s.isSZBond || s.reservedFlag)
        text = tr("张");
    for (QLabel *u : quantityUnits)
        u->setText(text);
}

// Serves as the start state and as the way out of setCurTask when a task cannot be shown.
void GridOrder_ParamWid::clearCurParam()
{
    label_GOparam_title2->setText(kNoTask);
    m_taskID = -1;
    m_secInfo = MySecurityInfo();
    // Zeroing also makes TaskID 0, so m_taskID, not the copy, tells whether a task is loaded.
    std::memset(static_cast<void *>(&m_task), 0, sizeof m_task);
    scrollAreaWidgetContents_GOparam->setEnabled(false);
    // Qt does not let the checked button of an exclusive set be unchecked. Exclusivity is
    // therefore lifted for all buttons, then they are cleared, then it is restored. Three separate
    // passes keep a button from being cleared while its siblings are still half switched.
    const QList<QRadioButton *> radios = findChildren<QRadioButton *>();
    for (QRadioButton *b : radios)
        b->setAutoExclusive(false);
    for (QRadioButton *b : radios)
        b->setChecked(false);
    for (QRadioButton *b : radios)
        b->setAutoExclusive(true);
    // The buy and sell buttons follow their button group instead of the auto-exclusive flag, so
    // the group has to be released and restored in the same way.
    for (QButtonGroup *grp : findChildren<QButtonGroup *>()) {
        grp->setExclusive(false);
        for (QAbstractButton *b : grp->buttons())
            b->setChecked(false);
        grp->setExclusive(true);
    }
    for (QCheckBox *b : findChildren<QCheckBox *>())
        b->setChecked(false);
    for (QComboBox *c : findChildren<QComboBox *>())
        c->setCurrentIndex(0);
    for (QTimeEdit *e : findChildren<QTimeEdit *>())
        e->setTime(QTime(0, 0, 0));
    for (QSpinBox *s : findChildren<QSpinBox *>())
        s->setValue(0);
    for (QDoubleSpinBox *s : findChildren<QDoubleSpinBox *>())
        s->setValue(0);
    // Done directly, because a check box that is already off emits nothing when it is set to off.
    // On the first call, from the constructor, the handlers would leave these lines enabled.
    startLine->setEnabled(false);
    endLine->setEnabled(false);
    customPriceLine->setEnabled(false);
    for (QWidget *w : limitLines)
        w->setEnabled(false);
    // The unit handlers react to a button that turns on, and here all are turned off, so the texts
    // are reset by hand.
    for (QLabel *u : amplitudeUnits)
        u->setText(tr("元"));
    correctionUnit->setText(tr("元"));
    for (QLabel *u : quantityUnits)
        u->setText(tr("股"));
    // Has to stay at the end: the resets above run through the handler that sets the flag.
    m_modified = false;
}

// Shows a task, or clears the form for a negative ID. The ID is set before the checks, and each
// failing check goes through clearCurParam, which puts it back to -1, so no half-loaded task
// remains.
void GridOrder_ParamWid::setCurTask(int taskID, const GridOrdTaskField &task)
{
    if (taskID < 0) {
        clearCurParam();
        return;
    }
    // Selecting the shown task again keeps unsaved edits. The fields passed in are ignored in that
    // case, so this call does not refresh a task that is already open.
    if (taskID == m_taskID)
        return;
    m_taskID = taskID;
    scrollAreaWidgetContents_GOparam->setEnabled(true);
    // The whole record is copied, so fields that the form does not show come through a save
    // unchanged.
    m_task = task;
    const QString key = gridtext::read(m_task.SecurityKey);
    if (m_task.TaskID < 0 || key.size() < 7 || !m_userData) {
        clearCurParam();
        return;
    }
    // Has to be loaded before the type buttons are checked below, since their handlers read the
    // price tick from it.
    m_secInfo = MySecurityInfo();
    if (!m_userData->vGetMySecurityInfo(key, m_secInfo)) {
        clearCurParam();
        return;
    }
    label_GOparam_title2->setText(gridtext::read(m_task.SecurityID) + QLatin1Char(' ') + m_userData->vTranslate2SecurityName(key)
                                  + QLatin1Char(' ')
                                  + Util::ParseAbbrExchangeName(m_userData->getApiType(), m_task.ExchangeID));
    // With automatic start and stop off, the stored times are not shown; both boxes go to
    // midnight, the same value that saving writes.
    const bool timed = m_task.IsAutoStartStop != 0;
    checkBox_GOparam_AutoStartStop_OnOff->setChecked(timed);
    timeEdit_GOparam_starttime->setTime(timed ? QTime::fromString(gridtext::read(m_task.StartTime), QStringLiteral("hh:mm:ss"))
                                              : QTime(0, 0, 0));
    timeEdit_GOparam_endtime->setTime(timed ? QTime::fromString(gridtext::read(m_task.EndTime), QStringLiteral("hh:mm:ss"))
                                            : QTime(0, 0, 0));
    // Values that are not positive are shown as 0. An amount of -1, for example, appears as 0, and
    // so does a price that is not a number, since the comparison fails for it.
    auto dbl = [](PriceBox *b, double v) { b->setValue(v > 0 ? v : 0); };
    auto num = [](PriceBox *b, int v) { b->setValue(v >= 1 ? v : 0); };
    if (m_task.BasePriceType == 0) {
        radioButton_GOparam_initbaseprice_lastprice->setChecked(true);
        doubleSpinBox_GOparam_initBasePrice_custom->setValue(0);
    } else if (m_task.BasePriceType == 1) {
        radioButton_GOparam_initbaseprice_customprice->setChecked(true);
        dbl(doubleSpinBox_GOparam_initBasePrice_custom, m_task.CustomBasePrice);
    }
    // In these two groups the first button has code 1 and the second code 0, the reverse of the
    // other groups. saveCurParam uses the same pairs.
    checkCode({{radioButton_GOparam_basepriceupdatetype_single, 1}, {radioButton_GOparam_basepriceupdatetype_multi, 0}},
              m_task.BasePriceUpdateType);
    checkCode({{radioButton_GOparam_monitorpricetype_lastprice, 1}, {radioButton_GOparam_monitorpricetype_oppoprice, 0}},
              m_task.ObservePriceType);
    // The type goes before the four values: checking a button can change the decimals, and a value
    // set earlier would be rounded to the old precision. With two decimals 0.125 could not be
    // kept, with three it can.
    checkCode({{radioButton_GOparam_gridcalctype_price, 0},
               {radioButton_GOparam_gridcalctype_tick, 1},
               {radioButton_GOparam_gridcalctype_percent, 2}},
              m_task.AmplitudeType);
    dbl(doubleSpinBox_GOparam_upgrid_amplitude, m_task.RiseAmplitude);
    dbl(doubleSpinBox_GOparam_downgrid_amplitude, m_task.FallAmplitude);
    dbl(doubleSpinBox_GOparam_upgrid_float, m_task.RiseFloat);
    dbl(doubleSpinBox_GOparam_downgrid_float, m_task.FallFloat);
    // The directions are stored as character codes: '0' and 'i' for the ordinary and the financed
    // purchase, '1' and 'j' for the ordinary and the short sale.
    checkCode({{radioButton_GOparam_direction_buytype_buy, '0'}, {radioButton_GOparam_direction_buytype_creditbuy, 'i'}},
              m_task.BuyDirection);
    checkCode({{radioButton_GOparam_direction_selltype_sell, '1'}, {radioButton_GOparam_direction_selltype_creditsell, 'j'}},
              m_task.SellDirection);
    checkCode({{radioButton_GOparam_insertopc_limit, 0}, {radioButton_GOparam_insertopc_market, 1}}, m_task.PriceType);
    // As with the grid amplitude, the type is set before its value, so that the value meets the
    // right number of decimals.
    checkCode({{radioButton_GOparam_pricecorrection_price, 0},
               {radioButton_GOparam_pricecorrection_tick, 1},
               {radioButton_GOparam_pricecorrection_percent, 2}},
              m_task.QuoteOptimizeType);
    dbl(doubleSpinBox_GOparam_pricecorrection_value, m_task.QuoteOptimize);
    num(spinBox_GOparam_volpergrid_buy, m_task.BuyVolumePerGrid);
    num(spinBox_GOparam_volpergrid_sell, m_task.SellVolumePerGrid);
    checkCode({{radioButton_GOparam_insertvoltype_single, 0},
               {radioButton_GOparam_insertvoltype_multi, 1},
               {radioButton_GOparam_insertvoltype_multi_split, 2}},
              m_task.VolumeType);
    // A limit has no flag of its own in the task: 0 means that it is off. A MaxPosition of 1000
    // ticks the box and enables its line, while 0 leaves the box unticked and shows 0.
    checkBox_GOparam_constraints_MaxPosition->setChecked(m_task.MaxPosition > 0);
    num(spinBox_GOparam_constraints_MaxPosition, m_task.MaxPosition);
    checkBox_GOparam_constraints_MinPosition->setChecked(m_task.MinPosition > 0);
    num(spinBox_GOparam_constraints_MinPosition, m_task.MinPosition);
    checkBox_GOparam_constraints_MaxBuyCount->setChecked(m_task.MaxBuyCount > 0);
    num(spinBox_GOparam_constraints_MaxBuyCount, m_task.MaxBuyCount);
    checkBox_GOparam_constraints_MaxSellCount->setChecked(m_task.MaxSellCount > 0);
    num(spinBox_GOparam_constraints_MaxSellCount, m_task.MaxSellCount);
    // The small margin treats a price of practically zero as no limit, where a plain comparison of
    // doubles with 0 could be misled by a rounding remainder.
    checkBox_GOparam_constraints_MaxPrice->setChecked(m_task.UpperPrice > 1e-6);
    dbl(doubleSpinBox_GOparam_constraints_MaxPrice, m_task.UpperPrice);
    checkBox_GOparam_constraints_MinPrice->setChecked(m_task.LowerPrice > 1e-6);
    dbl(doubleSpinBox_GOparam_constraints_MinPrice, m_task.LowerPrice);
    // findData gives -1 for an action that is not in the list. The index is then left alone,
    // because setting -1 would leave the combo box without a selection.
    const int upper = comboBox_GOparam_constraints_MaxPrice_process->findData(m_task.UpperPriceAction);
    if (upper >= 0)
        comboBox_GOparam_constraints_MaxPrice_process->setCurrentIndex(upper);
    const int lower = comboBox_GOparam_constraints_MinPrice_process->findData(m_task.LowerPriceAction);
    if (lower >= 0)
        comboBox_GOparam_constraints_MinPrice_process->setCurrentIndex(lower);
    setQuantityUnits();
    m_modified = false;
}

void GridOrder_ParamWid::refuse(const QString &text)
{
    WindowManager::instance()->popupMsgBoxInfo(text, this, QString());
}

// Works in two phases: the checks come first and return false after a message, and m_task is
// written only when they have passed. A refused save therefore leaves the copy as it was and the
// form still marked as changed.
bool GridOrder_ParamWid::saveCurParam()
{
    if (m_taskID < 0)
        return false;
    if (m_service) {
        // The state is fetched from the service at this moment, since m_task is a copy from the
        // time of selection and the task may have been started since. A result without a positive
        // ID does not block the save.
        const GridOrdTaskField live = m_service->getOneTask(m_taskID);
        if (live.TaskID > 0 && live.Status == '2') {
            refuse(QStringLiteral("网格单任务 [#%1] ").arg(m_taskID) + Util::char2QStr(m_task.SecurityLabel, sizeof m_task.SecurityLabel)
                   + tr(" 正在运行中，请先停止后再修改参数"));
            return false;
        }
    }
    const bool timed = checkBox_GOparam_AutoStartStop_OnOff->isChecked();
    const QString start = timeEdit_GOparam_starttime->time().toString(QStringLiteral("hh:mm:ss"));
    const QString end = timeEdit_GOparam_endtime->time().toString(QStringLiteral("hh:mm:ss"));
    // The fixed width of hh:mm:ss makes text order equal to time order: "09:30:00" is less than
    // "15:00:00". Equal times are refused, and so is a span over midnight such as 21:00:00 to
    // 02:00:00.
    if (timed && !(start < end)) {
        refuse(tr("参数错误：开始时间%1必须小于结束时间%2").arg(start, end));
        return false;
    }
    // A number a box could not take is refused as typed, before any other check.
    const QString typed = panelEntryRefusal(this);
    if (!typed.isEmpty()) {
        refuse(tr("参数错误：") + typed);
        return false;
    }
    const double custom = doubleSpinBox_GOparam_initBasePrice_custom->value();
    // The custom price matters only while its button is checked; with the last price chosen, a 0
    // in the disabled box is accepted.
    if (radioButton_GOparam_initbaseprice_customprice->isChecked() && !Util::JudgeEffectivePrice(custom)) {
        refuse(tr("参数错误：无效的自定义初始基准价%1，参数要求大于0").arg(g(custom)));
        return false;
    }
    // The service has its own say on a base price for this security. An empty text means that it
    // agrees; otherwise the text is the reason shown to the user.
    if (radioButton_GOparam_initbaseprice_customprice->isChecked() && m_service) {
        const QString key = Util::char2QStr(m_task.SecurityKey, sizeof m_task.SecurityKey);
        const QString why = m_service->basePriceRefusal(key, custom);
        if (!why.isEmpty()) {
            refuse(tr("参数错误：") + why);
            return false;
        }
    }
    // Both amplitudes have to be positive whatever their unit is, price, ticks or percent.
    const double rise = doubleSpinBox_GOparam_upgrid_amplitude->value();
    if (!Util::JudgeEffectivePrice(rise)) {
        refuse(tr("参数错误：无效的上涨网格幅度%1，参数要求大于0").arg(g(rise)));
        return false;
    }
    const double fall = doubleSpinBox_GOparam_downgrid_amplitude->value();
    if (!Util::JudgeEffectivePrice(fall)) {
        refuse(tr("参数错误：无效的下跌网格幅度%1，参数要求大于0").arg(g(fall)));
        return false;
    }
    // A grid step that orders nothing would only log its refusals forever.
    const int buyVolume = spinBox_GOparam_volpergrid_buy->value();
    if (buyVolume < 1) {
        refuse(tr("参数错误：无效的每格买入数量%1，参数要求大于0").arg(buyVolume));
        return false;
    }
    const int sellVolume = spinBox_GOparam_volpergrid_sell->value();
    if (sellVolume < 1) {
        refuse(tr("参数错误：无效的每格卖出数量%1，参数要求大于0").arg(sellVolume));
        return false;
    }
    struct Count
    {
        QCheckBox *check;
        PriceBox *spin;
        const char *message;
    };
    // The order counts: the results are stored further down by index 0 to 3.
    const Count counts[4] = {
        {checkBox_GOparam_constraints_MaxPosition, spinBox_GOparam_constraints_MaxPosition,
         "参数错误：无效的最大持仓限制%1，参数要求大于0"},
        {checkBox_GOparam_constraints_MinPosition, spinBox_GOparam_constraints_MinPosition,
         "参数错误：无效的最小持仓限制%1，参数要求大于0"},
        {checkBox_GOparam_constraints_MaxBuyCount, spinBox_GOparam_constraints_MaxBuyCount,
         "参数错误：无效的最大买入笔数%1，参数要求大于0"},
        {checkBox_GOparam_constraints_MaxSellCount, spinBox_GOparam_constraints_MaxSellCount,
         "参数错误：无效的最大卖出笔数%1，参数要求大于0"},
    };
    for (const Count &c : counts) {
        // A ticked limit of 0 is refused because 0 in the task means no limit, so the box would
        // come back unticked at the next load.
        if (c.check->isChecked() && c.spin->value() == 0) {
            refuse(tr(c.message).arg(c.spin->value()));
            return false;
        }
    }
    const bool upperOn = checkBox_GOparam_constraints_MaxPrice->isChecked();
    const bool lowerOn = checkBox_GOparam_constraints_MinPrice->isChecked();
    const double upper = doubleSpinBox_GOparam_constraints_MaxPrice->value();
    const double lower = doubleSpinBox_GOparam_constraints_MinPrice->value();
    if (upperOn && !Util::JudgeEffectivePrice(upper)) {
        refuse(tr("参数错误：无效的价格区间上限%1，参数要求大于0").arg(g(upper)));
        return false;
    }
    if (lowerOn && !Util::JudgeEffectivePrice(lower)) {
        refuse(tr("参数错误：无效的价格区间下限%1，参数要求大于0").arg(g(lower)));
        return false;
    }
    // Equal bounds are refused too: with 10 and 10 the lower one is greater than 9.999999. Bounds
    // of 10.00 and 10.01 pass.
    if (upperOn && lowerOn && lower > upper - 1e-6) {
        refuse(tr("参数错误：价格区间上限%1要求大于价格区间下限%2").arg(g(upper), g(lower)));
        return false;
    }

    // No check follows from here on, so the fields are written as one complete set.
    GridOrdTaskField &t = m_task;
    t.IsAutoStartStop = timed ? 1 : 0;
    gridtext::write(t.StartTime, timed ? start : QStringLiteral("00:00:00"));
    gridtext::write(t.EndTime, timed ? end : QStringLiteral("00:00:00"));
    const int baseType = checkedCode({{radioButton_GOparam_initbaseprice_lastprice, 0},
                                      {radioButton_GOparam_initbaseprice_customprice, 1}});
    // With neither button checked, type and price keep their former values. With the last price
    // chosen, the custom price is stored as 0 even if the box still holds a number.
    if (baseType >= 0) {
        t.BasePriceType = baseType;
        t.CustomBasePrice = baseType == 1 ? custom : 0;
    }
    // Skips the -1 that checkedCode gives for a group without a checked button, so the field keeps
    // the value it was loaded with.
    auto store = [](int32_t &field, int code) {
        if (code >= 0)
            field = code;
    };
    store(t.BasePriceUpdateType, checkedCode({{radioButton_GOparam_basepriceupdatetype_single, 1},
                                              {radioButton_GOparam_basepriceupdatetype_multi, 0}}));
    store(t.ObservePriceType, checkedCode({{radioButton_GOparam_monitorpricetype_lastprice, 1},
                                           {radioButton_GOparam_monitorpricetype_oppoprice, 0}}));
    store(t.AmplitudeType, checkedCode({{radioButton_GOparam_gridcalctype_price, 0},
                                        {radioButton_GOparam_gridcalctype_tick, 1},
                                        {radioButton_GOparam_gridcalctype_percent, 2}}));
    t.RiseAmplitude = rise;
    t.FallAmplitude = fall;
    // Unlike the amplitudes, the floats may be 0, which is why no check above covers them.
    t.RiseFloat = doubleSpinBox_GOparam_upgrid_float->value();
    t.FallFloat = doubleSpinBox_GOparam_downgrid_float->value();
    // Outside credit accounts the ordinary codes are written whatever the hidden buttons hold, so
    // such an account cannot save a credit direction from this form.
    const bool credit = m_userData && m_userData->getApiType() == ApiType_Credit;
    t.BuyDirection = credit && radioButton_GOparam_direction_buytype_creditbuy->isChecked() ? 'i' : '0';
    t.SellDirection = credit && radioButton_GOparam_direction_selltype_creditsell->isChecked() ? 'j' : '1';
    store(t.PriceType, checkedCode({{radioButton_GOparam_insertopc_limit, 0}, {radioButton_GOparam_insertopc_market, 1}}));
    store(t.QuoteOptimizeType, checkedCode({{radioButton_GOparam_pricecorrection_price, 0},
                                            {radioButton_GOparam_pricecorrection_tick, 1},
                                            {radioButton_GOparam_pricecorrection_percent, 2}}));
    t.QuoteOptimize = doubleSpinBox_GOparam_pricecorrection_value->value();
    t.BuyVolumePerGrid = buyVolume;
    t.SellVolumePerGrid = sellVolume;
    store(t.VolumeType, checkedCode({{radioButton_GOparam_insertvoltype_single, 0},
                                     {radioButton_GOparam_insertvoltype_multi, 1},
                                     {radioButton_GOparam_insertvoltype_multi_split, 2}}));
    // An unticked limit is stored as 0, even when its disabled box still holds a number. This is
    // the form that setCurTask reads as switched off.
    t.MaxPosition = counts[0].check->isChecked() ? counts[0].spin->value() : 0;
    t.MinPosition = counts[1].check->isChecked() ? counts[1].spin->value() : 0;
    t.MaxBuyCount = counts[2].check->isChecked() ? counts[2].spin->value() : 0;
    t.MaxSellCount = counts[3].check->isChecked() ? counts[3].spin->value() : 0;
    t.UpperPrice = upperOn ? upper : 0;
    // The action is reset together with its price bound, so a limit that is off does not carry an
    // old choice along.
    t.UpperPriceAction = upperOn ? comboBox_GOparam_constraints_MaxPrice_process->currentData().toInt() : 0;
    t.LowerPrice = lowerOn ? lower : 0;
    t.LowerPriceAction = lowerOn ? comboBox_GOparam_constraints_MinPrice_process->currentData().toInt() : 0;
    // Cleared before the signal, so a listener that calls checkCurParamModified from its handler
    // does not make the user confirm what was just saved.
    m_modified = false;
    emit signal_CurParamChanged();
    return true;
}

// Returns true when the caller may leave the task. An untouched form, or one without a task, gives
// that answer without a question.
bool GridOrder_ParamWid::checkCurParamModified()
{
    if (!m_modified || m_taskID < 0)
        return true;
    const QString name = m_userData ? m_userData->vTranslate2SecurityName(gridtext::read(m_task.SecurityKey)) : QString();
    const MsgBoxButtons buttons = {
        {QMessageBox::Ok, {tr("保 存[Y]"), QStringLiteral("y")}},
        {QMessageBox::No, {tr("放 弃[N]"), QStringLiteral("n")}},
        {QMessageBox::Cancel, {tr("继续编辑[C]"), QStringLiteral("c")}},
    };
    const int answer = WindowManager::instance()->popupMsgBoxConfirmCustomButtons(
        tr("参数已修改"),
        tr("是否保存对网格单任务 [#%1 %2_%3] 的参数修改？").arg(m_taskID).arg(gridtext::read(m_task.SecurityID), name), buttons,
        this);
    switch (answer) {
    // The result of the save is passed on, so a refused value keeps the user on this task.
    case QMessageBox::Ok: return saveCurParam();
    // Giving up clears just the flag. The form still shows the edits, while m_task holds the
    // values from before them.
    case QMessageBox::No: m_modified = false; return true;
    case QMessageBox::Cancel: return false;
    default: return true;
    }
}

// Sees the events of the time, number and combo boxes before they do.
bool GridOrder_ParamWid::eventFilter(QObject *watched, QEvent *event)
{
    // Compares the exact class name, so classes derived from QComboBox are left out of the
    // styling, whereas the wheel test below includes derived classes.
    if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
        Util::setCustomComboBoxStyleSheet(event->type(), static_cast<QComboBox *>(watched));
    // The form scrolls, and turning the wheel over a box would change a trading parameter
    // unnoticed. Returning true keeps the event from the box; time edits are covered as well,
    // since they derive from QAbstractSpinBox.
    if (event->type() == QEvent::Wheel && (watched->inherits("QAbstractSpinBox") || watched->inherits("QComboBox")))
        return true;
    return QWidget::eventFilter(watched, event);
}

} // namespace LOZ_SC_Space

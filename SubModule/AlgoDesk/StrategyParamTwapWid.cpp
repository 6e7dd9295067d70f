/*
 * Builds the input form and slice table for one task and keeps the edits in m_slices, which
 * reaches the engine only in saveStgyParam. loadStgyParam fills that list from m_twapApi; adding
 * and deleting change it, raise m_isModified and call refreshSliceTable, which rebuilds the rows.
 * A cell edit is judged by checkSliceEdit and then copied from the model into the list by
 * applySliceEdit. Both find the slice by row number, so the list has to stay in the order in which
 * the rows were built. The combo boxes carry engine codes as item data, and it is these codes, not
 * the list positions, that drive the form rules.
 */
#include "StrategyParamTwapWid.h"

#include "AlgoDeskSupport.h"
#include "SliceDelegates.h"
#include "StrategyTexts.h"

#include "account/UserData.h"
#include "account/credit/CreditRecords.h"
#include "account/stock/StockRecords.h"
#include "common/LanClock.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyTableView.h"
#include "table/MyTimeEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>

namespace LOZ_SC_Space {

namespace {

const QString kTwapNoTaskTitle = QStringLiteral("无（请先在左侧列表选择一条任务）");

} // namespace

StrategyParamTwapWid::StrategyParamTwapWid(int udID, QWidget *parent) : StrategyParamBase(udID, parent)
{
    m_autoCalcText = QStringLiteral("(自动计算)");
    setObjectName(QStringLiteral("StrategyParamTwapWid"));
    // This must run before initSliceTable, which adds the table to the layout installed here.
    initParamWidgets();
    initSliceTable();
}

// Nothing is freed by hand: the form widgets, the view and the model are Qt children of this
// widget and go with it. Slices not yet saved are lost at that point.
StrategyParamTwapWid::~StrategyParamTwapWid()
{
    qDebug() << "~StrategyParamTwapWid()";
}

// Works in a fixed order: create the widgets, give them their start values, fill the combo boxes,
// connect the signals, then select the defaults. The slots touch many of the widgets, so each of
// those must exist before the first selection fires a slot.
void StrategyParamTwapWid::initParamWidgets()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *top = new QWidget(this);
    auto *grid = new QGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    auto label = [&](const QString &t) { return new QLabel(t, top); };
    auto spin = [&](const char *name, const QString &field, int lo, int hi) {
        auto *s = new PriceBox(top);
        s->setObjectName(QLatin1String(name));
        s->setField(field);
        s->setDecimals(0);
        s->setRange(lo, hi);
        s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return s;
    };
    auto dspin = [&](const char *name, const QString &field, double lo, double hi, int dec) {
        auto *s = new PriceBox(top);
        s->setObjectName(QLatin1String(name));
        s->setField(field);
        s->setRange(lo, hi);
        s->setDecimals(dec);
        s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return s;
    };
    grid->addWidget(label(QStringLiteral("当前任务")), 0, 0);
    ui.title = label(kTwapNoTaskTitle);
    // The task's code and name: never markup.
    ui.title->setTextFormat(Qt::PlainText);
    grid->addWidget(ui.title, 0, 1, 1, 5);
    grid->addWidget(label(QStringLiteral("开始时间")), 1, 0);
    ui.start = new MyTimeEdit(top);
    ui.start->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    grid->addWidget(ui.start, 1, 1);
    grid->addWidget(label(QStringLiteral("结束时间")), 1, 2);
    ui.end = new MyTimeEdit(top);
    ui.end->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    grid->addWidget(ui.end, 1, 3);
    grid->addWidget(label(QStringLiteral("片内总量")), 2, 0);
    ui.sliceVolume = spin("spinBox_strategysettingtwap_totalVolume", QStringLiteral("片内总量"), 0, 99999999);
    grid->addWidget(ui.sliceVolume, 2, 1);
    grid->addWidget(label(QStringLiteral("执行模式")), 2, 2);
    ui.execMode = new QComboBox(top);
    grid->addWidget(ui.execMode, 2, 3);
    grid->addWidget(label(QStringLiteral("每笔数量")), 3, 0);
    ui.volumePerOrder = spin("spinBox_strategysettingtwap_eachVolume", QStringLiteral("每笔数量"), 0, 99999999);
    grid->addWidget(ui.volumePerOrder, 3, 1);
    // Shares grid cell (3, 1) with the box for the volume per order. The execution mode slot keeps
    // just one of the two visible; without it they would be drawn on top of each other. The
    // interval box and its label share cell (3, 3) in the same way.
    ui.volumeAuto = label(QStringLiteral("（自动计算）"));
    grid->addWidget(ui.volumeAuto, 3, 1);
    grid->addWidget(label(QStringLiteral("报单间隔")), 3, 2);
    // The lower limit of 3 matches the minimum that checkSliceEdit asks for when the interval is
    // edited in the table.
    ui.orderInterval = spin("spinBox_strategysettingtwap_orderInterval", QStringLiteral("报单间隔"), 3, 99999);
    grid->addWidget(ui.orderInterval, 3, 3);
    ui.intervalAuto = label(QStringLiteral("（自动计算）"));
    grid->addWidget(ui.intervalAuto, 3, 3);
    ui.intervalUnit = label(QStringLiteral("秒"));
    grid->addWidget(ui.intervalUnit, 3, 4);
    grid->addWidget(label(QStringLiteral("价格类型")), 4, 0);
    ui.priceType = new QComboBox(top);
    grid->addWidget(ui.priceType, 4, 1);
    ui.orderPriceLabel = label(QStringLiteral("报单价格"));
    grid->addWidget(ui.orderPriceLabel, 4, 2);
    ui.orderPrice = dspin("doubleSpinBox_strategysettingtwap_orderprice", QStringLiteral("报单价格"), 0, 99999999, 3);
    grid->addWidget(ui.orderPrice, 4, 3);
    grid->addWidget(label(QStringLiteral("报价浮动")), 5, 0);
    // Both offset boxes and the unit button sit under one parent, so the price type slot can
    // switch all three with a single setEnabled call.
    ui.offsetGroup = new QWidget(top);
    auto *og = new QHBoxLayout(ui.offsetGroup);
    og->setContentsMargins(0, 0, 0, 0);
    ui.offsetTicks = spin("spinBox_strategysettingtwap_priceoffset", QStringLiteral("报价浮动"), -999, 999);
    ui.offsetTicks->setParent(ui.offsetGroup);
    ui.offsetPercent = dspin("doubleSpinBox_strategysettingtwap_priceoffset", QStringLiteral("报价浮动"), -999.99, 999.99, 2);
    ui.offsetPercent->setParent(ui.offsetGroup);
    ui.offsetUnit = new QPushButton(QStringLiteral("tick"), ui.offsetGroup);
    ui.offsetUnit->setObjectName(QStringLiteral("pushButton_strategysettingtwap_priceoffset_unit"));
    ui.offsetUnit->setFixedSize(35, 20);
    og->addWidget(ui.offsetTicks);
    og->addWidget(ui.offsetPercent);
    og->addWidget(ui.offsetUnit);
    grid->addWidget(ui.offsetGroup, 5, 1);
    grid->addWidget(label(QStringLiteral("撤单类型")), 5, 2);
    ui.cancelType = new QComboBox(top);
    grid->addWidget(ui.cancelType, 5, 3);
    grid->addWidget(label(QStringLiteral("撤单时间")), 6, 0);
    ui.cancelSeconds = spin("spinBox_strategysettingtwap_cancelInterval", QStringLiteral("撤单时间"), 3, 99999);
    grid->addWidget(ui.cancelSeconds, 6, 1);
    grid->addWidget(label(QStringLiteral("价格下限")), 7, 0);
    ui.lowerOn = new QCheckBox(QStringLiteral("开启"), top);
    grid->addWidget(ui.lowerOn, 7, 1);
    ui.lower = dspin("doubleSpinBox_strategysettingtwap_lowerboundprice", QStringLiteral("价格下限"), 0.001, 999999.99, 3);
    grid->addWidget(ui.lower, 7, 2);
    grid->addWidget(label(QStringLiteral("价格上限")), 7, 3);
    ui.upperOn = new QCheckBox(QStringLiteral("开启"), top);
    grid->addWidget(ui.upperOn, 7, 4);
    ui.upper = dspin("doubleSpinBox_strategysettingtwap_upperboundprice", QStringLiteral("价格上限"), 0.001, 999999.99, 3);
    grid->addWidget(ui.upper, 7, 5);
    // The key is passed by address because no task is loaded yet; loadStgyParam assigns it later
    // and clears it when the selection goes away.
    stepAsPrices({ui.orderPrice, ui.lower, ui.upper}, &m_securityKey);
    auto *add = new QPushButton(QStringLiteral("添加时间片"), top);
    add->setObjectName(QStringLiteral("pushButton_strategysettingtwap_addSlice"));
    add->setFixedSize(75, 23);
    auto *del = new QPushButton(QStringLiteral("删除时间片"), top);
    del->setObjectName(QStringLiteral("pushButton_strategysettingtwap_deleteSlice"));
    del->setFixedSize(75, 23);
    grid->addWidget(add, 8, 4);
    grid->addWidget(del, 8, 5);
    outer->addWidget(top);

    ui.start->setTime(LanClock::currentTime());
    ui.end->setTime(LanClock::currentTime());
    ui.sliceVolume->setValue(0);
    ui.volumePerOrder->setValue(0);
    ui.orderInterval->setValue(30);
    ui.cancelSeconds->setValue(30);
    // The unit lives in a dynamic property of the button: 0 is ticks, 1 is percent. It must agree
    // with the visible box, hence the percent box is hidden right after. The same number is later
    // stored as the slice's FloatMode.
    ui.offsetUnit->setProperty(offsetProperty, 0);
    ui.offsetPercent->hide();
    for (int c : {0, 1, 2})
        ui.execMode->addItem(Util::Str2QStr(getIntervalModeText(c, 0)), c);
    // The codes are not in numeric order, so a position is not a code: code 0 sits at index 5
    // here. Read the choice with currentData and select it with findData, never with the bare
    // index.
    for (int c : {10, 8, 6, 4, 1, 0, 2, 5, 7, 9, 11, 3, 12})
        ui.priceType->addItem(Util::Str2QStr(getPriceTypeText(c, 0)), c);
    for (int c : {0, 1, 2})
        ui.cancelType->addItem(Util::Str2QStr(getCancelTypeText(c, 0)), c);
    connect(ui.execMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StrategyParamTwapWid::slot_comboBoxExecType_currentIndexChanged);
    connect(ui.priceType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StrategyParamTwapWid::slot_comboBoxPricetype_currentIndexChanged);
    connect(ui.cancelType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StrategyParamTwapWid::slot_comboBoxCancelType_currentIndexChanged);
    // Adding items has already made index 0 current, and at that time no slot was connected. Code
    // 0 of the execution mode is at index 0, so selecting it again would emit nothing and both
    // widgets of the shared cells would stay visible. Going through -1 first forces a change, so
    // each slot runs and the form matches its defaults.
    for (QComboBox *box : {ui.execMode, ui.priceType, ui.cancelType}) {
        box->setCurrentIndex(-1);
        box->setCurrentIndex(box->findData(0));
        box->setView(new QListView(box));
        box->installEventFilter(this);
    }
    ui.lowerOn->setChecked(false);
    ui.upperOn->setChecked(false);
    ui.lower->setEnabled(false);
    ui.upper->setEnabled(false);
    connect(ui.lowerOn, &QCheckBox::toggled, this, &StrategyParamTwapWid::slot_checkBox_strategysettingtwap_lowerboundprice_toggled);
    connect(ui.upperOn, &QCheckBox::toggled, this, &StrategyParamTwapWid::slot_checkBox_strategysettingtwap_upperboundprice_toggled);
    // Finds child widgets by object name and links them to slots named on_<object name>_<signal>,
    // which is how the add, delete and offset unit buttons get theirs. The object names must be
    // set before this call and must match the slot names letter for letter.
    QMetaObject::connectSlotsByName(this);
}

void StrategyParamTwapWid::initSliceTable()
{
    m_sliceView = new MyTableView(this);
    m_sliceView->setObjectName(QStringLiteral("tableviewTwapSlice"));
    layout()->addWidget(m_sliceView);
    m_sliceModel = new QStandardItemModel(this);
    m_sliceModel->setHorizontalHeaderLabels(
        {QStringLiteral("序号"), QStringLiteral("起始时间"), QStringLiteral("结束时间"), QStringLiteral("任务比例"),
         QStringLiteral("片内总量"), QStringLiteral("执行模式"), QStringLiteral("每笔数量"), QStringLiteral("报单间隔"),
         QStringLiteral("价格类型"), QStringLiteral("报单价格"), QStringLiteral("报价浮动"), QStringLiteral("浮动方式"),
         QStringLiteral("撤单类型"), QStringLiteral("撤单时间"), QStringLiteral("价格下限"), QStringLiteral("价格上限")});
    // Column i is given kind i, in the order of the header labels: kind 4 is the slice volume, 5
    // the execution mode, 6 the volume per order. The edit methods go by kind, so the labels,
    // these numbers and the order of cells in refreshSliceTable have to change together.
    for (int i = 0; i < 16; ++i)
        m_columnKinds.append(i);
    m_sliceDelegate = new PaceEngineSliceDelegate(this);
    m_sliceDelegate->setColumnIDs(m_columnKinds);
    // The engine pointer is used without a test here, so it must already be set while the
    // constructor runs.
    m_sliceDelegate->setLanguage(m_twapApi->GetLanguage());
    setUpSliceView(m_sliceView, m_sliceModel, m_sliceDelegate, QStringLiteral("tableviewTwapSlice_hHeader"),
                   QStringLiteral("THStrategyTwapSlices"));
    connect(m_sliceView, &MyTableView::signalMousePress, this, &StrategyParamTwapWid::slot_tableviewTwapSlice_mousePress);
    connect(m_sliceView, &QTableView::clicked, this, &StrategyParamTwapWid::slot_tableviewTwapSlice_clicked);
    connect(m_sliceView, &QTableView::doubleClicked, this, &StrategyParamTwapWid::slot_tableviewTwapSlice_doubleClicked);
}

// Gets the events of the three combo boxes registered in initParamWidgets. The helper's result is
// returned as it is, and Qt stops handling an event for which a filter returns true.
bool StrategyParamTwapWid::eventFilter(QObject *watched, QEvent *event)
{
    return restyleComboEvent(watched, event);
}

// ---------------------------------------------------------------- form rules

void StrategyParamTwapWid::slot_comboBoxExecType_currentIndexChanged(int)
{
    // Mode 0 takes a typed volume per order and shows the interval as automatic, mode 1 does the
    // reverse, and mode 2 takes both as typed. With nothing selected currentData is invalid and
    // toInt gives 0, so that case is shown as mode 0 instead of leaving early.
    const int mode = ui.execMode->currentData().toInt();
    if (mode < 0 || mode > 2)
        return;
    ui.volumePerOrder->setVisible(mode != 1);
    ui.volumeAuto->setVisible(mode == 1);
    ui.orderInterval->setVisible(mode != 0);
    ui.intervalUnit->setVisible(mode != 0);
    ui.intervalAuto->setVisible(mode == 0);
}

// Decides whether a price is typed or derived with an offset. Type 12 takes a typed price, type 3
// takes one only if the product check allows it, and both lock the offset. Other types clear and
// lock the price and open the offset. The add slot stores its fields along the same split, so a
// new type must be handled in both places.
void StrategyParamTwapWid::slot_comboBoxPricetype_currentIndexChanged(int)
{
    const int type = ui.priceType->currentData().toInt();
    if (type == 3) {
        const bool protect = Util::JudgeProductidProtectMarketType(m_productID);
        ui.orderPriceLabel->setText(protect ? QStringLiteral("保护限价") : QStringLiteral("报单价格"));
        ui.orderPrice->setEnabled(protect);
        // A disabled price is never stored: clear it.
        if (!protect)
            ui.orderPrice->setValue(0);
        ui.offsetGroup->setEnabled(false);
    } else if (type == 12) {
        ui.orderPriceLabel->setText(QStringLiteral("报单价格"));
        ui.orderPrice->setEnabled(true);
        ui.offsetGroup->setEnabled(false);
    } else {
        ui.orderPriceLabel->setText(QStringLiteral("报单价格"));
        ui.orderPrice->setValue(0);
        ui.orderPrice->setEnabled(false);
        ui.offsetGroup->setEnabled(true);
    }
    // Keeps the name carried by the box equal to the label beside it, which changes with type and
    // product.
    ui.orderPrice->setField(ui.orderPriceLabel->text());
}

// Type 2 needs no waiting time, so its box is locked; the number in it is kept and is there again
// when another type is chosen.
void StrategyParamTwapWid::slot_comboBoxCancelType_currentIndexChanged(int)
{
    ui.cancelSeconds->setEnabled(ui.cancelType->currentData().toInt() != 2);
}

// The price stays in the box while it is locked. The add slot reads it only if the check box is
// on, so switching off and on again brings the old bound back without storing it in between.
void StrategyParamTwapWid::slot_checkBox_strategysettingtwap_lowerboundprice_toggled(bool checked)
{
    ui.lower->setEnabled(checked);
}

void StrategyParamTwapWid::slot_checkBox_strategysettingtwap_upperboundprice_toggled(bool checked)
{
    ui.upper->setEnabled(checked);
}

void StrategyParamTwapWid::on_pushButton_strategysettingtwap_priceoffset_unit_clicked()
{
    const int unit = ui.offsetUnit->property(offsetProperty).toInt();
    if (unit == 0) {
        ui.offsetUnit->setProperty(offsetProperty, 1);
        ui.offsetUnit->setText(QStringLiteral("%"));
    } else if (unit == 1) {
        ui.offsetUnit->setProperty(offsetProperty, 0);
        ui.offsetUnit->setText(QStringLiteral("tick"));
    } else {
        ui.offsetUnit->setText(QString());
    }
    // Read again because the property may just have been flipped. From ticks, for example, it is
    // now 1: the tick box is hidden and the percent box shown. Both are set to 0, so that a 5
    // meant as ticks does not turn into 5 percent.
    const int now = ui.offsetUnit->property(offsetProperty).toInt();
    ui.offsetTicks->setVisible(now == 0);
    ui.offsetPercent->setVisible(now == 1);
    ui.offsetTicks->setValue(0);
    ui.offsetPercent->setValue(0);
}

// ---------------------------------------------------------------- showing a task

QString StrategyParamTwapWid::securityCode()
{
    // The engine writes into this buffer, so nine bytes is the limit for what it may put there.
    // Zeroing it first means that a call which writes nothing leaves no stray characters.
    char code[9] = {};
    m_twapApi->GetStrategySecurityID(m_stgyID, code);
    return Util::char2QStr(code, sizeof code);
}

// Takes one of three paths. A negative id empties the page, the id already shown changes nothing,
// and a new id replaces the working list with the engine's slices. The empty path also sets
// m_stgyID to -1, so choosing the same task afterwards loads it afresh.
void StrategyParamTwapWid::loadStgyParam(int strategyID)
{
    if (strategyID < 0) {
        ui.title->setText(kTwapNoTaskTitle);
        m_stgyID = -1;
        m_securityKey.clear();
        m_productID = 0;
        ui.start->setTime(LanClock::currentTime());
        ui.end->setTime(LanClock::currentTime());
        ui.sliceVolume->setValue(0);
        ui.volumePerOrder->setValue(0);
        ui.offsetTicks->setValue(0);
        ui.offsetPercent->setValue(0);
        ui.orderPrice->setValue(0);
        ui.cancelSeconds->setValue(30);
        ui.lowerOn->setChecked(false);
        ui.upperOn->setChecked(false);
        ui.lower->setEnabled(false);
        ui.upper->setEnabled(false);
        ui.lower->setValue(0.01);
        ui.upper->setValue(0.01);
        m_slices.clear();
        refreshSliceTable();
        return;
    }
    // Leaving here protects edits not yet saved: reading the slices again for the same task would
    // overwrite m_slices.
    if (strategyID == m_stgyID)
        return;
    // Set before the work below, as securityCode and isRunning ask the engine about this id and
    // not about a parameter.
    m_stgyID = strategyID;
    const MYSTRATEGYBASEAPI::MyStrategyField task = m_twapApi->GetOneStrategy(strategyID);
    m_securityKey = Util::char2QStr(task.SecurityKey, sizeof task.SecurityKey);
    if (m_userData) {
        MySecurityInfo sec;
        if (m_userData->vGetMySecurityInfo(m_securityKey, sec))
            m_productID = sec.productID;
    }
    followPriceTick();
    ui.title->setText(taskTitle(QStringLiteral("TWAP"), strategyID, task, m_twapApi->GetStrategyDirection(strategyID)));
    // Called by hand because the product can change while the selected price type does not, and
    // then the combo box emits no signal. With type 3 selected, moving to a product without a
    // protective price has to lock and clear the price box.
    slot_comboBoxPricetype_currentIndexChanged(ui.priceType->currentIndex());
    m_slices = m_twapApi->GetStrategySlices(strategyID);
    refreshSliceTable();
}

// Status 1 counts as running. The existence test comes first, so the status is not asked for a
// task the engine does not know.
bool StrategyParamTwapWid::isRunning()
{
    return m_twapApi->IsStrategyExist(m_stgyID) && m_twapApi->GetStrategyStatus(m_stgyID) == 1;
}

// Tests a time window against the working list, so slices added but not yet saved count too. Row
// numbers start at 0, which is why a new slice passes -1 for skip: it matches no row.
bool StrategyParamTwapWid::isSliceTimeValid(int64_t start, int64_t end, int skip) const
{
    return sliceWindowFree(m_slices, start, end, skip);
}

// ---------------------------------------------------------------- add and delete

void StrategyParamTwapWid::on_pushButton_strategysettingtwap_addSlice_clicked()
{
    // The id is tested before isRunning, so the engine is not asked about -1 when no task is
    // selected.
    if (refuseSliceChange(QStringLiteral("TWAP"), m_stgyID, m_stgyID >= 0 && isRunning()))
        return;
    // A number a box could not take is refused as typed, never read as the
    // box's last value.
    const QString typed = panelEntryRefusal(this);
    if (!typed.isEmpty()) {
        info(typed);
        return;
    }
    const int64_t start = todayTimeToTicks(ui.start->time());
    const int64_t end = todayTimeToTicks(ui.end->time());
    // Equal times are refused as well: 09:30:00 to 09:30:00 gives 0. A window across midnight,
    // such as 23:00:00 to 01:00:00, comes out negative because both times are put on the same day.
    if (ticksToSeconds(end) - ticksToSeconds(start) <= 0) {
        info(QStringLiteral("开始时间和结束时间无效，请检查后重新输入"));
        return;
    }
    if (!isSliceTimeValid(start, end, -1)) {
        info(QStringLiteral("与现有时间片的时间范围重叠，请检查后重新输入"));
        return;
    }
    const int mode = ui.execMode->currentData().toInt();
    if (ui.sliceVolume->value() <= 0) {
        info(QStringLiteral("片内总量必须大于0，请检查后重新输入"));
        return;
    }
    // Only modes 0 and 2 use the typed volume per order, so in mode 1 the hidden box must not
    // block the slice. Equal numbers pass: 500 in total with 500 per order is accepted, 400 with
    // 500 is not. checkSliceEdit draws the same line for table edits.
    if (mode == 0 || mode == 2) {
        if (ui.volumePerOrder->value() <= 0) {
            info(QStringLiteral("每笔数量必须大于0，请检查后重新输入"));
            return;
        }
        if (ui.sliceVolume->value() < ui.volumePerOrder->value()) {
            info(QStringLiteral("片内总量必须大于每笔数量，请检查后重新输入"));
            return;
        }
    }
    if ((mode == 1 || mode == 2) && ui.orderInterval->value() <= 0) {
        info(QStringLiteral("报单间隔必须大于0，请检查后重新输入"));
        return;
    }
    const int type = ui.priceType->currentData().toInt();
    // The box has three decimals, so its smallest price above zero, 0.001, is well over this
    // tolerance and only an empty price is caught. Type 3 is left out, since its price may be
    // locked at 0.
    if (type == 12 && ui.orderPrice->value() < 0.000001) {
        info(QStringLiteral("指定限价必须大于0，请检查后重新输入"));
        return;
    }
    // A bound that is switched off becomes 0, and the table shows 0 as no bound. The comparison
    // below therefore runs only if both are set. Equal bounds pass, while 10.001 under an upper
    // bound of 10.000 is refused.
    const double lower = ui.lowerOn->isChecked() ? ui.lower->value() : 0;
    const double upper = ui.upperOn->isChecked() ? ui.upper->value() : 0;
    if (lower > 0.000001 && upper > 0.000001 && lower > upper + 0.000001) {
        info(QStringLiteral("价格下限不能超过价格上限，请检查后重新输入"));
        return;
    }
    MYSTRATEGYBASEAPI::TaskSliceField s;
    // Fields not assigned below must read as 0: a slice with a typed price leaves FloatMode and
    // FloatValue alone, and one with an offset leaves OrderPrice alone. Clearing by bytes holds
    // only while the struct has plain members; one with a constructor, such as a string, would be
    // corrupted.
    std::memset(&s, 0, sizeof s);
    s.StartTime = start;
    s.EndTime = end;
    s.SliceVolume = ui.sliceVolume->value();
    // The side that is worked out automatically is stored as 0, whatever its hidden box still
    // holds. With mode 1 and 100 left in the box, VolumePerOrder is 0.
    s.VolumePerOrder = mode == 1 ? 0 : ui.volumePerOrder->value();
    s.OrderInterval = mode == 0 ? 0 : ui.orderInterval->value();
    s.ExecMode = mode;
    s.PriceType = type;
    s.CancelSeconds = ui.cancelSeconds->value();
    if (type == 12 || type == 3) {
        // Only an enabled editor's price is stored.
        s.OrderPrice = ui.orderPrice->isEnabled() ? ui.orderPrice->value() : 0;
    } else {
        // The unit picks which box is read. At percent with 0.50 entered, the slice gets FloatMode
        // 1 and FloatValue 0.5; at ticks with 3 entered, it gets 0 and 3.
        s.FloatMode = ui.offsetUnit->property(offsetProperty).toInt();
        s.FloatValue = s.FloatMode == 1 ? ui.offsetPercent->value() : ui.offsetTicks->value();
    }
    s.LowerPrice = lower;
    s.UpperPrice = upper;
    s.Direction = m_twapApi->GetStrategyDirection(m_stgyID);
    s.CancelType = ui.cancelType->currentData().toInt();
    insertSliceInOrder(m_slices, s);
    m_isModified = true;
    refreshSliceTable();
}

void StrategyParamTwapWid::on_pushButton_strategysettingtwap_deleteSlice_clicked()
{
    if (refuseSliceChange(QStringLiteral("TWAP"), m_stgyID, m_stgyID >= 0 && isRunning()))
        return;
    // On false the modified flag is not raised and the table is left as it stands.
    if (!deleteCurrentSlice(m_sliceView, m_slices))
        return;
    m_isModified = true;
    refreshSliceTable();
}

// ---------------------------------------------------------------- the slice table

void StrategyParamTwapWid::refreshSliceTable()
{
    // Rebuilds the whole table from m_slices, so anything held only in the model is lost.
    if (!m_twapApi)
        return;
    // Removing the rows keeps the header labels; clear() on the model would drop those too.
    m_sliceModel->removeRows(0, m_sliceModel->rowCount());
    // Summed before any row is made, because each row shows its share of the total. With slices of
    // 300 and 700, the first row is worked out as 300 of 1000.
    int64_t total = 0;
    for (const auto &s : m_slices)
        total += s.SliceVolume;
    // Sorts the working list itself and not a copy, so that row r of the table is m_slices[r]. The
    // edit methods index by row and would change the wrong slice otherwise.
    sortSlicesByStart(m_slices);
    const int lang = m_twapApi->GetLanguage();
    int n = 0;
    // Not const, because a negative fixed price is set to 0 in the working list itself and not
    // just in its text.
    for (auto &s : m_slices) {
        QList<QStandardItem *> row;
        const bool fixedPrice = s.PriceType == 12 || s.PriceType == 3;
        // A cell pairs its text with a raw value, and the edit methods read raw values back
        // through Qt::UserRole. The two time cells are given text only, so applySliceEdit parses
        // them from hh:mm:ss.
        row << sliceCell(QString::number(++n), QVariant(), false) << sliceCell(sliceTimeToText(s.StartTime))
            << sliceCell(sliceTimeToText(s.EndTime))
            << sliceCell(ratioText(s.SliceVolume, total), QVariant(), false)
            << sliceCell(QString::number(s.SliceVolume), qlonglong(s.SliceVolume))
            << sliceCell(Util::Str2QStr(getIntervalModeText(s.ExecMode, 0)), s.ExecMode);
        row << (s.ExecMode == 1 ? sliceCell(m_autoCalcText, 0, false) : sliceCell(QString::number(s.VolumePerOrder), s.VolumePerOrder));
        row << (s.ExecMode == 0 ? sliceCell(m_autoCalcText, 0, false) : sliceCell(QString::number(s.OrderInterval), s.OrderInterval));
        row << sliceCell(Util::Str2QStr(m_twapApi->GetPriceTypeName(s.PriceType)), s.PriceType);
        // Both branches must add exactly three cells, for price, offset and unit in that order, or
        // the cells after them slide into the wrong columns.
        if (fixedPrice) {
            if (s.OrderPrice < 0)
                s.OrderPrice = 0;
            row << sliceCell(QString::number(s.OrderPrice, 'f', 3), s.OrderPrice) << sliceCell(QStringLiteral("无"), QVariant(), false)
                << sliceCell(QStringLiteral("无"), QVariant(), false);
        } else {
            // Ticks are shown as a whole number and percent with two decimals, so 3 becomes "3"
            // and 0.5 becomes "0.50". Other modes leave the text empty.
            const QString offset = s.FloatMode == 0 ? QString::number(qint64(s.FloatValue))
                                   : s.FloatMode == 1 ? QString::number(s.FloatValue, 'f', 2) : QString();
            row << sliceCell(QStringLiteral("无"), QVariant(), false) << sliceCell(offset, s.FloatValue)
                << sliceCell(Util::Str2QStr(getFloatUnitText(s.FloatMode, lang)), s.FloatMode);
        }
        row << sliceCell(Util::Str2QStr(getCancelTypeText(s.CancelType, lang)), s.CancelType)
            << sliceCell(QString::number(s.CancelSeconds), s.CancelSeconds)
            << sliceCell(s.LowerPrice < 0.000001 ? QStringLiteral("无") : QString::number(s.LowerPrice, 'f', 3), s.LowerPrice)
            << sliceCell(s.UpperPrice < 0.000001 ? QStringLiteral("无") : QString::number(s.UpperPrice, 'f', 3), s.UpperPrice);
        m_sliceModel->appendRow(row);
    }
    // The totals row follows the last slice, so its row number equals m_slices.size(). The row
    // tests in checkSliceEdit and applySliceEdit turn it away for that reason. The 16 has to match
    // the number of columns.
    if (!m_slices.empty()) {
        appendTotalsRow(m_sliceModel, 16, total);
    }
}

void StrategyParamTwapWid::slot_tableviewTwapSlice_mousePress(int row, int)
{
    guardTotalsRow(m_sliceView, m_sliceModel, row);
}

// Sends a click through the same guard as a mouse press; an invalid index goes on as row -1.
void StrategyParamTwapWid::slot_tableviewTwapSlice_clicked(const QModelIndex &index)
{
    slot_tableviewTwapSlice_mousePress(index.isValid() ? index.row() : -1, index.column());
}

void StrategyParamTwapWid::slot_tableviewTwapSlice_doubleClicked(const QModelIndex &)
{
    // The running state is asked for at each double click, since a task can start or stop while
    // the page is open.
    lockEditingWhileRunning(QStringLiteral("TWAP"), isRunning(), m_sliceDelegate->m_isEditable);
}

// Returns whether the entry in the editor may be kept. The new value is taken from the editor and
// the rest of the row from the model. Kinds without a rule here are accepted as they are.
bool StrategyParamTwapWid::checkSliceEdit(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index)
{
    // Raised here because applySliceEdit does not set it.
    m_isModified = true;
    const int row = index.row();
    if (row < 0 || row >= int(m_slices.size()) || index.column() >= m_columnKinds.size())
        return false;
    const int kind = m_columnKinds.at(index.column());
    // Turns a kind into its column, or -1 if the table has no such column; the callers below
    // refuse the edit in that case.
    auto colOf = [&](int k) { return m_columnKinds.indexOf(k); };
    if (kind == 1 || kind == 2)
        return timeEditFree(m_slices, m_columnKinds, editor, model, row, kind);
    if (kind == 4 || kind == 6) {
        const int cm = colOf(5), cv = colOf(4), cp = colOf(6);
        if (cm < 0 || cv < 0 || cp < 0)
            return false;
        auto *s = qobject_cast<PriceBox *>(editor);
        // An editor of another type counts as 0 and so fails the tests for a volume of at least 1.
        const int v = s ? int(s->entryVolume()) : 0;
        const bool autoPer = model->index(row, cm).data(Qt::UserRole).toInt() == 1;
        if (kind == 4) {
            if (v < 1) {
                info(QStringLiteral("片内总量必须大于0，请检查后重新输入"));
                return false;
            }
            // The new total is held against the volume per order already in the row. With 300 per
            // order, a total of 200 is refused and 300 is accepted. In mode 1 the volume per order
            // is automatic, so there is nothing to compare.
            if (autoPer || v >= model->index(row, cp).data(Qt::UserRole).toLongLong())
                return true;
            info(QStringLiteral("每笔数量不能超过片内总量，请检查后重新输入"));
            return false;
        }
        // The same rule seen from the other side: the typed volume per order must be at least 1
        // and fit into the row's total, unless the mode makes it automatic.
        if (v < 1 && !autoPer) {
            info(QStringLiteral("单笔数量必须大于0，请检查后重新输入"));
            return false;
        }
        if (autoPer || model->index(row, cv).data(Qt::UserRole).toLongLong() >= v)
            return true;
        info(QStringLiteral("每笔数量不能超过片内总量，请检查后重新输入"));
        return false;
    }
    if (kind == 7) {
        const int cm = colOf(5);
        if (cm < 0)
            return false;
        auto *s = qobject_cast<PriceBox *>(editor);
        const int mode = model->index(row, cm).data(Qt::UserRole).toInt();
        // Mode 0 does not use the interval, so any entry passes there; modes 1 and 2 need at least
        // 3.
        if ((s && s->entryVolume() >= 3) || (mode != 1 && mode != 2))
            return true;
        info(QStringLiteral("报单间隔必须大于等于3秒，请检查后重新输入"));
        return false;
    }
    return true;
}

// Copies one cell from the model into the working list. The editor is ignored, so the new value
// must already be in the model when this is called.
void StrategyParamTwapWid::applySliceEdit(QWidget *, QAbstractItemModel *model, const QModelIndex &index)
{
    const int row = index.row();
    if (row < 0 || row >= int(m_slices.size()) || index.column() >= m_columnKinds.size())
        return;
    auto &s = m_slices[size_t(row)];
    const QVariant v = model->data(index, Qt::UserRole);
    switch (m_columnKinds.at(index.column())) {
    case 1:
        s.StartTime = todayTimeToTicks(QTime::fromString(model->data(index).toString(), QStringLiteral("hh:mm:ss")));
        break;
    case 2:
        s.EndTime = todayTimeToTicks(QTime::fromString(model->data(index).toString(), QStringLiteral("hh:mm:ss")));
        break;
    case 4: s.SliceVolume = v.toLongLong(); break;
    case 5: s.ExecMode = v.toInt(); break;
    case 6: s.VolumePerOrder = v.toInt(); break;
    case 7: s.OrderInterval = v.toInt(); break;
    case 8: s.PriceType = v.toInt(); break;
    case 9: s.OrderPrice = v.toDouble(); break;
    case 10: s.FloatValue = v.toDouble(); break;
    case 11: s.FloatMode = v.toInt(); break;
    case 12: s.CancelType = v.toInt(); break;
    case 13: s.CancelSeconds = v.toInt(); break;
    case 14: s.LowerPrice = v.toDouble(); break;
    case 15: s.UpperPrice = v.toDouble(); break;
    // Kinds 0 and 3, the row number and the share, are derived in refreshSliceTable and have
    // nothing to write back.
    default: break;
    }
    // The refresh deletes every item in the model, including the one just edited, and may move the
    // slice to another row. Waiting for the event loop lets the current edit finish first. With
    // this widget as context, the call is dropped if the widget is gone by then.
    QTimer::singleShot(0, this, &StrategyParamTwapWid::refreshSliceTable);
}

// ---------------------------------------------------------------- save

bool StrategyParamTwapWid::confirmSaveStgyParam()
{
    return confirmSaveEdits(QStringLiteral("TWAP"), m_stgyID, securityCode(), m_isModified);
}

bool StrategyParamTwapWid::saveStgyParam()
{
    const QString code = securityCode();
    if (m_slices.empty()) {
        // The code is joined on after arg(), so a percent sign in it cannot be taken for a
        // placeholder.
        info(QStringLiteral("TWAP任务 [#%1 ").arg(m_stgyID) + code + QStringLiteral("] 不存在时间片，请先添加至少一条时间片"));
        return false;
    }
    // One that could never trade is refused now, not at its start.
    if (refuseSliceThatNeverTrades(1, m_stgyID, code, m_securityKey, m_slices))
        return false;
    // Cleared only after both refusals, so a save that is turned down still counts as having
    // unsaved edits.
    m_isModified = false;
    m_hasSavedParam = true;
    // The whole list goes over in one call, not the single changes, so a deleted slice shows only
    // by being absent.
    m_twapApi->SetSlices(m_stgyID, m_slices);
    info(QStringLiteral("TWAP任务 [#%1 ").arg(m_stgyID) + code + QStringLiteral("] 的参数已保存"));
    return true;
}

} // namespace LOZ_SC_Space

/*
 * Builds and runs the parameter form for iceberg orders of one stock or credit account. After
 * create, one of the three load methods copies a record into m_param, notes its kind and id, and
 * ends in showParam, which fills the widgets. On confirmation checkAndCollect tests the widgets
 * and writes them back into the same m_param, which then leaves through a signal; the form itself
 * sends no order. The buy and sell sides are two Side bundles run by the same helpers, and their
 * sign and unit live in properties of the two buttons, which loading and collecting both rely on.
 */
#include "IB_ParamSettingWid.h"

#include "ServiceIceberg.h"

#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyTimeEdit.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace LOZ_SC_Space {

using namespace MYVEILENGINEAPI;

namespace {

// The offered price types, in list order.
const int kOfferedPriceTypes[] = {10, 8, 6, 4, 1, 0, 2, 5, 7, 9, 11};

// Used to show, to parse and to write the times, so a stored time such as "09:30:00" comes back
// unchanged.
const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// A box for whole numbers, without arrow buttons. The field text is the caption the user sees
// beside it.
PriceBox *spin(QWidget *parent, const char *name, const QString &field, int min, int max)
{
    auto *b = new PriceBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setField(field);
    b->setDecimals(0);
    b->setRange(min, max);
    b->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return b;
}

// Copies text into a fixed character array and always leaves a closing zero: the array is cleared
// first and at most N - 1 bytes are copied. With N at 9, "09:30:00" fits whole; a longer text is
// cut.
template <size_t N>
void setField(char (&field)[N], const QString &text)
{
    const QByteArray b = text.toLatin1();
    std::memset(field, 0, N);
    std::memcpy(field, b.constData(), std::min<size_t>(size_t(b.size()), N - 1));
}

// This list and the one in isSellSide share no code. setSidesFromDirection depends on that, as a
// code in both would hide both sides of the form.
bool isBuySide(char d)
{
    return d == '0' || d == 'i' || d == 'l';
}

bool isSellSide(char d)
{
    return d == '1' || d == 'j' || d == 'k';
}

} // namespace

// Returns null for an unknown account or one that is neither stock nor credit, so the caller must
// test the result. The second argument is not used.
IB_ParamSettingWid *IB_ParamSettingWid::create(int accountId, int, QWidget *parent)
{
    UserData *ud = UserDataManager::instance()->getUserData(accountId);
    if (!ud || (ud->getApiType() != ApiType_Stock && ud->getApiType() != ApiType_Credit))
        return nullptr;
    return new IB_ParamSettingWid(accountId, parent);
}

IB_ParamSettingWid::IB_ParamSettingWid(int accountId, QWidget *parent) : ISubModuleDlg(parent), m_accountId(accountId)
{
    // Registered with and without the namespace, so that a queued connection finds the type
    // whichever way a signal or slot spells it.
    qRegisterMetaType<IcebergParamField>("MYVEILENGINEAPI::IcebergParamField");
    qRegisterMetaType<IcebergParamField>("IcebergParamField");
    m_pUserData = UserDataManager::instance()->getUserData(accountId);
    // The widgets must exist before initForm, which sets their values and installs the event
    // filter on every spin box it finds.
    buildForm();
    initForm();
}

IB_ParamSettingWid::~IB_ParamSettingWid()
{
    qDebug() << "~IB_ParamSettingWid()";
}

// Creates the widgets, their layout and the button connections. Starting values and the links
// between check boxes and fields are left to initForm.
void IB_ParamSettingWid::buildForm()
{
    setObjectName(QStringLiteral("IB_ParamSettingWid"));
    auto *outer = new QVBoxLayout(this);
    auto *title = new QLabel(QStringLiteral("冰山参数设置"), this);
    title->setObjectName(QStringLiteral("label_IBparam_title"));
    outer->addWidget(title);
    m_headerLabel = new QLabel(this);
    m_headerLabel->setObjectName(QStringLiteral("label_IBparam_header"));
    // Plain text, because the header can contain a task name or security name, which must not be
    // read as markup.
    m_headerLabel->setTextFormat(Qt::PlainText);
    outer->addWidget(m_headerLabel);

    auto *scroll = new QScrollArea(this);
    // The body follows the width of the scroll area, so with the horizontal bar switched off the
    // form scrolls only up and down.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget(scroll);
    auto *bodyLayout = new QVBoxLayout(body);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    // 执行时间段
    auto *timeGroup = new QGroupBox(QStringLiteral("执行时间段"), body);
    auto *tl = new QGridLayout(timeGroup);
    m_timed = new QCheckBox(QStringLiteral("定时启动停止"), timeGroup);
    m_timed->setObjectName(QStringLiteral("checkBox_IBparam_AutoStartStop_OnOff"));
    // Typed as every time box: "11:45:00" with Shift for the colon is 11:45.
    m_start = new MyTimeEdit(timeGroup);
    m_start->setObjectName(QStringLiteral("timeEdit_IBparam_start"));
    m_stop = new MyTimeEdit(timeGroup);
    m_stop->setObjectName(QStringLiteral("timeEdit_IBparam_stop"));
    for (QTimeEdit *t : {m_start, m_stop})
        t->setDisplayFormat(kTimeFormat);
    tl->addWidget(m_timed, 0, 0, 1, 2);
    tl->addWidget(new QLabel(QStringLiteral("开始时间"), timeGroup), 1, 0);
    tl->addWidget(m_start, 1, 1);
    tl->addWidget(new QLabel(QStringLiteral("结束时间"), timeGroup), 2, 0);
    tl->addWidget(m_stop, 2, 1);
    bodyLayout->addWidget(timeGroup);

    // 报单参数
    auto *orderGroup = new QGroupBox(QStringLiteral("报单参数"), body);
    auto *ol = new QVBoxLayout(orderGroup);
    // Builds one side of the form, called once for buying and once for selling. The prefix goes
    // into the object names, which gives the two sides different names.
    auto side = [&](Side &s, const QString &label, const char *prefix, const char *combo) {
        s.rows = new QWidget(orderGroup);
        auto *g = new QGridLayout(s.rows);
        g->setContentsMargins(0, 0, 0, 0);
        s.price = new QComboBox(s.rows);
        s.price->setObjectName(QString::fromLatin1(combo));
        s.direction = new QPushButton(s.rows);
        s.direction->setObjectName(QStringLiteral("pushButton_IBparam_%1Float_PN").arg(QLatin1String(prefix)));
        s.direction->setCursor(Qt::PointingHandCursor);
        s.unit = new QPushButton(s.rows);
        s.unit->setObjectName(QStringLiteral("pushButton_IBparam_%1Float_Unit").arg(QLatin1String(prefix)));
        s.ticks = new PriceBox(s.rows);
        s.ticks->setDecimals(0);
        s.ticks->setObjectName(QStringLiteral("spinBox_IBparam_%1Float_Tick").arg(QLatin1String(prefix)));
        // The three magnitude boxes start at 0 and never hold a sign; the sign comes from the
        // direction button alone.
        s.ticks->setRange(0, 9999);
        s.ticks->setButtonSymbols(QAbstractSpinBox::NoButtons);
        s.percent = new PriceBox(s.rows);
        s.percent->setObjectName(QStringLiteral("doubleSpinBox_IBparam_%1Float_Percentage").arg(QLatin1String(prefix)));
        s.percent->setRange(0, 99.99);
        s.percent->setDecimals(2);
        s.percent->setButtonSymbols(QAbstractSpinBox::NoButtons);
        s.amount = new PriceBox(s.rows);
        s.amount->setObjectName(QStringLiteral("doubleSpinBox_IBparam_%1Float_Amount").arg(QLatin1String(prefix)));
        s.amount->setRange(0, 99999.999);
        s.amount->setDecimals(3);
        s.amount->setButtonSymbols(QAbstractSpinBox::NoButtons);
        for (PriceBox *b : {s.ticks, s.percent, s.amount})
            b->setField(label.left(2) + QStringLiteral("价格浮动"));   // "买入委托价格": 买入价格浮动
        g->addWidget(new QLabel(label, s.rows), 0, 0);
        g->addWidget(s.price, 0, 1, 1, 4);
        g->addWidget(new QLabel(QStringLiteral("价格浮动"), s.rows), 1, 0);
        g->addWidget(s.direction, 1, 1);
        // All three boxes share one grid cell. This works because setUnit leaves at most one of
        // them visible.
        g->addWidget(s.ticks, 1, 2);
        g->addWidget(s.percent, 1, 2);
        g->addWidget(s.amount, 1, 2);
        g->addWidget(s.unit, 1, 3);
        ol->addWidget(s.rows);
    };
    side(m_buy, QStringLiteral("买入委托价格"), "Buy", "comboBox_IBparam_buyprice");
    side(m_sell, QStringLiteral("卖出委托价格"), "Sell", "comboBox_IBparam_sellprice");
    connect(m_buy.direction, &QPushButton::clicked, this, &IB_ParamSettingWid::on_pushButton_IBparam_BuyFloat_PN_clicked);
    connect(m_buy.unit, &QPushButton::clicked, this, &IB_ParamSettingWid::on_pushButton_IBparam_BuyFloat_Unit_clicked);
    connect(m_sell.direction, &QPushButton::clicked, this, &IB_ParamSettingWid::on_pushButton_IBparam_SellFloat_PN_clicked);
    connect(m_sell.unit, &QPushButton::clicked, this, &IB_ParamSettingWid::on_pushButton_IBparam_SellFloat_Unit_clicked);

    auto *volumes = new QGridLayout();
    m_minLots = spin(orderGroup, "spinBox_IBparam_minVolume", QStringLiteral("单笔最小数量"), 1, 999999999);
    m_maxLots = spin(orderGroup, "spinBox_IBparam_maxVolume", QStringLiteral("单笔最大数量"), 1, 999999999);
    volumes->addWidget(new QLabel(QStringLiteral("单笔最小数量"), orderGroup), 0, 0);
    volumes->addWidget(m_minLots, 0, 1);
    volumes->addWidget(new QLabel(QStringLiteral("手"), orderGroup), 0, 2);
    volumes->addWidget(new QLabel(QStringLiteral("单笔最大数量"), orderGroup), 1, 0);
    volumes->addWidget(m_maxLots, 1, 1);
    volumes->addWidget(new QLabel(QStringLiteral("手"), orderGroup), 1, 2);
    ol->addLayout(volumes);

    auto *modeRow = new QHBoxLayout();
    modeRow->addWidget(new QLabel(QStringLiteral("冰山报单模式"), orderGroup));
    m_modeAll = new QRadioButton(QStringLiteral("全部成交"), orderGroup);
    m_modeAll->setObjectName(QStringLiteral("radioButton_IBparam_mode_alltrade"));
    m_modePart = new QRadioButton(QStringLiteral("部分成交"), orderGroup);
    m_modePart->setObjectName(QStringLiteral("radioButton_IBparam_mode_parttrade"));
    modeRow->addWidget(m_modeAll);
    modeRow->addWidget(m_modePart);
    ol->addLayout(modeRow);
    // The ratio has a container of its own, so that its label, box and percent sign are shown or
    // hidden together.
    m_ratioRow = new QWidget(orderGroup);
    auto *rl = new QHBoxLayout(m_ratioRow);
    rl->setContentsMargins(0, 0, 0, 0);
    m_ratio = spin(m_ratioRow, "spinBox_IBparam_partratio", QStringLiteral("单笔部成占比"), 1, 100);
    rl->addWidget(new QLabel(QStringLiteral("单笔部成占比"), m_ratioRow));
    rl->addWidget(m_ratio);
    rl->addWidget(new QLabel(QStringLiteral("%"), m_ratioRow));
    ol->addWidget(m_ratioRow);

    // Adds one interval row and returns its box for the caller to keep. The title serves both as
    // the label and as the field name of the box.
    auto intervalRow = [&](const QString &title, const char *name, const QString &tail) {
        auto *row = new QHBoxLayout();
        auto *box = spin(orderGroup, name, title, 1, 99999);
        row->addWidget(new QLabel(title, orderGroup));
        row->addWidget(new QLabel(QStringLiteral("报单发送至少"), orderGroup));
        row->addWidget(box);
        row->addWidget(new QLabel(tail, orderGroup));
        ol->addLayout(row);
        return box;
    };
    m_insertInterval = intervalRow(QStringLiteral("最小报单间隔"), "spinBox_IBparam_insertInterval",
                                   QStringLiteral("秒后，允许发送下一笔(满足报单条件时)"));
    m_cancelInterval = intervalRow(QStringLiteral("最小撤单间隔"), "spinBox_IBparam_cancelInterval",
                                   QStringLiteral("秒后，允许对其撤单(满足撤单条件时)"));
    bodyLayout->addWidget(orderGroup);

    // 运行限制参数
    auto *limitGroup = new QGroupBox(QStringLiteral("运行限制参数"), body);
    auto *ll = new QGridLayout(limitGroup);
    // The check box and the number box are handed back through the two pointer references, which
    // are members of the form.
    auto limitRow = [&](int row, const QString &title, const QString &lead, const char *check, const char *box,
                        QCheckBox *&on, PriceBox *&value) {
        on = new QCheckBox(title, limitGroup);
        on->setObjectName(QString::fromLatin1(check));
        // This range starts at 0, unlike the other whole-number boxes, because a count of 0 in the
        // record means that the limit is off.
        value = spin(limitGroup, box, title, 0, 999999999);
        ll->addWidget(on, row, 0);
        ll->addWidget(new QLabel(lead, limitGroup), row, 1);
        ll->addWidget(value, row, 2);
        ll->addWidget(new QLabel(QStringLiteral("次，否则暂停任务"), limitGroup), row, 3);
    };
    limitRow(0, QStringLiteral("最大撤单次数"), QStringLiteral("撤单次数不超过"), "checkBox_IBparam_maxCancel",
             "spinBox_IBparam_maxCancel", m_cancelLimitOn, m_cancelLimit);
    limitRow(1, QStringLiteral("最大错单次数"), QStringLiteral("错单次数不超过"), "checkBox_IBparam_maxReject",
             "spinBox_IBparam_maxReject", m_rejectLimitOn, m_rejectLimit);
    bodyLayout->addWidget(limitGroup);

    auto *buttons = new QHBoxLayout();
    // Kept as a member because showParam hides it for tasks; the other two buttons are not needed
    // after this method.
    m_saveTemplate = new QPushButton(QStringLiteral("保存模板"), this);
    m_saveTemplate->setObjectName(QStringLiteral("pushButton_IBparam_saveTemplate"));
    auto *ok = new QPushButton(QStringLiteral("确 定"), this);
    ok->setObjectName(QStringLiteral("pushButton_IBparam_ok"));
    auto *cancel = new QPushButton(QStringLiteral("放 弃"), this);
    cancel->setObjectName(QStringLiteral("pushButton_IBparam_cancel"));
    buttons->addWidget(m_saveTemplate);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    connect(m_saveTemplate, &QPushButton::clicked, this, &IB_ParamSettingWid::on_pushButton_IBparam_saveTemplate_clicked);
    connect(ok, &QPushButton::clicked, this, &IB_ParamSettingWid::on_pushButton_IBparam_ok_clicked);
    connect(cancel, &QPushButton::clicked, this, &IB_ParamSettingWid::on_pushButton_IBparam_cancel_clicked);
}

// Gives every widget its starting value. A load method later writes a record over these, but they
// stay wherever showParam finds a value it can't use.
void IB_ParamSettingWid::initForm()
{
    m_timed->setChecked(false);
    // Disabled by hand, because toggled is emitted only when the state changes and the check box
    // is already off.
    m_start->setEnabled(false);
    m_stop->setEnabled(false);
    connect(m_timed, &QCheckBox::toggled, this, [this](bool on) {
        m_start->setEnabled(on);
        m_stop->setEnabled(on);
    });
    for (QComboBox *box : {m_buy.price, m_sell.price}) {
        box->clear();
        // Each entry carries its price type code as item data, so the order of the list can change
        // without touching stored records.
        for (int code : kOfferedPriceTypes)
            box->addItem(ServiceIceberg::priceTypeText(code), code);
        box->setView(new QListView(box));
        box->installEventFilter(this);
    }
    // Selected by code, not by position: code 2 stands at index 6 of the list and code 1 at index
    // 4.
    m_buy.price->setCurrentIndex(m_buy.price->findData(2));
    m_sell.price->setCurrentIndex(m_sell.price->findData(1));
    // The property is what sideValue reads; the button's text only mirrors it. Change both
    // together, as toggleDirection does.
    m_buy.direction->setProperty(m_propPositive, true);
    m_buy.direction->setText(QStringLiteral("向上"));
    m_sell.direction->setProperty(m_propPositive, false);
    m_sell.direction->setText(QStringLiteral("向下"));
    setUnit(m_buy, 1);
    setUnit(m_sell, 1);
    m_minLots->setValue(1);
    m_maxLots->setValue(1);
    m_modeAll->setChecked(true);
    m_ratio->setValue(50);
    // Hidden by hand, since the connection below is made after the radio button was checked and
    // misses that change.
    m_ratioRow->setVisible(false);
    connect(m_modeAll, &QRadioButton::toggled, this, [this](bool on) { m_ratioRow->setVisible(!on); });
    m_insertInterval->setValue(1);
    m_cancelInterval->setValue(1);
    for (auto pair : {std::make_pair(m_cancelLimitOn, m_cancelLimit), std::make_pair(m_rejectLimitOn, m_rejectLimit)}) {
        pair.first->setChecked(false);
        pair.second->setValue(0);
        pair.second->setEnabled(false);
        PriceBox *box = pair.second;
        // The check box enables its own box directly, so a later load that ticks it also opens the
        // field.
        connect(pair.first, &QCheckBox::toggled, box, &QWidget::setEnabled);
    }
    // Runs last so that it finds all boxes made so far, the two time editors included. The filter
    // keeps the mouse wheel from changing them.
    for (QAbstractSpinBox *b : findChildren<QAbstractSpinBox *>())
        b->installEventFilter(this);
}

// Switches a side to ticks (1), percent (2) or a price amount (0) and shows the matching box. All
// three values go back to 0, as a number typed in one unit means something else in another. A
// caller that has a value must therefore set it after this call.
void IB_ParamSettingWid::setUnit(Side &side, int unit)
{
    side.unit->setProperty(m_propUnit, unit);
    side.unit->setText(ServiceIceberg::floatUnitText(unit));
    side.ticks->setVisible(unit == 1);
    side.percent->setVisible(unit == 2);
    side.amount->setVisible(unit == 0);
    side.ticks->setValue(0);
    side.percent->setValue(0);
    side.amount->setValue(0);
}

// Changes between ticks and percent only. From a loaded price amount, unit 0, the first click
// leads to ticks, and no further click leads back to the amount.
void IB_ParamSettingWid::toggleUnit(Side &side)
{
    const int unit = side.unit->property(m_propUnit).toInt();
    // A stored price amount ("元") is kept until the user changes the unit.
    setUnit(side, unit == 1 ? 2 : 1);
}

void IB_ParamSettingWid::toggleDirection(Side &side)
{
    const bool positive = !side.direction->property(m_propPositive).toBool();
    side.direction->setProperty(m_propPositive, positive);
    side.direction->setText(positive ? QStringLiteral("向上") : QStringLiteral("向下"));
}

// Joins the visible box and the direction button into one signed number: 5 ticks with the button
// on 向下 give -5. showSide splits it again when a record is loaded.
double IB_ParamSettingWid::sideValue(const Side &side) const
{
    const int unit = side.unit->property(m_propUnit).toInt();
    const double magnitude = unit == 1 ? side.ticks->value() : unit == 2 ? side.percent->value() : unit == 0 ? side.amount->value() : 0;
    return side.direction->property(m_propPositive).toBool() ? magnitude : -magnitude;
}

void IB_ParamSettingWid::on_pushButton_IBparam_BuyFloat_PN_clicked() { toggleDirection(m_buy); }
void IB_ParamSettingWid::on_pushButton_IBparam_BuyFloat_Unit_clicked() { toggleUnit(m_buy); }
void IB_ParamSettingWid::on_pushButton_IBparam_SellFloat_PN_clicked() { toggleDirection(m_sell); }
void IB_ParamSettingWid::on_pushButton_IBparam_SellFloat_Unit_clicked() { toggleUnit(m_sell); }

// Hides the side that the task can't use: '0' shows only buying and '1' only selling. A code in
// neither list shows both.
void IB_ParamSettingWid::setSidesFromDirection(char direction)
{
    m_showBuy = !isSellSide(direction);
    m_showSell = !isBuySide(direction);
}

void IB_ParamSettingWid::loadGeneralParam(const IcebergParamField &param)
{
    // The whole record is copied, so a field the form has no widget for leaves in the signal as it
    // came in.
    m_param = param;
    m_type = General;
    m_taskID = 0;
    m_showBuy = m_showSell = true;
    m_header = QStringLiteral("通用");
    showParam();
}

// The id and kind stored here travel back with signalIcebergParamOK, which is how the receiver
// knows which task the parameters belong to.
void IB_ParamSettingWid::loadMainTaskParam(const IcebergMainTaskField &task)
{
    m_param = task.Param;
    m_type = MainTask;
    m_taskID = task.MainTaskID;
    setSidesFromDirection(task.Direction);
    const ApiType kind = m_pUserData ? m_pUserData->getApiType() : ApiType_Stock;
    // The name and the direction are filled in by one call of arg, so a task name that itself
    // contains a place mark such as %3 is not expanded again.
    m_header = QStringLiteral("[#%1]%2 %3").arg(task.MainTaskID).arg(Util::fieldText(task.TaskName),
                                                                    Util::ParseDirection(kind, task.Direction));
    showParam();
}

void IB_ParamSettingWid::loadSubTaskParam(const IcebergSubTaskField &task)
{
    m_param = task.Param;
    m_type = SubTask;
    m_taskID = task.SubTaskID;
    setSidesFromDirection(task.Direction);
    const ApiType kind = m_pUserData ? m_pUserData->getApiType() : ApiType_Stock;
    const QString key = Util::fieldText(task.SecurityKey);
    MySecurityInfo info;
    // If the security is not found, the order unit in the header is chosen from the default code
    // of an empty record, so the header can still be built.
    const bool known = m_pUserData && m_pUserData->vGetMySecurityInfo(key, info);
    const QString name = m_pUserData ? m_pUserData->vTranslate2SecurityName(key) : QString();
    m_header = Util::fieldText(task.SecurityID) + QLatin1Char('_') + name + QLatin1Char('_')
               + Util::ParseAbbrExchangeName(kind, task.ExchangeID) + QStringLiteral("  ")
               + Util::ParseDirection(kind, task.Direction) + QString::number(task.TotalVolume)
               + Util::ParseOrderUnit(kind, known ? info.fourthCode : MySecurityInfo().fourthCode);
    showParam();
}

// Puts one side of the record into its widgets. The unit must come before the value, because
// setUnit sets every box to 0. For -3 ticks the box shows 3 and the button 向下.
void IB_ParamSettingWid::showSide(Side &side, int priceType, int unit, double value, bool positive)
{
    // A price type that is not offered leaves the current selection in place.
    const int at = side.price->findData(priceType);
    if (at >= 0)
        side.price->setCurrentIndex(at);
    // An unknown unit is shown as percent. The tests at the end compare the unit passed in, so
    // none of them matches and the box stays at 0.
    if (side.unit->property(m_propUnit).toInt() != unit)
        setUnit(side, unit == 0 || unit == 1 || unit == 2 ? unit : 2);
    if (side.direction->property(m_propPositive).toBool() != positive)
        toggleDirection(side);
    const double magnitude = std::fabs(value);
    if (unit == 1)
        side.ticks->setValue(int(magnitude));
    else if (unit == 2)
        side.percent->setValue(magnitude);
    else if (unit == 0)
        side.amount->setValue(magnitude);
}

// Writes all of m_param into the widgets; checkAndCollect is its counterpart. A new field has to
// be added in both.
void IB_ParamSettingWid::showParam()
{
    m_headerLabel->setText(m_header);
    m_timed->setChecked(m_param.IsTimed != 0);
    const QTime start = QTime::fromString(Util::fieldText(m_param.AutoStartTime), kTimeFormat);
    const QTime stop = QTime::fromString(Util::fieldText(m_param.AutoStopTime), kTimeFormat);
    // An empty or malformed time is not applied, and the box keeps the time it had.
    if (start.isValid())
        m_start->setTime(start);
    if (stop.isValid())
        m_stop->setTime(stop);
    m_buy.rows->setVisible(m_showBuy);
    m_sell.rows->setVisible(m_showSell);
    // A float of zero has no sign to read, so the two sides decide it differently: for buying,
    // zero counts as 向上, for selling as 向下. These are the same directions initForm starts with.
    showSide(m_buy, m_param.BuyPriceType, m_param.BuyFloatUnit, m_param.BuyFloatValue, m_param.BuyFloatValue > -0.000001);
    showSide(m_sell, m_param.SellPriceType, m_param.SellFloatUnit, m_param.SellFloatValue, m_param.SellFloatValue > 0.000001);
    m_minLots->setValue(m_param.MinLots);
    m_maxLots->setValue(m_param.MaxLots);
    // Any other mode leaves the radio buttons as they are. Changing them also shows or hides the
    // ratio row through the connection made in initForm.
    if (m_param.IcebergMode == 0)
        m_modeAll->setChecked(true);
    else if (m_param.IcebergMode == 1)
        m_modePart->setChecked(true);
    m_ratio->setValue(m_param.PartialTradeRatio);
    m_insertInterval->setValue(m_param.InsertInterval);
    m_cancelInterval->setValue(m_param.CancelInterval);
    m_cancelLimit->setValue(m_param.MaxCancelCount);
    // The record has no separate switch for the limit: a count above 0 ticks the box, which also
    // enables the field beside it.
    m_cancelLimitOn->setChecked(m_param.MaxCancelCount > 0);
    m_rejectLimit->setValue(m_param.MaxRejectCount);
    m_rejectLimitOn->setChecked(m_param.MaxRejectCount > 0);
    // Only the general parameters can be saved as a template; the forms of a main task or subtask
    // hide the button.
    m_saveTemplate->setVisible(m_type == General);
}

void IB_ParamSettingWid::fail(const QString &message)
{
    WindowManager::instance()->popupMsgBoxInfo(QStringLiteral("参数错误请重新修改：\n") + message, this);
}

// Returns false after showing the first problem found. All checks come before the first write, so
// a refused form leaves m_param as it was loaded.
bool IB_ParamSettingWid::checkAndCollect()
{
    const QString start = m_start->time().toString(kTimeFormat);
    const QString stop = m_stop->time().toString(kTimeFormat);
    // Compared only when the timer is on. Equal times are refused as well, and so is a span over
    // midnight such as 21:00:00 to 02:30:00, because only the time of day counts.
    if (m_timed->isChecked() && m_start->time() >= m_stop->time()) {
        fail(QStringLiteral("开始时间(%1)不能超过结束时间(%2)").arg(start, stop));
        return false;
    }
    // A number a box could not take is refused as typed, never read as the
    // box's last value.
    const QString typed = panelEntryRefusal(this);
    if (!typed.isEmpty()) {
        fail(typed);
        return false;
    }
    const int minLots = m_minLots->value();
    const int maxLots = m_maxLots->value();
    if (minLots <= 0) {
        fail(QStringLiteral("单笔最小数量(%1手)必须大于0").arg(minLots));
        return false;
    }
    if (maxLots <= 0) {
        fail(QStringLiteral("单笔最大数量(%1手)必须大于0").arg(maxLots));
        return false;
    }
    // Equal values are allowed and give a single fixed size.
    if (minLots > maxLots) {
        fail(QStringLiteral("单笔最小数量(%1手)不能超过单笔最大数量(%2手)").arg(minLots).arg(maxLots));
        return false;
    }
    if (m_insertInterval->value() <= 0) {
        fail(QStringLiteral("最小报单间隔(%1秒)必须大于0").arg(m_insertInterval->value()));
        return false;
    }
    if (m_cancelInterval->value() <= 0) {
        fail(QStringLiteral("最小撤单间隔(%1秒)必须大于0").arg(m_cancelInterval->value()));
        return false;
    }
    // A ticked limit must be at least 1. A ticked box with 0 would be stored exactly like an
    // unticked one.
    if (m_cancelLimitOn->isChecked() && m_cancelLimit->value() < 1) {
        fail(QStringLiteral("最大撤单次数(%1次)必须大于0").arg(m_cancelLimit->value()));
        return false;
    }
    if (m_rejectLimitOn->isChecked() && m_rejectLimit->value() < 1) {
        fail(QStringLiteral("最大废单次数(%1次)必须大于0").arg(m_rejectLimit->value()));
        return false;
    }
    // The times are stored even when the timer is off, so they are shown again the next time the
    // record is loaded.
    setField(m_param.AutoStartTime, start);
    setField(m_param.AutoStopTime, stop);
    m_param.IsTimed = m_timed->isChecked() ? 1 : 0;
    // The code comes from the item data, not from the position in the list.
    m_param.BuyPriceType = m_buy.price->currentData().toInt();
    m_param.BuyFloatUnit = m_buy.unit->property(m_propUnit).toInt();
    m_param.BuyFloatValue = sideValue(m_buy);
    // A side hidden for this task is collected too. Its widgets were filled by showParam and can't
    // be changed by the user while hidden.
    m_param.SellPriceType = m_sell.price->currentData().toInt();
    m_param.SellFloatUnit = m_sell.unit->property(m_propUnit).toInt();
    m_param.SellFloatValue = sideValue(m_sell);
    m_param.MinLots = minLots;
    m_param.MaxLots = maxLots;
    m_param.IcebergMode = m_modePart->isChecked() ? 1 : 0;
    // Stored in both modes; a ratio set earlier therefore survives a change to 全部成交.
    m_param.PartialTradeRatio = m_ratio->value();
    m_param.InsertInterval = m_insertInterval->value();
    m_param.CancelInterval = m_cancelInterval->value();
    // An unticked limit is stored as 0, whatever number still stands in the disabled box.
    m_param.MaxCancelCount = m_cancelLimitOn->isChecked() ? m_cancelLimit->value() : 0;
    m_param.MaxRejectCount = m_rejectLimitOn->isChecked() ? m_rejectLimit->value() : 0;
    return true;
}

void IB_ParamSettingWid::on_pushButton_IBparam_ok_clicked()
{
    if (!checkAndCollect())
        return;
    // The parameters go out first, with their kind and id, and only then the plain signal that the
    // form was confirmed.
    emit signalIcebergParamOK(m_type, m_taskID, m_param);
    emit signal_pushbutton_ok();
}

// Runs the same checks as the OK button and also updates m_param, but it doesn't send the signal
// that confirms the form.
void IB_ParamSettingWid::on_pushButton_IBparam_saveTemplate_clicked()
{
    if (!checkAndCollect())
        return;
    emit signalIcebergParamTemplateSaved(m_param);
    WindowManager::instance()->popupMsgBoxInfo(QStringLiteral("参数已保存为模板"), this);
}

// Edits live only in the widgets until checkAndCollect succeeds, so there is nothing to roll back
// here.
void IB_ParamSettingWid::on_pushButton_IBparam_cancel_clicked()
{
    emit signal_pushbutton_cancel();
}

// Sees the events of both price lists and of every spin box before they do. Returning true ends
// the handling, so turning the wheel while scrolling the form can't change a value under the
// pointer.
bool IB_ParamSettingWid::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *box = qobject_cast<QComboBox *>(watched)) {
        // The exact class name is compared, because the cast above also accepts subclasses, and
        // those are not to be restyled.
        if (qstrcmp(watched->metaObject()->className(), "QComboBox") == 0)
            Util::setCustomComboBoxStyleSheet(event->type(), box);
        if (event->type() == QEvent::Wheel)
            return true;
    }
    if (event->type() == QEvent::Wheel && qobject_cast<QAbstractSpinBox *>(watched))
        return true;
    return ISubModuleDlg::eventFilter(watched, event);
}

} // namespace LOZ_SC_Space

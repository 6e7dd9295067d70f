#include "StrategyParamPovWid.h"

#include "AlgoDeskSupport.h"
#include "SliceDelegates.h"
#include "StrategyTexts.h"

#include "account/MySecurityInfo.h"
#include "account/UserData.h"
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
#include <cstddef>
#include <cstring>

namespace LOZ_SC_Space {

// The POV engine's slice record: the task file and the engine share it.
using PovSliceField = MYSTRATEGYBASEAPI::TaskSliceField;
static_assert(sizeof(PovSliceField) == 192, "POV slice record size");
static_assert(offsetof(PovSliceField, StartTime) == 0 && offsetof(PovSliceField, EndTime) == 8
                  && offsetof(PovSliceField, SliceVolume) == 16 && offsetof(PovSliceField, OrderInterval) == 28
                  && offsetof(PovSliceField, PriceType) == 36 && offsetof(PovSliceField, CancelSeconds) == 40
                  && offsetof(PovSliceField, OrderPrice) == 48 && offsetof(PovSliceField, LowerPrice) == 72
                  && offsetof(PovSliceField, UpperPrice) == 80 && offsetof(PovSliceField, Direction) == 104
                  && offsetof(PovSliceField, CancelType) == 120 && offsetof(PovSliceField, Depth) == 168
                  && offsetof(PovSliceField, SweepRatio) == 176 && offsetof(PovSliceField, MaxSingleVolume) == 184,
              "POV slice record layout");

namespace {

const QString kPovNoTaskTitle = QStringLiteral("无（请先在左侧列表选择一条任务）");

QString priceOrNone(double v)
{
    return v < 1e-6 ? QStringLiteral("无") : QString::number(v, 'f', 3);
}

} // namespace

StrategyParamPovWid::StrategyParamPovWid(int udID, QWidget *parent) : StrategyParamBase(udID, parent)
{
    setObjectName(QStringLiteral("StrategyParamPovWid"));
    setWindowTitle(QStringLiteral("StrategyParamPovWid"));
    resize(807, 498);
    initControls();
    initSliceTable();
}

StrategyParamPovWid::~StrategyParamPovWid()
{
    qDebug() << "~StrategyParamPovWid()";
}

void StrategyParamPovWid::initControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("widget_strategysettingpov_top"));
    top->setMaximumWidth(850);
    auto *grid = new QGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    auto label = [&](const char *name, const QString &t) {
        auto *l = new QLabel(t, top);
        l->setObjectName(QLatin1String(name));
        return l;
    };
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
        s->setDecimals(dec);
        s->setRange(lo, hi);
        s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return s;
    };
    grid->addWidget(label("label_strategysettingpov_stgyinfo", QStringLiteral("当前任务")), 0, 0);
    ui.title = label("label_strategysettingpov_stgyinfo_value", kPovNoTaskTitle);
    // The task's code and name: never markup.
    ui.title->setTextFormat(Qt::PlainText);
    // The task's name may be long: the whole row is its room.
    grid->addWidget(ui.title, 0, 1, 1, 4);
    grid->addWidget(label("label_strategysettingpov_starttime", QStringLiteral("开始时间")), 1, 0);
    ui.start = new MyTimeEdit(top);
    ui.start->setObjectName(QStringLiteral("timeEdit_strategysettingpov_starttime"));
    ui.start->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    grid->addWidget(ui.start, 1, 1);
    grid->addWidget(label("label_strategysettingpov_blank", QString()), 1, 2);
    grid->addWidget(label("label_strategysettingpov_endtime", QStringLiteral("结束时间")), 1, 3);
    ui.end = new MyTimeEdit(top);
    ui.end->setObjectName(QStringLiteral("timeEdit_strategysettingpov_endtime"));
    ui.end->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    grid->addWidget(ui.end, 1, 4);
    grid->addWidget(label("label_strategysettingpov_totalvolume", QStringLiteral("片内总量")), 2, 0);
    ui.totalVolume = spin("spinBox_strategysettingpov_totalVolume", QStringLiteral("片内总量"), 0, 99999999);
    grid->addWidget(ui.totalVolume, 2, 1);
    grid->addWidget(label("label_strategysettingpov_eachVolume", QStringLiteral("单笔最大")), 2, 3);
    ui.eachVolume = spin("spinBox_strategysettingpov_eachVolume", QStringLiteral("单笔最大"), 0, 99999999);
    grid->addWidget(ui.eachVolume, 2, 4);
    grid->addWidget(label("label_strategysettingpov_pricetype", QStringLiteral("价格类型")), 3, 0);
    ui.priceType = new QComboBox(top);
    ui.priceType->setObjectName(QStringLiteral("comboBox_strategysettingpov_pricetype"));
    grid->addWidget(ui.priceType, 3, 1);
    ui.protectLabel = label("label_strategysettingpov_protectprice", QStringLiteral("保护限价"));
    grid->addWidget(ui.protectLabel, 3, 3);
    ui.protectPrice = dspin("doubleSpinBox_strategysettingpov_protectprice", QStringLiteral("保护限价"), 0, 99999, 3);
    grid->addWidget(ui.protectPrice, 3, 4);
    grid->addWidget(label("label_strategysettingpov_spreegear", QStringLiteral("盘口深度")), 4, 0);
    ui.depth = new QComboBox(top);
    ui.depth->setObjectName(QStringLiteral("comboBox_strategysettingpov_spreegear"));
    grid->addWidget(ui.depth, 4, 1);
    grid->addWidget(label("label_strategysettingpov_spreepercentage", QStringLiteral("扫盘比例(%)")), 4, 3);
    ui.ratio = dspin("doubleSpinBox_strategysettingpov_spreepercentage", QStringLiteral("扫盘比例"), 0.01, 100, 2);
    grid->addWidget(ui.ratio, 4, 4);
    grid->addWidget(label("label_strategysettingpov_orderInterval", QStringLiteral("委托间隔(秒)")), 5, 0);
    ui.orderInterval = spin("spinBox_strategysettingpov_orderInterval", QStringLiteral("委托间隔"), 2, 99999);
    ui.orderInterval->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    grid->addWidget(ui.orderInterval, 5, 1);
    grid->addWidget(label("label_strategysettingpov_cancelInterval", QStringLiteral("自动撤单(秒)")), 5, 3);
    auto *cancelRow = new QWidget(top);
    auto *cl = new QHBoxLayout(cancelRow);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(2);
    ui.cancelOn = new QCheckBox(QStringLiteral("开启"), cancelRow);
    ui.cancelOn->setObjectName(QStringLiteral("checkBox_strategysettingpov_cancelInterval"));
    ui.cancelSeconds = spin("spinBox_strategysettingpov_cancelInterval", QStringLiteral("自动撤单"), 3, 99999);
    ui.cancelSeconds->setParent(cancelRow);
    cl->addWidget(ui.cancelOn);
    cl->addWidget(ui.cancelSeconds);
    grid->addWidget(cancelRow, 5, 4);
    auto bound = [&](const char *checkName, const char *spinName, const QString &field, QCheckBox *&check, PriceBox *&box) {
        auto *w = new QWidget(top);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        check = new QCheckBox(QStringLiteral("开启"), w);
        check->setObjectName(QLatin1String(checkName));
        box = dspin(spinName, field, 0.001, 999999.99, 3);
        box->setParent(w);
        l->addWidget(check);
        l->addWidget(box);
        return w;
    };
    grid->addWidget(label("label_strategysettingpov_lowerboundprice", QStringLiteral("价格下限")), 6, 0);
    grid->addWidget(bound("checkBox_strategysettingpov_lowerboundprice", "doubleSpinBox_strategysettingpov_lowerboundprice",
                          QStringLiteral("价格下限"), ui.lowerOn, ui.lower),
                    6, 1);
    grid->addWidget(label("label_strategysettingpov_upperboundprice", QStringLiteral("价格上限")), 6, 3);
    grid->addWidget(bound("checkBox_strategysettingpov_upperboundprice", "doubleSpinBox_strategysettingpov_upperboundprice",
                          QStringLiteral("价格上限"), ui.upperOn, ui.upper),
                    6, 4);
    stepAsPrices({ui.protectPrice, ui.lower, ui.upper}, &m_securityKey);
    auto *btns = new QWidget(top);
    auto *bl = new QHBoxLayout(btns);
    bl->setContentsMargins(0, 0, 0, 0);
    auto *add = new QPushButton(QStringLiteral("添加时间片"), btns);
    add->setObjectName(QStringLiteral("pushButton_strategysettingpov_addSlice"));
    add->setFixedSize(75, 23);
    auto *del = new QPushButton(QStringLiteral("删除时间片"), btns);
    del->setObjectName(QStringLiteral("pushButton_strategysettingpov_deleteSlice"));
    del->setFixedSize(75, 23);
    bl->addWidget(add);
    bl->addSpacing(5);
    bl->addWidget(del);
    bl->addStretch();
    grid->addWidget(btns, 7, 5, 1, 2);
    outer->addWidget(top);

    const int lang = m_povApi->GetLanguage();
    for (int c : {0, 10, 8, 6, 4, 1, 2, 5, 7, 9, 11, 3})
        ui.priceType->addItem(Util::Str2QStr(getPriceTypeText(c, lang)), c);
    connect(ui.priceType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StrategyParamPovWid::slot_comboBoxPricetype_currentIndexChanged);
    for (int c = 1; c <= 5; ++c)
        ui.depth->addItem(Util::Str2QStr(getOppoDepthText(c, lang)), c);
    resetForm();
    connect(ui.cancelOn, &QCheckBox::toggled, this, &StrategyParamPovWid::slot_checkBox_strategysettingpov_cancelInterval_toggled);
    connect(ui.lowerOn, &QCheckBox::toggled, this, &StrategyParamPovWid::slot_checkBox_strategysettingpov_lowerboundprice_toggled);
    connect(ui.upperOn, &QCheckBox::toggled, this, &StrategyParamPovWid::slot_checkBox_strategysettingpov_upperboundprice_toggled);
    ui.priceType->setCurrentIndex(-1);
    ui.priceType->setCurrentIndex(0);
    for (QComboBox *box : {ui.priceType, ui.depth}) {
        box->setView(new QListView(box));
        box->installEventFilter(this);
    }
    QMetaObject::connectSlotsByName(this);
}

void StrategyParamPovWid::resetForm()
{
    ui.start->setTime(LanClock::currentTime());
    ui.end->setTime(LanClock::currentTime());
    ui.totalVolume->setValue(0);
    ui.eachVolume->setValue(0);
    ui.priceType->setCurrentIndex(0);
    ui.protectPrice->setValue(0);
    ui.depth->setCurrentIndex(0);
    ui.ratio->setValue(0.01);
    ui.orderInterval->setValue(30);
    ui.cancelSeconds->setValue(30);
    ui.cancelOn->setChecked(true);
    ui.cancelSeconds->setEnabled(true);
    ui.lowerOn->setChecked(false);
    ui.upperOn->setChecked(false);
    ui.lower->setEnabled(false);
    ui.upper->setEnabled(false);
    ui.lower->setValue(0.01);
    ui.upper->setValue(0.01);
}

void StrategyParamPovWid::initSliceTable()
{
    m_sliceView = new MyTableView(this);
    m_sliceView->setObjectName(QStringLiteral("tableviewPovSlice"));
    layout()->addWidget(m_sliceView);
    m_sliceModel = new QStandardItemModel(this);
    m_sliceModel->setHorizontalHeaderLabels(
        {QStringLiteral("序号"), QStringLiteral("起始时间"), QStringLiteral("结束时间"), QStringLiteral("任务比例"),
         QStringLiteral("片内总量"), QStringLiteral("单笔最大"), QStringLiteral("价格类型"), QStringLiteral("保护限价"),
         QStringLiteral("盘口深度"), QStringLiteral("扫盘比例(%)"), QStringLiteral("委托间隔(秒)"),
         QStringLiteral("撤单时间(秒)"), QStringLiteral("价格下限"), QStringLiteral("价格上限")});
    for (int i = 0; i < 14; ++i)
        m_columnIDs.append(i);
    m_sliceDelegate = new QuotaEngineSliceDelegate(this);
    m_sliceDelegate->setColumnIDs(m_columnIDs);
    m_sliceDelegate->setLanguage(m_povApi->GetLanguage());
    setUpSliceView(m_sliceView, m_sliceModel, m_sliceDelegate, QStringLiteral("tableviewPovSlice_hHeader"),
                   QStringLiteral("THStrategyPovSlices"));
    connect(m_sliceView, &MyTableView::signalMousePress, this, &StrategyParamPovWid::slot_tableviewPovSlice_mousePress);
    connect(m_sliceView, &QTableView::clicked, this, &StrategyParamPovWid::slot_tableviewPovSlice_clicked);
    connect(m_sliceView, &QTableView::doubleClicked, this, &StrategyParamPovWid::slot_tableviewPovSlice_doubleClicked);
}

bool StrategyParamPovWid::eventFilter(QObject *watched, QEvent *event)
{
    return restyleComboEvent(watched, event);
}

void StrategyParamPovWid::slot_comboBoxPricetype_currentIndexChanged(int)
{
    const bool show = ui.priceType->currentData().toInt() == 3 && Util::JudgeProductidProtectMarketType(m_productID);
    ui.protectLabel->setVisible(show);
    ui.protectPrice->setVisible(show);
}

void StrategyParamPovWid::slot_checkBox_strategysettingpov_lowerboundprice_toggled(bool checked)
{
    ui.lower->setEnabled(checked);
}

void StrategyParamPovWid::slot_checkBox_strategysettingpov_upperboundprice_toggled(bool checked)
{
    ui.upper->setEnabled(checked);
}

void StrategyParamPovWid::slot_checkBox_strategysettingpov_cancelInterval_toggled(bool checked)
{
    ui.cancelSeconds->setEnabled(checked);
}

QString StrategyParamPovWid::securityCode()
{
    char code[9] = {};
    m_povApi->GetStrategySecurityID(m_curStgyID, code);
    return Util::char2QStr(code, sizeof code);
}

void StrategyParamPovWid::loadStgyParam(int strategyID)
{
    if (strategyID < 0) {
        ui.title->setText(kPovNoTaskTitle);
        m_curStgyID = -1;
        m_securityKey.clear();
        m_productID = 0;
        resetForm();
        m_slices.clear();
        refreshSliceTable();
        return;
    }
    if (strategyID == m_curStgyID)
        return;
    m_curStgyID = strategyID;
    const auto task = m_povApi->GetOneStrategy(strategyID);
    m_securityKey = Util::char2QStr(task.SecurityKey, sizeof task.SecurityKey);
    if (m_userData) {
        MySecurityInfo sec;
        if (m_userData->vGetMySecurityInfo(m_securityKey, sec))
            m_productID = sec.productID;
    }
    followPriceTick();
    ui.title->setText(taskTitle(QStringLiteral("POV"), strategyID, task, m_povApi->GetStrategyDirection(strategyID)));
    slot_comboBoxPricetype_currentIndexChanged(ui.priceType->currentIndex());
    m_slices = m_povApi->GetStrategySlices(strategyID);
    refreshSliceTable();
}

bool StrategyParamPovWid::isRunning()
{
    return m_povApi->IsStrategyExist(m_curStgyID) && m_povApi->GetStrategyStatus(m_curStgyID) == 1;
}

bool StrategyParamPovWid::isTimeRangeFree(int skip, const QTime &start, const QTime &end) const
{
    return sliceWindowFree(m_slices, todayTimeToTicks(start), todayTimeToTicks(end), skip);
}

void StrategyParamPovWid::on_pushButton_strategysettingpov_addSlice_clicked()
{
    if (refuseSliceChange(QStringLiteral("POV"), m_curStgyID, m_curStgyID >= 0 && isRunning()))
        return;
    // A number a box could not take is refused as typed, never read as the
    // box's last value.
    const QString typed = panelEntryRefusal(this);
    if (!typed.isEmpty()) {
        info(typed);
        return;
    }
    const QTime start = ui.start->time();
    const QTime end = ui.end->time();
    if (ticksToSeconds(todayTimeToTicks(end)) - ticksToSeconds(todayTimeToTicks(start)) <= 0) {
        info(QStringLiteral("开始时间和结束时间无效，请检查后重新输入"));
        return;
    }
    if (!isTimeRangeFree(-1, start, end)) {
        info(QStringLiteral("与现有时间片的时间范围重叠，请检查后重新输入"));
        return;
    }
    if (ui.totalVolume->value() <= 0) {
        info(QStringLiteral("片内总量必须大于0，请检查后重新输入"));
        return;
    }
    if (ui.eachVolume->value() <= 0) {
        info(QStringLiteral("每笔数量必须大于0，请检查后重新输入"));
        return;
    }
    if (ui.totalVolume->value() < ui.eachVolume->value()) {
        info(QStringLiteral("片内总量必须大于单笔最大数量，请检查后重新输入"));
        return;
    }
    if (ui.ratio->value() < 1e-6) {
        info(QStringLiteral("扫盘比例必须大于0，请检查后重新输入"));
        return;
    }
    if (ui.orderInterval->value() <= 0) {
        info(QStringLiteral("委托间隔必须大于0，请检查后重新输入"));
        return;
    }
    if (ui.cancelOn->isChecked() && ui.cancelSeconds->value() <= 0) {
        info(QStringLiteral("自动撤单时间必须大于0，请检查后重新输入"));
        return;
    }
    const double lower = ui.lowerOn->isChecked() ? ui.lower->value() : 0;
    const double upper = ui.upperOn->isChecked() ? ui.upper->value() : 0;
    if (lower > 1e-6 && upper > 1e-6 && lower > upper + 1e-6) {
        info(QStringLiteral("价格下限不能超过价格上限，请检查后重新输入"));
        return;
    }
    PovSliceField s;
    std::memset(&s, 0, sizeof s);
    s.StartTime = todayTimeToTicks(start);
    s.EndTime = todayTimeToTicks(end);
    s.SliceVolume = ui.totalVolume->value();
    s.MaxSingleVolume = ui.eachVolume->value();
    s.PriceType = ui.priceType->currentData().toInt();
    s.Direction = m_povApi->GetStrategyDirection(m_curStgyID);
    s.OrderPrice = Util::JudgeProductidProtectMarketType(m_productID) && s.PriceType == 3 ? ui.protectPrice->value() : 0;
    s.Depth = ui.depth->currentData().toInt();
    s.SweepRatio = ui.ratio->value();
    s.OrderInterval = ui.orderInterval->value();
    s.CancelType = ui.cancelOn->isChecked() ? 1 : 2;
    s.CancelSeconds = ui.cancelOn->isChecked() ? ui.cancelSeconds->value() : 0;
    s.LowerPrice = lower;
    s.UpperPrice = upper;
    insertSliceInOrder(m_slices, s);
    m_isModified = true;
    refreshSliceTable();
}

void StrategyParamPovWid::on_pushButton_strategysettingpov_deleteSlice_clicked()
{
    if (refuseSliceChange(QStringLiteral("POV"), m_curStgyID, m_curStgyID >= 0 && isRunning()))
        return;
    if (!deleteCurrentSlice(m_sliceView, m_slices))
        return;
    m_isModified = true;
    refreshSliceTable();
}

void StrategyParamPovWid::refreshSliceTable()
{
    if (!m_povApi)
        return;
    m_sliceModel->removeRows(0, m_sliceModel->rowCount());
    int64_t total = 0;
    for (const auto &s : m_slices)
        total += s.SliceVolume;
    sortSlicesByStart(m_slices);
    const int lang = m_povApi->GetLanguage();
    int n = 0;
    for (const auto &s : m_slices) {
        QList<QStandardItem *> row;
        row << sliceCell(QString::number(++n), QVariant(), false) << sliceCell(sliceTimeToText(s.StartTime))
            << sliceCell(sliceTimeToText(s.EndTime))
            << sliceCell(ratioText(s.SliceVolume, total), QVariant(), false)
            << sliceCell(QString::number(s.SliceVolume), qlonglong(s.SliceVolume))
            << sliceCell(QString::number(s.MaxSingleVolume), s.MaxSingleVolume)
            << sliceCell(Util::Str2QStr(m_povApi->GetPriceTypeName(s.PriceType)), s.PriceType)
            << sliceCell(priceOrNone(s.OrderPrice), s.OrderPrice)
            << sliceCell(s.Depth >= 1 && s.Depth <= 5 ? Util::Str2QStr(getOppoDepthText(s.Depth, lang)) : QString(), s.Depth)
            << sliceCell(QString::number(s.SweepRatio, 'f', 2) + QLatin1Char('%'), s.SweepRatio)
            << sliceCell(QString::number(s.OrderInterval) + QStringLiteral("秒"), s.OrderInterval)
            << sliceCell(s.CancelSeconds > 0 ? QString::number(s.CancelSeconds) + QStringLiteral("秒") : QStringLiteral("手动"),
                    s.CancelSeconds)
            << sliceCell(priceOrNone(s.LowerPrice), s.LowerPrice) << sliceCell(priceOrNone(s.UpperPrice), s.UpperPrice);
        m_sliceModel->appendRow(row);
    }
    if (!m_slices.empty()) {
        appendTotalsRow(m_sliceModel, 14, total);
    }
}

void StrategyParamPovWid::slot_tableviewPovSlice_mousePress(int row, int)
{
    guardTotalsRow(m_sliceView, m_sliceModel, row);
}

void StrategyParamPovWid::slot_tableviewPovSlice_clicked(const QModelIndex &index)
{
    slot_tableviewPovSlice_mousePress(index.isValid() ? index.row() : -1, index.column());
}

void StrategyParamPovWid::slot_tableviewPovSlice_doubleClicked(const QModelIndex &)
{
    lockEditingWhileRunning(QStringLiteral("POV"), isRunning(), m_sliceDelegate->m_isEditable);
}

bool StrategyParamPovWid::checkSliceEdit(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index)
{
    m_isModified = true;
    const int row = index.row();
    if (row < 0 || row >= int(m_slices.size()) || index.column() >= m_columnIDs.size())
        return false;
    const int id = m_columnIDs.at(index.column());
    if (id == 1 || id == 2)
        return timeEditFree(m_slices, m_columnIDs, editor, model, row, id);
    if (id == 4 || id == 5) {
        const int ct = m_columnIDs.indexOf(4), cm = m_columnIDs.indexOf(5);
        if (ct < 0 || cm < 0)
            return false;
        auto *s = qobject_cast<PriceBox *>(editor);
        const qlonglong total = id == 4 && s ? s->entryVolume() : model->index(row, ct).data(Qt::UserRole).toLongLong();
        const qlonglong each = id == 5 && s ? s->entryVolume() : model->index(row, cm).data(Qt::UserRole).toLongLong();
        if (total >= each)
            return true;
        info(QStringLiteral("每笔数量不能超过委托总量，请检查后重新输入"));
        return false;
    }
    return true;
}

void StrategyParamPovWid::applySliceEdit(QWidget *, QAbstractItemModel *model, const QModelIndex &index)
{
    const int row = index.row();
    if (row < 0 || row >= int(m_slices.size()) || index.column() >= m_columnIDs.size())
        return;
    PovSliceField &s = m_slices[size_t(row)];
    const QVariant v = model->data(index, Qt::UserRole);
    switch (m_columnIDs.at(index.column())) {
    case 1: s.StartTime = todayTimeToTicks(QTime::fromString(model->data(index).toString(), QStringLiteral("hh:mm:ss"))); break;
    case 2: s.EndTime = todayTimeToTicks(QTime::fromString(model->data(index).toString(), QStringLiteral("hh:mm:ss"))); break;
    case 4: s.SliceVolume = v.toLongLong(); break;
    case 5: s.MaxSingleVolume = v.toInt(); break;
    case 6: s.PriceType = v.toInt(); break;
    case 7: s.OrderPrice = v.toDouble(); break;
    case 8: s.Depth = v.toInt(); break;
    case 9: s.SweepRatio = v.toDouble(); break;
    case 10: s.OrderInterval = v.toInt(); break;
    case 11:
        s.CancelSeconds = v.toInt();
        s.CancelType = s.CancelSeconds > 0 ? 1 : 2;
        break;
    case 12: s.LowerPrice = v.toDouble(); break;
    case 13: s.UpperPrice = v.toDouble(); break;
    default: break;
    }
    QTimer::singleShot(0, this, &StrategyParamPovWid::refreshSliceTable);
}

bool StrategyParamPovWid::confirmSaveStgyParam()
{
    return confirmSaveEdits(QStringLiteral("POV"), m_curStgyID, securityCode(), m_isModified);
}

bool StrategyParamPovWid::saveStgyParam()
{
    const QString code = securityCode();
    if (m_slices.empty()) {
        info(QStringLiteral("POV任务 [#%1 ").arg(m_curStgyID) + code + QStringLiteral("] 不存在时间片，请先添加至少一条时间片"));
        return false;
    }
    // One that could never trade is refused now, not at its start.
    if (refuseSliceThatNeverTrades(2, m_curStgyID, code, m_securityKey, m_slices))
        return false;
    m_isModified = false;
    m_hasSavedParam = true;
    m_povApi->SetSlices(m_curStgyID, m_slices);
    info(QStringLiteral("POV任务 [#%1 ").arg(m_curStgyID) + code + QStringLiteral("] 的参数已保存"));
    return true;
}

} // namespace LOZ_SC_Space

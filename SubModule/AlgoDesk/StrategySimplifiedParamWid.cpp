/*
 * Provides a compact form for quick TWAP and POV tasks, with the time and volume arithmetic that
 * belongs to such tasks. The form keeps one page per algorithm in a stack; the algorithm box picks
 * the page, and getParam reads that page into a plain struct. The free functions depend on no
 * widget: one turns a duration into a start and end around the lunch break, one counts the trading
 * seconds in that window, and one derives a volume per order from such a count.
 */
#include "AlgoDeskSupport.h"
#include "StrategySimplifiedParamWid.h"

#include "common/LanClock.h"
#include "common/StrategyTextTable.h"
#include "common/Util.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace LOZ_SC_Space {

namespace {

constexpr int kDaySeconds = 24 * 3600;
constexpr int kLunchStart = 11 * 3600 + 30 * 60;
constexpr int kLunchEnd = 13 * 3600;
constexpr int kClose = 15 * 3600;

// Wraps any second count into one day. The added day handles negative input, whose remainder is
// negative in C++: -1 gives 23:59:59, and 86400 gives 00:00:00.
QTime fromSeconds(int secs)
{
    return QTime(0, 0).addSecs(((secs % kDaySeconds) + kDaySeconds) % kDaySeconds);
}

// Leaves ok untouched, since only the success path sets it to true. The text is filled in only on
// request, so callers should test ok and not the error string.
TaskTimeWindow failed(const TaskTimeWindowRequest &request, const char *text)
{
    TaskTimeWindow w;
    if (request.writeMessage)
        w.error = QString::fromUtf8(text);
    return w;
}

QString tableText(int key)
{
    return Util::Str2QStr(getStrategyText(key, 0));
}

// Each entry stores its code as item data. Readers use currentData, so entries can be reordered or
// left out without changing what a choice means.
void fill(QComboBox *box, const QList<QPair<int, int>> &codeKeys)
{
    box->clear();
    for (const auto &ck : codeKeys)
        box->addItem(tableText(ck.second), ck.first);
}

} // namespace

TaskTimeWindow calcTaskTimeWindow(const TaskTimeWindowRequest &request)
{
    return calcTaskTimeWindow(request, LanClock::currentTime());
}

// Works in whole seconds since midnight. The accepted 1 to 1439 minutes keep the span under a day,
// so the end wraps past midnight at most once.
TaskTimeWindow calcTaskTimeWindow(const TaskTimeWindowRequest &request, const QTime &now)
{
    if (request.minutes <= 0)
        return failed(request, "持续时长要求大于0分钟");
    if (request.minutes >= 1440)
        return failed(request, "持续时长过大，超过一天");
    const int start = QTime(0, 0).secsTo(QTime(now.hour(), now.minute(), now.second()));
    int end = (start + request.minutes * 60 + 1) % kDaySeconds;
    // After the wrap, an end before the start means midnight was crossed: 23:50:00 plus 20 minutes
    // gives 00:10:01. If the check is off, that wrapped end is kept.
    if (request.checkCrossDay && start > end)
        return failed(request, "持续时长过大，导致跨日");
    // Moves the time lost to 11:30-13:00 behind the break. 11:00:00 plus 60 minutes ends at
    // 12:00:01, which overlaps lunch by 1801 seconds, so the end becomes 13:00:00 plus 1801
    // seconds, or 13:30:01.
    if (request.skipLunchBreak && start < kLunchEnd && end > kLunchStart) {
        const int overlap = std::min(end, kLunchEnd) - std::max(start, kLunchStart);
        const int resume = std::max(end, kLunchEnd);
        const int room = kClose - resume;
        // The extension stops at 15:00. If the end is already later, room is negative and pulls it
        // back: 10:00:00 plus 360 minutes ends at 16:00:01, room is -3601, and the result is
        // 15:00:00.
        end = resume + std::min(overlap, room);
    }
    TaskTimeWindow w;
    w.ok = true;
    w.start = fromSeconds(start);
    w.end = fromSeconds(end);
    return w;
}

// Subtracts the part of the window that lies in the lunch break. 11:00:00 to 13:30:01 is 9001
// seconds, less 5400 for lunch, so 3601. A window that wraps past midnight gives 0.
int taskTradingSeconds(const TaskTimeWindow &window)
{
    const int start = QTime(0, 0).secsTo(window.start);
    const int end = QTime(0, 0).secsTo(window.end);
    const int lunch = std::max(0, std::min(end, kLunchEnd) - std::max(start, kLunchStart));
    return std::max(0, end - start - lunch);
}

// Spreads the total evenly over the orders that fit in the trading time, then rounds up to a whole
// step. A total of 50000 over 3601 seconds at 30-second intervals makes 120 orders of 416, which
// becomes 500 with a lot of 100. A non-positive total gives 0.
int64_t quickTwapVolumePerOrder(const QuickTwapVolumeRule &rule)
{
    if (rule.total <= 0)
        return 0;
    const int64_t floor = std::max(rule.lot, rule.smallestOrder);
    const int64_t step = rule.lot > 0 ? rule.lot : 100;
    const int64_t orders = rule.orderInterval > 0 ? std::max(1, rule.tradingSeconds / rule.orderInterval) : 1;
    int64_t volume = rule.total / orders;
    if (volume > floor) {
        if (volume % step != 0)
            volume += step - volume % step;
    } else {
        // A share at or below the floor is raised to it without rounding: 10000 over 120 orders is
        // 83, which becomes 100 when lot and smallest order are both 100.
        volume = floor;
    }
    // Caps the result at the total, so a total of 60 with a floor of 100 gives a single order of
    // 60.
    return std::max<int64_t>(1, std::min(volume, rule.total));
}

StrategySimplifiedParamWid::StrategySimplifiedParamWid(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("StrategySimplifiedParamWid"));
    resize(274, 267);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("算法类型"), this));
    algorithm = new QComboBox(this);
    algorithm->setObjectName(QStringLiteral("comboBox_strategymain_stgytype"));
    algorithm->setFixedWidth(100);
    row->addWidget(algorithm);
    row->addStretch();
    outer->addLayout(row);
    stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("stackedWidget_strategymain_inputparam"));
    // The order of these two calls fixes the stack indexes, 0 for TWAP and 1 for POV, that the
    // algorithm slot relies on. They also create the combo boxes filled below.
    stack->addWidget(buildPage(QStringLiteral("TWAP"), twap, false));
    stack->addWidget(buildPage(QStringLiteral("POV"), pov, true));
    outer->addWidget(stack);

    // The algorithm list names codes 0 to 6 (keys 61 to 67); 1 and 2 are offered.
    fill(algorithm, {{1, 62}, {2, 63}});
    connect(algorithm, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StrategySimplifiedParamWid::slot_comboBox_strategymain_stgytype_currentIndexChanged);
    fill(twap.cancelMode, {{0, 40}, {1, 41}, {2, 42}});
    connect(twap.cancelMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StrategySimplifiedParamWid::slot_comboBox_strategymain_inputparam_TWAP_cancelmode_currentIndexChanged);
    // POV is not offered code 0, which TWAP has, so its list opens on code 1.
    fill(pov.cancelMode, {{1, 41}, {2, 42}});
    connect(pov.cancelMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StrategySimplifiedParamWid::slot_comboBox_strategymain_inputparam_POV_cancelmode_currentIndexChanged);
    fill(pov.sweepDepth, {{1, 51}, {2, 52}, {3, 53}, {4, 54}, {5, 55}});
    connect(pov.sweepDepth, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StrategySimplifiedParamWid::slot_comboBox_strategymain_inputparam_POV_sweepdepth_currentIndexChanged);

    // The boxes were filled before their signals were connected, so the state matching the first
    // entries is applied by hand here.
    slot_comboBox_strategymain_stgytype_currentIndexChanged(algorithm->currentIndex());
    applyCancelMode(twap);
    applyCancelMode(pov);
    // Runs last so that findChildren reaches the combo boxes of both pages as well as the
    // algorithm box.
    for (QComboBox *box : findChildren<QComboBox *>()) {
        box->setView(new QListView(box));
        box->installEventFilter(this);
    }
}

StrategySimplifiedParamWid::~StrategySimplifiedParamWid() = default;

// Builds one page and stores its inputs in the given struct. The sweep depth and volume ratio are
// created for POV only, so code handling a TWAP page must not touch them.
QWidget *StrategySimplifiedParamWid::buildPage(const QString &kind, Page &page, bool isPov)
{
    auto *w = new QWidget(this);
    w->setObjectName(QStringLiteral("page_strategymain_inputparam_") + kind);
    auto *grid = new QVBoxLayout(w);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(2);
    const QString prefix = QStringLiteral("_strategymain_inputparam_") + kind + QLatin1Char('_');
    auto addRow = [&](const QString &label, QWidget *input, const QString &unit) {
        if (auto *box = qobject_cast<PriceBox *>(input))
            box->setField(label);
        auto *r = new QHBoxLayout;
        r->addWidget(new QLabel(label, w));
        input->setFixedWidth(100);
        r->addWidget(input);
        if (!unit.isEmpty())
            r->addWidget(new QLabel(unit, w));
        r->addStretch();
        grid->addLayout(r);
    };
    auto spin = [&](const QString &name, int lo, int hi, int value) {
        auto *s = new PriceBox(w);
        s->setObjectName(QStringLiteral("spinBox") + prefix + name);
        s->setDecimals(0);
        s->setRange(lo, hi);
        s->setValue(value);
        s->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // With this mode an out-of-range entry goes to the nearest limit when editing ends, so 2
        // seconds typed as a POV interval becomes 3. TWAP boxes keep the mode PriceBox starts
        // with.
        if (isPov)
            s->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        return s;
    };
    page.duration = spin(QStringLiteral("duration"), 1, 999, 60);
    addRow(QStringLiteral("持续时长"), page.duration, QStringLiteral("分钟"));
    page.orderInterval = spin(QStringLiteral("orderinterval"), 3, 9999, 30);
    addRow(QStringLiteral("下单间隔"), page.orderInterval, QStringLiteral("秒"));
    page.cancelMode = new QComboBox(w);
    page.cancelMode->setObjectName(QStringLiteral("comboBox") + prefix + QStringLiteral("cancelmode"));
    addRow(QStringLiteral("撤补模式"), page.cancelMode, QString());
    page.cancelInterval = spin(QStringLiteral("cancelinterval"), 3, 9999, 30);
    addRow(QStringLiteral("撤单间隔"), page.cancelInterval, QStringLiteral("秒"));
    if (isPov) {
        page.sweepDepth = new QComboBox(w);
        page.sweepDepth->setObjectName(QStringLiteral("comboBox") + prefix + QStringLiteral("sweepdepth"));
        addRow(QStringLiteral("盘口深度"), page.sweepDepth, QString());
        page.volRatio = new PriceBox(w);
        page.volRatio->setObjectName(QStringLiteral("doubleSpinBox") + prefix + QStringLiteral("volratio"));
        page.volRatio->setDecimals(2);
        page.volRatio->setRange(0.01, 100);
        page.volRatio->setValue(0.01);
        page.volRatio->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        page.volRatio->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
        addRow(QStringLiteral("数量比例"), page.volRatio, QStringLiteral("%"));
    }
    auto *limits = new QHBoxLayout;
    limits->setSpacing(2);
    limits->addWidget(new QLabel(QStringLiteral("涨跌停板"), w));
    page.noSellWhenUpperLimit = new QCheckBox(QStringLiteral("涨停不卖"), w);
    page.noSellWhenUpperLimit->setObjectName(QStringLiteral("checkBox") + prefix + QStringLiteral("noSellWhenUpperLimit"));
    page.noSellWhenUpperLimit->setChecked(true);
    page.noBuyWhenLowerLimit = new QCheckBox(QStringLiteral("跌停不买"), w);
    page.noBuyWhenLowerLimit->setObjectName(QStringLiteral("checkBox") + prefix + QStringLiteral("noBuyWhenLowerLimit"));
    page.noBuyWhenLowerLimit->setChecked(true);
    limits->addWidget(page.noSellWhenUpperLimit);
    limits->addWidget(page.noBuyWhenLowerLimit);
    limits->addStretch();
    grid->addLayout(limits);
    grid->addStretch();
    return w;
}

void StrategySimplifiedParamWid::applyCancelMode(const Page &page)
{
    // Codes 0 and 1 leave the cancel interval editable, while 2 disables it. The unsigned cast
    // turns a negative code into a large number, which disables it as well.
    const unsigned code = static_cast<unsigned>(page.cancelMode->currentData().toInt());
    page.cancelInterval->setEnabled(code <= 1);
}

// An unselected combo box is reported as -1. If the algorithm is neither 1 nor 2, only that field
// is set and the rest keep their defaults.
std::unique_ptr<SimplifiedStrategyParam> StrategySimplifiedParamWid::getParam() const
{
    auto p = std::make_unique<SimplifiedStrategyParam>();
    p->algorithm = algorithm->currentIndex() < 0 ? -1 : algorithm->currentData().toInt();
    const Page *page = p->algorithm == 1 ? &twap : p->algorithm == 2 ? &pov : nullptr;
    if (!page)
        return p;
    p->durationMinutes = page->duration->value();
    p->orderIntervalSec = page->orderInterval->value();
    p->cancelMode = page->cancelMode->currentIndex() < 0 ? -1 : page->cancelMode->currentData().toInt();
    // Read even when the box is disabled, so consumers have to look at cancelMode to know whether
    // the interval applies.
    p->cancelIntervalSec = page->cancelInterval->value();
    p->noSellWhenUpperLimit = page->noSellWhenUpperLimit->isChecked();
    p->noBuyWhenLowerLimit = page->noBuyWhenLowerLimit->isChecked();
    // TWAP leaves these two at the struct's defaults, as its page has no such inputs.
    if (p->algorithm == 2) {
        p->sweepDepth = page->sweepDepth->currentIndex() < 0 ? -1 : page->sweepDepth->currentData().toInt();
        p->volRatio = page->volRatio->value();
    }
    return p;
}

void StrategySimplifiedParamWid::slot_comboBox_strategymain_stgytype_currentIndexChanged(int)
{
    const int code = algorithm->currentData().toInt();
    if (code == 1)
        stack->setCurrentIndex(0);
    else if (code == 2)
        stack->setCurrentIndex(1);
}

void StrategySimplifiedParamWid::slot_comboBox_strategymain_inputparam_TWAP_cancelmode_currentIndexChanged(int)
{
    applyCancelMode(twap);
}

void StrategySimplifiedParamWid::slot_comboBox_strategymain_inputparam_POV_cancelmode_currentIndexChanged(int)
{
    applyCancelMode(pov);
}

void StrategySimplifiedParamWid::slot_comboBox_strategymain_inputparam_POV_sweepdepth_currentIndexChanged(int) {}

bool StrategySimplifiedParamWid::eventFilter(QObject *watched, QEvent *event)
{
    return restyleComboEvent(watched, event);
}

} // namespace LOZ_SC_Space

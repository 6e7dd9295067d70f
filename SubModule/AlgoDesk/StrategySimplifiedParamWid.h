#pragma once
// The compact parameter area of the algorithmic panel's quick-create column:
// the TWAP or POV parameters of one task created from the order ticket, and
// the time window of a task that runs from now for a number of minutes.
#include "table/PriceBox.h"

#include <QString>
#include <QTime>
#include <QWidget>

#include <cstdint>
#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QStackedWidget;

namespace LOZ_SC_Space {

struct SimplifiedStrategyParam
{
    int algorithm = -1;           // 1 TWAP, 2 POV
    int durationMinutes = 1;
    int orderIntervalSec = 3;
    int cancelMode = -1;          // 0 cancel and re-place, 1 cancel only, 2 manual
    int cancelIntervalSec = 3;
    bool noSellWhenUpperLimit = true;
    bool noBuyWhenLowerLimit = true;
    int sweepDepth = -1;          // POV: opposite level 1 to 5
    double volRatio = 0.0;        // POV: percent
};

struct TaskTimeWindowRequest
{
    int minutes = 0;
    bool writeMessage = false;
    bool checkCrossDay = false;
    bool skipLunchBreak = false;
};

struct TaskTimeWindow
{
    bool ok = false;
    QString error;
    QTime start;
    QTime end;
};

// The window starts at the clock's time of day (LanClock).
TaskTimeWindow calcTaskTimeWindow(const TaskTimeWindowRequest &request);
// The same from a given start, for callers that hold their own time.
TaskTimeWindow calcTaskTimeWindow(const TaskTimeWindowRequest &request, const QTime &now);
// Trading seconds of a window: its length without the midday break.
int taskTradingSeconds(const TaskTimeWindow &window);

// The per-order volume of a quick TWAP: orders at least the order interval
// apart over the window's trading seconds, each a whole number of lots and at
// least the smallest order (the engine's rule for a given interval), never
// more than the total. The task is then paced evenly over its whole window.
struct QuickTwapVolumeRule
{
    int64_t total = 0;
    int tradingSeconds = 0;
    int orderInterval = 0;
    int lot = 0;            // the security's volume unit
    int smallestOrder = 0;  // the smallest order of the task's price kind
};
int64_t quickTwapVolumePerOrder(const QuickTwapVolumeRule &rule);

class StrategySimplifiedParamWid : public QWidget
{
    Q_OBJECT
public:
    explicit StrategySimplifiedParamWid(QWidget *parent = nullptr);
    ~StrategySimplifiedParamWid() override;

    std::unique_ptr<SimplifiedStrategyParam> getParam() const;

    struct Page
    {
        PriceBox *duration = nullptr;
        PriceBox *orderInterval = nullptr;
        QComboBox *cancelMode = nullptr;
        PriceBox *cancelInterval = nullptr;
        QComboBox *sweepDepth = nullptr;
        PriceBox *volRatio = nullptr;
        QCheckBox *noSellWhenUpperLimit = nullptr;
        QCheckBox *noBuyWhenLowerLimit = nullptr;
    };
    QComboBox *algorithmBox() const { return algorithm; }
    const Page &twapPage() const { return twap; }
    const Page &povPage() const { return pov; }
    QStackedWidget *pages() const { return stack; }

public slots:
    void slot_comboBox_strategymain_stgytype_currentIndexChanged(int idx);
    void slot_comboBox_strategymain_inputparam_TWAP_cancelmode_currentIndexChanged(int idx);
    void slot_comboBox_strategymain_inputparam_POV_cancelmode_currentIndexChanged(int idx);
    void slot_comboBox_strategymain_inputparam_POV_sweepdepth_currentIndexChanged(int idx);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPage(const QString &kind, Page &page, bool isPov);
    static void applyCancelMode(const Page &page);

    QComboBox *algorithm = nullptr;
    QStackedWidget *stack = nullptr;
    Page twap;
    Page pov;
};

} // namespace LOZ_SC_Space

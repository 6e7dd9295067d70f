#include "table/OperationLogWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "table/MyItemDelegate.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// Form texts, translated in the form's context.
QString formText(const char *text)
{
    return QCoreApplication::translate("OperationLogWid", text);
}

// Column sizing measures every row; it stops once the table is this long.
constexpr int kAutoSizeRowLimit = 50;

// Log signal of the account store per window kind; the algorithmic kind has
// its own signal with the strategy type.
const char *logSignalFor(Subwin_Type windowKind)
{
    switch (windowKind) {
    case Subwin_Type::CompoundCondition:
        return SIGNAL(signal_updateLogCompCond(OperationLogField));
    case Subwin_Type::ScheduledOrder:
        return SIGNAL(signal_updateLogSchedOrd(OperationLogField));
    case Subwin_Type::GridOrder:
        return SIGNAL(signal_updateLogGridOrd(OperationLogField));
    case Subwin_Type::Iceberg:
        return SIGNAL(signal_updateLogIceberg(OperationLogField));
    case Subwin_Type::TriggerOrder:
        return SIGNAL(signal_updateLogTrigOrd(OperationLogField));
    default:
        return nullptr;
    }
}

} // namespace

void OperationLogWid::Form::setupUi(QWidget *w)
{
    w->setWindowTitle(formText("OperationLogWid"));
    w->resize(476, 210);
    verticalLayout = new QVBoxLayout(w);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(5);
    verticalLayout->setContentsMargins(5, 5, 5, 5);

    widget_log_toolbox = new QWidget(w);
    widget_log_toolbox->setObjectName(QStringLiteral("widget_log_toolbox"));
    horizontalLayout = new QHBoxLayout(widget_log_toolbox);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(10);
    horizontalLayout->setContentsMargins(0, 0, 0, 0);
    checkBox_log_AutoScrollLog = new QCheckBox(formText("自动滚动"), widget_log_toolbox);
    checkBox_log_AutoScrollLog->setObjectName(QStringLiteral("checkBox_log_AutoScrollLog"));
    horizontalLayout->addWidget(checkBox_log_AutoScrollLog);

    widget_log_stgytype = new QWidget(widget_log_toolbox);
    widget_log_stgytype->setObjectName(QStringLiteral("widget_log_stgytype"));
    horizontalLayout_2 = new QHBoxLayout(widget_log_stgytype);
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->setSpacing(3);
    horizontalLayout_2->setContentsMargins(0, 0, 0, 0);
    label_log_stgytype = new QLabel(formText("算法："), widget_log_stgytype);
    label_log_stgytype->setObjectName(QStringLiteral("label_log_stgytype"));
    radioButton_log_stgytype_all = new QRadioButton(formText("全部"), widget_log_stgytype);
    radioButton_log_stgytype_all->setObjectName(QStringLiteral("radioButton_log_stgytype_all"));
    radioButton_log_stgytype_twap = new QRadioButton(formText("TWAP"), widget_log_stgytype);
    radioButton_log_stgytype_twap->setObjectName(QStringLiteral("radioButton_log_stgytype_twap"));
    radioButton_log_stgytype_pov = new QRadioButton(formText("POV"), widget_log_stgytype);
    radioButton_log_stgytype_pov->setObjectName(QStringLiteral("radioButton_log_stgytype_pov"));
    horizontalLayout_2->addWidget(label_log_stgytype);
    horizontalLayout_2->addWidget(radioButton_log_stgytype_all);
    horizontalLayout_2->addWidget(radioButton_log_stgytype_twap);
    horizontalLayout_2->addWidget(radioButton_log_stgytype_pov);
    horizontalLayout->addWidget(widget_log_stgytype);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addWidget(widget_log_toolbox);

    tableView_log = new QTableView(w);
    tableView_log->setObjectName(QStringLiteral("tableView_log"));
    tableView_log->verticalHeader()->setMinimumSectionSize(15);
    tableView_log->verticalHeader()->setDefaultSectionSize(20);
    verticalLayout->addWidget(tableView_log);
}

OperationLogWid::OperationLogWid(int udID, Subwin_Type windowKind, QWidget *parent)
    : QWidget(parent), udID(udID), windowKind(windowKind)
{
    // The account store's log signals carry these by value, also queued.
    qRegisterMetaType<OperationLogField>("OperationLogField");
    qRegisterMetaType<StrategyType>("StrategyType");
    ui.setupUi(this);
    userData = UserDataManager::instance()->getUserData(udID);
    initStyle();
    initTableLog();
    initTimer();
    initConnection();
}

OperationLogWid::~OperationLogWid() = default;

void OperationLogWid::initStyle()
{
    ui.widget_log_stgytype->hide();
    ui.checkBox_log_AutoScrollLog->setChecked(true);
}

void OperationLogWid::initTableLog()
{
    delegate = new OperationLogItemDelegate(this);
    ui.tableView_log->setItemDelegate(delegate);
    model = new QStandardItemModel(this);
    model->clear();
    model->setHorizontalHeaderLabels({QStringLiteral("  本机时间  "), QStringLiteral("  类 型  "),
                                      QStringLiteral("     摘 要     "), QStringLiteral("  详 情  ")});
    QHeaderView *h = ui.tableView_log->horizontalHeader();
    h->setObjectName(QStringLiteral("OperationLogWid_log_hHeader"));
    h->setStretchLastSection(true);
    h->setHighlightSections(false);
    h->setDefaultAlignment(Qt::AlignCenter);
    ui.tableView_log->verticalHeader()->hide();
    ui.tableView_log->setSelectionMode(QAbstractItemView::SingleSelection);
    ui.tableView_log->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui.tableView_log->setModel(model);
    ui.tableView_log->resizeRowsToContents();
    ui.tableView_log->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void OperationLogWid::initTimer()
{
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &OperationLogWid::slot_log_timeout);
    timer->start(1000);
}

void OperationLogWid::initConnection()
{
    // An account the registry does not hold leaves the pane empty.
    if (!userData)
        return;
    connect(userData, SIGNAL(signal_TDdatacleared(bool)), this, SLOT(slot_TDdatacleared(bool)));
    if (windowKind == Subwin_Type::Strategy) {
        connect(userData, SIGNAL(signal_updateLogStrategy(StrategyType, OperationLogField)), this,
                SLOT(slot_updateLogStrategy(StrategyType, OperationLogField)));
    } else if (const char *sig = logSignalFor(windowKind)) {
        connect(userData, sig, this, SLOT(slot_updateLog(OperationLogField)));
    }
}

void OperationLogWid::slot_updateLog(OperationLogField field)
{
    pending.append(std::move(field));
}

void OperationLogWid::slot_updateLogStrategy(StrategyType, OperationLogField field)
{
    pending.append(std::move(field));
}

void OperationLogWid::slot_TDdatacleared(bool isSameTradingDay)
{
    if (isSameTradingDay)
        return;
    pending.clear();
    model->removeRows(0, model->rowCount());
}

void OperationLogWid::slot_log_timeout()
{
    updateTableLog();
}

void OperationLogWid::updateTableLog()
{
    if (pending.isEmpty())
        return;
    int shown = 0;
    for (const OperationLogField &f : qAsConst(pending))
        if (!f.time.isEmpty())
            ++shown;
    if (shown > 0) {
        // One row insertion and one data change for the whole batch.
        const int first = model->rowCount();
        model->insertRows(first, shown);
        {
            const QSignalBlocker quiet(model);
            int row = first;
            for (const OperationLogField &f : qAsConst(pending)) {
                if (f.time.isEmpty())
                    continue;
                model->setItem(row, 0, new QStandardItem(f.time));
                model->setItem(row, 1, new QStandardItem(f.type));
                model->setItem(row, 2, new QStandardItem(f.summary));
                model->setItem(row, 3, new QStandardItem(f.detail));
                ++row;
            }
        }
        emit model->dataChanged(model->index(first, 0), model->index(first + shown - 1, 3));
    }
    pending.clear();
    if (model->rowCount() < kAutoSizeRowLimit) {
        for (int c = 0; c < 4; ++c)
            ui.tableView_log->resizeColumnToContents(c);
    }
    if (ui.checkBox_log_AutoScrollLog->isChecked())
        ui.tableView_log->scrollToBottom();
}

} // namespace LOZ_SC_Space

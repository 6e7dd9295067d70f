#pragma once
#include "common/LanTypes.h"
#include "common/LancoreExport.h"
#include "shell/SubwinType.h"
#include "table/OperationLogField.h"

#include <QVector>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class QVBoxLayout;

namespace LOZ_SC_Space {

class OperationLogItemDelegate;
class UserData;

// Log pane of the strategy desks: collects the account's log lines of one
// strategy kind and moves them into its table once per second.
class LANCORE_EXPORT OperationLogWid : public QWidget
{
    Q_OBJECT
public:
    // windowKind chooses the log signal the pane listens to.
    OperationLogWid(int udID, Subwin_Type windowKind, QWidget *parent = nullptr);
    ~OperationLogWid() override;

    void initTableLog();
    void initTimer();
    void initConnection();
    void initStyle();
    void updateTableLog();

    QStandardItemModel *getModel() const { return model; }
    int pendingCount() const { return pending.size(); }

public slots:
    // Argument types are written as the account store declares its signals.
    void slot_updateLog(OperationLogField field);
    void slot_updateLogStrategy(StrategyType stgytype, OperationLogField field);
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_log_timeout();

private:
    struct Form
    {
        QVBoxLayout *verticalLayout = nullptr;
        QWidget *widget_log_toolbox = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QCheckBox *checkBox_log_AutoScrollLog = nullptr;
        QWidget *widget_log_stgytype = nullptr;
        QHBoxLayout *horizontalLayout_2 = nullptr;
        QLabel *label_log_stgytype = nullptr;
        QRadioButton *radioButton_log_stgytype_all = nullptr;
        QRadioButton *radioButton_log_stgytype_twap = nullptr;
        QRadioButton *radioButton_log_stgytype_pov = nullptr;
        QTableView *tableView_log = nullptr;
        void setupUi(QWidget *w);
    } ui;

    int udID = 0;
    UserData *userData = nullptr;
    Subwin_Type windowKind;
    QTimer *timer = nullptr;
    QVector<OperationLogField> pending;
    QStandardItemModel *model = nullptr;
    OperationLogItemDelegate *delegate = nullptr;
};

} // namespace LOZ_SC_Space

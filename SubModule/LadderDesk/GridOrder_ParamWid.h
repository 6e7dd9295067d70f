/*
 * Holds one grid task at a time in m_task and m_taskID and offers its fields on a form of radio
 * buttons, check boxes and price boxes. The owner hands a task in with setCurTask and, when
 * signal_CurParamChanged arrives, reads the result back through curTask. Copying that result into
 * a list is left to the receiver of the signal. checkCurParamModified is the gate to pass before
 * another task is shown or the surrounding dialog closes.
 */
#pragma once
// The parameter editor of one grid task, beside the task list of the task
// list dialog: shows a task, tracks edits, checks and saves them into its
// own copy and asks before unsaved edits are left.

#include "LadderDeskExport.h"

#include "account/MySecurityInfo.h"
#include "table/PriceBox.h"

#include "LatticeEngineOrdApi.h"

#include <QWidget>

// Only pointers to these classes appear below, so their names are enough; MySecurityInfo and
// GridOrdTaskField are members by value and need their full headers.
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTimeEdit;

namespace LOZ_SC_Space {

class ServiceGridOrder;
class UserData;

class LADDERDESK_EXPORT GridOrder_ParamWid : public QWidget
{
    Q_OBJECT
public:
    GridOrder_ParamWid(int accountID, QWidget *parent);
    ~GridOrder_ParamWid() override;

    // An id of -1 with a blank task is how the list dialog says that no task is selected. That
    // dialog makes this call without checkCurParamModified after a deletion or an import, where
    // the old edits have lost their task.
    void setCurTask(int taskID, const MYLATTICEENGINEORDAPI::GridOrdTaskField &task);
    // The list dialog's export stops on false, while its save button goes on to commit the tasks
    // already marked as changed.
    bool saveCurParam();
    // False means the task has to stay open: the list dialog then puts the old row back, opens no
    // add dialog and does not close.
    bool checkCurParamModified();
    void clearCurParam();
    // A reference into this widget, so its contents change with the task shown; the list dialog
    // copies the whole struct at once.
    const MYLATTICEENGINEORDAPI::GridOrdTaskField &curTask() const { return m_task; }
    int curTaskID() const { return m_taskID; }
    bool isModified() const { return m_modified; }
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    // Carries no data. The receiver reads curTask() and compares its TaskID with the current row
    // before copying.
    void signal_CurParamChanged();

private:
    void buildForm();
    void connectInputs();
    // units points at the first label of an array, whose length is lost in the call, so unitCount
    // has to give it.
    void applyAmplitudeUnit(int type, const QList<PriceBox *> &boxes, QLabel *const *units, int unitCount);
    void setQuantityUnits();
    void refuse(const QString &text);

public:
    // The form, by object name.
    QLabel *label_GOparam_title2 = nullptr;
    // The form pointers start as null, so none of them may be used before the form has been built.
    QScrollArea *scrollArea_GOparam = nullptr;
    QWidget *scrollAreaWidgetContents_GOparam = nullptr;
    QCheckBox *checkBox_GOparam_AutoStartStop_OnOff = nullptr;
    QWidget *startLine = nullptr;
    QWidget *endLine = nullptr;
    QTimeEdit *timeEdit_GOparam_starttime = nullptr;
    QTimeEdit *timeEdit_GOparam_endtime = nullptr;
    QRadioButton *radioButton_GOparam_initbaseprice_lastprice = nullptr;
    QRadioButton *radioButton_GOparam_initbaseprice_customprice = nullptr;
    QWidget *customPriceLine = nullptr;
    PriceBox *doubleSpinBox_GOparam_initBasePrice_custom = nullptr;
    QRadioButton *radioButton_GOparam_basepriceupdatetype_single = nullptr;
    QRadioButton *radioButton_GOparam_basepriceupdatetype_multi = nullptr;
    QRadioButton *radioButton_GOparam_monitorpricetype_lastprice = nullptr;
    QRadioButton *radioButton_GOparam_monitorpricetype_oppoprice = nullptr;
    QRadioButton *radioButton_GOparam_gridcalctype_price = nullptr;
    QRadioButton *radioButton_GOparam_gridcalctype_tick = nullptr;
    QRadioButton *radioButton_GOparam_gridcalctype_percent = nullptr;
    PriceBox *doubleSpinBox_GOparam_upgrid_amplitude = nullptr;
    PriceBox *doubleSpinBox_GOparam_upgrid_float = nullptr;
    PriceBox *doubleSpinBox_GOparam_downgrid_amplitude = nullptr;
    PriceBox *doubleSpinBox_GOparam_downgrid_float = nullptr;
    QWidget *directionLine = nullptr;
    QRadioButton *radioButton_GOparam_direction_buytype_buy = nullptr;
    QRadioButton *radioButton_GOparam_direction_buytype_creditbuy = nullptr;
    QRadioButton *radioButton_GOparam_direction_selltype_sell = nullptr;
    QRadioButton *radioButton_GOparam_direction_selltype_creditsell = nullptr;
    QRadioButton *radioButton_GOparam_insertopc_limit = nullptr;
    QRadioButton *radioButton_GOparam_insertopc_market = nullptr;
    QRadioButton *radioButton_GOparam_pricecorrection_price = nullptr;
    QRadioButton *radioButton_GOparam_pricecorrection_tick = nullptr;
    QRadioButton *radioButton_GOparam_pricecorrection_percent = nullptr;
    PriceBox *doubleSpinBox_GOparam_pricecorrection_value = nullptr;
    PriceBox *spinBox_GOparam_volpergrid_buy = nullptr;
    PriceBox *spinBox_GOparam_volpergrid_sell = nullptr;
    QRadioButton *radioButton_GOparam_insertvoltype_single = nullptr;
    QRadioButton *radioButton_GOparam_insertvoltype_multi = nullptr;
    QRadioButton *radioButton_GOparam_insertvoltype_multi_split = nullptr;
    QCheckBox *checkBox_GOparam_constraints_MaxPosition = nullptr;
    PriceBox *spinBox_GOparam_constraints_MaxPosition = nullptr;
    QCheckBox *checkBox_GOparam_constraints_MinPosition = nullptr;
    PriceBox *spinBox_GOparam_constraints_MinPosition = nullptr;
    QCheckBox *checkBox_GOparam_constraints_MaxBuyCount = nullptr;
    PriceBox *spinBox_GOparam_constraints_MaxBuyCount = nullptr;
    QCheckBox *checkBox_GOparam_constraints_MaxSellCount = nullptr;
    PriceBox *spinBox_GOparam_constraints_MaxSellCount = nullptr;
    QCheckBox *checkBox_GOparam_constraints_MaxPrice = nullptr;
    PriceBox *doubleSpinBox_GOparam_constraints_MaxPrice = nullptr;
    QComboBox *comboBox_GOparam_constraints_MaxPrice_process = nullptr;
    QCheckBox *checkBox_GOparam_constraints_MinPrice = nullptr;
    PriceBox *doubleSpinBox_GOparam_constraints_MinPrice = nullptr;
    QComboBox *comboBox_GOparam_constraints_MinPrice_process = nullptr;
    // Six slots, as many as there are limit check boxes above: two for position, two for order
    // counts and two for price.
    QWidget *limitLines[6] = {};
    QLabel *amplitudeUnits[4] = {};
    QLabel *correctionUnit = nullptr;
    QLabel *quantityUnits[4] = {};

private:
    int m_accountID = -1;
    UserData *m_userData = nullptr;
    ServiceGridOrder *m_service = nullptr;
    // -1 stands for no task.
    int m_taskID = -1;
    MySecurityInfo m_secInfo;
    // Held by value: a change made here reaches the list only when the signal's receiver copies it
    // back.
    MYLATTICEENGINEORDAPI::GridOrdTaskField m_task;
    bool m_modified = false;
};

} // namespace LOZ_SC_Space

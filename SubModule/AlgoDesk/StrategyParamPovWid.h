/*
 * Ties three forms of the same data together: the input widgets gathered in Form, the model behind
 * the slice table, and m_slices, a list of engine slice records held by value. The load and save
 * overrides are the way in and out for one task. The public check and apply methods take an
 * editor, a model and an index, so code outside the class can pass a cell edit through them. The
 * accessors let a caller read this state but not replace it.
 */
#pragma once
// The POV page of the task list dialog: slices with their volume, maximum
// per order, price type, protective price, depth, sweep ratio, interval,
// cancel time and price bounds, edited on a working copy saved to the engine.
#include "StrategyParamBase.h"
#include "table/PriceBox.h"

#include <QModelIndex>

#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class QStandardItemModel;
class QTimeEdit;

namespace LOZ_SC_Space {

class MyTableView;
class QuotaEngineSliceDelegate;

class StrategyParamPovWid : public StrategyParamBase
{
    Q_OBJECT
public:
    StrategyParamPovWid(int udID, QWidget *parent);
    ~StrategyParamPovWid() override;

    void loadStgyParam(int strategyID) override;
    bool confirmSaveStgyParam() override;
    bool saveStgyParam() override;

    bool checkSliceEdit(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index);
    void applySliceEdit(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index);
    bool isTimeRangeFree(int skip, const QTime &start, const QTime &end) const;
    void refreshSliceTable();

    // The pointers start null, so the struct can exist before any of its widgets does.
    struct Form
    {
        QLabel *title = nullptr;
        QTimeEdit *start = nullptr;
        QTimeEdit *end = nullptr;
        PriceBox *totalVolume = nullptr;
        PriceBox *eachVolume = nullptr;
        QComboBox *priceType = nullptr;
        QLabel *protectLabel = nullptr;
        PriceBox *protectPrice = nullptr;
        QComboBox *depth = nullptr;
        PriceBox *ratio = nullptr;
        PriceBox *orderInterval = nullptr;
        QCheckBox *cancelOn = nullptr;
        PriceBox *cancelSeconds = nullptr;
        QCheckBox *lowerOn = nullptr;
        PriceBox *lower = nullptr;
        QCheckBox *upperOn = nullptr;
        PriceBox *upper = nullptr;
    };
    // Const covers the pointers only: a caller cannot swap a widget for another, but can still
    // change the value in it.
    const Form &form() const { return ui; }
    QStandardItemModel *sliceModel() const { return m_sliceModel; }
    MyTableView *sliceView() const { return m_sliceView; }
    QuotaEngineSliceDelegate *sliceDelegate() const { return m_sliceDelegate; }
    // Hands out the live list, not a copy, so iterators and element references taken from it may
    // go stale once the list changes.
    const std::vector<MYSTRATEGYBASEAPI::TaskSliceField> &slices() const { return m_slices; }
    bool isModified() const { return m_isModified; }

public slots:
    void slot_comboBoxPricetype_currentIndexChanged(int index);
    void slot_checkBox_strategysettingpov_lowerboundprice_toggled(bool checked);
    void slot_checkBox_strategysettingpov_upperboundprice_toggled(bool checked);
    void slot_checkBox_strategysettingpov_cancelInterval_toggled(bool checked);
    void slot_tableviewPovSlice_mousePress(int row, int col);
    void slot_tableviewPovSlice_clicked(const QModelIndex &index);
    void slot_tableviewPovSlice_doubleClicked(const QModelIndex &index);
    // These names follow the on_<object name>_<signal> pattern that Qt's connect-by-name looks
    // for, so renaming a slot or its button can cut the link with no compile error.
    void on_pushButton_strategysettingpov_addSlice_clicked();
    void on_pushButton_strategysettingpov_deleteSlice_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initControls();
    void initSliceTable();
    void resetForm();
    bool isRunning();
    QString securityCode();

    Form ui;
    MyTableView *m_sliceView = nullptr;
    QStandardItemModel *m_sliceModel = nullptr;
    QuotaEngineSliceDelegate *m_sliceDelegate = nullptr;
    // Starts at -1 so that task 0 is not taken for the current one before anything is loaded.
    int m_curStgyID = -1;
    QString m_securityKey;
    char m_productID = 0;
    bool m_isModified = false;
    std::vector<MYSTRATEGYBASEAPI::TaskSliceField> m_slices;
    QVector<int> m_columnIDs;
};

} // namespace LOZ_SC_Space

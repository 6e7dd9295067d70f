/*
 * Declares a parameter page that its owner drives through three virtual calls: load a task by
 * number, ask whether pending edits let it move on, and save. The edits stay in a slice vector and
 * a flag inside the page, so the owner acts on the bool results without knowing the slice format.
 * Accessors expose the widgets, the table model and that vector for reading.
 */
#pragma once
// The TWAP page of the task list dialog: a form for a new slice, the slice
// table of the shown task, and a working copy written to the engine on save.
#include "StrategyParamBase.h"
#include "table/PriceBox.h"

#include <QModelIndex>

#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTimeEdit;
class QWidget;

namespace LOZ_SC_Space {

class MyTableView;
class PaceEngineSliceDelegate;

// StrategySettingWid deletes this page and builds a new one when the algorithm changes, so a
// pointer or reference taken from the accessors below must not be kept across such a switch.
class StrategyParamTwapWid : public StrategyParamBase
{
    Q_OBJECT
public:
    StrategyParamTwapWid(int udID, QWidget *parent);
    ~StrategyParamTwapWid() override;

    // The dialog passes -1 when no row is chosen, the same value m_stgyID starts with.
    void loadStgyParam(int strategyID) override;
    // Called before the dialog changes row or algorithm, opens the add dialog or closes. A false
    // result cancels that step and leaves this page in place.
    bool confirmSaveStgyParam() override;
    bool saveStgyParam() override;

    bool checkSliceEdit(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index);
    void applySliceEdit(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index);
    bool isSliceTimeValid(int64_t start, int64_t end, int skip) const;
    void refreshSliceTable();

    // The parts, for the dialog and tests.
    struct Form
    {
        QLabel *title = nullptr;
        QTimeEdit *start = nullptr;
        QTimeEdit *end = nullptr;
        PriceBox *sliceVolume = nullptr;
        QComboBox *execMode = nullptr;
        PriceBox *volumePerOrder = nullptr;
        QLabel *volumeAuto = nullptr;
        PriceBox *orderInterval = nullptr;
        QLabel *intervalAuto = nullptr;
        QLabel *intervalUnit = nullptr;
        QComboBox *priceType = nullptr;
        QLabel *orderPriceLabel = nullptr;
        PriceBox *orderPrice = nullptr;
        QWidget *offsetGroup = nullptr;
        PriceBox *offsetTicks = nullptr;
        PriceBox *offsetPercent = nullptr;
        QPushButton *offsetUnit = nullptr;
        QComboBox *cancelType = nullptr;
        PriceBox *cancelSeconds = nullptr;
        QCheckBox *lowerOn = nullptr;
        PriceBox *lower = nullptr;
        QCheckBox *upperOn = nullptr;
        PriceBox *upper = nullptr;
    };
    // The reference is const but the pointers in it are not to const widgets, so a caller can
    // still change what the form shows.
    const Form &form() const { return ui; }
    QStandardItemModel *sliceModel() const { return m_sliceModel; }
    MyTableView *sliceView() const { return m_sliceView; }
    PaceEngineSliceDelegate *sliceDelegate() const { return m_sliceDelegate; }
    // Returns the live vector, not a snapshot: a later change to the working copy shows through
    // the reference and may invalidate iterators into it.
    const std::vector<MYSTRATEGYBASEAPI::TaskSliceField> &slices() const { return m_slices; }
    int shownStrategy() const { return m_stgyID; }
    bool isModified() const { return m_isModified; }

public slots:
    void slot_comboBoxExecType_currentIndexChanged(int index);
    void slot_comboBoxPricetype_currentIndexChanged(int index);
    void slot_comboBoxCancelType_currentIndexChanged(int index);
    void slot_tableviewTwapSlice_mousePress(int row, int col);
    void slot_tableviewTwapSlice_clicked(const QModelIndex &index);
    void slot_tableviewTwapSlice_doubleClicked(const QModelIndex &index);
    void on_pushButton_strategysettingtwap_addSlice_clicked();
    void on_pushButton_strategysettingtwap_deleteSlice_clicked();
    void slot_checkBox_strategysettingtwap_lowerboundprice_toggled(bool checked);
    void slot_checkBox_strategysettingtwap_upperboundprice_toggled(bool checked);
    void on_pushButton_strategysettingtwap_priceoffset_unit_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initParamWidgets();
    void initSliceTable();
    bool isRunning();
    QString securityCode();

    Form ui;
    const char *offsetProperty = "PriceOffsetType";
    QString m_autoCalcText;
    MyTableView *m_sliceView = nullptr;
    QStandardItemModel *m_sliceModel = nullptr;
    PaceEngineSliceDelegate *m_sliceDelegate = nullptr;
    int m_stgyID = -1;
    QString m_securityKey;
    char m_productID = 0;
    bool m_isModified = false;
    std::vector<MYSTRATEGYBASEAPI::TaskSliceField> m_slices;
    QVector<int> m_columnKinds;
};

} // namespace LOZ_SC_Space

#pragma once
// The order-action panel: the day's cancel records of one spot-stock or
// credit account as the value-added service reports them, with a status
// filter, a code filter, a column chooser, remembered widths and export.

#include "OrderActionTable.h"

#include "shell/ISubModuleWid.h"
#include "shell/SubwinType.h"

#include <QList>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;

namespace LOZ_SC_Space {

class ColProperty;
class MyStandardTableModel;
class UserData;

class AMENDDESK_EXPORT OrderActionWid : public ISubModuleWid
{
    Q_OBJECT
public:
    OrderActionWid(int udID, Subwin_Type type, QWidget *parent = nullptr);
    ~OrderActionWid() override;

    void initContent() override;
    void reactivated() override;
    bool needExtraWidth() override;
    bool needExtraHeight() override;
    bool judgeCanClose() override;
    bool detectStgyRunning() override;
    void setScaleFactor(int percent) override;
    void subwinStateChanged(Qt::WindowStates states) override;
    void subwinMoved() override;
    void setAdditionalParam(int param, double value) override;

    // The form's controls and the table's parts, for the host and for tests.
    QTableView *tableView() const { return tableView_orderaction; }
    QLineEdit *codeFilterEdit() const { return lineEdit_commodityfilter; }
    QRadioButton *filterAllButton() const { return radioButton_all; }
    QRadioButton *filterAcceptedButton() const { return radioButton_accepted; }
    QRadioButton *filterRejectedButton() const { return radioButton_rejected; }
    QPushButton *refreshButton() const { return pushButton_refresh; }
    QPushButton *exportButton() const { return pushButton_export; }
    QMenu *tableMenu() const { return mMenuTable; }
    MySFProxyModelOrderAction *proxyModel() const { return mProxyModel; }
    MyStandardTableModel *model() const { return mModel; }
    MyItemDelegateOrderAction *itemDelegate() const { return mItemDelegate; }
    TableHeader *tableHeader() const { return mTableHeader; }
    int cooldownSeconds() const { return mSecQryCD; }
    // The file's lines as export writes them (header first).
    QVector<QStringList> exportRows() const;
    // The proposed base name of the export file.
    QString exportBaseName() const;

public slots:
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_menuTable(QPoint pos);
    void slot_headerview_sectionResized(int logicalIndex, int oldSize, int newSize);
    void slot_defaultSort_triggered(bool checked);
    void slot_oasFilterBtnGroup_idClicked(int id);
    void slot_lineEdit_commodityfilter_textChanged(QString str);
    void on_pushButton_orderactionwid_refresh_clicked();
    void on_pushButton_orderactionwid_setcolumn_clicked();
    void on_pushButton_orderactionwid_export_clicked();
    void slot_UpdateTableHeader(QString tableName);
    void slot_LZVA_OnRspQryVAOrderActionFinished(int errID, int nRequestID);

private:
    void buildForm();
    void initTable();
    void initColumns();
    void queryWithCooldown();
    void cooldownTick();

    int mUserDataID = 0;
    UserData *mUserData = nullptr;
    Subwin_Type mSubwinType;
    int mSecQryCD = 0;
    QTimer *mQryTimer = nullptr;
    QString mExportName;
    QString mTableName;
    TableHeader *mTableHeader = nullptr;
    QList<ColProperty *> mShowColumns;
    MyStandardTableModel *mModel = nullptr;
    MySFProxyModelOrderAction *mProxyModel = nullptr;
    MyItemDelegateOrderAction *mItemDelegate = nullptr;
    QButtonGroup *mFilterBtnGroup = nullptr;
    QMenu *mMenuTable = nullptr;

    QRadioButton *radioButton_all = nullptr;
    QRadioButton *radioButton_accepted = nullptr;
    QRadioButton *radioButton_rejected = nullptr;
    QLineEdit *lineEdit_commodityfilter = nullptr;
    QLabel *label_tip = nullptr;
    QPushButton *pushButton_refresh = nullptr;
    QPushButton *pushButton_setcolumn = nullptr;
    QPushButton *pushButton_export = nullptr;
    QTableView *tableView_orderaction = nullptr;
};

// The panel for window type 43 of a spot-stock or credit account; null for
// any other type, an unknown account or another account kind.
AMENDDESK_EXPORT ISubModuleWid *createOrderActionPanel(int udID, Subwin_Type type, QWidget *parent);

} // namespace LOZ_SC_Space

#pragma once
// Moves collateral between a margin client's normal and credit accounts for
// many securities at once: one row per transferable holding, with a check
// box and an editable quantity, one credit transfer per checked row, the
// outcome written into each row and a summary when every request has one.
#include "table/CreditBSCollateralTransferField.h"

#include <QMap>
#include <QString>
#include <QWidget>

#include <climits>
#include <memory>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace LOZ_SC_Space {

class ColProperty;
class MyHeaderViewWithCheckbox;
class MySFProxyModel;
class MyStandardTableModel;
class MyTableView;
class TableHeader;
class UserData;
class BatchCollateralTransferItemDelegate;

// What a holding can move: of the normal account, what it may sell; of the
// credit account, each held quantity less its frozen part.
int normalTransferable(const void *stockPosition);
int creditTransferable(const void *creditPosition);

// One request of a batch.
struct BatchTransferRequestField
{
    QString securityKey;
    int volume = 0;
    int row = -1;
    int errorID = kPending;
    QString errorMsg;
    static constexpr int kPending = INT_MIN;
};

class BuySellBatchWid : public QWidget
{
    Q_OBJECT
public:
    BuySellBatchWid(int accountID, char mode, QWidget *parent);
    ~BuySellBatchWid() override;

    // Direction values of the combo box.
    const int toCredit = 1;
    const int toNormal = 2;

    // ---- for the host and tests
    QComboBox *directionBox() const { return comboBox_bsbatch_param; }
    QPushButton *sendButton() const { return pushButton_bsbatch_reqinsert; }
    MyTableView *tableView() const { return view; }
    MySFProxyModel *proxyModel() const { return proxy; }
    MyStandardTableModel *sourceModel() const { return model; }
    MyHeaderViewWithCheckbox *headerView() const { return header; }
    const std::vector<std::unique_ptr<CreditBSCollateralTransferField>> &rowRecords() const { return rows; }
    const QMap<int, BatchTransferRequestField> &requests() const { return batch; }
    QString tableName() const;
    QString title() const;

signals:
    void signalBatchwidBack();

public slots:
    void on_pushButton_bsbatch_back_clicked();
    void on_pushButton_bsbatch_reqinsert_clicked();
    void on_pushButton_bsbatch_refresh_clicked();
    void slot_ComboBox_currentIndexChanged(int index);
    void slot_TableTransferVolume_Changed(QModelIndex index, double newval);
    void slot_headerview_CheckStateChanged(bool isChecked);
    void slot_TableCheckBox_CheckStateChanged();
    void slot_RspInquiryStockPositionFinished(int nRequestID);
    void slot_RspCreditTransfer(QString securitykey, int error_id, QString error_msg, QString ordersysid,
                                int requestID);

private:
    void setupForm();
    void initParams();
    void initTable();
    void initModel();
    void refreshTableData();
    void updateHeaderCheckState();
    void updateRowResult(int requestID);
    void showBatchResult();
    int quantityColumn() const;
    int directionValue() const;
    void answered(int key, int errorID, const QString &errorMsg);

    // ---- form
    QWidget *widget_bsbatch_outline = nullptr;
    QPushButton *pushButton_bsbatch_back = nullptr;
    QLabel *label_bsbatch_title = nullptr;
    QLabel *label_bsbatch_param = nullptr;
    QComboBox *comboBox_bsbatch_param = nullptr;
    QPushButton *pushButton_bsbatch_reqinsert = nullptr;
    QLabel *label_bsbatch_bottom_tablename = nullptr;
    QPushButton *pushButton_bsbatch_refresh = nullptr;
    QVBoxLayout *verticalLayout_bsbatch_table = nullptr;
    QLabel *label_bsbatch_blank = nullptr;

    int accountID = -1;
    UserData *userData = nullptr;
    char mode = 'A';
    QString tableID;
    MyTableView *view = nullptr;
    TableHeader *tableHeader = nullptr;
    MyHeaderViewWithCheckbox *header = nullptr;
    QList<ColProperty *> showColumns;
    MySFProxyModel *proxy = nullptr;
    MyStandardTableModel *model = nullptr;
    BatchCollateralTransferItemDelegate *delegate = nullptr;
    std::vector<std::unique_ptr<CreditBSCollateralTransferField>> rows;
    // Requests of the last batch; refusals before an id was given are
    // filed under keys of their own below -1.
    QMap<int, BatchTransferRequestField> batch;
    int finished = 0;
    int inquiryRequestID = -1;
};

} // namespace LOZ_SC_Space

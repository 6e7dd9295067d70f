#pragma once
// The integrated information panel of a margin account: a navigation list
// switches between the credit summary grid and three record tables (debts,
// margin-eligible securities, interest rates) with a refresh and an export
// button over them.
#include "common/LanTypes.h"
#include "shell/ISubModuleWid.h"
#include "shell/SubwinType.h"

#include "MiruCreditTraderApi.h"

#include <QHash>
#include <QPair>
#include <QVector>

#include <any>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTableWidget;
class QWidget;

#define OVERVIEWDESK_EXPORT __attribute__((visibility("default")))

namespace LOZ_SC_Space {

class ColProperty;
class MySFProxyModel;
class MySFProxyModelBrokerSecurity;
class MySFProxyModelCreditDebt;
class MyStandardTableModel;
class TableHeader;
class UserData;

class OVERVIEWDESK_EXPORT IntegratedInfoWid : public ISubModuleWid
{
    Q_OBJECT
public:
    IntegratedInfoWid(int accountId, Subwin_Type type, QWidget *parent);
    ~IntegratedInfoWid() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void initContent() override;
    void reactivated() override;
    void setScaleFactor(int factor) override;

    static const QString kSummaryColumnSetId;

    // For the hosts and tests.
    int currentPage() const { return nCurrentPage; }
    QString currentColumnSetId() const { return strCurrentColumnSetId; }
    QTableView *navigation() const { return tableView_ii_navigation; }
    QTableView *tableView() const { return tableView_ii_all; }
    QTableWidget *summaryGrid() const { return tableWidget_ii_all; }
    QLabel *title() const { return label_ii_title; }
    QPushButton *refreshButton() const { return pushButton_ii_toolbar_refresh; }
    QPushButton *exportButton() const { return pushButton_ii_toolbar_export; }
    QPushButton *historyButton() const { return pushButton_ii_toolbar_qryHistoryCreditDebt; }
    QWidget *debtFilterBar() const { return widget_ii_toolbar_creditdebt; }
    QWidget *brokerFilterBar() const { return widget_ii_toolbar_broker; }
    QLineEdit *debtSecurityEdit() const { return lineEdit_ii_toolbar_creditdebt_securityID; }
    QLineEdit *brokerSecurityEdit() const { return lineEdit_ii_toolbar_broker_securityID; }
    QComboBox *debtTypeBox() const { return comboBox_ii_toolbar_creditdebt_type; }
    QComboBox *debtQuotaBox() const { return comboBox_ii_toolbar_creditdebt_quota; }
    QComboBox *debtStatusBox() const { return comboBox_ii_toolbar_creditdebt_status; }
    QComboBox *brokerTypeBox() const { return comboBox_ii_toolbar_broker_type; }
    // Shows the page at a navigation row.
    void showPage(int row);
    // The rows of the current page as the export writes them.
    QVector<QStringList> exportRows() const;

public slots:
    void slot_IntegratedInfo_navigation_rowChanged(QModelIndex cur, QModelIndex prev);
    void slot_headersectionClicked(int logicalIndex);
    void slot_TDdatacleared(bool isSameTradingDay);
    void slot_updateInvestorRealTimeCreditInfo();
    void slot_RspQryInvestorCreditInfoFinished(int reqID);
    void slot_RspQryInvestorFinished(int reqID);
    void slot_RspQryCreditDebtFinished(int reqID);
    void slot_RspQryBrokerCreditSecurityFinished(int reqID);
    void slot_RspQryInvestorCreditInterestRateFinished(int reqID);
    void on_pushButton_ii_toolbar_refresh_clicked();
    void on_pushButton_ii_toolbar_export_clicked();
    void on_pushButton_ii_toolbar_qryHistoryCreditDebt_clicked();

private:
    void setupForm();
    void initFilterBoxes();
    void initTables();
    void initNavigation();
    void initConnections();
    void resetFilters();
    void buildPage(const QString &columnSetId);
    void refreshPage(const QString &columnSetId);
    void buildSummary();
    void refreshSummary();
    void buildTable(const QString &columnSetId);
    void refreshTable(const QString &columnSetId);
    // Drops the table's rows (and the copies they point at).
    void emptyTable();
    QString pageName(int pageId) const;
    QString summaryFieldName(int fieldId) const;
    void setSummaryValue(int fieldId, double value);
    void setSummaryValue(int fieldId, const QString &text);

    int udID = -1;
    UserData *userData = nullptr;
    QVector<int> pageIds{0, 1, 2, 3};
    QStringList columnSetIds;
    int nCurrentPage = -1;
    QString strCurrentColumnSetId;

    // Summary page.
    int fieldIds[32];
    QVector<QVector<int>> summaryGroups;
    QHash<int, QPair<int, int>> valueCells;

    // Table pages.
    TableHeader *currentHeader = nullptr;
    QList<ColProperty *> shownColumns;
    MyStandardTableModel *tableModel = nullptr;
    MySFProxyModelCreditDebt *debtProxy = nullptr;
    MySFProxyModelBrokerSecurity *brokerProxy = nullptr;
    MySFProxyModel *rateProxy = nullptr;
    QHash<QString, QPair<int, Qt::SortOrder>> sortMemory;
    // The rows point at the panel's own copies of the store's records: the
    // store frees its records when a margin security query is sent and on
    // every trading-data clear, whoever triggers it.
    std::vector<MIRUCREDITAPI::CMIRUMkplCreditDebtField> debtCopies;
    std::vector<MIRUCREDITAPI::CMIRUMkplBrokerCreditSecurityField> brokerCopies;
    std::vector<MIRUCREDITAPI::CMIRUMkplInvestorCreditInterestRateField> rateCopies;

    QStandardItemModel *navigationModel = nullptr;

    // The form.
    QWidget *widget_ii_outline = nullptr;
    QWidget *widget_ii_navigation = nullptr;
    QTableView *tableView_ii_navigation = nullptr;
    QWidget *widget_ii_content = nullptr;
    QWidget *widget_ii_title = nullptr;
    QLabel *label_ii_title = nullptr;
    QWidget *widget_ii_toolbar = nullptr;
    QWidget *widget_ii_toolbar_creditdebt = nullptr;
    QLineEdit *lineEdit_ii_toolbar_creditdebt_securityID = nullptr;
    QComboBox *comboBox_ii_toolbar_creditdebt_type = nullptr;
    QComboBox *comboBox_ii_toolbar_creditdebt_quota = nullptr;
    QComboBox *comboBox_ii_toolbar_creditdebt_status = nullptr;
    QWidget *widget_ii_toolbar_broker = nullptr;
    QLineEdit *lineEdit_ii_toolbar_broker_securityID = nullptr;
    QComboBox *comboBox_ii_toolbar_broker_type = nullptr;
    QWidget *widget_ii_toolbar_btns = nullptr;
    QPushButton *pushButton_ii_toolbar_refresh = nullptr;
    QPushButton *pushButton_ii_toolbar_export = nullptr;
    QPushButton *pushButton_ii_toolbar_qryHistoryCreditDebt = nullptr;
    QWidget *widget_ii_table = nullptr;
    QTableView *tableView_ii_all = nullptr;
    QTableWidget *tableWidget_ii_all = nullptr;
};

} // namespace LOZ_SC_Space

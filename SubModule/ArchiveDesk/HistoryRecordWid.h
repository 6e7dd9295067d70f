#pragma once
// The history record panel: one kind of history record of one account,
// asked from the value-added service page by page through the account
// store, shown 100 rows at a time and written to a CSV file. The kinds
// (HistoryKinds.h) give the name, the column set and the store's query.

#include "HistoryTableHeaders.h"
#include "shell/ISubModuleWid.h"
#include "shell/SubwinType.h"

#include <QList>
#include <QString>

#include <any>

class QDateEdit;
class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QWidget;

namespace LOZ_SC_Space {

class ColProperty;
class UserData;
class myHistoryModel;

class ARCHIVEDESK_EXPORT HistoryRecordWid : public ISubModuleWid
{
    Q_OBJECT
public:
    HistoryRecordWid(int udID, Subwin_Type type, const QString &kindName, QWidget *parent = nullptr);
    ~HistoryRecordWid() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void initContent() override;
    void reactivated() override;
    void setScaleFactor(int percent) override;

    // The form's controls, for the host and for tests.
    QDateEdit *beginDateEdit() const { return dateEdit_begdate; }
    QDateEdit *endDateEdit() const { return dateEdit_enddate; }
    QLineEdit *securityEdit() const { return lineEdit_securityID; }
    QWidget *securityFilter() const { return widget_securityID; }
    QPushButton *requestButton() const { return pushButton_request; }
    QPushButton *exportButton() const { return pushButton_export; }
    QPushButton *loadAllButton() const { return pushButton_loadall; }
    QLabel *tipsLabel() const { return label_tips; }
    QTableView *tableView() const { return tableView_history; }
    myHistoryModel *model() const { return mModel; }
    TableHeader *tableHeader() const { return mTableHeader; }
    int loadedCount() const { return int(mRecords.size()); }
    QString kindName() const { return mKindName; }

protected:
    void closeEvent(QCloseEvent *event) override;

    // Per kind: the column set for the account kind (initUserColumn applied).
    virtual void vInitTableHeader() = 0;
    virtual void vConnectFinishedSignal() = 0;
    // Takes over the records of this panel's answered page from the store.
    virtual int vAppendNewRecords() = 0;
    // Frees the panel's own records and empties mRecords.
    virtual void vClearRecords() = 0;
    // Frees records in the store's list that no panel took over (the answer
    // of a query whose panel closed before it arrived).
    virtual void vDropStrayRecords() = 0;
    virtual int vReqQryHistory(QString investorID, QString beginDate, QString endDate, char queryMode,
                               QString securityID, int pageNo, int &requestID) = 0;

    // Empties the table first, then frees the records (the kinds' destructors).
    void releaseRecords();

    int mUserDataID = 0;
    UserData *mUserData = nullptr;
    int mApiType = 0;
    QString mKindName;
    TableHeader *mTableHeader = nullptr;
    QList<ColProperty *> mShowColumns;
    QList<std::any> mRecords;

protected slots:
    void slot_InquiryHistoryFinished(int errorID, QString errorMsg, bool isTotalLast, int nRequestID);

private slots:
    void slot_myModel_numberPopulated(bool isFetchMore, int rowCount);
    void on_pushButton_historyordertradewid_request_clicked();
    void on_pushButton_historyordertradewid_export_clicked();
    void on_pushButton_historyordertradewid_loadall_clicked();

private:
    void buildForm();
    void initTable();
    void initColumns();
    bool checkQueryReady();
    int sendQuery();
    void loadAllPages();
    void exportToCsv();
    void criticalBox(const QString &title, const QString &text);

    myHistoryModel *mModel = nullptr;
    QSortFilterProxyModel *mProxyModel = nullptr;
    bool mIsLoadAll = false;
    int mReqID = -1;
    int mPageNo = 0;
    bool mIsTotalLast = true;
    // The service answered with an error: the result is incomplete.
    bool mIsFailed = false;

    QWidget *widget_outline = nullptr;
    QWidget *widget_securityID = nullptr;
    QDateEdit *dateEdit_begdate = nullptr;
    QDateEdit *dateEdit_enddate = nullptr;
    QLineEdit *lineEdit_securityID = nullptr;
    QPushButton *pushButton_request = nullptr;
    QPushButton *pushButton_export = nullptr;
    QPushButton *pushButton_loadall = nullptr;
    QLabel *label_tips = nullptr;
    QTableView *tableView_history = nullptr;
};

} // namespace LOZ_SC_Space

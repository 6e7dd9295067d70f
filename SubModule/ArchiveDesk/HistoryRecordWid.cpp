/*
 * Runs a paged history query and shows the result in a table that fills as the user scrolls or
 * asks for everything. A click on the request button resets the state and asks for page 1; the
 * finished slot collects the page into mRecords, passes new records to the model and may ask for
 * another page. The model's numberPopulated signal then updates the status text and can trigger
 * the next request. mReqID holds the one answer being waited for, or -1, and mPageNo the last page
 * asked for. The derived kind supplies columns, query and record ownership through the v-methods,
 * and initContent has to run before any of this works.
 */
#include "HistoryRecordWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/LanClock.h"
#include "shell/MsgBoxSeam.h"
#include "shell/TableExport.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/ElidedLabel.h"
#include "table/MyStandardTableModel.h"

#include <QDate>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QSpacerItem>
#include <QTableView>
#include <QTextCodec>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace LOZ_SC_Space {

namespace {

constexpr int PageRecords = 200;   // records the service sends a page
constexpr int ShownStep = 100;     // rows the model adds a step
constexpr int RequestCooldownMs = 1000;
constexpr char QueryCode = '2';

// The object name does more than label the button: connectSlotsByName uses it to find the matching
// on_..._clicked slot.
QPushButton *fixedButton(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(80, 23);
    return b;
}

} // namespace

// An unknown account leaves mUserData null and mApiType 0, which later steps test for. The form is
// built here because the derived constructor may already hide the code box. Column set and signal
// wait for initContent, since virtual calls made here would not reach the kind's overrides.
HistoryRecordWid::HistoryRecordWid(int udID, Subwin_Type, const QString &kindName, QWidget *parent)
    : ISubModuleWid(parent), mUserDataID(udID), mKindName(kindName)
{
    mUserData = UserDataManager::instance()->getUserData(udID);
    mApiType = mUserData ? int(mUserData->getApiType()) : 0;
    buildForm();
}

HistoryRecordWid::~HistoryRecordWid()
{
    // The kind has freed its records; the proxy lets go of the model before
    // the model and then the column set it reads go.
    if (mProxyModel)
        mProxyModel->setSourceModel(nullptr);
    // The model was created without a parent, so Qt's child clean-up would not free it.
    delete mModel;
    mModel = nullptr;
    delete mTableHeader;
    mTableHeader = nullptr;
}

void HistoryRecordWid::buildForm()
{
    setObjectName(QStringLiteral("HistoryRecordWid"));
    resize(1079, 537);
    auto *top = new QVBoxLayout(this);
    top->setObjectName(QStringLiteral("verticalLayout_2"));
    top->setSpacing(0);
    top->setContentsMargins(0, 0, 0, 0);

    // initContent installs the event filter on this widget, and eventFilter compares against it.
    widget_outline = new QWidget(this);
    widget_outline->setObjectName(QStringLiteral("widget_historyordertradewid_outline"));
    top->addWidget(widget_outline);
    auto *outline = new QVBoxLayout(widget_outline);
    outline->setObjectName(QStringLiteral("verticalLayout"));
    outline->setSpacing(0);
    outline->setContentsMargins(0, 0, 0, 0);

    auto *toolbar = new QWidget(widget_outline);
    toolbar->setObjectName(QStringLiteral("widget_historyordertradewid_toolbar"));
    outline->addWidget(toolbar);
    auto *toolRow = new QHBoxLayout(toolbar);
    toolRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    toolRow->setSpacing(6);
    toolRow->setContentsMargins(9, 9, 9, 9);

    auto *req = new QWidget(toolbar);
    req->setObjectName(QStringLiteral("widget_historyordertradewid_req"));
    toolRow->addWidget(req);
    auto *reqRow = new QHBoxLayout(req);
    reqRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    reqRow->setSpacing(15);
    reqRow->setContentsMargins(0, 0, 0, 0);

    auto *dates = new QWidget(req);
    dates->setObjectName(QStringLiteral("widget_historyordertradewid_selectdate"));
    reqRow->addWidget(dates);
    auto *dateRow = new QHBoxLayout(dates);
    dateRow->setObjectName(QStringLiteral("horizontalLayout"));
    dateRow->setSpacing(3);
    dateRow->setContentsMargins(0, 0, 0, 0);
    auto *dateTitle = new QLabel(tr("日期"), dates);
    dateTitle->setObjectName(QStringLiteral("label_historyordertradewid_selectdate_title"));
    dateRow->addWidget(dateTitle);
    dateEdit_begdate = new QDateEdit(dates);
    dateEdit_begdate->setObjectName(QStringLiteral("dateEdit_historyordertradewid_begdate"));
    dateEdit_begdate->setCalendarPopup(true);
    dateRow->addWidget(dateEdit_begdate);
    auto *to = new QLabel(tr("至"), dates);
    to->setObjectName(QStringLiteral("label_historyordertradewid_selectdate_to"));
    dateRow->addWidget(to);
    dateEdit_enddate = new QDateEdit(dates);
    dateEdit_enddate->setObjectName(QStringLiteral("dateEdit_historyordertradewid_enddate"));
    dateEdit_enddate->setCalendarPopup(true);
    dateRow->addWidget(dateEdit_enddate);

    // While this group is hidden, sendQuery passes no security code.
    widget_securityID = new QWidget(req);
    widget_securityID->setObjectName(QStringLiteral("widget_historyordertradewid_securityID"));
    widget_securityID->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    reqRow->addWidget(widget_securityID);
    auto *secRow = new QHBoxLayout(widget_securityID);
    secRow->setObjectName(QStringLiteral("horizontalLayout_5"));
    secRow->setSpacing(3);
    secRow->setContentsMargins(0, 0, 0, 0);
    auto *secTitle = new QLabel(tr("代码"), widget_securityID);
    secTitle->setObjectName(QStringLiteral("label_historyordertradewid_securityID_title"));
    secRow->addWidget(secTitle);
    lineEdit_securityID = new QLineEdit(widget_securityID);
    lineEdit_securityID->setObjectName(QStringLiteral("lineEdit_historyordertradewid_securityID"));
    lineEdit_securityID->setFixedWidth(70);
    secRow->addWidget(lineEdit_securityID);

    pushButton_request = fixedButton("pushButton_historyordertradewid_request", tr("查   询"), req);
    reqRow->addWidget(pushButton_request);
    pushButton_export = fixedButton("pushButton_historyordertradewid_export", tr("导   出"), toolbar);
    toolRow->addWidget(pushButton_export);
    // A long status ends in "…" rather than squeezing the date boxes.
    label_tips = new ElidedLabel(toolbar);
    label_tips->setObjectName(QStringLiteral("label_historyordertradewid_tips"));
    toolRow->addWidget(label_tips);
    // The expanding spacer takes up the free width and pushes the load-all button to the right
    // edge.
    toolRow->addItem(new QSpacerItem(1000, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pushButton_loadall = fixedButton("pushButton_historyordertradewid_loadall", tr("全部加载"), toolbar);
    toolRow->addWidget(pushButton_loadall);

    auto *tableArea = new QWidget(widget_outline);
    tableArea->setObjectName(QStringLiteral("widget_historyordertradewid_table"));
    outline->addWidget(tableArea);
    auto *tableBox = new QVBoxLayout(tableArea);
    tableBox->setObjectName(QStringLiteral("verticalLayout_neworderwid_table"));
    tableBox->setSpacing(6);
    tableBox->setContentsMargins(5, 0, 5, 5);
    tableView_history = new QTableView(tableArea);
    tableView_history->setObjectName(QStringLiteral("tableView_historyordertradewid"));
    tableBox->addWidget(tableView_history);

    // Has to come after the buttons exist and carry their names. Renaming a button or its slot
    // still compiles but cuts the click handler off.
    QMetaObject::connectSlotsByName(this);
}

// Call once per panel, as each call makes a new column set and a new signal connection. The column
// set comes first because initColumns reads it, and initTable comes before initColumns because
// that fills the model.
void HistoryRecordWid::initContent()
{
    vInitTableHeader();
    setMouseTracking(true);
    widget_outline->installEventFilter(this);
    label_tips->setText(tr("点击查询获取") + mKindName);
    pushButton_loadall->hide();
    const QDate today = LanClock::currentDate();
    // The default range is the ten days ending yesterday: on the 20th it runs from the 10th to the
    // 19th, both included.
    dateEdit_begdate->setDate(today.addDays(-10));
    dateEdit_enddate->setDate(today.addDays(-1));
    initTable();
    initColumns();
    vConnectFinishedSignal();
}

void HistoryRecordWid::reactivated() {}

void HistoryRecordWid::setScaleFactor(int percent)
{
    DeskPanel::scheduleFontScale(this, &m_scaleFactor, percent);
}

// Adjusts the cursor for the outline's events and still passes them on to the base class, so
// nothing is swallowed here.
bool HistoryRecordWid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget_outline)
        DeskPanel::outlineCursorEvent(this, event->type());
    return ISubModuleWid::eventFilter(watched, event);
}

void HistoryRecordWid::closeEvent(QCloseEvent *event)
{
    // Ends a running load-all: loadAllPages returns at once when the flag is clear, so a late
    // answer does not continue the chain.
    mIsLoadAll = false;
    ISubModuleWid::closeEvent(event);
}

void HistoryRecordWid::initTable()
{
    // Model and proxy are made a single time, while the view settings below can be applied again
    // without harm.
    if (!mModel) {
        mModel = new myHistoryModel(QStringLiteral("HistoryTable"), mUserDataID, nullptr);
        connect(mModel, &myHistoryModel::numberPopulated, this, &HistoryRecordWid::slot_myModel_numberPopulated);
        mModel->setDataSource(mRecords);
        mProxyModel = new QSortFilterProxyModel(this);
        mProxyModel->setSourceModel(mModel);
        // Sorting compares the model's UserRole data instead of the displayed text.
        mProxyModel->setSortRole(Qt::UserRole);
    }
    QHeaderView *h = tableView_history->horizontalHeader();
    h->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    h->setStretchLastSection(false);
    h->setObjectName(QStringLiteral("historyordertradewid_hHeader"));
    h->setMinimumSectionSize(50);
    h->setFixedHeight(23);
    h->setHighlightSections(false);
    QHeaderView *v = tableView_history->verticalHeader();
    v->setDefaultSectionSize(23);
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setObjectName(QStringLiteral("historyordertradewid_vHeader"));
    tableView_history->setFocusPolicy(Qt::NoFocus);
    tableView_history->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableView_history->setSelectionMode(QAbstractItemView::SingleSelection);
    tableView_history->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView_history->setMouseTracking(true);
    tableView_history->setContextMenuPolicy(Qt::CustomContextMenu);
    // Sorting stays off while rows are still arriving; slot_myModel_numberPopulated turns it on
    // once the whole result is shown.
    tableView_history->setSortingEnabled(false);
}

void HistoryRecordWid::initColumns()
{
    // An account that is neither stock nor credit may have no column set. The view then stays
    // without a model.
    if (!mTableHeader)
        return;
    // The position in mShowColumns is the column number everywhere below, so names, alignments and
    // widths have to keep this order.
    mShowColumns = mTableHeader->getShowColumns();
    mModel->setHeader(mTableHeader, mShowColumns);
    QStringList names;
    QList<int> alignments;
    for (const ColProperty *c : qAsConst(mShowColumns)) {
        names << c->name;
        alignments << int(c->alignment);
    }
    mModel->setHorizontalHeaderList(names);
    mModel->setAlignment(alignments);
    // The header has no sections until the view has a model, so the widths are set after this.
    tableView_history->setModel(mProxyModel);
    for (int i = 0; i < mShowColumns.size(); ++i) {
        tableView_history->setColumnHidden(i, false);
        tableView_history->setColumnWidth(i, mShowColumns.at(i)->width);
    }
    DeskPanel::keepOwnColumnWidths(tableView_history, mTableHeader, mUserData);
    DeskPanel::fitColumnsToContent(tableView_history, 240, DeskPanel::userSizedColumns(mShowColumns));
}

void HistoryRecordWid::criticalBox(const QString &title, const QString &text)
{
    WindowManager::instance()->popupMsgBoxInfo(this, title, text, QString(), QMessageBox::Critical, tr("确定"));
}

// Tests connection, login and a running query in that order and shows a box for the first that
// fails, so callers need not report it again. The null test comes first because the later branches
// use mUserData. The busy flag is read from the account's store, not from this panel.
bool HistoryRecordWid::checkQueryReady()
{
    QString why;
    if (!mUserData || !mUserData->getIsLZVAConnected())
        why = tr("增值服务未连接，请稍后重试或重启客户端。");
    else if (!mUserData->getIsLZVALoginNow())
        why = tr("增值服务未登录，请稍后重试或重启客户端。");
    else if (mUserData->getIsLZVAReqing())
        why = tr("上次查询正在进行中，请稍后重试。");
    if (why.isEmpty())
        return true;
    criticalBox(tr("查询失败"), why);
    return false;
}

// Asks for the page after mPageNo. Returns 0 when the request went out, -999 when the service is
// not ready or the kind does not serve this account, and otherwise the query's own code.
int HistoryRecordWid::sendQuery()
{
    if (!checkQueryReady())
        return -999;
    const QString investor = mUserData->getDefaultInvestorID();
    const QString begin = dateEdit_begdate->date().toString(QStringLiteral("yyyyMMdd"));
    const QString end = dateEdit_enddate->date().toString(QStringLiteral("yyyyMMdd"));
    // isHidden is true only if the group itself was hidden. isVisible would also be false while
    // the whole panel is off screen, and the typed code would be lost.
    const QString security = widget_securityID->isHidden() ? QString() : lineEdit_securityID->text();
    // No query is in flight now: what the store's list still holds belongs
    // to no panel.
    vDropStrayRecords();
    // Counting up first makes the first page 1, as a new query starts from 0. If the request
    // fails, the step is undone: after page 3, a failed request for page 4 goes back to 3, so the
    // next try asks for 4 again.
    ++mPageNo;
    mReqID = -1;
    // The query takes mReqID by reference, which is how the finished slot knows the id to wait
    // for.
    const int rc = vReqQryHistory(investor, begin, end, QueryCode, security, mPageNo, mReqID);
    if (rc != 0) {
        mReqID = -1;
        --mPageNo;
    }
    return rc;
}

// The model lets go of its list first, because its entries point at records that vClearRecords
// frees. The kind's destructor calls this while its override still exists; in the base destructor
// the call would no longer reach it.
void HistoryRecordWid::releaseRecords()
{
    if (mModel) {
        mModel->setDataSource(QList<std::any>());
        mModel->resetDataSource();
    }
    vClearRecords();
}

// Puts all paging state back to its start before asking, so nothing from the previous result
// affects the new one.
void HistoryRecordWid::on_pushButton_historyordertradewid_request_clicked()
{
    pushButton_loadall->hide();
    mIsLoadAll = false;
    mPageNo = 0;
    mIsTotalLast = false;
    mIsFailed = false;
    // An answer to the replaced query must not land in the new table.
    mReqID = -1;
    releaseRecords();
    tableView_history->setSortingEnabled(false);
    // Section -1 removes the sort column. Without this, turning sorting on again would at once
    // sort by the column chosen for the old result.
    tableView_history->horizontalHeader()->setSortIndicator(-1, Qt::DescendingOrder);
    if (mModel) {
        mModel->setDataSource(mRecords);
        mModel->resetDataSource();
    }
    // sendQuery makes the same test, but asking first keeps the label unchanged when a box has
    // already given the reason, instead of showing -999.
    if (checkQueryReady()) {
        const int rc = sendQuery();
        label_tips->setText(rc == 0 ? tr("正在加载数据...") : tr("查询失败，本地错误号:") + QString::number(rc));
    }
    pushButton_request->setEnabled(false);
    // The button comes back after 1000 ms whether or not a request went out. With this as context
    // object, the timer does nothing once the panel is destroyed.
    QTimer::singleShot(RequestCooldownMs, this, [this] { pushButton_request->setEnabled(true); });
}

// The store's signal can also report queries of other panels of this kind, so an answer counts
// only if its id matches the awaited one. Records of a foreign answer are left in the store's
// list.
void HistoryRecordWid::slot_InquiryHistoryFinished(int errorID, QString errorMsg, bool isTotalLast, int nRequestID)
{
    if (nRequestID != mReqID || mReqID == -1)
        return;
    // Cleared before the steps below, because they may send the next query and store its id here.
    // Clearing it at the end would make that answer be ignored.
    mReqID = -1;
    if (errorID != 0) {
        criticalBox(tr("查询失败"), mKindName + tr("查询失败\n") + tr("错误号: ") + QString::number(errorID) + "\n"
                                        + tr("错误信息: ") + errorMsg);
        // Marking the result as ended stops further page requests, while mIsFailed keeps the error
        // text in the label and makes export ask first.
        mIsTotalLast = true;
        mIsFailed = true;
        label_tips->setText(mKindName + tr("查询错误"));
        // The result ends here: what came before the error stays to be
        // scrolled to, and nothing more can be loaded.
        pushButton_loadall->hide();
        if (mModel) {
            // Hands over just the records the model does not hold yet: with 400 collected and 200
            // in the model, the last 200.
            mModel->appendDataSource(mRecords.mid(mModel->loadedCount()));
            // Load-all may have held rows back for a larger step. No further step will come, so
            // they are shown now.
            if (mIsLoadAll)
                mModel->loadRows(mModel->loadedCount() - mModel->rowCount());
        }
        return;
    }
    // Moves the page into mRecords, so the size tests below count it.
    vAppendNewRecords();
    mIsTotalLast = isTotalLast;
    const int shown = mModel ? mModel->rowCount() : 0;
    // Short pages are collected until a full page is waiting beyond the shown rows. With nothing
    // shown, a first page of 120 records that is not the last fails 120 >= 200, so the next page
    // is requested at once. The 120 stay in mRecords and reach the model with a later page.
    if (isTotalLast || mRecords.size() >= shown + PageRecords) {
        if (mModel) {
            // The model holds a list of its own: the page's records join it,
            // and neither list is copied for them.
            mModel->appendDataSource(mRecords.mid(mModel->loadedCount()));
            // At the bottom of the table the user is waiting for rows, so the next step is shown
            // directly. An empty table has 0 >= 0 here, which is why the first page appears
            // without scrolling.
            QScrollBar *bar = tableView_history->verticalScrollBar();
            if (!mIsLoadAll && bar->value() >= bar->maximum())
                mModel->loadNextPage();
        }
        if (mIsLoadAll)
            loadAllPages();
    } else {
        sendQuery();
    }
}

// Called with the number of rows now shown. It sets the status text, offers or hides load-all and
// fetches ahead of the scrolling.
void HistoryRecordWid::slot_myModel_numberPopulated(bool isFetchMore, int rowCount)
{
    // A failed result keeps saying so, however far it is scrolled.
    if (mIsFailed)
        return;
    // Both tests are needed: the last page may have arrived while rows still wait. With 250
    // records and 200 shown, the label goes on inviting the user to scroll.
    if (mIsTotalLast && rowCount == mRecords.size()) {
        label_tips->setText(tr("所有数据已加载完毕(共") + QString::number(rowCount) + tr("条)"));
        pushButton_loadall->hide();
        tableView_history->setSortingEnabled(true);
    } else {
        label_tips->setText(tr("下滑滚动条以显示更多记录(已加载") + QString::number(rowCount) + tr("条)"));
        pushButton_loadall->show();
    }
    // Requests the next page once at most one step of records is left unshown. With 200 records
    // and 100 shown, 200 <= 200 sends the query; with 400 records and 200 shown, 400 <= 300 does
    // not, but at 300 shown it does.
    if (isFetchMore && !mIsTotalLast && mRecords.size() <= rowCount + ShownStep)
        sendQuery();
}

void HistoryRecordWid::on_pushButton_historyordertradewid_loadall_clicked()
{
    // A refused click leaves the flag unset, so the panel goes on loading by scrolling.
    if (!checkQueryReady())
        return;
    mIsLoadAll = true;
    loadAllPages();
}

// One turn of a loop driven by answers: it requests a page, and the finished slot calls it again
// when that page arrives, until the last page or a failed check ends it.
void HistoryRecordWid::loadAllPages()
{
    if (!mIsLoadAll || !checkQueryReady() || !mModel)
        return;
    // What came joins the table in one step, and while more is to come only
    // once it is as many rows as the table shows: each step costs the
    // table's sorting proxy a pass over every row, so loading all stays
    // linear in the rows.
    const int shown = mModel->rowCount();
    // With 200 rows shown, a page of 200 is added at once, giving 400. The next 200 are fewer than
    // 400 and wait; after another page 400 are waiting and the table grows to 800. The last page
    // adds whatever is left.
    const int missing = mModel->loadedCount() - shown;
    if (missing > 0 && (mIsTotalLast || missing >= std::max(shown, ShownStep)))
        mModel->loadRows(missing);
    if (!mIsTotalLast)
        sendQuery();
}

void HistoryRecordWid::on_pushButton_historyordertradewid_export_clicked()
{
    const int shown = mModel ? mModel->rowCount() : 0;
    // Asks first if pages are missing, the query failed or loaded records are not shown yet. Going
    // on writes just the rows now in the table.
    if (!mIsTotalLast || mIsFailed || shown < mRecords.size()) {
        const MsgBoxButtons buttons{{QMessageBox::Ok, {tr("导 出"), QString()}},
                                    {QMessageBox::Cancel, {tr("取 消"), QString()}}};
        const int answer = WindowManager::instance()->popupMsgBoxConfirmCustomButtons(
            mKindName + tr("数据导出"), tr("数据尚未全部加载完成，是否仍要导出？"), buttons, this);
        if (answer != QMessageBox::Ok)
            return;
    }
    exportToCsv();
}

void HistoryRecordWid::exportToCsv()
{
    WindowManager *wm = WindowManager::instance();
    const QString base = mKindName + QLatin1Char('_') + LanClock::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString folder = QStringLiteral("表格导出");
    const QDir program(WindowManager::programDirectory());
    if (!program.exists(folder))
        program.mkpath(folder);
    const QString proposed = WindowManager::programDirectory() + QLatin1Char('/') + folder + QLatin1Char('/') + base
                             + QStringLiteral(".csv");
    QString file =
        wm->msgBoxSeam()->getSaveFileName(this, tr("导出至本地文件..."), proposed, tr("CSV Files (*.csv)"), nullptr);
    // An empty name ends the export without a message.
    if (file.isEmpty())
        return;
    // A name typed without an extension is still saved as CSV.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".csv");

    // Every cell is followed by a comma; cells holding a comma, a quote or a
    // line break are quoted and formula-like texts get an apostrophe.
    const QChar comma(',');
    QString out;
    const int columns = mProxyModel->columnCount();
    for (int c = 0; c < columns; ++c)
        out += TableExport::encodeTableCell(mProxyModel->headerData(c, Qt::Horizontal).toString(), comma) + comma;
    out += QLatin1Char('\n');
    // Reading through the proxy gives the file the table's present sort order and its displayed
    // text.
    for (int r = 0; r < mProxyModel->rowCount(); ++r) {
        for (int c = 0; c < columns; ++c)
            out += TableExport::encodeTableCell(mProxyModel->index(r, c).data().toString(), comma) + comma;
        out += QLatin1Char('\n');
    }
    // The codec is looked up on the first export and kept; it belongs to Qt and is not deleted
    // here.
    static QTextCodec *const gbk = QTextCodec::codecForName("GBK");
    const QByteArray bytes = gbk->fromUnicode(out);

    QSaveFile f(file);
    // QSaveFile replaces the target only on commit. If opening, writing in full or committing
    // fails, a file already there keeps its old content.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        wm->LogDetail(QStringLiteral("导出失败：") + file + QStringLiteral("，") + f.errorString());
        criticalBox(tr("导出失败"), tr("导出失败，该文件已打开，请关闭文件后重试。"));
        return;
    }
    wm->popupMsgBoxInfo(this, tr("导出数据成功"), mKindName + tr("表格导出成功，文件已保存！"), QString(),
                        QMessageBox::Information, tr("确定"));
}

} // namespace LOZ_SC_Space

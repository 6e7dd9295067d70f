// The batch collateral transfer panel of the margin buy/sell panel.
#include "BuySellBatchWid.h"

#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/DeskPanelSupport.h"
#include "table/MyHeaderViewWithCheckbox.h"
#include "table/MyItemDelegate.h"
#include "table/MySFProxyModel.h"
#include "table/MyStandardTableModel.h"
#include "table/MyTableView.h"
#include "table/TableHeader.h"

#include "MiruCreditTraderApi.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

namespace LOZ_SC_Space {

namespace {

// Serves as the key into WindowManager's tableHeaders and as the mark, compared with tableID, that
// the table shows collateral transfers.
const QString kTableID = QStringLiteral("THCreditCICollateralTransfer");

QWidget *box(QWidget *parent, const char *name, QSizePolicy::Policy h, QSizePolicy::Policy v)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    w->setSizePolicy(h, v);
    return w;
}

// Constructing the layout with w installs it on that widget, so call this once per widget: a
// widget can hold only one layout. The margins come in the order left, top, right, bottom.
template <class Layout>
Layout *layoutOf(QWidget *w, const char *name, int spacing, int l, int t, int r, int b)
{
    auto *layout = new Layout(w);
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(l, t, r, b);
    return layout;
}

} // namespace

// The untyped pointer must point to a stock position inquiry record of the credit API. Null counts
// as nothing to transfer.
int normalTransferable(const void *stockPosition)
{
    const auto *p = static_cast<const MIRUCREDITAPI::CMIRUMkplRspInquiryStockPositionField *>(stockPosition);
    return p ? p->AvailablePosition : 0;
}

// Adds the history, today's BS and today's PR positions, each less its frozen part. For example
// 1000 - 200 + 300 - 0 + 100 - 100 gives 1100. The result can be negative, and refreshTableData
// leaves such a holding out.
int creditTransferable(const void *creditPosition)
{
    const auto *p = static_cast<const MIRUCREDITAPI::CMIRUMkplPositionField *>(creditPosition);
    if (!p)
        return 0;
    // The first operand is widened, so the whole chain is computed in 64 bits; the sum is then
    // clamped to the int range instead of wrapping around.
    const qint64 sum = qint64(p->HistoryPos) - p->HistoryPosFrozen + p->TodayBSPos - p->TodayBSPosFrozen +
                       p->TodayPRPos - p->TodayPRPosFrozen;
    return int(qBound<qint64>(INT_MIN, sum, INT_MAX));
}

BuySellBatchWid::BuySellBatchWid(int id, char kind, QWidget *parent)
    : QWidget(parent), accountID(id), userData(UserDataManager::instance()->getUserData(id)), mode(kind)
{
    // The order matters: the form creates the widgets, initParams fills the direction box, and
    // initTable reads that box when it loads the first rows. The account's signals are connected
    // before the refresh below, so its answer finds the slot in place.
    setupForm();
    pushButton_bsbatch_back->setIcon(QApplication::style()->standardIcon(QStyle::SP_ArrowLeft));
    pushButton_bsbatch_back->setStyleSheet(QStringLiteral(
        "QPushButton#pushButton_bsbatch_back{background-color: transparent;} "
        "QPushButton#pushButton_bsbatch_back:hover{background-color: #39B2EC;}"));
    initParams();
    initTable();
    if (userData) {
        connect(userData, &UserData::signal_RspInquiryStockPositionFinished, this,
                &BuySellBatchWid::slot_RspInquiryStockPositionFinished);
        connect(userData, &UserData::signal_RspCreditTransfer, this, &BuySellBatchWid::slot_RspCreditTransfer);
        // The ordinary holdings kept from before may predate a transfer made
        // since (a single one, say): the list asks for them afresh and
        // follows the answer.
        on_pushButton_bsbatch_refresh_clicked();
    }
}

BuySellBatchWid::~BuySellBatchWid()
{
    // The model's rows point into the records freed with the panel.
    if (model) {
        // The rows vector is a member and is destroyed right after this body, while the model is a
        // child object that the base class deletes later. Emptying the model here keeps it from
        // holding dead pointers in between.
        model->setDataSource({});
        model->resetDataSource();
    }
}

// Builds the widget tree from top to bottom. Texts such as "title", "tablename" and "批量XX" are
// placeholders that initParams and initTable replace when the mode is 'A'.
void BuySellBatchWid::setupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("BuySellBatchWidClass"));
    resize(600, 400);
    setWindowTitle(QStringLiteral("BuySellBatchWid"));
    auto *top = layoutOf<QVBoxLayout>(this, "verticalLayout_4", 6, 18, 30, 18, 9);
    widget_bsbatch_outline = box(this, "widget_bsbatch_outline", QSizePolicy::Preferred, QSizePolicy::Preferred);
    top->addWidget(widget_bsbatch_outline);
    auto *outline = layoutOf<QVBoxLayout>(widget_bsbatch_outline, "verticalLayout_3", 6, 0, 0, 0, 0);

    QWidget *title = box(widget_bsbatch_outline, "widget_bsbatch_title", QSizePolicy::Preferred, QSizePolicy::Fixed);
    outline->addWidget(title);
    auto *titleRow = layoutOf<QHBoxLayout>(title, "horizontalLayout_5", 6, 0, 0, 0, 0);
    pushButton_bsbatch_back = new QPushButton(title);
    pushButton_bsbatch_back->setObjectName(QStringLiteral("pushButton_bsbatch_back"));
    pushButton_bsbatch_back->setFixedSize(23, 23);
    titleRow->addWidget(pushButton_bsbatch_back);
    label_bsbatch_title = new QLabel(QStringLiteral("title"), title);
    label_bsbatch_title->setObjectName(QStringLiteral("label_bsbatch_title"));
    titleRow->addWidget(label_bsbatch_title);
    titleRow->addItem(new QSpacerItem(526, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    QWidget *inputOutline =
        box(widget_bsbatch_outline, "widget_bsbatch_inputoutline", QSizePolicy::Preferred, QSizePolicy::Preferred);
    outline->addWidget(inputOutline);
    auto *inputRow = layoutOf<QHBoxLayout>(inputOutline, "horizontalLayout_4", 6, 0, 0, 0, 0);
    QWidget *region = box(inputOutline, "widget_bsbatch_inputregion", QSizePolicy::Maximum, QSizePolicy::Preferred);
    inputRow->addWidget(region);
    inputRow->addItem(new QSpacerItem(291, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *regionRow = layoutOf<QHBoxLayout>(region, "horizontalLayout_6", 20, 0, 0, 0, 0);
    QWidget *params = box(region, "widget_bsbatch_params", QSizePolicy::Preferred, QSizePolicy::Fixed);
    regionRow->addWidget(params);
    auto *paramsRow = layoutOf<QHBoxLayout>(params, "horizontalLayout_2", 6, 11, 11, 11, 11);
    label_bsbatch_param = new QLabel(QStringLiteral("参数"), params);
    label_bsbatch_param->setObjectName(QStringLiteral("label_bsbatch_param"));
    paramsRow->addWidget(label_bsbatch_param);
    comboBox_bsbatch_param = new QComboBox(params);
    comboBox_bsbatch_param->setObjectName(QStringLiteral("comboBox_bsbatch_param"));
    comboBox_bsbatch_param->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    comboBox_bsbatch_param->setFixedWidth(150);
    paramsRow->addWidget(comboBox_bsbatch_param);
    QWidget *send = box(region, "widget_bsbatch_reqinsert", QSizePolicy::Preferred, QSizePolicy::Fixed);
    regionRow->addWidget(send);
    auto *sendRow = layoutOf<QHBoxLayout>(send, "horizontalLayout_3", 6, 0, 0, 0, 0);
    pushButton_bsbatch_reqinsert = new QPushButton(QStringLiteral("批量XX"), send);
    pushButton_bsbatch_reqinsert->setObjectName(QStringLiteral("pushButton_bsbatch_reqinsert"));
    pushButton_bsbatch_reqinsert->setFixedSize(80, 25);
    sendRow->addWidget(pushButton_bsbatch_reqinsert);

    QWidget *bottom =
        box(widget_bsbatch_outline, "widget_bsbatch_bottom", QSizePolicy::Preferred, QSizePolicy::MinimumExpanding);
    outline->addWidget(bottom);
    auto *bottomColumn = layoutOf<QVBoxLayout>(bottom, "verticalLayout", 3, 0, 0, 0, 0);
    QWidget *bottomTitle = box(bottom, "widget_bsbatch_bottom_title", QSizePolicy::Preferred, QSizePolicy::Fixed);
    bottomColumn->addWidget(bottomTitle);
    auto *bottomTitleRow = layoutOf<QHBoxLayout>(bottomTitle, "horizontalLayout", 20, 11, 11, 11, 11);
    label_bsbatch_bottom_tablename = new QLabel(QStringLiteral("tablename"), bottomTitle);
    label_bsbatch_bottom_tablename->setObjectName(QStringLiteral("label_bsbatch_bottom_tablename"));
    label_bsbatch_bottom_tablename->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bottomTitleRow->addWidget(label_bsbatch_bottom_tablename);
    pushButton_bsbatch_refresh = new QPushButton(QStringLiteral("刷 新"), bottomTitle);
    pushButton_bsbatch_refresh->setObjectName(QStringLiteral("pushButton_bsbatch_refresh"));
    pushButton_bsbatch_refresh->setFixedSize(40, 23);
    bottomTitleRow->addWidget(pushButton_bsbatch_refresh);
    bottomTitleRow->addItem(new QSpacerItem(457, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    QWidget *table = box(bottom, "widget_bsbatch_bottom_table", QSizePolicy::Preferred, QSizePolicy::Preferred);
    bottomColumn->addWidget(table);
    verticalLayout_bsbatch_table = layoutOf<QVBoxLayout>(table, "verticalLayout_bsbatch_table", 6, 11, 11, 11, 11);
    // initTable hides this label and adds the table view to the same layout, so the layout is kept
    // as a member.
    label_bsbatch_blank = new QLabel(QStringLiteral("space for mytableview"), table);
    label_bsbatch_blank->setObjectName(QStringLiteral("label_bsbatch_blank"));
    verticalLayout_bsbatch_table->addWidget(label_bsbatch_blank);

    // The connections are made by hand although the slot names follow Qt's on_object_signal
    // pattern. Running connectSlotsByName as well could connect them twice, and one click on the
    // send button would then start two batches.
    connect(pushButton_bsbatch_back, &QPushButton::clicked, this, &BuySellBatchWid::on_pushButton_bsbatch_back_clicked);
    connect(pushButton_bsbatch_reqinsert, &QPushButton::clicked, this,
            &BuySellBatchWid::on_pushButton_bsbatch_reqinsert_clicked);
    connect(pushButton_bsbatch_refresh, &QPushButton::clicked, this,
            &BuySellBatchWid::on_pushButton_bsbatch_refresh_clicked);
}

QString BuySellBatchWid::tableName() const { return label_bsbatch_bottom_tablename->text(); }
QString BuySellBatchWid::title() const { return label_bsbatch_title->text(); }

// Gives the value initParams stored with the selected entry, or 0 when nothing is selected.
// Callers compare it with toCredit and toNormal instead of using the index, so the meaning does
// not hang on the entries' order.
int BuySellBatchWid::directionValue() const
{
    return comboBox_bsbatch_param->currentIndex() >= 0 ? comboBox_bsbatch_param->currentData().toInt() : 0;
}

void BuySellBatchWid::initParams()
{
    if (mode != 'A')
        return;
    label_bsbatch_title->setText(tr("批量担保品划转"));
    pushButton_bsbatch_reqinsert->setText(tr("批量划转"));
    label_bsbatch_param->setText(tr("划转方向"));
    comboBox_bsbatch_param->clear();
    comboBox_bsbatch_param->addItem(tr("普通 => 两融"), toCredit);
    comboBox_bsbatch_param->addItem(tr("两融 => 普通"), toNormal);
    // Connected after the entries are added, because adding the first entry to an empty box
    // already changes the current index. An earlier connection would run initModel through the
    // slot before initTable has created the view.
    connect(comboBox_bsbatch_param, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BuySellBatchWid::slot_ComboBox_currentIndexChanged);
}

void BuySellBatchWid::initTable()
{
    if (mode == 'A') {
        label_bsbatch_bottom_tablename->setText(tr("普通账户持仓信息"));
        // Has to come before initModel, which looks tableID up among the window manager's table
        // headers and returns without building a model if it finds none.
        DeskPanel::sharedTableHeader(kTableID, UserDataManager::instance()->getUserData(accountID));
        tableID = kTableID;
    }
    if (!header) {
        header = new MyHeaderViewWithCheckbox(Qt::Horizontal, this);
        header->setSectionsClickable(true);
        header->setSortIndicatorShown(true);
        connect(header, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged, this,
                &BuySellBatchWid::slot_headerview_CheckStateChanged);
    }
    view = new MyTableView(this);
    view->setObjectName(QStringLiteral("tableView_bsbatch"));
    label_bsbatch_blank->hide();
    verticalLayout_bsbatch_table->addWidget(view);
    view->setHorizontalHeader(header);
    header->setObjectName(QStringLiteral("bsbatchwid_table_hHeader"));
    header->setFixedHeight(25);
    header->setHighlightSections(false);
    QHeaderView *v = view->verticalHeader();
    v->setObjectName(QStringLiteral("bsbatchwid_table_vHeader"));
    v->setDefaultSectionSize(20);
    v->setHighlightSections(false);
    view->setFocusPolicy(Qt::NoFocus);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    // An editor opens when the current cell changes. slot_TableTransferVolume_Changed therefore
    // clears the current index after an edit; otherwise a click on the same cell would be no
    // change and would not reopen it.
    view->setEditTriggers(QAbstractItemView::CurrentChanged);
    view->setMouseTracking(true);
    view->setAlternatingRowColors(false);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    view->setSortingEnabled(true);
    initModel();
}

// Runs once from initTable and again on every change of direction. The model and proxy are made
// the first time and reused later; the old rows are taken out before the columns change, and
// refreshTableData loads the new ones at the end.
void BuySellBatchWid::initModel()
{
    WindowManager *wm = WindowManager::instance();
    tableHeader = wm->tableHeaders.value(tableID, nullptr);
    if (tableID.isEmpty() || !tableHeader)
        return;
    showColumns = tableHeader->getShowColumns();
    if (model) {
        model->setTableName(tableID);
        model->setDataSource({});
        model->resetDataSource();
    } else {
        model = new MyStandardTableModel(tableID, accountID, this);
        proxy = new MySFProxyModel(this);
    }
    // Column 0 holds the check boxes and has no caption, so a shown column's position in
    // showColumns is one less than its model column. The last model column is a hidden one.
    QStringList titles{QString()};
    QList<int> alignments{int(Qt::AlignCenter)};
    DeskPanel::columnCaptions(showColumns, QStringLiteral("LastHiddenColumn（隐藏）"), &titles, &alignments);
    if (tableID == kTableID && quantityColumn() > 0)
        model->setColsEditable({quantityColumn()});
    model->setHorizontalHeaderList(titles);
    model->setHeader(tableHeader, showColumns);
    model->setIsCheckboxEnabled(true);
    model->setAlignment(alignments);
    proxy->setSourceModel(model);
    proxy->setSortRole(Qt::UserRole);
    view->setModel(proxy);

    // The view is detached from the old delegate before the delete, since it does not own the
    // delegate. The old connections vanish with that object, so repeated calls do not pile up
    // signals.
    view->setItemDelegate(nullptr);
    delete delegate;
    delegate = nullptr;
    if (mode == 'A' && tableID == kTableID) {
        delegate = new BatchCollateralTransferItemDelegate(this, 0, -1);
        delegate->UpdateColumn(showColumns);
        view->setItemDelegate(delegate);
        connect(delegate, &MyItemDelegate::signalItemDelegateMouseReleaseCheckStateChanged, this,
                &BuySellBatchWid::slot_TableCheckBox_CheckStateChanged);
        connect(delegate, &MyItemDelegate::signalDoubleValueChanged, this,
                &BuySellBatchWid::slot_TableTransferVolume_Changed);
        connect(delegate, &MyItemDelegate::signalEditorFailed, this,
                [this](const QString &text) { WindowManager::instance()->popupMsgBoxInfo(text, this, QString()); });
    }
    header->setMinimumSectionSize(25);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, 25);
    for (int c = 1; c <= showColumns.size(); ++c)
        header->resizeSection(c, showColumns[c - 1]->width);
    // Column 0 is the check box.
    DeskPanel::recordUserColumnWidths(view, [this](int column, int width) {
        if (column >= 1 && column <= showColumns.size())
            showColumns.at(column - 1)->width = width;
    });
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setStretchLastSection(false);
    // Every column is set explicitly, because the header is reused and a column hidden for an
    // earlier layout could otherwise stay hidden.
    for (int c = 0; c < model->columnCount(); ++c)
        view->setColumnHidden(c, c == model->columnCount() - 1);
    refreshTableData();
}

// Finds the shown column with id 5 and adds 1 for the check box column: a match at position 3
// gives model column 4. Without a match it returns -1, which leaves no cell editable in initModel
// and stops the send button's handler.
int BuySellBatchWid::quantityColumn() const
{
    for (int i = 0; i < showColumns.size(); ++i)
        if (showColumns[i] && showColumns[i]->id == 5)
            return i + 1;
    return -1;
}

// Rebuilds the records from the account's holdings for the selected direction and ticks them all.
// It also forgets the current batch, whose row numbers refer to the records being replaced;
// answers still under way then find no entry and are ignored.
void BuySellBatchWid::refreshTableData()
{
    if (!model)
        return;
    const int last = model->columnCount() - 1;
    batch.clear();
    finished = 0;
    QList<std::any> source;
    if (mode == 'A' && tableID == kTableID) {
        // The model lets go of the old records before they are freed.
        model->setDataSource({});
        model->resetDataSource();
        rows.clear();
        // Holdings with nothing to move get no row. The model receives raw pointers while rows
        // keeps ownership; moving the unique_ptr into the vector does not move the record, so the
        // pointers stay valid as the vector grows. Both lists are filled together, so model row n
        // is always rows[n].
        auto add = [&](const QString &id, char exchange, const QString &shareholder, char direction, int volume) {
            if (volume <= 0)
                return;
            auto row = std::make_unique<CreditBSCollateralTransferField>();
            row->securityID = id;
            row->securityKey = Util::GetSecurityKey(id, exchange);
            row->shareholderID = shareholder;
            row->direction = direction;
            // The quantity starts at the maximum. The user may edit volume, while maxVolume keeps
            // the limit that is checked before sending.
            row->maxVolume = row->volume = volume;
            source.append(row.get());
            rows.push_back(std::move(row));
        };
        if (userData && directionValue() == toCredit) {
            for (const auto *p : userData->getCreditStockPosition())
                if (p)
                    add(Util::fieldText(p->SecurityID), p->ExchangeID, Util::fieldText(p->ShareholderID), 'a',
                        normalTransferable(p));
        } else if (userData && directionValue() == toNormal) {
            // The position map can be missing and an entry can lack its record; both are passed
            // over, so the table simply stays shorter or empty.
            if (const auto *positions = static_cast<CreditPositionMap *>(userData->vGetPositionMap()))
                for (const CreditPositionField &f : *positions)
                    if (const auto *p = f.positionRecord.get())
                        add(Util::fieldText(p->SecurityID), p->ExchangeID, Util::fieldText(p->ShareholderID), 'b',
                            creditTransferable(p));
        }
    }
    model->setDataSource(source);
    model->resetDataSource();
    // Sorts by the hidden last column, which replaces any order the user had picked by clicking a
    // header. From here on view order and rows order can differ, so code that starts from a
    // visible row must map it to the source.
    view->sortByColumn(last, Qt::AscendingOrder);
    view->setColumnHidden(last, true);
    // Ticks every row, then sets the header box to match, since the slot itself does not touch the
    // header's state.
    slot_headerview_CheckStateChanged(true);
    updateHeaderCheckState();
}

// ---------------------------------------------------------------- check boxes and quantities

void BuySellBatchWid::updateHeaderCheckState()
{
    // Derives the header's box from the rows: 3 ticked out of 5 gives partially checked, 5 of 5
    // checked, and none ticked or an empty table unchecked.
    if (!model || !proxy)
        return;
    int checked = 0, unchecked = 0;
    for (int r = 0; r < proxy->rowCount(); ++r)
        (proxy->index(r, 0).data(Qt::CheckStateRole).toInt() != Qt::Unchecked ? checked : unchecked)++;
    const int state = checked > 0 && unchecked > 0 ? Qt::PartiallyChecked : checked > 0 ? Qt::Checked : Qt::Unchecked;
    model->setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
}

void BuySellBatchWid::slot_headerview_CheckStateChanged(bool isChecked)
{
    if (!proxy)
        return;
    // Writes through the proxy, so the check state goes to the source row that is shown at that
    // place in the current order.
    for (int r = 0; r < proxy->rowCount(); ++r)
        proxy->setData(proxy->index(r, 0), isChecked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void BuySellBatchWid::slot_TableCheckBox_CheckStateChanged() { updateHeaderCheckState(); }

void BuySellBatchWid::slot_TableTransferVolume_Changed(QModelIndex index, double newval)
{
    if (mode != 'A' || tableID != kTableID || !proxy)
        return;
    // The index may belong to the proxy or to the source model; only a proxy index is mapped. The
    // resulting row is also the index into rows and is checked against its size.
    const QModelIndex source = index.model() == proxy ? proxy->mapToSource(index) : index;
    const int row = source.row();
    if (row < 0 || row >= int(rows.size()))
        return;
    // Drops any fraction, so 150.9 becomes 150. The limit is not applied here; the send button's
    // handler compares the quantity with maxVolume. As the record is written directly and not
    // through the model, dataChanged has to be emitted by hand.
    rows[row]->volume = int(newval);
    emit model->dataChanged(model->index(row, source.column()), model->index(row, source.column()));
    view->setCurrentIndex(QModelIndex());
}

// ---------------------------------------------------------------- refresh and direction

void BuySellBatchWid::on_pushButton_bsbatch_back_clicked() { emit signalBatchwidBack(); }

void BuySellBatchWid::on_pushButton_bsbatch_refresh_clicked()
{
    if (mode != 'A')
        return;
    // Ordinary holdings need an inquiry, so the table is refilled only when
    // slot_RspInquiryStockPositionFinished sees the answer. Credit positions are read from the
    // store at once. The id is reset first, so an older inquiry's answer no longer matches, and an
    // id left at -1 matches nothing.
    if (directionValue() == toCredit && userData) {
        inquiryRequestID = -1;
        userData->reqInquiryStockPositionAll(inquiryRequestID);
    } else if (directionValue() == toNormal) {
        refreshTableData();
    }
}

void BuySellBatchWid::slot_RspInquiryStockPositionFinished(int nRequestID)
{
    // The signal also reports inquiries started elsewhere, so the id must be the one kept from
    // this panel's last request. An answer that arrives after the user switched to the other
    // direction is dropped as well.
    if (nRequestID == inquiryRequestID && inquiryRequestID != -1 && directionValue() == toCredit)
        refreshTableData();
}

void BuySellBatchWid::slot_ComboBox_currentIndexChanged(int)
{
    if (mode != 'A')
        return;
    const int way = directionValue();
    if (way == toCredit)
        label_bsbatch_bottom_tablename->setText(tr("普通账户持仓信息"));
    else if (way == toNormal)
        label_bsbatch_bottom_tablename->setText(tr("信用账户持仓信息"));
    else
        return;
    tableID = kTableID;
    // Reloads the table from holdings already in the store; no new inquiry is sent on a change of
    // direction.
    initModel();
}

// ---------------------------------------------------------------- sending

void BuySellBatchWid::on_pushButton_bsbatch_reqinsert_clicked()
{
    // Works in stages: collect and check the ticked rows, ask for confirmation, send each
    // transfer, then book the local refusals. Answers from the counter come later through
    // slot_RspCreditTransfer, so the summary appears here only if nothing is left to wait for.
    if (mode != 'A' || !model || !proxy)
        return;
    const int quantity = quantityColumn();
    if (quantity < 0)
        return;
    WindowManager *wm = WindowManager::instance();
    if (wm->JudgeIsDisableTrade(this))
        return;
    QVector<BatchTransferRequestField> picked;
    qint64 total = 0;
    for (int r = 0; r < proxy->rowCount(); ++r) {
        if (proxy->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Unchecked)
            continue;
        // The loop follows the visible order, while rows follows the source order. Ticked rows
        // with a quantity of 0 or less are skipped without a message.
        const int row = proxy->mapToSource(proxy->index(r, 0)).row();
        if (row < 0 || row >= int(rows.size()) || rows[row]->volume <= 0)
            continue;
        const CreditBSCollateralTransferField &record = *rows[row];
        // The counter would refuse it; say so before anything moves.
        if (record.volume > record.maxVolume) {
            wm->popupMsgBoxInfo(tr("划转数量超过最大可划数量：%1（最大可划 %2）")
                                    .arg(record.securityID)
                                    .arg(record.maxVolume),
                                this);
            return;
        }
        // Copies what sending needs, so the loop below does not read the records again. The row
        // number is kept to write the result back later.
        BatchTransferRequestField f;
        f.securityKey = record.securityKey;
        f.volume = record.volume;
        f.row = row;
        picked.append(f);
        total += f.volume;
    }
    const QString nothing = tr("请先勾选要划转的证券，并填写大于0的划转数量。");
    if (picked.isEmpty()) {
        wm->popupMsgBoxInfo(nothing, this);
        return;
    }
    // The text is shown as markup because of its line breaks, so the direction's text is escaped:
    // its "=>" would otherwise put a bare ">" into the markup.
    if (wm->isInsertOrderConfirm &&
        !wm->popupMsgBoxConfirm(tr("确认"),
                                tr("划转方向：%1<br>划转笔数：%2<br>划转总数量：%3<br>是否确认批量划转？")
                                    .arg(comboBox_bsbatch_param->currentText().toHtmlEscaped())
                                    .arg(picked.size())
                                    .arg(total),
                                this, MsgBoxText::Markup))
        return;

    // The previous batch is dropped only after the confirmation, so cancelling leaves its open
    // answers countable.
    finished = 0;
    batch.clear();
    // The same codes that refreshTableData puts into the records: 'a' toward the credit account,
    // 'b' back to the ordinary one.
    const char direction = directionValue() == toCredit ? 'a' : directionValue() == toNormal ? 'b' : 0;
    // Local keys count down from -2, since -1 is the value of a request id that was never filled
    // in. They cannot meet real ids from 0 upward, and slot_RspCreditTransfer turns negative ids
    // away.
    int localKey = -2;
    QVector<int> refused;
    for (BatchTransferRequestField f : picked) {
        // The key must have exactly two parts around one underscore: "123456_X" gives the code
        // "123456" and the exchange 'X'. Anything else is skipped and does not count toward the
        // batch.
        const QStringList parts = f.securityKey.split(QLatin1Char('_'));
        if (parts.size() != 2 || parts[1].isEmpty())
            continue;
        int requestID = -1;
        const int code = userData ? userData->reqCreditTransfer(parts[0], parts[1].at(0).toLatin1(), direction,
                                                                f.volume, QString(), requestID)
                                  : -998;
        // A code of 0 means the request is on its way, so the entry keeps its pending errorID and
        // waits for an answer. Any other code, including -998 when there is no account data, is a
        // final failure for this entry.
        if (code != 0) {
            f.errorID = code;
            f.errorMsg = tr("本地发送失败");
            // Each refusal keeps its own entry, even without a request id.
            requestID = localKey--;
            refused.append(requestID);
        }
        batch.insert(requestID, f);
    }
    if (batch.isEmpty()) {
        wm->popupMsgBoxInfo(nothing, this);
        return;
    }
    // Refusals are counted after the loop, when batch.size() is final. If 3 of 3 were refused,
    // finished reaches 3 and the summary opens now; with 1 of 3 it waits for two answers.
    for (int key : refused) {
        ++finished;
        updateRowResult(key);
    }
    if (finished >= batch.size())
        showBatchResult();
}

void BuySellBatchWid::slot_RspCreditTransfer(QString, int error_id, QString error_msg, QString, int requestID)
{
    const auto it = batch.find(requestID);
    // Answers to transfers sent from elsewhere have no entry here. An entry that is no longer
    // pending was already counted, so a repeated answer cannot raise finished twice.
    if (requestID < 0 || it == batch.end() || it->errorID != BatchTransferRequestField::kPending)
        return;
    answered(requestID, error_id, error_msg);
}

void BuySellBatchWid::answered(int key, int errorID, const QString &errorMsg)
{
    // The key must already be in the batch, as the caller has checked; operator[] would otherwise
    // add an entry, raise the size and leave the summary waiting for one answer too many.
    BatchTransferRequestField &f = batch[key];
    f.errorID = errorID;
    f.errorMsg = errorMsg;
    ++finished;
    updateRowResult(key);
    if (finished >= batch.size())
        showBatchResult();
}

void BuySellBatchWid::updateRowResult(int requestID)
{
    const auto it = batch.constFind(requestID);
    if (it == batch.constEnd() || !model)
        return;
    const QString text = it->errorID == 0 ? tr("已发送")
                                          : tr("失败:") + QString::number(it->errorID) + QLatin1Char(',') + it->errorMsg;
    if (it->row < 0 || it->row >= int(rows.size()))
        return;
    // The record is written directly, so the model is told about the cell by hand. The result
    // column is taken to be the one just before the hidden last column, so a layout with the
    // result elsewhere would repaint the wrong cell.
    rows[it->row]->result = text;
    const int column = model->columnCount() - 2;
    emit model->dataChanged(model->index(it->row, column), model->index(it->row, column));
}

void BuySellBatchWid::showBatchResult()
{
    // Only an errorID of 0 counts as success; each other entry adds one line with code, name,
    // error number and message. With 5 entries and 2 failures the text reports 5, 3 and 2. The
    // batch is kept afterwards, until the next sending or refresh clears it.
    const int n = batch.size();
    int ok = 0;
    QString details;
    for (auto it = batch.constBegin(); it != batch.constEnd(); ++it) {
        if (it->errorID == 0) {
            ++ok;
            continue;
        }
        const QString code = it->securityKey.section(QLatin1Char('_'), 0, 0);
        details += QStringLiteral("[错误] %1_%2, %3:%4\n")
                       .arg(code, userData ? userData->vTranslate2SecurityName(it->securityKey) : QString())
                       .arg(it->errorID)
                       .arg(it->errorMsg);
    }
    const QString text = ok < n ? tr("批量请求共%1笔。发送成功%2，失败%3。详见下方详细信息。").arg(n).arg(ok).arg(n - ok)
                                : tr("批量请求全部发送成功（共计%1笔）").arg(ok);
    WindowManager::instance()->popupMsgBoxInfo(text, this, details);
}

} // namespace LOZ_SC_Space

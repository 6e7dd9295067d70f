/*
 * Drives a column chooser with two lists, the columns left to choose and the shown ones, both
 * holding heap copies of ColProperty entries. Setting a table name finds its TableHeader, frees
 * the old copies and fills both lists; the buttons then move entries within or between the lists,
 * redraw the tables and mark a change. A table row and the index in its list are the same number,
 * so a redraw must follow each move. OK gives both lists to the TableHeader, which the edits leave
 * alone until then.
 */
#include "table/ColumnWid.h"

#include "shell/WindowManager.h"
#include "table/TableHeader.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace LOZ_SC_Space {

namespace {

// The static is built on the first call, so the hook can be set at any time. While empty it tests
// false, and the lookup then goes to the registry.
ColumnWid::TableHeaderLookup &lookupHook()
{
    static ColumnWid::TableHeaderLookup hook;
    return hook;
}

// The object name is more than a label: connectSlotsByName ties btnOk to on_btnOk_clicked by it,
// so a name and its slot must change together. The parent owns the button.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setGeometry(geometry);
    return b;
}

QTableWidget *makeList(QWidget *parent, const char *name, const char *headerName, const QString &caption,
                       const QRect &geometry)
{
    auto *t = new QTableWidget(parent);
    t->setObjectName(QLatin1String(name));
    t->setGeometry(geometry);
    t->setColumnCount(1);
    t->setHorizontalHeaderItem(0, new QTableWidgetItem(caption));
    QHeaderView *h = t->horizontalHeader();
    h->setObjectName(QLatin1String(headerName));
    h->setFixedHeight(30);
    h->setSectionResizeMode(QHeaderView::Stretch);
    h->setDefaultAlignment(Qt::AlignCenter);
    t->verticalHeader()->setDefaultSectionSize(23);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setFocusPolicy(Qt::NoFocus);
    t->setMouseTracking(true);
    return t;
}

// Moves entry `from` of `src` to position `to` of `dst`.
void moveEntry(QList<ColProperty *> &src, int from, QList<ColProperty *> &dst, int to)
{
    // The pointer itself moves, and its ownership with it. `from` must be a valid index, which the
    // callers check; `to` is clamped: with 3 entries in `dst`, a `to` of 5 appends at 3.
    ColProperty *c = src.takeAt(from);
    dst.insert(qBound(0, to, dst.size()), c);
}

} // namespace

void ColumnWid::Form::setupUi(QWidget *w)
{
    w->setObjectName(QStringLiteral("ColumnWid"));
    w->resize(611, 411);
    w->setWindowTitle(QCoreApplication::translate("ColumnWid", "显示栏位设定"));
    btnOk = makeButton(w, "btnOk", QCoreApplication::translate("ColumnWid", "确  定"), QRect(430, 360, 80, 25));
    btnCancel = makeButton(w, "btnCancel", QCoreApplication::translate("ColumnWid", "取  消"), QRect(520, 360, 80, 25));
    for (QPushButton *b : {btnOk, btnCancel}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setIconSize(QSize(20, 20));
    }
    btnReset = makeButton(w, "btnReset", QCoreApplication::translate("ColumnWid", "预设值"), QRect(20, 360, 90, 25));
    const QString arrowStyle = QStringLiteral("font: 14pt \"黑体\";");
    pushButton_add = makeButton(w, "pushButton_add", QCoreApplication::translate("ColumnWid", "→"), QRect(270, 67, 50, 31));
    pushButton_remove = makeButton(w, "pushButton_remove", QCoreApplication::translate("ColumnWid", "←"), QRect(270, 110, 51, 31));
    pushButton_up = makeButton(w, "pushButton_up", QCoreApplication::translate("ColumnWid", "↑"), QRect(270, 227, 51, 31));
    pushButton_down = makeButton(w, "pushButton_down", QCoreApplication::translate("ColumnWid", "↓"), QRect(270, 270, 51, 31));
    for (QPushButton *b : {pushButton_add, pushButton_remove, pushButton_up, pushButton_down}) {
        b->setStyleSheet(arrowStyle);
        b->setFlat(false);
        b->setDefault(false);
    }
    tableWidgetLeft = makeList(w, "tableWidgetLeft", "settingColumn_LeftHeader", QCoreApplication::translate("ColumnWid", "可选栏位"),
                               QRect(10, 20, 251, 331));
    tableWidgetRight = makeList(w, "tableWidgetRight", "settingColumn_RightHeader", QCoreApplication::translate("ColumnWid", "已显示栏位"),
                                QRect(330, 20, 271, 331));
}

ColumnWid::ColumnWid(QWidget *parent) : ISubModuleDlgColumn(parent)
{
    ui.setupUi(this);
    setWindowFlags(Qt::Dialog);
    // Has to come after setupUi, since it searches the children that exist now for names matching
    // the slots.
    QMetaObject::connectSlotsByName(this);
}

ColumnWid::~ColumnWid()
{
    clearall();
}

void ColumnWid::setTableHeaderLookup(TableHeaderLookup lookup)
{
    lookupHook() = std::move(lookup);
}

void ColumnWid::SettingColumn_SetTableHeaderName(QString thname)
{
    // With no change marked, OK leaves the header as it is. An empty name or one not found leaves
    // tableHeader null and both lists empty, and reset then does nothing.
    isChanged = false;
    clearall();
    tableHeaderName = thname;
    tableHeader = nullptr;
    if (!thname.isEmpty()) {
        if (lookupHook()) {
            tableHeader = lookupHook()(thname);
        } else {
            WindowManager *wm = gWM ? gWM : WindowManager::instance();
            tableHeader = wm->tableHeaders.value(thname, nullptr); // never adds an entry
        }
    }
    initData();
}

void ColumnWid::initData()
{
    // The lists were just emptied, so this wipes the previous table's rows even when the return
    // below is taken.
    updateTableWidgetRight();
    updateTableWidgetleft();
    if (tableHeaderName.isEmpty() || !tableHeader)
        return;
    // Columns are matched by id. With 0, 1, 2, 3 defined and 2, 0 shown, the right list gets 2, 0
    // and the left one 1, 3, each in its source's order.
    QSet<int> shownIds;
    for (ColProperty *c : tableHeader->getShowColumns()) {
        if (!c)
            continue;
        showColumns.append(new ColProperty(*c));
        shownIds.insert(c->id);
    }
    for (ColProperty *c : tableHeader->getColumns()) {
        if (c && !shownIds.contains(c->id))
            availableColumns.append(new ColProperty(*c));
    }
    updateTableWidgetRight();
    updateTableWidgetleft();
}

void ColumnWid::clearall()
{
    // qDeleteAll frees the entries but leaves the dead pointers in the list, hence the clear.
    qDeleteAll(showColumns);
    showColumns.clear();
    qDeleteAll(availableColumns);
    availableColumns.clear();
}

void ColumnWid::updateTableWidgetRight()
{
    // Surplus rows go, and setItem deletes the item it replaces. Entries must not be null; the
    // loops filling the lists skip nulls.
    ui.tableWidgetRight->setRowCount(showColumns.size());
    for (int i = 0; i < showColumns.size(); ++i)
        ui.tableWidgetRight->setItem(i, 0, new QTableWidgetItem(showColumns[i]->name));
}

void ColumnWid::updateTableWidgetleft()
{
    ui.tableWidgetLeft->setRowCount(availableColumns.size());
    for (int i = 0; i < availableColumns.size(); ++i)
        ui.tableWidgetLeft->setItem(i, 0, new QTableWidgetItem(availableColumns[i]->name));
}

void ColumnWid::on_btnCancel_clicked()
{
    emit signal_pushbutton_cancel();
}

void ColumnWid::on_btnOk_clicked()
{
    // The header takes the new set before the signal goes out, so a receiver that reads it finds
    // the new columns.
    if (isChanged && tableHeader) {
        tableHeader->initUserColumn(showColumns, availableColumns);
        emit signal_SettingColumn_UpdateTableHeader(tableHeaderName);
    }
    emit signal_pushbutton_ok();
}

void ColumnWid::on_btnReset_clicked()
{
    if (tableHeaderName.isEmpty() || !tableHeader)
        return;
    // Drops the edits made so far and starts again from the full set, in its own order and with
    // default widths; the header learns of it on OK.
    clearall();
    for (ColProperty *c : tableHeader->getColumns()) {
        if (!c)
            continue;
        auto *copy = new ColProperty(*c);
        copy->width = copy->defaultWidth;
        (copy->isDefaultShow ? showColumns : availableColumns).append(copy);
    }
    updateTableWidgetRight();
    updateTableWidgetleft();
    isChanged = true;
}

void ColumnWid::on_tableWidgetLeft_doubleClicked(const QModelIndex &)
{
    on_pushButton_add_clicked();
}

void ColumnWid::on_tableWidgetRight_doubleClicked(const QModelIndex &)
{
    on_pushButton_remove_clicked();
}

void ColumnWid::on_pushButton_add_clicked()
{
    const int l = ui.tableWidgetLeft->currentRow();
    if (l < 0 || l >= availableColumns.size())
        return;
    const int r = ui.tableWidgetRight->currentRow();
    // Row 2 current gives position 3, just below it; with row 0 or no row (-1) current the column
    // goes to the top.
    const int p = r > 0 ? r + 1 : 0;
    moveEntry(availableColumns, l, showColumns, p);
    updateTableWidgetRight();
    updateTableWidgetleft();
    ui.tableWidgetRight->setCurrentCell(qMin(p, showColumns.size() - 1), 0);
    isChanged = true;
}

void ColumnWid::on_pushButton_remove_clicked()
{
    const int r = ui.tableWidgetRight->currentRow();
    if (r < 0 || r >= showColumns.size())
        return;
    // Read before the redraw: with 4 rows, the removed column is appended as row 4 and becomes
    // current.
    const int n = ui.tableWidgetLeft->rowCount();
    moveEntry(showColumns, r, availableColumns, availableColumns.size());
    updateTableWidgetRight();
    updateTableWidgetleft();
    ui.tableWidgetLeft->setCurrentCell(n, 0);
    isChanged = true;
}

void ColumnWid::on_pushButton_up_clicked()
{
    const int r = ui.tableWidgetRight->currentRow();
    // Row 0 cannot go higher, and -1 means no current row. The left list is unchanged, so only the
    // right one is redrawn.
    if (r < 1 || r >= showColumns.size())
        return;
    showColumns.move(r, r - 1);
    updateTableWidgetRight();
    ui.tableWidgetRight->setCurrentCell(r - 1, 0);
    isChanged = true;
}

void ColumnWid::on_pushButton_down_clicked()
{
    const int r = ui.tableWidgetRight->currentRow();
    // The last row cannot go lower: with 5 entries, row 4 is refused.
    if (r < 0 || r >= showColumns.size() - 1)
        return;
    showColumns.move(r, r + 1);
    updateTableWidgetRight();
    ui.tableWidgetRight->setCurrentCell(r + 1, 0);
    isChanged = true;
}

} // namespace LOZ_SC_Space

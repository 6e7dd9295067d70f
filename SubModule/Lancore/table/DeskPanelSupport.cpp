#include "table/DeskPanelSupport.h"

#include "account/UserData.h"
#include "shell/TableColumnRegistry.h"
#include "shell/WindowManager.h"
#include "table/TableHeader.h"

#include <QCursor>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QWidget>

namespace LOZ_SC_Space {
namespace DeskPanel {

TableHeader *sharedTableHeader(const QString &tableId, UserData *store)
{
    if (tableId.isEmpty())
        return nullptr;
    WindowManager *wm = WindowManager::instance();
    bool registeredBefore = wm->initTableHeader(tableId, nullptr);
    TableHeader *header = wm->tableHeaders.value(tableId, nullptr);
    if (!header && !registeredBefore) {
        // Tables outside the registry's built-in list join it the same way.
        header = TableColumnRegistry::createTableHeader(tableId);
        if (!header)
            return nullptr;
        if (wm->initTableHeader(tableId, header)) {
            delete header;
            return wm->tableHeaders.value(tableId, nullptr);
        }
    }
    if (header && !registeredBefore && store)
        header->initUserColumn(wm->getListColsConfigRootObj(store->getApiType(), store->getTableHeaderFilePath()));
    return header;
}

TableHeader *ownTableHeader(const QString &tableId)
{
    TableHeader *header = TableColumnRegistry::createTableHeader(tableId);
    if (header)
        header->initUserColumn();
    return header;
}

int strategyServiceNumber(int subwinType)
{
    switch (subwinType) {
    case 33:
        return 4;
    case 35:
        return 6;
    case 38:
        return 5;
    case 40:
        return 7;
    default:
        return 0;
    }
}

ServiceStrategyBase *strategyService(UserData *store, int subwinType)
{
    const int n = strategyServiceNumber(subwinType);
    return store && n ? store->GetServiceStgy(n) : nullptr;
}

int parseStrategyIdFilter(const QString &text)
{
    QString s = text;
    if (s.startsWith(QLatin1Char('#')))
        s.remove(0, 1);
    bool ok = false;
    const int id = s.toInt(&ok, 10);
    return ok && id > 0 ? id : -1;
}

void scheduleFontScale(QWidget *panel, int *current, int factor)
{
    QTimer::singleShot(0, panel, [panel, current, factor] {
        if (factor == *current || *current <= 0)
            return;
        const double ratio = double(factor) / double(*current);
        const QList<QWidget *> widgets = panel->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            QFont f = w->font();
            if (f.pointSizeF() > 0) {
                f.setPointSizeF(f.pointSizeF() * ratio);
                w->setFont(f);
            }
        }
        *current = factor;
    });
}

void outlineCursorEvent(QWidget *panel, QEvent::Type type)
{
    if (type == QEvent::Enter) {
        const Qt::CursorShape shape = panel->cursor().shape();
        if (shape == Qt::SizeVerCursor || shape == Qt::SizeHorCursor)
            panel->setCursor(Qt::ArrowCursor);
    } else if (type == QEvent::Leave) {
        panel->unsetCursor();
    }
}

void appendViewRows(QVector<QStringList> &rows, const QTableView *view, int role, int firstColumn)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return;
    QVector<int> cols;
    for (int c = firstColumn; c < model->columnCount(); ++c)
        if (!view->isColumnHidden(c))
            cols.append(c);
    QStringList header;
    for (int c : qAsConst(cols))
        header << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    rows.append(header);
    const int n = model->rowCount();
    rows.reserve(rows.size() + n);
    for (int r = 0; r < n; ++r) {
        QStringList line;
        line.reserve(cols.size());
        for (int c : qAsConst(cols))
            line << model->index(r, c).data(role).toString();
        rows.append(line);
    }
}

MainWindowActions &mainWindowActions()
{
    static MainWindowActions actions;
    return actions;
}

} // namespace DeskPanel
} // namespace LOZ_SC_Space

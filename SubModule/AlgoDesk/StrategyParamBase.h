#pragma once
// Base of the task-parameter pages of the task list dialog: binds a page to
// one account and its engines and declares the page protocol.
#include <QVariant>
#include <QVector>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <vector>

class QAbstractItemModel;

class QAbstractItemDelegate;
class QStandardItem;
class QStandardItemModel;

#include "TaskEngine.h"

namespace LOZ_SC_Space {

class MyTableView;
class PriceBox;
class UserData;

class StrategyParamBase : public QWidget
{
    Q_OBJECT
public:
    StrategyParamBase(int udID, QWidget *parent);
    ~StrategyParamBase() override;

    // Shows a task of the page's engine; a negative id clears the page.
    virtual void loadStgyParam(int strategyID) = 0;
    // Asks about unsaved edits; false keeps the user on the task.
    virtual bool confirmSaveStgyParam() = 0;
    // Writes the edits into the engine; false when nothing was written.
    virtual bool saveStgyParam() = 0;

    bool hasSavedParam() const { return m_hasSavedParam; }

protected:
    // What both pages' slice tables share.
    static QStandardItem *sliceCell(const QString &text, const QVariant &value = QVariant(), bool editable = true);
    static QString ratioText(int64_t volume, int64_t total);
    void setUpSliceView(MyTableView *view, QStandardItemModel *model, QAbstractItemDelegate *delegate,
                        const QString &headerName,
                        const QString &tableId);
    void appendTotalsRow(QStandardItemModel *model, int columns, int64_t total);
    // Clears the selection when a press or click leaves no slice row current.
    void guardTotalsRow(MyTableView *view, QStandardItemModel *model, int row);
    // The title of a shown task: "<ALGO>#id_code_name_direction".
    QString taskTitle(const QString &algo, int id, const MYSTRATEGYBASEAPI::MyStrategyField &task, char direction);
    // Asks about unsaved edits of a task and saves on request; false keeps
    // the user on the task (also when the save wrote nothing).
    bool confirmSaveEdits(const QString &algo, int id, const QString &code, bool &modified);
    void info(const QString &text);
    // At a save: refuses, with the words every desk uses, a task with a
    // slice that could never trade: its total, or its given volume per
    // order (TWAP) or largest order (POV), below the smallest order its
    // engine sends for the security. True when refused (shown); a security
    // the account does not know is left to the engine's start.
    bool refuseSliceThatNeverTrades(int algorithm, int id, const QString &code, const QString &securityKey,
                                    const std::vector<MYSTRATEGYBASEAPI::TaskSliceField> &slices);
    // Refuses an add or delete without a task or while it runs (shown).
    bool refuseSliceChange(const QString &algo, int id, bool running);
    // Removes the view's current slice; false when nothing was removed.
    bool deleteCurrentSlice(MyTableView *view, std::vector<MYSTRATEGYBASEAPI::TaskSliceField> &slices);
    // A double click opens no editor while the task runs.
    void lockEditingWhileRunning(const QString &algo, bool running, bool &editable);
    // Whether a start or end edit of a row leaves its window valid and free;
    // the other end is read from the row's cell of its column.
    bool timeEditFree(const std::vector<MYSTRATEGYBASEAPI::TaskSliceField> &slices, const QVector<int> &columnIDs,
                      QWidget *editor, QAbstractItemModel *model, int row, int id);

    // The page's price boxes step as its task's security's price does: by
    // its tick, an emptied one first from its latest price; with no task or
    // no live quote an emptied one stays empty. `securityKey` is the page's
    // own key of the task's security; followPriceTick() reads it at a load.
    void stepAsPrices(std::initializer_list<PriceBox *> boxes, const QString *securityKey);
    void followPriceTick();

    int m_udID = 0;
    UserData *m_userData = nullptr;
    int m_apiType = 0;
    std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> m_twapApi;
    std::unique_ptr<MYSTRATEGYBASEAPI::TaskEngine> m_povApi;
    bool m_hasSavedParam = false;

private:
    QVector<PriceBox *> m_priceBoxes;
    const QString *m_priceKey = nullptr;
};

} // namespace LOZ_SC_Space

#include "StrategyParamBase.h"

#include "AlgoDeskSupport.h"

#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "strategy/TaskEngines.h"
#include "strategy/TaskVolume.h"
#include "table/MyTableView.h"
#include "table/DeskPanelSupport.h"
#include "table/PriceBox.h"

#include <QDebug>
#include <QHeaderView>
#include <QMessageBox>
#include <QStandardItemModel>
#include <QTimeEdit>

namespace LOZ_SC_Space {

StrategyParamBase::StrategyParamBase(int udID, QWidget *parent) : QWidget(parent), m_udID(udID)
{
    m_userData = UserDataManager::instance()->getUserData(udID);
    m_apiType = m_userData ? int(m_userData->getApiType()) : 0;
    m_twapApi = makeTaskEngine(m_userData, StrategyType::TWAP);
    m_povApi = makeTaskEngine(m_userData, StrategyType::POV);
}

StrategyParamBase::~StrategyParamBase()
{
    qDebug() << "~StrategyParamBase()";
}

void StrategyParamBase::stepAsPrices(std::initializer_list<PriceBox *> boxes, const QString *securityKey)
{
    m_priceKey = securityKey;
    for (PriceBox *box : boxes) {
        m_priceBoxes.append(box);
        box->setSingleStep(0.01);
        box->setStepOrigin([this] { return m_userData && m_priceKey ? m_userData->liveLastPrice(*m_priceKey) : 0.0; });
    }
}

void StrategyParamBase::followPriceTick()
{
    MySecurityInfo sec;
    const bool known = m_userData && m_priceKey && m_userData->vGetMySecurityInfo(*m_priceKey, sec);
    const double tick = known && sec.priceTick > 0 ? sec.priceTick : 0.01;
    for (PriceBox *box : m_priceBoxes)
        box->setSingleStep(tick);
}

QStandardItem *StrategyParamBase::sliceCell(const QString &text, const QVariant &value, bool editable)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    if (value.isValid())
        item->setData(value, Qt::UserRole);
    item->setEditable(editable);
    return item;
}

QString StrategyParamBase::ratioText(int64_t volume, int64_t total)
{
    return QString::number(total > 0 ? double(volume) / double(total) * 100.0 : 0.0, 'f', 1) + QLatin1Char('%');
}

void StrategyParamBase::setUpSliceView(MyTableView *view, QStandardItemModel *model, QAbstractItemDelegate *delegate,
                                       const QString &headerName, const QString &tableId)
{
    view->setModel(model);
    view->setItemDelegate(delegate);
    QHeaderView *h = view->horizontalHeader();
    h->setObjectName(headerName);
    h->setDefaultAlignment(Qt::AlignCenter);
    h->setStretchLastSection(true);
    h->setMinimumSectionSize(30);
    h->setFixedHeight(25);
    h->setHighlightSections(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(25);
    view->setFocusPolicy(Qt::NoFocus);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::DoubleClicked);
    view->setSortingEnabled(false);
    view->setColumnWidth(0, 50);
    DeskPanel::keepColumnWidths(view, tableId, m_userData);
}

void StrategyParamBase::appendTotalsRow(QStandardItemModel *model, int columns, int64_t total)
{
    QList<QStandardItem *> sum;
    for (int i = 0; i < columns; ++i)
        sum << sliceCell(QString(), QVariant(), false);
    sum[0]->setText(QStringLiteral("合计"));
    sum[3]->setText(QStringLiteral("100%"));
    sum[4]->setText(QString::number(total));
    model->appendRow(sum);
}

void StrategyParamBase::guardTotalsRow(MyTableView *view, QStandardItemModel *model, int row)
{
    if (row < 0 || row >= model->rowCount() - 1) {
        view->clearSelection();
        view->setCurrentIndex(QModelIndex());
    }
}

QString StrategyParamBase::taskTitle(const QString &algo, int id, const MYSTRATEGYBASEAPI::MyStrategyField &task,
                                     char direction)
{
    const QString key = Util::char2QStr(task.SecurityKey, sizeof task.SecurityKey);
    return algo + QStringLiteral("#%1_").arg(id) + Util::char2QStr(task.SecurityCode, sizeof task.SecurityCode)
           + QLatin1Char('_') + (m_userData ? m_userData->vTranslate2SecurityName(key) : QString()) + QLatin1Char('_')
           + directionWord(direction);
}

bool StrategyParamBase::confirmSaveEdits(const QString &algo, int id, const QString &code, bool &modified)
{
    if (!modified || id < 0)
        return true;
    const MsgBoxButtons buttons{
        {QMessageBox::Ok, {QStringLiteral("保 存[Y]"), QStringLiteral("y")}},
        {QMessageBox::No, {QStringLiteral("放 弃[N]"), QStringLiteral("n")}},
        {QMessageBox::Cancel, {QStringLiteral("继续编辑[C]"), QStringLiteral("c")}},
    };
    const int answer = WindowManager::instance()->popupMsgBoxConfirmCustomButtons(
        QStringLiteral("参数已修改"),
        QStringLiteral("是否保存对") + algo + QStringLiteral("任务 [#%1 ").arg(id) + code + QStringLiteral("] 的参数修改？"),
        buttons, this);
    if (answer == QMessageBox::Ok) {
        // A save that wrote nothing keeps the user on the task and the edits.
        if (!saveStgyParam())
            return false;
        modified = false;
        return true;
    }
    if (answer == QMessageBox::No) {
        modified = false;
        return true;
    }
    return answer != QMessageBox::Cancel;
}

bool StrategyParamBase::refuseSliceChange(const QString &algo, int id, bool running)
{
    if (id < 0) {
        info(QStringLiteral("请先在左侧列表选择一条") + algo + QStringLiteral("任务"));
        return true;
    }
    if (running) {
        info(QStringLiteral("当前") + algo + QStringLiteral("任务正在运行中，无法进行修改"));
        return true;
    }
    return false;
}

bool StrategyParamBase::deleteCurrentSlice(MyTableView *view, std::vector<MYSTRATEGYBASEAPI::TaskSliceField> &slices)
{
    if (!view->currentIndex().isValid()) {
        info(QStringLiteral("请先选择一个时间片，再点击删除按钮"));
        return false;
    }
    const int row = view->currentIndex().row();
    if (row >= int(slices.size()))
        return false;
    slices.erase(slices.begin() + row);
    return true;
}

void StrategyParamBase::lockEditingWhileRunning(const QString &algo, bool running, bool &editable)
{
    if (running)
        info(QStringLiteral("当前") + algo + QStringLiteral("任务正在运行中，无法编辑该任务参数。"));
    editable = !running;
}

bool StrategyParamBase::timeEditFree(const std::vector<MYSTRATEGYBASEAPI::TaskSliceField> &slices,
                                     const QVector<int> &columnIDs, QWidget *editor, QAbstractItemModel *model, int row,
                                     int id)
{
    const int cs = columnIDs.indexOf(1);
    const int ce = columnIDs.indexOf(2);
    if (cs < 0 || ce < 0)
        return false;
    auto *t = qobject_cast<QTimeEdit *>(editor);
    const auto cellTime = [&](int col) {
        return QTime::fromString(model->index(row, col).data().toString(), QStringLiteral("hh:mm:ss"));
    };
    const QTime start = id == 1 && t ? t->time() : cellTime(cs);
    const QTime end = id == 2 && t ? t->time() : cellTime(ce);
    if (sliceWindowFree(slices, todayTimeToTicks(start), todayTimeToTicks(end), row))
        return true;
    info(QStringLiteral("起止时间范围无效，请检查后重新输入"));
    return false;
}

bool StrategyParamBase::refuseSliceThatNeverTrades(int algorithm, int id, const QString &code,
                                                   const QString &securityKey,
                                                   const std::vector<MYSTRATEGYBASEAPI::TaskSliceField> &slices)
{
    MySecurityInfo sec;
    if (!m_userData || !m_userData->vGetMySecurityInfo(securityKey, sec))
        return false;
    for (size_t i = 0; i < slices.size(); ++i) {
        const MYSTRATEGYBASEAPI::TaskSliceField &s = slices[i];
        const int minimum =
            taskEngineSmallestOrder(algorithm, s.PriceType, sec.quantityDivisor, sec.volumeLimit[0], sec.volumeLimit[2]);
        QString why;
        if (s.SliceVolume < minimum)
            why = belowSmallestOrderText(s.SliceVolume, minimum);
        else if (algorithm == 1 && s.ExecMode != 1 && s.VolumePerOrder < minimum)
            why = belowSmallestOrderText(s.VolumePerOrder, minimum, QStringLiteral("每笔数量"));
        else if (algorithm == 2 && s.MaxSingleVolume > 0 && s.MaxSingleVolume < minimum)
            why = belowSmallestOrderText(s.MaxSingleVolume, minimum, QStringLiteral("单笔最大"));
        if (why.isEmpty())
            continue;
        info((algorithm == 2 ? QStringLiteral("POV") : QStringLiteral("TWAP")) + QStringLiteral("任务 [#%1 ").arg(id)
             + code + QStringLiteral("] 时间片%1：").arg(i + 1) + why + QStringLiteral("，请重新输入"));
        return true;
    }
    return false;
}

void StrategyParamBase::info(const QString &text)
{
    WindowManager::instance()->popupMsgBoxInfo(text, this, QString());
}

} // namespace LOZ_SC_Space

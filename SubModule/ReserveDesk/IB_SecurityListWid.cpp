#include "IB_SecurityListWid.h"

#include "IcebergTableHeaders.h"

#include "account/BasketField.h"
#include "account/MySecurityInfo.h"
#include "account/UserData.h"
#include "account/UserDataManager.h"
#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyHeaderViewWithCheckbox.h"
#include "table/MyItemDelegate.h"
#include "table/MyTableView.h"
#include "table/DeskPanelSupport.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace LOZ_SC_Space {

namespace {

constexpr int kRightAligned = 0x82;
constexpr int kCentred = 0x84;

// An estimate as it is priced, to the fen.
QString amountText(double amount)
{
    return QString::number(amount, 'f', 2);
}

int clampVolume(qint64 v)
{
    return int(std::max<qint64>(std::min<qint64>(v, INT32_MAX), INT32_MIN));
}

} // namespace

bool icebergIsAmountMode(int mode)
{
    return mode == 1 || mode == 2 || mode == 5;
}

void icebergDistribute(QVector<IBSecurityListField> &rows, int mode, double amount, double weightSum)
{
    // An amount (modes 1 and 5) to the fen; the other modes' figures are whole.
    const qint64 v = std::llround(amount);
    for (IBSecurityListField &r : rows) {
        switch (mode) {
        case 1: r.estimatedAmount = weightSum == 0 ? 0 : r.fundWeight / weightSum * amount; break;
        case 2: r.estimatedAmount = double(qint64(r.basketAmount) * v); break;
        // Volumes are worked out in 64 bits; the volume rule then caps them.
        case 3: r.pendingVolume = clampVolume(qint64(r.basketVolume) * v); break;
        case 4: r.pendingVolume = clampVolume(qint64(r.basketVolume / 100.0 * v)); break;
        case 5: r.estimatedAmount = amount; break;
        case 6: r.pendingVolume = clampVolume(v); break;
        case 7: r.pendingVolume = clampVolume(qint64(r.positionVolume / 100.0 * v)); break;
        case 8: r.pendingVolume = clampVolume(qint64(r.availableVolume / 100.0 * v)); break;
        default: break;
        }
    }
}

void icebergCalcPendingVolume(IBSecurityListField &r, bool amountMode)
{
    if (amountMode) {
        const qint64 v = Util::JudgeEffectivePrice(r.lastPrice) ? Util::VolumeForAmount(r.estimatedAmount, r.lastPrice) : 0;
        r.pendingVolume = clampVolume(v);
    }
    // A unit below 1 counts as 1.
    const int unit = std::max(1, r.volumeUnit);
    if (r.minVolume - 1e-6 > r.pendingVolume)
        r.pendingVolume = 0;
    else if (r.pendingVolume > r.maxVolume + 1e-6)
        r.pendingVolume = r.maxVolume;
    else
        r.pendingVolume -= r.pendingVolume % unit;
    if (!amountMode)
        r.estimatedAmount = r.pendingVolume * r.lastPrice;
}

// ---------------------------------------------------------------- widget

IB_SecurityListWid::IB_SecurityListWid(int accountId, QWidget *parent) : QWidget(parent), m_accountId(accountId)
{
    setObjectName(QStringLiteral("IB_SecurityListWid"));
    setWindowTitle(QStringLiteral("IB_SecurityListWid"));
    resize(552, 543);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *titleBar = new QHBoxLayout();
    m_basketLabel = new QLabel(QStringLiteral("所选篮子："), this);
    m_basketLabel->setTextFormat(Qt::PlainText);
    auto *refresh = new QPushButton(QStringLiteral("刷新"), this);
    refresh->setObjectName(QStringLiteral("pushButton_iceberg_setting_security_refresh"));
    refresh->setFixedSize(40, 20);
    titleBar->addWidget(m_basketLabel);
    titleBar->addStretch();
    titleBar->addWidget(refresh);
    layout->addLayout(titleBar);
    connect(refresh, &QPushButton::clicked, this, &IB_SecurityListWid::on_pushButton_iceberg_setting_security_refresh_clicked);

    m_pUserData = UserDataManager::instance()->getUserData(accountId);
    m_apiType = m_pUserData ? int(m_pUserData->getApiType()) : 0;
    m_param.direction = -1;
    m_param.basketID = -1;
    initTableView();

    m_timerUnsub = new QTimer(this);
    m_timerUnsub->setInterval(30000);
    connect(m_timerUnsub, &QTimer::timeout, this, &IB_SecurityListWid::slot_TimerUnsub_timeout);
    m_timerUnsub->start();
    connect(WindowManager::instance(), &WindowManager::signal_BasketSettingChanged, this,
            &IB_SecurityListWid::slot_BasketSettingChanged);
    if (m_pUserData)
        connect(m_pUserData, &UserData::signal_RtnLev1MarketData, this, &IB_SecurityListWid::slot_RtnLev1MarketData);
    installEventFilter(this);
}

IB_SecurityListWid::~IB_SecurityListWid()
{
    qDebug() << "~IB_SecurityListWid()";
    m_timerUnsub->stop();
    unsubscribeAllSecurities();
    delete m_columnSet;
}

void IB_SecurityListWid::initTableView()
{
    m_columnSet = new TableHeaderIBSecurityList();
    DeskPanel::initOwnColumns(m_columnSet, UserDataManager::instance()->getUserData(m_accountId));
    m_columns = m_columnSet->getShowColumns();
    // The rows are never reordered: edits and the ticked records address
    // the row record by the table row.
    m_view = new MyTableView(this);
    m_view->setObjectName(QStringLiteral("tableview_IB_securityList"));
    m_header = new MyHeaderViewWithCheckbox(Qt::Horizontal, m_view);
    m_header->setObjectName(QStringLiteral("hHeader_IB_securityList"));
    m_view->setHorizontalHeader(m_header);
    m_model = new QStandardItemModel(this);
    QStringList titles;
    for (ColProperty *c : m_columns)
        titles << c->name;
    m_model->setHorizontalHeaderLabels(titles);
    m_view->setModel(m_model);
    m_delegate = new IBSecurityListItemDelegate(this, 0, -1);
    m_view->setItemDelegate(m_delegate);
    m_header->setDefaultAlignment(Qt::AlignCenter);
    m_header->setStretchLastSection(false);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setMinimumSectionSize(30);
    m_header->setDefaultSectionSize(75);
    m_header->setFixedHeight(25);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(25);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_view->setDragEnabled(false);
    m_view->setMouseTracking(true);
    m_view->setSortingEnabled(false);
    for (int i = 0; i < m_columns.size(); ++i)
        m_view->setColumnWidth(i, m_columns[i]->width);
    DeskPanel::keepOwnColumnWidths(m_view, m_columnSet, UserDataManager::instance()->getUserData(m_accountId));
    static_cast<QVBoxLayout *>(layout())->addWidget(m_view);
    connect(m_header, &MyHeaderViewWithCheckbox::signalHeaderMouseReleaseCheckStateChanged, this,
            &IB_SecurityListWid::slot_securitylist_HeaderMouseReleaseCheckStateChanged);
    connect(m_delegate, &MyItemDelegate::signalItemDelegateMouseReleaseCheckStateChanged, this,
            &IB_SecurityListWid::slot_securitylist_ItemDelegateMouseReleaseCheckStateChanged);
    connect(m_delegate, &MyItemDelegate::signalValueChanged, this, &IB_SecurityListWid::slot_securitylist_ValueChanged);
    connect(m_delegate, &MyItemDelegate::signalEditorFailed, this,
            [this](const QString &text) { WindowManager::instance()->popupMsgBoxInfo(text, this, QString()); });
}

QString IB_SecurityListWid::basketLabel() const
{
    return m_basketLabel->text();
}

const BasketField *IB_SecurityListWid::findBasket(int id) const
{
    for (const BasketField *b : WindowManager::instance()->vecBasket)
        if (b && b->BasketID == id)
            return b;
    return nullptr;
}

void IB_SecurityListWid::setBasketOrderParam(const BasketOrderParamField &param)
{
    m_param = param;
    m_basketID = param.basketID;
    const BasketField *basket = findBasket(m_basketID);
    m_basketLabel->setText(QStringLiteral("所选篮子：") + (basket ? basket->BasketName : QStringLiteral("无")));
    refreshSecurityList();
}

void IB_SecurityListWid::on_pushButton_iceberg_setting_security_refresh_clicked()
{
    refreshSecurityList();
}

void IB_SecurityListWid::slot_BasketSettingChanged(int basketID)
{
    if (basketID < 0 || basketID == m_basketID)
        refreshSecurityList();
}

void IB_SecurityListWid::refreshSecurityList()
{
    const BasketField *basket = findBasket(m_basketID);
    m_model->removeRows(0, m_model->rowCount());
    loadBasketSecurities(basket);
    for (int i = 0; i < m_rows.size(); ++i) {
        subscribeSecurity(m_rows[i].securityKey);
        appendItemRow(i);
    }
    updateHeaderCheckState();
}

void IB_SecurityListWid::loadBasketSecurities(const BasketField *basket)
{
    m_rows.clear();
    m_rowIndex.clear();
    if (!basket || basket->securities.isEmpty())
        return;
    double weightSum = 0;
    for (const BasketSecurityField *s : basket->securities) {
        if (!s)
            continue;
        weightSum += s->FundWeight;
        IBSecurityListField r;
        r.securityID = s->SecurityID;
        r.exchangeID = s->ExchangeID;
        r.securityName = m_pUserData ? m_pUserData->Translate2SecurityName(s->SecurityID, s->ExchangeID) : QString();
        r.basketAmount = s->OrderAmount;
        r.basketVolume = s->OrderVolume;
        r.fundWeight = s->FundWeight;
        r.securityKey = Util::GetSecurityKey(s->SecurityID, s->ExchangeID);
        r.direction = m_param.direction == 1 ? m_param.buyDirection : m_param.direction == 2 ? m_param.sellDirection : 0;
        updatePositionInfo(r);
        MySecurityInfo info;
        info.quantityDivisor = 1;
        info.volumeLimit[0] = 1;
        info.volumeLimit[1] = 1000000;
        if (m_pUserData)
            m_pUserData->vGetMySecurityInfo(r.securityKey, info);
        r.volumeUnit = info.quantityDivisor;
        r.minVolume = info.volumeLimit[0];
        r.maxVolume = info.volumeLimit[1];
        r.lastPrice = getEstimatedPrice(r.securityKey);
        r.marketValue = r.positionVolume * r.lastPrice;
        m_rowIndex.insert(r.securityKey, m_rows.size());
        m_rows.append(r);
    }
    const int mode = m_param.distributionMode;
    icebergDistribute(m_rows, mode, mode == 1 || mode == 5 ? m_param.distributionAmount : m_param.distributionParam,
                      weightSum);
    const bool amountMode = icebergIsAmountMode(m_param.distributionMode);
    for (IBSecurityListField &r : m_rows)
        icebergCalcPendingVolume(r, amountMode);
}

double IB_SecurityListWid::getEstimatedPrice(const QString &key) const
{
    if (!m_pUserData)
        return 0;
    const auto *md = m_pUserData->vGetLev1MarketDataMap().value(key, nullptr);
    if (!md)
        return 0;
    for (double p : {md->LastPrice, md->AskPrice1, md->BidPrice1, md->OpenPrice})
        if (Util::JudgeEffectivePrice(p))
            return p;
    return md->PreClosePrice;
}

int IB_SecurityListWid::columnOf(int id) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i]->id == id)
            return i;
    return -1;
}

void IB_SecurityListWid::appendItemRow(int i)
{
    const IBSecurityListField &r = m_rows[i];
    const int digits = m_pUserData ? m_pUserData->vTranslate2Digits(r.securityKey) : 3;
    QList<QStandardItem *> items;
    for (ColProperty *c : m_columns) {
        auto *item = new QStandardItem;
        item->setEditable(false);
        item->setTextAlignment(Qt::Alignment(c->id < 2 ? kCentred : kRightAligned));
        switch (c->id) {
        case 0:
            item->setCheckable(true);
            item->setCheckState(Qt::Checked);
            break;
        case 1: item->setText(QString::number(i + 1)); break;
        case 2:
            item->setText(r.securityID);
            item->setData(r.securityKey, Qt::UserRole);
            break;
        case 3: item->setText(r.securityName); break;
        case 4: item->setText(r.direction ? Util::ParseDirection(ApiType(m_apiType), r.direction) : QStringLiteral("-")); break;
        case 5: item->setText(QString::number(r.fundWeight)); break;
        case 6:
            item->setText(amountText(r.estimatedAmount));
            item->setEditable(true);
            break;
        case 7:
            item->setText(QString::number(r.pendingVolume));
            item->setEditable(true);
            break;
        case 8:
            item->setText(QString::number(r.limitPrice, 'f', digits));
            item->setEditable(true);
            break;
        case 9: item->setText(QString::number(r.positionVolume)); break;
        case 10: item->setText(QString::number(r.availableVolume)); break;
        case 11: item->setText(QString::number(r.lastPrice, 'f', digits)); break;
        case 12: item->setText(QString::number(r.marketValue, 'f', 2)); break;
        default: break;
        }
        items.append(item);
    }
    m_model->appendRow(items);
}

void IB_SecurityListWid::setCell(int row, int id, const QString &text)
{
    const int col = columnOf(id);
    if (col >= 0 && row < m_model->rowCount())
        if (QStandardItem *item = m_model->item(row, col))
            item->setText(text);
}

QList<BasketSecurityField *> IB_SecurityListWid::getCheckedSecurities()
{
    QList<BasketSecurityField *> out;
    if (m_model->rowCount() != m_rows.size())
        return out;
    const int check = columnOf(0);
    for (int i = 0; i < m_rows.size(); ++i) {
        QStandardItem *item = m_model->item(i, check);
        if (!item || item->checkState() != Qt::Checked)
            continue;
        const IBSecurityListField &r = m_rows[i];
        auto *s = new BasketSecurityField;
        s->SecurityID = r.securityID;
        s->ExchangeID = r.exchangeID;
        s->OrderAmount = int(std::trunc(std::min(r.estimatedAmount, 2147483647.0)));
        s->OrderVolume = r.pendingVolume;
        s->FundWeight = 1;
        s->LimitPrice = r.limitPrice;
        out.append(s);
    }
    return out;
}

double IB_SecurityListWid::checkedAmount() const
{
    if (m_model->rowCount() != m_rows.size())
        return 0;
    const int check = columnOf(0);
    qint64 fen = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        const QStandardItem *item = m_model->item(i, check);
        if (item && item->checkState() == Qt::Checked)
            fen += std::llround(m_rows[i].estimatedAmount * 100);
    }
    return fen / 100.0;
}

void IB_SecurityListWid::slot_securitylist_ValueChanged(QModelIndex index)
{
    const int row = index.row();
    if (!index.isValid() || row >= m_rows.size() || index.column() >= m_columns.size())
        return;
    IBSecurityListField &r = m_rows[row];
    const double value = index.data(Qt::DisplayRole).toString().toDouble();
    switch (m_columns[index.column()]->id) {
    case 6:
        r.estimatedAmount = value;
        icebergCalcPendingVolume(r, true);
        setCell(row, 7, QString::number(r.pendingVolume));
        break;
    case 7:
        r.pendingVolume = clampVolume(qint64(value));
        icebergCalcPendingVolume(r, false);
        setCell(row, 6, amountText(r.estimatedAmount));
        setCell(row, 7, QString::number(r.pendingVolume));
        break;
    case 8: r.limitPrice = value; break;
    default: break;
    }
    emit signal_securitylist_SelectionValueChanged();
}

void IB_SecurityListWid::slot_RtnLev1MarketData(QString securityKey)
{
    const auto it = m_rowIndex.constFind(securityKey);
    if (it == m_rowIndex.constEnd())
        return;
    const int row = it.value();
    const double p = getEstimatedPrice(securityKey);
    if (row >= m_model->rowCount() || row >= m_rows.size())
        return;
    IBSecurityListField &r = m_rows[row];
    if (std::fabs(p - r.lastPrice) < 1e-6)
        return;
    QStandardItem *keyItem = m_model->item(row, columnOf(2));
    if (!keyItem || keyItem->data(Qt::UserRole).toString() != r.securityKey)
        return;
    const int digits = m_pUserData ? m_pUserData->vTranslate2Digits(r.securityKey) : 3;
    r.lastPrice = p;
    r.marketValue = r.positionVolume * p;
    setCell(row, 11, QString::number(r.lastPrice, 'f', digits));
    setCell(row, 12, QString::number(r.marketValue, 'f', 2));
    if (r.estimatedAmount < 1e-6 || r.pendingVolume == 0) {
        icebergCalcPendingVolume(r, icebergIsAmountMode(m_param.distributionMode));
        setCell(row, 6, amountText(r.estimatedAmount));
        setCell(row, 7, QString::number(r.pendingVolume));
        emit signal_securitylist_SelectionValueChanged();
    }
}

int IB_SecurityListWid::headerCheckState() const
{
    return m_model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt();
}

void IB_SecurityListWid::slot_securitylist_HeaderMouseReleaseCheckStateChanged(bool isChecked)
{
    const int check = columnOf(0);
    for (int i = 0; i < m_model->rowCount(); ++i)
        if (QStandardItem *item = m_model->item(i, check))
            item->setCheckState(isChecked ? Qt::Checked : Qt::Unchecked);
    updateHeaderCheckState();
}

void IB_SecurityListWid::slot_securitylist_ItemDelegateMouseReleaseCheckStateChanged()
{
    qDebug() << "LOZ_SC_Space::IB_SecurityListWid::slot_securitylist_ItemDelegateMouseReleaseCheckStateChanged";
    updateHeaderCheckState();
}

void IB_SecurityListWid::updateHeaderCheckState()
{
    const int check = columnOf(0);
    bool anyChecked = false, anyUnchecked = false;
    int state = Qt::Unchecked;
    for (int i = 0; i < m_model->rowCount(); ++i) {
        QStandardItem *item = m_model->item(i, check);
        (item && item->checkState() == Qt::Checked ? anyChecked : anyUnchecked) = true;
        if (anyChecked && anyUnchecked)
            break;
    }
    if (anyChecked && anyUnchecked)
        state = Qt::PartiallyChecked;
    else if (anyChecked)
        state = Qt::Checked;
    m_model->setHeaderData(0, Qt::Horizontal, state, Qt::CheckStateRole);
    emit signal_securitylist_SelectionValueChanged();
}

void IB_SecurityListWid::subscribeSecurity(const QString &key)
{
    if (!m_visible || m_subscribed.contains(key) || !m_pUserData)
        return;
    m_subscribed.insert(key);
    m_pUserData->ReqSubLev1(key);
}

void IB_SecurityListWid::unsubscribeSecurity(const QString &key)
{
    if (!m_subscribed.remove(key) || !m_pUserData)
        return;
    m_pUserData->ReqUnsubLev1(key);
}

void IB_SecurityListWid::unsubscribeAllSecurities()
{
    const QSet<QString> keys = m_subscribed;
    for (const QString &key : keys)
        unsubscribeSecurity(key);
}

void IB_SecurityListWid::slot_TimerUnsub_timeout()
{
    if (!m_visible) {
        unsubscribeAllSecurities();
        return;
    }
    QSet<QString> current;
    for (const IBSecurityListField &r : m_rows)
        current.insert(r.securityKey);
    const QSet<QString> held = m_subscribed;
    for (const QString &key : held)
        if (!current.contains(key))
            unsubscribeSecurity(key);
    for (const QString &key : current)
        subscribeSecurity(key);
}

bool IB_SecurityListWid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this) {
        if (event->type() == QEvent::Show) {
            m_visible = true;
            for (const IBSecurityListField &r : m_rows)
                subscribeSecurity(r.securityKey);
        } else if (event->type() == QEvent::Hide) {
            m_visible = false;
            unsubscribeAllSecurities();
        }
    }
    return QWidget::eventFilter(watched, event);
}

template <class PositionMap>
void IB_SecurityListWid::readPosition(IBSecurityListField &row)
{
    if (!m_pUserData)
        return;
    const QString shareholder = m_pUserData->getmpDefaultShareholder().value(row.exchangeID);
    if (shareholder.isEmpty())
        return;
    auto *map = static_cast<PositionMap *>(m_pUserData->vGetPositionMap());
    if (!map)
        return;
    const auto it = map->constFind(Util::GetPositionKey(row.securityKey, shareholder));
    if (it == map->constEnd() || !it->positionRecord)
        return;
    row.positionVolume = it->positionRecord->CurrentPosition;
    row.availableVolume = it->positionRecord->AvailablePosition;
}

void IB_SecurityListWidKplStock::updatePositionInfo(IBSecurityListField &row)
{
    readPosition<StockPositionMap>(row);
}

void IB_SecurityListWidKplCredit::updatePositionInfo(IBSecurityListField &row)
{
    readPosition<CreditPositionMap>(row);
}

} // namespace LOZ_SC_Space

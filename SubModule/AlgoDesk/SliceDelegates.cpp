#include "SliceDelegates.h"

#include "StrategyParamPovWid.h"
#include "StrategyParamTwapWid.h"
#include "StrategyTexts.h"

#include "common/Util.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTimeEdit>

namespace LOZ_SC_Space {

namespace {

QList<QPair<int, QString>> comboItems(int id, int language)
{
    QList<QPair<int, QString>> items;
    switch (id) {
    case 5:
        for (int c : {0, 1, 2})
            items.append({c, Util::Str2QStr(getIntervalModeText(c, language))});
        break;
    case 8:
        for (int c : {10, 8, 6, 4, 1, 0, 2, 5, 7, 9, 11, 3, 12})
            items.append({c, Util::Str2QStr(getPriceTypeText(c, language))});
        break;
    case 11:
        for (int c : {0, 1})
            items.append({c, Util::Str2QStr(getFloatUnitText(c, language))});
        break;
    case 12:
        for (int c : {0, 1, 2})
            items.append({c, Util::Str2QStr(getCancelTypeText(c, 0))});
        break;
    default:
        break;
    }
    return items;
}

QSpinBox *intBox(QWidget *parent, int lo, int hi)
{
    auto *s = new QSpinBox(parent);
    s->setRange(lo, hi);
    return s;
}

QDoubleSpinBox *doubleBox(QWidget *parent, double lo, double hi, int decimals)
{
    auto *s = new QDoubleSpinBox(parent);
    s->setDecimals(decimals);
    s->setRange(lo, hi);
    return s;
}

} // namespace

PaceEngineSliceDelegate::PaceEngineSliceDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

PaceEngineSliceDelegate::~PaceEngineSliceDelegate() = default;

int PaceEngineSliceDelegate::columnID(const QModelIndex &index) const
{
    return index.column() >= 0 && index.column() < m_columnIDs.size() ? m_columnIDs.at(index.column()) : -1;
}

QWidget *PaceEngineSliceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (!m_isEditable)
        return nullptr;
    switch (columnID(index)) {
    case 1:
    case 2: {
        auto *t = new QTimeEdit(parent);
        t->setDisplayFormat(QStringLiteral("hh:mm:ss"));
        return t;
    }
    case 4:
    case 6:
        return intBox(parent, 1, 99999999);
    case 7:
    case 13:
        return intBox(parent, 3, 99999999);
    case 9:
    case 14:
    case 15:
        return doubleBox(parent, 0, 99999999, 3);
    case 10: {
        const int unitColumn = m_columnIDs.indexOf(11);
        const int unit = unitColumn < 0 ? 0 : index.sibling(index.row(), unitColumn).data(Qt::UserRole).toInt();
        if (unit == 0)
            return intBox(parent, -999, 999);
        if (unit == 1)
            return doubleBox(parent, -999.99, 999.99, 2);
        return nullptr;
    }
    case 5:
    case 8:
    case 11:
    case 12: {
        auto *c = new QComboBox(parent);
        connect(c, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &PaceEngineSliceDelegate::slot_CommitAndCloseEditorComboBox);
        return c;
    }
    default:
        return nullptr;
    }
}

void PaceEngineSliceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const int id = columnID(index);
    if (auto *t = qobject_cast<QTimeEdit *>(editor)) {
        t->setTime(QTime::fromString(index.data(Qt::DisplayRole).toString(), QStringLiteral("hh:mm:ss")));
    } else if (auto *s = qobject_cast<QSpinBox *>(editor)) {
        s->setValue(index.data(Qt::UserRole).toInt());
    } else if (auto *d = qobject_cast<QDoubleSpinBox *>(editor)) {
        d->setValue(index.data(Qt::UserRole).toDouble());
    } else if (auto *c = qobject_cast<QComboBox *>(editor)) {
        const QSignalBlocker block(c);
        c->clear();
        for (const auto &item : comboItems(id, m_language))
            c->addItem(item.second, item.first);
        const int at = c->findData(index.data(Qt::UserRole).toInt());
        if (at >= 0)
            c->setCurrentIndex(at);
    }
}

void PaceEngineSliceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *page = qobject_cast<StrategyParamTwapWid *>(parent());
    if (page && !page->checkSliceEdit(editor, model, index))
        return;
    const int id = columnID(index);
    if (id < 0)
        return;
    if (auto *t = qobject_cast<QTimeEdit *>(editor)) {
        model->setData(index, t->time().toString(QStringLiteral("hh:mm:ss")), Qt::DisplayRole);
    } else if (auto *s = qobject_cast<QSpinBox *>(editor)) {
        model->setData(index, QString::number(s->value()), Qt::DisplayRole);
        model->setData(index, s->value(), Qt::UserRole);
    } else if (auto *d = qobject_cast<QDoubleSpinBox *>(editor)) {
        model->setData(index, QString::number(d->value(), 'f', d->decimals()), Qt::DisplayRole);
        model->setData(index, d->value(), Qt::UserRole);
    } else if (auto *c = qobject_cast<QComboBox *>(editor)) {
        const int code = c->currentData().toInt();
        QString text;
        switch (id) {
        case 5: text = Util::Str2QStr(getIntervalModeText(code, m_language)); break;
        case 8: text = Util::Str2QStr(getPriceTypeText(code, m_language)); break;
        case 11: text = Util::Str2QStr(getFloatUnitText(code, m_language)); break;
        case 12: text = Util::Str2QStr(getCancelTypeText(code, m_language)); break;
        default: break;
        }
        model->setData(index, text, Qt::DisplayRole);
        model->setData(index, code, Qt::UserRole);
    }
    if (page)
        page->applySliceEdit(editor, model, index);
}

void PaceEngineSliceDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                   const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

void PaceEngineSliceDelegate::slot_CommitAndCloseEditorComboBox()
{
    if (auto *c = qobject_cast<QComboBox *>(sender())) {
        emit commitData(c);
        emit closeEditor(c);
    }
}

} // namespace LOZ_SC_Space

// ---------------------------------------------------------------- POV

namespace LOZ_SC_Space {

namespace {

QList<QPair<int, QString>> povComboItems(int id, int language)
{
    QList<QPair<int, QString>> items;
    if (id == 6)
        for (int c : {0, 10, 8, 6, 4, 1, 2, 5, 7, 9, 11, 3})
            items.append({c, Util::Str2QStr(getPriceTypeText(c, language))});
    else if (id == 8)
        for (int c = 1; c <= 5; ++c)
            items.append({c, Util::Str2QStr(getOppoDepthText(c, language))});
    return items;
}

} // namespace

QuotaEngineSliceDelegate::QuotaEngineSliceDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QuotaEngineSliceDelegate::~QuotaEngineSliceDelegate() = default;

int QuotaEngineSliceDelegate::columnID(const QModelIndex &index) const
{
    return index.column() >= 0 && index.column() < m_columnIDs.size() ? m_columnIDs.at(index.column()) : -1;
}

QWidget *QuotaEngineSliceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (!m_isEditable)
        return nullptr;
    switch (columnID(index)) {
    case 1:
    case 2: {
        auto *t = new QTimeEdit(parent);
        t->setDisplayFormat(QStringLiteral("hh:mm:ss"));
        return t;
    }
    case 4:
    case 5:
    case 10:
    case 11:
        return intBox(parent, 0, 99999999);
    case 7:
    case 12:
    case 13:
        return doubleBox(parent, 0, 999999, 3);
    case 9:
        return doubleBox(parent, 0.01, 100, 2);
    case 6:
    case 8: {
        auto *c = new QComboBox(parent);
        connect(c, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &QuotaEngineSliceDelegate::slot_CommitAndCloseEditorComboBox);
        return c;
    }
    default:
        return nullptr;
    }
}

void QuotaEngineSliceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *t = qobject_cast<QTimeEdit *>(editor)) {
        t->setTime(QTime::fromString(index.data(Qt::DisplayRole).toString(), QStringLiteral("hh:mm:ss")));
    } else if (auto *s = qobject_cast<QSpinBox *>(editor)) {
        s->setValue(index.data(Qt::UserRole).toInt());
    } else if (auto *d = qobject_cast<QDoubleSpinBox *>(editor)) {
        d->setValue(index.data(Qt::UserRole).toDouble());
    } else if (auto *c = qobject_cast<QComboBox *>(editor)) {
        const QSignalBlocker block(c);
        c->clear();
        for (const auto &item : povComboItems(columnID(index), m_language))
            c->addItem(item.second, item.first);
        const int at = c->findData(index.data(Qt::UserRole).toInt());
        if (at >= 0)
            c->setCurrentIndex(at);
    }
}

void QuotaEngineSliceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *page = qobject_cast<StrategyParamPovWid *>(parent());
    if (page && !page->checkSliceEdit(editor, model, index))
        return;
    const int id = columnID(index);
    if (id < 0)
        return;
    const QString seconds = tr("秒");
    if (auto *t = qobject_cast<QTimeEdit *>(editor)) {
        model->setData(index, t->time().toString(QStringLiteral("hh:mm:ss")), Qt::DisplayRole);
    } else if (auto *s = qobject_cast<QSpinBox *>(editor)) {
        int v = s->value();
        QString text = QString::number(v);
        if (id == 10) {
            v = std::max(v, 2);
            text = QString::number(v) + seconds;
        } else if (id == 11) {
            if (v <= 0) {
                text = tr("手动");
            } else {
                v = std::max(v, 2);
                text = QString::number(v) + seconds;
            }
        }
        model->setData(index, text, Qt::DisplayRole);
        model->setData(index, v, Qt::UserRole);
    } else if (auto *d = qobject_cast<QDoubleSpinBox *>(editor)) {
        double v = d->value();
        QString text;
        if (id == 9) {
            text = QString::number(v, 'f', 2) + QLatin1Char('%');
        } else {
            if (v < 0.000001)
                v = 0;
            text = QString::number(v, 'f', 3);
        }
        model->setData(index, text, Qt::DisplayRole);
        model->setData(index, v, Qt::UserRole);
    } else if (auto *c = qobject_cast<QComboBox *>(editor)) {
        const int code = c->currentData().toInt();
        const QString text = id == 6 ? Util::Str2QStr(getPriceTypeText(code, m_language))
                                     : Util::Str2QStr(getOppoDepthText(code, m_language));
        model->setData(index, text, Qt::DisplayRole);
        model->setData(index, code, Qt::UserRole);
    }
    if (page)
        page->applySliceEdit(editor, model, index);
}

void QuotaEngineSliceDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                    const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

void QuotaEngineSliceDelegate::slot_CommitAndCloseEditorComboBox()
{
    if (auto *c = qobject_cast<QComboBox *>(sender())) {
        emit commitData(c);
        emit closeEditor(c);
    }
}

} // namespace LOZ_SC_Space

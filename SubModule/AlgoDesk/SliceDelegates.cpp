/*
 * Builds, fills and reads back the cell editors of the two slice tables. A cell's column position
 * is mapped to an identifier, which picks the editor in createEditor, the choice list in
 * comboItems and the text form in setModelData. A write runs in a fixed order: a refused entry
 * stops it, then the owning page may reject it, then the cell gets its text and its raw value, and
 * last the page follows up. Cells other than times keep the raw value under Qt::UserRole, so the
 * next edit starts from the number and not from its decorated text.
 */
#include "SliceDelegates.h"

#include "StrategyParamPovWid.h"
#include "StrategyParamTwapWid.h"
#include "StrategyTexts.h"

#include "common/Util.h"
#include "shell/WindowManager.h"
#include "table/MyTimeEdit.h"
#include "table/PriceBox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTimeEdit>

#include <algorithm>

namespace LOZ_SC_Space {

namespace {

// Editors are named by their column's title in refusals.
PriceBox *intBox(QWidget *parent, const QModelIndex &index, int lo, int hi)
{
    auto *s = fieldOfColumn(new PriceBox(parent), index);
    s->setDecimals(0);
    s->setRange(lo, hi);
    return s;
}

PriceBox *doubleBox(QWidget *parent, const QModelIndex &index, double lo, double hi, int decimals)
{
    auto *s = fieldOfColumn(new PriceBox(parent), index);
    s->setDecimals(decimals);
    s->setRange(lo, hi);
    return s;
}

// The editors of counts (no decimals) and of prices and ratios.
PriceBox *intEditor(QWidget *editor)
{
    // Both kinds of editor are the same class, so the decimals set at creation are what tells a
    // count box from a price box; changing them in intBox or doubleBox changes which branch of
    // setEditorData and setModelData a cell takes.
    auto *p = qobject_cast<PriceBox *>(editor);
    return p && p->decimals() == 0 ? p : nullptr;
}

PriceBox *realEditor(QWidget *editor)
{
    auto *p = qobject_cast<PriceBox *>(editor);
    return p && p->decimals() > 0 ? p : nullptr;
}

// An entry an editor could not take leaves the cell as it was.
// An entry the editor could not take leaves the cell as it was, and the
// page says so, naming the text.
bool untaken(const QObject *delegate, QWidget *editor)
{
    // Time and combo editors fail the cast and are passed on as null. The delegate's parent goes
    // to the message box as its widget.
    const QString refusal = boxEntryRefusal(qobject_cast<PriceBox *>(editor));
    if (refusal.isEmpty())
        return false;
    WindowManager::instance()->popupMsgBoxInfo(refusal, qobject_cast<QWidget *>(delegate->parent()), QString());
    return true;
}

QList<QPair<int, QString>> items(std::initializer_list<int> codes, std::string (*text)(int, int), int language)
{
    QList<QPair<int, QString>> out;
    for (int c : codes)
        out.append({c, Util::Str2QStr(text(c, language))});
    return out;
}

} // namespace

// ---------------------------------------------------------------- shared

SliceDelegateBase::SliceDelegateBase(QObject *parent) : QStyledItemDelegate(parent) {}

SliceDelegateBase::~SliceDelegateBase() = default;

int SliceDelegateBase::columnID(const QModelIndex &index) const
{
    // A position outside the list gives -1, which no switch handles, so before setColumnIDs has
    // run no cell gets an editor.
    return index.column() >= 0 && index.column() < m_columnIDs.size() ? m_columnIDs.at(index.column()) : -1;
}

QWidget *SliceDelegateBase::timeEditor(QWidget *parent) const
{
    auto *t = new MyTimeEdit(parent);
    // setEditorData parses and setModelData writes this same hh:mm:ss; the three must stay alike,
    // since a time is kept only as display text.
    t->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    return t;
}

QWidget *SliceDelegateBase::comboEditor(QWidget *parent) const
{
    auto *c = new QComboBox(parent);
    // A choice is committed the moment it is made. The signal also fires when items are added to
    // an empty box, which is why setEditorData fills it with signals blocked.
    connect(c, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SliceDelegateBase::slot_CommitAndCloseEditorComboBox);
    return c;
}

void SliceDelegateBase::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *t = qobject_cast<QTimeEdit *>(editor)) {
        t->setTime(QTime::fromString(index.data(Qt::DisplayRole).toString(), QStringLiteral("hh:mm:ss")));
    } else if (auto *s = intEditor(editor)) {
        s->offer(index.data(Qt::UserRole).toInt());   // never over what is being typed
    } else if (auto *d = realEditor(editor)) {
        d->offer(index.data(Qt::UserRole).toDouble());
    } else if (auto *c = qobject_cast<QComboBox *>(editor)) {
        // Filling never commits.
        const QSignalBlocker block(c);
        c->clear();
        for (const auto &item : comboItems(columnID(index)))
            c->addItem(item.second, item.first);
        // A code that is not in the list leaves the first entry current, as Qt selects it when the
        // empty box is filled.
        const int at = c->findData(index.data(Qt::UserRole).toInt());
        if (at >= 0)
            c->setCurrentIndex(at);
    }
}

void SliceDelegateBase::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, option, index);
}

void SliceDelegateBase::slot_CommitAndCloseEditorComboBox()
{
    // Commit comes before close: the view reads the editor through setModelData on commitData and
    // disposes of it on closeEditor.
    if (auto *c = qobject_cast<QComboBox *>(sender())) {
        emit commitData(c);
        emit closeEditor(c);
    }
}

// ---------------------------------------------------------------- TWAP

PaceEngineSliceDelegate::PaceEngineSliceDelegate(QObject *parent) : SliceDelegateBase(parent) {}

PaceEngineSliceDelegate::~PaceEngineSliceDelegate() = default;

QList<QPair<int, QString>> PaceEngineSliceDelegate::comboItems(int id) const
{
    // The order of the codes is the order on screen and is independent of their values; the code
    // travels as item data and is what the cell stores.
    switch (id) {
    case 5: return items({0, 1, 2}, getIntervalModeText, m_language);
    case 8: return items({10, 8, 6, 4, 1, 0, 2, 5, 7, 9, 11, 3, 12}, getPriceTypeText, m_language);
    case 11: return items({0, 1}, getFloatUnitText, m_language);
    case 12: return items({0, 1, 2}, getCancelTypeText, 0);
    default: return {};
    }
}

QWidget *PaceEngineSliceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (!m_isEditable)
        return nullptr;
    switch (columnID(index)) {
    case 1:
    case 2:
        return timeEditor(parent);
    case 4:
    case 6:
        return intBox(parent, index, 1, 99999999);
    case 7:
    case 13:
        return intBox(parent, index, 3, 99999999);
    case 9:
    case 14:
    case 15:
        return doubleBox(parent, index, 0, 99999999, 3);
    case 10: {
        // The box follows the unit chosen in the same row: 0 gives whole numbers from -999 to 999,
        // 1 gives two decimals, and another unit gives no editor. Without a unit column in the
        // table the unit counts as 0.
        const int unitColumn = m_columnIDs.indexOf(11);
        const int unit = unitColumn < 0 ? 0 : index.sibling(index.row(), unitColumn).data(Qt::UserRole).toInt();
        if (unit == 0)
            return intBox(parent, index, -999, 999);
        if (unit == 1)
            return doubleBox(parent, index, -999.99, 999.99, 2);
        return nullptr;
    }
    case 5:
    case 8:
    case 11:
    case 12:
        return comboEditor(parent);
    default:
        return nullptr;
    }
}

void PaceEngineSliceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (untaken(this, editor))
        return;
    // The page is found as the delegate's parent. Under another parent the value is written with
    // neither the check nor the follow-up.
    auto *page = qobject_cast<StrategyParamTwapWid *>(parent());
    if (page && !page->checkSliceEdit(editor, model, index))
        return;
    const int id = columnID(index);
    if (id < 0)
        return;
    if (auto *t = qobject_cast<QTimeEdit *>(editor)) {
        model->setData(index, t->time().toString(QStringLiteral("hh:mm:ss")), Qt::DisplayRole);
    } else if (auto *s = intEditor(editor)) {
        const qint64 v = s->entryVolume();
        model->setData(index, QString::number(v), Qt::DisplayRole);
        model->setData(index, v, Qt::UserRole);
    } else if (auto *d = realEditor(editor)) {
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

// ---------------------------------------------------------------- POV

QuotaEngineSliceDelegate::QuotaEngineSliceDelegate(QObject *parent) : SliceDelegateBase(parent) {}

QuotaEngineSliceDelegate::~QuotaEngineSliceDelegate() = default;

QList<QPair<int, QString>> QuotaEngineSliceDelegate::comboItems(int id) const
{
    // Unlike the TWAP list, the choices here open with code 0 and leave out code 12.
    if (id == 6)
        return items({0, 10, 8, 6, 4, 1, 2, 5, 7, 9, 11, 3}, getPriceTypeText, m_language);
    if (id == 8)
        return items({1, 2, 3, 4, 5}, getOppoDepthText, m_language);
    return {};
}

QWidget *QuotaEngineSliceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (!m_isEditable)
        return nullptr;
    switch (columnID(index)) {
    case 1:
    case 2:
        return timeEditor(parent);
    case 4:
    case 5:
    case 10:
    case 11:
        return intBox(parent, index, 0, 99999999);
    case 7:
    case 12:
    case 13:
        return doubleBox(parent, index, 0, 999999, 3);
    case 9:
        return doubleBox(parent, index, 0.01, 100, 2);
    case 6:
    case 8:
        return comboEditor(parent);
    default:
        return nullptr;
    }
}

void QuotaEngineSliceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (untaken(this, editor))
        return;
    auto *page = qobject_cast<StrategyParamPovWid *>(parent());
    if (page && !page->checkSliceEdit(editor, model, index))
        return;
    const int id = columnID(index);
    if (id < 0)
        return;
    const QString seconds = tr("秒");
    if (auto *t = qobject_cast<QTimeEdit *>(editor)) {
        model->setData(index, t->time().toString(QStringLiteral("hh:mm:ss")), Qt::DisplayRole);
    } else if (auto *s = intEditor(editor)) {
        int v = int(s->entryVolume());
        QString text = QString::number(v);
        // Seconds below 2 are raised to 2, so an entry of 1 shows as 2秒 and stores 2. The suffix
        // goes only into the text; the stored value stays a bare number that the editor can take
        // back.
        if (id == 10) {
            v = std::max(v, 2);
            text = QString::number(v) + seconds;
        } else if (id == 11) {
            // Here 0 is a choice of its own and shows as 手动, while 1 is still raised to 2.
            if (v <= 0) {
                text = tr("手动");
            } else {
                v = std::max(v, 2);
                text = QString::number(v) + seconds;
            }
        }
        model->setData(index, text, Qt::DisplayRole);
        model->setData(index, v, Qt::UserRole);
    } else if (auto *d = realEditor(editor)) {
        double v = d->entryValue();
        QString text;
        // The percentage is stored as typed, not as a fraction: 12.5 shows as 12.50% and stores
        // 12.5.
        if (id == 9) {
            text = QString::number(v, 'f', 2) + QLatin1Char('%');
        } else {
            // Values under one millionth become exactly 0, so the stored number agrees with the
            // 0.000 on show.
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
    // The page is called after both roles are written, so it can read the new cell from the model.
    if (page)
        page->applySliceEdit(editor, model, index);
}

} // namespace LOZ_SC_Space

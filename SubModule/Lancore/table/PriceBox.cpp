#include "table/PriceBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QModelIndex>
#include <QRegularExpression>

#include <cmath>

namespace LOZ_SC_Space {

namespace {

// The text without the box's prefix, suffix and surrounding blanks.
QString stripped(const PriceBox *box, const QString &text)
{
    QString t = text;
    if (!box->prefix().isEmpty() && t.startsWith(box->prefix()))
        t.remove(0, box->prefix().size());
    if (!box->suffix().isEmpty() && t.endsWith(box->suffix()))
        t.chop(box->suffix().size());
    return t.trimmed();
}

// A bound as a user would write it: no trailing zeros.
QString boundText(double v, int decimals)
{
    QString t = QString::number(v == 0 ? 0.0 : v, 'f', decimals);
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    return t;
}

// Whether every digit after `places` decimals is a 0.
bool withinUnit(const QString &text, int places)
{
    const int point = text.indexOf(QLatin1Char('.'));
    if (point < 0)
        return true;
    for (int i = point + 1 + places; i < text.size(); ++i)
        if (text.at(i) != QLatin1Char('0'))
            return false;
    return true;
}

} // namespace

PriceBox::PriceBox(QWidget *parent) : QDoubleSpinBox(parent)
{
    setLocale(QLocale::c());
    setGroupSeparatorShown(false);
    // Typing changes the editor's text; a value set by the desk changes it
    // with the editor's signals blocked, and is told by valueChanged.
    connect(lineEdit(), &QLineEdit::textChanged, this, &PriceBox::noteEntry);
    connect(this, QOverload<double>::of(&PriceBox::valueChanged), this, &PriceBox::noteEntry);
    // Only the user's own changes: a value set by the desk is not one.
    connect(lineEdit(), &QLineEdit::textEdited, this, &PriceBox::noteEdit);
}

void PriceBox::noteEdit()
{
    edited = true;
    emit userEdited();
}

void PriceBox::stepBy(int steps)
{
    if (!entryText().isEmpty()) {
        QDoubleSpinBox::stepBy(steps);
        noteEdit();
        return;
    }
    // An emptied box still holds the value it last took, and the base would
    // only show that: the first step counts from the desk's price, or from
    // nothing (one lot up).
    double from = 0;
    if (stepOrigin) {
        from = stepOrigin();
        if (!(from > 0))
            return;
    }
    const double before = value();
    setValue(from + singleStep() * steps);
    if (value() == before)
        emit valueChanged(value());
    // Selected as after any step, so the next key replaces it.
    selectAll();
    noteEntry();
    noteEdit();
}

QAbstractSpinBox::StepEnabled PriceBox::stepEnabled() const
{
    if (!isReadOnly() && entryText().isEmpty())
        return StepUpEnabled | StepDownEnabled;
    return QDoubleSpinBox::stepEnabled();
}

bool PriceBox::offer(double v)
{
    if (isTypedIn())
        return false;
    setValue(v);
    if (hasFocus())
        lineEdit()->selectAll();
    return true;
}

void PriceBox::noteEntry()
{
    const QString text = lineEdit()->displayText();
    if (text == lastEntry)
        return;
    lastEntry = text;
    emit entryChanged();
}

bool PriceBox::readPlain(const QString &text, int decimals, bool negatives, double *value)
{
    int at = 0;
    const int n = text.size();
    if (negatives && at < n && text.at(at) == QLatin1Char('-'))
        ++at;
    int digits = 0, fraction = 0;
    bool point = false;
    for (; at < n; ++at) {
        const QChar c = text.at(at);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++digits;
            if (point)
                ++fraction;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (digits == 0 || fraction > decimals)
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = v == 0 ? 0.0 : v;   // no "-0"
    return true;
}

QValidator::State PriceBox::validate(QString &text, int &) const
{
    double v = 0;
    if (!readPlain(stripped(this, text), decimals(), minimum() < 0, &v))
        return QValidator::Intermediate;   // kept as typed, never taken
    if (v < minimum() || v > maximum())
        return QValidator::Intermediate;
    if (!withinUnit(stripped(this, text), unitDecimals()))
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

double PriceBox::valueFromText(const QString &text) const
{
    double v = 0;
    if (readPlain(stripped(this, text), decimals(), minimum() < 0, &v))
        return v;
    return value();
}

QString PriceBox::textFromValue(double v) const
{
    if (v == 0)
        v = 0;   // no "-0.00"
    return QString::number(v, 'f', decimals());
}

void PriceBox::fixup(QString &) const
{
    // Nothing is mended: the base would drop group separators.
}

QString PriceBox::entryText() const
{
    return stripped(this, lineEdit()->displayText());
}

bool PriceBox::entryTaken() const
{
    QString text = lineEdit()->displayText();
    int pos = 0;
    return validate(text, pos) == QValidator::Acceptable;
}

double PriceBox::entryValue() const
{
    return entryTaken() ? value() : 0.0;
}

qint64 PriceBox::entryVolume() const
{
    return entryTaken() ? qint64(std::llround(value())) : 0;
}

QString PriceBox::refusal(const QString &name) const
{
    const QString f = !name.isEmpty() ? name : !fieldName.isEmpty() ? fieldName : QStringLiteral("数值");
    const QString typed = entryText();
    if (typed.isEmpty())
        return QStringLiteral("%1不能为空，请重新输入！").arg(f);
    double v = 0;
    if (!readPlain(typed, decimals(), minimum() < 0, &v))
        return QStringLiteral("%1“%2”无效，请重新输入！").arg(f, typed);
    if (v < minimum() || v > maximum())
        return QStringLiteral("%1须在%2至%3之间，请重新输入！")
            .arg(f, boundText(minimum(), decimals()), boundText(maximum(), decimals()));
    if (!withinUnit(typed, unitDecimals()))
        return QStringLiteral("%1“%2”须为%3的整数倍，请重新输入！")
            .arg(f, typed, boundText(std::pow(10.0, -unitDecimals()), unitDecimals()));
    return QString();
}

namespace {
// Focus that leaves for a popup or another window and comes back: the box
// is as the user left it.
bool onlyAwhile(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}
} // namespace

void PriceBox::focusInEvent(QFocusEvent *event)
{
    if (!onlyAwhile(event->reason()))
        focused = event->reason() != Qt::OtherFocusReason;   // Other: the desk's setFocus()
    QDoubleSpinBox::focusInEvent(event);
}

void PriceBox::focusOutEvent(QFocusEvent *event)
{
    if (!onlyAwhile(event->reason()))
        focused = false;
    // The base would put the last value back over an entry it cannot take
    // (an empty one too).
    if (entryTaken()) {
        QDoubleSpinBox::focusOutEvent(event);
        return;
    }
    QWidget::focusOutEvent(event);
    lineEdit()->event(event);
    emit editingFinished();
}

void PriceBox::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !entryTaken()) {
        // As for a taken entry the key goes on to the ticket, the text stays.
        event->ignore();
        emit editingFinished();
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

QString entryRefusal(const PriceBox *box, const QString &field)
{
    if (box->entryText().isEmpty() || box->entryTaken())
        return QString();
    return box->refusal(field);
}

PriceBox *untakenEntry(const QWidget *panel)
{
    for (PriceBox *box : panel->findChildren<PriceBox *>()) {
        if (box->isEnabled() && box->isVisibleTo(panel) && !box->entryTaken())
            return box;
    }
    return nullptr;
}

QString panelEntryRefusal(const QWidget *panel)
{
    return boxEntryRefusal(untakenEntry(panel));
}

QString boxEntryRefusal(const PriceBox *box)
{
    if (!box || box->entryTaken())
        return QString();
    return box->refusal();
}

PriceBox *fieldOfColumn(PriceBox *box, const QModelIndex &index)
{
    QString title = index.model() ? index.model()->headerData(index.column(), Qt::Horizontal).toString() : QString();
    static const QRegularExpression unit(QStringLiteral("\\s*[(（][^()（）]*[)）]$"));
    title.remove(unit);
    box->setField(title.trimmed());
    return box;
}

PriceBox *fieldOfLabel(PriceBox *box, const QString &labelText)
{
    QString name = labelText.trimmed();
    if (name.endsWith(QLatin1Char(':')) || name.endsWith(QChar(0xFF1A)))   // "："
        name.chop(1);
    box->setField(name.trimmed());
    return box;
}

QString priceEntryRefusal(const PriceBox *box)
{
    return entryRefusal(box, QStringLiteral("委托价格"));
}

QString priceRefusal(double price, int decimals, double lowerLimit, double upperLimit)
{
    if (!(price > 0))
        return QString();
    const double eps = 1e-7;
    const bool above = upperLimit > 0 && price > upperLimit + eps;
    const bool below = lowerLimit > 0 && price < lowerLimit - eps;
    if (!above && !below)
        return QString();
    auto text = [decimals](double p) { return p > 0 ? QString::number(p, 'f', decimals) : QStringLiteral("--"); };
    return QStringLiteral("委托价格%1超出当日涨跌停价格范围（跌停%2，涨停%3），请重新输入！")
        .arg(text(price), text(lowerLimit), text(upperLimit));
}

} // namespace LOZ_SC_Space

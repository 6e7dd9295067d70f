#include "table/PriceBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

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

} // namespace

PriceBox::PriceBox(QWidget *parent) : QDoubleSpinBox(parent)
{
    setLocale(QLocale::c());
    setGroupSeparatorShown(false);
    // Typing changes the editor's text; a value set by the desk changes it
    // with the editor's signals blocked, and is told by valueChanged.
    connect(lineEdit(), &QLineEdit::textChanged, this, &PriceBox::noteEntry);
    connect(this, QOverload<double>::of(&PriceBox::valueChanged), this, &PriceBox::noteEntry);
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

void PriceBox::focusOutEvent(QFocusEvent *event)
{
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
    const QString typed = box->entryText();
    if (typed.isEmpty() || box->entryTaken())
        return QString();
    return QStringLiteral("%1“%2”无效，请重新输入！").arg(field, typed.toHtmlEscaped());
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
    const QString typed = box->entryText();
    if (typed.isEmpty())
        return QStringLiteral("数值不能为空，请重新输入！");
    return QStringLiteral("输入的数值“%1”无效，请重新输入！").arg(typed.toHtmlEscaped());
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

#include "table/PriceBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace LOZ_SC_Space {

PriceBox::PriceBox(QWidget *parent) : QDoubleSpinBox(parent) {}

QValidator::State PriceBox::validate(QString &text, int &pos) const
{
    QString copy = text;
    int at = pos;
    const QValidator::State state = QDoubleSpinBox::validate(copy, at);
    if (state == QValidator::Invalid)
        return QValidator::Intermediate;   // kept as typed, never taken
    text = copy;
    pos = at;
    return state;
}

QString PriceBox::entryText() const
{
    return cleanText();
}

bool PriceBox::entryTaken() const
{
    QString text = lineEdit()->displayText();
    int pos = 0;
    return QDoubleSpinBox::validate(text, pos) == QValidator::Acceptable;
}

double PriceBox::entryValue() const
{
    return entryTaken() ? value() : 0.0;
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

QString priceEntryRefusal(const PriceBox *box)
{
    const QString typed = box->entryText();
    if (typed.isEmpty() || box->entryTaken())
        return QString();
    return QStringLiteral("委托价格“%1”无效，请重新输入！").arg(typed.toHtmlEscaped());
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

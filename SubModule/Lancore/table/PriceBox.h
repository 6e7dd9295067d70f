#pragma once
// The price entry of the order tickets. A plain double spin box drops the
// keys it cannot take ("1e308" becomes 1308) and falls back to its last value
// when it loses the focus; either way an order would go at a price nobody
// typed. This box keeps every text as typed: one it cannot take stays on
// screen, entryTaken() says so and the ticket refuses it by its text.
// It keeps the class name of a double spin box for the style sheets and the
// desks' key handling.
#include "common/LancoreExport.h"

#include <QDoubleSpinBox>

namespace LOZ_SC_Space {

class LANCORE_EXPORT PriceBox : public QDoubleSpinBox
{
public:
    explicit PriceBox(QWidget *parent = nullptr);

    // Whether the text shown is a price within the box's range and decimals:
    // only then is value() what the user sees. An empty box takes nothing.
    bool entryTaken() const;
    // The text as typed, without prefix, suffix and surrounding blanks.
    QString entryText() const;
    // The price entered: value() when taken, 0 for an empty box or an entry
    // not taken, so that no order goes at a value the box no longer shows.
    double entryValue() const;

    QValidator::State validate(QString &text, int &pos) const override;

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The refusal of an entry the box could not take, naming it as typed; empty
// when the box is empty or took its entry.
LANCORE_EXPORT QString priceEntryRefusal(const PriceBox *box);
// The refusal of an order price outside the day's limits, naming them; empty
// for a price within them. A limit not above 0 is not checked (a security
// without it, or a quote not in yet), nor is a price not above 0.
LANCORE_EXPORT QString priceRefusal(double price, int decimals, double lowerLimit, double upperLimit);

} // namespace LOZ_SC_Space

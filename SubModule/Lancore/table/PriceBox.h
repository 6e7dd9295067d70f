#pragma once
// The one entry for every price, volume and money amount a user types.
// A plain double spin box drops the keys it cannot take ("1e308" becomes
// 1308), drops group separators ("1,0" becomes 10), reads the text in the
// machine's locale and falls back to its last value when it loses the focus;
// each way an order would go at a number nobody typed. This box takes only
// the plain form, whatever the locale: optional digits, at most one "." and
// no more decimals than the field has; a leading "-" only when the range
// allows negatives. Every other text stays on screen as typed, entryTaken()
// says so and refusal() says why, naming the box's field: the text as typed,
// or the range of a number the box reads but cannot take.
// A volume box is the same box with no decimals.
// A quote or a timer offers its price through offer(): it never lands in a
// box the user is typing in, so nothing is written under the cursor.
// It keeps the class name of a double spin box for the style sheets and the
// desks' key handling.
#include "common/LancoreExport.h"

#include <QDoubleSpinBox>

#include <functional>

class QModelIndex;

namespace LOZ_SC_Space {

class LANCORE_EXPORT PriceBox : public QDoubleSpinBox
{
    Q_OBJECT
    Q_PROPERTY(QString field READ field WRITE setField)
public:
    explicit PriceBox(QWidget *parent = nullptr);

    // The editor, for the desks that clear the box or watch its text.
    using QDoubleSpinBox::lineEdit;

    // Whether the text shown is a number of the plain form within the box's
    // range and decimals: only then is value() what the user sees. An empty
    // box takes nothing.
    bool entryTaken() const;
    // The text as typed, without prefix, suffix and surrounding blanks.
    QString entryText() const;
    // The field's name in refusals ("委托价格", "报单间隔").
    void setField(const QString &name) { fieldName = name; }
    QString field() const { return fieldName; }
    // Money moved in a coarser unit than the box shows: with 3 decimals and
    // a unit of 2, "5.000" is taken and "0.001" refused. -1: every decimal.
    void setUnitDecimals(int places) { unitPlaces = places; }
    int unitDecimals() const { return unitPlaces < 0 ? decimals() : unitPlaces; }
    // Why the entry is not taken, naming the field (`name`, else field()):
    // empty, not the plain form, outside the range (which it names), finer
    // than the unit. Empty when the entry is taken.
    QString refusal(const QString &name = QString()) const;

    // Whether the user is typing in the box: the user put the focus in it,
    // or changed its text since the desk last filled it. A focus the desk
    // gave (after a pick, say) is no typing until a key comes.
    bool isTypedIn() const { return focused || edited; }
    // A value offered by a quote, a timer or a default: set only while the
    // user is not typing in the box, selected whole when the box has the
    // focus so the next key replaces it. Whether it was set.
    bool offer(double value);
    // The box is the desk's again (a new security, a price to follow): the
    // next offer fills it.
    void forgetTyping() { edited = false; focused = false; }

    // The price an emptied box's first step counts from, asked at the step:
    // the one the desk offers now (the latest, a gear's). Not above 0: there
    // is none yet, and the step leaves the box empty. A box without it (a
    // volume, an amount) counts its first step from nothing, one lot up.
    void setStepOrigin(std::function<double()> origin) { stepOrigin = std::move(origin); }

    // The number entered: value() when taken, 0 for an empty box or an entry
    // not taken, so that nothing goes at a value the box no longer shows.
    double entryValue() const;
    // The same for a volume box (no decimals).
    qint64 entryVolume() const;

    // Whether text (without prefix and suffix) is a number of the plain form
    // with at most `decimals` decimals, a sign only when negatives are
    // allowed; the number read in *value. Independent of any locale.
    static bool readPlain(const QString &text, int decimals, bool negatives, double *value);

    QValidator::State validate(QString &text, int &pos) const override;
    double valueFromText(const QString &text) const override;
    QString textFromValue(double value) const override;
    void fixup(QString &input) const override;
    // A step by key, wheel or arrow button is the user's change too.
    void stepBy(int steps) override;

signals:
    // Every change of the text, taken or not: side figures follow it and
    // show nothing while the entry is not taken.
    void entryChanged();
    // The user changed the text (typing, pasting, stepping).
    void userEdited();

protected:
    // An emptied box steps either way (its first step counts from the
    // desk's price, or from nothing), whatever value it last took.
    StepEnabled stepEnabled() const override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void noteEntry();
    void noteEdit();

    std::function<double()> stepOrigin;
    QString lastEntry;   // the text last told by entryChanged
    QString fieldName;
    int unitPlaces = -1;
    bool focused = false;   // by the user, not by the desk
    bool edited = false;
};

// The refusal of an entry the box could not take, naming the field and the
// text as typed, or the range a number is outside of; empty when the box is
// empty or took its entry.
LANCORE_EXPORT QString entryRefusal(const PriceBox *box, const QString &field);
// The first box of a panel (enabled, not hidden within it) whose entry is
// not taken, an empty one too; null when every box took its entry.
LANCORE_EXPORT PriceBox *untakenEntry(const QWidget *panel);
// The refusal of that box's entry, naming its field; empty when none.
LANCORE_EXPORT QString panelEntryRefusal(const QWidget *panel);
// The same for one box (a table cell's editor); empty when it took its entry.
LANCORE_EXPORT QString boxEntryRefusal(const PriceBox *box);
// Names a table cell's editor by its column's title, without a unit in
// brackets ("委托间隔(秒)" names "委托间隔"); the box.
LANCORE_EXPORT PriceBox *fieldOfColumn(PriceBox *box, const QModelIndex &index);
// Names a box by the label of its row, without the colon ("申购份额："
// names "申购份额"); the box.
LANCORE_EXPORT PriceBox *fieldOfLabel(PriceBox *box, const QString &labelText);
// The same for an order price ("委托价格").
LANCORE_EXPORT QString priceEntryRefusal(const PriceBox *box);
// The refusal of an order price outside the day's limits, naming them; empty
// for a price within them. A limit not above 0 is not checked (a security
// without it, or a quote not in yet), nor is a price not above 0.
LANCORE_EXPORT QString priceRefusal(double price, int decimals, double lowerLimit, double upperLimit);

} // namespace LOZ_SC_Space

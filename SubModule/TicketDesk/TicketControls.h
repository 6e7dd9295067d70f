#pragma once
// What the two tickets share: small builders of their forms, the price float
// of one side (direction button, tick and percent boxes, unit button), the
// order button's direction style, the credit direction kinds and the combo
// box styling.
#include "table/PriceBox.h"

#include <QBoxLayout>
#include <QByteArray>
#include <QString>
#include <QTime>

class QComboBox;
class QDoubleSpinBox;
class QEvent;
class QLabel;
class QObject;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QWidget;

namespace LOZ_SC_Space {
namespace TicketControls {

// The monitoring window a ticket offers until the user sets one.
inline const QTime kMonitorStart(9, 30);
inline const QTime kMonitorEnd(14, 57);

// ---- form builders
// A row: a named container with its horizontal layout, added to the column.
QWidget *row(QWidget *parent, QBoxLayout *column, const QByteArray &name, QHBoxLayout **layout);
QLabel *label(QWidget *parent, QBoxLayout *layout, const QByteArray &name, const char *text);
QPushButton *button(QWidget *parent, QBoxLayout *layout, const QByteArray &name, const char *text);
QComboBox *combo(QWidget *parent, QBoxLayout *layout, const QByteArray &name);
QTimeEdit *timeEdit(QWidget *parent, QBoxLayout *layout, const QByteArray &name, const char *format);
// The price-choice row of one side: widget_<form>_<side>PriceGear with
// its label and comboBox_<form>_<side>PriceGear.
QComboBox *gearRow(QWidget *parent, QBoxLayout *column, const QByteArray &form, const QByteArray &side,
                   const char *labelText, QWidget **row);
// The ticket's foot: widget_<form>_bottom with the centred tips line and the
// button row widget_<form>_bottom_btns holding, on the right, "重 置" and "报 单".
struct Bottom
{
    QWidget *bottom = nullptr;
    QLabel *tips = nullptr;
    QWidget *buttons = nullptr;
    QHBoxLayout *buttonRow = nullptr;
    QPushButton *reset = nullptr;
    QPushButton *insert = nullptr;
};
Bottom bottom(QWidget *parent, QBoxLayout *column, const QByteArray &form);
// A named container holding a column of rows, added to the outer column.
QWidget *section(QWidget *parent, QBoxLayout *column, const QByteArray &name, QVBoxLayout **layout);
// The two "方向类型" rows of the credit direction kinds:
// widget_<form>_Credit<Buy|Sell>Type with comboBox_<form>_Credit<Buy|Sell>Type.
void creditKindRows(QWidget *parent, QBoxLayout *column, const QByteArray &form, QWidget **buyRow,
                    QComboBox **buyBox, QWidget **sellRow, QComboBox **sellBox);

// ---- price float
// The dynamic properties of the float buttons: direction (bool, true floats
// up) and unit (int, 1 ticks, 2 percent).
constexpr const char *kFloatDirectionProperty = "IsPositive";
constexpr const char *kFloatUnitProperty = "PriceFloatType";

struct PriceFloat
{
    QPushButton *direction = nullptr;
    PriceBox *tick = nullptr;
    PriceBox *percent = nullptr;
    QPushButton *unit = nullptr;
};

// The float row of one side, labelled, its controls named
// pushButton_<form>_<side>Float_PN, spinBox_<form>_<side>Float_Tick,
// doubleSpinBox_<form>_<side>Float_Percentage, pushButton_<form>_<side>Float_Unit.
PriceFloat floatRow(QWidget *parent, QBoxLayout *column, const QByteArray &form, const QByteArray &side,
                    const char *labelText, const char *directionText, QWidget **row);
// The start of a side: its direction, ticks shown, both values 0.
void initialise(const PriceFloat &f, bool positive);
// Reset: the direction, both values 0, back to ticks.
void reset(const PriceFloat &f, bool positive);
void toggleDirection(QPushButton *direction);
// Ticks to percent and back; the value starts again from 0.
void toggleUnit(const PriceFloat &f);
int unitOf(const PriceFloat &f);
// Whole ticks or percent, negative when floating down; 0 for another unit.
double value(const PriceFloat &f);
// The refusal of the float shown when its box could not take what was typed,
// naming it as typed; empty otherwise.
QString floatRefusal(const PriceFloat &f);

// ---- order button
// Text and "direction" style word ("buy", "sell" or empty) of the order
// button, re-polished for the style sheet with its font kept.
void styleOrderButton(QPushButton *button, const QString &text, const QString &word);

// ---- credit direction kinds (item data of the kind boxes)
constexpr int kCreditBuyCollateral = 1;  // 担保品买入, '0'
constexpr int kCreditBuyFinancing = 2;   // 融资买入, 'i'
constexpr int kCreditSellCollateral = 4; // 担保品卖出, '1'
constexpr int kCreditSellShort = 5;      // 融券卖出, 'j'
void fillCreditKinds(QComboBox *buy, QComboBox *sell);
// The platform direction code of the chosen kind; 0 for none.
char buyCode(const QComboBox *buy);
char sellCode(const QComboBox *sell);

// Hover and focus styling of a watched combo box; other objects are left alone.
void styleComboBoxEvent(QObject *watched, QEvent *event);

} // namespace TicketControls
} // namespace LOZ_SC_Space

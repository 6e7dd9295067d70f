/*
 * Creates named form widgets as children of a parent and appends them to a layout; the parent owns
 * them, so callers do not delete the returned pointers. A form calls row first and hands the
 * widget and layout it gets to the other builders. The functions are inline, so several sources
 * can include the header without duplicate definitions.
 */
#pragma once
// Small builders the two tickets' forms share: a row container with its
// horizontal layout, and named labels, buttons, combo boxes and time edits.
#include <QBoxLayout>
#include <QByteArray>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

namespace LOZ_SC_Space {
namespace TicketForm {

// The layout output pointer is written without a check and must not be null.
inline QWidget *row(QWidget *parent, QBoxLayout *column, const QByteArray &name, QHBoxLayout **layout)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    *layout = new QHBoxLayout(w);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(4);
    column->addWidget(w);
    return w;
}

inline QLabel *label(QWidget *parent, QBoxLayout *layout, const QByteArray &name, const char *text)
{
    // Captions are read as UTF-8 and object names as Latin-1, so only captions can hold Chinese
    // text.
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    layout->addWidget(l);
    return l;
}

inline QPushButton *button(QWidget *parent, QBoxLayout *layout, const QByteArray &name, const char *text)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(b);
    return b;
}

inline QComboBox *combo(QWidget *parent, QBoxLayout *layout, const QByteArray &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    layout->addWidget(c, 1);
    return c;
}

inline QTimeEdit *timeEdit(QWidget *parent, QBoxLayout *layout, const QByteArray &name, const char *format)
{
    // A plain QTimeEdit, where timeEdit in TicketControls builds a MyTimeEdit.
    auto *t = new QTimeEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setDisplayFormat(QString::fromLatin1(format));
    t->setButtonSymbols(QAbstractSpinBox::NoButtons);
    layout->addWidget(t, 1);
    return t;
}

} // namespace TicketForm
} // namespace LOZ_SC_Space

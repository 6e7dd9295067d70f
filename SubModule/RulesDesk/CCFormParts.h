#pragma once
// Small builders of the desk's hand-made forms: named box layouts, the
// fixed-size tool buttons of the task tables and the placeholder labels the
// embedded parts replace.
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace LOZ_SC_Space {

template <class Box>
inline Box *ccBox(QWidget *w, const char *name, int spacing, int l, int t, int r, int b)
{
    auto *layout = new Box(w);
    if (name)
        layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(l, t, r, b);
    return layout;
}

inline QVBoxLayout *ccVBox(QWidget *w, const char *name, int spacing, int l, int t, int r, int b)
{
    return ccBox<QVBoxLayout>(w, name, spacing, l, t, r, b);
}

inline QHBoxLayout *ccHBox(QWidget *w, const char *name, int spacing, int l, int t, int r, int b)
{
    return ccBox<QHBoxLayout>(w, name, spacing, l, t, r, b);
}

// A named child widget, added to the parent's layout when one is given.
inline QWidget *ccPart(QWidget *parent, const char *name, QLayout *into = nullptr)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    if (into)
        into->addWidget(w);
    return w;
}

inline QPushButton *ccToolButton(QWidget *parent, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    b->setFixedSize(70, 23);
    return b;
}

inline QLabel *ccPlaceholder(QWidget *parent, QLayout *layout, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    layout->addWidget(label);
    return label;
}

} // namespace LOZ_SC_Space

#pragma once

#include <QObject>
#include <QString>

// Upper-case pinyin initials of a security name, for the search boxes.
class PinYinTranslator : public QObject
{
    Q_OBJECT
public:
    explicit PinYinTranslator(QObject *parent = nullptr);

    // Letters and digits upper-cased, full-width capitals folded, CJK
    // characters by their initial; other characters are dropped. A name with
    // polyphonic characters gives every combination, each followed by "|".
    static QString GetPinYinInitials(QString text);
};

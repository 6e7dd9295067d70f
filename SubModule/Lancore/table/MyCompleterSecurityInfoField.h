#pragma once

#include <QString>
#include <QStringList>

namespace LOZ_SC_Space {

// The candidate set of one security completer: three parallel lists and the
// widest display text, which sizes the pop-up.
struct MyCompleterSecurityInfoField
{
    QStringList displayTexts;   // "600000 浦发银行 上海"
    QStringList searchTexts;    // "600000|浦发银行|PFYH"
    QStringList securityKeys;   // "600000_1"
    QString widestText;
    int widestLength = 0;       // characters of widestText

    void clear()
    {
        displayTexts.clear();
        searchTexts.clear();
        securityKeys.clear();
        widestText.clear();
        widestLength = 0;
    }
};

} // namespace LOZ_SC_Space

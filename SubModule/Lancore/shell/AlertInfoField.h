#pragma once

#include <QString>

namespace LOZ_SC_Space {

// One important notice of "data/misc/alertinfo.ini".
struct AlertInfoField
{
    QString UpdateTime;
    QString Title;
    QString Content; // HTML: line feeds of the file are "<br/>"
};

} // namespace LOZ_SC_Space

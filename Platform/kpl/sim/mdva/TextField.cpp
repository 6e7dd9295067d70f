/*
 * Converts UTF-8 to GBK by way of a QString.
 */
#include "TextField.h"

#include <QString>

namespace kplmdva {

std::string toGbk(const char *utf8)
{
    return kplsim::toGbk(QString::fromUtf8(utf8));
}

} // namespace kplmdva

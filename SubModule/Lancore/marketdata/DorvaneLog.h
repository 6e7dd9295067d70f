#pragma once
// Diagnostic lines of the market-data service client go to the Qt message
// output under this category ("lan.dorvane"), never to the terminal's logs.
#include "common/LancoreExport.h"

#include <QLoggingCategory>

LANCORE_EXPORT const QLoggingCategory &lcDorvane();

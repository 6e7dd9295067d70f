#include "strategy/IndexRecords.h"

namespace LOZ_SC_Space {

void registerIndexMetaTypes()
{
    // Under the plain names the signals use and the qualified ones.
    qRegisterMetaType<IndexSubField>("IndexSubField");
    qRegisterMetaType<SimplifiedMarketDataField>("SimplifiedMarketDataField");
    qRegisterMetaType<QVector<HistoryDividendField>>("QVector<HistoryDividendField>");
    qRegisterMetaType<IndexMAField>("IndexMAField");
    qRegisterMetaType<IndexMACDField>("IndexMACDField");
    qRegisterMetaType<IndexKDJField>("IndexKDJField");
    qRegisterMetaType<IndexSubField>();
    qRegisterMetaType<SimplifiedMarketDataField>();
    qRegisterMetaType<QVector<HistoryDividendField>>();
    qRegisterMetaType<IndexMAField>();
    qRegisterMetaType<IndexMACDField>();
    qRegisterMetaType<IndexKDJField>();
}

} // namespace LOZ_SC_Space

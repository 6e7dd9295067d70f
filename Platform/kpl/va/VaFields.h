#pragma once
// Field tables of the value-added records: which text fields a request
// must terminate, and how a record is read from the history file (JSON keys
// are the field names; texts are UTF-8 there and GBK in the records).

#include "LZValueAddProApi.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cstddef>
#include <type_traits>
#include <vector>

namespace kplva {

using namespace LZVALUEADDPROAPI;

struct FieldDesc {
    const char *name;
    char type;       // 't' text, 'c' char, 'i' int32, 'l' int64, 'd' double
    size_t offset;
    size_t size;
};
using FieldTable = std::vector<FieldDesc>;

// One overload per record layout; a derived twin finds its base's table.
const FieldTable &fieldsOf(const CLZVDReqUserLoginField *);
const FieldTable &fieldsOf(const CLZVDReqUserLogoutField *);
const FieldTable &fieldsOf(const CLZVDReqQryNexarityLoginRecordField *);
const FieldTable &fieldsOf(const CLZVDQryTradingAccountField *);
const FieldTable &fieldsOf(const CLZVDCreditQryTradingAccountField *);
const FieldTable &fieldsOf(const CLZVDQryDividendInfoField *);
const FieldTable &fieldsOf(const CLZVDReqQryStockDayQuotationField *);
const FieldTable &fieldsOf(const CLZVDQryEquityStructureInfoField *);
const FieldTable &fieldsOf(const CLZVDQryInvestorField *);
const FieldTable &fieldsOf(const CLZVDCreditQryInvestorField *);
const FieldTable &fieldsOf(const CLZVDQryInvestorNodePosStockField *);
const FieldTable &fieldsOf(const CLZVDQryInvestorNodePosCreditField *);
const FieldTable &fieldsOf(const CLZVDQryHKshareEventField *);
const FieldTable &fieldsOf(const CLZVDQryOrderActionField *);
const FieldTable &fieldsOf(const CLZVDCreditQryOrderActionField *);
const FieldTable &fieldsOf(const CLZVDReqQryHistoryOrderEXField *);
const FieldTable &fieldsOf(const CLZVDReqQryHistoryCapitalField *);
const FieldTable &fieldsOf(const CLZVDReqQryHisShareProfitField *);

const FieldTable &fieldsOf(const CLZVDNexarityLoginRecordField *);
const FieldTable &fieldsOf(const CLZVDDividendDataField *);
const FieldTable &fieldsOf(const CLZVDEquityStructureDataField *);
const FieldTable &fieldsOf(const CLZVDHKshareEventField *);
const FieldTable &fieldsOf(const CLZVDStockDayQuotationField *);
const FieldTable &fieldsOf(const CLZVDBondDayQuotationField *);
const FieldTable &fieldsOf(const CLZVDHistoryOrderEXField *);
const FieldTable &fieldsOf(const CLZVDHistoryTradeEXField *);
const FieldTable &fieldsOf(const CLZVDHistoryDeliveryField *);
const FieldTable &fieldsOf(const CLZVDCreditHistoryDeliveryField *);
const FieldTable &fieldsOf(const CLZVDHistoryCapitalField *);
const FieldTable &fieldsOf(const CLZVDCreditHistoryCapitalField *);
const FieldTable &fieldsOf(const CLZVDHistoryFundDetailField *);
const FieldTable &fieldsOf(const CLZVDHistoryHoldField *);
const FieldTable &fieldsOf(const CLZVDHisShareProfitField *);
const FieldTable &fieldsOf(const CLZVDCreditHistoryDebtInfoField *);

// True when every text field of the record holds its NUL.
bool allTerminated(const void *record, const FieldTable &table);

template <class T>
bool allTerminated(const T &record)
{
    return allTerminated(&record, fieldsOf(static_cast<const T *>(nullptr)));
}

// Reads one record from a JSON object; missing keys stay zero, over-long
// texts are cut.
void fromJson(const QJsonObject &obj, void *record, const FieldTable &table);

template <class T>
std::vector<T> recordsFromJson(const QJsonArray &array)
{
    static_assert(std::is_trivially_copyable<T>::value, "plain records only");
    std::vector<T> out;
    out.reserve(size_t(array.size()));
    for (const auto &value : array) {
        T rec{};
        fromJson(value.toObject(), &rec, fieldsOf(static_cast<const T *>(nullptr)));
        out.push_back(rec);
    }
    return out;
}

} // namespace kplva

/*
 * Supplies the single definition of the metatype ids declared in the headers and registers the
 * record pointers by name at run time. Both steps expand the list in RecordMetaTypes.h, so they
 * cover the same types.
 */
#include "account/RecordMetaTypes.h"

#include "account/UserData.h"

#include <mutex>

// Adds the star here because the list holds plain record types.
#define LAN_DEFINE_RECORD_POINTER(T) LAN_DEFINE_METATYPE(T *)

LAN_RECORD_POINTER_TYPES(LAN_DEFINE_RECORD_POINTER)

// The other types the store's signals and events carry, declared in their
// headers.
LAN_DEFINE_METATYPE(std::shared_ptr<MIRULEV1API::CMIRUMkplMarketDataField>)
LAN_DEFINE_METATYPE(std::shared_ptr<VAEMDAPI::VaEnhancedMarketDataField>)
LAN_DEFINE_METATYPE(LOZ_SC_Space::StrategyType)
LAN_DEFINE_METATYPE(std::shared_ptr<LOZ_SC_Space::MergedMarketDataField>)
LAN_DEFINE_METATYPE(std::shared_ptr<LOZ_SC_Space::ReqSubMDTrigCondField>)
LAN_DEFINE_METATYPE(std::shared_ptr<LOZ_SC_Space::ReqUnsubMDTrigCondField>)
LAN_DEFINE_METATYPE(MYSTRATEGYBASEAPI::MyOrderInsertInfo *)
LAN_DEFINE_METATYPE(MYSTRATEGYBASEAPI::MyOrderActionInfo *)
LAN_DEFINE_METATYPE(std::shared_ptr<MYSTRATEGYBASEAPI::MyMarketDataField>)
LAN_DEFINE_METATYPE(LOZ_SC_Space::OperationLogField)

namespace LOZ_SC_Space {

// #T turns the type into text exactly as the list writes it, namespace included, and the adjacent
// literals join to a name such as "MIRUSPAPI::CMIRUMkplSPOrderField*". The semicolon sits inside
// the macro because the list puts no separator between its entries.
#define LAN_REGISTER_POINTER(T) qRegisterMetaType<T *>(#T "*");

void registerRecordMetaTypes()
{
    static std::once_flag once;
    // Callers arriving at the same time wait until the first has finished, so all of them return
    // with the names registered.
    std::call_once(once, [] { LAN_RECORD_POINTER_TYPES(LAN_REGISTER_POINTER) });
}

} // namespace LOZ_SC_Space

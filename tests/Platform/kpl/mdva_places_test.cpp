// The callers reach every library operation and callback by its place in
// the interface (the n-th virtual function): the places must not move.

#include "LZValueAddProApi.h"
#include "MiruLev1Api.h"
#include "VaEMdApi.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// Itanium C++ ABI: a pointer to a virtual member function holds
// 1 + the byte offset of its slot in the virtual table.
template <class F>
size_t placeOf(F f)
{
    // Under this ABI such a pointer is two words, the function part and an adjustment of the
    // object's address. Where a compiler lays it out differently the build stops here, instead of
    // the test comparing meaningless numbers. It also turns away a plain function pointer, which
    // is one word.
    static_assert(sizeof(F) == 2 * sizeof(void *), "pointer to member function");
    uintptr_t raw;
    // The language has no cast from a member function pointer to an integer, so the bytes are
    // copied. The size of raw limits the copy to the first word; the address adjustment in the
    // second has no bearing on the place.
    std::memcpy(&raw, &f, sizeof raw);
    // Slots are as wide as a pointer, so their offsets are multiples of that width and the added 1
    // is what remains. A function that is not virtual has its code address here instead, which
    // normally leaves another remainder. This reports and goes on, so the place returned after
    // such a failure means nothing.
    EXPECT_EQ(raw % sizeof(void *), 1u) << "not a virtual function";
    // Takes the mark off and turns bytes into a count from zero. With 8-byte pointers, the fourth
    // virtual function has its slot at byte 24, so raw is 25 and the result is (25 - 1) / 8 = 3.
    return (raw - 1) / sizeof(void *);
}

// One row of a table: a function's place as this build has it, beside the place its callers use.
struct Place {
    // Used in the failure message only. It is typed by hand next to the member pointer, so the two
    // must be changed together.
    const char *name;
    size_t actual;
    // Written as a literal and counted from zero. It stands for what callers already rely on, so
    // when a row fails it is the interface that has to go back, not this number that has to
    // follow.
    size_t expected;
};

// Compares a whole table. The places have been worked out by the time it is called, as the rows
// are built from placeOf results, so a message about a function that is not virtual appears before
// any mismatch of places.
void expectPlaces(const std::vector<Place> &places)
{
    // EXPECT and not ASSERT, so one run lists every row that moved. A function inserted in the
    // middle shifts all those declared after it, and the first row reported then shows roughly
    // where that happened.
    for (const Place &p : places)
        EXPECT_EQ(p.actual, p.expected) << p.name;
}

// Places follow the order of declaration, so adding, removing or reordering a virtual function in
// the interface can move others. The tables need not name every function: Init is 1 and
// RegisterFront 3, which leaves place 2 to one that is not listed, and the rows after it still
// show whether it is there.
TEST(InterfacePlaces, Level1Library)
{
    using namespace MIRULEV1API;
    // Each name must stand for a single function: with overloads the compiler could not tell which
    // one is meant, and the row would not build. Jumps such as 15 to 19 or 22 to 29 are places
    // held by other functions, so those must stay declared even if nothing seems to call them.
    expectPlaces({
        {"Release", placeOf(&CMIRUMkplXMdApi::Release), 0},
        {"Init", placeOf(&CMIRUMkplXMdApi::Init), 1},
        {"RegisterFront", placeOf(&CMIRUMkplXMdApi::RegisterFront), 3},
        {"RegisterSpi", placeOf(&CMIRUMkplXMdApi::RegisterSpi), 9},
        {"ReqGetConnectionInfo", placeOf(&CMIRUMkplXMdApi::ReqGetConnectionInfo), 10},
        {"ReqUserLogin", placeOf(&CMIRUMkplXMdApi::ReqUserLogin), 11},
        {"ReqUserLogout", placeOf(&CMIRUMkplXMdApi::ReqUserLogout), 12},
        {"SubscribeMarketData", placeOf(&CMIRUMkplXMdApi::SubscribeMarketData), 13},
        {"UnSubscribeMarketData", placeOf(&CMIRUMkplXMdApi::UnSubscribeMarketData), 14},
        {"SubscribePHMarketData", placeOf(&CMIRUMkplXMdApi::SubscribePHMarketData), 15},
        {"SubscribeSimplifyMarketData", placeOf(&CMIRUMkplXMdApi::SubscribeSimplifyMarketData), 19},
        {"UnSubscribeSimplifyMarketData", placeOf(&CMIRUMkplXMdApi::UnSubscribeSimplifyMarketData), 20},
        {"SubscribeIOPV", placeOf(&CMIRUMkplXMdApi::SubscribeIOPV), 21},
        {"UnSubscribeIOPV", placeOf(&CMIRUMkplXMdApi::UnSubscribeIOPV), 22},
        {"ReqInquiryMarketDataMirror", placeOf(&CMIRUMkplXMdApi::ReqInquiryMarketDataMirror), 29},
        {"SubscribeSPMarketData", placeOf(&CMIRUMkplXMdApi::SubscribeSPMarketData), 32},
        {"UnSubscribeSPMarketData", placeOf(&CMIRUMkplXMdApi::UnSubscribeSPMarketData), 33},
    });
    // The receiver has a table of its own, counted from zero again. Here the library is the
    // caller: a moved callback would make it enter a different function from the one meant, with
    // arguments of the wrong type, and the compiler would not notice.
    expectPlaces({
        {"OnFrontConnected", placeOf(&CMIRUMkplXMdSpi::OnFrontConnected), 0},
        {"OnFrontDisconnected", placeOf(&CMIRUMkplXMdSpi::OnFrontDisconnected), 1},
        {"OnRspUserLogin", placeOf(&CMIRUMkplXMdSpi::OnRspUserLogin), 3},
        {"OnRtnMarketData", placeOf(&CMIRUMkplXMdSpi::OnRtnMarketData), 33},
        {"OnRtnPHMarketData", placeOf(&CMIRUMkplXMdSpi::OnRtnPHMarketData), 34},
        {"OnRtnSimplifyMarketData", placeOf(&CMIRUMkplXMdSpi::OnRtnSimplifyMarketData), 36},
        {"OnRtnIOPV", placeOf(&CMIRUMkplXMdSpi::OnRtnIOPV), 37},
        {"OnRtnSPMarketData", placeOf(&CMIRUMkplXMdSpi::OnRtnSPMarketData), 41},
    });
}

// Each library is checked by itself because equal names do not mean equal places: RegisterSpi is 4
// here, 9 in the level-1 library and 3 in the value-added one.
TEST(InterfacePlaces, EnhancedLibrary)
{
    using namespace VAEMDAPI;
    // Place 2 is missing from the rows, between Init and RegisterFront. Removing whatever holds it
    // would bring RegisterFront down to 2 and each later row down by one.
    expectPlaces({
        {"Release", placeOf(&VaEMdApi::Release), 0},
        {"Init", placeOf(&VaEMdApi::Init), 1},
        {"RegisterFront", placeOf(&VaEMdApi::RegisterFront), 3},
        {"RegisterSpi", placeOf(&VaEMdApi::RegisterSpi), 4},
        {"SubscribeMarketData", placeOf(&VaEMdApi::SubscribeMarketData), 5},
        {"UnSubscribeMarketData", placeOf(&VaEMdApi::UnSubscribeMarketData), 6},
    });
    // These four run from 0 to 3 without a gap, so a virtual function declared among them or ahead
    // of them shows up at once. One added after OnMessage leaves all four where they are.
    expectPlaces({
        {"OnFrontConnected", placeOf(&VaEMdSpi::OnFrontConnected), 0},
        {"OnFrontDisconnected", placeOf(&VaEMdSpi::OnFrontDisconnected), 1},
        {"OnRtnEnhancedMarketData", placeOf(&VaEMdSpi::OnRtnEnhancedMarketData), 2},
        {"OnMessage", placeOf(&VaEMdSpi::OnMessage), 3},
    });
}

// By far the longest interface, and the rows pick out functions along its whole length. A function
// inserted between places 106 and 117, for example, leaves the rows up to 106 alone and fails
// every one from SubscribeFundsFlowMarketData on.
TEST(InterfacePlaces, ValueAddedLibrary)
{
    using namespace LZVALUEADDPROAPI;
    // The places of the credit functions cannot be worked out from the ordinary ones: share profit
    // goes from 32 to 86, a distance of 54, history capital from 36 to 87, a distance of 51, and
    // history trades from 42 to 92, a distance of 50. Each therefore has its own number.
    expectPlaces({
        {"Release", placeOf(&CLZValueAddProApi::Release), 0},
        {"Init", placeOf(&CLZValueAddProApi::Init), 1},
        {"RegisterFront", placeOf(&CLZValueAddProApi::RegisterFront), 2},
        {"RegisterSpi", placeOf(&CLZValueAddProApi::RegisterSpi), 3},
        {"ReqUserLogin", placeOf(&CLZValueAddProApi::ReqUserLogin), 4},
        {"ReqUserLogout", placeOf(&CLZValueAddProApi::ReqUserLogout), 5},
        {"ReqQryNexarityLoginRecord", placeOf(&CLZValueAddProApi::ReqQryNexarityLoginRecord), 6},
        {"ReqQryInvestor", placeOf(&CLZValueAddProApi::ReqQryInvestor), 10},
        {"ReqQryOrderAction", placeOf(&CLZValueAddProApi::ReqQryOrderAction), 13},
        {"ReqQryVATradingAccount", placeOf(&CLZValueAddProApi::ReqQryVATradingAccount), 18},
        {"ReqInquiryHisShareProfit", placeOf(&CLZValueAddProApi::ReqInquiryHisShareProfit), 32},
        {"ReqInquiryHistoryCapital", placeOf(&CLZValueAddProApi::ReqInquiryHistoryCapital), 36},
        {"ReqInquiryHistoryDelivery", placeOf(&CLZValueAddProApi::ReqInquiryHistoryDelivery), 37},
        {"ReqInquiryHistoryFundDetail", placeOf(&CLZValueAddProApi::ReqInquiryHistoryFundDetail), 38},
        {"ReqInquiryHistoryHold", placeOf(&CLZValueAddProApi::ReqInquiryHistoryHold), 39},
        {"ReqInquiryHistoryOrderEX", placeOf(&CLZValueAddProApi::ReqInquiryHistoryOrderEX), 40},
        {"ReqInquiryHistoryTradeEX", placeOf(&CLZValueAddProApi::ReqInquiryHistoryTradeEX), 42},
        {"ReqSubRtnPosition", placeOf(&CLZValueAddProApi::ReqSubRtnPosition), 48},
        {"ReqUnSubRtnPosition", placeOf(&CLZValueAddProApi::ReqUnSubRtnPosition), 49},
        {"ReqSubRtnTradingAccount", placeOf(&CLZValueAddProApi::ReqSubRtnTradingAccount), 54},
        {"ReqUnSubRtnTradingAccount", placeOf(&CLZValueAddProApi::ReqUnSubRtnTradingAccount), 55},
        {"ReqCreditQryInvestor", placeOf(&CLZValueAddProApi::ReqCreditQryInvestor), 56},
        {"ReqCreditQryVATradingAccount", placeOf(&CLZValueAddProApi::ReqCreditQryVATradingAccount), 58},
        {"ReqCreditQryOrderAction", placeOf(&CLZValueAddProApi::ReqCreditQryOrderAction), 60},
        {"ReqCreditInquiryHisShareProfit", placeOf(&CLZValueAddProApi::ReqCreditInquiryHisShareProfit), 86},
        {"ReqCreditInquiryHistoryCapital", placeOf(&CLZValueAddProApi::ReqCreditInquiryHistoryCapital), 87},
        {"ReqCreditInquiryHistoryDelivery", placeOf(&CLZValueAddProApi::ReqCreditInquiryHistoryDelivery), 88},
        {"ReqCreditInquiryHistoryFundDetail", placeOf(&CLZValueAddProApi::ReqCreditInquiryHistoryFundDetail), 89},
        {"ReqCreditInquiryHistoryHold", placeOf(&CLZValueAddProApi::ReqCreditInquiryHistoryHold), 90},
        {"ReqCreditInquiryHistoryOrderEX", placeOf(&CLZValueAddProApi::ReqCreditInquiryHistoryOrderEX), 91},
        {"ReqCreditInquiryHistoryTradeEX", placeOf(&CLZValueAddProApi::ReqCreditInquiryHistoryTradeEX), 92},
        {"ReqQryCreditHistoryDebtInfo", placeOf(&CLZValueAddProApi::ReqQryCreditHistoryDebtInfo), 96},
        {"ReqCreditSubRtnPosition", placeOf(&CLZValueAddProApi::ReqCreditSubRtnPosition), 97},
        {"ReqCreditUnSubRtnPosition", placeOf(&CLZValueAddProApi::ReqCreditUnSubRtnPosition), 98},
        {"ReqCreditSubRtnTradingAccount", placeOf(&CLZValueAddProApi::ReqCreditSubRtnTradingAccount), 103},
        {"ReqCreditUnSubRtnTradingAccount", placeOf(&CLZValueAddProApi::ReqCreditUnSubRtnTradingAccount), 104},
        {"ReqSubInvestorRealTimeCreditInfo", placeOf(&CLZValueAddProApi::ReqSubInvestorRealTimeCreditInfo), 105},
        {"ReqUnSubInvestorRealTimeCreditInfo", placeOf(&CLZValueAddProApi::ReqUnSubInvestorRealTimeCreditInfo), 106},
        {"SubscribeFundsFlowMarketData", placeOf(&CLZValueAddProApi::SubscribeFundsFlowMarketData), 117},
        {"UnSubscribeFundsFlowMarketData", placeOf(&CLZValueAddProApi::UnSubscribeFundsFlowMarketData), 118},
        {"ReqInquiryDividendData", placeOf(&CLZValueAddProApi::ReqInquiryDividendData), 149},
        {"ReqInquiryEquityStructureData", placeOf(&CLZValueAddProApi::ReqInquiryEquityStructureData), 152},
        {"ReqInquiryStockDayQuotation", placeOf(&CLZValueAddProApi::ReqInquiryStockDayQuotation), 169},
        {"ReqInquiryBondDayQuotation", placeOf(&CLZValueAddProApi::ReqInquiryBondDayQuotation), 186},
        {"ReqQryInvestorNodePosStock", placeOf(&CLZValueAddProApi::ReqQryInvestorNodePosStock), 246},
        {"ReqQryInvestorNodePosCredit", placeOf(&CLZValueAddProApi::ReqQryInvestorNodePosCredit), 247},
        {"ReqQryHKshareEvent", placeOf(&CLZValueAddProApi::ReqQryHKshareEvent), 248},
    });
    // An answer's place does not follow from its request's: ReqQryInvestor is 10 and
    // OnRspQryInvestor 20, ReqInquiryHistoryCapital is 36 and its answer 111. Some callbacks, such
    // as OnRspQryIndexDayQuotation, are held in place here although the table above has no request
    // of that name.
    expectPlaces({
        {"OnFrontConnected", placeOf(&CLZValueAddProSpi::OnFrontConnected), 0},
        {"OnFrontDisconnected", placeOf(&CLZValueAddProSpi::OnFrontDisconnected), 1},
        {"OnRspUserLogin", placeOf(&CLZValueAddProSpi::OnRspUserLogin), 2},
        {"OnRspUserLogout", placeOf(&CLZValueAddProSpi::OnRspUserLogout), 3},
        {"OnRspQryNexarityLoginRecord", placeOf(&CLZValueAddProSpi::OnRspQryNexarityLoginRecord), 4},
        {"OnRtnPosition", placeOf(&CLZValueAddProSpi::OnRtnPosition), 5},
        {"OnRtnTradingAccount", placeOf(&CLZValueAddProSpi::OnRtnTradingAccount), 8},
        {"OnRspSubRtnPosition", placeOf(&CLZValueAddProSpi::OnRspSubRtnPosition), 9},
        {"OnRspUnSubRtnPosition", placeOf(&CLZValueAddProSpi::OnRspUnSubRtnPosition), 10},
        {"OnRspSubRtnTradingAccount", placeOf(&CLZValueAddProSpi::OnRspSubRtnTradingAccount), 15},
        {"OnRspUnSubRtnTradingAccount", placeOf(&CLZValueAddProSpi::OnRspUnSubRtnTradingAccount), 16},
        {"OnRspQryInvestor", placeOf(&CLZValueAddProSpi::OnRspQryInvestor), 20},
        {"OnRspQryOrderAction", placeOf(&CLZValueAddProSpi::OnRspQryOrderAction), 23},
        {"OnRspQryVATradingAccount", placeOf(&CLZValueAddProSpi::OnRspQryVATradingAccount), 28},
        {"OnRspInquiryDividendData", placeOf(&CLZValueAddProSpi::OnRspInquiryDividendData), 76},
        {"OnRspInquiryEquityStructureData", placeOf(&CLZValueAddProSpi::OnRspInquiryEquityStructureData), 79},
        {"OnRspInquiryIndustryCodeListData", placeOf(&CLZValueAddProSpi::OnRspInquiryIndustryCodeListData), 89},
        {"OnRspQryIndexDayQuotation", placeOf(&CLZValueAddProSpi::OnRspQryIndexDayQuotation), 93},
        {"OnRspInquiryStockDayQuotation", placeOf(&CLZValueAddProSpi::OnRspInquiryStockDayQuotation), 96},
        {"OnRspInquiryHisShareProfit", placeOf(&CLZValueAddProSpi::OnRspInquiryHisShareProfit), 104},
        {"OnRspInquiryHistoryCapital", placeOf(&CLZValueAddProSpi::OnRspInquiryHistoryCapital), 111},
        {"OnRspInquiryHistoryDelivery", placeOf(&CLZValueAddProSpi::OnRspInquiryHistoryDelivery), 112},
        {"OnRspInquiryHistoryFundDetail", placeOf(&CLZValueAddProSpi::OnRspInquiryHistoryFundDetail), 113},
        {"OnRspInquiryHistoryHold", placeOf(&CLZValueAddProSpi::OnRspInquiryHistoryHold), 114},
        {"OnRspInquiryHistoryOrderEX", placeOf(&CLZValueAddProSpi::OnRspInquiryHistoryOrderEX), 115},
        {"OnRspInquiryHistoryTradeEX", placeOf(&CLZValueAddProSpi::OnRspInquiryHistoryTradeEX), 117},
        {"OnRspInquiryBondDayQuotation", placeOf(&CLZValueAddProSpi::OnRspInquiryBondDayQuotation), 129},
        {"OnRtnFundsFlowMarketData", placeOf(&CLZValueAddProSpi::OnRtnFundsFlowMarketData), 132},
        {"OnRspCreditQryInvestor", placeOf(&CLZValueAddProSpi::OnRspCreditQryInvestor), 172},
        {"OnRspCreditQryVATradingAccount", placeOf(&CLZValueAddProSpi::OnRspCreditQryVATradingAccount), 174},
        {"OnRspCreditQryCancelOrder", placeOf(&CLZValueAddProSpi::OnRspCreditQryCancelOrder), 176},
        {"OnRspCreditQryHisShareProfit", placeOf(&CLZValueAddProSpi::OnRspCreditQryHisShareProfit), 202},
        {"OnRspCreditInquiryHistoryCapital", placeOf(&CLZValueAddProSpi::OnRspCreditInquiryHistoryCapital), 203},
        {"OnRspCreditInquiryHistoryDelivery", placeOf(&CLZValueAddProSpi::OnRspCreditInquiryHistoryDelivery), 204},
        {"OnRspCreditInquiryHistoryFundDetail", placeOf(&CLZValueAddProSpi::OnRspCreditInquiryHistoryFundDetail), 205},
        {"OnRspCreditInquiryHistoryHold", placeOf(&CLZValueAddProSpi::OnRspCreditInquiryHistoryHold), 206},
        {"OnRspCreditInquiryHistoryOrderEX", placeOf(&CLZValueAddProSpi::OnRspCreditInquiryHistoryOrderEX), 207},
        {"OnRspCreditInquiryHistoryTradeEX", placeOf(&CLZValueAddProSpi::OnRspCreditInquiryHistoryTradeEX), 208},
        {"OnRspQryCreditHistoryDebtInfo", placeOf(&CLZValueAddProSpi::OnRspQryCreditHistoryDebtInfo), 212},
        {"OnRtnCreditPosition", placeOf(&CLZValueAddProSpi::OnRtnCreditPosition), 213},
        {"OnRtnCreditTradingAccount", placeOf(&CLZValueAddProSpi::OnRtnCreditTradingAccount), 216},
        {"OnRtnCreditInvestorRealTimeCreditInfo", placeOf(&CLZValueAddProSpi::OnRtnCreditInvestorRealTimeCreditInfo), 217},
        {"OnRspQryHKshareEvent", placeOf(&CLZValueAddProSpi::OnRspQryHKshareEvent), 267},
    });
}

} // namespace

// Market-data subscription books: one platform subscription per security key
// serves every party that asked for it. Until the books are in place each
// request is refused with -999 and nothing is counted.

#include "account/UserData.h"

namespace LOZ_SC_Space {

int UserData::ReqSubLev1(QString) { return -999; }
int UserData::ReqSubLev1(QString, char) { return -999; }
int UserData::ReqUnsubLev1(QString) { return -999; }
int UserData::ReqUnsubLev1(QString, char) { return -999; }
int UserData::ReqSubLev1IOPV(QString) { return -999; }
int UserData::ReqSubLev1IOPV(QString, char) { return -999; }
int UserData::ReqUnsubLev1IOPV(QString) { return -999; }
int UserData::ReqUnsubLev1IOPV(QString, char) { return -999; }
int UserData::ReqSubLev1Pos(QString) { return -999; }
int UserData::ReqSubLev1Pos(QString, char) { return -999; }
int UserData::ReqUnsubLev1Pos(QString) { return -999; }
int UserData::ReqUnsubLev1Pos(QString, char) { return -999; }
int UserData::ReqSubEMD(QString) { return -999; }
int UserData::ReqSubEMD(QString, char) { return -999; }
int UserData::ReqUnsubEMD(QString) { return -999; }
int UserData::ReqUnsubEMD(QString, char) { return -999; }
int UserData::SubscribeFundsFlowMarketData(QString, char) { return -999; }
int UserData::UnSubscribeFundsFlowMarketData(QString, char) { return -999; }
int UserData::SubscribeRtnPosition() { return -999; }
int UserData::UnSubscribeRtnPosition() { return -999; }
int UserData::SubscribeRtnTradingAccount() { return -999; }
int UserData::UnSubscribeRtnTradingAccount() { return -999; }
int UserData::SubscribeRtnCreditInvestorRealTimeCreditInfo() { return -999; }
int UserData::UnSubscribeRtnCreditInvestorRealTimeCreditInfo() { return -999; }
int UserData::subscribeLev1MarketData(QString, char) { return -999; }
int UserData::unsubscribeLev1MarketData(QString, char) { return -999; }
int UserData::subscribeLev1SimplifyMarketData(QString, char) { return -999; }
int UserData::unsubscribeLev1SimplifyMarketData(QString, char) { return -999; }
int UserData::subscribeLev1IOPV(QString, char) { return -999; }
int UserData::unsubscribeLev1IOPV(QString, char) { return -999; }
int UserData::subscribeLev1MarketDataPH(QString, char) { return -999; }
int UserData::subscribeSPMarketData(QString, char) { return -999; }
int UserData::unsubscribeSPMarketData(QString, char) { return -999; }
int UserData::subscribeSPSimplifyMarketData(QString, char) { return 0; }
int UserData::unsubscribeSPSimplifyMarketData(QString, char) { return 0; }
int UserData::subscribeEnhancedMarketData(QString, char) { return -999; }
int UserData::unsubscribeEnhancedMarketData(QString, char) { return -999; }

} // namespace LOZ_SC_Space

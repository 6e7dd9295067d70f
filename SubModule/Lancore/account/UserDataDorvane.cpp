// The account store's side of the Dorvane client and of the enhanced
// market-data fronts. Until that hookup is in place the requests are refused
// and the answers are freed unread.

#include "account/UserData.h"

#include "marketdata/DorvaneMDStruct.h"
#include "marketdata/MyDorvaneMDSpi.h"

namespace LOZ_SC_Space {

void UserData::initDorvaneMdApi() {}

int UserData::DorvaneMdReqSubscribeMarketData(const char *, char, unsigned int) { return -2; }
int UserData::DorvaneMdReqSubscribeMarketData(QString) { return -2; }
int UserData::DorvaneMdReqUnSubscribeMarketData(const char *, char, unsigned int) { return -2; }
int UserData::DorvaneMdReqUnSubscribeMarketData(QString) { return -2; }
int UserData::DorvaneReqQryKDataLastSeveralDays(QString, char, int) { return -999; }

void UserData::slot_DorvaneMdApi_OnFrontConncted() {}
void UserData::slot_DorvaneMdApi_OnFrontDisconncted() {}
void UserData::slog_DorvaneMdApi_OnRspUserLogin(int, QString, uint) {}

void UserData::slot_DorvaneMdApi_OnRspSubscribeMarketData(DORVANEMDAPI::DorvaneSpecificInstrumentField *pInstrument,
                                                          int, QString, uint)
{
    delete pInstrument;
}

void UserData::slot_DorvaneMdApi_OnRspUnSubscribeMarketData(
    DORVANEMDAPI::DorvaneSpecificInstrumentField *pInstrument, int, QString, uint)
{
    delete pInstrument;
}

void UserData::slot_DorvaneMdApi_OnRtnDepthMarket(DORVANEMDAPI::DorvaneDepthMarketField *pDepthMarket)
{
    delete pDepthMarket;
}

void UserData::slot_DorvaneMdApi_OnRspQryKData(DORVANEMDAPI::DorvaneRspQryKDataField *pRspQryKData, int, QString,
                                               uint, bool)
{
    freeDorvaneRecord(pRspQryKData);
}

void UserData::UpdateLast5DaysAvrVolumePerMinute(unsigned int) {}

void UserData::slot_EMd_OnFrontConnected(char) {}
void UserData::slot_EMd_OnFrontDisconnected(char, int) {}

} // namespace LOZ_SC_Space

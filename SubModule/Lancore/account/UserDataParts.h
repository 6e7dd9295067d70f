#pragma once
// The steps of the account store that create or use classes built elsewhere:
// the value-added client, the enhanced market-data wrappers, the quote merger
// and the compound-condition service with its engine callback and indicator
// manager. Each step does nothing (and says so once in the log) until its
// class is part of the build; UserDataParts.cpp picks the classes up by
// their headers.

#include <QString>

#include <string>

namespace LOZ_SC_Space {

class UserData;
class ServiceCompCond;
class MyStandardTableModel;
struct MergedMarketDataField;

struct UserDataParts
{
    // Value-added client (LZVAApi with its LZVASpi).
    static void initLZVA(UserData *ud);
    static void releaseLZVA(UserData *ud);
    static void startLZVAInitThread(UserData *ud);
    static void setLZVANodeID(UserData *ud, const QString &nodeID);
    static bool lzvaHasReqingTask(UserData *ud);
    // Enhanced market-data wrappers (KplXUserEMdApi), one per exchange.
    static void initEMD(UserData *ud);
    // Quote merger (MDMerger) on its own thread.
    static void initMDMerger(UserData *ud);
    // Ends the merger's thread once it has freed what was queued for it.
    static void stopMDMerger(UserData *ud);
    static bool mergedMarketData(UserData *ud, const std::string &key, MergedMarketDataField &out);
    // Compound conditions: the engine callback (CompCondSpi), the service
    // (ServiceCompCond) and the indicator manager (IndexCalcManager).
    static void initCompCond(UserData *ud);
    static void deleteCompCond(UserData *ud);
    static MyStandardTableModel *compCondOrderModel(ServiceCompCond *service);
    static MyStandardTableModel *compCondTradeModel(ServiceCompCond *service);
};

} // namespace LOZ_SC_Space

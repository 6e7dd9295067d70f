#pragma once
#include "common/LancoreExport.h"

#include <QSize>
#include <QString>

namespace LOZ_SC_Space {

// Kind of a window the shell opens for an account. The numbers are stored in
// layout files and passed to every desk factory, so they never change.
enum Subwin_Type : int {
    FlashInsert = 0,
    OrderDetail = 1,
    TradeDetail = 2,
    RawPosition = 3,
    Position = 4,
    SelectContract = 5,
    SettingSystem = 6,
    SettingHotkey = 7,
    SettingColumn = 8,
    TransferFund = 9,
    Exercise = 10,
    TimeValue = 11,
    CombStrategy = 12,
    CoveredLock = 13,
    LimitPosAmt = 14,
    PasswordUpdate = 15,
    CombConfirm = 16,
    AccountManager = 17,
    Strategy = 18,
    StrategySetting = 19,
    AddStrategy = 20,
    StrategyAdditionalOrder = 21,
    HistoryOrder = 22,
    HistoryTrade = 23,
    BuySell = 24,
    IntegratedInfo = 25,
    PurchaseRedeem = 26,
    OperationLog = 27,
    BasketAdd = 28,
    BasketSetting = 29,
    BasketTrade = 30,
    CompoundCondition = 31,
    CCModifyIndexParam = 32,
    ScheduledOrder = 33,
    SOModifySubTaskParam = 34,
    GridOrder = 35,
    GridOrderSetting = 36,
    GridOrderAddTask = 37,
    Iceberg = 38,
    IcebergParamSetting = 39,
    TriggerOrder = 40,
    TrigOrdParamSetting = 41,
    AlertInfo = 42,
    OrderAction = 43,
    HistoryCreditDebt = 51,
    HistoryDelivery = 52,
    HistoryCapital = 53,
    HistoryFundDetail = 54,
    HistoryPosition = 55,
    HistoryProfit = 56,
};

// Which host shows a kind.
enum class SubwinHost : int {
    None = 0,      // named, but nothing opens it
    SubWindow = 1, // desk panel in a sub-window of the multi-document area
    Dialog = 2,    // modal floating dialog
};

// One row of the window-kind table. Sizes of -1 stand for the screen: the
// primary screen's width, or its height minus 10.
struct LANCORE_EXPORT SubwinKindInfo
{
    int type = -1;
    SubwinHost host = SubwinHost::None;
    QString title;          // shown in the host's title label; empty: none
    QString moduleName;     // desk library; empty when the content is built in Lancore or absent
    QString factoryName;    // exported factory of that desk
    QSize defaultSize;
    QSize minimumSize;
    QSize maximumSize;      // dialogs: invalid unless the kind has a maximum
    int extraWidth = 0;
    int extraHeight = 0;
    bool mayMaximise = true;
    bool resizable = true;  // dialogs: false for fixed-size dialogs
    bool bordersResize = true; // dialogs: whether dragging the borders resizes
    bool closesOnOk = false;   // dialogs
    bool closesOnCancel = false;
    bool strategyKind = false; // at most one per account across its main windows

    bool isValid() const { return type >= 0; }
    // The size limit with the screen placeholders replaced.
    static QSize resolve(QSize size, QSize primaryScreen);
};

// The window-kind table.
class LANCORE_EXPORT SubwinKinds
{
public:
    // The row of a code; an invalid row for codes outside the table.
    static const SubwinKindInfo &info(int type);
    // 18, 31, 33, 35, 38 and 40.
    static bool isStrategyKind(int type);
};

} // namespace LOZ_SC_Space

#pragma once
#include "common/LancoreExport.h"

#include <QSize>
#include <QString>

namespace LOZ_SC_Space {

// Kind of a window the shell opens for an account. The numbers are stored in
// layout files and passed to every desk factory, so they never change.
enum Subwin_Type : int {
    SWT_FlashInsert = 0,
    SWT_Order = 1,
    SWT_Trade = 2,
    SWT_PositionRaw = 3,
    SWT_Position = 4,
    SWT_SelectContract = 5,
    SWT_SettingSystem = 6,
    SWT_Hotkey = 7,
    SWT_SettingColumn = 8,
    SWT_TransferFund = 9,
    SWT_Exercise = 10,
    SWT_TimeValue = 11,
    SWT_CombStrategy = 12,
    SWT_CoveredLock = 13,
    SWT_PositionLimit = 14,
    SWT_PasswordUpdate = 15,
    SWT_CombConfirm = 16,
    SWT_AccountManager = 17,
    SWT_Strategy = 18,
    SWT_StrategySetting = 19,
    SWT_AddStrategy = 20,
    SWT_StrategyAdditionalOrder = 21,
    SWT_HistoryOrder = 22,
    SWT_HistoryTrade = 23,
    SWT_BuySell = 24,
    SWT_IntegratedInfo = 25,
    SWT_PurchaseRedeem = 26,
    SWT_OperationLog = 27,
    SWT_BasketAdd = 28,
    SWT_BasketSetting = 29,
    SWT_BasketTrade = 30,
    SWT_CompoundCondition = 31,
    SWT_CCModifyIndexParam = 32,
    SWT_ScheduledOrder = 33,
    SWT_SOModifySubTaskParam = 34,
    SWT_GridOrder = 35,
    SWT_GridOrderSetting = 36,
    SWT_GridOrderAddTask = 37,
    SWT_Iceberg = 38,
    SWT_IcebergParamSetting = 39,
    SWT_TriggerOrder = 40,
    SWT_TrigOrdParamSetting = 41,
    SWT_AlertInfo = 42,
    SWT_OrderAction = 43,
    SWT_HistoryCreditDebt = 51,
    SWT_HistoryDelivery = 52,
    SWT_HistoryFund = 53,
    SWT_HistoryFundFlow = 54,
    SWT_HistoryPosition = 55,
    SWT_HistoryProfit = 56,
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

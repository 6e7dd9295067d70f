/*
 * Describes every window kind in one table, with title, plug-in module, factory, sizes and
 * behaviour, and looks rows up by type number. SubwinKinds::info builds the table on first use
 * through buildTable and keeps it for the life of the process. Small builders fill the rows in
 * layers: row sets the common part, and subwin, dialog and nameOnly add what their host needs.
 * Sizes are stored unresolved, with negative values meaning the screen, and resolve turns them
 * into pixels for a given screen.
 */
#include "shell/SubwinType.h"

#include <QHash>

namespace LOZ_SC_Space {

QSize SubwinKindInfo::resolve(QSize size, QSize primaryScreen)
{
    // Each direction is resolved by itself. On a 1920x1080 screen, (-1, -1) becomes 1920x1070 and
    // (360, -1) becomes 360x1070; values of zero or more pass unchanged.
    return QSize(size.width() < 0 ? primaryScreen.width() : size.width(),
                 size.height() < 0 ? primaryScreen.height() - 10 : size.height());
}

namespace {

// Equal to a default-constructed QSize, which also holds -1 in both directions, so the two cannot
// be told apart later.
const QSize kScreen(-1, -1);

// Titles are decoded as UTF-8 because they hold Chinese text; module and factory names must stay
// within Latin-1. Fields not set here keep the defaults of SubwinKindInfo.
SubwinKindInfo row(int type, SubwinHost host, const char *title, const char *module, const char *factory)
{
    SubwinKindInfo k;
    k.type = type;
    k.host = host;
    k.title = QString::fromUtf8(title);
    k.moduleName = QString::fromLatin1(module);
    k.factoryName = QString::fromLatin1(factory);
    return k;
}

SubwinKindInfo subwin(int type, const char *title, const char *module, const char *factory,
                      QSize def, QSize min, QSize max)
{
    SubwinKindInfo k = row(type, SubwinHost::SubWindow, title, module, factory);
    k.defaultSize = def;
    k.minimumSize = min;
    k.maximumSize = max;
    // Taken from the switch in isStrategyKind, so that function must not look the type up through
    // info: the table is still being built at this point.
    k.strategyKind = SubwinKinds::isStrategyKind(type);
    return k;
}

SubwinKindInfo dialog(int type, const char *title, const char *module, const char *factory,
                      QSize initial, QSize min, QSize max, bool resizable, bool ok, bool cancel)
{
    SubwinKindInfo k = row(type, SubwinHost::Dialog, title, module, factory);
    k.defaultSize = initial;
    // A fixed dialog gets its initial size as minimum and maximum too, and the min and max passed
    // in are ignored: PasswordUpdate, with 280x160, is held to exactly that size.
    k.minimumSize = resizable ? min : initial;
    k.maximumSize = resizable ? max : initial;
    k.resizable = resizable;
    k.bordersResize = resizable;
    k.mayMaximise = false;
    k.closesOnOk = ok;
    k.closesOnCancel = cancel;
    return k;
}

SubwinKindInfo nameOnly(int type)
{
    SubwinKindInfo k = row(type, SubwinHost::None, "", "", "");
    k.mayMaximise = false;
    return k;
}

QHash<int, SubwinKindInfo> buildTable()
{
    const char *hist = "ArchiveDesk";
    const char *histF = "CreateISubModuleWid_HistoryRecordWid";
    QHash<int, SubwinKindInfo> t;
    // Stores a copy under the type, so a row must be adjusted before it is added. Adding the same
    // type twice would silently replace the first row.
    auto add = [&t](const SubwinKindInfo &k) { t.insert(k.type, k); };

    // Default, minimum and maximum width are all 360, so only the height can change, from 280 up
    // to the screen's limit.
    SubwinKindInfo flash = subwin(Subwin_Type::FlashInsert, "闪电下单", "EntryDesk", "CreateISubModuleWid_InsertWid",
                                  {360, 480}, {360, 280}, {360, -1});
    flash.extraWidth = 150;
    flash.mayMaximise = false;
    add(flash);
    add(subwin(Subwin_Type::OrderDetail, "委托明细", "WorkingDesk", "CreateISubModuleWid_OrderWid", {1008, 408}, {408, 308}, kScreen));
    add(subwin(Subwin_Type::TradeDetail, "成交明细", "FillsDesk", "CreateISubModuleWid_TradeWid", {1008, 408}, {408, 308}, kScreen));
    add(subwin(Subwin_Type::RawPosition, "", "", "", {1008, 358}, {408, 208}, kScreen));
    add(subwin(Subwin_Type::Position, "持仓明细", "HoldingsDesk", "CreateISubModuleWid_PositionWid", {1008, 358}, {408, 208}, kScreen));
    // The three sizes are the same, and maximising is turned off below, so this window keeps
    // 828x488.
    SubwinKindInfo transfer = subwin(Subwin_Type::TransferFund, "资金划转", "CashDesk", "CreateISubModuleWid_TransferFundWid",
                                     {828, 488}, {828, 488}, {828, 488});
    transfer.mayMaximise = false;
    add(transfer);
    struct NoPanel { int type; QSize def, min, max; bool mayMax; };
    // Sizes stand in the order default, minimum, maximum. Kinds with a maximum in pixels have
    // mayMax false; the two that may fill the screen have it true.
    const NoPanel noPanel[] = {
        {Subwin_Type::Exercise, {958, 508}, {608, 308}, {1008, 908}, false},
        {Subwin_Type::TimeValue, {558, 558}, {508, 488}, {708, 638}, false},
        {Subwin_Type::CombStrategy, {908, 358}, {808, 208}, kScreen, true},
        {Subwin_Type::CoveredLock, {758, 408}, {758, 308}, {858, 808}, false},
        {Subwin_Type::LimitPosAmt, {558, 458}, {508, 408}, {608, 508}, false},
        {Subwin_Type::OperationLog, {808, 508}, {408, 208}, kScreen, true},
    };
    for (const NoPanel &p : noPanel) {
        SubwinKindInfo k = subwin(p.type, "", "", "", p.def, p.min, p.max);
        k.mayMaximise = p.mayMax;
        add(k);
    }
    add(subwin(Subwin_Type::Strategy, "算法交易", "AlgoDesk", "CreateISubModuleWid_StrategyMainWid", {1008, 608}, {508, 508}, kScreen));
    // The history kinds share one module and one factory name, so the factory name doesn't tell
    // them apart; the type does.
    add(subwin(Subwin_Type::HistoryOrder, "历史委托", hist, histF, {808, 508}, {408, 208}, kScreen));
    add(subwin(Subwin_Type::HistoryTrade, "历史成交", hist, histF, {808, 508}, {408, 208}, kScreen));
    add(subwin(Subwin_Type::BuySell, "普通下单", "DealDesk", "CreateISubModuleWid_BuySellWid", {1008, 608}, {408, 408}, kScreen));
    add(subwin(Subwin_Type::IntegratedInfo, "综合查询", "OverviewDesk", "CreateISubModuleWid_IntegratedInfoWid", {1008, 608}, {408, 408}, kScreen));
    add(subwin(Subwin_Type::PurchaseRedeem, "申购赎回", "PrimaryDesk", "CreateISubModuleWid_PurchaseRedeemWid", {1008, 608}, {408, 408}, kScreen));
    add(subwin(Subwin_Type::CompoundCondition, "组合条件单", "RulesDesk", "CreateISubModuleWid_CompoundConditionWid", {1008, 608}, {408, 408}, kScreen));
    add(subwin(Subwin_Type::ScheduledOrder, "定时委托", "TimedDesk", "CreateISubModuleWid_ScheduledOrderWid", {1008, 608}, {408, 408}, kScreen));
    add(subwin(Subwin_Type::GridOrder, "网格交易", "LadderDesk", "CreateISubModuleWid_GridOrderWid", {1008, 608}, {408, 408}, kScreen));
    add(subwin(Subwin_Type::Iceberg, "冰山算法", "ReserveDesk", "CreateISubModuleWid_IcebergWid", {1008, 608}, {808, 508}, kScreen));
    add(subwin(Subwin_Type::TriggerOrder, "条件触发单", "TripDesk", "CreateISubModuleWid_TriggerOrderWid", {1008, 608}, {808, 508}, kScreen));
    add(subwin(Subwin_Type::OrderAction, "撤单明细", "AmendDesk", "CreateISubModuleWid_OrderActionWid", {1008, 408}, {408, 308}, kScreen));
    add(subwin(Subwin_Type::HistoryCreditDebt, "历史两融负债", hist, histF, {808, 508}, {408, 208}, kScreen));
    add(subwin(Subwin_Type::HistoryDelivery, "历史交割单", hist, histF, {808, 508}, {408, 208}, kScreen));
    add(subwin(Subwin_Type::HistoryCapital, "历史资金", hist, histF, {808, 508}, {408, 208}, kScreen));
    add(subwin(Subwin_Type::HistoryFundDetail, "历史资金流水", hist, histF, {808, 508}, {408, 208}, kScreen));
    add(subwin(Subwin_Type::HistoryPosition, "历史持仓", hist, histF, {808, 508}, {408, 208}, kScreen));
    add(subwin(Subwin_Type::HistoryProfit, "历史盈亏", hist, histF, {808, 508}, {408, 208}, kScreen));

    // As the maximum of a resizable dialog this means the screen, as kScreen does. In the fixed
    // rows it is only a filler, since dialog ignores it there.
    const QSize none;
    // The closing three flags of each row are resizable, closes on OK and closes on Cancel, in
    // that order.
    add(dialog(Subwin_Type::SettingSystem, "系统设置", "", "", {850, 540}, {800, 400}, none, true, true, true));
    add(dialog(Subwin_Type::SettingColumn, "表格栏位设定", "", "", {610, 430}, none, none, false, true, true));
    add(dialog(Subwin_Type::PasswordUpdate, "密码修改", "", "", {280, 160}, none, none, false, false, false));
    add(dialog(Subwin_Type::AccountManager, "账号管理", "", "", {500, 380}, none, none, false, false, true));
    // OK leaves this dialog open and only Cancel closes it; GridOrderSetting is set up the same
    // way.
    add(dialog(Subwin_Type::StrategySetting, "算法参数设置", "AlgoDesk", "CreateISubModuleDlg_StrategySettingWid",
               {950, 600}, {800, 400}, none, true, false, true));
    add(dialog(Subwin_Type::AddStrategy, "添加任务", "AlgoDesk", "CreateISubModuleDlg_AddStrategyWid",
               {285, 135}, none, none, false, true, true));
    add(dialog(Subwin_Type::StrategyAdditionalOrder, "一键补单", "AlgoDesk", "CreateISubModuleDlg_StrategyAdditionalOrderWid",
               {280, 190}, none, none, false, true, true));
    add(dialog(Subwin_Type::BasketAdd, "新增篮子", "", "", {245, 105}, none, none, false, true, true));
    add(dialog(Subwin_Type::BasketSetting, "篮子设置", "", "", {826, 400}, none, none, false, true, true));
    add(dialog(Subwin_Type::CCModifyIndexParam, "修改指标参数", "RulesDesk", "CreateISubModuleDlg_CCModifyIndexParamWid",
               {200, 160}, none, none, false, true, true));
    // Resizable within limits in pixels: it starts at 250x250 and stays between 150x200 and
    // 300x350.
    add(dialog(Subwin_Type::SOModifySubTaskParam, "子任务修改参数", "TimedDesk", "CreateISubModuleDlg_SOModifySubTaskParamWid",
               {250, 250}, {150, 200}, {300, 350}, true, true, true));
    add(dialog(Subwin_Type::GridOrderSetting, "网格参数设置", "LadderDesk", "CreateISubModuleDlg_GridOrderSettingWid",
               {900, 600}, {800, 400}, none, true, false, true));
    add(dialog(Subwin_Type::GridOrderAddTask, "添加任务", "LadderDesk", "CreateISubModuleDlg_GridOrder_AddTaskWid",
               {265, 105}, none, none, false, true, true));
    add(dialog(Subwin_Type::IcebergParamSetting, "冰山参数设置", "ReserveDesk", "CreateISubModuleDlg_Iceberg_ParamSettingWid",
               {600, 500}, {300, 300}, none, true, true, true));
    add(dialog(Subwin_Type::TrigOrdParamSetting, "条件参数设置", "TripDesk", "CreateISubModuleDlg_TrigOrd_ParamSettingWid",
               {600, 450}, {300, 300}, none, true, true, true));
    SubwinKindInfo alert = dialog(Subwin_Type::AlertInfo, "公告提示", "", "", {400, 400}, {300, 300}, none, true, true, true);
    // Has to follow the dialog call, which sets bordersResize equal to resizable. Passing
    // resizable as false instead would also pin the minimum and maximum to 400x400.
    alert.bordersResize = false;
    add(alert);

    // These kinds have no host, yet they get rows so that info finds their type rather than
    // returning the invalid entry.
    for (int type : {Subwin_Type::SelectContract, Subwin_Type::SettingHotkey, Subwin_Type::CombConfirm, Subwin_Type::BasketTrade})
        add(nameOnly(type));
    return t;
}

} // namespace

const SubwinKindInfo &SubwinKinds::info(int type)
{
    // Built once, even if several threads ask first at the same time, and never changed
    // afterwards, so the returned references stay valid until the program ends.
    static const QHash<int, SubwinKindInfo> table = buildTable();
    static const SubwinKindInfo invalid;
    auto it = table.constFind(type);
    // An unknown type gives the shared default entry, not a failure, so callers have to check what
    // they receive.
    return it == table.constEnd() ? invalid : it.value();
}

bool SubwinKinds::isStrategyKind(int type)
{
    // A new strategy kind must be listed here as well as in buildTable, or its row will have
    // strategyKind false.
    switch (type) {
    case Subwin_Type::Strategy:
    case Subwin_Type::CompoundCondition:
    case Subwin_Type::ScheduledOrder:
    case Subwin_Type::GridOrder:
    case Subwin_Type::Iceberg:
    case Subwin_Type::TriggerOrder:
        return true;
    default:
        return false;
    }
}

} // namespace LOZ_SC_Space

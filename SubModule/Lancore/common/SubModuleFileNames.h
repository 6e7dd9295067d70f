/*
 * Gives the desks' file names one spelling in code, so that callers share constants instead of
 * repeating literals. Being const at namespace scope, each constant is private to the source that
 * includes it and is ready before that source's own later statics.
 */
#pragma once

#include <QString>

// File names (without extension) of the desks under data/submodule.
// Every deliverable holds its own copy; the values must match the shipped files.

namespace LOZ_SC_Space {

// Each value repeats the part of its constant's name after the underscore. Letter case counts too,
// since file systems may tell "AlgoDesk" from "algodesk".
const QString SubModuleFileName_AlgoDesk = QStringLiteral("AlgoDesk");
const QString SubModuleFileName_EntryDesk = QStringLiteral("EntryDesk");
const QString SubModuleFileName_WorkingDesk = QStringLiteral("WorkingDesk");
const QString SubModuleFileName_FillsDesk = QStringLiteral("FillsDesk");
const QString SubModuleFileName_AmendDesk = QStringLiteral("AmendDesk");
const QString SubModuleFileName_HoldingsDesk = QStringLiteral("HoldingsDesk");
const QString SubModuleFileName_DealDesk = QStringLiteral("DealDesk");
const QString SubModuleFileName_CashDesk = QStringLiteral("CashDesk");
const QString SubModuleFileName_PrimaryDesk = QStringLiteral("PrimaryDesk");
const QString SubModuleFileName_ArchiveDesk = QStringLiteral("ArchiveDesk");
const QString SubModuleFileName_OverviewDesk = QStringLiteral("OverviewDesk");
const QString SubModuleFileName_TicketDesk = QStringLiteral("TicketDesk");
const QString SubModuleFileName_RulesDesk = QStringLiteral("RulesDesk");
const QString SubModuleFileName_TimedDesk = QStringLiteral("TimedDesk");
const QString SubModuleFileName_LadderDesk = QStringLiteral("LadderDesk");
const QString SubModuleFileName_ReserveDesk = QStringLiteral("ReserveDesk");
const QString SubModuleFileName_TripDesk = QStringLiteral("TripDesk");

} // namespace LOZ_SC_Space

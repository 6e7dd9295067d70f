#pragma once
// The stock-option side of the simulated counter: the margin a short takes,
// which position an order moves, what a fill does to the money and the
// position, and the contract, position and account records the option
// library reports. Internal to the simulated broker; every function expects
// the core's lock to be held.

#include "KplSimCoreImpl.h"

#include <map>
#include <string>

namespace kplsim {

// Margin of a short option position opened at price.
inline double optionMargin(const SecurityRef& r, double price, int volume)
{
    return (price + r.strike * 0.12) * volume * r.multiplier;
}

namespace option {

// The position an option order moves: a buy to open or a sell to close
// the long one (rights), a sell to open or a buy to close the short one
// (obligations).
char positionSide(const SimOrder& so);

// Moves money and the position p (the order's side) for a fill of vol at
// amount (price x vol x multiplier) with its fee.
void applyTrade(Funds& f, Position& p, SimOrder& so, const SecurityRef& ref, double amount, double fee, int vol);

// The contract record of a security that is an option.
void fillContract(const SecurityRef& r, MIRUKPL::SPSecurityBody& b);

// The premiums of the day's opens by position ("id_ex" and the side).
std::map<std::string, double> openAmounts(const Core::Impl& d, const AccountState& a);

// A position's record beyond who and what it is about and yesterday's
// holding, at the contract's latest price; openAmount: the premiums of its
// opens of the day.
void fillPosition(const Position& p, const SecState& s, double openAmount, MIRUKPL::SPPositionBody& b);

// The day's premiums of the account record (received and paid, opens and
// closes alike) and its close profit.
void addPremiums(Core::Impl& d, const AccountState& a, MIRUKPL::SPTradingAccountBody& b);

// The risk degree and level of an account record whose margin is filled in.
void setRisk(MIRUKPL::SPTradingAccountBody& b);

} // namespace option
} // namespace kplsim

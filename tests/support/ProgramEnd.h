#pragma once
#include <functional>

namespace lantest {

// Work done once every test of the program has run, while the application
// still exists: what a test program keeps for all its tests (logged-in
// stores and their library threads) ends before the application and the
// libraries' own statics do. Run last-registered first.
void atProgramEnd(std::function<void()> work);

} // namespace lantest

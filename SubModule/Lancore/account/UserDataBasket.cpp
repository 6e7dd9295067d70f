// The basket file: reader and writer of "data/basket/basketlist.csv" and of
// the basket dialogs' imports and exports. Until they are in place nothing is
// read or written.

#include "account/UserData.h"

#include "account/BasketField.h"

namespace LOZ_SC_Space {

void UserData::WriteBasketToFile(int, std::string) {}

void UserData::ReadBasketFromFile(int, std::string, int &, int &, std::string &) {}

void UserData::ReadBasketLine(int, QMap<int, BasketField *> &, const std::string &, int, bool &accepted,
                              std::string &)
{
    accepted = false;
}

} // namespace LOZ_SC_Space

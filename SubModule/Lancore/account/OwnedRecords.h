#pragma once
// Freeing the records that the store's containers own.

#include <QtAlgorithms>

namespace LOZ_SC_Space {

template <class Container>
void freeOwnedValues(Container &c)
{
    qDeleteAll(c);
    c.clear();
}

template <class Outer>
void freeNestedOwnedValues(Outer &outer)
{
    for (auto &inner : outer)
        qDeleteAll(inner);
    outer.clear();
}

} // namespace LOZ_SC_Space

#pragma once
// The exchange's valid price range of a stock order (the price cage), as the
// spot-stock and margin stores both compute it from a security and its
// latest level-1 quote.

#include "MiruLev1Api.h"

namespace LOZ_SC_Space {

// `product` and `priceLimitType` are the security's, `tick` its price tick.
// Returns 0 when no range applies (other products, a closed market, no
// usable price), 1 in the opening call auction, 2 in the closing auction,
// 3 in a volatility break and 4 in continuous trading (or when
// `forceContinuous`); `lower` and `upper` are set for a non-zero result.
int calcValidPriceRange(char product, double tick, int priceLimitType,
                        const MIRULEV1API::CMIRUMkplMarketDataField &md, bool forceContinuous, double &lower,
                        double &upper);

} // namespace LOZ_SC_Space

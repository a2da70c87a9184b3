#pragma once

#include <cstdint>

namespace norvax {

// The order in which the point filters' exchange sort by x leaves list[1..n]: for q = 1..n - 1 and
// k = q + 1..n, list[q] and list[k] swap when X[list[q]] > X[list[k]]. Only a strictly greater x
// swaps, so points of equal x may leave their list order ([a, b, c] with x 2, 2, 1 gives [c, b, a]),
// and hosts see that order. Computed in n log n time (grid/exchange_order.h); without room for that,
// by the exchange sort itself.
void ExchangeSortByX(const double* X, int32_t* list, int32_t n);

}  // namespace norvax

#include "triangulation/exchange_sort.h"

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "grid/exchange_order.h"

namespace norvax {

void ExchangeSortByX(const double* X, int32_t* list, int32_t n) {
    if (n < 2) return;
    try {
        // The sort below is the exchange pass of ExchangeSortOrder on the keys X[list[1..n]]: its
        // X[list[q]] > X[list[k]] is key(k) < key(q), so the order it returns is the one the
        // exchanges leave, ties, NaN and signed zeros included.
        std::vector<double> keys(static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k) keys[static_cast<size_t>(k)] = X[list[k + 1]];
        std::vector<int> order(static_cast<size_t>(n));
        ExchangeSortOrder(keys.data(), n, order.data());
        const std::vector<int32_t> original(list + 1, list + 1 + n);
        for (int32_t t = 0; t < n; ++t) list[t + 1] = original[static_cast<size_t>(order[static_cast<size_t>(t)])];
    } catch (const std::bad_alloc&) {
        // The sort itself needs no room: slow, but the same order.
        for (int32_t q = 1; q < n; ++q)
            for (int32_t k = q + 1; k <= n; ++k)
                if (X[list[q]] > X[list[k]]) std::swap(list[q], list[k]);
    }
}

}  // namespace norvax

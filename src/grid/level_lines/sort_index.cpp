#include "grid/level_lines/sort_index.h"

#include <utility>
#include <vector>

#include "grid/exchange_order.h"

namespace norvax {

void SortIndexByKey(const double* key, int n, int* index, int mode) {
    if (key == nullptr || index == nullptr) return;
    for (int u = 1; u <= n; ++u) index[u] = u;
    if (mode == 1 && n > 1) {
        // The exchange order in n log n steps (exchange_order.h), so that many crossings in one
        // cell cost no more than sorting them.
        std::vector<int> order(static_cast<std::size_t>(n));
        ExchangeSortOrder(key + 1, n, order.data());
        for (int t = 0; t < n; ++t) index[t + 1] = order[t] + 1;
    } else if (mode == 0) {
        // The keys are taken by position, so the exchanges do not depend on the order built so
        // far; no caller sorts this way.
        for (int u = 1; u <= n - 1; ++u)
            for (int v = u; v <= n; ++v)
                if (key[v] > key[u]) std::swap(index[u], index[v]);
    }
}

}  // namespace norvax

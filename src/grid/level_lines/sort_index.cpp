#include "grid/level_lines/sort_index.h"

#include <utility>

namespace norvax {

void SortIndexByKey(const double* key, int n, int* index, int mode) {
    if (key == nullptr || index == nullptr) return;
    for (int u = 1; u <= n; ++u) index[u] = u;
    if (mode != 0 && mode != 1) return;
    for (int u = 1; u <= n - 1; ++u) {
        for (int v = u; v <= n; ++v) {
            const bool exchange = mode == 1 ? key[index[v]] < key[index[u]] : key[v] > key[u];
            if (exchange) std::swap(index[u], index[v]);
        }
    }
}

}  // namespace norvax

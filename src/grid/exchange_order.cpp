#include "grid/exchange_order.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace norvax {

namespace {

// Counts over places 1..n (a Fenwick tree).
class PlaceCounts {
public:
    // Every place counted once, or none.
    void Reset(std::vector<int>& storage, int nIn, bool full) {
        n = nIn;
        storage.assign(static_cast<std::size_t>(n) + 1, 0);
        tree = storage.data();
        if (full)
            for (int i = 1; i <= n; ++i) tree[i] = i & -i;
        top = 1;
        while (top * 2 <= n) top *= 2;
    }
    void Add(int place, int amount) {
        for (int i = place; i <= n; i += i & -i) tree[i] += amount;
    }
    // The count over places 1..place.
    int64_t Prefix(int place) const {
        int64_t sum = 0;
        for (int i = place; i > 0; i -= i & -i) sum += tree[i];
        return sum;
    }
    // The place holding the count's (rank + 1)-th unit, rank counted from 0.
    int Select(int64_t rank) const {
        int place = 0;
        for (int step = top; step > 0; step /= 2) {
            if (place + step <= n && tree[place + step] <= rank) {
                place += step;
                rank -= tree[place];
            }
        }
        return place + 1;
    }

private:
    int* tree = nullptr;
    int n = 0;
    int top = 1;
};

}  // namespace

void OrderTies(int m, const int64_t* smallerAfter, int* order, std::vector<int>& work) {
    if (m <= 2) {
        // The backward replay below, worked out for one and two ties.
        if (m == 1) order[0] = 0;
        if (m == 2) {
            const bool turned = smallerAfter[1] % 2 != 0;
            order[0] = turned ? 1 : 0;
            order[1] = turned ? 0 : 1;
        }
        return;
    }
    // Going backwards: before the last tie came in, the sequence read from its front lay on the
    // free places from `start` on, round the end; the last tie stood at its back, and each smaller
    // item after it moved the front to the back.
    PlaceCounts free;
    free.Reset(work, m, true);
    int64_t start = 0;
    for (int e = m; e >= 1; --e) {
        const int64_t turns = smallerAfter[e - 1] % e;
        const int64_t rank = (start + e - 1 - turns) % e;
        const int place = free.Select(rank);
        order[place - 1] = e - 1;
        free.Add(place, -1);
        if (e > 1) start = rank % (e - 1);
    }
}

void ExchangeSortOrder(const double* keys, int n, int* order) {
    if (n <= 0) return;
    std::vector<int> items;  // the items that take part, in their first order
    items.reserve(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p)
        if (!std::isnan(keys[p])) items.push_back(p);
    const int count = static_cast<int>(items.size());
    // Places among the items, by key; equal keys keep their first order.
    std::vector<int> byKey(static_cast<std::size_t>(count));
    std::iota(byKey.begin(), byKey.end(), 0);
    std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) { return keys[items[a]] < keys[items[b]]; });

    std::vector<int> placedStorage, tieStorage, tieOrder;
    std::vector<int64_t> smallerAfter;
    PlaceCounts smaller;  // places of the items of smaller keys than the current one
    smaller.Reset(placedStorage, count, false);
    std::vector<int> sorted(static_cast<std::size_t>(count));
    for (int g = 0; g < count;) {
        int h = g + 1;
        while (h < count && !(keys[items[byKey[g]]] < keys[items[byKey[h]]])) ++h;
        const int m = h - g;
        smallerAfter.resize(static_cast<std::size_t>(m));
        tieOrder.resize(static_cast<std::size_t>(m));
        for (int e = 0; e < m; ++e) {
            const int from = byKey[g + e];
            const int to = e + 1 < m ? byKey[g + e + 1] : count;
            smallerAfter[e] = smaller.Prefix(to) - smaller.Prefix(from + 1);
        }
        OrderTies(m, smallerAfter.data(), tieOrder.data(), tieStorage);
        for (int t = 0; t < m; ++t) sorted[g + t] = byKey[g + tieOrder[t]];
        for (int e = g; e < h; ++e) smaller.Add(byKey[e] + 1, 1);
        g = h;
    }
    // Items whose key is not a number keep their places; the others fill the rest in order.
    int next = 0;
    for (int p = 0; p < n; ++p) order[p] = std::isnan(keys[p]) ? p : items[sorted[next++]];
}

}  // namespace norvax

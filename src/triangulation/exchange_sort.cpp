#include "triangulation/exchange_sort.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <new>
#include <utility>
#include <vector>

namespace norvax {

// The exchange sort's pass q carries the least x of list[q..n] to q: scanning k upwards it holds
// the current least element at q and, meeting a strictly smaller one, leaves the held one at k.
// So in a pass the elements that are strictly smaller than everything before them (the running
// minima) each move to the place of the next running minimum, and nothing else moves.
//
// An x that is NaN compares false both ways: it is never a running minimum and never swapped, so
// NaN entries keep their places and the others are sorted among themselves as if the NaN entries
// were not there. The order of the other elements is by x; what is left is the order within each
// class of equal x, say v, with the elements below v called s:
// - the elements of value v or below move among themselves as the sort of that sublist does, since
//   larger elements are never running minima before them;
// - in that sublist, label each place v or s. A pass whose first element is v moves it to the place
//   of the first s, the other v's staying, and the s's move among the s places; a pass whose first
//   element is s moves only s's. Either way the labels lose their first s, which is placed.
// - so pass t (one per element below v, before the v's are placed, in their order) finds the v's
//   as in the list with the first t - 1 s's removed: its leading run of v's is the L_t v's that come
//   before the t-th s in the list, and the pass turns that run left by one, its first v moving to
//   its end. Once no s is left the v's are placed in the order they then have.
// L_t grows with t, so the passes amount to: for L = 1, 2, ..., c (c v's), turn the first L v's
// left by the number of s's between the L-th v and the next one (after the c-th, all the rest).
// The counts come from a Fenwick tree over list places filled class by class; each turn costs at
// most L / 2 moves of a double-ended queue.
namespace {

void Ordered(const double* X, int32_t* list, int32_t n) {
    // The places of the elements that take part, and their order by (x, place).
    std::vector<int32_t> place;
    for (int32_t k = 1; k <= n; ++k)
        if (!std::isnan(X[list[k]])) place.push_back(k);
    const int32_t m = static_cast<int32_t>(place.size());
    std::vector<int32_t> byX(static_cast<size_t>(m));
    for (int32_t i = 0; i < m; ++i) byX[static_cast<size_t>(i)] = i;
    auto x = [&](int32_t i) { return X[list[place[static_cast<size_t>(i)]]]; };
    std::stable_sort(byX.begin(), byX.end(), [&](int32_t a, int32_t b) { return x(a) < x(b); });

    // Fenwick tree over the m places: how many elements below the current class lie before a place.
    std::vector<int32_t> tree(static_cast<size_t>(m) + 1, 0);
    auto mark = [&](int32_t i) {
        for (++i; i <= m; i += i & -i) tree[static_cast<size_t>(i)] += 1;
    };
    auto before = [&](int32_t i) {
        int32_t count = 0;
        for (; i > 0; i -= i & -i) count += tree[static_cast<size_t>(i)];
        return count;
    };

    std::vector<int32_t> sorted;
    sorted.reserve(static_cast<size_t>(m));
    std::deque<int32_t> run;
    for (int32_t first = 0; first < m;) {
        int32_t last = first;
        while (last < m && x(byX[static_cast<size_t>(last)]) == x(byX[static_cast<size_t>(first)])) ++last;
        const int32_t c = last - first;
        run.clear();
        for (int32_t L = 1; L <= c; ++L) {
            const int32_t at = byX[static_cast<size_t>(first + L - 1)];
            run.push_back(at);
            const int32_t next = L < c ? byX[static_cast<size_t>(first + L)] : m;
            const int32_t turn = (before(next) - before(at + 1)) % L;
            if (turn <= L - turn) {
                for (int32_t t = 0; t < turn; ++t) {
                    run.push_back(run.front());
                    run.pop_front();
                }
            } else {
                for (int32_t t = 0; t < L - turn; ++t) {
                    run.push_front(run.back());
                    run.pop_back();
                }
            }
        }
        sorted.insert(sorted.end(), run.begin(), run.end());
        for (int32_t k = first; k < last; ++k) mark(byX[static_cast<size_t>(k)]);
        first = last;
    }
    std::vector<int32_t> original(list + 1, list + 1 + n);
    for (int32_t i = 0; i < m; ++i)
        list[place[static_cast<size_t>(i)]] = original[static_cast<size_t>(place[static_cast<size_t>(sorted[static_cast<size_t>(i)])] - 1)];
}

}  // namespace

void ExchangeSortByX(const double* X, int32_t* list, int32_t n) {
    if (n < 2) return;
    try {
        Ordered(X, list, n);
    } catch (const std::bad_alloc&) {
        // The sort itself needs no room: slow, but the same order.
        for (int32_t q = 1; q < n; ++q)
            for (int32_t k = q + 1; k <= n; ++k)
                if (X[list[q]] > X[list[k]]) std::swap(list[q], list[k]);
    }
}

}  // namespace norvax

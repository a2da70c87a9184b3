#pragma once

#include <cstdint>
#include <vector>

// The order that the library's exchange sorts leave, found in n log n steps. Those sorts run, over
// items 0..n-1,
//     for u = 0 .. n-2:  for v = u+1 .. n-1:  if key(item at v) < key(item at u): exchange them
// and which of several items with equal keys ends first depends on the exchanges: it decides, for
// example, which crossing becomes end 1 of a level-line segment. The routines below give exactly
// that order, ties, keys that are not numbers and signed zeros included.
//
// Why they agree with the exchanges. Pass u carries the running minimum of items u.. to the front:
// the items it exchanges are the strict prefix minima of the remaining items, each moving to the
// place of the next one, the last (the first item of the smallest key) to place u. Three facts
// follow.
// - An item whose key is not a number is never smaller than the item it is compared with, nor is
//   anything smaller than it: it never moves, and the passes that start on it change nothing. The
//   other items are sorted among the remaining places as if it were not there.
// - Restricted to the items of keys <= k, every pass acts as the same pass on just those items.
//   So the items of each key k end in the order that the exchange sort of the items of keys <= k
//   gives its largest items.
// - In that sort the items of the largest key k move only when one of them is first: it then moves
//   behind the other items of key k that precede the next smaller item. Reading the items in their
//   first order, their sequence thus grows at the back with each item of key k, and each smaller
//   item read after the first item of key k moves its front item to its back.
// OrderTies replays that rotating sequence backwards, settling the last item's place first, with a
// tree of free places; ExchangeSortOrder counts the smaller items between the ties with a tree over
// the first places.
namespace norvax {

// The order of m tied items (m >= 1), given for each tie e = 0..m-1 the number of smaller items
// after it and before tie e + 1 (after it at all, for the last tie): order[t] receives the tie that
// ends at place t among them. `work` is scratch space, kept between calls to save allocations.
void OrderTies(int m, const int64_t* smallerAfter, int* order, std::vector<int>& work);

// The whole order: order[t] receives the item (0..n-1) that ends at place t when keys[0..n-1] are
// sorted by the exchange pass above.
void ExchangeSortOrder(const double* keys, int n, int* order);

}  // namespace norvax

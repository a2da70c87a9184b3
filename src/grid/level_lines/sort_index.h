#pragma once

namespace norvax {

// Orderings of the 1-based key[1..n] written into index[1..n], by the exchange pass the tracers
// pair their crossings with: index[u] = u, then for u = 1..n-1 and v = u..n, mode 1 exchanges
// index[u] and index[v] when key[index[v]] < key[index[u]] (ascending by key; the exchanges decide
// the order of equal keys, and with it which crossing becomes end 1 of a segment), mode 0 when
// key[v] > key[u] (keys taken by position). Any other mode leaves index[u] = u.
// Counts and indexes are int so that cells with more than 32,767 crossings sort too.
void SortIndexByKey(const double* key, int n, int* index, int mode);

}  // namespace norvax

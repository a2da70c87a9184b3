/*
 * Stores front edges in either of two host layouts or in growing storage of its own, reached
 * through one formula: a base plus k times a step.
 */
#include "triangulation/front_edges.h"

#include <algorithm>

namespace norvax {

FrontEdges FrontEdges::HostInterleaved(int32_t* edges, uint8_t* closed) {
    return FrontEdges(edges, 1, 2, 2, closed, nullptr, nullptr);
}

FrontEdges FrontEdges::HostColumns(int32_t* edges, int32_t column, int32_t* closed) {
    return FrontEdges(edges, column, 2 * static_cast<int64_t>(column), 1, nullptr, closed, nullptr);
}

FrontEdges FrontEdges::Own(OwnFront& own, int32_t edges) {
    FrontEdges front(nullptr, 1, 2, 2, nullptr, nullptr, &own);
    front.Reserve(std::max(edges, 1));
    return front;
}

void FrontEdges::Reserve(int32_t k) {
    // Edge k ends at element 2k + 2, so edge 1 needs 5 elements, and half of that, 2, still covers
    // flag 1.
    const size_t needed = 2 * static_cast<size_t>(k) + 3;
    if (own_->edges.size() < needed) {
        // Doubling keeps the appends of a long run amortised.
        own_->edges.resize(std::max(needed, 2 * own_->edges.size()), 0);
        own_->closed.resize(own_->edges.size() / 2, 0);
    }
    // Resizing can move the storage, so both pointers are fetched again.
    edges_ = own_->edges.data();
    closedBytes_ = own_->closed.data();
}

void FrontEdges::Close(int32_t k) {
    if (closedBytes_ != nullptr)
        closedBytes_[k] = 1;
    else
        closedWords_[k] = 1;
}

void FrontEdges::Put(int32_t k, int32_t start, int32_t end) {
    // Host arrays never grow here; they must already have room for edge k.
    if (own_ != nullptr) Reserve(k);
    edges_[startBase_ + k * step_] = Written(start);
    edges_[endBase_ + k * step_] = Written(end);
}

}  // namespace norvax

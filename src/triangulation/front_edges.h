#pragma once

#include <cstdint>
#include <vector>

#include "triangulation/point_order.h"

// The front of the advancing-front triangulators: directed edges (start, end) numbered from 1, each
// with a closed flag. The hosts keep it in two layouts, and the one-call forms keep their own.
namespace norvax {

// Storage of a front that a call owns for its duration; every closed flag starts cleared.
struct OwnFront {
    std::vector<int32_t> edges;   // interleaved as a host's Tri4 table
    std::vector<uint8_t> closed;  // indexed by edge number
};

// A view of a front's edges and closed flags wherever they are stored. A host's tables cannot be
// measured, so the host sizes them; an own front grows as edges are appended.
class FrontEdges {
public:
    // Host's Tri4 table: edge k starts at element 2k + 1 and ends at 2k + 2; closed flags are bytes.
    static FrontEdges HostInterleaved(int32_t* edges, uint8_t* closed);
    // Host's column-wise table: edge k starts at element column + k and ends at 2 * column + k;
    // closed flags are 32-bit.
    static FrontEdges HostColumns(int32_t* edges, int32_t column, int32_t* closed);
    // A call's own front, in the interleaved layout, with room for `edges` edges to begin with.
    static FrontEdges Own(OwnFront& own, int32_t edges);

    // A run that knows its points by place reads and writes a host's point numbers through `order`.
    void Translate(const PointOrder* order) { order_ = order; }

    int32_t Start(int32_t k) const { return Read(edges_[startBase_ + k * step_]); }
    int32_t End(int32_t k) const { return Read(edges_[endBase_ + k * step_]); }
    // Only the value 1 closes an edge: a host's flag of any other value leaves it open.
    bool IsClosed(int32_t k) const { return closedBytes_ != nullptr ? closedBytes_[k] == 1 : closedWords_[k] == 1; }
    void Close(int32_t k);
    // Writes edge k (its closed flag untouched), growing an own front to hold it.
    void Put(int32_t k, int32_t start, int32_t end);

private:
    FrontEdges(int32_t* edges, int64_t startBase, int64_t endBase, int64_t step, uint8_t* closedBytes,
               int32_t* closedWords, OwnFront* own)
        : edges_(edges), startBase_(startBase), endBase_(endBase), step_(step), closedBytes_(closedBytes),
          closedWords_(closedWords), own_(own) {}
    void Reserve(int32_t k);
    int32_t Read(int32_t v) const { return order_ != nullptr ? order_->PlaceOf(v) : v; }
    int32_t Written(int32_t v) const { return order_ != nullptr ? order_->NumberAt(v) : v; }

    int32_t* edges_;
    int64_t startBase_;
    int64_t endBase_;
    int64_t step_;
    uint8_t* closedBytes_;
    int32_t* closedWords_;
    OwnFront* own_;  // null for a host's tables
    const PointOrder* order_ = nullptr;
};

}  // namespace norvax

#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "triangulation/edge_frame.h"
#include "triangulation/edge_step.h"
#include "triangulation/free_wedge.h"
#include "triangulation/half_plane.h"
#include "triangulation/point_order.h"
#include "triangulation/segment_shadow.h"
#include "triangulation/survey_grid.h"
#include "triangulation/survey_points.h"

// The candidate points of a run filed by grid cell, and the search of the per-edge step over them.
//
// The step chooses, among the candidates that pass its tests, the one of least cost |l - g| + |l -
// h|, the earliest in the form's scan order winning ties: the least (cost, scan position). The
// search visits the cells in rings around the edge's midpoint (the block within ring 1 at once, see
// OpenBlock) and keeps one queue of rings, cells and points, ordered by (key, rank): a ring's or a
// cell's key is a lower bound of the rounded cost of every point it holds and its rank comes before
// any point's, a point's key is its rounded cost (the very expression of the scan) and its rank its
// scan position. A point leaves the queue only when every ring and cell whose key does not exceed
// its cost has been opened, so points leave in increasing (cost, scan position) among all
// candidates, and the first that passes the crossing and overlap tests is the one the scan in scan
// order chooses: the scan keeps the first candidate of least cost among those that pass, since a
// candidate's tests do not depend on the order in which candidates are examined. Cells, rings and
// points that are sure to fail (outside the edge's inner side, outside its free wedge, in the
// shadow of a breakline segment or an edge of the pass, or dearer than every candidate that can
// pass) are passed over: that changes which candidates are tested, never which one passes first.
namespace norvax {

class CandidatePoints {
public:
    // The points numbered scan[0], scan[1], ... in the form's order, each listed once, known by
    // their places in `order`; points with a coordinate that is not finite are left out, since
    // their cost is never below the bound. The coordinates are read by number from `numbered`, as
    // the scan lists them, which for most forms is in order.
    CandidatePoints(const PointOrder& order, const SurveyPoints& numbered, const SurveyGrid& grid,
                    const std::vector<int32_t>& scan);

    // The candidate of least (cost, scan position) on the inner side of edge (g, h) whose cost is
    // below NoCandidateCost and that passes `tests`; 0 when there is none. Candidates known to fail
    // (outside `wedge`, or in the shadow of a segment they are tested against) are passed over.
    int32_t Nearest(const EdgeFrame& edge, double sideMargin, FreeWedge& wedge, const CandidateTests& tests) const;
    // The number of points filed.
    size_t Count() const { return entries_.size(); }

private:
    struct Entry {
        double x, y;
        int32_t point;
        int32_t position;
    };
    struct Queued {
        double key;
        int32_t rank;  // RingRank, CellRank, or a point's scan position
        int32_t id;    // ring number, cell number or entry
    };
    // A search that has seen this many candidates fail looks for a hole around its edge, and from
    // then on casts the shadows of the breakline segments and pass edges that reject its
    // candidates, up to MaxShadows of them.
    static constexpr int32_t EncloseAfter = 24;
    static constexpr size_t MaxShadows = 16;
    // Ranges of up to this many cells are looked at cell by cell, longer ones halved.
    static constexpr int64_t ShortRange = 6;
    static constexpr int32_t RingRank = -2;
    static constexpr int32_t CellRank = -1;
    // The search opens at once the cells within this ring of the midpoint's cell: a wider block
    // costs more in points than it saves in rings.
    static constexpr int32_t BlockReach = 1;
    struct Later {
        bool operator()(const Queued& a, const Queued& b) const {
            return a.key > b.key || (a.key == b.key && a.rank > b.rank);
        }
    };

    void Push(double key, int32_t rank, int32_t id) const {
        queue_.push_back({key, rank, id});
        std::push_heap(queue_.begin(), queue_.end(), Later());
    }
    // Lower bounds of the cost of every point of ring `ring` and beyond, and of cell `cell`.
    double RingBound(const EdgeFrame& edge, int32_t ring) const;
    double CellBound(const EdgeFrame& edge, int32_t cell) const;
    // Queues the cells of ring `ring` around (column, row), and the next ring if the grid has one.
    void OpenRing(const EdgeFrame& edge, int32_t ring, double key) const;
    // Queues the candidates of the cells within ring `reach` at once, and the ring beyond.
    void OpenBlock(const EdgeFrame& edge, int32_t reach, double sideMargin) const;
    // Queues the entries first..end - 1 that lie on the edge's inner side beyond the margin and cost
    // less than NoCandidateCost; with `heap`, keeps the queue a heap.
    void QueueEntries(const EdgeFrame& edge, double sideMargin, int32_t first, int32_t end, bool heap) const;
    // Queues the ring after `ring`, if the grid has one; with `heap`, keeps the queue a heap.
    void QueueRingAfter(const EdgeFrame& edge, int32_t ring, bool heap) const;
    // Queues the cells of columns c0..c1, rows r0..r1 that may hold a candidate, halving the range
    // while the search region may meet it, so that a thin region costs few tests per ring.
    void OpenCells(const EdgeFrame& edge, int32_t c0, int32_t c1, int32_t r0, int32_t r1, double key) const;
    // A box that holds every point filed in columns c0..c1, rows r0..r1: the cells' sides, the
    // border cells reaching out to the extent of the points, widened by the filing slack.
    PlaneBox RangeBox(int32_t c0, int32_t c1, int32_t r0, int32_t r1) const;
    // True when no point of the box can pass: outside the region, or in a shadow.
    bool Hopeless(const PlaneBox& box) const;
    // Casts the shadows of segment s from both ends of the edge.
    void CastShadows(const EdgeFrame& edge, const PlaneSegment& s) const;

    const SurveyGrid* grid_;
    std::vector<int32_t> cellStart_;  // entries of cell c: cellStart_[c] .. cellStart_[c + 1] - 1
    std::vector<Entry> entries_;
    std::vector<PlaneBox> cellBox_;  // the box of the points of each cell
    PlaneBox extent_;                 // the box of all points
    double gridSlack_ = 0.0;          // how far a filed point may lie outside its cell (rounding)
    mutable std::vector<Queued> queue_;
    // The current search: the midpoint's cell; the half-planes that hold every candidate that can
    // pass (the edge's inner side and the free wedge's sides); the shadows cast so far.
    mutable int32_t column_ = 0, row_ = 0;
    mutable HalfPlane planes_[3];
    mutable int planeCount_ = 0;
    mutable std::vector<SegmentShadow> shadows_;
    mutable std::vector<const PlaneSegment*> shadowSegments_;
};

}  // namespace norvax

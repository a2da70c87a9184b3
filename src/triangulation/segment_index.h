#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "triangulation/survey_grid.h"
#include "triangulation/survey_points.h"

// Segments between survey points (breakline segments, front edges) filed by the grid cells their
// boxes cover, so that a candidate's new edges are tested only against segments whose boxes come
// near theirs.
namespace norvax {

// A segment between two points, with its ends' coordinates at hand so that its tests read none by
// point number; `number` is the caller's (a front edge's number). A segment with an end that names
// no point is never tested.
struct PlaneSegment {
    int32_t a = 0;
    int32_t b = 0;
    int32_t number = 0;
    bool named = false;  // both ends name points
    double ax = 0.0, ay = 0.0, bx = 0.0, by = 0.0;

    // Its bounding box; an inverted one, which overlaps nothing, when an end names no point.
    PlaneBox Box() const {
        if (!named) return {HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL};
        return {std::min(ax, bx), std::max(ax, bx), std::min(ay, by), std::max(ay, by)};
    }
};

PlaneSegment MakePlaneSegment(const SurveyPoints& points, int32_t a, int32_t b, int32_t number = 0);

// A candidate's new edge from point v to point l, and its box widened by the separation gap (see
// segment_index.cpp).
struct NewEdge {
    int32_t v, l;
    double vx, vy, lx, ly;
    PlaneBox widened;

    NewEdge(int32_t from, double fromX, double fromY, int32_t to, double toX, double toY);
    // True when the crossing test reports that segment s, of box `box`, crosses this edge. A segment
    // sharing an end with the edge is not tested: the crossing test counts a shared end as a
    // crossing. Inline, since nearly every segment is settled by its box or its ends.
    bool CrossedBy(const PlaneSegment& s, const PlaneBox& box) const {
        if (box.maxX < widened.minX || box.minX > widened.maxX || box.maxY < widened.minY || box.minY > widened.maxY)
            return false;
        if (s.a == v || s.a == l || s.b == v || s.b == l) return false;
        return CrossingTestReports(s);
    }

private:
    bool CrossingTestReports(const PlaneSegment& s) const;
};

// Segments are numbered in the order they are added, from 0 after Clear. The index holds them in
// two generations, the earlier and the later, so that the segments added since the last Turn can
// stay when those before go, without being filed again.
class SegmentIndex {
public:
    explicit SegmentIndex(const SurveyGrid& grid) : grid_(&grid), earlier_(grid), later_(grid) {}

    void Clear();
    void Add(const PlaneSegment& segment);
    // Drops the earlier generation; the segments added since the last Turn (or Clear) become it.
    void Turn();
    // Segments First()..End() - 1 are held.
    int32_t First() const { return earlier_.first; }
    int32_t End() const { return later_.first + later_.Count(); }
    // The first segment of the later generation.
    int32_t LaterFirst() const { return later_.first; }
    const PlaneSegment& Segment(int32_t id) const {
        const Generation& g = id >= later_.first ? later_ : earlier_;
        return g.segments[static_cast<size_t>(id - g.first)];
    }

    // The number of a segment that crosses (g, l) or (h, l) by the crossing test, or -1 when none
    // does. Segments are tried cell by cell, in each cell the latest added first, each once.
    int32_t Crossing(const NewEdge& toG, const NewEdge& toH) const;

private:
    // Segments first, first + 1, ... filed in their cells.
    struct Generation {
        explicit Generation(const SurveyGrid& grid) : lists(grid.Cells()) {}
        int32_t Count() const { return static_cast<int32_t>(segments.size()); }
        void Clear(int32_t from) {
            lists.Clear();
            segments.clear();
            tested.clear();
            first = from;
        }

        CellLists lists;
        std::vector<PlaneSegment> segments;
        // The query that last tested each segment, so that one filed in several cells is tested once.
        mutable std::vector<uint32_t> tested;
        int32_t first = 0;
    };
    const SurveyGrid* grid_;
    // Every segment of a generation is added after every segment of the one before, so a cell's
    // later list and then its earlier list give its segments latest first, as one list would.
    Generation earlier_, later_;
    // Segments whose box is not finite, tested against every new edge.
    std::vector<int32_t> unfiled_;
    mutable uint32_t query_ = 0;
};

}  // namespace norvax

#pragma once

#include <cstdint>
#include <vector>

#include "triangulation/survey_grid.h"
#include "triangulation/survey_points.h"

// Segments between survey points (breakline segments, front edges) filed by the grid cells their
// boxes cover, so that a candidate's new edges are tested only against segments whose boxes come
// near theirs.
namespace norvax {

// A segment between two points with its bounding box; `number` is the caller's (a front edge's
// number). A segment with an end that names no point has an empty box and is never tested.
struct SegmentBox {
    int32_t a = 0;
    int32_t b = 0;
    int32_t number = 0;
    PlaneBox box;
};

SegmentBox MakeSegmentBox(const SurveyPoints& points, int32_t a, int32_t b, int32_t number = 0);

// A candidate's new edge (v, l) and its box widened by the separation gap (see segment_index.cpp).
struct NewEdge {
    int32_t v, l;
    PlaneBox widened;

    NewEdge(const SurveyPoints& points, int32_t from, int32_t to);
    // True when the crossing test reports that segment s crosses this edge. A segment sharing an end
    // with the edge is not tested: the crossing test counts a shared end as a crossing.
    bool CrossedBy(const SurveyPoints& points, const SegmentBox& s) const;
};

class SegmentIndex {
public:
    explicit SegmentIndex(const SurveyGrid& grid) : grid_(&grid), lists_(grid.Cells()) {}

    void Clear();
    void Add(const SegmentBox& segment);
    const std::vector<SegmentBox>& Segments() const { return segments_; }

    // The number (in Segments()) of a segment that crosses (g, l) or (h, l) by the crossing test, or
    // -1 when none does.
    int32_t Crossing(const SurveyPoints& points, const NewEdge& toG, const NewEdge& toH) const;
    bool Crosses(const SurveyPoints& points, const NewEdge& toG, const NewEdge& toH) const {
        return Crossing(points, toG, toH) >= 0;
    }

private:
    const SurveyGrid* grid_;
    CellLists lists_;
    std::vector<SegmentBox> segments_;
    // Segments whose box is not finite, tested against every new edge.
    std::vector<int32_t> unfiled_;
    // The query that last tested each segment, so that one filed in several cells is tested once.
    mutable std::vector<uint32_t> tested_;
    mutable uint32_t query_ = 0;
};

}  // namespace norvax

#pragma once

#include <cstdint>
#include <vector>

#include "triangulation/keyed_lists.h"
#include "triangulation/point_order.h"
#include "triangulation/survey_grid.h"
#include "triangulation/survey_points.h"

// The triangles a run has written, filed by the grid cells their boxes cover, for the test that
// keeps the front from laying a triangle over one already written.
namespace norvax {

// Tag of a triangle record (TriangleTag, a, b, c) in a host's output.
inline constexpr int32_t TriangleTag = 3;

// A triangle by its corners' point numbers and coordinates, turned counterclockwise: 64 bytes, one
// cache line, as the written triangles are kept.
struct TriangleCorners {
    int32_t corner[3];
    double x[3], y[3];

    // The index of corner p, which must be one of the three.
    int IndexOf(int32_t p) const { return corner[0] == p ? 0 : (corner[1] == p ? 1 : 2); }
};

// The same with its box.
struct PlaneTriangle : TriangleCorners {
    PlaneBox box;
};

// The triangle of corners corner[k] at (x[k], y[k]), counterclockwise; false when its corners are
// collinear (it has no inside) or a coordinate is beyond the range where orientations are decided
// exactly.
bool MakePlaneTriangle(const int32_t corner[3], const double x[3], const double y[3], PlaneTriangle& t);
// The triangle (a, b, c) of the points.
bool MakePlaneTriangle(const SurveyPoints& points, int32_t a, int32_t b, int32_t c, PlaneTriangle& t);

// True when the insides of two counterclockwise triangles meet: no line through an edge of either
// leaves the other wholly on its outer side (triangles that only share an edge or a corner, or touch
// along a line, do not meet). Decided exactly.
bool InsidesMeet(const PlaneTriangle& s, const PlaneTriangle& t);
// The test of InsidesMeet once the boxes are known to overlap: true when no edge of either leaves
// the other on its outer side or on its line.
bool NoEdgeSeparates(const TriangleCorners& s, const TriangleCorners& t);

class WrittenTriangles {
public:
    // Point numbers below `directKeys` are looked up directly.
    WrittenTriangles(const SurveyGrid& grid, uint64_t directKeys)
        : grid_(&grid), lists_(grid.Cells()), atCorner_(directKeys) {}

    void Add(const SurveyPoints& points, int32_t a, int32_t b, int32_t c);
    // Room for `triangles` triangles, so that a long run does not move its tables as they grow; a
    // wish only: without the room, the tables grow as triangles come.
    void Reserve(size_t triangles);
    // The triangle records (3, a, b, c) of point numbers in out[1..outCount], filed by place; records
    // of another tag are skipped, and with `within`, the triangles whose boxes do not meet it.
    void AddRecords(const PointOrder& order, const int32_t* out, int32_t outCount, const PlaneBox* within = nullptr);
    // True when the inside of t meets the inside of a written triangle. Triangles with a corner
    // numbered `passedOver` or `alsoPassedOver` are not tested (0 passes over none).
    bool Overlaps(const PlaneTriangle& t, int32_t passedOver = 0, int32_t alsoPassedOver = 0) const;
    // Calls visit(t), t a TriangleCorners, for every written triangle with a corner numbered p.
    template <class Visit>
    void ForEachAt(int32_t p, Visit&& visit) const {
        atCorner_.ForEach(CornerKey(p), [&](int32_t id) { visit(triangles_[static_cast<size_t>(id)]); });
    }

private:
    static uint64_t CornerKey(int32_t p) { return static_cast<uint32_t>(p); }

    const SurveyGrid* grid_;
    CellLists lists_;
    std::vector<TriangleCorners> triangles_;
    // The triangles' boxes, packed apart: the test reads them for every triangle it meets in its
    // cells, and the triangle itself only for the few whose boxes overlap its own.
    std::vector<PlaneBox> boxes_;
    KeyedLists atCorner_;  // the triangles under each of their corners' numbers
    // The query that last tested each triangle, so that one filed in several cells is tested once.
    mutable std::vector<uint32_t> tested_;
    mutable uint32_t query_ = 0;
};

}  // namespace norvax

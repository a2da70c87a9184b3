#include "triangulation/written_triangles.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "triangulation/exact_orientation.h"

namespace norvax {
namespace {

// Coordinates up to this magnitude keep the orientation's products finite. A candidate's corners
// lie within the 1,000,000 cost bound of one another and so far below it, unless all three are
// beyond 2^74, where no two distinct coordinates are that close.
constexpr double ExactRange = 0x1p500;

static_assert(sizeof(TriangleCorners) == 64, "a written triangle fills one cache line");

}  // namespace

bool MakePlaneTriangle(const SurveyPoints& points, int32_t a, int32_t b, int32_t c, PlaneTriangle& t) {
    if (!points.Has(a) || !points.Has(b) || !points.Has(c)) return false;
    const int32_t corner[3] = {a, b, c};
    const double x[3] = {points.X[a], points.X[b], points.X[c]};
    const double y[3] = {points.Y[a], points.Y[b], points.Y[c]};
    return MakePlaneTriangle(corner, x, y, t);
}

bool MakePlaneTriangle(const int32_t corner[3], const double x[3], const double y[3], PlaneTriangle& t) {
    for (int k = 0; k < 3; ++k) {
        t.corner[k] = corner[k];
        t.x[k] = x[k];
        t.y[k] = y[k];
        if (!(std::fabs(t.x[k]) <= ExactRange && std::fabs(t.y[k]) <= ExactRange)) return false;
    }
    const int turn = Orientation(t.x[0], t.y[0], t.x[1], t.y[1], t.x[2], t.y[2]);
    if (turn == 0) return false;
    if (turn < 0) {
        std::swap(t.corner[1], t.corner[2]);
        std::swap(t.x[1], t.x[2]);
        std::swap(t.y[1], t.y[2]);
    }
    t.box = {std::min({t.x[0], t.x[1], t.x[2]}), std::max({t.x[0], t.x[1], t.x[2]}),
             std::min({t.y[0], t.y[1], t.y[2]}), std::max({t.y[0], t.y[1], t.y[2]})};
    return true;
}

namespace {

// True when the line through edge k of s leaves every corner of t on its outer side or on it.
bool EdgeSeparates(const TriangleCorners& s, int k, const TriangleCorners& t) {
    const int n = (k + 1) % 3;
    for (int j = 0; j < 3; ++j)
        if (Orientation(s.x[k], s.y[k], s.x[n], s.y[n], t.x[j], t.y[j]) > 0) return false;
    return true;
}

}  // namespace

// Two convex polygons have disjoint insides exactly when their difference set A - B does not hold
// the origin inside, that is when one of its edges leaves the origin on its outer side or on it;
// the edges of A - B are those of A and those of B turned round, so some edge of A or of B leaves
// the other polygon wholly outside or on its line.
bool InsidesMeet(const PlaneTriangle& s, const PlaneTriangle& t) {
    // Boxes that only touch or lie apart hold insides that cannot meet.
    if (!(s.box.minX < t.box.maxX && t.box.minX < s.box.maxX && s.box.minY < t.box.maxY && t.box.minY < s.box.maxY))
        return false;
    return NoEdgeSeparates(s, t);
}

bool NoEdgeSeparates(const TriangleCorners& s, const TriangleCorners& t) {
    for (int k = 0; k < 3; ++k)
        if (EdgeSeparates(s, k, t) || EdgeSeparates(t, k, s)) return false;
    return true;
}

void WrittenTriangles::Add(const SurveyPoints& points, int32_t a, int32_t b, int32_t c) {
    PlaneTriangle t;
    // A triangle without an inside meets nothing.
    if (!MakePlaneTriangle(points, a, b, c, t)) return;
    const int32_t id = static_cast<int32_t>(triangles_.size());
    triangles_.push_back(t);
    boxes_.push_back(t.box);
    tested_.push_back(0);
    const SurveyGrid::Cover cover = grid_->CoverOf(t.box);
    for (int32_t r = cover.r0; r <= cover.r1; ++r)
        for (int32_t col = cover.c0; col <= cover.c1; ++col) lists_.Add(r * grid_->Columns() + col, id);
    for (int32_t p : t.corner) atCorner_.Add(CornerKey(p), id);
}

void WrittenTriangles::Reserve(size_t triangles) {
    // A triangle of a survey's run covers about four cells.
    constexpr size_t CellsPerTriangle = 4;
    try {
        triangles_.reserve(triangles);
        boxes_.reserve(triangles);
        tested_.reserve(triangles);
        lists_.Reserve(CellsPerTriangle * triangles);
        atCorner_.ReserveDirect(3 * triangles);
    } catch (const std::bad_alloc&) {
        // The tables grow as they go.
    }
}

void WrittenTriangles::AddRecords(const PointOrder& order, const int32_t* out, int32_t outCount,
                                  const PlaneBox* within) {
    const SurveyPoints& points = order.Placed();
    for (int64_t k = 1; k + 3 <= outCount; k += 4) {
        if (out[k] != TriangleTag) continue;
        const int32_t a = order.PlaceOf(out[k + 1]), b = order.PlaceOf(out[k + 2]), c = order.PlaceOf(out[k + 3]);
        if (within != nullptr && points.Has(a) && points.Has(b) && points.Has(c)) {
            const double* X = points.X;
            const double* Y = points.Y;
            if (std::max({X[a], X[b], X[c]}) < within->minX || std::min({X[a], X[b], X[c]}) > within->maxX ||
                std::max({Y[a], Y[b], Y[c]}) < within->minY || std::min({Y[a], Y[b], Y[c]}) > within->maxY)
                continue;
        }
        Add(points, a, b, c);
    }
}

bool WrittenTriangles::Overlaps(const PlaneTriangle& t, int32_t passedOver, int32_t alsoPassedOver) const {
    if (triangles_.empty()) return false;
    // InsidesMeet's first test, on the packed box, comes before the corners: the result is false
    // either way, and most triangles fail it.
    auto meets = [&](int32_t id) {
        const PlaneBox& b = boxes_[static_cast<size_t>(id)];
        if (!(b.minX < t.box.maxX && t.box.minX < b.maxX && b.minY < t.box.maxY && t.box.minY < b.maxY)) return false;
        const TriangleCorners& w = triangles_[static_cast<size_t>(id)];
        for (int32_t corner : w.corner)
            if (corner != 0 && (corner == passedOver || corner == alsoPassedOver)) return false;
        return NoEdgeSeparates(t, w);
    };
    if (++query_ == 0) {
        std::fill(tested_.begin(), tested_.end(), 0);
        query_ = 1;
    }
    const SurveyGrid::Cover cover = grid_->CoverOf(t.box);
    // A large triangle covers more cells than there are triangles: then one look at each is cheaper.
    const int64_t cells = static_cast<int64_t>(cover.c1 - cover.c0 + 1) * (cover.r1 - cover.r0 + 1);
    if (cells > static_cast<int64_t>(triangles_.size())) {
        for (size_t id = 0; id < triangles_.size(); ++id)
            if (meets(static_cast<int32_t>(id))) return true;
        return false;
    }
    bool met = false;
    for (int32_t r = cover.r0; r <= cover.r1 && !met; ++r)
        for (int32_t col = cover.c0; col <= cover.c1 && !met; ++col)
            lists_.ForEach(r * grid_->Columns() + col, [&](int32_t id) {
                if (met || tested_[static_cast<size_t>(id)] == query_) return;
                tested_[static_cast<size_t>(id)] = query_;
                met = meets(id);
            });
    return met;
}

}  // namespace norvax

#pragma once

#include "triangulation/edge_frame.h"
#include "triangulation/half_plane.h"
#include "triangulation/written_triangles.h"

// The part of a front edge's inner side where a candidate's triangle does not overlap any written
// triangle at the edge's two ends: a bound of the per-edge search that changes no choice.
//
// A candidate l on the inner side of edge (g, h) makes the triangle (h, g, l), whose inside near g is
// the open angle between the rays g->h and g->l. A written triangle with corner g whose open angle
// at g meets that angle overlaps the candidate's triangle there. Turning from g->h across the inner
// side, the first such angle a written triangle at g opens starts at one of its rays, g->b: every
// candidate beyond that ray is blocked, or, when the angle already holds the directions next to
// g->h, every candidate. The same holds at h. So the candidates that can pass lie between the two
// rays, and when the rays meet, in the triangle of g, h and their meeting point, whose largest cost
// is the meeting point's. Every test is an exact orientation, so nothing that can pass is cut off.
// This holds for candidates exactly on the inner side, which a side margin above the rounding of s
// guarantees (see SafeSideMargin).
//
// When the rays do not meet, the edge may still face a small hole among the written triangles. The
// trace from h along sides of written triangles, turning at each corner to the first triangle met,
// may come back to g: when the polygon of g, h and the corners passed is simple and clockwise, it
// holds the inner side next to the edge, and a candidate outside it makes a triangle whose inside
// is connected, starts inside the polygon and reaches outside it, so that it meets the polygon's
// boundary away from the edge, on a side of a written triangle, and overlaps that triangle. Every
// candidate that can pass lies in the polygon and costs no more than its dearest corner.
namespace norvax {

// A side margin above this makes every candidate that passes the rounded side test lie exactly on
// the inner side: its cost is below 1,000,000, so s is rounded by less than 0.001.
inline constexpr double SafeSideMargin = 0.001;

class FreeWedge {
public:
    // No bound.
    FreeWedge() = default;
    FreeWedge(const EdgeFrame& edge, const WrittenTriangles& written);

    // Traces the polygon around the edge's inner side (see above) and bounds the cost by it when
    // it closes; for searches that run long, since the trace round an open front finds nothing.
    void Enclose(const EdgeFrame& edge);

    // No candidate can pass.
    bool Closed() const { return closed_; }
    // The triangles at both ends were examined: a candidate that Admits meets none of them.
    bool Examined() const { return written_ != nullptr; }
    // False when a candidate at (x, y), on the inner side, is blocked at g or at h.
    bool Admits(double x, double y) const;
    // At least the rounded cost of every candidate that Admits.
    double CostBound() const { return costBound_; }
    // The half-planes that hold every candidate that Admits, in `planes`; returns their number.
    int HalfPlanes(HalfPlane planes[2]) const;

private:
    void BoundCost(const EdgeFrame& edge);

    const WrittenTriangles* written_ = nullptr;
    bool closed_ = false;
    bool atG_ = false, atH_ = false;  // a ray bounds the wedge at g, at h
    double gx_ = 0, gy_ = 0, bx_ = 0, by_ = 0;  // the ray g -> b
    double hx_ = 0, hy_ = 0, ax_ = 0, ay_ = 0;  // the ray h -> a
    double costBound_ = HUGE_VAL;
};

}  // namespace norvax

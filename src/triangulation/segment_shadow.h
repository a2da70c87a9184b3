#pragma once

#include "triangulation/half_plane.h"
#include "triangulation/survey_grid.h"

// Where a candidate's new edge from a front edge's end P to l is sure to be reported crossing a
// segment (a, b) it is tested against, a breakline segment or an edge of the pass: a region of
// candidates the step rejects, which its search may skip.
//
// The crossing test forms the intersection (X, Y) of the two lines and reports a crossing when it
// lies in both boxes widened by e = 0.0001. When the exact segments P-l and a-b cross properly, the
// exact intersection lies in both boxes, and the rounded one differs from it by at most
// 38 u L A^2 / |det| + 1.01 u A in each axis, u = 2^-53, A the largest coordinate, L the largest
// extent of either segment and det the lines' determinant cross(l - P, b - a): the line constants
// y2 x1 - y1 x2 round by 4.1 u A^2, the determinant by 8.3 u L^2, the numerators by 20.8 u L A^2. With
// |det| >= 4096 u L A^2 / e and A <= 1e10 that stays well below e less the rounding of the bound
// tests, so the test reports the crossing. The candidates for which the segments cross properly,
// beyond the line a-b and strictly inside the angle at P between a and b, and for which |det| is that
// large, form the intersection of four half-planes; a box inside all four is in the shadow.
namespace norvax {

class SegmentShadow {
public:
    // False when P lies on the segment's line, or a coordinate is too large for the bound.
    bool Make(double px, double py, double ax, double ay, double bx, double by);
    bool Covers(const PlaneBox& box) const;

private:
    HalfPlane beyond_, pastA_, beforeB_, determinant_;
    double reach_ = 0.0;   // the largest coordinate of P, a and b
    double extent_ = 0.0;  // the larger extent of the segment a-b
};

}  // namespace norvax

#pragma once

#include <cmath>

// The sign of the orientation of three points of the ground plane, decided exactly: the overlap
// test of the advancing front must never call two triangles overlapping that only touch, nor miss
// an overlap, however thin.
namespace norvax {

// The exact sign of (ax - cx)(by - cy) - (ay - cy)(bx - cx), with every difference and product
// split into exact parts: the slow stage, for the few triples the rounded determinant cannot decide.
int ExactOrientation(double ax, double ay, double bx, double by, double cx, double cy);

// +1 when (a, b, c) turn counterclockwise with x east and y north, -1 clockwise, 0 collinear.
// Exact for finite coordinates whose pairwise products neither overflow nor fall below 2^-969.
inline int Orientation(double ax, double ay, double bx, double by, double cx, double cy) {
    // A rounded difference has the exact difference's sign, and so a product of two of them the
    // exact product's: when the two products differ in sign, or one is 0, the rounded determinant
    // has the exact sign already. Otherwise a rounded determinant farther from 0 than
    // (3 + 16 * 2^-53) * 2^-53 times the sum of the products' magnitudes has it too (the first error
    // bound of Shewchuk's orientation test).
    constexpr double FilterBound = (3.0 + 16.0 * 0x1p-53) * 0x1p-53;
    const double detLeft = (ax - cx) * (by - cy);
    const double detRight = (ay - cy) * (bx - cx);
    const double det = detLeft - detRight;
    double detSum = 0.0;
    if (detLeft > 0.0) {
        if (detRight <= 0.0) return det > 0.0 ? 1 : (det < 0.0 ? -1 : 0);
        detSum = detLeft + detRight;
    } else if (detLeft < 0.0) {
        if (detRight >= 0.0) return det > 0.0 ? 1 : (det < 0.0 ? -1 : 0);
        detSum = -detLeft - detRight;
    } else {
        return det > 0.0 ? 1 : (det < 0.0 ? -1 : 0);
    }
    if (std::fabs(det) >= FilterBound * detSum) return det > 0.0 ? 1 : -1;
    return ExactOrientation(ax, ay, bx, by, cx, cy);
}

}  // namespace norvax

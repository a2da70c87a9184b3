#pragma once

#include <algorithm>
#include <cmath>

#include "triangulation/survey_grid.h"

namespace norvax {

// The linear form cross(D, X - P) = dx (y - py) - dy (x - px) of the points X, whose sign tells on
// which side of the line from P in direction D a point lies (positive on the left).
struct HalfPlane {
    double px, py, dx, dy;

    // Bounds of the exact form over a box, certain even when D is a rounded difference: the form is
    // linear, so its extremes lie at the corners picked by the signs of D.
    double Highest(const PlaneBox& b) const {
        return At(dy < 0.0 ? b.maxX : b.minX, dx > 0.0 ? b.maxY : b.minY) + Rounding(b);
    }
    double Lowest(const PlaneBox& b) const {
        return At(dy < 0.0 ? b.minX : b.maxX, dx > 0.0 ? b.minY : b.maxY) - Rounding(b);
    }
    // True when the whole box lies on the right, so far that the form computed for any of its points
    // is negative too.
    bool Excludes(const PlaneBox& b) const {
        const double highest = At(dy < 0.0 ? b.maxX : b.minX, dx > 0.0 ? b.maxY : b.minY);
        return highest < 0.0 && highest + 2.0 * Rounding(b) < 0.0;
    }

private:
    double At(double x, double y) const { return dx * (y - py) - dy * (x - px); }
    // Each difference, product and the final subtraction round by one unit of 2^-53, and D's
    // components by one more: about 4 units of the two products' magnitudes; this is twice that.
    double Rounding(const PlaneBox& b) const {
        const double farX = std::max(std::fabs(b.minX - px), std::fabs(b.maxX - px));
        const double farY = std::max(std::fabs(b.minY - py), std::fabs(b.maxY - py));
        return 8.0 * 0x1p-53 * (std::fabs(dx) * farY + std::fabs(dy) * farX);
    }
};

}  // namespace norvax

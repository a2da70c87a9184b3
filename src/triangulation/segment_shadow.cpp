#include "triangulation/segment_shadow.h"

#include <algorithm>
#include <cmath>

#include "triangulation/exact_orientation.h"

namespace norvax {
namespace {

// The crossing test's tolerance, and the bounds of the argument above.
constexpr double CrossingTolerance = 0.0001;
constexpr double LargestCoordinate = 1e10;
constexpr double DeterminantFactor = 4096.0 * 0x1p-53 / CrossingTolerance;

}  // namespace

bool SegmentShadow::Make(double px, double py, double ax, double ay, double bx, double by) {
    const int turn = Orientation(px, py, ax, ay, bx, by);
    if (turn == 0) return false;
    reach_ = std::max({std::fabs(px), std::fabs(py), std::fabs(ax), std::fabs(ay), std::fabs(bx), std::fabs(by)});
    if (!(reach_ <= LargestCoordinate)) return false;
    const double t = turn;
    // Beyond the line a-b, on the side away from P: turn * orient(a, b, l) < 0.
    beyond_ = {ax, ay, -t * (bx - ax), -t * (by - ay)};
    // Strictly inside the angle at P: turn * orient(P, a, l) > 0 and turn * orient(P, b, l) < 0.
    pastA_ = {px, py, t * (ax - px), t * (ay - py)};
    beforeB_ = {px, py, -t * (bx - px), -t * (by - py)};
    // turn * cross(l - P, b - a) = cross(-turn (b - a), l - P), which is the determinant's magnitude there.
    determinant_ = {px, py, -t * (bx - ax), -t * (by - ay)};
    extent_ = std::max(std::fabs(bx - ax), std::fabs(by - ay));
    return true;
}

bool SegmentShadow::Covers(const PlaneBox& box) const {
    // The four conditions are pure and the answer is their conjunction: the half-planes first, which
    // most boxes fail at once, and the bound of the determinant, dearer, last.
    if (!(beyond_.Lowest(box) > 0.0 && pastA_.Lowest(box) > 0.0 && beforeB_.Lowest(box) > 0.0)) return false;
    const double reach =
        std::max({reach_, std::fabs(box.minX), std::fabs(box.maxX), std::fabs(box.minY), std::fabs(box.maxY)});
    if (!(reach <= LargestCoordinate)) return false;
    const double px = determinant_.px, py = determinant_.py;
    const double extent = std::max({extent_, std::fabs(box.minX - px), std::fabs(box.maxX - px),
                                    std::fabs(box.minY - py), std::fabs(box.maxY - py)});
    // The bound itself rounds by a few units: it is raised by a share far above that.
    const double needed = DeterminantFactor * extent * reach * reach * (1.0 + 1e-9);
    return determinant_.Lowest(box) > needed;
}

}  // namespace norvax

#include "earthwork/nearest_vertex.h"

#include <algorithm>
#include <cmath>

namespace norvax {
namespace {

// Starting best squared distance (as a float 499999997952.0); a search that ends on it found no
// vertex, and no vertex at this squared distance or beyond is ever taken.
constexpr float NoVertexYet = 5e11f;
// A vertex closer than this (squared) is taken at once: on densified outlines it is as good as
// the nearest and saves the rest of the loop.
constexpr float CloseEnough = 1.0f;
// A vertex is passed over only when it lies beyond the bound by this factor: its squared distance
// then rounds to a float above the bound (see Find).
constexpr double PassOverMargin = 1.0 + 1e-6;
// The runs gathered for the points after this one reach this factor beyond the limit's distance.
constexpr double GatherFactor = 1.1;
// Runs gathered at most: on a curved outline many short runs lie within that reach, and measuring
// them all at every point would cost more than the tree. Gathering then pauses for some points.
constexpr size_t GatheredRuns = 32;
constexpr int GatherPause = 64;
// Rounding of the distance moved since the runs were gathered, and of the reach they were
// gathered to, each covered many times over.
constexpr double MovedMargin = 1.0 + 1e-12;
constexpr double ReachMargin = 1.0 - 1e-12;

}  // namespace

BasicNearestVertex<double> NearestRimVertex(double x, double y, const double* X, const double* Y, int last) {
    BasicNearestVertex<double> nearest{0, RimSearchStart};
    for (int j = 1; j <= last; ++j) {
        const double d = PlanDistance(x, y, X[j], Y[j]);
        if (d < nearest.distance) nearest = {j, d};
    }
    return nearest;
}

NearestVertexSearch::NearestVertexSearch(const double* XIn, const double* YIn, int m)
    : X(XIn), Y(YIn), vertices(XIn, YIn, 1, m - 1) {}

float NearestVertexSearch::SquaredDistance(float x, float y, int j) const {
    const double dx = x - X[j];
    const double dy = y - Y[j];
    return static_cast<float>(dx * dx + dy * dy);
}

template <typename Bound, typename Measure>
void NearestVertexSearch::Gather(float x, float y, const Bound& bound, const Measure& measure) {
    const bool gathering = pause == 0;
    if (pause > 0) --pause;
    bool full = false;
    const auto gatherBound = [&] {
        full = full || walked.size() >= GatheredRuns;
        return gathering && !full ? bound() * (GatherFactor * GatherFactor) : bound();
    };
    walked.clear();
    vertices.VisitNear(x, y, bound, gatherBound, measure, walked);
    gathered = gathering && !full;
    if (!gathered) {
        if (gathering) pause = GatherPause;
        return;
    }
    gatheredX = x, gatheredY = y;
    gatheredReach = std::sqrt(bound() * (GatherFactor * GatherFactor) / PassOverMargin) * ReachMargin;
    nearRuns.clear();
    for (const VertexRuns::NearRun& run : walked)
        nearRuns.push_back({run.run, std::sqrt(run.lowest / PassOverMargin) * ReachMargin});
    std::sort(nearRuns.begin(), nearRuns.end(),
              [](const GatheredRun& a, const GatheredRun& b) { return a.beyond < b.beyond; });
}

// The scan in index order answers the lowest-index vertex whose squared distance is below
// CloseEnough when there is one, and otherwise the lowest-index vertex of the least squared
// distance below NoVertexYet: the early stop returns the first such vertex, and a vertex replaces
// the best only when strictly nearer. Both answers are orders of (squared distance, index) over
// sets, so they do not depend on the order in which the vertices are measured, only on every
// vertex that could belong to them being measured, with the scan's own float squared distance.
//
// The search passes over a vertex only when a lower bound of its squared distance, computed in
// double, exceeds the limit (the best squared distance so far, NoVertexYet at first, or
// CloseEnough while it is below that) times PassOverMargin. VertexRuns makes each lower bound at
// most the true squared distance times 1 + 2^-49; the scan's float squared distance is at least
// the true one times (1 - 2^-24)(1 - 2^-53)^4. So every vertex passed over has a float squared
// distance above the limit: it is neither below CloseEnough nor at or below the best, and takes
// no part in either answer.
//
// The runs gathered at an earlier point p0 hold every vertex within `gatheredReach` of p0, and
// the vertices of each lie farther than its `beyond` from p0. At a point d from p0 a vertex
// farther than D from p0 lies farther than D - d; when that exceeds the limit's root times
// PassOverMargin, the vertex is passed over by the argument above: all those of the runs not
// gathered once gatheredReach - d does, and those of a gathered run once its `beyond` - d does.
// Vertices left out of the runs have infinite or not-a-number distances, which the scan never
// takes either; a point with a coordinate that is not finite has such distances to every vertex.
NearestVertex NearestVertexSearch::Find(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return NearestVertex{};
    float best = NoVertexYet;
    int nearest = 0;
    int closest = 0;  // lowest index below CloseEnough; 0: none yet
    float closestSquared = 0.0f;
    const auto measure = [&](const VertexRuns::Vertex& v) {
        const float d2 = SquaredDistance(x, y, v.index);
        if (d2 < CloseEnough) {
            if (closest == 0 || v.index < closest) closest = v.index, closestSquared = d2;
        } else if (d2 < best || (d2 == best && v.index < nearest)) {
            best = d2;
            nearest = v.index;
        }
    };
    const auto bound = [&] {
        return static_cast<double>(closest != 0 ? CloseEnough : std::max(best, CloseEnough)) * PassOverMargin;
    };
    // Whether everything farther than `reach` from p0 is passed over here, d away from it.
    const auto passedOver = [&bound](double reach, double d) {
        const double clear = reach - d;
        return clear > 0.0 && clear * clear > bound();
    };
    bool decided = false;
    if (gathered) {
        const double dx = x - gatheredX, dy = y - gatheredY;
        const double moved = std::sqrt(dx * dx + dy * dy) * MovedMargin;
        // Nearest first: once one is passed over, so are those after it.
        for (const GatheredRun& run : nearRuns) {
            if (passedOver(run.beyond, moved)) break;
            vertices.VisitRun(run.run, x, y, bound, measure);
        }
        decided = passedOver(gatheredReach, moved);
    }
    if (!decided) Gather(x, y, bound, measure);
    if (closest != 0) return NearestVertex{closest, std::sqrt(closestSquared)};
    if (nearest == 0) return NearestVertex{};
    return NearestVertex{nearest, std::sqrt(best)};
}

}  // namespace norvax

#include "earthwork/nearest_vertex.h"

#include <algorithm>

namespace norvax {
namespace {

// Starting best squared distance (as a float 499999997952.0); a search that ends on it found no
// vertex, and no vertex at this squared distance or beyond is ever taken.
constexpr float NoVertexYet = 5e11f;
// A vertex closer than this (squared) is taken at once: on densified outlines it is as good as
// the nearest and saves the rest of the loop.
constexpr float CloseEnough = 1.0f;
// Vertices per run of the bounding boxes.
constexpr int RunLength = 32;
// A run is passed over only when its box lies beyond the bound by this factor: every squared
// distance in it then rounds to a float above the bound, whatever the rounding of the double
// arithmetic (relative errors near 1e-15) and of the float (1.2e-7).
constexpr double PassOverMargin = 1.0 + 1e-6;

double Gap(double v, double lo, double hi) { return std::max({0.0, lo - v, v - hi}); }

}  // namespace

BasicNearestVertex<double> NearestRimVertex(double x, double y, const double* X, const double* Y, int last) {
    BasicNearestVertex<double> nearest{0, RimSearchStart};
    for (int j = 1; j <= last; ++j) {
        const double d = PlanDistance(x, y, X[j], Y[j]);
        if (d < nearest.distance) nearest = {j, d};
    }
    return nearest;
}

NearestVertexSearch::NearestVertexSearch(const double* XIn, const double* YIn, int m) : X(XIn), Y(YIn) {
    for (int first = 1; first <= m - 1; first += RunLength) {
        Run run{first, std::min(first + RunLength - 1, m - 1), X[first], X[first], Y[first], Y[first]};
        for (int j = run.first + 1; j <= run.last; ++j) {
            run.minX = std::min(run.minX, X[j]);
            run.maxX = std::max(run.maxX, X[j]);
            run.minY = std::min(run.minY, Y[j]);
            run.maxY = std::max(run.maxY, Y[j]);
        }
        runs.push_back(run);
    }
}

float NearestVertexSearch::SquaredDistance(float x, float y, int j) const {
    const double dx = x - X[j];
    const double dy = y - Y[j];
    return static_cast<float>(dx * dx + dy * dy);
}

NearestVertex NearestVertexSearch::Find(float x, float y) {
    // The nearest vertex is no farther than the last one found, and a vertex within 1 unit lies
    // within the bound 1: a run beyond max(that distance, 1) holds neither the nearest vertex nor
    // one that ends the search. Without a last vertex the bound is the start, beyond which no
    // vertex is taken (so also when that distance is not a number).
    float bound = NoVertexYet;
    if (lastFound != 0) bound = std::min(bound, std::max(SquaredDistance(x, y, lastFound), CloseEnough));
    const double passOverBeyond = bound * PassOverMargin;

    float best = NoVertexYet;
    NearestVertex nearest;
    for (const Run& run : runs) {
        const double gx = Gap(x, run.minX, run.maxX);
        const double gy = Gap(y, run.minY, run.maxY);
        if (gx * gx + gy * gy > passOverBeyond) continue;
        for (int j = run.first; j <= run.last; ++j) {
            const float d2 = SquaredDistance(x, y, j);
            if (d2 < CloseEnough) {
                lastFound = j;
                return NearestVertex{j, std::sqrt(d2)};
            }
            if (d2 < best) {
                best = d2;
                nearest.index = j;
            }
        }
    }
    if (best == NoVertexYet) return NearestVertex{};
    lastFound = nearest.index;
    nearest.distance = std::sqrt(best);
    return nearest;
}

}  // namespace norvax

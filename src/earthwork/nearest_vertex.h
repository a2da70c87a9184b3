#pragma once

#include <cmath>
#include <vector>

#include "earthwork/vertex_runs.h"

namespace norvax {

// Plan distance from a point to an outline vertex, computed in double from the (widened)
// coordinates and rounded to Real: a float for a point of the list.
template <typename Real>
Real PlanDistance(Real x, Real y, double vx, double vy) {
    const double dx = x - vx;
    const double dy = y - vy;
    return static_cast<Real>(std::sqrt(dx * dx + dy * dy));
}

template <typename Real>
struct BasicNearestVertex {
    int index = 0;  // 0: no vertex found
    Real distance = 0;
};
using NearestVertex = BasicNearestVertex<float>;

// Starting nearest distance of the searches in double precision; a vertex this far or farther
// is never taken.
inline constexpr double RimSearchStart = 1.0e9;

// Nearest rim vertex among j = 1..last by plan distances in double precision, starting from
// RimSearchStart: a vertex is taken only when strictly nearer (of equal distances the first
// wins), with no early stop. No vertex taken: index 0 and the distance RimSearchStart.
BasicNearestVertex<double> NearestRimVertex(double x, double y, const double* X, const double* Y, int last);

// Nearest-vertex search of the slope operations over the outline X, Y[1..m]: the vertex nearest
// to (x, y) among j = 1..m - 1 (vertex m repeats vertex 1), by squared distances rounded to
// floats, starting from 5e11. Of equal distances the lower index wins; the first vertex closer
// than 1 unit ends the search even when a later one is closer. No vertex within the start: index
// 0. The distance is the square root of the best squared distance.
//
// One search per call and per thread: it holds the outline's vertices as runs in a tree of boxes
// (VertexRuns), and the runs near the last point searched, which decide the points a few steps
// on without the tree. The answer is always the one of the vertex-by-vertex scan in index order
// (the argument above Find).
class NearestVertexSearch {
public:
    NearestVertexSearch(const double* X, const double* Y, int m);

    NearestVertex Find(float x, float y);
    // As Find, so that a search can stand where a shape expects findNearest(x, y).
    NearestVertex operator()(float x, float y) { return Find(x, y); }

private:
    // A run gathered at (gatheredX, gatheredY), all of whose vertices lie farther than `beyond`
    // from there.
    struct GatheredRun {
        int run;
        double beyond;
    };

    float SquaredDistance(float x, float y, int j) const;
    // The walk over the tree, which also gathers the runs near (x, y) for the points after it.
    template <typename Bound, typename Measure>
    void Gather(float x, float y, const Bound& bound, const Measure& measure);

    const double* X;
    const double* Y;
    VertexRuns vertices;
    // Once gathered, the runs near (gatheredX, gatheredY), nearest first: every vertex of the
    // others lies farther than gatheredReach from there.
    bool gathered = false;
    std::vector<GatheredRun> nearRuns;
    double gatheredX = 0.0, gatheredY = 0.0;
    double gatheredReach = 0.0;
    // Points still to search without gathering, after gathering found too many runs.
    int pause = 0;
    std::vector<VertexRuns::NearRun> walked;  // the runs a walk takes in
};

}  // namespace norvax

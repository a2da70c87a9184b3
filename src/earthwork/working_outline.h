#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

// The outlines that the grid drivers hand to an operation: the host's outline densified along its
// edges, since the operations measure slope distances to vertices, not to edges.
namespace norvax {

// A 1-based outline X, Y, Z[1..Count()] that grows as vertices are added (element 0 is present and
// never read), so no outline is too long for it.
struct WorkingOutline {
    std::vector<double> X{0.0};
    std::vector<double> Y{0.0};
    std::vector<double> Z{0.0};

    int Count() const { return static_cast<int>(X.size()) - 1; }
    void Add(double x, double y, double z) {
        X.push_back(x);
        Y.push_back(y);
        Z.push_back(z);
    }
};

// How an edge is split.
struct OutlineSpacing {
    // Shortest part of an edge; an edge shorter than this stays whole.
    double spacing = 0.0;
    // true: each edge is followed by its end vertex (so inner corners occur twice) and no closing
    // vertex follows; false: the parts of every edge, then vertex n once.
    bool endVertexPerEdge = false;
    // With a height function: a part vertex where it answers below MissingCornerThreshold (outside
    // the usable cells) takes the height along its edge instead, which reads Z. End vertices keep
    // the function's answer.
    bool edgeHeightOffTerrain = false;
};

// Height of a vertex of the densified outline at (x, y).
using VertexHeight = std::function<double(double x, double y)>;

// Appends the densified X, Y[1..n] to `out`: edge i = 1..n - 1 gives k = trunc(L / spacing) parts
// (fewer than 1 counts as 1) and the vertices j = 0..k - 1 at X[i] + (j * dx) / k, Y[i] + (j * dy) / k,
// then the end vertex as `spacing` says. With `heightAt` every vertex takes heightAt(x, y) (but see
// edgeHeightOffTerrain); without it the heights run along each edge, Z[i] + (j * dz) / k, and the
// end vertices keep their own Z. Z may be null when it is not read.
// Every vertex of X, Y stays in the result. Returns false, having added nothing, when the result
// would hold more than maxVertices vertices (or more than an int counts).
bool DensifyOutline(const double* X, const double* Y, const double* Z, int n, const OutlineSpacing& spacing,
                    const VertexHeight& heightAt, WorkingOutline& out,
                    int64_t maxVertices = std::numeric_limits<int>::max());

// The most vertices the drivers densify an outline into for a grid of nx x ny nodes. The work of a
// pass grows with the outline's vertices as with the grid's nodes, so an outline far longer than
// anything the grid can show (one edge of 1e8 m over a 3 x 3 grid of 1 m) is refused rather than
// densified into hundreds of millions of vertices: an outline that winds through every cell of
// the grid several times, or any of up to 4 million vertices, still fits.
int64_t DensifiedVertexLimit(int nx, int ny);

}  // namespace norvax

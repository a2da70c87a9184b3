#include "earthwork/working_outline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "grid/heights.h"

namespace norvax {
namespace {

// Parts of one edge: trunc(length / spacing), at least 1 (also for a length or spacing that is not
// a number), or -1 when the count passes what an int holds.
int64_t EdgeParts(double length, double spacing) {
    const double parts = std::trunc(length / spacing);
    if (!(parts >= 1.0)) return 1;
    if (parts > static_cast<double>(std::numeric_limits<int>::max())) return -1;
    return static_cast<int64_t>(parts);
}

double EdgeLength(const double* X, const double* Y, int i) {
    const double dx = X[i + 1] - X[i];
    const double dy = Y[i + 1] - Y[i];
    return std::sqrt(dx * dx + dy * dy);
}

// DensifiedVertexLimit: any outline of up to this many vertices, and this many per grid node.
constexpr int64_t DensifiedVerticesAlways = int64_t{1} << 22;
constexpr int64_t DensifiedVerticesPerNode = 16;

}  // namespace

int64_t DensifiedVertexLimit(int nx, int ny) {
    const int64_t nodes = int64_t{std::max(nx, 0)} * int64_t{std::max(ny, 0)};
    return std::max(DensifiedVerticesAlways, DensifiedVerticesPerNode * nodes);
}

bool DensifyOutline(const double* X, const double* Y, const double* Z, int n, const OutlineSpacing& spacing,
                    const VertexHeight& heightAt, WorkingOutline& out, int64_t maxVertices) {
    if (n < 1) return true;
    // Count first, so that an outline too long to number leaves `out` as it was.
    int64_t total = out.Count() + (spacing.endVertexPerEdge ? 0 : 1);
    for (int i = 1; i <= n - 1; ++i) {
        const int64_t k = EdgeParts(EdgeLength(X, Y, i), spacing.spacing);
        if (k < 0) return false;
        total += k + (spacing.endVertexPerEdge ? 1 : 0);
        if (total > std::numeric_limits<int>::max() || total > maxVertices) return false;
    }
    out.X.reserve(static_cast<size_t>(total) + 1);
    out.Y.reserve(static_cast<size_t>(total) + 1);
    out.Z.reserve(static_cast<size_t>(total) + 1);

    // Z is read only where heights may run along the edges.
    const bool readsZ = !heightAt || spacing.edgeHeightOffTerrain;
    auto addEnd = [&](double x, double y, double own) { out.Add(x, y, heightAt ? heightAt(x, y) : own); };
    auto addPart = [&](double x, double y, double alongEdge) {
        if (!heightAt) return out.Add(x, y, alongEdge);
        const double terrain = heightAt(x, y);
        out.Add(x, y, spacing.edgeHeightOffTerrain && terrain < MissingCornerThreshold ? alongEdge : terrain);
    };
    for (int i = 1; i <= n - 1; ++i) {
        const double dx = X[i + 1] - X[i];
        const double dy = Y[i + 1] - Y[i];
        const int k = static_cast<int>(EdgeParts(EdgeLength(X, Y, i), spacing.spacing));
        const double z = readsZ ? Z[i] : 0.0;
        const double dz = readsZ ? Z[i + 1] - Z[i] : 0.0;
        for (int j = 0; j < k; ++j) addPart(X[i] + (j * dx) / k, Y[i] + (j * dy) / k, z + (j * dz) / k);
        if (spacing.endVertexPerEdge) addEnd(X[i + 1], Y[i + 1], readsZ ? Z[i + 1] : 0.0);
    }
    if (!spacing.endVertexPerEdge) addEnd(X[n], Y[n], readsZ ? Z[n] : 0.0);
    return true;
}

}  // namespace norvax

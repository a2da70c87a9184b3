#pragma once

#include <cmath>
#include <vector>

namespace norvax {

// Plan distance from a point of the list to an outline vertex, computed from the widened float
// coordinates and rounded to a float.
inline float PlanDistanceF(float x, float y, double vx, double vy) {
    const double dx = x - vx;
    const double dy = y - vy;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

struct NearestVertex {
    int index = 0;         // 0: no vertex found
    float distance = 0.0f;
};

// Nearest-vertex search of the slope operations over the outline X, Y[1..m]: the vertex nearest
// to (x, y) among j = 1..m - 1 (vertex m repeats vertex 1), by squared distances rounded to
// floats, starting from 5e11. Of equal distances the lower index wins; the first vertex closer
// than 1 unit ends the search even when a later one is closer. No vertex within the start: index
// 0. The distance is the square root of the best squared distance.
//
// One search per call and per thread: it keeps the last vertex found, whose distance bounds the
// next point's search, and passes over runs of vertices that lie farther than that bound. The
// answer is always the one of the vertex-by-vertex scan.
class NearestVertexSearch {
public:
    NearestVertexSearch(const double* X, const double* Y, int m);

    NearestVertex Find(float x, float y);

private:
    // A run of consecutive vertices and its bounding box.
    struct Run {
        int first;
        int last;
        double minX, maxX, minY, maxY;
    };

    float SquaredDistance(float x, float y, int j) const;

    const double* X;
    const double* Y;
    int m;
    std::vector<Run> runs;
    int lastFound = 0;
};

}  // namespace norvax

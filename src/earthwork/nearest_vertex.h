#pragma once

#include <cmath>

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

// The outline vertex nearest to (x, y) among j = 1..m - 1 (vertex m repeats vertex 1), by squared
// distances rounded to floats. Of equal distances the lower index wins; the first vertex closer
// than 1 unit ends the search even when a later one is closer. No vertex within the 5e11 start:
// index 0.
NearestVertex FindNearestVertex(float x, float y, const double* X, const double* Y, int m);

}  // namespace norvax

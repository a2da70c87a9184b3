#include "earthwork/nearest_vertex.h"

namespace norvax {
namespace {

// Starting best squared distance (as a float 499999997952.0); a search that ends on it found no
// vertex.
constexpr float NoVertexYet = 5e11f;
// A vertex closer than this (squared) is taken at once: on densified outlines it is as good as
// the nearest and saves the rest of the loop.
constexpr float CloseEnough = 1.0f;

}  // namespace

NearestVertex FindNearestVertex(float x, float y, const double* X, const double* Y, int m) {
    float best = NoVertexYet;
    NearestVertex nearest;
    for (int j = 1; j <= m - 1; ++j) {
        const double dx = x - X[j];
        const double dy = y - Y[j];
        const float d2 = static_cast<float>(dx * dx + dy * dy);
        if (d2 < CloseEnough) {
            best = d2;
            nearest.index = j;
            break;
        }
        if (d2 < best) {
            best = d2;
            nearest.index = j;
        }
    }
    if (best == NoVertexYet) return NearestVertex{};
    nearest.distance = std::sqrt(best);
    return nearest;
}

}  // namespace norvax

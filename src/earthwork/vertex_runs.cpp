#include "earthwork/vertex_runs.h"

#include <algorithm>
#include <cmath>

namespace norvax {
namespace {

// A run takes the next vertex only while it lies this close to the run's line (in coordinate
// units): densified edges stay far closer, and a run that bends a little only measures a little
// more. How the outline is cut changes no answer, only the work.
constexpr double AcrossTolerance = 1e-4;

bool Finite(const double* X, const double* Y, int j) { return std::isfinite(X[j]) && std::isfinite(Y[j]); }

}  // namespace

VertexRuns::VertexRuns(const double* X, const double* Y, int first, int last) {
    for (int j = first; j <= last;) {
        if (Finite(X, Y, j))
            AddRun(X, Y, j, last);
        else
            ++j;
    }
    if (runs.empty()) return;
    order.resize(runs.size());
    for (size_t k = 0; k < runs.size(); ++k) order[k] = static_cast<int>(k);
    // Halving down to single runs gives fewer than 2n boxes.
    boxes.reserve(2 * runs.size());
    boxes.push_back({});
    Build(0, 0, static_cast<int>(runs.size()));
}

// The run that begins at vertex j (finite), as long as the vertices after it keep on its line in
// one direction; j moves past it.
void VertexRuns::AddRun(const double* X, const double* Y, int& j, int last) {
    Run run{X[j], Y[j], 1.0, 0.0, 0.0, 0.0, 0.0, X[j], X[j], Y[j], Y[j], static_cast<int>(vertices.size()), 0};
    bool directed = false;  // the direction comes from the first vertex that differs from the first
    double previous = 0.0;
    vertices.push_back({X[j], Y[j], j});
    along.push_back(0.0);
    for (++j; j <= last && Finite(X, Y, j); ++j) {
        const double dx = X[j] - run.ax, dy = Y[j] - run.ay;
        if (!directed && (dx != 0.0 || dy != 0.0)) {
            const double length = std::sqrt(dx * dx + dy * dy);
            if (!(length > 0.0 && std::isfinite(length))) break;
            run.ux = dx / length;
            run.uy = dy / length;
            directed = true;
        }
        const double s = run.ux * dx + run.uy * dy;
        const double r = run.ux * dy - run.uy * dx;
        const double reach = std::abs(dx) + std::abs(dy);
        if (!(s >= previous && std::abs(r) <= AcrossTolerance && std::isfinite(reach))) break;
        previous = s;
        run.maxAcross = std::max(run.maxAcross, std::abs(r));
        run.reach = std::max(run.reach, reach);
        run.minX = std::min(run.minX, X[j]);
        run.maxX = std::max(run.maxX, X[j]);
        run.minY = std::min(run.minY, Y[j]);
        run.maxY = std::max(run.maxY, Y[j]);
        vertices.push_back({X[j], Y[j], j});
        along.push_back(s);
    }
    run.last = static_cast<int>(vertices.size());
    const double span = along.back() - along[run.first];
    run.perAlong = span > 0.0 ? (run.last - run.first - 1) / span : 0.0;
    runs.push_back(run);
}

void VertexRuns::Build(int k, int first, int last) {
    const Run& one = runs[order[first]];
    Box box{one.minX, one.maxX, one.minY, one.maxY, first, last, 0};
    for (int i = first + 1; i < last; ++i) {
        const Run& run = runs[order[i]];
        box.minX = std::min(box.minX, run.minX);
        box.maxX = std::max(box.maxX, run.maxX);
        box.minY = std::min(box.minY, run.minY);
        box.maxY = std::max(box.maxY, run.maxY);
    }
    if (last - first > 1) {
        const int middle = first + (last - first) / 2;
        const bool alongX = box.maxX - box.minX >= box.maxY - box.minY;
        const auto centre = [this, alongX](int k) {
            const Run& run = runs[k];
            return alongX ? run.minX + run.maxX : run.minY + run.maxY;
        };
        std::nth_element(order.begin() + first, order.begin() + middle, order.begin() + last,
                         [&centre](int a, int b) { return centre(a) < centre(b); });
        box.child = static_cast<int>(boxes.size());
        boxes.push_back({});
        boxes.push_back({});
        Build(box.child, first, middle);
        Build(box.child + 1, middle, last);
    }
    boxes[k] = box;
}

}  // namespace norvax

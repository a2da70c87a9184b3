#include "earthwork/vertex_runs.h"

#include <algorithm>
#include <cmath>

namespace norvax {
namespace {

// A run takes the next vertex only while it lies this close to the run's line (in coordinate
// units): densified edges stay far closer. How the outline is cut changes no answer, only the
// work.
constexpr double AcrossTolerance = 1e-4;

// Straight runs shorter than this are joined with their neighbours into pieces of up to this
// many vertices, measured one by one: on a curve a run holds few vertices, and a tree over many
// tiny runs would cost more than measuring a few more vertices.
constexpr int PieceVertices = 32;

bool Finite(const double* X, const double* Y, int j) { return std::isfinite(X[j]) && std::isfinite(Y[j]); }

// The unit direction from (ax, ay) towards (bx, by); (1, 0) when there is none.
void Direction(double ax, double ay, double bx, double by, double& ux, double& uy) {
    const double dx = bx - ax, dy = by - ay;
    const double length = std::sqrt(dx * dx + dy * dy);
    ux = 1.0, uy = 0.0;
    if (length > 0.0 && std::isfinite(length)) ux = dx / length, uy = dy / length;
}

}  // namespace

template <typename Each>
VertexRuns::Frame VertexRuns::FrameOf(int first, int last, double ax, double ay, double ux, double uy,
                                      Each each) const {
    Frame frame{ax, ay, ux, uy, 0.0, 0.0, 0.0, 0.0, 0.0};
    for (int k = first; k < last; ++k) {
        const double dx = vertices[k].x - ax, dy = vertices[k].y - ay;
        const double s = ux * dx + uy * dy;
        const double r = ux * dy - uy * dx;
        frame.minAlong = k == first ? s : std::min(frame.minAlong, s);
        frame.maxAlong = k == first ? s : std::max(frame.maxAlong, s);
        frame.minAcross = k == first ? r : std::min(frame.minAcross, r);
        frame.maxAcross = k == first ? r : std::max(frame.maxAcross, r);
        frame.reach = std::max(frame.reach, std::abs(dx) + std::abs(dy));
        each(k, s, r);
    }
    return frame;
}

VertexRuns::VertexRuns(const double* X, const double* Y, int first, int last) {
    for (int j = first; j <= last;) {
        if (Finite(X, Y, j))
            AddRun(X, Y, j, last);
        else
            ++j;
    }
    if (runs.empty()) return;
    JoinShortRuns();
    places.resize(vertices.size());
    for (Run& run : runs) PlaceVertices(run);
    // Halving down to single runs gives fewer than 2n boxes.
    boxes.reserve(2 * runs.size());
    boxes.push_back({});
    Build(0, 0, static_cast<int>(runs.size()));
}

// The run that begins at vertex j (finite), as long as the vertices after it keep on its line in
// one direction; j moves past it. The direction comes from the first vertex that differs from the
// first.
void VertexRuns::AddRun(const double* X, const double* Y, int& j, int last) {
    Run run{{X[j], Y[j], 1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}, 0.0, static_cast<int>(vertices.size()), 0, true};
    Frame& frame = run.frame;
    bool directed = false;
    double previous = 0.0;
    vertices.push_back({X[j], Y[j], j});
    for (++j; j <= last && Finite(X, Y, j); ++j) {
        const double dx = X[j] - frame.ax, dy = Y[j] - frame.ay;
        if (!directed && (dx != 0.0 || dy != 0.0)) {
            Direction(frame.ax, frame.ay, X[j], Y[j], frame.ux, frame.uy);
            directed = true;
        }
        const double s = frame.ux * dx + frame.uy * dy;
        const double r = frame.ux * dy - frame.uy * dx;
        if (!(s >= previous && std::abs(r) <= AcrossTolerance && std::isfinite(std::abs(dx) + std::abs(dy)))) break;
        previous = s;
        vertices.push_back({X[j], Y[j], j});
    }
    run.last = static_cast<int>(vertices.size());
    runs.push_back(run);
}

void VertexRuns::JoinShortRuns() {
    std::vector<Run> joined;
    for (size_t k = 0; k < runs.size();) {
        const auto length = [this](size_t r) { return runs[r].last - runs[r].first; };
        size_t end = k + 1;
        if (length(k) < PieceVertices) {
            // Consecutive short runs are consecutive vertices.
            int vertexCount = length(k);
            while (end < runs.size() && length(end) < PieceVertices && vertexCount + length(end) <= PieceVertices)
                vertexCount += length(end++);
        }
        if (end == k + 1) {
            joined.push_back(runs[k]);
        } else {
            // A piece measured along its chord.
            Run piece = runs[k];
            piece.last = runs[end - 1].last;
            const Vertex& a = vertices[piece.first];
            const Vertex& b = vertices[piece.last - 1];
            Direction(a.x, a.y, b.x, b.y, piece.frame.ux, piece.frame.uy);
            joined.push_back(piece);
        }
        k = end;
    }
    runs.swap(joined);
}

void VertexRuns::PlaceVertices(Run& run) {
    Frame& f = run.frame;
    run.ordered = true;
    f = FrameOf(run.first, run.last, f.ax, f.ay, f.ux, f.uy, [&](int k, double s, double r) {
        if (k > run.first && !(s >= places[k - 1].along)) run.ordered = false;
        Place& place = places[k];
        place.along = s;
        const bool start = k == run.first;
        place.minAcross[Before] = start ? r : std::min(places[k - 1].minAcross[Before], r);
        place.maxAcross[Before] = start ? r : std::max(places[k - 1].maxAcross[Before], r);
        place.minAcross[After] = place.maxAcross[After] = r;
    });
    for (int k = run.last - 2; k >= run.first; --k) {
        places[k].minAcross[After] = std::min(places[k].minAcross[After], places[k + 1].minAcross[After]);
        places[k].maxAcross[After] = std::max(places[k].maxAcross[After], places[k + 1].maxAcross[After]);
    }
    const double span = places[run.last - 1].along - places[run.first].along;
    run.perAlong = run.ordered && span > 0.0 ? (run.last - run.first - 1) / span : 0.0;
}

// Fills boxes[k] with runs[first..last - 1], halved down to single runs.
void VertexRuns::Build(int k, int first, int last) {
    Box box{runs[first].frame, first, last, 0};
    if (last - first > 1) {
        const int from = runs[first].first, to = runs[last - 1].last;
        double ux, uy;
        Direction(vertices[from].x, vertices[from].y, vertices[to - 1].x, vertices[to - 1].y, ux, uy);
        box.frame = FrameOf(from, to, vertices[from].x, vertices[from].y, ux, uy, [](int, double, double) {});
        const int middle = first + (last - first) / 2;
        box.child = static_cast<int>(boxes.size());
        boxes.push_back({});
        boxes.push_back({});
        Build(box.child, first, middle);
        Build(box.child + 1, middle, last);
    }
    boxes[k] = box;
}

}  // namespace norvax

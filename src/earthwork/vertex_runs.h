#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace norvax {

// The vertices X, Y[first..last] of an outline cut into straight runs of consecutive vertices,
// the runs held in a tree of boxes (a k-d tree over the runs' bounding boxes), so that the
// vertices near a point are found without measuring every one.
//
// The drivers' outlines are densified: long stretches of vertices lie on one line. A box around
// such a stretch lies close to a point far off on its side, even where every vertex is far; a
// run instead measures a point in its own frame, along its line and across it, which bounds the
// distance to each of its vertices tightly, and so needs to measure only the few vertices next to
// the point's foot on the line.
//
// A vertex with a coordinate that is not finite is left out: its distance to any point is
// infinite or not a number, which no search takes.
class VertexRuns {
public:
    struct Vertex {
        double x, y;
        int index;  // j in X, Y
    };

    VertexRuns(const double* X, const double* Y, int first, int last);

    // Calls visit(vertex) for every vertex that may lie within sqrt(bound()) of (x, y), and for
    // others close to the bound, nearer ones first in each run; bound() is read anew before each
    // box, run and vertex, so a visit that finds a nearer vertex narrows the rest of the search.
    // A vertex is passed over only when a lower bound of its squared distance from (x, y) exceeds
    // bound(): the squared gap to a box, or along and across a run less a slack that covers every
    // rounding of the frame (see Slack), computed in double. Each lower bound is at most the true
    // squared distance times 1 + 2^-49 (a few roundings, and the direction's length, within 7
    // * 2^-53 of 1). Every run whose lower bound does not exceed gather(), which is never below
    // bound(), goes into `near`; of a run left out, every vertex's lower bound exceeds the last
    // value of gather().
    template <typename Bound, typename Gather, typename Visit>
    void VisitNear(double x, double y, Bound bound, Gather gather, Visit visit, std::vector<int>& near) const;

    // As VisitNear over the runs in `near` alone.
    template <typename Bound, typename Visit>
    void VisitRuns(const std::vector<int>& near, double x, double y, Bound bound, Visit visit) const;

private:
    // Consecutive vertices[first..last - 1] on one line: each at `along[k]` from the first vertex
    // in the direction (ux, uy) (of about unit length; along never decreases) and at most maxAcross
    // off that line on either side.
    struct Run {
        double ax, ay;  // the first vertex
        double ux, uy;
        double maxAcross;
        double reach;     // greatest |x - ax| + |y - ay| of its vertices
        double perAlong;  // vertices per unit along, as if evenly spaced
        double minX, maxX, minY, maxY;
        int first, last;
    };
    // A box of the tree around the runs order[first..last - 1]; split into boxes[child] and
    // boxes[child + 1], or a leaf (child 0) of one run.
    struct Box {
        double minX, maxX, minY, maxY;
        int first, last;
        int child;
    };

    static double Gap(double lo, double v, double hi) {
        // Not a number gives 0: a comparison with it passes nothing over.
        return std::max({0.0, lo - v, v - hi});
    }
    static double SquaredGap(const Box& box, double x, double y) {
        const double gx = Gap(box.minX, x, box.maxX), gy = Gap(box.minY, y, box.maxY);
        return gx * gx + gy * gy;
    }
    // Along and across computed for a point at |x - ax| + |y - ay| = reach are off by at most
    // 4 * 2^-53 * reach (three roundings of terms no greater than reach); the slack covers the
    // point's error and that of the run's own vertices twice over.
    static double Slack(const Run& run, double reach) { return 8.0 * 0x1p-53 * (reach + run.reach); }

    // The first of the run's along values not below s (as std::lower_bound). Densified runs are
    // evenly spaced, so a guess by proportion is at or next to it; a few steps from there, then
    // halving what remains.
    const double* Foot(const Run& run, double s) const;
    void AddRun(const double* X, const double* Y, int& j, int last);
    void Build(int k, int first, int last);
    // A point in a run's frame: its distance along the run from the first vertex, the lower bound
    // of its squared distance across the line to any vertex, the slack of both, and the lower
    // bound of its squared distance to the run.
    struct Frame {
        double along, acrossSquared, slack, lowest;
    };
    Frame FrameOf(const Run& run, double x, double y) const;
    template <typename Bound, typename Visit>
    void VisitRun(const Run& run, const Frame& frame, Bound& bound, Visit& visit) const;

    std::vector<Vertex> vertices;
    std::vector<double> along;
    std::vector<Run> runs;
    std::vector<int> order;  // runs in the order of the tree's leaves
    std::vector<Box> boxes;
};

inline VertexRuns::Frame VertexRuns::FrameOf(const Run& run, double x, double y) const {
    const double dx = x - run.ax, dy = y - run.ay;
    Frame frame;
    frame.along = run.ux * dx + run.uy * dy;
    frame.slack = Slack(run, std::abs(dx) + std::abs(dy));
    const double across = Gap(-run.maxAcross, run.ux * dy - run.uy * dx, run.maxAcross) - frame.slack;
    frame.acrossSquared = across > 0.0 ? across * across : 0.0;
    const double ends = Gap(along[run.first], frame.along, along[run.last - 1]) - frame.slack;
    frame.lowest = (ends > 0.0 ? ends * ends : 0.0) + frame.acrossSquared;
    return frame;
}

inline const double* VertexRuns::Foot(const Run& run, double s) const {
    constexpr int Steps = 4;
    const double* first = along.data() + run.first;
    const double* last = along.data() + run.last;
    // Not a number, or before the first, goes to the first.
    const double share = (s - *first) * run.perAlong;
    const double lastStep = static_cast<double>(last - 1 - first);
    const double* guess = share > 0.0 ? first + static_cast<long>(std::min(share, lastStep)) : first;
    if (*guess < s) {
        for (int step = 0; step < Steps; ++step)
            if (++guess == last || !(*guess < s)) return guess;
        return std::lower_bound(guess, last, s);
    }
    for (int step = 0; step < Steps; ++step) {
        if (guess == first || *(guess - 1) < s) return guess;
        --guess;
    }
    return std::lower_bound(first, guess, s);
}

template <typename Bound, typename Visit>
void VertexRuns::VisitRun(const Run& run, const Frame& frame, Bound& bound, Visit& visit) const {
    if (frame.lowest > bound()) return;
    // Outward from the point's foot: along grows with the index, so each way the gap only grows,
    // and a foot anywhere in the run would pass over no vertex it should measure; the true foot
    // just measures fewest.
    const double* first = along.data() + run.first;
    const double* last = along.data() + run.last;
    const double* foot = Foot(run, frame.along);
    for (const double* k = foot; k < last; ++k) {
        const double gap = *k - frame.along - frame.slack;
        if ((gap > 0.0 ? gap * gap : 0.0) + frame.acrossSquared > bound()) break;
        visit(vertices[k - along.data()]);
    }
    for (const double* k = foot; k > first; --k) {
        const double gap = frame.along - *(k - 1) - frame.slack;
        if ((gap > 0.0 ? gap * gap : 0.0) + frame.acrossSquared > bound()) break;
        visit(vertices[k - 1 - along.data()]);
    }
}

template <typename Bound, typename Visit>
void VertexRuns::VisitRuns(const std::vector<int>& near, double x, double y, Bound bound, Visit visit) const {
    for (int k : near) VisitRun(runs[k], FrameOf(runs[k], x, y), bound, visit);
}

template <typename Bound, typename Gather, typename Visit>
void VertexRuns::VisitNear(double x, double y, Bound bound, Gather gather, Visit visit,
                           std::vector<int>& near) const {
    if (runs.empty()) return;
    // Boxes still to visit, with their squared gaps. Halving leaves fewer than 32 levels below the
    // root, and the walk down keeps at most one box of each level waiting beside the two it adds.
    struct Pending {
        int box;
        double gap;
    };
    Pending pending[64];
    int top = 0;
    pending[top++] = {0, SquaredGap(boxes[0], x, y)};
    while (top > 0) {
        const Pending next = pending[--top];
        if (next.gap > gather()) continue;
        const Box& box = boxes[next.box];
        if (box.child == 0) {
            const int k = order[box.first];
            const Frame frame = FrameOf(runs[k], x, y);
            if (frame.lowest > gather()) continue;
            near.push_back(k);
            VisitRun(runs[k], frame, bound, visit);
            continue;
        }
        const double gapA = SquaredGap(boxes[box.child], x, y);
        const double gapB = SquaredGap(boxes[box.child + 1], x, y);
        // The nearer box goes on top, to be visited first.
        if (gapA <= gapB) {
            pending[top++] = {box.child + 1, gapB};
            pending[top++] = {box.child, gapA};
        } else {
            pending[top++] = {box.child, gapA};
            pending[top++] = {box.child + 1, gapB};
        }
    }
}

}  // namespace norvax

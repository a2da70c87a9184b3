#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace norvax {

// The vertices X, Y[first..last] of an outline cut into straight runs of consecutive vertices
// (and, where it curves, short pieces of a few vertices each), and the runs held in a tree of
// boxes, each box around consecutive runs, so that the vertices near a point are found without
// measuring every one.
//
// Every run and box has a frame of its own: a first vertex and a direction along its chord. A point
// measured in the frame, along the chord and across it, gets a lower bound of its distance to
// every vertex inside from the range of along and across values they take; that bound stays tight
// on a line seen from far off (where a box around the coordinates does not) and on gentle curves,
// whose boxes are thin in the direction of their chords. Where the along values of a run never
// decrease, the vertices are measured outward from the point's foot, each way only while the
// along gap and the across range of the vertices still ahead leave them within reach: on a line
// or a gentle curve, the few vertices next to the foot.
//
// A vertex with a coordinate that is not finite is left out: its distance to any point is
// infinite or not a number, which no search takes.
class VertexRuns {
public:
    struct Vertex {
        double x, y;
        int index;  // j in X, Y
    };
    // A run taken in by a walk, with the lower bound of its squared distance from the point.
    struct NearRun {
        int run;
        double lowest;
    };

    VertexRuns(const double* X, const double* Y, int first, int last);

    // Calls visit(vertex) for every vertex that may lie within sqrt(bound()) of (x, y), and for
    // others close to the bound, nearer ones first; bound() is read anew before each box, run and
    // vertex, so a visit that finds a nearer vertex narrows the rest of the search. A vertex is
    // passed over only when a lower bound of its squared distance from (x, y) exceeds bound():
    // the squared gap along and across a frame, less a slack that covers every rounding of the
    // frame (see Slack), computed in double. Each lower bound is at most the true squared distance
    // times 1 + 2^-49 (a few roundings, and the direction's length, within 7 * 2^-53 of 1).
    // Every run whose lower bound does not exceed gather(), which is never below bound(), goes
    // into `near`; of a run left out, every vertex's lower bound exceeds the last value of
    // gather().
    template <typename Bound, typename Gather, typename Visit>
    void VisitNear(double x, double y, Bound bound, Gather gather, Visit visit, std::vector<NearRun>& near) const;

    // As VisitNear within one run.
    template <typename Bound, typename Visit>
    void VisitRun(int run, double x, double y, Bound bound, Visit visit) const;

private:
    // Vertices measured from (ax, ay): along = u . (v - a), across = u x (v - a), the direction u
    // of about unit length; their ranges; reach, the greatest |x - ax| + |y - ay| among them.
    struct Frame {
        double ax, ay, ux, uy;
        double minAlong, maxAlong, minAcross, maxAcross;
        double reach;
    };
    // Consecutive vertices[first..last - 1]: a straight stretch (across values within
    // AcrossTolerance of 0) or a piece of a curve. Ordered: their along values never decrease.
    struct Run {
        Frame frame;
        double perAlong;  // vertices per unit along, as if evenly spaced
        int first, last;
        bool ordered;
    };
    // A vertex's along value in the frame of its run, and the range of across values from the
    // run's first vertex to it (side Before) and from it to the run's last (side After).
    enum Side { Before, After };
    struct Place {
        double along;
        double minAcross[2], maxAcross[2];
    };
    // A box around runs[first..last - 1]; split into boxes[child] and boxes[child + 1], or a leaf
    // (child 0) of one run.
    struct Box {
        Frame frame;
        int first, last;
        int child;
    };
    // A point in a frame: its along and across values, their slack, and the lower bound of its
    // squared distance to any vertex inside.
    struct Position {
        double along, across, slack, lowest;
    };

    static double Gap(double lo, double v, double hi) {
        // Not a number gives 0: a comparison with it passes nothing over.
        return std::max({0.0, lo - v, v - hi});
    }
    static double Squared(double gap) { return gap > 0.0 ? gap * gap : 0.0; }
    // Along and across computed for a point at |x - ax| + |y - ay| = reach are off by at most
    // 4 * 2^-53 * reach (three roundings of terms no greater than reach); the slack covers the
    // point's error and that of the frame's own vertices twice over.
    static double Slack(const Frame& frame, double reach) { return 8.0 * 0x1p-53 * (reach + frame.reach); }
    static Position Measure(const Frame& frame, double x, double y);

    // The first vertex of an ordered run whose along value is not below s (as std::lower_bound).
    // Densified runs are evenly spaced, so a guess by proportion is at or next to it; a few steps
    // from there, then halving what remains.
    int Foot(const Run& run, double s) const;
    void AddRun(const double* X, const double* Y, int& j, int last);
    void JoinShortRuns();
    // Measures the run's vertices in its frame: their places, its ranges, whether it is ordered.
    void PlaceVertices(Run& run);
    // The frame of vertices[first..last - 1] from (ax, ay) in the direction (ux, uy), calling
    // each(k, along, across) for every vertex.
    template <typename Each>
    Frame FrameOf(int first, int last, double ax, double ay, double ux, double uy, Each each) const;
    void Build(int k, int first, int last);
    template <typename Bound, typename Visit>
    void VisitRun(const Run& run, const Position& position, Bound& bound, Visit& visit) const;

    std::vector<Vertex> vertices;
    std::vector<Place> places;  // of vertices[k]
    std::vector<Run> runs;
    std::vector<Box> boxes;
};

inline VertexRuns::Position VertexRuns::Measure(const Frame& frame, double x, double y) {
    const double dx = x - frame.ax, dy = y - frame.ay;
    Position position;
    position.along = frame.ux * dx + frame.uy * dy;
    position.slack = Slack(frame, std::abs(dx) + std::abs(dy));
    position.across = frame.ux * dy - frame.uy * dx;
    position.lowest = Squared(Gap(frame.minAlong, position.along, frame.maxAlong) - position.slack) +
                      Squared(Gap(frame.minAcross, position.across, frame.maxAcross) - position.slack);
    return position;
}

inline int VertexRuns::Foot(const Run& run, double s) const {
    constexpr int Steps = 4;
    const auto below = [this, s](int k) { return places[k].along < s; };
    // Not a number, or before the first, goes to the first.
    const double share = (s - places[run.first].along) * run.perAlong;
    int guess = run.first;
    if (share > 0.0) guess += static_cast<int>(std::min(share, static_cast<double>(run.last - 1 - run.first)));
    int lo = run.first, hi = run.last;  // the foot lies in lo..hi
    if (below(guess)) {
        for (int step = 0; step < Steps; ++step)
            if (++guess == run.last || !below(guess)) return guess;
        lo = guess;
    } else {
        for (int step = 0; step < Steps; ++step) {
            if (guess == run.first || below(guess - 1)) return guess;
            --guess;
        }
        hi = guess;
    }
    while (lo < hi) {
        const int middle = lo + (hi - lo) / 2;
        if (below(middle))
            lo = middle + 1;
        else
            hi = middle;
    }
    return lo;
}

template <typename Bound, typename Visit>
void VertexRuns::VisitRun(const Run& run, const Position& position, Bound& bound, Visit& visit) const {
    if (position.lowest > bound()) return;
    if (!run.ordered) {
        for (int k = run.first; k < run.last; ++k) visit(vertices[k]);
        return;
    }
    // Outward from the point's foot. Each way the along gap only grows and the across range of the
    // vertices ahead only shrinks, so the lower bound only grows: the first vertex beyond the bound
    // ends that way. A foot anywhere in the run would pass over no vertex it should measure; the
    // true foot just measures fewest.
    const auto outward = [&](int k, Side side) {
        const int step = side == After ? 1 : -1, end = side == After ? run.last : run.first - 1;
        for (; k != end; k += step) {
            const Place& place = places[k];
            const double lowest =
                Squared(step * (place.along - position.along) - position.slack) +
                Squared(Gap(place.minAcross[side], position.across, place.maxAcross[side]) - position.slack);
            if (lowest > bound()) break;
            visit(vertices[k]);
        }
    };
    const int foot = Foot(run, position.along);
    outward(foot, After);
    outward(foot - 1, Before);
}

template <typename Bound, typename Visit>
void VertexRuns::VisitRun(int run, double x, double y, Bound bound, Visit visit) const {
    VisitRun(runs[run], Measure(runs[run].frame, x, y), bound, visit);
}

template <typename Bound, typename Gather, typename Visit>
void VertexRuns::VisitNear(double x, double y, Bound bound, Gather gather, Visit visit,
                           std::vector<NearRun>& near) const {
    if (runs.empty()) return;
    // Boxes still to visit, with their lower bounds. Halving leaves fewer than 32 levels below
    // the root, and the walk down keeps at most one box of each level waiting beside the two it
    // adds.
    struct Pending {
        int box;
        double lowest;
    };
    Pending pending[64];
    int top = 0;
    pending[top++] = {0, Measure(boxes[0].frame, x, y).lowest};
    while (top > 0) {
        const Pending next = pending[--top];
        if (next.lowest > gather()) continue;
        const Box& box = boxes[next.box];
        if (box.child == 0) {
            near.push_back({box.first, next.lowest});
            VisitRun(runs[box.first], Measure(runs[box.first].frame, x, y), bound, visit);
            continue;
        }
        const double lowestA = Measure(boxes[box.child].frame, x, y).lowest;
        const double lowestB = Measure(boxes[box.child + 1].frame, x, y).lowest;
        // The nearer box goes on top, to be visited first.
        if (lowestA <= lowestB) {
            pending[top++] = {box.child + 1, lowestB};
            pending[top++] = {box.child, lowestA};
        } else {
            pending[top++] = {box.child, lowestA};
            pending[top++] = {box.child + 1, lowestB};
        }
    }
}

}  // namespace norvax

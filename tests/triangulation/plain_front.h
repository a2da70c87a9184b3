#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "grid/geometry.h"
#include "triangulation/survey_fixture.h"
#include "triangulation/written_triangles.h"

// The advancing front as its plain form reads, for comparison with the indexed step: every candidate
// in scan order, every breakline segment and every front edge of the pass tested by the crossing
// test, with no index, no search order and no bound. With `mended`, a candidate whose triangle's
// inside meets the inside of a triangle already in the output is rejected as well.
namespace norvax::testing {

enum class Quick { None, Signed, Absolute };

struct PlainRules {
    double sideMargin = 0.3;
    Quick quick = Quick::None;
    bool mended = true;
};

// The candidates of a pass: points 1..npts with a non-zero usable flag (every point without flags),
// or the usable points of cand[1..ncand] in list order.
struct PlainCandidates {
    int32_t npts = 0;
    const uint8_t* usable = nullptr;
    const int32_t* cand = nullptr;
    int32_t ncand = 0;
};

// A front in the layout of the host's Tri4 table.
struct PlainFront {
    std::vector<int32_t> edges;
    std::vector<uint8_t> closed;
    int32_t first = 0;
    int32_t count = 0;

    int32_t Start(int32_t k) const { return edges[2 * static_cast<size_t>(k) + 1]; }
    int32_t End(int32_t k) const { return edges[2 * static_cast<size_t>(k) + 2]; }
    void Put(int32_t k, int32_t s, int32_t t) {
        if (edges.size() < 2 * static_cast<size_t>(k) + 3) edges.resize(2 * static_cast<size_t>(k) + 3, 0);
        if (closed.size() < static_cast<size_t>(k) + 1) closed.resize(static_cast<size_t>(k) + 1, 0);
        edges[2 * static_cast<size_t>(k) + 1] = s;
        edges[2 * static_cast<size_t>(k) + 2] = t;
    }
};

class PlainScan {
public:
    // `last` is the number of points when the form knows it; a point number beyond names no point.
    PlainScan(const Survey& s, int32_t last, const PlainRules& rules) : s_(s), last_(last), rules_(rules) {}

    // One pass over the front. Returns false when it stopped at outLimit.
    bool Pass(const PlainCandidates& candidates, PlainFront& front, std::vector<int32_t>& out, int32_t& outCount,
              int64_t outLimit = INT64_MAX) const {
        const int32_t passFirst = front.first + 1;
        const int32_t passLast = front.count;
        front.first = passLast;
        for (int32_t e = passFirst; e <= passLast; ++e) {
            if (outCount >= outLimit) return false;
            if (front.closed[static_cast<size_t>(e)] == 1) continue;
            const int32_t g = front.Start(e), h = front.End(e);
            if (!Has(g) || !Has(h)) {
                front.closed[static_cast<size_t>(e)] = 1;
                continue;
            }
            const int32_t p = Choose(candidates, front, passFirst, g, h, out, outCount);
            if (p == 0) {
                front.closed[static_cast<size_t>(e)] = 1;
                continue;
            }
            if (out.size() < static_cast<size_t>(outCount) + 5) out.resize(static_cast<size_t>(outCount) + 5, 0);
            out[static_cast<size_t>(outCount) + 1] = 3;
            out[static_cast<size_t>(outCount) + 2] = h;
            out[static_cast<size_t>(outCount) + 3] = g;
            out[static_cast<size_t>(outCount) + 4] = p;
            outCount += 4;
            const int32_t oldCount = front.count;
            front.Put(oldCount + 1, g, p);
            front.Put(oldCount + 2, p, h);
            for (int32_t i = passFirst; i <= oldCount; ++i) {
                if (Joins(front, i, g, p)) {
                    front.closed[static_cast<size_t>(i)] = 1;
                    front.closed[static_cast<size_t>(oldCount) + 1] = 1;
                }
                if (Joins(front, i, p, h)) {
                    front.closed[static_cast<size_t>(i)] = 1;
                    front.closed[static_cast<size_t>(oldCount) + 2] = 1;
                }
            }
            front.count = oldCount + 2;
        }
        return true;
    }

private:
    bool Has(int32_t p) const { return p >= 1 && p <= last_; }
    static bool Joins(const PlainFront& f, int32_t i, int32_t u, int32_t v) {
        return (f.Start(i) == u && f.End(i) == v) || (f.Start(i) == v && f.End(i) == u);
    }
    bool Crossed(int32_t v, int32_t l, int32_t a, int32_t b) const {
        if (!Has(a) || !Has(b) || a == v || a == l || b == v || b == l) return false;
        // The crossing test reports a crossing only where both boxes, widened by 0.0001, hold the
        // lines' intersection: boxes a whole unit apart never cross at these coordinates, whose
        // rounding is far smaller. (The library skips far closer boxes; see segment_index.cpp.)
        const std::vector<double>& X = s_.X;
        const std::vector<double>& Y = s_.Y;
        if (std::max(X[v], X[l]) + 1.0 < std::min(X[a], X[b]) || std::max(X[a], X[b]) + 1.0 < std::min(X[v], X[l]) ||
            std::max(Y[v], Y[l]) + 1.0 < std::min(Y[a], Y[b]) || std::max(Y[a], Y[b]) + 1.0 < std::min(Y[v], Y[l]))
            return false;
        double x = 0.0, y = 0.0;
        int hit = 0;
        SegmentsCross(s_.X[v], s_.Y[v], s_.X[l], s_.Y[l], s_.X[a], s_.Y[a], s_.X[b], s_.Y[b], x, y, hit);
        return hit != 0;
    }
    bool Overlaps(int32_t g, int32_t h, int32_t l, const std::vector<int32_t>& out, int32_t outCount) const {
        const SurveyPoints points{s_.X.data(), s_.Y.data(), last_};
        // The records' triangles, read once each.
        if (outCount < read_) {
            read_ = 1;
            written_.clear();
        }
        for (; read_ + 3 <= outCount; read_ += 4) {
            PlaneTriangle w;
            if (out[static_cast<size_t>(read_)] == 3 &&
                MakePlaneTriangle(points, out[static_cast<size_t>(read_) + 1], out[static_cast<size_t>(read_) + 2],
                                  out[static_cast<size_t>(read_) + 3], w))
                written_.push_back(w);
        }
        PlaneTriangle t;
        if (!MakePlaneTriangle(points, h, g, l, t)) return false;
        for (const PlaneTriangle& w : written_)
            if (InsidesMeet(t, w)) return true;
        return false;
    }
    int32_t Choose(const PlainCandidates& c, const PlainFront& front, int32_t passFirst, int32_t g, int32_t h,
                   const std::vector<int32_t>& out, int32_t outCount) const {
        const std::vector<double>& X = s_.X;
        const std::vector<double>& Y = s_.Y;
        double best = 1000000.0;
        int32_t chosen = 0;
        const int32_t n = c.cand != nullptr ? c.ncand : c.npts;
        for (int32_t k = 1; k <= n; ++k) {
            const int32_t l = c.cand != nullptr ? c.cand[k] : k;
            if (l == g || l == h || !Has(l) || (c.usable != nullptr && c.usable[l] == 0)) continue;
            const double dx = X[l] - X[g], dy = Y[l] - Y[g];
            if (rules_.quick == Quick::Signed && !(dx < best && dy < best)) continue;
            if (rules_.quick == Quick::Absolute && !(std::fabs(dx) < best && std::fabs(dy) < best)) continue;
            const double side = (X[g] - X[h]) * dy - (Y[g] - Y[h]) * dx;
            if (!(side > rules_.sideMargin)) continue;
            const double ex = X[l] - X[h], ey = Y[l] - Y[h];
            const double cost = std::sqrt(dx * dx + dy * dy) + std::sqrt(ex * ex + ey * ey);
            if (!(cost < best)) continue;
            bool blocked = false;
            for (int32_t j = 1; j <= s_.Nbl() && !blocked; ++j)
                for (int32_t q = 1; q < s_.cnt[j] && !blocked; ++q) {
                    const int32_t a = s_.breaklines[static_cast<size_t>(j * s_.stride + q)];
                    const int32_t b = s_.breaklines[static_cast<size_t>(j * s_.stride + q + 1)];
                    blocked = Crossed(g, l, a, b) || Crossed(h, l, a, b);
                }
            for (int32_t i = passFirst; i <= front.count && !blocked; ++i)
                blocked = Crossed(g, l, front.Start(i), front.End(i)) || Crossed(h, l, front.Start(i), front.End(i));
            if (!blocked && rules_.mended) blocked = Overlaps(g, h, l, out, outCount);
            if (blocked) continue;
            chosen = l;
            best = cost;
        }
        return chosen;
    }

    const Survey& s_;
    int32_t last_;
    PlainRules rules_;
    mutable std::vector<PlaneTriangle> written_;
    mutable int32_t read_ = 1;
};

// A one-call form: a front from the boundary, passes until one appends nothing or the output holds
// maxTriangles triangles. Returns the records' ints (from out[1]) and whether the run ended itself.
struct PlainRun {
    std::vector<int32_t> out;
    int32_t outCount = 0;
    bool ended = false;
};

inline PlainRun PlainWholeFront(const Survey& s, const PlainRules& rules, const PlainCandidates& candidates,
                                int64_t maxTriangles) {
    PlainRun run;
    run.out.assign(1, 0);
    PlainFront front;
    for (int32_t k = 1; k < s.Blen(); ++k) front.Put(k, s.boundary[static_cast<size_t>(k)], s.boundary[static_cast<size_t>(k) + 1]);
    front.count = std::max(s.Blen() - 1, 0);
    front.closed.assign(static_cast<size_t>(front.count) + 1, 0);
    const PlainScan scan(s, s.Npts(), rules);
    while (front.count > front.first)
        if (!scan.Pass(candidates, front, run.out, run.outCount, 4 * maxTriangles)) return run;
    run.ended = true;
    return run;
}

}  // namespace norvax::testing

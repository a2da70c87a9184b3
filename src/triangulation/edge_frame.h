#pragma once

#include <cmath>
#include <cstdint>

#include "triangulation/survey_points.h"

// A front edge (g, h) as its step sees it: the side test and the cost of a candidate, written once
// for the scan of a host's window and for the indexed search, so that both round alike.
namespace norvax {

// The cost to beat at the start of an edge's search: a farther candidate is never chosen.
inline constexpr double NoCandidateCost = 1000000.0;

// A bound below v by more than the rounding of any cost or distance computed here: a relative
// share far above the few units in the last place that each operation adds, and an absolute share
// above the distances that underflow when squared.
inline double SafeLowerBound(double v) { return v * (1.0 - 1e-12) - 1e-150; }

struct EdgeFrame {
    int32_t g, h;
    double xg, yg, xh, yh;
    double ax, ay;     // X[g] - X[h], Y[g] - Y[h]
    double length;     // |g - h|, a lower bound of every cost
    double mx, my;     // the midpoint

    EdgeFrame(const SurveyPoints& points, int32_t start, int32_t end)
        : g(start), h(end), xg(points.X[start]), yg(points.Y[start]), xh(points.X[end]), yh(points.Y[end]),
          ax(xg - xh), ay(yg - yh), length(std::sqrt(ax * ax + ay * ay)), mx((xg + xh) * 0.5),
          my((yg + yh) * 0.5) {}

    // With an end that is not finite no candidate's cost is below the bound.
    bool Finite() const { return std::isfinite(xg) && std::isfinite(yg) && std::isfinite(xh) && std::isfinite(yh); }

    // s = (X[g] - X[h])(Y[l] - Y[g]) - (Y[g] - Y[h])(X[l] - X[g]): twice the area of (g, h, l),
    // positive when l lies to the right of the edge from g to h.
    double Side(double x, double y) const { return ax * (y - yg) - ay * (x - xg); }
    // |l - g| + |l - h|.
    double Cost(double x, double y) const {
        const double dx = x - xg;
        const double dy = y - yg;
        const double ex = x - xh;
        const double ey = y - yh;
        return std::sqrt(dx * dx + dy * dy) + std::sqrt(ex * ex + ey * ey);
    }
};

}  // namespace norvax

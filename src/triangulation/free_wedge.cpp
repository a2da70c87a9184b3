#include "triangulation/free_wedge.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "triangulation/exact_orientation.h"

namespace norvax {
namespace {

// A trace that has not come back to g after this many corners gives up.
constexpr int MaxTraceCorners = 256;

// The points a trace has passed, asked at each corner whether it comes back to one: an open
// addressing set of twice the corners a trace holds, where a look at every corner would cost the
// square of their number on the traces that give up.
class TracedPoints {
public:
    // Adds p (a point, never 0); false when it was there already.
    bool Insert(int32_t p) {
        size_t s = (static_cast<uint32_t>(p) * 0x9E3779B1u) & (Slots - 1);
        while (slots_[s] != 0) {
            if (slots_[s] == p) return false;
            s = (s + 1) & (Slots - 1);
        }
        slots_[s] = p;
        return true;
    }

private:
    static constexpr size_t Slots = 2 * MaxTraceCorners;
    std::array<int32_t, Slots> slots_{};
};

int Sign(double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); }

// A corner of the traced polygon.
struct Corner {
    int32_t point;
    double x, y;
};

// Directions from the corner v ordered by their counterclockwise angle from the ray v -> u, in
// [0, 2 pi), by exact orientations.
class TurnOrder {
public:
    TurnOrder(const Corner& v, const Corner& u) : v_(v), u_(u) {}

    bool OnReference(double x, double y) const {
        return Orientation(v_.x, v_.y, u_.x, u_.y, x, y) == 0 && SameWay(x, y);
    }
    bool Before(double x1, double y1, double x2, double y2) const {
        const int h1 = Half(x1, y1), h2 = Half(x2, y2);
        if (h1 != h2) return h1 < h2;
        return Orientation(v_.x, v_.y, x1, y1, x2, y2) > 0;
    }

private:
    // A direction collinear with the reference points the same way when its differences from v
    // have the same signs as the reference's (rounded differences keep their signs).
    bool SameWay(double x, double y) const {
        return Sign(x - v_.x) == Sign(u_.x - v_.x) && Sign(y - v_.y) == Sign(u_.y - v_.y);
    }
    // 0 for angles in [0, pi), 1 for [pi, 2 pi).
    int Half(double x, double y) const {
        const int turn = Orientation(v_.x, v_.y, u_.x, u_.y, x, y);
        if (turn != 0) return turn > 0 ? 0 : 1;
        return SameWay(x, y) ? 0 : 1;
    }

    Corner v_, u_;
};

// True when the closed segments pq and rs meet.
bool SegmentsMeet(const Corner& p, const Corner& q, const Corner& r, const Corner& s) {
    const int o1 = Orientation(p.x, p.y, q.x, q.y, r.x, r.y), o2 = Orientation(p.x, p.y, q.x, q.y, s.x, s.y);
    const int o3 = Orientation(r.x, r.y, s.x, s.y, p.x, p.y), o4 = Orientation(r.x, r.y, s.x, s.y, q.x, q.y);
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    auto within = [](const Corner& a, const Corner& b, const Corner& c) {
        return std::min(a.x, b.x) <= c.x && c.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= c.y &&
               c.y <= std::max(a.y, b.y);
    };
    return (o1 == 0 && within(p, q, r)) || (o2 == 0 && within(p, q, s)) || (o3 == 0 && within(r, s, p)) ||
           (o4 == 0 && within(r, s, q));
}

// True when the polygon is simple and runs clockwise.
bool SimpleClockwise(const std::vector<Corner>& polygon) {
    const size_t m = polygon.size();
    for (size_t i = 0; i < m; ++i) {
        const Corner& p = polygon[i];
        const Corner& q = polygon[(i + 1) % m];
        if (p.x == q.x && p.y == q.y) return false;
        // Sides that follow each other share only their corner.
        const Corner& r = polygon[(i + 2) % m];
        if (Orientation(q.x, q.y, p.x, p.y, r.x, r.y) == 0 && Sign(p.x - q.x) == Sign(r.x - q.x) &&
            Sign(p.y - q.y) == Sign(r.y - q.y))
            return false;
        for (size_t j = i + 2; j < m; ++j) {
            if (i == 0 && j == m - 1) continue;
            if (SegmentsMeet(p, q, polygon[j], polygon[(j + 1) % m])) return false;
        }
    }
    // The lowest corner, the leftmost of the lowest, is convex: its turn is the polygon's.
    size_t low = 0;
    for (size_t i = 1; i < m; ++i)
        if (polygon[i].y < polygon[low].y || (polygon[i].y == polygon[low].y && polygon[i].x < polygon[low].x))
            low = i;
    const Corner& before = polygon[(low + m - 1) % m];
    const Corner& after = polygon[(low + 1) % m];
    return Orientation(before.x, before.y, polygon[low].x, polygon[low].y, after.x, after.y) < 0;
}

// Half the spacing of doubles at 1.
constexpr double Epsilon = 0x1p-53;
// The rounding of a cross product p.x q.y - p.y q.x of rounded differences stays within this many
// units of Epsilon times |p.x q.y| + |p.y q.x| (two differences, two products and a subtraction
// round, each by one unit); the bound allows twice that.
constexpr double CrossRounding = 12.0 * Epsilon;

// The cross product of (px, py) and (qx, qy), with a bound of its rounding error in `error`.
double Cross(double px, double py, double qx, double qy, double& error) {
    error = CrossRounding * (std::fabs(px * qy) + std::fabs(py * qx));
    return px * qy - py * qx;
}

}  // namespace

FreeWedge::FreeWedge(const EdgeFrame& edge, const WrittenTriangles& written)
    : written_(&written), gx_(edge.xg), gy_(edge.yg), hx_(edge.xh), hy_(edge.yh) {
    auto inner = [&](double x, double y) { return Orientation(edge.xg, edge.yg, edge.xh, edge.yh, x, y) < 0; };
    // At g: corners (g, a, b) counterclockwise; the triangle's angle at g runs from g->a round to
    // g->b, so turning from g->h across the inner side it is met at g->b, or, with b outside the
    // inner side and a in it, it already holds the directions next to g->h.
    written.ForEachAt(edge.g, [&](const TriangleCorners& t) {
        if (closed_) return;
        const int k = t.IndexOf(edge.g);
        const int a = (k + 1) % 3, b = (k + 2) % 3;
        if (inner(t.x[b], t.y[b])) {
            // The ray met first: b turns counterclockwise from the current one.
            if (!atG_ || Orientation(gx_, gy_, bx_, by_, t.x[b], t.y[b]) > 0) {
                atG_ = true;
                bx_ = t.x[b];
                by_ = t.y[b];
            }
        } else if (inner(t.x[a], t.y[a])) {
            closed_ = true;
        }
    });
    // At h, the mirror image: corners (h, a, b), the angle is met at h->a turning from h->g.
    written.ForEachAt(edge.h, [&](const TriangleCorners& t) {
        if (closed_) return;
        const int k = t.IndexOf(edge.h);
        const int a = (k + 1) % 3, b = (k + 2) % 3;
        if (inner(t.x[a], t.y[a])) {
            if (!atH_ || Orientation(hx_, hy_, ax_, ay_, t.x[a], t.y[a]) < 0) {
                atH_ = true;
                ax_ = t.x[a];
                ay_ = t.y[a];
            }
        } else if (inner(t.x[b], t.y[b])) {
            closed_ = true;
        }
    });
    if (!closed_ && atG_ && atH_) BoundCost(edge);
}

bool FreeWedge::Admits(double x, double y) const {
    if (closed_) return false;
    if (atG_ && Orientation(gx_, gy_, bx_, by_, x, y) < 0) return false;
    if (atH_ && Orientation(hx_, hy_, ax_, ay_, x, y) > 0) return false;
    return true;
}

void FreeWedge::Enclose(const EdgeFrame& edge) {
    if (closed_ || written_ == nullptr) return;
    std::vector<Corner> polygon{{edge.g, edge.xg, edge.yg}, {edge.h, edge.xh, edge.yh}};
    TracedPoints traced;
    traced.Insert(edge.g);
    traced.Insert(edge.h);
    while (polygon.size() < MaxTraceCorners) {
        // At corner v, come from u, with the face on the right: turning counterclockwise from v -> u,
        // the first angle of a written triangle at v begins at its corner a, where the trace goes on.
        const Corner v = polygon.back();
        const Corner u = polygon[polygon.size() - 2];
        const TurnOrder order(v, u);
        bool found = false, blocked = false;
        Corner next{};
        written_->ForEachAt(v.point, [&](const TriangleCorners& t) {
            if (blocked) return;
            const int k = t.IndexOf(v.point);
            const int a = (k + 1) % 3, b = (k + 2) % 3;
            // An angle that holds the directions just past the reference leaves the face no room.
            if (order.OnReference(t.x[a], t.y[a]) ||
                (order.Before(t.x[b], t.y[b], t.x[a], t.y[a]) && !order.OnReference(t.x[b], t.y[b]))) {
                blocked = true;
                return;
            }
            if (!found || order.Before(t.x[a], t.y[a], next.x, next.y)) {
                found = true;
                next = {t.corner[a], t.x[a], t.y[a]};
            }
        });
        if (blocked || !found) return;
        if (next.point == edge.g) {
            if (!SimpleClockwise(polygon)) return;
            double dearest = edge.length;
            for (const Corner& c : polygon) dearest = std::max(dearest, edge.Cost(c.x, c.y));
            // The corners' costs round by a few units, as do the candidates' compared with them.
            costBound_ = std::min(costBound_, dearest * (1.0 + 1e-12));
            return;
        }
        if (!traced.Insert(next.point)) return;
        polygon.push_back(next);
    }
}

int FreeWedge::HalfPlanes(HalfPlane planes[2]) const {
    int n = 0;
    // Admitted at g: orient(g, b, x) >= 0; at h: orient(h, a, x) <= 0, that is cross(h - a, x - h) >= 0.
    if (atG_) planes[n++] = {gx_, gy_, bx_ - gx_, by_ - gy_};
    if (atH_) planes[n++] = {hx_, hy_, hx_ - ax_, hy_ - ay_};
    return n;
}

// The rays g + t (b - g) and h + s (a - h) meet where t = cross(h - g, a - h) / cross(b - g, a - h)
// and s = cross(h - g, b - g) / cross(b - g, a - h); the wedge is bounded when both are positive, and
// its largest cost is then t |b - g| + s |a - h|. Each quotient is bounded from above with the
// rounding bounds of its cross products, so that the bound holds for the exact meeting point.
void FreeWedge::BoundCost(const EdgeFrame& edge) {
    const double dgx = bx_ - gx_, dgy = by_ - gy_;
    const double dhx = ax_ - hx_, dhy = ay_ - hy_;
    const double wx = hx_ - gx_, wy = hy_ - gy_;
    double denError = 0, tError = 0, sError = 0;
    const double den = Cross(dgx, dgy, dhx, dhy, denError);
    const double tNum = Cross(wx, wy, dhx, dhy, tError);
    const double sNum = Cross(wx, wy, dgx, dgy, sError);
    // Every sign must be certain: otherwise the rays may not meet, and the wedge stays unbounded.
    if (!(std::fabs(den) > denError && std::fabs(tNum) > tError && std::fabs(sNum) > sError)) return;
    if ((den > 0) != (tNum > 0) || (den > 0) != (sNum > 0)) return;
    const double low = std::fabs(den) - denError;
    const double t = (std::fabs(tNum) + tError) / low;
    const double s = (std::fabs(sNum) + sError) / low;
    const double reach = t * std::sqrt(dgx * dgx + dgy * dgy) + s * std::sqrt(dhx * dhx + dhy * dhy);
    // The quotients, roots and sums above round by a few units; the costs compared with the bound
    // by a few more.
    costBound_ = std::max(reach, edge.length) * (1.0 + 1e-12);
    if (!std::isfinite(costBound_)) costBound_ = HUGE_VAL;
}

}  // namespace norvax

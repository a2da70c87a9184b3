#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

// Survey fixtures of the triangulation tests: 1-based point arrays, a closed boundary of point
// numbers, a breakline table and helpers to read the output records.
namespace norvax::testing {

struct Survey {
    std::vector<double> X{0.0};
    std::vector<double> Y{0.0};
    std::vector<int32_t> boundary{0};
    int32_t stride = 101;
    std::vector<int32_t> breaklines;  // (nbl + 1) rows of `stride` elements
    std::vector<int32_t> cnt{0};

    int32_t Add(double x, double y) {
        X.push_back(x);
        Y.push_back(y);
        return Npts();
    }
    void AddBreakline(const std::vector<int32_t>& vertices) {
        if (breaklines.empty()) breaklines.assign(static_cast<size_t>(stride), 0);
        breaklines.resize(breaklines.size() + static_cast<size_t>(stride), 0);
        const size_t row = static_cast<size_t>(Nbl() + 1) * stride;
        for (size_t k = 0; k < vertices.size(); ++k) breaklines[row + 1 + k] = vertices[k];
        cnt.push_back(static_cast<int32_t>(vertices.size()));
    }
    int32_t Npts() const { return static_cast<int32_t>(X.size()) - 1; }
    int32_t Blen() const { return static_cast<int32_t>(boundary.size()) - 1; }
    int32_t Nbl() const { return static_cast<int32_t>(cnt.size()) - 1; }
    const int32_t* Breaklines() const { return breaklines.empty() ? nullptr : breaklines.data(); }
};

using Triangle = std::array<int32_t, 3>;

// The records (3, a, b, c) from out[1..outCount]; a record with another tag is kept as (-1, -1, -1).
inline std::vector<Triangle> Records(const std::vector<int32_t>& out, int32_t outCount) {
    std::vector<Triangle> triangles;
    for (int32_t k = 1; k + 3 <= outCount; k += 4) {
        if (out[k] != 3)
            triangles.push_back({-1, -1, -1});
        else
            triangles.push_back({out[k + 1], out[k + 2], out[k + 3]});
    }
    return triangles;
}

// Twice the signed area of (a, b, c), positive counterclockwise with x east and y north.
inline double TwiceArea(const Survey& s, int32_t a, int32_t b, int32_t c) {
    return (s.X[b] - s.X[a]) * (s.Y[c] - s.Y[a]) - (s.Y[b] - s.Y[a]) * (s.X[c] - s.X[a]);
}

enum class Breaklines {
    None,
    // Five gently winding lines across the middle, of their own points, that cross nothing.
    Winding,
    // Five polylines of three or four random inner points, which may cross one another.
    Random,
};

inline constexpr double Pi = 3.14159265358979323846;

// A regular polygon of `corners` points of the given radius around (500, 500), listed clockwise as
// the boundary.
inline void AddRegularBoundary(Survey& s, int corners, double radius) {
    for (int k = 0; k < corners; ++k) {
        const double angle = -2.0 * Pi * k / corners;
        s.boundary.push_back(s.Add(500.0 + radius * std::cos(angle), 500.0 + radius * std::sin(angle)));
    }
    s.boundary.push_back(s.boundary[1]);
}

// `count` random shots spread evenly over the disc of radius `reach` around (500, 500).
inline void AddShots(Survey& s, std::mt19937& random, int count, double reach) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int k = 0; k < count; ++k) {
        const double r = reach * std::sqrt(unit(random));
        const double angle = 2.0 * Pi * unit(random);
        s.Add(500.0 + r * std::cos(angle), 500.0 + r * std::sin(angle));
    }
}

// Points 1..corners form a regular polygon of radius 100 around (500, 500), listed clockwise as the
// boundary; `inner` random points follow strictly inside it, and the breaklines.
inline Survey RandomSurvey(unsigned seed, int corners, int inner, Breaklines breaklines) {
    constexpr double Radius = 100.0;
    Survey s;
    AddRegularBoundary(s, corners, Radius);
    std::mt19937 random(seed);
    // Within 0.9 of the radius a point lies well inside the polygon's inscribed circle.
    AddShots(s, random, inner, 0.9 * Radius);
    if (breaklines == Breaklines::Winding) {
        for (int j = 0; j < 5; ++j) {
            std::vector<int32_t> vertices;
            for (int k = 0; k < 6; ++k)
                vertices.push_back(s.Add(440.0 + 24.0 * k, 440.0 + 30.0 * j + 4.0 * std::sin(seed + k)));
            s.AddBreakline(vertices);
        }
    }
    if (breaklines == Breaklines::Random) {
        // Distinct inner points, so that no segment has zero length.
        std::vector<int32_t> innerPoints;
        for (int k = 1; k <= inner; ++k) innerPoints.push_back(corners + k);
        std::shuffle(innerPoints.begin(), innerPoints.end(), random);
        size_t next = 0;
        for (int j = 0; j < 5; ++j) {
            std::vector<int32_t> vertices;
            for (int k = 0; k < 3 + j % 2; ++k) vertices.push_back(innerPoints[next++]);
            s.AddBreakline(vertices);
        }
    }
    return s;
}

// A survey at the spacing of a site survey: points 1..40 a clockwise polygon of radius 500 around
// (500, 500), `inner` random shots within 0.98 of the radius, and five breaklines of eight points
// each that wind across the region, each point its own survey point.
inline Survey SiteSurvey(unsigned seed, int inner) {
    constexpr double Radius = 500.0;
    Survey s;
    AddRegularBoundary(s, 40, Radius);
    for (int j = 0; j < 5; ++j) {
        std::vector<int32_t> vertices;
        for (int k = 0; k < 8; ++k)
            vertices.push_back(s.Add(150.0 + 100.0 * k, 200.0 + 150.0 * j + 20.0 * std::sin(seed + 3 * j + k)));
        s.AddBreakline(vertices);
    }
    std::mt19937 random(seed);
    AddShots(s, random, inner, 0.98 * Radius);
    return s;
}

// Variations of a random survey that the step must meet: points repeated exactly or within a hair,
// shots in a row along a line, shots exactly on a breakline, a lattice of whole coordinates whose
// candidates tie in cost, points whose coordinates are not finite, and a far origin.
struct SurveyTwists {
    int duplicates = 0;
    int collinear = 0;
    bool shotsOnBreakline = false;
    bool lattice = false;
    int nonFinite = 0;
    double originX = 0.0, originY = 0.0;
};

inline Survey TwistedSurvey(unsigned seed, int corners, int inner, Breaklines breaklines, const SurveyTwists& t) {
    Survey s;
    if (t.lattice) {
        // A square boundary of side 24 from (480, 480) clockwise with points at whole coordinates,
        // so that many candidates share a cost.
        constexpr int Side = 24;
        s.boundary.push_back(0);
        for (int k = 0; k < Side; ++k) s.boundary.push_back(s.Add(480.0, 480.0 + k));
        for (int k = 0; k < Side; ++k) s.boundary.push_back(s.Add(480.0 + k, 480.0 + Side));
        for (int k = 0; k < Side; ++k) s.boundary.push_back(s.Add(480.0 + Side, 480.0 + Side - k));
        for (int k = 0; k < Side; ++k) s.boundary.push_back(s.Add(480.0 + Side - k, 480.0));
        s.boundary.push_back(1);
        std::mt19937 random(seed);
        for (int x = 481; x < 480 + Side; ++x)
            for (int y = 481; y < 480 + Side; ++y)
                if (random() % 3 == 0) s.Add(x, y);
    } else {
        s = RandomSurvey(seed, corners, inner, breaklines);
    }
    std::mt19937 random(seed * 7919u + 13u);
    const int32_t original = s.Npts();
    auto pick = [&] { return static_cast<int32_t>(1 + random() % static_cast<unsigned>(original)); };
    for (int k = 0; k < t.duplicates; ++k) {
        const int32_t p = pick();
        const double hair = (k % 3 == 0) ? 0.0 : (k % 3 == 1 ? 1e-7 : 1e-4);
        s.Add(s.X[p] + hair, s.Y[p] - hair);
    }
    for (int k = 0; k < t.collinear; ++k) s.Add(470.0 + 2.5 * k, 505.0);
    if (t.shotsOnBreakline) {
        // A level breakline with shots on it between its vertices.
        const int32_t a = s.Add(452.0, 497.0), b = s.Add(548.0, 497.0);
        s.AddBreakline({a, b});
        for (int k = 1; k < 12; ++k) s.Add(452.0 + 8.0 * k, 497.0);
    }
    for (int k = 0; k < t.nonFinite; ++k) {
        const double bad[] = {NAN, HUGE_VAL, -HUGE_VAL};
        s.Add(k % 2 == 0 ? bad[k % 3] : 500.0, k % 2 == 0 ? 500.0 : bad[k % 3]);
    }
    for (size_t k = 1; k < s.X.size(); ++k) {
        s.X[k] += t.originX;
        s.Y[k] += t.originY;
    }
    return s;
}

}  // namespace norvax::testing

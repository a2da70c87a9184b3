#pragma once

#include <vector>

namespace norvax {

// Half-height of the band of y values that share one row's crossings: LevelWithSlopes keeps it
// narrow, every other row-walking operation wide.
inline constexpr double LevelRowBand = 0.05;
inline constexpr double RowBand = 0.5;

// Inside decision for points that come row by row (rows at one y each, x ascending within a row),
// as the grid drivers list them: the crossings of a row with the outline are computed once and a
// cursor walks forward over their pairs. One cache per call and per thread.
//
// The decision depends on the order of the points, and callers rely on the exact behaviour:
// within one cached row the cursor never moves back, so a point left of the current pair is
// outside even when an earlier pair would hold it; a point within the band of the cached row is
// tested against that row's crossings; a point on a crossing is outside.
class RowCache {
public:
    // Outline X, Y[1..m] (closed outlines repeat vertex 1 as vertex m); its edges (j, j + 1),
    // j = 1..m - 1, bound the area.
    RowCache(const double* X, const double* Y, int m, double band);

    bool Inside(float x, float y);

private:
    const double* X;
    const double* Y;
    int m;
    double band;
    // Sized from the outline: a row never crosses more edges than the outline has.
    std::vector<float> crossings;
    int crossingCount = 0;
    float rowY;
    int cursor = 0;  // left crossing of the current pair: 0, 2, 4, ...
};

}  // namespace norvax

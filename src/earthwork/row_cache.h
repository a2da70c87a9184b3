#pragma once

#include <vector>

#include "norvaxlib2.h"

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

    // Brings the cache to the state in which Inside calls on points[first..last], in order, would
    // leave it, without their answers, reading only x and y. A worker whose block of a list begins
    // after these points so starts where one walk over the whole list would stand there: rows of
    // one y (floats round neighbouring rows of large coordinates together) and rows within the
    // band share the crossings and the cursor across the block boundary. The points are read back
    // only to the last one that computes its row whatever the cache held before it, so a block
    // costs the run of rows it begins in.
    void Follow(const Vec3f* points, int first, int last);

private:
    bool WithinBand(float y, float row) const { return y + band > row && row > y - band; }
    bool NewRowAfter(float before, float y) const;
    void LoadRow(float y);
    void Advance(float x) {
        while (cursor < crossingCount - 2 && x > crossings[cursor + 1]) cursor += 2;
    }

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

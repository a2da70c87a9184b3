#include "earthwork/row_cache.h"

#include <algorithm>
#include <cmath>

#include "earthwork/inside_tests.h"

namespace norvax {
namespace {

// Cached row y at the start of a call: no ground point lies there, so the first point always
// computes its row.
constexpr float NoRowYet = -73527328.0f;

}  // namespace

RowCache::RowCache(const double* XIn, const double* YIn, int mIn, double bandIn)
    : X(XIn), Y(YIn), m(mIn), band(bandIn), crossings(static_cast<size_t>(std::max(mIn - 1, 2))), rowY(NoRowYet) {}

void RowCache::LoadRow(float y) {
    crossingCount = ScanlineCrossings(crossings.data(), static_cast<int>(crossings.size()), y, X, Y, 1, m);
    rowY = y;
    cursor = 0;
}

bool RowCache::Inside(float x, float y) {
    if (!WithinBand(y, rowY)) LoadRow(y);
    Advance(x);
    return crossingCount > 0 && crossings[cursor] < x && x < crossings[cursor + 1];
}

// After the point at `before` the cache holds `before` itself or a row within the band of it,
// that is inside (before - band, before + band); a row that holds y lies inside (y - band,
// y + band). When the two open ranges do not meet, y computes its row whatever the cache held.
// A not-a-number fails every band test, so the point after it, and itself, compute their rows.
bool RowCache::NewRowAfter(float before, float y) const {
    if (WithinBand(y, before)) return false;
    return std::isnan(before) || std::isnan(y) || before + band <= y - band || y + band <= before - band;
}

void RowCache::Follow(const Vec3f* points, int first, int last) {
    if (last < first) return;
    int start = last;
    while (start > first && !NewRowAfter(points[start - 1].y, points[start].y)) --start;
    // From `start` on the rows are those of the walk: either the cache stands before points[first]
    // as it is, or points[start] computes its row. Only the last row computed needs its crossings.
    bool rowComputed = start > first;
    int rowStart = start;
    float row = rowComputed ? points[start].y : rowY;
    for (int k = rowComputed ? start + 1 : start; k <= last; ++k) {
        if (!WithinBand(points[k].y, row)) {
            row = points[k].y;
            rowStart = k;
            rowComputed = true;
        }
    }
    if (rowComputed) LoadRow(points[rowStart].y);
    for (int k = rowStart; k <= last; ++k) Advance(points[k].x);
}

}  // namespace norvax

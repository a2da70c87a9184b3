#include "earthwork/row_cache.h"

#include <algorithm>

#include "earthwork/inside_tests.h"

namespace norvax {
namespace {

// Cached row y at the start of a call: no ground point lies there, so the first point always
// computes its row.
constexpr float NoRowYet = -73527328.0f;

}  // namespace

RowCache::RowCache(const double* XIn, const double* YIn, int mIn, double bandIn)
    : X(XIn), Y(YIn), m(mIn), band(bandIn), crossings(static_cast<size_t>(std::max(mIn - 1, 2))), rowY(NoRowYet) {}

bool RowCache::Inside(float x, float y) {
    if (!(y + band > rowY && rowY > y - band)) {
        crossingCount = ScanlineCrossings(crossings.data(), static_cast<int>(crossings.size()), y, X, Y, 1, m);
        rowY = y;
        cursor = 0;
    }
    while (cursor < crossingCount - 2 && x > crossings[cursor + 1]) cursor += 2;
    return crossingCount > 0 && crossings[cursor] < x && x < crossings[cursor + 1];
}

}  // namespace norvax

/*
 * Prepares the paired outlines of a basin, copying the outer one before offsetting it, because the
 * offset may alter its input.
 */
#include "earthwork/basin_outline.h"

#include <algorithm>
#include <cstddef>

#include "grid/offset_polyline.h"

namespace norvax {

BasinOutlines::BasinOutlines(const double* X, const double* Y, int m, const ModelParams& params) {
    const size_t size = static_cast<size_t>(std::max(m, 0)) + 1;
    if (m >= 1) {
        // Copies X[0] as well, so element 0 must be readable although it holds no vertex.
        outlineX.assign(X, X + size);
        outlineY.assign(Y, Y + size);
    } else {
        outlineX.assign(size, 0.0);
        outlineY.assign(size, 0.0);
    }
    innerX.assign(size, 0.0);
    innerY.assign(size, 0.0);
    OffsetPolyline('d', params.innerOffset, m, outlineX.data(), outlineY.data(), innerX.data(), innerY.data());
    innerZ.assign(size, params.level);
}

}  // namespace norvax

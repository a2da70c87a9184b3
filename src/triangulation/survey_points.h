#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace norvax {

// Survey points X[1..last], Y[1..last]; numbers outside 1..last name no point and are never read.
struct SurveyPoints {
    const double* X = nullptr;
    const double* Y = nullptr;
    // A form that is not told the number of points reads any positive number.
    int32_t last = std::numeric_limits<int32_t>::max();

    bool Has(int32_t p) const { return p >= 1 && p <= last; }

    // The host's points 1..npts; a count below 0 is no points, so that no table is sized from it.
    static SurveyPoints Counted(const double* X, const double* Y, int32_t npts) {
        return SurveyPoints{X, Y, std::max(npts, 0)};
    }
};

}  // namespace norvax

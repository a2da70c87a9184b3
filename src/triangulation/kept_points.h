#pragma once

#include <cstdint>
#include <vector>

#include "triangulation/keyed_lists.h"

// The points a filter has kept so far, asked whether a later point lies within the tolerance of
// one of them: |X[i] - X[j]| <= tol and |Y[i] - Y[j]| <= tol, as the filters compute it.
namespace norvax {

class KeptPoints {
public:
    // Takes the room for every point at once, so that keeping one never allocates.
    KeptPoints(const double* X, const double* Y, int32_t npts, double tol);

    // True when point i lies within tol of a kept point.
    bool Near(int32_t i) const;
    void Keep(int32_t i);

private:
    enum class Mode {
        Never,   // tol is negative or NaN: no two points are near
        Cells,   // kept points filed by squares of side 2 tol
        Listed,  // tol too large or too small for the squares: every kept point is asked
    };
    bool Close(int32_t i, int32_t j) const;
    uint64_t CellKey(int64_t column, int64_t row) const;
    int64_t CellOf(double v) const;

    const double* X_;
    const double* Y_;
    double tol_;
    double inverse_ = 0.0;  // 1 / (2 tol)
    Mode mode_ = Mode::Never;
    KeyedLists cells_;
    std::vector<int32_t> listed_;
};

}  // namespace norvax

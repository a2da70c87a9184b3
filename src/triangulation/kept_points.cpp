#include "triangulation/kept_points.h"

#include <cmath>

namespace norvax {
namespace {

// With squares of side 2 tol, a point within tol of another lies in the same square or a
// neighbouring one, as long as the quotients x / (2 tol) round by less than 1/4: quotients up to
// this bound keep their rounding below 2^50 * 2^-53 = 1/8.
constexpr double QuotientBound = 0x1p50;

}  // namespace

KeptPoints::KeptPoints(const double* X, const double* Y, int32_t npts, double tol) : X_(X), Y_(Y), tol_(tol) {
    if (!(tol >= 0.0)) return;
    double largest = 0.0;
    for (int32_t p = 1; p <= npts; ++p) {
        if (std::isfinite(X[p])) largest = std::max(largest, std::fabs(X[p]));
        if (std::isfinite(Y[p])) largest = std::max(largest, std::fabs(Y[p]));
    }
    inverse_ = 1.0 / (2.0 * tol);
    mode_ = std::isfinite(inverse_) && largest * inverse_ < QuotientBound && std::isfinite(tol) ? Mode::Cells
                                                                                              : Mode::Listed;
    const size_t points = npts > 0 ? static_cast<size_t>(npts) : 0;
    if (mode_ == Mode::Cells)
        cells_.Reserve(points);
    else
        listed_.reserve(points);
}

bool KeptPoints::Close(int32_t i, int32_t j) const {
    // The later point first, as the filters subtract.
    return std::fabs(X_[i] - X_[j]) <= tol_ && std::fabs(Y_[i] - Y_[j]) <= tol_;
}

int64_t KeptPoints::CellOf(double v) const { return static_cast<int64_t>(std::floor(v * inverse_)); }

uint64_t KeptPoints::CellKey(int64_t column, int64_t row) const {
    // Squares that share a key share a list; the points are compared one by one anyway.
    return static_cast<uint64_t>(column) * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(row);
}

bool KeptPoints::Near(int32_t i) const {
    switch (mode_) {
        case Mode::Never:
            return false;
        case Mode::Listed:
            for (int32_t j : listed_)
                if (Close(i, j)) return true;
            return false;
        case Mode::Cells:
            break;
    }
    // With a finite tolerance, a coordinate that is not finite is never within it of another.
    if (!std::isfinite(X_[i]) || !std::isfinite(Y_[i])) return false;
    const int64_t column = CellOf(X_[i]), row = CellOf(Y_[i]);
    bool near = false;
    for (int64_t c = column - 1; c <= column + 1 && !near; ++c)
        for (int64_t r = row - 1; r <= row + 1 && !near; ++r)
            cells_.ForEach(CellKey(c, r), [&](int32_t j) { near = near || Close(i, j); });
    return near;
}

void KeptPoints::Keep(int32_t i) {
    if (mode_ == Mode::Listed) listed_.push_back(i);
    if (mode_ != Mode::Cells || !std::isfinite(X_[i]) || !std::isfinite(Y_[i])) return;
    cells_.Add(CellKey(CellOf(X_[i]), CellOf(Y_[i])), i);
}

}  // namespace norvax

#include "triangulation/point_filters.h"

#include <new>
#include <optional>
#include <vector>

#include "earthwork/inside_tests.h"
#include "triangulation/exchange_sort.h"
#include "triangulation/kept_points.h"

namespace norvax {
namespace {

// The tolerance that a tolerance of 0 stands for.
constexpr double DefaultTolerance = 0.01;

// What tells the four filters apart.
struct FilterForm {
    bool polygonTest;      // else every flag is set to 1 first
    bool nonZeroIsSet;     // else only a flag of 1 counts as set
    bool listed;
    bool sortedByX;
};

constexpr FilterForm Filter1{true, true, false, false};
constexpr FilterForm Filter2{true, false, true, false};
constexpr FilterForm Filter3{true, false, true, true};
constexpr FilterForm FilterDal{false, false, true, true};

bool ValidPoint(int32_t p, int32_t npts) { return p >= 1 && p <= npts; }

// The boundary polygon as 1-based coordinate arrays, from the boundary numbers that name a point.
struct BoundaryPolygon {
    std::vector<double> x{0.0};
    std::vector<double> y{0.0};

    BoundaryPolygon(const double* X, const double* Y, const int32_t* boundary, int32_t blen, int32_t npts) {
        for (int32_t k = 1; k <= blen; ++k) {
            if (!ValidPoint(boundary[k], npts)) continue;
            x.push_back(X[boundary[k]]);
            y.push_back(Y[boundary[k]]);
        }
    }
    int Last() const { return static_cast<int>(x.size()) - 1; }
};

void Filter(const FilterForm& form, int32_t npts, const double* X, const double* Y, const int32_t* boundary,
            int32_t blen, uint8_t* flags, double tol, int32_t* list, int32_t* n) {
    if (flags == nullptr || (form.listed && (list == nullptr || n == nullptr))) return;
    if (form.listed) *n = 0;
    if (npts >= 1 && (X == nullptr || Y == nullptr)) return;
    if (blen >= 1 && boundary == nullptr) return;
    if (tol == 0.0) tol = DefaultTolerance;
    auto isSet = [&](int32_t p) { return form.nonZeroIsSet ? flags[p] != 0 : flags[p] == 1; };

    // A kept point clears every later point within tol that is set. Examined in ascending order,
    // a set point is therefore cleared exactly when an earlier kept point lies within tol of it,
    // and is kept when it is not and passes the polygon test: a cleared point clears nobody.
    std::optional<BoundaryPolygon> polygon;
    std::optional<KeptPoints> kept;
    try {
        if (form.polygonTest) polygon.emplace(X, Y, boundary, blen, npts);
        kept.emplace(X, Y, npts, tol);
    } catch (const std::bad_alloc&) {
        return;  // no working copy of the boundary or room for the kept points: no flag is changed
    }
    if (!form.polygonTest)
        for (int32_t i = 1; i <= npts; ++i) flags[i] = 1;

    for (int32_t i = 1; i <= npts; ++i) {
        if (!isSet(i)) continue;
        if (kept->Near(i)) {
            flags[i] = 0;
            continue;
        }
        if (polygon) {
            // With fewer than two vertices the polygon has no edge, and every point lies outside.
            if (Check_Punti_Interni(X[i], Y[i], polygon->x.data(), polygon->y.data(), 1, polygon->Last()) != 1) {
                flags[i] = 0;
                continue;
            }
            flags[i] = 1;
        }
        kept->Keep(i);
    }
    for (int32_t k = 1; k <= blen; ++k)
        if (ValidPoint(boundary[k], npts)) flags[boundary[k]] = 1;

    if (!form.listed) return;
    // Point npts is listed too: every triangulator counts it among the points.
    int32_t count = 0;
    for (int32_t i = 1; i <= npts; ++i)
        if (flags[i] == 1) list[++count] = i;
    *n = count;
    if (form.sortedByX) ExchangeSortByX(X, list, count);
}

}  // namespace

void TestTriangolazione1(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                         uint8_t* flags, double tol) {
    Filter(Filter1, npts, X, Y, boundary, blen, flags, tol, nullptr, nullptr);
}

void TestTriangolazione2(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                         uint8_t* flags, double tol, int32_t* list, int32_t* n) {
    Filter(Filter2, npts, X, Y, boundary, blen, flags, tol, list, n);
}

void TestTriangolazione3(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                         uint8_t* flags, double tol, int32_t* list, int32_t* n) {
    Filter(Filter3, npts, X, Y, boundary, blen, flags, tol, list, n);
}

void TestTriangolazioneDal(int32_t npts, const double* X, const double* Y, const int32_t* boundary, int32_t blen,
                           uint8_t* flags, double tol, int32_t* list, int32_t* n) {
    Filter(FilterDal, npts, X, Y, boundary, blen, flags, tol, list, n);
}

}  // namespace norvax

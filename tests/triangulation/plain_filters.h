#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "earthwork/inside_tests.h"

// The point filters as their plain form reads, for comparison with the library's: every later point
// scanned for near-duplicates, and the list sorted by the exchange sort itself.
namespace norvax::testing {

inline void PlainExchangeSort(const double* X, int32_t* list, int32_t n) {
    for (int32_t q = 1; q < n; ++q)
        for (int32_t k = q + 1; k <= n; ++k)
            if (X[list[q]] > X[list[k]]) std::swap(list[q], list[k]);
}

struct PlainFilterForm {
    bool polygonTest;
    bool nonZeroIsSet;
    bool listed;
    bool sortedByX;
};

// Boundary numbers that name no point are left out, as the library leaves them out.
inline void PlainFilter(const PlainFilterForm& form, int32_t npts, const double* X, const double* Y,
                        const int32_t* boundary, int32_t blen, uint8_t* flags, double tol, int32_t* list, int32_t* n) {
    auto valid = [&](int32_t p) { return p >= 1 && p <= npts; };
    auto isSet = [&](int32_t p) { return form.nonZeroIsSet ? flags[p] != 0 : flags[p] == 1; };
    if (tol == 0.0) tol = 0.01;
    std::vector<double> bx{0.0}, by{0.0};
    for (int32_t k = 1; k <= blen; ++k)
        if (valid(boundary[k])) {
            bx.push_back(X[boundary[k]]);
            by.push_back(Y[boundary[k]]);
        }
    if (!form.polygonTest)
        for (int32_t i = 1; i <= npts; ++i) flags[i] = 1;
    for (int32_t i = 1; i <= npts; ++i) {
        if (!isSet(i)) continue;
        if (form.polygonTest) {
            if (Check_Punti_Interni(X[i], Y[i], bx.data(), by.data(), 1, static_cast<int>(bx.size()) - 1) != 1) {
                flags[i] = 0;
                continue;
            }
            flags[i] = 1;
        }
        for (int32_t k = i + 1; k <= npts; ++k)
            if (isSet(k) && std::fabs(X[k] - X[i]) <= tol && std::fabs(Y[k] - Y[i]) <= tol) flags[k] = 0;
    }
    for (int32_t k = 1; k <= blen; ++k)
        if (valid(boundary[k])) flags[boundary[k]] = 1;
    if (!form.listed) return;
    *n = 0;
    for (int32_t i = 1; i <= npts; ++i)
        if (flags[i] == 1) list[++*n] = i;
    if (form.sortedByX) PlainExchangeSort(X, list, *n);
}

}  // namespace norvax::testing

#include "grid/level_lines/level_series.h"

#include <cmath>

namespace norvax {

namespace {

// Bound of the level quotients. Beyond it no height of a grid can be told apart from the next
// level anyway, and the level numbers stay well inside 64 bits.
constexpr double QuotientLimit = 4503599627370496.0;  // 2^52
// How far FirstAtOrAboveNear steps before it searches.
constexpr int64_t NearSteps = 4;

// trunc(z / interval) within +-QuotientLimit.
int64_t LevelQuotient(double z, double interval) {
    const double q = std::trunc(z / interval);
    return static_cast<int64_t>(std::fmax(-QuotientLimit, std::fmin(QuotientLimit, q)));
}

}  // namespace

LevelSeries::LevelSeries(Rule ruleIn, double zFrom, double zTo, double intervalIn)
    : rule(ruleIn), interval(intervalIn) {
    // A bound or interval that is not a finite number names no level: an infinite bound would ask
    // for every level there is.
    if (!(interval > 0.0) || !std::isfinite(interval) || !std::isfinite(zFrom) || !std::isfinite(zTo)) return;
    q1 = LevelQuotient(zFrom, interval);
    const int64_t q2 = LevelQuotient(zTo, interval);
    count = q2 >= q1 ? q2 - q1 + 1 : 0;
    if (count <= TabulatedLevels) {
        table.resize(static_cast<std::size_t>(count) + 1, 0.0);
        for (int64_t k = 1; k <= count; ++k) table[static_cast<std::size_t>(k)] = LevelByFormula(k);
    }
}

LevelSeries LevelSeries::WholeMultiples(double zFrom, double zTo, int interval) {
    return LevelSeries(Rule::Whole, zFrom, zTo, static_cast<double>(interval));
}

LevelSeries LevelSeries::TruncatedMultiples(double zFrom, double zTo, float interval) {
    return LevelSeries(Rule::Truncated, zFrom, zTo, static_cast<double>(interval));
}

double LevelSeries::LevelByFormula(int64_t k) const {
    if (rule == Rule::Whole) return interval * static_cast<double>(q1 + k - 1);
    return std::trunc(static_cast<double>(k - 1) * interval + static_cast<double>(q1) * interval);
}

int64_t LevelSeries::FirstAtOrAbove(double z) const {
    if (count <= 0 || !(z > Level(1))) return 1;
    if (!(Level(count) >= z)) return count + 1;
    // From here Level(below) < z <= Level(above). The levels lie about one interval apart, so the
    // estimate is nearly always right and the search only settles a truncated or repeated level.
    int64_t below = 1;
    int64_t above = count;
    const double estimate = std::ceil(z / interval - static_cast<double>(q1)) + 1.0;
    if (estimate > static_cast<double>(below) && estimate < static_cast<double>(above)) {
        const int64_t k = static_cast<int64_t>(estimate);
        if (Level(k) >= z) {
            if (Level(k - 1) < z) return k;
            above = k - 1;
        } else {
            if (Level(k + 1) >= z) return k + 1;
            below = k + 1;
        }
    }
    while (above - below > 1) {
        const int64_t middle = below + (above - below) / 2;
        if (Level(middle) >= z)
            above = middle;
        else
            below = middle;
    }
    return above;
}

int64_t LevelSeries::FirstAbove(double z) const {
    // Level(k) > z exactly when Level(k) >= the next double above z; the levels are finite.
    if (std::isnan(z)) return 1;
    return FirstAtOrAbove(std::nextafter(z, INFINITY));
}

bool LevelSeries::SpacedByInterval() const {
    // Below 2^48 intervals from 0 a double's spacing is under a 2^-4 of the interval, and the
    // products and sums that make the levels lie well within a level of their exact values.
    constexpr double Fine = 281474976710656.0;  // 2^48
    if (count <= 0) return true;
    const double reach = std::fmax(std::fabs(LevelByFormula(1)), std::fabs(LevelByFormula(count))) + 2.0;
    return reach < interval * Fine && reach < Fine;
}

int64_t LevelSeries::FirstAtOrAboveNear(double z, int64_t k) const {
    if (count <= 0) return 1;
    // From k, the answer is the first level at or above z: step up past the levels below z, or
    // down while the level before is still at or above it.
    for (int64_t steps = 0; steps < NearSteps; ++steps) {
        if (k <= count && Level(k) < z) {
            ++k;
        } else if (k > 1 && Level(k - 1) >= z) {
            --k;
        } else {
            return k;
        }
    }
    return FirstAtOrAbove(z);
}

}  // namespace norvax

#include "grid/level_lines/level_series.h"

#include <cmath>

namespace norvax {

namespace {

// Bound of the level quotients. Beyond it no height of a grid can be told apart from the next
// level anyway, and the level numbers stay well inside 64 bits.
constexpr double QuotientLimit = 4503599627370496.0;  // 2^52

// trunc(z / interval) within +-QuotientLimit; false for a quotient that is not a number.
bool LevelQuotient(double z, double interval, int64_t& quotient) {
    const double q = std::trunc(z / interval);
    if (std::isnan(q)) return false;
    quotient = static_cast<int64_t>(std::fmax(-QuotientLimit, std::fmin(QuotientLimit, q)));
    return true;
}

}  // namespace

LevelSeries::LevelSeries(Rule ruleIn, double zFrom, double zTo, double intervalIn)
    : rule(ruleIn), interval(intervalIn) {
    int64_t q2 = 0;
    if (!(interval > 0.0) || !LevelQuotient(zFrom, interval, q1) || !LevelQuotient(zTo, interval, q2)) return;
    count = q2 >= q1 ? q2 - q1 + 1 : 0;
}

LevelSeries LevelSeries::WholeMultiples(double zFrom, double zTo, int interval) {
    return LevelSeries(Rule::Whole, zFrom, zTo, static_cast<double>(interval));
}

LevelSeries LevelSeries::TruncatedMultiples(double zFrom, double zTo, float interval) {
    return LevelSeries(Rule::Truncated, zFrom, zTo, static_cast<double>(interval));
}

double LevelSeries::Level(int64_t k) const {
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

}  // namespace norvax

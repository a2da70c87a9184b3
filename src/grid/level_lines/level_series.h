#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace norvax {

// The levels of one tracing call, level k for k = 1..Count(), in ascending order (equal neighbours
// where a fractional interval repeats a level). Up to TabulatedLevels levels are computed once
// into a table; beyond that they are computed when asked for, so a call may ask for any number of
// them.
class LevelSeries {
public:
    // Series this long or shorter are tabulated.
    static constexpr int64_t TabulatedLevels = 1 << 16;

    // The multiples of a whole-number interval from interval * trunc(zFrom / interval) up to
    // interval * trunc(zTo / interval). No level for an interval of 0 or less, or a bound that is
    // not a finite number.
    static LevelSeries WholeMultiples(double zFrom, double zTo, int interval);
    // Level k = trunc((k - 1) * interval + q1 * interval) with q1 = trunc(zFrom / interval), for
    // k up to trunc(zTo / interval) - q1 + 1: a fractional interval repeats a level where two
    // multiples truncate to the same whole number. No level for an interval that is not a finite
    // number above 0, or a bound that is not a finite number.
    static LevelSeries TruncatedMultiples(double zFrom, double zTo, float interval);

    int64_t Count() const { return count; }
    double Level(int64_t k) const { return table.empty() ? LevelByFormula(k) : table[static_cast<std::size_t>(k)]; }
    // Level k as the rule defines it; Level gives the same value from the table.
    double LevelByFormula(int64_t k) const;
    // The first k with Level(k) >= z; Count() + 1 when there is none.
    int64_t FirstAtOrAbove(double z) const;
    // The first k with Level(k) > z; Count() + 1 when there is none.
    int64_t FirstAbove(double z) const;
    // FirstAtOrAbove(z) for a z near the levels around k: steps from k, and searches only when
    // the answer lies far from it.
    int64_t FirstAtOrAboveNear(double z, int64_t k) const;
    // Whether MostLevelsBetween holds: the levels lie where a double tells multiples of the
    // interval apart, far finer than the interval.
    bool SpacedByInterval() const;
    // At least the number of level numbers k with low <= Level(k) <= high, from the interval
    // alone (when SpacedByInterval).
    int64_t MostLevelsBetween(double low, double high) const {
        // Whole multiples lie one interval apart; a truncated level L comes from (k - 1) *
        // interval + q1 * interval within (L - 1, L + 1). Two more for the rounding of the
        // levels and of the span.
        const double span = rule == Rule::Whole ? high - low : high - low + 2.0;
        const double most = std::floor(span / interval) + 3.0;
        return most < static_cast<double>(count) ? static_cast<int64_t>(most) : count;
    }

private:
    enum class Rule { Whole, Truncated };
    LevelSeries(Rule rule, double zFrom, double zTo, double interval);

    Rule rule;
    double interval = 0.0;
    int64_t q1 = 0;
    int64_t count = 0;
    std::vector<double> table;  // table[k] = level k, element 0 unused
};

}  // namespace norvax

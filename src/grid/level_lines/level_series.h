#pragma once

#include <cstdint>

namespace norvax {

// The levels of one tracing call, level k for k = 1..Count(), in ascending order. The levels are
// computed when asked for, so a call may ask for any number of them without a table.
class LevelSeries {
public:
    // The multiples of a whole-number interval from interval * trunc(zFrom / interval) up to
    // interval * trunc(zTo / interval). No level for an interval of 0 or less.
    static LevelSeries WholeMultiples(double zFrom, double zTo, int interval);
    // Level k = trunc((k - 1) * interval + q1 * interval) with q1 = trunc(zFrom / interval), for
    // k up to trunc(zTo / interval) - q1 + 1: a fractional interval repeats a level where two
    // multiples truncate to the same whole number. No level for an interval of 0 or less.
    static LevelSeries TruncatedMultiples(double zFrom, double zTo, float interval);

    int64_t Count() const { return count; }
    double Level(int64_t k) const;
    // The first k with Level(k) >= z; Count() + 1 when there is none.
    int64_t FirstAtOrAbove(double z) const;

private:
    enum class Rule { Whole, Truncated };
    LevelSeries(Rule rule, double zFrom, double zTo, double interval);

    Rule rule;
    double interval = 0.0;
    int64_t q1 = 0;
    int64_t count = 0;
};

}  // namespace norvax

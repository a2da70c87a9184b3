#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "grid/level_lines/cell_sides.h"
#include "grid/level_lines/contour_segment.h"

namespace norvax {

// How a cell in which one level crosses all four sides joins them.
enum class SaddleRule {
    // Always top with right and bottom with left.
    TopWithRight,
    // By the cell's interior height: the lines keep the corners on its side of the level joined.
    InteriorHeight,
};

struct PairingRule {
    // Cells with an odd number of crossings are paired too (otherwise they give nothing).
    bool pairOddCells;
    // Crossings index[p] and index[p + saddleReach] of one level start a saddle.
    int saddleReach;
    SaddleRule saddle;
};

// The crossings of one cell in the order the pairing reads them, and the segments it makes.
//
// The plain process lists the crossings side by side, sorts them by level with the exchange pass
// and reads the sorted list from p = 1: a saddle test may re-order the four crossings from p, two
// crossings of one level in a row make a segment (p advances by 2), any other crossing stays
// unpaired (p advances by 1). This stream gives the same list one level at a time, without
// listing or sorting the cell's crossings:
// - Sorted, the crossings of one level (a group: the levels k..k' of one value) come together, the
//   groups in ascending order, and within a group in the order of OrderTies (exchange_order.h),
//   whose counts of smaller crossings between two crossings of the group follow from the sides'
//   level ranges: a side lists its levels in ascending order.
// - Pairs join crossings of equal level only, so the pairing of a group never reaches into the
//   next one, except through a saddle test on the group's last three crossings (a saddle reach of
//   2) that takes the next group's first crossing into the four it re-orders. Reading stops at a
//   group start that it reaches with nothing moved: from there on the list is as sorted, so the
//   rest pairs as if it started there.
// - A group of m crossings reached that way makes m div 2 segments and is left that way, unless
//   the saddle test above can reach past it (m odd, three or more, reach 2). The number of sides
//   holding a level is even unless the level equals one of the nodes around the cell, so such
//   groups are few, and the segments before any group follow from counts.
class CellStream {
public:
    static constexpr int64_t End = std::numeric_limits<int64_t>::max();
    // Most crossings one group may hold. A group is listed whole to be paired, and one value that
    // millions of levels repeat (a fractional interval far below 1, or the levels clamped at the
    // quotient bound) would take gigabytes and minutes before its first segment: a larger group is
    // working storage the call does not get (std::length_error).
    static constexpr int64_t MostGroupCrossings = int64_t{1} << 22;

    // Working arrays of the pairing, shared by the streams of one call (Pair runs one at a time).
    struct Work {
        struct Member {
            int side;
            int64_t k;
            double level;
        };
        std::vector<Member> buffer;
        std::vector<Member> spare;
        std::vector<int64_t> smallerAfter;
        std::vector<int> tieOrder;
        std::vector<int> tieWork;
    };

    CellStream(const CellSides& sides, const CellFrame& cell, const PairingRule& rule, Work& work);

    // The number of crossings of the cell.
    int64_t Crossings() const { return crossings; }
    // False when the rule makes no segment of this cell.
    bool Pairs() const { return crossings > 0 && (rule.pairOddCells || crossings % 2 == 0); }
    // Groups are named by their first level number k. The cell's first group, End without one.
    int64_t FirstGroup() const { return Pairs() ? firstGroup : End; }
    // The group after the one starting at `group`, End after the last.
    int64_t NextGroup(int64_t group) const;
    // The group of the level, End when no crossing of the cell has it.
    int64_t GroupOf(double level) const;

    // Reads the list from the group starting at `group`, which the pairing reaches with nothing
    // moved, appending each segment to `out` (when given) and counting them in `pairs`. Stops at the
    // first later group start reached with nothing moved, or, with `wholeCell`, at the end of the
    // cell; returns where it stopped (End at the end of the cell).
    int64_t Pair(int64_t group, bool wholeCell, std::vector<ContourSegment>* out, int64_t& pairs);

    // Random access to the segments, for cells too large to pair at once. A run is what one
    // Pair(group, false, ...) reads: mostly a single group.
    // The start of the run that holds the group.
    int64_t RunStart(int64_t group);
    // The segments the cell makes before the run starting at `runStart`, or in all with End.
    int64_t PairsBefore(int64_t runStart);

private:
    using Member = Work::Member;
    // A run that reaches past its first group, with the segments it makes.
    struct LongRun {
        int64_t start;
        int64_t end;
        int64_t pairs;
    };

    int64_t GroupEnd(int64_t group) const;
    // The first group at or after level number `end`, End when there is none.
    int64_t GroupAfter(int64_t end) const;
    // How many crossings the list holds before the group starting at `group`.
    int64_t Position(int64_t group) const;
    void AppendGroup();
    Crossing CrossingOf(const Member& member) const { return sides.CrossingAt(member.side, member.k); }
    // The crossing's place along its side: the coordinate its side does not fix.
    double Along(const Member& member) const {
        const Crossing crossing = CrossingOf(member);
        return sides.sides[member.side].horizontal ? crossing.gx : crossing.gy;
    }
    bool SameLevel(std::size_t p, std::size_t q) const;
    void OrderSaddle(std::size_t p);
    // Calls visit(low, high, sides) for the ranges of level numbers within from..to - 1 over which
    // the same `sides` (one or more) hold each level.
    template <typename Visit>
    void ForEachRange(int64_t from, int64_t to, Visit&& visit) const;
    // Segments of the groups from..to - 1 (group starts), each group read on its own.
    int64_t SegmentsOfGroups(int64_t from, int64_t to) const;
    void FindLongRuns();

    const CellSides& sides;
    CellFrame cell;
    PairingRule rule;
    int64_t crossings = 0;
    int64_t firstGroup = End;
    int64_t lastLevelEnd = 0;  // one past the cell's last level number

    // The list being read: work.buffer[0] is crossing bufferStart of the list; groups up to
    // nextGroup are in it.
    Work& work;
    int64_t bufferStart = 0;
    int64_t nextGroup = End;

    bool longRunsFound = false;
    std::vector<LongRun> longRuns;
};

}  // namespace norvax

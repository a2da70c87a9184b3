#include "grid/level_lines/cell_stream.h"

#include <algorithm>
#include <stdexcept>

#include "grid/exchange_order.h"

namespace norvax {

namespace {

enum SaddleSide { Top, Right, Bottom, Left };

// The height that decides a saddle: the mean of the four corners, which is the bilinear surface's
// height at the cell's centre and, unlike a three-corner plane, favours neither diagonal.
double InteriorHeight(const CellFrame& cell) { return (cell.tl + cell.tr + cell.br + cell.bl) / 4.0; }

// How many steps GroupEnd takes over repeated levels before it searches.
constexpr int GroupSteps = 4;

int64_t Clamp(int64_t k, int64_t low, int64_t high) { return k < low ? low : k > high ? high : k; }

}  // namespace

CellStream::CellStream(const CellSides& sidesIn, const CellFrame& cellIn, const PairingRule& ruleIn, Work& workIn)
    : sides(sidesIn), cell(cellIn), rule(ruleIn), work(workIn) {
    for (int s = 0; s < sides.count; ++s) {
        const CellSides::Side& side = sides.sides[s];
        if (side.kEnd <= side.kBegin) continue;
        crossings += side.kEnd - side.kBegin;
        firstGroup = std::min(firstGroup, side.kBegin);
        lastLevelEnd = std::max(lastLevelEnd, side.kEnd);
    }
}

int64_t CellStream::GroupEnd(int64_t group) const {
    const double level = sides.levels.Level(group);
    int64_t end = group + 1;
    for (int step = 0; step < GroupSteps; ++step) {
        if (end >= lastLevelEnd || !(sides.levels.Level(end) == level)) return end;
        ++end;
    }
    // Every level number of the value lies in the cell once one does.
    return sides.levels.FirstAbove(level);
}

int64_t CellStream::NextGroup(int64_t group) const { return group == End ? End : GroupAfter(GroupEnd(group)); }

int64_t CellStream::GroupAfter(int64_t end) const {
    int64_t next = End;
    for (int s = 0; s < sides.count; ++s) {
        const CellSides::Side& side = sides.sides[s];
        if (side.kEnd > side.kBegin && side.kEnd > end) next = std::min(next, std::max(end, side.kBegin));
    }
    return next;
}

int64_t CellStream::GroupOf(double level) const {
    if (!Pairs()) return End;
    const int64_t group = sides.levels.FirstAtOrAbove(level);
    if (group >= lastLevelEnd || !(sides.levels.Level(group) == level)) return End;
    for (int s = 0; s < sides.count; ++s)
        if (sides.sides[s].Holds(group)) return group;
    return End;
}

int64_t CellStream::Position(int64_t group) const {
    int64_t position = 0;
    for (int s = 0; s < sides.count; ++s) {
        const CellSides::Side& side = sides.sides[s];
        if (side.kEnd > side.kBegin) position += Clamp(group, side.kBegin, side.kEnd) - side.kBegin;
    }
    return position;
}

void CellStream::AppendGroup() {
    const int64_t group = nextGroup;
    const int64_t end = GroupEnd(group);
    int64_t members = 0;
    for (int s = 0; s < sides.count; ++s)
        if (sides.sides[s].Holds(group)) members += end - group;
    if (members > MostGroupCrossings) throw std::length_error("a level group of too many crossings");
    const std::size_t first = work.buffer.size();
    work.smallerAfter.clear();
    // The crossings of the level below the group on each side come before it there.
    int64_t smallerOn[CellSides::MostSides];
    for (int s = 0; s < sides.count; ++s) {
        const CellSides::Side& side = sides.sides[s];
        smallerOn[s] = side.kEnd > side.kBegin ? Clamp(group, side.kBegin, side.kEnd) - side.kBegin : 0;
    }
    for (int s = 0; s < sides.count; ++s) {
        const CellSides::Side& side = sides.sides[s];
        if (!side.Holds(group)) continue;
        for (int64_t k = group; k < end; ++k) {
            work.buffer.push_back(Member{s, k, sides.levels.Level(k)});
            work.smallerAfter.push_back(0);
        }
        // Between this side's last crossing of the level and the next side's first: the smaller
        // crossings of the sides in between and of that side.
        int64_t between = 0;
        for (int t = s + 1; t < sides.count; ++t) {
            between += smallerOn[t];
            if (sides.sides[t].Holds(group)) break;
        }
        work.smallerAfter.back() = between;
    }
    const int m = static_cast<int>(work.buffer.size() - first);
    work.tieOrder.resize(static_cast<std::size_t>(m));
    OrderTies(m, work.smallerAfter.data(), work.tieOrder.data(), work.tieWork);
    bool moved = false;
    for (int t = 0; t < m; ++t) moved = moved || work.tieOrder[t] != t;
    if (moved) {
        // Put the members in their order: copy them out of the way first.
        std::vector<Member>& unordered = work.spare;
        unordered.assign(work.buffer.begin() + static_cast<std::ptrdiff_t>(first), work.buffer.end());
        for (int t = 0; t < m; ++t) work.buffer[first + t] = unordered[static_cast<std::size_t>(work.tieOrder[t])];
    }
    nextGroup = GroupAfter(end);
}

bool CellStream::SameLevel(std::size_t p, std::size_t q) const {
    // A crossing not yet in the buffer belongs to a later group, of a higher level than any in it.
    return q < work.buffer.size() && work.buffer[p].level == work.buffer[q].level;
}

void CellStream::OrderSaddle(std::size_t p) {
    Member side[4];
    bool found[4] = {false, false, false, false};
    for (std::size_t q = p; q <= p + 3; ++q) {
        // A crossing at a corner passes two tests and fills both sides; a later one replaces it.
        const Crossing crossing = CrossingOf(work.buffer[q]);
        if (crossing.gy == cell.gyT) side[Top] = work.buffer[q], found[Top] = true;
        if (crossing.gx == cell.gxR) side[Right] = work.buffer[q], found[Right] = true;
        if (crossing.gy == cell.gyB) side[Bottom] = work.buffer[q], found[Bottom] = true;
        if (crossing.gx == cell.gxL) side[Left] = work.buffer[q], found[Left] = true;
    }
    // Repeated levels, or a wide cell whose top side holds several crossings, can leave a side
    // empty; the four then keep their sorted order.
    if (!found[Top] || !found[Right] || !found[Bottom] || !found[Left]) return;
    bool topWithRight = true;
    if (rule.saddle == SaddleRule::InteriorHeight) {
        const double level = work.buffer[p].level;
        const bool highDiagonal = cell.tl > level && cell.br > level && cell.tr < level && cell.bl < level;
        const bool lowDiagonal = cell.tl < level && cell.br < level && cell.tr > level && cell.bl > level;
        const double zc = InteriorHeight(cell);
        if (!(highDiagonal || lowDiagonal) || !(zc > level || zc < level)) return;
        topWithRight = highDiagonal == (zc > level);
    }
    work.buffer[p] = side[Top];
    work.buffer[p + 1] = topWithRight ? side[Right] : side[Left];
    work.buffer[p + 2] = side[Bottom];
    work.buffer[p + 3] = topWithRight ? side[Left] : side[Right];
}

int64_t CellStream::Pair(int64_t group, bool wholeCell, std::vector<ContourSegment>* out, int64_t& pairs) {
    pairs = 0;
    if (!Pairs() || group == End) return End;
    if (crossings == 2 && wholeCell && group == firstGroup) {
        // The common cell: no smaller crossing follows the second of two, so the sort leaves them
        // in list order, and no saddle test finds four; they pair when their levels are equal.
        Member two[2];
        int found = 0;
        for (int s = 0; s < sides.count; ++s)
            for (int64_t k = sides.sides[s].kBegin; k < sides.sides[s].kEnd; ++k)
                two[found++] = Member{s, k, sides.levels.Level(k)};
        if (!(two[0].level == two[1].level)) return End;
        if (out != nullptr)
            out->push_back(ContourSegment{Along(two[0]), Along(two[1]), two[0].level,
                                          static_cast<uint8_t>(two[0].side), static_cast<uint8_t>(two[1].side), 0});
        pairs = 1;
        return End;
    }
    work.buffer.clear();
    bufferStart = Position(group);
    nextGroup = group;
    AppendGroup();
    std::size_t p = 0;
    for (;;) {
        if (p == work.buffer.size()) {
            // Everything read so far is consumed and nothing beyond it was moved.
            if (nextGroup == End) return End;
            if (!wholeCell) return nextGroup;
            bufferStart += static_cast<int64_t>(p);
            work.buffer.clear();
            p = 0;
            AppendGroup();
        }
        const int64_t position = bufferStart + static_cast<int64_t>(p);
        if (position + 1 >= crossings) return End;  // the last crossing, alone
        if (position + 3 < crossings && SameLevel(p, p + static_cast<std::size_t>(rule.saddleReach))) {
            while (work.buffer.size() < p + 4) AppendGroup();
            OrderSaddle(p);
        }
        if (!SameLevel(p, p + 1)) {
            ++p;
            continue;
        }
        if (out != nullptr) {
            const Member& first = work.buffer[p];
            const Member& second = work.buffer[p + 1];
            out->push_back(ContourSegment{Along(first), Along(second), first.level, static_cast<uint8_t>(first.side),
                                          static_cast<uint8_t>(second.side), 0});
        }
        ++pairs;
        p += 2;
    }
}

template <typename Visit>
void CellStream::ForEachRange(int64_t from, int64_t to, Visit&& visit) const {
    // The sides holding a level change only at the ends of their level ranges.
    int64_t bounds[2 * CellSides::MostSides];
    int count = 0;
    for (int s = 0; s < sides.count; ++s) {
        const CellSides::Side& side = sides.sides[s];
        if (side.kEnd <= side.kBegin) continue;
        for (int64_t bound : {side.kBegin, side.kEnd}) {
            int at = count++;
            for (; at > 0 && bounds[at - 1] > bound; --at) bounds[at] = bounds[at - 1];
            bounds[at] = bound;
        }
    }
    for (int b = 0; b + 1 < count; ++b) {
        const int64_t low = std::max(bounds[b], from);
        const int64_t high = std::min(bounds[b + 1], to);
        if (low >= high) continue;
        int holding = 0;
        for (int s = 0; s < sides.count; ++s)
            if (sides.sides[s].Holds(low)) ++holding;
        if (holding > 0) visit(low, high, holding);
    }
}

int64_t CellStream::SegmentsOfGroups(int64_t from, int64_t to) const {
    int64_t segments = 0;
    ForEachRange(from, to, [&](int64_t low, int64_t high, int holding) {
        if (holding % 2 == 0) {
            segments += holding / 2 * (high - low);
            return;
        }
        // An odd number of sides holds only levels through nodes of the cell: few groups.
        for (int64_t group = low; group < high;) {
            const int64_t end = GroupEnd(group);
            segments += holding * (end - group) / 2;
            group = end;
        }
    });
    return segments;
}

void CellStream::FindLongRuns() {
    if (longRunsFound) return;
    longRunsFound = true;
    // The saddle test reaches past a group when it comes to the group's last three crossings and
    // looks 2 ahead: in a group of an odd number of crossings, three or more, with a group after
    // it. An odd count needs an odd number of sides holding the level.
    if (!Pairs() || rule.saddleReach != 2) return;
    std::vector<int64_t> candidates;
    ForEachRange(firstGroup, End, [&](int64_t low, int64_t high, int holding) {
        if (holding % 2 == 0) return;
        for (int64_t group = low; group < high;) {
            const int64_t end = GroupEnd(group);
            const int64_t m = holding * (end - group);
            if (m % 2 != 0 && m >= 3 && NextGroup(group) != End) candidates.push_back(group);
            group = end;
        }
    });
    int64_t covered = 0;
    for (int64_t start : candidates) {
        if (start < covered) continue;
        int64_t pairs = 0;
        const int64_t end = Pair(start, false, nullptr, pairs);
        longRuns.push_back(LongRun{start, end, pairs});
        covered = end;
    }
}

int64_t CellStream::RunStart(int64_t group) {
    FindLongRuns();
    for (const LongRun& run : longRuns)
        if (run.start <= group && group < run.end) return run.start;
    return group;
}

int64_t CellStream::PairsBefore(int64_t runStart) {
    if (!Pairs()) return 0;
    FindLongRuns();
    int64_t segments = SegmentsOfGroups(firstGroup, runStart);
    for (const LongRun& run : longRuns)
        if (run.end <= runStart) segments += run.pairs - SegmentsOfGroups(run.start, run.end);
    return segments;
}

}  // namespace norvax

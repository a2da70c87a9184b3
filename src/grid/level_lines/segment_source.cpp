/*
 * Makes the segments the chaining reads, cell by cell, and cuts them to one capacity shared by the
 * whole table. The constructor either pairs cells at once or works out at which cell the table
 * fills, and LimitOf answers from that result. After such a count, a cell is paired when
 * ForEachRecord or Find first gets to it, through Reach, and the catalogue remembers its records.
 * Cells with many crossings go through ReachRun instead, one run of levels at a time. The count
 * has to come first because a cell's limit depends on the cells numbered before it.
 */
#include "grid/level_lines/segment_source.h"

#include <algorithm>

namespace norvax {

SegmentSource::SegmentSource(const GridView& gridIn, const CellLayout& layoutIn, const LevelSeries& levelsIn,
                             MissingCorner missingIn, const PairingRule& pairingIn, uint64_t capacityIn,
                             PairingTime timeIn, int64_t largeCellCrossingsIn)
    : grid(gridIn), layout(layoutIn), levels(levelsIn), missing(missingIn), pairing(pairingIn),
      capacity(capacityIn), time(timeIn), largeCellCrossings(largeCellCrossingsIn),
      cells(layoutIn.Rows()) {
    if (time == PairingTime::AllFirst)
        PairAllCells();
    else
        CountUpToFullTable();
}

// With capacity 100 and 90 segments made before cell 7, which makes 15, cell 7 gets 10, earlier
// cells have no limit and later ones get 0.
int64_t SegmentSource::LimitOf(int64_t cell) const {
    if (cell < fullCell) return NoLimit;
    return cell == fullCell ? fullCellLimit : 0;
}

void SegmentSource::PairAllCells() {
    CellCursor cursor(grid, layout, levels, missing);
    LevelCell found;
    uint64_t stored = 0;
    while (stored < capacity && cursor.Next(found)) {
        PairedCell cell(grid, found, layout.Span(), levels, pairing, work);
        // Capping at NoLimit before the cast keeps a very large unsigned remainder from turning
        // negative.
        const RecordRange records =
            PairWhole(cell.stream, static_cast<int64_t>(std::min<uint64_t>(capacity - stored, NoLimit)));
        // A cell without segments gets no entry; in this mode Find answers a missing entry with an
        // empty range.
        if (records.end == records.begin) continue;
        stored += records.end - records.begin;
        cells.Set(found.r, found.c, CellEntry{static_cast<uint32_t>(records.begin),
                                        static_cast<uint32_t>(records.end - records.begin)});
    }
}

void SegmentSource::CountUpToFullTable() {
    const uint64_t perLevel = static_cast<uint64_t>(layout.Span() == 1 ? 2 : 3);  // half the sides
    const uint64_t cellsAtLeast = perLevel * static_cast<uint64_t>(levels.MostLevelsBetween(0.0, 0.0));
    // With many levels a bound from the interval alone, without looking levels up, is enough; it
    // gives every cell at least cellsAtLeast, so it is tried only where that leaves room.
    const uint64_t cellCount = static_cast<uint64_t>(layout.CellCount());
    // Dividing the capacity avoids an overflowing product: with capacity 100 and 30 cells,
    // cellsAtLeast may be at most 100 / 30 = 3.
    if (levels.SpacedByInterval() && cellCount > 0 && cellsAtLeast <= capacity / cellCount &&
        perLevel * MostLevelsOfCells(grid, layout, levels, missing, capacity / perLevel) <= capacity)
        return;
    uint64_t bound = 0;
    {
        CellCursor cursor(grid, layout, levels, missing);
        LevelCell found;
        while (bound <= capacity && cursor.Next(found))
            bound += perLevel * static_cast<uint64_t>(found.kHigh - found.kLow);
    }
    // A bound that fits proves nothing is dropped, so fullCell keeps its starting value; a larger
    // one proves nothing, as cells may make fewer, and the exact count follows.
    if (bound <= capacity) return;
    CellCursor cursor(grid, layout, levels, missing);
    LevelCell found;
    uint64_t made = 0;
    while (cursor.Next(found)) {
        PairedCell cell(grid, found, layout.Span(), levels, pairing, work);
        int64_t pairs = 0;
        if (cell.stream.Crossings() > largeCellCrossings)
            pairs = cell.stream.PairsBefore(CellStream::End);
        else
            cell.stream.Pair(cell.stream.FirstGroup(), true, nullptr, pairs);
        // Equality counts as full: with capacity 100, made 90 and pairs 10, this cell keeps all 10
        // and later cells none.
        if (made + static_cast<uint64_t>(pairs) >= capacity) {
            fullCell = found.cell;
            fullCellLimit = static_cast<int64_t>(capacity - made);
            return;
        }
        made += static_cast<uint64_t>(pairs);
    }
}

// The surplus is cut only after pairing, so the kept segments are the first ones in pairing order;
// a limit of 0 gives an empty range.
RecordRange SegmentSource::PairWhole(CellStream& stream, int64_t limit) {
    paired.clear();
    int64_t pairs = 0;
    if (limit > 0) stream.Pair(stream.FirstGroup(), true, &paired, pairs);
    const std::size_t kept = static_cast<std::size_t>(std::min<int64_t>(limit, pairs));
    return store.Append(paired.data(), kept);
}

SegmentSource::CellEntry SegmentSource::Reach(const LevelCell& found) {
    CellEntry entry = cells.Find(found.r, found.c);
    if (entry.count != CellEntry::Unreached) return entry;
    entry = CellEntry{0, 0};
    const int64_t limit = LimitOf(found.cell);
    if (limit > 0) {
        PairedCell cell(grid, found, layout.Span(), levels, pairing, work);
        if (cell.stream.Crossings() > largeCellCrossings) {
            // Here begin is an index into largeCells, taken before the push_back so that it names
            // the new element.
            entry = CellEntry{static_cast<uint32_t>(largeCells.size()), CellEntry::Large};
            largeCells.push_back(std::make_unique<LargeCell>(grid, found, layout.Span(), levels, pairing, work, limit));
        } else {
            const RecordRange records = PairWhole(cell.stream, limit);
            entry = CellEntry{static_cast<uint32_t>(records.begin), static_cast<uint32_t>(records.end - records.begin)};
        }
    }
    // Empty entries are set too, so a cell past the limit counts as reached and is not tried
    // again.
    cells.Set(found.r, found.c, entry);
    return entry;
}

// Pairs a run once and returns the stored result afterwards. The reference outlasts later
// insertions, since unordered_map does not move its elements.
const SegmentSource::LargeCell::Run& SegmentSource::ReachRun(LargeCell& large, int64_t run) {
    if (const auto reached = large.runs.find(run); reached != large.runs.end()) return reached->second;
    paired.clear();
    int64_t pairs = 0;
    const int64_t end = large.cell.stream.Pair(run, false, &paired, pairs);
    // The run's segments follow those the cell makes before it; only those within the cell's
    // limit are kept.
    int64_t kept = pairs;
    // With limit 10 and 7 pairs before the run, a run of 5 keeps 3; with 12 before it, the
    // difference of -2 is clamped to 0.
    if (large.limit != NoLimit) kept = std::clamp<int64_t>(large.limit - large.cell.stream.PairsBefore(run), 0, pairs);
    return large.runs.emplace(run, LargeCell::Run{store.Append(paired.data(), static_cast<std::size_t>(kept)), end})
        .first->second;
}

RecordRange SegmentSource::OfLevel(const SegmentStore& store, RecordRange range, double level) {
    // A cell's records are in ascending level order.
    constexpr std::size_t ScanRecords = 8;
    const auto below = [&](std::size_t record) { return store[record].level < level; };
    std::size_t begin = range.begin;
    if (range.end - range.begin <= ScanRecords) {
        while (begin < range.end && below(begin)) ++begin;
    } else {
        begin = FirstNotBefore(range.begin, range.end, below);
    }
    // Levels are compared exactly, so a level without records gives an empty range.
    std::size_t end = begin;
    while (end < range.end && store[end].level == level) ++end;
    return RecordRange{begin, end};
}

RecordRange SegmentSource::Find(int col, int row, double level) {
    const int c = layout.ColumnIndex(col);
    const int r = layout.RowIndex(row);
    CellEntry entry = cells.Find(r, c);
    if (entry.count == CellEntry::Unreached) {
        if (time == PairingTime::AllFirst) return RecordRange{};
        // The cell's lowest node lies near the level sought, as a walk goes on the line's level.
        if (!(level == levelSought)) {
            levelSought = level;
            levelSoughtNumber = levels.FirstAtOrAbove(level);
        }
        LevelCell found{layout.Frame(grid, col, row), c, r, layout.CellNumber(c, r), 0, 0};
        if (!CellLevels(grid, layout, levels, missing, found.frame, levelSoughtNumber, found.kLow, found.kHigh)) {
            // Marks the cell as reached but empty, so the next Find skips the level test.
            cells.Set(r, c, CellEntry{0, 0});
            return RecordRange{};
        }
        entry = Reach(found);
    }
    if (entry.count != CellEntry::Large)
        return OfLevel(store, RecordRange{entry.begin, std::size_t{entry.begin} + entry.count}, level);
    LargeCell& large = *largeCells[entry.begin];
    const int64_t group = large.cell.stream.GroupOf(level);
    if (group == CellStream::End) return RecordRange{};
    // Only the run holding this level is paired, and since a run can span several levels, its
    // records are still narrowed to the one sought.
    return OfLevel(store, ReachRun(large, large.cell.stream.RunStart(group)).records, level);
}

}  // namespace norvax

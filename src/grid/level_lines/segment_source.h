#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "grid/level_lines/cell_cursor.h"
#include "grid/level_lines/cell_layout.h"
#include "grid/level_lines/cell_sides.h"
#include "grid/level_lines/cell_stream.h"
#include "grid/level_lines/level_series.h"
#include "grid/level_lines/segment_store.h"

namespace norvax {

// When the segments of the cells are made.
enum class PairingTime {
    // Every cell before the lines are chained, in cell order.
    AllFirst,
    // Each cell when the chaining first reaches it, so that a call whose output is cut makes only
    // what it writes.
    WhenReached,
};

// The segments of a tracing call as the chaining asks for them: the segment table of the plain
// process, cells in number order and each cell's segments in the order its pairing makes them, of
// which at most `capacity` are kept, later pairs being dropped.
//
// The chaining reads that table in two ways only: all records in order (the lines' starts), and
// the records of one cell in order (a walk). So when a cell is paired makes no difference to the
// lines, as long as it keeps the records the table would hold for it.
//
// Paired when reached, a cell needs to know how many segments the cells before it make, since the
// capacity counts them all. A cheap count settles that first. A cell's segments are at most half
// its crossings, so at most sides / 2 times the levels of its height range; with many levels that
// count comes from the interval alone (LevelSeries::MostLevelsBetween), with few from the levels
// the cells hold, which most cells skip in runs. When the counts add up to no more than the
// capacity, no pair is ever dropped and each cell can be paired on its own; otherwise the cells
// are counted exactly, in order, up to the one where the table fills.
class SegmentSource {
public:
    SegmentSource(const GridView& grid, const CellLayout& layout, const LevelSeries& levels, MissingCorner missing,
                  const PairingRule& pairing, uint64_t capacity, PairingTime time, int64_t largeCellCrossings);

    // Calls visit(record, col, row) for each stored record in order, (col, row) being its cell,
    // until it returns false.
    template <typename Visit>
    void ForEachRecord(Visit&& visit);
    // The records of the cell (a cell of the layout) whose level is `level`, in record order.
    RecordRange Find(int col, int row, double level);

    SegmentStore& Store() { return store; }

private:
    // A cell's sides and the stream that pairs them; the stream reads the sides in place, so the
    // two never move.
    struct PairedCell {
        PairedCell(const GridView& grid, const LevelCell& found, int span, const LevelSeries& levels,
                   const PairingRule& pairing, CellStream::Work& work)
            : sides(grid, found.frame, span, levels, found.kLow, found.kHigh),
              stream(sides, found.frame, pairing, work) {}
        PairedCell(const PairedCell&) = delete;
        PairedCell& operator=(const PairedCell&) = delete;
        CellSides sides;
        CellStream stream;
    };
    // A cell paired run by run (CellStream::Pair) as the lines reach its levels.
    struct LargeCell {
        LargeCell(const GridView& grid, const LevelCell& found, int span, const LevelSeries& levels,
                  const PairingRule& pairing, CellStream::Work& work, int64_t limitIn)
            : cell(grid, found, span, levels, pairing, work), limit(limitIn) {}
        PairedCell cell;
        int64_t limit;
        struct Run {
            RecordRange records;
            int64_t end;
        };
        std::unordered_map<int64_t, Run> runs;  // by the run's first level number
    };
    using CellEntry = CellCatalogue::Entry;

    static constexpr int64_t NoLimit = INT64_MAX;

    // The segments the cell keeps: all, some (the cell where the table fills) or none.
    int64_t LimitOf(int64_t cell) const;
    void CountUpToFullTable();
    void PairAllCells();
    CellEntry Reach(const LevelCell& found);
    const LargeCell::Run& ReachRun(LargeCell& large, int64_t run);
    // Pairs a cell whole and keeps at most `limit` of its segments.
    RecordRange PairWhole(CellStream& stream, int64_t limit);
    static RecordRange OfLevel(const SegmentStore& store, RecordRange range, double level);

    const GridView& grid;
    const CellLayout& layout;
    const LevelSeries& levels;
    MissingCorner missing;
    PairingRule pairing;
    uint64_t capacity;
    PairingTime time;
    int64_t largeCellCrossings;

    // Cells up to fullCell - 1 keep every segment, fullCell keeps fullCellLimit, later cells none.
    int64_t fullCell = INT64_MAX;
    int64_t fullCellLimit = NoLimit;

    CellCatalogue cells;
    SegmentStore store;
    std::vector<std::unique_ptr<LargeCell>> largeCells;
    std::vector<ContourSegment> paired;
    CellStream::Work work;
    double levelSought = 0.0;  // the level of the last Find, and its level number
    int64_t levelSoughtNumber = 1;
};

template <typename Visit>
void SegmentSource::ForEachRecord(Visit&& visit) {
    if (time == PairingTime::AllFirst) {
        // Every cell with segments is in the catalogue, and the catalogue lists them in order.
        bool going = true;
        cells.ForEach([&](int r, int c, const CellEntry& entry) {
            const int col = layout.ColumnAt(c);
            const int row = layout.RowAt(r);
            for (std::size_t s = entry.begin; going && s < std::size_t{entry.begin} + entry.count; ++s)
                going = visit(s, col, row);
        });
        return;
    }
    CellCursor cursor(grid, layout, levels, missing);
    LevelCell found;
    while (cursor.Next(found)) {
        const CellEntry entry = Reach(found);
        const int col = found.frame.col;
        const int row = found.frame.row;
        if (entry.count != CellEntry::Large) {
            for (std::size_t s = entry.begin; s < std::size_t{entry.begin} + entry.count; ++s)
                if (!visit(s, col, row)) return;
            continue;
        }
        LargeCell& large = *largeCells[entry.begin];
        for (int64_t run = large.cell.stream.FirstGroup(); run != CellStream::End;) {
            const LargeCell::Run reached = ReachRun(large, run);
            for (std::size_t s = reached.records.begin; s < reached.records.end; ++s)
                if (!visit(s, col, row)) return;
            run = reached.end;
        }
    }
}

}  // namespace norvax

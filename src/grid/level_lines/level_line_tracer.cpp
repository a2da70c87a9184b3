#include "grid/level_lines/level_line_tracer.h"

#include <new>
#include <stdexcept>
#include <vector>

#include "grid/level_lines/segment_table.h"

namespace norvax {

namespace {

uint64_t CapacityOf(SegmentCapacity rule, const GridView& grid, const LevelSeries& levels) {
    const double n = static_cast<double>(levels.Count());
    double capacity = 0.0;
    if (rule == SegmentCapacity::ByTensOfLevels) {
        const double f = levels.Count() >= 10 ? static_cast<double>(levels.Count() / 10) : 10.0;
        capacity = f * grid.nx * grid.ny;
    } else {
        capacity = static_cast<double>(grid.nx - 1) * (grid.ny - 1) * n;
    }
    // Beyond the table's limit the exact figure makes no difference.
    if (!(capacity < static_cast<double>(SegmentTable::MaxCapacity))) return SegmentTable::MaxCapacity;
    return capacity > 0.0 ? static_cast<uint64_t>(capacity) : 0;
}

void ScanAndPair(const GridView& grid, const LevelSeries& levels, const TracerOptions& options,
                 const CellLayout& layout, SegmentTable& table) {
    std::vector<Crossing> crossings;
    CellPairing pairing;
    int64_t cell = 0;
    for (int r = 0; r < layout.Rows(); ++r) {
        const int row = layout.RowAt(r);
        for (int c = 0; c < layout.Columns(); ++c) {
            ++cell;
            const CellFrame frame = layout.Frame(grid, layout.ColumnAt(c), row);
            if (!IsMissingCell(frame, options.missing)) {
                crossings.clear();
                ScanCellCrossings(grid, frame, layout.Span(), levels, crossings);
                pairing.Pair(crossings, frame, options.pairing, table);
            }
            table.CloseCell(cell);
        }
    }
}

}  // namespace

bool TraceLevelLines(const GridView& grid, const LevelSeries& levels, const TracerOptions& options, LineSink& sink) {
    try {
        const CellLayout layout =
            options.coarseCells ? CellLayout::Coarse(grid.nx, grid.ny) : CellLayout::Ordinary(grid.nx, grid.ny);
        SegmentTable table(CapacityOf(options.capacity, grid, levels), layout.CellCount());
        ScanAndPair(grid, levels, options, layout, table);
        ChainSegments(table, layout, options.walk, sink);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

}  // namespace norvax

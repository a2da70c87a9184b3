#include "grid/level_lines/level_line_tracer.h"

#include <cstdint>
#include <new>
#include <stdexcept>

namespace norvax {

namespace {

// Room for more than this many records is never granted: the cell ranges of the routine count in
// 32 bits, and the catalogue of cells keeps two of those values as marks.
constexpr uint64_t MostSegments = UINT32_MAX - 2;

uint64_t CapacityOf(SegmentCapacity rule, const GridView& grid, const LevelSeries& levels) {
    const double n = static_cast<double>(levels.Count());
    double capacity = 0.0;
    if (rule == SegmentCapacity::ByTensOfLevels) {
        const double f = levels.Count() >= 10 ? static_cast<double>(levels.Count() / 10) : 10.0;
        capacity = f * grid.nx * grid.ny;
    } else {
        capacity = static_cast<double>(grid.nx - 1) * (grid.ny - 1) * n;
    }
    // Beyond the limit the exact figure makes no difference.
    if (!(capacity < static_cast<double>(MostSegments))) return MostSegments;
    return capacity > 0.0 ? static_cast<uint64_t>(capacity) : 0;
}

PairingTime TimeOf(const TracerTuning& tuning, const LineSink& sink) {
    switch (tuning.time) {
        case TracerTuning::Time::AllFirst:
            return PairingTime::AllFirst;
        case TracerTuning::Time::WhenReached:
            return PairingTime::WhenReached;
        case TracerTuning::Time::BySink:
            break;
    }
    return sink.Room() < INT32_MAX ? PairingTime::WhenReached : PairingTime::AllFirst;
}

}  // namespace

bool TraceLevelLines(const GridView& grid, const LevelSeries& levels, const TracerOptions& options, LineSink& sink,
                     const TracerTuning& tuning) {
    try {
        const CellLayout layout =
            options.coarseCells ? CellLayout::Coarse(grid.nx, grid.ny) : CellLayout::Ordinary(grid.nx, grid.ny);
        SegmentSource source(grid, layout, levels, options.missing, options.pairing,
                             CapacityOf(options.capacity, grid, levels), TimeOf(tuning, sink),
                             tuning.largeCellCrossings);
        ChainSegments(source, layout, options.walk, sink);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

}  // namespace norvax

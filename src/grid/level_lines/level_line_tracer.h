#pragma once

#include <cstdint>

#include "grid/level_lines/cell_layout.h"
#include "grid/level_lines/cell_sides.h"
#include "grid/level_lines/cell_stream.h"
#include "grid/level_lines/level_series.h"
#include "grid/level_lines/line_output.h"
#include "grid/level_lines/segment_chaining.h"
#include "grid/level_lines/segment_source.h"

namespace norvax {

// How many segments a call may store before further pairs are dropped.
enum class SegmentCapacity {
    // f * nx * ny with f = n div 10 for n >= 10 levels and f = 10 below.
    ByTensOfLevels,
    // (nx - 1) * (ny - 1) * n.
    PerCellAndLevel,
};

// One form of the level-line tracer: the search for cells holding levels, the pairing and the
// chaining are shared, the forms differ in these steps only.
struct TracerOptions {
    bool coarseCells;
    MissingCorner missing;
    PairingRule pairing;
    WalkRule walk;
    SegmentCapacity capacity;
};

// ZZZtoPol: whole levels, cells of one node interval, even cells only, saddles top with right,
// walks by neighbour cell.
inline constexpr TracerOptions WholeLevelTracer{false, MissingCorner::AtOrBelowBound,
                                                PairingRule{false, 3, SaddleRule::TopWithRight},
                                                WalkRule::ByNeighbourCell, SegmentCapacity::ByTensOfLevels};
// ZZZtoPolCoarse: as ZZZtoPol on cells of three node intervals.
inline constexpr TracerOptions CoarseWholeLevelTracer{true, MissingCorner::AtOrBelowBound,
                                                      PairingRule{false, 3, SaddleRule::TopWithRight},
                                                      WalkRule::ByNeighbourCell, SegmentCapacity::ByTensOfLevels};
// ContourTrace: a strict missing-corner bound, every cell with crossings paired, saddles by the
// interior height, walks by shared coordinate.
inline constexpr TracerOptions FloatLevelTracer{false, MissingCorner::BelowBound,
                                                PairingRule{true, 2, SaddleRule::InteriorHeight},
                                                WalkRule::BySharedCoordinate, SegmentCapacity::PerCellAndLevel};

// How the work is laid out; the lines are the same either way.
struct TracerTuning {
    // By default the cells are paired as the lines reach them when the sink takes a limited number
    // of points, and all first otherwise.
    enum class Time { BySink, AllFirst, WhenReached } time = Time::BySink;
    // Paired as the lines reach them, cells of more crossings than this are paired run by run
    // (CellStream::Pair), as the lines reach their levels.
    int64_t largeCellCrossings = 4096;
};

// Traces the levels of the grid into the sink. False (and a sink that may hold part of the lines)
// when the working storage could not be obtained.
bool TraceLevelLines(const GridView& grid, const LevelSeries& levels, const TracerOptions& options, LineSink& sink,
                     const TracerTuning& tuning = {});

}  // namespace norvax

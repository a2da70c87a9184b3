#pragma once

#include <cstdint>
#include <vector>

#include "grid/level_lines/level_series.h"

// The level-line tracers written the plain way, as the oracle of the fast tracer: every cell's
// crossings listed side by side over every level, sorted by the exchange pass, paired into one
// segment table in cell order, and chained by scanning the records of each cell.
namespace norvax::testing {

enum class PlainForm {
    Whole,        // ZZZtoPol
    WholeCoarse,  // ZZZtoPolCoarse
    Float,        // ContourTrace and ContourTraceDouble
};

struct PlainGrid {
    const double* heights;
    int64_t stride;
    int nx;
    int ny;
    double x0;
    double y0;
    int16_t step;
};

// The traced points as the double-output tracers write them, from element 0.
struct PlainLines {
    std::vector<double> X, Y, Z;
    std::vector<int32_t> ID;
};

// Traces the levels of the series and keeps the first `limit` points.
PlainLines PlainTrace(PlainForm form, const PlainGrid& grid, const LevelSeries& levels, int32_t limit);

}  // namespace norvax::testing

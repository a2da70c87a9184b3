/*
 * Turns the grid-unit points of traced lines into ground positions in the caller's arrays, as
 * doubles up to a limit or as floats, each line appended after the last through a running count.
 */
#include "grid/level_lines/line_output.h"

#include <limits>

namespace norvax {

DoubleLineOutput::DoubleLineOutput(GroundPlacement placementIn, double* XIn, double* YIn, double* ZIn, int32_t* IDIn,
                                   int32_t limitIn)
    : placement(placementIn), X(XIn), Y(YIn), Z(ZIn), ID(IDIn), limit(limitIn) {}

bool DoubleLineOutput::Write(const std::vector<GridPoint>& line, double level, int32_t lineNumber) {
    const double step = placement.step;
    for (const GridPoint& point : line) {
        if (written >= limit) return false;
        // Raised before use, so the count is also the index of the last point written.
        const int32_t i = ++written;
        X[i] = placement.x0 + step * point.gx;
        Y[i] = placement.y0 + step * point.gy;
        Z[i] = level;
        if (ID != nullptr) ID[i] = lineNumber;
    }
    // A line that exactly fills the arrays already ends the tracing: at limit 5, the fifth point
    // gives false.
    return written < limit;
}

FloatLineOutput::FloatLineOutput(GroundPlacement placementIn, float* XIn, float* YIn, float* ZIn)
    : placement(placementIn), X(XIn), Y(YIn), Z(ZIn) {}

bool FloatLineOutput::Write(const std::vector<GridPoint>& line, double level, int32_t) {
    const double step = placement.step;
    for (const GridPoint& point : line) {
        // The count is a 32-bit number: it bounds what can be reported.
        if (written == std::numeric_limits<int32_t>::max()) return false;
        const int32_t i = ++written;
        // Summed in double and rounded once, on storing.
        X[i] = static_cast<float>(placement.x0 + step * point.gx);
        Y[i] = static_cast<float>(placement.y0 + step * point.gy);
        Z[i] = static_cast<float>(level);
    }
    return true;
}

}  // namespace norvax

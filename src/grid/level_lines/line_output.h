#pragma once

#include <cstdint>
#include <vector>

#include "grid/level_lines/contour_segment.h"

namespace norvax {

// Receives the traced lines one by one, in grid units.
class LineSink {
public:
    virtual ~LineSink() = default;
    // Takes the points of one line; false once it takes no further point, which ends the tracing.
    virtual bool Write(const std::vector<GridPoint>& line, double level, int32_t lineNumber) = 0;
};

// Ground position of a grid-unit point: x0 + step * gx, y0 + step * gy, with the 16-bit step the
// grid records keep.
struct GroundPlacement {
    double x0;
    double y0;
    int16_t step;
};

// Writes points as doubles from index 1 of the caller's X, Y, Z (the line's level) and, when given,
// ID (the line number), up to `limit` points; the rest are dropped.
class DoubleLineOutput : public LineSink {
public:
    DoubleLineOutput(GroundPlacement placement, double* X, double* Y, double* Z, int32_t* ID, int32_t limit);
    bool Write(const std::vector<GridPoint>& line, double level, int32_t lineNumber) override;
    int32_t Count() const { return written; }

private:
    GroundPlacement placement;
    double* X;
    double* Y;
    double* Z;
    int32_t* ID;
    int32_t limit;
    int32_t written = 0;
};

// Writes every point, each coordinate rounded to a 32-bit float, from index 1 of the caller's X, Y
// and Z (the line's level); no line numbers.
class FloatLineOutput : public LineSink {
public:
    FloatLineOutput(GroundPlacement placement, float* X, float* Y, float* Z);
    bool Write(const std::vector<GridPoint>& line, double level, int32_t lineNumber) override;
    int32_t Count() const { return written; }

private:
    GroundPlacement placement;
    float* X;
    float* Y;
    float* Z;
    int32_t written = 0;
};

}  // namespace norvax

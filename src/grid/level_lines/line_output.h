#pragma once

#include <cstddef>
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
    // How many more points it takes.
    virtual std::size_t Room() const = 0;
};

// Ground position of a grid-unit point: x0 + step * gx, y0 + step * gy, with the 16-bit step the
// grid records keep.
struct GroundPlacement {
    double x0;
    double y0;
    int16_t step;
};

// Writes the points of each line from index 1 of the caller's X, Y and Z (the line's level), each
// rounded to the Coordinate type, and, when ID is given, the line number of each point; up to
// `limit` points, the rest are dropped.
template <typename Coordinate>
class ArrayLineOutput : public LineSink {
public:
    ArrayLineOutput(GroundPlacement placementIn, Coordinate* XIn, Coordinate* YIn, Coordinate* ZIn, int32_t* IDIn,
                    int32_t limitIn)
        : placement(placementIn), X(XIn), Y(YIn), Z(ZIn), ID(IDIn), limit(limitIn) {}

    bool Write(const std::vector<GridPoint>& line, double level, int32_t lineNumber) override {
        const double step = placement.step;
        for (const GridPoint& point : line) {
            if (written >= limit) return false;
            const int32_t i = ++written;
            X[i] = static_cast<Coordinate>(placement.x0 + step * point.gx);
            Y[i] = static_cast<Coordinate>(placement.y0 + step * point.gy);
            Z[i] = static_cast<Coordinate>(level);
            if (ID != nullptr) ID[i] = lineNumber;
        }
        return written < limit;
    }
    std::size_t Room() const override { return static_cast<std::size_t>(limit - written); }
    int32_t Count() const { return written; }

private:
    GroundPlacement placement;
    Coordinate* X;
    Coordinate* Y;
    Coordinate* Z;
    int32_t* ID;
    int32_t limit;
    int32_t written = 0;
};

}  // namespace norvax

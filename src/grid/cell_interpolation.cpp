#include "grid/cell_interpolation.h"

#include <cmath>
#include <cstdint>

#include "grid/heights.h"

namespace norvax {
namespace {

enum class BlockOrder { RowMajor, ColumnMajor };

struct CellRules {
    BlockOrder order;
    double missingBelow;   // a corner strictly below this is missing
    double missingAnswer;  // what a missing corner answers
};

constexpr CellRules NativeRules{BlockOrder::RowMajor, MissingCornerThreshold, NoDataHeight};
constexpr CellRules NetRules{BlockOrder::ColumnMajor, NoDataHeight, OffGridHeight};

// Column and row band are kept as 16-bit integers; a quotient outside that range (or NaN) would
// wrap into some other cell, so it answers "outside" instead.
bool TruncateToShort(double quotient, int& out) {
    if (!(quotient > -32769.0 && quotient < 32768.0)) return false;
    out = static_cast<int16_t>(static_cast<int>(quotient));
    return true;
}

// `edgeOffset(k)` gives k * cell as the caller forms it (a real product, or an integer one).
template <typename EdgeOffset>
double Interpolate(double x, double y, const double* block, int nx, int ny, double cell, double x0, double y0,
                   int stride, const CellRules& rules, EdgeOffset edgeOffset) {
    if (block == nullptr || !(cell > 0.0)) return NoDataHeight;
    int column = 0;
    int band = 0;
    if (!TruncateToShort((x - x0) / cell, column) || !TruncateToShort((y - y0) / cell, band)) return NoDataHeight;
    const int i = column + 1;
    // In 64 bits: sizes near the int limits must not wrap around the test.
    if (i < 1 || i > int64_t{nx} - 1 || band < 0 || band > int64_t{ny} - 2) return NoDataHeight;
    const int north = ny - band - 1;
    const int south = ny - band;

    auto node = [&](int col, int row) {
        const long index = rules.order == BlockOrder::RowMajor ? static_cast<long>(row) * stride + col
                                                                : static_cast<long>(col) * stride + row;
        return block[index];
    };
    const double nw = node(i, north);
    const double ne = node(i + 1, north);
    const double sw = node(i, south);
    const double se = node(i + 1, south);
    // All four corners are tested although only three span the chosen triangle.
    if (nw < rules.missingBelow || ne < rules.missingBelow || sw < rules.missingBelow || se < rules.missingBelow)
        return rules.missingAnswer;

    const double west = x0 + edgeOffset(i - 1);
    const double southEdge = y0 + edgeOffset(band);
    const double u = (x - west) / cell;
    const double v = (y - southEdge) / cell;
    // The diagonal runs from the south-west to the north-east corner; a point on the west edge
    // (no division possible) belongs to the upper triangle.
    if (x != west && (y - southEdge) / (x - west) < 1.0) {
        return sw + (se - sw) * u + (ne - se) * v;  // triangle SW, SE, NE
    }
    return sw + (ne - nw) * u + (nw - sw) * v;  // triangle NW, NE, SW
}

constexpr double Pi = 3.141592653589793;

double DirectionAngle(double dx, double dy) {
    if (dx > 0.0) return std::atan(dy / dx);
    if (dx < 0.0) return std::atan(dy / dx) + Pi;
    return dy >= 0.0 ? Pi / 2.0 : -Pi / 2.0;
}

}  // namespace

double InterpolateCell(double x, double y, const double* block, int nx, int ny, double cell, double x0, double y0,
                       int stride) {
    return Interpolate(x, y, block, nx, ny, cell, x0, y0, stride, NativeRules,
                       [cell](int k) { return k * cell; });
}

// The integer product k * cell, formed in 64 bits: it equals the 32-bit product wherever that one
// does not overflow, and a large cell no longer wraps the cell's edge far away.
double WholeEdgeOffset(int k, int cell) { return static_cast<double>(int64_t{k} * cell); }

double InterpolateCellIntStep(double x, double y, const double* block, int nx, int ny, int cell, double x0,
                              double y0, int stride) {
    return Interpolate(x, y, block, nx, ny, cell, x0, y0, stride, NativeRules,
                       [cell](int k) { return WholeEdgeOffset(k, cell); });
}

double InterpolateCellColumnMajor(double x, double y, const double* block, int nx, int ny, int cell, double x0,
                                  double y0, int stride) {
    return Interpolate(x, y, block, nx, ny, cell, x0, y0, stride, NetRules,
                       [cell](int k) { return WholeEdgeOffset(k, cell); });
}

double InterpolateRotatedGrid(double x, double y, const double* block, int nx, int ny, double cell, double X0,
                              double Y0, double Xa, double Ya, int stride) {
    const double pointAngle = DirectionAngle(x - X0, y - Y0);
    const double axisAngle = DirectionAngle(Xa - X0, Ya - Y0);
    const double distance = std::sqrt((x - X0) * (x - X0) + (y - Y0) * (y - Y0));
    const double u = distance * std::cos(pointAngle - axisAngle);
    const double v = distance * std::sin(pointAngle - axisAngle);
    if (u > 0.0 && u < nx * cell && v > 0.0 && v < ny * cell)
        return InterpolateCell(u, v, block, nx, ny, cell, 0.0, 0.0, stride);
    return NoDataHeight;
}

}  // namespace norvax

#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "norvaxlib2.h"

namespace norvax::testing {

// Marks the elements of a caller's array that a tracer must not touch.
inline constexpr double UntouchedValue = -777.0;
inline constexpr int32_t UntouchedId = -777;

// A host grid block of stride x stride heights (node (i, j) at j * stride + i), rows given north to
// south.
struct HostGrid {
    int nx;
    int ny;
    int stride;
    std::vector<double> heights;

    // A square block, as DTMToLivello copies it.
    HostGrid(int nxIn, int nyIn) : nx(nxIn), ny(nyIn), stride((nxIn > nyIn ? nxIn : nyIn) + 1) {
        heights.assign(static_cast<size_t>(stride) * stride, 0.0);
    }
    // Rows 0..ny of nx + 1 heights only, for long grids traced where the block is read in place.
    static HostGrid Compact(int nx, int ny) {
        HostGrid grid(1, 1);
        grid.nx = nx;
        grid.ny = ny;
        grid.stride = nx + 1;
        grid.heights.assign(static_cast<size_t>(grid.stride) * (ny + 1), 0.0);
        return grid;
    }
    HostGrid(std::initializer_list<std::initializer_list<double>> rows)
        : HostGrid(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size())) {
        int j = 1;
        for (const auto& row : rows) {
            int i = 1;
            for (double z : row) Node(i++, j) = z;
            ++j;
        }
    }
    double& Node(int i, int j) { return heights[static_cast<size_t>(j) * stride + i]; }
    const double* Data() const { return heights.data(); }
};

// The arrays of a double-output tracer, with room for `room` points from index 1 and the element
// after them kept to see that nothing is written past the count.
struct TracedLines {
    std::vector<double> X, Y, Z;
    std::vector<int32_t> ID;
    int32_t count = -1;

    explicit TracedLines(int room = 1000)
        : X(room + 2, UntouchedValue), Y(room + 2, UntouchedValue), Z(room + 2, UntouchedValue),
          ID(room + 2, UntouchedId) {}
};

// The arrays of a float-output tracer.
struct TracedFloats {
    std::vector<float> X, Y, Z;
    int32_t count = -1;

    explicit TracedFloats(int room = 1000)
        : X(room + 2, static_cast<float>(UntouchedValue)), Y(room + 2, static_cast<float>(UntouchedValue)),
          Z(room + 2, static_cast<float>(UntouchedValue)) {}
};

inline void TraceWithZZZtoPol(const HostGrid& grid, double zFrom, double zTo, int interval, TracedLines& out,
                              int step = 1, double x0 = 0.0, double y0 = 0.0) {
    ::ZZZtoPol(x0, y0, zFrom, zTo, step, grid.nx, grid.ny, interval, grid.Data(), grid.stride, out.X.data(),
             out.Y.data(), out.Z.data(), out.ID.data(), &out.count);
}

inline void TraceWithDTMToLivello(const HostGrid& grid, double zFrom, double zTo, float interval, TracedFloats& out,
                                  int step = 1, double x0 = 0.0, double y0 = 0.0) {
    ::DTMToLivello(x0, y0, 0.0, zFrom, 0.0, zTo, step, grid.nx, grid.ny, interval, grid.Data(), grid.stride,
                 out.X.data(), out.Y.data(), out.Z.data(), 0, &out.count);
}

}  // namespace norvax::testing

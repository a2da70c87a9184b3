#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "grid/grid_state.h"
#include "modeller_fixture.h"
#include "norvaxlib2.h"

// Host grids for the grid-driver tests: a row-major block of stride x stride heights whose node
// heights, no-data nodes and elements outside the nodes are all told apart.
namespace norvax::testing {

// A node without data (at or below -8000).
inline constexpr double NoDataNode = -9000.123;

struct HostGrid {
    int nx, ny, step, stride;
    double x0, y0;
    std::vector<double> heights;

    // A tilted, gently curved terrain around 100; no height is a float. Elements outside rows and
    // columns 1..ny, 1..nx hold values of their own (also not floats).
    HostGrid(int nx, int ny, int step, int stride, double x0 = 0.0, double y0 = 0.0)
        : nx(nx), ny(ny), step(step), stride(stride), x0(x0), y0(y0),
          heights(static_cast<size_t>(stride) * stride) {
        for (size_t k = 0; k < heights.size(); ++k) heights[k] = -0.1 - 0.001 * k;
        for (int j = 1; j <= ny; ++j)
            for (int i = 1; i <= nx; ++i) Node(i, j) = 100.1 + 0.37 * i - 0.29 * j + 0.013 * i * j;
    }
    double& Node(int i, int j) { return heights[static_cast<size_t>(j) * stride + i]; }
    double Node(int i, int j) const { return heights[static_cast<size_t>(j) * stride + i]; }
    bool IsNode(size_t k) const {
        const int i = static_cast<int>(k % stride), j = static_cast<int>(k / stride);
        return i >= 1 && i <= nx && j >= 1 && j <= ny;
    }
    // Column-major copy for a .NET host (node (i, j) at element i * stride + j).
    std::vector<double> Transposed() const {
        std::vector<double> out(heights.size());
        for (int j = 0; j < stride; ++j)
            for (int i = 0; i < stride; ++i) out[static_cast<size_t>(i) * stride + j] = heights[static_cast<size_t>(j) * stride + i];
        return out;
    }
};

// The grid drivers on a host's block, in the exports' arguments.
using BlockDriver = void (*)(double, double, double*, int, int, double, int, double*, double*, double*, int,
                             ModelParams*);

// The driver on the grid's block with the outline and the record, as a host calls it.
inline void RunBlockDriver(BlockDriver driver, HostGrid& grid, ModelOutline& outline, ModelParams& params) {
    driver(grid.x0, grid.y0, grid.heights.data(), grid.nx, grid.ny, grid.step, grid.stride, outline.X.data(),
           outline.Y.data(), outline.Z.data(), outline.M(), &params);
}

// The drivers' tests start and end without a current or .NET model and with empty slots.
class FreshGridState : public ::testing::Test {
protected:
    void SetUp() override { ResetGridState(); }
    void TearDown() override { ResetGridState(); }
};

// The block with every valid node passed through a float: what a pass gives where the operation
// changes nothing.
inline std::vector<double> RoundedValidNodes(const HostGrid& grid) {
    std::vector<double> out = grid.heights;
    for (size_t k = 0; k < out.size(); ++k)
        if (grid.IsNode(k) && out[k] > -8000.0) out[k] = static_cast<float>(out[k]);
    return out;
}

// The .NET form of a native record: every number and text to its namesake.
inline ModelParamsNet NetRecord(const ModelParams& p) {
    ModelParamsNet net{};
    net.reliefNx = p.reliefNx, net.reliefNy = p.reliefNy, net.reliefStride = p.reliefStride;
    net.angle1 = p.angle1, net.angle2 = p.angle2, net.level = p.level, net.bottom = p.bottom;
    net.innerOffset = p.innerOffset;
    net.planeX1 = p.planeX1, net.planeX2 = p.planeX2, net.planeX3 = p.planeX3;
    net.planeY1 = p.planeY1, net.planeY2 = p.planeY2, net.planeY3 = p.planeY3;
    net.planeZ1 = p.planeZ1, net.planeZ2 = p.planeZ2, net.planeZ3 = p.planeZ3;
    net.reliefHeights = p.reliefHeights;
    net.reach = p.reach;
    std::memcpy(net.keyword, p.keyword, sizeof net.keyword);
    std::memcpy(net.name, p.name, sizeof net.name);
    std::memcpy(net.name2, p.name2, sizeof net.name2);
    return net;
}

}  // namespace norvax::testing

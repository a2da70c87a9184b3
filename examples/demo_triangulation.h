// The triangulation stage of the demonstration host: its survey and what the library made of it,
// for the stages that show the result.
#pragma once

#include <cstdint>
#include <vector>

struct TriangulationSurvey {
    // Survey points X[1..n], Y[1..n] in metres (x east, y north); element 0 is not used.
    std::vector<double> X, Y;
    // The plot's boundary: point numbers boundary[1..blen], closed (the last repeats the first),
    // clockwise.
    std::vector<int32_t> boundary;
    // Breakline j (1..nbl) has cnt[j] point numbers at breaklines[j * breaklineStride + 1..].
    int32_t breaklineStride = 101;
    std::vector<int32_t> breaklines;
    std::vector<int32_t> cnt;  // cnt[1..nbl]
    // The usable-point flags TestTriangolazione3 left: 1 for the points triangulated.
    std::vector<uint8_t> usable;
    // The triangles as records (3, a, b, c) of point numbers from out[1] to out[outCount],
    // counterclockwise.
    std::vector<int32_t> out;
    int32_t outCount = 0;

    int32_t Npts() const { return static_cast<int32_t>(X.size()) - 1; }
    int32_t Blen() const { return static_cast<int32_t>(boundary.size()) - 1; }
    int32_t Nbl() const { return static_cast<int32_t>(cnt.size()) - 1; }
};

// Builds the plot's survey (its boundary, a road kerb as breakline and 20,000 shots inside the
// boundary, with a few outside it and a few repeated), filters it and triangulates it.
TriangulationSurvey TriangulateDemoSurvey();

// Demonstration host: a program that uses NorvaxLib2 the way a design host does, through the public
// header and the shared library only. Each stage lives in its own file and prints what it did.
#pragma once

#include <vector>

// The host's terrain: a square row-major block of stride x stride heights (node (i, j) at element
// j * stride + i, 1-based, row 1 northern), with its placement.
struct HostTerrain {
    int nx = 0;
    int ny = 0;
    int step = 0;
    int stride = 0;
    double x0 = 0.0;
    double y0 = 0.0;
    std::vector<double> heights;

    double& Node(int i, int j) { return heights[static_cast<size_t>(j) * stride + i]; }
    double X(int i) const { return x0 + (i - 1) * step; }
    double Y(int j) const { return y0 + (ny - j) * step; }
};

// A smooth synthetic hill of n x n nodes.
HostTerrain MakeHillTerrain(int n, int step);

// Lowest and highest height of the terrain's nodes that have data (above -8000).
struct HeightRange {
    double lowest = 1e300;
    double highest = -1e300;
};
HeightRange RangeOf(HostTerrain& terrain);

void DemoInterpolation(HostTerrain& terrain);
void DemoMemorySlots(HostTerrain& terrain);
// A levelled platform and a basin modelled into the terrain, which keeps them for the later stages.
void DemoEarthwork(HostTerrain& terrain);
// Traces the terrain's level lines and draws them in plan as level_lines.png into outputDir.
void DemoLevelLines(HostTerrain& terrain, const char* outputDir);
// Renders the terrain into a host window surface, turns the view once, and writes both frames as
// PNG files into outputDir.
void DemoRendering(HostTerrain& terrain, const char* outputDir);
// Runs RendSuperDTM on a host window surface (a levelled rectangle in a grid of its own) and
// writes its frame as a PNG file into outputDir.
void DemoSuperDtm(const char* outputDir);
// Filters survey points against a boundary, triangulates them with a breakline and draws the
// triangles in plan as triangulation.png into outputDir.
void DemoTriangulation(const char* outputDir);

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "grid/heights.h"
#include "norvaxlib2.h"

namespace norvax {

// Whether a size, step or stride from the host keeps its value in a 16-bit field (the record's
// fields and the slot grid size are signed 16-bit numbers).
constexpr bool FitsGridField(int value) { return value >= INT16_MIN && value <= INT16_MAX; }

// Centre and factor that move ground points into the viewer's model space.
struct ModelFrame {
    float cx = 0.0f;
    float cy = 0.0f;
    float cz = 0.0f;
    float factor = 1.0f;
};

// Regular-grid terrain model: a block of 64-bit node heights placed in the ground plane.
// Node (i, j), column i = 1..nx west to east and row j = 1..ny north to south, is element
// j * stride + i and lies at x0 + (i - 1) * step, y0 + (ny - j) * step. Row 0, column 0 and
// anything beyond nx, ny belong to no node.
//
// Sizes, step and stride are kept as 16-bit values, as hosts and stored grids expect. A geometry
// that cannot describe a block (a size, step or stride of 0 or less, a stride below nx + 1 or
// ny + 1, or a value that does not fit 16 bits) leaves the record without a block: every node read
// then answers OffGridHeight and the conversions produce nothing.
class DtmGrid {
public:
    DtmGrid();
    ~DtmGrid();
    DtmGrid(const DtmGrid&) = delete;
    DtmGrid& operator=(const DtmGrid&) = delete;

    // Storage. Each of these releases the block held before.
    void Fill(const double* src, int nx, int ny, int step, double x0, double y0, int stride);
    // The geometry Fill gives the record, without a block: false when Fill would leave the record
    // without one, whatever the source. A reader of the source block in place sees through it
    // what it would see in a filled record.
    bool SetGeometryOnly(int nx, int ny, int step, double x0, double y0, int stride);
    void FillTransposed(const double* src, int nx, int ny, int step, double x0, double y0, int stride);
    double* Allocate(int nx, int ny, int step, double x0, double y0, int stride);
    double* AllocateRows(int nx, int ny, int step, double x0, double y0, int stride);
    void CopyOut(double* dst) const;
    void CopyOutTransposed(double* dst) const;
    // Gives the block up to the caller (who then releases it with std::free); the record keeps its
    // geometry and has no block afterwards.
    double* ReleaseBlock();
    // Whether a host's sizes, step and stride fit the record's fields unchanged and describe a
    // block: each at least 1, stride above nx and ny.
    static bool DescribesBlock(int nx, int ny, int step, int stride);

    // Node access and queries.
    int Index(short i, short j) const { return i + stride * j; }
    void SetNode(short i, short j, double z);
    double GetNode(short i, short j) const;
    bool Contains(double x, double y) const;
    double HeightAt(double x, double y) const;
    void UpdateZRange();
    void GetZRange(double* zMinOut, double* zMaxOut);

    double* Heights() const { return heights; }
    short Step() const { return step; }
    short Nx() const { return nx; }
    short Ny() const { return ny; }
    short Stride() const { return stride; }
    double X1() const { return x1; }
    double Y1() const { return y1; }
    // Number of elements of the node block (0 without a block).
    std::size_t BlockSize() const { return blockSize; }

    // Level lines of this grid: ContourTrace on its block and geometry. The seventh argument is not
    // read; the record is left unchanged.
    void Contour(float zFrom, float zTo, float interval, float* X, float* Y, float* Z, int32_t, int32_t* count) const;

    // Conversions for the modeller and the viewer.
    std::unique_ptr<Vec3f[]> ToVertices(int* outCount, float scale);
    void ToVerticesInto(Vec3f* buffer, int* outCount, float scale);
    void WriteBackZ(const Vec3f* points);
    std::unique_ptr<int[]> BuildStrips(int* outCount, const Vec3f* vertices) const;
    void ToModelSpace(Vec3f* points, int count, float scale);
    void ToModelSpaceStored(Vec3f* points, int count);
    // Centre and factor of the model space of the given scale, from the current height range.
    ModelFrame ModelFrameFor(float scale) const;

    // Modelling passes (earthwork/grid_pass.cpp): the operation of the record's keyword over the
    // valid nodes, with the outline X, Y, Z[1..m]. Every valid node comes back through a 32-bit
    // float; the record and the outline receive the operation's settle writes.
    // On the calling thread.
    void RunModel(const double* X, const double* Y, double* Z, int m, ModelParams& params);
    // On four worker threads, each on a quarter of the point list.
    void RunModelMT(const double* X, const double* Y, double* Z, int m, ModelParams& params);
    // On four .NET workers that read the host's .NET record.
    void RunModelMTNet(const double* X, const double* Y, double* Z, int m, const ModelParamsNet& params);

    double* heights = nullptr;
    double x0 = 0.0;
    double y0 = 0.0;
    double x1 = 0.0;
    double y1 = 0.0;
    // Starting values of the height range; they stay when no node has data.
    double zMin = 99999999.0;
    double zMax = OffGridHeight;
    float modelScale = 10.0f;
    int16_t stride = 0;
    int16_t step = 0;
    int16_t nx = 0;
    int16_t ny = 0;

private:
    void SetGeometry(int nx, int ny, int step, double x0, double y0, int stride);
    bool GeometryValid() const;
    // Replaces the block by a zeroed one of `elements` heights; false (and no block) on failure.
    bool NewBlock(std::size_t elements);
    void DropBlock();

    std::size_t blockSize = 0;
};

// A vertical band along a polyline in model space, from the terrain up by `offset`: for each point
// k = 1..count a ground vertex and a raised vertex, appended from vertices[*vertexCount + 1] on,
// and one strip entry (2 * count, then their numbers) at indices[*indexCount].
void BuildCurtain(const DtmGrid& grid, const double* X, const double* Y, int count, double offset,
                  int* vertexCount, Vec3f* vertices, int* indices, int* indexCount);

// One curtain per polyline: the polylines lie one after the other in X and Y from element 1,
// polyline k (1-based) holding counts[k] points and rising by offsets[k].
void BuildCurtains(const DtmGrid& grid, const double* X, const double* Y, const int* counts,
                   const double* offsets, int polylines, int* vertexCount, Vec3f* vertices, int* indices,
                   int* indexCount);

}  // namespace norvax

/*
 * Keeps the node heights of a regular terrain grid in one heap block and turns them into
 * interpolated heights, vertex lists, strips and curtain bands. Filling or allocating stores the
 * geometry first, releases the old block, and makes a new one only when that geometry describes a
 * block; code that reads heights then takes a null block as the sign of an empty grid. The
 * model-space conversions share zMin and zMax through ModelFrameFor, which does not rescan the
 * nodes: ToVerticesInto refreshes the range itself at a nonzero scale, while ToModelSpace and
 * BuildCurtain use the range last computed. BuildStrips expects the vertex numbering that
 * ToVerticesInto gives at a nonzero scale.
 */
#include "grid/dtm_grid.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "grid/cell_interpolation.h"

namespace norvax {
namespace {

bool GeometryFits(int nx, int ny, int step, int stride) {
    return FitsGridField(nx) && FitsGridField(ny) && FitsGridField(step) && FitsGridField(stride);
}

}  // namespace

DtmGrid::DtmGrid() = default;

DtmGrid::~DtmGrid() { DropBlock(); }

void DtmGrid::SetGeometry(int nxIn, int nyIn, int stepIn, double x0In, double y0In, int strideIn) {
    // Truncated to 16 bits, a value that does not fit would become another, smaller geometry whose
    // block is shorter than the host's: such a geometry is refused whole and stored as none.
    const bool fits = GeometryFits(nxIn, nyIn, stepIn, strideIn);
    nx = fits ? static_cast<int16_t>(nxIn) : 0;
    ny = fits ? static_cast<int16_t>(nyIn) : 0;
    step = fits ? static_cast<int16_t>(stepIn) : 0;
    stride = fits ? static_cast<int16_t>(strideIn) : 0;
    x0 = x0In;
    y0 = y0In;
    // The far corner comes from the stored 16-bit values, with a 32-bit product.
    x1 = x0 + static_cast<int>(nx) * static_cast<int>(step);
    // x1 and y1 lie one step beyond the last column and the first row: with x0 = 0, nx = 3 and
    // step = 10 the columns stand at 0, 10 and 20, but x1 is 30. A refused geometry has x1 = x0
    // and y1 = y0.
    y1 = y0 + static_cast<int>(ny) * static_cast<int>(step);
}

// The stride must exceed both sizes because blocks are stride by stride and are also read
// transposed. With nx = 3, ny = 2 and stride = 4, the last node is element 2 * 4 + 3 = 11 in rows
// and 3 * 4 + 2 = 14 in columns, both inside 16.
bool DtmGrid::DescribesBlock(int nxIn, int nyIn, int stepIn, int strideIn) {
    return GeometryFits(nxIn, nyIn, stepIn, strideIn) && nxIn > 0 && nyIn > 0 && stepIn > 0 && strideIn > nxIn &&
           strideIn > nyIn;
}

bool DtmGrid::GeometryValid() const { return DescribesBlock(nx, ny, step, stride); }

void DtmGrid::DropBlock() {
    std::free(heights);
    heights = nullptr;
    blockSize = 0;
}

// The old block goes first, so a failed allocation leaves a null block of size 0, not stale
// heights under a new geometry.
bool DtmGrid::NewBlock(std::size_t elements) {
    DropBlock();
    // calloc: a fixed starting value, and large blocks are not touched until used.
    heights = static_cast<double*>(std::calloc(elements, sizeof(double)));
    if (heights == nullptr) return false;
    blockSize = elements;
    return true;
}

bool DtmGrid::SetGeometryOnly(int nxIn, int nyIn, int stepIn, double x0In, double y0In, int strideIn) {
    SetGeometry(nxIn, nyIn, stepIn, x0In, y0In, strideIn);
    DropBlock();
    return GeometryValid();
}

// The source must hold stride * stride elements and must not be this record's own block, which is
// already freed when the copy starts. On a null source or a failed allocation the geometry stays,
// without a block.
void DtmGrid::Fill(const double* src, int nxIn, int nyIn, int stepIn, double x0In, double y0In, int strideIn) {
    if (!SetGeometryOnly(nxIn, nyIn, stepIn, x0In, y0In, strideIn) || src == nullptr) return;
    const std::size_t elements = static_cast<std::size_t>(stride) * static_cast<std::size_t>(stride);
    if (NewBlock(elements)) std::memcpy(heights, src, elements * sizeof(double));
}

void DtmGrid::FillTransposed(const double* src, int nxIn, int nyIn, int stepIn, double x0In, double y0In,
                             int strideIn) {
    if (!SetGeometryOnly(nxIn, nyIn, stepIn, x0In, y0In, strideIn) || src == nullptr) return;
    if (!NewBlock(static_cast<std::size_t>(stride) * static_cast<std::size_t>(stride))) return;
    // Starting at 0 carries row 0 and column 0 over as well; elements beyond nx and ny keep the
    // zero from NewBlock. With stride 4, node (3, 1) goes from source element 13 to element 7.
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            heights[static_cast<std::size_t>(j) * stride + i] = src[static_cast<std::size_t>(i) * stride + j];
}

// The returned block still belongs to the record; it is null when the geometry describes no block
// or memory runs out.
double* DtmGrid::Allocate(int nxIn, int nyIn, int stepIn, double x0In, double y0In, int strideIn) {
    SetGeometry(nxIn, nyIn, stepIn, x0In, y0In, strideIn);
    DropBlock();
    if (GeometryValid()) NewBlock(static_cast<std::size_t>(stride) * static_cast<std::size_t>(stride));
    return heights;
}

// Reserves just rows 0..ny: with stride 10 and ny = 2 that is 30 elements instead of 100. CopyOut
// then copies this smaller number.
double* DtmGrid::AllocateRows(int nxIn, int nyIn, int stepIn, double x0In, double y0In, int strideIn) {
    SetGeometry(nxIn, nyIn, stepIn, x0In, y0In, strideIn);
    DropBlock();
    if (GeometryValid()) NewBlock(static_cast<std::size_t>(stride) * static_cast<std::size_t>(ny + 1));
    return heights;
}

void DtmGrid::CopyOut(double* dst) const {
    if (heights == nullptr || dst == nullptr) return;
    std::memcpy(dst, heights, blockSize * sizeof(double));
}

// The destination needs at least nx * stride + ny + 1 elements, which can be more than BlockSize()
// after AllocateRows. Elements that match no row up to ny or column up to nx are left untouched.
void DtmGrid::CopyOutTransposed(double* dst) const {
    if (heights == nullptr || dst == nullptr) return;
    for (int j = 0; j <= ny; ++j)
        for (int i = 0; i <= nx; ++i)
            dst[static_cast<std::size_t>(i) * stride + j] = heights[static_cast<std::size_t>(j) * stride + i];
}

double* DtmGrid::ReleaseBlock() {
    double* block = heights;
    heights = nullptr;
    blockSize = 0;
    return block;
}

// The limit is the block, not nx and ny, so a write to row 0 or column 0 is stored although
// GetNode does not read it back.
void DtmGrid::SetNode(short i, short j, double z) {
    if (heights == nullptr) return;
    const long index = Index(i, j);
    if (index < 0 || static_cast<std::size_t>(index) >= blockSize) return;
    heights[index] = z;
}

double DtmGrid::GetNode(short i, short j) const {
    if (heights == nullptr || i < 1 || i > nx || j < 1 || j > ny) return OffGridHeight;
    return heights[Index(i, j)];
}

bool DtmGrid::Contains(double x, double y) const { return x0 <= x && x <= x1 && y0 <= y && y <= y1; }

// Two answers tell the misses apart: OffGridHeight outside the rectangle, NoDataHeight inside it
// where no cell holds the point. With columns at 0, 10 and 20 and x1 = 30, x = 25 passes this test
// but finds no cell.
double DtmGrid::HeightAt(double x, double y) const {
    if (heights == nullptr || x < x0 || x > x1 || y < y0 || y > y1) return OffGridHeight;
    return InterpolateCell(x, y, heights, nx, ny, static_cast<double>(step), x0, y0, stride);
}

void DtmGrid::UpdateZRange() {
    zMin = 99999999.0;
    zMax = OffGridHeight;
    if (heights == nullptr) return;
    for (int j = 1; j <= ny; ++j) {
        for (int i = 1; i <= nx; ++i) {
            const double h = heights[Index(static_cast<short>(i), static_cast<short>(j))];
            if (!HasData(h)) continue;
            // The two tests are independent because a single height with data has to be able to
            // set both ends.
            if (h > zMax) zMax = h;
            if (h < zMin) zMin = h;
        }
    }
}

void DtmGrid::GetZRange(double* zMinOut, double* zMaxOut) {
    UpdateZRange();
    if (zMinOut != nullptr) *zMinOut = zMin;
    if (zMaxOut != nullptr) *zMaxOut = zMax;
}

// The longest of the three extents is scaled to `scale`: extents of 200, 100 and 30 at scale 10
// give factor 0.05, so the longest side runs from -5 to 5 about the centre. Scale 0 returns the
// default frame, which changes nothing.
ModelFrame DtmGrid::ModelFrameFor(float scale) const {
    ModelFrame frame;
    if (scale == 0.0f) return frame;
    frame.cx = static_cast<float>((x0 + x1) / 2.0);
    frame.cy = static_cast<float>((y0 + y1) / 2.0);
    frame.cz = static_cast<float>((zMin + zMax) / 2.0);
    float extent = static_cast<float>(x1 - x0);
    if (static_cast<float>(y1 - y0) > extent) extent = static_cast<float>(y1 - y0);
    if (static_cast<float>(zMax - zMin) > extent) extent = static_cast<float>(zMax - zMin);
    // A record without geometry has no extent; it keeps the scale itself as factor rather than
    // dividing by zero.
    if (!(extent > 0.0f)) extent = 1.0f;
    frame.factor = scale / extent;
    return frame;
}

// Scale 0 writes ground positions with the height in z and leaves out nodes without data. Any
// other scale writes a vertex for each node, height in y and negated northing in z, so node (i, j)
// is vertex (j - 1) * nx + i. Writing starts at element 1, so the buffer needs room for nx * ny +
// 1.
void DtmGrid::ToVerticesInto(Vec3f* buffer, int* outCount, float scale) {
    int written = 0;
    if (heights != nullptr && buffer != nullptr) {
        if (scale == 0.0f) {
            for (int j = 1; j <= ny; ++j) {
                const double y = y0 + (ny - j) * static_cast<double>(step);
                for (int i = 1; i <= nx; ++i) {
                    const double h = heights[Index(static_cast<short>(i), static_cast<short>(j))];
                    if (!HasData(h)) continue;
                    const double x = x0 + (i - 1) * static_cast<double>(step);
                    buffer[++written] = Vec3f{static_cast<float>(x), static_cast<float>(y), static_cast<float>(h)};
                }
            }
        } else {
            UpdateZRange();
            const ModelFrame frame = ModelFrameFor(scale);
            // Positions are accumulated in single precision, column by column and row by row.
            const float stepInModel = step * frame.factor;
            const float firstColumn = static_cast<float>(frame.factor * (x0 - frame.cx));
            // Row 1 is the northernmost and lies one step below y1; the value then falls by a step
            // per row.
            float rowValue = static_cast<float>(frame.factor * (y1 - step - frame.cy));
            for (int j = 1; j <= ny; ++j) {
                float columnValue = firstColumn;
                for (int i = 1; i <= nx; ++i) {
                    const double h = heights[Index(static_cast<short>(i), static_cast<short>(j))];
                    // A node without data still takes a vertex, far below the surface, to keep the
                    // numbering regular for BuildStrips.
                    const float up = HasData(h) ? frame.factor * (static_cast<float>(h) - frame.cz)
                                                : static_cast<float>(OffGridHeight);
                    buffer[++written] = Vec3f{columnValue, up, -rowValue};
                    columnValue += stepInModel;
                }
                rowValue -= stepInModel;
            }
        }
    }
    if (outCount != nullptr) *outCount = written;
}

std::unique_ptr<Vec3f[]> DtmGrid::ToVertices(int* outCount, float scale) {
    if (outCount != nullptr) *outCount = 0;
    if (heights == nullptr) return nullptr;
    const std::size_t points = static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny) + 1;
    std::unique_ptr<Vec3f[]> list(new (std::nothrow) Vec3f[points]);
    if (!list) return nullptr;
    list[0] = Vec3f{0.0f, 0.0f, 0.0f};
    ToVerticesInto(list.get(), outCount, scale);
    return list;
}

// Expects the list in the order of ToVerticesInto at scale 0, with the same nodes still lacking
// data. In a row of data, no data, data, the first and third nodes take points 1 and 2.
void DtmGrid::WriteBackZ(const Vec3f* points) {
    if (heights == nullptr || points == nullptr) return;
    int k = 0;
    for (int j = 1; j <= ny; ++j) {
        for (int i = 1; i <= nx; ++i) {
            double& node = heights[Index(static_cast<short>(i), static_cast<short>(j))];
            if (HasData(node)) node = static_cast<double>(points[++k].z);
        }
    }
}

// The stream holds, from element 1, a count and then that many vertex numbers per strip, closed by
// a 0. A full grid with nx = 3 and ny = 2 gives 6, 1, 4, 2, 5, 3, 6, 0, and outCount is 7, without
// the closing 0.
std::unique_ptr<int[]> DtmGrid::BuildStrips(int* outCount, const Vec3f* vertices) const {
    // Cut between nodes with data (about -5 and above in the model space of scale 10) and nodes
    // without data (-23486400); fixed, it does not follow the scale.
    constexpr float UsableAbove = -5.0f;
    if (outCount != nullptr) *outCount = 0;
    const bool haveMesh = heights != nullptr && vertices != nullptr;
    // A column adds at most two numbers and one count, hence three per node; the extra two are
    // element 0 and the closing 0.
    const std::size_t capacity =
        haveMesh ? 3 * static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny) + 2 : 2;
    std::unique_ptr<int[]> stream(new (std::nothrow) int[capacity]());
    if (!stream) return nullptr;
    std::size_t last = 0;  // last element written; entries begin at element 1
    if (haveMesh) {
        for (int r = 1; r <= ny - 1; ++r) {
            std::size_t countAt = 0;  // element of the open strip's count, 0 when none is open
            for (int c = 1; c <= nx; ++c) {
                const int upper = (r - 1) * nx + c;
                const int lower = r * nx + c;
                if (vertices[upper].y > UsableAbove && vertices[lower].y > UsableAbove) {
                    if (countAt == 0) {
                        countAt = ++last;
                        stream[countAt] = 0;
                    }
                    stream[++last] = upper;
                    stream[++last] = lower;
                    stream[countAt] += 2;
                } else {
                    // A gap ends the strip, and the next usable pair in the row opens another with
                    // its own count.
                    countAt = 0;
                }
            }
        }
    }
    stream[last + 1] = 0;
    if (outCount != nullptr) *outCount = static_cast<int>(last);
    return stream;
}

void DtmGrid::ToModelSpace(Vec3f* points, int count, float scale) {
    if (points == nullptr) return;
    // Scale 0 does not replace the remembered scale, which ToModelSpaceStored and BuildCurtain use
    // later. The points still have y and z exchanged in that case.
    if (scale != 0.0f) modelScale = scale;
    const ModelFrame frame = ModelFrameFor(scale);
    for (int k = 1; k <= count; ++k) {
        const Vec3f p = points[k];
        points[k] = Vec3f{frame.factor * (p.x - frame.cx), frame.factor * (p.z - frame.cz),
                          frame.factor * (p.y - frame.cy)};
    }
}

void DtmGrid::ToModelSpaceStored(Vec3f* points, int count) { ToModelSpace(points, count, modelScale); }

// Both counters are read and advanced, so calls can append to the same arrays. From zero counters,
// two points give indices 4, 1, 2, 3, 4 and leave vertexCount at 4 and indexCount at 5.
void BuildCurtain(const DtmGrid& grid, const double* X, const double* Y, int count, double offset, int* vertexCount,
                  Vec3f* vertices, int* indices, int* indexCount) {
    if (X == nullptr || Y == nullptr || vertices == nullptr || indices == nullptr || vertexCount == nullptr ||
        indexCount == nullptr || count < 1)
        return;
    const ModelFrame frame = grid.ModelFrameFor(grid.modelScale);
    indices[(*indexCount)++] = 2 * count;
    for (int k = 1; k <= count; ++k) {
        const double h = grid.HeightAt(X[k], Y[k]);
        const float across = static_cast<float>(frame.factor * (X[k] - frame.cx));
        const float along = static_cast<float>(-frame.factor * (Y[k] - frame.cy));
        const float ground = static_cast<float>(frame.factor * (h - frame.cz));
        vertices[++*vertexCount] = Vec3f{across, ground, along};
        indices[(*indexCount)++] = *vertexCount;
        // The offset is added after scaling, so it is a length in model space, not in ground
        // units.
        vertices[++*vertexCount] = Vec3f{across, static_cast<float>(ground + offset), along};
        indices[(*indexCount)++] = *vertexCount;
    }
}

void BuildCurtains(const DtmGrid& grid, const double* X, const double* Y, const int* counts, const double* offsets,
                   int polylines, int* vertexCount, Vec3f* vertices, int* indices, int* indexCount) {
    if (X == nullptr || Y == nullptr || counts == nullptr || offsets == nullptr) return;
    int first = 0;  // polyline k's points start after `first`
    for (int k = 1; k <= polylines; ++k) {
        // An empty polyline takes no points, so `first` stays put. With counts 3, 0 and 2, the
        // third polyline reads X[4] and X[5].
        if (counts[k] < 1) continue;
        BuildCurtain(grid, X + first, Y + first, counts[k], offsets[k], vertexCount, vertices, indices, indexCount);
        first += counts[k];
    }
}

}  // namespace norvax

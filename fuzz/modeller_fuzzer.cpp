// The earthwork modeller: point, vertex and single-point forms, the grid drivers (on the calling
// thread, on workers, .NET), the inside tests and the plane height, with arbitrary keywords and
// records and hostile grids and outlines.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "earthwork/grid_drivers.h"
#include "earthwork/model_params.h"
#include "earthwork/net_drivers.h"
#include "earthwork/working_outline.h"
#include "fuzz_input.h"
#include "grid/dtm_grid.h"
#include "grid/geometry.h"
#include "grid/grid_state.h"
#include "grid/offset_polyline.h"
#include "norvaxlib2.h"

namespace {

using norvax::fuzz::HostileInput;
using norvax::fuzz::Small;

const std::vector<std::string> Keywords = {
    "spianamento orizzontale",  "spianamentoorizzontaleinscavo", "spianamento obbliquo",
    "spianamento obbliquo in scavo", "spianamento strada",       "scavo",
    "scavo obbliquo",           "scavo parallelo interno",       "riporto parallelo interno",
    "cumulo",                   "riempimento",                   "rivestimento",
    "lago",                     "rampa",                         "inclinato srada",
    "raccordo strada",          "rilievo",                       "terrazzamento",
    "vasca in rilevato",        "vasca in scavo",                "strada",
};

// A 30-character field: the text, NUL-terminated when shorter.
void PutText(char (&field)[30], const std::string& text) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text.data(), std::min(text.size(), sizeof field));
}

// A relief grid whose block holds every node its sizes name, or none.
struct Relief {
    int nx = 0, ny = 0, stride = 0;
    std::vector<double> heights;
};

Relief DrawRelief(HostileInput& in) {
    Relief relief{in.Size(6), in.Size(6), in.Size(8), {}};
    const int64_t elements = norvax::fuzz::BlockElements(relief.nx, relief.ny, relief.stride);
    if (elements > 0 && Small(elements) && in.Flag()) relief.heights = in.Heights(static_cast<size_t>(elements), 50.0);
    return relief;
}

template <typename Record>
void DrawNumbers(HostileInput& in, Record& record, const Relief& relief, double range) {
    record.reliefNx = relief.nx;
    record.reliefNy = relief.ny;
    record.reliefStride = relief.stride;
    record.reliefHeights = relief.heights.empty() ? nullptr : relief.heights.data();
    for (double* field : {&record.angle1, &record.angle2, &record.level, &record.bottom, &record.innerOffset,
                          &record.planeX1, &record.planeX2, &record.planeX3, &record.planeY1, &record.planeY2,
                          &record.planeY3, &record.planeZ1, &record.planeZ2, &record.planeZ3, &record.reach})
        *field = in.Value(range);
}

ModelParams DrawRecord(HostileInput& in, const Relief& relief, double range) {
    ModelParams record{};
    PutText(record.keyword, in.Text(Keywords, 30));
    PutText(record.name, in.Text({}, 30));
    DrawNumbers(in, record, relief, range);
    return record;
}

// The .NET texts fill their 30 characters with no terminator as often as not.
ModelParamsNet DrawNetRecord(HostileInput& in, const Relief& relief, double range) {
    ModelParamsNet record{};
    std::string keyword = in.Text(Keywords, 30);
    if (in.Flag()) keyword.resize(30, in.Flag() ? ' ' : 'x');
    PutText(record.keyword, keyword);
    PutText(record.name, in.Text({}, 30));
    PutText(record.name2, in.Text({}, 30));
    record.reserved = in.AnyInt();
    DrawNumbers(in, record, relief, range);
    return record;
}

// A 1-based outline of n vertices (n may be negative: no vertex).
struct Outline {
    int n = 0;
    std::vector<double> X, Y, Z;
};

Outline DrawOutline(HostileInput& in, double range) {
    Outline outline;
    outline.n = in.Flag() ? in.Between(0, 10) : in.Size(10);
    if (outline.n > 64) outline.n = 64;
    const size_t size = static_cast<size_t>(std::max(outline.n, 0)) + 1;
    outline.X.assign(size, 0.0);
    outline.Y.assign(size, 0.0);
    outline.Z.assign(size, 0.0);
    for (size_t k = 1; k < size; ++k) {
        const int shape = in.Between(0, 5);
        if (shape == 0 && k > 1) {  // repeats the previous vertex (or closes the outline)
            const size_t from = in.Flag() ? k - 1 : 1;
            outline.X[k] = outline.X[from];
            outline.Y[k] = outline.Y[from];
        } else if (shape == 1 && k > 1) {  // a vertical edge
            outline.X[k] = outline.X[k - 1];
            outline.Y[k] = in.Value(range);
        } else {
            outline.X[k] = in.Value(range);
            outline.Y[k] = in.Value(range);
        }
        outline.Z[k] = in.Value(range);
    }
    return outline;
}

struct Grid {
    int nx, ny, stride;
    double cell, x0, y0;
    std::vector<double> heights;
};

// A block of stride x stride heights where the sizes describe one; a single element where they do
// not (nothing is read then).
bool DrawGrid(HostileInput& in, Grid& grid) {
    grid.nx = in.Size(10);
    grid.ny = in.Size(10);
    grid.stride = in.Flag() ? norvax::fuzz::StrideAbove(grid.nx, grid.ny) : in.Size(12);
    grid.cell = in.Flag() ? in.Between(0, 6) : in.Value(8.0);
    grid.x0 = in.Value(20.0);
    grid.y0 = in.Value(20.0);
    const bool describes =
        norvax::DtmGrid::DescribesBlock(grid.nx, grid.ny, norvax::CellToStep(grid.cell), grid.stride);
    const int64_t elements = describes ? static_cast<int64_t>(grid.stride) * grid.stride : 1;
    if (!Small(elements)) return false;
    const double range = in.Pick({10.0, 1000.0});
    grid.heights = in.Heights(static_cast<size_t>(elements), range);
    return true;
}

using BlockDriver = void (*)(double, double, double*, int, int, double, int, double*, double*, double*, int,
                             ModelParams*);

// The outlines a driver's passes receive, for the estimate of its work.
struct DriverOutlines {
    bool densified;        // the first pass gets the outline densified (else the host's vertices)
    bool basin;            // a basin keyword adds a pass over the densified inner outline
    bool simplified;       // the inner outline is offset from a copy simplified at 1 degree
    bool densifiedFirst;   // the outline is densified at whole steps before the driver proper
};
struct NamedBlockDriver {
    BlockDriver run;
    DriverOutlines outlines;
};
const NamedBlockDriver BlockDrivers[] = {
    {::modellatoreVekOptDTM2, {true, true, false, false}},
    {::modellatoreVekOptDTM, {false, true, false, false}},
    {::modellatoreVekOptDTMMT, {true, true, false, false}},
    {norvax::ModelGridPlain, {false, false, false, false}},
    {norvax::ModelGridAtStep, {true, true, false, false}},
    {norvax::ModelGridSimplifiedBasin, {false, true, true, false}},
    {norvax::ModelGridCellHeights, {false, true, false, true}},
};
constexpr DriverOutlines NetDriverOutlines{true, true, false, false};

// The work of a grid driver: every vertex of the outlines its passes receive costs about
// LinearShare node tests (densifying it, each worker's nearest-vertex index) and a test for every
// grid node (inside tests, walls). Calls of up to UsualWork are always made, up to MostWork for a
// share of the inputs (HostileInput::Affords): the library densifies an outline into as many as
// 4 million vertices, which takes seconds here.
constexpr double LinearShare = 8;
constexpr double UsualWork = 20000;
constexpr double MostWork = 2e6;

// Vertices DensifyOutline makes of X, Y[1..n] at `spacing` (its count, exactly) when each edge is
// followed by its end vertex (`endVertexPerEdge`) or not; every driver makes at least the count
// at its coarsest spacing without end vertices, at most the count at its finest with them.
double DensifiedVertices(const double* X, const double* Y, int n, double spacing, bool endVertexPerEdge) {
    double vertices = endVertexPerEdge ? 0.0 : 1.0;
    for (int i = 1; i < n; ++i) {
        const double dx = X[i + 1] - X[i], dy = Y[i + 1] - Y[i];
        const double parts = std::trunc(std::sqrt(dx * dx + dy * dy) / spacing);
        vertices += (parts >= 1.0 ? parts : 1.0) + (endVertexPerEdge ? 1.0 : 0.0);
    }
    return vertices;
}

// Vertices of the densified X, Y[1..n] a pass receives: 0 when the library refuses to densify it
// (more than DensifiedVertexLimit vertices at any spacing of the drivers).
double PassVertices(const double* X, const double* Y, int n, int step, int nx, int ny) {
    if (DensifiedVertices(X, Y, n, step, false) > static_cast<double>(norvax::DensifiedVertexLimit(nx, ny)))
        return 0.0;
    return DensifiedVertices(X, Y, n, static_cast<float>(0.8 * step), true);
}

bool BasinKeyword(const ModelParams& record) {
    return norvax::KeywordDiffers(record.keyword, "vasca in rilevato", 17) == 0 ||
           norvax::KeywordDiffers(record.keyword, "vasca in scavo", 14) == 0;
}

// The work of a driver with these outlines on a grid of nx x ny nodes at `step`, about.
double DriverWork(const DriverOutlines& driver, const Outline& outline, int step, int nx, int ny,
                  const ModelParams& record) {
    if (step < 1 || nx < 1 || ny < 1) return 0.0;
    const double perVertex = LinearShare + static_cast<double>(nx) * ny;
    std::vector<double> X = outline.X, Y = outline.Y, Z = outline.Z;
    int n = std::max(outline.n, 0);
    if (driver.densifiedFirst) {
        // The driver proper receives the outline densified at whole steps.
        const double vertices = DensifiedVertices(X.data(), Y.data(), n, step, true);
        if (vertices > static_cast<double>(norvax::DensifiedVertexLimit(nx, ny))) return 0.0;
        if (!(vertices * perVertex <= MostWork)) return HUGE_VAL;
        norvax::WorkingOutline first;
        norvax::DensifyOutline(X.data(), Y.data(), Z.data(), n, norvax::OutlineSpacing{static_cast<double>(step), true},
                               {}, first);
        X = first.X, Y = first.Y, n = first.Count();
    }
    double vertices = driver.densified ? PassVertices(X.data(), Y.data(), n, step, nx, ny) : n;
    if (driver.densified && vertices == 0.0) return 0.0;  // refused: no pass at all
    if (driver.basin && n >= 2 && BasinKeyword(record)) {
        if (driver.simplified) norvax::SimplifyPolylineByAngle(n, X.data(), Y.data(), 1);
        std::vector<double> innerX(static_cast<size_t>(n) + 1), innerY(innerX);
        norvax::OffsetPolyline('d', record.innerOffset, n, X.data(), Y.data(), innerX.data(), innerY.data());
        vertices += PassVertices(innerX.data(), innerY.data(), n, step, nx, ny);
    }
    return vertices * perVertex;
}

void Points(HostileInput& in, int form) {
    const Relief relief = DrawRelief(in);
    const double range = in.Pick({10.0, 100.0});
    const Outline outline = DrawOutline(in, range);
    Outline points = DrawOutline(in, range);
    Outline shape = outline;
    switch (form) {
        case 0: {
            std::vector<Vec3f> list(points.X.size());
            for (size_t k = 1; k < list.size(); ++k)
                list[k] = Vec3f{static_cast<float>(points.X[k]), static_cast<float>(points.Y[k]),
                                static_cast<float>(points.Z[k])};
            const ModelParamsNet record = DrawNetRecord(in, relief, range);
            modellatoreVekOptVertici2Net(list.data(), points.n, shape.X.data(), shape.Y.data(), shape.Z.data(),
                                         shape.n, &record);
            break;
        }
        case 1: {
            ModelParams record = DrawRecord(in, relief, range);
            modellatoreVekOptPunti(points.X.data(), points.Y.data(), points.Z.data(), points.n, shape.X.data(),
                                   shape.Y.data(), shape.Z.data(), shape.n, &record);
            break;
        }
        case 2: {
            ModelParams record = DrawRecord(in, relief, range);
            double z = in.Value(range);
            modellatoreVekGen(in.Value(range), in.Value(range), &z, shape.X.data(), shape.Y.data(), shape.Z.data(),
                              shape.n, &record);
            break;
        }
        default: {
            const ModelParamsNet record = DrawNetRecord(in, relief, range);
            modellatoreVekOptPunti_NET(points.X.data(), points.Y.data(), points.Z.data(), points.n, shape.X.data(),
                                       shape.Y.data(), shape.Z.data(), shape.n, &record);
        }
    }
}

void Grids(HostileInput& in, int form) {
    Grid grid;
    if (!DrawGrid(in, grid)) return;
    const Relief relief = DrawRelief(in);
    const double range = in.Pick({20.0, 100.0});
    Outline outline = DrawOutline(in, range);
    if (form == 0) {
        ModelParams record = DrawRecord(in, relief, range);
        const NamedBlockDriver& driver = in.Pick(BlockDrivers);
        const int step = norvax::CellToStep(grid.cell);
        const bool describes = norvax::DtmGrid::DescribesBlock(grid.nx, grid.ny, step, grid.stride);
        if (describes && !in.Affords(DriverWork(driver.outlines, outline, step, grid.nx, grid.ny, record), UsualWork,
                                     MostWork))
            return;
        driver.run(grid.x0, grid.y0, grid.heights.data(), grid.nx, grid.ny, grid.cell, grid.stride, outline.X.data(),
                   outline.Y.data(), outline.Z.data(), outline.n, &record);
    } else if (form == 1) {
        // The current model, written through the address ApriDTM gives.
        const int step = norvax::CellToStep(grid.cell);
        if (double* block = ApriDTM(grid.nx, grid.ny, step, grid.x0, grid.y0, grid.stride))
            std::copy(grid.heights.begin(), grid.heights.end(), block);
        ModelParams record = DrawRecord(in, relief, range);
        ModellaDTM(outline.X.data(), outline.Y.data(), outline.Z.data(), outline.n, &record);
    } else {
        // A column-major grid of whole cells; only rows 0..ny and columns 0..nx are copied.
        const int cell = in.Flag() ? in.Between(0, 6) : in.Size(6);
        if (!norvax::DtmGrid::DescribesBlock(grid.nx, grid.ny, cell, grid.stride)) grid.heights.resize(1);
        else if (grid.heights.size() < static_cast<size_t>(grid.stride) * grid.stride) return;
        const ModelParamsNet record = DrawNetRecord(in, relief, range);
        ModelParams converted{};
        norvax::ModelParamsFromNet(record, converted);
        if (norvax::DtmGrid::DescribesBlock(grid.nx, grid.ny, cell, grid.stride) &&
            !in.Affords(DriverWork(NetDriverOutlines, outline, cell, grid.nx, grid.ny, converted), UsualWork, MostWork))
            return;
        if (in.Flag())
            modellatoreVekOptDTMMT_Net(grid.x0, grid.y0, grid.heights.data(), grid.nx, grid.ny, cell, grid.stride,
                                       outline.X.data(), outline.Y.data(), outline.Z.data(), outline.n, &record);
        else
            norvax::ModelNetGridThreads(grid.x0, grid.y0, grid.heights.data(), grid.nx, grid.ny, cell, grid.stride,
                                        outline.X.data(), outline.Y.data(), outline.Z.data(), outline.n, &record);
    }
}

void InsideAndPlane(HostileInput& in) {
    const double range = in.Pick({10.0, 100.0});
    const Outline outline = DrawOutline(in, range);
    const int last = std::max(outline.n, 0);
    const int first = in.Between(0, last + 1);
    const double x = in.Value(range), y = in.Value(range);
    int inside = in.Flag() ? Check_Punti_Interni(x, y, outline.X.data(), outline.Y.data(), first, last)
                           : Check_Punti_InterniB(x, y, outline.X.data(), outline.Y.data(), first, last);
    if (inside != 0 && inside != 1) std::abort();
    double p[9];
    for (double& v : p) v = in.Value(range);
    ZPuntoSuPiano(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], x, y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HostileInput in(data, size);
    const int form = in.Between(0, 7);
    if (form < 4)
        Points(in, form);
    else if (form < 7)
        Grids(in, form - 4);
    else
        InsideAndPlane(in);
    norvax::ResetGridState();
    return 0;
}

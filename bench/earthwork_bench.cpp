#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "earthwork/excavation_ops.h"
#include "earthwork/inside_tests.h"
#include "earthwork/platform_ops.h"
#include "earthwork/working_outline.h"
#include "grid/dtm_grid.h"
#include "norvaxlib2.h"

namespace {

// A closed, star-shaped outline of `vertices` edges around (2000, 2000), as 1-based arrays: the
// size of an outline densified along a 4000 m plot at the grid step.
struct Outline {
    std::vector<double> X{0.0}, Y{0.0};
    explicit Outline(int vertices) {
        for (int k = 0; k <= vertices; ++k) {
            const double angle = 2.0 * 3.141592653589793 * (k % vertices) / vertices;
            const double radius = 1500.0 + 300.0 * std::sin(7.0 * angle);
            X.push_back(2000.0 + radius * std::cos(angle));
            Y.push_back(2000.0 + radius * std::sin(angle));
        }
    }
    int Last() const { return static_cast<int>(X.size()) - 1; }
};

void BM_ScanlineCrossingsPerRow(benchmark::State& state) {
    const Outline outline(static_cast<int>(state.range(0)));
    const int rows = 2000;
    std::vector<float> crossings(outline.Last());
    int64_t found = 0;
    for (auto _ : state) {
        for (int row = 0; row < rows; ++row)
            found += norvax::ScanlineCrossings(crossings.data(), static_cast<int>(crossings.size()), row * 2.0f + 0.5f,
                                               outline.X.data(), outline.Y.data(), 1, outline.Last());
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_ScanlineCrossingsPerRow)->Arg(1000)->Arg(10000);

// A comb of `teeth` teeth across the 4000 m plot: every row meets 2 x teeth crossings.
void BM_ScanlineCrossingsComb(benchmark::State& state) {
    const int teeth = static_cast<int>(state.range(0));
    std::vector<double> X{0.0}, Y{0.0};
    for (int t = 0; t < teeth; ++t) {
        const double x = 4000.0 * t / teeth;
        for (double vertexX : {x, x + 1.0}) X.push_back(vertexX);
        for (double vertexY : {0.0, 4000.0}) Y.push_back(vertexY);
        X.push_back(x + 1.0);
        Y.push_back(0.0);
        X.push_back(x + 2.0);
        Y.push_back(0.0);
    }
    X.push_back(X[1]);
    Y.push_back(Y[1]);
    const int last = static_cast<int>(X.size()) - 1;
    const int rows = 20;
    std::vector<float> crossings(static_cast<size_t>(last));
    int64_t found = 0;
    for (auto _ : state) {
        for (int row = 0; row < rows; ++row)
            found += norvax::ScanlineCrossings(crossings.data(), last, row * 150.0f + 0.5f, X.data(), Y.data(), 1, last);
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * rows);
    state.counters["crossings_per_row"] = static_cast<double>(found) / static_cast<double>(state.iterations() * rows);
}
BENCHMARK(BM_ScanlineCrossingsComb)->Arg(50)->Arg(5000);

// 16,000 survey points spread over the 4000 m plot.
constexpr int SurveyPointCount = 16000;
std::vector<std::pair<double, double>> SurveyPoints() {
    std::vector<std::pair<double, double>> survey;
    for (int k = 0; k < SurveyPointCount; ++k)
        survey.emplace_back(std::fmod(k * 79.37, 4000.0), std::fmod(k * 1047.29, 4000.0));
    return survey;
}

template <typename Test>
void RunPointTest(benchmark::State& state, Test test) {
    const Outline outline(static_cast<int>(state.range(0)));
    const std::vector<std::pair<double, double>> survey = SurveyPoints();
    int64_t inside = 0;
    for (auto _ : state) {
        for (const auto& [x, y] : survey) inside += test(x, y, outline);
    }
    benchmark::DoNotOptimize(inside);
    state.SetItemsProcessed(state.iterations() * SurveyPointCount);
}

void BM_Check_Punti_Interni(benchmark::State& state) {
    RunPointTest(state, [](double x, double y, const Outline& o) {
        return Check_Punti_Interni(x, y, o.X.data(), o.Y.data(), 1, o.Last());
    });
}
BENCHMARK(BM_Check_Punti_Interni)->Arg(1000);

void BM_InsideOutlineF(benchmark::State& state) {
    RunPointTest(state, [](double x, double y, const Outline& o) {
        return norvax::InsideOutlineF(static_cast<float>(x), static_cast<float>(y), o.X.data(), o.Y.data(), 1,
                                      o.Last());
    });
}
BENCHMARK(BM_InsideOutlineF)->Arg(1000);

constexpr int GridSize = 2000;
constexpr int Step = 1;

constexpr int GridStride = GridSize + 1;

// A rolling terrain of 2000 x 2000 nodes at step 1, as a host's block of GridStride x GridStride
// heights.
std::vector<double> RollingTerrainBlock() {
    std::vector<double> block(static_cast<size_t>(GridStride) * GridStride, 0.0);
    for (int j = 1; j <= GridSize; ++j)
        for (int i = 1; i <= GridSize; ++i)
            block[static_cast<size_t>(j) * GridStride + i] = 100.0 + 30.0 * std::sin(i * 0.01) * std::cos(j * 0.013);
    return block;
}

// The rolling terrain turned into the modeller's point list (rows north to south, x ascending), as
// the grid drivers build it.
struct GridPoints {
    std::unique_ptr<Vec3f[]> points;
    int count = 0;
    GridPoints() {
        const std::vector<double> block = RollingTerrainBlock();
        norvax::DtmGrid grid;
        grid.Fill(block.data(), GridSize, GridSize, Step, 0.0, 0.0, GridStride);
        points = grid.ToVertices(&count, 0.0f);
    }
};

// A regular polygon of `corners` corners and about 1600 units of perimeter in the middle of the
// grid, densified at 0.8 times the step as the grid drivers densify outlines, closed, each vertex
// at the terrain's height. A hexagon gives about 2,000 vertices on six straight edges; 2,000
// corners give a round outline of as many vertices, none three in one line.
norvax::WorkingOutline DensifiedPolygon(int corners) {
    const double cx = 1000.0, cy = 1000.0, radius = 266.0;
    std::vector<double> X{0.0}, Y{0.0};
    for (int corner = 0; corner <= corners; ++corner) {
        const double angle = (corner % corners) * 2.0 * M_PI / corners;
        X.push_back(cx + radius * std::cos(angle));
        Y.push_back(cy + radius * std::sin(angle));
    }
    const auto terrain = [](double x, double y) {
        return 100.0 + 30.0 * std::sin(x * 0.01) * std::cos((GridSize - y) * 0.013);
    };
    norvax::WorkingOutline outline;
    norvax::DensifyOutline(X.data(), Y.data(), nullptr, corners + 1,
                           {static_cast<double>(static_cast<float>(0.8 * Step))}, terrain, outline);
    return outline;
}

template <typename Operation>
void RunOverGrid(benchmark::State& state, const ModelParams& params, Operation operation, int corners = 6) {
    static const GridPoints grid;
    const norvax::WorkingOutline outline = DensifiedPolygon(corners);
    std::vector<Vec3f> working(static_cast<size_t>(grid.count) + 1);
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(working.data(), grid.points.get(), working.size() * sizeof(Vec3f));
        state.ResumeTiming();
        operation(working.data(), grid.count, outline.X.data(), outline.Y.data(), outline.Z.data(),
                  outline.Count(), params);
        benchmark::DoNotOptimize(working.data());
    }
    state.counters["outline_vertices"] = outline.Count();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(grid.count));
}

// "spianamento orizzontale" over the grid, the outline a polygon of state.range(0) corners.
void BM_LevelWithSlopes(benchmark::State& state) {
    ModelParams params{};
    params.angle1 = 35.0;
    params.angle2 = 25.0;
    params.level = 100.0;
    RunOverGrid(
        state, params,
        [](Vec3f* p, int n, const double* X, const double* Y, const double* Z, int m, const ModelParams& r) {
            norvax::LevelWithSlopes(p, n, X, Y, Z, m, r, false);
        },
        static_cast<int>(state.range(0)));
}
BENCHMARK(BM_LevelWithSlopes)->Arg(6)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_DigPit(benchmark::State& state) {
    ModelParams params{};
    params.angle1 = 35.0;
    params.level = 60.0;
    RunOverGrid(state, params,
                [](Vec3f* p, int n, const double* X, const double* Y, const double* Z, int m, const ModelParams& r) {
                    norvax::DigPit(p, n, X, Y, Z, m, r);
                });
}
BENCHMARK(BM_DigPit)->Unit(benchmark::kMillisecond);

// The double-precision point modeller over 16,000 survey points in a 4000 m plot and the star
// outline: every point costs a crossing test over the outline and, outside it or for the walls,
// a distance to every vertex.
void RunPointModeller(benchmark::State& state, const char* keyword) {
    Outline outline(static_cast<int>(state.range(0)));
    std::vector<double> Z0(outline.X.size(), 100.0);
    std::vector<double> X{0.0}, Y{0.0}, heights{0.0};
    for (const auto& [x, y] : SurveyPoints()) {
        X.push_back(x);
        Y.push_back(y);
        heights.push_back(100.0 + 30.0 * std::sin(x * 0.01) * std::cos(y * 0.013));
    }
    ModelParams params{};
    std::strncpy(params.keyword, keyword, sizeof params.keyword - 1);
    params.angle1 = 35.0;
    params.angle2 = 25.0;
    params.level = 100.0;
    params.bottom = 90.0;
    params.innerOffset = 20.0;
    std::vector<double> Z(heights.size());
    for (auto _ : state) {
        state.PauseTiming();
        Z = heights;
        std::vector<double> PZ = Z0;
        state.ResumeTiming();
        modellatoreVekOptPunti(X.data(), Y.data(), Z.data(), SurveyPointCount, outline.X.data(), outline.Y.data(),
                               PZ.data(), outline.Last(), &params);
        benchmark::DoNotOptimize(Z.data());
    }
    state.SetItemsProcessed(state.iterations() * SurveyPointCount);
}

void BM_PointModellerLevelWithSlopes(benchmark::State& state) { RunPointModeller(state, "spianamento orizzontale"); }
BENCHMARK(BM_PointModellerLevelWithSlopes)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_PointModellerBasin(benchmark::State& state) { RunPointModeller(state, "vasca in rilevato"); }
BENCHMARK(BM_PointModellerBasin)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The host's side of a grid driver call: a 2000 x 2000 block at step 1 (the rolling terrain of
// GridPoints) and a closed outline of 20 vertices around the middle, about 1,700 units long, which
// the drivers densify to about 2,100 vertices.
struct HostRequest {
    std::vector<double> block = RollingTerrainBlock();
    std::vector<double> X{0.0}, Y{0.0}, Z{0.0};
    HostRequest() {
        constexpr int vertices = 20;
        for (int k = 0; k <= vertices; ++k) {
            // Clockwise, radius alternating 240 and 300.
            const double angle = -2.0 * M_PI * (k % vertices) / vertices;
            const double radius = k % 2 == 0 ? 300.0 : 240.0;
            X.push_back(1000.0 + radius * std::cos(angle));
            Y.push_back(1000.0 + radius * std::sin(angle));
            Z.push_back(0.0);
        }
    }
    int N() const { return static_cast<int>(X.size()) - 1; }
};

using BlockDriver = void (*)(double, double, double*, int, int, double, int, double*, double*, double*, int,
                             ModelParams*);

void RunDriver(benchmark::State& state, BlockDriver driver, const char* keyword) {
    static const HostRequest request;
    ModelParams params{};
    std::memcpy(params.keyword, keyword, std::min(std::strlen(keyword), sizeof params.keyword));
    params.angle1 = 35.0;
    params.angle2 = 25.0;
    params.level = 100.0;
    std::vector<double> block(request.block.size());
    std::vector<double> X, Y, Z;
    for (auto _ : state) {
        state.PauseTiming();
        block = request.block;
        X = request.X, Y = request.Y, Z = request.Z;
        ModelParams record = params;
        state.ResumeTiming();
        driver(0.0, 0.0, block.data(), GridSize, GridSize, Step, GridStride, X.data(), Y.data(), Z.data(),
               request.N(), &record);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(GridSize) * GridSize);
}

void BM_modellatoreVekOptDTM2_Level(benchmark::State& state) {
    RunDriver(state, modellatoreVekOptDTM2, "spianamento orizzontale");
}
void BM_modellatoreVekOptDTMMT_Level(benchmark::State& state) {
    RunDriver(state, modellatoreVekOptDTMMT, "spianamento orizzontale");
}
void BM_modellatoreVekOptDTM2_Dig(benchmark::State& state) { RunDriver(state, modellatoreVekOptDTM2, "scavo"); }
void BM_modellatoreVekOptDTMMT_Dig(benchmark::State& state) { RunDriver(state, modellatoreVekOptDTMMT, "scavo"); }
// Wall time: the four workers' CPU time is not the calling thread's.
BENCHMARK(BM_modellatoreVekOptDTM2_Level)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_modellatoreVekOptDTMMT_Level)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_modellatoreVekOptDTM2_Dig)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_modellatoreVekOptDTMMT_Dig)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

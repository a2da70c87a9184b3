#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "grid/heights.h"
#include "grid/level_lines/level_line_tracer.h"
#include "grid/level_lines/level_series.h"
#include "level_line_oracle.h"

namespace norvax {
namespace {

using testing::PlainForm;
using testing::PlainGrid;
using testing::PlainLines;
using testing::PlainTrace;

// A generated grid with the traps of tracing: heights exactly on levels, flat areas, saddles,
// nodes without data on and around the missing-corner bound, and heights that are not numbers.
struct GeneratedGrid {
    int nx = 0;
    int ny = 0;
    int stride = 0;
    std::vector<double> heights;
};

GeneratedGrid Generate(std::mt19937& engine, int trial, bool nonFinite) {
    std::uniform_int_distribution<int> size(2, trial % 5 == 0 ? 48 : 14);
    GeneratedGrid grid;
    grid.nx = size(engine);
    grid.ny = size(engine);
    grid.stride = grid.nx + 1 + trial % 3;
    grid.heights.assign(static_cast<std::size_t>(grid.stride) * (grid.ny + 1), -1e9);  // row 0 and column 0 unread
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int style = trial % 6;
    const double a = 0.2 + unit(engine), b = 0.2 + unit(engine), relief = 5.0 + 40.0 * unit(engine);
    for (int j = 1; j <= grid.ny; ++j) {
        for (int i = 1; i <= grid.nx; ++i) {
            double z = 0.0;
            switch (style) {
                case 0:  // smooth
                    z = 20.0 + relief * std::sin(a * i) * std::cos(b * j);
                    break;
                case 1:  // whole heights, many on levels
                    z = std::round(20.0 + relief * std::sin(a * i + b * j));
                    break;
                case 2:  // checkerboard saddles
                    z = (i + j) % 2 == 0 ? 10.0 + (i % 3) : 0.0 + (j % 2) * 2.0;
                    break;
                case 3:  // terraces: flat areas at levels
                    z = 5.0 * std::floor((i + j * a) / 3.0);
                    break;
                case 4:  // noise in halves
                    z = std::floor(unit(engine) * 40.0) / 2.0;
                    break;
                default:  // steep: many levels per cell
                    z = 30.0 * i - 17.0 * j + (unit(engine) < 0.3 ? 0.5 : 0.0);
                    break;
            }
            const double special = unit(engine);
            if (special < 0.04) z = NoDataHeight;
            else if (special < 0.05) z = -80000.0;
            else if (special < 0.06) z = -80000.5;
            else if (special < 0.07) z = -79999.0;
            else if (nonFinite && special < 0.09) z = special < 0.08 ? NAN : (special < 0.085 ? INFINITY : -INFINITY);
            grid.heights[static_cast<std::size_t>(j) * grid.stride + i] = z;
        }
    }
    return grid;
}

// The lines do not depend on when the cells are paired, nor on which cells are paired level by
// level: every form runs with each cell paired first, each paired when reached, and every cell
// paired level by level when reached.
const TracerTuning Tunings[] = {
    {TracerTuning::Time::AllFirst, 4096},
    {TracerTuning::Time::WhenReached, 4096},
    {TracerTuning::Time::WhenReached, 0},
};

struct FastForm {
    PlainForm plain;
    const TracerOptions* options;
};

// The fast tracer with room for `limit` points.
PlainLines FastTrace(const FastForm& form, const TracerTuning& tuning, const PlainGrid& grid,
                     const LevelSeries& levels, int32_t limit) {
    PlainLines lines;
    const std::size_t room = static_cast<std::size_t>(limit) + 1;
    lines.X.assign(room, 0.0);
    lines.Y.assign(room, 0.0);
    lines.Z.assign(room, 0.0);
    lines.ID.assign(room, 0);
    ArrayLineOutput<double> output(GroundPlacement{grid.x0, grid.y0, grid.step}, lines.X.data(), lines.Y.data(),
                                   lines.Z.data(), lines.ID.data(), limit);
    EXPECT_TRUE(
        TraceLevelLines(GridView{grid.heights, grid.stride, grid.nx, grid.ny}, levels, *form.options, output, tuning));
    const int32_t count = output.Count();
    for (auto* v : {&lines.X, &lines.Y, &lines.Z}) {
        v->erase(v->begin());
        v->resize(static_cast<std::size_t>(count));
    }
    lines.ID.erase(lines.ID.begin());
    lines.ID.resize(static_cast<std::size_t>(count));
    return lines;
}

void ExpectSameLines(const PlainLines& fast, const PlainLines& plain, int trial) {
    ASSERT_EQ(fast.X.size(), plain.X.size()) << "trial " << trial;
    for (std::size_t k = 0; k < plain.X.size(); ++k) {
        // Bit for bit: the same doubles, signed zeros included.
        ASSERT_EQ(std::signbit(fast.X[k]), std::signbit(plain.X[k])) << "trial " << trial << " point " << k;
        ASSERT_EQ(fast.X[k], plain.X[k]) << "trial " << trial << " point " << k;
        ASSERT_EQ(fast.Y[k], plain.Y[k]) << "trial " << trial << " point " << k;
        ASSERT_EQ(std::signbit(fast.Z[k]), std::signbit(plain.Z[k])) << "trial " << trial << " point " << k;
        ASSERT_EQ(fast.Z[k], plain.Z[k]) << "trial " << trial << " point " << k;
        ASSERT_EQ(fast.ID[k], plain.ID[k]) << "trial " << trial << " point " << k;
    }
}

// Levels for a trial: whole intervals for the whole-level forms, fractional ones (which repeat
// levels) for the float form; some trials take 10 to 19 levels, where the whole-level table
// holds only one segment per node.
LevelSeries LevelsFor(PlainForm form, int trial, std::mt19937& engine) {
    std::uniform_int_distribution<int> pick(0, 5);
    const int choice = pick(engine);
    if (form == PlainForm::Float) {
        const float intervals[] = {1.0f, 0.5f, 0.3f, 2.5f, 5.0f, 0.7f};
        return LevelSeries::TruncatedMultiples(trial % 4 == 0 ? -20.0 : 0.0, 60.0, intervals[choice]);
    }
    const int intervals[] = {1, 2, 5, 3, 10, 4};
    const int interval = intervals[choice];
    if (trial % 7 == 3) return LevelSeries::WholeMultiples(0.0, 12.0 * interval, interval);
    return LevelSeries::WholeMultiples(trial % 4 == 0 ? -20.0 : 0.0, 60.0, interval);
}

void CompareOnGeneratedGrids(const FastForm& form, bool nonFinite, int trials, uint32_t seed) {
    std::mt19937 engine(seed);
    for (int trial = 0; trial < trials; ++trial) {
        const GeneratedGrid generated = Generate(engine, trial, nonFinite);
        const LevelSeries levels = LevelsFor(form.plain, trial, engine);
        const PlainGrid grid{generated.heights.data(), generated.stride, generated.nx, generated.ny,
                             100.0 * (trial % 3),    -50.0,             static_cast<int16_t>(1 + trial % 4)};
        // Every point, and a cut after a few points that falls inside a line.
        for (int32_t limit : {99999, 1 + trial % 37}) {
            const PlainLines plain = PlainTrace(form.plain, grid, levels, limit);
            // One point more than the plain process wrote is enough to see any extra point.
            const int32_t written = static_cast<int32_t>(plain.X.size());
            for (const TracerTuning& tuning : Tunings) {
                ExpectSameLines(FastTrace(form, tuning, grid, levels, written < limit ? written + 1 : limit), plain,
                                trial);
                if (::testing::Test::HasFatalFailure()) return;
            }
        }
    }
}

TEST(LevelLineOracle, WholeLevelsTraceAsThePlainProcess) {
    CompareOnGeneratedGrids(FastForm{PlainForm::Whole, &WholeLevelTracer}, false, 400, 11);
}

TEST(LevelLineOracle, CoarseCellsTraceAsThePlainProcess) {
    CompareOnGeneratedGrids(FastForm{PlainForm::WholeCoarse, &CoarseWholeLevelTracer}, false, 300, 12);
}

TEST(LevelLineOracle, FloatLevelsTraceAsThePlainProcess) {
    CompareOnGeneratedGrids(FastForm{PlainForm::Float, &FloatLevelTracer}, false, 300, 13);
}

// Heights that are not finite numbers make their cells missing in every form.
TEST(LevelLineOracle, NonFiniteHeightsTraceAsThePlainProcess) {
    CompareOnGeneratedGrids(FastForm{PlainForm::Whole, &WholeLevelTracer}, true, 150, 21);
    CompareOnGeneratedGrids(FastForm{PlainForm::WholeCoarse, &CoarseWholeLevelTracer}, true, 150, 22);
    CompareOnGeneratedGrids(FastForm{PlainForm::Float, &FloatLevelTracer}, true, 150, 23);
}

}  // namespace
}  // namespace norvax

#include "earthwork/grid_drivers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "earthwork/excavation_ops.h"
#include "earthwork/working_outline.h"
#include "grid/dtm_grid.h"
#include "grid/grid_model_api.h"
#include "grid/grid_state.h"
#include "grid_driver_fixture.h"
#include "modeller_fixture.h"
#include "platform/message_box.h"

namespace norvax {
namespace {

using testing::HostGrid;
using testing::ModelOutline;
using testing::Record;

struct NamedDriver {
    const char* name;
    testing::BlockDriver run;
};

// Every driver on a host block, the exports as the host calls them.
const NamedDriver DTM2{"modellatoreVekOptDTM2", ::modellatoreVekOptDTM2};
const NamedDriver DTMMT{"modellatoreVekOptDTMMT", ::modellatoreVekOptDTMMT};
const NamedDriver DTM{"modellatoreVekOptDTM", ::modellatoreVekOptDTM};
const NamedDriver Plain{"ModelGridPlain", ModelGridPlain};
const NamedDriver DensifiedCopy{"ModelGridDensifiedCopy", ModelGridDensifiedCopy};
const NamedDriver AtStep{"ModelGridAtStep", ModelGridAtStep};
const NamedDriver Simplified{"ModelGridSimplifiedBasin", ModelGridSimplifiedBasin};
const NamedDriver Simplified2{"ModelGridSimplifiedBasin2", ModelGridSimplifiedBasin2};
const NamedDriver CellHeights{"ModelGridCellHeights", ModelGridCellHeights};
const NamedDriver BlockDrivers[] = {DTM2, DTMMT, DTM, Plain, DensifiedCopy, AtStep, Simplified, Simplified2,
                                    CellHeights};

void RunDriver(const NamedDriver& driver, HostGrid& grid, ModelOutline& outline, ModelParams& params) {
    testing::RunBlockDriver(driver.run, grid, outline, params);
}

// ModellaDTM on the grid as current model; the grid takes the model's heights afterwards.
void RunInPlace(HostGrid& grid, ModelOutline& outline, ModelParams& params) {
    double* block = ApriDTM(grid.nx, grid.ny, grid.step, grid.x0, grid.y0, grid.stride);
    ASSERT_NE(block, nullptr);
    std::memcpy(block, grid.heights.data(), grid.heights.size() * sizeof(double));
    ::ModellaDTM(outline.X.data(), outline.Y.data(), outline.Z.data(), outline.M(), &params);
    PrendiDTM(grid.heights.data());
}

// A clockwise square of 20 around (15, 15): its inner outline lies inside.
ModelOutline ClockwiseSquare() { return ModelOutline{{5, 5}, {5, 25}, {25, 25}, {25, 5}, {5, 5}}; }

class GridDrivers : public testing::FreshGridState {};

TEST_F(GridDrivers, TerracesAndUnknownKeywordsChangeNoHeight) {
    for (const char* keyword : {"terrazzamento", "terrazzamento a gradoni", "Vasca piana"}) {
        const bool terraces = std::strncmp(keyword, "terrazzamento", 13) == 0;
        for (const NamedDriver& driver : BlockDrivers) {
            SCOPED_TRACE(std::string(keyword) + " through " + driver.name);
            HostGrid grid(9, 7, 2, 11, 100.0, 200.0);
            grid.Node(3, 4) = testing::NoDataNode;
            grid.Node(9, 1) = -8000.0;
            const HostGrid sent = grid;
            ModelOutline outline{{102, 202}, {110, 212}, {114, 203}, {102, 202}};
            ModelParams params = Record(keyword);
            RunDriver(driver, grid, outline, params);
            // Only the driver without keyword tests models "terrazzamento": as an unknown operation,
            // the valid nodes pass through a float. No-data nodes and the other elements come back as sent.
            const bool bitForBit = terraces && driver.run != Plain.run;
            EXPECT_EQ(grid.heights, bitForBit ? sent.heights : RoundedValidNodes(sent));
        }
        SCOPED_TRACE(std::string(keyword) + " through ModellaDTM");
        HostGrid grid(9, 7, 2, 11, 100.0, 200.0);
        const HostGrid sent = grid;
        ModelOutline outline{{102, 202}, {110, 212}, {114, 203}, {102, 202}};
        ModelParams params = Record(keyword);
        RunInPlace(grid, outline, params);
        EXPECT_EQ(grid.heights, RoundedValidNodes(sent));
    }
}

TEST_F(GridDrivers, CellSizeBelowOneOrNotANumberLeavesTheBlockUnchanged) {
    const double cells[] = {0.5, 0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), 1e12};
    for (const NamedDriver& driver : BlockDrivers) {
        for (double cell : cells) {
            SCOPED_TRACE(std::string(driver.name) + " cell " + std::to_string(cell));
            HostGrid grid(30, 30, 1, 31);
            const HostGrid sent = grid;
            ModelOutline outline = ClockwiseSquare();
            ModelParams params = Record("vasca in scavo");
            params.level = 90;
            params.innerOffset = 4;
            platform::MessageBoxRecorder boxes;
            driver.run(0, 0, grid.heights.data(), grid.nx, grid.ny, cell, grid.stride, outline.X.data(),
                       outline.Y.data(), outline.Z.data(), outline.M(), &params);
            EXPECT_EQ(grid.heights, sent.heights);
            EXPECT_EQ(outline.X, ClockwiseSquare().X);  // no offset was made
            EXPECT_TRUE(boxes.Records().empty());
        }
    }
}

// Terrain height at (x, y) of the host's block.
double TerrainHeight(const HostGrid& grid, double x, double y) {
    DtmGrid terrain;
    terrain.Fill(grid.heights.data(), grid.nx, grid.ny, grid.step, grid.x0, grid.y0, grid.stride);
    return terrain.HeightAt(x, y);
}

ModelOutline WithTerrainHeights(const HostGrid& grid, ModelOutline outline) {
    for (int k = 1; k <= outline.M(); ++k) outline.Z[k] = TerrainHeight(grid, outline.X[k], outline.Y[k]);
    return outline;
}

// The host's outline for the working-outline cases, on a grid of step 2: edges of 3.2 and 5 units.
// Its own heights differ from the terrain's.
ModelOutline RectangleOutline() {
    return ModelOutline{{4, 4, 90}, {7.2, 4, 91}, {7.2, 9, 92}, {4, 9, 93}, {4, 4, 90}};
}

// Densified at 0.8 steps held as a float (1.6f, a little above 1.6): an edge of 3.2 stays whole,
// one of 5 gives 3 parts; vertex n closes the outline.
ModelOutline DensifiedAtFloatSpacing() {
    return ModelOutline{{4, 4, 90},
                        {7.2, 4, 91},
                        {7.2, 4 + (1 * 5.0) / 3, 91 + (1 * 1.0) / 3},
                        {7.2, 4 + (2 * 5.0) / 3, 91 + (2 * 1.0) / 3},
                        {7.2, 9, 92},
                        {4, 9, 93},
                        {4, 9 + (1 * -5.0) / 3, 93 + (1 * -3.0) / 3},
                        {4, 9 + (2 * -5.0) / 3, 93 + (2 * -3.0) / 3},
                        {4, 4, 90}};
}

// Densified at the whole step of 2, each edge followed by its end vertex.
ModelOutline DensifiedAtWholeStep() {
    return ModelOutline{{4, 4},          {7.2, 4}, {7.2, 4}, {7.2, 4 + 5.0 / 2}, {7.2, 9},
                        {7.2, 9},        {4, 9},   {4, 9},   {4, 9 + -5.0 / 2},  {4, 4}};
}

// What each driver hands the operation: the result equals a pass of modellatoreVekOptDTM (the host's
// outline as it is) over that outline. "scavo" hangs its walls from the outline's vertices and heights.
TEST_F(GridDrivers, EachDriverModelsWithItsOwnWorkingOutline) {
    const HostGrid terrain(12, 12, 2, 14);
    struct Case {
        const char* keyword;
        const NamedDriver* driver;
        ModelOutline expected;
        bool changes;
    };
    const Case cases[] = {
        {"scavo", &DTM2, WithTerrainHeights(terrain, DensifiedAtFloatSpacing()), true},
        {"scavo", &DTMMT, WithTerrainHeights(terrain, DensifiedAtFloatSpacing()), true},
        {"scavo", &DensifiedCopy, WithTerrainHeights(terrain, DensifiedAtFloatSpacing()), true},
        // Heights along the edges from the host's Z, which lie below the terrain: the slopes cut.
        {"raccordo strada", &DTM2, DensifiedAtFloatSpacing(), true},
        {"raccordo strada", &DTMMT, DensifiedAtFloatSpacing(), true},
        {"scavo", &AtStep, WithTerrainHeights(terrain, DensifiedAtWholeStep()), true},
        // No "raccordo strada" mode: slopes from the terrain's own heights leave it as it is.
        {"raccordo strada", &AtStep, WithTerrainHeights(terrain, DensifiedAtWholeStep()), false},
        {"scavo", &CellHeights, WithTerrainHeights(terrain, DensifiedAtWholeStep()), true},
        {"scavo", &DTM, RectangleOutline(), true},
        {"scavo", &Plain, RectangleOutline(), true},
        {"scavo", &Simplified, RectangleOutline(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " through " + c.driver->name);
        ModelParams params = Record(c.keyword);
        params.angle1 = 30;
        params.reach = 3;
        HostGrid grid = terrain;
        ModelOutline outline = RectangleOutline();
        ModelParams record = params;
        RunDriver(*c.driver, grid, outline, record);

        HostGrid expected = terrain;
        ModelOutline expectedOutline = c.expected;
        ModelParams expectedRecord = params;
        RunDriver(DTM, expected, expectedOutline, expectedRecord);
        EXPECT_EQ(grid.heights, expected.heights);
        EXPECT_EQ(grid.heights != RoundedValidNodes(terrain), c.changes);
    }
}

// "rilievo" drapes every node on the relief grid, here the plane 50 + x of 4 x 4 nodes at cell 10
// from the origin, whatever the outline.
TEST_F(GridDrivers, ReliefDrapesEveryNodeWithTheHostsVertices) {
    const testing::ReliefGrid relief(4, 4, [](int i, int) { return 50.0 + (i - 1) * 10.0; });
    for (const NamedDriver* driver : {&DTM2, &DTMMT}) {
        SCOPED_TRACE(driver->name);
        HostGrid grid(12, 12, 2, 14);
        ModelOutline outline{{0, 0}, {22, 0}, {22, 22}, {0, 0}};
        ModelParams params = Record("rilievo");
        relief.PlaceOn(params);
        RunDriver(*driver, grid, outline, params);
        for (int i = 1; i <= 12; ++i) EXPECT_EQ(grid.Node(i, 6), 50.0 + (i - 1) * 2.0) << i;
        EXPECT_EQ(outline.Z, ModelOutline({{0, 0}, {22, 0}, {22, 22}, {0, 0}}).Z);
    }
}

// A clockwise square on a plane at about 92..111: "vasca in scavo" cuts it to a platform at 90;
// the pit (walls at 45 degrees from 90 along the inner outline 4 inside, floor at 85) takes the
// middle down to 85 and leaves the band along the outline at 90.
TEST_F(GridDrivers, BasinPassDigsThePitWhereTheDriverRunsIt) {
    struct Case {
        const NamedDriver* driver;
        const char* keyword;
        bool pit;
    };
    const Case cases[] = {
        {&DTM2, "vasca in scavo", true},     {&DTMMT, "vasca in scavo", true},
        {&DensifiedCopy, "vasca in scavo", true}, {&DTM, "vasca in scavo", false},
        {&DTM, "vasca in rilevato", true},   {&AtStep, "vasca in scavo", false},
        {&AtStep, "vasca in rilevato", true}, {&Simplified, "vasca in scavo", false},
        {&Simplified, "vasca in rilevato", true}, {&Simplified2, "vasca in rilevato", true},
        {&CellHeights, "vasca in rilevato", true}, {&Plain, "vasca in rilevato", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " through " + c.driver->name);
        HostGrid grid(30, 30, 1, 31);
        ModelOutline outline = ClockwiseSquare();
        ModelParams params = Record(c.keyword);
        params.angle1 = 45;
        params.angle2 = 45;
        params.level = 90;
        params.bottom = 85;
        params.innerOffset = 4;
        const ModelParams sent = params;
        RunDriver(*c.driver, grid, outline, params);
        EXPECT_EQ(grid.Node(16, 15), c.pit ? 85.0 : 90.0);  // (15, 15)
        EXPECT_EQ(grid.Node(8, 15), 90.0);                  // (7, 15), between outline and inner outline
        EXPECT_EQ(std::memcmp(&params, &sent, sizeof params), 0);
        // The offset nudges the later vertex of each vertical edge in the arrays it works on: the
        // host's, except where a simplified copy is offset.
        const bool hostOffset = c.pit && c.driver->run != Simplified.run && c.driver->run != Simplified2.run &&
                                c.driver->run != CellHeights.run;
        EXPECT_EQ(outline.X[2], hostOffset ? 5.0001 : 5.0);
        EXPECT_EQ(outline.X[4], hostOffset ? 25.0001 : 25.0);
    }
}

TEST_F(GridDrivers, CounterClockwiseBasinDigsInsideTheLargerOutline) {
    HostGrid grid(30, 30, 1, 31);
    ModelOutline outline{{5, 5}, {25, 5}, {25, 25}, {5, 25}, {5, 5}};
    ModelParams params = Record("vasca in scavo");
    params.angle1 = 45, params.angle2 = 45, params.level = 90, params.bottom = 85, params.innerOffset = 4;
    const HostGrid sent = grid;
    RunDriver(DTM2, grid, outline, params);
    EXPECT_EQ(grid.Node(16, 15), 85.0);
    EXPECT_EQ(grid.Node(8, 15), 85.0);  // the platform's rim band is dug too
    EXPECT_LT(grid.Node(4, 15), sent.Node(4, 15));  // (3, 15): outside the outline, inside the offset one
}

TEST_F(GridDrivers, BasinOutlineOfOneVertexShowsTheOffsetMessageAndDigsNoPit) {
    HostGrid grid(30, 30, 1, 31);
    ModelOutline outline{{15, 15}};
    ModelParams params = Record("vasca in rilevato");
    params.level = 120, params.bottom = 85, params.innerOffset = 4;
    platform::MessageBoxRecorder boxes;
    RunDriver(DTM2, grid, outline, params);
    ASSERT_EQ(boxes.Records().size(), 1u);
    EXPECT_EQ(boxes.Records()[0].caption, "ERRORE");
    EXPECT_EQ(boxes.Records()[0].text, "Non trovo alcuna polilinea");
    // No edge, so no point lies inside: the first pass only rounds.
    EXPECT_EQ(grid.heights, RoundedValidNodes(HostGrid(30, 30, 1, 31)));
}

// Outlines beyond the old fixed capacities: a basin outline of 1,000 vertices (inner outline: 799)
// and a working outline of more than 99,999 vertices.
TEST_F(GridDrivers, OutlinesGrowBeyondTheOldCapacities) {
    ModelOutline circle;
    for (int k = 0; k <= 1000; ++k) {
        const double angle = -2.0 * M_PI * (k % 1000) / 1000.0;  // clockwise
        circle.Add(15.0 + 10.0 * std::cos(angle), 15.0 + 10.0 * std::sin(angle), 0.0);
    }
    HostGrid grid(30, 30, 1, 31);
    ModelParams params = Record("vasca in scavo");
    params.angle1 = 45, params.angle2 = 45, params.level = 90, params.bottom = 85, params.innerOffset = 3;
    RunDriver(DTM2, grid, circle, params);
    EXPECT_EQ(grid.Node(16, 15), 85.0);
    EXPECT_EQ(grid.Node(8, 15), 90.0);  // (7, 15): 8 from the centre, outside the inner circle of 7

    // A square with a sliver of 80,000 units along its bottom edge.
    HostGrid small(12, 12, 1, 13);
    ModelOutline sliver{{2, 2}, {2, 9}, {9, 9}, {9, 2}, {80000, 2}, {2, 2}};
    WorkingOutline working;
    ASSERT_TRUE(DensifyOutline(sliver.X.data(), sliver.Y.data(), sliver.Z.data(), sliver.M(),
                               {static_cast<double>(0.8f), false}, {}, working));
    ASSERT_GT(working.Count(), 99999);
    ModelParams level = Record("spianamento orizzontale");
    level.angle1 = 45, level.angle2 = 45, level.level = 95;
    RunDriver(DTM2, small, sliver, level);
    EXPECT_EQ(small.Node(6, 6), 95.0);
}

// "spianamento obbliquo" stores the plane's heights into the outline it is given: the working
// outline's (the host never sees them) or the host's own.
TEST_F(GridDrivers, PlaneHeightsReachTheHostZOnlyWhereItsOutlineIsHandedOn) {
    struct Case {
        const NamedDriver* driver;
        bool hostZWritten;
    };
    const Case cases[] = {{&DTM2, false},     {&DTMMT, false},      {&DensifiedCopy, false},
                          {&AtStep, false},   {&CellHeights, false}, {&DTM, true},
                          {&Plain, true},     {&Simplified, true},  {&Simplified2, true}};
    const ModelOutline sent{{4, 4, 1}, {4, 20, 2}, {20, 20, 3}, {20, 4, 4}, {4, 4, 1}};
    std::vector<double> planeHeights = sent.X;  // the plane z = x
    planeHeights[0] = sent.Z[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver->name);
        HostGrid grid(30, 30, 1, 31);
        ModelOutline outline = sent;
        ModelParams params = Record("spianamento obbliquo");
        testing::SetPlaneZEqualsX(params);
        params.angle1 = 45, params.angle2 = 45;
        RunDriver(*c.driver, grid, outline, params);
        EXPECT_EQ(outline.Z, c.hostZWritten ? planeHeights : sent.Z);
        EXPECT_EQ(grid.Node(11, 20), 10.0);  // (10, 10) on the plane
    }
    SCOPED_TRACE("ModellaDTM");
    HostGrid grid(30, 30, 1, 31);
    ModelOutline outline = sent;
    ModelParams params = Record("spianamento obbliquo");
    testing::SetPlaneZEqualsX(params);
    RunInPlace(grid, outline, params);
    EXPECT_EQ(outline.Z, planeHeights);
}

TEST_F(GridDrivers, UnlimitedDepthReachesTheHostRecordThroughEveryDriver) {
    for (const NamedDriver& driver : BlockDrivers) {
        SCOPED_TRACE(driver.name);
        HostGrid grid(30, 30, 1, 31);
        ModelOutline outline = ClockwiseSquare();
        ModelParams params = Record("scavo parallelo interno");
        params.angle1 = 45;
        RunDriver(driver, grid, outline, params);
        EXPECT_EQ(params.level, UnlimitedLevel);
    }
    HostGrid grid(30, 30, 1, 31);
    ModelOutline outline = ClockwiseSquare();
    ModelParams params = Record("scavo parallelo interno");
    RunInPlace(grid, outline, params);
    EXPECT_EQ(params.level, UnlimitedLevel);
}

TEST_F(GridDrivers, ModellaDtmWithoutACurrentModelDoesNothing) {
    ModelOutline outline{{4, 4, 1}, {4, 20, 2}, {20, 20, 3}, {4, 4, 1}};
    ModelParams params = Record("spianamento obbliquo");
    testing::SetPlaneZEqualsX(params);
    ::ModellaDTM(outline.X.data(), outline.Y.data(), outline.Z.data(), outline.M(), &params);
    EXPECT_EQ(outline.Z, (std::vector<double>{0, 1, 2, 3, 1}));
    EXPECT_EQ(SharedGridState().CurrentDtm, nullptr);
}

// One edge of 1e8 over a 3 x 3 grid of 1 m would densify into 1.25e8 vertices (gigabytes, many
// seconds): the drivers that densify refuse it at once, say so and leave the grid as it was.
TEST_F(GridDrivers, OutlineFarLongerThanTheGridIsRefused) {
    for (const NamedDriver& driver : {DTM2, DTMMT, DensifiedCopy, AtStep, CellHeights}) {
        SCOPED_TRACE(driver.name);
        HostGrid grid(3, 3, 1, 4);
        const HostGrid sent = grid;
        ModelOutline edge{{0, 0}, {1e8, 0}};
        ModelParams params = Record("scavo");
        ::testing::internal::CaptureStderr();
        RunDriver(driver, grid, edge, params);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("outline too long to densify; the grid is left as it was"),
                  std::string::npos);
        EXPECT_EQ(grid.heights, sent.heights);
    }
}

// A basin whose inner outline, offset 2e6 outwards, would densify into 2e7 vertices: no pit.
TEST_F(GridDrivers, InnerOutlineFarLongerThanTheGridDigsNoPit) {
    HostGrid grid(30, 30, 1, 31);
    ModelOutline square = ClockwiseSquare();
    ModelParams params = Record("vasca in scavo");
    params.angle1 = 45, params.angle2 = 45, params.level = 90, params.bottom = 85, params.innerOffset = -2e6;
    ::testing::internal::CaptureStderr();
    RunDriver(DTM2, grid, square, params);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("inner outline too long to densify; no pit dug"),
              std::string::npos);
    EXPECT_EQ(grid.Node(16, 15), 90.0);  // levelled, not dug
}

TEST_F(GridDrivers, MissingArraysAndRecordsAreIgnored) {
    for (const NamedDriver& driver : BlockDrivers) {
        SCOPED_TRACE(driver.name);
        HostGrid grid(9, 7, 1, 10);
        const HostGrid sent = grid;
        ModelParams params = Record("spianamento orizzontale");
        params.level = 50;
        driver.run(0, 0, grid.heights.data(), grid.nx, grid.ny, 1, grid.stride, nullptr, nullptr, nullptr, 4, &params);
        EXPECT_EQ(grid.heights, RoundedValidNodes(sent));  // no outline: nothing inside it
        driver.run(0, 0, grid.heights.data(), grid.nx, grid.ny, 1, grid.stride, nullptr, nullptr, nullptr, 4, nullptr);
        driver.run(0, 0, nullptr, grid.nx, grid.ny, 1, grid.stride, nullptr, nullptr, nullptr, 4, &params);
    }
    ::ModellaDTM(nullptr, nullptr, nullptr, 3, nullptr);
}

}  // namespace
}  // namespace norvax

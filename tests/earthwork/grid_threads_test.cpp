#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "earthwork/earthwork_state.h"
#include "earthwork/grid_drivers.h"
#include "earthwork/grid_pass.h"
#include "earthwork/model_workers.h"
#include "earthwork/net_drivers.h"
#include "grid/grid_model_api.h"
#include "grid/grid_state.h"
#include "grid_driver_fixture.h"
#include "modeller_fixture.h"
#include "support/temp_dir.h"

namespace norvax {
namespace {

using testing::HostGrid;
using testing::ModelOutline;
using testing::Record;

class GridThreads : public testing::FreshGridState {};

TEST(SplitPointList, BlocksCoverEveryPointOnce) {
    struct Case {
        int c, q;
        PointBlock blocks[4];
    };
    const Case cases[] = {
        // Quarters, q = c / 4: below four points the first three blocks are empty.
        {0, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {3, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 3}}},
        {4, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}},
        {5, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 2}}},
        {11, 2, {{0, 2}, {2, 2}, {4, 2}, {6, 5}}},
        // The .NET form, q = c / 4 + 1: no block reaches past c.
        {0, 1, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {5, 2, {{0, 2}, {2, 2}, {4, 1}, {5, 0}}},
        {2, 1, {{0, 1}, {1, 1}, {2, 0}, {2, 0}}},
        {12, 4, {{0, 4}, {4, 4}, {8, 4}, {12, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("c " + std::to_string(c.c) + " q " + std::to_string(c.q));
        const auto blocks = SplitPointList(c.c, c.q);
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(blocks[k].start, c.blocks[k].start) << k;
            EXPECT_EQ(blocks[k].count, c.blocks[k].count) << k;
        }
    }
}

// What a keyword does to the grid below.
enum Effect {
    Models,     // changes some heights
    Rounds,     // no operation: the valid nodes come back through a float
    Untouched,  // no pass: the block comes back bit for bit
};

// Parameters for every keyword of the dispatcher that make it change the grid below.
struct KeywordCase {
    const char* keyword;
    double angle1, angle2, level, bottom, innerOffset, reach;
    bool plane, relief;
    Effect effect = Models;
};

const KeywordCase KeywordCases[] = {
    {"vasca in scavo", 45, 60, 95, 90, 3, 0, false, false},
    {"spianamento obbliquo in scavo", 45, 0, 0, 0, 0, 0, true, false},
    {"spianamentoorizzontaleinscavo", 45, 30, 98, 0, 0, 0, false, false},
    {"scavo obbliquo", 45, 0, 0, 0, 0, 0, true, false},
    {"rilievo", 0, 0, 0, 0, 0, 0, false, true},
    // A depth of 0 becomes unlimited: each .NET worker must make that write in its own record.
    {"scavo parallelo interno", 45, 0, 0, 0, 0, 0, false, false},
    {"spianamento orizzontale", 45, 30, 102, 0, 0, 0, false, false},
    {"scavo", 45, 0, 95, 0, 0, 0, false, false},
    {"cumulo", 45, 0, 110, 0, 0, 0, false, false},
    {"riempimento", 45, 0, 110, 0, 0, 0, false, false},
    {"spianamento obbliquo", 40, 30, 0, 0, 0, 0, true, false},
    {"rampa", 40, 30, 0, 0, 0, 0, true, false},
    {"vasca in rilevato", 45, 45, 108, 101, 2, 0, false, false},
    {"riporto parallelo interno", 45, 0, 1.5, 0, 0, 0, false, false},
    {"rivestimento", 45, 0, 0.5, 0, 0, 0, false, false},
    {"raccordo strada", 45, 0, 0, 0, 0, 5, false, false},
    {"spianamento strada", 0, 0, 101, 0, 0, 0, false, false},
    {"inclinato srada", 0, 0, 0, 0, 0, 0, true, false},
    {"lago", 0, 0, 104, 0, 0, 0, false, false},
    {"Vasca piana", 45, 0, 100, 0, 0, 0, false, false, Rounds},
    {"terrazzamento", 45, 0, 100, 0, 0, 0, false, false, Untouched},
};

ModelParams ParamsFor(const KeywordCase& c, const testing::ReliefGrid& relief) {
    ModelParams params = Record(c.keyword);
    params.angle1 = c.angle1, params.angle2 = c.angle2, params.level = c.level, params.bottom = c.bottom;
    params.innerOffset = c.innerOffset, params.reach = c.reach;
    if (c.plane) testing::SetPlane(params, {0, 0, 95, 40, 0, 105, 0, 30, 100});
    if (c.relief) relief.PlaceOn(params);
    return params;
}

// 40 x 30 nodes (1,200 points: quarters split rows) with a few nodes without data and a hollow
// for the lake.
HostGrid KeywordGrid() {
    HostGrid grid(40, 30, 1, 41);
    grid.Node(20, 15) = 95.3;
    grid.Node(21, 15) = 96.7;
    grid.Node(20, 10) = testing::NoDataNode;
    grid.Node(7, 22) = testing::NoDataNode;
    grid.Node(33, 3) = -8000.0;
    return grid;
}

// A clockwise outline across many rows, edges of every direction.
ModelOutline KeywordOutline() { return ModelOutline{{10, 5}, {12, 24}, {28, 26}, {31, 12}, {22, 4}, {10, 5}}; }

// The drivers on four workers (native, .NET with its own record, .NET workers reading the host's
// record) give what modellatoreVekOptDTM2 gives on the calling thread: heights, record, outline.
TEST_F(GridThreads, EveryKeywordGivesTheSameResultOnWorkersAsOnTheCallingThread) {
    // A relief grid of 5 x 4 nodes.
    const testing::ReliefGrid relief(5, 4, [](int i, int j) { return 100.0 + 0.5 * i - 0.25 * j; });
    for (const KeywordCase& c : KeywordCases) {
        SCOPED_TRACE(c.keyword);
        const HostGrid sent = KeywordGrid();
        const ModelParams params = ParamsFor(c, relief);

        HostGrid single = sent;
        ModelOutline singleOutline = KeywordOutline();
        ModelParams singleRecord = params;
        testing::RunBlockDriver(::modellatoreVekOptDTM2, single, singleOutline, singleRecord);
        const std::vector<double> rounded = testing::RoundedValidNodes(sent);
        if (c.effect == Models) {
            EXPECT_NE(single.heights, rounded);
            EXPECT_NE(single.heights, sent.heights);
        } else {
            EXPECT_EQ(single.heights, c.effect == Rounds ? rounded : sent.heights);
        }

        HostGrid threaded = sent;
        ModelOutline threadedOutline = KeywordOutline();
        ModelParams threadedRecord = params;
        testing::RunBlockDriver(::modellatoreVekOptDTMMT, threaded, threadedOutline, threadedRecord);
        EXPECT_EQ(threaded.heights, single.heights);
        EXPECT_EQ(std::memcmp(&threadedRecord, &singleRecord, sizeof singleRecord), 0);
        EXPECT_EQ(threadedOutline.X, singleOutline.X);
        EXPECT_EQ(threadedOutline.Z, singleOutline.Z);

        using NetDriver = void (*)(double, double, double*, int, int, int, int, double*, double*, double*, int,
                                   const ModelParamsNet*);
        for (NetDriver net : {NetDriver{::modellatoreVekOptDTMMT_Net}, NetDriver{ModelNetGridThreads}}) {
            SCOPED_TRACE(net == ModelNetGridThreads ? "ModelNetGridThreads" : "modellatoreVekOptDTMMT_Net");
            std::vector<double> columns = sent.Transposed();
            ModelOutline netOutline = KeywordOutline();
            const ModelParamsNet netRecord = testing::NetRecord(params);
            ModelParamsNet hostRecord = netRecord;
            testing::StreamCapture out(1);
            net(sent.x0, sent.y0, columns.data(), sent.nx, sent.ny, sent.step, sent.stride, netOutline.X.data(),
                netOutline.Y.data(), netOutline.Z.data(), netOutline.M(), &hostRecord);
            out.Finish();
            EXPECT_EQ(columns, single.Transposed());
            EXPECT_EQ(std::memcmp(&hostRecord, &netRecord, sizeof netRecord), 0);
            EXPECT_EQ(netOutline.Z, singleOutline.Z);
            EXPECT_EQ(SharedGridState().NetDtm, nullptr);
        }
    }
}

// A 3 x 2 grid with 0..6 valid nodes, all inside the outline: every valid node is levelled however
// the points fall into the blocks.
TEST_F(GridThreads, FewValidNodesAreEachModelledOnce) {
    for (int valid = 0; valid <= 6; ++valid) {
        SCOPED_TRACE(std::to_string(valid) + " valid nodes");
        HostGrid sent(3, 2, 1, 4);
        for (int k = valid; k < 6; ++k) sent.Node(3 - k % 3, 2 - k / 3) = testing::NoDataNode;
        ModelParams params = Record("spianamento orizzontale");
        params.angle1 = 45, params.angle2 = 45, params.level = 50;
        const ModelOutline outline{{-1, -1}, {-1, 3}, {3, 3}, {3, -1}, {-1, -1}};

        std::vector<double> expected = sent.heights;
        for (size_t k = 0; k < expected.size(); ++k)
            if (sent.IsNode(k) && expected[k] > -8000.0) expected[k] = 50.0;

        HostGrid threaded = sent;
        ModelOutline threadedOutline = outline;
        ModelParams record = params;
        testing::RunBlockDriver(::modellatoreVekOptDTMMT, threaded, threadedOutline, record);
        EXPECT_EQ(threaded.heights, expected);

        // The .NET workers take blocks of c / 4 + 1 and write the four starts.
        std::vector<double> columns = sent.Transposed();
        ModelOutline netOutline = outline;
        const ModelParamsNet netRecord = testing::NetRecord(params);
        testing::StreamCapture out(1);
        ModelNetGridThreads(0, 0, columns.data(), 3, 2, 1, 4, netOutline.X.data(), netOutline.Y.data(),
                            netOutline.Z.data(), netOutline.M(), &netRecord);
        const int q = valid / 4 + 1;
        EXPECT_EQ(out.Finish(), std::to_string(0) + "  \n" + std::to_string(q) + "  \n" + std::to_string(2 * q) +
                                    "  \n" + std::to_string(3 * q) + "  \n");
        HostGrid netResult = sent;
        netResult.heights = columns;
        EXPECT_EQ(netResult.Transposed(), expected);
    }
}

// Column-major host grid with a stride larger than the grid needs: only rows 0..ny and columns
// 0..nx of it are loaded and written back (the rest of the .NET model is zero and must not come
// back); a .NET model that the host had set is gone afterwards.
TEST_F(GridThreads, NetGridRoundTripTouchesOnlyItsRowsAndColumns) {
    const int nx = 5, ny = 4, stride = 9;
    HostGrid rows(nx, ny, 2, stride);
    const std::vector<double> sent = rows.Transposed();
    std::vector<double> other(16, 7.0);
    SetDTM_Net(0, 0, other.data(), 2, 2, 1, 4);

    std::vector<double> columns = sent;
    ModelOutline outline{{1, 1}, {1, 5}, {7, 5}, {1, 1}};
    const ModelParamsNet record = testing::NetRecord(Record("Vasca piana"));
    ::modellatoreVekOptDTMMT_Net(0, 0, columns.data(), nx, ny, 2, stride, outline.X.data(), outline.Y.data(),
                                 outline.Z.data(), outline.M(), &record);
    for (size_t k = 0; k < sent.size(); ++k) {
        const int i = static_cast<int>(k / stride), j = static_cast<int>(k % stride);
        const bool node = i >= 1 && i <= nx && j >= 1 && j <= ny;
        EXPECT_EQ(columns[k], node ? static_cast<float>(sent[k]) : sent[k]) << "column " << i << " row " << j;
    }
    EXPECT_EQ(SharedGridState().NetDtm, nullptr);
}

TEST_F(GridThreads, NetDtmInPlaceModelsTheHostsNetModelAndKeepsIt) {
    HostGrid rows = KeywordGrid();
    ModelParams params = Record("spianamento obbliquo");
    testing::SetPlane(params, {0, 0, 95, 40, 0, 105, 0, 30, 100});
    params.angle1 = 40, params.angle2 = 30;
    const ModelParamsNet record = testing::NetRecord(params);

    ModelOutline noModel = KeywordOutline();
    ModelNetDtmInPlace(noModel.X.data(), noModel.Y.data(), noModel.Z.data(), noModel.M(), &record);
    EXPECT_EQ(noModel.Z, KeywordOutline().Z);  // no .NET model: nothing happens

    std::vector<double> expected = rows.Transposed();
    ModelOutline outline = KeywordOutline();
    testing::StreamCapture out(1);
    ::modellatoreVekOptDTMMT_Net(0, 0, expected.data(), rows.nx, rows.ny, 1, rows.stride, outline.X.data(),
                                 outline.Y.data(), outline.Z.data(), outline.M(), &record);

    std::vector<double> columns = rows.Transposed();
    SetDTM_Net(0, 0, columns.data(), rows.nx, rows.ny, 1, rows.stride);
    outline = KeywordOutline();
    ModelNetDtmInPlace(outline.X.data(), outline.Y.data(), outline.Z.data(), outline.M(), &record);
    out.Finish();
    ASSERT_NE(SharedGridState().NetDtm, nullptr);
    EXPECT_EQ(columns, rows.Transposed());  // the host's array is not written
    GetDTM_Net(columns.data());
    EXPECT_EQ(columns, expected);
}

TEST(PointsNet, ModelsThePointsOnOneWorkerAndRoundsEveryHeight) {
    ModelParams params = Record("spianamento obbliquo");
    testing::SetPlaneZEqualsX(params);
    params.angle1 = 45, params.angle2 = 45;
    const ModelParamsNet sentRecord = testing::NetRecord(params);
    ModelParamsNet record = sentRecord;
    // Element 0 is not modelled; points inside, on the slope and far away, in no grid order.
    std::vector<double> X{50.1, 5, 12, 30, 2}, Y{0.3, 5, 1, 0, 7}, Z{100.1, 20.3, 20.3, 3.7, 20.3};
    const std::vector<double> sentX = X, sentY = Y, sentZ = Z;
    ModelOutline outline = testing::Square(0);
    ::modellatoreVekOptPunti_NET(X.data(), Y.data(), Z.data(), 4, outline.X.data(), outline.Y.data(), outline.Z.data(),
                                 outline.M(), &record);

    ModelOutline direct = testing::Square(0);
    testing::PointList points;
    for (int i = 1; i <= 4; ++i)
        points.Add(static_cast<float>(sentX[i]), static_cast<float>(sentY[i]), static_cast<float>(sentZ[i]));
    modellatoreVekOptVertici2Net(points.Data(), 4, direct.X.data(), direct.Y.data(), direct.Z.data(), direct.M(),
                                 &sentRecord);

    EXPECT_EQ(Z[0], static_cast<double>(100.1f));
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Z[i], static_cast<double>(points.Z(i))) << i;
    EXPECT_EQ(Z[1], 5.0);  // (5, 5) on the plane z = x
    EXPECT_EQ(X, sentX);
    EXPECT_EQ(Y, sentY);
    EXPECT_EQ(outline.Z, (std::vector<double>{0, 0, 10, 10, 0, 0}));  // the plane heights reach the host
    EXPECT_EQ(std::memcmp(&record, &sentRecord, sizeof record), 0);

    // No point: element 0 still comes back through a float.
    std::vector<double> one{3.3}, zero{0.1}, height{7.7};
    ::modellatoreVekOptPunti_NET(one.data(), zero.data(), height.data(), 0, outline.X.data(), outline.Y.data(),
                                 outline.Z.data(), outline.M(), &record);
    EXPECT_EQ(height[0], static_cast<double>(7.7f));
    EXPECT_EQ(one[0], 3.3);
}

// A block whose thread cannot be started runs on the calling thread; the call returns only
// after every block has ended.
TEST(RunBlocksOnThreads, BlocksWithoutAThreadRunOnTheCallingThread) {
    std::atomic<int> done[4] = {0, 0, 0, 0};
    std::thread::id ranOn[4];
    const ThreadStarter refuseOdd = [started = 0](std::function<void()> procedure) mutable {
        if (started++ % 2 == 1) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(procedure));
    };
    RunBlocksOnThreads(
        4,
        [&](int k) {
            ranOn[k] = std::this_thread::get_id();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done[k] = 1;
        },
        refuseOdd);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(done[k], 1) << k;
        EXPECT_EQ(ranOn[k] == std::this_thread::get_id(), k % 2 == 1) << k;
    }
}

TEST(RunBlocksOnThreads, AnExceptionEndsOnlyItsBlock) {
    std::atomic<int> done{0};
    testing::StreamCapture err(2);
    RunBlocksOnThreads(4, [&](int k) {
        if (k == 2) throw std::runtime_error("no memory for the row cache");
        ++done;
    });
    EXPECT_EQ(err.Finish(), "modeller worker 2 stopped: no memory for the row cache\n");
    EXPECT_EQ(done, 3);
}

TEST(ArrayCopies, KeepReplacesAndDropReleases) {
    const std::vector<double> a{1, 2, 3, 4, 5, 6}, b{7, 8, 9, 10, 11, 12};
    auto& copies = SharedEarthworkState().arrayCopies;
    KeepArrayCopies(a.data(), b.data(), a.data(), nullptr, 2, 3);
    EXPECT_EQ(copies[0], a);
    EXPECT_EQ(copies[1], b);
    EXPECT_EQ(copies[2], a);
    EXPECT_TRUE(copies[3].empty());
    KeepArrayCopies(b.data(), b.data(), b.data(), b.data(), 1, 2);
    EXPECT_EQ(copies[0], (std::vector<double>{7, 8}));
    EXPECT_EQ(copies[3], (std::vector<double>{7, 8}));
    DropArrayCopies();
    for (const auto& copy : copies) EXPECT_TRUE(copy.empty());
}

}  // namespace
}  // namespace norvax

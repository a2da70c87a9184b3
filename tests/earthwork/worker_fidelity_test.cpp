#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "earthwork/dispatch.h"
#include "earthwork/grid_drivers.h"
#include "earthwork/net_drivers.h"
#include "earthwork/row_cache.h"
#include "grid/dtm_grid.h"
#include "grid/grid_model_api.h"
#include "grid/grid_state.h"
#include "grid_driver_fixture.h"
#include "modeller_fixture.h"
#include "support/temp_dir.h"

// The threaded drivers against modellatoreVekOptDTM2 on the calling thread: the same heights,
// record and outline for every request, keyword, grid and outline.
namespace norvax {
namespace {

using testing::HostGrid;
using testing::ModelOutline;

// A small deterministic generator (splitmix64), the same on every platform.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed) {}
    uint64_t Next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
    // 53 random bits as a fraction of 2^53.
    double Real(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(Next() >> 11) / 0x1p53); }
    bool Chance(int percent) { return Int(1, 100) <= percent; }

private:
    uint64_t state;
};

const char* const Keywords[] = {
    "vasca in scavo",          "spianamento obbliquo in scavo", "spianamentoorizzontaleinscavo",
    "scavo obbliquo",          "rilievo",                       "scavo parallelo interno",
    "spianamento orizzontale", "scavo",                         "cumulo",
    "riempimento",             "spianamento obbliquo",          "rampa",
    "vasca in rilevato",       "riporto parallelo interno",     "rivestimento",
    "raccordo strada",         "spianamento strada",            "inclinato srada",
    "lago",                    "terrazzamento",                 "Vasca piana",
};

// One generated request of a grid driver: a host block, an outline and a record. The record's
// relief heights point into `relief`, so a request moves but is not copied.
struct Request {
    HostGrid grid{2, 2, 1, 3};
    ModelOutline outline;
    ModelParams params{};
    std::vector<double> relief;

    Request() = default;
    Request(Request&&) = default;
    Request(const Request&) = delete;
};

// Origins near 0, anywhere up to 1e7, or on half units there (where floats round rows and columns
// together).
double Origin(Random& random) {
    switch (random.Int(0, 3)) {
        case 0:
            return random.Real(-500.0, 500.0);
        case 1:
            return random.Real(-1e7, 1e7);
        case 2:
            return std::floor(random.Real(8.4e6, 1e7)) + 0.5;
        default:
            return std::floor(random.Real(-1e7, 1e7));
    }
}

Request Generate(uint64_t seed) {
    Random random(seed);
    Request r;
    const int nx = random.Int(1, 36), ny = random.Int(1, 36), stride = std::max(nx, ny) + random.Int(1, 3);
    // Unit rows on half units above 2^23 pair up: two rows at one float y share a cached row.
    const bool pairedRows = random.Chance(40);
    const int step = pairedRows && random.Chance(80) ? 1 : random.Int(1, 4);
    const double x0 = Origin(random);
    const double y0 = pairedRows ? std::floor(random.Real(8.4e6, 1e7)) + 0.5 : Origin(random);
    r.grid = HostGrid(nx, ny, step, stride, x0, y0);
    const int holes = random.Int(0, 3);
    for (int j = 1; j <= ny; ++j)
        for (int i = 1; i <= nx; ++i) {
            r.grid.Node(i, j) = 100.0 + random.Real(-8.0, 8.0);
            if (random.Int(0, 40) < holes) r.grid.Node(i, j) = random.Chance(50) ? testing::NoDataNode : -8000.0;
        }
    if (random.Chance(10)) {
        const int row = random.Int(1, ny);
        for (int i = 1; i <= nx; ++i) r.grid.Node(i, row) = testing::NoDataNode;
    }
    // The grid's rows run north from y0; the outline lies over it and somewhat beyond.
    const double w = nx * step, h = ny * step, cx = r.grid.x0 + w / 2, cy = r.grid.y0 + h / 2;
    if (random.Chance(50)) {
        // A star, often with notches.
        const int vertices = random.Int(2, 10);
        const bool clockwise = random.Chance(50);
        for (int k = 0; k < vertices; ++k) {
            const double a = (clockwise ? -1.0 : 1.0) * 2.0 * M_PI * (k + random.Real(0.0, 0.8)) / vertices;
            const double radius = random.Real(0.1, 0.7);
            r.outline.Add(cx + radius * w * std::cos(a), cy + radius * h * std::sin(a), random.Real(90.0, 110.0));
        }
    } else {
        // A comb whose teeth point south: its rows cross it several times.
        const int teeth = random.Int(2, 4);
        const double left = r.grid.x0 + random.Real(-0.2, 0.3) * w, right = r.grid.x0 + random.Real(0.7, 1.2) * w;
        const double top = r.grid.y0 + random.Real(0.7, 1.2) * h, root = r.grid.y0 + random.Real(0.3, 0.7) * h;
        const double tip = r.grid.y0 + random.Real(-0.2, 0.3) * h, tooth = (right - left) / (2 * teeth - 1);
        r.outline.Add(left, top, random.Real(90.0, 110.0));
        r.outline.Add(right, top, random.Real(90.0, 110.0));
        for (int k = teeth - 1; k >= 0; --k) {
            const double x = left + 2 * k * tooth;
            r.outline.Add(x + tooth, tip, random.Real(90.0, 110.0));
            r.outline.Add(x, tip, random.Real(90.0, 110.0));
            if (k > 0) {
                r.outline.Add(x, root, random.Real(90.0, 110.0));
                r.outline.Add(x - tooth, root, random.Real(90.0, 110.0));
            }
        }
    }
    // Mostly closed; an open outline bounds no area, and rows may cross it an odd number of times.
    if (random.Chance(85)) r.outline.Add(r.outline.X[1], r.outline.Y[1], r.outline.Z[1]);

    ModelParams& p = r.params;
    testing::SetText(p.keyword, Keywords[random.Int(0, std::size(Keywords) - 1)]);
    p.angle1 = random.Real(-10.0, 80.0);
    p.angle2 = random.Chance(25) ? 0.0 : random.Real(5.0, 80.0);
    p.level = random.Chance(10) ? 0.0 : random.Real(92.0, 108.0);
    p.bottom = random.Real(85.0, 100.0);
    p.innerOffset = random.Real(0.5, 4.0);
    p.reach = random.Chance(50) ? 0.0 : random.Real(-1.0, 6.0);
    testing::SetPlane(p, {r.grid.x0, r.grid.y0, random.Real(95, 105), r.grid.x0 + w, r.grid.y0 + random.Real(0, h),
                          random.Real(95, 105), r.grid.x0 + random.Real(0, w), r.grid.y0 + h, random.Real(95, 105)});
    if (KeywordDiffers(p.keyword, "rilievo", 7) == 0) {
        const int rnx = 4, rny = 4;
        r.relief.resize((rnx + 1) * (rny + 1));
        for (double& v : r.relief) v = random.Real(90.0, 110.0);
        p.reliefHeights = r.relief.data();
        p.reliefNx = rnx, p.reliefNy = rny, p.reliefStride = rnx + 1;
        p.planeZ1 = r.grid.x0, p.planeZ2 = r.grid.y0, p.planeZ3 = std::max(w, h) / 3;
        p.planeX3 = r.grid.x0 + 1, p.planeY3 = r.grid.y0;
    }
    return r;
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// What a driver hands back to the host.
struct Outcome {
    std::vector<double> heights;
    ModelOutline outline;
    ModelParams params;
};

Outcome RunNative(testing::BlockDriver driver, const Request& request) {
    HostGrid grid = request.grid;
    Outcome out{{}, request.outline, request.params};
    testing::RunBlockDriver(driver, grid, out.outline, out.params);
    out.heights = std::move(grid.heights);
    return out;
}

using NetDriver = void (*)(double, double, double*, int, int, int, int, double*, double*, double*, int,
                           const ModelParamsNet*);

// ModelNetDtmInPlace on a NetDtm set from the host's grid, read back by GetDTM_Net.
void NetDtmInPlace(double x0, double y0, double* grid, int nx, int ny, int cell, int stride, double* X, double* Y,
                   double* Z, int n, const ModelParamsNet* params) {
    SetDTM_Net(x0, y0, grid, nx, ny, cell, stride);
    ModelNetDtmInPlace(X, Y, Z, n, params);
    GetDTM_Net(grid);
    ResetGridState();
}

// What the threaded drivers (the .NET ones too when `net`) give otherwise than
// modellatoreVekOptDTM2 on the calling thread; empty when nothing. The .NET workers of the
// unreferenced drivers print their block starts: callers capture standard output.
std::string Differences(const Request& request, bool net = true) {
    std::string found;
    const auto differs = [&found](bool differ, const std::string& what) {
        if (differ) found += " " + what + ";";
    };
    const Outcome single = RunNative(::modellatoreVekOptDTM2, request);
    const Outcome threaded = RunNative(::modellatoreVekOptDTMMT, request);
    differs(!SameBits(threaded.heights, single.heights), "modellatoreVekOptDTMMT heights");
    differs(std::memcmp(&threaded.params, &single.params, sizeof single.params) != 0, "modellatoreVekOptDTMMT record");
    differs(threaded.outline.X != single.outline.X || threaded.outline.Z != single.outline.Z,
            "modellatoreVekOptDTMMT outline");
    if (!net) return found;
    HostGrid singleGrid = request.grid;
    singleGrid.heights = single.heights;
    const std::vector<double> singleColumns = singleGrid.Transposed();
    const std::pair<const char*, NetDriver> netDrivers[] = {
        {"modellatoreVekOptDTMMT_Net", ::modellatoreVekOptDTMMT_Net},
        {"ModelNetGridThreads", ModelNetGridThreads},
        {"ModelNetDtmInPlace", NetDtmInPlace},
    };
    const HostGrid& g = request.grid;
    const ModelParamsNet record = testing::NetRecord(request.params);
    for (const auto& [name, driver] : netDrivers) {
        std::vector<double> columns = g.Transposed();
        ModelOutline outline = request.outline;
        ModelParamsNet host = record;
        driver(g.x0, g.y0, columns.data(), g.nx, g.ny, g.step, g.stride, outline.X.data(), outline.Y.data(),
               outline.Z.data(), outline.M(), &host);
        differs(!SameBits(columns, singleColumns), std::string(name) + " heights");
        differs(outline.Z != single.outline.Z, std::string(name) + " outline");
        differs(std::memcmp(&host, &record, sizeof record) != 0, std::string(name) + " wrote the host's record");
        differs(SharedGridState().NetDtm != nullptr, std::string(name) + " left NetDtm");
    }
    return found;
}

// The point variant on one worker against modellatoreVekOptVertici2Net on the calling thread,
// with the valid nodes as the host's points; empty when they agree.
std::string PointDifferences(const Request& request) {
    std::vector<double> X{0.0}, Y{0.0}, Z{0.0};
    testing::PointList points;
    const HostGrid& g = request.grid;
    for (int j = 1; j <= g.ny; ++j)
        for (int i = 1; i <= g.nx; ++i) {
            if (g.Node(i, j) <= -8000.0) continue;
            X.push_back(g.x0 + (i - 1) * g.step);
            Y.push_back(g.y0 + (g.ny - j) * g.step);
            Z.push_back(g.Node(i, j));
            points.Add(static_cast<float>(X.back()), static_cast<float>(Y.back()), static_cast<float>(Z.back()));
        }
    const int n = static_cast<int>(X.size()) - 1;
    const ModelParamsNet record = testing::NetRecord(request.params);
    ModelOutline outline = request.outline, direct = request.outline;
    ::modellatoreVekOptPunti_NET(X.data(), Y.data(), Z.data(), n, outline.X.data(), outline.Y.data(),
                                 outline.Z.data(), outline.M(), &record);
    modellatoreVekOptVertici2Net(points.Data(), n, direct.X.data(), direct.Y.data(), direct.Z.data(), direct.M(),
                                 &record);
    for (int i = 1; i <= n; ++i)
        if (Z[i] != static_cast<double>(points.Z(i))) return " modellatoreVekOptPunti_NET heights;";
    return outline.Z != direct.Z ? " modellatoreVekOptPunti_NET outline;" : "";
}

class WorkerFidelity : public testing::FreshGridState {};

TEST_F(WorkerFidelity, GeneratedRequestsGiveTheSingleThreadResult) {
    std::string failures;
    {
        testing::StreamCapture blockStarts(1);
        for (uint64_t seed = 1; seed <= 3000; ++seed) {
            const Request request = Generate(seed);
            // The .NET drivers share the native passes: a third of the requests, for the time threads take.
            const std::string found = Differences(request, seed % 3 == 0) + PointDifferences(request);
            if (!found.empty())
                failures += "seed " + std::to_string(seed) + " \"" + request.params.keyword + "\":" + found + "\n";
        }
    }
    EXPECT_EQ(failures, "");
}

// Requests on which the workers once gave other heights than the calling thread: a quarter began
// in the second of two rows that floats round to one y (unit rows on half units above 2^23),
// where the walk over the whole list goes on with the first row's crossings and cursor.
struct FixedRequest {
    const char* keyword;
    int nx, ny;
    double x0, y0;
    std::vector<std::tuple<int, int, double>> nodes;  // i, j and the height, where not the terrain's
    std::vector<std::array<double, 3>> outline;       // x, y from (x0, y0), and z
    double angle1, angle2, level, reach;
    std::array<double, 9> plane;  // three points, x and y from (x0, y0)
};

Request Build(const FixedRequest& f) {
    Request r;
    r.grid = HostGrid(f.nx, f.ny, 1, std::max(f.nx, f.ny) + 2, f.x0, f.y0);
    for (const auto& [i, j, height] : f.nodes) r.grid.Node(i, j) = height;
    for (const auto& v : f.outline) r.outline.Add(f.x0 + v[0], f.y0 + v[1], v[2]);
    r.params = testing::Record(f.keyword);
    r.params.angle1 = f.angle1, r.params.angle2 = f.angle2, r.params.level = f.level, r.params.reach = f.reach;
    const auto& p = f.plane;
    testing::SetPlane(r.params, {f.x0 + p[0], f.y0 + p[1], p[2], f.x0 + p[3], f.y0 + p[4], p[5], f.x0 + p[6],
                                 f.y0 + p[7], p[8]});
    return r;
}

TEST_F(WorkerFidelity, QuarterInARowThatSharesTheCachedRow) {
    constexpr double hole = testing::NoDataNode;
    const FixedRequest cases[] = {
        {"rampa", 11, 20, 498.40691020776501, 9496898.5,
         {{3, 2, hole}, {8, 4, hole}, {9, 7, hole}, {11, 8, hole}, {8, 9, hole}, {1, 17, hole}, {2, 17, hole},
          {3, 17, hole}, {4, 17, hole}, {5, 17, hole}, {6, 17, hole}, {7, 17, hole}, {8, 17, hole},
          {9, 17, hole}, {10, 17, hole}, {11, 17, hole}},
         {{10.88, 11.85, 94.34}, {9.02, 18.06, 96.97}, {5.51, 19.69, 105.79}, {3.56, 17.17, 99.88},
          {0.71, 15.63, 102.34}, {2.38, 9.90, 103.47}, {2.72, 3.26, 99.23}, {5.27, 6.54, 98.84},
          {8.25, 1.86, 90.99}, {11.86, 6.29, 92.93}},
         24.603, 0.0, 0.0, 0.0, {0, 0, 101.314, 11, 11.187, 99.740, 2.279, 20, 99.386}},
        {"spianamentoorizzontaleinscavo", 17, 12, -1795534.0, 8561979.5, {},
         {{17.91, 7.27, 108.12}, {15.53, 10.69, 97.11}, {9.13, 7.92, 96.65}, {4.12, 9.12, 100.88},
          {-1.76, 9.79, 92.39}, {3.78, 5.22, 99.85}, {4.36, 1.33, 108.37}, {8.52, 3.03, 91.23},
          {9.80, 3.29, 102.17}, {19.14, 4.90, 107.60}},
         66.594, 50.841, 92.335, 3.105, {0, 0, 97.927, 17, 6.107, 99.959, 7.770, 12, 98.656}},
    };
    testing::StreamCapture blockStarts(1);
    std::string failures;
    for (const FixedRequest& c : cases) failures += Differences(Build(c));
    blockStarts.Finish();
    EXPECT_EQ(failures, "");
}

// 20 x 16 unit nodes from y0 = 9000000.5: rows 4 and 5, 8 and 9, 12 and 13 each round to one float
// y, and the quarters of 80 points begin at the first node of rows 5, 9 and 13 (the .NET
// quarters of 81 at the second, third and fourth node). A comb with three teeth pointing south
// crosses those rows six times; the walk over the whole list ends the first row of each pair in
// the third tooth, so the nodes of the two western teeth in the second row are outside. Those of
// the first tooth lie in a ditch, those of the second on a ridge, so that every operation that
// walks rows changes some of them.
FixedRequest CombOverPairedRows(const char* keyword) {
    FixedRequest comb{keyword, 20, 16, 0.25, 9000000.5, {},
                      {{0.1, 14.8, 100}, {18.9, 14.8, 104}, {18.9, 0.2, 101}, {15.14, 0.2, 99},
                       {15.14, 13.2, 103}, {11.38, 13.2, 98}, {11.38, 0.2, 102}, {7.62, 0.2, 100},
                       {7.62, 13.2, 97}, {3.86, 13.2, 101}, {3.86, 0.2, 99}, {0.1, 0.2, 103},
                       {0.1, 14.8, 100}},
                      45.0, 30.0, 101.0, 0.0, {0, 0, 99, 20, 0, 103, 0, 16, 101}};
    for (int j : {5, 9, 13})
        for (int i = 1; i <= 4; ++i) {
            comb.nodes.emplace_back(i, j, 90.0);
            comb.nodes.emplace_back(i + 8, j, 110.0);
        }
    return comb;
}

TEST_F(WorkerFidelity, EveryKeywordWithQuartersInRowsThatShareTheCachedRow) {
    // The comb is what the fault needs: a fresh cache at each quarter's first node answers other
    // than the walk over the whole list does along that row.
    const Request comb = Build(CombOverPairedRows(""));
    DtmGrid grid;
    grid.Fill(comb.grid.heights.data(), comb.grid.nx, comb.grid.ny, 1, comb.grid.x0, comb.grid.y0, comb.grid.stride);
    int count = 0;
    const auto points = grid.ToVertices(&count, 0.0f);
    ASSERT_EQ(count, 320);
    RowCache whole(comb.outline.X.data(), comb.outline.Y.data(), comb.outline.M(), RowBand);
    std::vector<bool> inside(count + 1);
    for (int k = 1; k <= count; ++k) inside[k] = whole.Inside(points[k].x, points[k].y);
    for (int start : {80, 160, 240}) {
        RowCache fresh(comb.outline.X.data(), comb.outline.Y.data(), comb.outline.M(), RowBand);
        int differ = 0;
        for (int k = start + 1; k <= start + comb.grid.nx; ++k)
            differ += fresh.Inside(points[k].x, points[k].y) != inside[k];
        EXPECT_EQ(differ, 7) << start;  // the nodes of the two western teeth
    }

    std::string failures;
    {
        testing::StreamCapture blockStarts(1);
        for (const char* keyword : Keywords) {
            const std::string found = Differences(Build(CombOverPairedRows(keyword)));
            if (!found.empty()) failures += std::string(keyword) + ":" + found + "\n";
        }
    }
    EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace norvax

#include "earthwork/dispatch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "earthwork/excavation_ops.h"
#include "earthwork/grid_pass.h"
#include "grid/heights.h"
#include "modeller_fixture.h"

namespace norvax {
namespace {

using testing::PointList;
using testing::Record;
using testing::Square;

// Row number (1..19) of the keyword, 0 when no row matches.
int RowOf(const char* keyword) {
    char field[30];
    testing::SetText(field, keyword);
    const KeywordRow* row = FindKeywordRow(field);
    return row == nullptr ? 0 : static_cast<int>(row - KeywordTable) + 1;
}

struct KeywordCase {
    const char* keyword;
    int row;
};

const KeywordCase KeywordCases[] = {
    // Ten characters compared: "riempimento" with further text or another eleventh letter.
    {"riempimento terra", 10},
    {"riempimentX", 10},
    {"riempimentx", 10},
    // 22 of 23 and 24 of 25 characters compared.
    {"scavo parallelo internX", 6},
    {"riporto parallelo internX", 14},
    // Anything beginning with "scavo" that no earlier row takes is a pit.
    {"scavo a sezione", 8},
    {"scavo obbliquo", 4},
    {"scavo parallelo", 8},
    {"spianamento obbliquo in scavo", 2},
    {"spianamento obbliquo", 11},
    // Written with spaces this is the plain platform: no excavation-only flag.
    {"spianamento orizzontale in scavo", 7},
    {"spianamentoorizzontaleinscavo", 3},
    {"vasca in scavo profonda", 1},
    {"vasca in rilevato", 13},
    {"inclinato srada", 18},
    {"inclinato strada", 0},
    {"lago di monte", 19},
    {"rampa 2", 12},
    {"rilievo", 5},
    {"raccordo strada", 16},
    {"spianamento strada", 17},
    {"rivestimento", 15},
    {"cumulo", 9},
    {"terrazzamento", 0},
    {"Vasca piana", 0},
    {"", 0},
    {"Scavo", 0},
    // Shorter than the compared length: never a match.
    {"scav", 0},
    {"lag", 0},
};

TEST(KeywordTable, SelectsTheFirstMatchingRow) {
    for (const KeywordCase& c : KeywordCases) {
        SCOPED_TRACE(c.keyword);
        EXPECT_EQ(RowOf(c.keyword), c.row);
    }
}

TEST(KeywordTable, EveryLiteralReachesItsOwnRow) {
    for (int r = 0; r < KeywordRowCount; ++r) {
        const KeywordRow& row = KeywordTable[r];
        SCOPED_TRACE(row.literal);
        EXPECT_EQ(RowOf(row.literal), r + 1);
        EXPECT_LE(row.compared, static_cast<int>(std::strlen(row.literal)));
        EXPECT_LE(row.compared, 29);
    }
}

TEST(KeywordTable, FullThirtyByteFieldMatchesLikeATerminatedOne) {
    char field[30];
    std::memset(field, 'x', sizeof field);
    std::memcpy(field, "spianamento obbliquo in scavo", 29);
    EXPECT_EQ(FindKeywordRow(field), &KeywordTable[1]);
}

// Worked heights for every keyword on the square (0,0)-(10,10) with its vertices at height 10:
// a point inside, one on the slope (or near the rim, where a wall or slope governs) and one whose
// height stays. t = 0.9999997 for the single-precision rows; the dispatcher's own rows
// ("scavo obbliquo", "rivestimento") use tan in double, 0.99999967.
enum class Plane { None, ZEqualsX, ZEqualsY, FlatAt5 };

struct HeightPoint {
    float x, y, z0, expected;
};

struct KeywordHeightCase {
    const char* keyword;
    double angle1, angle2, level, reach;
    Plane plane;
    bool relief;
    HeightPoint points[3];
};

const KeywordHeightCase HeightCases[] = {
    // Platform at 5; (12, 0) is 2 from vertex 2: cut to 2t + 5.
    {"vasca in scavo", 45, 0, 5, 0, Plane::None, false,
     {{5, 5, 20, 5}, {12, 0, 20, 6.99999952f}, {30, 0, 3, 3}}},
    // Plane z = x; the slopes hang from vertex 2's plane height 10: cut to 2t + 10.
    {"spianamento obbliquo in scavo", 45, 0, 0, 0, Plane::ZEqualsX, false,
     {{5, 5, 20, 5}, {12, 0, 20, 11.999999f}, {30, 0, 12, 12}}},
    // The fill slope 5 - 2t would raise (12, 0): excavation only keeps 0.
    {"spianamentoorizzontaleinscavo", 45, 0, 5, 0, Plane::None, false,
     {{5, 5, 20, 5}, {12, 0, 0, 0}, {30, 0, 3, 3}}},
    // Floor plane at 5; at (1, 1) the wall 10 - sqrt(2) t from vertex 1.
    {"scavo obbliquo", 45, 0, 0, 0, Plane::FlatAt5, false,
     {{5, 5, 20, 5}, {1, 1, 20, 8.58578682f}, {12, 0, 20, 20}}},
    // Relief plane 100 + x; west of the relief grid the height stays.
    {"rilievo", 0, 0, 0, 0, Plane::None, true, {{5, 5, 0, 105}, {15, 5, 0, 115}, {-5, 5, 7, 7}}},
    // Depth 2 below the terrain, bounded by the wall 10 - sqrt(2) t at (1, 1).
    {"scavo parallelo interno", 45, 0, 2, 0, Plane::None, false,
     {{5, 5, 12, 10}, {1, 1, 9, 8.58578682f}, {12, 0, 9, 9}}},
    // Fill slope at 30 degrees: 5 - 2 tan30.
    {"spianamento orizzontale", 45, 30, 5, 0, Plane::None, false,
     {{5, 5, 0, 5}, {12, 0, 0, 3.84529972f}, {30, 0, 3, 3}}},
    // Floor 0 below every wall: the walls 10 - 7.0710678 t from all four corners, and
    // 10 - sqrt(2) t at (1, 1).
    {"scavo", 45, 0, 0, 0, Plane::None, false,
     {{5, 5, 20, 2.9289341f}, {1, 1, 20, 8.58578682f}, {12, 0, 20, 20}}},
    // Top at 12; at (1, 1) the slope sqrt(2) t + 10 from vertex 1.
    {"cumulo", 45, 0, 12, 0, Plane::None, false,
     {{5, 5, 0, 12}, {1, 1, 0, 11.4142132f}, {12, 0, 0, 0}}},
    {"riempimento", 45, 0, 12, 0, Plane::None, false,
     {{5, 5, 0, 12}, {1, 1, 0, 11.4142132f}, {12, 0, 0, 0}}},
    // Plane z = x; the fill slope 10 - 2t below vertex 2.
    {"spianamento obbliquo", 45, 0, 0, 0, Plane::ZEqualsX, false,
     {{5, 5, 20, 5}, {12, 0, 0, 8.00000095f}, {30, 0, 12, 12}}},
    // Plane z = y; vertex 2 (10, 0) lies at plane height 0: cut to 2t.
    {"rampa", 45, 0, 0, 0, Plane::ZEqualsY, false,
     {{5, 5, 20, 5}, {12, 0, 20, 1.9999994f}, {30, 0, 5, 5}}},
    // Platform at 15; fill to 15 - 2t.
    {"vasca in rilevato", 45, 0, 15, 0, Plane::None, false,
     {{5, 5, 0, 15}, {12, 0, 0, 13.000001f}, {30, 0, 10, 10}}},
    // A layer of 1 on the terrain, bounded by the slope sqrt(2) t + 10 at (1, 1).
    {"riporto parallelo interno", 45, 0, 1, 0, Plane::None, false,
     {{5, 5, 5, 6}, {1, 1, 11, 11.4142132f}, {12, 0, 5, 5}}},
    // Layer 0.5; (12, 0) cut to 10.5 + 2t; (13, 0) lies within its band 10.5 -+ 3t.
    {"rivestimento", 45, 0, 0.5, 0, Plane::None, false,
     {{5, 5, 20, 20.5f}, {12, 0, 20, 12.499999f}, {13, 0, 10, 10}}},
    // Slopes from vertex 2's height 10: cut to 2t + 10; inside nothing changes.
    {"raccordo strada", 45, 0, 0, 0, Plane::None, false,
     {{5, 5, 20, 20}, {12, 0, 20, 11.999999f}, {30, 0, 12, 12}}},
    // The point on the bottom edge is not inside for the float test.
    {"spianamento strada", 0, 0, 100, 0, Plane::None, false,
     {{5, 5, 20, 100}, {5, 0, 20, 20}, {12, 0, 20, 20}}},
    {"inclinato srada", 0, 0, 0, 0, Plane::ZEqualsX, false,
     {{5, 5, 20, 5}, {7.5f, 2.5f, 0, 7.5f}, {12, 0, 20, 20}}},
    // Water level 100 lowered to the rim's 10.
    {"lago", 0, 0, 100, 0, Plane::None, false, {{5, 5, 5, 10}, {2, 2, 12, 12}, {12, 0, 5, 5}}},
};

TEST(ModelOperation, WorkedHeightsOfEveryKeyword) {
    const testing::ReliefGrid relief = testing::ReliefPlane();
    for (const KeywordHeightCase& c : HeightCases) {
        SCOPED_TRACE(c.keyword);
        ModelParams params = Record(c.keyword);
        params.angle1 = c.angle1;
        params.angle2 = c.angle2;
        params.level = c.level;
        params.reach = c.reach;
        if (c.plane == Plane::ZEqualsX) testing::SetPlaneZEqualsX(params);
        if (c.plane == Plane::ZEqualsY) testing::SetPlaneZEqualsY(params);
        if (c.plane == Plane::FlatAt5) testing::SetFlatPlaneAt5(params);
        if (c.relief) relief.PlaceOn(params);
        testing::ModelOutline outline = Square(10);
        PointList points;
        for (const HeightPoint& p : c.points) points.Add(p.x, p.y, p.z0);
        ApplyModelOperation(points.Data(), points.Count(), outline.X.data(), outline.Y.data(), outline.Z.data(),
                            outline.M(), params);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(points.Z(k), c.points[k - 1].expected) << "point " << k;
    }
}

TEST(ModelOperation, UnknownKeywordChangesNothing) {
    for (const char* keyword : {"inclinato strada", "terrazzamento", ""}) {
        ModelParams params = Record(keyword);
        testing::SetPlaneZEqualsX(params);
        testing::ModelOutline outline = Square(10);
        PointList points{{5, 5, 20}};
        ApplyModelOperation(points.Data(), 1, outline.X.data(), outline.Y.data(), outline.Z.data(), outline.M(),
                            params);
        EXPECT_EQ(points.Z(1), 20.0f);
        EXPECT_EQ(outline.Z, Square(10).Z);
    }
}

TEST(SettleStep, PlaneRowsWriteTheOutlineEvenWithoutPoints) {
    for (const char* keyword : {"inclinato srada", "rampa", "spianamento obbliquo", "spianamento obbliquo in scavo"}) {
        SCOPED_TRACE(keyword);
        ModelParams params = Record(keyword);
        testing::SetPlaneZEqualsX(params);
        testing::ModelOutline outline = Square(10);
        ApplyModelOperation(nullptr, 0, outline.X.data(), outline.Y.data(), outline.Z.data(), outline.M(), params);
        EXPECT_EQ(outline.Z, (std::vector<double>{0, 0, 10, 10, 0, 0}));
    }
}

TEST(SettleStep, ParallelRowsMakeALevelOfZeroOrNoDataUnlimited) {
    for (const char* keyword : {"scavo parallelo interno", "riporto parallelo interno"}) {
        for (double level : {0.0, NoDataHeight, 3.0}) {
            SCOPED_TRACE(std::string(keyword) + " " + std::to_string(level));
            ModelParams params = Record(keyword);
            params.level = level;
            testing::ModelOutline outline = Square(10);
            SettleModelOperation(outline.X.data(), outline.Y.data(), outline.Z.data(), outline.M(), params);
            EXPECT_EQ(params.level, level == 3.0 ? 3.0 : UnlimitedLevel);
            EXPECT_EQ(outline.Z, Square(10).Z);
        }
    }
    // "cumulo" has no unlimited top, and its settle step writes nothing.
    ModelParams mound = Record("cumulo");
    SettleModelRecord(mound);
    EXPECT_EQ(mound.level, 0.0);
    ModelParams dig = Record("scavo parallelo interno");
    SettleModelRecord(dig);
    EXPECT_EQ(dig.level, UnlimitedLevel);
}

TEST(SettleStep, CollinearPlanePointsLeaveOutlineAndPointsUnchanged) {
    for (const char* keyword : {"inclinato srada", "rampa", "scavo obbliquo"}) {
        SCOPED_TRACE(keyword);
        ModelParams params = Record(keyword);
        params.angle1 = 45;
        params.planeX1 = 0, params.planeY1 = 0, params.planeZ1 = 0;
        params.planeX2 = 5, params.planeY2 = 5, params.planeZ2 = 3;
        params.planeX3 = 10, params.planeY3 = 10, params.planeZ3 = 7;
        testing::ModelOutline outline = Square(10);
        PointList points{{5, 5, 20}, {12, 0, 20}};
        ApplyModelOperation(points.Data(), 2, outline.X.data(), outline.Y.data(), outline.Z.data(), outline.M(),
                            params);
        EXPECT_EQ(points.Z(1), 20.0f);
        EXPECT_EQ(points.Z(2), 20.0f);
        EXPECT_EQ(outline.Z, Square(10).Z);
    }
}

// A grid's points in row order split into the workers' blocks (quarters, and the .NET workers'
// quarters plus one) model exactly as the whole list does: each block is handed on as a list of
// its own, whose row cache starts afresh at its first point.
TEST(RunModelOperation, BlocksOfARowOrderedListMatchTheWholeList) {
    testing::ModelOutline outline{{2, 3, 8}, {17, 1, 12}, {14, 16, 10}, {4, 13, 9}, {2, 3, 8}};
    PointList whole;
    for (int j = 20; j >= 0; --j)
        for (int i = 0; i <= 20; ++i) whole.Add(static_cast<float>(i), static_cast<float>(j), 7.0f + 0.2f * i);
    const int count = whole.Count();
    for (const char* keyword : {"spianamento orizzontale", "scavo", "riporto parallelo interno", "raccordo strada",
                                "rampa", "lago"}) {
        ModelParams params = Record(keyword);
        params.angle1 = 35;
        params.angle2 = 20;
        params.level = 9;
        params.planeX1 = 2, params.planeY1 = 3, params.planeZ1 = 8;
        params.planeX2 = 17, params.planeY2 = 1, params.planeZ2 = 12;
        params.planeX3 = 14, params.planeY3 = 16, params.planeZ3 = 10;
        testing::ModelOutline settled = outline;
        SettleModelOperation(settled.X.data(), settled.Y.data(), settled.Z.data(), settled.M(), params);

        PointList single = whole;
        RunModelOperation(single.Data(), count, settled.X.data(), settled.Y.data(), settled.Z.data(), settled.M(),
                          params);
        int changed = 0;
        for (int k = 1; k <= count; ++k) changed += single.Z(k) != whole.Z(k);
        EXPECT_GT(changed, 0) << keyword;

        for (const int q : {count / 4, count / 4 + 1}) {
            SCOPED_TRACE(std::string(keyword) + ", blocks of " + std::to_string(q));
            PointList split = whole;
            // Record start of the list becomes the block's record 0, which is never read.
            for (const PointBlock& block : SplitPointList(count, q))
                RunModelOperation(split.Data() + block.start, block.count, settled.X.data(), settled.Y.data(),
                                  settled.Z.data(), settled.M(), params);
            for (int k = 1; k <= count; ++k) ASSERT_EQ(split.Z(k), single.Z(k)) << "point " << k;
        }
    }
}

}  // namespace
}  // namespace norvax

#include "earthwork/inside_tests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "modeller_fixture.h"
#include "norvaxlib2.h"

namespace norvax {
namespace {

using testing::ModelOutline;

const ModelOutline Square = testing::Square(0);

struct InsideCase {
    const char* name;
    double x, y;
    int interni, interniB, outlineF;
};

const InsideCase SquareCases[] = {
    {"Centre", 5, 5, 1, 1, 1},
    {"EastOfSquare", 15, 5, 0, 0, 0},
    {"WestOfSquare", -1, 5, 0, 0, 0},
    // Vertex 1 lies level and to the left; the float test sees no strict crossing.
    {"OnBottomEdgeCountsVertexOne", 5, 0, 1, 1, 0},
    // Vertex 4 at (0, 10) is counted, vertex 3 lies to the right; B is raised above the square.
    {"OnTopEdgeCountsVertexFour", 5, 10, 1, 0, 0},
    // B raises y to 0.0005 at vertex 1, to 0.0015 at vertex 2, and then crosses the left edge.
    {"JustBelowBottomRaisedTwiceByB", 5, -0.0005, 0, 1, 0},
};

TEST(InsideTests, SquareCasesOfTheThreeTests) {
    for (const InsideCase& c : SquareCases) {
        SCOPED_TRACE(c.name);
        const double* X = Square.X.data();
        const double* Y = Square.Y.data();
        EXPECT_EQ(Check_Punti_Interni(c.x, c.y, X, Y, 1, 5), c.interni);
        EXPECT_EQ(::Check_Punti_Interni(c.x, c.y, X, Y, 1, 5), c.interni);
        EXPECT_EQ(Check_Punti_InterniB(c.x, c.y, X, Y, 1, 5), c.interniB);
        EXPECT_EQ(::Check_Punti_InterniB(c.x, c.y, X, Y, 1, 5), c.interniB);
        EXPECT_EQ(InsideOutlineF(static_cast<float>(c.x), static_cast<float>(c.y), X, Y, 1, 5), c.outlineF);
    }
}

TEST(InsideTests, NoEdgeIsOutside) {
    const double* X = Square.X.data();
    const double* Y = Square.Y.data();
    for (int last : {1, 0}) {
        EXPECT_EQ(Check_Punti_Interni(5, 5, X, Y, 1, last), 0);
        EXPECT_EQ(Check_Punti_InterniB(5, 5, X, Y, 1, last), 0);
        EXPECT_EQ(InsideOutlineF(5, 5, X, Y, 1, last), 0);
    }
}

TEST(InsideTests, PeakLevelWithThePointCountsOnceForTheDoubleTest) {
    // Triangle with its apex (10, 10) level with the point (15, 10), which lies outside: the apex
    // is left of the point, so it counts once and the point reads as inside.
    const ModelOutline triangle{{0, 0}, {10, 10}, {20, 0}, {0, 0}};
    EXPECT_EQ(Check_Punti_Interni(15, 10, triangle.X.data(), triangle.Y.data(), 1, 4), 1);
    EXPECT_EQ(InsideOutlineF(15, 10, triangle.X.data(), triangle.Y.data(), 1, 4), 0);
}

TEST(InsideTests, FloatTestComparesTheCrossingRoundedToFloat) {
    // The left edge lies at the double 0.1; the float 0.1f is slightly east of it, yet the crossing
    // rounded to float equals the point's x, so the float test counts nothing.
    const ModelOutline square{{0.1, 0}, {10, 0}, {10, 10}, {0.1, 10}, {0.1, 0}};
    const float x = 0.1f;
    EXPECT_EQ(InsideOutlineF(x, 5, square.X.data(), square.Y.data(), 1, 5), 0);
    EXPECT_EQ(Check_Punti_Interni(x, 5, square.X.data(), square.Y.data(), 1, 5), 1);
}

TEST(InsideTests, OutlinesBeyondSixteenBitVertexNumbersWork) {
    // A square whose bottom edge is traced with 40,000 vertices; 16-bit vertex numbers would wrap
    // and see no edge at all.
    ModelOutline square;
    const int bottomVertices = 40000;
    for (int k = 0; k < bottomVertices; ++k) square.Add(10.0 * k / bottomVertices, 0, 0);
    for (const auto& [x, y] : {std::pair{10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}, {0.0, 0.0}}) square.Add(x, y, 0);
    const int last = square.M();
    ASSERT_GT(last, 32767);
    const double* X = square.X.data();
    const double* Y = square.Y.data();
    EXPECT_EQ(::Check_Punti_Interni(5, 5, X, Y, 1, last), 1);
    EXPECT_EQ(::Check_Punti_InterniB(5, 5, X, Y, 1, last), 1);
    EXPECT_EQ(InsideOutlineF(5, 5, X, Y, 1, last), 1);
    EXPECT_EQ(::Check_Punti_Interni(15, 5, X, Y, 1, last), 0);
    std::vector<float> crossings(last);
    ASSERT_EQ(ScanlineCrossings(crossings.data(), last, 5.0f, X, Y, 1, last), 2);
    EXPECT_EQ(crossings[0], 0.0f);
    EXPECT_EQ(crossings[1], 10.0f);
}

constexpr float Untouched = -777.0f;

struct ScanCase {
    const char* name;
    ModelOutline outline;
    float y;
    std::vector<float> expected;  // the count and the sorted crossings
};

TEST(ScanlineCrossings, RowsOfTheOutlines) {
    const ScanCase cases[] = {
        // The horizontal top edge is skipped; the side edges end at 10 (upper end included).
        {"TopEdgeHeightGivesBothSides", Square, 10.0f, {0.0f, 10.0f}},
        {"BottomEdgeHeightGivesNone", Square, 0.0f, {}},
        {"OpenOutlineHasAnOddCount", ModelOutline{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 5.0f, {}},
        {"FoundAsSevenTwoNineFourComeBackSorted",
         ModelOutline{{7, 0}, {7, 10}, {2, 10}, {2, 0}, {9, 0}, {9, 10}, {4, 10}, {4, 0}, {7, 0}},
         5.0f,
         {2.0f, 4.0f, 7.0f, 9.0f}},
        {"PeakCountsTwice", ModelOutline{{5, 0}, {10, 5}, {5, 10}, {0, 5}, {5, 0}}, 10.0f, {5.0f, 5.0f}},
        {"VertexPassedThroughCountsOnce", ModelOutline{{5, 0}, {10, 5}, {5, 10}, {0, 5}, {5, 0}}, 5.0f, {0.0f, 10.0f}},
        // The top 0.1 is compared as the float 0.1f, so the row at 0.1f still meets the sides.
        {"EdgeEndsAreRoundedToFloat",
         ModelOutline{{0, -1}, {10, -1}, {10, 0.1}, {0, 0.1}, {0, -1}},
         0.1f,
         {0.0f, 10.0f}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> out(8, Untouched);
        const int count = ScanlineCrossings(out.data(), static_cast<int>(out.size()), c.y, c.outline.X.data(),
                                            c.outline.Y.data(), 1, c.outline.M());
        ASSERT_EQ(count, static_cast<int>(c.expected.size()));
        for (int k = 0; k < count; ++k) EXPECT_EQ(out[k], c.expected[k]) << k;
    }
}

TEST(ScanlineCrossings, OddCountLeavesWhatWasWritten) {
    const ModelOutline open{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<float> out(4, Untouched);
    EXPECT_EQ(ScanlineCrossings(out.data(), 4, 5.0f, open.X.data(), open.Y.data(), 1, 4), 0);
    EXPECT_EQ(out[0], 10.0f);
    EXPECT_EQ(out[1], Untouched);
}

TEST(ScanlineCrossings, NeverWritesPastTheCapacity) {
    const ModelOutline comb{{7, 0}, {7, 10}, {2, 10}, {2, 0}, {9, 0}, {9, 10}, {4, 10}, {4, 0}, {7, 0}};
    std::vector<float> out(5, Untouched);
    // Four crossings do not fit in three: the row is answered as having none.
    EXPECT_EQ(ScanlineCrossings(out.data(), 3, 5.0f, comb.X.data(), comb.Y.data(), 1, 9), 0);
    EXPECT_EQ(out[3], Untouched);
    EXPECT_EQ(ScanlineCrossings(out.data(), 4, 5.0f, comb.X.data(), comb.Y.data(), 1, 9), 4);
    EXPECT_EQ(out[4], Untouched);
}

TEST(ScanlineCrossings, NoEdgeWritesNothing) {
    float out[2] = {Untouched, Untouched};
    EXPECT_EQ(ScanlineCrossings(out, 2, 5.0f, Square.X.data(), Square.Y.data(), 3, 3), 0);
    EXPECT_EQ(out[0], Untouched);
}

// The plain row scan: every crossing in edge order, then the exchange sort.
int PlainScanlineCrossings(float* out, int capacity, float y, const double* X, const double* Y, int first, int last) {
    int count = 0;
    for (int j = first; j < last; ++j) {
        if (Y[j] == Y[j + 1]) continue;
        const bool rising = Y[j] < Y[j + 1];
        const float lo = static_cast<float>(rising ? Y[j] : Y[j + 1]);
        const float hi = static_cast<float>(rising ? Y[j + 1] : Y[j]);
        if (!(lo < y && y <= hi)) continue;
        if (count >= capacity) return 0;
        out[count++] = static_cast<float>(X[j] + (X[j + 1] - X[j]) * (y - Y[j]) / (Y[j + 1] - Y[j]));
    }
    if (count % 2 != 0) return 0;
    for (int i = 0; i + 1 < count; ++i)
        for (int k = i; k < count; ++k)
            if (out[i] > out[k]) std::swap(out[i], out[k]);
    return count;
}

// Zigzag outlines of many teeth over a few x values, signed zeros and NaN among them, so that rows
// meet hundreds of crossings with many equal ones: the order of those must be the exchange sort's.
TEST(ScanlineCrossings, ManyCrossingsInARowComeInTheExchangeSortOrder) {
    const double xs[] = {-0.0, 0.0, 1.0, 2.0, -3.0, std::nan(""), 0.5};
    std::mt19937 random(20261219);
    for (int round = 0; round < 60; ++round) {
        const int teeth = 40 + static_cast<int>(random() % 400);
        std::vector<double> X{0.0}, Y{0.0};
        for (int v = 0; v < 2 * teeth; ++v) {
            X.push_back(random() % 3 == 0 ? xs[random() % std::size(xs)] : static_cast<double>(random() % 50) - 25.0);
            Y.push_back(v % 2 == 0 ? static_cast<double>(random() % 3) : 4.0 + static_cast<double>(random() % 3));
        }
        X.push_back(X[1]);
        Y.push_back(Y[1]);
        const int last = static_cast<int>(X.size()) - 1;
        for (float y : {0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}) {
            std::vector<float> fast(static_cast<size_t>(last), Untouched), plain(fast);
            const int count = ScanlineCrossings(fast.data(), last, y, X.data(), Y.data(), 1, last);
            ASSERT_EQ(count, PlainScanlineCrossings(plain.data(), last, y, X.data(), Y.data(), 1, last));
            ASSERT_EQ(std::memcmp(fast.data(), plain.data(), fast.size() * sizeof(float)), 0)
                << "round " << round << ", row " << y << ", " << count << " crossings";
        }
    }
}

TEST(RotateOffset, TurnsTheOffsetAboutTheOrigin) {
    double x = 0.0, y = 0.0;
    RotateOffset(3.0, 1.0, 1.0, 1.0, std::acos(-1.0) / 2.0, x, y);
    EXPECT_NEAR(x, 0.0, 1e-15);
    EXPECT_NEAR(y, 2.0, 1e-15);
    RotateOffset(3.0, 1.0, 1.0, 1.0, 0.0, x, y);
    EXPECT_EQ(x, 2.0);
    EXPECT_EQ(y, 0.0);
}

}  // namespace
}  // namespace norvax

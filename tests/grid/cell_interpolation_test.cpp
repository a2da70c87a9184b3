/*
 * Checks height interpolation on a small grid through three entry points: InterpolateCell and
 * interpolzPlusGen read a row-major block, interpolzPlusGenNet a column-major one. Both layouts
 * are filled from one table of heights, so a point of the main case table must give the same
 * answer in each. Later cases cover missing corners, cell and grid sizes that allow no cell, and
 * InterpolzInregolareNorvax, which places the point in a rotated frame first.
 */
#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "grid/cell_interpolation.h"
#include "grid/heights.h"
#include "norvaxlib2.h"

namespace norvax {
namespace {

// 3 x 3 grid, cell 10, origin (0, 0); rows 1..3 (north to south) hold 10 20 30 / 45 50 60 / 70 80 90.
constexpr int Stride = 4;
// Node (i, j) lies at x = (i - 1) * 10 and y = (3 - j) * 10, so 45, which is node (1, 2), sits at
// (0, 10).
const double RowsNorthToSouth[3][3] = {{10, 20, 30}, {45, 50, 60}, {70, 80, 90}};

std::vector<double> RowMajorBlock() {
    // Row 0 and column 0 belong to the block but not to the grid. Their filler lies below both
    // missing-corner thresholds tested further down, so it cannot pass for a height.
    std::vector<double> block(Stride * Stride, -999999.0);
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) block[j * Stride + i] = RowsNorthToSouth[j - 1][i - 1];
    return block;
}

std::vector<double> ColumnMajorBlock() {
    std::vector<double> block(Stride * Stride, -999999.0);
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) block[i * Stride + j] = RowsNorthToSouth[j - 1][i - 1];
    return block;
}

struct CellCase {
    const char* name;
    double x, y;
    double expected;
};

// The cell at the origin has corners 45 and 50 over 70 and 80, split by the diagonal from 70 to
// 50. Above it, (2, 6) gives 70 - 0.6 * 25 + 0.2 * 5 = 56; below it, (7, 2) gives 70 + 0.7 * 10 -
// 0.2 * 30 = 71. For the far western point x / cell is -65535.5, whose whole part has low 16 bits
// of 1, an index inside the grid.
const CellCase CellCases[] = {
    {"UpperTriangleOfLowerCell", 2, 6, 56.0},
    {"LowerTriangleOfLowerCell", 7, 2, 71.0},
    {"OnDiagonalOfUpperCellUsesUpperTriangle", 5, 15, 32.5},
    {"NodePositionOnWestEdge", 0, 10, 45.0},
    {"DiagonalAgreesFromBothTriangles", 5, 5, 60.0},
    {"EastOfLastColumn", 25, 5, NoDataHeight},
    {"NorthOfFirstRow", 5, 25, NoDataHeight},
    {"EasternEdgeNodeIsOutsideTheCells", 20, 0, NoDataHeight},
    {"WestOfOriginTruncatesIntoFirstColumn", -5, 5, 50.0},
    {"FarWestWhoseColumnWouldWrapInto16Bits", -10.0 * 65536 + 5, 5, NoDataHeight},
    {"FarSouthWhoseRowWouldWrapInto16Bits", 5, -10.0 * 65536 + 5, NoDataHeight},
};

TEST(CellInterpolation, AnswersOfTheThreeByThreeGrid) {
    const std::vector<double> rows = RowMajorBlock();
    const std::vector<double> columns = ColumnMajorBlock();
    for (const CellCase& c : CellCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InterpolateCell(c.x, c.y, rows.data(), 3, 3, 10.0, 0.0, 0.0, Stride), c.expected);
        EXPECT_EQ(interpolzPlusGen(c.x, c.y, rows.data(), 3, 3, 10, 0.0, 0.0, Stride), c.expected);
        EXPECT_EQ(interpolzPlusGenNet(c.x, c.y, columns.data(), 3, 3, 10, 0.0, 0.0, Stride), c.expected);
    }
}

TEST(CellInterpolation, ShiftedOriginGivesTheSameAnswers) {
    const std::vector<double> rows = RowMajorBlock();
    EXPECT_EQ(InterpolateCell(1002, -494, rows.data(), 3, 3, 10.0, 1000.0, -500.0, Stride), 56.0);
    EXPECT_EQ(interpolzPlusGen(1007, -498, rows.data(), 3, 3, 10, 1000.0, -500.0, Stride), 71.0);
}

TEST(CellInterpolation, MissingCornerThresholds) {
    struct Row {
        const char* name;
        double corner;
        bool missing;
    };
    const Row rows[] = {{"JustBelowIsMissing", -80000.5, true}, {"ExactlyAtCountsAsHeight", -80000.0, false}};
    // Each corner of the cell that holds (2, 6): nodes (1, 2), (2, 2), (1, 3), (2, 3).
    const int corners[4][2] = {{1, 2}, {2, 2}, {1, 3}, {2, 3}};
    for (const Row& row : rows) {
        for (const auto& corner : corners) {
            SCOPED_TRACE(row.name);
            std::vector<double> block = RowMajorBlock();
            // A corner is stored as column, row, so its second number takes the stride. Node (2,
            // 3) lies outside the triangle that holds (2, 6), yet its loss alone must void the
            // answer.
            block[corner[1] * Stride + corner[0]] = row.corner;
            const double z = InterpolateCell(2, 6, block.data(), 3, 3, 10.0, 0.0, 0.0, Stride);
            if (row.missing)
                EXPECT_EQ(z, NoDataHeight);
            else
                EXPECT_NE(z, NoDataHeight);
        }
    }
}

// The column-major form treats a corner below -234864 as missing and then answers OffGridHeight,
// not NoDataHeight.
TEST(CellInterpolation, NetMissingCornerAnswersOffGridHeight) {
    std::vector<double> block = ColumnMajorBlock();
    block[1 * Stride + 2] = -234864.5;  // node (1, 2)
    EXPECT_EQ(interpolzPlusGenNet(2, 6, block.data(), 3, 3, 10, 0.0, 0.0, Stride), OffGridHeight);
    block[1 * Stride + 2] = -234864.0;
    EXPECT_NE(interpolzPlusGenNet(2, 6, block.data(), 3, 3, 10, 0.0, 0.0, Stride), OffGridHeight);
    // A corner between the two thresholds is missing for the native form only.
    block[1 * Stride + 2] = -100000.0;
    EXPECT_NE(interpolzPlusGenNet(2, 6, block.data(), 3, 3, 10, 0.0, 0.0, Stride), OffGridHeight);
}

TEST(CellInterpolation, CellOfZeroOrLessAnswersNoData) {
    const std::vector<double> rows = RowMajorBlock();
    for (double cell : {0.0, -10.0}) {
        EXPECT_EQ(InterpolateCell(2, 6, rows.data(), 3, 3, cell, 0.0, 0.0, Stride), NoDataHeight);
        EXPECT_EQ(interpolzPlusGen(2, 6, rows.data(), 3, 3, static_cast<int>(cell), 0.0, 0.0, Stride),
                  NoDataHeight);
    }
}

TEST(CellInterpolation, SizesAtTheIntLimitsHaveNoCells) {
    const std::vector<double> rows = RowMajorBlock();
    const std::vector<double> columns = ColumnMajorBlock();
    // Smallest + 1 can lose 1 and still fit in an int, but not 2, so the third pair covers a bound
    // of nx - 2.
    constexpr int Smallest = std::numeric_limits<int>::min();
    // nx - 1 and ny - 2 would wrap to the largest int and let every column and row band pass.
    for (const auto& [nx, ny] : {std::pair{Smallest, 3}, std::pair{3, Smallest}, std::pair{Smallest + 1, 3}}) {
        SCOPED_TRACE(::testing::Message() << nx << " x " << ny);
        EXPECT_EQ(interpolzPlusGen(2, 6, rows.data(), nx, ny, 10, 0.0, 0.0, Stride), NoDataHeight);
        EXPECT_EQ(interpolzPlusGenNet(2, 6, columns.data(), nx, ny, 10, 0.0, 0.0, Stride), NoDataHeight);
        EXPECT_EQ(InterpolateCell(2, 6, rows.data(), nx, ny, 10.0, 0.0, 0.0, Stride), NoDataHeight);
    }
}

TEST(CellInterpolation, LargeWholeCellPlacesFarColumnsExactly) {
    // Five columns of heights 1..5 in both rows, cells of 2^30: column 4's west edge lies at
    // 3 * 2^30, past the int range, and a point half a cell east of it is at height 4.5.
    constexpr int Cell = 1 << 30;
    constexpr int Wide = 6;
    std::vector<double> rows(Wide * Wide, 0.0), columns(Wide * Wide, 0.0);
    for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 5; ++i) rows[j * Wide + i] = columns[i * Wide + j] = i;
    // Both products are doubles, as 3.5 * 2^30 does not fit in an int. The two rows hold equal
    // heights, so y has no influence, and x halfway between columns 4 and 5 gives 4.5.
    const double x = 3.5 * Cell, y = 0.25 * Cell;
    EXPECT_EQ(interpolzPlusGen(x, y, rows.data(), 5, 2, Cell, 0.0, 0.0, Wide), 4.5);
    EXPECT_EQ(interpolzPlusGenNet(x, y, columns.data(), 5, 2, Cell, 0.0, 0.0, Wide), 4.5);
}

TEST(RotatedGridInterpolation, FrameCases) {
    const std::vector<double> rows = RowMajorBlock();
    // In the frame, u runs from the origin along the axis (xa, ya) and v to its left: for the axis
    // (0, 1), point (-2, 6) has v = 0 * 6 - 1 * -2 = 2. The origin itself answers no data although
    // node (1, 3), height 70, lies there.
    auto at = [&](double x, double y, double xa, double ya) {
        return InterpolzInregolareNorvax(x, y, rows.data(), 3, 3, 10.0, 0.0, 0.0, 1, 2, 3, 4, xa, ya, Stride);
    };
    // Axis along +x: the frame is the grid's own.
    EXPECT_EQ(at(2, 6, 1, 0), 56.0);
    EXPECT_EQ(at(7, 2, 1, 0), 71.0);
    EXPECT_EQ(at(0, -5, 1, 0), NoDataHeight);  // v = -5
    EXPECT_EQ(at(0, 0, 1, 0), NoDataHeight);   // the origin itself
    // Axis along +y: (-2, 6) lies at u = 6, v = 2.
    EXPECT_DOUBLE_EQ(at(-2, 6, 0, 1), InterpolateCell(6, 2, rows.data(), 3, 3, 10.0, 0.0, 0.0, Stride));
    // Axis along -y: (5, -3) lies at u = 3, v = 5.
    EXPECT_DOUBLE_EQ(at(5, -3, 0, -1), InterpolateCell(3, 5, rows.data(), 3, 3, 10.0, 0.0, 0.0, Stride));
    // Beyond the cells but inside nx * cell: the cell interpolation answers no data.
    EXPECT_EQ(at(25, 5, 1, 0), NoDataHeight);
}

}  // namespace
}  // namespace norvax

#include <gtest/gtest.h>

#include <vector>

#include "grid/grid_model_api.h"
#include "grid/grid_state.h"
#include "grid/heights.h"
#include "norvaxlib2.h"

namespace norvax {
namespace {

// Marks the elements of a host array that an export must not touch.
constexpr double Untouched = -777.0;

class GridModelApi : public ::testing::Test {
protected:
    void SetUp() override { ResetGridState(); }
    void TearDown() override { ResetGridState(); }
};

TEST_F(GridModelApi, OpenSetReadAndCopyTheCurrentModel) {
    double* block = ApriDTM(3, 2, 5, 100.0, 200.0, 4);
    ASSERT_NE(block, nullptr);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(block[k], 0.0) << k;  // a new block starts at 0.0
    SettaDTM(3, 2, 7.5);
    EXPECT_EQ(LeggiDTM(3, 2), 7.5);
    EXPECT_EQ(block[11], 7.5);
    EXPECT_EQ(LeggiDTM(4, 2), OffGridHeight);
    EXPECT_EQ(LeggiDTM(0, 1), OffGridHeight);
    EXPECT_EQ(LeggiDTM(1, 3), OffGridHeight);
    // Node numbers keep their low 16 bits.
    SettaDTM(65536 + 1, 1, 4.25);
    EXPECT_EQ(LeggiDTM(1, 65536 + 1), 4.25);

    std::vector<double> copy(17, Untouched);
    PrendiDTM(copy.data());
    for (int k = 0; k < 16; ++k) EXPECT_EQ(copy[k], k == 11 ? 7.5 : k == 5 ? 4.25 : 0.0) << k;
    EXPECT_EQ(copy[16], Untouched);
}

TEST_F(GridModelApi, SetOutsideTheBlockWritesNothing) {
    double* block = ApriDTM(3, 2, 5, 0.0, 0.0, 4);
    ASSERT_NE(block, nullptr);
    // Element 16 is one past the 4 x 4 block, -1 one before it; AddressSanitizer sees any stray write.
    SettaDTM(0, 4, 9.0);
    SettaDTM(-1, 0, 9.0);
    SettaDTM(3, 32767, 9.0);
    std::vector<double> copy(16, Untouched);
    PrendiDTM(copy.data());
    EXPECT_EQ(copy, std::vector<double>(16, 0.0));
    // Row 0 and column 0 are inside the block: written, though they belong to no node.
    SettaDTM(0, 0, 2.0);
    EXPECT_EQ(block[0], 2.0);
    EXPECT_EQ(LeggiDTM(0, 0), OffGridHeight);
}

TEST_F(GridModelApi, EarlierBlocksStayValidAfterReplaceAndClose) {
    double* first = ApriDTM(2, 2, 1, 0.0, 0.0, 3);
    ASSERT_NE(first, nullptr);
    SettaDTM(1, 1, 11.0);
    double* second = ApriDTM(3, 3, 1, 0.0, 0.0, 4);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(LeggiDTM(1, 1), 0.0);  // the second model
    EXPECT_EQ(LeggiDTM(3, 3), 0.0);
    // The host still writes and reads through the first address.
    EXPECT_EQ(first[4], 11.0);
    first[8] = 22.0;
    EXPECT_EQ(first[8], 22.0);

    SettaDTM(3, 3, 33.0);
    ChiudiIlDTM();
    EXPECT_EQ(second[15], 33.0);  // the record went, the block did not
    second[15] = 34.0;
    EXPECT_EQ(SharedGridState().CurrentDtm, nullptr);
    EXPECT_EQ(SharedGridState().retiredBlocks.size(), 2u);
}

TEST_F(GridModelApi, WithoutACurrentModelNothingIsReadOrWritten) {
    const auto checkNoModel = [] {
        EXPECT_EQ(LeggiDTM(1, 1), OffGridHeight);
        EXPECT_EQ(InterpolaDTM(0.5, 0.5), OffGridHeight);
        SettaDTM(1, 1, 5.0);
        std::vector<double> copy(4, Untouched);
        PrendiDTM(copy.data());
        EXPECT_EQ(copy, std::vector<double>(4, Untouched));
        ChiudiIlDTM();
    };
    {
        SCOPED_TRACE("never opened");
        checkNoModel();
    }
    {
        SCOPED_TRACE("closed");
        ASSERT_NE(ApriDTM(2, 2, 1, 0.0, 0.0, 3), nullptr);
        ChiudiIlDTM();
        checkNoModel();
    }
    {
        SCOPED_TRACE("geometry without a block");
        EXPECT_EQ(ApriDTM(3, 3, 1, 0.0, 0.0, 3), nullptr);  // stride below nx + 1
        ASSERT_NE(SharedGridState().CurrentDtm, nullptr);
        checkNoModel();
        EXPECT_EQ(SharedGridState().CurrentDtm, nullptr);  // ChiudiIlDTM released the record
    }
}

TEST_F(GridModelApi, InterpolationOnTheCurrentModel) {
    // 3 x 3 grid, step 10, origin (0, 0); rows 1..3 (north to south) hold 10 20 30 / 45 50 60 / 70 80 90.
    double* block = ApriDTM(3, 3, 10, 0.0, 0.0, 4);
    ASSERT_NE(block, nullptr);
    const double rows[3][3] = {{10, 20, 30}, {45, 50, 60}, {70, 80, 90}};
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) SettaDTM(i, j, rows[j - 1][i - 1]);
    EXPECT_EQ(InterpolaDTM(2.0, 6.0), 56.0);
    EXPECT_EQ(InterpolaDTM(7.0, 2.0), 71.0);
    EXPECT_EQ(InterpolaDTM(30.0, 30.0), NoDataHeight);  // (x1, y1): inside the box, outside the cells
    EXPECT_EQ(InterpolaDTM(31.0, 0.0), OffGridHeight);  // (x1 + 1, y0)
    EXPECT_EQ(InterpolaDTM(0.0, -0.5), OffGridHeight);
    SettaDTM(1, 3, -80000.5);
    EXPECT_EQ(InterpolaDTM(2.0, 6.0), NoDataHeight);
}

TEST_F(GridModelApi, CompactModelHasStrideColumnsPlusOneAndRowsPlusOneRows) {
    double* block = OpenCompactDtm(3, 2, 5, 10.0, 20.0);
    ASSERT_NE(block, nullptr);
    const DtmGrid& grid = *SharedGridState().CurrentDtm;
    EXPECT_EQ(grid.Stride(), 4);
    EXPECT_EQ(grid.BlockSize(), 12u);
    SettaDTM(3, 2, 6.5);
    EXPECT_EQ(block[11], 6.5);
    EXPECT_EQ(LeggiDTM(3, 2), 6.5);
    // The copy is the whole block of 4 x 3 heights, not 4 x 4.
    std::vector<double> copy(16, Untouched);
    PrendiDTM(copy.data());
    for (int k = 0; k < 16; ++k) EXPECT_EQ(copy[k], k == 11 ? 6.5 : k < 12 ? 0.0 : Untouched) << k;
}

TEST_F(GridModelApi, NetModelIsOneShot) {
    constexpr int stride = 5, nx = 3, ny = 2;
    std::vector<double> columnMajor(stride * stride);
    for (int k = 0; k < stride * stride; ++k) columnMajor[k] = 1000.0 + k;
    SetDTM_Net(100.0, 200.0, columnMajor.data(), nx, ny, 2, stride);
    ASSERT_NE(SharedGridState().NetDtm, nullptr);
    EXPECT_EQ(SharedGridState().NetDtm->GetNode(3, 2), columnMajor[3 * stride + 2]);
    EXPECT_EQ(LeggiDTM(3, 2), OffGridHeight);  // the current model is another one

    std::vector<double> back(stride * stride, Untouched);
    GetDTM_Net(back.data());
    for (int i = 0; i < stride; ++i)
        for (int j = 0; j < stride; ++j)
            EXPECT_EQ(back[i * stride + j], (i <= nx && j <= ny) ? columnMajor[i * stride + j] : Untouched)
                << i << "," << j;
    EXPECT_EQ(SharedGridState().NetDtm, nullptr);

    std::vector<double> again(stride * stride, Untouched);
    GetDTM_Net(again.data());
    EXPECT_EQ(again, std::vector<double>(stride * stride, Untouched));
}

TEST_F(GridModelApi, SetNetReplacesTheEarlierNetModel) {
    std::vector<double> first(16, 1.0), second(16, 2.0);
    SetDTM_Net(0.0, 0.0, first.data(), 3, 3, 1, 4);
    SetDTM_Net(0.0, 0.0, second.data(), 2, 2, 1, 4);
    std::vector<double> back(16, Untouched);
    GetDTM_Net(back.data());
    EXPECT_EQ(back[1 * 4 + 2], 2.0);
    EXPECT_EQ(back[3 * 4 + 3], Untouched);  // outside the second model's 2 x 2 nodes
    // Without an array to write into, the model is kept for a later call.
    SetDTM_Net(0.0, 0.0, first.data(), 3, 3, 1, 4);
    GetDTM_Net(nullptr);
    ASSERT_NE(SharedGridState().NetDtm, nullptr);
    GetDTM_Net(back.data());
    EXPECT_EQ(back[3 * 4 + 3], 1.0);
}

TEST_F(GridModelApi, PuntatoreDReturnsItsArgument) {
    double host[3] = {};
    EXPECT_EQ(PuntatoreD(host), static_cast<void*>(host));
    EXPECT_EQ(PuntatoreD(nullptr), nullptr);
}

TEST_F(GridModelApi, LoadAndDropGridChangesNothing) {
    ASSERT_NE(ApriDTM(2, 2, 1, 0.0, 0.0, 3), nullptr);
    SettaDTM(2, 2, 8.0);
    const std::vector<double> other(9, 3.0);
    EXPECT_EQ(LoadAndDropGrid(other.data(), 1, 2, 2, 3), 0);
    EXPECT_EQ(LoadAndDropGrid(nullptr, 1, 2, 2, 3), 0);
    EXPECT_EQ(LeggiDTM(2, 2), 8.0);
    EXPECT_EQ(LeggiDTM(1, 1), 0.0);
    EXPECT_EQ(SharedGridState().NetDtm, nullptr);
}

// The nine values of a block, row by row from the top left.
enum Position { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

struct FlatCase {
    const char* name;
    int a;
    int raised;  // position raised by `by` above a flat block of 100s, -1 for none
    float by;
    int expected;
};

const FlatCase FlatCases[] = {
    {"EqualValuesWithoutTolerance", 0, -1, 0.0f, 1},
    {"EqualValuesWithTolerance", 7, -1, 0.0f, 1},
    {"NegativeToleranceFailsEvenEqualValues", -1, -1, 0.0f, 0},
    {"CentreRaisedByTheTolerance", 5, Centre, 1.0f, 1},
    {"CentreRaisedAboveTheTolerance", 5, Centre, 1.25f, 0},
    {"TopRaised", 5, Top, 1.25f, 0},
    {"LeftRaised", 5, Left, 1.25f, 0},
    {"RightRaised", 5, Right, 1.25f, 0},
    {"BottomRaised", 5, Bottom, 1.25f, 0},
    // A corner moves the midpoint of its lines by half as much.
    {"CornerRaisedByTwiceTheTolerance", 5, TopRight, 2.0f, 1},
    {"CornerRaisedAboveTwiceTheTolerance", 5, BottomLeft, 2.5f, 0},
};

TEST(IsBlockFlat, MiddleValuesWithinTheToleranceOfTheirLines) {
    for (const FlatCase& c : FlatCases) {
        SCOPED_TRACE(c.name);
        float block[9];
        for (float& value : block) value = 100.0f;
        if (c.raised >= 0) block[c.raised] += c.by;
        EXPECT_EQ(IsBlockFlat(block, c.a), c.expected);
    }
}

TEST(IsBlockFlat, ATiltedPlaneIsFlat) {
    // z = 3 * column - 2 * row: every line through the block is straight.
    float block[9];
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) block[row * 3 + column] = 3.0f * column - 2.0f * row;
    EXPECT_EQ(IsBlockFlat(block, 0), 1);
    block[Centre] += 0.5f;
    EXPECT_EQ(IsBlockFlat(block, 0), 0);
}

TEST(IsBlockFlat, AnyMissingValueAnswersMinusOne) {
    for (int position = 0; position < 9; ++position) {
        SCOPED_TRACE(position);
        float block[9];
        for (float& value : block) value = 100.0f;
        block[position] = -80000.5f;
        EXPECT_EQ(IsBlockFlat(block, 1000000), -1);
        block[position] = -80000.0f;  // counts as a height: the block is just not flat
        EXPECT_EQ(IsBlockFlat(block, 5), 0);
    }
}

}  // namespace
}  // namespace norvax

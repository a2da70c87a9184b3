/*
 * Exercises DtmGrid, which holds a block of heights addressed by 1-based column and row, row 1
 * being the northernmost. Heights enter through Fill, FillTransposed or SetNode and are read back
 * by node, by ground position or as whole blocks. ToVertices turns them into points, BuildStrips
 * links those points into index runs around missing nodes, and WriteBackZ returns edited ground
 * points to the nodes. Model-space conversion and BuildCurtains centre on the height range, so
 * their cases call UpdateZRange beforehand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "grid/dtm_grid.h"

namespace norvax {
namespace {

// Block of stride x stride heights with node (i, j) = 100 + 10 * j + i, row 0 and column 0 at -1.
std::vector<double> NumberedBlock(int nx, int ny, int stride) {
    std::vector<double> block(static_cast<size_t>(stride) * stride, -1.0);
    for (int j = 1; j <= ny; ++j)
        for (int i = 1; i <= nx; ++i) block[j * stride + i] = 100.0 + 10.0 * j + i;
    return block;
}

TEST(DtmGrid, NewRecordHasNoBlockAndAnswersOffGrid) {
    DtmGrid grid;
    EXPECT_EQ(grid.Heights(), nullptr);
    EXPECT_EQ(grid.modelScale, 10.0f);
    EXPECT_EQ(grid.GetNode(1, 1), OffGridHeight);
    EXPECT_EQ(grid.HeightAt(0.0, 0.0), OffGridHeight);
    grid.SetNode(1, 1, 5.0);  // no block: nothing to write into
    EXPECT_EQ(grid.GetNode(1, 1), OffGridHeight);
}

TEST(DtmGrid, FillCopiesTheWholeBlockAndSetsTheFarCorner) {
    const std::vector<double> src = NumberedBlock(4, 3, 5);
    DtmGrid grid;
    grid.Fill(src.data(), 4, 3, 2, 100.0, 200.0, 5);
    // The far corner is x0 + nx * step = 100 + 4 * 2, one step past the last node at 106.
    EXPECT_EQ(grid.X1(), 108.0);
    EXPECT_EQ(grid.Y1(), 206.0);
    EXPECT_EQ(grid.GetNode(4, 3), 134.0);
    std::vector<double> out(25, 0.0);
    grid.CopyOut(out.data());
    EXPECT_EQ(out, src);
    // Outside 1..nx, 1..ny node reads answer OffGridHeight even where the block has elements.
    EXPECT_EQ(grid.GetNode(0, 1), OffGridHeight);
    // Element 1 * 5 + 5 = 10 exists, but it is column 0 of row 2.
    EXPECT_EQ(grid.GetNode(5, 1), OffGridHeight);
    EXPECT_EQ(grid.GetNode(1, 4), OffGridHeight);
}

TEST(DtmGrid, TransposedCopiesTouchOnlyRowsAndColumnsUpToTheSizes) {
    const int stride = 6, nx = 3, ny = 2;
    std::vector<double> columnMajor(stride * stride);
    for (int k = 0; k < stride * stride; ++k) columnMajor[k] = k;
    DtmGrid grid;
    grid.FillTransposed(columnMajor.data(), nx, ny, 1, 0.0, 0.0, stride);
    EXPECT_EQ(grid.GetNode(3, 2), 3 * stride + 2);
    std::vector<double> back(stride * stride, -7.0);
    // Row 0 and column 0 are copied too, but whatever lies past nx or ny keeps the -7 set above.
    grid.CopyOutTransposed(back.data());
    for (int i = 0; i < stride; ++i)
        for (int j = 0; j < stride; ++j)
            EXPECT_EQ(back[i * stride + j], (i <= nx && j <= ny) ? columnMajor[i * stride + j] : -7.0);
}

TEST(DtmGrid, SizesOutsideTheBlockLeaveNoBlock) {
    struct Row {
        const char* name;
        int nx, ny, step, stride;
    };
    // A stride must be at least one more than both sizes, as row 0 and column 0 take room: with
    // stride 4, node (4, 1) would land on element 8, which is column 0 of row 2. As 16-bit values,
    // 40000 becomes -25536 and 33000 becomes -32536.
    const Row rows[] = {
        {"ZeroColumns", 0, 3, 1, 5},          {"NegativeRows", 3, -2, 1, 5},
        {"ZeroStep", 3, 3, 0, 5},             {"StrideBelowColumnsPlusOne", 4, 2, 1, 4},
        {"StrideBelowRowsPlusOne", 2, 4, 1, 4}, {"StrideWrapsNegative", 3, 3, 1, 40000},
        {"ColumnsWrapNegative", 33000, 3, 1, 5},
    };
    // Sixty-four elements are far fewer than a stride of 40000 asks for, so Fill has to refuse
    // before it copies.
    const std::vector<double> src(64, 1.0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DtmGrid grid;
        grid.Fill(src.data(), row.nx, row.ny, row.step, 0.0, 0.0, row.stride);
        EXPECT_EQ(grid.Heights(), nullptr);
        EXPECT_EQ(grid.GetNode(1, 1), OffGridHeight);
        EXPECT_EQ(grid.Allocate(row.nx, row.ny, row.step, 0.0, 0.0, row.stride), nullptr);
        int count = -1;
        EXPECT_EQ(grid.ToVertices(&count, 10.0f), nullptr);
        EXPECT_EQ(count, 0);
    }
}

TEST(DtmGrid, SizesThatDoNotFit16BitsGiveNoGeometryAndNoBlock) {
    DtmGrid grid;
    // Their low 16 bits would describe a 3 x 2 grid of stride 4.
    EXPECT_EQ(grid.Allocate(65536 + 3, 65536 + 2, 65536 + 5, 0.0, 0.0, 65536 + 4), nullptr);
    EXPECT_EQ(grid.Nx(), 0);
    EXPECT_EQ(grid.Ny(), 0);
    EXPECT_EQ(grid.Step(), 0);
    EXPECT_EQ(grid.Stride(), 0);
    EXPECT_EQ(grid.X1(), 0.0);
    EXPECT_EQ(grid.BlockSize(), 0u);
    ASSERT_NE(grid.Allocate(3, 2, 5, 0.0, 0.0, 4), nullptr);
    EXPECT_EQ(grid.X1(), 15.0);
    EXPECT_EQ(grid.BlockSize(), 16u);
    // AllocateRows makes room for rows 0 to ny only, so the block is (2 + 1) * 4 = 12 elements
    // instead of 4 * 4.
    const double* rows = grid.AllocateRows(3, 2, 5, 0.0, 0.0, 4);
    EXPECT_EQ(rows, grid.Heights());
    EXPECT_EQ(grid.BlockSize(), 12u);
}

TEST(DtmGrid, SetNodeOutsideTheBlockWritesNothing) {
    DtmGrid grid;
    double* block = grid.Allocate(3, 3, 1, 0.0, 0.0, 4);
    ASSERT_NE(block, nullptr);
    grid.SetNode(3, 3, 7.0);
    EXPECT_EQ(block[15], 7.0);
    grid.SetNode(0, 4, 9.0);   // element 16: one past the block
    grid.SetNode(-1, 0, 9.0);  // element -1
    for (int k = 0; k < 15; ++k) EXPECT_EQ(block[k], 0.0);
    // Inside the block but not a node: written, as the record has no range test of its own.
    grid.SetNode(0, 0, 2.0);
    EXPECT_EQ(block[0], 2.0);
}

TEST(DtmGrid, FarCornerIsInsideTheBoxButOutsideTheCells) {
    const std::vector<double> src = NumberedBlock(3, 3, 4);
    DtmGrid grid;
    // Three nodes at step 10 end at 20 while the box reaches 30. Between the two a point is inside
    // the box without a cell, hence NoDataHeight; outside the box the answer is OffGridHeight.
    grid.Fill(src.data(), 3, 3, 10, 0.0, 0.0, 4);
    EXPECT_TRUE(grid.Contains(grid.X1(), grid.Y1()));
    EXPECT_EQ(grid.HeightAt(grid.X1(), grid.Y1()), NoDataHeight);
    EXPECT_EQ(grid.HeightAt(grid.X1() + 1.0, 0.0), OffGridHeight);
    EXPECT_EQ(grid.HeightAt(0.0, -0.5), OffGridHeight);
    // Node (1, 3) lies at the origin.
    EXPECT_EQ(grid.HeightAt(0.0, 0.0), 131.0);
}

TEST(DtmGrid, GridWithoutDataKeepsStartingRangeAndGivesNoStrips) {
    std::vector<double> src(16, -8000.0);
    DtmGrid grid;
    grid.Fill(src.data(), 3, 3, 1, 0.0, 0.0, 4);
    double zMin = 0, zMax = 0;
    // With no node to narrow it, the range stays inverted: its minimum is far above its maximum.
    grid.GetZRange(&zMin, &zMax);
    EXPECT_EQ(zMin, 99999999.0);
    EXPECT_EQ(zMax, -23486400.0);
    int count = -1;
    // A scale of 0 asks for ground points, which leave out missing nodes. A positive scale gives
    // model points, one per node, so that vertex numbers still match nodes; the missing ones carry
    // a marker height.
    auto ground = grid.ToVertices(&count, 0.0f);
    EXPECT_EQ(count, 0);
    auto model = grid.ToVertices(&count, 10.0f);
    ASSERT_EQ(count, 9);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(model[k].y, -23486400.0f);
    int streamCount = -1;
    auto stream = grid.BuildStrips(&streamCount, model.get());
    EXPECT_EQ(streamCount, 0);
    EXPECT_EQ(stream[1], 0);
}

TEST(DtmGrid, GroundPointsRoundTripThroughSinglePrecision) {
    const int stride = 4;
    std::vector<double> src(16, 0.0);
    src[1 * stride + 1] = 123.456789012345;
    src[1 * stride + 2] = -8000.0;  // exactly -8000 has no data
    src[1 * stride + 3] = -7999.9;
    src[2 * stride + 1] = 1.0 / 3.0;
    src[2 * stride + 2] = 98765.4321;
    src[2 * stride + 3] = -8500.0;
    DtmGrid grid;
    grid.Fill(src.data(), 3, 2, 5, 10.0, 20.0, stride);
    std::vector<Vec3f> points(7);
    int count = 0;
    grid.ToVerticesInto(points.data(), &count, 0.0f);
    // Missing nodes take no place: the points are nodes (1, 1), (3, 1), (1, 2) and (2, 2).
    // WriteBackZ must walk the nodes in the same order and move to the next point only at a node
    // with data, or heights would land on the wrong nodes.
    ASSERT_EQ(count, 4);
    // Row 1 is the northern row at y0 + (ny - 1) * step.
    EXPECT_EQ(points[1].x, 10.0f);
    EXPECT_EQ(points[1].y, 25.0f);
    EXPECT_EQ(points[2].x, 20.0f);
    EXPECT_EQ(points[3].y, 20.0f);
    grid.WriteBackZ(points.data());
    EXPECT_EQ(grid.GetNode(1, 1), static_cast<double>(static_cast<float>(123.456789012345)));
    EXPECT_EQ(grid.GetNode(2, 1), -8000.0);
    EXPECT_EQ(grid.GetNode(3, 1), static_cast<double>(-7999.9f));
    EXPECT_EQ(grid.GetNode(1, 2), static_cast<double>(1.0f / 3.0f));
    EXPECT_EQ(grid.GetNode(2, 2), static_cast<double>(98765.4321f));
    EXPECT_EQ(grid.GetNode(3, 2), -8500.0);
}

TEST(DtmGrid, WriteBackTestsEachNodeBeforeOverwritingIt) {
    std::vector<double> src(16, 1.0);
    DtmGrid grid;
    grid.Fill(src.data(), 3, 3, 1, 0.0, 0.0, 4);
    std::vector<Vec3f> points(10);
    int count = 0;
    grid.ToVerticesInto(points.data(), &count, 0.0f);
    ASSERT_EQ(count, 9);
    // The data test must look at the old height, 1. Judged by the new one, this node would seem to
    // have had no point, and the nodes after it could take the wrong ones.
    points[2].z = -9000.0f;  // node (2, 1) loses its data; the others still take their points
    for (int k = 1; k <= 9; ++k)
        if (k != 2) points[k].z = static_cast<float>(k);
    grid.WriteBackZ(points.data());
    EXPECT_EQ(grid.GetNode(2, 1), -9000.0);
    EXPECT_EQ(grid.GetNode(3, 1), 3.0);
    EXPECT_EQ(grid.GetNode(3, 3), 9.0);
}

TEST(DtmGrid, FourByThreeStripStreamStepsAroundTheMissingNode) {
    const int stride = 5;
    std::vector<double> src(stride * stride, 0.0);
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 4; ++i) src[j * stride + i] = i + j;
    src[2 * stride + 2] = -9999.0;
    DtmGrid grid;
    grid.Fill(src.data(), 4, 3, 10, 0.0, 0.0, stride);  // heights span less than the plan
    int count = 0;
    auto vertices = grid.ToVertices(&count, 10.0f);
    ASSERT_EQ(count, 12);
    EXPECT_EQ(vertices[6].y, -23486400.0f);
    int streamCount = 0;
    auto stream = grid.BuildStrips(&streamCount, vertices.get());
    // Each run is a length followed by that many vertex numbers, upper row and lower row in turn,
    // and a 0 ends the stream. Vertex 6 is missing, so the first pair of rows gives 1 5, then 3 7
    // 4 8. The count of 16 covers lengths and vertices but not the final 0.
    const std::vector<int> expected = {2, 1, 5, 4, 3, 7, 4, 8, 2, 5, 9, 4, 7, 11, 8, 12, 0};
    EXPECT_EQ(streamCount, 16);
    EXPECT_EQ(std::vector<int>(stream.get() + 1, stream.get() + 18), expected);
}

TEST(DtmGrid, ModelSpaceCentresAndScalesOnTheLargestExtent) {
    // 3 x 2 grid, step 10: x extent 30, y extent 20, heights 0..60 so the height range rules.
    const int stride = 4;
    std::vector<double> src(16, 30.0);
    src[1 * stride + 1] = 60.0;
    src[2 * stride + 3] = 0.0;
    DtmGrid grid;
    grid.Fill(src.data(), 3, 2, 10, 100.0, 200.0, stride);
    int count = 0;
    auto v = grid.ToVertices(&count, 10.0f);
    ASSERT_EQ(count, 6);
    const float d = 10.0f / 60.0f;
    // Column 1 at x0, the centre at 115; row 1 at y1 - step = 210, the centre at 210 (y1 = 220).
    EXPECT_EQ(v[1].x, static_cast<float>(d * (100.0 - 115.0f)));
    EXPECT_EQ(v[2].x, v[1].x + 10 * d);
    EXPECT_EQ(v[1].y, d * (60.0f - 30.0f));
    EXPECT_EQ(v[6].y, d * (0.0f - 30.0f));
    EXPECT_EQ(v[1].z, -static_cast<float>(d * (220.0 - 10 - 210.0f)));
    EXPECT_EQ(v[4].z, -(static_cast<float>(d * (220.0 - 10 - 210.0f)) - 10 * d));
    // The lowest node sits at -5 exactly and fails the strict strip test.
    EXPECT_EQ(v[6].y, -5.0f);
    int streamCount = 0;
    auto stream = grid.BuildStrips(&streamCount, v.get());
    // Vertex 6 fails the test, so the strip stops after column 2 with 1 4 2 5.
    EXPECT_EQ(std::vector<int>(stream.get() + 1, stream.get() + streamCount + 2),
              (std::vector<int>{4, 1, 4, 2, 5, 0}));
}

TEST(DtmGrid, ModelSpaceOfOtherPoints) {
    const int stride = 4;
    std::vector<double> src(16, 5.0);
    DtmGrid grid;
    grid.Fill(src.data(), 3, 3, 10, 0.0, 0.0, stride);
    Vec3f points[2] = {{0, 0, 0}, {1.0f, 2.0f, 3.0f}};
    // Scale 0 only swaps y and z and leaves modelScale alone.
    grid.ToModelSpace(points, 1, 0.0f);
    EXPECT_EQ(points[1].x, 1.0f);
    EXPECT_EQ(points[1].y, 3.0f);
    EXPECT_EQ(points[1].z, 2.0f);
    EXPECT_EQ(grid.modelScale, 10.0f);

    grid.UpdateZRange();
    Vec3f moved[2] = {{0, 0, 0}, {15.0f, 15.0f, 5.0f}};  // the box centre at the mean height
    // A scale other than 0 is stored, and ToModelSpaceStored below then works with that 4.
    grid.ToModelSpace(moved, 1, 4.0f);
    EXPECT_EQ(grid.modelScale, 4.0f);
    EXPECT_EQ(moved[1].x, 0.0f);
    EXPECT_EQ(moved[1].y, 0.0f);
    EXPECT_EQ(moved[1].z, 0.0f);
    Vec3f corner[2] = {{0, 0, 0}, {30.0f, 30.0f, 5.0f}};
    grid.ToModelSpaceStored(corner, 1);
    EXPECT_EQ(corner[1].x, 2.0f);  // 4 / 30 * 15
    EXPECT_EQ(corner[1].z, 2.0f);  // not negated, unlike the node points
}

TEST(DtmGrid, CurtainsRiseFromTheTerrainByTheirOffset) {
    const int stride = 4;
    std::vector<double> src(16, 7.0);
    DtmGrid grid;
    grid.Fill(src.data(), 3, 3, 10, 0.0, 0.0, stride);
    grid.UpdateZRange();
    // The points of the curtains follow each other from element 1: two for the first curtain, one
    // for the second.
    const double X[] = {0, 5, 12, 1};
    const double Y[] = {0, 5, 12, 1};
    const int counts[] = {0, 2, 1};
    const double offsets[] = {0, 3.0, 6.0};
    Vec3f vertices[8] = {};
    int indices[8] = {};
    int vertexCount = 0, indexCount = 0;
    BuildCurtains(grid, X, Y, counts, offsets, 2, &vertexCount, vertices, indices, &indexCount);
    EXPECT_EQ(vertexCount, 6);
    EXPECT_EQ(indexCount, 8);
    // Each point gives a foot and a top vertex, and each run is a length and its vertices. Unlike
    // the strip stream, this one starts at element 0 and has no closing 0.
    EXPECT_EQ((std::vector<int>(indices, indices + 8)), (std::vector<int>{4, 1, 2, 3, 4, 2, 5, 6}));
    const float factor = 10.0f / 30.0f;
    EXPECT_EQ(vertices[1].x, static_cast<float>(factor * (5.0 - 15.0f)));
    EXPECT_EQ(vertices[1].y, 0.0f);  // flat terrain at the centre height
    // The offset is added in model units: it stays 3 and is not multiplied by the factor 10 / 30.
    EXPECT_EQ(vertices[2].y, 3.0f);
    EXPECT_EQ(vertices[5].y, 0.0f);
    EXPECT_EQ(vertices[6].y, 6.0f);
}

}  // namespace
}  // namespace norvax

/*
 * Checks the conversion of a host record into the modeller's own record, the keyword comparison,
 * the plane height function and the exported entry point that takes the host record. The
 * conversion is tested alone first, then through the entry point, which receives 1-based point and
 * outline arrays together with the record. Where the record's end matters it lives in a heap block
 * of exactly 234 bytes, so the tests fill it field by field or by that byte count. Expected
 * heights are compared exactly, so a change in rounding fails here too.
 */
#include "earthwork/model_params.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "modeller_fixture.h"
#include "norvaxlib2.h"

namespace norvax {
namespace {

using testing::PointList;
using testing::SetText;

// A .NET record that ends where the host's does, at byte 233: reading one byte more is caught by
// the address sanitizer.
struct HostNetRecord {
    void* block = std::malloc(234);
    ~HostNetRecord() { std::free(block); }
    ModelParamsNet& Record() const { return *static_cast<ModelParamsNet*>(block); }
};

// Gives each number a value of its own, 1.5 up to 15.5 and 11 to 13 for the grid sizes, so that
// two fields swapped in the conversion show up. All are exact in binary, which lets the test
// compare with EXPECT_EQ.
void FillNumbers(ModelParamsNet& net) {
    net.reserved = 77;
    net.reliefNx = 11;
    net.reliefNy = 12;
    net.reliefStride = 13;
    // The order must match the list read back in CopiesEveryFieldAndThirtyByteTexts, since value k
    // is checked by position.
    double* numbers[] = {&net.angle1,  &net.angle2,  &net.level,   &net.bottom,  &net.innerOffset,
                         &net.planeX1, &net.planeX2, &net.planeX3, &net.planeY1, &net.planeY2,
                         &net.planeY3, &net.planeZ1, &net.planeZ2, &net.planeZ3, &net.reach};
    for (int k = 0; k < 15; ++k) *numbers[k] = 1.5 + k;
}

TEST(ModelParamsFromNet, CopiesEveryFieldAndThirtyByteTexts) {
    HostNetRecord host;
    ModelParamsNet& net = host.Record();
    FillNumbers(net);
    static const double relief[1] = {0.0};
    net.reliefHeights = relief;
    // All 30 characters are filled, leaving no terminator; a copy that stopped at a NUL would run
    // past the field.
    std::memset(net.name2, 'b', 30);
    std::memset(net.keyword, 'k', 30);
    std::memset(net.name, 'n', 30);

    ModelParams out;
    // The pattern marks bytes the conversion does not write: a forgotten field would read as 0xAB
    // bytes instead of its expected value.
    std::memset(&out, 0xAB, sizeof out);
    ModelParamsFromNet(net, out);

    EXPECT_EQ(out.reliefNx, 11);
    EXPECT_EQ(out.reliefNy, 12);
    EXPECT_EQ(out.reliefStride, 13);
    const double got[] = {out.angle1,  out.angle2,  out.level,   out.bottom,  out.innerOffset,
                          out.planeX1, out.planeX2, out.planeX3, out.planeY1, out.planeY2,
                          out.planeY3, out.planeZ1, out.planeZ2, out.planeZ3, out.reach};
    for (int k = 0; k < 15; ++k) EXPECT_EQ(got[k], 1.5 + k) << "number " << k;
    EXPECT_EQ(out.reliefHeights, relief);
    // The length is given because the text has no NUL to end it.
    EXPECT_EQ(std::string(out.name, 30), std::string(30, 'n'));
    EXPECT_EQ(std::string(out.keyword, 30), std::string(30, 'k'));
    EXPECT_EQ(std::string(out.name2, 30), std::string(30, 'b'));
    // The two padding bytes behind name2 keep what the record held.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&out);
    EXPECT_EQ(bytes[230], 0xAB);
    EXPECT_EQ(bytes[231], 0xAB);
}

// One comparison of at most n characters; differs is 0 for equal and 1 for different, compared as
// an exact int.
struct DiffersCase {
    const char* text;
    const char* literal;
    int n;
    int differs;
};

TEST(KeywordDiffers, ComparesTheFirstNCharacters) {
    // In "riempimentX" the X is character 11, so n = 10 does not see it and n = 11 does. "scav"
    // differs at n = 5 because its terminator meets the 'o'.
    const DiffersCase cases[] = {
        {"scavo", "scavo", 5, 0},
        {"scavo obbliquo", "scavo", 5, 0},
        {"scav", "scavo", 5, 1},
        {"Scavo", "scavo", 5, 1},
        // Both texts end together before n: equal.
        {"lago", "lago", 10, 0},
        {"riempimentX", "riempimento", 10, 0},
        {"riempimentX", "riempimento", 11, 1},
    };
    for (const DiffersCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(KeywordDiffers(c.text, c.literal, c.n), c.differs);
    }
}

TEST(ModellatoreVekOptVertici2Net, HostRecordKeepsItsLevelWhileTheDepthIsUnlimited) {
    HostNetRecord host;
    ModelParamsNet& net = host.Record();
    std::memset(&net, 0, 234);
    SetText(net.keyword, "scavo parallelo interno");
    net.angle1 = 45;
    net.level = 0.0;
    testing::ModelOutline outline = testing::Square(10);
    // At (5, 5) the walls from the four corners reach 10 - 7.0710678 t; with a depth of 0 the
    // point would stay at 20.
    PointList points{{5, 5, 20}};
    // Data() points at the unused record 0, so a count of 1 means record 1 alone.
    modellatoreVekOptVertici2Net(points.Data(), 1, outline.X.data(), outline.Y.data(), outline.Z.data(),
                                 outline.M(), &net);
    EXPECT_EQ(points.Z(1), 2.9289341f);
    // The unlimited depth must not be written back: the caller's level still reads 0 after the
    // call.
    EXPECT_EQ(net.level, 0.0);
}

TEST(ModellatoreVekOptVertici2Net, PlaneHeightsReachTheHostOutline) {
    HostNetRecord host;
    ModelParamsNet& net = host.Record();
    std::memset(&net, 0, 234);
    // The keyword fills its 30 bytes: "rampa" and 25 more characters, no terminator.
    std::memset(net.keyword, '-', 30);
    // Only the first five characters identify the operation; the dashes behind them must not
    // prevent the match.
    std::memcpy(net.keyword, "rampa", 5);
    net.angle1 = 45;
    // These three points give the plane z = x, so (5, 5) settles at 5.
    net.planeX1 = 0, net.planeY1 = 0, net.planeZ1 = 0;
    net.planeX2 = 10, net.planeY2 = 0, net.planeZ2 = 10;
    net.planeX3 = 0, net.planeY3 = 10, net.planeZ3 = 0;
    testing::ModelOutline outline = testing::Square(10);
    PointList points{{5, 5, 20}};
    modellatoreVekOptVertici2Net(points.Data(), 1, outline.X.data(), outline.Y.data(), outline.Z.data(),
                                 outline.M(), &net);
    EXPECT_EQ(points.Z(1), 5.0f);
    // Element 0 is the unused one; vertices 1 to 5 take their own x as height, written into the
    // caller's array.
    EXPECT_EQ(outline.Z, (std::vector<double>{0, 0, 10, 10, 0, 0}));
}

TEST(ModellatoreVekOptVertici2Net, MissingArraysOrRecordChangeNothing) {
    ModelParamsNet net{};
    SetText(net.keyword, "rampa");
    // The plane is z = x again: a call that did run would move the point from 20 to 5 and vertex 1
    // from 10 to 0.
    net.planeX2 = 10, net.planeZ2 = 10, net.planeY3 = 10;
    testing::ModelOutline outline = testing::Square(10);
    PointList points{{5, 5, 20}};
    modellatoreVekOptVertici2Net(points.Data(), 1, outline.X.data(), outline.Y.data(), outline.Z.data(),
                                 outline.M(), nullptr);
    modellatoreVekOptVertici2Net(nullptr, 1, outline.X.data(), outline.Y.data(), nullptr, outline.M(), &net);
    EXPECT_EQ(points.Z(1), 20.0f);
    EXPECT_EQ(outline.Z, testing::Square(10).Z);
}

// A count below 1, down to INT_MIN, is an outline without vertices: the point is modelled as with
// a count of 0, and no vertex count is formed from it.
TEST(ModellatoreVekOptVertici2Net, NegativeOutlineCountsAreNoOutline) {
    ModelParamsNet net{};
    SetText(net.keyword, "spianamento orizzontale");
    net.angle1 = 30;
    net.level = 7;
    testing::ModelOutline outline = testing::Square(10);
    // Modelled with a count of 0, this point supplies the reference height for the negative
    // counts.
    PointList none{{5, 5, 20}};
    modellatoreVekOptVertici2Net(none.Data(), 1, outline.X.data(), outline.Y.data(), outline.Z.data(), 0, &net);
    // INT_MIN matters because subtracting 1 from it overflows int, which is undefined behaviour.
    for (int count : {-1, INT_MIN}) {
        SCOPED_TRACE(count);
        PointList points{{5, 5, 20}};
        modellatoreVekOptVertici2Net(points.Data(), 1, outline.X.data(), outline.Y.data(), outline.Z.data(), count,
                                     &net);
        EXPECT_EQ(points.Z(1), none.Z(1));
    }
}

TEST(ZPuntoSuPiano, HeightOfThePlaneThroughThreePoints) {
    EXPECT_EQ(ZPuntoSuPiano(0, 0, 1, 1, 0, 1, 0, 1, 1, 7, 9), 1.0);
    // The first two points share x = 0, so a solution dividing by their difference in x would fail
    // here.
    EXPECT_EQ(ZPuntoSuPiano(0, 1, 1, 0, 0, 1, 1, 0, 1, 7, 9), 1.0);
    EXPECT_EQ(ZPuntoSuPiano(0, 0, 0, 10, 0, 10, 0, 10, 0, 3, 8), 3.0);
    // In one line in plan: the division by zero's answer, never a crash.
    const double collinear = ZPuntoSuPiano(0, 0, 0, 1, 1, 1, 2, 2, 5, 7, 9);
    // Zero over zero gives NaN and any other number over zero an infinity, so both are accepted.
    EXPECT_TRUE(std::isnan(collinear) || std::isinf(collinear));
}

}  // namespace
}  // namespace norvax

// Grid sizes, steps and strides from the host are stored in 16 bits: a value that does not fit is
// refused as an invalid size is, never wrapped into a smaller grid than the host's.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "earthwork/grid_drivers.h"
#include "grid/grid_model_api.h"
#include "grid/grid_state.h"
#include "grid/heights.h"
#include "norvaxlib2.h"
#include "support/gl_window.h"
#include "viewer/viewer_fixture.h"

namespace norvax {
namespace {

// Every geometry below that wraps does so into a grid of at most 3 x 3 nodes and stride 5, so the
// host arrays here hold what the library read and wrote before sizes were checked.
constexpr int HostStride = 5;
constexpr std::size_t HostBlock = HostStride * HostStride;
// A height that a pass through a 32-bit float changes.
constexpr double UnroundedHeight = 0.1;

struct SizeCase {
    const char* name;
    int nx, ny, step, stride;
    bool accepted;
};

const SizeCase SizeCases[] = {
    {"FitsAsGiven", 3, 3, 1, 5, true},
    {"LargestStep", 3, 3, 32767, 5, true},
    {"ColumnsOf65539", 65536 + 3, 3, 1, 5, false},
    {"RowsOf65539", 3, 65536 + 3, 1, 5, false},
    {"StepOf65537", 3, 3, 65536 + 1, 5, false},
    {"StrideOf65541", 3, 3, 1, 65536 + 5, false},
    {"ColumnsOfMinus65533", -65536 + 3, 3, 1, 5, false},
    {"StepOf65536", 3, 3, 65536, 5, false},
    {"StrideOf32768", 3, 3, 1, 32768, false},
    {"StepOfMinusOne", 3, 3, -1, 5, false},
};

// Whether one export took the geometry: it made a block, modelled, traced or drew from it.
using Probe = std::function<bool(const SizeCase&)>;

struct ExportProbe {
    const char* name;
    Probe accepted;
};

std::vector<double> UnroundedBlock() { return std::vector<double>(HostBlock, UnroundedHeight); }

// A block whose heights rise by 10 per column, so that levels 5, 15 and 25 cross every row.
std::vector<double> SlopedBlock() {
    std::vector<double> block(HostBlock, 0.0);
    for (int k = 0; k < static_cast<int>(HostBlock); ++k) block[k] = 10.0 * (k % HostStride);
    return block;
}

ModelParams UnknownKeywordRecord() {
    ModelParams record{};
    std::strcpy(record.keyword, "nessuna operazione");
    return record;
}

using NativeDriver = void (*)(double, double, double*, int, int, double, int, double*, double*, double*, int,
                              ModelParams*);

// A pass with a keyword no operation knows rounds every valid node to single precision.
Probe NativeDriverProbe(NativeDriver driver) {
    return [driver](const SizeCase& c) {
        std::vector<double> block = UnroundedBlock();
        double X[] = {0, 0, 1}, Y[] = {0, 0, 1}, Z[] = {0, 0, 0};
        ModelParams record = UnknownKeywordRecord();
        driver(0.0, 0.0, block.data(), c.nx, c.ny, c.step, c.stride, X, Y, Z, 2, &record);
        return block != UnroundedBlock();
    };
}

const ExportProbe ExportProbes[] = {
    {"ApriDTM", [](const SizeCase& c) { return ApriDTM(c.nx, c.ny, c.step, 0.0, 0.0, c.stride) != nullptr; }},
    {"SetDTM_Net",
     [](const SizeCase& c) {
         const std::vector<double> src = SlopedBlock();
         std::vector<double> dst(HostBlock, -1.0);
         SetDTM_Net(0.0, 0.0, src.data(), c.nx, c.ny, c.step, c.stride);
         GetDTM_Net(dst.data());
         return dst[HostStride + 1] == src[HostStride + 1];
     }},
    {"modellatoreVekOptDTM2", NativeDriverProbe(::modellatoreVekOptDTM2)},
    {"modellatoreVekOptDTM", NativeDriverProbe(::modellatoreVekOptDTM)},
    {"modellatoreVekOptDTMMT", NativeDriverProbe(::modellatoreVekOptDTMMT)},
    {"ModelGridCellHeights", NativeDriverProbe(ModelGridCellHeights)},
    {"modellatoreVekOptDTMMT_Net",
     [](const SizeCase& c) {
         std::vector<double> grid = UnroundedBlock();
         double X[] = {0, 0, 1}, Y[] = {0, 0, 1}, Z[] = {0, 0, 0};
         ModelParamsNet record{};
         std::strcpy(record.keyword, "nessuna operazione");
         ::modellatoreVekOptDTMMT_Net(0.0, 0.0, grid.data(), c.nx, c.ny, c.step, c.stride, X, Y, Z, 2, &record);
         return grid != UnroundedBlock();
     }},
    {"DTMToLivello",
     [](const SizeCase& c) {
         const std::vector<double> heights = SlopedBlock();
         std::vector<float> X(1000), Y(1000), Z(1000);
         int32_t count = -1;
         DTMToLivello(0.0, 0.0, 0.0, 0.0, 0.0, 30.0, c.step, c.nx, c.ny, 10.0f, heights.data(), c.stride, X.data(),
                      Y.data(), Z.data(), 0, &count);
         return count > 0;
     }},
};

class SizeFields : public ::testing::Test {
protected:
    void SetUp() override { ResetGridState(); }
    void TearDown() override { ResetGridState(); }
};

TEST_F(SizeFields, GridExportsRefuseWhatDoesNotFitSixteenBits) {
    for (const ExportProbe& probe : ExportProbes)
        for (const SizeCase& c : SizeCases) {
            SCOPED_TRACE(::testing::Message() << probe.name << ", " << c.name);
            EXPECT_EQ(probe.accepted(c), c.accepted);
            ResetGridState();
        }
}

TEST_F(SizeFields, ApriDtmOf70000ColumnsGivesNoBlock) {
    // Wrapped, these would be a model of 4464 columns and a block of 4465 x 4465 heights.
    EXPECT_EQ(ApriDTM(70000, 10, 1, 0.0, 0.0, 70001), nullptr);
    EXPECT_EQ(LeggiDTM(1, 1), OffGridHeight);
    // The largest step that fits still makes its model.
    ASSERT_NE(ApriDTM(3, 2, 32767, 0.0, 0.0, 4), nullptr);
    SettaDTM(3, 2, 4.5);
    EXPECT_EQ(LeggiDTM(3, 2), 4.5);
    // Its far corner lies three whole steps east of the origin.
    EXPECT_EQ(InterpolaDTM(3 * 32767.0, 0.0), NoDataHeight);
    EXPECT_EQ(InterpolaDTM(3 * 32767.0 + 1.0, 0.0), OffGridHeight);
}

TEST_F(SizeFields, CompactModelRefusesAStrideThatDoesNotFit) {
    struct Row {
        const char* name;
        int nx, ny;
        bool accepted;
    };
    const Row rows[] = {
        {"Fits", 3, 3, true},
        {"LargestStride", 32766, 1, true},
        {"StrideOf32768", 32767, 1, false},
        {"ColumnsOf65539", 65536 + 3, 3, false},
        {"RowsOf65538", 3, 65536 + 2, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(OpenCompactDtm(row.nx, row.ny, 1, 0.0, 0.0) != nullptr, row.accepted);
        ResetGridState();
    }
}

TEST_F(SizeFields, SlotGridSizeThatDoesNotFitStoresAndReadsNothing) {
    struct Row {
        const char* name;
        int n, stored;
    };
    const Row rows[] = {
        {"Fits", 4, 4},
        {"Largest", 32767, 32767},
        {"Negative", -1, -1},
        {"Smallest", -32768, -32768},
        {"Of32768", 32768, 0},
        {"Of65540", 65536 + 4, 0},
        {"Of70000", 70000, 0},
        {"OfMinus32769", -32769, 0},
        {"OfMinus65532", -65536 + 4, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SetSize(row.n), row.stored);
        EXPECT_EQ(SetDMSize(row.n), row.stored);
    }
    // Each of these would wrap to a side of 4: 16 heights stored and read back.
    const std::vector<double> grid(16, 2.5);
    for (int n : {65536 + 4, -65536 + 4}) {
        SCOPED_TRACE(n);
        SetSize(n);
        SalvaDtmDovePuoi(grid.data(), 5);
        SetSize(4);
        std::vector<double> back(16, -1.0);
        EXPECT_EQ(TrovaECaricaDTM(back.data(), 5), 0);
        EXPECT_EQ(back, std::vector<double>(16, -1.0));
    }
}

using SizeFieldsDrawn = testing::ViewerWindowTest;

TEST_F(SizeFieldsDrawn, GridRendersAndTheDemonstrationRefuseWhatDoesNotFit) {
    const std::vector<double> heights = SlopedBlock();
    const testing::Rgb black{0, 0, 0};
    for (const SizeCase& c : SizeCases) {
        SCOPED_TRACE(c.name);
        ResetGridState();
        testing::PaintWindow(window, black);
        TestRend(window, heights.data(), c.nx, c.ny, c.step, 0.0, 0.0, c.stride);
        const std::vector<uint8_t> pixels = testing::SurfacePixels(window);
        bool drawn = false;  // any colour byte (not alpha, the fourth) other than black's
        for (std::size_t k = 0; k < pixels.size(); ++k) drawn |= k % 4 != 3 && pixels[k] != 0;
        EXPECT_EQ(drawn, c.accepted) << "TestRend";
        RendSuperDTM(window, 0, c.nx, c.ny, c.step, 0.0, 0.0, c.stride);
        EXPECT_EQ(LeggiDTM(1, 1) != OffGridHeight, c.accepted) << "RendSuperDTM";
        ::ChiudiOGL();
    }
    ResetGridState();
}

}  // namespace
}  // namespace norvax

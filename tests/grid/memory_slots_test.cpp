/*
 * Exercises the table of height-grid slots, both in memory (mode 0) and as files in the folder Vek
 * (mode 1). The usual path is to save a grid of distinct heights, load it into a buffer filled
 * with a marker and compare, so a wrong copy and a write past the expected count both show.
 * SalvaDTM and CaricaDTM get the side with each call, while SalvaDtmDovePuoi and TrovaECaricaDTM
 * use a side kept in shared state, which SetSize changes. That state outlives a call, so the
 * fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "grid/grid_state.h"
#include "grid/memory_slots.h"
#include "norvaxlib2.h"
#include "support/temp_dir.h"

namespace norvax {
namespace {

namespace fs = std::filesystem;

// Marks the elements of a host grid that a read must not touch.
constexpr double Untouched = -777.0;

// n x n distinct heights, with fractions that a text or float round trip would lose.
std::vector<double> NumberedGrid(int n) {
    // The cast comes first so that the product is computed in size_t, not in int.
    std::vector<double> grid(static_cast<size_t>(n) * n);
    for (size_t k = 0; k < grid.size(); ++k) grid[k] = 100.0 + k * 0.1 + 1.0 / 3.0;
    return grid;
}

std::vector<double> UntouchedGrid(size_t count) { return std::vector<double>(count, Untouched); }

// Binary mode keeps newline translation from altering the bytes. A file that cannot be opened
// gives an empty string.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class MemorySlots : public ::testing::Test {
protected:
    void SetUp() override { ResetGridState(); }
    void TearDown() override { ResetGridState(); }
};

TEST_F(MemorySlots, DefaultSizeRoundTripOf351By351) {
    const std::vector<double> g = NumberedGrid(351);
    SalvaDtmDovePuoi(g.data(), 5);
    // One element more than the 123,201 heights of the default side, so that a copy running one
    // too far overwrites the marker.
    std::vector<double> h = UntouchedGrid(351 * 351 + 1);
    EXPECT_EQ(TrovaECaricaDTM(h.data(), 5), 1);
    EXPECT_TRUE(std::equal(g.begin(), g.end(), h.begin()));
    EXPECT_EQ(h.back(), Untouched);
    // Reading leaves the slot as it was.
    std::vector<double> again = UntouchedGrid(351 * 351);
    EXPECT_EQ(TrovaECaricaDTM(again.data(), 5), 1);
    EXPECT_EQ(again, g);
}

TEST_F(MemorySlots, SetSizeAndSetDMSizeChooseTheSide) {
    EXPECT_EQ(SetSize(10), 10);
    const std::vector<double> g = NumberedGrid(10);
    SalvaDtmDovePuoi(g.data(), 7);
    EXPECT_EQ(SetDMSize(10), 10);
    std::vector<double> h = UntouchedGrid(100);
    EXPECT_EQ(TrovaECaricaDTM(h.data(), 7), 1);
    EXPECT_EQ(h, g);
    // A size that does not fit 16 bits sets no size.
    EXPECT_EQ(SetSize(65536 + 12), 0);
    // 32768 is one past the largest signed 16-bit value, while 65548 above would pass for 12 if
    // only its low 16 bits were kept.
    EXPECT_EQ(SetDMSize(32768), 0);
}

TEST_F(MemorySlots, ModeTwoStoresNothing) {
    // Vek is a relative path, so a directory of its own is needed for the check below that no
    // folder was made.
    testing::InTempDir here;
    const std::vector<double> g = NumberedGrid(10);
    SalvaDTM(g.data(), 3, 10, 2);
    // 255 is the largest value that 8 bits hold and is neither 0 nor 1, so like 2 it saves neither
    // to memory nor to a file.
    SalvaDTM(g.data(), 3, 10, 255);
    std::vector<double> h = UntouchedGrid(100);
    SetSize(10);
    EXPECT_EQ(TrovaECaricaDTM(h.data(), 3), 0);
    CaricaDTM(h.data(), 3, 10, 0);
    EXPECT_EQ(h, UntouchedGrid(100));
    EXPECT_FALSE(fs::exists("Vek"));
    // The mode keeps its low 8 bits: 256 is mode 0.
    SalvaDTM(g.data(), 3, 10, 256);
    EXPECT_EQ(TrovaECaricaDTM(h.data(), 3), 1);
    EXPECT_EQ(h, g);
}

TEST_F(MemorySlots, ChiudiDTMReleasesEverySlotButSlotZero) {
    const std::vector<double> g = NumberedGrid(4);
    // 1 and 899 are the two ends of the range that ChiudiDTM must empty, and 450 lies in between.
    for (int slot : {0, 1, 450, 899}) SalvaDTM(g.data(), slot, 4, 0);
    ChiudiDTM();
    std::vector<double> h = UntouchedGrid(16);
    CaricaDTM(h.data(), 0, 4, 0);
    EXPECT_EQ(h, g);
    SetSize(4);
    for (int slot : {1, 450, 899}) {
        SCOPED_TRACE(slot);
        std::vector<double> empty = UntouchedGrid(16);
        EXPECT_EQ(TrovaECaricaDTM(empty.data(), slot), 0);
        CaricaDTM(empty.data(), slot, 4, 0);
        EXPECT_EQ(empty, UntouchedGrid(16));
    }
    // The side is still 4, so the 0 below comes from the emptied slot and not from a side of 0.
    // Only the return value tells, as h already holds the heights.
    FreeSlot(0);
    EXPECT_EQ(TrovaECaricaDTM(h.data(), 0), 0);
}

TEST_F(MemorySlots, SlotNumbersOutsideTheTableStoreAndReadNothing) {
    testing::InTempDir here;
    const std::vector<double> inSlotZero = NumberedGrid(3);
    SalvaDTM(inSlotZero.data(), 0, 3, 0);
    const std::vector<double> other(9, 5.5);
    SetSize(3);
    // -1 and 900 lie just outside the table. 65536 and -65536 have zero low 16 bits, so a slot
    // number cut to 16 bits would land on slot 0; that is why slot 0 is filled first and compared
    // at the end.
    for (int slot : {-1, 900, 65536, -65536}) {
        SCOPED_TRACE(slot);
        SalvaDTM(other.data(), slot, 3, 0);
        SalvaDtmDovePuoi(other.data(), slot);
        SalvaDTM(other.data(), slot, 3, 1);
        std::vector<double> h = UntouchedGrid(9);
        EXPECT_EQ(TrovaECaricaDTM(h.data(), slot), 0);
        CaricaDTM(h.data(), slot, 3, 0);
        CaricaDTM(h.data(), slot, 3, 1);
        EXPECT_EQ(h, UntouchedGrid(9));
    }
    EXPECT_FALSE(fs::exists("Vek"));
    std::vector<double> h = UntouchedGrid(9);
    EXPECT_EQ(TrovaECaricaDTM(h.data(), 0), 1);
    EXPECT_EQ(h, inSlotZero);
}

// The count copied is the smaller of n * n and what the slot holds. With nine heights stored, n =
// 5 gives min(25, 9) = 9 and n = 2 gives min(4, 9) = 4.
TEST_F(MemorySlots, ASlotGivesBackOnlyWhatWasStoredInIt) {
    const std::vector<double> g = NumberedGrid(3);
    SalvaDTM(g.data(), 2, 3, 0);
    {
        SCOPED_TRACE("larger n copies the nine stored heights");
        std::vector<double> h = UntouchedGrid(25);
        CaricaDTM(h.data(), 2, 5, 0);
        for (size_t k = 0; k < 25; ++k) EXPECT_EQ(h[k], k < 9 ? g[k] : Untouched) << k;
        std::vector<double> byDmSize = UntouchedGrid(351 * 351);
        // The default side of 351 asks for far more than nine heights, yet a partial copy still
        // returns 1.
        EXPECT_EQ(TrovaECaricaDTM(byDmSize.data(), 2), 1);
        EXPECT_TRUE(std::equal(g.begin(), g.end(), byDmSize.begin()));
        EXPECT_EQ(byDmSize[9], Untouched);
    }
    {
        SCOPED_TRACE("smaller n copies the first n x n heights");
        std::vector<double> h = UntouchedGrid(9);
        CaricaDTM(h.data(), 2, 2, 0);
        // Heights come in storage order, not as a corner of the grid: index 3 is where the second
        // run of three in the stored grid begins.
        for (size_t k = 0; k < 9; ++k) EXPECT_EQ(h[k], k < 4 ? g[k] : Untouched) << k;
    }
    {
        SCOPED_TRACE("a later save replaces the block");
        const std::vector<double> smaller(4, 9.25);
        SalvaDTM(smaller.data(), 2, 2, 0);
        std::vector<double> h = UntouchedGrid(9);
        CaricaDTM(h.data(), 2, 3, 0);
        for (size_t k = 0; k < 9; ++k) EXPECT_EQ(h[k], k < 4 ? 9.25 : Untouched) << k;
        EXPECT_EQ(SharedGridState().DtmSlots[2].size(), 4u);
    }
}

TEST_F(MemorySlots, SizesBelowOneStoreNothing) {
    const std::vector<double> g = NumberedGrid(2);
    SalvaDTM(g.data(), 4, 2, 0);
    SalvaDTM(g.data(), 6, 0, 0);
    // -3 * -3 is 9, so a test of the product alone would accept this side and read past the four
    // heights of g.
    SalvaDTM(g.data(), 4, -3, 0);
    SetSize(0);
    SalvaDtmDovePuoi(g.data(), 8);
    std::vector<double> h = UntouchedGrid(4);
    EXPECT_EQ(TrovaECaricaDTM(h.data(), 4), 0);  // a side of 0 copies nothing
    // With a usable side again, a 0 from slots 6 and 8 can only mean that nothing was stored
    // there.
    SetSize(2);
    EXPECT_EQ(TrovaECaricaDTM(h.data(), 6), 0);
    EXPECT_EQ(TrovaECaricaDTM(h.data(), 8), 0);
    EXPECT_EQ(h, UntouchedGrid(4));
    EXPECT_EQ(TrovaECaricaDTM(h.data(), 4), 1);  // the earlier grid of slot 4 is kept
    EXPECT_EQ(h, g);
}

TEST_F(MemorySlots, SlotFileIsRawLittleEndianDoubles) {
    testing::InTempDir here;
    const std::vector<double> g = {1.5, -2.25, 3.0, 1e300, -0.0, 7.0 / 3.0, -8000.0, 0.1, 42.0};
    SalvaDTM(g.data(), 4, 3, 1);
    const fs::path file = "Vek/TEMPDTM4.DTM";
    ASSERT_TRUE(fs::is_regular_file(file));
    const std::string bytes = FileBytes(file);
    // Nine heights of 8 bytes each, which leaves no room for a header or a stored side.
    ASSERT_EQ(bytes.size(), 72u);
    // 1.5 is 0x3FF8000000000000: its low byte comes first.
    EXPECT_EQ(bytes.substr(0, 8), std::string("\0\0\0\0\0\0\xF8\x3F", 8));
    // Comparing bytes also checks the sign of -0.0, which == would miss. It expects a host that
    // itself keeps doubles in little-endian order.
    EXPECT_EQ(std::memcmp(bytes.data(), g.data(), 72), 0);
    EXPECT_EQ(SharedGridState().DtmSlots[4].size(), 0u);  // a file save leaves the slot alone

    std::vector<double> h = UntouchedGrid(10);
    CaricaDTM(h.data(), 4, 3, 1);
    EXPECT_TRUE(std::equal(g.begin(), g.end(), h.begin()));
    EXPECT_EQ(h[9], Untouched);
    // Every mode but 0 reads the file.
    std::vector<double> byOtherMode = UntouchedGrid(9);
    CaricaDTM(byOtherMode.data(), 4, 3, 7);
    EXPECT_EQ(byOtherMode, g);

    // Saving again replaces the file, whatever its earlier length.
    SalvaDTM(NumberedGrid(5).data(), 4, 5, 1);
    EXPECT_EQ(fs::file_size(file), 200u);
    SalvaDTM(g.data(), 4, 3, 1);
    // Had the shorter save not cut the 200-byte file, 128 old bytes would follow the 72 new ones.
    EXPECT_EQ(FileBytes(file), bytes);
    // Each slot has its own file.
    SalvaDTM(g.data(), 899, 1, 1);
    EXPECT_EQ(fs::file_size("Vek/TEMPDTM899.DTM"), 8u);
}

TEST_F(MemorySlots, MissingOrShortFilesLeaveTheRestOfTheGrid) {
    testing::InTempDir here;
    {
        SCOPED_TRACE("no folder");
        std::vector<double> h = UntouchedGrid(9);
        CaricaDTM(h.data(), 4, 3, 1);
        EXPECT_EQ(h, UntouchedGrid(9));
    }
    const std::vector<double> g = NumberedGrid(3);
    SalvaDTM(g.data(), 4, 3, 1);
    {
        SCOPED_TRACE("no file for that slot");
        std::vector<double> h = UntouchedGrid(9);
        CaricaDTM(h.data(), 40, 3, 1);
        EXPECT_EQ(h, UntouchedGrid(9));
    }
    {
        SCOPED_TRACE("file cut in the middle of its third height");
        // 20 bytes are two whole heights and half of a third. The half must not reach the grid, so
        // index 2 keeps its marker.
        fs::resize_file("Vek/TEMPDTM4.DTM", 20);
        std::vector<double> h = UntouchedGrid(9);
        CaricaDTM(h.data(), 4, 3, 1);
        for (size_t k = 0; k < 9; ++k) EXPECT_EQ(h[k], k < 2 ? g[k] : Untouched) << k;
    }
    {
        SCOPED_TRACE("larger n than the file holds");
        // Brings the file, cut to 20 bytes above, back to its full nine heights.
        SalvaDTM(g.data(), 4, 3, 1);
        std::vector<double> h = UntouchedGrid(16);
        CaricaDTM(h.data(), 4, 4, 1);
        for (size_t k = 0; k < 16; ++k) EXPECT_EQ(h[k], k < 9 ? g[k] : Untouched) << k;
    }
}

TEST_F(MemorySlots, SavingWhereTheFolderCannotBeMadeWritesNothing) {
    testing::InTempDir here;
    // A plain file takes the folder's name. The temporary stream closes at the end of this
    // statement, so the file is complete before the save is tried.
    std::ofstream("Vek") << "not a folder";
    const std::vector<double> g = NumberedGrid(3);
    SalvaDTM(g.data(), 4, 3, 1);
    EXPECT_TRUE(fs::is_regular_file("Vek"));
    std::vector<double> h = UntouchedGrid(9);
    CaricaDTM(h.data(), 4, 3, 1);
    EXPECT_EQ(h, UntouchedGrid(9));
}

TEST_F(MemorySlots, LargeGridsCrossTheFileChunks) {
    testing::InTempDir here;
    const std::vector<double> g = NumberedGrid(600);  // 360,000 heights, several read passes
    SalvaDTM(g.data(), 12, 600, 1);
    EXPECT_EQ(fs::file_size("Vek/TEMPDTM12.DTM"), 600u * 600u * 8u);
    std::vector<double> h = UntouchedGrid(g.size());
    CaricaDTM(h.data(), 12, 600, 1);
    // All heights differ, so a height lost or repeated between two passes would shift the rest and
    // fail here.
    EXPECT_EQ(h, g);
}

}  // namespace
}  // namespace norvax

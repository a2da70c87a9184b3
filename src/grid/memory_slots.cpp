#include "grid/memory_slots.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <vector>

#include "grid/grid_state.h"

namespace norvax {

// Slot files hold the heights in memory order.
static_assert(std::endian::native == std::endian::little, "slot files are little-endian doubles");

namespace {

// Folder of the slot files, under the current directory, and the parts of their names.
constexpr const char* SlotFolder = "Vek";
constexpr const char* SlotFilePrefix = "TEMPDTM";
constexpr const char* SlotFileExtension = ".DTM";
// Heights read from a slot file per pass, so a short file never costs a buffer of the whole grid.
constexpr std::size_t FileChunkHeights = 1 << 16;

bool SlotInRange(int slot) { return slot >= 0 && slot < SlotCount; }

// Number of heights of an n x n grid; false when n describes no grid or its bytes exceed memory.
bool GridHeights(int n, std::size_t* count) {
    if (n < 1) return false;
    const std::size_t side = static_cast<std::size_t>(n);
    if (side > std::numeric_limits<std::size_t>::max() / sizeof(double) / side) return false;
    *count = side * side;
    return true;
}

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

void SaveToSlotFile(const double* grid, int slot, int n) {
    std::size_t count = 0;
    if (grid == nullptr || !SlotInRange(slot) || !GridHeights(n, &count)) return;
    std::error_code ignored;
    std::filesystem::create_directory(SlotFolder, ignored);
    SaveGridFile(SlotFilePath(slot).c_str(), grid, n, 0);
}

void LoadFromSlotFile(double* grid, int slot, int n) {
    if (grid == nullptr || !SlotInRange(slot)) return;
    LoadGridFile(SlotFilePath(slot).c_str(), grid, n, 0);
}

}  // namespace

int SetSlotGridSize(int n) {
    GridState& state = SharedGridState();
    // A size that does not fit 16 bits would wrap into another one, perhaps larger than the host's
    // grids; it is refused as no size (0), with which nothing is stored or read.
    state.DmSize = FitsGridField(n) ? static_cast<int16_t>(n) : 0;
    return state.DmSize;
}

void SaveSlotGrid(const double* grid, int slot, int n, uint8_t mode) {
    if (mode == SlotInMemory)
        StoreInSlot(grid, slot, n);
    else if (mode == SlotInFile)
        SaveToSlotFile(grid, slot, n);
}

void LoadSlotGrid(double* grid, int slot, int n, uint8_t mode) {
    if (mode == SlotInMemory)
        CopyFromSlot(grid, slot, n);
    else
        LoadFromSlotFile(grid, slot, n);
}

bool StoreInSlot(const double* grid, int slot, int n) {
    std::size_t count = 0;
    if (grid == nullptr || !SlotInRange(slot) || !GridHeights(n, &count)) return false;
    std::vector<double>& entry = SharedGridState().DtmSlots[slot];
    try {
        // The new copy takes the place of the block that was there, which is released.
        std::vector<double>(grid, grid + count).swap(entry);
    } catch (const std::exception&) {  // no memory for the copy
        // An old grid must not come back in place of the one the host stored.
        std::vector<double>().swap(entry);
        return false;
    }
    return true;
}

bool CopyFromSlot(double* grid, int slot, int n) {
    std::size_t count = 0;
    if (grid == nullptr || !SlotInRange(slot) || !GridHeights(n, &count)) return false;
    const std::vector<double>& entry = SharedGridState().DtmSlots[slot];
    if (entry.empty()) return false;
    std::copy_n(entry.data(), std::min(count, entry.size()), grid);
    return true;
}

bool StoreInSlotAtSlotSize(const double* grid, int slot) {
    return StoreInSlot(grid, slot, SharedGridState().DmSize);
}

bool CopyFromSlotAtSlotSize(double* grid, int slot) { return CopyFromSlot(grid, slot, SharedGridState().DmSize); }

void FreeSlot(int slot) {
    if (SlotInRange(slot)) std::vector<double>().swap(SharedGridState().DtmSlots[slot]);
}

void FreeNumberedSlots() {
    for (int slot = 1; slot < SlotCount; ++slot) FreeSlot(slot);
}

std::string SlotFilePath(int slot) {
    return std::string(SlotFolder) + "/" + SlotFilePrefix + std::to_string(slot) + SlotFileExtension;
}

bool SaveGridFile(const char* path, const double* data, int n, int) {
    std::size_t count = 0;
    if (path == nullptr || data == nullptr || !GridHeights(n, &count)) return false;
    File file(std::fopen(path, "wb"));
    if (!file) return false;
    const bool written = std::fwrite(data, sizeof(double), count, file.get()) == count;
    return std::fclose(file.release()) == 0 && written;
}

bool LoadGridFile(const char* path, double* data, int n, int) {
    std::size_t count = 0;
    if (path == nullptr || data == nullptr || !GridHeights(n, &count)) return false;
    File file(std::fopen(path, "rb"));
    if (!file) return false;
    // Whole heights only: the bytes of a cut-off last height never reach the caller's grid.
    std::vector<double> chunk;
    try {
        chunk.resize(std::min(count, FileChunkHeights));
    } catch (const std::bad_alloc&) {
        return false;
    }
    std::size_t copied = 0;
    while (copied < count) {
        const std::size_t wanted = std::min(chunk.size(), count - copied);
        const std::size_t got = std::fread(chunk.data(), sizeof(double), wanted, file.get());
        std::memcpy(data + copied, chunk.data(), got * sizeof(double));
        copied += got;
        if (got < wanted) break;
    }
    return true;
}

}  // namespace norvax

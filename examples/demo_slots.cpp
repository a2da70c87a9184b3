/*
 * Stores the terrain's heights in a memory slot, then in a slot file, and reads each copy back
 * into a separate zeroed array to count the heights that changed. The slots are then closed and
 * read once more into an array of -1.0, to show what a load leaves behind when nothing is stored.
 * The calls share the library's slot state, so the order of the steps matters.
 */
#include <cstdio>
#include <vector>

#include "demo.h"
#include "norvaxlib2.h"

namespace {

// Memory slot and slot-file mode of SalvaDTM and CaricaDTM.
constexpr int InMemory = 0;
constexpr int InFile = 1;
constexpr int TerrainSlot = 1;

// Number of heights that differ between the host's terrain and a copy of it.
size_t Differences(const std::vector<double>& terrain, const std::vector<double>& copy) {
    size_t differ = 0;
    for (size_t k = 0; k < terrain.size(); ++k)
        if (terrain[k] != copy[k]) ++differ;
    return differ;
}

}  // namespace

void DemoMemorySlots(HostTerrain& terrain) {
    const int side = terrain.stride;  // the whole square block, row 0 and column 0 included
    const size_t heights = terrain.heights.size();
    std::printf("memory slots: the %d x %d block of the terrain\n", side, side);

    // SalvaDtmDovePuoi and TrovaECaricaDTM take no side argument, so the side is set before either
    // runs.
    SetDMSize(side);
    SalvaDtmDovePuoi(terrain.heights.data(), TerrainSlot);
    std::vector<double> fromSlot(heights, 0.0);
    const int found = TrovaECaricaDTM(fromSlot.data(), TerrainSlot);
    std::printf("  slot %d: stored and read back (found %d), %zu of %zu heights differ\n", TerrainSlot, found,
                Differences(terrain.heights, fromSlot), heights);

    SalvaDTM(terrain.heights.data(), TerrainSlot, side, InFile);
    std::vector<double> fromFile(heights, 0.0);
    CaricaDTM(fromFile.data(), TerrainSlot, side, InFile);
    std::printf("  slot file Vek/TEMPDTM%d.DTM: written and read back, %zu of %zu heights differ\n", TerrainSlot,
                Differences(terrain.heights, fromFile), heights);

    ChiudiDTM();
    std::vector<double> afterClose(heights, -1.0);
    CaricaDTM(afterClose.data(), TerrainSlot, side, InMemory);
    std::printf("  after ChiudiDTM: found %d, the host's array keeps its %.1f values\n\n",
                TrovaECaricaDTM(afterClose.data(), TerrainSlot), afterClose[0]);
}

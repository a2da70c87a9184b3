#include <cstdio>
#include <filesystem>
#include <vector>

#include "demo.h"
#include "demo_frames.h"
#include "norvaxlib2.h"

namespace {

constexpr int FrameWidth = 1024;
constexpr int FrameHeight = 768;

// RendSuperDTM's grid: 100 x 100 nodes of step 2 at the origin, so its rectangle is inset by
// (100 * 2) / 10 = 20 on both axes.
constexpr int Nodes = 100;
constexpr int Step = 2;
constexpr int Stride = Nodes + 1;

// Memory slots filled before the call: RendSuperDTM empties slots 1..899 and keeps slot 0.
constexpr int KeptSlot = 0;
constexpr int EmptiedSlot = 7;
constexpr int InMemory = 0;

// Ground position of node (i, j) of the grid.
double NodeX(int i) { return (i - 1) * Step; }
double NodeY(int j) { return (Nodes - j) * Step; }

void PrintNode(const char* where, int i, int j) {
    std::printf("    %-28s node (%3d, %3d) at (%5.1f, %5.1f): %9.3f\n", where, i, j, NodeX(i), NodeY(j),
                LeggiDTM(i, j));
}

}  // namespace

void DemoSuperDtm(const char* outputDir) {
    const std::filesystem::path folder = std::filesystem::absolute(outputDir).lexically_normal();
    std::printf("RendSuperDTM: a %d x %d grid of step %d at height 100, drawn into a %d x %d window, frame in %s\n"
                "  levelled at -500 inside (20, 20)..(180, 180), 25-degree slopes outside\n",
                Nodes, Nodes, Step, FrameWidth, FrameHeight, folder.string().c_str());
    void* window = NvxHostCreateWindow(FrameWidth, FrameHeight);
    if (window == nullptr) {
        std::printf("  no window surface\n\n");
        return;
    }
    // What the host holds before the call: a block from ApriDTM and two memory slots.
    double* hostBlock = ApriDTM(3, 3, 1, 0.0, 0.0, 4);
    if (hostBlock != nullptr) hostBlock[5] = 42.0;
    const std::vector<double> parked{1.0, 2.0, 3.0, 4.0};
    SalvaDTM(parked.data(), KeptSlot, 2, InMemory);
    SalvaDTM(parked.data(), EmptiedSlot, 2, InMemory);

    RendSuperDTM(window, 0, Nodes, Nodes, Step, 0.0, 0.0, Stride);

    std::printf("  the new current model:\n");
    PrintNode("centre of the platform", Nodes / 2 + 1, Nodes / 2);
    PrintNode("rim of the platform", 11, Nodes / 2);
    PrintNode("west edge of the grid", 1, Nodes / 2);
    PrintNode("north-west corner", 1, 1);
    std::vector<double> kept(4, -1.0), emptied(4, -1.0);
    CaricaDTM(kept.data(), KeptSlot, 2, InMemory);
    CaricaDTM(emptied.data(), EmptiedSlot, 2, InMemory);
    std::printf("  slot %d still holds %.1f .. %.1f; slot %d is empty (the host's array keeps %.1f)\n", KeptSlot,
                kept[0], kept[3], EmptiedSlot, emptied[0]);
    if (hostBlock != nullptr)
        std::printf("  the block ApriDTM gave before the call is still the host's: element 5 reads %.1f\n",
                    hostBlock[5]);
    SaveFrame(window, FrameWidth, FrameHeight, folder, "super_dtm.png",
              "the levelled rectangle and its slopes, from the south at 30 degrees");
    ChiudiOGL();
    ChiudiIlDTM();
    NvxHostDestroyWindow(window);
    std::printf("\n");
}

// The grid-model API, the cell interpolations, the memory slots and the slot files (in a private
// directory: they go to "Vek/..." under the current directory), and the interop test exports, as a
// sequence of calls on the process-wide state.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "grid/dtm_grid.h"
#include "grid/grid_state.h"
#include "grid/heights.h"
#include "grid/memory_slots.h"
#include "norvaxlib2.h"

namespace {

using norvax::fuzz::HostileInput;
using norvax::fuzz::Small;

// A slot grid side whose n x n heights an input may hand over.
constexpr int MaxSlotSide = 64;

using Geometry = norvax::fuzz::HostGrid;

Geometry DrawGeometry(HostileInput& in) { return norvax::fuzz::DrawHostGrid(in, 10, 20, 12, 100.0); }

bool Describes(const Geometry& g) { return norvax::DtmGrid::DescribesBlock(g.nx, g.ny, g.step, g.stride); }

// Heights of a host block: n elements (at least one), values hostile.
std::vector<double> Block(HostileInput& in, size_t n) {
    const double range = in.Pick({10.0, 1000.0});
    return in.Heights(std::max<size_t>(n, 1), range);
}

// Half the flag values keep the slot in 0..9, so that a later load often hits a slot an earlier
// save filled.
int Slot(HostileInput& in) { return in.Flag() ? in.Between(0, 9) : in.Size(900); }

// Side n of a slot grid an input passes; false when n x n heights would not stay small.
bool Side(HostileInput& in, int* n) {
    *n = in.Flag() ? in.Between(0, 12) : in.Size(20);
    // A side below 1 passes too, with the one element SideHeights gives it; a side of 65 or more
    // makes the caller skip its call.
    return *n < 1 || *n <= MaxSlotSide;
}

size_t SideHeights(int n) { return n >= 1 ? static_cast<size_t>(n) * n : 1; }

// The elements an interpolation may read, row- or column-major: from element `first` (negative
// with a negative stride, whose rows lie before the block's address) through every node.
struct NodeSpan {
    int64_t first = 0, elements = 1;
};
// A negative size gets the default single element. With nx 3, ny 2 and stride 4 the span is max(3
// * 4 + 3 + 1, 4 * 4) = 16 elements from 0. With stride -4 it starts at 3 * -4 = -12 and has 3 +
// 12 + 1 = 16 elements, so it ends at element 3. The larger side covers both row- and column-major
// reading, and 64-bit arithmetic keeps edge sizes from overflowing.
NodeSpan InterpolatedSpan(int nx, int ny, int stride) {
    if (nx < 0 || ny < 0) return {};
    const int64_t most = std::max(nx, ny);
    if (stride < 0) return {most * stride, most - most * stride + 1};
    return {0, std::max<int64_t>(most * stride + most + 1, static_cast<int64_t>(stride) * stride)};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    norvax::fuzz::EnterPrivateDirectory("norvax-grid-slots");
    return 0;
}

// Makes up to 16 calls drawn from the input. The three locals mirror what the library holds, since
// several calls take an array without its size and the array must be made to fit. A result that
// contradicts a rule checked here aborts the process, which the fuzzer reports as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HostileInput in(data, size);
    // The stride of the current and of the .NET model: their copies out move stride x stride heights.
    int currentStride = 0, netStride = 0;
    int slotSide = norvax::DefaultDmSize;
    // Reads past the end give zeros, so without the Empty test a short input would go on as a run
    // of case 0.
    for (int op = 0; op < 16 && !in.Empty(); ++op) {
        switch (in.Between(0, 17)) {
            case 0: {
                const Geometry g = DrawGeometry(in);
                // Only a valid but large block is skipped; an invalid geometry is still passed,
                // since ApriDTM must then return null.
                if (Describes(g) && !Small(static_cast<int64_t>(g.stride) * g.stride)) break;
                double* block = ApriDTM(g.nx, g.ny, g.step, g.x0, g.y0, g.stride);
                if ((block != nullptr) != Describes(g)) std::abort();
                if (block != nullptr) {
                    const std::vector<double> heights = Block(in, static_cast<size_t>(g.stride) * g.stride);
                    std::copy(heights.begin(), heights.end(), block);
                }
                currentStride = block != nullptr ? g.stride : 0;
                break;
            }
            case 1: {
                const int i = in.Size(12), j = in.Size(12);
                SettaDTM(i, j, in.Value(100.0));
                break;
            }
            case 2: {
                const int i = in.Size(12), j = in.Size(12);
                LeggiDTM(i, j);
                const double x = in.Value(200.0), y = in.Value(200.0);
                InterpolaDTM(x, y);
                break;
            }
            case 3: {
                // Small held stride * stride to 65536 when the model was set, so this int product
                // cannot overflow.
                std::vector<double> dst(std::max(currentStride * currentStride, 1));
                PrendiDTM(dst.data());
                break;
            }
            case 4:
                ChiudiIlDTM();
                currentStride = 0;
                break;
            case 5: {
                const Geometry g = DrawGeometry(in);
                if (Describes(g) && !Small(static_cast<int64_t>(g.stride) * g.stride)) break;
                // An invalid geometry comes with a single height, so a library that read the whole
                // block before refusing it would run out of bounds.
                const std::vector<double> src = Block(in, Describes(g) ? static_cast<size_t>(g.stride) * g.stride : 1);
                SetDTM_Net(g.x0, g.y0, src.data(), g.nx, g.ny, g.step, g.stride);
                netStride = Describes(g) ? g.stride : 0;
                break;
            }
            case 6: {
                std::vector<double> dst(std::max(netStride * netStride, 1));
                GetDTM_Net(dst.data());
                // The copy out is taken to end the .NET model, so a repeat gets one element until
                // case 5 sets a new one.
                netStride = 0;
                break;
            }
            case 7: {
                const Geometry g = DrawGeometry(in);
                const NodeSpan span = InterpolatedSpan(g.nx, g.ny, g.stride);
                if (!Small(span.elements)) break;
                const std::vector<double> heights = Block(in, static_cast<size_t>(span.elements));
                // Points at element 0 of the span: with first = -12 it is data() + 12, leaving
                // twelve elements before it for the rows of a negative stride.
                const double* block = heights.data() - span.first;
                const double x = in.Value(200.0), y = in.Value(200.0);
                switch (in.Between(0, 2)) {
                    case 0:
                        interpolzPlusGen(x, y, block, g.nx, g.ny, g.step, g.x0, g.y0, g.stride);
                        break;
                    case 1:
                        interpolzPlusGenNet(x, y, block, g.nx, g.ny, g.step, g.x0, g.y0, g.stride);
                        break;
                    default:
                        InterpolzInregolareNorvax(x, y, block, g.nx, g.ny, in.Value(20.0), g.x0, g.y0,
                                                  in.Value(1.0), in.Value(1.0), in.Value(1.0), in.Value(1.0),
                                                  in.Value(200.0), in.Value(200.0), g.stride);
                }
                break;
            }
            case 8: {
                const int n = in.Flag() ? in.Between(0, 12) : in.Size(400);
                const int stored = in.Flag() ? SetSize(n) : SetDMSize(n);
                // Both setters must hand back a side that FitsGridField accepts unchanged, and 0
                // for one it rejects; the answer becomes the side used by cases 10 and 12.
                if (stored != (norvax::FitsGridField(n) ? static_cast<int16_t>(n) : 0)) std::abort();
                slotSide = stored;
                break;
            }
            case 9: {
                int n = 0;
                if (!Side(in, &n)) break;
                const std::vector<double> grid = Block(in, SideHeights(n));
                const int slot = Slot(in), mode = in.Flag() ? in.Between(0, 2) : in.AnyInt();
                SalvaDTM(grid.data(), slot, n, mode);
                break;
            }
            case 10: {
                // Case 8 can set a side above 64, and this call takes no side of its own, so it is
                // skipped rather than given a short array.
                if (slotSide > MaxSlotSide) break;
                const std::vector<double> grid = Block(in, SideHeights(slotSide));
                SalvaDtmDovePuoi(grid.data(), Slot(in));
                break;
            }
            case 11: {
                int n = 0;
                if (!Side(in, &n)) break;
                std::vector<double> grid(SideHeights(n), 0.5);
                const int slot = Slot(in), mode = in.Flag() ? in.Between(0, 2) : in.AnyInt();
                CaricaDTM(grid.data(), slot, n, mode);
                break;
            }
            case 12: {
                if (slotSide > MaxSlotSide) break;
                std::vector<double> grid(SideHeights(slotSide), 0.5);
                const int found = TrovaECaricaDTM(grid.data(), Slot(in));
                if (found != 0 && found != 1) std::abort();
                break;
            }
            case 13:
                ChiudiDTM();
                break;
            case 14: {
                // A damaged slot file: any bytes, a cut-off height, or a folder in its place.
                const int slot = in.Between(-1, 900);
                std::error_code ignored;
                std::filesystem::create_directory("Vek", ignored);
                const std::string path = norvax::SlotFilePath(slot);
                // Clears whatever an earlier step left at the path, file or folder, since fopen
                // cannot replace a folder.
                std::filesystem::remove_all(path, ignored);
                if (in.Flag()) {
                    std::filesystem::create_directory(path, ignored);
                } else if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
                    const std::vector<uint8_t> bytes = in.Take(in.Between(0, 200));
                    std::fwrite(bytes.data(), 1, bytes.size(), file);
                    std::fclose(file);
                }
                break;
            }
            case 15: {
                std::error_code ignored;
                std::filesystem::remove_all("Vek", ignored);
                // An ordinary file named Vek keeps the folder from being created, so slot-file
                // saves and loads meet a path they cannot open.
                if (in.Flag())
                    if (std::FILE* file = std::fopen("Vek", "wb")) std::fclose(file);
                break;
            }
            case 16: {
                const std::vector<uint8_t> bytes = in.Take(in.Between(0, 40));
                const std::string text(bytes.begin(), bytes.end());
                ProvaNet(in.Flag() ? text.c_str() : nullptr);
                break;
            }
            default: {
                InteropTestRecord record;
                const std::vector<uint8_t> bytes = in.Take(sizeof record);
                // Take may return fewer bytes than the record holds; zeroing first gives the rest
                // a fixed value, so a replay passes the same fields.
                std::memset(&record, 0, sizeof record);
                if (!bytes.empty()) std::memcpy(&record, bytes.data(), bytes.size());
                ProvaNet2(in.Flag() ? &record : nullptr);
            }
        }
    }
    // Clears the process-wide state, so that the locals of the next input, which start at 0 and
    // the default side, match the library again.
    norvax::ResetGridState();
    return 0;
}

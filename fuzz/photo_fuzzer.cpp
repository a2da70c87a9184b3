// Photo layers: blank and RGB layers, area resampling, the three selections and the HSV work, on
// hostile slots, sizes, seeds, tolerances, modes and factors.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz_input.h"
#include "norvaxlib2.h"
#include "photo/layer_table.h"

namespace {

using norvax::fuzz::HostileInput;

// Largest layer made from an input (pixels): a layer beyond it is not asked for.
constexpr int64_t MaxPixels = 1 << 14;

// The flagged draw keeps to five slots, so later calls of one input often meet a layer an earlier
// call made; 99 is the work slot and the last valid number.
int Slot(HostileInput& in) { return in.Flag() ? in.Pick({0, 1, 2, 98, 99}) : in.Size(100); }

// Whether a layer of the size is made: its ARGB bytes stay within 2^31 - 1.
bool Accepted(int width, int height) {
    // The product is taken in 64 bits because two large ints would overflow before the comparison.
    // The limit is 536870911 pixels: 23170 x 23170 passes, 23171 x 23171 does not. A side of 0 is
    // accepted.
    return width >= 0 && height >= 0 && static_cast<int64_t>(width) * height <= INT32_MAX / 4;
}

// A size pair the input asks for, unless the layer would be made and large.
bool LayerSize(HostileInput& in, int* width, int* height) {
    *width = in.Flag() ? in.Between(0, 24) : in.Size(40);
    *height = in.Flag() ? in.Between(0, 24) : in.Size(40);
    // Refused sizes pass, so the library's own refusal gets exercised: (-1, 5) is true, 128 x 128
    // is true, 129 x 128 is false.
    return !Accepted(*width, *height) || static_cast<int64_t>(*width) * *height <= MaxPixels;
}

int Mode(HostileInput& in) { return in.Flag() ? in.Pick({1, 2, 3, 9}) : in.AnyInt(); }

float Factor(HostileInput& in) { return in.FloatValue(3.0); }

void Check(int result) {
    // The file and path codes abort too, since no export called here takes a path.
    if (result != NORVAX_PH_OK && result != NORVAX_PH_EMPTY_SLOT && result != NORVAX_PH_SIZE_REFUSED &&
        result != NORVAX_PH_SEED_OUTSIDE)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    HostileInput in(data, size);
    // The layers are process-wide, so emptying them first keeps an input's outcome independent of
    // the inputs run before it.
    PH_Init();
    for (int calls = 0; calls < 12 && !in.Empty(); ++calls) {
        int width = 0, height = 0;
        const int op = in.Between(0, 13);
        switch (op) {
            case 0:
                if (LayerSize(in, &width, &height)) Check(PH_SetLayer(Slot(in), width, height));
                break;
            case 1: {
                if (!LayerSize(in, &width, &height)) break;
                const bool fits = Accepted(width, height);
                // The size is tested before the cast, as a negative side would turn into a huge
                // size_t. Refused and zero-pixel sizes leave the buffer empty, and the call then
                // gets null.
                std::vector<uint8_t> rgb(fits ? static_cast<size_t>(width) * height * 3 : 0);
                for (uint8_t& b : rgb) b = in.Flag() ? in.Pick({0, 128, 255}) : in.Byte();
                Check(PH_SetLayer_fromRGB(Slot(in), rgb.empty() ? nullptr : rgb.data(), width, height));
                break;
            }
            case 2: {
                const int slot = Slot(in);
                const norvax::PhotoLayer* layer = norvax::LayerInSlot(slot);
                // The extra byte keeps data() non-null for a layer without pixels; an empty slot
                // still passes a real buffer.
                std::vector<uint8_t> argb(layer ? layer->PixelCount() * 4 + 1 : 1);
                Check(PH_GetRGBA_fromLayer(slot, argb.data()));
                break;
            }
            case 3: {
                // Separate declarators fix the order of the draws, which function arguments would
                // not; dst may equal src.
                const int dst = Slot(in), src = Slot(in);
                if (!LayerSize(in, &width, &height)) break;
                float corners[4];
                for (float& c : corners) c = in.FloatValue(30.0);
                Check(PH_CreateFromArea(dst, src, width, height, corners[0], corners[1], corners[2], corners[3]));
                break;
            }
            case 4:
            case 5: {
                const int slot = Slot(in), x = in.Size(30), y = in.Size(30), tolerance = in.Size(300);
                const int mode = Mode(in);
                Check(op == 4 ? PH_MagicWand(slot, x, y, tolerance, mode) : PH_Seleziona(slot, x, y, tolerance, mode));
                break;
            }
            case 6: {
                const int count = in.Flag() ? in.Between(0, 6) : in.Between(-2, 2);
                // Only the arrays are clamped to 0; the call still receives the negative count.
                std::vector<int> xs(std::max(count, 0)), ys(xs.size());
                for (size_t k = 0; k < xs.size(); ++k) {
                    xs[k] = in.Size(30);
                    ys[k] = in.Size(30);
                }
                const int slot = Slot(in), tolerance = in.Size(300), mode = Mode(in);
                Check(PH_Seleziona_multi(slot, xs.data(), ys.data(), count, tolerance, mode));
                break;
            }
            case 7:
                PH_Start_HSV_Elab(Slot(in));
                break;
            case 8:
                PH_End_HSV_Elab(Slot(in));
                break;
            case 9:
            case 10:
            case 12: {
                // One body serves three ops, so each draws its slot and factor in the same order.
                const int slot = Slot(in);
                const float factor = Factor(in);
                if (op == 9) PH_Correggi_lum(slot, factor);
                if (op == 10) PH_Correggi_sat(slot, factor);
                if (op == 12) PH_Set_sat(slot, factor);
                break;
            }
            case 11: {
                const int slot = Slot(in);
                // The narrow range covers negative degrees and both sides of 360, where the hue
                // reads as 0.
                PH_Set_hue(slot, in.Flag() ? in.Between(-720, 720) : in.AnyInt());
                break;
            }
            default:
                // Emptying the slots midway makes the remaining calls meet empty layers.
                PH_Init();
        }
    }
    return 0;
}

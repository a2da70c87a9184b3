#include "photo/selections.h"

#include <cstdlib>
#include <utility>

#include "photo/photo_layer.h"

namespace norvax {
namespace {

constexpr uint8_t Selected = 1;

// What a candidate pixel is compared with.
enum class FillReference {
    Seed,            // the magic wand: the seed's colour
    ReachedFrom,     // region growing: the pixel the candidate is reached from
};

struct FillPixel {
    int x;
    int y;
};

// The 4-connected breadth-first fill, level by level. Seeds are not marked themselves: a seed is
// selected only when a selected neighbour reaches it back.
SelectionBuffer Fill(const PhotoLayer& layer, std::vector<FillPixel> level, int tolerance, int mode,
                     FillReference reference) {
    SelectionBuffer selection(layer.PixelCount(), 0);
    if (level.empty()) return selection;
    const uint8_t* seedColour = &layer.rgb[3 * layer.PixelIndex(level.front().x, level.front().y)];
    std::vector<FillPixel> next;
    while (!level.empty()) {
        next.clear();
        next.reserve(level.size() * 2);
        for (const FillPixel& pixel : level) {
            const uint8_t* referenceColour =
                reference == FillReference::Seed ? seedColour : &layer.rgb[3 * layer.PixelIndex(pixel.x, pixel.y)];
            auto visit = [&](int x, int y) {
                const size_t p = layer.PixelIndex(x, y);
                if (selection[p] != 0 || layer.mask[p] == 0) return;
                if (ColourDistance(&layer.rgb[3 * p], referenceColour, mode) >= tolerance) return;
                selection[p] = Selected;
                next.push_back({x, y});
            };
            // Right, left, down, up: the order fixes the order of the next level.
            if (pixel.x + 1 < layer.width) visit(pixel.x + 1, pixel.y);
            if (pixel.x - 1 >= 0) visit(pixel.x - 1, pixel.y);
            if (pixel.y + 1 < layer.height) visit(pixel.x, pixel.y + 1);
            if (pixel.y - 1 >= 0) visit(pixel.x, pixel.y - 1);
        }
        std::swap(level, next);
    }
    return selection;
}

}  // namespace

int ColourDistance(const uint8_t* a, const uint8_t* b, int mode) {
    const int red = std::abs(a[0] - b[0]);
    const int green = std::abs(a[1] - b[1]);
    const int blue = std::abs(a[2] - b[2]);
    switch (mode) {
        case DistanceRed: return red;
        case DistanceGreen: return green;
        case DistanceBlue: return blue;
        default: return red + green + blue;
    }
}

SelectionBuffer PhotoLayer::MagicWand(int x, int y, int tolerance, int mode) const {
    std::vector<FillPixel> seeds;
    if (Contains(x, y)) seeds.push_back({x, y});
    return Fill(*this, std::move(seeds), tolerance, mode, FillReference::Seed);
}

SelectionBuffer PhotoLayer::RegionGrow(const int* xs, const int* ys, int count, int tolerance, int mode) const {
    // Seeds outside the layer would be read out of bounds: they are skipped.
    std::vector<FillPixel> seeds;
    if (xs == nullptr || ys == nullptr) count = 0;
    for (int k = 0; k < count; ++k)
        if (Contains(xs[k], ys[k])) seeds.push_back({xs[k], ys[k]});
    return Fill(*this, std::move(seeds), tolerance, mode, FillReference::ReachedFrom);
}

SelectionBuffer PhotoLayer::RegionGrowOne(int x, int y, int tolerance, int mode) const {
    return RegionGrow(&x, &y, 1, tolerance, mode);
}

}  // namespace norvax

#pragma once

#include <cstdlib>
#include <utility>
#include <vector>

#include "photo/photo_layer.h"

namespace norvax::testing {

// The selection fills in their plain form: a 4-connected breadth-first fill, level by level, the
// distance chosen by a mode switch per pixel. The oracle of the library's scanline fills.

enum class LevelFillReference {
    Seed,         // the magic wand
    ReachedFrom,  // region growing
};

inline int LevelFillDistance(const uint8_t* a, const uint8_t* b, int mode) {
    const int red = std::abs(a[0] - b[0]);
    const int green = std::abs(a[1] - b[1]);
    const int blue = std::abs(a[2] - b[2]);
    switch (mode) {
        case 1: return red;
        case 2: return green;
        case 3: return blue;
        default: return red + green + blue;
    }
}

// Seeds outside the layer are skipped; the wand compares with the first seed's colour.
inline SelectionBuffer LevelByLevelFill(const PhotoLayer& layer, const std::vector<std::pair<int, int>>& seeds,
                                        int tolerance, int mode, LevelFillReference reference) {
    SelectionBuffer selection(layer.PixelCount(), 0);
    std::vector<std::pair<int, int>> level;
    for (const auto& seed : seeds)
        if (layer.Contains(seed.first, seed.second)) level.push_back(seed);
    if (level.empty()) return selection;
    const uint8_t* seedColour = &layer.rgb[3 * layer.PixelIndex(level.front().first, level.front().second)];
    std::vector<std::pair<int, int>> next;
    while (!level.empty()) {
        next.clear();
        for (const auto& [x, y] : level) {
            const uint8_t* referenceColour =
                reference == LevelFillReference::Seed ? seedColour : &layer.rgb[3 * layer.PixelIndex(x, y)];
            auto visit = [&](int nx, int ny) {
                const size_t p = layer.PixelIndex(nx, ny);
                if (selection[p] != 0 || layer.mask[p] == 0) return;
                if (LevelFillDistance(&layer.rgb[3 * p], referenceColour, mode) >= tolerance) return;
                selection[p] = 1;
                next.emplace_back(nx, ny);
            };
            if (x + 1 < layer.width) visit(x + 1, y);
            if (x - 1 >= 0) visit(x - 1, y);
            if (y + 1 < layer.height) visit(x, y + 1);
            if (y - 1 >= 0) visit(x, y - 1);
        }
        std::swap(level, next);
    }
    return selection;
}

}  // namespace norvax::testing

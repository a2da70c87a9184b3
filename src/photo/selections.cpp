#include "photo/selections.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <utility>

#include "photo/colour_distance.h"
#include "photo/photo_layer.h"

namespace norvax {
namespace {

using colour_distance::BlockPixels;
using colour_distance::BlockTolerance;
using colour_distance::Interleaved;
using colour_distance::Planes;

constexpr uint8_t Selected = 1;

// What a candidate pixel is compared with.
enum class FillReference {
    Seed,         // the magic wand: the seed's colour
    ReachedFrom,  // region growing: the pixel the candidate is reached from
};

struct FillPixel {
    int x;
    int y;
};

// The 4-connected fill as a scanline fill over row runs. The level-by-level breadth-first form
// selects exactly the pixels reached from a seed by a path of at least one step whose every step
// is accepted: a step from pixel a to its neighbour b is accepted when b is usable and the distance
// of b to the reference (the seed's colour, or a itself for region growing) is below the tolerance.
// That test depends only on a and b, never on what is selected already (a selected pixel is never
// reached again, but it is expanded once itself), so the selected set is the reachability closure of
// the seeds, and any order that expands every seed and every selected pixel once selects the same
// pixels. Here each seed tests its four neighbours; each accepted pixel is widened into the longest
// run of its row reached by accepted horizontal steps, and every run, once taken from the queue,
// tests the pixels above and below each of its pixels. So every step out of a selected pixel or a
// seed is tried, and only accepted steps select. Seeds stay unselected unless reached.
//
// The tests run on blocks of 16 pixels where the block lies inside the row: a block answers for
// each of its pixels what the one-pixel test would answer at that moment, since selecting a pixel
// changes the answer for that pixel alone, and a scan acts only on the first answer it uses.
template <typename Distance, FillReference Reference>
class ScanlineFill {
public:
    ScanlineFill(const PhotoLayer& layer, int tolerance, const uint8_t* seedColour, uint8_t* selection)
        : view_{layer.rgb.data(), layer.mask.data(), selection, layer.width, tolerance, BlockTolerance(tolerance),
                {seedColour[0], seedColour[1], seedColour[2]}, colour_distance::RepeatColour(seedColour)},
          height_(layer.height) {}

    void FromSeed(FillPixel seed) {
        const size_t from = view_.Index(seed.x, seed.y);
        if (seed.x + 1 < view_.width) Enter(seed.x + 1, seed.y, from);
        if (seed.x - 1 >= 0) Enter(seed.x - 1, seed.y, from);
        if (seed.y + 1 < height_) Enter(seed.x, seed.y + 1, from);
        if (seed.y - 1 >= 0) Enter(seed.x, seed.y - 1, from);
        while (!pending_.empty()) {
            const Run run = pending_.front();
            pending_.pop_front();
            if (run.y + 1 < height_) ScanRow(run, run.y + 1);
            if (run.y - 1 >= 0) ScanRow(run, run.y - 1);
        }
    }

private:
    // What the tests read and write. The loops work on a local copy: the selection bytes they store
    // could alias any object in memory, and the copy spares reloading these fields after each store.
    struct View {
        const uint8_t* rgb;
        const uint8_t* mask;
        uint8_t* selection;
        int width;
        int tolerance;
        BlockTolerance blockTolerance;
        uint8_t seedColour[3];
        Interleaved seedPixels;

        size_t Index(int x, int y) const { return static_cast<size_t>(x) + static_cast<size_t>(y) * width; }

        // Whether the step from pixel `from` to pixel p is accepted and p is not selected yet.
        bool Accepts(size_t p, size_t from) const {
            if (selection[p] != 0 || mask[p] == 0) return false;
            const uint8_t* reference = Reference == FillReference::Seed ? seedColour : rgb + 3 * from;
            return Distance::Of(rgb + 3 * p, reference) < tolerance;
        }

        // Accepts for the steps from pixels from..from+15 to p..p+15, as bits 0..15.
        uint32_t AcceptsBlock(size_t p, size_t from) const {
            auto zeroBytes = [p](const uint8_t* bytes) {
                const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + p));
                return _mm_cmpeq_epi8(block, _mm_setzero_si128());
            };
            const __m128i unselected = zeroBytes(selection);
            const __m128i excluded = zeroBytes(mask);
            const Interleaved reference =
                Reference == FillReference::Seed ? seedPixels : colour_distance::LoadPixels(rgb + 3 * from);
            const Interleaved pixels = colour_distance::LoadPixels(rgb + 3 * p);
            const Planes differences = colour_distance::ChannelDifferences(pixels, reference);
            const __m128i below = Distance::Below(differences, blockTolerance);
            const __m128i accepted = _mm_andnot_si128(excluded, _mm_and_si128(unselected, below));
            return static_cast<uint32_t>(_mm_movemask_epi8(accepted));
        }
    };

    static constexpr uint32_t WholeBlock = (1u << BlockPixels) - 1;

    // Selects the last `count` (MarkTop) or first `count` (MarkBottom) of the 16 bytes at `block`
    // with one 16-byte store, the others keeping their values. Sixteen bytes of Marks read at an
    // offset give the bytes to set: from Marks + count, `count` marks (Selected) at their end; from
    // Marks + 32 - count, `count` marks at their start.
    static constexpr uint8_t Marks[3 * BlockPixels] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                                       1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  //
                                                       0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

    static void Mark(uint8_t* block, const uint8_t* marks) {
        __m128i* bytes = reinterpret_cast<__m128i*>(block);
        _mm_storeu_si128(bytes, _mm_or_si128(_mm_loadu_si128(bytes),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(marks))));
    }
    static void MarkTop(uint8_t* block, int count) { Mark(block, Marks + count); }
    static void MarkBottom(uint8_t* block, int count) { Mark(block, Marks + 2 * BlockPixels - count); }

    // Selected pixels x0..x1 of row y whose neighbours in the rows above and below are still to be
    // tested, but for those in row y + parentStep, columns parentX0..parentX1: the run it was found
    // from, all selected already.
    struct Run {
        int y;
        int x0;
        int x1;
        int parentStep;  // -1 above, +1 below, NoParent
        int parentX0;
        int parentX1;
    };

    static constexpr int NoParent = 0;

    // A run beside a seed has no parent pixels to skip: the seed is not selected.
    void Enter(int x, int y, size_t from) {
        if (view_.Accepts(view_.Index(x, y), from)) GrowRun(x, y, NoParent, 0, -1);
    }

    // Selects the accepted pixel (x, y) and the run around it, queues the run, and returns its
    // last column.
    int GrowRun(int x, int y, int parentStep, int parentX0, int parentX1) {
        const View view = view_;
        const size_t rowStart = view.Index(0, y);
        uint8_t* row = view.selection + rowStart;
        row[x] = Selected;
        int x0 = x;
        bool stopped = false;
        // Leftwards: the block x0-16..x0-1, each pixel reached from its right neighbour.
        while (!stopped && x0 >= BlockPixels) {
            const size_t block = rowStart + x0 - BlockPixels;
            const uint32_t refused = ~view.AcceptsBlock(block, block + 1) & WholeBlock;
            const int taken = refused == 0 ? BlockPixels : __builtin_clz(refused) - (32 - BlockPixels);
            MarkTop(row + x0 - BlockPixels, taken);
            x0 -= taken;
            stopped = taken < BlockPixels;
        }
        while (!stopped && x0 > 0 && view.Accepts(rowStart + x0 - 1, rowStart + x0)) row[--x0] = Selected;
        int x1 = x;
        stopped = false;
        // Rightwards: the block x1+1..x1+16, each pixel reached from its left neighbour.
        while (!stopped && x1 + BlockPixels < view.width) {
            const int taken = __builtin_ctz(~view.AcceptsBlock(rowStart + x1 + 1, rowStart + x1));
            MarkBottom(row + x1 + 1, taken);
            x1 += taken;
            stopped = taken < BlockPixels;
        }
        while (!stopped && x1 + 1 < view.width && view.Accepts(rowStart + x1 + 1, rowStart + x1)) row[++x1] = Selected;
        pending_.push_back({y, x0, x1, parentStep, parentX0, parentX1});
        return x1;
    }

    // Tests row y's pixels under (or over) the run, but for the parent run's columns there.
    void ScanRow(const Run& run, int y) {
        if (run.parentStep != NoParent && y == run.y + run.parentStep) {
            ScanColumns(run, y, run.x0, std::min(run.x1, run.parentX0 - 1));
            ScanColumns(run, y, std::max(run.x0, run.parentX1 + 1), run.x1);
        } else {
            ScanColumns(run, y, run.x0, run.x1);
        }
    }

    // Tests row y's pixels in columns first..last, each reached from the run's pixel beside it.
    // After a new run the scan goes on just past its end: that pixel failed the horizontal step, but
    // for region growing the vertical step into it is another test.
    void ScanColumns(const Run& run, int y, int first, int last) {
        const View view = view_;
        const size_t from = view.Index(0, run.y);
        const size_t to = view.Index(0, y);
        int x = first;
        while (x <= last) {
            if (x + BlockPixels <= view.width) {
                uint32_t accepted = view.AcceptsBlock(to + x, from + x);
                if (last - x < BlockPixels - 1) accepted &= (2u << (last - x)) - 1;
                if (accepted == 0) {
                    x += BlockPixels;
                    continue;
                }
                x += __builtin_ctz(accepted);
            } else if (!view.Accepts(to + x, from + x)) {
                ++x;
                continue;
            }
            x = GrowRun(x, y, run.y - y, run.x0, run.x1) + 1;
        }
    }

    const View view_;
    const int height_;
    std::deque<Run> pending_;  // first in, first out: the fill widens as a front
};

SelectionBuffer Fill(const PhotoLayer& layer, const std::vector<FillPixel>& seeds, int tolerance, int mode,
                     FillReference reference) {
    SelectionBuffer selection(layer.PixelCount(), 0);
    // No distance is below a tolerance of 0 or less (the block tests need 1 or more).
    if (seeds.empty() || tolerance <= 0) return selection;
    const uint8_t* seedColour = &layer.rgb[3 * layer.PixelIndex(seeds.front().x, seeds.front().y)];
    auto run = [&]<FillReference R>(auto distance) {
        ScanlineFill<decltype(distance), R> fill(layer, tolerance, seedColour, selection.data());
        for (const FillPixel& seed : seeds) fill.FromSeed(seed);
    };
    colour_distance::WithDistance(mode, [&](auto distance) {
        if (reference == FillReference::Seed)
            run.template operator()<FillReference::Seed>(distance);
        else
            run.template operator()<FillReference::ReachedFrom>(distance);
    });
    return selection;
}

}  // namespace

int ColourDistance(const uint8_t* a, const uint8_t* b, int mode) {
    return colour_distance::WithDistance(mode, [&](auto distance) { return distance.Of(a, b); });
}

SelectionBuffer PhotoLayer::MagicWand(int x, int y, int tolerance, int mode) const {
    std::vector<FillPixel> seeds;
    if (Contains(x, y)) seeds.push_back({x, y});
    return Fill(*this, seeds, tolerance, mode, FillReference::Seed);
}

SelectionBuffer PhotoLayer::RegionGrow(const int* xs, const int* ys, int count, int tolerance, int mode) const {
    // Seeds outside the layer would be read out of bounds: they are skipped.
    std::vector<FillPixel> seeds;
    if (xs == nullptr || ys == nullptr) count = 0;
    for (int k = 0; k < count; ++k)
        if (Contains(xs[k], ys[k])) seeds.push_back({xs[k], ys[k]});
    return Fill(*this, seeds, tolerance, mode, FillReference::ReachedFrom);
}

SelectionBuffer PhotoLayer::RegionGrowOne(int x, int y, int tolerance, int mode) const {
    return RegionGrow(&x, &y, 1, tolerance, mode);
}

}  // namespace norvax

/*
 * Runs a fixed edit on two photos held in local layers, outside the slot table. Each step leaves
 * in the second layer what the next one needs, so the order matters, and the first failing load or
 * save ends the run.
 */
#include "photo/photo_workflow.h"

#include "photo/layer_jpeg.h"
#include "photo/photo_layer.h"
#include "photo/selections.h"

namespace norvax {
namespace {

constexpr const char* DefaultInput = "prova.jpg";
constexpr const char* DefaultOutput = "Provaout.jpg";
constexpr const char* ReducedOutput = "Ridotta.jpg";

// The region grown on the second image.
constexpr int SeedX = 100;
constexpr int SeedY = 3000;
constexpr int SeedTolerance = 12;

constexpr float Brightening = 1.3f;
constexpr float Grey = 0.0f;  // saturation of the image around the region

// The reduced copy: its size and the area of the composite it samples.
constexpr int ReducedWidth = 200;
constexpr int ReducedHeight = 300;
constexpr float ReducedX0 = 1000.0f;
constexpr float ReducedY0 = 1000.0f;
constexpr float ReducedX1 = 1500.0f;
constexpr float ReducedY1 = 2000.0f;
constexpr uint8_t ReducedMask = 1;

}  // namespace

int RunPhotoWorkflow(int count, const char* const* names) {
    // A null array counts as no names, so the defaults apply.
    if (names == nullptr) count = 0;
    const char* firstInput = count > 1 ? names[0] : DefaultInput;
    const char* secondInput = count > 2 ? names[1] : DefaultInput;
    const char* output = count > 3 ? names[2] : DefaultOutput;

    PhotoLayer first;
    PhotoLayer second;
    // A size refusal from LoadJpeg is reported as PhotoFileNotRead too.
    if (first.LoadJpeg(firstInput, 0) != PhotoOk || second.LoadJpeg(secondInput, 1) != PhotoOk)
        return PhotoFileNotRead;

    // An image of 3000 rows or fewer does not contain the seed; RegionGrow then skips it and the
    // selection is all zero, not an error.
    second.sel = std::make_shared<const SelectionBuffer>(
        second.RegionGrowOne(SeedX, SeedY, SeedTolerance, DistanceAllChannels));
    second.CutSelection(second.sel->data());

    // The cut pixels keep their pattern: their mask is 0 now.
    second.RgbToHsv();
    // The corrections act on the HSV copy; HsvToRgb must carry them into rgb before FreeHsv drops
    // it.
    second.ScaleValue(Brightening);
    second.SetSaturation(Grey);
    second.HsvToRgb();
    second.FreeHsv();

    const std::unique_ptr<PhotoLayer> composite = second.ComposeOver(first);
    const int saved = SaveLayerJpeg(output, composite.get());
    if (saved != PhotoOk) return saved;

    PhotoLayer reduced;
    // Samples every 500 / 200 = 2.5 columns, so output column 1 reads source column 1002;
    // positions beyond a smaller composite repeat its edge pixels.
    reduced.ReplaceImage(ReducedWidth, ReducedHeight,
                         ResampleArea(composite.get(), ReducedWidth, ReducedHeight, ReducedX0, ReducedY0, ReducedX1,
                                      ReducedY1),
                         std::vector<uint8_t>(static_cast<size_t>(ReducedWidth) * ReducedHeight, ReducedMask));
    // If this save fails, the composite's file is already written and stays.
    return SaveLayerJpeg(ReducedOutput, &reduced);
}

}  // namespace norvax

#pragma once

#include <cstdint>

#include "viewer/vertex_record.h"
#include "viewer/viewer_state.h"

// The viewer's lighting, baked into vertex colours on the CPU: a light direction changes the value
// V of a colour's HSV form and keeps its hue and saturation. Single precision throughout.
namespace norvax {

// Hue of a grey: it has none.
inline constexpr float NoHue = -8888.0f;

// Hexcone HSV: hue in degrees 0..360 (NoHue for a grey), saturation and value 0..1.
void ColourToHsv(float r, float g, float b, float* h, float* s, float* v);
// The inverse; a zero saturation with a real hue, or a hue whose 60-degree sector is not one of
// 0..5, writes nothing.
void HsvToColour(float* r, float* g, float* b, float h, float s, float v);

// V' = 0.8 (normal . light) + ambient V, at most 0.95 and then at least `ambient`. The light is
// used as given, not normalised.
void ShadeVertex(VertexRecord* record, float lx, float ly, float lz, float ambient);
// V' = 0.8 (normal . light) + (ambient + extra) V; above 1 it becomes 0.9, below 0 `ambient`.
void ShadeOverlay(VertexRecord* record, float lx, float ly, float lz, float extra, float ambient);

// Shades records 1..VertexCount again with the viewer's Ambient, starting from the colours they
// have; no redraw. Does nothing to records that are not there (after ChiudiOGL).
void ReLight(ViewerState& viewer, float lx, float ly, float lz);

// Sets the palette from n byte triples (at most PaletteSize); n <= 0, or a missing array, switches
// it off.
void OGLSetPaette(ViewerState& viewer, int32_t n, const uint8_t* red, const uint8_t* green, const uint8_t* blue);

// GL light 0 in front of the scene (-10, 10, 1, 0) or behind it (10, 10, -1, 0), with GL lighting
// and light 0 on.
void SetLightSide(bool front);

}  // namespace norvax

/*
 * Bakes light into vertex colours. A shading call takes the dot product of normal and light,
 * converts the record's colour to HSV, computes a new value from the old one and converts back in
 * place. ReLight runs this over the viewer's records, so repeated passes build on earlier results.
 * The palette and the GL light are set separately and don't enter this arithmetic.
 */
#include "viewer/shading.h"

#include <GL/gl.h>

#include <algorithm>

namespace norvax {
namespace {

// Weight of the light term in both shading rules.
constexpr float LightWeight = 0.8f;
// Brightest value the terrain shading gives.
constexpr float TerrainCeiling = 0.95f;
// Value an overlay colour takes when its shading goes above 1.
constexpr float OverlayOverflowValue = 0.9f;

float LightTerm(const VertexRecord& record, float lx, float ly, float lz) {
    return record.nx * lx + record.ny * ly + record.nz * lz;
}

// Recolours the record with a new value computed from its current one.
template <typename NewValue>
void ChangeValue(VertexRecord* record, NewValue newValue) {
    // A grey comes back with NoHue and zero saturation, the one zero-saturation pair HsvToColour
    // writes, so greys and black are shaded too.
    float h = 0.0f, s = 0.0f, v = 0.0f;
    ColourToHsv(record->r, record->g, record->b, &h, &s, &v);
    HsvToColour(&record->r, &record->g, &record->b, h, s, newValue(v));
}

}  // namespace

void ColourToHsv(float r, float g, float b, float* h, float* s, float* v) {
    const float value = std::max({r, g, b});
    const float least = std::min({r, g, b});
    *v = value;
    *s = value == 0.0f ? 0.0f : (value - least) / value;
    // Leaving here keeps the zero spread of a grey out of the divisions below.
    if (*s == 0.0f) {
        *h = NoHue;
        return;
    }
    const float spread = value - least;
    float hue;
    if (r == value)
        hue = (g - b) / spread;
    else if (g == value)
        hue = (b - r) / spread + 2.0f;
    else
        hue = (r - g) / spread + 4.0f;
    hue = 60.0f * hue;
    // Red largest with more blue than green gives a negative angle: (1, 0, 0.5) yields -30, stored
    // as 330.
    if (hue < 0.0f) hue += 360.0f;
    *h = hue;
}

void HsvToColour(float* r, float* g, float* b, float h, float s, float v) {
    if (s == 0.0f) {
        if (h == NoHue) *r = *g = *b = v;
        return;
    }
    // 360 would otherwise land in sector 6, which the switch ignores.
    if (h == 360.0f) h = 0.0f;
    const float sector = h / 60.0f;
    const int i = static_cast<int>(sector);
    // Position within the sector: h 90, s 1, v 0.8 gives i 1, f 0.5, p 0 and q 0.4, hence (0.4,
    // 0.8, 0).
    const float f = sector - static_cast<float>(i);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i) {
        case 0: *r = v, *g = t, *b = p; break;
        case 1: *r = q, *g = v, *b = p; break;
        case 2: *r = p, *g = v, *b = t; break;
        case 3: *r = p, *g = q, *b = v; break;
        case 4: *r = t, *g = p, *b = v; break;
        case 5: *r = v, *g = p, *b = q; break;
        default: break;
    }
}

void ShadeVertex(VertexRecord* record, float lx, float ly, float lz, float ambient) {
    const float d = LightTerm(*record, lx, ly, lz);
    ChangeValue(record, [&](float v) {
        float shaded = LightWeight * d + ambient * v;
        if (shaded > TerrainCeiling) shaded = TerrainCeiling;
        // Applied after the ceiling, so an ambient above 0.95 wins. With ambient 0.2, d -1 and v
        // 0.5, -0.7 becomes 0.2.
        if (shaded < ambient) shaded = ambient;
        return shaded;
    });
}

void ShadeOverlay(VertexRecord* record, float lx, float ly, float lz, float extra, float ambient) {
    const float d = LightTerm(*record, lx, ly, lz);
    ChangeValue(record, [&](float v) {
        const float lift = ambient + extra;
        float shaded = LightWeight * d + lift * v;
        if (shaded > 1.0f)
            shaded = OverlayOverflowValue;
        else if (shaded < 0.0f)
            shaded = ambient;
        return shaded;
    });
}

void ReLight(ViewerState& viewer, float lx, float ly, float lz) {
    // Element 0 is no vertex; the empty test keeps the unsigned size from wrapping below zero.
    const std::size_t available = viewer.VertexRecords.empty() ? 0 : viewer.VertexRecords.size() - 1;
    const std::size_t count = std::min<std::size_t>(available, viewer.VertexCount > 0 ? viewer.VertexCount : 0);
    for (std::size_t v = 1; v <= count; ++v) ShadeVertex(&viewer.VertexRecords[v], lx, ly, lz, viewer.Ambient);
}

void OGLSetPaette(ViewerState& viewer, int32_t n, const uint8_t* red, const uint8_t* green, const uint8_t* blue) {
    // Cleared first, so an early return or n <= 0 leaves the palette off.
    viewer.PaletteCount = 0;
    if (red == nullptr || green == nullptr || blue == nullptr) return;
    const int32_t entries = std::min(n, PaletteSize);
    for (int32_t k = 0; k < entries; ++k) {
        viewer.Palette[static_cast<std::size_t>(k)] =
            Colour{static_cast<float>(red[k] / 255.0), static_cast<float>(green[k] / 255.0),
                   static_cast<float>(blue[k] / 255.0)};
        viewer.PaletteCount = k + 1;
    }
}

void SetLightSide(bool front) {
    const GLfloat inFront[4] = {-10.0f, 10.0f, 1.0f, 0.0f};
    const GLfloat behind[4] = {10.0f, 10.0f, -1.0f, 0.0f};
    // The fourth component 0 makes the light directional; GL transforms it by the modelview matrix
    // current at this call.
    glLightfv(GL_LIGHT0, GL_POSITION, front ? inFront : behind);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
}

}  // namespace norvax

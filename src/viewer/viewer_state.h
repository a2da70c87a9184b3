#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "grid/dtm_grid.h"
#include "norvaxlib2.h"
#include "platform/window_system.h"
#include "viewer/vertex_record.h"

namespace norvax {

// Number of palette entries the viewer holds.
inline constexpr int PaletteSize = 255;

// Everything the viewer knows, in one process-wide instance (Viewer()). Arrays a host passes are
// held as plain pointers, used in place and never released; the buffers the viewer makes are held
// by value and released by ChiudiOGL and by the render call that replaces them. An empty buffer is
// a null one.
struct ViewerState {
    int32_t DrawMode = 0;  // 0 none (a redraw does nothing), 3, 5 or 6
    platform::HWND ViewerWindow = nullptr;
    // Where the draw routines swap buffers and PictureBlit copies from: set by SetHDC, replaced by
    // the window's DC at every render call.
    platform::HDC ViewerDC = nullptr;
    platform::HGLRC ViewerContext = nullptr;
    int32_t ViewerBusy = 0;  // 1 while a draw routine runs
    int32_t VertexCount = 0;
    std::vector<VertexRecord> VertexRecords;  // VertexCount + 1 records, element 0 never read
    const Vec3f* VertexPositions = nullptr;   // by vertex number: the caller's, or GridVertices
    const int32_t* DrawIndices = nullptr;     // TriangleList or PrimitiveStream, from element 0
    std::vector<Vec3f> FaceNormals;           // by triangle-list record ordinal from 1
    std::vector<float> ColourArray;           // r, g, b by vertex number (draw mode 6)
    uint32_t TextureId = 0;                   // ground texture loaded last; never cleared
    std::vector<Vec3f> OverlayPositions;      // overlay points in model space
    const int32_t* OverlayStream = nullptr;   // the caller's, read from element 1; null: no overlay
    std::vector<VertexRecord> OverlayRecords; // one per overlay triangle, element 0 never read
    bool Wireframe = false;
    std::array<Colour, PaletteSize> Palette{};
    int32_t PaletteCount = 0;  // 0: the class colours are used
    int32_t PixelFormatQuality = 2;
    float Ambient = 0.2f;
    std::array<float, 4> MaterialSpecular{1.0f, 1.0f, 1.0f, 1.0f};
    float MaterialShininess = 40.0f;
    std::array<float, 4> Light0Position{-10.0f, 10.0f, 1.0f, 0.0f};
    std::unique_ptr<DtmGrid> ViewerDtm;

    // What the viewer itself made and must release, beside the buffers above:
    // the window and DC that its own CreateGlContext took (ViewerDC may since have been replaced
    // by SetHDC, whose DC belongs to the host) ...
    platform::HWND ContextWindow = nullptr;
    platform::HDC ContextDC = nullptr;
    // ... the grid vertices and strips of a grid render (VertexPositions and DrawIndices then
    // point into them; the strips' entries begin at element 1) ...
    std::unique_ptr<Vec3f[]> GridVertices;
    std::unique_ptr<int32_t[]> GridStrips;
    // ... and the colour and texture-coordinate arrays of the textured renders.
    std::vector<float> TextureColours;
    std::vector<float> TextureCoords;
};

ViewerState& Viewer();

// Empties a viewer buffer and gives its memory back.
template <typename T>
void ReleaseBuffer(std::vector<T>& buffer) {
    std::vector<T>().swap(buffer);
}

// Releases the mesh buffers the viewer made (records, face normals, colour arrays, grid vertices
// and strips, texture coordinates) and forgets the caller's positions. DrawIndices keeps a
// caller's list or stream but is cleared when it pointed into released strips.
void ReleaseMeshBuffers(ViewerState& viewer);

// Drops the overlay: its copies and records are released and the caller's stream forgotten.
void ReleaseOverlay(ViewerState& viewer);

}  // namespace norvax

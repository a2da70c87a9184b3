#pragma once

#include <cstdint>
#include <vector>

#include "grid/dtm_grid.h"
#include "norvaxlib2.h"
#include "platform/window_system.h"
#include "viewer/viewer_state.h"

// The render calls: each takes a window and a mesh, makes a new GL context on the window, builds
// the vertex records with their baked shading, installs the mesh with its draw mode and returns.
// The mesh renders (host lists and streams) draw nothing and return MeshRenderResult: the host's
// repaint calls RefrOGL. The grid renders redraw at once and return their last redraw's result.
namespace norvax {

// What a mesh render returns once the mesh is installed.
inline constexpr int32_t MeshRenderResult = 4;
// Largest extent of the model space of the grid renders.
inline constexpr float GridModelScale = 10.0f;
// Class of every vertex of TestRend.
inline constexpr uint8_t TestRendClass = 6;

// Light direction of the baked shading, used as given (not normalised).
struct Light {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// Light of the overlay of the grid renders (the terrain takes it with x negated) when the host
// gives none or gives (0, 0, 0).
inline constexpr Light DefaultGridLight{-0.5f, 0.5f, 0.5f};

// ---- mesh renders; positions, lists, streams and texture coordinates stay the caller's ----

// Host triangle list, draw mode 5, shaded with (0.5, 0.5, 0).
int32_t RendVekOGL(ViewerState& viewer, platform::HWND window, int32_t n, const Vec3f* positions,
                   const int32_t* list, const uint8_t* classes);
// Host stream, draw mode 6 with vertex and colour arrays, shaded with (0.5, 0.5, 0.5).
int32_t RendVekOGLStr(ViewerState& viewer, platform::HWND window, int32_t n, const Vec3f* positions,
                      const int32_t* stream, const uint8_t* classes);
// As RendVekOGLStr, shaded with (0.5, 0.5, 0), textured with GrassTexturePath at coordinates
// (x + 5, z + 5) of each vertex's position.
int32_t RendVekOGLTexture(ViewerState& viewer, platform::HWND window, int32_t n, const Vec3f* positions,
                          const int32_t* stream, const uint8_t* classes);
// As RendVekOGLTexture with the caller's coordinates (u, v per vertex number) and
// TexturesGrassTexturePath; sets Ambient to 0.5 for every later shading first.
int32_t RendVekOGLTexture2(ViewerState& viewer, platform::HWND window, int32_t n, const Vec3f* positions,
                           const int32_t* stream, const uint8_t* classes, const float* textureCoords);
// RendVekOGLStr shaded with (-lx, ly, lz).
int32_t RenderStreamWithLight(ViewerState& viewer, platform::HWND window, int32_t n, const Vec3f* positions,
                              const int32_t* stream, const uint8_t* classes, float lx, float ly, float lz);
// As RendVekOGL with draw mode 3, unshaded colours and GL lighting on.
int32_t RenderListGlLit(ViewerState& viewer, platform::HWND window, int32_t n, const Vec3f* positions,
                        const int32_t* list, const uint8_t* classes);

// ---- grid renders; only the overlay stream stays the caller's ----

// A host height grid with its class grid: native layout [j x stride + i], or column-major
// [i x stride + j] for the .NET forms. Sizes, step and stride are kept in 16 bits: a grid with a
// value that does not fit has no nodes.
struct HostGrid {
    const double* heights = nullptr;
    int32_t nx = 0;
    int32_t ny = 0;
    int32_t step = 0;
    double x0 = 0.0;
    double y0 = 0.0;
    int32_t stride = 0;
    const uint8_t* classGrid = nullptr;
};

// Overlay triangles: points 1..m in ground coordinates, and a stream of entries from element 1;
// count-3 entries are the triangles. m <= 0 (or a missing array) is no overlay. pointClasses
// (RenderOverlayByClass only) has one byte per point.
struct HostOverlay {
    const Vec3f* points = nullptr;
    int32_t m = 0;
    const int32_t* stream = nullptr;
    const uint8_t* pointClasses = nullptr;
};

// CurrentDtm with the caller's classes by vertex number; ViewerDtm and the overlay untouched.
// Without a current grid model nothing happens and the result is 1.
int32_t RenderDTM(ViewerState& viewer, platform::HWND window, const uint8_t* classes);
// A grid model drawn as RenderDTM draws CurrentDtm: its vertices at GridModelScale and its strips
// as a stream mesh lit from (0.5, 0.5, 0.5), the caller's classes by vertex number, two redraws;
// the overlay is kept.
int32_t RenderGridModel(ViewerState& viewer, platform::HWND window, DtmGrid& grid, const uint8_t* classes);
// Every vertex TestRendClass; the overlay kept.
int32_t TestRend(ViewerState& viewer, platform::HWND window, const HostGrid& grid);
// The class grid; the overlay dropped.
int32_t Rend(ViewerState& viewer, platform::HWND window, const HostGrid& grid);
// The class grid and a new overlay (or none), lit from DefaultGridLight.
int32_t RendIllo(ViewerState& viewer, platform::HWND window, const HostGrid& grid, const HostOverlay& overlay);
// As RendIllo, the overlay lit from (lx, ly, lz) and the terrain from (-lx, ly, lz).
int32_t RendIllo2(ViewerState& viewer, platform::HWND window, const HostGrid& grid, const HostOverlay& overlay,
                  double lx, double ly, double lz);
// As RendIllo2 on column-major grids, the overlay shaded as terrain is; one redraw.
int32_t RendIlloNET(ViewerState& viewer, platform::HWND window, const HostGrid& grid, const HostOverlay& overlay,
                    double lx, double ly, double lz);
// As RendIlloNET, each overlay triangle starting from the palette colour of its first point's
// class (when the palette has that entry) and shaded as RendIllo2's overlay.
int32_t RenderOverlayByClass(ViewerState& viewer, platform::HWND window, const HostGrid& grid,
                             const HostOverlay& overlay, double lx, double ly, double lz);

// Curtain vertices and strips along polylines (BuildCurtains), in the model space of `grid`.
struct CurtainBuffers {
    std::vector<Vec3f> vertices;  // from element 1
    std::vector<int32_t> indices; // strip entries from element 0, closed by a count of 0
    int vertexCount = 0;
    int indexCount = 0;
};
// Room for CurtainVerticesPerPolyline vertices and CurtainIndicesPerPolyline indices per polyline,
// more where the polylines need it.
inline constexpr int CurtainVerticesPerPolyline = 100;
inline constexpr int CurtainIndicesPerPolyline = 400;
CurtainBuffers MakeCurtainBuffers(const DtmGrid& grid, const double* X, const double* Y, const int* counts,
                                  const double* offsets, int polylines);

}  // namespace norvax

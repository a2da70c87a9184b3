#include "viewer/render_calls.h"

#include <GL/gl.h>

#include <algorithm>
#include <memory>

#include "grid/grid_state.h"
#include "viewer/draw_routines.h"
#include "viewer/gl_context.h"
#include "viewer/ground_texture.h"
#include "viewer/normals.h"
#include "viewer/shading.h"

namespace norvax {
namespace {

using platform::HWND;

static_assert(sizeof(Vec3f) == 3 * sizeof(float), "positions go to GL as three packed floats");

// Light of the list renders and of the textured renders.
constexpr Light MeshLight{0.5f, 0.5f, 0.0f};
// Light of RendVekOGLStr.
constexpr Light StreamLight{0.5f, 0.5f, 0.5f};
// Ambient term that RendVekOGLTexture2 leaves for every later shading.
constexpr float TexturedAmbient = 0.5f;
// RendVekOGLTexture maps the model square -5..5 (the grid renders' extent) onto 0..10 texture
// repeats: coordinates are (x + offset, z + offset).
constexpr float TextureCoordinateOffset = 5.0f;
// Extra ambient term of the overlay shading.
constexpr float OverlayExtraAmbient = 0.3f;
// What a grid render returns when there is nothing to render (no current grid model).
constexpr int32_t NothingRenderedResult = 1;

enum class TextureCoordinates { None, FromPositions, Caller };

// The forms of the stream render.
struct StreamForm {
    Light light;
    TextureCoordinates texture = TextureCoordinates::None;
    const char* texturePath = nullptr;
    bool texturedAmbient = false;  // Ambient = TexturedAmbient, for good, before shading
};

// The forms of the list render.
struct ListForm {
    int32_t drawMode = DrawListLitMessage;
    int32_t setupMessage = UnlitSetupMessage;
    bool shaded = true;
};

enum class OverlayShading {
    Overlay,  // ShadeOverlay with OverlayExtraAmbient
    Terrain,  // ShadeVertex
};

// The forms of the grid render.
struct GridForm {
    bool columnMajor = false;      // heights and class grid of a .NET host
    bool classGrid = true;         // classes from the class grid, else TestRendClass everywhere
    bool replacesOverlay = true;   // the host's overlay replaces the one before (m <= 0 drops it)
    OverlayShading overlayShading = OverlayShading::Overlay;
    bool overlayPalette = false;   // overlay colours start from the palette entry of the first point's class
    int32_t redraws = 2;
};

constexpr GridForm RendForm{};  // Rend, RendIllo, RendIllo2
constexpr GridForm TestRendForm{.classGrid = false, .replacesOverlay = false};
constexpr GridForm NetForm{.columnMajor = true, .overlayShading = OverlayShading::Terrain, .redraws = 1};
constexpr GridForm OverlayByClassForm{.columnMajor = true, .overlayPalette = true, .redraws = 1};
constexpr GridForm CurrentModelForm{.replacesOverlay = false};  // RenderDTM, RenderGridModel; classes by vertex

// What every mesh render does first: the new mesh replaces the one before, with n + 1 records.
void InstallMesh(ViewerState& viewer, HWND window, int32_t n, const Vec3f* positions, const int32_t* indices,
                 int32_t drawMode) {
    ReleaseMeshBuffers(viewer);
    viewer.VertexCount = n;
    viewer.DrawMode = drawMode;
    viewer.VertexRecords.assign(static_cast<std::size_t>(n) + 1, VertexRecord{});
    viewer.VertexPositions = positions;
    viewer.DrawIndices = indices;
    viewer.ViewerWindow = window;
}

// A new context on the window with the view set up, its viewport over the client area, and the
// window asked to repaint.
void OpenView(ViewerState& viewer, int32_t setupMessage) {
    MakeViewerContext(viewer);
    DispatchViewer(viewer, viewer.ViewerWindow, setupMessage);
    FitViewportToWindow(viewer.ViewerWindow);
}

int32_t RenderList(ViewerState& viewer, HWND window, int32_t n, const Vec3f* positions, const int32_t* list,
                   const uint8_t* classes, const ListForm& form) {
    n = std::max(n, 0);
    InstallMesh(viewer, window, n, positions, list, form.drawMode);
    BuildListNormals(viewer, n, positions, list, classes);
    OpenView(viewer, form.setupMessage);
    // The baked shading is ReLight's pass over records 1..n.
    if (form.shaded) ReLight(viewer, MeshLight.x, MeshLight.y, MeshLight.z);
    viewer.ViewerBusy = 0;
    return MeshRenderResult;
}

int32_t RenderStream(ViewerState& viewer, HWND window, int32_t n, const Vec3f* positions, const int32_t* stream,
                     const uint8_t* classes, const float* callerCoords, const StreamForm& form) {
    n = std::max(n, 0);
    if (form.texturedAmbient) viewer.Ambient = TexturedAmbient;
    InstallMesh(viewer, window, n, positions, stream, DrawStreamMessage);
    BuildStreamNormals(viewer, n, positions, stream, classes);
    OpenView(viewer, UnlitSetupMessage);
    ReLight(viewer, form.light.x, form.light.y, form.light.z);
    // Each colour sits at its vertex number, the index the stream gives that vertex.
    std::vector<float>& colours =
        form.texture == TextureCoordinates::None ? viewer.ColourArray : viewer.TextureColours;
    colours.assign(3 * (static_cast<std::size_t>(n) + 1), 0.0f);
    for (int32_t v = 1; v <= n; ++v) {
        const VertexRecord& record = viewer.VertexRecords[static_cast<std::size_t>(v)];
        float* colour = colours.data() + 3 * static_cast<std::size_t>(v);
        colour[0] = record.r;
        colour[1] = record.g;
        colour[2] = record.b;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, positions);
    glColorPointer(3, GL_FLOAT, 0, colours.data());
    if (form.texture != TextureCoordinates::None) {
        const float* coords = callerCoords;
        if (form.texture == TextureCoordinates::FromPositions && positions != nullptr) {
            viewer.TextureCoords.assign(2 * (static_cast<std::size_t>(n) + 1), 0.0f);
            for (int32_t v = 1; v <= n; ++v) {
                viewer.TextureCoords[2 * static_cast<std::size_t>(v)] = positions[v].x + TextureCoordinateOffset;
                viewer.TextureCoords[2 * static_cast<std::size_t>(v) + 1] = positions[v].z + TextureCoordinateOffset;
            }
            coords = viewer.TextureCoords.data();
        }
        // Without coordinates the array stays off: GL would otherwise read through a null pointer.
        if (coords != nullptr) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnable(GL_TEXTURE_2D);
        // A texture that does not load has shown its box; the mesh is drawn untextured.
        LoadTexture(&viewer.TextureId, form.texturePath, 0);
        glTexCoordPointer(2, GL_FLOAT, 0, coords);
    }
    viewer.ViewerBusy = 0;
    return MeshRenderResult;
}

Light LightOrDefault(double lx, double ly, double lz) {
    if (lx == 0.0 && ly == 0.0 && lz == 0.0) return DefaultGridLight;
    return Light{static_cast<float>(lx), static_cast<float>(ly), static_cast<float>(lz)};
}

// Class of each vertex (j - 1) nx + i from the class grid, or TestRendClass for all; empty when
// the grid has no block (no vertices).
std::vector<uint8_t> GridVertexClasses(const DtmGrid& grid, const uint8_t* classGrid, const GridForm& form) {
    if (grid.Heights() == nullptr) return {};
    const int32_t nx = grid.Nx(), ny = grid.Ny(), stride = grid.Stride();
    const std::size_t count = static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny);
    if (!form.classGrid) return std::vector<uint8_t>(count + 1, TestRendClass);
    if (classGrid == nullptr) return {};
    std::vector<uint8_t> classes(count + 1, 0);
    for (int32_t j = 1; j <= ny; ++j)
        for (int32_t i = 1; i <= nx; ++i) {
            const std::size_t node = form.columnMajor ? static_cast<std::size_t>(i) * stride + j
                                                      : static_cast<std::size_t>(j) * stride + i;
            classes[static_cast<std::size_t>(j - 1) * nx + i] = classGrid[node];
        }
    return classes;
}

// The host's overlay in the model space of `grid`, one record per triangle (count-3 entry). Every
// other entry, count 4 included, gets no record and is not drawn, so that each triangle keeps its
// own record in the draw's walk.
void ReplaceOverlay(ViewerState& viewer, DtmGrid& grid, const HostOverlay& overlay, Light light, const GridForm& form) {
    ReleaseOverlay(viewer);
    if (overlay.m <= 0 || overlay.points == nullptr || overlay.stream == nullptr) return;
    const int32_t m = overlay.m;
    viewer.OverlayPositions.assign(overlay.points, overlay.points + static_cast<std::size_t>(m) + 1);
    // The third coordinate stays +s(y - cy): the draw negates it to meet the grid vertices.
    grid.ToModelSpace(viewer.OverlayPositions.data(), m, GridModelScale);
    viewer.OverlayStream = overlay.stream;
    const int32_t* stream = overlay.stream;
    std::size_t triangles = 0;
    for (std::size_t at = 1; stream[at] != 0; at += StreamEntryLength(stream[at]))
        if (stream[at] == 3) ++triangles;
    viewer.OverlayRecords.assign(triangles + 1, VertexRecord{});
    std::size_t t = 1;
    for (std::size_t at = 1; stream[at] != 0; at += StreamEntryLength(stream[at])) {
        if (stream[at] != 3) continue;
        VertexRecord& record = viewer.OverlayRecords[t++];
        const int32_t a = stream[at + 1], b = stream[at + 2], c = stream[at + 3];
        // A degenerate triangle, or one naming no point, keeps a zero normal: only the ambient
        // terms light it.
        Vec3f normal{0.0f, 0.0f, 0.0f};
        MeshFaceNormal(viewer.OverlayPositions.data(), m, a, b, c, &normal);
        NormalizeVec3f(&normal, &normal);
        Colour colour{1.0f, 1.0f, 1.0f};
        if (form.overlayPalette && viewer.PaletteCount > 0 && overlay.pointClasses != nullptr && a >= 1 && a <= m &&
            overlay.pointClasses[a] < viewer.PaletteCount)
            colour = viewer.Palette[overlay.pointClasses[a]];
        record = VertexRecord{colour.r, colour.g, colour.b, normal.x, normal.y, normal.z};
        if (form.overlayShading == OverlayShading::Terrain)
            ShadeVertex(&record, light.x, light.y, light.z, viewer.Ambient);
        else
            ShadeOverlay(&record, light.x, light.y, light.z, OverlayExtraAmbient, viewer.Ambient);
    }
}

// The grid's vertices and strips as a stream mesh shaded with (-lx, ly, lz), the overlay (when
// the form replaces it) shaded with the light itself, then the redraws. The viewer keeps the
// vertices and strips.
int32_t ShowGrid(ViewerState& viewer, HWND window, DtmGrid& grid, const uint8_t* classes, const HostOverlay& overlay,
                 Light light, const GridForm& form) {
    int32_t count = 0;
    std::unique_ptr<Vec3f[]> vertices = grid.ToVertices(&count, GridModelScale);
    int32_t streamLength = 0;
    std::unique_ptr<int32_t[]> strips = grid.BuildStrips(&streamLength, vertices.get());
    if (form.replacesOverlay) ReplaceOverlay(viewer, grid, overlay, light, form);
    // The strips' entries begin at element 1.
    const int32_t* stream = strips ? strips.get() + 1 : nullptr;
    int32_t result =
        RenderStreamWithLight(viewer, window, count, vertices.get(), stream, classes, light.x, light.y, light.z);
    viewer.GridVertices = std::move(vertices);
    viewer.GridStrips = std::move(strips);
    if (result != MeshRenderResult) return result;
    for (int32_t redraw = 0; redraw < form.redraws && viewer.ViewerBusy == 0; ++redraw) result = Redraw(viewer);
    return result;
}

int32_t RenderGrid(ViewerState& viewer, HWND window, const HostGrid& host, const HostOverlay& overlay, Light light,
                   const GridForm& form) {
    viewer.ViewerDtm = std::make_unique<DtmGrid>();
    DtmGrid& grid = *viewer.ViewerDtm;
    if (form.columnMajor)
        grid.FillTransposed(host.heights, host.nx, host.ny, host.step, host.x0, host.y0, host.stride);
    else
        grid.Fill(host.heights, host.nx, host.ny, host.step, host.x0, host.y0, host.stride);
    const std::vector<uint8_t> classes = GridVertexClasses(grid, host.classGrid, form);
    return ShowGrid(viewer, window, grid, classes.empty() ? nullptr : classes.data(), overlay, light, form);
}

}  // namespace

int32_t RendVekOGL(ViewerState& viewer, HWND window, int32_t n, const Vec3f* positions, const int32_t* list,
                   const uint8_t* classes) {
    return RenderList(viewer, window, n, positions, list, classes, ListForm{});
}

int32_t RenderListGlLit(ViewerState& viewer, HWND window, int32_t n, const Vec3f* positions, const int32_t* list,
                        const uint8_t* classes) {
    return RenderList(viewer, window, n, positions, list, classes,
                      ListForm{.drawMode = DrawListMessage, .setupMessage = LitSetupMessage, .shaded = false});
}

int32_t RendVekOGLStr(ViewerState& viewer, HWND window, int32_t n, const Vec3f* positions, const int32_t* stream,
                      const uint8_t* classes) {
    return RenderStream(viewer, window, n, positions, stream, classes, nullptr, StreamForm{.light = StreamLight});
}

int32_t RendVekOGLTexture(ViewerState& viewer, HWND window, int32_t n, const Vec3f* positions, const int32_t* stream,
                          const uint8_t* classes) {
    return RenderStream(viewer, window, n, positions, stream, classes, nullptr,
                        StreamForm{.light = MeshLight,
                                   .texture = TextureCoordinates::FromPositions,
                                   .texturePath = GrassTexturePath});
}

int32_t RendVekOGLTexture2(ViewerState& viewer, HWND window, int32_t n, const Vec3f* positions, const int32_t* stream,
                           const uint8_t* classes, const float* textureCoords) {
    return RenderStream(viewer, window, n, positions, stream, classes, textureCoords,
                        StreamForm{.light = MeshLight,
                                   .texture = TextureCoordinates::Caller,
                                   .texturePath = TexturesGrassTexturePath,
                                   .texturedAmbient = true});
}

int32_t RenderStreamWithLight(ViewerState& viewer, HWND window, int32_t n, const Vec3f* positions,
                              const int32_t* stream, const uint8_t* classes, float lx, float ly, float lz) {
    return RenderStream(viewer, window, n, positions, stream, classes, nullptr, StreamForm{.light = {-lx, ly, lz}});
}

int32_t RenderDTM(ViewerState& viewer, HWND window, const uint8_t* classes) {
    DtmGrid* current = SharedGridState().CurrentDtm.get();
    if (current == nullptr) return NothingRenderedResult;
    return RenderGridModel(viewer, window, *current, classes);
}

int32_t RenderGridModel(ViewerState& viewer, HWND window, DtmGrid& grid, const uint8_t* classes) {
    return ShowGrid(viewer, window, grid, classes, HostOverlay{}, DefaultGridLight, CurrentModelForm);
}

int32_t TestRend(ViewerState& viewer, HWND window, const HostGrid& grid) {
    return RenderGrid(viewer, window, grid, HostOverlay{}, DefaultGridLight, TestRendForm);
}

int32_t Rend(ViewerState& viewer, HWND window, const HostGrid& grid) {
    return RenderGrid(viewer, window, grid, HostOverlay{}, DefaultGridLight, RendForm);
}

int32_t RendIllo(ViewerState& viewer, HWND window, const HostGrid& grid, const HostOverlay& overlay) {
    return RenderGrid(viewer, window, grid, overlay, DefaultGridLight, RendForm);
}

int32_t RendIllo2(ViewerState& viewer, HWND window, const HostGrid& grid, const HostOverlay& overlay, double lx,
                  double ly, double lz) {
    return RenderGrid(viewer, window, grid, overlay, LightOrDefault(lx, ly, lz), RendForm);
}

int32_t RendIlloNET(ViewerState& viewer, HWND window, const HostGrid& grid, const HostOverlay& overlay, double lx,
                    double ly, double lz) {
    return RenderGrid(viewer, window, grid, overlay, LightOrDefault(lx, ly, lz), NetForm);
}

int32_t RenderOverlayByClass(ViewerState& viewer, HWND window, const HostGrid& grid, const HostOverlay& overlay,
                             double lx, double ly, double lz) {
    return RenderGrid(viewer, window, grid, overlay, LightOrDefault(lx, ly, lz), OverlayByClassForm);
}

CurtainBuffers MakeCurtainBuffers(const DtmGrid& grid, const double* X, const double* Y, const int* counts,
                                  const double* offsets, int polylines) {
    CurtainBuffers buffers;
    const std::size_t lines = polylines > 0 ? static_cast<std::size_t>(polylines) : 0;
    // Each polyline of c points takes 2c vertices and an entry of 2c + 1 indices; the strips end
    // with a count of 0.
    std::size_t neededVertices = 1, neededIndices = 1;
    if (counts != nullptr)
        for (std::size_t k = 1; k <= lines; ++k)
            if (counts[k] >= 1) {
                neededVertices += 2 * static_cast<std::size_t>(counts[k]);
                neededIndices += 2 * static_cast<std::size_t>(counts[k]) + 1;
            }
    buffers.vertices.assign(std::max(CurtainVerticesPerPolyline * lines + 1, neededVertices), Vec3f{});
    buffers.indices.assign(std::max(CurtainIndicesPerPolyline * lines + 1, neededIndices), 0);
    BuildCurtains(grid, X, Y, counts, offsets, polylines, &buffers.vertexCount, buffers.vertices.data(),
                  buffers.indices.data(), &buffers.indexCount);
    return buffers;
}

}  // namespace norvax

#include "viewer/draw_routines.h"

#include <GL/gl.h>

#include <chrono>
#include <thread>

#include "platform/gl_platform.h"
#include "viewer/gl_context.h"

namespace norvax {
namespace {

using namespace platform;

// Pause between the passes of RedrawLoop.
constexpr std::chrono::milliseconds RedrawLoopPause{5};

// One frame of a draw routine around `draw`.
template <typename Draw>
void DrawFrame(ViewerState& viewer, Draw draw) {
    if (viewer.ViewerContext == nullptr) return;
    viewer.ViewerBusy = 1;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
    SwapBuffers(viewer.ViewerDC);
    viewer.ViewerBusy = 0;
}

// The viewer's records hold vertices 1..VertexCount; a list or stream that names any other number
// (the host changed it after the render call) is not drawn there, rather than read past them.
bool HasVertices(const ViewerState& viewer, const int32_t* vertices, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k)
        if (vertices[k] < 1 || static_cast<std::size_t>(vertices[k]) >= viewer.VertexRecords.size()) return false;
    return true;
}

// Colour of the vertex's record, the normal when one is given, then (x, y, -z) of its position.
void EmitVertex(const ViewerState& viewer, int32_t v, const Vec3f* normal = nullptr) {
    const VertexRecord& record = viewer.VertexRecords[static_cast<std::size_t>(v)];
    const Vec3f& p = viewer.VertexPositions[v];
    glColor3f(record.r, record.g, record.b);
    if (normal != nullptr) glNormal3f(normal->x, normal->y, normal->z);
    glVertex3f(p.x, p.y, -p.z);
}

void DrawTriangleList(ViewerState& viewer, bool withNormals) {
    DrawFrame(viewer, [&] {
        const int32_t* list = viewer.DrawIndices;
        if (list == nullptr || viewer.VertexPositions == nullptr) return;
        glBegin(GL_TRIANGLES);
        for (std::size_t k = 1; list[4 * (k - 1)] != 0; ++k) {
            const int32_t* record = list + 4 * (k - 1);
            if (!HasVertices(viewer, record + 1, 3)) continue;
            const bool flat = record[0] == FlatTriangleTag && k < viewer.FaceNormals.size();
            for (int corner = 1; corner <= 3; ++corner) {
                const int32_t v = record[corner];
                if (!withNormals) {
                    EmitVertex(viewer, v);
                    continue;
                }
                const VertexRecord& own = viewer.VertexRecords[static_cast<std::size_t>(v)];
                const Vec3f normal = flat ? viewer.FaceNormals[k] : Vec3f{own.nx, own.ny, own.nz};
                EmitVertex(viewer, v, &normal);
            }
        }
        glEnd();
    });
}

// How draw mode 6 draws an entry of count c; `drawn` false for the entries it steps over.
struct StreamPrimitive {
    bool drawn = false;
    GLenum mode = GL_TRIANGLES;
};

StreamPrimitive PrimitiveOf(int32_t count, bool wireframe) {
    if (count > 3) return {true, wireframe ? GLenum(GL_LINE_STRIP) : GLenum(GL_TRIANGLE_STRIP)};
    if (count < -3) return {true, wireframe ? GLenum(GL_LINE_STRIP) : GLenum(GL_TRIANGLE_FAN)};
    // The wireframe of a single triangle is open: a line strip through its three corners, and for
    // count -3 GL lines over the three indices, which draw the first edge only.
    if (count == 3) return {true, wireframe ? GLenum(GL_LINE_STRIP) : GLenum(GL_TRIANGLES)};
    if (count == -3) return {true, wireframe ? GLenum(GL_LINES) : GLenum(GL_TRIANGLES)};
    return {};
}

// The overlay triangles over the mesh, in the immediate-mode frame, each coloured by its own
// record: records are taken in order, one per count-3 entry.
void DrawOverlay(const ViewerState& viewer) {
    const int32_t* stream = viewer.OverlayStream;
    if (stream == nullptr) return;
    const std::size_t points = viewer.OverlayPositions.size();
    glBegin(GL_TRIANGLES);
    std::size_t t = 1;
    for (std::size_t at = 1; stream[at] != 0; at += StreamEntryLength(stream[at])) {
        if (stream[at] != 3) continue;
        const int32_t* corners = stream + at + 1;
        bool known = t < viewer.OverlayRecords.size();
        for (int k = 0; k < 3; ++k) known = known && corners[k] >= 0 && static_cast<std::size_t>(corners[k]) < points;
        if (known) {
            const VertexRecord& record = viewer.OverlayRecords[t];
            for (int k = 0; k < 3; ++k) {
                const Vec3f& p = viewer.OverlayPositions[static_cast<std::size_t>(corners[k])];
                glColor3f(record.r, record.g, record.b);
                glVertex3f(p.x, p.y, -p.z);
            }
        }
        ++t;
    }
    glEnd();
}

}  // namespace

int32_t DispatchViewer(ViewerState& viewer, HWND window, int32_t message) {
    switch (message) {
        case LitSetupMessage:
        case UnlitSetupMessage: {
            const bool lit = message == LitSetupMessage;
            glMatrixMode(GL_PROJECTION);
            MultiplyDefaultProjection();
            glMatrixMode(GL_MODELVIEW);
            MultiplyDefaultModelview();
            glShadeModel(GL_SMOOTH);
            glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, viewer.MaterialSpecular.data());
            glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, &viewer.MaterialShininess);
            if (lit) glLightfv(GL_LIGHT0, GL_POSITION, viewer.Light0Position.data());
            glEnable(GL_DEPTH_TEST);
            if (lit) {
                glEnable(GL_LIGHTING);
                glEnable(GL_LIGHT0);
                glEnable(GL_DITHER);
            }
            glEnable(GL_COLOR_MATERIAL);
            break;
        }
        case ResizeMessage: FitViewportToWindow(window); break;
        case DrawListMessage: DrawList(viewer); break;
        case DrawListLitMessage: DrawListLit(viewer); break;
        case DrawStreamMessage: DrawStream(viewer); break;
        default: break;
    }
    return 1;
}

void FitViewportToWindow(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    glViewport(0, 0, client.right - client.left, client.bottom - client.top);
    InvalidateRect(window, nullptr, 0);
}

void DrawList(ViewerState& viewer) { DrawTriangleList(viewer, false); }

void DrawListLit(ViewerState& viewer) { DrawTriangleList(viewer, true); }

void DrawStream(ViewerState& viewer) {
    DrawFrame(viewer, [&] {
        if (viewer.TextureId != 0) glBindTexture(GL_TEXTURE_2D, viewer.TextureId);
        // Without positions the vertex arrays point nowhere: no mesh, but the overlay still shows.
        if (const int32_t* stream = viewer.DrawIndices; stream != nullptr && viewer.VertexPositions != nullptr) {
            for (std::size_t at = 0; stream[at] != 0; at += StreamEntryLength(stream[at])) {
                const StreamPrimitive primitive = PrimitiveOf(stream[at], viewer.Wireframe);
                // Straight from the stream: its vertex numbers are the indices of the arrays.
                if (primitive.drawn)
                    glDrawElements(primitive.mode, static_cast<GLsizei>(StreamEntryLength(stream[at]) - 1), GL_UNSIGNED_INT,
                                   stream + at + 1);
            }
        }
        DrawOverlay(viewer);
    });
}

void DrawStreamQuads(ViewerState& viewer) {
    DrawFrame(viewer, [&] {
        const int32_t* stream = viewer.DrawIndices;
        if (stream == nullptr || viewer.VertexPositions == nullptr) return;
        bool inTriangles = false;  // a batch of single triangles is open
        for (std::size_t at = 0; stream[at] != 0; at += StreamEntryLength(stream[at])) {
            const int32_t count = stream[at];
            if (count != 3 && inTriangles) {
                glEnd();
                inTriangles = false;
            }
            if (count < 3 || !HasVertices(viewer, stream + at + 1, static_cast<std::size_t>(count))) continue;
            if (count == 3 && !inTriangles) {
                glBegin(GL_TRIANGLES);
                inTriangles = true;
            }
            if (count > 3) glBegin(GL_QUAD_STRIP);
            for (int32_t k = 1; k <= count; ++k) EmitVertex(viewer, stream[at + static_cast<std::size_t>(k)]);
            if (count > 3) glEnd();
        }
        if (inTriangles) glEnd();
    });
}

int32_t Redraw(ViewerState& viewer) {
    if (viewer.ViewerBusy != 0) return 0;
    return DispatchViewer(viewer, viewer.ViewerWindow, viewer.DrawMode);
}

void RefrOGL(ViewerState& viewer) { Redraw(viewer); }

void SetWF(ViewerState& viewer, int32_t on) {
    viewer.Wireframe = on != 0;
    Redraw(viewer);
}

void RedrawLoop(ViewerState& viewer) {
    for (;;) {
        Redraw(viewer);
        std::this_thread::sleep_for(RedrawLoopPause);
    }
}

}  // namespace norvax

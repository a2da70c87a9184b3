#pragma once

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "norvaxlib2.h"

// What a frame hands to GL, read back through GL feedback mode: the primitives that reach the
// rasteriser, each with the window position and colour of its vertices.
namespace norvax::testing {

struct FeedbackVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

inline std::array<float, 3> ColourOf(const FeedbackVertex& vertex) { return {vertex.r, vertex.g, vertex.b}; }

struct FeedbackPrimitive {
    bool polygon = false;  // else a line segment
    std::vector<FeedbackVertex> vertices;
};

// Runs `draw` in feedback mode (3D positions with RGBA colours) in the current context.
inline std::vector<FeedbackPrimitive> CaptureFeedback(const std::function<void()>& draw) {
    constexpr int VertexFloats = 7;
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<FeedbackPrimitive> primitives;
    const auto vertexAt = [&](GLint at) {
        return FeedbackVertex{buffer[at],     buffer[at + 1], buffer[at + 2], buffer[at + 3],
                              buffer[at + 4], buffer[at + 5], buffer[at + 6]};
    };
    for (GLint at = 0; at < used;) {
        const GLint token = static_cast<GLint>(buffer[at++]);
        FeedbackPrimitive primitive;
        GLint corners = 0;
        if (token == GL_POLYGON_TOKEN) {
            primitive.polygon = true;
            corners = static_cast<GLint>(buffer[at++]);
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            corners = 2;
        } else if (token == GL_POINT_TOKEN || token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
                   token == GL_COPY_PIXEL_TOKEN) {
            at += VertexFloats;
            continue;
        } else {  // GL_PASS_THROUGH_TOKEN
            at += 1;
            continue;
        }
        for (GLint k = 0; k < corners; ++k, at += VertexFloats) primitive.vertices.push_back(vertexAt(at));
        primitives.push_back(primitive);
    }
    return primitives;
}

// Window positions of points 1..n as the current matrices and viewport place them.
inline std::vector<std::array<double, 2>> ProjectPoints(const std::vector<Vec3f>& points) {
    GLdouble modelview[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<std::array<double, 2>> placed(points.size());
    for (std::size_t k = 1; k < points.size(); ++k) {
        GLdouble x = 0, y = 0, z = 0;
        gluProject(points[k].x, points[k].y, points[k].z, modelview, projection, viewport, &x, &y, &z);
        placed[k] = {x, y};
    }
    return placed;
}

// The point number whose window position lies nearest to the vertex.
inline int NearestPoint(const std::vector<std::array<double, 2>>& placed, const FeedbackVertex& vertex) {
    int best = 0;
    double bestDistance = 1e30;
    for (std::size_t k = 1; k < placed.size(); ++k) {
        const double d = std::hypot(placed[k][0] - vertex.x, placed[k][1] - vertex.y);
        if (d < bestDistance) bestDistance = d, best = static_cast<int>(k);
    }
    return best;
}

// Each primitive as the set of point numbers its corners stand on.
inline std::vector<std::set<int>> CornerSets(const std::vector<FeedbackPrimitive>& primitives,
                                             const std::vector<std::array<double, 2>>& placed) {
    std::vector<std::set<int>> sets;
    for (const FeedbackPrimitive& primitive : primitives) {
        std::set<int> corners;
        for (const FeedbackVertex& vertex : primitive.vertices) corners.insert(NearestPoint(placed, vertex));
        sets.push_back(corners);
    }
    return sets;
}

}  // namespace norvax::testing

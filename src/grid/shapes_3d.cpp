/*
 * Measures distances between points and handles triangles that refer to three shared points. A
 * triangle must be given its corners before it can be drawn, sampled for height or given a normal;
 * until then those calls do nothing or return NoDataHeight. Normals build up in the points
 * themselves, so computing them for the triangles around a point comes before drawing, which reads
 * the sums.
 */
#include "grid/shapes_3d.h"

#include <GL/gl.h>

#include <cmath>

#include "grid/geometry.h"
#include "grid/heights.h"

namespace norvax {

double Point3D::PlanarDistanceTo(const Point3D& other) const {
    double d = 0.0;
    Distance2D(x, y, other.x, other.y, d);
    return d;
}

double Point3D::DistanceTo(const Point3D& other) const { return Distance3D(x, y, z, other.x, other.y, other.z); }

// Moves the point only: its colour and accumulated normal stay as they were.
void Point3D::Set(double newX, double newY, double newZ) {
    x = newX;
    y = newY;
    z = newZ;
}

// Keeps the pointers, so the points must outlive the triangle's use. Null is accepted here and
// caught by HasCorners.
void Triangle3D::Set(Point3D* p0, Point3D* p1, Point3D* p2) {
    corners[0] = p0;
    corners[1] = p1;
    corners[2] = p2;
    defined = 1;
}

namespace {

bool HasCorners(const Triangle3D& t) {
    return t.defined != 0 && t.corners[0] != nullptr && t.corners[1] != nullptr && t.corners[2] != nullptr;
}

}  // namespace

void Triangle3D::Draw() const {
    if (!HasCorners(*this)) return;
    for (const Point3D* corner : corners) {
        // Colour and normal go first because glVertex3d takes the values current when it is
        // called.
        glColor3f(corner->r, corner->g, corner->b);
        glNormal3f(corner->normal[0], corner->normal[1], corner->normal[2]);
        glVertex3d(corner->x, corner->y, corner->z);
    }
}

double Triangle3D::ZAt(double x, double y) const {
    if (!HasCorners(*this)) return NoDataHeight;
    const Point3D& c0 = *corners[0];
    const Point3D& c1 = *corners[1];
    const Point3D& c2 = *corners[2];
    const Point3D* edges[3][2] = {{&c0, &c1}, {&c1, &c2}, {&c0, &c2}};
    int crossings = 0;
    for (const auto& edge : edges) {
        const Point3D& a = *edge[0];
        const Point3D& b = *edge[1];
        // A level edge would divide by zero below.
        if (a.y == b.y) continue;
        const bool spans = (a.y <= y && y <= b.y) || (b.y <= y && y <= a.y);
        if (spans && a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y) <= x) ++crossings;
    }
    // For corners (0,0), (4,0), (0,4) and the point (1,1), the edges meet the row at x = 3 and x =
    // 0; only the second counts, so the point is inside. At x = 5 both count.
    if (crossings != 1) return NoDataHeight;
    // The plane through the corners, from the normal of two of its edges.
    const double ux = c1.x - c0.x, uy = c1.y - c0.y, uz = c1.z - c0.z;
    const double vx = c2.x - c0.x, vy = c2.y - c0.y, vz = c2.z - c0.z;
    const double nx = uy * vz - uz * vy;
    const double ny = uz * vx - ux * vz;
    const double nz = ux * vy - uy * vx;
    if (nz == 0.0) return NoDataHeight;
    return c0.z - (nx * (x - c0.x) + ny * (y - c0.y)) / nz;
}

void Triangle3D::ComputeNormal() {
    if (!HasCorners(*this)) return;
    const Point3D& c0 = *corners[0];
    const Point3D& c1 = *corners[1];
    const Point3D& c2 = *corners[2];
    // Corner order sets the direction: (0,0), (4,0), (0,4) at equal z give a normal of (0, 0, -1).
    const double ux = c0.x - c1.x, uy = c0.y - c1.y, uz = c0.z - c1.z;
    const double vx = c2.x - c1.x, vy = c2.y - c1.y, vz = c2.z - c1.z;
    const float n[3] = {static_cast<float>(uy * vz - uz * vy), static_cast<float>(uz * vx - ux * vz),
                        static_cast<float>(ux * vy - uy * vx)};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A triangle without area has no normal: it keeps a zero one and adds nothing to its corners.
    if (!(length > 0.0f)) return;
    // Corner sums are never cleared here, so a second call adds the same normal again.
    for (int k = 0; k < 3; ++k) {
        faceNormal[k] = n[k] / length;
        for (Point3D* corner : corners) corner->normal[k] += faceNormal[k];
    }
}

}  // namespace norvax

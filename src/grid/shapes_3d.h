#pragma once

#include <cstdint>

// Two small 3D classes kept beside the plane geometry. No routine of the library uses them.
namespace norvax {

struct Point3D {
    uint8_t flag = 0;  // read by no method
    double x = 0.0, y = 0.0, z = 0.0;
    float normal[3] = {0.0f, 0.0f, 0.0f};  // accumulated face normals of the triangles that share it
    float r = 0.7f, g = 0.7f, b = 0.7f;

    double PlanarDistanceTo(const Point3D& other) const;
    double DistanceTo(const Point3D& other) const;
    void Set(double newX, double newY, double newZ);
};

// A triangle over three corners it does not own.
struct Triangle3D {
    Point3D* corners[3] = {nullptr, nullptr, nullptr};
    uint8_t defined = 0;
    float faceNormal[3] = {0.0f, 0.0f, 0.0f};

    void Set(Point3D* p0, Point3D* p1, Point3D* p2);
    // Colour, accumulated normal and position of each corner in order, into the caller's current
    // GL primitive (the caller opens and closes it).
    void Draw() const;
    // Height of the triangle's plane at (x, y) when exactly one edge crosses the row at y at or
    // left of x; NoDataHeight otherwise.
    double ZAt(double x, double y) const;
    // Unit normal (c0 - c1) x (c2 - c1), stored and added to each corner's accumulator.
    void ComputeNormal();
};

}  // namespace norvax

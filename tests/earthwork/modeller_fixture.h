#pragma once

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "norvaxlib2.h"

// Small inputs of the modeller tests: 1-based outlines and point lists, and records.
namespace norvax::testing {

// Outline X, Y, Z[1..m]; element 0 is present and never read.
struct ModelOutline {
    std::vector<double> X{0.0};
    std::vector<double> Y{0.0};
    std::vector<double> Z{0.0};

    ModelOutline() = default;
    ModelOutline(std::initializer_list<std::initializer_list<double>> vertices) {
        for (const auto& v : vertices) {
            const double* c = v.begin();
            Add(c[0], c[1], v.size() > 2 ? c[2] : 0.0);
        }
    }
    void Add(double x, double y, double z) {
        X.push_back(x);
        Y.push_back(y);
        Z.push_back(z);
    }
    int M() const { return static_cast<int>(X.size()) - 1; }
};

// The closed square (0,0), (10,0), (10,10), (0,10), (0,0) with every vertex at `height`.
inline ModelOutline Square(double height) {
    return ModelOutline{{0, 0, height}, {10, 0, height}, {10, 10, height}, {0, 10, height}, {0, 0, height}};
}

// Point list: records 1..count, record 0 present and never read.
struct PointList {
    std::vector<Vec3f> records{Vec3f{-1.0f, -1.0f, -1.0f}};

    PointList() = default;
    PointList(std::initializer_list<Vec3f> points) : records{Vec3f{-1.0f, -1.0f, -1.0f}} {
        records.insert(records.end(), points);
    }
    void Add(float x, float y, float z) { records.push_back(Vec3f{x, y, z}); }
    int Count() const { return static_cast<int>(records.size()) - 1; }
    Vec3f* Data() { return records.data(); }
    float Z(int k) const { return records[k].z; }
};

// A record text: the characters of `text`, NUL-filled; a text of 30 characters fills the field
// without a terminator.
inline void SetText(char (&field)[30], const char* text) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text, std::min(std::strlen(text), sizeof field));
}

inline ModelParams Record(const char* keyword) {
    ModelParams params{};
    SetText(params.keyword, keyword);
    return params;
}

// The design plane through (x1, y1, z1), (x2, y2, z2), (x3, y3, z3), stored by coordinate.
inline void SetPlane(ModelParams& params, const double (&points)[9]) {
    params.planeX1 = points[0], params.planeY1 = points[1], params.planeZ1 = points[2];
    params.planeX2 = points[3], params.planeY2 = points[4], params.planeZ2 = points[5];
    params.planeX3 = points[6], params.planeY3 = points[7], params.planeZ3 = points[8];
}

// A relief grid for "rilievo": nx x ny nodes of height(i, j), row stride nx + 1 (row 0 and column
// 0 unused).
struct ReliefGrid {
    int nx, ny;
    std::vector<double> heights;

    ReliefGrid(int nx, int ny, double (*height)(int i, int j))
        : nx(nx), ny(ny), heights(static_cast<size_t>(nx + 1) * (ny + 1), 0.0) {
        for (int j = 1; j <= ny; ++j)
            for (int i = 1; i <= nx; ++i) Node(i, j) = height(i, j);
    }
    double& Node(int i, int j) { return heights[static_cast<size_t>(j) * (nx + 1) + i]; }
    // The record's relief fields: this grid at cell 10 from the origin, its x axis towards
    // (axisX, axisY).
    void PlaceOn(ModelParams& params, double axisX = 10, double axisY = 0) const {
        params.reliefHeights = heights.data();
        params.reliefNx = nx, params.reliefNy = ny, params.reliefStride = nx + 1;
        params.planeZ1 = 0, params.planeZ2 = 0, params.planeZ3 = 10;
        params.planeX3 = axisX, params.planeY3 = axisY;
    }
};

// 3 x 3 nodes at 100 + 10 * (column - 1): with the x axis east, the plane 100 + x.
inline ReliefGrid ReliefPlane() {
    return ReliefGrid(3, 3, [](int i, int) { return 100.0 + (i - 1) * 10.0; });
}

inline void SetPlaneZEqualsX(ModelParams& params) { SetPlane(params, {0, 0, 0, 10, 0, 10, 0, 10, 0}); }
inline void SetPlaneZEqualsY(ModelParams& params) { SetPlane(params, {0, 0, 0, 10, 0, 0, 0, 10, 10}); }
inline void SetFlatPlaneAt5(ModelParams& params) { SetPlane(params, {0, 0, 5, 10, 0, 5, 0, 10, 5}); }
// A plane whose heights in float and in double arithmetic differ in their last bits.
inline void SetSkewPlane(ModelParams& params) { SetPlane(params, {0.1, 0.2, 1, 10.3, 0.7, 2, 0.4, 9.9, 3}); }

}  // namespace norvax::testing

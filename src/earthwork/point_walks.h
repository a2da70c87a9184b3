#pragma once

#include "earthwork/inside_tests.h"
#include "earthwork/row_cache.h"
#include "norvaxlib2.h"

// The walks of the modeller over its points. Each gives every point the height that a shape
// computes, shape(x, y, z0, inside) -> z, z0 being the point's height on entry and inside the
// walk's decision against the outline X, Y[1..m]. The shapes are the operations' formulas, in
// the precision of the points; the walks differ in how they store the points and decide inside.
namespace norvax {

// The points of a float list, in list order, with the row cache of half-height `band`: exact
// for points that come row by row (rows north to south, x ascending), as the grid drivers list
// them. Records points[1 - preceding .. 0] are the part of the list before these points, which
// another worker models: the cache first follows them (reading their x and y only), so a block
// of a list gets the heights one walk over the whole list gives it.
template <typename Shape>
void WalkRows(Vec3f* points, int count, const double* X, const double* Y, int m, double band, Shape shape,
              int preceding = 0) {
    RowCache rows(X, Y, m, band);
    rows.Follow(points, 1 - preceding, 0);
    for (int k = 1; k <= count; ++k) {
        Vec3f& p = points[k];
        p.z = shape(p.x, p.y, p.z, rows.Inside(p.x, p.y));
    }
}

// The points of a float list, each tested by itself with InsideOutlineF: any order of the points
// gives the same heights.
template <typename Shape>
void WalkEachPoint(Vec3f* points, int count, const double* X, const double* Y, int m, Shape shape) {
    for (int k = 1; k <= count; ++k) {
        Vec3f& p = points[k];
        p.z = shape(p.x, p.y, p.z, InsideOutlineF(p.x, p.y, X, Y, 1, m) != 0);
    }
}

// Points given as double arrays X, Y, Z[1..n] (element 0 never read), in order 1..n, each tested
// by itself with Check_Punti_Interni against PX, PY[1..m]: any order gives the same heights.
template <typename Shape>
void WalkPointArrays(const double* X, const double* Y, double* Z, int n, const double* PX, const double* PY, int m,
                     Shape shape) {
    for (int i = 1; i <= n; ++i) Z[i] = shape(X[i], Y[i], Z[i], Check_Punti_Interni(X[i], Y[i], PX, PY, 1, m) == 1);
}

// A shape that changes only the points inside, from insideShape(x, y, z0) -> z.
template <typename InsideShape>
auto InsideOnly(InsideShape insideShape) {
    return [insideShape](auto x, auto y, auto z0, bool inside) { return inside ? insideShape(x, y, z0) : z0; };
}

}  // namespace norvax

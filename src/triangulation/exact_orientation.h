#pragma once

// The sign of the orientation of three points of the ground plane, decided exactly: the overlap
// test of the advancing front must never call two triangles overlapping that only touch, nor miss
// an overlap, however thin.
namespace norvax {

// +1 when (a, b, c) turn counterclockwise with x east and y north, -1 clockwise, 0 collinear.
// Exact for finite coordinates whose pairwise products neither overflow nor fall below 2^-969.
int Orientation(double ax, double ay, double bx, double by, double cx, double cy);

}  // namespace norvax

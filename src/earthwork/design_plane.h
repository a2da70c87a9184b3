#pragma once

#include "norvaxlib2.h"

// The design plane through three points, as the plane operations, the road operations and the
// ZPuntoSuPiano query compute it.
namespace norvax {

struct PlanePoints {
    double x1, y1, z1;
    double x2, y2, z2;
    double x3, y3, z3;
};

// The record keeps its three points grouped by coordinate.
PlanePoints PlanePointsOf(const ModelParams& params);

// The plane operations sum the six terms of the numerator from the first point's product on, the
// road operations from the third point's; the sums may differ in their last bit.
enum class NumeratorOrder { FirstPointFirst, ThirdPointFirst };

// plane(x, y) = (ky * y - kx * x) / kd + k0, kd being twice the signed plan area of the three
// points. Each coefficient is computed in double and rounded to Real; with Real = float, k0 is
// the numerator rounded to a float, divided by the rounded kd.
template <typename Real>
struct DesignPlane {
    Real kx = 0;
    Real ky = 0;
    Real kd = 0;
    Real k0 = 0;

    // Three points in one line in plan (or two equal ones) define no plane.
    bool Defined() const { return kd != 0; }
    // The arithmetic is that of the coordinates and coefficients given: float coordinates with
    // float coefficients compute in float.
    template <typename Coord>
    auto At(Coord x, Coord y) const {
        return (ky * y - kx * x) / kd + k0;
    }
};

template <typename Real>
DesignPlane<Real> PlaneThrough(const PlanePoints& points, NumeratorOrder order);

// The plane of PlaneWithSlopes ("spianamento obbliquo", "rampa" and their excavation form), with
// Real coefficients: float on point lists, double in the point modeller.
template <typename Real>
DesignPlane<Real> PlatformPlaneOf(const ModelParams& params) {
    return PlaneThrough<Real>(PlanePointsOf(params), NumeratorOrder::FirstPointFirst);
}

// The plane of the road rows ("scavo obbliquo", "inclinato srada"), always in double.
inline DesignPlane<double> RoadPlaneOf(const ModelParams& params) {
    return PlaneThrough<double>(PlanePointsOf(params), NumeratorOrder::ThirdPointFirst);
}

// The settle step of the plane rows: Z[1..m] (vertex m included) := the plane's heights at the
// double coordinates, computed with the plane's coefficients. A plane that is not defined leaves
// Z as it is.
template <typename Real>
void SetPlaneHeights(const DesignPlane<Real>& plane, const double* X, const double* Y, double* Z, int m) {
    if (!plane.Defined()) return;
    for (int j = 1; j <= m; ++j) Z[j] = plane.At(X[j], Y[j]);
}

// Height at (x, y) of the plane through the three points, (ky * y - kx * x + kn) / kd in double
// without any rounding; collinear points answer the IEEE division by zero.
double HeightOnPlane(const PlanePoints& points, double x, double y);

}  // namespace norvax

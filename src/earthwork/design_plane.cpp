/*
 * Turns three points into plane coefficients by expanding determinants, then evaluates heights
 * from them. TermsOf does the shared arithmetic in double; PlaneThrough rounds and stores it for
 * repeated use, while HeightOnPlane uses it once, unrounded.
 */
#include "earthwork/design_plane.h"

namespace norvax {
namespace {

struct PlaneTerms {
    double kx;
    double ky;
    double kd;
    double numerator;  // kd * k0
};

PlaneTerms TermsOf(const PlanePoints& p, NumeratorOrder order) {
    // For (0,0,10), (4,0,18), (0,2,10): kx = -16, ky = 0, kd = 8 and numerator = 80, so the height
    // is 2x + 10. kd is positive for counterclockwise points.
    PlaneTerms t;
    t.kx = p.z1 * p.y3 + p.z2 * p.y1 + p.z3 * p.y2 - p.z2 * p.y3 - p.z1 * p.y2 - p.z3 * p.y1;
    t.ky = p.z1 * p.x3 + p.z2 * p.x1 + p.z3 * p.x2 - p.z2 * p.x3 - p.z1 * p.x2 - p.z3 * p.x1;
    t.kd = p.x3 * p.y1 + p.x1 * p.y2 + p.x2 * p.y3 - p.x3 * p.y2 - p.x2 * p.y1 - p.x1 * p.y3;
    // Summed strictly left to right, as written: the order of the terms fixes the rounding.
    if (order == NumeratorOrder::FirstPointFirst) {
        t.numerator = p.x1 * p.y2 * p.z3 + p.x2 * p.y3 * p.z1 + p.x3 * p.y1 * p.z2 - p.x3 * p.y2 * p.z1 -
                      p.x2 * p.y1 * p.z3 - p.x1 * p.y3 * p.z2;
    } else {
        t.numerator = p.x3 * p.y1 * p.z2 + p.x2 * p.y3 * p.z1 + p.x1 * p.y2 * p.z3 - p.x3 * p.y2 * p.z1 -
                      p.x2 * p.y1 * p.z3 - p.x1 * p.y3 * p.z2;
    }
    return t;
}

}  // namespace

PlanePoints PlanePointsOf(const ModelParams& params) {
    // The initializers are positional and all double, so a swapped pair would still compile.
    return PlanePoints{params.planeX1, params.planeY1, params.planeZ1, params.planeX2, params.planeY2,
                       params.planeZ2, params.planeX3, params.planeY3, params.planeZ3};
}

template <typename Real>
DesignPlane<Real> PlaneThrough(const PlanePoints& points, NumeratorOrder order) {
    const PlaneTerms terms = TermsOf(points, order);
    DesignPlane<Real> plane;
    plane.kx = static_cast<Real>(terms.kx);
    plane.ky = static_cast<Real>(terms.ky);
    plane.kd = static_cast<Real>(terms.kd);
    // Defined() tests the rounded kd, so a value that rounds to zero in float also counts as no
    // plane, and k0 stays 0.
    if (plane.Defined()) plane.k0 = static_cast<Real>(terms.numerator) / plane.kd;
    return plane;
}

// The template body is visible only here, so another Real type needs its own line.
template DesignPlane<float> PlaneThrough<float>(const PlanePoints&, NumeratorOrder);
template DesignPlane<double> PlaneThrough<double>(const PlanePoints&, NumeratorOrder);

double HeightOnPlane(const PlanePoints& points, double x, double y) {
    const PlaneTerms terms = TermsOf(points, NumeratorOrder::FirstPointFirst);
    return (terms.ky * y - terms.kx * x + terms.numerator) / terms.kd;
}

}  // namespace norvax

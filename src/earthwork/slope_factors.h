#pragma once

#include <cmath>
#include <type_traits>

#include "norvaxlib2.h"

namespace norvax {

// The modeller turns degrees into radians with this value of pi (not a closer one): stored
// designs were computed with it.
inline constexpr double ModellerPi = 3.141592;

// Slope factor of the single-precision operations: the radians rounded to a float, their tangent
// rounded to a float.
inline float SlopeFactor(double degrees) {
    const float radians = static_cast<float>(degrees * ModellerPi / 180.0);
    return static_cast<float>(std::tan(static_cast<double>(radians)));
}

// Slope tangent of the operations that work in double precision.
inline double SlopeTangent(double degrees) { return std::tan(degrees * ModellerPi / 180.0); }

// The slope of an angle in the precision of the operation: float factor or double tangent.
template <typename Real>
Real SlopeOf(double degrees) {
    if constexpr (std::is_same_v<Real, float>)
        return SlopeFactor(degrees);
    else
        return SlopeTangent(degrees);
}

// t1 governs the cut side (the slope rising away from the outline), t2 the fill side.
template <typename Real>
struct BasicSlopeFactors {
    Real cut = 0;
    Real fill = 0;
};
using SlopeFactors = BasicSlopeFactors<float>;

// An angle2 of exactly 0.0 gives fill slopes as steep as the cut slopes.
template <typename Real = float>
BasicSlopeFactors<Real> SlopeFactorsOf(const ModelParams& params) {
    BasicSlopeFactors<Real> factors;
    factors.cut = SlopeOf<Real>(params.angle1);
    factors.fill = params.angle2 == 0.0 ? factors.cut : SlopeOf<Real>(params.angle2);
    return factors;
}

// Slopes hung from `base` at a point `distance` from it: the terrain z0 is cut down to the slope
// that rises at the cut factor, filled up to the slope that falls at the fill factor, and left
// alone between them. Each slope height is rounded to Real before it is compared.
template <typename Real>
Real HangSlopes(Real z0, Real distance, double base, const BasicSlopeFactors<Real>& t) {
    const Real rise = static_cast<Real>(distance * t.cut + base);
    const Real fall = static_cast<Real>(base - distance * t.fill);
    Real z = z0;
    if (z0 > rise) z = rise;
    if (fall > z) z = fall;
    return z;
}

}  // namespace norvax

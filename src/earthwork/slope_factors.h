#pragma once

#include <cmath>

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

// t1 governs the cut side (the slope rising away from the outline), t2 the fill side.
struct SlopeFactors {
    float cut = 0.0f;
    float fill = 0.0f;
};

// An angle2 of exactly 0.0 gives fill slopes as steep as the cut slopes.
inline SlopeFactors SlopeFactorsOf(const ModelParams& params) {
    SlopeFactors factors;
    factors.cut = SlopeFactor(params.angle1);
    factors.fill = params.angle2 == 0.0 ? factors.cut : SlopeFactor(params.angle2);
    return factors;
}

// Slopes hung from `base` at a point `distance` from it: the terrain z0 is cut down to the slope
// that rises at the cut factor, filled up to the slope that falls at the fill factor, and left
// alone between them. Each slope height is rounded to a float before it is compared.
inline float HangSlopes(float z0, float distance, double base, const SlopeFactors& t) {
    const float rise = static_cast<float>(distance * t.cut + base);
    const float fall = static_cast<float>(base - distance * t.fill);
    float z = z0;
    if (z0 > rise) z = rise;
    if (fall > z) z = fall;
    return z;
}

}  // namespace norvax

// Plan views of the demonstration host: pictures it draws itself from what the library wrote into
// its arrays, north up, written as PNG files.
#pragma once

#include <cstdint>
#include <filesystem>

#include "demo.h"

// The terrain's heights as grey levels (low dark, high light) with the traced level lines drawn
// over them: points X, Y[1..count] in ground coordinates, consecutive points of one line number
// ID joined.
void WriteLevelLinesPlan(HostTerrain& terrain, const double* X, const double* Y, const int32_t* ID, int32_t count,
                         const std::filesystem::path& file);

// A triangulation as the triangulators leave it, with the arrays of the call.
struct SurveyPlan {
    const double* X;  // survey points 1..npts
    const double* Y;
    int32_t npts;
    const int32_t* out;  // records (3, a, b, c) at out[1..outCount]
    int32_t outCount;
    const int32_t* boundary;  // closed list of point numbers 1..blen
    int32_t blen;
    const int32_t* breaklines;  // breakline j: cnt[j] point numbers at breaklines[j * blStride + 1..]
    const int32_t* cnt;
    int32_t nbl;
    int32_t blStride;
};

// The triangles filled and outlined, the boundary and the breaklines drawn over them.
void WriteTriangulationPlan(const SurveyPlan& plan, const std::filesystem::path& file);

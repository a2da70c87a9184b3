#pragma once

#include <vector>

#include "norvaxlib2.h"

namespace norvax {

// The outlines of a basin built in one pass, indexed 1..m like the outline they come from: a copy
// of the outline X, Y[1..m], and the inner outline offset from it to the right at `innerOffset`
// (OffsetPolyline), every inner vertex at the platform `level`, from which the pit walls fall.
// The offset nudges vertical segments of its input, so it works on the copy, and the basin uses
// the copy in place of the caller's outline; the caller's arrays are never written. Sized from
// the outline, however long. An outline of fewer than 2 vertices gets the offset's message box
// and an inner outline without edges.
struct BasinOutlines {
    BasinOutlines(const double* X, const double* Y, int m, const ModelParams& params);

    std::vector<double> outlineX, outlineY;
    std::vector<double> innerX, innerY, innerZ;
};

}  // namespace norvax

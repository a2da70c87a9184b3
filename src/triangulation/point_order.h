#pragma once

#include <cstdint>
#include <vector>

#include "triangulation/survey_grid.h"
#include "triangulation/survey_points.h"

// The points of a run renumbered in the order of the grid cells they lie in, so that points near
// one another sit near one another in the run's own tables (its copy of the coordinates, its lists
// by point): a front advances through neighbouring points, and the host's numbering is in no order.
// Inside a run a point is known by its place in this order; the host's numbers are read and written
// only where the host's arrays are. Places are 1..last, as numbers are, so the renumbering changes
// nothing but where a point's data lies: every comparison of points is one of identity, and scan
// order is kept apart as each candidate's scan position.
namespace norvax {

class PointOrder {
public:
    // Points 1..points.last. A form that is not told the number of points keeps their numbers.
    PointOrder(const SurveyPoints& points, const SurveyGrid& grid);

    // The coordinates by place.
    const SurveyPoints& Placed() const { return placed_; }
    // The place of point `number`, or 0 when the number names no point.
    int32_t PlaceOf(int32_t number) const {
        if (identity_) return number;
        return number >= 1 && number <= placed_.last ? placeOf_[static_cast<size_t>(number)] : 0;
    }
    int32_t NumberAt(int32_t place) const { return identity_ ? place : numberAt_[static_cast<size_t>(place)]; }

private:
    bool identity_ = false;
    SurveyPoints placed_;
    std::vector<int32_t> placeOf_, numberAt_;
    std::vector<double> x_, y_;
};

}  // namespace norvax

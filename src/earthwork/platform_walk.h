#pragma once

#include "earthwork/nearest_vertex.h"
#include "earthwork/row_cache.h"
#include "earthwork/slope_factors.h"
#include "norvaxlib2.h"

namespace norvax {

// The walk shared by the platforms: a point inside takes insideHeight(point); a point outside
// takes the slopes hung from slopeBase(k) at its nearest vertex k (none found: unchanged); with
// excavationOnly no point rises above its height on entry.
template <typename InsideHeight, typename SlopeBase>
void WalkPlatform(Vec3f* points, int count, const double* X, const double* Y, int m, double band,
                  const SlopeFactors& t, bool excavationOnly, InsideHeight insideHeight, SlopeBase slopeBase) {
    RowCache rows(X, Y, m, band);
    NearestVertexSearch search(X, Y, m);
    for (int k = 1; k <= count; ++k) {
        Vec3f& p = points[k];
        const float z0 = p.z;
        float z = z0;
        if (rows.Inside(p.x, p.y)) {
            z = insideHeight(p);
        } else {
            const NearestVertex nearest = search.Find(p.x, p.y);
            if (nearest.index != 0) z = HangSlopes(z0, nearest.distance, slopeBase(nearest.index), t);
        }
        if (excavationOnly && z > z0) z = z0;
        p.z = z;
    }
}

}  // namespace norvax

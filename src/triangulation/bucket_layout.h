#pragma once

#include <cstdint>

namespace norvax {

// The layout of a bucket-grid host's tables, process-wide: 0 at load, written only by
// SetBucketLayout, read by every call of triangolazione5. The host must not change it while a call
// runs, so it is read without a lock.
struct BucketLayout {
    // Edge k of the column-wise front starts at element edgeColumn + k and ends at 2 * edgeColumn + k.
    int32_t edgeColumn = 0;
    int32_t bucketCols = 0;
    int32_t bucketRows = 0;
    // Row stride of the breakline table.
    int32_t blStride = 0;
    // Row length of the value table.
    int32_t valueRow = 0;
};

// The single instance.
BucketLayout& SharedBucketLayout();

void SetBucketLayout(int32_t edgeColumn, int32_t bucketCols, int32_t bucketRows, int32_t blStride,
                     int32_t valueRow);

}  // namespace norvax

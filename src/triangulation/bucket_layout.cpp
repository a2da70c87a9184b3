/*
 * Keeps the host's table layout in one function-local static, reached by setter and reader alike.
 */
#include "triangulation/bucket_layout.h"

namespace norvax {

BucketLayout& SharedBucketLayout() {
    static BucketLayout layout;
    return layout;
}

void SetBucketLayout(int32_t edgeColumn, int32_t bucketCols, int32_t bucketRows, int32_t blStride,
                     int32_t valueRow) {
    // Initialised by position, so the order must match the struct's fields; a swap would still
    // compile.
    SharedBucketLayout() = BucketLayout{edgeColumn, bucketCols, bucketRows, blStride, valueRow};
}

}  // namespace norvax

// The named constants of the public header are the core's own values: a change on either side
// that leaves the other behind stops the build here.
#include "earthwork/excavation_ops.h"
#include "grid/grid_state.h"
#include "grid/heights.h"
#include "grid/level_lines/level_lines.h"
#include "norvaxlib2.h"
#include "photo/layer_table.h"
#include "photo/photo_results.h"
#include "platform/window_system.h"
#include "viewer/render_calls.h"

namespace norvax {

static_assert(NoDataHeight == NORVAX_NO_DATA_HEIGHT);
static_assert(OffGridHeight == NORVAX_OFF_GRID_HEIGHT);
static_assert(NoDataThreshold == NORVAX_NO_DATA_THRESHOLD);
static_assert(MissingCornerThreshold == NORVAX_MISSING_CORNER_THRESHOLD);
static_assert(UnlimitedLevel == NORVAX_UNLIMITED_LEVEL);

static_assert(MaxTracedPoints == NORVAX_MAX_TRACED_POINTS);
static_assert(SlotCount == NORVAX_SLOT_COUNT);
static_assert(LayerSlotCount == NORVAX_PH_SLOT_COUNT);
static_assert(WorkLayerSlot == NORVAX_PH_WORK_SLOT);
static_assert(platform::MaxSurfaceSide == NORVAX_MAX_SURFACE_SIDE);

static_assert(MeshRenderResult == NORVAX_MESH_RENDER_RESULT);

static_assert(PhotoOk == NORVAX_PH_OK);
static_assert(PhotoEmptySlot == NORVAX_PH_EMPTY_SLOT);
static_assert(PhotoSizeRefused == NORVAX_PH_SIZE_REFUSED);
static_assert(PhotoFileNotRead == NORVAX_PH_FILE_NOT_READ);
static_assert(PhotoFileNotWritten == NORVAX_PH_FILE_NOT_WRITTEN);
static_assert(PhotoInvalidPath == NORVAX_PH_INVALID_PATH);
static_assert(PhotoSeedOutside == NORVAX_PH_SEED_OUTSIDE);

}  // namespace norvax

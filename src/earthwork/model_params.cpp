#include "earthwork/model_params.h"

#include <cstddef>
#include <cstring>

namespace norvax {

// Both records are memory layouts shared with hosts: any change of a field's place breaks them.
static_assert(sizeof(void*) == 8, "the record layouts below are those of x86_64");
static_assert(offsetof(ModelParams, name) == 0);
static_assert(offsetof(ModelParams, keyword) == 30);
static_assert(offsetof(ModelParams, reliefNx) == 60);
static_assert(offsetof(ModelParams, reliefNy) == 64);
static_assert(offsetof(ModelParams, reliefStride) == 68);
static_assert(offsetof(ModelParams, angle1) == 72);
static_assert(offsetof(ModelParams, angle2) == 80);
static_assert(offsetof(ModelParams, level) == 88);
static_assert(offsetof(ModelParams, bottom) == 96);
static_assert(offsetof(ModelParams, innerOffset) == 104);
static_assert(offsetof(ModelParams, planeX1) == 112);
static_assert(offsetof(ModelParams, planeX2) == 120);
static_assert(offsetof(ModelParams, planeX3) == 128);
static_assert(offsetof(ModelParams, planeY1) == 136);
static_assert(offsetof(ModelParams, planeY2) == 144);
static_assert(offsetof(ModelParams, planeY3) == 152);
static_assert(offsetof(ModelParams, planeZ1) == 160);
static_assert(offsetof(ModelParams, planeZ2) == 168);
static_assert(offsetof(ModelParams, planeZ3) == 176);
// The 8-byte pointer fills the pointer slot and its padding (184..191).
static_assert(offsetof(ModelParams, reliefHeights) == 184);
static_assert(offsetof(ModelParams, reach) == 192);
static_assert(offsetof(ModelParams, name2) == 200);
static_assert(sizeof(ModelParams) == 232);

static_assert(offsetof(ModelParamsNet, reserved) == 0);
static_assert(offsetof(ModelParamsNet, reliefNx) == 4);
static_assert(offsetof(ModelParamsNet, reliefNy) == 8);
static_assert(offsetof(ModelParamsNet, reliefStride) == 12);
static_assert(offsetof(ModelParamsNet, angle1) == 16);
static_assert(offsetof(ModelParamsNet, angle2) == 24);
static_assert(offsetof(ModelParamsNet, level) == 32);
static_assert(offsetof(ModelParamsNet, bottom) == 40);
static_assert(offsetof(ModelParamsNet, innerOffset) == 48);
static_assert(offsetof(ModelParamsNet, planeX1) == 56);
static_assert(offsetof(ModelParamsNet, planeX2) == 64);
static_assert(offsetof(ModelParamsNet, planeX3) == 72);
static_assert(offsetof(ModelParamsNet, planeY1) == 80);
static_assert(offsetof(ModelParamsNet, planeY2) == 88);
static_assert(offsetof(ModelParamsNet, planeY3) == 96);
static_assert(offsetof(ModelParamsNet, planeZ1) == 104);
static_assert(offsetof(ModelParamsNet, planeZ2) == 112);
static_assert(offsetof(ModelParamsNet, planeZ3) == 120);
// As in the native record, the pointer fills its slot and the padding behind it (128..135).
static_assert(offsetof(ModelParamsNet, reliefHeights) == 128);
static_assert(offsetof(ModelParamsNet, reach) == 136);
static_assert(offsetof(ModelParamsNet, name2) == 144);
static_assert(offsetof(ModelParamsNet, keyword) == 174);
static_assert(offsetof(ModelParamsNet, name) == 204);
// The last text ends at byte 233; the C type rounds up to its alignment, but only 234 bytes are
// the host's.
static_assert(offsetof(ModelParamsNet, name) + RecordTextBytes == 234);
static_assert(sizeof(ModelParamsNet) == 240);

void ModelParamsFromNet(const ModelParamsNet& net, ModelParams& out) {
    // Field by field, never as a whole record: the host's record may end at byte 233.
    out.reliefNx = net.reliefNx;
    out.reliefNy = net.reliefNy;
    out.reliefStride = net.reliefStride;
    out.angle1 = net.angle1;
    out.angle2 = net.angle2;
    out.level = net.level;
    out.bottom = net.bottom;
    out.innerOffset = net.innerOffset;
    out.planeX1 = net.planeX1;
    out.planeX2 = net.planeX2;
    out.planeX3 = net.planeX3;
    out.planeY1 = net.planeY1;
    out.planeY2 = net.planeY2;
    out.planeY3 = net.planeY3;
    out.planeZ1 = net.planeZ1;
    out.planeZ2 = net.planeZ2;
    out.planeZ3 = net.planeZ3;
    out.reliefHeights = net.reliefHeights;
    out.reach = net.reach;
    std::memcpy(out.name, net.name, RecordTextBytes);
    std::memcpy(out.keyword, net.keyword, RecordTextBytes);
    std::memcpy(out.name2, net.name2, RecordTextBytes);
}

int KeywordDiffers(const char* text, const char* literal, int n) {
    if (n <= 0) return 0;
    return std::strncmp(text, literal, static_cast<std::size_t>(n)) != 0 ? 1 : 0;
}

}  // namespace norvax

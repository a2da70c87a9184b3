#include "platform/large_buffers.h"

#include <sys/mman.h>

namespace norvax::platform {
namespace {

constexpr size_t PageBytes = 4096;
constexpr size_t HugePageBytes = size_t{2} << 20;

}  // namespace

void AdviseHugePages(void* data, size_t bytes) {
    // Below two huge pages the region holds at most one whole huge page, rarely worth the hint.
    if (data == nullptr || bytes < 2 * HugePageBytes) return;
    const uintptr_t first = (reinterpret_cast<uintptr_t>(data) + PageBytes - 1) & ~uintptr_t{PageBytes - 1};
    const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + bytes) & ~uintptr_t{PageBytes - 1};
    // A refusal (no huge pages on this system) leaves ordinary pages, which is all the hint is about.
    madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

}  // namespace norvax::platform

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace norvax::platform {

// Asks the system to map the pages of [data, data + bytes) as huge pages when that region is large
// enough to hold some, before it is first touched: a 12-megapixel image then takes its first
// writes 2 MB at a time instead of 4 KB, which on some systems costs more than decoding it. The
// hint changes how the memory is mapped, never what it holds; without huge pages it does nothing.
void AdviseHugePages(void* data, size_t bytes);

// An allocator for large working buffers that are written in full before they are read: elements
// made without a value stay uninitialised (resize does not clear the buffer) and every allocation
// is advised as above.
template <typename T>
struct LargeBufferAllocator {
    using value_type = T;

    LargeBufferAllocator() = default;
    template <typename U>
    LargeBufferAllocator(const LargeBufferAllocator<U>&) {}

    T* allocate(size_t n) {
        void* data = ::operator new(n * sizeof(T));
        AdviseHugePages(data, n * sizeof(T));
        return static_cast<T*>(data);
    }
    void deallocate(T* data, size_t) { ::operator delete(data); }

    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    bool operator==(const LargeBufferAllocator&) const { return true; }
};

template <typename T>
using LargeBuffer = std::vector<T, LargeBufferAllocator<T>>;

// The bytes of an image (decoded pixels, a layer's RGB): resize leaves them unwritten, since every
// producer writes them all, and a photo's worth is not cleared once more before it is filled.
using ImageBytes = LargeBuffer<uint8_t>;

// `count` bytes of `value`. When `old` holds `count` bytes, as the buffer of an image about to be
// replaced by one of its size does, its buffer is taken and refilled: its pages are mapped already.
// Otherwise `old` stays as it is and a new buffer is advised before it is filled.
template <typename Allocator>
std::vector<uint8_t, Allocator> RefilledBytes(std::vector<uint8_t, Allocator>& old, size_t count, uint8_t value) {
    std::vector<uint8_t, Allocator> bytes;
    if (old.size() == count) {
        bytes.swap(old);
        std::fill(bytes.begin(), bytes.end(), value);
        return bytes;
    }
    bytes.reserve(count);
    // LargeBufferAllocator has advised the allocation itself.
    if constexpr (!std::is_same_v<Allocator, LargeBufferAllocator<uint8_t>>) AdviseHugePages(bytes.data(), count);
    bytes.assign(count, value);
    return bytes;
}

}  // namespace norvax::platform

#pragma once

#include <malloc.h>

#include <cstddef>

/// There only when a sanitizer has replaced the allocator.
extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();  // NOLINT(bugprone-reserved-identifier)

namespace varnel::test {

/// Whatever is kept for each of many things costs at least this much for each.
inline constexpr std::size_t kSmallestAllocation = 16;

/// The bytes that this process has allocated and not freed.
inline std::size_t heapInUse() {
    if (__sanitizer_get_current_allocated_bytes)
        return __sanitizer_get_current_allocated_bytes();
    auto const usage = mallinfo2();
    return usage.uordblks + usage.hblkhd;
}

}  // namespace varnel::test

// LargeArrayAllocator: the allocator of the analysis's arrays of a row per person. An array of
// a million rows takes a hundred megabytes, which the system hands over one 4 KiB page at a
// time, a fault each, on first touch; asked for in pages of 2 MiB (transparent huge pages,
// where the system allows them) the same memory comes in a few dozen faults, and the walks
// over it miss the address cache far less. Small arrays take the ordinary allocator.
#pragma once

#include "platform/LargeMemory.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace rw {

template <class T> class LargeArrayAllocator {
public:
    using value_type = T;

    LargeArrayAllocator() = default;
    template <class U> LargeArrayAllocator(const LargeArrayAllocator<U>&) {}

    T* allocate(std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < Threshold)
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(MapLargeBlock(Rounded(bytes), HugePageBytes));
    }

    void deallocate(T* p, std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < Threshold)
            std::allocator<T>().deallocate(p, n);
        else
            UnmapLargeBlock(p, Rounded(bytes));
    }

    template <class U> bool operator==(const LargeArrayAllocator<U>&) const { return true; }

private:
    static constexpr std::size_t Threshold = HugePageBytes;
    static std::size_t Rounded(std::size_t bytes)
    {
        return (bytes + HugePageBytes - 1) & ~(HugePageBytes - 1);
    }
};

// A vector of a row per person.
template <class T> using LargeVector = std::vector<T, LargeArrayAllocator<T>>;

} // namespace rw

// LargeArrayAllocator: the allocator of the analysis's arrays of a row per person. An array of
// a million rows takes a hundred megabytes, which the system hands over one 4 KiB page at a
// time, a fault each, on first touch; asked for in pages of 2 MiB (transparent huge pages,
// where the system allows them) the same memory comes in a few dozen faults, and the walks
// over it miss the address cache far less. Small arrays take the ordinary allocator.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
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
        // Mapped with a huge page of room on either side, then trimmed to start on a boundary.
        const std::size_t room = Rounded(bytes);
        void* mapped = mmap(nullptr, room + HugePage, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED)
            throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t aligned = (start + HugePage - 1) & ~(std::uintptr_t(HugePage) - 1);
        if (aligned > start)
            munmap(mapped, aligned - start);
        if (const std::size_t tail = HugePage - (aligned - start); tail > 0)
            munmap(reinterpret_cast<void*>(aligned + room), tail);
        madvise(reinterpret_cast<void*>(aligned), room, MADV_HUGEPAGE); // a hint: may be refused
        return reinterpret_cast<T*>(aligned);
    }

    void deallocate(T* p, std::size_t n)
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < Threshold)
            std::allocator<T>().deallocate(p, n);
        else
            munmap(p, Rounded(bytes));
    }

    template <class U> bool operator==(const LargeArrayAllocator<U>&) const { return true; }

private:
    static constexpr std::size_t HugePage = std::size_t(2) << 20;
    static constexpr std::size_t Threshold = HugePage;
    static std::size_t Rounded(std::size_t bytes)
    {
        return (bytes + HugePage - 1) & ~(HugePage - 1);
    }
};

// A vector of a row per person.
template <class T> using LargeVector = std::vector<T, LargeArrayAllocator<T>>;

} // namespace rw

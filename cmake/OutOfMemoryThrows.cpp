// Linked into every program that allocates through mimalloc, whose own operator new ends the
// process when memory runs out (it sees no new handler). These take their memory from malloc,
// which is mimalloc's too, and throw std::bad_alloc as the standard says, so that a command that
// runs out of memory can say so and leave its files alone. The deletes stay mimalloc's.
#include <cstdlib>
#include <new>

namespace {

void* Allocated(void* memory)
{
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void* AlignedMemory(std::size_t size, std::align_val_t alignment)
{
    const std::size_t align = static_cast<std::size_t>(alignment);
    return Allocated(std::aligned_alloc(align, (size + align - 1) / align * align));
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocated(std::malloc(size ? size : 1));
}

void* operator new[](std::size_t size)
{
    return Allocated(std::malloc(size ? size : 1));
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AlignedMemory(size ? size : 1, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AlignedMemory(size ? size : 1, alignment);
}

#pragma once

// A machine short of memory, for the test that includes this header: while an AllocationLimit
// lives, an allocation through operator new larger than its limit fails with std::bad_alloc.
// The header replaces the global operator new and delete of the executable, so it is included by
// exactly one source file of a test executable. Aligned allocations are left to the library.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace allocationlimit {
inline std::atomic<std::size_t> largest{0}; // 0: no limit
} // namespace allocationlimit

class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t largest) { allocationlimit::largest = largest; }
    ~AllocationLimit() { allocationlimit::largest = 0; }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;
};

void* operator new(std::size_t size)
{
    const std::size_t largest = allocationlimit::largest.load(std::memory_order_relaxed);
    if (largest != 0 && size > largest)
        throw std::bad_alloc();
    if (void* p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return ::operator new(size, std::nothrow);
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete[](void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

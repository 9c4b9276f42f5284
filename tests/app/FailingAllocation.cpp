#include "FailingAllocation.h"

#include <cstdlib>
#include <new>

namespace {

// The allocations left before the one that fails; -1 when none is to fail.
thread_local long allocationsBeforeFailure = -1;
thread_local bool allocationFailed = false;

} // namespace

FailingAllocation::FailingAllocation(long allocation) {
    allocationsBeforeFailure = allocation;
    allocationFailed = false;
}

FailingAllocation::~FailingAllocation() {
    allocationsBeforeFailure = -1;
}

bool FailingAllocation::failed() const {
    return allocationFailed;
}

// Every form of operator new and delete but the aligned ones, so that each allocation is
// freed by the allocator that made it.
void* operator new(std::size_t size) {
    if (allocationsBeforeFailure >= 0 && allocationsBeforeFailure-- == 0) {
        allocationFailed = true;
        throw std::bad_alloc();
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

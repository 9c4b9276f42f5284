#pragma once

// While one lives, the allocation through operator new that it names, counted on its thread
// from 0, throws std::bad_alloc, as when the memory runs out; the allocations before and after
// it succeed. Other threads allocate as usual.
class FailingAllocation {
public:
    explicit FailingAllocation(long allocation);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    // The named allocation was reached and failed.
    bool failed() const;
};

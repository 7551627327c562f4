// Counts the calling thread's heap allocations. A program that links this has its operator new replaced.
#pragma once

#include <cstdint>

namespace test {

uint64_t AllocationCount();

}  // namespace test

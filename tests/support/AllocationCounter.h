#pragma once

/// Counts the heap allocations of the whole program: linking `tessarion_allocation_counter` replaces the global
/// operator new with one that counts. Benchmarks and tests read the count before and after the code that must not
/// allocate.
namespace testsupport {

long allocationCount();

} // namespace testsupport

// Posting and draining the rules queue must not allocate: this program counts every allocation it makes.
#include "Classes/data/KMsgSystem_Manager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t size)
{
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

TEST(DataQueueAllocation, PostingAndDrainingAllocateNothing)
{
    KMsgSystem_Manager queue;
    const long before = g_allocations.load();
    for (uint32_t round = 0; round < 3; ++round) {
        for (uint32_t i = 0; i < 1100; ++i) // past the ring's size, so drops happen too
            queue.Send(10001, 1, i, round);
        while (!queue.IsEmpty()) {
            const tagLogicMsg msg = queue.Peek();
            (void)msg;
            queue.Pop();
        }
        queue.Reset();
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
}

} // namespace

// Posting and draining the rules queue must not allocate: this program counts every allocation it makes.
#include "Classes/data/KMsgSystem_Manager.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(DataQueueAllocation, PostingAndDrainingAllocateNothing)
{
    KMsgSystem_Manager queue;
    const long before = testsupport::allocationCount();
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
    EXPECT_EQ(testsupport::allocationCount() - before, 0);
}

} // namespace

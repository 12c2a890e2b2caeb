/*
 * Checks the message queue as a ring of pending slot numbers over a stack of free slots. Send
 * takes a slot from the stack and appends it to the ring, and Pop returns the front slot to the
 * stack. Peek copies out the front message without removing it.
 */
#include "Classes/data/KMsgSystem_Manager.h"

#include <gtest/gtest.h>

namespace {

// Each test gets its own queue: the process-wide one is the same class.
struct DataMsgQueue : ::testing::Test
{
    KMsgSystem_Manager q;

    void post(uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i)
            q.Send(10001, static_cast<uint16_t>(i & 0xFFFF), i, ~i);
    }
};

TEST_F(DataMsgQueue, FreshQueueIsEmptyAndPeekReportsNoMessage)
{
    EXPECT_TRUE(q.IsEmpty());
    const tagLogicMsg m = q.Peek();
    EXPECT_EQ(m.op, kLogicMsgNone);
    EXPECT_EQ(m.sub, 0);
    EXPECT_EQ(m.p1, 0u);
    EXPECT_EQ(m.p2, 0u);
    q.Pop(); // harmless on an empty queue
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.freeTop(), 1024);
}

TEST_F(DataMsgQueue, SlotsAreTakenFromZeroAndReusedLastInFirstOut)
{
    post(2);
    EXPECT_EQ(q.pendingSlot(0), 0);
    EXPECT_EQ(q.pendingSlot(1), 1);
    q.Pop();
    EXPECT_EQ(q.nextFreeSlot(), 0);
    post(1);
    // Slot 0 was freed last and is taken first, so the pending order is slot 1, then slot 0.
    // Posting order does not follow slot order.
    EXPECT_EQ(q.pendingSlot(1), 0);
}

TEST_F(DataMsgQueue, FullRingDropsTheNewestAndDrainsInPostingOrder)
{
    // The queue takes 1023 messages, one less than its 1024 slots. One slot stays free, and a
    // dropped message must not take it.
    post(1023);
    q.Send(10058, 7, 7, 7); // ring full: dropped
    EXPECT_EQ(q.freeTop(), 1);
    for (uint32_t i = 0; i < 1023; ++i) {
        const tagLogicMsg m = q.Peek();
        ASSERT_EQ(m.p1, i);
        ASSERT_EQ(m.p2, ~i);
        ASSERT_EQ(m.op, 10001);
        q.Pop();
    }
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.freeTop(), 1024);
}

TEST_F(DataMsgQueue, ResetDropsPendingAndRestartsAtSlotZero)
{
    post(5);
    q.Pop();
    q.Reset();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.freeTop(), 1024);
    post(1);
    // Before the reset the front message sat in slot 1, so slot 0 here shows that both the ring
    // and the free stack started over.
    EXPECT_EQ(q.pendingSlot(0), 0);
}

TEST_F(DataMsgQueue, RingIndicesWrap)
{
    for (int i = 0; i < 1500; ++i) {
        q.Send(10002, 1, static_cast<uint32_t>(i), 0);
        ASSERT_EQ(q.Peek().p1, static_cast<uint32_t>(i));
        q.Pop();
    }
    EXPECT_TRUE(q.IsEmpty());
    // Both indices moved 1500 times and wrapped once: 1500 - 1024 = 476.
    EXPECT_EQ(q.readIndex(), 476u);
    EXPECT_EQ(q.writeIndex(), 476u);
}

TEST(DataMsgQueueGlobal, ProcessQueueIsReadyAtStart)
{
    EXPECT_TRUE(g_MsgManager.IsEmpty());
    EXPECT_EQ(g_MsgManager.freeTop(), 1024);
}

} // namespace

/*
 * Drives the message pump one frame at a time and checks the exact order in which ops and ticks
 * reach the play screens. The fixture puts a recording screen into the global g_Data, post()
 * queues ops in g_MsgManager, and frame() runs one scheduler update that drains them. Both screens
 * append to one log, so it also shows which was called first.
 */
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMessageObj.h"
#include "Classes/data/PuzzleLoopDelegate.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// A play screen that records what the pump gives it and refuses the ops it is told to.
struct RecordingScreen : PuzzleLoopDelegate
{
    explicit RecordingScreen(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}

    bool MsgLoop(tagLogicMsg& msg) override
    {
        log.push_back(name + ":" + std::to_string(msg.p1));
        if (onMessage)
            onMessage(msg);
        // The default 0 refuses an op whose p1 is 0, so the tests post values from 1 up.
        return msg.p1 != refuse;
    }
    void PuzzleLoop(float) override { log.push_back(name + ":tick"); }

    std::string name;
    std::vector<std::string>& log;
    uint32_t refuse = 0;
    std::function<void(tagLogicMsg&)> onMessage;
};

struct DataPump : ::testing::Test
{
    // Declared before the screens, which bind a reference to it as they are constructed.
    std::vector<std::string> log;
    RecordingScreen classic{"classic", log};
    RecordingScreen quest{"quest", log};

    DataPump()
    {
        g_MsgManager.Reset();
        g_Data._pPuzzleLoop = &classic;
        g_Data.startMsgLoop();
    }
    ~DataPump() override
    {
        // The screens die with the fixture, so a later frame must not find their addresses here.
        g_Data._pPuzzleLoop = nullptr;
        g_Data._pPuzzleLoopQuest = nullptr;
    }
    void frame() { engine::Director::instance().getScheduler().update(1.0f / 60); }
    void post(std::initializer_list<uint32_t> values)
    {
        for (uint32_t v : values)
            g_MsgManager.Send(10001, 0, v, 0);
    }
};

TEST_F(DataPump, AcceptedMessagesDrainInOneFrameThenTheTick)
{
    post({1, 2, 3});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"classic:1", "classic:2", "classic:3", "classic:tick"}));
    EXPECT_TRUE(g_MsgManager.IsEmpty());
}

TEST_F(DataPump, ARefusedMessageHoldsBackTheRest)
{
    classic.refuse = 2;
    post({1, 2, 3});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"classic:1", "classic:2", "classic:tick"}));
    EXPECT_EQ(g_MsgManager.Peek().p1, 2u);
    log.clear();
    classic.refuse = 0;
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"classic:2", "classic:3", "classic:tick"}));
}

TEST_F(DataPump, DiscardedOpIsNeverOfferedAndTheQuestScreenGetsWhatClassicRefuses)
{
    g_Data._pPuzzleLoopQuest = &quest;
    classic.refuse = 5;
    // Were this op offered, classic:9 would head the log.
    g_MsgManager.Send(kLogicMsgDiscard, 0, 9, 0);
    post({5});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"classic:5", "quest:5", "classic:tick", "quest:tick"}));
    EXPECT_TRUE(g_MsgManager.IsEmpty());
}

TEST_F(DataPump, HandlersMayPostAndReset)
{
    classic.onMessage = [](tagLogicMsg& msg) {
        // The 7 joins the queue during the drain and is still handled before this frame's tick.
        if (msg.p1 == 1)
            g_MsgManager.Send(10002, 0, 7, 0);
        // 3 is still queued while 2 is being handled; the reset drops it, so it never reaches the
        // log.
        if (msg.p1 == 2)
            g_MsgManager.Reset(); // the screen leaves
    };
    post({1});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"classic:1", "classic:7", "classic:tick"}));
    log.clear();
    post({2, 3});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"classic:2", "classic:tick"}));
    EXPECT_TRUE(g_MsgManager.IsEmpty());
}

TEST_F(DataPump, WithNoScreenMessagesWaitAndARestartLeavesOnePump)
{
    g_Data._pPuzzleLoop = nullptr;
    post({4});
    frame();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(g_MsgManager.IsEmpty());
    // The fixture has already started the loop once; an extra live pump would log a second
    // classic:tick.
    g_Data.startMsgLoop();
    g_Data.startMsgLoop();
    g_Data._pPuzzleLoop = &classic;
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"classic:4", "classic:tick"}));
}

} // namespace

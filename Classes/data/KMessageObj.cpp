#include "Classes/data/KMessageObj.h"

#include "Classes/data/KGlobalData.h"
#include "Classes/data/PuzzleLoopDelegate.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"

namespace {

tagLogicMsg peekLocked()
{
    std::lock_guard<std::mutex> guard(g_Data._msgLock);
    return g_MsgManager.Peek();
}

void popLocked()
{
    std::lock_guard<std::mutex> guard(g_Data._msgLock);
    g_MsgManager.Pop();
}

/// Offers one message to the classic screen, then to the quest screen; true when one took it.
bool offer(tagLogicMsg& msg)
{
    if (g_Data._pPuzzleLoop && g_Data._pPuzzleLoop->MsgLoop(msg))
        return true;
    return g_Data._pPuzzleLoopQuest && g_Data._pPuzzleLoopQuest->MsgLoop(msg);
}

} // namespace

KMessageObj::KMessageObj()
{
    engine::Director::instance().getScheduler().schedule(this, &KMessageObj::messageLoop, 0.0f);
}

KMessageObj::~KMessageObj()
{
    engine::Director::instance().getScheduler().unschedule(this, &KMessageObj::messageLoop);
}

void KMessageObj::messageLoop(float dt)
{
    while (!g_MsgManager.IsEmpty()) {
        tagLogicMsg msg = peekLocked();
        if (msg.op == kLogicMsgNone)
            break;
        if (msg.op != kLogicMsgDiscard && !offer(msg))
            break;
        // A handler may have reset the queue when its screen left; then there is nothing to remove.
        if (!g_MsgManager.IsEmpty())
            popLocked();
    }
    if (g_Data._pPuzzleLoop)
        g_Data._pPuzzleLoop->PuzzleLoop(dt);
    if (g_Data._pPuzzleLoopQuest)
        g_Data._pPuzzleLoopQuest->PuzzleLoop(dt);
}

#pragma once

#include "Classes/data/tagLogicMsg.h"

/// What the message pump needs of a live play screen.
class PuzzleLoopDelegate
{
public:
    virtual ~PuzzleLoopDelegate() = default;
    /// Handles one message. true: consumed, removed from the queue. false: left at the head, offered again next
    /// frame, and nothing after it is offered this frame.
    virtual bool MsgLoop(tagLogicMsg& msg) = 0;
    /// The frame tick, once a frame after draining.
    virtual void PuzzleLoop(float dt) = 0;
};

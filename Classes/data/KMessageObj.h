#pragma once

#include "engine/base/Ref.h"

/// The message pump: the only reader of the rules message queue. Once a frame it hands the pending messages,
/// oldest first, to the live play screen until one is refused, then gives each live play screen its tick.
class KMessageObj : public engine::Ref
{
public:
    /// Schedules the pump on the engine's scheduler, every frame.
    KMessageObj();
    ~KMessageObj() override;

    void messageLoop(float dt);
};

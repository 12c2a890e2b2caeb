#pragma once

// The Director's state, shared by its source files.
#include "engine/actions/ActionManager.h"
#include "engine/director/Director.h"
#include "engine/director/SceneFade.h"
#include "engine/director/Scheduler.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

struct Director::Impl
{
    Size frame{640, 1136};
    Size design{320, 568};
    ResolutionPolicy policy = ResolutionPolicy::ShowAll;
    float contentScale = 1;
    double interval = 1.0 / 60;
    Scheduler scheduler;
    ActionManager actions;
    Renderer renderer;
    SceneFade fade;
    RefPtr<Scene> running;
    RefPtr<Scene> pending;
    float pendingFade = 0;
    bool hasPending = false;
    bool paused = false;
    bool zeroNextDt = false;
    bool drawing = true;
    float dt = 0;
    unsigned frames = 0;
    unsigned drawCalls = 0;

    /// The screen as the resolution policy lays the design on the frame (no GL involved).
    RenderTarget screenTarget() const;
    void changeScene();
    void draw();
};

} // namespace engine

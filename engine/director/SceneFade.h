#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Renderer;
class RenderTexture;
class Scene;

/// The cross-fade between two scenes: the incoming scene has entered when the fade starts and is drawn over the
/// outgoing one with a rising opacity; the outgoing scene exits when the fade ends. Both run meanwhile.
class SceneFade
{
public:
    SceneFade();
    ~SceneFade();

    void start(Scene* outgoing, Scene* incoming, float seconds);
    void update(float dt);
    /// Ends the fade at once (nothing happens when none is running).
    void finish();
    bool isActive() const { return m_outgoing != nullptr; }
    void draw(Renderer& renderer);

private:
    RefPtr<Scene> m_outgoing;
    RefPtr<Scene> m_incoming;
    RefPtr<RenderTexture> m_canvas;
    float m_duration = 0;
    float m_elapsed = 0;
};

} // namespace engine

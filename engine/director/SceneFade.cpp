#include "engine/director/SceneFade.h"

#include "engine/director/Director.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

SceneFade::SceneFade() = default;
SceneFade::~SceneFade() = default;

void SceneFade::start(Scene* outgoing, Scene* incoming, float seconds)
{
    m_outgoing.reset(outgoing);
    m_incoming.reset(incoming);
    m_duration = seconds;
    m_elapsed = 0;
    outgoing->onExitTransitionDidStart();
    incoming->onEnter();
}

void SceneFade::update(float dt)
{
    if (!isActive())
        return;
    m_elapsed += dt;
    if (m_elapsed >= m_duration)
        finish();
}

void SceneFade::finish()
{
    if (!isActive())
        return;
    RefPtr<Scene> outgoing = std::move(m_outgoing);
    RefPtr<Scene> incoming = std::move(m_incoming);
    m_outgoing = nullptr;
    outgoing->onExit();
    outgoing->cleanup();
    incoming->onEnterTransitionDidFinish();
}

void SceneFade::draw(Renderer& renderer)
{
    m_outgoing->visit(renderer, Mat4(1.0f));
    const Size win = Director::instance().getWinSize();
    if (!m_canvas) {
        m_canvas.reset(
            RenderTexture::create(static_cast<int>(std::ceil(win.width)), static_cast<int>(std::ceil(win.height))));
        if (!m_canvas)
            return;
        m_canvas->setKeepsContentForReload(false);
        m_canvas->getSprite()->setAnchorPoint({0, 0});
    }
    m_canvas->beginWithClear(0, 0, 0, 0);
    m_canvas->visitNode(m_incoming.get());
    m_canvas->end();
    const float t = m_duration > 0 ? std::clamp(m_elapsed / m_duration, 0.0f, 1.0f) : 1.0f;
    m_canvas->getSprite()->setOpacity(static_cast<std::uint8_t>(std::lround(t * 255)));
    m_canvas->visit(renderer, Mat4(1.0f));
}

} // namespace engine

#include "engine/actions/LookActions.h"

#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
std::uint8_t channel(float v)
{
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
} // namespace

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return engine::create<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity)
{
    m_to = opacity;
    return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (m_target)
        m_target->setOpacity(channel(m_from + (m_to - m_from) * t));
}

FadeIn* FadeIn::create(float duration)
{
    auto* action = new FadeIn();
    action->init(duration, 255);
    action->autorelease();
    return action;
}

void FadeIn::startWithTarget(Node* target)
{
    FadeTo::startWithTarget(target);
    m_from = 0;
    m_to = 255;
    target->setOpacity(0);
}

FadeOut* FadeOut::create(float duration)
{
    auto* action = new FadeOut();
    action->init(duration, 0);
    action->autorelease();
    return action;
}

void FadeOut::startWithTarget(Node* target)
{
    FadeTo::startWithTarget(target);
    m_from = 255;
    m_to = 0;
    target->setOpacity(255);
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return engine::create<TintTo>(duration, Color3B{r, g, b});
}

bool TintTo::init(float duration, Color3B to)
{
    m_to[0] = to.r;
    m_to[1] = to.g;
    m_to[2] = to.b;
    return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    const Color3B c = target->getColor();
    m_from[0] = c.r;
    m_from[1] = c.g;
    m_from[2] = c.b;
}

void TintTo::update(float t)
{
    if (!m_target)
        return;
    m_target->setColor(Color3B{channel(m_from[0] + (m_to[0] - m_from[0]) * t),
                               channel(m_from[1] + (m_to[1] - m_from[1]) * t),
                               channel(m_from[2] + (m_to[2] - m_from[2]) * t)});
}

TintBy* TintBy::create(float duration, int dr, int dg, int db)
{
    auto* action = new TintBy();
    action->init(duration, Color3B{});
    action->m_by[0] = dr;
    action->m_by[1] = dg;
    action->m_by[2] = db;
    action->autorelease();
    return action;
}

void TintBy::startWithTarget(Node* target)
{
    TintTo::startWithTarget(target);
    for (int i = 0; i < 3; ++i)
        m_to[i] = m_from[i] + m_by[i];
}

Blink* Blink::create(float duration, int times)
{
    return engine::create<Blink>(duration, times);
}

bool Blink::init(float duration, int times)
{
    m_times = std::max(times, 1);
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_wasVisible = target->isVisible();
}

void Blink::update(float t)
{
    if (!m_target)
        return;
    if (t >= 1.0f) {
        m_target->setVisible(m_wasVisible);
        return;
    }
    const float slice = 1.0f / m_times;
    m_target->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop()
{
    if (m_target)
        m_target->setVisible(m_wasVisible);
    ActionInterval::stop();
}

} // namespace engine

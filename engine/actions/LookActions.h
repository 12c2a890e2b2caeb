#pragma once

#include "engine/actions/Action.h"

#include <cstdint>

namespace engine {

/// Fades the node's opacity from where it is to a value.
class FadeTo : public ActionInterval
{
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_from = 255;
    float m_to = 255;
};

/// Fades from 0 to 255, whatever the opacity was.
class FadeIn : public FadeTo
{
public:
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;
};

/// Fades from 255 to 0, whatever the opacity was.
class FadeOut : public FadeTo
{
public:
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;
};

} // namespace engine

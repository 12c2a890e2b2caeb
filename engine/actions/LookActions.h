#pragma once

#include "engine/actions/Action.h"
#include "engine/math/Color.h"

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

/// Tints the node's colour to a value, from its colour when the action starts.
class TintTo : public ActionInterval
{
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    bool init(float duration, Color3B to);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float m_from[3] = {255, 255, 255};
    float m_to[3] = {255, 255, 255};
};

/// Tints the node's colour by signed amounts.
class TintBy : public TintTo
{
public:
    static TintBy* create(float duration, int dr, int dg, int db);
    void startWithTarget(Node* target) override;

private:
    int m_by[3] = {0, 0, 0};
};

/// Blinks the node `times` times; its visibility is restored at the end.
class Blink : public ActionInterval
{
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int m_times = 1;
    bool m_wasVisible = true;
};

} // namespace engine

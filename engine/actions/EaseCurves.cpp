#include "engine/actions/EaseCurves.h"

#include <cmath>

namespace engine::ease {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;
} // namespace

float in(float t, float rate)
{
    return std::pow(t, rate);
}

float out(float t, float rate)
{
    return std::pow(t, 1.0f / rate);
}

float inOut(float t, float rate)
{
    t *= 2;
    if (t < 1)
        return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float exponentialIn(float t)
{
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}

float exponentialOut(float t)
{
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

float exponentialInOut(float t)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    t *= 2;
    if (t < 1)
        return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

float sineIn(float t)
{
    return 1 - std::cos(t * kPi / 2);
}

float sineOut(float t)
{
    return std::sin(t * kPi / 2);
}

float sineInOut(float t)
{
    return -0.5f * (std::cos(kPi * t) - 1);
}

float elasticIn(float t, float period)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    const float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    const float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    const float s = period / 4;
    t = t * 2 - 1;
    if (t < 0)
        return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) * 0.5f + 1;
}

float bounceOut(float t)
{
    if (t < 1 / 2.75f)
        return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float bounceIn(float t)
{
    return 1 - bounceOut(1 - t);
}

float bounceInOut(float t)
{
    if (t < 0.5f)
        return bounceIn(t * 2) * 0.5f;
    return bounceOut(t * 2 - 1) * 0.5f + 0.5f;
}

float backIn(float t)
{
    return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
}

float backOut(float t)
{
    t -= 1;
    return t * t * ((kBackOvershoot + 1) * t + kBackOvershoot) + 1;
}

float backInOut(float t)
{
    const float o = kBackOvershoot * 1.525f;
    t *= 2;
    if (t < 1)
        return (t * t * ((o + 1) * t - o)) / 2;
    t -= 2;
    return (t * t * ((o + 1) * t + o)) / 2 + 1;
}

} // namespace engine::ease

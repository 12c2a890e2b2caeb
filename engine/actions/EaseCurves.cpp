/*
 * Computes the easing curves as functions without state; the exponential and elastic ones return
 * their end values outright where the formula would miss them.
 */
#include "engine/actions/EaseCurves.h"

#include <cmath>

namespace engine::ease {
namespace {
constexpr float kPi = 3.14159265358979f;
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
    // Doubling splits the time into two halves that meet at 0.5: with rate 2, t = 0.25 gives 0.125
    // and t = 0.75 gives 0.875.
    t *= 2;
    if (t < 1)
        return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

float exponentialIn(float t)
{
    // The power alone would give about 0.001 at t = 0.
    return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
}

float exponentialOut(float t)
{
    return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
}

float sineIn(float t)
{
    return 1 - std::cos(t * kPi / 2);
}

float elasticIn(float t, float period)
{
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    // The quarter-period shift brings the sine to -1 as t nears 1, so the curve arrives at 1
    // without a jump.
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

float bounceOut(float t)
{
    // The parabolas meet at 1, at t = 1/2.75, 2/2.75 and 2.5/2.75; between them the dips reach
    // 0.75, 0.9375 and 0.984375.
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

} // namespace engine::ease

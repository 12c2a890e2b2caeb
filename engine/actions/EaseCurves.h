#pragma once

namespace engine::ease {

// Easing curves: each maps the elapsed fraction t (0 to 1) to the fraction of the change shown; all give 0 at 0
// and 1 at 1.

float in(float t, float rate);
float out(float t, float rate);
float inOut(float t, float rate);
float exponentialIn(float t);
float exponentialOut(float t);
float sineIn(float t);
/// Elastic curves overshoot and settle; `period` is 0.3 unless told.
float elasticIn(float t, float period);
float elasticOut(float t, float period);
float bounceOut(float t);

} // namespace engine::ease

/*
 * Bends the timing of an inner interval action. The wrapper keeps the time itself and passes the
 * curved fraction straight to the inner update, so the inner step is not used. It starts and stops
 * the inner action along with itself. The named types are only factories, written by macros, that
 * return a plain ActionEase holding their curve.
 */
#include "engine/actions/EaseActions.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

ActionEase* ActionEase::create(ActionInterval* action, Curve curve, float parameter)
{
    return engine::create<ActionEase>(action, curve, parameter);
}

bool ActionEase::init(ActionInterval* action, Curve curve, float parameter)
{
    // Both are refused when null, since the later calls use them unchecked.
    if (!action || !curve)
        return false;
    m_inner.reset(action);
    m_curve = curve;
    m_parameter = parameter;
    // The duration is copied here, so changing the inner action's duration afterwards does not
    // alter the timing.
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::update(float t)
{
    // The result may lie outside 0 to 1: elasticOut with period 0.3 gives about 1.35 at t = 0.15,
    // which carries the inner action past its end for a while.
    m_inner->update(m_curve(t, m_parameter));
}

void ActionEase::stop()
{
    // The inner action holds a target pointer of its own, which the base stop does not clear.
    m_inner->stop();
    ActionInterval::stop();
}

// The arguments are names, which cannot take parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ENGINE_EASE_BODY(Name, expression)                                                                             \
    ActionEase* Name::create(ActionInterval* action)                                                                   \
    {                                                                                                                  \
        return ActionEase::create(                                                                                     \
            action, [](float t, float) { return expression; }, 0);                                                     \
    }
// Curve is a plain function pointer, so the lambda can capture nothing: the parameter is stored in
// the ActionEase and comes back as p. The expression is pasted in and must use the names t and p.
#define ENGINE_EASE_BODY_WITH(Name, Parameter, expression)                                                             \
    ActionEase* Name::create(ActionInterval* action, float Parameter)                                                  \
    {                                                                                                                  \
        return ActionEase::create(                                                                                     \
            action, [](float t, float p) { return expression; }, Parameter);                                           \
    }
// NOLINTEND(bugprone-macro-parentheses)

ENGINE_EASE_BODY_WITH(EaseIn, rate, ease::in(t, p))
ENGINE_EASE_BODY_WITH(EaseOut, rate, ease::out(t, p))
ENGINE_EASE_BODY_WITH(EaseInOut, rate, ease::inOut(t, p))
ENGINE_EASE_BODY(EaseExponentialIn, ease::exponentialIn(t))
ENGINE_EASE_BODY(EaseExponentialOut, ease::exponentialOut(t))
ENGINE_EASE_BODY(EaseSineIn, ease::sineIn(t))
ENGINE_EASE_BODY_WITH(EaseElasticIn, period, ease::elasticIn(t, p))
ENGINE_EASE_BODY_WITH(EaseElasticOut, period, ease::elasticOut(t, p))
ENGINE_EASE_BODY(EaseBounceOut, ease::bounceOut(t))

} // namespace engine

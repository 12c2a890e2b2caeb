#pragma once

#include "engine/actions/Action.h"

namespace engine {

/// Runs an interval action along an easing curve (see EaseCurves.h). The named types below only pick the curve.
class ActionEase : public ActionInterval
{
public:
    using Curve = float (*)(float t, float parameter);

    static ActionEase* create(ActionInterval* action, Curve curve, float parameter);
    bool init(ActionInterval* action, Curve curve, float parameter);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    RefPtr<ActionInterval> m_inner;
    Curve m_curve = nullptr;
    float m_parameter = 0;
};

/// Declares a thin easing type whose factory takes the action (and the curve's parameter, where it has one).
// The arguments are names, which cannot take parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ENGINE_EASE_TYPE(Name)                                                                                         \
    class Name : public ActionEase                                                                                     \
    {                                                                                                                  \
    public:                                                                                                            \
        static ActionEase* create(ActionInterval* action);                                                             \
    };
#define ENGINE_EASE_TYPE_WITH(Name, Parameter, Default)                                                                \
    class Name : public ActionEase                                                                                     \
    {                                                                                                                  \
    public:                                                                                                            \
        static ActionEase* create(ActionInterval* action, float Parameter = Default);                                  \
    };
// NOLINTEND(bugprone-macro-parentheses)

ENGINE_EASE_TYPE_WITH(EaseIn, rate, 2.0f)
ENGINE_EASE_TYPE_WITH(EaseOut, rate, 2.0f)
ENGINE_EASE_TYPE_WITH(EaseInOut, rate, 2.0f)
ENGINE_EASE_TYPE(EaseExponentialIn)
ENGINE_EASE_TYPE(EaseExponentialOut)
ENGINE_EASE_TYPE(EaseSineIn)
ENGINE_EASE_TYPE_WITH(EaseElasticIn, period, 0.3f)
ENGINE_EASE_TYPE_WITH(EaseElasticOut, period, 0.3f)
ENGINE_EASE_TYPE(EaseBounceOut)

#undef ENGINE_EASE_TYPE
#undef ENGINE_EASE_TYPE_WITH

} // namespace engine

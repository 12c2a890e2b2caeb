#include "Classes/play/ActionPageTurn.h"

#include "Classes/play/Grid3D_DrawBack.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

using namespace engine;

ActionPageTurn* ActionPageTurn::create(const Size& gridSize, float duration)
{
    auto* action = new ActionPageTurn();
    if (!action->initWithDuration(duration, gridSize)) {
        delete action;
        return nullptr;
    }
    action->autorelease();
    return action;
}

void ActionPageTurn::startWithTarget(Node* target)
{
    Grid3DAction_DrawBack::startWithTarget(target);
    if (!dynamic_cast<Grid3D_DrawBack*>(target->getGrid()))
        log("actionpageTurn error !");
}

Vec3 ActionPageTurn::curl(Vec2 p, float t, float width)
{
    const float theta = 1.5707964f - std::sqrt(t) * 1.5707964f;
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    const float late = std::max(t - 0.25f, 0.0f);
    const float apex = -100 - 500 * late * late;
    const float l = width - p.x;
    const float r = std::sqrt(l * l + (p.y - apex) * (p.y - apex));
    // At the very end the cone has closed (s = 0): the sheet lies rolled up on the right edge, where the limit of
    // the formulas puts it, instead of at the NaN that 0 times the cosine of an infinite angle gives.
    if (s <= 0)
        return {width, r + apex, 0.5f};
    // The ratio never leaves [-1, 1] in exact arithmetic; rounding must not turn it into a NaN.
    const float beta = std::asin(std::clamp(l / r, -1.0f, 1.0f)) / s;
    const float x = static_cast<double>(beta) <= M_PI ? width - r * s * std::sin(beta) : width;
    const float y = r + apex - r * s * s * (1 - std::cos(beta));
    const float z = std::max(c * r * s * (1 - std::cos(beta)) / 7, 0.5f);
    return {x, y, z};
}

void ActionPageTurn::update(float t)
{
    const float width = Director::instance().getWinSize().width;
    const int columns = static_cast<int>(getGridSize().width);
    const int rows = static_cast<int>(getGridSize().height);
    for (int i = 0; i <= columns; ++i) {
        for (int j = 0; j <= rows; ++j) {
            const Vec3 rest = getOriginalVertex(i, j);
            setVertex(i, j, curl(Vec2(rest.x, rest.y), t, width));
        }
    }
}

#pragma once

#include <vector>

namespace engine {

class Touch;

/// A handler that is asked about each touch on its own and keeps the touches it claims.
class TargetedTouchDelegate
{
public:
    virtual ~TargetedTouchDelegate();
    /// True claims the touch: its moves and its end come here.
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

/// A handler that gets every event nobody swallowed, as a set of touches (a layer's plain touches).
class StandardTouchDelegate
{
public:
    virtual ~StandardTouchDelegate();
    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
};

} // namespace engine

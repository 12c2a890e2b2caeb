/*
 * Does one-off work in update: calling a function, changing visibility or removing the node.
 * ActionInstant makes that call once per start, and without a target nothing happens.
 */
#include "engine/actions/InstantActions.h"

#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn)
{
    return engine::create<CallFunc>(std::move(fn));
}

bool CallFunc::init(std::function<void()> fn)
{
    m_fn = std::move(fn);
    // An empty function is accepted here; update then does nothing.
    return true;
}

void CallFunc::update(float)
{
    if (!m_target || !m_fn)
        return;
    // The call may stop this action (and so clear its target): keep what it needs.
    RefPtr<Ref> keep(this);
    m_fn();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn)
{
    return engine::create<CallFuncN>(std::move(fn));
}

bool CallFuncN::init(std::function<void(Node*)> fn)
{
    m_fn = std::move(fn);
    return true;
}

void CallFuncN::update(float)
{
    if (!m_target || !m_fn)
        return;
    // The function may stop this action or remove the node, so both are held until it returns.
    RefPtr<Ref> keep(this);
    RefPtr<Node> node(m_target);
    m_fn(node.get());
}

Show* Show::create()
{
    return engine::create<Show>();
}

void Show::update(float)
{
    if (m_target)
        m_target->setVisible(true);
}

Hide* Hide::create()
{
    return engine::create<Hide>();
}

void Hide::update(float)
{
    if (m_target)
        m_target->setVisible(false);
}

RemoveSelf* RemoveSelf::create()
{
    return engine::create<RemoveSelf>();
}

void RemoveSelf::update(float)
{
    // Removal may end this action and clear its target, so nothing may use the target after this
    // call.
    if (m_target)
        m_target->removeFromParent(true);
}

} // namespace engine

/*
 * Keeps a list of delegates and hands the back key to the one with the highest entry order. That
 * order is read from the delegates at each key press, so registration order does not matter.
 * Delegates remove themselves on destruction, which keeps the raw pointers valid.
 */
#include "engine/input/BackKeyDispatcher.h"

#include "engine/director/Director.h"

#include <algorithm>

namespace engine {

BackKeyDelegate::~BackKeyDelegate()
{
    BackKeyDispatcher::instance().removeDelegate(this);
}

BackKeyDispatcher& BackKeyDispatcher::instance()
{
    static BackKeyDispatcher dispatcher;
    return dispatcher;
}

std::uint64_t BackKeyDispatcher::nextEntryOrder()
{
    // Counting starts at 1, so a drawn number is never 0.
    static std::uint64_t counter = 0;
    return ++counter;
}

void BackKeyDispatcher::addDelegate(BackKeyDelegate* delegate)
{
    if (!hasDelegate(delegate))
        m_delegates.push_back(delegate);
}

void BackKeyDispatcher::removeDelegate(BackKeyDelegate* delegate)
{
    std::erase(m_delegates, delegate);
}

bool BackKeyDispatcher::hasDelegate(const BackKeyDelegate* delegate) const
{
    return std::find(m_delegates.begin(), m_delegates.end(), delegate) != m_delegates.end();
}

BackKeyDelegate* BackKeyDispatcher::current() const
{
    auto latest = std::max_element(m_delegates.begin(), m_delegates.end(),
                                   [](auto* a, auto* b) { return a->backKeyEntryOrder() < b->backKeyEntryOrder(); });
    return latest == m_delegates.end() ? nullptr : *latest;
}

bool BackKeyDispatcher::dispatchBackKey()
{
    if (!Director::instance().isInputEnabled())
        return false;
    BackKeyDelegate* delegate = current();
    if (!delegate)
        return false;
    // The list is not touched after this call, so the delegate may unregister itself here.
    delegate->onBackKey();
    return true;
}

} // namespace engine

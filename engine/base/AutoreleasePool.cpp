#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

AutoreleasePool::AutoreleasePool() : m_owner(std::this_thread::get_id())
{
    m_objects.reserve(256);
    m_draining.reserve(256);
}

AutoreleasePool& AutoreleasePool::current()
{
    // Never destroyed: objects may still be autoreleased by destructors at exit.
    static auto* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::add(Ref* object)
{
    if (std::this_thread::get_id() == m_owner) {
        m_objects.push_back(object);
        return;
    }
    std::lock_guard<std::mutex> hold(m_foreignLock);
    m_foreign.push_back(object);
}

void AutoreleasePool::clear()
{
    {
        std::lock_guard<std::mutex> hold(m_foreignLock);
        m_objects.insert(m_objects.end(), m_foreign.begin(), m_foreign.end());
        m_foreign.clear();
    }
    // Releasing may delete objects whose destructors autorelease others: drain until nothing is left.
    while (!m_objects.empty()) {
        m_draining.swap(m_objects);
        for (Ref* object : m_draining)
            object->release();
        m_draining.clear();
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace engine

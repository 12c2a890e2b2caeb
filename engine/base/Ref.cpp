/*
 * Counts references to engine objects, deletes an object when its last reference goes, and tells
 * weak references when that happens.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/WeakRef.h"

#include <cassert>

namespace engine {
namespace {

std::atomic<std::size_t> g_live{0};

} // namespace

Ref::Ref()
{
    g_live.fetch_add(1, std::memory_order_relaxed);
}

Ref::~Ref()
{
    g_live.fetch_sub(1, std::memory_order_relaxed);
    if (m_weak) {
        // The flag is cleared first because drop() may delete the block; if others still hold it,
        // they see that the object is gone.
        m_weak->alive = false;
        m_weak->drop();
    }
}

std::size_t Ref::liveCount()
{
    return g_live.load(std::memory_order_relaxed);
}

void Ref::retain()
{
    m_refCount.fetch_add(1, std::memory_order_relaxed);
}

void Ref::release()
{
    const std::uint32_t before = m_refCount.fetch_sub(1, std::memory_order_acq_rel);
    assert(before > 0 && "released more often than retained");
    // The value before the subtraction decides, so only one thread can see 1 and delete.
    if (before == 1)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::current().add(this);
    return this;
}

void WeakControl::drop()
{
    if (--holders == 0)
        delete this;
}

WeakControl* Ref::weakControl()
{
    if (!m_weak)
        m_weak = new WeakControl();
    return m_weak;
}

} // namespace engine

/*
 * Keeps objects in insertion order with one reference per entry, so an object added twice is
 * retained twice.
 */
#include "engine/base/RefArray.h"

namespace engine {

RefArray* RefArray::create()
{
    return engine::create<RefArray>();
}

void RefArray::addObject(Ref* object)
{
    m_items.emplace_back(object);
}

Ref* RefArray::objectAtIndex(std::size_t index) const
{
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

} // namespace engine

#include "engine/base/RefArray.h"

#include <algorithm>

namespace engine {

RefArray* RefArray::create()
{
    return engine::create<RefArray>();
}

void RefArray::addObject(Ref* object)
{
    m_items.emplace_back(object);
}

void RefArray::insertObject(Ref* object, std::size_t index)
{
    index = std::min(index, m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Ref>(object));
}

Ref* RefArray::objectAtIndex(std::size_t index) const
{
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

bool RefArray::removeObject(const Ref* object)
{
    auto it = std::find_if(m_items.begin(), m_items.end(), [object](const auto& p) { return p.get() == object; });
    if (it == m_items.end())
        return false;
    m_items.erase(it);
    return true;
}

void RefArray::removeObjectAtIndex(std::size_t index)
{
    if (index < m_items.size())
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
}

bool RefArray::containsObject(const Ref* object) const
{
    return std::any_of(m_items.begin(), m_items.end(), [object](const auto& p) { return p.get() == object; });
}

} // namespace engine

#pragma once

#include "engine/base/Ref.h"

#include <vector>

namespace engine {

/// An ordered list of engine objects, each retained while it is in the list.
class RefArray : public Ref
{
public:
    static RefArray* create();
    bool init() { return true; }

    void addObject(Ref* object);
    /// Null when the index is out of range.
    Ref* objectAtIndex(std::size_t index) const;
    std::size_t count() const { return m_items.size(); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<RefPtr<Ref>> m_items;
};

} // namespace engine

#pragma once

#include <vector>

namespace engine {

class Ref;

/// The frame's pool: it holds the references handed to it by `Ref::autorelease()` and drops them all when the
/// Director ends the frame, so an object made with `create` lives at least to the end of the frame in which it was
/// made, and a removed node lives to the end of the frame in which it was removed. Game thread only.
class AutoreleasePool
{
public:
    static AutoreleasePool& current();

    void add(Ref* object);
    /// Drops every held reference; objects autoreleased while clearing are dropped too.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    AutoreleasePool();
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_draining;
};

} // namespace engine

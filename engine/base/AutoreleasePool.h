#pragma once

#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class Ref;

/// The frame's pool: it holds the references handed to it by `Ref::autorelease()` and drops them all when the
/// Director ends the frame, so an object made with `create` lives at least to the end of the frame in which it was
/// made, and a removed node lives to the end of the frame in which it was removed. It belongs to the game thread
/// (the one that first used it); an object autoreleased on another thread goes into a locked list that the game
/// thread's next clear takes as well, so such a thread must hand its object over (retain it into a locked queue)
/// before the game thread ends that frame.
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
    std::thread::id m_owner;
    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_draining;
    std::mutex m_foreignLock;
    std::vector<Ref*> m_foreign;
};

} // namespace engine

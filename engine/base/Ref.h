#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class WeakControl;

/// The base of every engine object: an intrusive, atomic reference count. A new object starts with one
/// reference, owned by whoever called `new`; `autorelease()` hands that reference to the frame's pool, which drops
/// it when the frame ends. The count is atomic so that an object made on another thread can be handed over through
/// a locked queue; everything else about engine objects belongs to the game thread.
class Ref
{
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference; the last one deletes the object.
    void release();
    /// Puts one reference into the current frame's pool; returns this object.
    Ref* autorelease();
    std::uint32_t referenceCount() const { return m_refCount.load(std::memory_order_relaxed); }

    /// The shared block that weak references hold; made on first use (game thread only).
    WeakControl* weakControl();

    /// Engine objects alive in the process: a count that keeps growing from game to game is a leak.
    static std::size_t liveCount();

protected:
    Ref();

private:
    std::atomic<std::uint32_t> m_refCount{1};
    WeakControl* m_weak = nullptr;
};

/// Owns one reference to an engine object. It never turns into a raw pointer unasked: use `get()`.
template <class T> class RefPtr
{
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    /// Takes a new reference to the object (the caller keeps its own).
    explicit RefPtr(T* object) : m_ptr(object)
    {
        if (m_ptr)
            m_ptr->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_ptr) {}
    RefPtr(RefPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <class U> RefPtr(const RefPtr<U>& other) : RefPtr(static_cast<T*>(other.get())) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other)
    {
        if (this == &other)
            return *this;
        RefPtr(other).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        RefPtr(std::move(other)).swap(*this);
        return *this;
    }
    RefPtr& operator=(std::nullptr_t)
    {
        reset();
        return *this;
    }

    /// Adopts a reference the caller already owns (no retain).
    static RefPtr adopt(T* object)
    {
        RefPtr p;
        p.m_ptr = object;
        return p;
    }

    void reset(T* object = nullptr)
    {
        if (object)
            object->retain();
        T* old = std::exchange(m_ptr, object);
        if (old)
            old->release();
    }
    void swap(RefPtr& other) noexcept { std::swap(m_ptr, other.m_ptr); }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool operator==(const RefPtr& other) const { return m_ptr == other.m_ptr; }
    bool operator==(std::nullptr_t) const { return m_ptr == nullptr; }

private:
    T* m_ptr = nullptr;
};

/// Makes an object with `new T(args...)` and owns it; no pool is involved.
template <class T, class... Args> RefPtr<T> make_ref(Args&&... args)
{
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

/// The two-phase construction of engine objects: `new T`, then `init(args...)`; an object whose `init` fails is
/// deleted and nothing is returned. The result is autoreleased: the frame's pool holds it until someone retains it.
template <class T, class... Args> T* create(Args&&... args)
{
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace engine

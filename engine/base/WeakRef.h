#pragma once

#include "engine/base/Ref.h"

namespace engine {

/// The block shared between an object and its weak references: it outlives the object and says whether the
/// object is still there. Game thread only.
class WeakControl
{
public:
    bool alive = true;
    int holders = 1; // the object itself, while it lives

    void hold() { ++holders; }
    /// Gives up one hold; the last one frees the block. Out of line: inlined into a caller that has just freed
    /// another block, GCC 12 takes the two for one and warns of a use after free.
    void drop();
};

/// A reference that does not keep its object alive and reads as null once the object is gone: for what outlives
/// a screen (a pending reply, a timer on a popup) and must not call into a dead one.
template <class T> class WeakRef
{
public:
    WeakRef() = default;
    WeakRef(T* object) { reset(object); }
    WeakRef(const WeakRef& other) : m_object(other.m_object), m_control(other.m_control)
    {
        if (m_control)
            m_control->hold();
    }
    WeakRef& operator=(const WeakRef& other)
    {
        if (this == &other)
            return *this;
        WeakRef copy(other);
        std::swap(m_object, copy.m_object);
        std::swap(m_control, copy.m_control);
        return *this;
    }
    ~WeakRef()
    {
        if (m_control)
            m_control->drop();
    }

    void reset(T* object = nullptr)
    {
        if (m_control)
            m_control->drop();
        m_object = object;
        m_control = object ? object->weakControl() : nullptr;
        if (m_control)
            m_control->hold();
    }

    /// The object, or null once it has been deleted.
    T* get() const { return m_control && m_control->alive ? m_object : nullptr; }
    /// A strong reference, or null.
    RefPtr<T> lock() const { return RefPtr<T>(get()); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* m_object = nullptr;
    WeakControl* m_control = nullptr;
};

} // namespace engine

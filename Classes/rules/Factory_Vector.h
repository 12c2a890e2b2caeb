#pragma once

#include <memory>
#include <vector>

/// Makes a new object of one concrete class, as its base type T.
template <class T> class CreatorBase
{
public:
    virtual ~CreatorBase() = default;
    virtual std::unique_ptr<T> Create() const = 0;
};

/// The creator of class C.
template <class C, class T> class Creator final : public CreatorBase<T>
{
public:
    std::unique_ptr<T> Create() const override { return std::make_unique<C>(); }
};

/// A table of creators indexed by id, with a fixed capacity.
template <class T> class Factory_Vector
{
public:
    explicit Factory_Vector(int capacity) : m_Creators(static_cast<std::size_t>(capacity)) {}

    /// Puts a creator in slot id; false (and the creator dropped) when the id does not fit or is taken.
    bool Register(int id, std::unique_ptr<CreatorBase<T>> creator)
    {
        if (id < 0 || id >= capacity() || m_Creators[static_cast<std::size_t>(id)])
            return false;
        m_Creators[static_cast<std::size_t>(id)] = std::move(creator);
        return true;
    }
    /// A new object of the class registered under id, or null.
    std::unique_ptr<T> CreateObject(int id) const
    {
        if (id < 0 || id >= capacity() || !m_Creators[static_cast<std::size_t>(id)])
            return nullptr;
        return m_Creators[static_cast<std::size_t>(id)]->Create();
    }
    int capacity() const { return static_cast<int>(m_Creators.size()); }

private:
    std::vector<std::unique_ptr<CreatorBase<T>>> m_Creators;
};

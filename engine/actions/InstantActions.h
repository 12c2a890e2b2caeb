#pragma once

#include "engine/actions/Action.h"
#include "engine/base/WeakRef.h"
#include "engine/math/Geometry.h"

#include <functional>

namespace engine {

/// Calls a function. The member-function forms hold their object weakly: a callback on an object that has gone
/// calls nothing. The call may remove its own node, or its parent.
class CallFunc : public ActionInstant
{
public:
    static CallFunc* create(std::function<void()> fn);
    template <class T, class U> static CallFunc* create(T* target, void (U::*fn)())
    {
        WeakRef<Ref> weak(static_cast<U*>(target));
        return create([weak, fn] {
            if (Ref* alive = weak.get())
                (static_cast<U*>(alive)->*fn)();
        });
    }
    bool init(std::function<void()> fn);
    void update(float t) override;

private:
    std::function<void()> m_fn;
};

/// Calls a function with the node that runs the action (and, in the third form, a data word).
class CallFuncN : public ActionInstant
{
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    template <class T, class U> static CallFuncN* create(T* target, void (U::*fn)(Node*))
    {
        WeakRef<Ref> weak(static_cast<U*>(target));
        return create([weak, fn](Node* node) {
            if (Ref* alive = weak.get())
                (static_cast<U*>(alive)->*fn)(node);
        });
    }
    template <class T, class U> static CallFuncN* create(T* target, void (U::*fn)(Node*, void*), void* data)
    {
        WeakRef<Ref> weak(static_cast<U*>(target));
        return create([weak, fn, data](Node* node) {
            if (Ref* alive = weak.get())
                (static_cast<U*>(alive)->*fn)(node, data);
        });
    }
    bool init(std::function<void(Node*)> fn);
    void update(float t) override;

private:
    std::function<void(Node*)> m_fn;
};

/// Shows, hides or flips the visibility of the node.
class Show : public ActionInstant
{
public:
    static Show* create();
    bool init() { return true; }
    void update(float t) override;
};

class Hide : public ActionInstant
{
public:
    static Hide* create();
    bool init() { return true; }
    void update(float t) override;
};

/// Removes the node from its parent, with clean-up.
class RemoveSelf : public ActionInstant
{
public:
    static RemoveSelf* create();
    bool init() { return true; }
    void update(float t) override;
};

} // namespace engine

#pragma once

#include "engine/base/WeakRef.h"

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Timers of the frame loop. A timer is its target and its callback: scheduling the same pair again changes the
/// interval (and the count and delay) and adds nothing. A member function is its own key; a lambda needs a name.
///
/// Timers of a node are paused while the node is not in a running scene (the node pauses and resumes its target);
/// a timer on any other object always runs. The target is held weakly: a timer whose target has gone is dropped.
/// A long frame makes every call that falls into it, once per interval passed, each with the interval as its
/// time. Timers may be added and removed from inside a callback.
class Scheduler
{
public:
    using Callback = std::function<void(float dt)>;
    /// A count of calls meaning "until unscheduled".
    static constexpr unsigned kForever = UINT_MAX;

    /// Calls `callback` every `interval` seconds (0: every frame with the frame time), `times` calls in all,
    /// the first after `delay` seconds more.
    void schedule(Ref* target, std::string key, Callback callback, float interval, unsigned times = kForever,
                  float delay = 0, bool paused = false);
    template <class T>
    void schedule(T* target, void (T::*fn)(float), float interval, unsigned times = kForever, float delay = 0,
                  bool paused = false)
    {
        schedule(
            target, keyOf(fn), [target, fn](float dt) { (target->*fn)(dt); }, interval, times, delay, paused);
    }

    void unschedule(const Ref* target, const std::string& key);
    template <class T, class U> void unschedule(const T* target, void (U::*fn)(float))
    {
        unschedule(static_cast<const U*>(target), keyOf(fn));
    }
    bool isScheduled(const Ref* target, const std::string& key) const;
    template <class T, class U> bool isScheduled(const T* target, void (U::*fn)(float)) const
    {
        return isScheduled(static_cast<const U*>(target), keyOf(fn));
    }

    /// A per-frame call with the frame time; lower priorities run first. Once per target.
    void scheduleUpdate(Ref* target, Callback callback, int priority = 0, bool paused = false);
    void unscheduleUpdate(const Ref* target);

    void unscheduleAllForTarget(const Ref* target);
    void pauseTarget(const Ref* target);
    void resumeTarget(const Ref* target);

    /// Runs the frame: updates first, then timers in the order they were made.
    void update(float dt);

    /// The key of a member function: its bytes.
    template <class F> static std::string keyOf(F fn)
    {
        return std::string(reinterpret_cast<const char*>(&fn), sizeof fn);
    }

private:
    struct Timer
    {
        WeakRef<Ref> targetRef;
        const Ref* target = nullptr;
        std::string key;
        Callback callback;
        float interval = 0;
        float elapsed = 0;
        float delay = 0;
        unsigned remaining = kForever;
        bool paused = false;
        bool removed = false;
        bool isUpdate = false;
        int priority = 0;
    };
    Timer* find(const Ref* target, const std::string& key, bool update);
    const Timer* find(const Ref* target, const std::string& key, bool update) const;
    void runTimer(Timer& timer, float dt);
    void fire(Timer& timer, float dt);
    void insert(std::unique_ptr<Timer> timer);
    void compact();

    // Updates first (by priority), then timers by age. Timers keep their address while the list is walked;
    // those made during the walk wait in m_pending, removed ones are freed after the walk.
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<Timer>> m_pending;
    bool m_walking = false;
    bool m_dirty = false;
};

} // namespace engine

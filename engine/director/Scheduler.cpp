#include "engine/director/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Stepped clocks add up to a hair under the interval; this much counts as reached.
constexpr float kTimeSlack = 1e-5f;
} // namespace

Scheduler::Timer* Scheduler::find(const Ref* target, const std::string& key, bool update)
{
    for (auto* list : {&m_timers, &m_pending})
        for (auto& t : *list)
            // A timer whose target has gone is no match, even for a new object at the same address.
            if (!t->removed && t->target == target && t->isUpdate == update && t->key == key && t->targetRef.get())
                return t.get();
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const Ref* target, const std::string& key, bool update) const
{
    return const_cast<Scheduler*>(this)->find(target, key, update);
}

void Scheduler::schedule(Ref* target, std::string key, Callback callback, float interval, unsigned times, float delay,
                         bool paused)
{
    if (times == 0)
        return;
    if (Timer* existing = find(target, key, false)) {
        existing->interval = std::max(interval, 0.0f);
        existing->remaining = times;
        existing->delay = std::max(delay, 0.0f);
        existing->callback = std::move(callback);
        return;
    }
    auto t = std::make_unique<Timer>();
    t->targetRef.reset(target);
    t->target = target;
    t->key = std::move(key);
    t->callback = std::move(callback);
    t->interval = std::max(interval, 0.0f);
    t->delay = std::max(delay, 0.0f);
    t->remaining = times;
    t->paused = paused;
    insert(std::move(t));
}

void Scheduler::scheduleUpdate(Ref* target, Callback callback, int priority, bool paused)
{
    if (Timer* existing = find(target, {}, true)) {
        existing->callback = std::move(callback);
        return;
    }
    auto t = std::make_unique<Timer>();
    t->targetRef.reset(target);
    t->target = target;
    t->callback = std::move(callback);
    t->paused = paused;
    t->isUpdate = true;
    t->priority = priority;
    insert(std::move(t));
}

void Scheduler::insert(std::unique_ptr<Timer> timer)
{
    if (m_walking) {
        m_pending.push_back(std::move(timer));
        return;
    }
    if (!timer->isUpdate) {
        m_timers.push_back(std::move(timer));
        return;
    }
    auto pos = std::find_if(m_timers.begin(), m_timers.end(),
                            [&](const auto& t) { return !t->isUpdate || t->priority > timer->priority; });
    m_timers.insert(pos, std::move(timer));
}

void Scheduler::unschedule(const Ref* target, const std::string& key)
{
    if (Timer* t = find(target, key, false)) {
        t->removed = true;
        m_dirty = true;
    }
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const
{
    return find(target, key, false) != nullptr;
}

void Scheduler::unscheduleUpdate(const Ref* target)
{
    if (Timer* t = find(target, {}, true)) {
        t->removed = true;
        m_dirty = true;
    }
}

void Scheduler::unscheduleAllForTarget(const Ref* target)
{
    for (auto* list : {&m_timers, &m_pending})
        for (auto& t : *list)
            if (t->target == target) {
                t->removed = true;
                m_dirty = true;
            }
}

void Scheduler::pauseTarget(const Ref* target)
{
    for (auto* list : {&m_timers, &m_pending})
        for (auto& t : *list)
            if (t->target == target)
                t->paused = true;
}

void Scheduler::resumeTarget(const Ref* target)
{
    for (auto* list : {&m_timers, &m_pending})
        for (auto& t : *list)
            if (t->target == target)
                t->paused = false;
}

void Scheduler::update(float dt)
{
    m_walking = true;
    for (std::size_t i = 0; i < m_timers.size(); ++i) {
        Timer& t = *m_timers[i];
        if (t.removed || t.paused)
            continue;
        if (!t.targetRef.get()) {
            t.removed = true;
            m_dirty = true;
            continue;
        }
        runTimer(t, dt);
    }
    m_walking = false;
    compact();
}

void Scheduler::runTimer(Timer& t, float dt)
{
    if (t.isUpdate || (t.interval <= 0 && t.delay <= 0)) {
        fire(t, dt);
        return;
    }
    t.elapsed += dt;
    if (t.delay > 0) {
        if (t.elapsed + kTimeSlack < t.delay)
            return;
        const float waited = t.delay;
        t.elapsed = std::max(t.elapsed - t.delay, 0.0f);
        t.delay = 0;
        fire(t, waited);
        if (t.interval <= 0)
            t.elapsed = 0;
    }
    while (!t.removed && t.interval > 0 && t.elapsed + kTimeSlack >= t.interval) {
        t.elapsed = std::max(t.elapsed - t.interval, 0.0f);
        fire(t, t.interval);
    }
}

void Scheduler::fire(Timer& t, float dt)
{
    if (t.remaining != kForever)
        --t.remaining;
    // The callback may schedule its own key again with a new callback: call a moved-out copy.
    Callback callback = std::move(t.callback);
    t.callback = nullptr;
    callback(dt);
    if (!t.callback)
        t.callback = std::move(callback);
    if (t.remaining == 0 && !t.removed) {
        t.removed = true;
        m_dirty = true;
    }
}

void Scheduler::compact()
{
    if (m_dirty) {
        std::erase_if(m_timers, [](const auto& t) { return t->removed; });
        m_dirty = false;
    }
    if (!m_pending.empty()) {
        for (auto& t : m_pending)
            if (!t->removed)
                insert(std::move(t));
        m_pending.clear();
    }
}

} // namespace engine

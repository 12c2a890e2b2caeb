/*
 * Keeps an entry per node with that node's actions and steps them in the order they were added.
 * The vector of entries fixes the order between nodes, and a map from node to entry serves the
 * lookups. Removal only empties a slot and sets the dirty flag, so indices stay valid while
 * callbacks run. At the end of update, compact erases the empty slots and the entries left without
 * actions.
 */
#include "engine/actions/ActionManager.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::ActionManager()
{
    m_entries.reserve(512);
}

ActionManager::~ActionManager() = default;

ActionManager::Entry* ActionManager::find(const Node* target) const
{
    auto it = m_index.find(target);
    return it == m_index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    Entry* entry = find(target);
    if (!entry) {
        m_entries.push_back(std::make_unique<Entry>());
        entry = m_entries.back().get();
        entry->target = target;
        m_index.emplace(target, entry);
    }
    // The flag belongs to the whole entry, so adding an action also sets the pause state of those
    // already there.
    entry->paused = paused;
    entry->actions.emplace_back(action);
    // Starts at once even when paused, so start values such as a position are read now and not at
    // the first step.
    action->startWithTarget(target);
}

void ActionManager::dropAction(Entry& entry, std::size_t index)
{
    // The slot is emptied before stop() runs, so a nested removal cannot drop the action twice;
    // the local reference keeps it alive through the call.
    RefPtr<Action> action = std::move(entry.actions[index]);
    entry.actions[index] = nullptr;
    m_dirty = true;
    if (action)
        action->stop();
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i] && entry->actions[i]->getTag() == tag) {
            // Ends at the first match: when several actions share a tag, the oldest goes and the
            // others run on.
            dropAction(*entry, i);
            return;
        }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    for (std::size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i])
            dropAction(*entry, i);
}

void ActionManager::forgetTarget(const Node* target)
{
    Entry* entry = find(target);
    if (!entry)
        return;
    // Must come before the index entry is erased, as it looks the node up there.
    removeAllActionsFromTarget(target);
    m_index.erase(target);
    // The entry itself stays until compact, since update may be walking the list; a null target
    // makes update skip it.
    entry->target = nullptr;
    m_dirty = true;
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (const Entry* entry = find(target))
        for (const auto& action : entry->actions)
            if (action && action->getTag() == tag)
                return action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    const Entry* entry = find(target);
    if (!entry)
        return 0;
    return static_cast<std::size_t>(
        std::count_if(entry->actions.begin(), entry->actions.end(), [](const auto& a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target)
{
    if (Entry* entry = find(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    if (Entry* entry = find(target))
        entry->paused = false;
}

void ActionManager::update(float dt)
{
    // Taken before the loop, so an entry created by a callback waits for the next frame. Growing
    // the vector moves only the owning pointers, so the entry in hand stays valid.
    const std::size_t entries = m_entries.size();
    for (std::size_t i = 0; i < entries; ++i) {
        Entry* entry = m_entries[i].get();
        if (entry->paused || !entry->target)
            continue;
        // The node may be removed by one of its own actions: it stays alive until its actions have stepped.
        RefPtr<Node> keep(entry->target);
        const std::size_t count = entry->actions.size();
        // The pause flag is read again for each action, because a callback may pause the node
        // halfway through.
        for (std::size_t j = 0; j < count && !entry->paused; ++j) {
            RefPtr<Action> action = entry->actions[j];
            if (!action)
                continue;
            action->step(dt);
            // If step() led to the removal of this action, its slot no longer holds it and stop()
            // has already run.
            if (entry->actions[j] == action && action->isDone())
                dropAction(*entry, j);
        }
    }
    compact();
}

void ActionManager::compact()
{
    if (!m_dirty)
        return;
    m_dirty = false;
    for (auto& entry : m_entries)
        std::erase(entry->actions, nullptr);
    std::erase_if(m_entries, [this](const std::unique_ptr<Entry>& entry) {
        if (entry->target && !entry->actions.empty())
            return false;
        // A null target was already taken out of the index by forgetTarget.
        if (entry->target)
            m_index.erase(entry->target);
        return true;
    });
}

} // namespace engine

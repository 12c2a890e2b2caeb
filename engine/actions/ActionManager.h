#pragma once

#include "engine/base/Ref.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

/// Runs the actions of every node once a frame. A node's actions are paused while it is not running. Actions may
/// be added and removed while they are being run, also by their own callbacks; the node of a running action is
/// kept alive while it steps. An action ends by `stop()` once, whether it finished or was removed.
class ActionManager
{
public:
    ActionManager();
    ~ActionManager();

    void addAction(Action* action, Node* target, bool paused);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    /// A node that is being deleted: its actions go, and nothing refers to it any more.
    void forgetTarget(const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct Entry
    {
        Node* target = nullptr;
        std::vector<RefPtr<Action>> actions;
        bool paused = false;
    };
    Entry* find(const Node* target) const;
    void dropAction(Entry& entry, std::size_t index);
    void compact();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::unordered_map<const Node*, Entry*> m_index;
    bool m_dirty = false;
};

} // namespace engine

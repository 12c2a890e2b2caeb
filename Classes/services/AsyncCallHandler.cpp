#include "Classes/services/AsyncCallHandler.h"

#include "engine/base/RefString.h"

AsyncCallHandler* AsyncCallHandler::sharedInstance()
{
    // Never destroyed: entry points may still run on the application's threads while the process ends.
    static auto* instance = new AsyncCallHandler();
    return instance;
}

void AsyncCallHandler::addAsyncCall(const std::string& name, engine::Ref* object)
{
    if (!object)
        return;
    std::lock_guard lock(m_lock);
    if (m_discarded.count(name))
        return;
    m_queues[name].emplace_back(object);
}

void AsyncCallHandler::addText(const std::string& name, std::string text)
{
    // Made without the frame's pool, which belongs to the game thread; the queue's reference keeps it.
    auto entry = engine::make_ref<engine::RefString>();
    entry->init(std::move(text));
    addAsyncCall(name, entry.get());
}

engine::RefPtr<engine::Ref> AsyncCallHandler::popAsyncCall(const std::string& name)
{
    std::lock_guard lock(m_lock);
    auto found = m_queues.find(name);
    if (found == m_queues.end())
        return nullptr;
    engine::RefPtr<engine::Ref> oldest = std::move(found->second.front());
    found->second.pop_front();
    if (found->second.empty())
        m_queues.erase(found);
    return oldest;
}

std::optional<std::string> AsyncCallHandler::popText(const std::string& name)
{
    engine::RefPtr<engine::Ref> entry = popAsyncCall(name);
    if (!entry)
        return std::nullopt;
    const auto* text = dynamic_cast<const engine::RefString*>(entry.get());
    return text ? text->getString() : std::string();
}

bool AsyncCallHandler::hasAsyncCall(const std::string& name)
{
    std::lock_guard lock(m_lock);
    return m_queues.count(name) != 0;
}

void AsyncCallHandler::discard(const std::string& name)
{
    std::deque<engine::RefPtr<engine::Ref>> dropped; // released outside the lock
    std::lock_guard lock(m_lock);
    if (auto found = m_queues.find(name); found != m_queues.end()) {
        dropped.swap(found->second);
        m_queues.erase(found);
    }
    if (!m_discarded.insert(name).second)
        return;
    m_discardOrder.push_back(name);
    if (m_discardOrder.size() > kDiscardedNames) {
        m_discarded.erase(m_discardOrder.front());
        m_discardOrder.pop_front();
    }
}

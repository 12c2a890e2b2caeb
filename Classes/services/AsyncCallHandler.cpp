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
    m_queues[name].emplace_back(object);
}

namespace {

// Made without the frame's pool, which belongs to the game thread; the queue's reference keeps it.
engine::RefPtr<engine::RefString> textEntry(std::string text)
{
    auto entry = engine::make_ref<engine::RefString>();
    entry->init(std::move(text));
    return entry;
}

} // namespace

void AsyncCallHandler::addText(const std::string& name, std::string text)
{
    addAsyncCall(name, textEntry(std::move(text)).get());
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

void AsyncCallHandler::awaitReply(const std::string& name)
{
    std::lock_guard lock(m_lock);
    m_awaited.insert(name);
}

bool AsyncCallHandler::addReply(const std::string& name, std::string text)
{
    const engine::RefPtr<engine::RefString> entry = textEntry(std::move(text));
    std::lock_guard lock(m_lock);
    if (!m_awaited.count(name))
        return false; // released outside the lock, as the entry leaves this scope after it
    m_queues[name].emplace_back(entry.get());
    return true;
}

void AsyncCallHandler::discard(const std::string& name)
{
    std::deque<engine::RefPtr<engine::Ref>> dropped; // released outside the lock
    std::lock_guard lock(m_lock);
    m_awaited.erase(name);
    if (auto found = m_queues.find(name); found != m_queues.end()) {
        dropped.swap(found->second);
        m_queues.erase(found);
    }
}

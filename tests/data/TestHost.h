#pragma once

#include "engine/platform/WriteQueue.h"
#include "host/Host.h"

#include <map>
#include <string>
#include <vector>

/// A host with byte stores in memory, a tick the test steps, and the member id it was told; set while alive.
/// The stores are saved on the write queue's thread, so the test reads and changes them only through the calls
/// below, each of which waits for the queue to run dry first.
class TestHost : public Host
{
public:
    TestHost() : m_previous(setHost(this)) {}
    ~TestHost() override
    {
        engine::WriteQueue::instance().drain();
        setHost(m_previous);
    }

    std::vector<std::uint8_t> loadGameData(const std::string& name) override
    {
        const auto it = m_stores.find(name);
        return it == m_stores.end() ? std::vector<std::uint8_t>() : it->second;
    }
    void saveGameData(const std::vector<std::uint8_t>& bytes, const std::string& name) override
    {
        m_stores[name] = bytes;
    }
    int getCurrentTick() override { return tick; }
    void setMemberUid(const std::string& uid) override { memberUid = uid; }

    std::string store(const std::string& name) const
    {
        engine::WriteQueue::instance().drain();
        const auto it = m_stores.find(name);
        return it == m_stores.end() ? std::string() : std::string(it->second.begin(), it->second.end());
    }
    void put(const std::string& name, const std::string& bytes)
    {
        engine::WriteQueue::instance().drain();
        m_stores[name].assign(bytes.begin(), bytes.end());
    }
    bool empty() const
    {
        engine::WriteQueue::instance().drain();
        return m_stores.empty();
    }
    void clear()
    {
        engine::WriteQueue::instance().drain();
        m_stores.clear();
    }

    int tick = 1000;
    std::string memberUid = "unset";

private:
    Host* m_previous;
    std::map<std::string, std::vector<std::uint8_t>> m_stores;
};

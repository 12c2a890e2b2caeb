#pragma once

#include "engine/base/Ref.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

/// Carries results from the application's threads to the game thread: an entry point puts an object under a
/// name, and whoever waits for it polls that name from a timer on the game thread. Oldest first per name.
///
/// The objects crossing here are owned by explicit reference counts (never a pool) until the game thread takes
/// them. Process-wide; every operation holds the lock for its whole work.
class AsyncCallHandler : public engine::Ref
{
public:
    static AsyncCallHandler* sharedInstance();

    /// Appends the object (retained) to the name's queue. Any thread.
    void addAsyncCall(const std::string& name, engine::Ref* object);
    /// Queues a new text object under the name. Any thread.
    void addText(const std::string& name, std::string text);

    /// Takes the oldest object of the name off its queue; null when there is none. Game thread.
    engine::RefPtr<engine::Ref> popAsyncCall(const std::string& name);
    /// The text of the oldest entry under the name (a non-text entry reads as ""); nullopt when there is none.
    std::optional<std::string> popText(const std::string& name);

    /// Whether anything waits under the name.
    bool hasAsyncCall(const std::string& name);

    /// Drops what waits under a name that nobody will poll again, and whatever comes for it later (the reply to a
    /// request that was given up). The most recent `kDiscardedNames` names are remembered.
    void discard(const std::string& name);
    static constexpr std::size_t kDiscardedNames = 1024;

private:
    AsyncCallHandler() = default;

    std::mutex m_lock;
    std::map<std::string, std::deque<engine::RefPtr<engine::Ref>>> m_queues; // a name is present while it holds one
    std::set<std::string> m_discarded;
    std::deque<std::string> m_discardOrder;
};

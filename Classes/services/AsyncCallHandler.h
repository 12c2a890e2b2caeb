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

    /// A request now waits under the name: replies to it are kept from here on (`addReply`). Game thread.
    void awaitReply(const std::string& name);
    /// Queues a reply text under the name, only while a request waits for it; false when it was dropped. Any
    /// thread. Nothing else ever reads a name that no request waits for, so keeping its replies would only grow
    /// the queue.
    bool addReply(const std::string& name, std::string text);
    /// The request under the name has given up: what waits under it is dropped, and so is every later reply.
    void discard(const std::string& name);

private:
    AsyncCallHandler() = default;

    std::mutex m_lock;
    std::map<std::string, std::deque<engine::RefPtr<engine::Ref>>> m_queues; // a name is present while it holds one
    std::set<std::string> m_awaited; // names with a live request waiting for a reply
};

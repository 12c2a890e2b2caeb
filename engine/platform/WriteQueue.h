#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

/// The one thread that changes the player's files, so that the game thread never waits for a disk.
///
/// The game thread hands over a job (the bytes already made, the files it changes named) and goes on at once.
/// Jobs run one at a time in exactly the order they were handed over, so whenever the program is killed the disk
/// holds the outcome of some first part of that order and never a later job without an earlier one. A job
/// reports its own failure (a log line with the reason); it must leave the old file in place when it fails.
/// Jobs are never merged: a later write of a file could only stand in for an earlier one with nothing queued
/// between them, and even then the file kept as the previous copy would be older than the game expects.
///
/// `drain` waits until everything handed over has run: before the program goes to the background or ends, and
/// before anything that relies on a file being on disk (a read, a request that tells the server what is stored).
class WriteQueue
{
public:
    using Job = std::function<void()>;

    /// The queue of the process; its thread starts with the first job. Ending the process runs what is queued.
    static WriteQueue& instance();

    WriteQueue();
    ~WriteQueue();
    WriteQueue(const WriteQueue&) = delete;
    WriteQueue& operator=(const WriteQueue&) = delete;

    /// Hands over a job that changes `files`; returns at once. Called on the queue's own thread (from inside a job)
    /// it runs the job there and then, which is its place in the order.
    void post(std::vector<std::string> files, Job job);

    /// Returns once every job handed over before the call has run. Does nothing on the queue's own thread.
    void drain();
    /// Returns once no job that changes `file` is waiting or running.
    void waitFor(const std::string& file);

    /// Runs `fn` on the calling thread while no job runs, so that the files hold a first part of the order.
    void betweenJobs(const std::function<void()>& fn);

    bool onQueueThread() const;
    /// Jobs handed over and not yet finished.
    std::size_t pending() const;
    /// Threads inside `drain` or `waitFor`, waiting for a job to finish.
    std::size_t waiting() const;

private:
    struct Entry
    {
        std::uint64_t number = 0;
        std::vector<std::string> files;
        Job job;
    };

    void run();
    void waitUntilFinished(std::uint64_t number);
    bool touches(const Entry& entry, const std::string& file) const;

    mutable std::mutex m_mutex;
    std::condition_variable m_work;
    std::condition_variable m_progress;
    std::deque<Entry> m_queue;
    Entry m_running;
    bool m_isRunning = false;
    std::uint64_t m_posted = 0;
    std::uint64_t m_finished = 0;
    std::size_t m_waiting = 0;
    bool m_stopping = false;
    // Held while a job runs, so that `betweenJobs` finds the files at rest.
    std::mutex m_jobLock;
    std::thread m_thread;
    std::atomic<std::thread::id> m_threadId{};
};

} // namespace engine

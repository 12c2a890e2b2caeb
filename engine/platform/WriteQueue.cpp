/*
 * Runs posted jobs one by one on a thread that the first post starts. Jobs are numbered upwards
 * under m_mutex and taken from the front, and m_finished holds the number of the last one done, so
 * a waiter compares a single number to know that its job and all earlier ones have run. m_jobLock
 * is apart from m_mutex, so that posting goes on during a job.
 */
#include "engine/platform/WriteQueue.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <exception>

namespace engine {

WriteQueue& WriteQueue::instance()
{
    // Made first, so that the file service outlives the queue, whose last jobs run while the process ends.
    FileUtils::instance();
    static WriteQueue queue;
    return queue;
}

WriteQueue::WriteQueue() = default;

WriteQueue::~WriteQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_work.notify_all();
    // run returns only once the queue is empty, so this join also waits for the jobs still queued.
    if (m_thread.joinable())
        m_thread.join();
}

void WriteQueue::post(std::vector<std::string> files, Job job)
{
    if (onQueueThread()) {
        job();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back({++m_posted, std::move(files), std::move(job)});
        // Checked under the lock, so that two first posts cannot start two threads.
        if (!m_thread.joinable())
            m_thread = std::thread(&WriteQueue::run, this);
    }
    m_work.notify_one();
}

void WriteQueue::run()
{
    // Stored before any job runs, so that a job calling drain or waitFor is recognised and does
    // not wait for itself.
    m_threadId.store(std::this_thread::get_id());
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_work.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return; // stopping, and everything handed over has run
        m_running = std::move(m_queue.front());
        m_queue.pop_front();
        m_isRunning = true;
        lock.unlock();
        {
            std::lock_guard<std::mutex> atWork(m_jobLock);
            try {
                m_running.job();
            } catch (const std::exception& error) {
                // The failed job still counts as finished below; otherwise its waiters would never
                // wake.
                logError("a file job failed: %s", error.what());
            }
        }
        lock.lock();
        m_finished = m_running.number;
        m_running = {};
        m_isRunning = false;
        m_progress.notify_all();
    }
}

bool WriteQueue::onQueueThread() const
{
    return std::this_thread::get_id() == m_threadId.load();
}

std::size_t WriteQueue::pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<std::size_t>(m_posted - m_finished);
}

std::size_t WriteQueue::waiting() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiting;
}

void WriteQueue::waitUntilFinished(std::uint64_t number)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Number 0, which waitFor passes when no job names the file, returns here at once.
    if (m_finished >= number)
        return;
    ++m_waiting;
    m_progress.wait(lock, [&] { return m_finished >= number; });
    --m_waiting;
}

void WriteQueue::drain()
{
    if (onQueueThread())
        return;
    std::uint64_t last = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        last = m_posted;
    }
    waitUntilFinished(last);
}

bool WriteQueue::touches(const Entry& entry, const std::string& file) const
{
    return std::find(entry.files.begin(), entry.files.end(), file) != entry.files.end();
}

void WriteQueue::waitFor(const std::string& file)
{
    if (onQueueThread())
        return;
    std::uint64_t last = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_isRunning && touches(m_running, file))
            last = m_running.number;
        // Numbers rise along the queue, so the last match is the highest: with 4 running and 6
        // queued for the file, the wait is for 6.
        for (const Entry& entry : m_queue)
            if (touches(entry, file))
                last = entry.number;
    }
    waitUntilFinished(last);
}

void WriteQueue::betweenJobs(const std::function<void()>& fn)
{
    if (onQueueThread()) {
        fn();
        return;
    }
    // fn must not wait for pending jobs: run would be blocked on this lock and the wait would
    // never end.
    std::lock_guard<std::mutex> atRest(m_jobLock);
    fn();
}

} // namespace engine

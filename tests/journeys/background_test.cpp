// Going to the background, where a phone may end the program without a word: what was stored is on disk by the
// time the application's handler returns, however far behind the disk is.
#include "Classes/data/FileOps.h"
#include "Classes/data/SecurePref.h"
#include "Classes/frontend/GameApplication.h"
#include "engine/platform/WriteQueue.h"
#include "tests/support/Driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

namespace {

/// A disk that holds every file begun until it is opened.
class ClosedDisk : public FileOps
{
public:
    Handle create(const std::string& path) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_opened.wait(lock, [this] { return m_open; });
        lock.unlock();
        return FileOps::create(path);
    }
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_open = true;
        }
        m_opened.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
};

TEST(Background, WhatWasStoredIsOnDiskWhenTheGameGoesToTheBackground)
{
    testsupport::Driver::Options options;
    options.draw = false;
    testsupport::Driver d(options);
    ClosedDisk disk;
    FileOps::install(&disk);
    SecurePref* store = SecurePref::sharedInstance();
    store->setStringForKey("state", "stored");
    store->flush();
    GameApplication app;
    std::atomic<bool> back{false};
    // The disk opens only once someone waits for the queue: with no wait, the file is not there after the call.
    std::thread opener([&] {
        while (!back && engine::WriteQueue::instance().waiting() == 0)
            std::this_thread::yield();
        disk.open();
    });
    app.applicationDidEnterBackground();
    std::ifstream in(d.dataFolder() + "/" + SecurePref::kFileName, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    back = true;
    opener.join();
    FileOps::install(nullptr);
    const auto entries = SecurePref::parseFile(bytes);
    ASSERT_TRUE(entries) << "no preference file after going to the background";
    EXPECT_EQ(entries->at("state"), "stored");
}

} // namespace

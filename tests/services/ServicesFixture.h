/*
 * Gives service tests a game environment without a network, a store or a screen. The fixture
 * points the engine at a fresh folder and installs a host and popups that record what the code
 * under test asks of them. A test triggers a command, looks up its session in the host, supplies
 * the reply, and runs frames with `step` or `pumpUntil` so that the game can act on it. Host and
 * popups are members installed by address, so teardown must uninstall them before the fixture is
 * destroyed.
 */
#pragma once

#include "Classes/services/ProtocolPopups.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WriteQueue.h"
#include "host/Host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

/// A host whose HTTP sessions the test answers itself, through the real reply entry point.
class RecordingHost : public Host
{
public:
    // One request as the game built it up. The parameters are kept in a list, so their order and
    // any repeated names stay visible.
    struct Session
    {
        std::string id, url, localPath;
        std::vector<std::pair<std::string, std::string>> params;
        bool executed = false, deleted = false;
    };
    std::vector<Session> sessions;
    int tick = 100;
    bool inventoryReady = false;

    void createHttpSession(const std::string& id, const std::string& url, const std::string& path) override
    {
        // Adding a session can move the others in memory, so a reference from `find` or `last`
        // must not be used after the game has created another.
        sessions.push_back({id, url, path, {}, false, false});
    }
    void addHttpSessionPostParam(const std::string& id, const std::string& name, const std::string& value) override
    {
        find(id).params.emplace_back(name, value);
    }
    void executeHttpSession(const std::string& id) override { find(id).executed = true; }
    void deleteHttpSession(const std::string& id) override
    {
        // The session is marked and not erased, so a test can still read what it sent. An unknown
        // id is passed over without a failure, unlike in `find`.
        for (auto& s : sessions)
            if (s.id == id)
                s.deleted = true;
    }
    int getCurrentTick() override { return tick; }
    bool requestInventory() override { return inventoryReady; }

    Session& find(const std::string& id)
    {
        for (auto& s : sessions)
            if (s.id == id)
                return s;
        // ADD_FAILURE does not end the test, so a reference must still be returned; the shared
        // dummy session serves for that.
        ADD_FAILURE() << "no session " << id;
        static Session none;
        return none;
    }
    Session& last() { return sessions.back(); }
    std::string param(const Session& s, const std::string& name) const
    {
        for (const auto& [n, v] : s.params)
            if (n == name)
                return v;
        // Tells a parameter that was never sent from one sent with an empty value.
        return "<absent>";
    }
};

/// What the server commands showed.
class RecordingPopups : public ProtocolPopups
{
public:
    struct Notice
    {
        std::string message, button;
        std::function<void()> onClose;
    };
    int loadingShown = 0, loadingHidden = 0;
    std::vector<Notice> notices;

    void showLoading(engine::Node&) override { ++loadingShown; }
    void hideLoading(engine::Node&) override { ++loadingHidden; }
    void showNotice(engine::Node&, const std::string& message, const std::string& button,
                    std::function<void()> onClose) override
    {
        notices.push_back({message, button, std::move(onClose)});
    }
    /// Taps the last notice away.
    void closeLast()
    {
        // Moved out before it is called, because the callback may show another notice, and the
        // growing list would move the function while it runs. At least one notice must have been
        // shown.
        auto onClose = std::move(notices.back().onClose);
        if (onClose)
            onClose();
    }
};

/// A fresh writable folder, a stepped clock, and the recording host and popups.
class ServicesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        folder =
            std::filesystem::temp_directory_path() / ("tessarion-services-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::FileUtils::instance().setWritablePath(folder.string() + "/");
        engine::Director::instance().setDrawingEnabled(false);
        setHost(&host);
        ProtocolPopups::set(&popups);
    }
    void TearDown() override
    {
        ProtocolPopups::set(nullptr);
        setHost(nullptr);
        // A store's flush is still being written to the folder otherwise.
        engine::WriteQueue::instance().drain();
        std::filesystem::remove_all(folder);
    }

    /// Runs frames of `dt` for `seconds` of game time.
    void step(float seconds, float dt = 0.01f)
    {
        // The half frame of margin absorbs float rounding: 0.05 seconds at 0.01 gives five frames,
        // even if the sum ends slightly below 0.05.
        for (float t = 0; t < seconds - dt / 2; t += dt)
            engine::Director::instance().drawFrame(dt);
    }
    /// Runs short frames until `done` holds, while a real thread answers; false after `limit` of real time.
    bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(10))
    {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            // Each frame advances the game by 1 ms and is followed by a sleep of at least 1 ms, so
            // game timeouts do not run ahead of the thread that answers.
            engine::Director::instance().drawFrame(0.001f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    std::filesystem::path folder;
    RecordingHost host;
    RecordingPopups popups;
};

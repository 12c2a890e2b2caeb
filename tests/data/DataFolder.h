#pragma once

#include "Classes/data/FileOps.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

/// A fresh, empty writable folder for one test case, made the engine's writable folder; removed afterwards.
/// Its own reads and writes come after every write the game handed over.
class DataFolder
{
public:
    DataFolder();
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    /// The folder, with its trailing slash.
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + name; }

    std::optional<std::string> read(const std::string& name) const;
    void write(const std::string& name, const std::string& bytes) const;
    bool exists(const std::string& name) const;

private:
    std::string m_path;
};

/// File operations that fail the n-th call (counting from 1): only that call, every call from then on, or, as a
/// full disk does, every call from then on that needs space (create, write, sync) while renames still work.
class FaultyFileOps : public FileOps
{
public:
    enum class Mode
    {
        Once,
        FromThenOn,
        DiskFull,
    };
    static constexpr Mode kModes[] = {Mode::Once, Mode::FromThenOn, Mode::DiskFull};

    FaultyFileOps(int failAt, Mode mode) : m_failAt(failAt), m_mode(mode) {}

    std::optional<std::string> read(const std::string& path) override;
    Handle create(const std::string& path) override;
    bool write(Handle file, std::string_view bytes) override;
    bool sync(Handle file) override;
    bool close(Handle file) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool remove(const std::string& path) override;
    bool syncFolder(const std::string& folder) override;

    /// Operations made so far; fewer than the failing one means no failure happened.
    int calls() const { return m_calls; }
    bool failed() const { return m_calls >= m_failAt; }

private:
    bool fails(bool needsSpace = false);

    int m_failAt;
    Mode m_mode;
    std::atomic<int> m_calls{0};
};

/// File operations that hold every file begun until the gate is opened, as a disk far slower than the game
/// would, and name the files renamed into place, in the order they landed.
class GatedFileOps : public FileOps
{
public:
    Handle create(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to) override;

    /// Lets every operation through from now on.
    void open();
    /// Operations waiting at the gate.
    int held() const;
    std::vector<std::string> landed() const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_opened;
    bool m_open = false;
    int m_held = 0;
    std::vector<std::string> m_landed;
};

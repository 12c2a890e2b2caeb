/*
 * Gives tests a temporary writable folder and file operations that fail or wait on demand.
 * DataFolder drains the engine's write queue before it touches the disk, so a test sees each write
 * already handed over. FaultyFileOps passes every operation through one counter that decides
 * whether it fails. GatedFileOps blocks create on a condition variable until the gate is opened.
 */
#include "DataFolder.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/WriteQueue.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

DataFolder::DataFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp replaces the six X characters in place, which is
    // why the pattern is a mutable string.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tessarion-data-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        std::abort();
    m_path = pattern + "/";
    engine::FileUtils::instance().setWritablePath(m_path);
}

DataFolder::~DataFolder()
{
    // A write still queued could land while the folder is being removed, so the queue is emptied
    // first. The error code keeps remove_all from throwing out of a destructor.
    engine::WriteQueue::instance().drain();
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::optional<std::string> DataFolder::read(const std::string& name) const
{
    engine::WriteQueue::instance().drain();
    std::ifstream in(file(name), std::ios::binary);
    // A file that cannot be opened gives nullopt, while an empty file gives an empty string.
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void DataFolder::write(const std::string& name, const std::string& bytes) const
{
    engine::WriteQueue::instance().drain();
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the caller goes on.
    std::ofstream(file(name), std::ios::binary | std::ios::trunc) << bytes;
}

bool DataFolder::exists(const std::string& name) const
{
    engine::WriteQueue::instance().drain();
    return std::filesystem::exists(file(name));
}

bool FaultyFileOps::fails(bool needsSpace)
{
    // Each operation takes a number, whether it fails or not. With failAt 3, Once fails call 3
    // alone and FromThenOn fails 3, 4 and so on. DiskFull lets a rename through as call 3 but
    // fails a create as call 4.
    const int call = ++m_calls;
    bool failing = false;
    switch (m_mode) {
    case Mode::Once:
        failing = call == m_failAt;
        break;
    case Mode::FromThenOn:
        failing = call >= m_failAt;
        break;
    case Mode::DiskFull:
        failing = call >= m_failAt && needsSpace;
        break;
    }
    if (failing)
        errno = needsSpace ? ENOSPC : EIO;
    return failing;
}

std::optional<std::string> FaultyFileOps::read(const std::string& path)
{
    return fails() ? std::nullopt : FileOps::read(path);
}

FileOps::Handle FaultyFileOps::create(const std::string& path)
{
    return fails(true) ? kNoHandle : FileOps::create(path);
}

bool FaultyFileOps::write(Handle file, std::string_view bytes)
{
    if (!fails(true))
        return FileOps::write(file, bytes);
    // A full disk takes part of the bytes before it refuses.
    FileOps::write(file, bytes.substr(0, bytes.size() / 2));
    return false;
}

bool FaultyFileOps::sync(Handle file)
{
    // A failing sync never reaches the disk, but it has been counted.
    return !fails(true) && FileOps::sync(file);
}

bool FaultyFileOps::close(Handle file)
{
    const bool failing = fails();
    const bool closed = FileOps::close(file); // the handle is gone either way
    return !failing && closed;
}

bool FaultyFileOps::rename(const std::string& from, const std::string& to)
{
    return !fails() && FileOps::rename(from, to);
}

bool FaultyFileOps::remove(const std::string& path)
{
    return !fails() && FileOps::remove(path);
}

bool FaultyFileOps::syncFolder(const std::string& folder)
{
    return !fails() && FileOps::syncFolder(folder);
}

FileOps::Handle GatedFileOps::create(const std::string& path)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    ++m_held;
    // Waiting releases the mutex, so held() and open() can run meanwhile. The condition is checked
    // first, so an open gate lets the call straight through.
    m_opened.wait(lock, [this] { return m_open; });
    --m_held;
    // The real create runs unlocked, so a slow disk does not block the other methods.
    lock.unlock();
    return FileOps::create(path);
}

bool GatedFileOps::rename(const std::string& from, const std::string& to)
{
    // The name is recorded only after the rename succeeded, so a file listed by landed() is
    // already in place.
    const bool ok = FileOps::rename(from, to);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (ok)
        m_landed.push_back(std::filesystem::path(to).filename().string());
    return ok;
}

void GatedFileOps::open()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the mutex so that a thread between its check and its sleep cannot miss the
        // notification. Nothing closes the gate again.
        m_open = true;
    }
    m_opened.notify_all();
}

int GatedFileOps::held() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_held;
}

std::vector<std::string> GatedFileOps::landed() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_landed;
}

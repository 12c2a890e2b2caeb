#include "DataFolder.h"

#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

DataFolder::DataFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tessarion-data-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        std::abort();
    m_path = pattern + "/";
    engine::FileUtils::instance().setWritablePath(m_path);
}

DataFolder::~DataFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::optional<std::string> DataFolder::read(const std::string& name) const
{
    std::ifstream in(file(name), std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void DataFolder::write(const std::string& name, const std::string& bytes) const
{
    std::ofstream(file(name), std::ios::binary | std::ios::trunc) << bytes;
}

bool DataFolder::exists(const std::string& name) const
{
    return std::filesystem::exists(file(name));
}

bool FaultyFileOps::fails(bool needsSpace)
{
    ++m_calls;
    switch (m_mode) {
    case Mode::Once:
        return m_calls == m_failAt;
    case Mode::FromThenOn:
        return m_calls >= m_failAt;
    case Mode::DiskFull:
        return m_calls >= m_failAt && needsSpace;
    }
    return false;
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

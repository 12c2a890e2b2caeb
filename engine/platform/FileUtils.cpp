/*
 * Finds, reads and replaces files for the program, reporting failure through return values.
 * Functions that take a file name refuse one holding a NUL, because the system calls would stop at
 * it and act on a different file. A write goes to a temporary file, is synced and then renamed
 * over the target, so a reader finds either the old content or the new. Its outcome goes to
 * FailedWrites, and the reading and writing steps pass through a countdown that lets tests make a
 * chosen one fail.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"
#include "engine/platform/FailedWrites.h"
#include "engine/platform/WriteQueue.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Operations left before the one that fails; 0 when no failure is planned (tests only).
std::atomic<int> g_failCountdown{0};

// True when this file operation is to fail, as a full disk or a pulled card would make it.
bool injectedFailure()
{
    int left = g_failCountdown.load();
    // Takes one off the count without losing a step to another thread; a failed exchange reloads
    // the value. With a count of 3, two operations pass, the third sees 1 and fails, and later
    // ones see 0 and pass.
    while (left > 0 && !g_failCountdown.compare_exchange_weak(left, left - 1)) {
    }
    if (left != 1)
        return false;
    // Callers log errno, so the planned failure sets one as a real failure would.
    errno = EIO;
    return true;
}

bool hasNul(std::string_view path)
{
    return path.find('\0') != std::string_view::npos;
}

std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// "a/b.txt" gives "a", "/b.txt" gives "/" and a bare name gives ".", so the result can always be
// opened as a folder.
std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    // One write may take only part of the bytes, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    while (done < bytes.size()) {
        ssize_t n = injectedFailure() ? -1 : ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool syncFolder(const std::string& folder)
{
    int fd = injectedFailure() ? -1 : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = !injectedFailure() && ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Writes the bytes to a fresh temporary beside the target and syncs it; returns its name, empty on failure.
std::string writeTemporary(const std::string& path, std::string_view bytes)
{
    // Being in the same folder keeps the temporary on the target's file system, which rename
    // needs. mkstemp fills in the X's in place.
    std::string temp = path + ".tmpXXXXXX";
    int fd = injectedFailure() ? -1 : ::mkstemp(temp.data());
    if (fd < 0)
        return {};
    // The data must be on disk before the rename; otherwise a crash could leave the target's name
    // on incomplete content.
    bool ok = writeAll(fd, bytes) && !injectedFailure() && ::fsync(fd) == 0;
    // close comes first in the condition so that it runs even after a failed write; a failure to
    // close counts as a failed write too.
    ok = (::close(fd) == 0 && !injectedFailure()) && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return {};
    }
    ::chmod(temp.c_str(), 0644);
    // mkstemp makes the file readable by its owner only, so the mode is widened before it takes
    // the target's place.
    return temp;
}

// Replaces the file through a fresh temporary beside it (see the class comment); false on any failure.
bool replaceFile(const std::string& path, std::string_view bytes)
{
    if (hasNul(path)) {
        logError("cannot write a file whose name holds a NUL");
        return false;
    }
    WriteQueue::instance().drain();
    std::string temp = writeTemporary(path, bytes);
    if (temp.empty()) {
        logError("cannot write %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    if (injectedFailure() || ::rename(temp.c_str(), path.c_str()) != 0) {
        logError("cannot replace %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // The rename is only durable once the folder's entry is on disk.
    if (!syncFolder(folderOf(path)))
        log("could not sync the folder of %s", path.c_str());
    // True even when the folder sync failed, as the new content already stands under its name.
    return true;
}

} // namespace

bool hasControlCharacter(std::string_view text)
{
    // The cast matters where char is signed: the bytes of UTF-8 letters would be negative there
    // and pass for control characters.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

FileUtils& FileUtils::instance()
{
    static FileUtils utils;
    return utils;
}

void FileUtils::setWritablePath(std::string path)
{
    m_writablePath = withSlash(std::move(path));
}

const std::string& FileUtils::writablePath() const
{
    return m_writablePath;
}

void FileUtils::setResourcePath(std::string path)
{
    m_resourcePath = withSlash(std::move(path));
}

std::string FileUtils::resourcePath() const
{
    return m_resourcePath;
}

// An absolute name is taken as it stands and any other is looked up under the resource path. Only
// a regular file counts; a folder or a missing file gives an empty string.
std::string FileUtils::fullPathForFilename(std::string_view name) const
{
    if (name.empty() || hasNul(name))
        return {};
    std::string path(name);
    if (path.front() != '/')
        path = m_resourcePath + path;
    struct stat st
    {
    };
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return path;
}

// An empty file gives an empty string, while nullopt means that it could not be read.
std::optional<std::string> FileUtils::readFile(const std::string& path) const
{
    if (hasNul(path))
        return std::nullopt;
    WriteQueue::instance().waitFor(path);
    std::ifstream in(path, std::ios::binary);
    if (injectedFailure() || !in)
        return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return bytes.str();
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view bytes) const
{
    const bool written = replaceFile(path, bytes);
    // Successes are reported too, since they are what clears a path that failed earlier.
    FailedWrites::instance().report(path, written);
    return written;
}

// True for a folder as well as a file.
bool FileUtils::exists(const std::string& path) const
{
    return !hasNul(path) && ::access(path.c_str(), F_OK) == 0;
}

bool FileUtils::createDirectory(const std::string& path) const
{
    if (hasNul(path))
        return false;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    // Judged by the result, so a folder that was already there counts as success.
    return std::filesystem::is_directory(path, error);
}

void FileUtils::failOperationForTesting(int n)
{
    // 1 makes the very next counted operation fail; 0 or less cancels the plan.
    g_failCountdown.store(n > 0 ? n : 0);
}

} // namespace engine

#include "Classes/data/FileOps.h"

#include "engine/platform/WriteQueue.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string> FileOps::read(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buf[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno; // the reason of the failure (EISDIR for a folder), not of the close
            ::close(fd);
            errno = error;
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return bytes;
}

FileOps::Handle FileOps::create(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd < 0 ? kNoHandle : fd;
}

bool FileOps::write(Handle file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(file, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool FileOps::sync(Handle file)
{
    return ::fsync(file) == 0;
}

bool FileOps::close(Handle file)
{
    return ::close(file) == 0;
}

bool FileOps::rename(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool FileOps::remove(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

bool FileOps::syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

FileOps& FileOps::standard()
{
    // Never destroyed: the queue's last jobs still use it while the process ends.
    static auto* ops = new FileOps;
    return *ops;
}

namespace {

FileOps* g_installed = nullptr;

// Names tried for a temporary before a write gives up: a folder left in the way of each is past any accident.
constexpr int kTemporaryNames = 8;

// A temporary may take this name: nothing is there, or a file we may replace (a write cut short leaves one).
bool isFreeForTemporary(const std::string& name)
{
    struct stat st
    {
    };
    if (::lstat(name.c_str(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && ::access(name.c_str(), W_OK) == 0;
}

} // namespace

FileOps& FileOps::process()
{
    return g_installed ? *g_installed : standard();
}

void FileOps::install(FileOps* ops)
{
    // Queued jobs still reach the operations they were handed with.
    engine::WriteQueue::instance().drain();
    g_installed = ops;
}

std::optional<std::string> readLatest(FileOps& ops, const std::string& path)
{
    engine::WriteQueue::instance().waitFor(path);
    return ops.read(path);
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool writeSyncedFile(FileOps& ops, const std::string& path, std::string_view bytes)
{
    const FileOps::Handle file = ops.create(path);
    if (file == FileOps::kNoHandle)
        return false;
    bool ok = ops.write(file, bytes);
    ok = ok && ops.sync(file);
    ok = ops.close(file) && ok;
    if (!ok) {
        const int error = errno; // the reason of the failure, not of the clean-up
        ops.remove(path);
        errno = error;
    }
    return ok;
}

std::string temporaryFor(const std::string& target)
{
    for (int i = 0; i < kTemporaryNames; ++i) {
        std::string name = target + ".tmp" + (i == 0 ? std::string() : std::to_string(i));
        if (isFreeForTemporary(name))
            return name;
    }
    errno = EEXIST;
    return {};
}

std::string writeTemporaryFor(FileOps& ops, const std::string& target, std::string_view bytes)
{
    std::string temp = temporaryFor(target);
    if (temp.empty() || !writeSyncedFile(ops, temp, bytes))
        return {};
    return temp;
}

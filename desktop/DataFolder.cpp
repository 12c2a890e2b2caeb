#include "desktop/DataFolder.h"

#include "Classes/data/FileOps.h"
#include "Classes/data/SaveGame.h"
#include "Classes/data/SecurePref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WriteQueue.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {
namespace {

constexpr const char* kLockName = "tessarion.lock";
constexpr const char* kProbeName = ".write-test";

/// The folder from the root: a picture downloaded into it is found by its full path, where a relative one would
/// be looked up among the resources. Empty stays empty, and a path that cannot be resolved is kept as given.
std::string fromRoot(const std::string& path)
{
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error).lexically_normal();
    if (!full.has_filename())
        full = full.parent_path(); // "saves/" is "saves"
    return path.empty() || error ? path : full.string();
}

// The files that saves replace whole, beside the preference files (whose reading at start names them when they
// are not files): the saved game, the plain preferences, the host's stores and the device's identity.
constexpr const char* kReplacedFiles[] = {SaveGame::kFileName,   "UserDefault.xml",  "host/stores/version",
                                          "host/stores/existSG", "host/stores/body", "host/secret",
                                          "host/nickname"};
// The files written through a temporary of a fixed name.
constexpr const char* kFilesWithATemporary[] = {SecurePref::kFileName, SaveGame::kFileName};

// Why saves in the folder could never land; empty when nothing stands in their way.
std::string whatStopsSaves(const std::string& folder)
{
    for (const char* name : kReplacedFiles) {
        struct stat st
        {
        };
        if (::lstat((folder + name).c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return std::string(name) + " in it is not a file";
    }
    for (const char* name : kFilesWithATemporary)
        if (temporaryFor(folder + name).empty())
            return std::string("no name is free for a temporary of ") + name;
    return {};
}

} // namespace

std::string DataFolder::defaultPath()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return std::string(xdg) + "/tessarion";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/tessarion";
    return {};
}

DataFolder::~DataFolder()
{
    // Another copy of the game may take the folder once the lock goes: nothing of ours may be left to write.
    engine::WriteQueue::instance().drain();
    if (m_lock >= 0)
        ::close(m_lock); // closing drops the lock
}

bool DataFolder::fail(const std::string& reason)
{
    m_error = "the data folder " + m_path + " " + reason;
    return false;
}

bool DataFolder::open(const std::string& path)
{
    m_path = fromRoot(path);
    if (path.empty())
        return fail("is not known: set --data-dir or HOME");
    auto& files = engine::FileUtils::instance();
    if (!files.createDirectory(path))
        return fail("cannot be made");
    // Writing a file is the only sure test of writability.
    std::string probe = path + "/" + kProbeName;
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0 && ::write(fd, "ok", 2) == 2;
    int error = errno;
    if (fd >= 0)
        ::close(fd);
    ::unlink(probe.c_str());
    if (!written)
        return fail(std::string("cannot be written: ") + std::strerror(error));
    if (const std::string stop = whatStopsSaves(path + "/"); !stop.empty())
        return fail("cannot be written: " + stop);
    m_lock = ::open((path + "/" + kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_lock < 0)
        return fail(std::string("cannot be locked: ") + std::strerror(errno));
    if (::flock(m_lock, LOCK_EX | LOCK_NB) != 0)
        return fail(errno == EWOULDBLOCK ? "is in use by another running copy of the game"
                                         : std::string("cannot be locked: ") + std::strerror(errno));
    return true;
}

} // namespace desktop

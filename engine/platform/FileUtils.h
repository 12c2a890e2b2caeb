#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Whether the text holds a control character (below space, or DEL). Addresses and file names that arrive from
/// outside are refused with one: the C calls under a path end it at the first NUL, so a name with one would reach
/// another file than the one that was checked.
bool hasControlCharacter(std::string_view text);

/// The process-wide file service: the writable data folder, the read-only resource folder, and the one way the
/// game writes a file (a temporary beside the target, synced, renamed over it, then the folder synced), so that a
/// crash at any moment leaves either the old file or the new one. A path holding a NUL names no file: every call
/// fails on it.
///
/// The calls keep their place among the jobs of the `WriteQueue`: a read waits for the queued writes of its
/// file, and a write off the queue's thread first waits for every queued job, so it never lands before a write
/// handed over earlier.
class FileUtils
{
public:
    static FileUtils& instance();

    /// The data folder; a trailing slash is added when missing.
    void setWritablePath(std::string path);
    const std::string& writablePath() const;

    /// The folder of baked resources; a trailing slash is added when missing.
    void setResourcePath(std::string path);
    std::string resourcePath() const;

    /// The full path of a resource: an absolute path that exists is kept, a relative name is looked up in the
    /// resource folder. Empty when there is no such file.
    std::string fullPathForFilename(std::string_view name) const;

    /// The whole file, or nothing when it cannot be read.
    std::optional<std::string> readFile(const std::string& path) const;

    /// Replaces the file safely (see the class comment). False, with the old file untouched, on any failure.
    bool writeFileAtomically(const std::string& path, std::string_view bytes) const;

    bool exists(const std::string& path) const;
    /// Creates the folder and its missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;

    /// For tests: the `n`th file operation from now (1 is the next one) fails as a full disk would make it; 0
    /// plans no failure. Operations are opening, each write, syncing, closing and renaming.
    static void failOperationForTesting(int n);

private:
    FileUtils() = default;
    std::string m_writablePath;
    std::string m_resourcePath;
};

} // namespace engine

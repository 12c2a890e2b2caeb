#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The file operations of the data layer, one call each, so that a test can fail any one of them.
///
/// The preference store and the saved game never leave a half-written target: the bytes go to a temporary beside
/// it (`writeTemporaryFor`), and the synced temporary is renamed over the target.
/// Their writes run on the thread of `engine::WriteQueue`, so installed operations must be safe to call from it.
class FileOps
{
public:
    using Handle = int;
    static constexpr Handle kNoHandle = -1;

    virtual ~FileOps() = default;

    /// The whole file, or nothing when it cannot be opened or read, with errno saying why (ENOENT: no such file).
    virtual std::optional<std::string> read(const std::string& path);
    /// Creates or truncates a file for writing.
    virtual Handle create(const std::string& path);
    /// Writes all the bytes; false on any short or failed write.
    virtual bool write(Handle file, std::string_view bytes);
    virtual bool sync(Handle file);
    virtual bool close(Handle file);
    /// Renames over an existing target in one step.
    virtual bool rename(const std::string& from, const std::string& to);
    /// True when the file is gone afterwards (also when it never existed).
    virtual bool remove(const std::string& path);
    /// Makes the renames inside a folder durable.
    virtual bool syncFolder(const std::string& folder);

    /// Plain POSIX calls.
    static FileOps& standard();
    /// The operations the preference store and the saved game use: the standard ones unless others were
    /// installed before the store's first use (tests install failing ones in a child process).
    static FileOps& process();
    /// Runs what is queued with the operations in place, then puts `ops` in their place (null: the standard ones).
    static void install(FileOps* ops);
};

/// Writes `bytes` to a new file at `path` and syncs it; on any failure the partial file is removed and false returned.
bool writeSyncedFile(FileOps& ops, const std::string& path, std::string_view bytes);

/// The temporary a write of `target` goes through: "<target>.tmp", which may be a stale one of ours, unless
/// something else stands there (a folder, a link, a pipe, a file that cannot be written): then the first free
/// "<target>.tmp1" to "<target>.tmp7". Nothing in the way is ever removed. Empty when every name is taken
/// (errno EEXIST).
std::string temporaryFor(const std::string& target);

/// Writes `bytes` to the synced temporary of `target` and returns its name; empty on any failure, with errno
/// saying why.
std::string writeTemporaryFor(FileOps& ops, const std::string& target, std::string_view bytes);

/// The file as the writes handed over so far leave it: waits for those queued for `path`, then reads it.
std::optional<std::string> readLatest(FileOps& ops, const std::string& path);

/// The folder part of a path, with its trailing slash ("" for a bare name).
std::string folderOf(const std::string& path);

#pragma once

#include <string>

namespace desktop {

/// The player's data folder, made if missing, proven writable, and held with a lock file for as long as this
/// object lives, so that a second copy of the game cannot write the same saves.
class DataFolder
{
public:
    /// `--data-dir`, else `$XDG_DATA_HOME/tessarion`, else `~/.local/share/tessarion`; empty when none is known.
    static std::string defaultPath();

    DataFolder() = default;
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    /// Makes, checks and locks the folder; false with `error()` set to a one-line reason. `path()` is then the
    /// folder from the root, also when it was given relative to the working folder.
    bool open(const std::string& path);
    const std::string& error() const { return m_error; }
    const std::string& path() const { return m_path; }

private:
    bool fail(const std::string& reason);
    std::string m_path;
    std::string m_error;
    int m_lock = -1;
};

} // namespace desktop

#pragma once

#include "Classes/data/FileOps.h"
#include "Classes/data/PrefEntryText.h"

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

/// The encrypted key-value store that keeps nearly every setting and piece of progress.
///
/// Values are texts; the typed accessors convert them. The store lives in memory and is written as a whole to
/// "PrefData.dat" in the writable folder on `flush()`; the file it replaces survives as "PrefData.dat_", read
/// when the main file is missing or refused. A flush writes and syncs the new file before it moves anything,
/// so a failure at any step leaves the old state or the new one on disk. Every operation holds the store's
/// lock, so it is safe from any thread.
class SecurePref
{
public:
    static constexpr const char* kFileName = "PrefData.dat";
    static constexpr const char* kCopyName = "PrefData.dat_";

    /// The one store of the process, reading its file from the engine's writable folder on first use.
    static SecurePref* sharedInstance();

    /// A store over the files of `folder` (with its trailing slash), read at once.
    SecurePref(std::string folder, FileOps& ops);

    std::string getStringForKey(const std::string& key, const std::string& defaultValue);
    int getIntegerForKey(const std::string& key, int defaultValue);
    float getFloatForKey(const std::string& key, float defaultValue);
    bool getBoolForKey(const std::string& key, bool defaultValue);

    /// Setters never flush. An empty key is not stored.
    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setBoolForKey(const std::string& key, bool value);

    /// Writes the whole store; an empty store touches no file. True when the new file is in place.
    bool flush();
    /// Fills the store from the main file, or from the copy when `copy` is true; falls back to the copy when the
    /// main file gives nothing.
    void readFromFile(bool copy);

    /// The blob of the plain bytes (nothing for none), and the plain bytes of a blob (nothing when refused).
    static std::optional<std::string> encryptData(std::string_view plain);
    static std::optional<std::string> decryptData(std::string_view blob);

    /// The bytes of a whole preference file for these entries; nothing for no entries.
    static std::optional<std::string> fileBytes(const PrefEntryText::Entries& entries);
    /// The entries of a whole preference file, or nothing when the file is refused.
    static std::optional<PrefEntryText::Entries> parseFile(std::string_view bytes);

private:
    std::optional<std::string> lookup(const std::string& key);
    void put(const std::string& key, std::string value);
    bool readOneFile(const std::string& path);
    bool isAcceptedFile(const std::string& path);

    std::string m_folder;
    FileOps& m_ops;
    PrefEntryText::Entries m_entries;
    std::mutex m_lock;
};

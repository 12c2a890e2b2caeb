#pragma once

#include "Classes/data/FileOps.h"
#include "Classes/data/PrefEntryText.h"

#include <atomic>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

/// The encrypted key-value store that keeps nearly every setting and piece of progress.
///
/// Values are texts; the typed accessors convert them. The store lives in memory and is written as a whole to
/// "PrefData.dat" in the writable folder on `flush()`; the file it replaces survives as "PrefData.dat_", read
/// when the main file is missing or refused. When neither can be used, a refused file is never written over: it is
/// kept beside them under a name of its own ("PrefData.dat.refused-1" and on), and when only its count is wrong
/// its pairs are read, since they are all there is. A file that is there but cannot be read (no permission, an I/O
/// error, a folder in its place) is not taken for missing: the store then writes nothing (`readFailure`), and
/// the desktop program stops before it starts. A flush takes the entries as they stand and hands them to the
/// `engine::WriteQueue`, whose thread writes and syncs the new file before it moves anything, so a failure at
/// any step leaves the old state or the new one on disk. Every operation holds the store's lock, so it is safe
/// from any thread.
class SecurePref
{
public:
    static constexpr const char* kFileName = "PrefData.dat";
    static constexpr const char* kCopyName = "PrefData.dat_";

    /// The one store of the process, reading its file from the engine's writable folder on first use. It is the
    /// store of that folder: once the writable folder is another, it is read again from there.
    static SecurePref* sharedInstance();

    /// A store over the files of `folder` (with its trailing slash), read at once.
    SecurePref(std::string folder, FileOps& ops);
    /// Waits for the writes handed over, which still use the store.
    ~SecurePref();
    SecurePref(const SecurePref&) = delete;
    SecurePref& operator=(const SecurePref&) = delete;

    std::string getStringForKey(const std::string& key, const std::string& defaultValue);
    int getIntegerForKey(const std::string& key, int defaultValue);
    float getFloatForKey(const std::string& key, float defaultValue);
    bool getBoolForKey(const std::string& key, bool defaultValue);

    /// Setters never flush. An empty key is not stored.
    void setStringForKey(const std::string& key, const std::string& value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setBoolForKey(const std::string& key, bool value);

    /// Hands the whole store, as it stands, to the write queue; an empty store touches no file. False when
    /// nothing was handed over, or when the store's last write finished before this call failed (logged with
    /// its reason then): a failure shows in the next flush, or in `lastWriteFailed()` once the queue is drained.
    /// Held back, and true, within `changeUnflushed`.
    bool flush();
    /// Whether the last write that finished failed, leaving the file before it in place.
    bool lastWriteFailed() const { return m_lastWriteFailed; }

    /// Entries that every write keeps as they are given here, whatever the store holds, until `releaseHeld`:
    /// the saved game's keys while its file could not be written, so the files never describe a game that is
    /// not on disk. A value of nothing keeps the key out. A second hold before a release keeps the first.
    using Held = std::map<std::string, std::optional<std::string>>;
    void hold(Held entries);
    void releaseHeld();
    /// The values the keys have now (nothing for an absent key), as `hold` takes them.
    Held valuesOf(std::initializer_list<const char*> keys);
    /// Runs `change` with every flush held back, its own and those of what it calls: what it stores goes out with
    /// the first flush after it. For a step whose values belong to a save that follows, so that a kill in between
    /// keeps neither without the other.
    template <class F> void changeUnflushed(F change)
    {
        ++m_unflushed;
        change();
        --m_unflushed;
    }
    /// Fills the store from the main file, or from the copy when `copy` is true; falls back to the copy when the
    /// main file is missing, refused or cannot be read.
    void readFromFile(bool copy);
    /// Why a preference file that is there could not be read (one line that names it), or nothing when every
    /// file read or was missing. While it is set, no flush writes anything.
    std::optional<std::string> readFailure();

    /// The blob of the plain bytes (nothing for none), and the plain bytes of a blob (nothing when refused).
    static std::optional<std::string> encryptData(std::string_view plain);
    static std::optional<std::string> decryptData(std::string_view blob);

    /// The bytes of a whole preference file for these entries; nothing for no entries.
    static std::optional<std::string> fileBytes(const PrefEntryText::Entries& entries);
    /// The entries of a whole preference file, or nothing when the file is refused.
    static std::optional<PrefEntryText::Entries> parseFile(std::string_view bytes);
    /// The entries of a file refused only for its count: its text decrypts whole, and every key has its value.
    static std::optional<PrefEntryText::Entries> salvageFile(std::string_view bytes);

private:
    /// Waits for the writes handed over, then holds the entries of `folder`'s files instead.
    void reopen(const std::string& folder);
    std::optional<std::string> lookup(const std::string& key);
    void put(const std::string& key, std::string value);
    enum class FileState
    {
        Read,
        Missing,
        Refused,
        Unreadable,
    };
    /// Reads the named file into the store when `fill` is set, and only proves it readable otherwise.
    FileState readOneFile(const char* name, bool fill);
    bool isAcceptedFile(const std::string& path);
    static std::optional<PrefEntryText::Entries> readEntries(std::string_view bytes, bool checkCount);
    /// Moves a refused file out of the way of the writes, under a name of its own, and takes its pairs when
    /// `takePairs` is set and its text is whole. True when pairs were taken.
    bool setAside(const char* name, bool takePairs);
    /// On the queue's thread: the held entries over `entries`, written in the order of a flush.
    bool write(PrefEntryText::Entries entries);

    std::string m_folder;
    FileOps& m_ops;
    PrefEntryText::Entries m_entries;
    // The entries as the last flush handed them over, until they change.
    std::shared_ptr<const PrefEntryText::Entries> m_snapshot;
    std::mutex m_lock;
    std::mutex m_heldLock;
    std::optional<Held> m_held;
    std::optional<std::string> m_readFailure;
    std::atomic<bool> m_lastWriteFailed{false};
    std::atomic<int> m_unflushed{0};
};

#include "Classes/data/SecurePref.h"

#include "Classes/data/StoreBlob.h"
#include "engine/base/Log.h"
#include "engine/platform/FailedWrites.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/WriteQueue.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr size_t kCountField = 4;

int parseLeadingInt(const std::string& text)
{
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

SecurePref* SecurePref::sharedInstance()
{
    const std::string& folder = engine::FileUtils::instance().writablePath();
    static SecurePref* store = new SecurePref(folder, FileOps::process());
    if (folder != store->m_folder)
        store->reopen(folder);
    return store;
}

void SecurePref::reopen(const std::string& folder)
{
    // The writes handed over still belong to the old folder.
    engine::WriteQueue::instance().drain();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_folder = folder;
        m_entries.clear();
        m_snapshot.reset();
        m_readFailure.reset();
    }
    releaseHeld();
    m_lastWriteFailed = false;
    readFromFile(false);
}

SecurePref::SecurePref(std::string folder, FileOps& ops) : m_folder(std::move(folder)), m_ops(ops)
{
    readFromFile(false);
}

SecurePref::~SecurePref()
{
    engine::WriteQueue::instance().drain();
}

std::optional<std::string> SecurePref::lookup(const std::string& key)
{
    std::lock_guard<std::mutex> guard(m_lock);
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return std::nullopt;
    return it->second;
}

void SecurePref::put(const std::string& key, std::string value)
{
    if (key.empty())
        return;
    std::lock_guard<std::mutex> guard(m_lock);
    auto [at, added] = m_entries.try_emplace(key, value);
    if (!added && at->second == value)
        return; // the same value again leaves the last flush's entries usable
    at->second = std::move(value);
    m_snapshot.reset();
}

std::string SecurePref::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    if (auto value = lookup(key))
        return *value;
    std::string answer = engine::UserDefault::instance().getStringForKey(key, defaultValue);
    setStringForKey(key, answer);
    return answer;
}

int SecurePref::getIntegerForKey(const std::string& key, int defaultValue)
{
    if (auto value = lookup(key))
        return parseLeadingInt(*value);
    const int answer = engine::UserDefault::instance().getIntegerForKey(key, defaultValue);
    setIntegerForKey(key, answer);
    return answer;
}

float SecurePref::getFloatForKey(const std::string& key, float defaultValue)
{
    if (auto value = lookup(key))
        return std::strtof(value->c_str(), nullptr);
    const float answer = engine::UserDefault::instance().getFloatForKey(key, defaultValue);
    setFloatForKey(key, answer);
    return answer;
}

bool SecurePref::getBoolForKey(const std::string& key, bool defaultValue)
{
    if (auto value = lookup(key))
        return *value == "1";
    const bool answer = engine::UserDefault::instance().getBoolForKey(key, defaultValue);
    setBoolForKey(key, answer);
    return answer;
}

void SecurePref::setStringForKey(const std::string& key, const std::string& value)
{
    put(key, value);
}

void SecurePref::setIntegerForKey(const std::string& key, int value)
{
    put(key, std::to_string(value));
}

void SecurePref::setFloatForKey(const std::string& key, float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    put(key, text);
}

void SecurePref::setBoolForKey(const std::string& key, bool value)
{
    put(key, value ? "1" : "0");
}

std::optional<std::string> SecurePref::encryptData(std::string_view plain)
{
    return StoreBlob::encrypt(plain);
}

std::optional<std::string> SecurePref::decryptData(std::string_view blob)
{
    return StoreBlob::decrypt(blob);
}

std::optional<std::string> SecurePref::fileBytes(const PrefEntryText::Entries& entries)
{
    const auto blob = StoreBlob::encrypt(PrefEntryText::encode(entries));
    if (!blob)
        return std::nullopt;
    const uint32_t count = static_cast<uint32_t>(entries.size());
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<char>((count >> (8 * i)) & 0xFF));
    return bytes + *blob;
}

std::optional<PrefEntryText::Entries> SecurePref::parseFile(std::string_view bytes)
{
    return readEntries(bytes, true);
}

std::optional<PrefEntryText::Entries> SecurePref::salvageFile(std::string_view bytes)
{
    return readEntries(bytes, false);
}

std::optional<PrefEntryText::Entries> SecurePref::readEntries(std::string_view bytes, bool checkCount)
{
    if (bytes.size() < kCountField)
        return std::nullopt;
    const auto plain = StoreBlob::decrypt(bytes.substr(kCountField));
    if (!plain)
        return std::nullopt;
    uint32_t count = 0;
    for (int i = 0; i < 4; ++i)
        count |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[static_cast<size_t>(i)])) << (8 * i);
    const auto pairs = PrefEntryText::decode(*plain);
    // The count is not taken as a bound on the pairs read: a count that differs from the pairs the text holds is
    // damage, refused as a wrong check byte is, so that the copy is read. Obeyed, a lowered count would drop every
    // later pair (a count of 0 reads as an empty store), and the next flush would make that short store the copy.
    if (!pairs || (checkCount && (static_cast<int32_t>(count) < 0 || count != pairs->size())))
        return std::nullopt;
    PrefEntryText::Entries entries;
    for (const auto& [key, value] : *pairs)
        entries[key] = value; // a later pair replaces an earlier one
    return entries;
}

SecurePref::FileState SecurePref::readOneFile(const char* name, bool fill)
{
    const std::string path = m_folder + name;
    // Read before the lock: the queue's thread may be writing this very file and must not wait for the lock.
    const auto bytes = readLatest(m_ops, path);
    if (!bytes) {
        const int error = errno;
        if (error == ENOENT)
            return FileState::Missing;
        // Not a missing file: taken for one, it would be replaced by a new player's store at the next flushes,
        // and a folder in its place would fail every flush after.
        std::string reason = "the preference file " + path + " cannot be read: " + std::strerror(error);
        engine::log("%s", reason.c_str());
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_readFailure)
            m_readFailure = std::move(reason);
        return FileState::Unreadable;
    }
    if (!fill)
        return FileState::Read;
    const auto entries = parseFile(*bytes);
    if (!entries)
        return FileState::Refused;
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& [key, value] : *entries)
        m_entries[key] = value;
    m_snapshot.reset();
    return FileState::Read;
}

void SecurePref::readFromFile(bool copy)
{
    if (copy) {
        readOneFile(kCopyName, true);
        return;
    }
    const FileState main = readOneFile(kFileName, true);
    if (main == FileState::Read) {
        // The copy is not needed, but a flush rotates over it: one that is there and cannot be read stops the
        // writes as well.
        readOneFile(kCopyName, false);
        return;
    }
    engine::log(main == FileState::Missing ? "PrefData.dat missing, reading the copy"
                                           : "PrefData.dat refused, reading the copy");
    const FileState copyState = readOneFile(kCopyName, true);
    if (copyState == FileState::Read || readFailure())
        return;
    // Neither file can be used. Rather than starting empty, as a new player whose first flush writes over the only
    // file that held the player: each refused file is set aside, and the pairs of the first whose text is whole
    // (only its count is wrong) are taken, since there is nothing better.
    bool taken = false;
    if (main == FileState::Refused)
        taken = setAside(kFileName, true);
    if (copyState == FileState::Refused)
        taken = setAside(kCopyName, !taken) || taken;
    // Written at once: with the refused files out of the way, a start that ends before its first flush would
    // leave the next one nothing to read.
    if (taken)
        flush();
}

bool SecurePref::setAside(const char* name, bool takePairs)
{
    const std::string path = m_folder + name;
    const auto bytes = m_ops.read(path);
    const auto entries = bytes && takePairs ? salvageFile(*bytes) : std::nullopt;
    // A name of its own, after those set aside before, that no part of the game reads.
    std::string kept;
    struct stat there;
    int n = 0;
    do
        kept = path + ".refused-" + std::to_string(++n);
    while (::lstat(kept.c_str(), &there) == 0);
    if (!m_ops.rename(path, kept)) {
        std::string reason =
            "the refused preference file " + path + " cannot be kept as " + kept + ": " + std::strerror(errno);
        engine::logError("%s", reason.c_str());
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_readFailure)
            m_readFailure = std::move(reason); // it would be written over
        return false;
    }
    engine::logError("%s was refused and neither preference file can be used: kept as %s, %zu of its pairs taken", name,
                     kept.c_str(), entries ? entries->size() : size_t{0});
    if (!entries)
        return false;
    std::lock_guard<std::mutex> guard(m_lock);
    for (const auto& [key, value] : *entries)
        m_entries[key] = value;
    m_snapshot.reset();
    return true;
}

std::optional<std::string> SecurePref::readFailure()
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_readFailure;
}

bool SecurePref::isAcceptedFile(const std::string& path)
{
    const auto bytes = m_ops.read(path);
    return bytes && parseFile(*bytes);
}

void SecurePref::hold(Held entries)
{
    std::lock_guard<std::mutex> guard(m_heldLock);
    if (!m_held)
        m_held = std::move(entries);
}

void SecurePref::releaseHeld()
{
    std::lock_guard<std::mutex> guard(m_heldLock);
    m_held.reset();
}

SecurePref::Held SecurePref::valuesOf(std::initializer_list<const char*> keys)
{
    Held values;
    for (const char* key : keys)
        values[key] = lookup(key);
    return values;
}

bool SecurePref::flush()
{
    // Held back by `changeUnflushed`: the next flush carries the entries.
    if (m_unflushed > 0)
        return true;
    std::shared_ptr<const PrefEntryText::Entries> entries;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_entries.empty())
            return false;
        // A file that could not be read is never replaced: what it holds is not in the store.
        if (m_readFailure) {
            engine::logError("PrefData.dat not written: %s", m_readFailure->c_str());
            engine::FailedWrites::instance().report(m_folder + kFileName, false);
            return false;
        }
        // Copied once for every change: a flush with nothing changed since the last hands over the same entries.
        if (!m_snapshot)
            m_snapshot = std::make_shared<const PrefEntryText::Entries>(m_entries);
        entries = m_snapshot;
    }
    const bool earlierFailed = m_lastWriteFailed;
    const std::string main = m_folder + kFileName;
    engine::WriteQueue::instance().post({main, m_folder + kCopyName, main + ".tmp"}, [this, entries, main] {
        m_lastWriteFailed = !write(*entries);
        engine::FailedWrites::instance().report(main, !m_lastWriteFailed);
    });
    return !earlierFailed;
}

bool SecurePref::write(PrefEntryText::Entries entries)
{
    {
        std::lock_guard<std::mutex> guard(m_heldLock);
        for (const auto& [key, value] : m_held ? *m_held : Held()) {
            if (value)
                entries[key] = *value;
            else
                entries.erase(key);
        }
    }
    const auto bytes = fileBytes(entries);
    if (!bytes)
        return false;
    const std::string main = m_folder + kFileName;
    const std::string copy = m_folder + kCopyName;
    const std::string temp = writeTemporaryFor(m_ops, main, *bytes);
    if (temp.empty()) {
        engine::logError("PrefData.dat could not be written: %s", std::strerror(errno));
        return false;
    }
    // Only a main file that reads back whole may become the copy; a missing, damaged or unreadable one never
    // replaces a good copy. The copy the store was read from stays the previous state until a main file of ours
    // is there to rotate.
    if (isAcceptedFile(main) && !m_ops.rename(main, copy)) {
        const int error = errno;
        m_ops.remove(temp);
        engine::logError("PrefData.dat could not be rotated: %s", std::strerror(error));
        return false;
    }
    if (!m_ops.rename(temp, main)) {
        const int error = errno;
        // The previous state is now the copy, which the next start reads.
        m_ops.remove(temp);
        engine::logError("PrefData.dat could not be replaced: %s", std::strerror(error));
        return false;
    }
    m_ops.syncFolder(m_folder);
    return true;
}

#include "Classes/data/SaveGame.h"

#include "Classes/data/ByteStores.h"
#include "Classes/data/FileOps.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/data/StoreBlob.h"
#include "engine/base/Log.h"
#include "engine/platform/FailedWrites.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WriteQueue.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr const char* kStoreVersion = "version";
constexpr const char* kStoreExists = "existSG";
constexpr const char* kStoreBody = "body";
// The body files are written before the preference flush that names the game's stage, so each copy of the body
// is taken only when it is the one that flush described: a game killed in between resumes the body before.
constexpr const char* kCheckKey = "SaveGameCheck";
constexpr const char* kCopySuffix = "_";

std::string savePath()
{
    return engine::FileUtils::instance().writablePath() + SaveGame::kFileName;
}

std::string int32Bytes(int v)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return bytes;
}

/// A fingerprint of stored body bytes (64-bit FNV-1a, as hexadecimal).
std::string checkOf(std::string_view stored)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : stored)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

/// Whether stored bytes are the body the preference store describes; saves made before the fingerprint pass.
bool described(std::string_view stored, const std::string& check)
{
    return check.empty() || checkOf(stored) == check;
}

int int32Of(std::string_view bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[static_cast<size_t>(i)])) << (8 * i);
    return static_cast<int>(v);
}

/// The body in stored bytes: a blob, or for old versions the plain record; checked before it is handed back.
std::optional<stPuzzleBody> bodyFrom(std::string_view stored, int version)
{
    std::optional<std::string> plain = StoreBlob::decrypt(stored);
    if (!plain && version <= SaveGame::kLastPlainVersion)
        plain = std::string(stored);
    if (!plain || plain->size() != stPuzzleBody::kSize)
        return std::nullopt;
    stPuzzleBody body;
    std::copy(plain->begin(), plain->end(), body.bytes.begin());
    if (!body.isUsable())
        return std::nullopt;
    return body;
}

std::string blobOf(const stPuzzleBody& body)
{
    return *StoreBlob::encrypt(std::string_view(reinterpret_cast<const char*>(body.bytes.data()), body.bytes.size()));
}

int gemCount()
{
    return LoginInfo::sharedInstance()->getGameStat()->getGemCount();
}

/// Step 3 of the load: the host's copy. True when it settled the outcome.
bool loadFromByteStores(const std::string& check)
{
    const std::string version = J_loadGameData(kStoreVersion);
    const std::string exists = J_loadGameData(kStoreExists);
    if (version.size() < 4 || exists.empty())
        return false;
    g_Data._nSaveVersion = int32Of(version);
    if (exists[0] == 0) {
        g_Data._bExistSaveGame = 0;
        return true;
    }
    const std::string stored = J_loadGameData(kStoreBody);
    const auto body = described(stored, check) ? bodyFrom(stored, g_Data._nSaveVersion) : std::nullopt;
    if (!body)
        return false;
    g_Data._stSaveBody = *body;
    g_Data._bExistSaveGame = 1;
    return true;
}

void loadFromFile(const std::string& check)
{
    auto stored = readLatest(FileOps::process(), savePath());
    // The file before the last save, kept until the preference store moved on to the new one.
    if (!stored || !described(*stored, check)) {
        auto previous = readLatest(FileOps::process(), savePath() + kCopySuffix);
        if (previous && described(*previous, check))
            stored = std::move(previous);
    }
    if (!stored) {
        g_Data._bExistSaveGame = 0;
        return;
    }
    const auto body = bodyFrom(*stored, g_Data._nSaveVersion);
    g_Data._bExistSaveGame = body ? 1 : 0;
    if (!body)
        return;
    g_Data._stSaveBody = *body;
    ReadyGameInfo::sharedInstance()->loadData();
}

/// Replaces "SaveGame.bin" through a synced temporary, keeping the file it replaces as "SaveGame.bin_"; on the
/// queue's thread. A failure is logged with its reason.
bool writeBodyFile(FileOps& ops, const std::string& blob)
{
    const std::string main = savePath();
    const std::string temp = writeTemporaryFor(ops, main, blob);
    if (temp.empty()) {
        engine::logError("SaveGame.bin could not be written: %s", std::strerror(errno));
        return false;
    }
    // No file yet: nothing to keep.
    ops.rename(main, main + kCopySuffix);
    if (!ops.rename(temp, main)) {
        const int error = errno;
        ops.remove(temp);
        engine::logError("SaveGame.bin could not be replaced: %s", std::strerror(error));
        return false;
    }
    ops.syncFolder(folderOf(main));
    return true;
}

/// The keys that describe the game in "SaveGame.bin": written only while the file holds that game.
SecurePref::Held gameKeys(SecurePref& store)
{
    return store.valuesOf({"Version", "bPlayingGame", kCheckKey, ReadyGameInfo::kKeyMode, ReadyGameInfo::kKeyLevel,
                           ReadyGameInfo::kKeyStage, ReadyGameInfo::kKeyItems});
}

/// Hands the body file to the write queue. The keys already name the new game; should the file not be written,
/// the store's writes keep the keys as they were, naming the game the file still holds, until a later save
/// lands or the game ends.
void queueBodyFile(std::string blob, SecurePref::Held before)
{
    const std::string main = savePath();
    engine::WriteQueue::instance().post({main, main + kCopySuffix, main + ".tmp"},
                                        [&ops = FileOps::process(), blob = std::move(blob), before]() mutable {
                                            SecurePref* store = SecurePref::sharedInstance();
                                            const bool written = writeBodyFile(ops, blob);
                                            engine::FailedWrites::instance().report(savePath(), written);
                                            if (written)
                                                store->releaseHeld();
                                            else
                                                store->hold(std::move(before));
                                        });
}

} // namespace

void MyData_LoadGame()
{
    SecurePref* store = SecurePref::sharedInstance();
    engine::log("로드 데이타###");
    g_Data._nSaveVersion = store->getIntegerForKey("Version", 0);
    engine::log("LoadSaveGame breaked : %d", g_Data._nSaveVersion);
    if (!store->getBoolForKey("bPlayingGame", false)) {
        g_Data._bExistSaveGame = 0;
        engine::log("no save data");
    } else {
        const std::string check = store->getStringForKey(kCheckKey, "");
        if (!loadFromByteStores(check))
            loadFromFile(check);
    }
    g_Data._bSaveLoaded = 1;
}

void MyData_SaveGame()
{
    if (!g_Data._bSaveLoaded)
        return;
    SecurePref* store = SecurePref::sharedInstance();
    engine::log("세이브 데이타###");
    if (g_Data._bExistSaveGame) {
        engine::log("_bExistSaveGame == true %d", SaveGame::kVersion);
        g_Data._nSaveVersion = SaveGame::kVersion;
        const std::string blob = blobOf(g_Data._stSaveBody);
        J_saveGameData(int32Bytes(SaveGame::kVersion), kStoreVersion);
        J_saveGameData(std::string(1, '\1'), kStoreExists);
        J_saveGameData(blob, kStoreBody);
        SecurePref::Held before = gameKeys(*store);
        store->setIntegerForKey("Version", SaveGame::kVersion);
        store->setBoolForKey("bPlayingGame", true);
        store->setStringForKey(kCheckKey, checkOf(blob));
        // The stage the body belongs to goes out in the same flush that says a game is there; stored later, a
        // game killed in between would resume on the stage and mode of the game before.
        ReadyGameInfo::sharedInstance()->storeData();
        // Queued ahead of the flush below, so the keys say a game is there only once the file holds it.
        queueBodyFile(blob, std::move(before));
    } else {
        engine::log("_bExistSaveGame == false %d", SaveGame::kVersion);
        store->setIntegerForKey("Version", SaveGame::kVersion);
        store->setBoolForKey("bPlayingGame", false);
        // With no game in progress there is no file to wait for: the keys may say so.
        engine::WriteQueue::instance().post({}, [] { SecurePref::sharedInstance()->releaseHeld(); });
    }
    store->setIntegerForKey("Gem", gemCount());
    store->flush();
    // The byte stores learn that the game is gone only once the preference store says so: told first, a game
    // killed before the flush came back with no game to resume and none of what its end had stored with it.
    if (!g_Data._bExistSaveGame)
        J_saveGameData(std::string(1, '\0'), kStoreExists);
}

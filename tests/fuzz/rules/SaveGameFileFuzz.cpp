// The saved game's file as it lies on disk, read as a resumed start reads it: whatever the bytes, either no game
// is offered or the body handed to the play screen is one the check accepts, that a rule body loads and saves
// again as a usable record, with a ready-game choice within its bounds. The first byte picks the case: the bytes
// as the file of the current version, as the file of a version that stored the record plain, or encrypted first
// into a blob (so that mutations reach the record inside it).
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/SaveGame.h"
#include "Classes/data/SecurePref.h"
#include "Classes/data/StoreBlob.h"
#include "Classes/rules/KPuzzleBody_SinglePlay.h"
#include "engine/platform/FileUtils.h"
#include "tests/data/StoredProgress.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

const std::string& ownFolder()
{
    static const std::string* folder = [] {
        auto* path = new std::string((std::filesystem::temp_directory_path() / "tessarion-fuzz-XXXXXX").string());
        if (!::mkdtemp(path->data()))
            std::abort();
        *path += "/";
        std::atexit([] { std::filesystem::remove_all(ownFolder()); });
        return path;
    }();
    return *folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const bool once = [] {
        engine::FileUtils::instance().setWritablePath(ownFolder());
        MissionInfo::parseMissionInfo(fullStageTable());
        return true;
    }();
    (void)once;
    const int kind = data[0] % 3;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (kind == 2)
        bytes = StoreBlob::encrypt(bytes).value_or("");
    std::ofstream(ownFolder() + "SaveGame.bin", std::ios::binary | std::ios::trunc) << bytes;
    SecurePref* store = SecurePref::sharedInstance();
    store->setBoolForKey("bPlayingGame", true);
    store->setIntegerForKey("Version", kind == 1 ? SaveGame::kLastPlainVersion : SaveGame::kVersion);
    g_Data._bExistSaveGame = 0;
    MyData_LoadGame();
    if (g_Data._bExistSaveGame) {
        if (!g_Data._stSaveBody.isUsable() || !storedProgressIsBounded())
            std::abort();
        KPuzzleBody_SinglePlay body;
        body.M__Init(5, 7);
        body.Load(g_Data._stSaveBody);
        stPuzzleBody again;
        body.Save(again);
        if (!again.isUsable())
            std::abort();
    }
    while (!g_MsgManager.IsEmpty())
        g_MsgManager.Pop();
    return 0;
}

// The old version's save file as it lies on disk, converted as a newcomer's first start converts it (before any
// stage table is known) and as a start with its tables does, then read back by the next start: whatever the bytes,
// every reached stage and star the game then uses is one the stage tables hold.
#include "Classes/data/MigrationData.h"
#include "Classes/data/MissionInfo.h"
#include "engine/platform/FileUtils.h"
#include "tests/data/StoredProgress.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kOldLevels[kGameModeCount] = {10, 10, 14, 0};

/// A folder of its own for the run, made the writable folder.
void useOwnFolder()
{
    std::string path = (std::filesystem::temp_directory_path() / "tessarion-fuzz-XXXXXX").string();
    if (!::mkdtemp(path.data()))
        std::abort();
    engine::FileUtils::instance().setWritablePath(path + "/");
    static const std::string made = path;
    std::atexit([] { std::filesystem::remove_all(made); });
}

void convertAndReadBack(const MigrationData& old, const Json::Value& tablesAtConversion)
{
    MissionInfo::parseMissionInfo(tablesAtConversion);
    old.convert();
    MissionInfo::parseMissionInfo(fullStageTable());
    for (int mode = 0; mode < kGameModeCount; ++mode) {
        const auto m = static_cast<GameMode>(mode);
        const int count = MissionInfo::getAllMissionCount(m);
        const int most = tablesAtConversion.empty() ? kOldLevels[mode] : std::min(kOldLevels[mode], count);
        if (mode != GAMEMODE_QUEST && MissionInfo::getMyLevel(m) > most)
            std::abort();
    }
    if (!storedProgressIsBounded())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool once = (useOwnFolder(), true);
    (void)once;
    const std::string file = engine::FileUtils::instance().writablePath() + MigrationData::kFileName;
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    MigrationData old;
    if (!readOldGlobalData(&old))
        return 0;
    convertAndReadBack(old, Json::Value(Json::arrayValue));
    convertAndReadBack(old, fullStageTable());
    return 0;
}

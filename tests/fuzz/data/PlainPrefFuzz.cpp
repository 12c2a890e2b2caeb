// The plain preference file (UserDefault.xml) as it lies on disk, as the fallback of an empty preference store:
// the stage tables and the ready-game choice read their stars, reached stages, stage and level through it, and
// whatever the bytes, what the game then uses lies within the bounds it reads them in.
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SecurePref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/data/StoredProgress.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace {

/// Two empty folders of their own: the preference store of the one not in use is read afresh, and is empty.
const std::string& folder(int which)
{
    // Never destroyed: the clean-up at exit still names them.
    static const auto* folders = [] {
        auto* made = new std::array<std::string, 2>;
        for (std::string& path : *made) {
            path = (std::filesystem::temp_directory_path() / "tessarion-fuzz-XXXXXX").string();
            if (!::mkdtemp(path.data()))
                std::abort();
            path += "/";
        }
        std::atexit([] {
            for (int i = 0; i < 2; ++i)
                std::filesystem::remove_all(folder(i));
        });
        return made;
    }();
    return (*folders)[static_cast<std::size_t>(which)];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::map<std::string, std::string> previous;
    static int run = 0;
    const auto values = engine::UserDefault::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!values)
        return 0;
    engine::UserDefault& plain = engine::UserDefault::instance();
    for (const auto& [key, value] : previous)
        plain.removeKey(key);
    for (const auto& [key, value] : *values)
        plain.setStringForKey(key, value);
    previous = *values;
    // An empty preference store, so that every key is asked of the plain one.
    engine::FileUtils::instance().setWritablePath(folder(++run % 2));
    SecurePref::sharedInstance();
    MissionInfo::parseMissionInfo(fullStageTable());
    ReadyGameInfo::sharedInstance()->loadData();
    if (!storedProgressIsBounded())
        std::abort();
    return 0;
}

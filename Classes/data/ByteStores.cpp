#include "Classes/data/ByteStores.h"

#include "engine/platform/WriteQueue.h"
#include "host/Host.h"

#include <cstdint>
#include <vector>

std::string J_loadGameData(const std::string& storeName)
{
    // A store handed over and not yet kept would read as it was before.
    engine::WriteQueue::instance().drain();
    const std::vector<std::uint8_t> bytes = currentHost().loadGameData(storeName);
    return std::string(bytes.begin(), bytes.end());
}

void J_saveGameData(std::string_view bytes, const std::string& storeName)
{
    // In turn with the game's own files. A host may keep the bytes the moment it is told (the phone's Java part
    // does), so told at once it would hear that a game ended before the preference file that holds the end is on
    // disk, and a kill in between would lose both.
    engine::WriteQueue::instance().post({}, [bytes = std::vector<std::uint8_t>(bytes.begin(), bytes.end()), storeName] {
        currentHost().saveGameData(bytes, storeName);
    });
}

#include "Classes/data/ByteStores.h"

#include "host/Host.h"

#include <cstdint>
#include <vector>

std::string J_loadGameData(const std::string& storeName)
{
    const std::vector<std::uint8_t> bytes = currentHost().loadGameData(storeName);
    return std::string(bytes.begin(), bytes.end());
}

void J_saveGameData(std::string_view bytes, const std::string& storeName)
{
    currentHost().saveGameData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), storeName);
}

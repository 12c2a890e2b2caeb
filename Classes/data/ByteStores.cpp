#include "Classes/data/ByteStores.h"

#include "host/Host.h"

#include <cstdint>
#include <vector>

std::string ByteStores::load(const std::string& name)
{
    const std::vector<std::uint8_t> bytes = currentHost().loadGameData(name);
    return std::string(bytes.begin(), bytes.end());
}

void ByteStores::save(std::string_view bytes, const std::string& name)
{
    currentHost().saveGameData(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name);
}

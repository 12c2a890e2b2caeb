// A language's string table file and the achievements property list, as read from the package.
#include "Classes/data/AchievementFile.h"
#include "Classes/data/StringTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : StringTable::parse(text))
        if (key.size() + value.size() + 2 > StringTable::kMaxLine)
            std::abort();
    AchievementFile::parse(text);
    return 0;
}

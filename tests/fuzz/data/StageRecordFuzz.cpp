// One "data" text of the server's stage and reward tables.
#include "Classes/data/MissionInfo.h"
#include "Classes/data/RewardInfo.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto info = MissionInfo::fromRecord(text)) {
        for (int n = -1; n < 5; ++n)
            info->getTargetScore(n);
    }
    RewardInfo::fromRecord(text);
    return 0;
}

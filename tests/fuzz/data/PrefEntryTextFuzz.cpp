// The entry text behind a valid blob: the first four bytes are the entry count, the rest the text. A valid blob is
// refused only when the count is not the number of whole pairs the text holds, and whatever is read back must be
// written and read again unchanged.
#include "Classes/data/PrefEntryText.h"
#include "Classes/data/SecurePref.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto blob = SecurePref::encryptData(input.substr(4));
    const auto entries = SecurePref::parseFile(std::string(input.substr(0, 4)) + *blob);
    const auto pairs = PrefEntryText::decode(input.substr(4));
    int32_t count = 0;
    std::memcpy(&count, input.data(), 4);
    const bool whole = pairs && count >= 0 && static_cast<size_t>(count) == pairs->size();
    if (entries.has_value() != whole)
        std::abort();
    if (!entries || entries->empty())
        return 0;
    const auto again = SecurePref::parseFile(*SecurePref::fileBytes(*entries));
    if (!again || *again != *entries)
        std::abort();
    return 0;
}

// The entry text behind a valid blob: the first four bytes are the entry count, the rest the text. Whatever is
// read back must be written and read again unchanged.
#include "Classes/data/PrefEntryText.h"
#include "Classes/data/SecurePref.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto blob = SecurePref::encryptData(input.substr(4));
    const auto entries = SecurePref::parseFile(std::string(input.substr(0, 4)) + *blob);
    if (!entries)
        std::abort(); // a valid blob is never refused
    if (entries->empty())
        return 0;
    const auto again = SecurePref::parseFile(*SecurePref::fileBytes(*entries));
    if (!again || *again != *entries)
        std::abort();
    return 0;
}

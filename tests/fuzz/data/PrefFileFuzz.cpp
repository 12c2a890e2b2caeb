// The preference file as it lies on disk: any bytes must be refused or read, never crash.
#include "Classes/data/SecurePref.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SecurePref::parseFile(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

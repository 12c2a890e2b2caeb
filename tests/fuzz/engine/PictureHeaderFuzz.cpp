// Any bytes as a picture's header: the reader stays inside them and gives a size of a known kind or none.

#include "engine/render/PictureHeader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A copy of exactly the given length, so that a read past its end is caught.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const engine::PictureHeader header = engine::PictureHeader::read(bytes);
    if (header.sized && (header.kind == engine::PictureKind::Unknown || header.width < 0 || header.height < 0))
        __builtin_trap();
    return 0;
}

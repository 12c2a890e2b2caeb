// Any bytes as a picture file, read the whole way a texture reads one: header, refusals, then the decoder of the
// kind. A picture comes back whole within the largest size, or empty with a reason, and nothing is touched past
// either the file or the pixels.

#include "engine/render/PictureFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/mman.h>

namespace {

/// The file every input is written to: one in memory, named by its descriptor.
const std::string& picturePath()
{
    static const std::string path = [] {
        const int fd = memfd_create("picture", 0);
        if (fd < 0)
            std::abort();
        return "/proc/self/fd/" + std::to_string(fd);
    }();
    return path;
}

void check(const engine::PictureFile& picture)
{
    if (picture.empty()) {
        if (picture.error().empty() && !picture.isDeferred())
            __builtin_trap(); // a failure always says why
        return;
    }
    if (picture.width() < 1 || picture.height() < 1 || picture.width() > 8192 || picture.height() > 8192)
        __builtin_trap();
    // The first and the last byte of the pixels: a buffer shorter than its size is caught here.
    const std::size_t bytes =
        static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()) * 4;
    volatile std::uint8_t touched = picture.pixels()[0];
    touched = picture.pixels()[bytes - 1];
    (void)touched;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::ofstream(picturePath(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    check(engine::PictureFile::read(picturePath(), engine::PictureFile::Formats::PngOnly));
    check(engine::PictureFile::read(picturePath()));
    return 0;
}

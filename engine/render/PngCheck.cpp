/*
 * Walks the chunks of a PNG held in memory and names the first thing wrong with its structure, or
 * returns an empty string once an intact IEND is reached. Nothing is decompressed: apart from its
 * checksum, a chunk's data is not looked at, and neither are bytes after IEND.
 */
#include "engine/render/PngCheck.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

std::uint32_t crc32(std::string_view a, std::string_view b)
{
    // Built once, on the first call; the language makes that initialisation safe when several
    // threads arrive together.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xffffffffu;
    // The checksum covers type and data as one run, without the length, so the state carries over
    // between the parts.
    for (std::string_view part : {a, b})
        for (char ch : part)
            c = table[(c ^ static_cast<std::uint8_t>(ch)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::uint32_t bigEndian(std::string_view bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return v;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool PngCheck::hasPngSignature(std::string_view bytes)
{
    return bytes.substr(0, kSignature.size()) == kSignature;
}

std::string PngCheck::problem(std::string_view bytes)
{
    if (!hasPngSignature(bytes))
        return "not a PNG";
    std::size_t at = kSignature.size();
    bool first = true;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = bigEndian(bytes, at);
        // The loop condition keeps this subtraction from wrapping, while adding a huge length to
        // `at` could wrap a 32-bit size. With 100 bytes and `at` 33, at most 55 data bytes fit.
        if (length > bytes.size() - at - 12)
            return "a chunk runs past the end";
        const std::string_view type = bytes.substr(at + 4, 4);
        if (!isLetter(type[0]) || !isLetter(type[1]) || !isLetter(type[2]) || !isLetter(type[3]))
            return "a chunk has no type";
        if (first && type != "IHDR")
            return "no header";
        first = false;
        const std::string_view data = bytes.substr(at + 8, length);
        if (crc32(type, data) != bigEndian(bytes, at + 8 + length))
            return "a chunk's checksum is wrong";
        at += 12 + length;
        if (type == "IEND")
            return {};
    }
    return "cut short";
}

} // namespace engine

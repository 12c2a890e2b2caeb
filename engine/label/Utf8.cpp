/*
 * Converts between UTF-8 bytes and code points and sorts characters into the classes that text
 * layout and input checks need. One reader, next(), walks the bytes for decoding, counting and
 * cutting, so these agree on what one character is, even in malformed text. The classifiers are
 * plain range tests on a code point and keep no state.
 */
#include "engine/label/Utf8.h"

namespace engine::utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Reads one code point at `i` and moves `i` past it.
char32_t next(std::string_view text, std::size_t& i)
{
    auto byte = static_cast<unsigned char>(text[i++]);
    // The number of continuation bytes the lead byte announces: 0xC3 >> 5 is 6, so one follows. A
    // stray continuation byte, or 0xF8 and above, gives -1.
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
    if (extra < 0)
        return kReplacement;
    // Keeps the payload bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one, two or
    // three continuation bytes.
    char32_t c = extra == 0 ? byte : byte & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so the next call starts on it: E4 41 gives U+FFFD
        // and then 'A'.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) >> 6) != 0x2)
            return kReplacement;
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return c;
}

} // namespace

std::u32string decode(std::string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();)
        out.push_back(next(text, i));
    return out;
}

// Picks the shortest form by value: U+20AC takes three bytes, E2 82 AC. Malformed input does not
// survive decode and encode unchanged, since each U+FFFD is written out as a character of its own.
std::string encode(std::u32string_view text)
{
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Counts what decode() would return without building the string.
std::size_t length(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count)
        next(text, i);
    return count;
}

// Copies the original bytes up to the cut, so malformed bytes before it are kept as they were.
std::string truncate(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n)
        next(text, i);
    return std::string(text.substr(0, i));
}

// Covers every range of isHangul() too, so code that treats Korean differently must ask both.
bool isCjk(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool isHangul(char32_t c)
{
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF);
}

bool isInvisible(char32_t c)
{
    struct Range
    {
        char32_t first, last;
    };
    // Both ends of a range are inclusive.
    static constexpr Range kBlank[] = {
        {0x0009, 0x000D}, {0x0020, 0x0020},   {0x0085, 0x0085},   {0x00A0, 0x00A0},   {0x00AD, 0x00AD},
        {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5},
        {0x180B, 0x180F}, {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x206F},   {0x2800, 0x2800},
        {0x3000, 0x3000}, {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},
        {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    for (const Range& r : kBlank)
        if (c >= r.first && c <= r.last)
            return true;
    return false;
}

// False for empty text as well as for text of blanks alone.
bool hasVisibleCharacter(std::string_view text)
{
    for (char32_t c : decode(text))
        if (!isInvisible(c))
            return true;
    return false;
}

} // namespace engine::utf8

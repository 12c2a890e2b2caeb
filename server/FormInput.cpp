/*
 * Turns raw form fields into checked values, throwing CommandError with a code and a message for
 * the player when one is malformed. The field readers build on text(), which refuses duplicates,
 * except firstText(), which accepts them. The nickname checks and validUtf8() share one UTF-8
 * decoder, while secrets and regions are checked byte by byte.
 */
#include "server/FormInput.h"

#include "server/CommandError.h"

#include <utility>

namespace tessarion::server {
namespace {

/// Decodes one UTF-8 sequence at `pos`; false for any ill-formed, overlong or surrogate sequence.
bool nextCodePoint(const std::string& s, std::size_t& pos, char32_t& cp)
{
    // The lead byte gives the number of continuation bytes and the smallest code point that needs
    // that length. For E2 82 AC, 0x2 becomes 0x82 and then 0x20AC. On failure pos may or may not
    // have moved, so a caller that goes on must reset it.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        cp = lead & 0x1F, extra = 1, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        cp = lead & 0x0F, extra = 2, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        cp = lead & 0x07, extra = 3, min = 0x10000;
    } else {
        return false;
    }
    // Refuses a sequence cut off by the end of the text before its missing bytes are read.
    if (pos + extra >= s.size() && extra > 0)
        return false;
    for (int i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    pos += extra + 1;
    // The minimum catches overlong forms: C0 80 decodes to 0, below 0x80.
    return cp >= min && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

bool isControl(char32_t cp)
{
    // Covers the C0 and C1 controls, DEL, and the line and paragraph separators.
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == 0x2028 || cp == 0x2029;
}

/// White space of every width, the characters that are not drawn (zero-width spaces and joiners, direction marks,
/// variation selectors, tags, the soft hyphen) and the fillers drawn blank (Hangul fillers, the empty braille cell):
/// a nickname of these alone shows as no name in the rankings.
bool leavesNoMark(char32_t cp)
{
    static constexpr std::pair<char32_t, char32_t> kBlank[] = {
        {0x0020, 0x0020},   {0x00A0, 0x00A0},   {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},
        {0x115F, 0x1160},   {0x1680, 0x1680},   {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x2000, 0x200F},
        {0x202A, 0x202F},   {0x205F, 0x206F},   {0x2800, 0x2800}, {0x3000, 0x3000}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
    };
    for (const auto& [first, last] : kBlank)
        if (cp >= first && cp <= last)
            return true;
    return false;
}

} // namespace

std::optional<std::string> FormInput::text(const std::string& name) const
{
    auto [first, last] = m_fields.equal_range(name);
    if (first == last)
        return std::nullopt;
    if (std::next(first) != last)
        throw CommandError(ErrorCode::BadValue, "The value \"" + name + "\" was sent more than once.");
    return first->second;
}

std::optional<std::string> FormInput::firstText(const std::string& name) const
{
    // Equal keys in a multimap keep their insertion order, so lower_bound lands on the copy added
    // first.
    auto found = m_fields.lower_bound(name);
    if (found == m_fields.end() || found->first != name)
        return std::nullopt;
    return found->second;
}

std::string FormInput::requiredText(const std::string& name) const
{
    auto value = text(name);
    if (!value)
        throw CommandError(ErrorCode::MissingValue, "The value \"" + name + "\" is missing.");
    return *value;
}

std::optional<std::int64_t> FormInput::number(const std::string& name, std::int64_t max) const
{
    auto value = text(name);
    if (!value)
        return std::nullopt;
    const std::string bad = "The value \"" + name + "\" is not a number from 0 to " + std::to_string(max) + ".";
    // Eighteen digits stay below the 64-bit limit of about 9.2e18, so the loop cannot overflow.
    // Leading zeros count towards the length.
    if (value->empty() || value->size() > 18)
        throw CommandError(ErrorCode::BadNumber, bad);
    std::int64_t n = 0;
    for (char c : *value) {
        if (c < '0' || c > '9')
            throw CommandError(ErrorCode::BadNumber, bad);
        n = n * 10 + (c - '0');
    }
    if (n > max)
        throw CommandError(ErrorCode::BadNumber, bad);
    return n;
}

std::int64_t FormInput::requiredNumber(const std::string& name, std::int64_t max) const
{
    auto value = number(name, max);
    if (!value)
        throw CommandError(ErrorCode::MissingValue, "The value \"" + name + "\" is missing.");
    return *value;
}

std::string checkedNickname(const std::string& text)
{
    int chars = 0;
    // Counts code points, not bytes: three Hangul syllables are 9 bytes but 3 characters. Empty
    // text skips the loop and is refused below as having nothing visible.
    for (std::size_t pos = 0; pos < text.size(); ++chars) {
        char32_t cp = 0;
        if (!nextCodePoint(text, pos, cp) || isControl(cp))
            throw CommandError(ErrorCode::BadNickname, "The nickname holds characters that cannot be shown.");
    }
    if (!hasVisibleCharacter(text))
        throw CommandError(ErrorCode::BadNickname, "Please enter a nickname.");
    if (chars > kNicknameMaxChars)
        throw CommandError(ErrorCode::BadNickname, "The nickname is longer than 8 characters.");
    return text;
}

bool hasVisibleCharacter(const std::string& text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        char32_t cp = 0;
        // Control characters are not among the blanks, so they count as visible here;
        // checkedNickname() refuses them before it asks.
        if (!nextCodePoint(text, pos, cp) || !leavesNoMark(cp))
            return true;
    }
    return false;
}

std::string validUtf8(const std::string& text)
{
    std::string valid;
    valid.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        char32_t cp = 0;
        if (nextCodePoint(text, pos, cp)) {
            valid.append(text, start, pos - start);
        } else {
            valid += "\xEF\xBF\xBD";
            // Resumes one byte after the failed start, whatever the decoder consumed, so C0 80
            // becomes two replacement characters and a valid character after a bad byte survives.
            pos = start + 1;
        }
    }
    return valid;
}

std::string checkedSecret(const std::string& text)
{
    const bool sizeOk = text.size() >= 16 && text.size() <= 128;
    bool charsOk = true;
    // The loop runs over the whole text even after a bad character; size and characters fail with
    // the same message.
    for (char c : text)
        charsOk = charsOk &&
                  ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_');
    if (!sizeOk || !charsOk)
        throw CommandError(ErrorCode::BadSecret, "This device could not be recognised. Please restart the game.");
    return text;
}

std::string nationOfRegion(const std::string& region)
{
    // The size is in bytes. "KR" and "kr" both give "kr", while "K1" gives an empty string, which
    // memberOf() takes as no news of the nation.
    if (region.size() != 2)
        return {};
    std::string code;
    for (char c : region) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z')
            return {};
        code.push_back(c);
    }
    return code;
}

} // namespace tessarion::server

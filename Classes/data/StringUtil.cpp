/*
 * Formats, splits and groups text, with one geometry test at the end. The number formatters share
 * groupDigits, which expects bare digits, so a sign has to be handled by its caller.
 */
#include "Classes/data/StringUtil.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr size_t kFormatBufferSize = 4096;

// Inserts from the right, so the positions still to visit do not shift: "1234567" becomes
// "1234,567", then "1,234,567".
std::string groupDigits(std::string digits, char separator)
{
    for (size_t pos = digits.size(); pos > 3; pos -= 3)
        digits.insert(pos - 3, 1, separator);
    return digits;
}

} // namespace

std::string StringUtil::getFormatString(const char* format, ...)
{
    char buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // A cut text still ends in a zero byte and comes back shortened; only a formatting error gives
    // "".
    return n < 0 ? std::string() : std::string(buffer);
}

void StringUtil::replaceString(std::string& text, std::string_view find, std::string_view insert)
{
    // An empty pattern matches at any position, so the loop below would not end.
    if (find.empty())
        return;
    size_t pos = 0;
    while ((pos = text.find(find, pos)) != std::string::npos) {
        text.replace(pos, find.size(), insert);
        // Stepping over the inserted text keeps a replacement that contains the pattern from being
        // replaced again.
        pos += insert.size();
    }
}

std::string StringUtil::getStringTok(std::string_view text, std::string_view delimiters, int n)
{
    if (n < 0)
        return {};
    size_t pos = 0;
    for (int index = 0;; ++index) {
        pos = text.find_first_not_of(delimiters, pos);
        if (pos == std::string_view::npos)
            return {};
        // The last token has no delimiter after it; the minimum turns npos into the end of the
        // text.
        const size_t end = std::min(text.find_first_of(delimiters, pos), text.size());
        if (index == n)
            return std::string(text.substr(pos, end - pos));
        pos = end;
    }
}

std::string StringUtil::getCommaNumber(int value, char separator)
{
    if (value <= 0)
        return "0";
    return groupDigits(std::to_string(value), separator);
}

std::string StringUtil::getRomaNum(int n)
{
    static constexpr const char* kNumerals[] = {"I",    "II", "III", "IV", "V",   "VI",  "VII",
                                                "VIII", "IX", "X",   "XI", "XII", "XIII"};
    if (n < 1 || n > 13)
        return {};
    return kNumerals[n - 1];
}

std::string itoa(int value, int base)
{
    if (base < 2 || base > 36)
        return {};
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    // Work on the magnitude as unsigned so that the smallest int has one too.
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    std::string digits;
    // The body runs once even for 0, which gives "0"; -255 in base 16 gives "ff" here and its sign
    // below.
    do {
        digits.insert(digits.begin(), kDigits[magnitude % static_cast<unsigned>(base)]);
        magnitude /= static_cast<unsigned>(base);
    } while (magnitude != 0);
    if (value < 0)
        digits.insert(digits.begin(), '-');
    return digits;
}

std::string insertComma3Digit(int value)
{
    const std::string digits = itoa(value, 10);
    // The sign is kept out of the grouping, since "-123" as four characters would become "-,123".
    if (value >= 0)
        return groupDigits(digits, ',');
    // Built in place: GCC 12 at -O3 takes "-" + a temporary for overlapping copies.
    std::string grouped = groupDigits(digits.substr(1), ',');
    grouped.insert(grouped.begin(), '-');
    return grouped;
}

bool g_inCircle(engine::Vec2 point, engine::Vec2 centre, float radius)
{
    return std::hypot(point.x - centre.x, point.y - centre.y) < radius;
}

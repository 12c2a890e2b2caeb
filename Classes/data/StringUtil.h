#pragma once

#include "engine/math/Geometry.h"

#include <string>
#include <string_view>

/// Small text and number helpers shared by every screen. All of them return their text by value, so that two
/// results may be used in one call.
class StringUtil
{
public:
    /// printf-style formatting; output longer than 4095 characters is cut.
    static std::string getFormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
    /// Replaces every occurrence of `find` by `insert`, resuming the search right after each inserted text.
    static void replaceString(std::string& text, std::string_view find, std::string_view insert);
    /// The n-th token (from 0) of the text split at any of the delimiters, runs of delimiters counting as one;
    /// "" when n is negative or there are fewer tokens.
    static std::string getStringTok(std::string_view text, std::string_view delimiters, int n);
    /// "0" for values of 0 or less; otherwise the digits in groups of three with `separator` between groups.
    static std::string getCommaNumber(int value, char separator);
    /// "I" to "XIII" for 1 to 13, "" otherwise.
    static std::string getRomaNum(int n);
};

/// The value written in a base from 2 to 36 (digits, then lower-case letters), "-" first when negative;
/// "" for any other base.
std::string itoa(int value, int base);

/// The decimal value with "," between groups of three digits from the right; a negative value keeps its sign.
std::string insertComma3Digit(int value);

/// True when the point lies strictly within `radius` of the centre.
bool g_inCircle(engine::Vec2 point, engine::Vec2 centre, float radius);

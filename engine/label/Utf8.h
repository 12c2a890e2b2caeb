#pragma once

#include <string>
#include <string_view>

namespace engine::utf8 {

/// The code points of UTF-8 text; a malformed byte becomes U+FFFD.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view text);
/// The number of code points (characters) of UTF-8 text.
std::size_t length(std::string_view text);
/// The text cut to at most `count` characters, never inside one.
std::string truncate(std::string_view text, std::size_t count);
/// Hangul, kana, CJK ideographs and their punctuation.
bool isCjk(char32_t c);
/// Hangul syllables and letters: Korean puts spaces between its words, so lines break at those.
bool isHangul(char32_t c);
/// A character that leaves no mark: white space of any width, the characters that text is meant to ignore when
/// it shows (zero-width spaces and joiners, direction marks, variation selectors, tags, the soft hyphen) and the
/// fillers that every face draws blank (the Hangul fillers, the empty braille cell).
bool isInvisible(char32_t c);
/// Whether the text holds at least one character that shows.
bool hasVisibleCharacter(std::string_view text);

} // namespace engine::utf8
